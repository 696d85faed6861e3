// Hashed value map: slot layout, lookup, insertion and growth, copies between
// maps, the raw byte form and damaged raw bytes.
#include <vexobase/hashedvaluemap.h>

#include <vexobase/vexo_memory.h>

#include <vexo_util/core/memory_block.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using vexo::base::ant::hash_value_map;
using vexo::base::ant::IHashValueMap;
using vexo::base::ant::IHashValueMapValue;
using vexo::base::ant::IRawMemory;
using vexo::base::ant::tHashValueStorageType;
using vexo::base::ant::vexo_memory;
using vexo::base::ant::vexo_memory_buffer;
using vexo_util::cMemoryBlock;

namespace
{

typedef IHashValueMapValue::tType tType;
typedef std::vector<tUInt8> tBytes;

// The type code goes into byte 2 of a slot, so a wider enum would not fit the layout that Slot()
// spells out.
static_assert(std::is_same<std::underlying_type_t<tType>, tUInt8>::value, "one byte in a slot");
static_assert(IHashValueMapValue::HVT_Invalid == 0 && IHashValueMapValue::HVT_Bool == 2 &&
                  IHashValueMapValue::HVT_Int8 == 3 && IHashValueMapValue::HVT_UInt8 == 4 &&
                  IHashValueMapValue::HVT_Int16 == 5 && IHashValueMapValue::HVT_UInt16 == 6 &&
                  IHashValueMapValue::HVT_Int32 == 7 && IHashValueMapValue::HVT_UInt32 == 8 &&
                  IHashValueMapValue::HVT_Float32 == 9 && IHashValueMapValue::HVT_Float64 == 10 &&
                  IHashValueMapValue::HVT_Int64 == 12 && IHashValueMapValue::HVT_UInt64 == 13,
              "type codes are stored in files and cross plug-in borders");
// The key fills bytes 4 to 7 of a slot; a wider one would run into the value, which starts at byte
// 8.
static_assert(std::is_same<IHashValueMap::tHashKey, tUInt32>::value, "32-bit keys");
// Slot() writes 1 as its default version byte, and cOtherLayoutMap answers 2 in order to differ
// from it. A new layout version needs both of them looked at again.
static_assert(tHashValueStorageType::GetVersion() == 1, "layout version 1");

/// A value with any type code and any number of bytes, also more than a slot
/// holds. Set takes type and bytes from another value through its ToRaw.
class cTestValue : public IHashValueMapValue
{
public:
    cTestValue() = default;
    cTestValue(tType eType, tBytes oBytes) : m_eType(eType), m_oBytes(std::move(oBytes)) {}

    template <typename T>
    static cTestValue Of(tType eType, T oValue)
    {
        // The size comes from T and the bytes are in the machine's own order; nothing ties eType
        // to T. Of<tFloat32> gives 4 bytes, Of<tInt64> gives 8.
        tBytes oBytes(sizeof(T));
        std::memcpy(oBytes.data(), &oValue, sizeof(T));
        return cTestValue(eType, oBytes);
    }

    ~cTestValue() override = default;

    tResult FromRaw(const IRawMemory& i_oRaw) override
    {
        // Replaces the bytes only. Raw memory carries no type, so m_eType stays as it was; Set is
        // the method that changes both.
        const tUInt8* pData = static_cast<const tUInt8*>(i_oRaw.Get());
        m_oBytes.assign(pData, pData + i_oRaw.GetSize());
        return ERR_NOERROR;
    }

    tResult ToRaw(IRawMemory&& o_oRaw) const override
    {
        ++m_nToRawCalls;
        if (m_bThrow)
        {
            // Thrown before o_oRaw is touched, so the receiver has got no bytes when the exception
            // reaches it.
            throw std::runtime_error("value broke");
        }
        return o_oRaw.Set(m_oBytes.data(), m_oBytes.size());
    }

    tType GetType() const override { return m_eType; }

    tResult Set(const IHashValueMapValue& i_oValue) override
    {
        // The other value writes into a local block first. If its ToRaw fails, the early return
        // leaves this value's type and bytes as they were, which the tests for failed reads depend
        // on when they compare a prefilled value afterwards.
        cMemoryBlock oBlock;
        tResult nResult = i_oValue.ToRaw(vexo_memory<cMemoryBlock>(&oBlock));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        m_eType = i_oValue.GetType();
        const tUInt8* pData = static_cast<const tUInt8*>(oBlock.GetPtr());
        m_oBytes.assign(pData, pData + oBlock.GetSize());
        return ERR_NOERROR;
    }

