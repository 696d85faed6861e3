// A map of small typed values (at most 8 bytes each) under 32-bit keys, kept
// in one flat block of 16-byte slots. The block has no header, no count and no
// pointers, so it crosses plug-in borders, files and the wire as raw bytes
// (FromRaw, ToRaw) and two maps of the same layout copy with one block copy:
//
//     class cInfo : public hash_value_map<vexo_util::cMemoryBlock, IMyMap>
//     {
//         cInfo() { m_nInitialSlotCount = 4; Reset(); }
//     };
//
// Raw bytes are taken as they come (from files and peers), so no operation
// trusts a slot's size byte: a value is only ever read from its own slot.
#ifndef VEXOBASE_HASHEDVALUEMAP_H
#define VEXOBASE_HASHEDVALUEMAP_H

#include <vexobase/property_intf.h>
#include <vexobase/rawmemory_intf.h>
#include <vexobase/vexo_memory.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <cstring>
#include <limits>

namespace vexo
{
namespace base
{
namespace ant
{

/// One typed value as the map sees it: a type code and up to 8 raw bytes.
class IHashValueMapValue : public IRawValue
{
public:
    /// Type codes as stored in a slot; 1 and 11 name no type.
    enum tType : tUInt8
    {
        HVT_Invalid = 0,
        HVT_Bool = 2,
        HVT_Int8 = 3,
        HVT_UInt8 = 4,
        HVT_Int16 = 5,
        HVT_UInt16 = 6,
        HVT_Int32 = 7,
        HVT_UInt32 = 8,
        HVT_Float32 = 9,
        HVT_Float64 = 10,
        HVT_Int64 = 12,
        HVT_UInt64 = 13
    };

protected:
    virtual ~IHashValueMapValue() = default;

public:
    tResult FromRaw(const IRawMemory& i_oRawValue) override = 0;
    /// Writes the value's bytes with one Set of @p o_oRawValue.
    tResult ToRaw(IRawMemory&& o_oRawValue) const override = 0;
    virtual tType GetType() const = 0;
    /// Takes type and bytes from @p i_oValue.
    virtual tResult Set(const IHashValueMapValue& i_oValue) = 0;
};

/// The map's operations. No identifier of its own: objects expose it through
/// a derived interface. The slot order must never change.
class IHashValueMap : public IRawValue
{
public:
    /// Chosen by the map's users; the map never computes keys.
    typedef tUInt32 tHashKey;

    virtual ~IHashValueMap() = default;

    /// The block becomes a copy of the given bytes, unchecked.
    tResult FromRaw(const IRawMemory& i_oRawValue) override = 0;
    /// Hands the whole block to one Set of @p o_oRawValue.
    tResult ToRaw(IRawMemory&& o_oRawValue) const override = 0;
    virtual tBool Exists(const tHashKey& i_nKey) const = 0;
    /// Copies this map into @p o_oDestination.
    virtual tResult Get(IHashValueMap& o_oDestination) const = 0;
    /// ERR_NOT_FOUND, @p o_oValue untouched, when no slot holds the key.
    virtual tResult GetValue(const tHashKey& i_nKey, IHashValueMapValue& o_oValue) const = 0;
    /// Inserts or overwrites; a new key fills the first free slot or adds one.
    virtual tResult SetValue(const tHashKey& i_nKey, const IHashValueMapValue& i_oValue) = 0;
    virtual tBool IsEmpty() const = 0;
    /// Back to the initial number of free slots.
    virtual tVoid Reset() = 0;
    virtual tUInt8 GetRawMemoryLayoutVersion() const = 0;
};

/// One 16-byte slot of layout version 1, as it lies in the block (the key in
/// the machine's byte order). Type 0 marks a free slot.
struct tHashValueStorageType
{
    tUInt8 ui8Version;
    /// 0 to 8; bytes beyond it are meaningless.
    tUInt8 ui8Size;
    tUInt8 ui8Type;
    /// Never written by the map.
    tUInt8 ui8Reserved;
    tUInt32 ui32Key;
    tUInt8 aui8Value[8];

