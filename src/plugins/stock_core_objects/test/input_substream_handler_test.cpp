// One described input turned into numbered output substreams: the plain
// types of the value types, the numbering of plain, struct and array
// substreams, the copied bytes and the failures.
#include <vexostockcoreobjects/input_substream_handler.h>

#include "support/ddl_fixtures.h"
#include "support/log_capture.h"
#include "support/result_code.h"

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace stock_ddl_test;
using vexo::stock_core_objects::cInputSubstreamHandler;
using vexo::stock_core_objects::cResolvedDescription;
using vexo_streaming_test::code;
using vexo_util::cVariant;
typedef vexo::streaming::hollow::stream_meta_type_substreams tSubStreamsMeta;
// Element indexes as (first, end), one pair per struct or array substream in id order. The end is
// exclusive and 0 stands for the end of the data: {0, 2} covers elements 0 and 1, {2, 0} runs from
// element 2 to the last byte.
typedef std::vector<std::pair<tUInt64, tUInt64>> tRanges;

/// (code, description) of what @p fnCall throws; (0, "") when nothing.
std::pair<tInt32, std::string> thrown(const std::function<void()>& fnCall)
{
    // An exception of another type than tResult is not turned into a pair; it leaves the helper
    // and fails the running test.
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return {code(oResult), oResult.GetDescription()};
    }
    return {0, ""};
}

// A handler with the list it was built on. The list is shared, so what the constructor adds to it
// can be read back through Output() once build() returns.
struct tBuilt
{
    std::unique_ptr<cInputSubstreamHandler> pHandler;
    std::shared_ptr<vexo::filter::hollow::cSubStreamTypes> pList;

    tType Output() const { return tType(pList->GetStreamType()); }
};

// The first substream gets the id nFirst and strPrefix goes before each name: 10 and "in." turn a
// into in.a with id 10. A failure in the handler's constructor passes through to the caller, which
// RefusesWhatItCannotDissect needs.
tBuilt build(const tType& pType, bool bComplex, tUInt32 nFirst = 0, const char* strPrefix = "")
{
    tBuilt sBuilt;
    sBuilt.pList = std::make_shared<vexo::filter::hollow::cSubStreamTypes>();
    sBuilt.pHandler = std::make_unique<cInputSubstreamHandler>(
        vexo_util::cString(strPrefix), *pType.Get(), nFirst, bComplex, sBuilt.pList);
    return sBuilt;
}

TEST(InputSubstreamHandler, EachValueTypeHasItsPlainTypeAndSample)
{
    // The values need their width: 60000 does not fit one byte, 4000000000 needs all 32 bits and
    // 9000000000 more than that, so a copy through a narrower type would give other bytes. In
    // eight bits -2 is 0xfe.
    const struct
    {
        cVariant oValue;
        const char* strPlainType;
        tBytes vecBytes;
    } aCases[] = {
        {cVariant(true), "BOOL", {1}},
        {cVariant(tInt8(-2)), "INT8", {0xfe}},
        {cVariant(tUInt8(200)), "UINT8", {200}},
        {cVariant(tInt16(-3)), "INT16", le<std::int16_t>(-3)},
        {cVariant(tUInt16(60000)), "UINT16", le<std::uint16_t>(60000)},
        {cVariant(tInt32(-70000)), "INT32", le<std::int32_t>(-70000)},
        {cVariant(tUInt32(4000000000u)), "UINT32", le<std::uint32_t>(4000000000u)},
        {cVariant(tFloat32(1.5f)), "FLOAT32", le<float>(1.5f)},
        {cVariant(tFloat64(-2.25)), "FLOAT64", le<double>(-2.25)},
        {cVariant(tInt64(-5000000000ll)), "INT64", le<std::int64_t>(-5000000000ll)},
        {cVariant(tUInt64(9000000000ull)), "UINT64", le<std::uint64_t>(9000000000ull)},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPlainType);
        // The type is made from the variant's type alone, the sample further down from its value.
        // A reader needs the two to agree, so one case checks both.
        const tType pType =
            vexo::stock_core_objects::create_signal_stream_type(sCase.oValue.GetType());
        EXPECT_EQ(text_property(*pType.Get(), "c-type"), sCase.strPlainType);
        const tSample pSample = vexo::stock_core_objects::create_signal_substream_sample(
            vexo::base::flash::tNanoSeconds(7000), sCase.oValue, 9);
        EXPECT_EQ(bytes_of(*pSample.Get()), sCase.vecBytes);
        EXPECT_EQ(vexo::streaming::hollow::get_sample_substream_id(pSample), 9u);
        EXPECT_EQ(vexo::streaming::giant::get_sample_time(*pSample.Get()).nCount, 7000);
    }

    // The number must come back as it was passed: 128 + 7 is reported as 135, not reduced to 7.
    for (const tInt32 nType : {0, 1, 11, 128 + 7})
    {
        SCOPED_TRACE(nType);
        // Comparing pairs checks the code and the whole description at once; had nothing been
        // thrown, the helper's (0, "") would differ.
        EXPECT_EQ(thrown(
                      [nType]()
                      {
                          vexo::stock_core_objects::create_signal_stream_type(
                              static_cast<vexo_util::tVariantType>(nType));
                      }),
                  std::make_pair(code(ERR_NOT_SUPPORTED),
                                 "unsupported element type: " + std::to_string(nType)));
    }
    for (const cVariant& oValue : {cVariant(), cVariant("text")})
    {
        // Both variants give the same text, without a type number. The std::string is spelled out
        // because make_pair would otherwise keep a const char*, and the two pairs would differ in
        // type.
        EXPECT_EQ(thrown(
                      [&oValue]()
                      {
                          vexo::stock_core_objects::create_signal_substream_sample(
                              vexo::base::flash::tNanoSeconds(0), oValue, 0);
                      }),
                  std::make_pair(code(ERR_NOT_SUPPORTED), std::string("unsupported decoding")));
    }
}

