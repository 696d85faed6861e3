// A small owning wrapper around a callable of one argument, as used for the
// logging hook. Copies hold their own clone of the callable, so a copy
// outlives its source.
#ifndef KU_UTIL_LOGGING_DELEGATE_H
#define KU_UTIL_LOGGING_DELEGATE_H

#include <stdexcept>

namespace ku_util
{
namespace detail
{
namespace functions
{

template <typename R, typename A>
class DelegateInterface
{
public:
    virtual ~DelegateInterface() = default;
    virtual R invoke(A param) const = 0;
    /// A new copy of the same kind, owned by the caller.
    virtual DelegateInterface* clone() const = 0;
};

template <typename R, typename A>
class FunctionDelegate : public DelegateInterface<R, A>
{
public:
    typedef R (*Function)(A);

    explicit FunctionDelegate(Function function) : _function(function) {}

    R invoke(A param) const override { return _function(param); }

    DelegateInterface<R, A>* clone() const override { return new FunctionDelegate(_function); }

private:
    Function _function;
};

} // namespace functions

/// Owns at most one delegate of interface I; copies clone it.
template <typename I>
class DelegateBase
{
public:
    DelegateBase() : _delegate(nullptr) {}

    DelegateBase(const DelegateBase& other)
        : _delegate(other._delegate != nullptr ? other._delegate->clone() : nullptr)
    {
    }

    DelegateBase& operator=(const DelegateBase& other)
    {
        if (this != &other)
        {
            delete _delegate;
            _delegate = nullptr;
            if (other._delegate != nullptr)
            {
                _delegate = other._delegate->clone();
            }
        }
        return *this;
    }

    ~DelegateBase() { delete _delegate; }

    explicit operator bool() const { return _delegate != nullptr; }

    I* getDelegate() { return _delegate; }

    const I* getDelegate() const { return _delegate; }

    /// Takes ownership of delegate; one held before is released.
    void setDelegate(I* delegate)
    {
        if (delegate != _delegate)
        {
            delete _delegate;
            _delegate = delegate;
        }
    }

private:
    I* _delegate;
};

} // namespace detail

namespace experimental
{

template <typename R, typename A>
class UnaryDelegate
{
public:
    typedef R (*Function)(A);

    /// A null function gives an empty delegate.
    UnaryDelegate(Function function)
    {
        if (function != nullptr)
        {
            _base.setDelegate(new detail::functions::FunctionDelegate<R, A>(function));
        }
    }

    explicit operator bool() const { return static_cast<bool>(_base); }

    /// Throws std::runtime_error ("Uninitialized function invoked!") when
    /// empty.
    R operator()(A param) const
    {
        const detail::functions::DelegateInterface<R, A>* delegate = _base.getDelegate();
        if (delegate == nullptr)
        {
            throw std::runtime_error("Uninitialized function invoked!");
        }
        return delegate->invoke(param);
    }

private:
    detail::DelegateBase<detail::functions::DelegateInterface<R, A>> _base;
};

} // namespace experimental
} // namespace ku_util

#endif // KU_UTIL_LOGGING_DELEGATE_H
