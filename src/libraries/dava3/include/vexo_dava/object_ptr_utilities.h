// Making objects, converting object pointers between interfaces and comparing
// them. make_object_ptr is the one place where a raw object is wrapped, so
// every object gets exactly one counter.
#ifndef VEXO_DAVA_OBJECT_PTR_UTILITIES_H
#define VEXO_DAVA_OBJECT_PTR_UTILITIES_H

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

/// Whether @p T derives from enable_object_ptr_from_this, which makes its
/// objects with a form of make_object_ptr of its own.
template <typename T, typename = void>
struct has_object_ptr_from_this : std::false_type
{
};

template <typename T>
struct has_object_ptr_from_this<T, std::void_t<typename T::object_ptr_from_this_type>>
    : std::true_type
{
};

/// Whether @p T itself (not a class derived from it) makes its objects with
/// their first pointer: a static MakeObjectPtr that takes make_object_ptr's
/// arguments, announced by the type object_ptr_maker_type naming T.
template <typename T, typename = void>
struct has_own_object_ptr_maker : std::false_type
{
};

template <typename T>
struct has_own_object_ptr_maker<T, std::void_t<typename T::object_ptr_maker_type>>
    : std::is_same<typename T::object_ptr_maker_type, T>
{
};

struct object_ptr_wrapper
{
    /// A new T in its first pointer; empty when there is no memory for it.
    /// When the constructor throws, the memory is freed and the exception
    /// passes.
    template <typename T, typename... Args>
    static object_ptr<T> Create(Args&&... i_oArgs)
    {
        return object_ptr<T>(new (std::nothrow) T(std::forward<Args>(i_oArgs)...));
    }

    /// @p i_pObject under a new counter; empty when there is no memory for
    /// the counter.
    template <typename T>
    static object_ptr<T> Wrap(T* i_pObject) noexcept
    {
        object_ptr<T> pObject(i_pObject);
        if (pObject.GetObjPtrRef() == nullptr)
        {
            return object_ptr<T>();
        }
        return pObject;
    }
};

} // namespace detail

/// Creates an object with its first strong pointer (use count 1).
template <typename T, typename... Args>
std::enable_if_t<!detail::has_object_ptr_from_this<T>::value && !detail::has_own_object_ptr_maker<T>::value,
                 object_ptr<T>>
make_object_ptr(Args&&... i_oArgs)
{
    return detail::object_ptr_wrapper::Create<T>(std::forward<Args>(i_oArgs)...);
}

/// The same for a class that makes its objects itself (for example with
/// their counter in the same block); empty when there is no memory.
template <typename T, typename... Args>
std::enable_if_t<!detail::has_object_ptr_from_this<T>::value && detail::has_own_object_ptr_maker<T>::value,
                 object_ptr<T>>
make_object_ptr(Args&&... i_oArgs)
{
    return T::MakeObjectPtr(std::forward<Args>(i_oArgs)...);
}

/**
 * Hands a pooled object out again: a new counter (use count 1) around an
 * object that no pointer holds any more, because its last pointer went and
 * its own IObject::Destroy took it back into its stock. An object that a
 * pointer still holds must never be wrapped again: it would have two
 * counters. Empty, the object untouched, when there is no memory for the
 * counter.
 */
template <typename T>
object_ptr<T> wrap_pooled_object(T* i_pObject) noexcept
{
    return detail::object_ptr_wrapper::Wrap<T>(i_pObject);
}

/**
 * Pointer to the interface @p T of the object of @p i_oObject, sharing its
 * counter; empty when the object does not offer T. The source is unchanged.
 */
template <typename T, typename U>
object_ptr<T> dava_object_ptr_cast(const iobject_ptr<U>& i_oObject)
{
    T* pObject = dava_cast<T*>(i_oObject.Get());
    if (pObject != nullptr)
    {
        return object_ptr<T>(i_oObject, pObject);
    }
    return object_ptr<T>();
}

/// Same held interface pointer; compared as pointers, so only pointers
/// whose interfaces the language can compare.
template <typename T, typename U>
auto operator==(const iobject_ptr<T>& i_oLHS, const iobject_ptr<U>& i_oRHS)
    -> decltype(i_oLHS.Get() == i_oRHS.Get())
{
    return i_oLHS.Get() == i_oRHS.Get();
}

template <typename T>
tBool operator==(const iobject_ptr<T>& i_oLHS, std::nullptr_t)
{
    return i_oLHS.Get() == nullptr;
}

template <typename T>
tBool operator==(std::nullptr_t, const iobject_ptr<T>& i_oRHS)
{
    return i_oRHS.Get() == nullptr;
}

template <typename T>
tBool operator!=(const iobject_ptr<T>& i_oLHS, std::nullptr_t)
{
    return i_oLHS.Get() != nullptr;
}

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_PTR_UTILITIES_H
