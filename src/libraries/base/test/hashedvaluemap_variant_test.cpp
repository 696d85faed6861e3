// Variants stored in and read from a hashed value map: every storable type
// round trip with its raw bytes, refused types, damaged entries, bytes taken
// from outside, and the key of a name.
#include <vexobase/hashedvaluemap_variant.h>

#include <vexobase/hashedvaluemap.h>
#include <vexobase/vexo_memory.h>

#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/variant.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using vexo::base::ant::create_hash_value_key;
using vexo::base::ant::cVariantGetter;
using vexo::base::ant::cVariantSetter;
using vexo::base::ant::get_hash_value;
using vexo::base::ant::hash_value_map;
using vexo::base::ant::IHashValueMap;
using vexo::base::ant::IHashValueMapValue;
using vexo::base::ant::IRawMemory;
using vexo::base::ant::set_hash_value;
using vexo::base::ant::tHashValueStorageType;
using vexo::base::ant::variant_setter;
using vexo::base::ant::vexo_memory_buffer;
using vexo_util::cMemoryBlock;
using vexo_util::cVariant;

namespace
{

typedef std::vector<tUInt8> tBytes;

// Gives the tests a map with a chosen slot count and a view of its raw block, so that what was
// stored can be checked without going through the read functions under test.
class cMap : public hash_value_map<cMemoryBlock, IHashValueMap>
{
public:
    explicit cMap(tSize nSlots = 2)
    {
        // The count is set before Reset() so that the reset works from it; tests that pass 1 rely
        // on starting with a single slot.
        m_nInitialSlotCount = nSlots;
        Reset();
    }

    // Copies the whole capacity, unused slots included, so two snapshots differ if a byte changed
    // or if the map grew. The copy stays valid when the map changes later.
    tBytes Block() const
    {
        const auto* pBytes = static_cast<const tUInt8*>(GetPtr());
        return tBytes(pBytes, pBytes + GetCapacity() * sizeof(tHashValueStorageType));
    }

