/*
 * Warns about components whose plug-in is not configured as release or as debug version. Validate
 * finds the concrete kind of the model by dynamic_cast, fetches its component description and
 * passes both to CheckDescribed, which lets models without a description go. From there the path
 * leads to the plug-in description and its counterpart of the other build type, and IsUsed tells
 * for each whether a plug-in entry uses it. The repository given to SetSystemRepository serves
 * only as a gate at the start of Validate, so it has to be set before Validate runs to have an
 * effect.
 */
#include <vexomodelvalidation/plugin_validator.h>
#include <vexomodelvalidation/rejection_helper.h>

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

// Tells whether a release or, with bDebugEntry, a debug plug-in entry refers to the description. A
// null description counts as unused, so callers can pass the result of GetOtherBuildType without
// testing it first.
tBool IsUsed(const std::shared_ptr<IPlugindescriptionModel>& pDescription, tBool bDebugEntry)
{
    if (!pDescription)
    {
        return false;
    }
    return bDebugEntry ? pDescription->GetUsedByDebugPlugin() != nullptr
                       : pDescription->GetUsedByPlugin() != nullptr;
}

/// Warns when the plug-in of @p pDescription is listed neither among the
/// release nor among the debug plug-ins, by its release and its debug
/// plug-in description. A component description without plug-in
/// description gives nothing.
template <typename DESCRIPTION, typename ELEMENT>
tResult check_plugindescription_to_be_configured(const std::shared_ptr<DESCRIPTION>& pDescription,
                                                 ELEMENT& oElement, IValidationProtocolModel& oProtocol)
{
    const std::shared_ptr<IPlugindescriptionModel> pPlugin = pDescription->GetPlugindescription();
    if (!pPlugin)
    {
        return ERR_NOERROR;
    }
    // The component may come from either build, so the pair is sorted here. If pPlugin is the
    // debug description, pRelease becomes its counterpart and pDebug is pPlugin itself; for a
    // release description it is the other way round. The counterpart may be null, which IsUsed
    // accepts.
    const tBool bDebug = pPlugin->GetDebug();
    const std::shared_ptr<IPlugindescriptionModel> pRelease = bDebug ? pPlugin->GetOtherBuildType() : pPlugin;
    const std::shared_ptr<IPlugindescriptionModel> pDebug = bDebug ? pPlugin : pPlugin->GetOtherBuildType();
    const std::string strName = pPlugin->GetName();
    // One helper serves both checks below, since both attach their warning to the same element.
    validation::cRejectionHelper oWarnings(IValidationElementModel::RT_Warning, oElement);
    // Either description may stand behind a release entry, so the warning comes only if neither
    // does. The two checks are independent: a plug-in used by a release entry alone passes here
    // and gets DEBUG_PLUGIN_NOT_CONFIGURED below, and one used by no entry gets both warnings.
    if (!IsUsed(pRelease, false) && !IsUsed(pDebug, false))
    {
        oWarnings.RejectInto(
            oProtocol, "PLUGIN_NOT_CONFIGURED",
            "Missing '%s' as release version in active vexosystem file.\nIf you have a release build, please "
            "provide the related vexoplugin / plugindescription file within your vexoenvironment files and perform "
            "a look up within the 'Plugins (Release)' section of the System Editor.\nOtherwise ignore this warning "
            "or use the debug build type (perform the look up within 'Plugins (Release)' section of the System "
            "Editor directly).",
            strName.c_str());
    }
    if (!IsUsed(pRelease, true) && !IsUsed(pDebug, true))
    {
        oWarnings.RejectInto(
            oProtocol, "DEBUG_PLUGIN_NOT_CONFIGURED",
            "Missing '%s' as debug version in active vexosystem file.\nIf you have a debug build, please provide "
            "the related vexoplugin / plugindescription file within your vexoenvironment files and perform a look "
            "up within the 'Plugins (Debug)' section of the System Editor.\nOtherwise ignore this warning or use "
            "the release build type (perform the look up within 'Plugins (Debug)' section of the System Editor "
            "directly).",
            strName.c_str());
    }
    return ERR_NOERROR;
}