    tType m_eType = IHashValueMapValue::HVT_Invalid;
    tBytes m_oBytes;
    tBool m_bThrow = false;
    mutable int m_nToRawCalls = 0;
};

/// The map as an owner makes it: the initial slot count, then Reset.
class cTestMap : public hash_value_map<cMemoryBlock, IHashValueMap>
{
public:
    explicit cTestMap(tSize nInitialSlots = 0)
    {
        // The count has to be set before Reset, because Reset builds the block from it: 2 gives 32
        // zero bytes, 0 gives no block at all.
        m_nInitialSlotCount = nInitialSlots;
        Reset();
    }
};

/// A map that claims another layout version, so copies go slot by slot.
class cOtherLayoutMap : public cTestMap
{
public:
    // Only the answer differs. The slots are still written in layout 1, so the tests can compare
    // the result of such a copy with Slot().
    tUInt8 GetRawMemoryLayoutVersion() const override { return 2; }
};

/// A block whose growth can be made to fail.
class cFailingBlock : public cMemoryBlock
{
public:
    // The map is a template over its block type and cFailingMap passes this class, so a call of
    // Resize on the map's storage arrives here and not directly at cMemoryBlock.
    tResult Resize(tSize nSize)
    {
        if (m_bFailResize)
        {
            return tResult(ERR_MEMORY, "no memory", 1, "block", "Resize");
        }
        return cMemoryBlock::Resize(nSize);
    }

    tBool m_bFailResize = false;
};

// Built like cTestMap, but over the failing block. The flag is still false while the constructor
// runs Reset, so the initial slots are made normally and a test turns the failure on afterwards.
class cFailingMap : public hash_value_map<cFailingBlock, IHashValueMap>
{
public:
    explicit cFailingMap(tSize nInitialSlots)
    {
        m_nInitialSlotCount = nInitialSlots;
        Reset();
    }

