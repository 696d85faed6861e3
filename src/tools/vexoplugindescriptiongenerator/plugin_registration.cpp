/*
 * Registers a plug-in in the runtime, creates one object of each class its factory lists and lets
 * the converter write what it finds into a new description model. Before a class is created, its
 * required interfaces are looked up among the known descriptions, and load_service brings up the
 * services behind them, so that the object finds them while it is constructed. The runtime must
 * exist before either public function is called, and what is registered here stays registered
 * afterwards. Errors travel up as results, and the first failing class ends the generation.
 */
#include "plugin_registration.h"

#include "platform_dependencies.h"

#include <vexoplugindescription/plugin_description_converter.h>
#include <vexosystemsdk/macro_helpers.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/std/log.h>

namespace plugin_description_generator
{
namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::dava::kiwi::detail::annotate_result;
using vexo::streaming::ant::IFilter;
using vexo::streaming::ant::IStreamingService;

// Services and their plug-ins are registered at this level, while the plug-in to describe uses the
// runtime's current one.
constexpr tInt8 s_nSystemLevel = 1;

/// Logged with the caller's place.
tVoid log_line(const char* strSource, tUInt8 nLevel, const vexo_util::cString& strText)
{
    vexo_util::log::add_entry(nLevel, strText.GetPtr(), strSource);
}

/// The services one required interface needs, then its first provider.
tResult make_required_services(const tKnownDescriptions& oKnown, const tChar* strIid)
{
    tKnownDescriptions::tServiceList lstProviders;
    // An interface that no known description provides is no error here; creating the class decides
    // whether it can do without it.
    if (oKnown.FindServicesByProvidedIID(strIid, lstProviders).IsFailed() || lstProviders.empty() ||
        !lstProviders.front())
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<vexo::model::IServiceDescriptionModel> pProvider = lstProviders.front();
    // What the provider needs comes first, so that the provider finds it.
    tKnownDescriptions::tServiceList lstNeeded;
    // The provider's name is the key for the search, which collects indirect needs as well as
    // direct ones.
    oKnown.FindAllDependenciesRecursive(pProvider->GetName(), lstNeeded);
    for (const std::shared_ptr<vexo::model::IServiceDescriptionModel>& pNeeded : lstNeeded)
    {
        const tResult oLoaded = load_service(pNeeded);
        if (oLoaded.IsFailed())
        {
            return annotate_result(oLoaded, __FILE__, __LINE__, __func__,
                                   "Failed to load dependent service.");
        }
    }
    load_service(pProvider);
    return ERR_NOERROR;
}

/// One object of @p oClass created, constructed, described and shut down.
tResult describe_class(const IClassFactory& oFactory, const IClassInfo& oClass,
                       const tKnownDescriptions& oKnown,
                       const std::shared_ptr<vexo::model::IPlugindescriptionModel>& pRoot,
                       tBool bIgnoreStateErrors)
{
    for (const vexo::dava::ant::tDependencyDescription& sDependency : oClass.GetCDependencies())
    {
        // Only required interfaces that carry an identifier can be looked up; other kinds of
        // dependency do not hold up the creation.
        if (sDependency.m_nType != vexo::dava::ant::tDependencyDescription::DT_REQUIRE ||
            sDependency.m_strIid == nullptr)
        {
            continue;
        }
        VEXO_DAVA_RETURN_IF_FAILED(make_required_services(oKnown, sDependency.m_strIid));
    }

    object_ptr<IObject> pObject;
    // The object comes straight from the plug-in's own factory by class identifier, whereas
    // load_service asks the runtime for its objects.
    VEXO_DAVA_RETURN_IF_FAILED(oFactory.CreateInstance(oClass.GetCID(), pObject, ""));
    // Each cast gives null when the object lacks that interface. A class that is neither a filter
    // nor a streaming service thus skips all state changes, and oState keeps its initial success.
    IFilter* const pFilter = vexo::dava::ant::dava_cast<IFilter*>(pObject.Get());
    IStreamingService* const pStreaming =
        vexo::dava::ant::dava_cast<IStreamingService*>(pObject.Get());
    tResult oState = ERR_NOERROR;
    if (pFilter != nullptr)
    {
        oState = pFilter->SetState(IFilter::tFilterState::State_Constructed);
    }
    if (pStreaming != nullptr)
    {
        oState = pStreaming->SetState(IStreamingService::State_Constructed);
    }
    // The state change lies before the conversion, so the converter sees the object as
    // construction left it. With bIgnoreStateErrors a failure is only logged, and the object is
    // converted in whatever state it reached.
    if (oState.IsFailed())
    {
        if (!bIgnoreStateErrors)
        {
            const vexo_util::cString strMessage = vexo_util::cString::Format(
                "Unable to set state of '%s' to constructed. Use '--ignore-state-errors' (via the "
                "RAW_ARG argument in CMake) to ignore such errors, but only if you are certain "
                "that "
                "these are ok. This switch has been added for backwards compatibility only.",
                oClass.GetCID());
            return annotate_result(oState, __FILE__, __LINE__, __func__, strMessage.GetPtr());
        }
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 vexo_util::cString::Format("Unable to set state of '%s' to constructed, ignoring.",
                                            oClass.GetCID()));
    }

