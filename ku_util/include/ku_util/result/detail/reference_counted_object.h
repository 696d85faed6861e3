// Intrusive, atomically counted holder of one result description.
#ifndef KU_UTIL_RESULT_DETAIL_REFERENCE_COUNTED_OBJECT_H
#define KU_UTIL_RESULT_DETAIL_REFERENCE_COUNTED_OBJECT_H

#include <atomic>
#include <cstdint>
#include <utility>

namespace ku_util
{
namespace result
{
namespace detail
{

// Keeps an object and its atomic reference count in one allocation, reached through an interface
// that hides the concrete type. Each addReference() is paired with one removeReference(), and the
// call that drops the last reference deletes the holder, so it must come from new.
template <typename Interface>
class ReferenceCountedObjectInterface
{
public:
    virtual void addReference() const = 0;
    /// Destroys the holder when the last reference goes.
    virtual void removeReference() const = 0;
    virtual const Interface* getObject() const = 0;
    virtual Interface* getObject() = 0;

protected:
    // Protected, so owners cannot delete through the interface and bypass the count.
    ~ReferenceCountedObjectInterface() = default;
};

template <typename Interface, typename Implementation>
class ReferenceCountedObject : public ReferenceCountedObjectInterface<Interface>
{
public:
    /// Starts without references; the first owner adds one.
    template <typename... Args>
    explicit ReferenceCountedObject(Args&&... args) : _object(std::forward<Args>(args)...)
    {
    }
    ReferenceCountedObject(const ReferenceCountedObject&) = delete;
    ReferenceCountedObject& operator=(const ReferenceCountedObject&) = delete;
    virtual ~ReferenceCountedObject() = default;

    void addReference() const override { _reference_count.fetch_add(1, std::memory_order_seq_cst); }

    void removeReference() const override
    {
        // fetch_sub returns the value before the subtraction: two owners releasing see 2 and 1, so
        // exactly one deletes. Reading the count separately could let both see 0.
        if (_reference_count.fetch_sub(1, std::memory_order_seq_cst) == 1)
        {
            delete this;
        }
    }

    const Interface* getObject() const override { return &_object; }
    Interface* getObject() override { return &_object; }

private:
    // Mutable because owners count through pointers to const.
    mutable std::atomic<int32_t> _reference_count{0};
    Implementation _object;
};

} // namespace detail
} // namespace result
} // namespace ku_util

#endif // KU_UTIL_RESULT_DETAIL_REFERENCE_COUNTED_OBJECT_H