    // Gives a test the live storage, so that it can switch the failure on between two calls of
    // SetValue.
    cFailingBlock& Block() { return m_oStorage; }
};

tBytes RawOf(const IHashValueMap& oMap)
{
    // Copies the map's block through ToRaw, any bytes after the last whole slot included. A failed
    // ToRaw gives an empty vector, and so does a map without slots, whose ToRaw answers
    // ERR_POINTER; compare with a non-empty expectation to tell the two apart.
    cMemoryBlock oBlock;
    tResult nResult = oMap.ToRaw(vexo_memory<cMemoryBlock>(&oBlock));
    if (nResult.IsFailed())
    {
        return tBytes();
    }
    const tUInt8* pData = static_cast<const tUInt8*>(oBlock.GetPtr());
    return tBytes(pData, pData + oBlock.GetSize());
}

/// Feeds the map from a heap buffer of exactly the given size, so that the
/// sanitizer sees every read past its end.
tResult FromBytes(IHashValueMap& oMap, const tBytes& oBytes)
{
    // Freed on return, so the map needs its own copy for anything a test checks later. For empty
    // input the map gets a null pointer and size 0, and the single byte allocated here is not
    // passed on.
    std::unique_ptr<tUInt8[]> pExact(new tUInt8[oBytes.size() == 0 ? 1 : oBytes.size()]);
    if (!oBytes.empty())
    {
        std::memcpy(pExact.get(), oBytes.data(), oBytes.size());
    }
    return oMap.FromRaw(vexo_memory_buffer<const tVoid, tVoid>(
        oBytes.empty() ? nullptr : pExact.get(), oBytes.size()));
}

/// One slot as the layout gives it.
tBytes Slot(tUInt8 ui8Size, tUInt8 ui8Type, tUInt32 ui32Key, const tBytes& oValue = tBytes(),
            tUInt8 ui8Version = 1, tUInt8 ui8Reserved = 0)
{
    // Byte 0 is the version, 1 the size, 2 the type, 3 reserved, 4 to 7 the key and 8 to 15 the
    // value. On a little-endian machine Slot(1, HVT_UInt8, 5, {1}) gives 01 01 04 00, 05 00 00 00,
    // 01 and seven zeros.
    tBytes oSlot(16, 0);
    oSlot[0] = ui8Version;
    oSlot[1] = ui8Size;
    oSlot[2] = ui8Type;
    oSlot[3] = ui8Reserved;
    std::memcpy(&oSlot[4], &ui32Key, 4);
    // ui8Size is not derived from oValue, so a slot can claim 255 bytes while it holds 8. Bytes
    // after the eighth are dropped, and missing ones stay zero.
    for (tSize n = 0; n < oValue.size() && n < 8; ++n)
    {
        oSlot[8 + n] = oValue[n];
    }
    return oSlot;
}

tBytes Concat(std::initializer_list<tBytes> oParts)
{
    tBytes oAll;
    for (const tBytes& oPart : oParts)
    {
        oAll.insert(oAll.end(), oPart.begin(), oPart.end());
    }
    return oAll;
}

// Four different bytes, so that a shifted or reordered copy shows up in a comparison.
const tBytes s_oFour = {0x11, 0x22, 0x33, 0x44};

TEST(HashedValueMapTest, NewMapHasNoSlots)
{
    cTestMap oMap;
    EXPECT_EQ(oMap.GetCapacity(), 0u);
    EXPECT_TRUE(oMap.IsEmpty());
    EXPECT_FALSE(oMap.Exists(0));
    EXPECT_EQ(oMap.GetRawMemoryLayoutVersion(), 1);
    EXPECT_EQ(oMap.GetPtr(), nullptr);

    // An empty map hands a null pointer and size 0 to the target, which the
    // adapters refuse.
    cMemoryBlock oBlock;
    EXPECT_EQ(oMap.ToRaw(vexo_memory<cMemoryBlock>(&oBlock)), ERR_POINTER);
}

TEST(HashedValueMapTest, FirstValueFillsThePreparedSlot)
{
    cTestMap oMap(1);
    EXPECT_TRUE(oMap.IsEmpty());
    // A prepared slot is zero throughout, its version byte too. Type 0 is what marks it as free;
    // the version 1 appears only once a value is stored.
    EXPECT_EQ(RawOf(oMap), tBytes(16, 0));

    ASSERT_EQ(oMap.SetValue(7, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour)), ERR_NOERROR);
    EXPECT_FALSE(oMap.IsEmpty());
    EXPECT_TRUE(oMap.Exists(7));
    EXPECT_FALSE(oMap.Exists(8));
    // Written out by hand, so this check does not lean on Slot(): version 1, size 4, type 7 for
    // Int32, reserved 0, key 7 with its low byte first, the four value bytes, and zeros up to byte
    // 15.
    const tBytes oExpected = {0x01, 0x04, 0x07, 0x00, 0x07, 0x00, 0x00, 0x00,
                              0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(RawOf(oMap), oExpected);
}

TEST(HashedValueMapTest, FreeFirstSlotMakesTheMapEmpty)
{
    // Emptiness looks at the first slot only, even when a later one is used.
    cTestMap oMap;
    ASSERT_EQ(FromBytes(oMap, Concat({Slot(0, 0, 0), Slot(1, IHashValueMapValue::HVT_UInt8, 5, {1})})),
              ERR_NOERROR);
    EXPECT_TRUE(oMap.IsEmpty());
    EXPECT_TRUE(oMap.Exists(5));
}

TEST(HashedValueMapTest, GrowsByOneSlotPerNewKeyOnly)
{
    cTestMap oMap(1);
    ASSERT_EQ(oMap.SetValue(1, cTestValue::Of<tUInt8>(IHashValueMapValue::HVT_UInt8, 5)),
              ERR_NOERROR);
    // Key 1 took the only prepared slot, so key 2 has to grow the block: 2 slots of 16 bytes make
    // the 32 checked below.
    ASSERT_EQ(oMap.SetValue(2, cTestValue::Of<tInt64>(IHashValueMapValue::HVT_Int64, -3)),
              ERR_NOERROR);
    EXPECT_EQ(oMap.GetCapacity(), 2u);
    EXPECT_EQ(RawOf(oMap).size(), 32u);

    // The same key again overwrites in place, with a new type and size.
    ASSERT_EQ(oMap.SetValue(1, cTestValue::Of<tFloat32>(IHashValueMapValue::HVT_Float32, 1.5f)),
              ERR_NOERROR);
    EXPECT_EQ(oMap.GetCapacity(), 2u);
    const tBytes oRaw = RawOf(oMap);
    const tBytes oFloat = cTestValue::Of<tFloat32>(IHashValueMapValue::HVT_Float32, 1.5f).m_oBytes;
    const tBytes oInt = cTestValue::Of<tInt64>(IHashValueMapValue::HVT_Int64, -3).m_oBytes;
    // The size byte of key 1 went from 1 to 4 along with its type, while the slot of key 2 behind
    // it kept every byte.
    EXPECT_EQ(oRaw, Concat({Slot(4, IHashValueMapValue::HVT_Float32, 1, oFloat),
                            Slot(8, IHashValueMapValue::HVT_Int64, 2, oInt)}));

    cTestValue oRead;
    ASSERT_EQ(oMap.GetValue(1, oRead), ERR_NOERROR);
    EXPECT_EQ(oRead.m_eType, IHashValueMapValue::HVT_Float32);
    EXPECT_EQ(oRead.m_oBytes, oFloat);
}

TEST(HashedValueMapTest, NewKeyTakesTheFirstFreeSlot)
{
    // A free slot between two used ones; the walk goes on past it.
    cTestMap oMap;
    ASSERT_EQ(
        FromBytes(oMap, Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 10, {1}), Slot(0, 0, 0),
                                Slot(1, IHashValueMapValue::HVT_UInt8, 30, {3}), Slot(0, 0, 0)})),
        ERR_NOERROR);
    EXPECT_TRUE(oMap.Exists(30));

    // Key 20 is not in the map and slots 1 and 3 are free. It goes into slot 1, the lower one, and
    // the capacity stays at 4 because nothing had to grow.
    ASSERT_EQ(oMap.SetValue(20, cTestValue(IHashValueMapValue::HVT_UInt8, {2})), ERR_NOERROR);
    EXPECT_EQ(oMap.GetCapacity(), 4u);
    EXPECT_EQ(RawOf(oMap),
              Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 10, {1}),
                      Slot(1, IHashValueMapValue::HVT_UInt8, 20, {2}),
                      Slot(1, IHashValueMapValue::HVT_UInt8, 30, {3}), Slot(0, 0, 0)}));

    // Overwriting a key behind a free slot finds it, not the free slot.
    ASSERT_EQ(oMap.SetValue(30, cTestValue(IHashValueMapValue::HVT_UInt8, {4})), ERR_NOERROR);
    // Index 40 is the first value byte of slot 2, where key 30 lives. Index 50 in the next check
    // is the type byte of slot 3, and its 0 shows that this slot is still free.
    EXPECT_EQ(RawOf(oMap)[2 * 16 + 8], 4);
    EXPECT_EQ(RawOf(oMap)[3 * 16 + 2], 0);
}