    const tResult oConverted =
        vexo::plugindescription::devil::cPluginDescriptionConverter().Convert(pObject, oClass,
                                                                              pRoot);
    if (oConverted.IsFailed())
    {
        // A result may carry no description text, hence the empty text in place of null.
        const tChar* const strDescription = oConverted.GetDescription();
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 strDescription != nullptr ? strDescription : "");
        return oConverted;
    }
    // Shutting down has to wait until the converter has finished reading the object, and comes
    // before pObject releases it.
    if (pFilter != nullptr)
    {
        pFilter->SetState(IFilter::tFilterState::State_Shutdown);
    }
    if (pStreaming != nullptr)
    {
        pStreaming->SetState(IStreamingService::State_Shutdown);
    }
    return ERR_NOERROR;
}

} // namespace

tResult
create_plugin_description(const vexo_util::cFilename& strPlugin,
                          const std::shared_ptr<tKnownDescriptions>& pKnown,
                          std::shared_ptr<vexo::model::cPlugindescriptionModelRepository>& pOutput,
                          tBool bIgnoreStateErrors)
{
    if (_runtime == nullptr || !pKnown)
    {
        return tResult(ERR_POINTER, "no runtime or no known descriptions", __LINE__, __FILE__,
                       __func__);
    }
    object_ptr<IPluginInfo> pInfo;
    const tResult oRegistered =
        _runtime->RegisterPlugin(strPlugin.GetPtr(), _runtime->GetRunLevel(), pInfo, 0);
    // This code is tested ahead of the general failure below, which would catch it too and log it
    // as an error. It is logged as a warning instead, but the caller still gets the failed result.
    if (oRegistered.GetErrorCode().value == ERR_RESOURCE_IN_USE.error_code)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 "The requested plugin is already used (is it part of the vexosystem in use?). "
                 "Stopping generation.");
        return oRegistered;
    }
    // A registration that succeeds without delivering plug-in information is treated as failed
    // too, since everything below reads from pInfo.
    if (oRegistered.IsFailed() || !pInfo)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                 vexo_util::cString::Format("Could not register plugin in runtime %s",
                                            vexo_util::to_string(oRegistered).GetPtr()));
        return oRegistered.IsFailed()
                   ? oRegistered
                   : tResult(ERR_POINTER, "no plug-in information", __LINE__, __FILE__, __func__);
    }

    // The repository is created only once the registration has succeeded, so a failure up to here
    // leaves the caller's pOutput as it was.
    pOutput = std::make_shared<vexo::model::cPlugindescriptionModelRepository>();
    pOutput->Clear();
    const std::shared_ptr<vexo::model::IPlugindescriptionModel> pRoot =
        std::dynamic_pointer_cast<vexo::model::IPlugindescriptionModel>(pOutput->GetModel());
    if (!pRoot)
    {
        return tResult(ERR_UNEXPECTED, "no plug-in description model", __LINE__, __FILE__,
                       __func__);
    }
    vexo::dava::ant::IPlugin* const pPlugin = pInfo->GetPlugin();
    // Build type 1 is written as debug, every other value as not debug.
    pRoot->SetDebug(pPlugin->GetBuildType() == 1);
    const vexo::plugindescription::devil::cPluginDescriptionConverter oConverter;
    oConverter.ConvertVersion(*pInfo, pRoot);
    // The label may be null, and a std::string must not be built from a null pointer.
    const tChar* const strLabel = pPlugin->GetLabel();
    pRoot->GetCacheInfo()->SetPluginName(strLabel != nullptr ? strLabel : "");

    object_ptr<const IClassFactory> pFactory;
    object_enum<const IClassInfo> oClasses;
    // A plug-in without a usable class factory still gets a description: version, build type and
    // name are already written, and the result is success.
    if (pPlugin->GetClassFactory(pFactory).IsFailed() || !pFactory ||
        pFactory->GetClasses(oClasses).IsFailed())
    {
        return ERR_NOERROR;
    }
    for (const object_ptr<const IClassInfo>& pClass : oClasses)
    {
        if (!pClass)
        {
            continue;
        }
        // The macro returns on the first failure. If the third class fails, the first two stay
        // described in pOutput and the later ones are never created.
        VEXO_DAVA_RETURN_IF_FAILED(
            describe_class(*pFactory, *pClass, *pKnown, pRoot, bIgnoreStateErrors));
    }
    return ERR_NOERROR;
}

