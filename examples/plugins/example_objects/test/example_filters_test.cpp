// The example filters between the stand-in writers and readers of the filter
// rig: the counter's consecutive counts per tick, the printer's exact lines,
// the pass-through's unchanged samples, the sample size logger's sizes.
#include <vexoexampleobjects/counter_filter.h>
#include <vexoexampleobjects/pass_through_filter.h>
#include <vexoexampleobjects/printer_filter.h>
#include <vexoexampleobjects/sample_size_logger_filter.h>

#include "support/filter_rig.h"
#include "support/log_capture.h"

#include <vexostreaming3/streammetatypeplain.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_runner;
using vexo_filtersdk_test::pin_names;
using vexo_filtersdk_test::runner_names;
using vexo_filtersdk_test::tNames;
using vexo_filtersdk_test::trigger;
using vexo::examples::cCounterFilter;
using vexo::examples::cPassThroughFilter;
using vexo::examples::cPrinterFilter;
using vexo::examples::cSampleSizeLoggerFilter;

// The levels as numbers, as the captured entries carry them: what a filter logs as Info arrives as
// 30, a Warning as 20.
constexpr std::uint8_t s_nInfo = 30;
constexpr std::uint8_t s_nWarning = 20;

// Reads the count back out of a sample by the way the printer filter does it: the first four
// bytes, copied into a tUInt32.
tUInt32 count_of(const object_ptr<const ant::ISample>& pSample)
{
    vexo::dava::ant::object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
    EXPECT_EQ(code(pSample->Lock(pBuffer)), 0);
    EXPECT_EQ(pBuffer->GetSize(), sizeof(tUInt32));
    tUInt32 ui32Count = 0;
    std::memcpy(&ui32Count, pBuffer->GetPtr(), sizeof(ui32Count));
    return ui32Count;
}

// The same plain type the counter gives its output pin, in the form the rig's Send takes.
tType plain_count_type()
{
    return tType(make_object_ptr<ant::stream_type_plain<tUInt32>>());
}

/// The messages of @p nLevel that hold @p strText, in order.
std::vector<std::string> lines_with(const vexo_streaming_test::cLogCapture& oLog,
                                    std::uint8_t nLevel, const std::string& strText)
{
    std::vector<std::string> vecLines;
    for (const auto& sEntry : oLog.Entries())
    {
        // The level must be equal, the text may stand anywhere in the message. Entries that others
        // log meanwhile are passed over as long as the text is particular enough.
        if (sEntry.nLevel == nLevel && sEntry.strMessage.find(strText) != std::string::npos)
        {
            vecLines.push_back(sEntry.strMessage);
        }
    }
    return vecLines;
}

// Three ticks must give three samples with the counts 1, 2 and 3, three triggers and one stream
// type.
TEST(ExampleCounter, EveryTickWritesTheNextCountAndTriggersOut)
{
    cRig<cCounterFilter, cCounterFilter> oRig;
    cDownstream& oOut = oRig.AddOutput("out");
    // Compared as whole lists, so a pin or runner added to the constructor has to be added here
    // too.
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"out"}));
    EXPECT_EQ(runner_names(*oRig.m_pFilter), (tNames{"tick"}));
    oRig.Start();

    for (tInt64 nTime : {1000, 2000, 3000})
    {
        EXPECT_EQ(code(trigger(find_runner(*oRig.m_pFilter, "tick"), nTime)), 0);
    }
    ASSERT_EQ(oOut.m_vecSamples.size(), 3u);
    std::vector<tUInt32> vecCounts;
    for (const auto& pSample : oOut.m_vecSamples)
    {
        vecCounts.push_back(count_of(pSample));
    }
    EXPECT_EQ(vecCounts, (std::vector<tUInt32>{1, 2, 3}));
    EXPECT_EQ(oOut.m_nTriggers, 3) << "one trigger of \"out\" per tick";
    // stamped with the tick's time (nanoseconds in, microseconds on the sample)
    EXPECT_EQ(oOut.m_vecStamps, (tStamps{{1, 0}, {2, 0}, {3, 0}}));
    // The type comes once, not once per sample. The ASSERT also guards the index 0 used below.
    ASSERT_EQ(oOut.m_vecTypes.size(), 1u);
    std::string strMetaType;
    oOut.m_vecTypes[0]->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMetaType));
    EXPECT_EQ(strMetaType, "vexo/plaintype");
}

// Two ticks write 1 and 2; after the way back to State_Ready and a second start, the third sample
// must hold 1 again, not 3.
TEST(ExampleCounter, ARestartCountsFromOneAgain)
{
    cRig<cCounterFilter, cCounterFilter> oRig;
    cDownstream& oOut = oRig.AddOutput("out");
    oRig.Start();
    trigger(find_runner(*oRig.m_pFilter, "tick"), 1000);
    trigger(find_runner(*oRig.m_pFilter, "tick"), 2000);
    ASSERT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    oRig.Start();
    trigger(find_runner(*oRig.m_pFilter, "tick"), 3000);
    // The samples from before the restart stay in the list, so the one to look at has index 2.
    ASSERT_EQ(oOut.m_vecSamples.size(), 3u);
    EXPECT_EQ(count_of(oOut.m_vecSamples[2]), 1u);
}

