// A session manager for tests of what reaches the current session: its
// session is the system SDK tests' stand-in, whose graphs the test sets.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_STAND_IN_SESSION_MANAGER_H
#define VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_STAND_IN_SESSION_MANAGER_H

#include "support/stand_in_session.h"

#include <vexosystemsdk/session_manager_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace media_description_test
{

/// Its current session is m_pSession; without one it answers as the
/// manager does before any session exists.
class cStandInSessionManager : public vexo::dava::catwo::object<vexo::services::ant::ISessionManager>
{
public:
    tResult CreateSession() override { return ERR_NOT_IMPL; }
    tResult CreateSession(const tChar*) override { return ERR_NOT_IMPL; }
    tResult ReleaseSession() override { return ERR_NOT_IMPL; }
    tResult GetSessionFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetCurrentSession(vexo::dava::ant::iobject_ptr<vexo::services::ant::ISession>& pSession) const override
    {
        if (!m_pSession)
        {
            return tResult(ERR_NOT_INITIALIZED, "No session created", __LINE__, __FILE__, "GetCurrentSession");
        }
        return pSession.Reset(m_pSession);
    }

    vexo::dava::ant::object_ptr<vexo::services::ant::ISession> m_pSession;
};

/// A manager whose session's current streaming graph is @p pGraph (none
/// while it is empty).
inline vexo::dava::ant::object_ptr<cStandInSessionManager> make_session_manager_of(
    const vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingGraph>& pGraph)
{
    const auto pSession = vexo::dava::ant::make_object_ptr<vexo_test::cStandInSession>();
    pSession->m_pStreamingGraph = pGraph;
    const auto pManager = vexo::dava::ant::make_object_ptr<cStandInSessionManager>();
    pManager->m_pSession = pSession;
    return pManager;
}

} // namespace media_description_test

#endif // VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_STAND_IN_SESSION_MANAGER_H
