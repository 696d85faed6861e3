#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/interface_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model_helper.h>
#include "description_children.h"

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Samplestream_description tElement;

/// The optional children the model works on are present from its
/// construction on.
tVoid EnsureChildren(tElement* pElement)
{
    if (pElement == nullptr)
    {
        return;
    }
    if (!pElement->getEditor_descriptions().present())
    {
        pElement->setEditor_descriptions(xsdpd::Editor_descriptions());
    }
    if (!pElement->getProvided_interfaces().present())
    {
        pElement->setProvided_interfaces(xsdpd::Provided_interfaces());
    }
    if (!pElement->getRequired_interfaces().present())
    {
        pElement->setRequired_interfaces(xsdpd::Required_interfaces());
    }
    if (!pElement->getRequired_optional_interfaces().present())
    {
        pElement->setRequired_optional_interfaces(xsdpd::Required_optional_interfaces());
    }
}

} // namespace

const ant::cIndexedProperties<ISamplestreamDescriptionModel>&
ISamplestreamDescriptionModel::GetPropertyTable()
{
    typedef ISamplestreamDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ISamplestreamDescriptionModel::GetMetaTypeStatic()
{
    return "samplestream_description";
}

class cSamplestreamDescriptionModel::cSamplestreamDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cSamplestreamDescriptionModel,
                                   cSamplestreamDescriptionModelPrivate>
{
public:
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Version, IVersionModel>> m_pVersions;
    std::shared_ptr<ant::cModelProperty<IPropertySetDescriptionModel>> m_pPropertySetDescription;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Editor_description, IEditorDescriptionModel>>
        m_pEditorDescriptions;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Interface_description, IInterfaceDescriptionModel>>
        m_pProvidedInterfaces;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Interface_description, IInterfaceDescriptionModel>>
        m_pRequiredInterfaces;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Interface_description, IInterfaceDescriptionModel>>
        m_pRequiredOptionalInterfaces;
};

cSamplestreamDescriptionModel::cSamplestreamDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "SamplestreamDescription", __FILE__)
{
    _d = new cSamplestreamDescriptionModelPrivate();
    _d.Set_p(this);
    tElement* pBound = Element();
    EnsureChildren(pBound);
    _d->m_pVersions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Version, IVersionModel>>(
            "versions", this,
            ant::SequenceOf<xsdpd::Version>(pBound ? &pBound->getVersions().getVersion() : nullptr),
            &ant::MakeElementModel<cVersionModel, xsdpd::Version>,
            &cVersionModelHelper::CreateEmptyDataObject);
    _d->m_pPropertySetDescription =
        std::make_shared<ant::cModelProperty<IPropertySetDescriptionModel>>(
            "property_set_description", this,
            std::make_shared<cPropertySetDescriptionModel>(
                pBound ? &pBound->getProperty_set_description() : nullptr, this));
    _d->m_pEditorDescriptions = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Editor_description, IEditorDescriptionModel>>(
        "editor_descriptions", this,
        ant::SequenceOf<xsdpd::Editor_description>(
            pBound ? &pBound->getEditor_descriptions().get().getEditor_description() : nullptr),
        &ant::MakeElementModel<cEditorDescriptionModel, xsdpd::Editor_description>,
        &cEditorDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pProvidedInterfaces = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Interface_description, IInterfaceDescriptionModel>>(
        "provided_interfaces", this,
        ant::SequenceOf<xsdpd::Interface_description>(
            pBound ? &pBound->getProvided_interfaces().get().getInterface_description() : nullptr),
        &ant::MakeElementModel<cInterfaceDescriptionModel, xsdpd::Interface_description>,
        &cInterfaceDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pRequiredInterfaces = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Interface_description, IInterfaceDescriptionModel>>(
        "required_interfaces", this,
        ant::SequenceOf<xsdpd::Interface_description>(
            pBound ? &pBound->getRequired_interfaces().get().getInterface_description() : nullptr),
        &ant::MakeElementModel<cInterfaceDescriptionModel, xsdpd::Interface_description>,
        &cInterfaceDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pRequiredOptionalInterfaces = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Interface_description, IInterfaceDescriptionModel>>(
        "required_optional_interfaces", this,
        ant::SequenceOf<xsdpd::Interface_description>(
            pBound ? &pBound->getRequired_optional_interfaces().get().getInterface_description()
                   : nullptr),
        &ant::MakeElementModel<cInterfaceDescriptionModel, xsdpd::Interface_description>,
        &cInterfaceDescriptionModelHelper::CreateEmptyDataObject);
}

cSamplestreamDescriptionModel::~cSamplestreamDescriptionModel() = default;

std::string cSamplestreamDescriptionModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cSamplestreamDescriptionModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cSamplestreamDescriptionModel::GetLabel() const
{
    return ReadText(&tElement::getLabel);
}

tVoid cSamplestreamDescriptionModel::SetLabel(const std::string& strLabel)
{
    Write(&tElement::setLabel, strLabel);
}

std::shared_ptr<ant::IEventObjectList<IVersionModel>>
cSamplestreamDescriptionModel::GetVersions() const
{
    return _d->m_pVersions;
}

std::shared_ptr<IPropertySetDescriptionModel>
cSamplestreamDescriptionModel::GetPropertySetDescription() const
{
    return _d->m_pPropertySetDescription->Get();
}

std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
cSamplestreamDescriptionModel::GetEditorDescriptions() const
{
    return _d->m_pEditorDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
cSamplestreamDescriptionModel::GetProvidedInterfaces() const
{
    return _d->m_pProvidedInterfaces;
}

std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
cSamplestreamDescriptionModel::GetRequiredInterfaces() const
{
    return _d->m_pRequiredInterfaces;
}

std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
cSamplestreamDescriptionModel::GetRequiredOptionalInterfaces() const
{
    return _d->m_pRequiredOptionalInterfaces;
}

tVoid cSamplestreamDescriptionModel::Rebound(tElement* pOld, tElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    EnsureChildren(pNew);
    _d->m_pVersions->SetSource(
        ant::SequenceOf<xsdpd::Version>(pNew ? &pNew->getVersions().getVersion() : nullptr));
    ant::RebindChild(*_d->m_pPropertySetDescription,
                     pNew ? &pNew->getProperty_set_description() : nullptr);
    _d->m_pEditorDescriptions->SetSource(ant::SequenceOf<xsdpd::Editor_description>(
        pNew ? &pNew->getEditor_descriptions().get().getEditor_description() : nullptr));
    _d->m_pProvidedInterfaces->SetSource(ant::SequenceOf<xsdpd::Interface_description>(
        pNew ? &pNew->getProvided_interfaces().get().getInterface_description() : nullptr));
    _d->m_pRequiredInterfaces->SetSource(ant::SequenceOf<xsdpd::Interface_description>(
        pNew ? &pNew->getRequired_interfaces().get().getInterface_description() : nullptr));
    _d->m_pRequiredOptionalInterfaces->SetSource(ant::SequenceOf<xsdpd::Interface_description>(
        pNew ? &pNew->getRequired_optional_interfaces().get().getInterface_description()
             : nullptr));
}

} // namespace model
} // namespace vexo
