/*
 * Checks the conversions between results, JSON objects and decimal text by comparing every field
 * with fixed expectations. Results are turned into JSON and JSON into results separately, each
 * against literal values, so that an error made in both directions cannot cancel itself out. The
 * two result types are then converted there and back in one chain. The tests share no state and
 * can run in any order.
 */
#include <vexoremotesdk/json_converter.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace
{

using vexo::remote::hollow::cVexoJsonConverter;

TEST(VexoJsonConverter, ResultsBecomeObjectsWithFiveKeys)
{
    const Json::Value oSuccess = cVexoJsonConverter::ToJson(ERR_NOERROR);
    EXPECT_EQ(oSuccess["ErrorCode"].asInt(), 0);
    EXPECT_EQ(oSuccess["Description"].asString(), "No error occurred");
    EXPECT_EQ(oSuccess["Line"].asInt(), -1);
    EXPECT_EQ(oSuccess["File"].asString(), "");
    EXPECT_EQ(oSuccess["Function"].asString(), "");
    EXPECT_EQ(oSuccess.size(), 5u);

    const Json::Value oFailure =
        cVexoJsonConverter::ToJson(tResult(ERR_INVALID_ARG, "bad value", 12, "a.cpp", "Set"));
    EXPECT_EQ(oFailure["ErrorCode"].asInt(), -5);
    EXPECT_EQ(oFailure["Description"].asString(), "bad value");
    EXPECT_EQ(oFailure["Line"].asInt(), 12);
    EXPECT_EQ(oFailure["File"].asString(), "a.cpp");
    EXPECT_EQ(oFailure["Function"].asString(), "Set");

    // The build machine's folders stay at home.
    const tResult oBuilt(ERR_FAILED, "failed", 3, "/home/builder/vexo/src/private/x_client.cpp", "F");
    // Only the part after the last slash is kept, here "x_client.cpp".
    EXPECT_EQ(cVexoJsonConverter::ToJson(oBuilt)["File"].asString(), "x_client.cpp");
    // What __FILE__ holds depends on how the build names the source, so this checks the cut on a
    // real path too.
    EXPECT_EQ(cVexoJsonConverter::ToJson(tResult(ERR_FAILED, "failed", 3, __FILE__, "F"))["File"]
                  .asString(),
              "json_converter_test.cpp");
}

TEST(VexoJsonConverter, ObjectsBecomeResults)
{
    Json::Value oObject(Json::objectValue);
    oObject["ErrorCode"] = -5;
    oObject["Description"] = "bad value";
    oObject["Line"] = 7;
    oObject["File"] = "b.cpp";
    oObject["Function"] = "Get";
    const tResult oResult = cVexoJsonConverter::ToResult(oObject);
    EXPECT_EQ(oResult.GetErrorCode().value, -5);
    EXPECT_STREQ(oResult.GetDescription(), "bad value");
    EXPECT_EQ(oResult.GetLine(), 7);
    EXPECT_STREQ(oResult.GetFile(), "b.cpp");
    EXPECT_STREQ(oResult.GetFunction(), "Get");

    // An empty object and a null value are both accepted: absent keys count as 0 or empty text,
    // which makes the result a success without a description.
    for (const Json::Value& oEmpty : {Json::Value(Json::objectValue), Json::Value()})
    {
        const tResult oNothing = cVexoJsonConverter::ToResult(oEmpty);
        EXPECT_EQ(oNothing.GetErrorCode().value, 0);
        EXPECT_STREQ(oNothing.GetDescription(), "");
        EXPECT_EQ(oNothing.GetLine(), 0);
        EXPECT_STREQ(oNothing.GetFile(), "");
        EXPECT_STREQ(oNothing.GetFunction(), "");
    }
    // A number has no keys to look up, so JsonCpp's own exception reaches the caller instead of a
    // failed result.
    EXPECT_THROW(cVexoJsonConverter::ToResult(Json::Value(5)), Json::LogicError);
}

TEST(VexoJsonConverter, ResultsCrossBetweenTheTwoResultTypes)
{
    const tResult oOld(ERR_NOT_FOUND, "nothing", 3, "c.cpp", "Find");
    const ku_util::result::Result oNew = cVexoJsonConverter::ToResult5(oOld);
    EXPECT_EQ(oNew.getErrorCode(), -20);
    EXPECT_STREQ(oNew.getDescription(), "nothing");
    EXPECT_EQ(oNew.getLine(), 3);
    EXPECT_STREQ(oNew.getFile(), "c.cpp");
    EXPECT_STREQ(oNew.getFunction(), "Find");

    // Starts from the converted result and not from the original, so a field lost in either step
    // is noticed here.
    const tResult oBack = cVexoJsonConverter::ToResult4(oNew);
    EXPECT_EQ(oBack.GetErrorCode().value, -20);
    EXPECT_STREQ(oBack.GetDescription(), "nothing");
    EXPECT_EQ(oBack.GetLine(), 3);
    EXPECT_STREQ(oBack.GetFile(), "c.cpp");
    EXPECT_STREQ(oBack.GetFunction(), "Find");
    EXPECT_TRUE(cVexoJsonConverter::ToResult4(ku_util::result::SUCCESS).IsOk());
}

TEST(VexoJsonConverter, NumbersTravelAsDecimalText)
{
    // The smallest value is the hard case, because its magnitude, 9223372036854775808, does not
    // fit into the signed type; code that negates first would overflow.
    const std::int64_t nSmallest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(cVexoJsonConverter::ToString(nSmallest), "-9223372036854775808");
    EXPECT_EQ(cVexoJsonConverter::Stoll("-9223372036854775808"), nSmallest);
    EXPECT_EQ(cVexoJsonConverter::ToString(0), "0");
    EXPECT_EQ(cVexoJsonConverter::ToString(1234), "1234");
    // Parsing skips leading blanks and stops at the first character that is no digit, so trailing
    // text is ignored. Only text without a leading number is an error.
    EXPECT_EQ(cVexoJsonConverter::Stoll("12abc"), 12);
    EXPECT_EQ(cVexoJsonConverter::Stoll("  -7"), -7);
    EXPECT_THROW(cVexoJsonConverter::Stoll("abc"), std::invalid_argument);
    // One more than the largest 64-bit value, 9223372036854775807.
    EXPECT_THROW(cVexoJsonConverter::Stoll("9223372036854775808"), std::out_of_range);
}

} // namespace
