/*
 * Checks the codec factory and the codecs and decoders it makes for samples. A factory is built
 * from a structure, a DDL text or a stream type and flattens the struct into numbered elements,
 * addressed by index or by a path such as s.y or arr[1]. Values go into a sample through a codec
 * and come back through a decoder, and some tests also look at the buffer behind the sample. An
 * unknown name throws in the lookups and when writing, but gives an empty value when reading.
 */
#include <vexomediadescription.h>

#include "support/md_test_types.h"
#include "support/thrown_result.h"

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/object_ptr_locked.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace vexo::mediadescription;
using namespace vexo_mediadescription_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ISample;
using vexo_util::cVariant;

namespace
{

object_ptr<ISample> new_sample()
{
    return make_object_ptr<vexo::streaming::ant::cSample>();
}

// Returns 0 both when the lock fails and when it yields no buffer, so 0 does not tell the two
// apart. The shared lock ends on return.
tSize buffer_size(const ISample& oSample)
{
    vexo::dava::ant::object_ptr_shared_locked<const vexo::streaming::ant::ISampleBuffer> pBuffer;
    return oSample.Lock(pBuffer).IsOk() && pBuffer ? pBuffer->GetSize() : 0;
}

} // namespace

TEST(SampleCodec, ElementNamesAndLookups)
{
    const flash::cSampleCodecFactory oFactory(sample_structure());
    ASSERT_TRUE(oFactory.IsValid().IsOk());
    // Nested structs are flattened in the order of declaration, so gear takes index 3 and arr
    // starts at 4. A struct or array is found by the index of its first element, hence 1 for s and
    // 4 for arr, and an empty name gives 0.
    const char* aNames[] = {"a", "s.x", "s.y", "gear", "arr[0]", "arr[1]", "arr[2]"};
    ASSERT_EQ(oFactory.GetStaticElementCount(), 7u);
    for (tSize n = 0; n < 7; ++n)
    {
        EXPECT_EQ(std::string(oFactory.GetStaticElement(n)->strName.GetPtr()), aNames[n]);
    }
    EXPECT_EQ(oFactory.FindIndex("s.y"), 2u);
    EXPECT_EQ(oFactory.FindIndex("arr[1]"), 5u);
    EXPECT_EQ(oFactory.FindStructIndex("s"), 1u);
    EXPECT_EQ(oFactory.FindArrayIndex("arr"), 4u);
    EXPECT_EQ(oFactory.FindStructIndex(""), 0u);
    EXPECT_EQ(oFactory.FindArrayIndex(""), 0u);

    struct tCase
    {
        const char* strTrace;
        std::function<tVoid()> fnLookup;
        const char* strMessage;
    };
    // Each name exists in the structure, but as another kind: s is a struct and neither an element
    // nor an array, and s.x is an element and not a struct.
    const tCase aCases[] = {
        {"element", [&] { oFactory.FindIndex("s"); }, "Unable to find index of element 's'."},
        {"array", [&] { oFactory.FindArrayIndex("s"); }, "Unable to find index of array 's'."},
        {"struct", [&] { oFactory.FindStructIndex("s.x"); }, "Unable to find index of struct 's.x'."},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTrace);
        const tResult oThrown = thrown_by(oCase.fnLookup);
        EXPECT_EQ(Code(oThrown), Code(ERR_NOT_FOUND));
        EXPECT_NE(Text(oThrown).find(oCase.strMessage), std::string::npos) << Text(oThrown);
    }
    EXPECT_EQ(Code(thrown_by([&] { oFactory.GetStaticElement(7); })), Code(ERR_INVALID_INDEX));
}