    static constexpr tUInt8 GetVersion() noexcept { return 1; }
};

static_assert(sizeof(tHashValueStorageType) == 16, "slot layout crosses plug-in borders and files");
static_assert(offsetof(tHashValueStorageType, ui8Size) == 1 &&
                  offsetof(tHashValueStorageType, ui8Type) == 2 &&
                  offsetof(tHashValueStorageType, ui32Key) == 4 &&
                  offsetof(tHashValueStorageType, aui8Value) == 8,
              "slot layout crosses plug-in borders and files");

namespace detail
{

/// The position given to results passed upward by the map.
constexpr tChar s_strHashedValueMapSource[] = "src/libraries/base/include/vexobase/hashedvaluemap";

// Slots are reached as bytes: the block is only 4-byte aligned and its
// content may come from anywhere.
constexpr tSize s_nSlotSize = sizeof(tHashValueStorageType);
constexpr tSize s_nMaxValueSize = sizeof(tHashValueStorageType::aui8Value);

inline tUInt32 read_slot_key(const tUInt8* i_pSlot) noexcept
{
    tUInt32 ui32Key;
    std::memcpy(&ui32Key, i_pSlot + offsetof(tHashValueStorageType, ui32Key), sizeof(ui32Key));
    return ui32Key;
}

} // namespace detail

/**
 * The map over the block type @p STORAGE (vexo_util::cMemoryBlock), as the
 * implementation of @p INTERFACE (IHashValueMap or an interface derived from
 * it). The capacity is the block size divided by 16; trailing bytes of a
 * block of another length are kept but never read as a slot.
 */
template <typename STORAGE, typename INTERFACE>
class hash_value_map : public INTERFACE
{
public:
    typedef IHashValueMap::tHashKey tHashKey;

    /// Read-only view of one stored slot, handed to a value's Set.
    class cHashedValueGetter final : public IHashValueMapValue
    {
    public:
        explicit cHashedValueGetter(const tUInt8* i_pSlot) noexcept : m_pSlot(i_pSlot) {}
        ~cHashedValueGetter() override = default;

        tResult FromRaw(const IRawMemory&) override { return ERR_NOT_SUPPORTED; }

        /// ERR_OUT_OF_RANGE for a size byte above 8 (a damaged slot): the
        /// bytes behind the slot are never handed out.
        tResult ToRaw(IRawMemory&& o_oRawValue) const override
        {
            const tUInt8 ui8Size = m_pSlot[offsetof(tHashValueStorageType, ui8Size)];
            if (ui8Size > detail::s_nMaxValueSize)
            {
                return tResult(ERR_OUT_OF_RANGE, "value size of the slot is above 8 bytes",
                               __LINE__, detail::s_strHashedValueMapSource, "ToRaw");
            }
            return o_oRawValue.Set(m_pSlot + offsetof(tHashValueStorageType, aui8Value), ui8Size);
        }

        tType GetType() const override
        {
            return static_cast<tType>(m_pSlot[offsetof(tHashValueStorageType, ui8Type)]);
        }

        tResult Set(const IHashValueMapValue&) override { return ERR_NOT_SUPPORTED; }

    private:
        const tUInt8* m_pSlot;
    };

    /// The value bytes of one slot, handed to a value's ToRaw.
    class cHashedValueSetter final : public IRawMemory
    {
    public:
        explicit cHashedValueSetter(tUInt8* i_pSlot) noexcept : m_pSlot(i_pSlot) {}

        /// ERR_MEMORY, nothing written, for more than 8 bytes.
        tResult Set(const tVoid* i_pvData, tSize i_nSize) override
        {
            if (i_nSize > detail::s_nMaxValueSize)
            {
                return ERR_MEMORY;
            }
            if (i_pvData == nullptr && i_nSize != 0)
            {
                return ERR_POINTER;
            }
            m_pSlot[offsetof(tHashValueStorageType, ui8Size)] = static_cast<tUInt8>(i_nSize);
            if (i_nSize != 0)
            {
                // The bytes may be this very slot's (a value set from itself).
                std::memmove(m_pSlot + offsetof(tHashValueStorageType, aui8Value), i_pvData,
                             i_nSize);
            }
            return ERR_NOERROR;
        }

