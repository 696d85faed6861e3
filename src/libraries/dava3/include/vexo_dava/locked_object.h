// The locked objects of the component model, in the variant that does not
// block: every lock operation succeeds at once and excludes nothing. They
// are bases: a class lists one of them in its object template, e.g.
//     class cBuffer : public catwo::object<cSharedLockedObject, IBuffer>
// and answers the identifier of ILockedObject only when it lists that
// interface as well, ahead of the locked object:
//     class cBuffer : public catwo::object<ILockedObject, cSharedLockedObject, IBuffer>
#ifndef VEXO_DAVA_LOCKED_OBJECT_H
#define VEXO_DAVA_LOCKED_OBJECT_H

#include <vexo_dava/interfaces/locked_object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/// Exclusive lock that locks nothing; no state, callable from any thread.
class cLockedObject : public catwo::object<ILockedObject>
{
public:
    cLockedObject() = default;
    ~cLockedObject() override = default;

    tResult Lock() const override { return ERR_NOERROR; }

    tResult Unlock() const override { return ERR_NOERROR; }
};

/// Exclusive and shared lock that lock nothing; no state, callable from any
/// thread. The sample buffers are built on it, so their locks cost nothing.
class cSharedLockedObject : public catwo::object<ISharedLockedObject>
{
public:
    cSharedLockedObject() = default;
    ~cSharedLockedObject() override = default;

    tResult Lock() const override { return ERR_NOERROR; }

    tResult Unlock() const override { return ERR_NOERROR; }

    tResult LockShared() const override { return ERR_NOERROR; }

    tResult UnlockShared() const override { return ERR_NOERROR; }
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_LOCKED_OBJECT_H