TEST(HashedValueMapTest, FirstOfTwoEqualKeysWins)
{
    cTestMap oMap;
    // SetValue overwrites a key it finds, so equal keys have to be brought in as raw bytes.
    // FromRaw accepts them, and the lookup ends at the first match.
    ASSERT_EQ(FromBytes(oMap, Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 5, {1}),
                                      Slot(1, IHashValueMapValue::HVT_UInt8, 5, {2})})),
              ERR_NOERROR);
    cTestValue oRead;
    ASSERT_EQ(oMap.GetValue(5, oRead), ERR_NOERROR);
    EXPECT_EQ(oRead.m_oBytes, tBytes{1});
}

TEST(HashedValueMapTest, GetValueOfAbsentKeyLeavesTheValue)
{
    cTestMap oMap(2);
    ASSERT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Bool, {1})), ERR_NOERROR);

    cTestValue oRead(IHashValueMapValue::HVT_Int16, {9, 9});
    EXPECT_EQ(oMap.GetValue(2, oRead), ERR_NOT_FOUND);
    EXPECT_EQ(oRead.m_eType, IHashValueMapValue::HVT_Int16);
    EXPECT_EQ(oRead.m_oBytes, (tBytes{9, 9}));

    // Key 0 is an ordinary key; free slots (also keyed 0) never match.
    EXPECT_FALSE(oMap.Exists(0));
    EXPECT_EQ(oMap.GetValue(0, oRead), ERR_NOT_FOUND);
    // Stored in the second slot, this value differs from a free slot by its type byte and not by
    // its key: type 4 is what makes Exists(0) true.
    ASSERT_EQ(oMap.SetValue(0, cTestValue(IHashValueMapValue::HVT_UInt8, {6})), ERR_NOERROR);
    EXPECT_TRUE(oMap.Exists(0));
}

TEST(HashedValueMapTest, ValueSizesUpToEightBytes)
{
    // Size 0 is a valid value too, since the non-zero type keeps the slot in use. The type stays
    // UInt64 for all nine sizes, so SetValue does not measure the size against the type.
    for (tSize nSize = 0; nSize <= 8; ++nSize)
    {
        SCOPED_TRACE(nSize);
        tBytes oBytes;
        for (tSize n = 0; n < nSize; ++n)
        {
            oBytes.push_back(static_cast<tUInt8>(0xA0 + n));
        }
        // A new map for each size, so the value bytes behind a short value are still zero and
        // match the padding from Slot().
        cTestMap oMap(1);
        ASSERT_EQ(oMap.SetValue(3, cTestValue(IHashValueMapValue::HVT_UInt64, oBytes)),
                  ERR_NOERROR);
        EXPECT_EQ(RawOf(oMap),
                  Slot(static_cast<tUInt8>(nSize), IHashValueMapValue::HVT_UInt64, 3, oBytes));
        cTestValue oRead;
        ASSERT_EQ(oMap.GetValue(3, oRead), ERR_NOERROR);
        EXPECT_EQ(oRead.m_oBytes, oBytes);
    }
}

// A refused value, a throwing value and failed growth leave no trace: the
// map's bytes are exactly those from before the call.
TEST(HashedValueMapTest, FailedSetValueLeavesTheMapAsItWas)
{
    // One byte more than the 8 value bytes of a slot.
    const tBytes oNine(9, 0x5A);
    struct tCase
    {
        const char* strName;
        IHashValueMap::tHashKey nKey;
        tSize nInitialSlots;
        tBool bThrow;
        tInt32 nCode;
    };
    // Key and slot count choose the path. Key 1 is already stored, so it is overwritten; key 2
    // finds a free slot when there are 2 and has to grow the block when there is 1. A value that
    // throws gives ERR_FAILED and not ERR_MEMORY, because its nine bytes are never handed over.
    const tCase aCases[] = {
        {"overwrite with 9 bytes", 1, 2, false, ERR_MEMORY.error_code},
        {"free slot with 9 bytes", 2, 2, false, ERR_MEMORY.error_code},
        {"growth with 9 bytes", 2, 1, false, ERR_MEMORY.error_code},
        {"overwrite, value throws", 1, 2, true, ERR_FAILED.error_code},
        {"growth, value throws", 2, 1, true, ERR_FAILED.error_code},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cTestMap oMap(sCase.nInitialSlots);
        ASSERT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour)),
                  ERR_NOERROR);
        // The comparison covers the length as well: growth that was not undone would leave 32
        // bytes where there were 16.
        const tBytes oBefore = RawOf(oMap);

        cTestValue oValue(IHashValueMapValue::HVT_UInt64, oNine);
        oValue.m_bThrow = sCase.bThrow;
        tResult nResult = oMap.SetValue(sCase.nKey, oValue);
        EXPECT_EQ(nResult.GetErrorCode().value, sCase.nCode);
        EXPECT_EQ(RawOf(oMap), oBefore);
        // An exception does not leave SetValue. It comes back as a result that names the function
        // and the file and carries the exception's text in its description.
        if (sCase.bThrow)
        {
            EXPECT_STREQ(nResult.GetFunction(), "SetValue");
            EXPECT_STREQ(nResult.GetFile(), "src/libraries/base/include/vexobase/hashedvaluemap");
            EXPECT_NE(std::string(nResult.GetDescription()).find("value broke"), std::string::npos);
        }
    }
}

