#include <ku_util/memory/memory_buffer.h>

#include <ku_util/memory/memory.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace ku_util
{
namespace memory
{

class MemoryBuffer::Implementation
{
public:
    void* _buffer = nullptr;
    size_t _size = 0;
    // An empty buffer counts as owning: there is nothing foreign to keep.
    bool _owned = true;
};

MemoryBuffer::MemoryBuffer() : _impl(new Implementation)
{
}

MemoryBuffer::MemoryBuffer(size_t size) : MemoryBuffer()
{
    allocate(size);
}

MemoryBuffer::MemoryBuffer(void* data, size_t size) : MemoryBuffer()
{
    attach(data, size);
}

MemoryBuffer::MemoryBuffer(const MemoryBuffer& other) : MemoryBuffer()
{
    // Attached memory may be null with a size: then the copy stays zero-filled.
    if (allocate(other.getSize()) && other.getSize() != 0 && other.getPtr() != nullptr)
    {
        std::memcpy(_impl->_buffer, other.getPtr(), other.getSize());
    }
}

MemoryBuffer& MemoryBuffer::operator=(const MemoryBuffer& other)
{
    if (this != &other)
    {
        if (allocate(other.getSize()) && other.getSize() != 0 && other.getPtr() != nullptr)
        {
            std::memcpy(_impl->_buffer, other.getPtr(), other.getSize());
        }
    }
    return *this;
}

MemoryBuffer::~MemoryBuffer()
{
    reset();
}

bool MemoryBuffer::allocate(size_t size)
{
    if (_impl->_owned)
    {
        std::free(_impl->_buffer);
    }
    _impl->_buffer = nullptr;
    _impl->_size = size;
    _impl->_owned = true;
    if (size > 0)
    {
        _impl->_buffer = std::calloc(size, 1);
        if (_impl->_buffer == nullptr)
        {
            reset();
            return false;
        }
    }
    return true;
}

bool MemoryBuffer::reset()
{
    return allocate(0);
}

size_t MemoryBuffer::getSize() const
{
    return _impl->_size;
}

void* MemoryBuffer::getPtr() const
{
    return _impl->_buffer;
}

void MemoryBuffer::attach(void* data, size_t size)
{
    reset();
    _impl->_buffer = data;
    _impl->_size = size;
    _impl->_owned = false;
}

void MemoryBuffer::swap(MemoryBuffer& other)
{
    std::swap(_impl, other._impl);
}

bool operator==(const MemoryBuffer& lhs, const MemoryBuffer& rhs)
{
    if (lhs.getPtr() == rhs.getPtr())
    {
        return lhs.getSize() == rhs.getSize();
    }
    if (lhs.getSize() == 0 || rhs.getSize() == 0 || lhs.getSize() != rhs.getSize())
    {
        return false;
    }
    return compare(lhs.getPtr(), lhs.getSize(), rhs.getPtr(), rhs.getSize()) == 0;
}

bool operator!=(const MemoryBuffer& lhs, const MemoryBuffer& rhs)
{
    return !(lhs == rhs);
}

} // namespace memory
} // namespace ku_util
