// Private parts of the object pointers: the counter that all pointers into one
// object share, and the delegate that holds a pointer's reference. Used by the
// pointer classes alone; include <vexo_dava/object_ptr.h> instead.
//
// The counter's five slots and the delegate's table are called from other
// deliverables: their orders must never change. Counting and the ending of an
// object always run in the deliverable that made the counter.
#ifndef VEXO_DAVA_OBJECT_PTR_PRIVATES_H
#define VEXO_DAVA_OBJECT_PTR_PRIVATES_H

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <type_traits>
#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{

template <typename T>
class object_ptr_const_conversion;
template <typename T>
class object_ptr;
template <typename T>
class weak_object_ptr;

namespace detail
{

/// The counting interface of a shared counter. No destructor slot.
template <typename TSize>
class iobject_ptr_ref
{
public:
    virtual tVoid IncreaseUseCount() = 0;
    virtual tVoid DecreaseUseCount() = 0;
    virtual tVoid IncreaseWeakCount() = 0;
    virtual tVoid DecreaseWeakCount() = 0;
    /// Adds a use reference only while the object lives; true when it did.
    virtual tBool IncreaseUseCountNonZero() = 0;

protected:
    ~iobject_ptr_ref() = default;
};

/**
 * The counting of every counter: its five slots, final, over a use and a weak
 * count. The strong references together hold one weak reference, so the
 * counter outlives the object until the last weak pointer is gone too. Each
 * kind of counter says only how its object ends and how it is freed. With one
 * body per slot, a call through the table that the compiler guesses lands on
 * the guessed body whatever the kind, and the count runs inline.
 */
class object_counts : public iobject_ptr_ref<unsigned long>
{
public:
    object_counts(const object_counts&) = delete;
    object_counts& operator=(const object_counts&) = delete;

    // A new reference comes from one held already: nothing to order.
    tVoid IncreaseUseCount() final
    {
        m_szUseCount.fetch_add(1, std::memory_order_relaxed);
    }

    // Forced inline: where the compiler guesses this body for a call
    // through the table, the guess then runs inline in large callers too
    // (else it falls back to the indirect call there).
    __attribute__((always_inline)) tVoid DecreaseUseCount() final
    {
        if (m_szUseCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            LastUseGone();
        }
    }

    tVoid IncreaseWeakCount() final
    {
        m_szWeakCount.fetch_add(1, std::memory_order_relaxed);
    }

    tVoid DecreaseWeakCount() final
    {
        if (m_szWeakCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            ReleaseCounter();
        }
    }

    tBool IncreaseUseCountNonZero() final
    {
        unsigned long szUseCount = m_szUseCount.load(std::memory_order_acquire);
        while (szUseCount != 0)
        {
            // A failed exchange reloads the count; once it is 0 the object
            // is gone and must not be revived.
            if (m_szUseCount.compare_exchange_weak(szUseCount,
                                                   szUseCount + 1,
                                                   std::memory_order_acq_rel,
                                                   std::memory_order_acquire))
            {
                return true;
            }
        }
        return false;
    }

protected:
    object_counts() noexcept = default;
    ~object_counts() = default;

    /// Ends the object, at the last use reference.
    virtual tVoid DestroyObject() = 0;
    /// Frees the counter, at the last weak reference.
    virtual tVoid ReleaseCounter() = 0;

    /// A snapshot of the use count.
    unsigned long UseCount() const noexcept
    {
        return m_szUseCount.load(std::memory_order_acquire);
    }

private:
    /// The end of the object and of the strong references' weak one; out of
    /// line, so that a decrease is short enough to run inline where it is
    /// called through the table.
    __attribute__((noinline)) tVoid LastUseGone()
    {
        DestroyObject();
        DecreaseWeakCount();
    }

    std::atomic<unsigned long> m_szUseCount{0};
    std::atomic<unsigned long> m_szWeakCount{1};
};

/// The counter of one object, made with the first pointer to the raw object.
class object_reference_counter : public object_counts
{
public:
    template <typename T>
    explicit object_reference_counter(T* i_pObject) noexcept : m_pObjImpl(dava_cast<const IObject*>(i_pObject))
    {
    }

    tVoid Destroy() const
    {
        m_pObjImpl->Destroy();
    }

    // Behind the counting slots. Never touches the object.
    virtual ~object_reference_counter() = default;

private:
    tVoid DestroyObject() override
    {
        Destroy();
    }

    tVoid ReleaseCounter() override
    {
        delete this;
    }

