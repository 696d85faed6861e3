// The recorder under threads: starts in a queue mode racing the end of
// streaming, which cancels the follow-time timeout the starts arm; and four
// pushing pins while commands, the check and watchdog timers, recording
// signals with event sinks coming and going, and the end of streaming run.
#include <vexorecorder/recorder.h>
#include <vexorecorder/recording_signal.h>

#include "support/mode_stand.h"
#include "support/recorder_stand.h"

#include <vexo_dava/interfaces/event_intf.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
typedef vexo::streaming::ant::IStreamingService IStreamingService;
typedef vexo::services::ant::IRecorder IRecorder;

/// Spins, yielding, until @p fnDone holds; a minute at most.
template <typename F>
bool WaitUntil(F&& fnDone)
{
    // The steady clock isn't moved by changes of the system time, so they can neither cut the wait
    // short nor stretch it.
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fnDone())
    {
        // The deadline is looked at only after the condition has failed, so a condition that holds
        // at once gives true without a look at the clock.
        if (std::chrono::steady_clock::now() > tmEnd)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Two threads call Start in a tight loop while the main thread ends streaming under them. Progress
// is measured by counting finished starts, not by sleeping, so the test adapts to slow and fast
// machines.
TEST(RecorderThreads, StartsInAQueueModeRaceTheEndOfStreaming)
{
    tRecorderSettings sSettings;
    sSettings.nMode = 1;
    sSettings.nFollowSeconds = 5;
    cRecorderStand oStand(sSettings);
    oStand.RequestPin("video");
    // The rounds share one stand, so each Run after the first also shows that streaming can begin
    // again after the end of the round before.
    for (int nRound = 0; nRound < 5; ++nRound)
    {
        SCOPED_TRACE(nRound);
        ASSERT_EQ(oStand.Run(), ERR_NOERROR);
        std::atomic<bool> bStop{false};
        std::atomic<int> nStarts{0};
        std::vector<std::thread> vecStarters;
        for (int nThread = 0; nThread < 2; ++nThread)
        {
            // The lambdas hold the round's locals by reference; the joins at the end of the round
            // must come before bStop and nStarts go out of scope.
            vecStarters.emplace_back(
                [&]
                {
                    while (!bStop)
                    {
                        // This loop keeps running across the change of state, so Start is expected
                        // to succeed after the end of streaming as well as before it.
                        EXPECT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);
                        ++nStarts;
                    }
                });
        }
        // Twenty starts, counted over both threads, make sure the race is under way before the
        // state changes.
        ASSERT_TRUE(WaitUntil([&] { return nStarts.load() >= 20; }));
        // Cancels the pending stop while the starts arm new ones.
        EXPECT_EQ(oStand.SetState(IStreamingService::State_Initialized), ERR_NOERROR);
        // Read after SetState has returned: with 37 starts counted here, the wait below ends at
        // 57. At most one start per thread can have been in flight at this moment, so nearly all
        // of the twenty began after the end of streaming.
        const int nAfterStop = nStarts.load();
        ASSERT_TRUE(WaitUntil([&] { return nStarts.load() >= nAfterStop + 20; }));
        bStop = true;
        for (auto& oThread : vecStarters)
        {
            oThread.join();
        }
    }
    oStand.Finish();
    // The last starts came after the end of streaming, yet the recorder must still end up closed.
    EXPECT_EQ(oStand.Recorder().GetCurrentState(), IRecorder::Closed);
}

// Counts the events it is handed and looks at neither their source nor their data. The counter is
// atomic because several threads here drive the recorder at once and may each cause an event.
class cCountingSink : public vexo::dava::ant::IEventSink
{
public:
    virtual ~cCountingSink() = default;
    tResult HandleEvent(const vexo::dava::ant::IEventSource&, const tVoid*) override
    {
        ++m_nEvents;
        return ERR_NOERROR;
    }
    std::atomic<int> m_nEvents{0};
};

