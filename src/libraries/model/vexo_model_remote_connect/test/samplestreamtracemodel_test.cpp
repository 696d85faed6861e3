// The trace model of a running system's stream: its own name, and the
// figures it takes from the tracer's JSON object for the stream.
#include <vexomodelremoteconnect.h>

#include <gtest/gtest.h>

#include <json/reader.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{
namespace
{

// Returns whatever the reader produced even if the text does not parse: EXPECT_TRUE records the
// failure and the test runs on. The default reader settings also accept a root that is no object,
// which the "null" and "5" cases rely on.
Json::Value ParseJson(const std::string& strText)
{
    Json::CharReaderBuilder oBuilder;
    Json::Value oValue;
    std::string strErrors;
    std::istringstream oInput(strText);
    EXPECT_TRUE(Json::parseFromStream(oBuilder, oInput, &oValue, &strErrors)) << strErrors;
    return oValue;
}

// Filled by position in brace lists, so the member order is part of every expected row: counts and
// last values first, then the three rates. Several neighbours share a type, so a reordering would
// still compile and silently change what the rows mean.
struct tFigures
{
    tUInt64 ui64SampleCount;
    tUInt64 ui64LastSample;
    tUInt64 ui64TriggerCount;
    tUInt64 ui64LastTrigger;
    tFloat64 f64SamplesPerSecond;
    tFloat64 f64BytesPerSecond;
    tFloat64 f64TriggerPerSecond;
};

typedef std::tuple<tUInt64, tUInt64, tUInt64, tUInt64, tFloat64, tFloat64, tFloat64> tFigureTuple;

// Packs the figures into a tuple so that a single EXPECT_EQ compares all seven and prints both
// sides on a mismatch. The rates are compared exactly, without tolerance.
tFigureTuple AsTuple(const tFigures& sFigures)
{
    return tFigureTuple(sFigures.ui64SampleCount, sFigures.ui64LastSample,
                        sFigures.ui64TriggerCount, sFigures.ui64LastTrigger,
                        sFigures.f64SamplesPerSecond, sFigures.f64BytesPerSecond,
                        sFigures.f64TriggerPerSecond);
}

// The getters have to be listed in the same order as in AsTuple, as the tuple type cannot tell one
// count from another.
tVoid ExpectFigures(const ISampleStreamTraceModel& oTrace, const tFigures& sExpected)
{
    EXPECT_EQ(tFigureTuple(oTrace.GetSampleCount(), oTrace.GetLastSample(),
                           oTrace.GetTriggerCount(), oTrace.GetLastTrigger(),
                           oTrace.GetSamplesPerSecond(), oTrace.GetBytesPerSecond(),
                           oTrace.GetTriggerPerSecond()),
              AsTuple(sExpected));
}

// Seven different values, none of them 0, so a figure that was kept can be told from one reset to
// 0 or taken from a neighbour.
const tFigures g_sBefore{1, 2, 3, 4, 5.0, 6.0, 7.0};
constexpr tUInt64 g_ui64Max = std::numeric_limits<tUInt64>::max();

TEST(SampleStreamTraceConnectionTest, KeepsANameOfItsOwn)
{
    cSampleStreamTraceModelConnection oTrace;
    EXPECT_EQ(oTrace.GetName(), "");
    // Without a name, GetObjectName falls back to a placeholder while GetName stays empty; once a
    // name is set, both return it.
    EXPECT_EQ(oTrace.GetObjectName(), "Unnamed_SampleStreamTrace");
    EXPECT_EQ(oTrace.GetParent(), nullptr);
    ASSERT_NE(oTrace.GetData(), nullptr);
    oTrace.SetName("graph_streams_video");
    EXPECT_EQ(oTrace.GetName(), "graph_streams_video");
    EXPECT_EQ(oTrace.GetObjectName(), "graph_streams_video");
    EXPECT_EQ(oTrace.GetMetaType(), "sample_stream_trace");
    ExpectFigures(oTrace, {0, 0, 0, 0, 0.0, 0.0, 0.0});
}

/// Every figure of the object is set in order; a member that cannot be
/// converted ends the reading: the figures before it are set, the others
/// keep their values.
TEST(SampleStreamTraceConnectionTest, FromJsonSetsTheFiguresUpToTheFirstUnconvertibleMember)
{
    struct tCase
    {
        const char* strName;
        const char* strJson;
        tBool bFails;
        tFigures sExpected;
    };
    // Each row starts from g_sBefore. In "text count", 5 and 6 come from the JSON, "many" stops
    // the reading, and 3, 4, 5.0, 6.0, 7.0 remain. In "object rate", the absent members before
    // bytesPerSecond become 0, while 6.0 and 7.0 remain. Negative counts wrap: -1 becomes the
    // largest tUInt64, and the lowest signed value becomes 1 << 63.
    const std::vector<tCase> vecCases{
        {"all members",
         R"({"name": "g/s", "sampleCount": 10, "lastSample": 20, "triggerCount": 30,
             "lastTrigger": 40, "samplesPerSecond": 1.5, "bytesPerSecond": 2.5,
             "triggerPerSecond": 3.5})",
         false,
         {10, 20, 30, 40, 1.5, 2.5, 3.5}},
        {"signed values bit for bit",
         R"({"sampleCount": -1, "lastSample": -9223372036854775808, "triggerCount": 0,
             "lastTrigger": 9223372036854775807, "samplesPerSecond": -1,
             "bytesPerSecond": 0, "triggerPerSecond": 1e300})",
         false,
         {g_ui64Max, tUInt64(1) << 63, 0, tUInt64(std::numeric_limits<std::int64_t>::max()), -1.0,
          0.0, 1e300}},
        {"missing members read as 0", R"({"triggerCount": 8})", false, {0, 0, 8, 0, 0.0, 0.0, 0.0}},
        {"null", "null", false, {0, 0, 0, 0, 0.0, 0.0, 0.0}},
        {"reals and flags as integers, integers as reals",
         R"({"sampleCount": 2.9, "lastSample": true, "bytesPerSecond": 3})",
         false,
         {2, 1, 0, 0, 0.0, 3.0, 0.0}},
        {"text count",
         R"({"sampleCount": 5, "lastSample": 6, "triggerCount": "many"})",
         true,
         {5, 6, 3, 4, 5.0, 6.0, 7.0}},
        {"count beyond 64 signed bits", R"({"sampleCount": 18446744073709551615})", true,
         g_sBefore},
        {"object rate",
         R"({"sampleCount": 0, "bytesPerSecond": {}})",
         true,
         {0, 0, 0, 0, 0.0, 6.0, 7.0}},
        {"no object", "[1, 2]", true, g_sBefore},
        {"number", "5", true, g_sBefore},
    };
    for (const tCase& sCase : vecCases)
    {
        // A mismatch inside ExpectFigures is reported at the helper's own line, so this label
        // tells which row failed.
        SCOPED_TRACE(sCase.strName);
        cSampleStreamTraceModelConnection oTrace;
        oTrace.SetSampleCount(g_sBefore.ui64SampleCount);
        oTrace.SetLastSample(g_sBefore.ui64LastSample);
        oTrace.SetTriggerCount(g_sBefore.ui64TriggerCount);
        oTrace.SetLastTrigger(g_sBefore.ui64LastTrigger);
        oTrace.SetSamplesPerSecond(g_sBefore.f64SamplesPerSecond);
        oTrace.SetBytesPerSecond(g_sBefore.f64BytesPerSecond);
        oTrace.SetTriggerPerSecond(g_sBefore.f64TriggerPerSecond);
        const Json::Value oJson = ParseJson(sCase.strJson);

        const tResult oResult = oTrace.FromJson(oJson);

        // Checked before the branch on bFails, because a failed reading must leave exactly the
        // expected figures too.
        ExpectFigures(oTrace, sCase.sExpected);
        if (!sCase.bFails)
        {
            EXPECT_EQ(oResult.GetErrorCode().value, 0) << oResult.GetDescription();
            continue;
        }
        EXPECT_EQ(oResult.GetErrorCode().value, ERR_FAILED.error_code);
        const std::string strDescription = oResult.GetDescription();
        const std::string strMessage = "\nCould not parse json value: " + oJson.toStyledString();
        // Has to stop the test here: with a shorter description the unsigned subtraction below
        // would wrap and substr would throw.
        ASSERT_GE(strDescription.size(), strMessage.size());
        EXPECT_EQ(strDescription.substr(strDescription.size() - strMessage.size()), strMessage);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check. The text between prefix and ending is left unchecked.
        EXPECT_EQ(strDescription.rfind("exception: ", 0), 0u) << strDescription;
    }
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
