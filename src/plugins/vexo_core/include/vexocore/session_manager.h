// The session manager: the core's runtime hook that turns run levels into a
// running session. It owns at most one session, the current one, creates it
// at RL_Shutdown on request or at the latest when RL_System is reached, has
// it create each level's services, build the streaming and filter graphs and
// move the streaming graph through its states, and undoes this in reverse
// when levels are lowered (the rows of session_hook_rows.h). It publishes
// the current session as the RPC object "session".
//
//     runtime.CreateInstance("session_manager.service.vexo.cid", pManager, ...);
//     runtime.RegisterObject(pManager, "session_manager.system.vexo", 99, 0);
//     pManager->CreateSession("demo.vexosession");   // at RL_Shutdown
//     runtime.SetRunLevel(RL_Running, true);
//
// The hooks run on the main thread. The ISessionManager operations may also
// be called on remote and tracer threads: the current session is guarded,
// and the getters hand out counted copies, so a session stays whole while a
// caller uses it even when the main thread replaces it.
#ifndef VEXOCORE_SESSION_MANAGER_H
#define VEXOCORE_SESSION_MANAGER_H

#include <vexocore/session.h>

#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <mutex>

namespace vexo
{
namespace services
{
namespace ant
{

class cSessionManager : public dava::catwo::object<ant::ISessionManager, joker::ISessionManager,
                                                   dava::ant::IClassInfo, dava::ant::IObjectInfo>,
                        public dava::ant::IRuntimeHook
{
public:
    VEXO_DAVA_CLASS_INFO(cSessionManager, "session_manager.service.vexo.cid",
                         "VEXO Session Manager Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cSessionManager,
                                 dava::ant::provide_interface<ant::ISessionManager>,
                                 dava::ant::provide_interface<joker::ISessionManager>);

    /// Registers the manager as runtime hook (result ignored).
    cSessionManager();
    /// Unregisters the hook, then "session", then drops the session.
    ~cSessionManager() override;

    cSessionManager(const cSessionManager&) = delete;
    cSessionManager& operator=(const cSessionManager&) = delete;

    /**
     * A new session, with the environment file when one is set; it replaces
     * the current one.
     * @retval ERR_INVALID_STATE "Can only create a Session if Runlevel is
     *         RL_Shutdown." above RL_Shutdown; nothing changes
     * @return the environment file's failure; the current session stays
     */
    tResult CreateSession() override;
    /// CreateSession(), then the new session loads @p strSessionFile; when
    /// loading fails the new session stays current with what it loaded.
    tResult CreateSession(const tChar* strSessionFile) override;
    /// ERR_INVALID_STATE (no description) above RL_Shutdown.
    tResult ReleaseSession() override;
    /// ERR_NOT_INITIALIZED "No session created" without a session.
    tResult GetSessionFile(base::ant::IString&& strSessionFile) const override;
    /// A counted copy; ERR_NOT_INITIALIZED "No session created" without one.
    tResult GetCurrentSession(dava::ant::iobject_ptr<ISession>& pSession) const override;
    /// Takes effect at the next CreateSession; always succeeds.
    tResult SetEnvironmentFile(const tChar* strEnvironmentFile) override;

    tVoid SetOID(const tChar* strOID) override;
    const tChar* GetOID() const override;
    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;
    dava::ant::iterator_adapter<const dava::ant::tDependencyDescription,
                                dava::ant::pointer_iterator>
    GetCDependencies() const override;
    dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetCVersions() const override;

    /**
     * Hook 20 of RL_System makes an empty session when none exists, hook 21
     * of RL_System releases the session; the other rows are the session's
     * (session_hook_rows.h). Without a session they do nothing, hook 20 of
     * RL_StreamingGraph after the warning "Started with no session.".
     */
    tResult RuntimeHook(const tHookInfo& sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>& pObject) override;

    /// A counted copy of the current session; empty without one.
    dava::ant::object_ptr<cSession> GetSession() const;

private:
    tResult InitManager();
    tResult ShutdownManager();
    /// Releases the current session, makes @p pSession current and
    /// registers "session" for it (result ignored).
    tResult AssignSession(dava::ant::object_ptr<cSession>& pSession);
    /// Unregisters "session" (result ignored), then drops the session.
    tResult ReleaseSessionImpl();

    /// The runtime the hook is registered with.
    dava::ant::IRuntime* const m_pRuntime;
    // Guards the current session and the environment file; declared before
    // them so that it outlives them.
    mutable std::mutex m_oMutex;
    vexo_util::cString m_strOID;
    dava::ant::object_ptr<cSession> m_pCurrentSession;
    vexo_util::cFilename m_strEnvironmentFile;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SESSION_MANAGER_H
