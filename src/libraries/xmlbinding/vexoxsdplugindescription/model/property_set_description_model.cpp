#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/ref_property_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Property_set_description tPropertySetDescriptionElement;

} // namespace

const ant::cIndexedProperties<IPropertySetDescriptionModel>&
IPropertySetDescriptionModel::GetPropertyTable()
{
    typedef IPropertySetDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPropertySetDescriptionModel::GetMetaTypeStatic()
{
    return "property_set_description";
}

class cPropertySetDescriptionModel::cPropertySetDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cPropertySetDescriptionModel,
                                   cPropertySetDescriptionModelPrivate>
{
public:
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Property_description, IPropertyDescriptionModel>>
        m_pPropertyDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Ref_property_description,
                                                   IRefPropertyDescriptionModel>>
        m_pRefPropertyDescriptions;
};

cPropertySetDescriptionModel::cPropertySetDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "PropertySetDescription", __FILE__)
{
    _d = new cPropertySetDescriptionModelPrivate();
    _d.Set_p(this);
    tPropertySetDescriptionElement* pBound = Element();
    _d->m_pPropertyDescriptions = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Property_description, IPropertyDescriptionModel>>(
        "property_descriptions", this,
        ant::SequenceOf<xsdpd::Property_description>(
            pBound ? &pBound->getProperty_descriptions().getProperty_description() : nullptr),
        &ant::MakeElementModel<cPropertyDescriptionModel, xsdpd::Property_description>,
        &cPropertyDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pRefPropertyDescriptions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Ref_property_description,
                                                        IRefPropertyDescriptionModel>>(
            "ref_property_descriptions", this,
            ant::SequenceOf<xsdpd::Ref_property_description>(
                pBound ? &pBound->getRef_property_descriptions().getRef_property_description()
                       : nullptr),
            &ant::MakeElementModel<cRefPropertyDescriptionModel, xsdpd::Ref_property_description>,
            &cRefPropertyDescriptionModelHelper::CreateEmptyDataObject);
    MakeValidationProtocol();
}

cPropertySetDescriptionModel::~cPropertySetDescriptionModel() = default;

std::string cPropertySetDescriptionModel::GetName() const
{
    return "PropertySetDescription";
}

tVoid cPropertySetDescriptionModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<IPropertyDescriptionModel>>
cPropertySetDescriptionModel::GetPropertyDescriptions() const
{
    return _d->m_pPropertyDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IRefPropertyDescriptionModel>>
cPropertySetDescriptionModel::GetRefPropertyDescriptions() const
{
    return _d->m_pRefPropertyDescriptions;
}

tVoid cPropertySetDescriptionModel::Rebound(tPropertySetDescriptionElement* pOld,
                                            tPropertySetDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_pPropertyDescriptions->SetSource(ant::SequenceOf<xsdpd::Property_description>(
        pNew ? &pNew->getProperty_descriptions().getProperty_description() : nullptr));
    _d->m_pRefPropertyDescriptions->SetSource(ant::SequenceOf<xsdpd::Ref_property_description>(
        pNew ? &pNew->getRef_property_descriptions().getRef_property_description() : nullptr));
}

} // namespace model
} // namespace vexo