tResult load_service(const std::shared_ptr<vexo::model::IServiceDescriptionModel>& pService)
{
    if (!pService || _runtime == nullptr)
    {
        return tResult(ERR_POINTER, "no service description or no runtime", __LINE__, __FILE__,
                       __func__);
    }
    // The service model leads back to the description that holds it, and that description's URL is
    // the only hint to the plug-in file.
    const std::shared_ptr<vexo::model::IPlugindescriptionModel> pDescription =
        pService->GetPlugindescription();
    if (!pDescription)
    {
        return tResult(ERR_POINTER, "the service belongs to no plug-in description", __LINE__,
                       __FILE__, __func__);
    }
    // The libraries must be in the process before the plug-in is registered, because its own
    // loading may need them.
    load_dependencies(pDescription);

    // The root's URL names the description or the plug-in beside it.
    const std::string strUrl = pDescription->GetUrl();
    vexo_util::cString strPlugin = strUrl.c_str();
    // "/opt/demo.plugindescription" becomes "/opt/demo.vexoplugin"; a URL that already names the
    // plug-in does not contain the first ending and passes through unchanged.
    strPlugin.Replace(".plugindescription", ".vexoplugin");
    strPlugin = vexo::services::ant::vexo_resolve_macros(strPlugin.GetPtr());
    vexo_util::cFilename strPluginFile = vexo_util::cFilename(strPlugin).CreateAbsolutePath(
        vexo_util::cFilename(strUrl.c_str()).GetPath());
    strPluginFile.MakeNativeSlashes();

    object_ptr<IPluginInfo> pInfo;
    const tResult oRegistered =
        _runtime->RegisterPlugin(strPluginFile.GetPtr(), s_nSystemLevel, pInfo, 0);
    // One plug-in can hold several services, and each call registers it again, so a plug-in
    // already in use is the normal case from the second service on.
    if (oRegistered.IsFailed() &&
        oRegistered.GetErrorCode().value != ERR_RESOURCE_IN_USE.error_code)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                 vexo_util::cString::Format("Could not register plugin in runtime: %s",
                                            vexo_util::to_string(oRegistered).GetPtr()));
        return annotate_result(oRegistered, __FILE__, __LINE__, __func__, "");
    }

    const std::string strName = pService->GetName();
    object_ptr<IObject> pObject;
    // The service's name serves both as the class to create and as the name of the object, under
    // which it is then registered.
    VEXO_DAVA_RETURN_IF_FAILED(_runtime->CreateInstance(strName.c_str(), pObject, strName.c_str()));
    const tResult oObject = _runtime->RegisterObject(pObject, strName.c_str(), s_nSystemLevel, 0);
    // ERR_INVALID_ARG stands for a name that is registered already, which happens when two classes
    // require the same service; the earlier object then keeps its place.
    if (oObject.IsFailed() && oObject.GetErrorCode().value != ERR_INVALID_ARG.error_code)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                 vexo_util::cString::Format("Could not register service in runtime: %s",
                                            strName.c_str()));
        // Only the error code is passed on; the name of the service is found in the log line
        // above.
        return tResult(oObject.GetErrorCode().value);
    }
    return ERR_NOERROR;
}

} // namespace plugin_description_generator