// Seven threads share the stand: one per pin, one for commands, one for timers and stream time,
// and one for signals. All of them run until bStop is set, and the main thread uses the counters
// to decide when to end streaming and when to stop.
TEST(RecorderThreads, FourPushingPinsWhileCommandsTimersSignalsAndTheEndOfStreamingRun)
{
    tRecorderSettings sSettings;
    sSettings.nSplitSeconds = 1;
    cRecorderStand oStand(sSettings);
    const std::vector<std::string> vecPins = {"video", "can", "gps", "lidar"};
    for (const std::string& strPin : vecPins)
    {
        oStand.RequestPin(strPin);
    }
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    ASSERT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);

    std::atomic<bool> bStop{false};
    std::atomic<int> nPushes{0};
    std::vector<std::thread> vecThreads;
    for (const std::string& strPin : vecPins)
    {
        vecThreads.emplace_back(
            [&, strPin]
            {
                auto& oWriter = oStand.Writer(strPin);
                // Serves as both the payload and the base of the time stamp, so a pin's samples
                // carry rising numbers and rising times.
                uint64_t nNumber = 0;
                while (!bStop)
                {
                    // A bounded backlog: the pushes may outrun the files.
                    if (oStand.Recorder().GetQueuedItems() > 2000)
                    {
                        std::this_thread::yield();
                        // Backing off leaves nNumber alone, so waiting makes no gap in the
                        // numbers. The four pins check independently, so together they can pass
                        // the limit by a few items.
                        continue;
                    }
                    // Samples of a pin are 1000 ns apart: number 5 is stamped 5000 ns.
                    const int64_t nTime = static_cast<int64_t>(nNumber) * 1000;
                    // After the end of streaming the pins refuse: not counted.
                    if (oWriter
                            .Write(vexo::base::flash::tNanoSeconds(nTime), &nNumber,
                                   sizeof(nNumber))
                            .IsOk() &&
                        oWriter.RunTrigger(vexo::base::flash::tNanoSeconds(nTime)).IsOk())
                    {
                        ++nPushes;
                    }
                    // Advances after a refused push too, so a number is never offered twice by the
                    // same pin.
                    ++nNumber;
                }
            });
    }
    vecThreads.emplace_back(
        [&]
        {
            auto& oRecorder = oStand.Recorder();
            int nPushesSeen = 0;
            while (!bStop)
            {
                // A round per few pushes: commands cost nothing to queue,
                // each one costs the mode a file operation.
                if (nPushes.load() < nPushesSeen + 8)
                {
                    std::this_thread::yield();
                    continue;
                }
                nPushesSeen = nPushes.load();
                (void)oRecorder.Split("");
                (void)oRecorder.AddMarker(-1, "lap", "");
                (void)oRecorder.DropHistory();
                (void)oRecorder.GetCurrentState();
                // Receives the file name and is then dropped: the call is made for its race with
                // the other threads, not for its answer. The round closes with Stop and then
                // Start, so the next one begins with a recording asked for again.
                std::string strFile;
                (void)oRecorder.GetCurrentFileName(
                    vexo::base::ant::vexo_string<std::string>(&strFile));
                (void)oRecorder.Stop("");
                (void)oRecorder.Start("");
            }
        });
    vecThreads.emplace_back(
        [&]
        {
            while (!bStop)
            {
                oStand.Kernel().FireTimers();
                // Reading and then setting the time are two steps; this works because no other
                // thread started here sets the clock. Each pass adds 0.1 ms, so 10000 passes make
                // one second of stream time.
                oStand.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(
                    oStand.Clock().GetStreamTimeNs().nCount + 100000));
            }
        });
    std::atomic<int> nSignals{0};
    cCountingSink oSink;
    vecThreads.emplace_back(
        [&]
        {
            vexo::dava::ant::IEventSource& oSource = oStand.Recorder();
            // One signal object is built up front and handed in again on every pass.
            const vexo::dava::ant::object_ptr<vexo::services::ant::IKernel::ISignal> pSignal(
                vexo::dava::ant::make_object_ptr<vexo::recorder::cRecordingSignal>(
                    2, vexo_util::cString("/data/r.vexodat"), vexo_util::cString("recorder"),
                    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>()));
            while (!bStop)
            {
                (void)oSource.RegisterEventSink(oSink);
                (void)oStand.Recorder().HandleKernelSignal(pSignal);
                (void)oSource.UnregisterEventSink(oSink);
                // Counted after the sink is unregistered, so each count stands for a complete
                // round of register, signal and unregister.
                ++nSignals;
            }
        });

    // At eight pushes per command round, 400 pushes leave room for up to 50 rounds of commands
    // before streaming ends.
    ASSERT_TRUE(WaitUntil([&] { return nPushes.load() >= 400 && nSignals.load() >= 20; }));
    EXPECT_EQ(oStand.SetState(IStreamingService::State_Initialized), ERR_NOERROR);
    // Progress after the end of streaming is measured in signals, because refused pushes no longer
    // raise nPushes.
    const int nAfterStop = nSignals.load();
    ASSERT_TRUE(WaitUntil([&] { return nSignals.load() >= nAfterStop + 20; }));
    bStop = true;
    for (auto& oThread : vecThreads)
    {
        oThread.join();
    }
    // Read after the joins, when none of the threads above can register the sink or send a signal
    // any more.
    EXPECT_GT(oSink.m_nEvents.load(), 0);
    oStand.Finish();
    EXPECT_EQ(oStand.Recorder().GetCurrentState(), IRecorder::Closed);
    // Every recording left is whole.
    const std::vector<std::string> vecRecordings = oStand.Recordings();
    // Without this check the loop below would pass on an empty directory and prove nothing.
    EXPECT_FALSE(vecRecordings.empty());
    for (const std::string& strName : vecRecordings)
    {
        SCOPED_TRACE(strName);
        EXPECT_NO_THROW(ReadRecording(oStand.Directory() / strName));
    }
}

} // namespace
