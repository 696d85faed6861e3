// The versions of the remote interface of the object "system", oldest
// first; each extends the one before. On the server side a version only
// supplies its RPC interface id: VEXO_DAVA_IID for the object server
// template, RPCIID() for client pointers. The newest version, hollow,
// stands in remote_system.h with the client handle.
#ifndef VEXOREMOTESDK_REMOTE_SYSTEM_INTF_H
#define VEXOREMOTESDK_REMOTE_SYSTEM_INTF_H

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace remote
{
namespace ant
{

/// GetObjects, GetRPCIIDForObject, GetRunlevel, SetRunlevel,
/// GetLastErrorString, Shutdown, GetProcessID.
class ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.ant.remote.vexo");
    static const char* RPCIID() { return "system.ant.remote.vexo"; }

protected:
    ~ISystem() = default;
};

} // namespace ant

namespace bat
{

/// Adds GetRPCIIDsForObject.
class ISystem : public ant::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.bat.remote.vexo");
    static const char* RPCIID() { return "system.bat.remote.vexo"; }

protected:
    ~ISystem() = default;
};

} // namespace bat

namespace catwo
{

/// Adds the event buffers and GetInterfaceDefinition.
class ISystem : public bat::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.catwo.remote.vexo");
    static const char* RPCIID() { return "system.catwo.remote.vexo"; }

protected:
    ~ISystem() = default;
};

} // namespace catwo

namespace devil
{

/// Adds GetSystemStatus.
class ISystem : public catwo::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.devil.remote.vexo");
    static const char* RPCIID() { return "system.devil.remote.vexo"; }

protected:
    ~ISystem() = default;
};

} // namespace devil
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SYSTEM_INTF_H
