// The watch over the sink's queue, on a clock the test moves: warnings above
// the threshold at most once per period, the drained line once after a
// warning, silence without a handler; and the queue's size as the watched
// queue shows it on every push.
#include "support/log_capture.h"

#include <vexoipcsdk/ipc_sample_sink/backlog_watch.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

using vexo::ipc::ant::detail::cBacklogWatch;
using vexo::ipc::ant::detail::cWatchedQueue;
using vexo::ipc::ant::detail::tQueueItem;
typedef vexo::base::elasto::IErrorHandling::IErrorHandler IErrorHandler;

// Keeps the description of each result as a copied string. Warnings arrive here, while the drained
// line goes to the log, so the tests look in two places.
class cRecordingHandler : public vexo::dava::catwo::object<IErrorHandler>
{
public:
    tVoid Handle(tResult oResult) override { m_vecTexts.push_back(oResult.GetDescription()); }
    std::vector<std::string> m_vecTexts;
};

/// One observation: the clock moved by tmAdvance, then the size seen.
struct tStep
{
    std::chrono::nanoseconds tmAdvance;
    tSize nSize;
    /// Warnings and drained lines in all after this step.
    std::size_t nWarnings;
    std::size_t nDrained;
};

// A named sequence of steps that runs against a watch of its own, so no state is carried from one
// case to the next.
struct tWatchCase
{
    const char* strName;
    std::vector<tStep> vecSteps;
};

// Counts info lines that match the whole text, including the name given to SetReporter. A changed
// wording makes the count zero instead of raising an error here.
std::size_t drained_lines(const vexo_streaming_test::cLogCapture& oLog)
{
    std::size_t nLines = 0;
    for (const std::string& strLine : oLog.Messages(vexo_util::log::Info))
    {
        nLines += strLine == "graph.sink: the transmit queue has drained." ? 1 : 0;
    }
    return nLines;
}

TEST(BacklogWatchTest, WarnsAtMostOncePerPeriodAboveTheThresholdAndTellsOnceWhenDrained)
{
    using std::chrono::nanoseconds;
    // Times are in nanoseconds, and the steps are chosen around this value: 4999 after a warning
    // is still inside the period, one more reaches its end.
    const nanoseconds tmPeriod(5000);
    // Each step reads advance, size, warnings so far, drained lines so far. In the last case the
    // first warning comes at 100. At 110 the new backlog is held back although the queue drained
    // in between, and at 5100, exactly 5000 after the warning, it is reported.
    const std::vector<tWatchCase> vecCases = {
        {"at the threshold nothing, above it a warning at once",
         {{nanoseconds(0), 10, 0, 0}, {nanoseconds(0), 11, 1, 0}}},
        {"within the period no second warning, at its end the next",
         {{nanoseconds(0), 11, 1, 0},
          {nanoseconds(4999), 50, 1, 0},
          {nanoseconds(1), 12, 2, 0},
          {nanoseconds(0), 13, 2, 0}}},
        {"the drained line once after a warning, none without one",
         {{nanoseconds(0), 0, 0, 0},
          {nanoseconds(0), 11, 1, 0},
          {nanoseconds(0), 5, 1, 0},
          {nanoseconds(0), 0, 1, 1},
          {nanoseconds(0), 0, 1, 1}}},
        {"a new backlog after draining still waits for the period",
         {{nanoseconds(0), 11, 1, 0},
          {nanoseconds(0), 0, 1, 1},
          {nanoseconds(10), 11, 1, 1},
          {nanoseconds(4990), 11, 2, 1},
          {nanoseconds(0), 0, 2, 2}}},
    };
    for (const tWatchCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        vexo_streaming_test::cLogCapture oLog;
        nanoseconds tmNow(100);
        cBacklogWatch oWatch;
        // The watch reads the clock through a reference to tmNow, so adding to tmNow is all it
        // takes to let time pass. tmNow is declared first and therefore outlives the watch.
        oWatch.Configure(10, tmPeriod, [&tmNow] { return tmNow; });
        auto pHandler = vexo::dava::ant::make_object_ptr<cRecordingHandler>();
        oWatch.SetReporter("graph.sink", vexo::dava::ant::object_ptr<IErrorHandler>(pHandler));
        for (std::size_t nStep = 0; nStep < sCase.vecSteps.size(); ++nStep)
        {
            SCOPED_TRACE("step " + std::to_string(nStep));
            const tStep& sStep = sCase.vecSteps[nStep];
            // The clock has to move before the size is shown, as the expected counts hold for the
            // time after the advance.
            tmNow += sStep.tmAdvance;
            oWatch.Observe(sStep.nSize);
            EXPECT_EQ(pHandler->m_vecTexts.size(), sStep.nWarnings);
            EXPECT_EQ(drained_lines(oLog), sStep.nDrained);
        }
        // Stops the test before the first element is read. Every case contains at least one
        // warning, and its first one is for size 11.
        ASSERT_FALSE(pHandler->m_vecTexts.empty());
        EXPECT_EQ(pHandler->m_vecTexts[0], "The transmit queue holds 11 items, more than 10: a "
                                           "client does not keep up; no item is dropped.");
    }
}

TEST(BacklogWatchTest, IsSilentWithoutAHandlerAndHasItsDefaults)
{
    EXPECT_EQ(cBacklogWatch::s_nDefaultThreshold, 100000u);
    EXPECT_EQ(cBacklogWatch::s_tmDefaultPeriod, std::chrono::seconds(5));
    vexo_streaming_test::cLogCapture oLog;
    cBacklogWatch oWatch;
    // Neither Configure nor SetReporter has been called. One above the default threshold and then
    // zero is the sequence that would otherwise give a warning and a drained line.
    oWatch.Observe(cBacklogWatch::s_nDefaultThreshold + 1);
    oWatch.Observe(0);
    EXPECT_TRUE(oLog.Entries().empty());
}

TEST(BacklogWatchTest, TheWatchedQueueShowsItsSizeOnEveryPush)
{
    std::chrono::nanoseconds tmNow(0);
    cBacklogWatch oWatch;
    // The threshold is 2 and the clock stands still, so the sizes 1 and 2 stay quiet and only the
    // third push warns.
    oWatch.Configure(2, std::chrono::nanoseconds(1), [&tmNow] { return tmNow; });
    auto pHandler = vexo::dava::ant::make_object_ptr<cRecordingHandler>();
    oWatch.SetReporter("graph.sink", vexo::dava::ant::object_ptr<IErrorHandler>(pHandler));
    cWatchedQueue oQueue(oWatch);
    for (int nItem = 0; nItem < 3; ++nItem)
    {
        tQueueItem oItem;
        oItem.eKind = tQueueItem::Trigger;
        ASSERT_EQ(oQueue.Push(std::move(oItem)), ERR_NOERROR);
    }
    EXPECT_EQ(oQueue.GetSize(), 3u);
    ASSERT_EQ(pHandler->m_vecTexts.size(), 1u);
    // The size reported includes the item just pushed: 3, not the 2 that were there before.
    EXPECT_NE(pHandler->m_vecTexts[0].find("holds 3 items"), std::string::npos);
    tQueueItem oItem;
    // Taking one item out leaves two, which shows that the watched queue still hands out its
    // items.
    ASSERT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
    EXPECT_EQ(oQueue.GetSize(), 2u);
}

} // namespace