TEST(HashedValueMapTest, InvalidTypeIsRefused)
{
    // A slot of type 0 reads as free: storing one would lose the value or
    // drop an existing key.
    cTestMap oMap(1);
    ASSERT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour)), ERR_NOERROR);
    const tBytes oBefore = RawOf(oMap);
    EXPECT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Invalid, {1})), ERR_INVALID_TYPE);
    // The map is full, so key 2 would need growth; the comparison of bytes below also shows that
    // no slot was added.
    EXPECT_EQ(oMap.SetValue(2, cTestValue(IHashValueMapValue::HVT_Invalid, {1})), ERR_INVALID_TYPE);
    EXPECT_EQ(RawOf(oMap), oBefore);
    EXPECT_TRUE(oMap.Exists(1));
}

TEST(HashedValueMapTest, FailedGrowthIsAnnotated)
{
    cFailingMap oMap(1);
    ASSERT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour)), ERR_NOERROR);
    const tBytes oBefore = RawOf(oMap);

    // Turned on only after key 1 is stored, so the failure hits the growth for key 2 and nothing
    // before it.
    oMap.Block().m_bFailResize = true;
    tResult nResult = oMap.SetValue(2, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour));
    EXPECT_EQ(nResult, ERR_MEMORY);
    EXPECT_STREQ(nResult.GetFunction(), "SetValue");
    EXPECT_STREQ(nResult.GetFile(), "src/libraries/base/include/vexobase/hashedvaluemap");
    EXPECT_EQ(RawOf(oMap), oBefore);
    EXPECT_FALSE(oMap.Exists(2));

    // Overwriting needs no growth.
    EXPECT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Int8, {1})), ERR_NOERROR);
}

TEST(HashedValueMapTest, ValueFromASlotOfTheSameMapSurvivesGrowth)
{
    // A getter views a slot through a plain pointer, here slot 0 of the map's own block. Key 2
    // makes the one-slot map grow, which can free the memory behind that pointer, so SetValue must
    // not read the value from the old block after it is gone.
    typedef hash_value_map<cMemoryBlock, IHashValueMap>::cHashedValueGetter tGetter;
    cTestMap oMap(1);
    ASSERT_EQ(oMap.SetValue(1, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour)), ERR_NOERROR);
    // The block moves while the value's bytes are still read from it.
    ASSERT_EQ(oMap.SetValue(2, tGetter(static_cast<const tUInt8*>(oMap.GetPtr()))), ERR_NOERROR);
    // Type, size and value come from the slot that was read; the key is the one passed to
    // SetValue.
    EXPECT_EQ(RawOf(oMap), Concat({Slot(4, IHashValueMapValue::HVT_Int32, 1, s_oFour),
                                   Slot(4, IHashValueMapValue::HVT_Int32, 2, s_oFour)}));
}

