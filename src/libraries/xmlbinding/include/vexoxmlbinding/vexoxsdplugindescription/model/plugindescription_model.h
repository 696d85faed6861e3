// The root model of one plug-in description file: the single children
// "file_version" and "cache_info", the lists "versions", the seven component
// lists and "platform_dependencies" (made present when the file has none).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/cache_info_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/file_version_plugindescription_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Joins the content of one Plugindescription element with state that exists only while the model
// is loaded. Names, texts and the debug mark are accessed through the bound element, and child
// elements through single models and observable lists. Links to the other build type and to the
// plug-in entries are set by callers, and the URL never reaches the document. Components found in
// the lists can lead back here through their weak plugindescription reference.
class cPlugindescriptionModel final
    : public ant::cBoundElementModel<IPlugindescriptionModel,
                                     vexo::xsd::plugindescription::Plugindescription>
{
public:
    // The element arrives as an untyped pointer and has to be a Plugindescription, which the
    // compiler cannot check.
    cPlugindescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPlugindescriptionModel() override;

    std::shared_ptr<IFileVersionPlugindescriptionModel> GetFileVersion() const override;
    // Swaps only the held model, so GetFileVersion can afterwards return a version that differs
    // from the one in the bound element. SetCacheInfo behaves the same way.
    tVoid SetFileVersion(
        const std::shared_ptr<IFileVersionPlugindescriptionModel>& pFileVersion) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ICacheInfoModel> GetCacheInfo() const override;
    tVoid SetCacheInfo(const std::shared_ptr<ICacheInfoModel>& pCacheInfo) override;
    std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const override;
    // init_description_list sets the way back from each component to its description. One call
    // covers just the components in the list at that moment; one added later needs its own
    // SetPlugindescription.
    std::shared_ptr<ant::IEventObjectList<IServiceDescriptionModel>>
    GetServiceDescriptions() const override;
    // Filters, streaming sinks and streaming sources share one model type, so the list a model
    // comes from tells which of the three it is.
    std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetFilterDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IActiverunnerDescriptionModel>>
    GetActiverunnerDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<ISamplestreamDescriptionModel>>
    GetSamplestreamDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IBindingproxyDescriptionModel>>
    GetBindingproxyDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetStreamingSinkDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetStreamingSourceDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IPlatformDependencyModel>>
    GetPlatformDependencies() const override;
    tBool GetDebug() const override;
    // Passing false still creates a missing debug element. GetDebug reads false before and after,
    // so it cannot tell an absent element from a stored false.
    tVoid SetDebug(const tBool& bDebug) override;
    std::string GetPlatform() const override;
    tVoid SetPlatform(const std::string& strPlatform) override;
    std::string GetLicense() const override;
    tVoid SetLicense(const std::string& strLicense) override;
    std::string GetSupportMail() const override;
    tVoid SetSupportMail(const std::string& strSupportMail) override;
    std::string GetHomepageUrl() const override;
    tVoid SetHomepageUrl(const std::string& strHomepageUrl) override;
    std::string GetIssueUrl() const override;
    tVoid SetIssueUrl(const std::string& strIssueUrl) override;
    std::shared_ptr<IPlugindescriptionModel> GetOtherBuildType() const override;
    // The reference is weak because two builds may point at each other, and owning pointers would
    // then keep both alive forever.
    tVoid SetOtherBuildType(const std::shared_ptr<IPlugindescriptionModel>& pOther) override;
    std::shared_ptr<IBaseModel> GetUsedByPlugin() const override;
    tVoid SetUsedByPlugin(const std::shared_ptr<IBaseModel>& pEntry) override;
    std::shared_ptr<IBaseModel> GetUsedByDebugPlugin() const override;
    tVoid SetUsedByDebugPlugin(const std::shared_ptr<IBaseModel>& pEntry) override;
    // The text is cleaned on reading, not in SetUrl, so it can differ from what was set: a path
    // stored with backslashes comes back with forward slashes.
    std::string GetUrl() override;
    tVoid SetUrl(const std::string& strUrl) override;
    // Not const, as the first call makes the flag. Holders share one tBool, so a value written by
    // one is seen by the others, and a holder's share keeps the flag valid after the model is
    // gone.
    std::shared_ptr<tBool> GetUsageDetection() override;

private:
    // The lists handed out earlier must stay the same objects when the model moves from pOld to
    // pNew, because callers may still hold them.
    tVoid Rebound(vexo::xsd::plugindescription::Plugindescription* pOld,
                  vexo::xsd::plugindescription::Plugindescription* pNew) override;

    // Keeps the private state out of this header, so its layout can change without touching the
    // class declaration.
    class cPlugindescriptionModelPrivate;
    vexo_util::d_ptr<cPlugindescriptionModel, cPlugindescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_H