        tSize GetSize() const override { return m_pSlot[offsetof(tHashValueStorageType, ui8Size)]; }

        const tVoid* Get() const override
        {
            return m_pSlot + offsetof(tHashValueStorageType, aui8Value);
        }

    private:
        tUInt8* m_pSlot;
    };

    /// No slots; the owner sets m_nInitialSlotCount and calls Reset.
    hash_value_map() = default;

    /// A block of @p i_nSize bytes, zeroed when @p i_bZero is set; empty when
    /// the memory cannot be had.
    hash_value_map(tSize i_nSize, tBool i_bZero)
    {
        if (i_nSize != 0 && m_oStorage.Alloc(i_nSize).IsOk() && i_bZero)
        {
            std::memset(m_oStorage.GetPtr(), 0, i_nSize);
        }
    }

    hash_value_map(const hash_value_map&) = delete;
    hash_value_map& operator=(const hash_value_map&) = delete;

    ~hash_value_map() override = default;

    tResult FromRaw(const IRawMemory& i_oRawValue) override
    {
        return m_oStorage.Set(i_oRawValue.Get(), i_oRawValue.GetSize());
    }

    /// A map without slots passes a null pointer and size 0.
    tResult ToRaw(IRawMemory&& o_oRawValue) const override
    {
        return o_oRawValue.Set(m_oStorage.GetPtr(), m_oStorage.GetSize());
    }

    tBool Exists(const tHashKey& i_nKey) const override
    {
        return FindSlot(i_nKey, nullptr) != nullptr;
    }

    /**
     * A destination of the same layout version becomes a byte-exact copy of
     * the block, free slots included; any other gets the used slots one by
     * one up to the first free one.
     */
    tResult Get(IHashValueMap& o_oDestination) const override
    {
        try
        {
            if (o_oDestination.GetRawMemoryLayoutVersion() == this->GetRawMemoryLayoutVersion())
            {
                return o_oDestination.FromRaw(vexo_memory_buffer<const tVoid, tVoid>(
                    m_oStorage.GetPtr(), m_oStorage.GetSize()));
            }
            const tSize nCapacity = GetCapacity();
            for (tSize nSlot = 0; nSlot < nCapacity; ++nSlot)
            {
                const tUInt8* pSlot = SlotAt(nSlot);
                if (IsFree(pSlot))
                {
                    break;
                }
                tResult nResult = o_oDestination.SetValue(detail::read_slot_key(pSlot),
                                                          cHashedValueGetter(pSlot));
                if (nResult.IsFailed())
                {
                    return dava::kiwi::detail::annotate_result(
                        nResult, detail::s_strHashedValueMapSource, __LINE__, "Get", "");
                }
            }
            return ERR_NOERROR;
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(
                detail::s_strHashedValueMapSource, __LINE__, "Get");
        }
    }

    tResult GetValue(const tHashKey& i_nKey, IHashValueMapValue& o_oValue) const override
    {
        const tUInt8* pSlot = FindSlot(i_nKey, nullptr);
        if (pSlot == nullptr)
        {
            return ERR_NOT_FOUND;
        }
        // Nothing may be thrown across the plug-in border.
        try
        {
            return o_oValue.Set(cHashedValueGetter(pSlot));
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(
                detail::s_strHashedValueMapSource, __LINE__, "GetValue");
        }
    }