TEST(SampleCodec, TheLookupsOfTheNamingExample)
{
    const auto pInt = plain("tUInt32", 4, 4);
    structure<void> oInner("tS", 0);
    oInner.Add("x", 1, 0, -1, true, pInt);
    oInner.Add("y", 1, 0, -1, true, pInt);
    structure<void> oOuter("tExample", 0);
    oOuter.Add("a", 1, 0, -1, true, pInt);
    oOuter.Add("s", oInner);
    oOuter.Add("arr", 3, 0, -1, true, pInt);
    // No element stands between s and arr here, so the order is a, s.x, s.y, arr[0], arr[1],
    // arr[2] and the array starts at 3.
    const flash::cSampleCodecFactory oFactory(oOuter);
    EXPECT_EQ(oFactory.FindIndex("s.y"), 2u);
    EXPECT_EQ(oFactory.FindIndex("arr[1]"), 4u);
    EXPECT_EQ(oFactory.FindStructIndex("s"), 1u);
    EXPECT_EQ(oFactory.FindArrayIndex("arr"), 3u);
}

TEST(SampleCodec, StructLookupsNeedTheDot)
{
    const auto pInt = plain("tUInt32", 4, 4);
    structure<void> oInner("tInner", 0);
    oInner.Add("v", 1, 0, -1, true, pInt);
    structure<void> oOuter("tOuter", 0);
    // s10 is declared before s1, so s10.v has index 0. A search for the bare prefix s1 would stop
    // there, while one that includes the dot finds s1.v at index 1.
    oOuter.Add("s10", oInner).Add("s1", oInner).Add("one", 1, 0, -1, true, pInt);
    const flash::cSampleCodecFactory oFactory(oOuter);
    EXPECT_EQ(oFactory.FindStructIndex("s1"), 1u);
    EXPECT_EQ(oFactory.FindIndex("one"), 2u);
    EXPECT_EQ(Code(thrown_by([&] { oFactory.FindArrayIndex("one"); })), Code(ERR_NOT_FOUND))
        << "a one-element array has no bracketed index";
}

TEST(SampleCodec, WritesAndReadsSamples)
{
    const flash::cSampleCodecFactory oFactory(sample_structure());
    const object_ptr<ISample> pSample = new_sample();
    {
        ant::cSampleCodec oCodec = oFactory.MakeCodecFor(*pSample, vexo_ddl::deserialized);
        ASSERT_TRUE(oCodec.IsValid().IsOk());
        oCodec.SetElementValue("a", cVariant(tUInt32(11)));
        oCodec.SetElementValue("s.y", cVariant(tUInt32(22)));
        oCodec.SetElementValue("gear", cVariant(tInt16(3)));
        oCodec.SetElementValue("arr[2]", cVariant(tUInt32(33)));
        const tResult oThrown = thrown_by([&] { oCodec.SetElementValue("nope", cVariant(tUInt32(1))); });
        EXPECT_EQ(Code(oThrown), Code(ERR_NOT_FOUND));
    }
    EXPECT_EQ(buffer_size(*pSample), oFactory.GetStaticBufferSize(vexo_ddl::deserialized));

    const ant::cSampleDecoder oDecoder = oFactory.MakeDecoderFor(*pSample);
    ASSERT_TRUE(oDecoder.IsValid().IsOk());
    EXPECT_EQ(oDecoder.GetElementValue("a").GetUInt32(), 11u);
    EXPECT_EQ(oDecoder.GetElementValue(tSize(2)).GetUInt32(), 22u);
    EXPECT_EQ(oDecoder.GetElementValue("arr[2]").GetUInt32(), 33u);
    EXPECT_EQ(std::string(oDecoder.GetElementValueString("gear").GetPtr()), "drive");
    EXPECT_EQ(std::string(oDecoder.GetElementValueString(tSize(0)).GetPtr()), "11");
    EXPECT_TRUE(oDecoder.GetElementValue("nope").IsEmpty());
    EXPECT_TRUE(oDecoder.GetElementValueString("nope").IsEmpty());
    EXPECT_EQ(std::string(oDecoder.GetElement(3)->strName.GetPtr()), "gear");
    // An index past the end is handled in two ways: GetElement throws, while GetElementValue
    // returns a variant that reads as 0.
    EXPECT_EQ(Code(thrown_by([&] { oDecoder.GetElement(70); })), Code(ERR_INVALID_INDEX));
    EXPECT_EQ(oDecoder.GetElementValue(tSize(70)).GetInt32(), 0);
}

