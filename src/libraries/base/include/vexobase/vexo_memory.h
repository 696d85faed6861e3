// The caller's side of IRawMemory: an adapter over a memory object of the
// caller's own, made in the argument list of one call:
//
//     cMemoryBlock oBlock;
//     tResult nResult = pValue->ToRaw(vexo_memory<cMemoryBlock>(&oBlock));
//
// and vexo_memory_buffer, a read-only view of bytes the caller passes in.
// The adapter holds only the pointer to its target and allocates nothing;
// the bytes are copied by the target's own code, in the caller's
// deliverable. A further target kind needs one specialisation of
// vexo_memory_forward.
#ifndef VEXOBASE_VEXO_MEMORY_H
#define VEXOBASE_VEXO_MEMORY_H

#include <vexobase/rawmemory_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/memory.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * How vexo_memory reaches a target of type T: Assign (copies the bytes in),
 * GetPtr and GetSize. The size argument is the adapter's TSIZE, which no
 * target reads. Only the specialisations exist; any other T does not
 * compile.
 */
template <typename T>
struct vexo_memory_forward;

/// The block becomes exactly the given bytes; 0 bytes empty it.
template <>
struct vexo_memory_forward<vexo_util::cMemoryBlock>
{
    static tResult Assign(vexo_util::cMemoryBlock* i_pValue, tSize, const tVoid* i_pvData,
                          tSize i_nSize) noexcept
    {
        return i_pValue->Set(i_pvData, i_nSize);
    }

    static const tVoid* GetPtr(const vexo_util::cMemoryBlock* i_pValue) noexcept
    {
        return i_pValue->GetPtr();
    }

    static tSize GetSize(const vexo_util::cMemoryBlock* i_pValue, tSize) noexcept
    {
        return i_pValue->GetSize();
    }
};

/// The bytes are copied in; a larger earlier size stays.
template <>
struct vexo_memory_forward<vexo_util::cMemoryPtr>
{
    static tResult Assign(vexo_util::cMemoryPtr* i_pValue, tSize, const tVoid* i_pvData,
                          tSize i_nSize) noexcept
    {
        return i_pValue->Assign(i_pvData, i_nSize);
    }

    static const tVoid* GetPtr(const vexo_util::cMemoryPtr* i_pValue) noexcept
    {
        return i_pValue->GetPtr();
    }

    static tSize GetSize(const vexo_util::cMemoryPtr* i_pValue, tSize) noexcept
    {
        return i_pValue->GetSize();
    }
};

/**
 * IRawMemory over the caller's @p T. An adapter over a null pointer only
 * reads (size 0, null data); nobody calls Set on it.
 */
template <typename T, tSize TSIZE = 0>
class vexo_memory : public IRawMemory, protected vexo_memory_forward<T>
{
public:
    vexo_memory(T* i_pAssignValue) noexcept : m_pAssignValue(i_pAssignValue) {}

    vexo_memory() = delete;
    vexo_memory(const vexo_memory&) = delete;
    vexo_memory(vexo_memory&&) = delete;
    vexo_memory& operator=(const vexo_memory&) = delete;
    vexo_memory& operator=(vexo_memory&&) = delete;

    /// ERR_POINTER for null data, the target untouched.
    tResult Set(const tVoid* i_pvData, tSize i_nSize) override
    {
        if (i_pvData == nullptr)
        {
            return ERR_POINTER;
        }
        // Nothing may be thrown across the plug-in border.
        try
        {
            return vexo_memory_forward<T>::Assign(m_pAssignValue, TSIZE, i_pvData, i_nSize);
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
    }

    tSize GetSize() const override
    {
        if (m_pAssignValue == nullptr)
        {
            return 0;
        }
        return vexo_memory_forward<T>::GetSize(m_pAssignValue, TSIZE);
    }

    const tVoid* Get() const override
    {
        if (m_pAssignValue == nullptr)
        {
            return nullptr;
        }
        return vexo_memory_forward<T>::GetPtr(m_pAssignValue);
    }

    // Declared after the three operations: its slots follow theirs.
    virtual ~vexo_memory() = default;

protected:
    T* m_pAssignValue;
};

template <typename TCONSTDATA, typename TDATA>
class vexo_memory_buffer;

/// A read-only view of bytes it does not own; Set always fails. Final: it
/// adds no virtual destructor and is never a base.
template <>
class vexo_memory_buffer<tVoid const, tVoid> final : public IRawMemory
{
public:
    vexo_memory_buffer(const tVoid* i_pvData, tSize i_nSize) noexcept
        : m_pvData(i_pvData), m_nSize(i_nSize)
    {
    }

    tResult Set(const tVoid*, tSize) override { return ERR_NOACCESS; }

    tSize GetSize() const override { return m_nSize; }

    const tVoid* Get() const override { return m_pvData; }

private:
    const tVoid* m_pvData;
    tSize m_nSize;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_VEXO_MEMORY_H
