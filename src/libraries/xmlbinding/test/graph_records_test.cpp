// The in-memory records of sample-stream traces and of the dock.
#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

namespace xsdgraph = vexo::xsd::graph;

// Only the sample count and the byte rate vary; the other five figures must be zero. It therefore
// fits traces on which no other setter has been called.
tVoid ExpectFigures(const xsdgraph::Sample_stream_trace& oTrace, std::int64_t i64SampleCount,
                    double f64BytesPerSecond)
{
    EXPECT_EQ(oTrace.getSampleCount(), i64SampleCount);
    EXPECT_EQ(oTrace.getLastSample(), 0);
    EXPECT_EQ(oTrace.getTriggerCount(), 0);
    EXPECT_EQ(oTrace.getLastTrigger(), 0);
    EXPECT_EQ(oTrace.getSamplesPerSecond(), 0.0);
    EXPECT_EQ(oTrace.getBytesPerSecond(), f64BytesPerSecond);
    EXPECT_EQ(oTrace.getTriggerPerSecond(), 0.0);
}

TEST(GraphRecordsTest, TraceStoresEveryValueUnchanged)
{
    xsdgraph::Sample_stream_trace oTrace;
    ExpectFigures(oTrace, 0, 0.0);

    // A negative count must come back as it is, without clamping, and the five untouched figures
    // must stay zero.
    oTrace.setSampleCount(-7);
    oTrace.setBytesPerSecond(2.5);
    ExpectFigures(oTrace, -7, 2.5);

    // The 64-bit limits expose a detour through double, which would round INT64_MAX up to 2^63.
    // Likewise 1e300 would not fit in a float.
    oTrace.setLastSample(INT64_MAX);
    oTrace.setTriggerCount(INT64_MIN);
    oTrace.setLastTrigger(3);
    oTrace.setSamplesPerSecond(-1.0);
    oTrace.setTriggerPerSecond(1e300);
    EXPECT_EQ(oTrace.getLastSample(), INT64_MAX);
    EXPECT_EQ(oTrace.getTriggerCount(), INT64_MIN);
    EXPECT_EQ(oTrace.getLastTrigger(), 3);
    EXPECT_EQ(oTrace.getSamplesPerSecond(), -1.0);
    EXPECT_EQ(oTrace.getTriggerPerSecond(), 1e300);
}

TEST(GraphRecordsTest, TraceCopyKeepsItsValues)
{
    xsdgraph::Sample_stream_trace oSource;
    oSource.setSampleCount(5);
    oSource.setBytesPerSecond(2.5);
    // The copy is taken before the source changes to 6 and 0.5, so it must still read 5 and 2.5.
    const xsdgraph::Sample_stream_trace oCopy = oSource;
    oSource.setSampleCount(6);
    oSource.setBytesPerSecond(0.5);
    ExpectFigures(oCopy, 5, 2.5);
}

TEST(GraphRecordsTest, EmptyRecordsAreDefaultConstructible)
{
    static_assert(std::is_default_constructible<xsdgraph::Sample_stream_traces>::value, "");
    static_assert(std::is_default_constructible<xsdgraph::Streaminggraphdock>::value, "");
    // Checked at compile time: adding a data member or a virtual function to either record stops
    // the build here.
    static_assert(std::is_empty<xsdgraph::Sample_stream_traces>::value, "");
    static_assert(std::is_empty<xsdgraph::Streaminggraphdock>::value, "");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
