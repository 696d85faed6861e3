// The session manager's interfaces: it owns the running session and takes it
// through the run levels. Called across plug-in borders: the slot orders must
// never change.
#ifndef VEXOSYSTEMSDK_SESSION_MANAGER_INTF_H
#define VEXOSYSTEMSDK_SESSION_MANAGER_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class ISession;

class ISessionManager : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISessionManager, "sessionmanager.ant.services.vexo.iid");

    /// A new, empty session; only at RL_Shutdown.
    virtual tResult CreateSession() = 0;
    /// A session loaded from @p strSessionFile; only at RL_Shutdown.
    virtual tResult CreateSession(const tChar* strSessionFile) = 0;
    /// Only at RL_Shutdown.
    virtual tResult ReleaseSession() = 0;
    virtual tResult GetSessionFile(base::ant::IString&& strSessionFile) const = 0;
    virtual tResult GetCurrentSession(dava::ant::iobject_ptr<ISession>& pSession) const = 0;

protected:
    ~ISessionManager() = default;
};

} // namespace ant

namespace joker
{

class ISessionManager : public ant::ISessionManager
{
public:
    VEXO_DAVA_IID(ISessionManager, "session_manager.joker.services.vexo.iid");

    /// The environment file that every later session receives.
    virtual tResult SetEnvironmentFile(const tChar* strEnvironmentFile) = 0;

protected:
    ~ISessionManager() = default;
};

} // namespace joker
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_SESSION_MANAGER_INTF_H