// Ids fall into two blocks: the plain elements, depth first from nFirst, then the struct and array
// substreams. For the array of structs, t[0].v and t[1].v take 0 and 1, then t[0] is 2, t[1] is 3
// and t is 4, so entries come before the array that holds them.
TEST(InputSubstreamHandler, NumbersPlainThenStructAndArraySubstreams)
{
    const struct
    {
        const char* strCase;
        tType pType;
        bool bComplex;
        tUInt32 nFirst;
        const char* strPrefix;
        tEntries vecEntries;
        // One past the last id given: six substreams from id 10 end at 15 and leave 16.
        tUInt32 nNext;
        // Equal to nNext when there are no struct or array substreams, as with 5 and 5 in the
        // second case.
        tUInt32 nFirstComplex;
        // Ranges count the elements of this input from 0 and do not move with nFirst: c is {2, 0}
        // whether the ids start at 0 or at 10.
        tRanges vecRanges;
    } aCases[] = {
        {"flat",
         described_type("tFlat", flat_ddl()),
         true,
         0,
         "",
         {{"a", 0}, {"b", 1}, {"c[0]", 2}, {"c[1]", 3}, {"c[2]", 4}, {"c", 5}},
         6,
         5,
         {{2, 0}}},
        {"flat without complex substreams",
         described_type("tFlat", flat_ddl()),
         false,
         0,
         "",
         {{"a", 0}, {"b", 1}, {"c[0]", 2}, {"c[1]", 3}, {"c[2]", 4}},
         5,
         5,
         {}},
        {"prefixed from id 10",
         described_type("tFlat", flat_ddl()),
         true,
         10,
         "in.",
         {{"in.a", 10},
          {"in.b", 11},
          {"in.c[0]", 12},
          {"in.c[1]", 13},
          {"in.c[2]", 14},
          {"in.c", 15}},
         16,
         15,
         {{2, 0}}},
        {"nested struct",
         described_type("tNested", nested_ddl()),
         true,
         0,
         "",
         {{"s.x", 0}, {"s.y", 1}, {"z", 2}, {"s", 3}},
         4,
         3,
         {{0, 2}}},
        {"array of structs",
         described_type("tStructs", struct_array_ddl()),
         true,
         0,
         "",
         {{"t[0].v", 0}, {"t[1].v", 1}, {"t[0]", 2}, {"t[1]", 3}, {"t", 4}},
         5,
         2,
         {{0, 1}, {1, 0}, {0, 0}}},
        {"serialized",
         described_type("tFlat", flat_ddl(), true),
         true,
         0,
         "",
         {{"a", 0}, {"b", 1}, {"c[0]", 2}, {"c[1]", 3}, {"c[2]", 4}},
         5,
         5,
         {}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Must exist before build(), because the message about complex substreams is logged while
        // the handler is constructed.
        vexo_streaming_test::cLogCapture oLog;
        const tBuilt sBuilt = build(sCase.pType, sCase.bComplex, sCase.nFirst, sCase.strPrefix);
        // The order in which the entries are listed is not part of the check; sorting by id makes
        // the comparison independent of it.
        tEntries vecEntries = substreams_of(*sBuilt.Output().Get());
        std::sort(vecEntries.begin(), vecEntries.end(),
                  [](const auto& oLeft, const auto& oRight)
                  { return oLeft.second < oRight.second; });
        EXPECT_EQ(vecEntries, sCase.vecEntries);
        EXPECT_EQ(sBuilt.pHandler->GetNextSubStreamIndex(), sCase.nNext);
        EXPECT_EQ(sBuilt.pHandler->GetFirstComplexSubStreamIndex(), sCase.nFirstComplex);
        EXPECT_EQ(sBuilt.pHandler->GetElementRanges(), sCase.vecRanges);
        EXPECT_FALSE(sBuilt.pHandler->HasEnabledSubstreams());
        // Expected in the serialized case alone, where complex substreams are asked for and left
        // out. Leaving them out on request, as the second case does, logs no such message.
        EXPECT_EQ(oLog.Contains(20, "Support for complex substreams is only available for "
                                    "deserialized input"),
                  std::string(sCase.strCase) == "serialized");
    }
}

TEST(InputSubstreamHandler, StructAndArraySubstreamsCarryTheirOwnDescriptions)
{
    const tBuilt sFlat = build(described_type("tFlat", flat_ddl()), true);
    const tType pArray = tSubStreamsMeta::GetSubStreamType(*sFlat.Output().Get(), "c");
    // An array is described as a struct named "array" with the elements values[0], values[1] and
    // so on; the input's name c does not appear in them.
    EXPECT_EQ(text_property(*pArray.Get(), "md_struct"), "array");
    const vexo::mediadescription::flash::cSampleCodecFactory oArray(*pArray.Get());
    ASSERT_EQ(code(oArray.IsValid()), 0);
    // Fatal on a mismatch, since the loop dereferences the element at each of the three indexes.
    ASSERT_EQ(oArray.GetStaticElementCount(), 3u);
    for (tSize nIndex = 0; nIndex < 3; ++nIndex)
    {
        EXPECT_EQ(std::string(oArray.GetStaticElement(nIndex)->strName.GetPtr()),
                  "values[" + std::to_string(nIndex) + "]");
        EXPECT_EQ(oArray.GetStaticElement(nIndex)->eType, vexo_util::VT_Int16);
    }

    const tBuilt sNested = build(described_type("tNested", nested_ddl()), true);
    const tType pStruct = tSubStreamsMeta::GetSubStreamType(*sNested.Output().Get(), "s");
    // A struct keeps its own type name, and its elements lose the path they had in the input: s.y
    // is just y here.
    EXPECT_EQ(text_property(*pStruct.Get(), "md_struct"), "tInner");
    const vexo::mediadescription::flash::cSampleCodecFactory oStruct(*pStruct.Get());
    ASSERT_EQ(code(oStruct.IsValid()), 0);
    ASSERT_EQ(oStruct.GetStaticElementCount(), 2u);
    EXPECT_EQ(std::string(oStruct.GetStaticElement(1)->strName.GetPtr()), "y");

    // Plain substreams: the plain type of the element.
    const tType pPlain = tSubStreamsMeta::GetSubStreamType(*sNested.Output().Get(), "z");
    EXPECT_EQ(text_property(*pPlain.Get(), "c-type"), "UINT8");
}

TEST(InputSubstreamHandler, WritesOneSamplePerEnabledSubstream)
{
    // With ids from 10, a is 10, b is 11, c[0] to c[2] are 12 to 14 and the whole array c is 15.
    const tBuilt sFlat = build(described_type("tFlat", flat_ddl()), true, 10);
    // 1 + 8 + 3 * 2 = 15 bytes. The entries of c differ from each other, so a wrong offset shows:
    // id 13 is c[1] and must give 300.
    const tBytes vecFlat = tBytes{7} + le<double>(2.5) + le<std::int16_t>(-1) +
                           le<std::int16_t>(300) + le<std::int16_t>(4);
    const tSample pInput = sample_of(vecFlat, 42);
    cKeepingWriter oWriter;

    EXPECT_EQ(code(sFlat.pHandler->ProcessSample(*pInput.Get(), &oWriter)), 0);
    EXPECT_TRUE(oWriter.vecSamples.empty()) << "nothing enabled";

    // Enabling 99, past the last id 15, is accepted without an exception; it just never leads to a
    // sample.
    for (const tUInt32 nId : {10u, 13u, 15u, 99u})
    {
        sFlat.pHandler->EnableSubStream(nId);
    }
    EXPECT_EQ(code(sFlat.pHandler->ProcessSample(*pInput.Get(), &oWriter)), 0);
    // Keyed by id because the order in which the samples are written is left open.
    std::map<tUInt32, tSample> oById;
    for (const tSample& pSample : oWriter.vecSamples)
    {
        oById[vexo::streaming::hollow::get_sample_substream_id(pSample)] = pSample;
        EXPECT_EQ(pSample->GetTime(), 42);
    }
    ASSERT_EQ(oById.size(), 3u) << "an id not the handler's makes nothing";
    EXPECT_EQ(value_of<std::uint8_t>(*oById[10].Get()), 7);
    EXPECT_EQ(value_of<std::int16_t>(*oById[13].Get()), 300);
    EXPECT_EQ(bytes_of(*oById[15].Get()),
              le<std::int16_t>(-1) + le<std::int16_t>(300) + le<std::int16_t>(4));

    // A struct substream holds exactly the struct's bytes.
    const tBuilt sNested = build(described_type("tNested", nested_ddl()), true);
    // Id 3 is s with the range {0, 2}. It ends where element 2, z, begins, which is byte 4, so the
    // fifth byte must stay out.
    sNested.pHandler->EnableSubStream(3);
    cKeepingWriter oNested;
    EXPECT_EQ(code(sNested.pHandler->ProcessSample(*sample_of({1, 2, 3, 4, 5}).Get(), &oNested)),
              0);
    ASSERT_EQ(oNested.vecSamples.size(), 1u);
    EXPECT_EQ(bytes_of(*oNested.vecSamples[0].Get()), (tBytes{1, 2, 3, 4}));

    // The last entry of an array of structs reaches to the end of the data.
    const tBuilt sStructs = build(described_type("tStructs", struct_array_ddl()), true);
    // Id 3 is t[1] with the range {1, 0}, id 4 is t with {0, 0}. They overlap, and each sample
    // gets its own copy: {9} and {8, 9}.
    sStructs.pHandler->EnableSubStream(3);
    sStructs.pHandler->EnableSubStream(4);
    cKeepingWriter oStructs;
    EXPECT_EQ(code(sStructs.pHandler->ProcessSample(*sample_of({8, 9}).Get(), &oStructs)), 0);
    std::map<tUInt32, tBytes> oStructBytes;
    for (const tSample& pSample : oStructs.vecSamples)
    {
        oStructBytes[vexo::streaming::hollow::get_sample_substream_id(pSample)] =
            bytes_of(*pSample.Get());
    }
    EXPECT_EQ(oStructBytes, (std::map<tUInt32, tBytes>{{3, {9}}, {4, {8, 9}}}));

    // Too short for the struct: the decoder's failure, nothing written.
    oWriter.vecSamples.clear();
    // Ids 10, 13 and 15 are still enabled. Element a alone would fit into three bytes, yet no
    // sample is written, not even for id 10. The failure is returned, not thrown.
    EXPECT_EQ(code(sFlat.pHandler->ProcessSample(*sample_of({1, 2, 3}).Get(), &oWriter)),
              code(ERR_INVALID_ARG));
    EXPECT_TRUE(oWriter.vecSamples.empty());
}

TEST(InputSubstreamHandler, RefusesWhatItCannotDissect)
{
    const struct
    {
        const char* strCase;
        // Kept as a function so that the construction, and with it the exception, happens inside
        // thrown().
        std::function<void()> fnCall;
        tInt32 nCode;
        const char* strMessage; // within the description
    } aCases[] = {
        {"no media description",
         []()
         {
             build(tType(vexo::dava::ant::make_object_ptr<ant::cStreamType>(
                       ant::stream_meta_type_anonymous())),
                   true);
         },
         code(ERR_NOT_FOUND), "No property with name md_definitions"},
        {"a data type without value type",
         []()
         {
             // tMystery is declared, so the description imports and the failure comes from the
             // missing value type. tNowhere below is not declared at all and already fails the
             // import, with another code.
             build(described_type("tOdd", ddl(strukt("tOdd", element("q", "tMystery", 0)),
                                              "<datatype name=\"tMystery\" size=\"24\"/>")),
                   true);
         },
         code(ERR_NOT_SUPPORTED), "Unsupported data type: tMystery"},
        {"text that does not parse",
         []() { cResolvedDescription("tFlat", "<vexo:ddl><structs><struct"); }, -3,
         "DOM error: the document could not be parsed."},
        {"text that does not import",
         []() { cResolvedDescription("tOdd", ddl(strukt("tOdd", element("q", "tNowhere", 0)))); },
         code(ERR_UNKNOWN), "Invalid DDL: There are undefined types/structs in this description."},
        {"struct missing", []() { cResolvedDescription("tNone", flat_ddl()); }, code(ERR_NOT_FOUND),
         "Definition for tNone not found."},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const auto oThrown = thrown(sCase.fnCall);
        EXPECT_EQ(oThrown.first, sCase.nCode);
        // The message may be part of a longer description, so it is searched for; when nothing was
        // thrown the empty text fails here as well.
        EXPECT_NE(oThrown.second.find(sCase.strMessage), std::string::npos) << oThrown.second;
    }
    const cResolvedDescription oResolved("tNested", nested_ddl());
    EXPECT_EQ(std::string(oResolved.GetStruct().GetName().GetPtr()), "tNested");
    // The resolved text of a struct brings along the structs it uses, but not those that use it:
    // tNested includes tInner, tInner leaves tNested out.
    EXPECT_NE(oResolved.GetResolved("tNested").find("tInner"), std::string::npos);
    EXPECT_EQ(oResolved.GetResolved("tInner").find("tNested"), std::string::npos);
}

} // namespace