    /// The value bytes of the slot that holds @p nKey.
    tBytes ValueBytes(tUInt32 nKey) const
    {
        const tBytes oBlock = Block();
        for (tSize nSlot = 0; nSlot < GetCapacity(); ++nSlot)
        {
            // The slot is copied into a local struct because a byte buffer gives no promise of the
            // struct's alignment.
            tHashValueStorageType sSlot;
            std::memcpy(&sSlot, oBlock.data() + nSlot * sizeof(sSlot), sizeof(sSlot));
            // Type 0 marks an unused slot. Without this check, the zeroed key of an unused slot
            // would match a search for key 0.
            if (sSlot.ui8Type != 0 && sSlot.ui32Key == nKey)
            {
                // The stored size is used as it stands, so call this for entries whose size fits
                // the 8 value bytes. A key that is not found gives an empty vector.
                return tBytes(sSlot.aui8Value, sSlot.aui8Value + sSlot.ui8Size);
            }
        }
        return tBytes();
    }
};

/// A map made from raw bytes of one slot.
void load_slot(cMap& oMap, tUInt8 ui8Type, tUInt8 ui8Size, tUInt32 nKey, const tBytes& oValue)
{
    // Builds the slot by hand because set_hash_value would not write the mismatched entries that
    // the tests need. Size is at byte 1, type at byte 2, the key at bytes 4 to 7 and the value
    // from byte 8; what is not filled stays zero.
    tUInt8 aSlot[sizeof(tHashValueStorageType)] = {};
    aSlot[0] = 1;
    aSlot[1] = ui8Size;
    aSlot[2] = ui8Type;
    std::memcpy(aSlot + 4, &nKey, sizeof(nKey));
    // At most 8 value bytes are copied, whatever ui8Size claims, so a slot can state a size of 9
    // without this copy overrunning the array.
    std::memcpy(aSlot + 8, oValue.data(), std::min<size_t>(oValue.size(), 8));
    ASSERT_TRUE(oMap.FromRaw(vexo_memory_buffer<const tVoid, tVoid>(aSlot, sizeof(aSlot))).IsOk());
}

struct tRoundTrip
{
    const char* strName;
    cVariant oValue;
    vexo_util::tVariantType eType;
    tBytes oRaw;
};

TEST(HashedValueMapVariant, EveryStorableTypeComesBackWithItsTypeAndLittleEndianBytes)
{
    // The expected bytes are written out by hand, lowest byte first: int16 -2 is 0xFFFE and gives
    // FE FF, float32 1.0 is 0x3F800000 and gives 00 00 80 3F, and float64 -2.0 has just its top
    // byte set, to C0.
    const std::vector<tRoundTrip> vecCases = {
        {"bool", cVariant(true), vexo_util::VT_Bool, {1}},
        {"int8", cVariant(tInt8(-2)), vexo_util::VT_Int8, {0xFE}},
        {"uint8", cVariant(tUInt8(200)), vexo_util::VT_UInt8, {200}},
        {"int16", cVariant(tInt16(-2)), vexo_util::VT_Int16, {0xFE, 0xFF}},
        {"uint16", cVariant(tUInt16(0x1234)), vexo_util::VT_UInt16, {0x34, 0x12}},
        {"int32", cVariant(tInt32(5)), vexo_util::VT_Int32, {5, 0, 0, 0}},
        {"uint32", cVariant(tUInt32(0xA1B2C3D4)), vexo_util::VT_UInt32, {0xD4, 0xC3, 0xB2, 0xA1}},
        {"int64", cVariant(tInt64(-1)), vexo_util::VT_Int64, tBytes(8, 0xFF)},
        {"uint64",
         cVariant(tUInt64(0x0102030405060708ULL)),
         vexo_util::VT_UInt64,
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"float32", cVariant(tFloat32(1.0f)), vexo_util::VT_Float32, {0, 0, 0x80, 0x3F}},
        {"float64", cVariant(tFloat64(-2.0)), vexo_util::VT_Float64, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
    };
    for (const tRoundTrip& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cMap oMap;
        const tUInt32 nKey = create_hash_value_key(sCase.strName);
        ASSERT_TRUE(set_hash_value(oMap, nKey, sCase.oValue).IsOk());
        // The raw bytes are compared before reading back, since a byte order mistake made in both
        // writing and reading would cancel out in the round trip.
        EXPECT_EQ(oMap.ValueBytes(nKey), sCase.oRaw);
        const cVariant oRead = get_hash_value(oMap, nKey, cVariant());
        // Checked apart from the value, so the test does not depend on how operator== treats
        // variants of different types.
        EXPECT_EQ(oRead.GetType(), sCase.eType);
        EXPECT_TRUE(oRead == sCase.oValue);
    }
}

TEST(HashedValueMapVariant, FloatBitsSurviveExactly)
{
    cMap oMap;
    // The next double after 1.0 differs from it in the lowest mantissa bit, which a detour through
    // float32 would lose.
    const tFloat64 f64Value = std::nextafter(1.0, 2.0);
    ASSERT_TRUE(set_hash_value(oMap, 9, cVariant(f64Value)).IsOk());
    const tFloat64 f64Read = get_hash_value(oMap, 9, cVariant()).GetFloat64();
    EXPECT_EQ(std::memcmp(&f64Read, &f64Value, sizeof(f64Value)), 0);

    const tFloat32 f32NaN = std::numeric_limits<tFloat32>::quiet_NaN();
    ASSERT_TRUE(set_hash_value(oMap, 10, cVariant(f32NaN)).IsOk());
    // NaN is unequal to itself, so a comparison with the stored value would fail even after a
    // perfect round trip.
    EXPECT_TRUE(std::isnan(get_hash_value(oMap, 10, cVariant()).GetFloat32()));
}

TEST(HashedValueMapVariant, ReplacesTheValueOfAKeyAndItsType)
{
    // With one slot, a second entry for key 3 would have to enlarge the map. A capacity still at 1
    // shows that the slot was reused, although the value shrank from four bytes to one.
    cMap oMap(1);
    ASSERT_TRUE(set_hash_value(oMap, 3, cVariant(tInt32(5))).IsOk());
    ASSERT_TRUE(set_hash_value(oMap, 3, cVariant(tUInt8(7))).IsOk());
    EXPECT_EQ(oMap.GetCapacity(), 1u);
    const cVariant oRead = get_hash_value(oMap, 3, cVariant());
    EXPECT_EQ(oRead.GetType(), vexo_util::VT_UInt8);
    EXPECT_EQ(oRead.GetUInt8(), 7);
}

TEST(HashedValueMapVariant, UnstorableValuesAreRefusedAndTheMapIsUntouched)
{
    const tInt32 aElements[] = {1, 2};
    cVariant oArray;
    oArray.Set(aElements, 2);
    cVariant oNull;
    const std::vector<std::pair<const char*, cVariant>> vecCases = {
        {"empty", cVariant()}, {"text", cVariant("text")}, {"array", oArray}};
    for (const auto& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.first);
        // The single slot is taken by key 4, so the two refused calls cover both paths: replacing
        // an existing entry, and adding key 5, for which the map would have to grow.
        cMap oMap(1);
        ASSERT_TRUE(set_hash_value(oMap, 4, cVariant(tInt32(1))).IsOk());
        const tBytes oBefore = oMap.Block();
        EXPECT_EQ(set_hash_value(oMap, 4, oCase.second), ERR_INVALID_TYPE);
        EXPECT_EQ(set_hash_value(oMap, 5, oCase.second), ERR_INVALID_TYPE);
        EXPECT_EQ(oMap.Block(), oBefore);
    }
}

TEST(HashedValueMapVariant, MissingKeysAndUnreadableEntriesGiveTheDefault)
{
    cMap oMap;
    // The default may be of a type the map refuses to store, such as text, because it is handed
    // back and not written.
    EXPECT_EQ(get_hash_value(oMap, 77, cVariant("fallback")).GetString(), "fallback");
    EXPECT_EQ(get_hash_value(oMap, 77, cVariant()).GetType(), vexo_util::VT_Empty);

    struct tDamaged
    {
        const char* strName;
        tUInt8 ui8Type;
        tUInt8 ui8Size;
    };
    // The first two cases pair a known type with a wrong size, one too short and one too long. The
    // next three use type codes that must not be readable, and the last claims 9 bytes where a
    // slot holds 8.
    const std::vector<tDamaged> vecCases = {
        {"int32 with 2 bytes", IHashValueMapValue::HVT_Int32, 2},
        {"uint16 with 8 bytes", IHashValueMapValue::HVT_UInt16, 8},
        {"text code 11", 11, 4},
        {"code 1", 1, 1},
        {"code 200", 200, 1},
        {"size above a slot", IHashValueMapValue::HVT_Int64, 9},
    };
    for (const tDamaged& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cMap oDamaged;
        // All value bytes are 1, so an entry that was read in spite of its damage would not give
        // the default of -9.
        load_slot(oDamaged, sCase.ui8Type, sCase.ui8Size, 42, tBytes(8, 1));
        EXPECT_EQ(get_hash_value(oDamaged, 42, cVariant(tInt8(-9))).GetInt8(), -9);
    }
}

TEST(HashedValueMapVariant, AStoredBoolByteOtherThanZeroOrOneReadsTrue)
{
    for (const tUInt8 ui8Byte : {tUInt8(0), tUInt8(1), tUInt8(2), tUInt8(0x80), tUInt8(0xFF)})
    {
        SCOPED_TRACE(static_cast<int>(ui8Byte));
        cMap oMap;
        // Loaded as raw bytes because storing a bool variant would not produce values such as 2 or
        // 0x80.
        load_slot(oMap, IHashValueMapValue::HVT_Bool, 1, 6, tBytes{ui8Byte});
        const cVariant oRead = get_hash_value(oMap, 6, cVariant());
        ASSERT_EQ(oRead.GetType(), vexo_util::VT_Bool);
        EXPECT_EQ(oRead.GetBool(), ui8Byte != 0);
    }
}

TEST(HashedValueMapVariant, TheAdaptersCheckSizesPointersAndTypes)
{
    cVariant oTarget(tInt32(3));
    variant_setter<tInt16> oSetter(&oTarget, nullptr);
    const tInt16 i16Value = 9;
    // The size must be compared before the copy: i16Value has 2 bytes, and taking 4 would read
    // past it.
    EXPECT_EQ(oSetter.Set(&i16Value, 4), ERR_MEMORY);
    // The size is right for tInt16 here, so the null pointer alone causes the refusal.
    EXPECT_EQ(oSetter.Set(nullptr, 2), ERR_POINTER);
    // Both refusals must leave the target with its first type and value.
    EXPECT_EQ(oTarget.GetInt32(), 3);
    EXPECT_EQ(oSetter.GetSize(), 0u);
    EXPECT_EQ(oSetter.Get(), nullptr);
    EXPECT_TRUE(oSetter.Set(&i16Value, 2).IsOk());
    EXPECT_EQ(oTarget.GetType(), vexo_util::VT_Int16);
    EXPECT_EQ(oTarget.GetInt16(), 9);

    cVariantGetter oGetter(oTarget);
    EXPECT_EQ(oGetter.GetType(), IHashValueMapValue::HVT_Int16);
    EXPECT_EQ(oGetter.FromRaw(vexo_memory_buffer<const tVoid, tVoid>(nullptr, 0)),
              ERR_NOT_SUPPORTED);

    // The setter already reports its type at this point, but the map refuses it until
    // ValidateAndSwap() has succeeded; the refused attempt must not leave an entry behind.
    cVariantSetter oUnchecked(cVariant(tInt32(1)));
    EXPECT_EQ(oUnchecked.GetType(), IHashValueMapValue::HVT_Int32);
    cMap oMap;
    EXPECT_EQ(oMap.SetValue(1, oUnchecked), ERR_INVALID_TYPE);
    EXPECT_TRUE(oMap.IsEmpty());
    EXPECT_TRUE(oUnchecked.ValidateAndSwap().IsOk());
    EXPECT_TRUE(oMap.SetValue(1, oUnchecked).IsOk());
    EXPECT_EQ(oUnchecked.Set(oUnchecked), ERR_NOT_SUPPORTED);
}

TEST(HashedValueMapVariant, KeysAreTheCityHash32OfTheName)
{
    // Fixed numbers pin the hash function down. Entries are found by key, so a different function
    // would no longer find the values in blocks written earlier.
    EXPECT_EQ(create_hash_value_key("Counter"), 0x62F34C79u);
    EXPECT_EQ(create_hash_value_key("DeviceOriginalTime"), 0x6E5A0692u);
    EXPECT_EQ(create_hash_value_key("Counter"), create_hash_value_key("Counter"));
    EXPECT_EQ(create_hash_value_key(""), 0xDC56D17Au);
    // A null name is accepted and gives the same key as an empty one.
    EXPECT_EQ(create_hash_value_key(nullptr), create_hash_value_key(""));
}

} // namespace