TEST(HashedValueMapTest, GetterAndSetterViews)
{
    typedef hash_value_map<cMemoryBlock, IHashValueMap> tMap;
    // Three bytes under a two-byte type: the views take the size from byte 1 of the slot and do
    // not work it out from the type.
    tBytes oSlot = Slot(3, IHashValueMapValue::HVT_Int16, 9, {1, 2, 3});

    tMap::cHashedValueGetter oGetter(oSlot.data());
    EXPECT_EQ(oGetter.GetType(), IHashValueMapValue::HVT_Int16);
    cTestValue oOther(IHashValueMapValue::HVT_Int8, {1});
    // The getter is read-only. Both ways of writing through it are refused, and the slot is
    // compared afterwards to show that nothing was changed before the refusal.
    EXPECT_EQ(oGetter.Set(oOther), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oGetter.FromRaw(vexo_memory_buffer<const tVoid, tVoid>(oSlot.data(), 1)),
              ERR_NOT_SUPPORTED);
    EXPECT_EQ(oSlot, Slot(3, IHashValueMapValue::HVT_Int16, 9, {1, 2, 3}));

    tMap::cHashedValueSetter oSetter(oSlot.data());
    EXPECT_EQ(oSetter.GetSize(), 3u);
    // The setter hands out the address of byte 8 in the slot itself, not of a copy.
    EXPECT_EQ(oSetter.Get(), oSlot.data() + 8);
    const tUInt8 aNine[9] = {};
    EXPECT_EQ(oSetter.Set(aNine, 9), ERR_MEMORY);
    // A null pointer is refused only when it comes with a size. With size 0 it is a valid empty
    // value, as the call after the comparison shows.
    EXPECT_EQ(oSetter.Set(nullptr, 2), ERR_POINTER);
    EXPECT_EQ(oSlot, Slot(3, IHashValueMapValue::HVT_Int16, 9, {1, 2, 3}));
    EXPECT_EQ(oSetter.Set(nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(oSetter.GetSize(), 0u);
    // Only the size and value bytes are the setter's.
    EXPECT_EQ(oSlot, Slot(0, IHashValueMapValue::HVT_Int16, 9, {1, 2, 3}));
}

TEST(HashedValueMapTest, RawFormKeepsTrailingBytes)
{
    // 16 + 16 + 8 = 40 bytes. The capacity is 40 / 16 = 2, and the last 8 bytes belong to no slot
    // but still come back from ToRaw.
    tBytes oRaw = Concat({Slot(2, IHashValueMapValue::HVT_UInt16, 4, {7, 8}), Slot(0, 0, 0),
                          tBytes{1, 2, 3, 4, 5, 6, 7, 8}});
    ASSERT_EQ(oRaw.size(), 40u);
    cTestMap oMap;
    ASSERT_EQ(FromBytes(oMap, oRaw), ERR_NOERROR);
    EXPECT_EQ(oMap.GetCapacity(), 2u);
    EXPECT_EQ(RawOf(oMap), oRaw);

    // FromRaw of nothing empties the map.
    ASSERT_EQ(FromBytes(oMap, tBytes()), ERR_NOERROR);
    EXPECT_EQ(oMap.GetCapacity(), 0u);
    EXPECT_TRUE(oMap.IsEmpty());
}

TEST(HashedValueMapTest, ResetGoesBackToTheInitialSlots)
{
    cTestMap oMap(2);
    // Keys 1 and 2 fill the prepared slots; 3 and 4 grow the block by one slot each.
    for (IHashValueMap::tHashKey nKey = 1; nKey <= 4; ++nKey)
    {
        ASSERT_EQ(oMap.SetValue(nKey, cTestValue(IHashValueMapValue::HVT_UInt8, {1})), ERR_NOERROR);
    }
    EXPECT_EQ(oMap.GetCapacity(), 4u);
    oMap.Reset();
    EXPECT_EQ(RawOf(oMap), tBytes(32, 0));
    EXPECT_TRUE(oMap.IsEmpty());

    // Raw bytes of another size are replaced too.
    ASSERT_EQ(FromBytes(oMap, tBytes(17, 0xFF)), ERR_NOERROR);
    // The 17 bytes were one whole slot of 0xFF and one byte more. Reset has to bring the block to
    // 2 * 16 = 32 bytes and also clear the part that was there before.
    oMap.Reset();
    EXPECT_EQ(RawOf(oMap), tBytes(32, 0));
}

TEST(HashedValueMapTest, SizedConstruction)
{
    // The size here is in bytes and not in slots: 48 / 16 = 3.
    hash_value_map<cMemoryBlock, IHashValueMap> oZeroed(48, true);
    EXPECT_EQ(oZeroed.GetCapacity(), 3u);
    EXPECT_EQ(RawOf(oZeroed), tBytes(48, 0));
    EXPECT_TRUE(oZeroed.IsEmpty());

    hash_value_map<cMemoryBlock, IHashValueMap> oNone(0, true);
    EXPECT_EQ(oNone.GetCapacity(), 0u);
}

TEST(HashedValueMapTest, GetIntoTheSameLayoutCopiesTheBlock)
{
    cTestMap oSource(3);
    ASSERT_EQ(oSource.SetValue(5, cTestValue(IHashValueMapValue::HVT_Int32, s_oFour)), ERR_NOERROR);

    cTestMap oDestination(1);
    ASSERT_EQ(oDestination.SetValue(6, cTestValue(IHashValueMapValue::HVT_Int8, {1})), ERR_NOERROR);
    // Both maps report version 1, so the block is taken over whole, free slots included. What the
    // destination held is replaced and not merged: its one slot becomes three and key 6 is gone.
    ASSERT_EQ(oSource.Get(oDestination), ERR_NOERROR);
    EXPECT_EQ(oDestination.GetCapacity(), 3u);
    EXPECT_EQ(RawOf(oDestination), RawOf(oSource));
    EXPECT_FALSE(oDestination.Exists(6));

    // Into itself: nothing changes.
    const tBytes oBefore = RawOf(oSource);
    ASSERT_EQ(oSource.Get(oSource), ERR_NOERROR);
    EXPECT_EQ(RawOf(oSource), oBefore);
}

TEST(HashedValueMapTest, GetIntoAnotherLayoutStopsAtTheFirstFreeSlot)
{
    cTestMap oSource;
    ASSERT_EQ(
        FromBytes(oSource, Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 1, {1}),
                                   Slot(2, IHashValueMapValue::HVT_Int16, 2, {2, 2}), Slot(0, 0, 0),
                                   Slot(1, IHashValueMapValue::HVT_UInt8, 4, {4})})),
        ERR_NOERROR);
    // Starts without slots and grows by one for each value it is given, so two copied values make
    // two slots. Key 4 stays behind because this copy ends at a free slot, unlike Exists and
    // GetValue, which walk on past it.
    cOtherLayoutMap oDestination;
    ASSERT_EQ(oSource.Get(oDestination), ERR_NOERROR);
    EXPECT_EQ(RawOf(oDestination), Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 1, {1}),
                                           Slot(2, IHashValueMapValue::HVT_Int16, 2, {2, 2})}));
    EXPECT_FALSE(oDestination.Exists(4));
}

