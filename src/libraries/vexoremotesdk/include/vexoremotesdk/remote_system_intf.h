// The versions of the remote interface of the object "system", oldest
// first; each extends the one before and appends its methods. A client
// answers -1, 0, "" or ERR_FAILED "RPC call failed: ..." when its call
// fails; a returned text stays valid until the same method runs again on
// the same client. On the server side a version only supplies its RPC
// interface id (VEXO_DAVA_IID for the object server template, RPCIID() for
// client pointers).
#ifndef VEXOREMOTESDK_REMOTE_SYSTEM_INTF_H
#define VEXOREMOTESDK_REMOTE_SYSTEM_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace ant
{

class ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.ant.remote.vexo");
    static const char* RPCIID() { return "system.ant.remote.vexo"; }
    static constexpr const tChar* DEFAULT_NAME = "system";

    /// The object names, comma-separated.
    virtual const tChar* GetObjects() const = 0;
    virtual const tChar* GetRPCIIDForObject(const tChar* strObject) const = 0;
    /// The remote run level; -1 when the call fails.
    virtual tInt8 GetRunlevel() const = 0;
    virtual tResult SetRunlevel(tInt8 nRunLevel) = 0;
    virtual const tChar* GetLastErrorString() const = 0;
    virtual tResult Shutdown() = 0;
    /// 0 when the call fails.
    virtual tUInt64 GetProcessID() const = 0;

protected:
    ~ISystem() = default;
};

} // namespace ant

namespace bat
{

class ISystem : public ant::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.bat.remote.vexo");
    static const char* RPCIID() { return "system.bat.remote.vexo"; }

    /// The ids, comma-separated.
    virtual const tChar* GetRPCIIDsForObject(const tChar* strObject) const = 0;

protected:
    ~ISystem() = default;
};

} // namespace bat

namespace catwo
{

class ISystem : public bat::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.catwo.remote.vexo");
    static const char* RPCIID() { return "system.catwo.remote.vexo"; }

    /// The buffer id; -1 when the call fails.
    virtual tInt CreateEventBuffer(const tChar* strObject, const tChar* strStructName,
                                   const tChar* strDDL) = 0;
    virtual tResult ReleaseEventBuffer(tInt nBufferID) = 0;
    virtual tResult ReleaseAllEventBuffers() = 0;
    virtual const tChar* RetrieveEvents(tInt nBufferID) = 0;
    virtual const tChar* GetInterfaceDefinition(const tChar* strObject) = 0;

protected:
    ~ISystem() = default;
};

} // namespace catwo

namespace devil
{

class ISystem : public catwo::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.devil.remote.vexo");
    static const char* RPCIID() { return "system.devil.remote.vexo"; }

    virtual const tChar* GetSystemStatus() const = 0;

protected:
    ~ISystem() = default;
};

} // namespace devil

namespace hollow
{

/// Its id carries the word giant.
class ISystem : public devil::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.giant.remote.vexo");
    static const char* RPCIID() { return "system.giant.remote.vexo"; }

    virtual const tChar* GetComponents() const = 0;

protected:
    ~ISystem() = default;
};

} // namespace hollow
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SYSTEM_INTF_H
