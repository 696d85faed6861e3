// The strong, reference-counted object pointer. All pointers into one object,
// whatever interface each holds, share the one counter made when the object
// was wrapped (make_object_ptr in <vexo_dava/object_ptr_utilities.h>); the
// object ends through IObject::Destroy when the last strong pointer goes.
//
// Everything that one pointer asks of another is a virtual call, so the
// counting always runs in the deliverable that made the object.
#ifndef VEXO_DAVA_OBJECT_PTR_H
#define VEXO_DAVA_OBJECT_PTR_H

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_privates.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

struct object_ptr_wrapper;

/**
 * The read-only view of a pointer to a non-const T. It has to be an object
 * of its own: seeing the pointer itself as iobject_ptr<const T> would call
 * through a table of another class. It holds nothing and answers from the
 * pointer it sits in.
 */
template <typename T>
class object_ptr_const_view final : public iobject_ptr<const T>
{
public:
    const T* Get() const override
    {
        return Owner().Get();
    }

    /// Read-only: a const view never takes another object.
    tResult Reset(const iobject_ptr<const T>&) override
    {
        return ERR_NOT_IMPL;
    }

    const T* operator->() const override
    {
        return Owner().Get();
    }

    iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override
    {
        return Owner().GetObjPtrRef();
    }

private:
    friend class ant::object_ptr_const_conversion<T>;

    object_ptr_const_view() noexcept = default;
    object_ptr_const_view(const object_ptr_const_view&) noexcept = default;
    object_ptr_const_view& operator=(const object_ptr_const_view&) noexcept = default;
    ~object_ptr_const_view() = default;

    // The view is the only member of object_ptr_const_conversion<T>, right
    // behind the table pointer of its iobject_ptr<T> base.
    const iobject_ptr<T>& Owner() const noexcept
    {
        return *reinterpret_cast<const iobject_ptr<T>*>(reinterpret_cast<const tChar*>(this) -
                                                       sizeof(iobject_ptr<T>));
    }
};

/// Whether an object pointer to @p U converts to one to @p T: never dropping
/// const, statically along the bases, else only to an interface that the
/// object can be asked for.
template <typename T, typename U>
struct is_object_ptr_convertible
    : std::integral_constant<bool,
                             !std::is_same<T, U>::value &&
                                 (!std::is_const<U>::value || std::is_const<T>::value) &&
                                 (is_static_dava_cast<T, U>::value ||
                                  has_interface_identifier<T>::value)>
{
};

} // namespace detail

/// Fills slot 4: the pointer seen as pointer to const.
template <typename T>
class object_ptr_const_conversion : public iobject_ptr<T>
{
public:
    operator const iobject_ptr<const T>&() const override
    {
        return m_oConstView;
    }

protected:
    object_ptr_const_conversion() noexcept
    {
        assert(reinterpret_cast<const tChar*>(&m_oConstView) -
                   reinterpret_cast<const tChar*>(static_cast<const iobject_ptr<T>*>(this)) ==
               static_cast<std::ptrdiff_t>(sizeof(iobject_ptr<T>)));
    }

    object_ptr_const_conversion(const object_ptr_const_conversion&) noexcept
        : object_ptr_const_conversion()
    {
    }

    object_ptr_const_conversion& operator=(const object_ptr_const_conversion&) noexcept
    {
        return *this;
    }

    ~object_ptr_const_conversion() = default;

private:
    detail::object_ptr_const_view<T> m_oConstView;
};

/// A pointer to const has no view to add.
template <typename T>
class object_ptr_const_conversion<const T> : public iobject_ptr<const T>
{
protected:
    object_ptr_const_conversion() noexcept = default;
    object_ptr_const_conversion(const object_ptr_const_conversion&) noexcept = default;
    object_ptr_const_conversion& operator=(const object_ptr_const_conversion&) noexcept = default;
    ~object_ptr_const_conversion() = default;
};

/**
 * The views of an object_ptr onto its delegate, by kind of T. An interface
 * also offers the mutable view, through which a callee that hands out an
 * IObject fills the typed pointer (the delegate casts). An implementation
 * class offers only the read-only one.
 */
template <typename T, bool IsInterface, typename Derived>
class object_ptr_base : public object_ptr_const_conversion<T>
{
public:
    operator const iobject_ptr<detail::object_root_t<T>>&() const
    {
        return static_cast<const Derived&>(*this).m_oDelegateObject;
    }

protected:
    object_ptr_base() noexcept = default;
    object_ptr_base(const object_ptr_base&) noexcept = default;
    ~object_ptr_base() = default;
};

template <typename T, typename Derived>
class object_ptr_base<T, true, Derived> : public object_ptr_const_conversion<T>
{
public:
    operator iobject_ptr<detail::object_root_t<T>>&()
    {
        return static_cast<Derived&>(*this).m_oDelegateObject;
    }

    operator const iobject_ptr<detail::object_root_t<T>>&() const
    {
        return static_cast<const Derived&>(*this).m_oDelegateObject;
    }

protected:
    object_ptr_base() noexcept = default;
    object_ptr_base(const object_ptr_base&) noexcept = default;
    ~object_ptr_base() = default;
};

// A pointer to the object root is that interface itself: no views.
template <typename Derived>
class object_ptr_base<IObject, true, Derived> : public object_ptr_const_conversion<IObject>
{
protected:
    object_ptr_base() noexcept = default;
    object_ptr_base(const object_ptr_base&) noexcept = default;
    ~object_ptr_base() = default;
};