/// A destination that refuses its second value.
class cRefusingMap : public cOtherLayoutMap
{
public:
    tResult SetValue(const tHashKey& i_nKey, const IHashValueMapValue& i_oValue) override
    {
        // The first value goes through and the second is refused, either by a result or by an
        // exception. The count covers the whole life of the object, so each run needs a new one.
        if (++m_nCalls == 2)
        {
            if (m_bThrow)
            {
                throw std::runtime_error("destination broke");
            }
            return tResult(ERR_ACCESS_DENIED, "refused", 7, "dest", "SetValue");
        }
        return cOtherLayoutMap::SetValue(i_nKey, i_oValue);
    }

    int m_nCalls = 0;
    tBool m_bThrow = false;
};

TEST(HashedValueMapTest, GetPassesTheFirstFailureUpward)
{
    cTestMap oSource(3);
    for (IHashValueMap::tHashKey nKey = 1; nKey <= 3; ++nKey)
    {
        ASSERT_EQ(oSource.SetValue(nKey, cTestValue(IHashValueMapValue::HVT_UInt8, {1})),
                  ERR_NOERROR);
    }
    for (tBool bThrow : {false, true})
    {
        SCOPED_TRACE(bThrow);
        cRefusingMap oDestination;
        oDestination.m_bThrow = bThrow;
        tResult nResult = oSource.Get(oDestination);
        // A returned failure keeps its own code, while an exception becomes ERR_FAILED.
        EXPECT_EQ(nResult.GetErrorCode().value,
                  bThrow ? ERR_FAILED.error_code : ERR_ACCESS_DENIED.error_code);
        // The result now names Get, although the refusal itself named SetValue; the description
        // still carries the text from the destination.
        EXPECT_STREQ(nResult.GetFunction(), "Get");
        EXPECT_STREQ(nResult.GetFile(), "src/libraries/base/include/vexobase/hashedvaluemap");
        // The source holds three values, so a count of 2 shows that the third was not tried after
        // the failure.
        EXPECT_EQ(oDestination.m_nCalls, 2);
        EXPECT_NE(
            std::string(nResult.GetDescription()).find(bThrow ? "destination broke" : "refused"),
            std::string::npos);
    }
}

