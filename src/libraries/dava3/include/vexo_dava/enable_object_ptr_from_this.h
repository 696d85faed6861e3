// A base that lets an object hand out strong pointers to itself, sharing the
// counter of the pointers that hold it. Classes that derive from it are made
// by the form of make_object_ptr below, which fills the self-reference right
// after construction.
#ifndef VEXO_DAVA_ENABLE_OBJECT_PTR_FROM_THIS_H
#define VEXO_DAVA_ENABLE_OBJECT_PTR_FROM_THIS_H

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/types.h>

#include <type_traits>
#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{

/// Derive the class @p T from it; the self-reference is weak, so it does
/// not keep the object alive.
template <typename T>
class enable_object_ptr_from_this
{
public:
    typedef T object_ptr_from_this_type;

    /// Empty before Assign and after the object has ended.
    object_ptr<T> object_ptr_from_this()
    {
        return m_pWeakThis.Lock();
    }

    object_ptr<const T> object_ptr_from_this() const
    {
        return object_ptr<const T>(m_pWeakThis);
    }

    tVoid Assign(const object_ptr<T>& i_pThis)
    {
        m_pWeakThis = i_pThis;
    }

protected:
    enable_object_ptr_from_this() noexcept = default;

    // A copy is another object: it must not hand out the original.
    enable_object_ptr_from_this(const enable_object_ptr_from_this&) noexcept
    {
    }

    enable_object_ptr_from_this& operator=(const enable_object_ptr_from_this&) noexcept
    {
        return *this;
    }

    ~enable_object_ptr_from_this() = default;

private:
    weak_object_ptr<T> m_pWeakThis;
};

/// Creates an object that derives from enable_object_ptr_from_this with its
/// first strong pointer, and gives the object its weak self-reference.
template <typename T, typename... Args>
std::enable_if_t<detail::has_object_ptr_from_this<T>::value, object_ptr<T>>
make_object_ptr(Args&&... i_oArgs)
{
    static_assert(!std::is_const<T>::value, "a self-referencing object is made non-const");
    typedef typename T::object_ptr_from_this_type tThis;
    object_ptr<T> pObject = detail::object_ptr_wrapper::Create<T>(std::forward<Args>(i_oArgs)...);
    if (pObject)
    {
        static_cast<enable_object_ptr_from_this<tThis>&>(*pObject).Assign(pObject);
    }
    return pObject;
}

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_ENABLE_OBJECT_PTR_FROM_THIS_H
