/*
 * Sets up a VEXO system around a runtime and takes it down again. The Enable and Set methods only
 * record options in the private part; Launch acts on them, so they belong before it. Launch with a
 * command line creates the runtime, publishes it in _runtime and goes on to Launch with a runtime,
 * which adds the configured services, hook and plugin step by step. Exec launches first if this
 * object has made no runtime yet. The destructor removes the hooks and deletes only a runtime made
 * here.
 */
#include <vexosystemsdk/vexo_system.h>

#include "vexo_system_private.h"

#include <vexosystemsdk/macro_helpers.h>
#include <vexosystemsdk/rpc_object_server_registry_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexobase/macro_resolver.h>
#include <vexobase/macro_resolver_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_profiler/profiler.h>
#include <vexo_util/core/dynamic_linkage.h>
#include <vexo_util/core/string_util.h>

namespace vexo
{
namespace system
{
namespace ant
{

namespace
{

// The position that annotated results of this unit carry.
constexpr const tChar* g_strSourceUnit = "src/libraries/systemsdk/src/vexo_system";

constexpr tInt8 g_nInternal = base::ant::RL_Internal;
// CheckPluginVersion wants exactly this major version; newer plugins are refused as well as older
// ones.
constexpr tUInt32 g_ui32LauncherMajorVersion = 3;

// The two hook ids RuntimeHook acts on; it answers others with ERR_NOERROR.
constexpr tInt32 g_idHookPluginLoaded = 10;
constexpr tInt32 g_idHookLevelLowered = 19;

constexpr const tChar* g_strLoggingName = "logging.system.vexo";
constexpr const tChar* g_strMacroResolverName = "macro_resolver.system.vexo";
constexpr const tChar* g_strRPCRegistryName = "rpc_object_server_registry.system.vexo";
constexpr const tChar* g_strRPCRegistryCID = "rpc_object_registry.service.vexo.cid";
constexpr const tChar* g_strTracerName = "sample_stream_tracer.system.vexo";
constexpr const tChar* g_strTracerCID = "core_sample_stream_tracer.service.vexo.cid";
constexpr const tChar* g_strSessionManagerName = "session_manager.system.vexo";

tResult annotate(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, g_strSourceUnit, nLine, strFunction, "");
}

// Call it only inside a catch block, since it converts the exception being handled.
tResult from_exception(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(g_strSourceUnit,
                                                           static_cast<tSize>(nLine), strFunction);
}

// ERR_CANCELED stands for a missing version entry, while a wrong version gives
// ERR_INVALID_VERSION. strUrl must not be null, as it is formatted with %s.
tResult no_version_entry(const tChar* strUrl)
{
    const vexo_util::cString strMessage =
        vexo_util::cString::Format("Unable to retrieve VEXO Plugin Version for Plugin: %s", strUrl);
    return tResult(ERR_CANCELED, strMessage.GetPtr(), __LINE__, g_strSourceUnit,
                   "CheckPluginVersion");
}

// The symbol found in a plugin is cast to this type unchecked, so the signature must agree with
// the function the plugins export.
typedef tVoid (*tSetProfilerInstance)(profiler::ProfileManager*);

/// Stops the registry's servers, so that no remote call reaches a runtime
/// being torn down: calls still running finish, new connections are refused.
tVoid stop_rpc_object_registry(const dava::ant::IRuntime& oRuntime)
{
    // Called from the launcher's destructor, so no exception may leave it.
    try
    {
        dava::ant::object_ptr<dava::ant::IObject> pObject;
        // Failure here means there is no registry under that name, and so nothing to stop.
        if (oRuntime.GetObject(pObject, g_strRPCRegistryName).IsFailed())
        {
            return;
        }
        // The lookup by name yields a plain IObject; the converted pointer is tested before use in
        // case the object lacks the interface.
        const dava::ant::object_ptr<services::ant::IRPCObjectServerRegistry> pRegistry(pObject);
        if (pRegistry)
        {
            pRegistry->StopListening();
        }
    }
    catch (...)
    {
        // The runtime's teardown stops the registry all the same.
    }
}

} // namespace

// ---------------------------------------------------------------------------
// private part

cVEXOSystem::cVEXOSystemPrivate::cVEXOSystemPrivate()
    : m_bHookRegistered(false), m_bLoggingEnabled(false), m_ui32Level2(255), m_ui32Level4(0),
      m_ui32Level6(0), m_ui32Level1(0), m_ui32Level3(0), m_ui32Level5(0), m_nQueuePeriod(0),
      m_bSessionManagerEnabled(false), m_strSessionManagerCID("session_manager.service.vexo.cid"),
      m_bRPCObjectRegistryEnabled(false), m_strRPCURL("http://localhost:8000"),
      m_bMacroResolverEnabled(false), m_bProfilerEnabled(false), m_ui32ProfilerPort(0),
      m_bSampleStreamTracerEnabled(false), m_nAutoQuitLevel(base::ant::RL_Internal)
{
}

cVEXOSystem::cVEXOSystemPrivate::~cVEXOSystemPrivate()
{
    // The dump covers what was recorded up to the end of the private part. Without a file name
    // nothing is written, even if the profiler listened on a port.
    if (m_bProfilerEnabled && m_strProfilerFile.IsNotEmpty())
    {
        profiler::dumpBlocksToFile(m_strProfilerFile.GetPtr());
    }
}

tResult cVEXOSystem::cVEXOSystemPrivate::CreateLoggingSystem()
{
    try
    {
        // The levels go in by number, 1 to 6; SetLoggingParameter shows which limit each number
        // holds.
        m_pLogging = dava::ant::make_object_ptr<base::ant::cLogging>(
            m_nQueuePeriod, m_ui32Level1, m_ui32Level2, m_ui32Level3, m_ui32Level4, m_ui32Level5,
            m_ui32Level6, nullptr);
        if (!m_pLogging)
        {
            return annotate(ERR_MEMORY, __LINE__, "CreateLoggingSystem");
        }
        if (_runtime == nullptr)
        {
            return annotate(ERR_POINTER, __LINE__, "CreateLoggingSystem");
        }
        // m_pLogging keeps the object for the launcher's lifetime, because the destructor needs it
        // to remove this hook.
        const tResult oHook = _runtime->RegisterHook(*m_pLogging.Get());
        if (oHook.IsFailed())
        {
            return annotate(oHook, __LINE__, "CreateLoggingSystem");
        }
        return _runtime->RegisterObject(m_pLogging, g_strLoggingName, g_nInternal, 0);
    }
    catch (...)
    {
        return from_exception(__LINE__, "CreateLoggingSystem");
    }
}

// Looks for the first version entry named "vexo" and lets it decide. With the entries "other" 1
// and "vexo" 3, the first is skipped and the second passes, as 3 is the launcher's major version.
// With "vexo" 2 the search ends in ERR_INVALID_VERSION, whatever follows. A missing plugin object
// or a list without such an entry gives ERR_CANCELED.
tResult
cVEXOSystem::cVEXOSystemPrivate::CheckPluginVersion(const dava::ant::IPluginInfo& oPluginInfo,
                                                    const tChar* strName)
{
    const tChar* strUrl = strName != nullptr ? strName : "";
    const dava::ant::IPlugin* pPlugin = oPluginInfo.GetPlugin();
    if (pPlugin != nullptr)
    {
        const auto oVersions = pPlugin->GetVersions();
        if (oVersions.begin() != nullptr)
        {
            for (const dava::ant::tNamedVersion& sVersion : oVersions)
            {
                // The null test has to come first, so that IsEqual is not given a null name.
                if (sVersion.m_strName == nullptr ||
                    !vexo_util::cStringUtil::IsEqual(sVersion.m_strName, "vexo",
                                                     vexo_util::cStringUtil::InvalidPos))
                {
                    continue;
                }
                const tUInt32 ui32Major = sVersion.m_sVersion.m_ui32MajorVersion;
                if (ui32Major == g_ui32LauncherMajorVersion)
                {
                    return ERR_NOERROR;
                }
                const vexo_util::cString strMessage = vexo_util::cString::Format(
                    "Invalid Major Version for Plugin (this launcher is "
                    "version %d, found plugin version %d): %s",
                    static_cast<tInt32>(g_ui32LauncherMajorVersion), ui32Major, strUrl);
                return tResult(ERR_INVALID_VERSION, strMessage.GetPtr(), __LINE__, g_strSourceUnit,
                               "CheckPluginVersion");
            }
        }
    }
    return no_version_entry(strUrl);
}

// Reacts to two runtime events: a lowered run level may trigger the shutdown, and a loaded plugin
// is checked for its version and then connected to the profiler.
tResult cVEXOSystem::cVEXOSystemPrivate::RuntimeHook(
    const tHookInfo& sHookInfo, const dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    try
    {
        if (sHookInfo.idHook == g_idHookLevelLowered)
        {
            // Zero, negative levels and RL_Internal switch auto quit off. The test for > 0 also
            // guards the cast, which would turn -1 into 4294967295. With auto quit at level 3,
            // only an event whose ui32Param1 is 3 asks for the shutdown; 2 or 4 passes without
            // effect.
            if (m_nAutoQuitLevel > 0 && m_nAutoQuitLevel != base::ant::RL_Internal &&
                sHookInfo.ui32Param1 == static_cast<tUInt32>(m_nAutoQuitLevel) &&
                _runtime != nullptr)
            {
                const tResult oQuit = _runtime->SetRunLevel(base::ant::RL_Shutdown, false);
                if (oQuit.IsFailed())
                {
                    return annotate(oQuit, __LINE__, "RuntimeHook");
                }
            }
            return ERR_NOERROR;
        }
        if (sHookInfo.idHook != g_idHookPluginLoaded)
        {
            return ERR_NOERROR;
        }

        // For a loaded plugin, pObject is expected to be its plugin info and pvData its URL.
        const dava::ant::IPluginInfo* pInfo =
            dava::ant::dava_cast<const dava::ant::IPluginInfo*>(pObject.Get());
        const tChar* strUrl = static_cast<const tChar*>(sHookInfo.pvData);
        // An object without plugin info cannot prove its version and is treated like a plugin with
        // no version entry.
        if (pInfo == nullptr)
        {
            return annotate(no_version_entry(strUrl != nullptr ? strUrl : ""), __LINE__,
                            "RuntimeHook");
        }
        // Checked ahead of the profiler step, so a refused plugin does not receive the profiler
        // instance.
        const tResult oVersion = CheckPluginVersion(*pInfo, strUrl);
        if (oVersion.IsFailed())
        {
            return annotate(oVersion, __LINE__, "RuntimeHook");
        }

        if (m_bProfilerEnabled)
        {
            const dava::ant::IPlugin* pPlugin = pInfo->GetPlugin();
            tVoid* pHandle = pPlugin != nullptr ? pPlugin->GetHandle() : nullptr;
            tVoid* pSymbol =
                vexo_util::cDynamicLinkage::GetSymbol(pHandle, "vexoEasySetProfilerInstance");
            // The export is optional; a plugin without it is left alone. Otherwise it is handed
            // the profile manager used on this side.
            if (pSymbol != nullptr)
            {
                reinterpret_cast<tSetProfilerInstance>(pSymbol)(
                    profiler::getProfileManagerInstance());
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        // Exceptions become results here, so none reaches the runtime that called the hook.
        return from_exception(__LINE__, "RuntimeHook");
    }
}

// ---------------------------------------------------------------------------
// launcher

cVEXOSystem::cVEXOSystem()
{
    _d = new cVEXOSystemPrivate();
    _d.Set_p(this);
}

cVEXOSystem::~cVEXOSystem()
{
    if (_runtime != nullptr)
    {
        // Hooks are removed before the runtime is torn down, since it would otherwise call into a
        // private part that is about to be released.
        if (_d->m_bHookRegistered)
        {
            _runtime->UnregisterHook(*_d.Get_d());
            _d->m_bHookRegistered = false;
        }
        // Set only if CreateLoggingSystem ran, so a logging object registered by someone else is
        // not touched.
        if (_d->m_pLogging)
        {
            _runtime->UnregisterHook(*_d->m_pLogging.Get());
        }
        // A runtime passed to Launch by the caller is not in m_pRuntime; it lives on, and _runtime
        // keeps pointing to it.
        if (_d->m_pRuntime)
        {
            stop_rpc_object_registry(*_runtime);
            // Deleted while _runtime is still set, so that code running during the teardown can
            // find the runtime. The pointer is cleared right after, as it would dangle.
            _d->m_pRuntime.reset();
            _runtime = nullptr;
        }
    }
    _d = nullptr;
}

tVoid cVEXOSystem::EnableLogging(tBool bEnable)
{
    _d->m_bLoggingEnabled = bEnable;
}

tVoid cVEXOSystem::EnableMacroResolver(tBool bEnable)
{
    _d->m_bMacroResolverEnabled = bEnable;
}

tVoid cVEXOSystem::EnableRPCObjectRegistry(tBool bEnable)
{
    _d->m_bRPCObjectRegistryEnabled = bEnable;
}

tVoid cVEXOSystem::EnableSampleStreamTracer(tBool bEnable)
{
    _d->m_bSampleStreamTracerEnabled = bEnable;
}

tVoid cVEXOSystem::EnableSessionManagerCreation(tBool bEnable)
{
    _d->m_bSessionManagerEnabled = bEnable;
}

// Port and dump file work independently: port 0 means no listener, and a null or empty file name
// means no dump. The port must fit into 16 bits, since Launch narrows it. RuntimeHook reads the
// enable flag too and passes the profiler on to plugins loaded later.
tVoid cVEXOSystem::EnableProfiler(tBool bEnable, tUInt32 ui32Port, const tChar* strDumpFile)
{
    _d->m_bProfilerEnabled = bEnable;
    _d->m_ui32ProfilerPort = ui32Port;
    _d->m_strProfilerFile = vexo_util::cFilename(strDumpFile != nullptr ? strDumpFile : "");
}

tVoid cVEXOSystem::EnableAutoQuit(tBool bEnable, tVEXORunLevel nLevel)
{
    // RL_Internal doubles as the mark for "off", so enabling auto quit with that level has no
    // effect.
    _d->m_nAutoQuitLevel =
        bEnable ? static_cast<tInt8>(nLevel) : static_cast<tInt8>(base::ant::RL_Internal);
}

tVoid cVEXOSystem::SetRPCURL(const vexo_util::cString& strURL)
{
    // Takes effect only if the RPC object registry is enabled as well.
    _d->m_strRPCURL = strURL;
}

tVoid cVEXOSystem::SetSessionManagerCID(const vexo_util::cString& strCID)
{
    _d->m_strSessionManagerCID = strCID;
}

tVoid cVEXOSystem::SetVEXODIR(const vexo_util::cFilename& strDirectory)
{
    _d->m_strVEXODIR = strDirectory;
}

tVoid cVEXOSystem::SetVEXOCorePlugin(const vexo_util::cFilename& strCorePlugin)
{
    _d->m_strCorePlugin = strCorePlugin;
}

tVoid cVEXOSystem::SetLoggingParameter(tUInt32 ui32StdoutMin, tUInt32 ui32StdoutMax,
                                       tUInt32 ui32StderrMin, tUInt32 ui32StderrMax,
                                       tUInt32 ui32Level5, tUInt32 ui32Level6, tInt64 nQueuePeriod)
{
    // Levels 1 and 2 bound the output to stdout, 3 and 4 the output to stderr. The values are
    // stored unchecked and have an effect only if logging is enabled.
    _d->m_ui32Level1 = ui32StdoutMin;
    _d->m_ui32Level2 = ui32StdoutMax;
    _d->m_ui32Level3 = ui32StderrMin;
    _d->m_ui32Level4 = ui32StderrMax;
    _d->m_ui32Level5 = ui32Level5;
    _d->m_ui32Level6 = ui32Level6;
    _d->m_nQueuePeriod = nQueuePeriod;
}

// Short form with the lower limits and ui32Level5 at 0: (10, 3, 5, 0) becomes (0, 10, 0, 3, 0, 5,
// 0).
tVoid cVEXOSystem::SetLoggingParameter(tUInt32 ui32StdoutMax, tUInt32 ui32StderrMax,
                                       tUInt32 ui32Level6, tInt64 nQueuePeriod)
{
    SetLoggingParameter(0, ui32StdoutMax, 0, ui32StderrMax, 0, ui32Level6, nQueuePeriod);
}

// Launch calls the function after logging and profiler are set up, but before the macro resolver,
// the hook and the core plugin. A failed result ends the launch.
tVoid cVEXOSystem::SetAdditionalInitFunction(std::function<tResult()> fnInit)
{
    _d->m_fnAdditionalInit = std::move(fnInit);
}

tResult cVEXOSystem::Launch(const vexo_util::cCommandLine& oCommandLine)
{
    // _runtime is a single global, so a second runtime beside an existing one is refused.
    if (_runtime != nullptr)
    {
        return tResult(ERR_INVALID_STATE, "Runtime already exists", __LINE__, g_strSourceUnit,
                       "Launch");
    }
    try
    {
        // If the constructor throws, reset is not reached and m_pRuntime stays empty, so a later
        // attempt is possible.
        _d->m_pRuntime.reset(new base::ant::cVEXORuntime(oCommandLine));
    }
    catch (...)
    {
        return from_exception(__LINE__, "Launch");
    }
    // Published first, because the other Launch accepts only the runtime that _runtime designates.
    _runtime = _d->m_pRuntime.get();
    const tResult oResult = Launch(*_d->m_pRuntime);
    // After a failure the runtime and _runtime stay set. Another call of this method is refused
    // until the launcher has been destroyed.
    if (oResult.IsFailed())
    {
        return annotate(oResult, __LINE__, "Launch");
    }
    return ERR_NOERROR;
}

// Carries out the configured steps in a fixed order and stops at the first failure. Steps already
// done are not rolled back here; their hooks are removed by the destructor.
tResult cVEXOSystem::Launch(dava::ant::IRuntime& oRuntime)
{
    cVEXOSystemPrivate& oPrivate = *_d.Get_d();
    // The destructor removes the hooks from _runtime: a hook in any other
    // runtime would outlive the launcher.
    if (&oRuntime != _runtime)
    {
        return tResult(ERR_INVALID_ARG, "The runtime is not the one _runtime designates", __LINE__,
                       g_strSourceUnit, "Launch");
    }
    try
    {
        // Comes first, so that the logging service is registered while the later steps run.
        if (oPrivate.m_bLoggingEnabled)
        {
            const tResult oLogging = oPrivate.CreateLoggingSystem();
            if (oLogging.IsFailed())
            {
                return annotate(oLogging, __LINE__, "Launch");
            }
        }

        if (oPrivate.m_bProfilerEnabled)
        {
            // Recording is switched on only for a dump file; a port by itself just starts the
            // listener.
            if (oPrivate.m_strProfilerFile.IsNotEmpty())
            {
                profiler::setEnabled(true);
            }
            if (oPrivate.m_ui32ProfilerPort != 0)
            {
                profiler::startListen(static_cast<uint16_t>(oPrivate.m_ui32ProfilerPort));
            }
        }

        if (oPrivate.m_fnAdditionalInit)
        {
            const tResult oInit = oPrivate.m_fnAdditionalInit();
            if (oInit.IsFailed())
            {
                return annotate(oInit, __LINE__, "Launch");
            }
        }

        if (oPrivate.m_bMacroResolverEnabled)
        {
            const dava::ant::object_ptr<services::ant::IMacroResolver> pResolver =
                dava::ant::make_object_ptr<base::ant::cVEXOMacroResolver>();
            if (!pResolver)
            {
                return annotate(ERR_MEMORY, __LINE__, "Launch");
            }
            const tResult oRegister =
                oRuntime.RegisterObject(pResolver, g_strMacroResolverName, g_nInternal, 0);
            if (oRegister.IsFailed())
            {
                return annotate(oRegister, __LINE__, "Launch");
            }
        }

        // Placed after the resolver's registration: vexo_register_macro looks the resolver up in
        // the runtime and falls back to an environment variable if it finds none.
        if (oPrivate.m_strVEXODIR.IsNotEmpty())
        {
            services::ant::vexo_register_macro("VEXO_DIR", oPrivate.m_strVEXODIR.GetPtr());
        }

        // Registered ahead of the core plugin, so that RuntimeHook sees that plugin being loaded
        // and checks its version too.
        const tResult oHook = oRuntime.RegisterHook(oPrivate);
        if (oHook.IsFailed())
        {
            return annotate(oHook, __LINE__, "Launch");
        }
        // Set only after success, since the destructor goes by this flag when it removes the hook.
        oPrivate.m_bHookRegistered = true;

        // The system objects below are created by class id, so a core plugin that supplies those
        // classes has to be registered before them.
        if (oPrivate.m_strCorePlugin.IsNotEmpty())
        {
            dava::ant::object_ptr<dava::ant::IPluginInfo> pInfo;
            const tResult oPlugin =
                oRuntime.RegisterPlugin(oPrivate.m_strCorePlugin.GetPtr(), g_nInternal, pInfo, 0);
            if (oPlugin.IsFailed())
            {
                return annotate(oPlugin, __LINE__, "Launch");
            }
        }

        if (oPrivate.m_bRPCObjectRegistryEnabled)
        {
            const tResult oRPC = detail::create_rpc_object_registry(oPrivate.m_strRPCURL);
            if (oRPC.IsFailed())
            {
                return annotate(oRPC, __LINE__, "Launch");
            }
        }

        if (oPrivate.m_bSampleStreamTracerEnabled)
        {
            const tResult oTracer = detail::create_sample_stream_tracer();
            if (oTracer.IsFailed())
            {
                return annotate(oTracer, __LINE__, "Launch");
            }
        }

        if (oPrivate.m_bSessionManagerEnabled)
        {
            const tResult oSession =
                detail::create_session_manager(oPrivate.m_strSessionManagerCID.GetPtr());
            if (oSession.IsFailed())
            {
                return annotate(oSession, __LINE__, "Launch");
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return from_exception(__LINE__, "Launch");
    }
}

tResult cVEXOSystem::Exec(tInt8 nLevel, const vexo_util::cCommandLine& oCommandLine,
                          std::function<tVoid()> fnStartup, tBool bContinueInCaseOfError)
{
    // Only a runtime made here counts. A second Exec uses it again and ignores oCommandLine. After
    // Launch with a caller's runtime m_pRuntime is empty, so Exec tries to launch and gets
    // ERR_INVALID_STATE while _runtime is set.
    if (!_d->m_pRuntime)
    {
        const tResult oLaunch = Launch(oCommandLine);
        if (oLaunch.IsFailed())
        {
            return annotate(oLaunch, __LINE__, "Exec");
        }
    }
    return _d->m_pRuntime->Exec(nLevel, std::move(fnStartup), bContinueInCaseOfError);
}

tResult cVEXOSystem::Exec(tInt8 nLevel, const vexo_util::cCommandLine& oCommandLine,
                          std::function<tVoid()> fnStartup)
{
    return Exec(nLevel, oCommandLine, std::move(fnStartup), false);
}

// ---------------------------------------------------------------------------
// system objects

namespace detail
{

namespace
{

/// CreateInstance into @p pObject, optional work on it, then registration.
template <typename T, typename FnPrepare>
tResult create_system_object(const tChar* strCID, const tChar* strName, const tChar* strFunction,
                             FnPrepare&& fnPrepare)
{
    // The creating functions below can be called without a launcher, so the runtime is checked
    // here.
    if (_runtime == nullptr)
    {
        return ERR_POINTER;
    }
    try
    {
        dava::ant::object_ptr<T> pObject;
        const tResult oCreate = _runtime->CreateInstance(strCID, pObject, strName);
        if (oCreate.IsFailed())
        {
            return annotate(oCreate, __LINE__, strFunction);
        }
        // Creation can succeed and still leave the pointer empty; that is reported as a missing
        // interface.
        if (!pObject)
        {
            return annotate(ERR_NO_INTERFACE, __LINE__, strFunction);
        }
        // Runs before the registration, so an object whose preparation fails is not published and
        // is released on return. An RPC registry that cannot listen on its URL therefore does not
        // appear in the runtime.
        const tResult oPrepare = fnPrepare(*pObject.Get());
        if (oPrepare.IsFailed())
        {
            return annotate(oPrepare, __LINE__, strFunction);
        }
        // The object is registered under the name it was created with; stop_rpc_object_registry
        // later finds the RPC registry by it.
        const tResult oRegister = _runtime->RegisterObject(pObject, strName, g_nInternal, 0);
        if (oRegister.IsFailed())
        {
            return annotate(oRegister, __LINE__, strFunction);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return from_exception(__LINE__, strFunction);
    }
}

} // namespace

tResult create_session_manager(const tChar* strCID)
{
    // The preparation does nothing, as the manager is registered just as it was created.
    return create_system_object<services::joker::ISessionManager>(
        strCID, g_strSessionManagerName, "create_session_manager",
        [](services::joker::ISessionManager&) -> tResult { return ERR_NOERROR; });
}

tResult create_rpc_object_registry(const vexo_util::cString& strURL)
{
    // Capturing strURL by reference is fine, because the lambda runs before create_system_object
    // returns.
    return create_system_object<services::lucky::IRPCObjectServerRegistry>(
        g_strRPCRegistryCID, g_strRPCRegistryName, "create_rpc_object_registry",
        [&strURL](services::lucky::IRPCObjectServerRegistry& oRegistry) -> tResult
        { return oRegistry.StartListening(strURL.GetPtr()); });
}

tResult create_sample_stream_tracer()
{
    // Asked for as a plain IObject, since nothing here calls the tracer; any class behind the
    // class id will do.
    return create_system_object<dava::ant::IObject>(
        g_strTracerCID, g_strTracerName, "create_sample_stream_tracer",
        [](dava::ant::IObject&) -> tResult { return ERR_NOERROR; });
}

} // namespace detail
} // namespace ant

namespace testing
{
namespace ant
{

// Equips the existing runtime by means of a local launcher. When that launcher goes at the end, it
// removes its hook but leaves the runtime and the registered objects, because it does not own the
// runtime. Plugins loaded afterwards are no longer checked by RuntimeHook.
tResult create_vexo_default_system(const vexo_util::cFilename& strCorePlugin, tBool bEnableLogging,
                                   const vexo_util::cString& strRPCUrl, tBool bEnableProfiler,
                                   tUInt32 ui32ProfilerPort)
{
    if (_runtime == nullptr)
    {
        return ERR_POINTER;
    }
    system::ant::cVEXOSystem oSystem;
    // A session manager is requested only together with a core plugin; without one the system
    // starts without sessions.
    if (strCorePlugin.IsNotEmpty())
    {
        oSystem.SetVEXOCorePlugin(strCorePlugin);
        oSystem.EnableSessionManagerCreation(true);
    }
    if (strRPCUrl.IsNotEmpty())
    {
        oSystem.EnableRPCObjectRegistry(true);
        oSystem.SetRPCURL(strRPCUrl);
    }
    oSystem.EnableMacroResolver(true);
    // With no dump file, Launch does not switch recording on; only a port other than 0 has an
    // effect there.
    oSystem.EnableProfiler(bEnableProfiler, ui32ProfilerPort, nullptr);
    // EnableLogging is not used, because its hook would be removed with oSystem when this function
    // returns. This logging object gets _runtime passed in and is registered directly. Its levels
    // equal the launcher's defaults: 255 as the upper stdout limit and 0 for the rest.
    if (bEnableLogging)
    {
        try
        {
            const dava::ant::object_ptr<base::ant::cLogging> pLogging =
                dava::ant::make_object_ptr<base::ant::cLogging>(0, 0, 255, 0, 0, 0, 0, _runtime);
            if (pLogging)
            {
                _runtime->RegisterObject(pLogging, "logging.system.vexo", base::ant::RL_Internal,
                                         0);
            }
        }
        catch (...)
        {
            // Logging is a convenience of the test set-up.
        }
    }
    return oSystem.Launch(*_runtime);
}

} // namespace ant
} // namespace testing
} // namespace system
} // namespace vexo