// Three samples in two deliveries, the second without a type of its own, must give three lines in
// the order sent.
TEST(ExamplePrinter, LogsEverySampleUnderItsFullName)
{
    vexo_streaming_test::cLogCapture oLog;
    // The name is given in the callback, while the rig sets the filter up, because each expected
    // line begins with it.
    cRig<cPrinterFilter, cPrinterFilter> oRig(
        [](cPrinterFilter& oFilter) { EXPECT_EQ(code(oFilter.SetName("printer")), 0); });
    cUpstream& oIn = oRig.ConnectInput("in");
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"in"}));
    oRig.Start();

    // make_sample writes the time as the first four bytes
    oIn.Send(plain_count_type(), {{7, 0}, {8, 0}});
    oIn.Send({{9, 0}});
    EXPECT_EQ(lines_with(oLog, s_nInfo, ": sample"),
              (std::vector<std::string>{"printer: sample 7", "printer: sample 8",
                                        "printer: sample 9"}));
}

// A sample of two bytes must give one warning and no count, and must not keep the next sample from
// being logged.
TEST(ExamplePrinter, ASampleTooShortForACountIsSkippedWithAWarning)
{
    vexo_streaming_test::cLogCapture oLog;
    cRig<cPrinterFilter, cPrinterFilter> oRig(
        [](cPrinterFilter& oFilter) { EXPECT_EQ(code(oFilter.SetName("printer")), 0); });
    cUpstream& oIn = oRig.ConnectInput("in");
    oRig.Start();

    // Made by hand, since the rig's own samples are four bytes long and would pass the printer's
    // size test.
    const object_ptr<ant::cSample> pShort = make_object_ptr<ant::cSample>();
    pShort->SetTime(5);
    {
        vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
        // The length is what matters; the two bytes are not set, as the filter must not read them.
        // The block ends before the sample is sent, so pBuffer is gone by then.
        ASSERT_EQ(code(pShort->WriteLock(pBuffer, 2)), 0);
    }
    oIn.m_oWriter.Write(object_ptr<const ant::ISample>(pShort));
    oIn.Send({{6, 0}});
    // Both levels are looked at: the short sample must appear as a warning and must not appear
    // among the counts.
    EXPECT_EQ(lines_with(oLog, s_nWarning, "printer:"),
              (std::vector<std::string>{"printer: sample of 2 bytes, no 32-bit count"}));
    EXPECT_EQ(lines_with(oLog, s_nInfo, "printer:"),
              (std::vector<std::string>{"printer: sample 6"}));
}

// Events of all sorts are recorded in one list, so the order between types, samples and triggers
// is tested, not just their number.
TEST(ExamplePassThrough, SamplesTypesAndTriggersGoOnUnchanged)
{
    cRig<cPassThroughFilter, cPassThroughFilter> oRig;
    cUpstream& oIn = oRig.ConnectInput("in");
    cDownstream& oOut = oRig.AddOutput("out");
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"in", "out"}));
    oRig.Start();

    // The first Send gives "type a", two samples and one trigger; the second brings no type, so it
    // adds "sample 3" and its trigger alone.
    oIn.Send(anonymous_type("a"), {{1, 0}, {2, 0}});
    oIn.Send({{3, 0}});
    EXPECT_EQ(oOut.m_vecEvents, (tCalls{"type a", "sample 1", "sample 2", "trigger", "sample 3",
                                        "trigger"}));
}

// Four samples of different lengths, sent under two stream types, must each give one info line
// with the exact size.
TEST(ExampleSampleSizeLogger, LogsTheSizeOfEverySampleWhateverItsType)
{
    vexo_streaming_test::cLogCapture oLog;
    cRig<cSampleSizeLoggerFilter, cSampleSizeLoggerFilter> oRig(
        [](cSampleSizeLoggerFilter& oFilter) { EXPECT_EQ(code(oFilter.SetName("sizes")), 0); });
    cUpstream& oIn = oRig.ConnectInput("in");
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"in"}));
    oRig.Start();

    // an empty buffer, the four bytes of make_sample, a status-sized one and
    // one above 64 KiB, under two stream types
    oIn.Send(anonymous_type("a"), {});
    // The empty buffer must read 0 bytes, whether its pointer is null or not. 70000 does not fit
    // 16 bits: cut to that width it would read 4464.
    for (tSize nSize : {tSize(0), tSize(96), tSize(70000)})
    {
        const object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
        pSample->SetTime(1);
        {
            vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
            ASSERT_EQ(code(pSample->WriteLock(pBuffer, nSize)), 0);
        }
        oIn.m_oWriter.Write(object_ptr<const ant::ISample>(pSample));
    }
    // The type changes in mid-stream and the sample is logged like the others, with the four bytes
    // of make_sample.
    oIn.Send(plain_count_type(), {{7, 0}});
    EXPECT_EQ(lines_with(oLog, s_nInfo, "sizes:"),
              (std::vector<std::string>{"sizes: sample of 0 bytes", "sizes: sample of 96 bytes",
                                        "sizes: sample of 70000 bytes",
                                        "sizes: sample of 4 bytes"}));
    // Unlike the printer, this filter has no least size, so the empty sample must not give a
    // warning.
    EXPECT_TRUE(lines_with(oLog, s_nWarning, "sizes:").empty());
}

} // namespace
