#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/filename_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_list_enumeration_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_description tPropertyDescriptionElement;

/// The optional children the model works on are present from its
/// construction on.
tVoid EnsureChildren(tPropertyDescriptionElement* pElement)
{
    if (pElement == nullptr)
    {
        return;
    }
    if (!pElement->getList().present())
    {
        pElement->setList(xsdpd::List());
    }
    if (!pElement->getFilename_description().present())
    {
        pElement->setFilename_description(cFilenameDescriptionModelHelper::CreateEmptyDataObject());
    }
}

} // namespace

const ant::cIndexedProperties<IPropertyDescriptionModel>&
IPropertyDescriptionModel::GetPropertyTable()
{
    typedef IPropertyDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetType, &tModel::SetType>("Type"),
        ant::TextProperty<tModel, &tModel::GetValue, &tModel::SetValue>("Value"),
        ant::BoolProperty<tModel, &tModel::GetListExtendable, &tModel::SetListExtendable>(
            "ListExtendable"),
        ant::TextProperty<tModel, &tModel::GetDisplayName, &tModel::SetDisplayName>("DisplayName"),
        ant::TextProperty<tModel, &tModel::GetDescriptionText, &tModel::SetDescriptionText>(
            "DescriptionText"),
        ant::TextProperty<tModel, &tModel::GetMinimumValue, &tModel::SetMinimumValue>(
            "MinimumValue"),
        ant::TextProperty<tModel, &tModel::GetMaximumValue, &tModel::SetMaximumValue>(
            "MaximumValue")};
    return s_oProperties;
}

std::string IPropertyDescriptionModel::GetMetaTypeStatic()
{
    return "property_description";
}

class cPropertyDescriptionModel::cPropertyDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cPropertyDescriptionModel, cPropertyDescriptionModelPrivate>
{
public:
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Property_list_enumeration,
                                                   IPropertyListEnumerationModel>>
        m_pList;
    std::shared_ptr<ant::cModelProperty<IFilenameDescriptionModel>> m_pFilenameDescription;
    ant::cReleasedChildren m_oReleased;
};

cPropertyDescriptionModel::cPropertyDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "PropertyDescription", __FILE__)
{
    _d = new cPropertyDescriptionModelPrivate();
    _d.Set_p(this);
    tPropertyDescriptionElement* pBound = Element();
    EnsureChildren(pBound);
    _d->m_pList = std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Property_list_enumeration,
                                                                  IPropertyListEnumerationModel>>(
        "list", this,
        ant::SequenceOf<xsdpd::Property_list_enumeration>(
            pBound ? &pBound->getList().get().getProperty_list_enumeration() : nullptr),
        &ant::MakeElementModel<cPropertyListEnumerationModel, xsdpd::Property_list_enumeration>,
        &cPropertyListEnumerationModelHelper::CreateEmptyDataObject);
    _d->m_pFilenameDescription = std::make_shared<ant::cModelProperty<IFilenameDescriptionModel>>(
        "filename_description", this,
        std::make_shared<cFilenameDescriptionModel>(
            pBound ? &pBound->getFilename_description().get() : nullptr, this));
}

cPropertyDescriptionModel::~cPropertyDescriptionModel() = default;

std::string cPropertyDescriptionModel::GetName() const
{
    return ReadText(&tPropertyDescriptionElement::getName);
}

tVoid cPropertyDescriptionModel::SetName(const std::string& strName)
{
    Write(&tPropertyDescriptionElement::setName, strName);
}

std::string cPropertyDescriptionModel::GetType() const
{
    return ReadText(&tPropertyDescriptionElement::getType);
}

tVoid cPropertyDescriptionModel::SetType(const std::string& strType)
{
    Write(&tPropertyDescriptionElement::setType, strType);
}

std::string cPropertyDescriptionModel::GetValue() const
{
    return ReadText(&tPropertyDescriptionElement::getValue);
}

tVoid cPropertyDescriptionModel::SetValue(const std::string& strValue)
{
    Write(&tPropertyDescriptionElement::setValue, strValue);
}

std::shared_ptr<ant::IEventObjectList<IPropertyListEnumerationModel>>
cPropertyDescriptionModel::GetList() const
{
    return _d->m_pList;
}

tBool cPropertyDescriptionModel::GetListExtendable() const
{
    return ReadOptional<tBool>(&tPropertyDescriptionElement::getList_extendable);
}

tVoid cPropertyDescriptionModel::SetListExtendable(const tBool& bListExtendable)
{
    Write<tPropertyDescriptionElement::list_extendable_type>(
        &tPropertyDescriptionElement::setList_extendable, bListExtendable);
}

std::string cPropertyDescriptionModel::GetDisplayName() const
{
    return ReadOptional<std::string>(&tPropertyDescriptionElement::getDisplay_name);
}

tVoid cPropertyDescriptionModel::SetDisplayName(const std::string& strDisplayName)
{
    Write<tPropertyDescriptionElement::display_name_type>(
        &tPropertyDescriptionElement::setDisplay_name, strDisplayName);
}

std::string cPropertyDescriptionModel::GetDescriptionText() const
{
    return ReadOptional<std::string>(&tPropertyDescriptionElement::getDescription_text);
}

tVoid cPropertyDescriptionModel::SetDescriptionText(const std::string& strDescriptionText)
{
    Write<tPropertyDescriptionElement::description_text_type>(
        &tPropertyDescriptionElement::setDescription_text, strDescriptionText);
}

std::string cPropertyDescriptionModel::GetMinimumValue() const
{
    return ReadOptional<std::string>(&tPropertyDescriptionElement::getMinimum_value);
}

tVoid cPropertyDescriptionModel::SetMinimumValue(const std::string& strMinimumValue)
{
    Write<tPropertyDescriptionElement::minimum_value_type>(
        &tPropertyDescriptionElement::setMinimum_value, strMinimumValue);
}

std::string cPropertyDescriptionModel::GetMaximumValue() const
{
    return ReadOptional<std::string>(&tPropertyDescriptionElement::getMaximum_value);
}

tVoid cPropertyDescriptionModel::SetMaximumValue(const std::string& strMaximumValue)
{
    Write<tPropertyDescriptionElement::maximum_value_type>(
        &tPropertyDescriptionElement::setMaximum_value, strMaximumValue);
}

std::shared_ptr<IFilenameDescriptionModel> cPropertyDescriptionModel::GetFilenameDescription() const
{
    return _d->m_pFilenameDescription->Get();
}

tVoid cPropertyDescriptionModel::SetFilenameDescription(
    const std::shared_ptr<IFilenameDescriptionModel>& pFilenameDescription)
{
    tPropertyDescriptionElement* pElement = Element();
    _d->m_oReleased.Replace(*_d->m_pFilenameDescription, pFilenameDescription,
                            pElement != nullptr ? &pElement->getFilename_description().get()
                                                : nullptr);
    Dirty();
}

tVoid cPropertyDescriptionModel::Rebound(tPropertyDescriptionElement* pOld,
                                         tPropertyDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    EnsureChildren(pNew);
    _d->m_pList->SetSource(ant::SequenceOf<xsdpd::Property_list_enumeration>(
        pNew ? &pNew->getList().get().getProperty_list_enumeration() : nullptr));
    ant::RebindChild(*_d->m_pFilenameDescription,
                     pNew ? &pNew->getFilename_description().get() : nullptr);
}

} // namespace model
} // namespace vexo