    /**
     * The slot is prepared on the side and stored only once the value has
     * written its bytes, so a failing value or growth leaves the map as it
     * was. A value of type HVT_Invalid would read as a free slot:
     * ERR_INVALID_TYPE.
     */
    tResult SetValue(const tHashKey& i_nKey, const IHashValueMapValue& i_oValue) override
    {
        try
        {
            const IHashValueMapValue::tType eType = i_oValue.GetType();
            if (eType == IHashValueMapValue::HVT_Invalid)
            {
                return ERR_INVALID_TYPE;
            }

            tUInt8* pFree = nullptr;
            tUInt8* pTarget = FindSlot(i_nKey, &pFree);
            if (pTarget == nullptr)
            {
                pTarget = pFree;
            }

            // A slot added by growth starts all zero; a reused one keeps the
            // bytes the map does not write.
            tUInt8 aui8Slot[detail::s_nSlotSize] = {};
            if (pTarget != nullptr)
            {
                std::memcpy(aui8Slot, pTarget, detail::s_nSlotSize);
            }
            std::memcpy(aui8Slot + offsetof(tHashValueStorageType, ui32Key), &i_nKey,
                        sizeof(i_nKey));
            aui8Slot[offsetof(tHashValueStorageType, ui8Type)] = eType;
            aui8Slot[offsetof(tHashValueStorageType, ui8Version)] =
                tHashValueStorageType::GetVersion();

            // The value may read this map (a getter over one of its slots):
            // the block must not move before it is done.
            tResult nResult = i_oValue.ToRaw(cHashedValueSetter(aui8Slot));
            if (nResult.IsFailed())
            {
                return nResult;
            }

            if (pTarget == nullptr)
            {
                const tSize nCapacity = GetCapacity();
                tResult nGrow = m_oStorage.Resize((nCapacity + 1) * detail::s_nSlotSize);
                if (nGrow.IsFailed())
                {
                    return dava::kiwi::detail::annotate_result(
                        nGrow, detail::s_strHashedValueMapSource, __LINE__, "SetValue", "");
                }
                pTarget = SlotAt(nCapacity);
            }
            std::memcpy(pTarget, aui8Slot, detail::s_nSlotSize);
            return nResult;
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(
                detail::s_strHashedValueMapSource, __LINE__, "SetValue");
        }
    }

    tBool IsEmpty() const override { return GetCapacity() == 0 || IsFree(SlotAt(0)); }

    /// The initial number of free slots, all bytes zero; no slots when the
    /// memory cannot be had.
    tVoid Reset() override
    {
        const tSize nSlots = m_nInitialSlotCount;
        if (nSlots == 0 || nSlots > std::numeric_limits<tSize>::max() / detail::s_nSlotSize)
        {
            m_oStorage.Free();
            return;
        }
        const tSize nSize = nSlots * detail::s_nSlotSize;
        if (m_oStorage.GetSize() != nSize && m_oStorage.Alloc(nSize).IsFailed())
        {
            m_oStorage.Free();
            return;
        }
        std::memset(m_oStorage.GetPtr(), 0, nSize);
    }

    tUInt8 GetRawMemoryLayoutVersion() const override
    {
        return tHashValueStorageType::GetVersion();
    }

    /// Number of whole slots in the block.
    tSize GetCapacity() const { return m_oStorage.GetSize() / detail::s_nSlotSize; }

    /// The block; null without one.
    tVoid* GetPtr() { return m_oStorage.GetPtr(); }
    const tVoid* GetPtr() const { return m_oStorage.GetPtr(); }

protected:
    STORAGE m_oStorage;
    /// Slots that Reset prepares.
    tSize m_nInitialSlotCount = 0;

private:
    static tBool IsFree(const tUInt8* i_pSlot) noexcept
    {
        return i_pSlot[offsetof(tHashValueStorageType, ui8Type)] == IHashValueMapValue::HVT_Invalid;
    }

    tUInt8* SlotAt(tSize i_nSlot) const
    {
        return static_cast<tUInt8*>(m_oStorage.GetPtr()) + i_nSlot * detail::s_nSlotSize;
    }

    /// The first used slot with the key, or null; @p o_ppFree, when given,
    /// receives the first free slot (null when there is none).
    tUInt8* FindSlot(tHashKey i_nKey, tUInt8** o_ppFree) const
    {
        if (o_ppFree != nullptr)
        {
            *o_ppFree = nullptr;
        }
        const tSize nCapacity = GetCapacity();
        for (tSize nSlot = 0; nSlot < nCapacity; ++nSlot)
        {
            tUInt8* pSlot = SlotAt(nSlot);
            if (!IsFree(pSlot))
            {
                if (detail::read_slot_key(pSlot) == i_nKey)
                {
                    return pSlot;
                }
            }
            else if (o_ppFree != nullptr && *o_ppFree == nullptr)
            {
                *o_ppFree = pSlot;
            }
        }
        return nullptr;
    }
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_HASHEDVALUEMAP_H
