// Pointers to an object on which their holder has taken a lock: the
// exclusive lock (ILockedObject::Lock) or the shared one
// (ISharedLockedObject::LockShared). They lock nothing themselves: whoever
// hands an object over has locked it first, and the pointer lets go of the
// lock (Unlock or UnlockShared, result dropped) when it is reset or destroyed.
//
// The abstract forms are the out-parameters of operations that cross
// deliverable borders: their slot orders must never change.
#ifndef VEXO_DAVA_OBJECT_PTR_LOCKED_H
#define VEXO_DAVA_OBJECT_PTR_LOCKED_H

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace dava
{
namespace ant
{

/// Holder of an exclusively locked object.
template <typename T>
class iobject_ptr_locked
{
public:
    /// The held object, null when empty.
    virtual T* Get() const = 0;
    /// Unlocks and drops the held object, then holds @p i_oObject, which
    /// the caller has locked already.
    virtual tResult Reset(const iobject_ptr<T>& i_oObject) = 0;

protected:
    ~iobject_ptr_locked() = default;
};

/// Holder of a shared-locked object.
template <typename T>
class iobject_ptr_shared_locked
{
public:
    virtual T* Get() const = 0;
    virtual tResult Reset(const iobject_ptr<T>& i_oObject) = 0;

protected:
    ~iobject_ptr_shared_locked() = default;
};

namespace detail
{

/// What both locked pointers share; they differ in the unlock they call.
template <typename T, typename Interface, bool SharedLock>
class object_ptr_locked_common : public Interface
{
public:
    object_ptr_locked_common(const object_ptr_locked_common&) = delete;
    object_ptr_locked_common& operator=(const object_ptr_locked_common&) = delete;

    T* Get() const override
    {
        return m_pObject.Get();
    }

    /// Always ERR_NOERROR.
    tResult Reset(const iobject_ptr<T>& i_oObject) override
    {
        Unlock();
        m_pObject.Reset(i_oObject);
        return ERR_NOERROR;
    }

    /// Unlocks and drops the held object.
    tVoid Reset() noexcept
    {
        Unlock();
        m_pObject.Reset();
    }

    /// Exchanges the held objects together with their locks.
    tVoid Swap(object_ptr_locked_common& i_oOther) noexcept
    {
        m_pObject.Swap(i_oOther.m_pObject);
    }

    T* operator->() const
    {
        return m_pObject.Get();
    }

    T& operator*() const
    {
        return *m_pObject.Get();
    }

    explicit operator bool() const
    {
        return m_pObject.Get() != nullptr;
    }

protected:
    object_ptr_locked_common() noexcept = default;

    virtual ~object_ptr_locked_common()
    {
        Unlock();
    }

    // Reached by derived holders that need the pointer itself.
    object_ptr<T> m_pObject;

private:
    tVoid Unlock() noexcept
    {
        T* pObject = m_pObject.Get();
        if (pObject != nullptr)
        {
            if constexpr (SharedLock)
            {
                pObject->UnlockShared();
            }
            else
            {
                pObject->Unlock();
            }
        }
    }
};

} // namespace detail

/// Pointer that holds an object's exclusive lock until it lets go of it.
template <typename T>
class object_ptr_locked : public detail::object_ptr_locked_common<T, iobject_ptr_locked<T>, false>
{
public:
    object_ptr_locked() noexcept = default;

    object_ptr_locked(object_ptr_locked&& i_oOther) noexcept
    {
        this->Swap(i_oOther);
    }

    /// Swaps: the lock held before goes with @p i_oOther.
    object_ptr_locked& operator=(object_ptr_locked&& i_oOther) noexcept
    {
        this->Swap(i_oOther);
        return *this;
    }

    object_ptr_locked& operator=(std::nullptr_t) noexcept
    {
        this->Reset();
        return *this;
    }

    ~object_ptr_locked() override = default;
};

/// Pointer that holds an object's shared lock until it lets go of it.
template <typename T>
class object_ptr_shared_locked
    : public detail::object_ptr_locked_common<T, iobject_ptr_shared_locked<T>, true>
{
public:
    object_ptr_shared_locked() noexcept = default;

    object_ptr_shared_locked(object_ptr_shared_locked&& i_oOther) noexcept
    {
        this->Swap(i_oOther);
    }

    object_ptr_shared_locked& operator=(object_ptr_shared_locked&& i_oOther) noexcept
    {
        this->Swap(i_oOther);
        return *this;
    }

    object_ptr_shared_locked& operator=(std::nullptr_t) noexcept
    {
        this->Reset();
        return *this;
    }

    ~object_ptr_shared_locked() override = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_PTR_LOCKED_H