// Raw bytes from files and peers: whatever they hold, every operation stays
// inside the block, and a slot that claims more than 8 value bytes is never
// read as a value.
TEST(HashedValueMapTest, DamagedRawBytes)
{
    struct tCase
    {
        std::string strName;
        tBytes oRaw;
        tSize nCapacity;
        // Key of the slot with the damaged size, or 0 for none.
        IHashValueMap::tHashKey nDamagedKey;
    };
    std::vector<tCase> oCases;
    // Lengths on both sides of the slot borders: 1, 7 and 15 hold no whole slot, 17 and 31 hold
    // one, 33 and 47 hold two.
    for (tSize nLength : {1, 7, 15, 17, 31, 33, 47})
    {
        tBytes oRaw(nLength, 0);
        // Every whole slot used, so that a new key must grow the block.
        for (tSize nSlot = 0; nSlot < nLength / 16; ++nSlot)
        {
            const tBytes oSlot = Slot(8, IHashValueMapValue::HVT_UInt64,
                                      static_cast<tUInt32>(100 + nSlot), tBytes(8, 0xEE));
            std::copy(oSlot.begin(), oSlot.end(), oRaw.begin() + nSlot * 16);
        }
        // Integer division finds where the cut slot starts. For 47 it is 47 / 16 * 16 = 32, so
        // bytes 32 to 46 are filled.
        for (tSize n = nLength / 16 * 16; n < nLength; ++n)
        {
            // A cut slot that claims a type, a key and 8 bytes.
            oRaw[n] = (n % 16 == 1) ? 8 : 0xFF;
        }
        oCases.push_back({"length " + std::to_string(nLength), oRaw, nLength / 16, 0});
    }
    // Every size byte above the limit of 8. The counter is an int because a one-byte counter would
    // wrap from 255 to 0 and the loop would not end.
    for (int nSize = 9; nSize <= 255; ++nSize)
    {
        oCases.push_back(
            {"size byte " + std::to_string(nSize),
             Slot(static_cast<tUInt8>(nSize), IHashValueMapValue::HVT_UInt64, 42, tBytes(8, 0xCD)),
             1, 42});
    }
    // The damaged slot as the last bytes of a longer block, and cut short.
    oCases.push_back({"damaged last slot",
                      Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 1, {1}),
                              Slot(255, IHashValueMapValue::HVT_UInt8, 42)}),
                      2, 42});
    tBytes oCut = Concat({Slot(1, IHashValueMapValue::HVT_UInt8, 1, {1}),
                          Slot(8, IHashValueMapValue::HVT_UInt8, 2, tBytes(8, 0xAB))});
    // Of the 32 bytes 24 remain: the first slot and the 8 header bytes of the second, whose value
    // is cut off completely.
    oCut.resize(24);
    oCases.push_back({"truncated second slot", oCut, 1, 0});
    // Size 2 is within the limit, so this slot does not count as damaged; its type, version and
    // reserved byte do not stop it from being loaded or copied.
    oCases.push_back({"unknown type, other version", Slot(2, 200, 5, {1, 2}, 9, 0x77), 1, 0});

    for (const tCase& sCase : oCases)
    {
        SCOPED_TRACE(sCase.strName);
        cTestMap oMap;
        // Loading does not judge the contents. A bad size is accepted here and reported only when
        // the slot is read as a value.
        ASSERT_EQ(FromBytes(oMap, sCase.oRaw), ERR_NOERROR);
        EXPECT_EQ(oMap.GetCapacity(), sCase.nCapacity);
        EXPECT_EQ(RawOf(oMap), sCase.oRaw);
        // The 0xFF filling gives a cut slot of 8 bytes or more this very key, so a walk that
        // rounded the slot count up would find it.
        EXPECT_FALSE(oMap.Exists(0xFFFFFFFF));
        // A cut slot is no slot.
        EXPECT_FALSE(oMap.Exists(2));

        if (sCase.nDamagedKey != 0)
        {
            // Exists does not look at the size, so the damaged slot counts as present; GetValue is
            // the one that refuses it, and it leaves the prefilled value alone.
            ASSERT_TRUE(oMap.Exists(sCase.nDamagedKey));
            cTestValue oRead(IHashValueMapValue::HVT_Int8, {3});
            EXPECT_EQ(oMap.GetValue(sCase.nDamagedKey, oRead), ERR_OUT_OF_RANGE);
            EXPECT_EQ(oRead.m_eType, IHashValueMapValue::HVT_Int8);
            EXPECT_EQ(oRead.m_oBytes, tBytes{3});

            // A copy of another layout meets the damaged slot and says so.
            cOtherLayoutMap oOther;
            EXPECT_EQ(oMap.Get(oOther), ERR_OUT_OF_RANGE);
            EXPECT_FALSE(oOther.Exists(sCase.nDamagedKey));
        }
        else if (sCase.nCapacity != 0)
        {
            cOtherLayoutMap oOther;
            EXPECT_EQ(oMap.Get(oOther), ERR_NOERROR);
        }

        // A copy of the same layout is byte-exact, damage and all.
        cTestMap oCopy;
        ASSERT_EQ(oMap.Get(oCopy), ERR_NOERROR);
        EXPECT_EQ(RawOf(oCopy), sCase.oRaw);

        // Growth adds one whole slot after the last whole one; trailing bytes
        // of a cut slot do not leak into it.
        ASSERT_EQ(oMap.SetValue(1000, cTestValue(IHashValueMapValue::HVT_UInt16, {1, 2})),
                  ERR_NOERROR);
        const tBytes oAfter = RawOf(oMap);
        // For a length of 47 the capacity was 2, so the block becomes 3 * 16 = 48 bytes, and the
        // new slot covers the 15 bytes of the cut one. It must be written in full: the value {1,
        // 2} has to be followed by six zeros and not by the old 0xFF.
        ASSERT_EQ(oAfter.size(), (sCase.nCapacity + 1) * 16);
        EXPECT_EQ(tBytes(oAfter.end() - 16, oAfter.end()),
                  Slot(2, IHashValueMapValue::HVT_UInt16, 1000, {1, 2}));
        // The whole slots in front keep their bytes through the growth, a wrong size byte
        // included.
        EXPECT_EQ(tBytes(oAfter.begin(), oAfter.begin() + sCase.nCapacity * 16),
                  tBytes(sCase.oRaw.begin(), sCase.oRaw.begin() + sCase.nCapacity * 16));

        // Overwriting the damaged slot repairs it.
        if (sCase.nDamagedKey != 0)
        {
            // The slot is found by its key, and the new value puts size 1 in place of the bad one,
            // so GetValue accepts it again.
            ASSERT_EQ(
                oMap.SetValue(sCase.nDamagedKey, cTestValue(IHashValueMapValue::HVT_Int8, {9})),
                ERR_NOERROR);
            cTestValue oRead;
            ASSERT_EQ(oMap.GetValue(sCase.nDamagedKey, oRead), ERR_NOERROR);
            EXPECT_EQ(oRead.m_oBytes, tBytes{9});
        }
    }
}

} // namespace
