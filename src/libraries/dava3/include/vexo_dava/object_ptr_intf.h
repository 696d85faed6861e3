// The abstract form of every strong object pointer. Interfaces take
// iobject_ptr<T> const& for an object passed in and iobject_ptr<T>& for an
// object handed out (the callee calls Reset on it). Only virtual calls cross
// this interface, so caller and callee may live in different deliverables:
// the slot orders below must never change.
#ifndef VEXO_DAVA_OBJECT_PTR_INTF_H
#define VEXO_DAVA_OBJECT_PTR_INTF_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

template <typename TSize>
class iobject_ptr_ref;

} // namespace detail

template <typename T>
class iobject_ptr;

/// Slots 0 to 3 of every strong pointer, const or not.
template <typename T>
class iobject_ptr_base
{
public:
    /// The held interface, null when empty.
    virtual T* Get() const = 0;
    /// Shares the object of @p i_oSource and drops what was held.
    virtual tResult Reset(const iobject_ptr<T>& i_oSource) = 0;
    virtual T* operator->() const = 0;
    /// The shared counter of the held object; for the pointer classes only.
    virtual detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const = 0;

protected:
    // Not virtual, no slot: pointers are never deleted through this type.
    ~iobject_ptr_base() = default;
};

/// A pointer to a non-const interface adds slot 4, its read-only view.
template <typename T>
class iobject_ptr : public iobject_ptr_base<T>
{
public:
    /// The same pointer seen as read-only; takes no reference.
    virtual operator const iobject_ptr<const T>&() const = 0;

protected:
    ~iobject_ptr() = default;
};

template <typename T>
class iobject_ptr<const T> : public iobject_ptr_base<const T>
{
protected:
    ~iobject_ptr() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_PTR_INTF_H
