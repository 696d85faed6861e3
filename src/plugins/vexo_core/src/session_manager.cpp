#include <vexocore/session_manager.h>

#include <vexocore/session_hook_rows.h>
#include <vexocore/remote_session_server.h>

#include <vexoremotesdk/rpc_object_server_registration.h>
#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

const tChar* const g_strSessionRPCName = "session";

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

tResult no_session(tInt32 nLine, const tChar* strFunction)
{
    return tResult(ERR_NOT_INITIALIZED, "No session created", nLine, __FILE__, strFunction);
}

/// A new session; what its construction throws comes back as the result.
tResult make_session(dava::ant::object_ptr<cSession>& pSession)
{
    try
    {
        pSession = dava::ant::make_object_ptr<cSession>();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "CreateSession");
    }
    if (!pSession)
    {
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

tBool at_shutdown()
{
    return _runtime != nullptr && _runtime->GetRunLevel() == base::ant::RL_Shutdown;
}

} // namespace

cSessionManager::cSessionManager() : m_pRuntime(_runtime)
{
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->RegisterHook(*this);
    }
}

cSessionManager::~cSessionManager()
{
    // The runtime the hook went to: a runtime that destroys its objects may
    // no longer be the plug-in's.
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->UnregisterHook(*this);
    }
    // The remote servers do not own the session: they go first.
    ReleaseSessionImpl();
}

tResult cSessionManager::CreateSession()
{
    if (!at_shutdown())
    {
        return tResult(ERR_INVALID_STATE, "Can only create a Session if Runlevel is RL_Shutdown.",
                       __LINE__, __FILE__, "CreateSession");
    }
    dava::ant::object_ptr<cSession> pSession;
    const tResult oMade = make_session(pSession);
    if (oMade.IsFailed())
    {
        return oMade;
    }
    vexo_util::cFilename strEnvironmentFile;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        strEnvironmentFile = m_strEnvironmentFile;
    }
    if (strEnvironmentFile.IsNotEmpty())
    {
        const tResult oLoaded = pSession->LoadEnvironmentFile(strEnvironmentFile.GetPtr());
        if (oLoaded.IsFailed())
        {
            return oLoaded;
        }
    }
    AssignSession(pSession);
    return ERR_NOERROR;
}

tResult cSessionManager::CreateSession(const tChar* strSessionFile)
{
    // Through the interface, so that an override is used.
    const tResult oCreated = static_cast<ant::ISessionManager&>(*this).CreateSession();
    if (oCreated.IsFailed())
    {
        return oCreated;
    }
    const dava::ant::object_ptr<cSession> pSession = GetSession();
    if (!pSession)
    {
        return no_session(__LINE__, "CreateSession");
    }
    return pSession->SetSessionFile(strSessionFile);
}

tResult cSessionManager::ReleaseSession()
{
    if (!at_shutdown())
    {
        return ERR_INVALID_STATE;
    }
    ReleaseSessionImpl();
    return ERR_NOERROR;
}

tResult cSessionManager::GetSessionFile(base::ant::IString&& strSessionFile) const
{
    const dava::ant::object_ptr<cSession> pSession = GetSession();
    if (!pSession)
    {
        return no_session(__LINE__, "GetSessionFile");
    }
    return pSession->GetSessionFile(std::move(strSessionFile));
}

tResult cSessionManager::GetCurrentSession(dava::ant::iobject_ptr<ISession>& pSession) const
{
    const dava::ant::object_ptr<cSession> pCurrent = GetSession();
    if (!pCurrent)
    {
        return no_session(__LINE__, "GetCurrentSession");
    }
    return pSession.Reset(dava::ant::object_ptr<ISession>(pCurrent));
}

tResult cSessionManager::SetEnvironmentFile(const tChar* strEnvironmentFile)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_strEnvironmentFile =
        vexo_util::cFilename(strEnvironmentFile != nullptr ? strEnvironmentFile : "");
    return ERR_NOERROR;
}

tVoid cSessionManager::SetOID(const tChar* strOID)
{
    m_strOID = strOID != nullptr ? strOID : "";
}

const tChar* cSessionManager::GetOID() const
{
    return m_strOID.GetPtr();
}