TEST(SampleCodec, EnumValuesWithoutNamePrintAsNumbers)
{
    const flash::cSampleCodecFactory oFactory(sample_structure());
    const object_ptr<ISample> pSample = new_sample();
    // The codec is a temporary that ends with this statement, before the decoder is made. tGear
    // defines 0 and 3, so 9 has no name to print.
    oFactory.MakeStaticCodecFor(*pSample, vexo_ddl::deserialized).SetElementValue("gear", cVariant(tInt16(9)));
    EXPECT_EQ(std::string(oFactory.MakeStaticDecoderFor(*pSample).GetElementValueString("gear").GetPtr()), "9");
}

TEST(SampleCodec, SamplesWithoutBufferAndSerializedCodecs)
{
    const flash::cSampleCodecFactory oFactory("tPadded", padded_ddl("tPadded", 4).c_str());
    ASSERT_TRUE(oFactory.IsValid().IsOk());
    // In memory u takes byte 0 and v is aligned to 4, so v fills bytes 4 to 7 and the size is 8.
    // Serialized, v follows at byte 1 and the size is 1 + 4 = 5.
    ASSERT_EQ(oFactory.GetStaticBufferSize(vexo_ddl::deserialized), 8u);
    ASSERT_EQ(oFactory.GetStaticBufferSize(vexo_ddl::serialized), 5u);

    const object_ptr<ISample> pEmpty = new_sample();
    // Without a buffer the decoder reports itself as invalid, yet reading a value does not throw
    // but gives an Int32 zero.
    const ant::cSampleDecoder oDecoder = oFactory.MakeDecoderFor(*pEmpty);
    EXPECT_TRUE(oDecoder.IsValid().IsFailed());
    EXPECT_EQ(oDecoder.GetElementValue(tSize(0)).GetType(), vexo_util::VT_Int32);
    EXPECT_EQ(oDecoder.GetElementValue(tSize(0)).GetInt32(), 0);

    const object_ptr<ISample> pSample = new_sample();
    {
        ant::cSampleCodec oCodec = oFactory.MakeCodecFor(*pSample, vexo_ddl::serialized);
        ASSERT_TRUE(oCodec.IsValid().IsOk());
        oCodec.SetElementValue("v", cVariant(tUInt32(0x01020304)));
    }
    EXPECT_EQ(buffer_size(*pSample), 8u) << "the deserialized static size is asked for";
    vexo::dava::ant::object_ptr_shared_locked<const vexo::streaming::ant::ISampleBuffer> pBuffer;
    ASSERT_TRUE(pSample->Lock(pBuffer).IsOk());
    tUInt32 nPacked = 0;
    // The serialized v starts at byte 1, which is not aligned for a tUInt32, so its bytes are
    // copied instead of read through a cast pointer. The DDL text declares little-endian order, so
    // the comparison presumes a little-endian host.
    std::memcpy(&nPacked, static_cast<const tUInt8*>(pBuffer->GetPtr()) + 1, 4);
    EXPECT_EQ(nPacked, 0x01020304u);
}

TEST(SampleCodec, FlashFactoriesThrowOnlyForDescriptions)
{
    // A struct name that the text does not contain does not throw: the constructor keeps the error
    // for IsValid. A stream type whose description cannot be read throws, as the next cases show.
    const flash::cSampleCodecFactory oMissing("tNone", padded_ddl("tPadded", 4).c_str());
    EXPECT_EQ(Code(oMissing.IsValid()), Code(ERR_NOT_FOUND));

    const object_ptr<vexo::streaming::ant::IStreamType> pAnonymous =
        make_object_ptr<vexo::streaming::ant::cStreamType>(vexo::streaming::ant::stream_meta_type_anonymous());
    object_ptr<vexo::base::ant::IProperties> pProperties;
    ASSERT_TRUE(pAnonymous->GetConfig(pProperties).IsOk());
    flash::set_media_description_properties(*pProperties, "tS", "", vexo_ddl::deserialized);
    tResult oThrown = thrown_by([&] { flash::cSampleCodecFactory oFactory(*pAnonymous); });
    EXPECT_EQ(Code(oThrown), Code(ERR_INVALID_TYPE));
    EXPECT_NE(Text(oThrown).find("md definitions is empty"), std::string::npos);

    // The braces matter: with parentheses this would declare a function instead of constructing a
    // factory.
    oThrown = thrown_by([] { flash::cSampleCodecFactory oFactory{object_ptr<const vexo::streaming::ant::IStreamType>()}; });
    EXPECT_EQ(Code(oThrown), Code(ERR_POINTER));

    const object_ptr<const vexo::streaming::ant::IStreamType> pSerialized = [] {
        object_ptr<vexo::streaming::ant::IStreamType> pType;
        ant::create_vexo_default_stream_type("tPadded", padded_ddl("tPadded", 4).c_str(), pType, vexo_ddl::serialized);
        return object_ptr<const vexo::streaming::ant::IStreamType>(pType);
    }();
    const flash::cSampleCodecFactory oFromType(pSerialized);
    EXPECT_EQ(oFromType.GetDefaultDataRepresentation(), vexo_ddl::serialized);
}

