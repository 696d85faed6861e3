// Holder that builds one T inside its own storage, so a class can keep its
// private part without a heap allocation. T may be incomplete where the
// holder is declared; it must be complete where the holder is constructed,
// destroyed or dereferenced (the owner's source file), which checks that T
// fits the storage in size and alignment.
//
// The storage is StackSize bytes for T plus 4 bytes of flags; the byte at
// StackSize tells whether T is built.
#ifndef KU_UTIL_MEMORY_STACK_PTR_H
#define KU_UTIL_MEMORY_STACK_PTR_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace ku_util
{
namespace memory
{

template <size_t StackSize>
struct StackPtrIntrospection
{
    static constexpr size_t OverheadSize = 4;
    static constexpr size_t StorageSize = StackSize + OverheadSize;
    static constexpr size_t FirstFlagPosition = StackSize;
};

enum StackPtrFlagPositions : size_t
{
    InitializeStatus = 0
};

enum StackPtrFlags : uint8_t
{
    IsDestroyed = 0,
    IsConstructed = 1
};

namespace detail
{
/// Alignment of the storage: Alignment, raised to that of a pointer, so that
/// private parts holding pointers and standard strings are never misplaced.
constexpr size_t stackPtrAlignment(size_t alignment)
{
    return alignment < alignof(void*) ? alignof(void*) : alignment;
}
} // namespace detail

template <typename T, size_t StackSize, size_t Alignment = alignof(void*)>
class StackPtr
{
public:
    static constexpr size_t StorageSize = StackPtrIntrospection<StackSize>::StorageSize;
    static constexpr size_t FirstFlagPosition =
        StackPtrIntrospection<StackSize>::FirstFlagPosition;
    static constexpr size_t StorageAlignment = detail::stackPtrAlignment(Alignment);

    StackPtr()
    {
        checkFit();
        std::memset(_storage, 0, sizeof(_storage));
        new (address()) T();
        setFlag(InitializeStatus, IsConstructed);
    }
    explicit StackPtr(const T& value)
    {
        checkFit();
        std::memset(_storage, 0, sizeof(_storage));
        new (address()) T(value);
        setFlag(InitializeStatus, IsConstructed);
    }
    StackPtr(const StackPtr&) = delete;
    StackPtr& operator=(const StackPtr&) = delete;
    ~StackPtr() { reset(); }

    T* operator->() { return static_cast<T*>(address()); }
    const T* operator->() const { return static_cast<const T*>(address()); }
    T& operator*() { return *operator->(); }
    const T& operator*() const { return *operator->(); }

    void reset()
    {
        if (isConstructed())
        {
            operator->()->~T();
            setFlag(InitializeStatus, IsDestroyed);
        }
    }
    void reset(const T& value)
    {
        reset();
        new (address()) T(value);
        setFlag(InitializeStatus, IsConstructed);
    }

private:
    static void checkFit()
    {
        static_assert(sizeof(T) <= StackSize, "the private part does not fit the storage");
        static_assert(alignof(T) <= StorageAlignment, "the private part needs a larger alignment");
    }

    void* address() { return _storage; }
    const void* address() const { return _storage; }
    void setFlag(size_t position, StackPtrFlags flag)
    {
        _storage[FirstFlagPosition + position] = static_cast<unsigned char>(flag);
    }
    bool isConstructed() const
    {
        return _storage[FirstFlagPosition + InitializeStatus] == IsConstructed;
    }

    alignas(StorageAlignment) unsigned char _storage[StorageSize];
};

} // namespace memory
} // namespace ku_util

#endif // KU_UTIL_MEMORY_STACK_PTR_H
