// Private-implementation pointer: a public class keeps its data members in a
// nested private class (named after it with the suffix Private) that is
// defined only where the public class is implemented.
//
//   class cTickCounter {
//       class cTickCounterPrivate;
//       vexo_util::d_ptr<cTickCounter, cTickCounterPrivate> _d;
//   };
//   class cTickCounter::cTickCounterPrivate
//       : public vexo_util::d_ptr_impl<cTickCounter, cTickCounterPrivate> { ... };
//
//   cTickCounter::cTickCounter() { _d = new cTickCounterPrivate(); _d->Set_p(this); }
//
// The holder owns the private object and deletes it with itself. A holder
// that is never filled needs no definition of the private class.
#ifndef VEXO_UTIL_CORE_D_PTR_H
#define VEXO_UTIL_CORE_D_PTR_H

#include <vexo_util/core/types.h>

namespace vexo_util
{

template <typename _PARENT, typename _PRIVATE_D>
class d_ptr_impl;

/// Owning holder of a private object.
template <typename _PARENT, typename _PRIVATE_D>
class d_ptr
{
    typedef d_ptr_impl<_PARENT, _PRIVATE_D> internal_type;

public:
    typedef d_ptr<_PARENT, _PRIVATE_D> self_type;

    d_ptr() : _dRef(nullptr)
    {
    }

    // Deletes through the virtual destructor of d_ptr_impl, so the private
    // class may stay incomplete wherever the holder is never filled.
    virtual ~d_ptr()
    {
        if (_dRef != nullptr)
        {
            delete _dRef;
            _dRef = nullptr;
        }
    }

    d_ptr(const d_ptr&) = delete;
    d_ptr& operator=(const d_ptr&) = delete;

    // Moving hands the private object over; its back pointer still names the
    // old public object until the new owner calls Set_p.
    d_ptr(d_ptr&& oOther) noexcept : _dRef(oOther._dRef)
    {
        oOther._dRef = nullptr;
    }

    d_ptr& operator=(d_ptr&& oOther) noexcept
    {
        if (this != &oOther)
        {
            internal_type* pOld = _dRef;
            _dRef = oOther._dRef;
            oOther._dRef = nullptr;
            delete pOld;
        }
        return *this;
    }

    tVoid Swap(self_type& oOther) noexcept
    {
        internal_type* pTmp = _dRef;
        _dRef = oOther._dRef;
        oOther._dRef = pTmp;
    }

    /// Takes ownership of a new private object; the old one is deleted first.
    /// Null empties the holder.
    self_type* operator=(_PRIVATE_D* pPrivate)
    {
        if (_dRef != nullptr)
        {
            delete _dRef;
            _dRef = nullptr;
        }
        _dRef = pPrivate;
        return this;
    }

    // Not const on purpose: const methods of the public class may change
    // their private data.
    _PRIVATE_D* operator->() const
    {
        return Get_d();
    }

    _PRIVATE_D* Get_d() const
    {
        return static_cast<_PRIVATE_D*>(_dRef);
    }

    operator _PRIVATE_D*() const
    {
        return Get_d();
    }

    /// Links the held object back to its public object; no-op when empty.
    tVoid Set_p(_PARENT* pParent)
    {
        if (_dRef != nullptr)
        {
            _dRef->Set_p(pParent);
        }
    }

protected:
    internal_type* _dRef;
};

/// Base of every private class: a back pointer to the public object and two
/// hooks run when the object is linked and when it is destroyed.
template <typename _PARENT, typename _PRIVATE_D>
class d_ptr_impl
{
public:
    d_ptr_impl() : _p(nullptr)
    {
    }

    // The call of Release_d here always reaches this class's own version,
    // since the derived part is already gone.
    virtual ~d_ptr_impl()
    {
        Release_d();
        _p = nullptr;
    }

    d_ptr_impl(const d_ptr_impl&) = delete;
    d_ptr_impl(d_ptr_impl&&) = delete;
    d_ptr_impl& operator=(const d_ptr_impl&) = delete;
    d_ptr_impl& operator=(d_ptr_impl&&) = delete;

    tVoid Set_p(_PARENT* pParent)
    {
        _p = pParent;
        Create_d();
    }

    _PRIVATE_D* operator->() const
    {
        return Get_d();
    }

    _PRIVATE_D* Get_d() const
    {
        return static_cast<_PRIVATE_D*>(const_cast<d_ptr_impl*>(this));
    }

    operator _PRIVATE_D*() const
    {
        return Get_d();
    }

    operator d_ptr_impl*() const
    {
        return const_cast<d_ptr_impl*>(this);
    }

protected:
    virtual tVoid Create_d()
    {
    }

    virtual tVoid Release_d()
    {
    }

    _PARENT* _p;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_D_PTR_H