template <typename Derived>
class object_ptr_base<const IObject, true, Derived> : public object_ptr_const_conversion<const IObject>
{
protected:
    object_ptr_base() noexcept = default;
    object_ptr_base(const object_ptr_base&) noexcept = default;
    ~object_ptr_base() = default;
};

/**
 * Strong pointer to the interface or class @p T of an object. Copying costs
 * one atomic increment; moving, swapping and the views cost none.
 *
 * A single pointer object takes no lock: it is not to be changed on one
 * thread while another uses it. Pointers on different threads may share one
 * object freely.
 */
template <typename T>
class object_ptr
    : public object_ptr_base<T, detail::has_interface_identifier<T>::value, object_ptr<T>>
{
public:
    typedef detail::delegate_object_ptr<T> storage_type;

    object_ptr() noexcept = default;

    object_ptr(std::nullptr_t) noexcept
    {
    }

    /// As from iobject_ptr<T>; the getters are final, so they read the fields.
    object_ptr(const object_ptr& i_oOther)
        : object_ptr_base<T, detail::has_interface_identifier<T>::value, object_ptr<T>>(),
          m_oDelegateObject(i_oOther.GetObjPtrRef(), i_oOther.Get())
    {
    }

    /// Shares the source's counter: one new use reference.
    object_ptr(const iobject_ptr<T>& i_oSource)
        : object_ptr_base<T, detail::has_interface_identifier<T>::value, object_ptr<T>>(),
          m_oDelegateObject(i_oSource.GetObjPtrRef(), i_oSource.Get())
    {
    }

    object_ptr(object_ptr&& i_oOther) noexcept
    {
        Swap(i_oOther);
    }

    /// Holds T of the same object, or is empty when the object lacks T.
    template <typename U,
              typename = std::enable_if_t<detail::is_object_ptr_convertible<T, U>::value>>
    object_ptr(const iobject_ptr<U>& i_oSource) : object_ptr(i_oSource, dava_cast<T*>(i_oSource.Get()))
    {
    }

    /// The same from a pointer of this class, whose getters are final: no
    /// call through its table.
    template <typename U,
              typename = std::enable_if_t<detail::is_object_ptr_convertible<T, U>::value>>
    object_ptr(const object_ptr<U>& i_oSource) : object_ptr(i_oSource, dava_cast<T*>(i_oSource.Get()))
    {
    }

    /**
     * Holds @p i_pObject and shares the counter of @p i_oSource; the caller
     * vouches that the object is that of the source. A null object gives an
     * empty pointer that takes no reference.
     */
    template <typename U>
    object_ptr(const iobject_ptr<U>& i_oSource, T* i_pObject)
        : object_ptr_base<T, detail::has_interface_identifier<T>::value, object_ptr<T>>(),
          m_oDelegateObject(i_pObject != nullptr ? i_oSource.GetObjPtrRef() : nullptr, i_pObject)
    {
    }

    /// The same with a pointer of this class as the source.
    template <typename U>
    object_ptr(const object_ptr<U>& i_oSource, T* i_pObject)
        : object_ptr_base<T, detail::has_interface_identifier<T>::value, object_ptr<T>>(),
          m_oDelegateObject(i_pObject != nullptr ? i_oSource.GetObjPtrRef() : nullptr, i_pObject)
    {
    }

    /// Holds the object while it still lives, else empty.
    template <typename U>
    explicit object_ptr(const weak_object_ptr<U>& i_oWeak) noexcept
        : object_ptr_base<T, detail::has_interface_identifier<T>::value, object_ptr<T>>(),
          m_oDelegateObject(i_oWeak)
    {
    }

    virtual ~object_ptr()
    {
    }

    object_ptr& operator=(object_ptr i_oOther) noexcept
    {
        Swap(i_oOther);
        return *this;
    }

    template <typename U,
              typename = std::enable_if_t<detail::is_object_ptr_convertible<T, U>::value>>
    object_ptr& operator=(const object_ptr<U>& i_oOther)
    {
        object_ptr oOther(i_oOther);
        Swap(oOther);
        return *this;
    }

    tVoid Reset() noexcept
    {
        object_ptr oEmpty;
        Swap(oEmpty);
    }

    /// Always ERR_NOERROR; the new reference is taken before the old goes.
    tResult Reset(const iobject_ptr<T>& i_oSource) override
    {
        object_ptr oSource(i_oSource);
        Swap(oSource);
        return ERR_NOERROR;
    }

    tVoid Swap(object_ptr& i_oOther) noexcept
    {
        m_oDelegateObject.Swap(i_oOther.m_oDelegateObject);
    }

    // Final: no pointer class overrides the getters, so calls on an
    // object_ptr<T> itself (copies, operator bool) need no table lookup and
    // answer exactly what the table would.
    T* Get() const final
    {
        return m_oDelegateObject.m_pSharedObject;
    }

    T* operator->() const final
    {
        return Get();
    }

    T& operator*() const
    {
        return *Get();
    }

    explicit operator bool() const
    {
        return Get() != nullptr;
    }

    detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const final
    {
        return m_oDelegateObject.m_pRefer;
    }

private:
    template <typename, bool, typename>
    friend class object_ptr_base;
    friend struct detail::object_ptr_wrapper;

    /// Wraps a raw object and makes its counter; only make_object_ptr does.
    /// Without memory for the counter the object is held uncounted.
    template <typename U>
    explicit object_ptr(U* i_pObject) noexcept
    {
        if (i_pObject != nullptr)
        {
            detail::object_reference_counter* pCounter =
                new (std::nothrow) detail::object_reference_counter(i_pObject);
            m_oDelegateObject = storage_type(pCounter, dava_cast<T*>(i_pObject));
        }
    }

    storage_type m_oDelegateObject;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_PTR_H