const tChar* cSessionManager::GetCID() const
{
    return dava::ant::get_class_id<cSessionManager>();
}

const tChar* cSessionManager::GetCLabel() const
{
    return dava::ant::get_class_label<cSessionManager>();
}

dava::ant::iterator_adapter<const dava::ant::tDependencyDescription, dava::ant::pointer_iterator>
cSessionManager::GetCDependencies() const
{
    return dava::ant::get_class_dependencies<cSessionManager>();
}

dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
cSessionManager::GetCVersions() const
{
    return dava::ant::get_class_versions<cSessionManager>();
}

tResult cSessionManager::RuntimeHook(const tHookInfo& sHookInfo,
                                     const dava::ant::iobject_ptr<dava::ant::IObject>&)
{
    const tInt32 idHook = sHookInfo.idHook;
    const tUInt8 ui8Level = static_cast<tUInt8>(sHookInfo.ui32Param1);
    if (idHook != SessionHook_LevelRaising && idHook != SessionHook_LevelRaised &&
        idHook != SessionHook_LevelLowered)
    {
        return ERR_NOERROR;
    }
    if (ui8Level == base::ant::RL_System && idHook == SessionHook_LevelRaised)
    {
        const tResult oInit = InitManager();
        return oInit.IsFailed() ? annotated(oInit, __LINE__, "RuntimeHook") : ERR_NOERROR;
    }
    if (ui8Level == base::ant::RL_System && idHook == SessionHook_LevelLowered)
    {
        ShutdownManager();
        return ERR_NOERROR;
    }
    const dava::ant::object_ptr<cSession> pSession = GetSession();
    if (!pSession)
    {
        if (idHook == SessionHook_LevelRaised && ui8Level == base::ant::RL_StreamingGraph)
        {
            vexo_util::log::add_entry(vexo_util::log::Warning, "Started with no session.",
                                      "session_manager.cpp");
        }
        return ERR_NOERROR;
    }
    return run_session_hook_row(*pSession, idHook, ui8Level);
}

dava::ant::object_ptr<cSession> cSessionManager::GetSession() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_pCurrentSession;
}

tResult cSessionManager::InitManager()
{
    if (GetSession())
    {
        return ERR_NOERROR;
    }
    dava::ant::object_ptr<cSession> pSession;
    const tResult oMade = make_session(pSession);
    if (oMade.IsFailed())
    {
        return oMade;
    }
    return AssignSession(pSession);
}

tResult cSessionManager::ShutdownManager()
{
    ReleaseSessionImpl();
    return ERR_NOERROR;
}

tResult cSessionManager::AssignSession(dava::ant::object_ptr<cSession>& pSession)
{
    // The old session's remote object goes before the new one's comes.
    ReleaseSessionImpl();
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_pCurrentSession = pSession;
    }
    if (!pSession)
    {
        return ERR_NOERROR;
    }
    // The servers refer to the session, which stays current until "session"
    // is unregistered.
    dava::ant::object_enum<remote::ant::IRPCObjectServer> oServers;
    for (const tChar* strRPCIID : g_aSessionRPCIIDs)
    {
        oServers.PushObject(dava::ant::object_ptr<remote::ant::IRPCObjectServer>(
            dava::ant::make_object_ptr<cVEXORemoteSessionServer>(*pSession, strRPCIID)));
    }
    // Without a registry the session simply has no remote object.
    remote::catwo::rpc_register_object_server(g_strSessionRPCName, oServers);
    return ERR_NOERROR;
}

tResult cSessionManager::ReleaseSessionImpl()
{
    if (!GetSession())
    {
        return ERR_NOERROR;
    }
    dava::ant::IRuntime* const pRuntime = _runtime != nullptr ? _runtime : m_pRuntime;
    if (pRuntime != nullptr)
    {
        dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> pRegistry;
        if (pRuntime->GetObject(pRegistry).IsOk())
        {
            pRegistry->UnregisterRPCObjectServer(g_strSessionRPCName);
        }
    }
    dava::ant::object_ptr<cSession> pSession;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        pSession = std::move(m_pCurrentSession);
        m_pCurrentSession.Reset();
    }
    // Destroyed here with the last reference, outside the lock.
    pSession.Reset();
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
