#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model.h>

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
        pElement->setFilename_description(xsdpd::Filename_description(false));
    }
}

} // namespace

const ant::cIndexedProperties<IPropertyDescriptionModel>&
IPropertyDescriptionModel::GetPropertyTable()
{
    typedef IPropertyDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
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

tVoid cPropertyDescriptionModel::Rebound(tPropertyDescriptionElement* pOld,
                                         tPropertyDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    EnsureChildren(pNew);
    _d->m_pList->SetSource(ant::SequenceOf<xsdpd::Property_list_enumeration>(
        pNew ? &pNew->getList().get().getProperty_list_enumeration() : nullptr));
}

} // namespace model
} // namespace vexo
