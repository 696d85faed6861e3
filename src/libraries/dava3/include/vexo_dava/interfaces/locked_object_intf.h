// Explicit locking that component objects offer their users: the exclusive
// lock and, for readers, the shared one. Callers bracket every access with a
// lock call and hand the locked object on through the locked object pointers
// (<vexo_dava/object_ptr_locked.h>), which unlock it. The slots are called
// across deliverable borders: their order must never change.
#ifndef VEXO_DAVA_INTERFACES_LOCKED_OBJECT_INTF_H
#define VEXO_DAVA_INTERFACES_LOCKED_OBJECT_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/// Exclusive lock of an object.
class ILockedObject : public IObject
{
public:
    VEXO_DAVA_IID(ILockedObject, "lockedobject.ant.dava.vexo.iid");

    virtual tResult Lock() const = 0;
    virtual tResult Unlock() const = 0;

protected:
    ~ILockedObject() = default;
};

/// Exclusive lock for writers plus a shared lock for readers.
class ISharedLockedObject : public ILockedObject
{
public:
    VEXO_DAVA_IID(ISharedLockedObject, "sharedlockedobject.ant.dava.vexo.iid");

    virtual tResult LockShared() const = 0;
    virtual tResult UnlockShared() const = 0;

protected:
    ~ISharedLockedObject() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_LOCKED_OBJECT_INTF_H
