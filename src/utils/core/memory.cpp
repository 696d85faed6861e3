/*
 * Reverses the byte order of integers in place and manages a byte buffer that is either owned or
 * borrowed. Alloc and Assign obtain memory with new[], Attach only records a caller's pointer, and
 * m_bReference tells Free which of the two it is dropping. A failed call leaves the buffer empty,
 * except that Assign with a null source changes nothing.
 */
#include <vexo_util/core/memory.h>

#include <cstring>
#include <new>

namespace vexo_util
{

tVoid __fast_memcpy(tVoid* dest, const tVoid* src, tSize count)
{
    std::memcpy(dest, src, count);
}

// 0x1234 becomes 0x3412; a second call restores the value.
tResult SwapEndianess(tUInt16* pValue)
{
    if (pValue == nullptr)
    {
        return ERR_POINTER;
    }
    *pValue = __builtin_bswap16(*pValue);
    return ERR_NOERROR;
}

tResult SwapEndianess(tUInt32* pValue)
{
    if (pValue == nullptr)
    {
        return ERR_POINTER;
    }
    *pValue = __builtin_bswap32(*pValue);
    return ERR_NOERROR;
}

tResult SwapEndianess(tUInt64* pValue)
{
    if (pValue == nullptr)
    {
        return ERR_POINTER;
    }
    *pValue = __builtin_bswap64(*pValue);
    return ERR_NOERROR;
}

cMemoryPtr::cMemoryPtr() : _d(), m_nReferenceCounter(1), m_pvData(nullptr), m_nDataSize(0), m_bReference(false)
{
}

cMemoryPtr::~cMemoryPtr()
{
    Free();
}

tResult cMemoryPtr::Attach(tVoid* pvData, tSize nSize)
{
    Free();
    if (pvData == nullptr || nSize == 0 || (nSize & MEMPTR_WRONG_SIZE_PARAM_MASK) != 0)
    {
        return ERR_INVALID_ARG;
    }
    // The caller keeps ownership, so the memory must stay valid for as long as it is attached
    // here.
    m_pvData = pvData;
    m_nDataSize = nSize;
    m_bReference = true;
    return ERR_NOERROR;
}

tVoid cMemoryPtr::Free()
{
    if (m_pvData != nullptr && !m_bReference)
    {
        delete[] static_cast<tUInt8*>(m_pvData);
    }
    m_pvData = nullptr;
    m_nDataSize = 0;
    m_bReference = false;
}

tResult cMemoryPtr::Alloc(tSize nSize)
{
    // Memory that is large enough is kept, attached memory included, and the recorded size does
    // not shrink: after Alloc(100), Alloc(40) leaves GetSize() at 100.
    if (nSize != 0 && m_nDataSize >= nSize)
    {
        return ERR_NOERROR;
    }
    Free();
    if (nSize == 0 || (nSize & MEMPTR_WRONG_SIZE_PARAM_MASK) != 0)
    {
        return ERR_INVALID_ARG;
    }
    m_pvData = new (std::nothrow) tUInt8[nSize];
    if (m_pvData == nullptr)
    {
        return ERR_MEMORY;
    }
    m_nDataSize = nSize;
    return ERR_NOERROR;
}

tResult cMemoryPtr::Assign(const tVoid* pvData, tSize nSize)
{
    if (pvData == nullptr)
    {
        return ERR_POINTER;
    }
    tResult nResult = Alloc(nSize);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // The source may lie in the memory already held.
    std::memmove(m_pvData, pvData, nSize);
    return ERR_NOERROR;
}

tVoid* cMemoryPtr::GetPtr() const
{
    return m_pvData;
}

tSize cMemoryPtr::GetSize() const
{
    return m_nDataSize;
}

} // namespace vexo_util