    const IObject* const m_pObjImpl;
};

/**
 * True for an interface, a type that declares an identifier of its own. A
 * class only inherits the declaration of its interfaces, so its
 * interface_type names another type or is ambiguous.
 */
template <typename T, typename = void>
struct has_interface_identifier : std::false_type
{
};

template <typename T>
struct has_interface_identifier<T, std::void_t<typename std::remove_cv_t<T>::interface_type>>
    : std::is_same<typename std::remove_cv_t<T>::interface_type, std::remove_cv_t<T>>
{
};

/// The object root that a pointer to @p T shows: IObject, const for a const T.
template <typename T>
using object_root_t = std::conditional_t<std::is_const<T>::value, const IObject, IObject>;

template <typename T>
class delegate_object_ptr;

/**
 * Refusing form, for implementation classes: there is no identifier to ask
 * for, so the pointer stays as it is. No object pointer offers the mutable
 * view that reaches it; it only fills the slot.
 */
template <typename T, typename Enable = void>
class delegate_object_ptr_resetter : public object_ptr_const_conversion<object_root_t<T>>
{
protected:
    delegate_object_ptr_resetter() noexcept = default;
    delegate_object_ptr_resetter(const delegate_object_ptr_resetter&) noexcept = default;
    ~delegate_object_ptr_resetter() = default;

private:
    tResult Reset(const iobject_ptr<object_root_t<T>>&) override
    {
        return ERR_NOT_IMPL;
    }
};

/**
 * Casting form, for interfaces: the object of the source is asked for T by
 * identifier in the code of the module that declared the typed pointer, so
 * callees that hand out objects need not know T.
 */
template <typename T>
class delegate_object_ptr_resetter<T, std::enable_if_t<has_interface_identifier<T>::value>>
    : public object_ptr_const_conversion<object_root_t<T>>
{
public:
    tResult Reset(const iobject_ptr<object_root_t<T>>& i_oSource) override
    {
        object_root_t<T>* const pSourceObject = i_oSource.Get();
        T* const pObject = dava_cast<T*>(pSourceObject);
        {
            // The new reference is taken before the old one goes, so a reset
            // to the object already held never ends it.
            delegate_object_ptr<T> oHeld(pObject != nullptr ? i_oSource.GetObjPtrRef() : nullptr,
                                         pObject);
            static_cast<delegate_object_ptr<T>&>(*this).Swap(oHeld);
        }
        if (pObject != nullptr || pSourceObject == nullptr)
        {
            return ERR_NOERROR;
        }
        // The refusal depends on T only: built once, then shared by its
        // counted description, so a lookup that walks many objects formats
        // nothing.
        static const tResult s_oRefused(
            ERR_NO_INTERFACE,
            vexo_util::cString::Format("Object does not implement interface '%s'.", get_iid<T>())
                .GetPtr(),
            __LINE__,
            __FILE__,
            "Reset");
        return s_oRefused;
    }

protected:
    delegate_object_ptr_resetter() noexcept = default;
    delegate_object_ptr_resetter(const delegate_object_ptr_resetter&) noexcept = default;
    ~delegate_object_ptr_resetter() = default;
};

/**
 * The reference of an object_ptr<T>: counter and typed interface. It is
 * itself a pointer to the object root, so an object_ptr of any interface
 * serves as iobject_ptr<IObject>& or const& without a temporary. Outside the
 * pointer classes it is only ever seen as that interface.
 */
template <typename T>
class delegate_object_ptr final : public delegate_object_ptr_resetter<T, void>
{
public:
    typedef object_root_t<T> object_type;

    object_type* Get() const override
    {
        return dava_cast<object_type*>(m_pSharedObject);
    }

    object_type* operator->() const override
    {
        return dava_cast<object_type*>(m_pSharedObject);
    }

private:
    template <typename>
    friend class ant::object_ptr;
    template <typename, typename>
    friend class delegate_object_ptr_resetter;

    delegate_object_ptr() noexcept : m_pRefer(nullptr), m_pSharedObject(nullptr)
    {
    }

    /// Shares @p i_pRefer: one new use reference.
    delegate_object_ptr(iobject_ptr_ref<unsigned long>* i_pRefer, T* i_pObject) noexcept
        : m_pRefer(i_pRefer), m_pSharedObject(i_pObject)
    {
        RefObject();
    }

    /// Holds the object of @p i_oWeak only while it still lives.
    template <typename U>
    explicit delegate_object_ptr(const weak_object_ptr<U>& i_oWeak) noexcept
        : m_pRefer(nullptr), m_pSharedObject(nullptr)
    {
        if (i_oWeak.m_pRefer != nullptr && i_oWeak.m_pRefer->IncreaseUseCountNonZero())
        {
            m_pRefer = i_oWeak.m_pRefer;
            m_pSharedObject = i_oWeak.m_pObject;
        }
    }

    delegate_object_ptr(const delegate_object_ptr&) = delete;

    /// Only temporaries are assigned; their end drops what was held here.
    delegate_object_ptr& operator=(delegate_object_ptr i_oOther) noexcept
    {
        Swap(i_oOther);
        return *this;
    }

    ~delegate_object_ptr()
    {
        UnrefObject();
    }

    iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override
    {
        return m_pRefer;
    }

    tVoid RefObject() noexcept
    {
        if (m_pRefer != nullptr)
        {
            m_pRefer->IncreaseUseCount();
        }
    }

    tVoid UnrefObject() noexcept
    {
        if (m_pRefer != nullptr)
        {
            m_pRefer->DecreaseUseCount();
            m_pRefer = nullptr;
            m_pSharedObject = nullptr;
        }
    }

    /// Exchanges the reference; the table pointers stay.
    tVoid Swap(delegate_object_ptr& i_oOther) noexcept
    {
        std::swap(m_pRefer, i_oOther.m_pRefer);
        std::swap(m_pSharedObject, i_oOther.m_pSharedObject);
    }

    iobject_ptr_ref<unsigned long>* m_pRefer;
    T* m_pSharedObject;
};

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_PTR_PRIVATES_H
