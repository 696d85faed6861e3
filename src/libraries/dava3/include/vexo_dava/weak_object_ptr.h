// A weak reference to an object: it keeps the counter, not the object, and
// gives a strong pointer through Lock only while the object still lives.
#ifndef VEXO_DAVA_WEAK_OBJECT_PTR_H
#define VEXO_DAVA_WEAK_OBJECT_PTR_H

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_privates.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{

/**
 * Weak pointer to the interface or class @p T. It has no test of its own
 * for whether the object lives: Lock and a test of its result serve. Like
 * the strong pointer, one weak pointer object takes no lock.
 */
template <typename T>
class weak_object_ptr
{
public:
    weak_object_ptr() noexcept : m_pObject(nullptr), m_pRefer(nullptr)
    {
    }

    weak_object_ptr(std::nullptr_t) noexcept : m_pObject(nullptr), m_pRefer(nullptr)
    {
    }

    weak_object_ptr(const weak_object_ptr& i_oOther) noexcept
        : weak_object_ptr(i_oOther.m_pObject, i_oOther.m_pRefer)
    {
    }

    weak_object_ptr(weak_object_ptr&& i_oOther) noexcept : m_pObject(nullptr), m_pRefer(nullptr)
    {
        Swap(i_oOther);
    }

    template <typename U,
              typename = std::enable_if_t<(!std::is_const<U>::value || std::is_const<T>::value) &&
                                          detail::is_static_dava_cast<T, U>::value>>
    weak_object_ptr(const iobject_ptr<U>& i_oSource)
        : weak_object_ptr(dava_cast<T*>(i_oSource.Get()), i_oSource.GetObjPtrRef())
    {
    }

    ~weak_object_ptr()
    {
        DecreaseWeakCount();
    }

    weak_object_ptr& operator=(weak_object_ptr i_oOther) noexcept
    {
        Swap(i_oOther);
        return *this;
    }

    template <typename U,
              typename = std::enable_if_t<(!std::is_const<U>::value || std::is_const<T>::value) &&
                                          detail::is_static_dava_cast<T, U>::value>>
    weak_object_ptr& operator=(const iobject_ptr<U>& i_oSource)
    {
        weak_object_ptr oSource(i_oSource);
        Swap(oSource);
        return *this;
    }

    tVoid Reset() noexcept
    {
        weak_object_ptr oEmpty;
        Swap(oEmpty);
    }

    /// Always ERR_NOERROR.
    tResult Reset(const iobject_ptr<T>& i_oSource)
    {
        *this = i_oSource;
        return ERR_NOERROR;
    }

    tVoid Swap(weak_object_ptr& i_oOther) noexcept
    {
        std::swap(m_pObject, i_oOther.m_pObject);
        std::swap(m_pRefer, i_oOther.m_pRefer);
    }

    /// A strong pointer with one new use reference while the object lives,
    /// else empty. Never revives an ended object.
    object_ptr<T> Lock() const
    {
        return object_ptr<T>(*this);
    }

private:
    template <typename>
    friend class detail::delegate_object_ptr;

    weak_object_ptr(T* i_pObject, detail::iobject_ptr_ref<unsigned long>* i_pRefer) noexcept
        : m_pObject(dava_cast<T*>(i_pObject)), m_pRefer(i_pRefer)
    {
        IncreaseWeakCount();
    }

    tVoid IncreaseWeakCount() noexcept
    {
        if (m_pRefer != nullptr)
        {
            m_pRefer->IncreaseWeakCount();
        }
    }

    tVoid DecreaseWeakCount() noexcept
    {
        if (m_pRefer != nullptr)
        {
            m_pRefer->DecreaseWeakCount();
            m_pObject = nullptr;
            m_pRefer = nullptr;
        }
    }

    // Left as it was when the object ends; only Lock tells whether it lives.
    T* m_pObject;
    detail::iobject_ptr_ref<unsigned long>* m_pRefer;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_WEAK_OBJECT_PTR_H
