// A stand-in for the core plug-in: the three system classes the launcher
// creates, each recording what it receives. FAKE_CORE_VEXO_MAJOR, when set,
// makes the plug-in claim that framework major version; 0 leaves the
// framework version out.
//
// The environment variable VEXO_FAKE_CORE_FAIL makes the session manager
// fail on purpose: "CreateSession" refuses CreateSession(file) with
// ERR_FILE_NOT_FOUND and "Can not load session '<file>'"; a run-level name
// ("RL_FilterGraph", ...) fails the raise to that level with
// ERR_NOT_SUPPORTED and "Refused to raise to <level>"; "BlockCreateSession"
// makes CreateSession(file) write "fake core: CreateSession blocks" to the
// error output and never return, as a load that does not end.
//
// The environment variable VEXO_FAKE_CORE_CALL_FILE names a file that every
// recorded call is appended to as well, so that a test reads the calls after
// the plug-in is gone.
#include "fake_core_probe_intf.h"

#include <vexosystemsdk/rpc_object_server_registry_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/std/log.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <unistd.h>

namespace
{

using namespace vexo;

std::mutex g_oLogMutex;
std::string g_strCallLog;
std::string g_strCallLogCopy;

tVoid record(const std::string& strCall)
{
    {
        std::lock_guard<std::mutex> oLock(g_oLogMutex);
        g_strCallLog += strCall;
        g_strCallLog += '\n';
        const char* strFile = std::getenv("VEXO_FAKE_CORE_CALL_FILE");
        if (strFile != nullptr)
        {
            std::FILE* pFile = std::fopen(strFile, "a");
            if (pFile != nullptr)
            {
                std::fprintf(pFile, "%s\n", strCall.c_str());
                std::fclose(pFile);
            }
        }
    }
    vexo_util::log::add_entry(30, ("fake core: " + strCall).c_str(), "fake_core_plugin.cpp");
}

const tChar* call_log()
{
    std::lock_guard<std::mutex> oLock(g_oLogMutex);
    g_strCallLogCopy = g_strCallLog;
    return g_strCallLogCopy.c_str();
}

class cFakeRPCObjectRegistry
    : public dava::catwo::object<
          services::ant::IRPCObjectServerRegistry, services::bat::IRPCObjectServerRegistry,
          services::catwo::IRPCObjectServerRegistry, services::lucky::IRPCObjectServerRegistry,
          vexo_test::IFakeCoreProbe>
{
public:
    VEXO_DAVA_CLASS_INFO(cFakeRPCObjectRegistry, "rpc_object_registry.service.vexo.cid",
                         "Fake RPC Object Registry");

    cFakeRPCObjectRegistry() { record("create rpc_object_registry"); }

    ~cFakeRPCObjectRegistry() override { record("destroy rpc_object_registry"); }

    tResult GetProtocol(base::ant::IString&& strProtocol) override
    {
        return strProtocol.Set("json");
    }

    tResult GetRPCObjectServers(dava::ant::iobject_enum<remote::ant::IRPCObjectServer>&) override
    {
        return ERR_NOT_IMPL;
    }

    tResult
    RegisterRPCObjectServer(const tChar*,
                            const dava::ant::iobject_ptr<remote::ant::IRPCObjectServer>&) override
    {
        return ERR_NOT_IMPL;
    }

    tResult UnregisterRPCObjectServer(const tChar*) override { return ERR_NOT_IMPL; }

    tResult StartListening() override { return ERR_INVALID_FUNCTION; }

    tResult StopListening() override
    {
        // The run level shows whether the runtime is still whole.
        record("StopListening" + (_runtime != nullptr
                                      ? " at run level " + std::to_string(_runtime->GetRunLevel())
                                      : std::string(" without runtime")));
        return ERR_NOERROR;
    }

    tResult StartListening(const tChar* strURL) override
    {
        record(std::string("StartListening ") + (strURL != nullptr ? strURL : "(null)"));
        // A URL that no server can take.
        if (strURL != nullptr &&
            vexo_util::cStringUtil::IsEqual(strURL, "http://refused:1",
                                            vexo_util::cStringUtil::InvalidPos))
        {
            return tResult(ERR_OPEN_FAILED, "refused", __LINE__, __FILE__, __func__);
        }
        return ERR_NOERROR;
    }

    tResult
    RegisterRPCObject(const tChar*,
                      const dava::ant::iobject_enum<remote::ant::IRPCObjectServer>&) override
    {
        return ERR_NOT_IMPL;
    }

    tResult GetRPCObjectInterfaces(const tChar*,
                                   dava::ant::iobject_enum<remote::ant::IRPCObjectServer>&) override
    {
        return ERR_NOT_IMPL;
    }

    tResult AddRPCServer(IRPCServer*) override { return ERR_NOT_IMPL; }

    const tChar* GetCallLog() const override { return call_log(); }
};

class cFakeSampleStreamTracer : public dava::catwo::object<vexo_test::IFakeCoreProbe>
{
public:
    VEXO_DAVA_CLASS_INFO(cFakeSampleStreamTracer, "core_sample_stream_tracer.service.vexo.cid",
                         "Fake Sample Stream Tracer");

    cFakeSampleStreamTracer() { record("create sample_stream_tracer"); }

    ~cFakeSampleStreamTracer() override { record("destroy sample_stream_tracer"); }

