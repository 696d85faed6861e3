#include <ku_util/memory/memory.h>

#include <cstring>
#include <stdexcept>

namespace ku_util
{
namespace memory
{

namespace
{

// Grows a buffer that is too small; its old contents are not kept.
bool ensureSize(MemoryBuffer& buffer, size_t size)
{
    return buffer.getSize() >= size || buffer.allocate(size);
}

} // namespace

bool copy(void* dest, size_t dest_size, const void* source, size_t bytes_to_copy)
{
    if (dest == nullptr || source == nullptr || dest_size < bytes_to_copy)
    {
        return false;
    }
    std::memcpy(dest, source, bytes_to_copy);
    return true;
}

bool copy(void* dest, const void* source, size_t bytes_to_copy)
{
    return copy(dest, bytes_to_copy, source, bytes_to_copy);
}

bool copy(MemoryBuffer& buffer, const void* source, size_t bytes_to_copy)
{
    if (source == nullptr || !ensureSize(buffer, bytes_to_copy))
    {
        return false;
    }
    return copy(buffer.getPtr(), buffer.getSize(), source, bytes_to_copy);
}

bool set(void* dest, size_t dest_size, unsigned char value, size_t bytes_to_set)
{
    if (dest == nullptr || dest_size < bytes_to_set)
    {
        return false;
    }
    std::memset(dest, value, bytes_to_set);
    return true;
}

bool set(void* dest, unsigned char value, size_t bytes_to_set)
{
    return set(dest, bytes_to_set, value, bytes_to_set);
}

bool set(MemoryBuffer& buffer, unsigned char value, size_t bytes_to_set)
{
    if (!ensureSize(buffer, bytes_to_set))
    {
        return false;
    }
    return set(buffer.getPtr(), buffer.getSize(), value, bytes_to_set);
}

bool zero(void* dest, size_t dest_size, size_t bytes_to_zero)
{
    return set(dest, dest_size, 0, bytes_to_zero);
}

bool zero(void* dest, size_t bytes_to_zero)
{
    return set(dest, 0, bytes_to_zero);
}

bool zero(MemoryBuffer& buffer, size_t bytes_to_zero)
{
    return set(buffer, 0, bytes_to_zero);
}

int compare(const void* buf1, size_t buf1_size, const void* buf2, size_t buf2_size)
{
    if (buf1 == nullptr || buf2 == nullptr)
    {
        throw std::invalid_argument("buffer is NULL");
    }
    if (buf1_size != buf2_size)
    {
        throw std::invalid_argument("different buffer sizes");
    }
    return std::memcmp(buf1, buf2, buf1_size);
}

bool isZero(const void* buffer, size_t buffer_size)
{
    if (buffer == nullptr || buffer_size == 0)
    {
        return false;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    for (size_t pos = buffer_size; pos > 0; --pos)
    {
        if (bytes[pos - 1] != 0)
        {
            return false;
        }
    }
    return true;
}

} // namespace memory
} // namespace ku_util
