#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

#include <vexo_util/core/filename.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Plugindescription tPlugindescriptionElement;

/// The optional children the model works on are present from its
/// construction on.
tVoid EnsureChildren(tPlugindescriptionElement* pElement)
{
    if (pElement == nullptr)
    {
        return;
    }
    if (!pElement->getPlatform_dependencies().present())
    {
        pElement->setPlatform_dependencies(xsdpd::Platform_dependencies());
    }
}

} // namespace

const ant::cIndexedProperties<IPlugindescriptionModel>& IPlugindescriptionModel::GetPropertyTable()
{
    typedef IPlugindescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::BoolProperty<tModel, &tModel::GetDebug, &tModel::SetDebug>("Debug"),
        ant::TextProperty<tModel, &tModel::GetPlatform, &tModel::SetPlatform>("Platform"),
        ant::TextProperty<tModel, &tModel::GetLicense, &tModel::SetLicense>("License"),
        ant::TextProperty<tModel, &tModel::GetSupportMail, &tModel::SetSupportMail>(
            "SupportMail"),
        ant::TextProperty<tModel, &tModel::GetHomepageUrl, &tModel::SetHomepageUrl>(
            "HomepageUrl"),
        ant::TextProperty<tModel, &tModel::GetIssueUrl, &tModel::SetIssueUrl>("IssueUrl")};
    return s_oProperties;
}

std::string IPlugindescriptionModel::GetMetaTypeStatic()
{
    return "plugindescription";
}

class cPlugindescriptionModel::cPlugindescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cPlugindescriptionModel, cPlugindescriptionModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionPlugindescriptionModel>> m_pFileVersion;
    std::shared_ptr<ant::cModelProperty<ICacheInfoModel>> m_pCacheInfo;
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Version, IVersionModel>> m_pVersions;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Service_description, IServiceDescriptionModel>>
        m_pServiceDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Graph_object_description,
                                                   IGraphObjectDescriptionModel>>
        m_pFilterDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Activerunner_description,
                                                   IActiverunnerDescriptionModel>>
        m_pActiverunnerDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Samplestream_description,
                                                   ISamplestreamDescriptionModel>>
        m_pSamplestreamDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Bindingproxy_description,
                                                   IBindingproxyDescriptionModel>>
        m_pBindingproxyDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Graph_object_description,
                                                   IGraphObjectDescriptionModel>>
        m_pStreamingSinkDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Graph_object_description,
                                                   IGraphObjectDescriptionModel>>
        m_pStreamingSourceDescriptions;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Platform_dependency, IPlatformDependencyModel>>
        m_pPlatformDependencies;
    std::shared_ptr<ant::cRefModelProperty<IPlugindescriptionModel>> m_pOtherBuildType;
    std::shared_ptr<ant::cRefModelProperty<IBaseModel>> m_pUsedByPlugin;
    std::shared_ptr<ant::cRefModelProperty<IBaseModel>> m_pUsedByDebugPlugin;
    std::string m_strUrl;
    std::shared_ptr<tBool> m_pUsageDetection;
};