/// The configuration check for a described component.
template <typename DESCRIPTION, typename ELEMENT>
tResult CheckDescribed(const std::shared_ptr<DESCRIPTION>& pDescription, ELEMENT& oElement,
                       IValidationProtocolModel& oProtocol)
{
    // The null test has to stay in front of the call, because the called template dereferences
    // pDescription at once. ERR_NOERROR is wrapped so that both branches have the type tResult.
    return pDescription ? check_plugindescription_to_be_configured(pDescription, oElement, oProtocol)
                        : tResult(ERR_NOERROR);
}

} // namespace

tBool cPluginValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IPluginModel*>(&oModel) != nullptr ||
           dynamic_cast<const IFilterModel*>(&oModel) != nullptr ||
           dynamic_cast<const IServiceModel*>(&oModel) != nullptr ||
           dynamic_cast<const IActiveRunnerModel*>(&oModel) != nullptr ||
           dynamic_cast<const ISampleStreamModel*>(&oModel) != nullptr ||
           dynamic_cast<const IBindingProxyModel*>(&oModel) != nullptr ||
           dynamic_cast<const IPinModel*>(&oModel) != nullptr ||
           dynamic_cast<const IStreamingServiceModel*>(&oModel) != nullptr;
}

tResult cPluginValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    // A repository with an empty URL ends the validation without findings. A repository that was
    // never set does not: the first operand is then false and the checks below run.
    if (m_pSystemRepository && m_pSystemRepository->GetUrl().empty())
    {
        return ERR_NOERROR;
    }
    // The first cast that succeeds decides, so a model that implements several of these interfaces
    // is checked once, by the topmost matching branch. The result of CheckDescribed can be dropped
    // because it is ERR_NOERROR on every path; findings travel through oProtocol alone.
    if (IFilterModel* pFilter = dynamic_cast<IFilterModel*>(&oModel))
    {
        CheckDescribed(pFilter->GetFilterDescription(), *pFilter, oProtocol);
    }
    else if (IServiceModel* pService = dynamic_cast<IServiceModel*>(&oModel))
    {
        CheckDescribed(pService->GetServiceDescription(), *pService, oProtocol);
    }
    else if (IActiveRunnerModel* pActiveRunner = dynamic_cast<IActiveRunnerModel*>(&oModel))
    {
        CheckDescribed(pActiveRunner->GetActiverunnerDescription(), *pActiveRunner, oProtocol);
    }
    else if (ISampleStreamModel* pStream = dynamic_cast<ISampleStreamModel*>(&oModel))
    {
        CheckDescribed(pStream->GetSamplestreamDescription(), *pStream, oProtocol);
    }
    else if (IBindingProxyModel* pProxy = dynamic_cast<IBindingProxyModel*>(&oModel))
    {
        CheckDescribed(pProxy->GetBindingproxyDescription(), *pProxy, oProtocol);
    }
    else if (IStreamingServiceModel* pStreamingService = dynamic_cast<IStreamingServiceModel*>(&oModel))
    {
        CheckDescribed(pStreamingService->GetStreamingserviceDescription(), *pStreamingService, oProtocol);
    }
    return ERR_NOERROR;
}

std::string cPluginValidator::GetName()
{
    return "PluginValidator";
}

// Shares ownership of the repository. Passing null removes the URL gate in Validate, so the checks
// then run for every supported model.
tVoid cPluginValidator::SetSystemRepository(const std::shared_ptr<IModelRepository>& pSystemRepository)
{
    m_pSystemRepository = pSystemRepository;
}

// Returns a reference to the member, not a copy, so a later SetSystemRepository shows through a
// reference that a caller has kept.
const std::shared_ptr<IModelRepository>& cPluginValidator::GetSystemRepository() const
{
    return m_pSystemRepository;
}

} // namespace ant
} // namespace model
} // namespace vexo