    const tChar* GetCallLog() const override { return call_log(); }
};

/// The failure VEXO_FAKE_CORE_FAIL asks for; empty: none.
std::string failure_asked()
{
    const char* strFail = std::getenv("VEXO_FAKE_CORE_FAIL");
    return strFail != nullptr ? strFail : "";
}

/// The run level of @p strName, or -1.
tInt32 level_named(const std::string& strName)
{
    const char* const aNames[] = {"RL_Shutdown",      "RL_System",      "RL_Session",
                                  "RL_StreamingGraph", "RL_FilterGraph", "RL_Running"};
    for (tInt32 nLevel = 0; nLevel < 6; ++nLevel)
    {
        if (strName == aNames[nLevel])
        {
            return nLevel;
        }
    }
    return -1;
}

class cFakeSessionManager
    : public dava::catwo::object<services::ant::ISessionManager, services::joker::ISessionManager,
                                 vexo_test::IFakeCoreProbe>,
      public dava::ant::IRuntimeHook
{
public:
    VEXO_DAVA_CLASS_INFO(cFakeSessionManager, "session_manager.service.vexo.cid",
                         "Fake Session Manager");

    cFakeSessionManager() : m_strFailure(failure_asked()), m_nFailingLevel(level_named(m_strFailure))
    {
        record("create session_manager");
        if (m_nFailingLevel >= 0 && _runtime != nullptr)
        {
            m_bHooked = _runtime->RegisterHook(*this).IsOk();
        }
    }

    ~cFakeSessionManager() override
    {
        if (m_bHooked && _runtime != nullptr)
        {
            _runtime->UnregisterHook(*this);
        }
        record("destroy session_manager");
    }

    /// Hook 20, a level being raised: the level asked to fail fails.
    tResult RuntimeHook(const tHookInfo& sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>&) override
    {
        if (sHookInfo.idHook == 20 && static_cast<tInt32>(sHookInfo.ui32Param1) == m_nFailingLevel)
        {
            record("refuse " + m_strFailure);
            return tResult(ERR_NOT_SUPPORTED, ("Refused to raise to " + m_strFailure).c_str(),
                           __LINE__, __FILE__, "RuntimeHook");
        }
        return ERR_NOERROR;
    }

    tResult CreateSession() override
    {
        record("CreateSession");
        return ERR_NOERROR;
    }

    tResult CreateSession(const tChar* strSessionFile) override
    {
        const std::string strFile = strSessionFile != nullptr ? strSessionFile : "";
        record("CreateSession " + strFile);
        if (m_strFailure == "CreateSession")
        {
            return tResult(ERR_FILE_NOT_FOUND, ("Can not load session '" + strFile + "'").c_str(),
                           __LINE__, __FILE__, "CreateSession");
        }
        if (m_strFailure == "BlockCreateSession")
        {
            // A load that never ends; said on the unbuffered error output.
            std::fputs("fake core: CreateSession blocks\n", stderr);
            for (;;)
            {
                ::pause();
            }
        }
        return ERR_NOERROR;
    }

    tResult ReleaseSession() override
    {
        record("ReleaseSession");
        return ERR_NOERROR;
    }

    tResult GetSessionFile(base::ant::IString&& strSessionFile) const override
    {
        return strSessionFile.Set("");
    }

    tResult GetCurrentSession(dava::ant::iobject_ptr<services::ant::ISession>&) const override
    {
        return ERR_NOT_FOUND;
    }

    tResult SetEnvironmentFile(const tChar* strEnvironmentFile) override
    {
        record(std::string("SetEnvironmentFile ") +
               (strEnvironmentFile != nullptr ? strEnvironmentFile : ""));
        return ERR_NOERROR;
    }

    const tChar* GetCallLog() const override { return call_log(); }

private:
    std::string m_strFailure;
    tInt32 m_nFailingLevel;
    tBool m_bHooked = false;
};

#if defined(FAKE_CORE_VEXO_MAJOR) && FAKE_CORE_VEXO_MAJOR > 0
// The framework entry of another major version beside the component model's.
struct fake_core_version
{
    static dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetVersions()
    {
        static const dava::ant::tNamedVersion s_aVersions[2] = {
            {"vexo", {FAKE_CORE_VEXO_MAJOR, 1, 0, 0}}, {"vexo::dava", {3, 1, 0, 0}}};
        return dava::ant::iterator_adapter<const dava::ant::tNamedVersion,
                                           dava::ant::pointer_iterator>::create(s_aVersions,
                                                                                s_aVersions + 2);
    }
};
#endif

} // namespace

#if defined(FAKE_CORE_VEXO_MAJOR) && FAKE_CORE_VEXO_MAJOR == 0
// The component model's versions alone: no framework entry.
VEXO_PLUGIN_VERSION("VEXO Fake Core Plugin", vexo::dava::ant::plugin_version_default,
                    cFakeRPCObjectRegistry, cFakeSampleStreamTracer, cFakeSessionManager);
#elif defined(FAKE_CORE_VEXO_MAJOR)
VEXO_PLUGIN_VERSION("VEXO Fake Core Plugin", fake_core_version, cFakeRPCObjectRegistry,
                    cFakeSampleStreamTracer, cFakeSessionManager);
#else
VEXO_PLUGIN("VEXO Fake Core Plugin", cFakeRPCObjectRegistry, cFakeSampleStreamTracer,
            cFakeSessionManager);
#endif
