// The versions of the remote interface of the object "session", oldest
// first; each extends the one before. On the server side a version only
// supplies its RPC interface id. The newest version, hollow, stands in
// remote_system.h with the client handle.
#ifndef VEXOREMOTESDK_REMOTE_SESSION_INTF_H
#define VEXOREMOTESDK_REMOTE_SESSION_INTF_H

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace remote
{
namespace ant
{

/// The session's file names and name, loading graph files, the active graphs.
class ISession
{
public:
    VEXO_DAVA_IID(ISession, "session.ant.remote.vexo");
    static const char* RPCIID() { return "session.ant.remote.vexo"; }

protected:
    ~ISession() = default;
};

} // namespace ant

namespace catwo
{

/// Adds GetObjects, GetProperties, GetProperty and SetProperty.
class ISession : public ant::ISession
{
public:
    VEXO_DAVA_IID(ISession, "session.catwo.remote.vexo");
    static const char* RPCIID() { return "session.catwo.remote.vexo"; }

protected:
    ~ISession() = default;
};

} // namespace catwo

} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SESSION_INTF_H