TEST(SampleCodec, PrintedTextReproducesTheBuilderOffsets)
{
    const auto pByte = plain("tUInt8", 1, 1);
    const auto pInt = plain("tUInt32", 4, 4);
    const auto pWide = plain("tFloat64", 8, 8);
    structure<void> oInner("tInner", 0);
    oInner.Add("flag", 1, 0, -1, true, pByte);
    oInner.Add("wide", 1, 0, -1, false, pWide);
    structure<void> oOuter("tOuter", 0);
    oOuter.Add("a", 1, 0, -1, true, pByte);
    oOuter.Add("b", 1, 0, -1, true, pInt);
    oOuter.Add("c", 1, 4, -1, true, pByte);
    oOuter.Add("inner", oInner, 2);
    oOuter.Add("tail", 3, 2, -1, true, pByte);

    const flash::cSampleCodecFactory oFactory(oOuter);
    // The decoder gets no data, because the test reads the layout and no values. The qualified
    // name picks the base class version, which takes a pointer and a size.
    const vexo_ddl::cStaticDecoder oLayout = oFactory.vexo_ddl::cCodecFactory::MakeStaticDecoderFor(nullptr, 0);
    struct tExpected
    {
        const char* strName;
        tSize nOffset;
        tSize nSerialized;
    };
    // In memory the tFloat64 aligns inner to 8, so after c at byte 8 it starts at 16. Each item
    // takes 16 bytes, which puts the second at 32 and tail at 48. Serialized, an item's elements
    // take 1 + 8 = 9 bytes, so the items start at 6 and 15, but tail starts at 6 + 2 * 16 = 38.
    const tExpected aExpected[] = {{"a", 0, 0},       {"b", 4, 1},           {"c", 8, 5},          {"inner[0].flag", 16, 6},
                                   {"inner[0].wide", 24, 7}, {"inner[1].flag", 32, 15}, {"inner[1].wide", 40, 16},
                                   {"tail[0]", 48, 38}, {"tail[1]", 49, 39}, {"tail[2]", 50, 40}};
    ASSERT_EQ(oLayout.GetElementCount(), std::size(aExpected));
    for (tSize n = 0; n < std::size(aExpected); ++n)
    {
        SCOPED_TRACE(aExpected[n].strName);
        const vexo_ddl::tStructLayoutElement* pElement = oLayout.GetLayoutElement(n);
        EXPECT_EQ(std::string(pElement->strName.GetPtr()), aExpected[n].strName);
        // The layout counts in bits and the table in bytes: b at byte 4 is expected at bit 32.
        EXPECT_EQ(pElement->sDeserialized.nBitOffset, aExpected[n].nOffset * 8);
        EXPECT_EQ(pElement->sSerialized.nBitOffset, aExpected[n].nSerialized * 8);
    }
    EXPECT_EQ(oFactory.GetStaticBufferSize(vexo_ddl::deserialized), oOuter.GetSize());
    // A nested member takes its memory size in the packed form too.
    EXPECT_EQ(oFactory.GetStaticBufferSize(vexo_ddl::serialized), 41u);
}
