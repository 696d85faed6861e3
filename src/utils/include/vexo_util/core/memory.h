// Raw memory helpers: a memory reference that owns its memory or is attached
// to someone else's, an owning holder of an array, a plain copy and the
// byte-order reversals.
#ifndef VEXO_UTIL_CORE_MEMORY_H
#define VEXO_UTIL_CORE_MEMORY_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Sizes with this bit set are refused by cMemoryPtr.
constexpr tSize MEMPTR_WRONG_SIZE_PARAM_MASK = 0x8000000000000000ULL;

/// A plain memcpy without checks.
tVoid __fast_memcpy(tVoid* dest, const tVoid* src, tSize count);

/// Reverse the byte order in place; ERR_POINTER for a null pointer.
tResult SwapEndianess(tUInt16* pValue);
tResult SwapEndianess(tUInt32* pValue);
tResult SwapEndianess(tUInt64* pValue);

/// Memory that is either owned (heap) or attached (someone else's, never
/// freed here).
class cMemoryPtr
{
public:
    cMemoryPtr();
    virtual ~cMemoryPtr();

    cMemoryPtr(const cMemoryPtr&) = delete;
    cMemoryPtr& operator=(const cMemoryPtr&) = delete;

    /// Releases what was held, then refers to @p pvData without owning it.
    tResult Attach(tVoid* pvData, tSize nSize);
    tVoid Free();
    /// Keeps the present memory (owned or attached) when it is large enough;
    /// otherwise releases it and allocates @p nSize bytes.
    tResult Alloc(tSize nSize);
    /// Alloc, then copies @p nSize bytes in; into attached memory when that
    /// is large enough.
    tResult Assign(const tVoid* pvData, tSize nSize);

    tVoid* GetPtr() const;
    tSize GetSize() const;

private:
    class cMemoryPtrPrivate;
    d_ptr<cMemoryPtr, cMemoryPtrPrivate> _d;

    tUInt m_nReferenceCounter;
    tVoid* m_pvData;
    tSize m_nDataSize;
    tBool m_bReference;
};

/// Owns an array made with array new.
template <typename T>
class ArrDelAdapter
{
public:
    explicit ArrDelAdapter(T* pArray) : m_pArray(pArray)
    {
    }

    ~ArrDelAdapter()
    {
        if (m_pArray != nullptr)
        {
            delete[] m_pArray;
        }
    }

    ArrDelAdapter(const ArrDelAdapter&) = delete;
    ArrDelAdapter& operator=(const ArrDelAdapter&) = delete;

    T* get() const
    {
        return m_pArray;
    }

private:
    T* m_pArray;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_MEMORY_H