cPlugindescriptionModel::cPlugindescriptionModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Plugindescription", __FILE__)
{
    _d = new cPlugindescriptionModelPrivate();
    _d.Set_p(this);
    tPlugindescriptionElement* pBound = Element();
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionPlugindescriptionModel>>(
        "file_version", this,
        std::make_shared<cFileVersionPlugindescriptionModel>(
            pBound ? &pBound->getFile_version() : nullptr, this));
    _d->m_pCacheInfo = std::make_shared<ant::cModelProperty<ICacheInfoModel>>(
        "cache_info", this,
        std::make_shared<cCacheInfoModel>(pBound ? &pBound->getCache_info() : nullptr, this));
    EnsureChildren(pBound);
    _d->m_pVersions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Version, IVersionModel>>(
            "versions", this,
            ant::SequenceOf<xsdpd::Version>(pBound ? &pBound->getVersions().getVersion() : nullptr),
            &ant::MakeElementModel<cVersionModel, xsdpd::Version>,
            &cVersionModelHelper::CreateEmptyDataObject);
    _d->m_pServiceDescriptions = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Service_description, IServiceDescriptionModel>>(
        "service_descriptions", this,
        ant::SequenceOf<xsdpd::Service_description>(
            pBound ? &pBound->getService_descriptions().getService_description() : nullptr),
        &ant::MakeElementModel<cServiceDescriptionModel, xsdpd::Service_description>,
        &cServiceDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pFilterDescriptions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Graph_object_description,
                                                        IGraphObjectDescriptionModel>>(
            "filter_descriptions", this,
            ant::SequenceOf<xsdpd::Graph_object_description>(
                pBound ? &pBound->getFilter_descriptions().getFilter_description() : nullptr),
            &ant::MakeElementModel<cGraphObjectDescriptionModel, xsdpd::Graph_object_description>,
            &cGraphObjectDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pActiverunnerDescriptions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Activerunner_description,
                                                        IActiverunnerDescriptionModel>>(
            "activerunner_descriptions", this,
            ant::SequenceOf<xsdpd::Activerunner_description>(
                pBound ? &pBound->getActiverunner_descriptions().getActiverunner_description()
                       : nullptr),
            &ant::MakeElementModel<cActiverunnerDescriptionModel, xsdpd::Activerunner_description>,
            &cActiverunnerDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pSamplestreamDescriptions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Samplestream_description,
                                                        ISamplestreamDescriptionModel>>(
            "samplestream_descriptions", this,
            ant::SequenceOf<xsdpd::Samplestream_description>(
                pBound ? &pBound->getSamplestream_descriptions().getSamplestream_description()
                       : nullptr),
            &ant::MakeElementModel<cSamplestreamDescriptionModel, xsdpd::Samplestream_description>,
            &cSamplestreamDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pBindingproxyDescriptions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Bindingproxy_description,
                                                        IBindingproxyDescriptionModel>>(
            "bindingproxy_descriptions", this,
            ant::SequenceOf<xsdpd::Bindingproxy_description>(
                pBound ? &pBound->getBindingproxy_descriptions().getBindingproxy_description()
                       : nullptr),
            &ant::MakeElementModel<cBindingproxyDescriptionModel, xsdpd::Bindingproxy_description>,
            &cBindingproxyDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingSinkDescriptions =
        std::make_shared<ant::cWrapperModelPropertyList<xsdpd::Graph_object_description,
                                                        IGraphObjectDescriptionModel>>(
            "streaming_sink_descriptions", this,
            ant::SequenceOf<xsdpd::Graph_object_description>(
                pBound ? &pBound->getStreaming_sink_descriptions().getStreaming_sink() : nullptr),
            &ant::MakeElementModel<cGraphObjectDescriptionModel, xsdpd::Graph_object_description>,
            &cGraphObjectDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pStreamingSourceDescriptions = std::make_shared<ant::cWrapperModelPropertyList<
        xsdpd::Graph_object_description, IGraphObjectDescriptionModel>>(
        "streaming_source_descriptions", this,
        ant::SequenceOf<xsdpd::Graph_object_description>(
            pBound ? &pBound->getStreaming_source_descriptions().getStreaming_source() : nullptr),
        &ant::MakeElementModel<cGraphObjectDescriptionModel, xsdpd::Graph_object_description>,
        &cGraphObjectDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pPlatformDependencies = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Platform_dependency, IPlatformDependencyModel>>(
        "platform_dependencies", this,
        ant::SequenceOf<xsdpd::Platform_dependency>(
            pBound ? &pBound->getPlatform_dependencies().get().getPlatform_dependency() : nullptr),
        &ant::MakeElementModel<cPlatformDependencyModel, xsdpd::Platform_dependency>,
        &cPlatformDependencyModelHelper::CreateEmptyDataObject);
    _d->m_pOtherBuildType =
        std::make_shared<ant::cRefModelProperty<IPlugindescriptionModel>>("otherBuildType", this);
    _d->m_pUsedByPlugin = std::make_shared<ant::cRefModelProperty<IBaseModel>>("usedByPlugin", this);
    _d->m_pUsedByDebugPlugin =
        std::make_shared<ant::cRefModelProperty<IBaseModel>>("usedByDebugPlugin", this);
}

cPlugindescriptionModel::~cPlugindescriptionModel() = default;

std::shared_ptr<IFileVersionPlugindescriptionModel> cPlugindescriptionModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

tVoid cPlugindescriptionModel::SetFileVersion(
    const std::shared_ptr<IFileVersionPlugindescriptionModel>& pFileVersion)
{
    tPlugindescriptionElement* pElement = Element();
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pFileVersion,
                            pElement != nullptr ? &pElement->getFile_version() : nullptr);
    Dirty();
}

std::shared_ptr<ICacheInfoModel> cPlugindescriptionModel::GetCacheInfo() const
{
    return _d->m_pCacheInfo->Get();
}

tVoid cPlugindescriptionModel::SetCacheInfo(const std::shared_ptr<ICacheInfoModel>& pCacheInfo)
{
    tPlugindescriptionElement* pElement = Element();
    _d->m_oReleased.Replace(*_d->m_pCacheInfo, pCacheInfo,
                            pElement != nullptr ? &pElement->getCache_info() : nullptr);
    Dirty();
}

std::string cPlugindescriptionModel::GetName() const
{
    return ReadText(&tPlugindescriptionElement::getName);
}

tVoid cPlugindescriptionModel::SetName(const std::string& strName)
{
    Write(&tPlugindescriptionElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<IVersionModel>> cPlugindescriptionModel::GetVersions() const
{
    return _d->m_pVersions;
}

std::shared_ptr<ant::IEventObjectList<IServiceDescriptionModel>>
cPlugindescriptionModel::GetServiceDescriptions() const
{
    return _d->m_pServiceDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
cPlugindescriptionModel::GetFilterDescriptions() const
{
    return _d->m_pFilterDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IActiverunnerDescriptionModel>>
cPlugindescriptionModel::GetActiverunnerDescriptions() const
{
    return _d->m_pActiverunnerDescriptions;
}

std::shared_ptr<ant::IEventObjectList<ISamplestreamDescriptionModel>>
cPlugindescriptionModel::GetSamplestreamDescriptions() const
{
    return _d->m_pSamplestreamDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IBindingproxyDescriptionModel>>
cPlugindescriptionModel::GetBindingproxyDescriptions() const
{
    return _d->m_pBindingproxyDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
cPlugindescriptionModel::GetStreamingSinkDescriptions() const
{
    return _d->m_pStreamingSinkDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
cPlugindescriptionModel::GetStreamingSourceDescriptions() const
{
    return _d->m_pStreamingSourceDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IPlatformDependencyModel>>
cPlugindescriptionModel::GetPlatformDependencies() const
{
    return _d->m_pPlatformDependencies;
}

tBool cPlugindescriptionModel::GetDebug() const
{
    return ReadOptional<tBool>(&tPlugindescriptionElement::getDebug);
}

tVoid cPlugindescriptionModel::SetDebug(const tBool& bDebug)
{
    Write<tPlugindescriptionElement::debug_type>(&tPlugindescriptionElement::setDebug, bDebug);
}

std::string cPlugindescriptionModel::GetPlatform() const
{
    return ReadOptional<std::string>(&tPlugindescriptionElement::getPlatform);
}

tVoid cPlugindescriptionModel::SetPlatform(const std::string& strPlatform)
{
    Write<tPlugindescriptionElement::platform_type>(&tPlugindescriptionElement::setPlatform, strPlatform);
}

std::string cPlugindescriptionModel::GetLicense() const
{
    return ReadOptional<std::string>(&tPlugindescriptionElement::getLicense);
}

tVoid cPlugindescriptionModel::SetLicense(const std::string& strLicense)
{
    Write<tPlugindescriptionElement::license_type>(&tPlugindescriptionElement::setLicense, strLicense);
}

std::string cPlugindescriptionModel::GetSupportMail() const
{
    return ReadOptional<std::string>(&tPlugindescriptionElement::getSupport_mail);
}

tVoid cPlugindescriptionModel::SetSupportMail(const std::string& strSupportMail)
{
    Write<tPlugindescriptionElement::support_mail_type>(&tPlugindescriptionElement::setSupport_mail, strSupportMail);
}

std::string cPlugindescriptionModel::GetHomepageUrl() const
{
    return ReadOptional<std::string>(&tPlugindescriptionElement::getHomepage_url);
}

tVoid cPlugindescriptionModel::SetHomepageUrl(const std::string& strHomepageUrl)
{
    Write<tPlugindescriptionElement::homepage_url_type>(&tPlugindescriptionElement::setHomepage_url, strHomepageUrl);
}

std::string cPlugindescriptionModel::GetIssueUrl() const
{
    return ReadOptional<std::string>(&tPlugindescriptionElement::getIssue_url);
}

tVoid cPlugindescriptionModel::SetIssueUrl(const std::string& strIssueUrl)
{
    Write<tPlugindescriptionElement::issue_url_type>(&tPlugindescriptionElement::setIssue_url, strIssueUrl);
}

std::shared_ptr<IPlugindescriptionModel> cPlugindescriptionModel::GetOtherBuildType() const
{
    return _d->m_pOtherBuildType->Get();
}

tVoid cPlugindescriptionModel::SetOtherBuildType(
    const std::shared_ptr<IPlugindescriptionModel>& pOther)
{
    _d->m_pOtherBuildType->Set(pOther);
    Dirty();
}

std::shared_ptr<IBaseModel> cPlugindescriptionModel::GetUsedByPlugin() const
{
    return _d->m_pUsedByPlugin->Get();
}

tVoid cPlugindescriptionModel::SetUsedByPlugin(const std::shared_ptr<IBaseModel>& pEntry)
{
    _d->m_pUsedByPlugin->Set(pEntry);
    Dirty();
}

std::shared_ptr<IBaseModel> cPlugindescriptionModel::GetUsedByDebugPlugin() const
{
    return _d->m_pUsedByDebugPlugin->Get();
}

tVoid cPlugindescriptionModel::SetUsedByDebugPlugin(const std::shared_ptr<IBaseModel>& pEntry)
{
    _d->m_pUsedByDebugPlugin->Set(pEntry);
    Dirty();
}

std::string cPlugindescriptionModel::GetUrl()
{
    vexo_util::cFilename strUrl(_d->m_strUrl.c_str());
    strUrl.CleanPath();
    strUrl.MakeForwardSlashes();
    return strUrl.GetPtr();
}

tVoid cPlugindescriptionModel::SetUrl(const std::string& strUrl)
{
    _d->m_strUrl = strUrl;
}

std::shared_ptr<tBool> cPlugindescriptionModel::GetUsageDetection()
{
    if (!_d->m_pUsageDetection)
    {
        _d->m_pUsageDetection = std::make_shared<tBool>(true);
    }
    return _d->m_pUsageDetection;
}

tVoid cPlugindescriptionModel::Rebound(tPlugindescriptionElement* pOld,
                                       tPlugindescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pFileVersion, pNew ? &pNew->getFile_version() : nullptr);
    ant::RebindChild(*_d->m_pCacheInfo, pNew ? &pNew->getCache_info() : nullptr);
    EnsureChildren(pNew);
    _d->m_pVersions->SetSource(
        ant::SequenceOf<xsdpd::Version>(pNew ? &pNew->getVersions().getVersion() : nullptr));
    _d->m_pServiceDescriptions->SetSource(ant::SequenceOf<xsdpd::Service_description>(
        pNew ? &pNew->getService_descriptions().getService_description() : nullptr));
    _d->m_pFilterDescriptions->SetSource(ant::SequenceOf<xsdpd::Graph_object_description>(
        pNew ? &pNew->getFilter_descriptions().getFilter_description() : nullptr));
    _d->m_pActiverunnerDescriptions->SetSource(ant::SequenceOf<xsdpd::Activerunner_description>(
        pNew ? &pNew->getActiverunner_descriptions().getActiverunner_description() : nullptr));
    _d->m_pSamplestreamDescriptions->SetSource(ant::SequenceOf<xsdpd::Samplestream_description>(
        pNew ? &pNew->getSamplestream_descriptions().getSamplestream_description() : nullptr));
    _d->m_pBindingproxyDescriptions->SetSource(ant::SequenceOf<xsdpd::Bindingproxy_description>(
        pNew ? &pNew->getBindingproxy_descriptions().getBindingproxy_description() : nullptr));
    _d->m_pStreamingSinkDescriptions->SetSource(ant::SequenceOf<xsdpd::Graph_object_description>(
        pNew ? &pNew->getStreaming_sink_descriptions().getStreaming_sink() : nullptr));
    _d->m_pStreamingSourceDescriptions->SetSource(ant::SequenceOf<xsdpd::Graph_object_description>(
        pNew ? &pNew->getStreaming_source_descriptions().getStreaming_source() : nullptr));
    _d->m_pPlatformDependencies->SetSource(ant::SequenceOf<xsdpd::Platform_dependency>(
        pNew ? &pNew->getPlatform_dependencies().get().getPlatform_dependency() : nullptr));
}

} // namespace model
} // namespace vexo
