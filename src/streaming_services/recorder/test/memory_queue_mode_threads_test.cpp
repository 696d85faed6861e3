// The memory queue mode's threads: several store threads writing at once,
// the wait of Shutdown while they write, the state and current file name
// read from other threads meanwhile, and two modes storing at once.
#include <vexorecorder.h>

#include "support/memory_mode_stand.h"

#include "log_capture.h"

#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;
using vexo_streaming_test::cLogCapture;
namespace elasto = vexo::base::elasto;
typedef std::vector<std::string> tNames;

/// An error handling service whose handler requests wait at a gate: a
/// store thread asks for its handler first, so the gate holds the store
/// threads before they write anything.
class cGatedErrorHandling : public vexo::dava::catwo::object<elasto::IErrorHandling>
{
public:
    /// Opens by itself once @p nArrivals requests wait; 0: only Open opens.
    explicit cGatedErrorHandling(size_t nArrivals) : m_nArrivals(nArrivals) {}

    // Every request is counted under the lock and then held until the gate opens. The result of
    // the wait is not looked at: after 60 seconds the handler is made anyway, so a test whose gate
    // never opens goes on and fails at its checks instead of hanging.
    tResult CreateErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                               tAction eAction,
                               vexo::dava::ant::iobject_ptr<IErrorHandler>& pHandler) override
    {
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            // The count only grows. It tells how many requests have arrived, not how many are
            // still held, so WaitForWaiting stays true after the gate has opened.
            ++m_nWaiting;
            if (m_nArrivals != 0 && m_nWaiting >= m_nArrivals)
            {
                m_bOpen = true;
            }
            // One condition variable serves two conditions, the open gate and the number of
            // arrivals. Waking a single waiter could pick one whose condition is still false.
            m_oChanged.notify_all();
            m_oChanged.wait_for(oLock, std::chrono::seconds(60), [this] { return m_bOpen; });
        }
        // Made after the lock's scope has ended, so the released requests build their handlers
        // side by side.
        return pHandler.Reset(vexo::dava::ant::object_ptr<IErrorHandler>(
            vexo::dava::ant::make_object_ptr<elasto::cErrorHandler>(strErrorSource,
                                                                    strErrorCategory, eAction)));
    }

    /// Whether @p nCount requests waited at the gate within the time-out.
    bool WaitForWaiting(size_t nCount)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // Gives the value of the condition at the end of the wait, so false means that fewer than
        // nCount requests came within 60 seconds.
        return m_oChanged.wait_for(oLock, std::chrono::seconds(60),
                                   [&] { return m_nWaiting >= nCount; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bOpen = true;
        m_oChanged.notify_all();
    }
    bool IsOpen()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_bOpen;
    }

private:
    const size_t m_nArrivals;
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    // This count and the open flag are shared by the store threads and the test thread, and are
    // touched only with m_oMutex held.
    size_t m_nWaiting = 0;
    bool m_bOpen = false;
};

// Also the number of arrivals the tests wait for at the gate, since each recording brings one
// handler request. ExpectAllRecorded compares the names in counting order.
constexpr uint64_t nRecordings = 4;
// Has to stay below 1000, or the sample numbers of one recording would run into those of the next.
constexpr uint64_t nSamplesPerRecording = 50;

/// Recordings r0.vexodat ... r3.vexodat of numbered samples with 4 KiB
/// each, on both streams.
void RecordAll(cMemoryModeStand& oStand)
{
    // A failed ASSERT in this helper ends the helper alone. The calling test goes on and fails
    // again at its later checks.
    const std::vector<uint8_t> vecPayload(4096, 0x5a);
    for (uint64_t nRecording = 0; nRecording < nRecordings; ++nRecording)
    {
        // Recordings lie 10000 apart. Recording 2 starts at 20000, has its samples at 20001 to
        // 20050 and stops at 25000, so the times of two recordings never overlap.
        const int64_t nBase = static_cast<int64_t>(nRecording) * 10000;
        ASSERT_EQ(oStand.Command(tRecordingItem::Start,
                                 "r" + std::to_string(nRecording) + ".vexodat", nBase),
                  ERR_NOERROR);
        for (uint64_t nSample = 0; nSample < nSamplesPerRecording; ++nSample)
        {
            // Recording and sample can be read off the number: sample 7 of recording 2 is 2007,
            // goes to stream 2 and has the time 20008 ms.
            const uint64_t nNumber = nRecording * 1000 + nSample;
            const int64_t nTime = (nBase + static_cast<int64_t>(nSample) + 1) * nMillisecond;
            ASSERT_EQ(oStand.Mode().ProcessItem(
                          MakeItem(1 + nSample % 2, tRecordingItem::Sample,
                                   MakeNumberedSample(nNumber, nTime, vecPayload), nTime)),
                      ERR_NOERROR);
        }
        ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", nBase + 5000), ERR_NOERROR);
    }
}

// Compares the whole directory listing, so a leftover temporary file fails the test just as a
// missing recording does. Then each file must hold its own samples in the order in which they were
// given.
void ExpectAllRecorded(cMemoryModeStand& oStand)
{
    tNames vecExpectedNames;
    for (uint64_t nRecording = 0; nRecording < nRecordings; ++nRecording)
    {
        vecExpectedNames.push_back("r" + std::to_string(nRecording) + ".vexodat");
    }
    ASSERT_EQ(DirectoryNames(oStand.Directory()), vecExpectedNames);
    for (uint64_t nRecording = 0; nRecording < nRecordings; ++nRecording)
    {
        SCOPED_TRACE(nRecording);
        const tStoredRecording sRead =
            ReadStoredRecording(oStand.Path(vecExpectedNames[nRecording]));
        // Must end the check on a wrong size, because the loop below indexes up to
        // nSamplesPerRecording.
        ASSERT_EQ(sRead.vecItems.size(), nSamplesPerRecording);
        for (uint64_t nSample = 0; nSample < nSamplesPerRecording; ++nSample)
        {
            // The expected text has the time in milliseconds. Sample 0 of recording 1 reads "1
            // s1000 @10001": stream 1, number 1000, time 10000 + 0 + 1.
            const int64_t nTime =
                static_cast<int64_t>(nRecording) * 10000 + static_cast<int64_t>(nSample) + 1;
            EXPECT_EQ(sRead.vecItems[nSample], std::to_string(1 + nSample % 2) + " s" +
                                                   std::to_string(nRecording * 1000 + nSample) +
                                                   " @" + std::to_string(nTime));
        }
    }
}

// The gate opens at the fourth request, so no store thread gets its handler before all four have
// asked. That forces the overlap of the writers, which would otherwise depend on the scheduler.
TEST(MemoryQueueModeThreads, SeveralStoreThreadsWriteAtOnce)
{
    cMemoryModeStand oStand;
    // Every store thread waits until all of them run.
    const auto pGate = vexo::dava::ant::make_object_ptr<cGatedErrorHandling>(nRecordings);
    // Registered before the first recording, so that every store thread of this test finds the
    // gated service.
    ASSERT_EQ(oStand.Files().Runtime().AddObject(pGate, "error_handling.service.vexo.cid"),
              ERR_NOERROR);

    // Readers of the state and the current file name meanwhile.
    std::atomic<bool> bDone{false};
    std::atomic<uint64_t> nRecordingSeen{0};
    std::vector<std::thread> vecReaders;
    for (int nReader = 0; nReader < 2; ++nReader)
    {
        vecReaders.emplace_back(
            [&]
            {
                while (!bDone.load())
                {
                    const cRecordingMode::tState eState = oStand.Mode().GetCurrentState();
                    const std::string strFile = oStand.Mode().GetCurrentFile().GetPtr();
                    // A whole name or none, never a torn one.
                    EXPECT_TRUE(strFile.empty() || strFile.find(".vexodat") != std::string::npos)
                        << strFile;
                    EXPECT_LE(static_cast<int>(eState),
                              static_cast<int>(cRecordingMode::Recording));
                    nRecordingSeen += eState == cRecordingMode::Recording ? 1 : 0;
                }
            });
    }
    RecordAll(oStand);
    // Being true proves that four handler requests were made, one per recording, and that the last
    // of them opened the gate.
    ASSERT_TRUE(pGate->WaitForWaiting(nRecordings));
    // The readers are ended and joined before Finish, so they read the mode while it records and
    // stores, but not while it is brought down.
    bDone = true;
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    ExpectAllRecorded(oStand);
}

// With 0 arrivals the gate opens by Open alone. The store threads are thus still held when
// Shutdown is called, and Shutdown has to wait for them.
TEST(MemoryQueueModeThreads, ShutdownWaitsWhileStoreThreadsWrite)
{
    cMemoryModeStand oStand;
    const auto pGate = vexo::dava::ant::make_object_ptr<cGatedErrorHandling>(0);
    ASSERT_EQ(oStand.Files().Runtime().AddObject(pGate, "error_handling.service.vexo.cid"),
              ERR_NOERROR);
    RecordAll(oStand);
    // All four store threads must be held before Stop, otherwise Shutdown might find nothing left
    // to wait for.
    ASSERT_TRUE(pGate->WaitForWaiting(nRecordings));

    // Set up before Stop and Shutdown, so the message the opener looks for falls into the captured
    // time.
    cLogCapture oLog;
    // Opened only once Shutdown waits: the files are written meanwhile.
    std::thread oOpener(
        [&]
        {
            oLog.WaitFor(vexo_util::log::Info, "Waiting for recorded files to be closed.");
            pGate->Open();
        });
    ASSERT_EQ(oStand.Mode().Stop(), ERR_NOERROR);
    // An EXPECT, so that a failure still leads on to the join: destroying a thread that was not
    // joined would end the whole program.
    EXPECT_EQ(oStand.Mode().Shutdown(), ERR_NOERROR);
    // The thread uses oLog and pGate by reference and has to be over before they go. After the
    // join, Open has also returned.
    oOpener.join();
    EXPECT_TRUE(pGate->IsOpen());
    EXPECT_EQ(oStand.Mode().GetOpenFileCount(), 0u);
    // Every file is complete and at its name when Shutdown returns.
    ExpectAllRecorded(oStand);
    // Finish still has to succeed on a mode that was already stopped and shut down above.
    EXPECT_EQ(oStand.Finish(), ERR_NOERROR);
}

TEST(MemoryQueueModeThreads, TwoModesStoreAtOnce)
{
    // Two recorders' modes whose store threads register their files and
    // move them at the same time, into one directory.
    cMemoryModeStand oStand;
    // Two arrivals are one store thread of each mode, so neither writes before the other is ready
    // to.
    const auto pGate = vexo::dava::ant::make_object_ptr<cGatedErrorHandling>(2);
    ASSERT_EQ(oStand.Files().Runtime().AddObject(pGate, "error_handling.service.vexo.cid"),
              ERR_NOERROR);
    // Declared after the stand and therefore destroyed before it, while the stand's runtime and
    // directory still exist.
    cTestMemoryMode oOther;
    oOther.SetRecorderName("session.graph.other");
    ASSERT_EQ(oOther.AddStream(1, "lidar", MakeType("vexo/test", "points"), s_strSampleSerializer),
              ERR_NOERROR);
    ASSERT_EQ(oOther.Init(), ERR_NOERROR);
    ASSERT_EQ(oOther.Start(), ERR_NOERROR);

    // The second mode gets a thread of its own. A failed ASSERT inside leaves only this lambda,
    // and the test then fails at the files it compares.
    std::thread oOtherQueue(
        [&]
        {
            const std::string strName = oStand.Path("other.vexodat");
            ASSERT_EQ(oOther.ProcessItem(MakeItem(
                          0, tRecordingItem::Start,
                          vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalString>(
                              strName.c_str()),
                          0)),
                      ERR_NOERROR);
            for (uint64_t nSample = 0; nSample < 200; ++nSample)
            {
                const int64_t nTime = static_cast<int64_t>(nSample + 1) * nMillisecond;
                ASSERT_EQ(oOther.ProcessItem(MakeItem(1, tRecordingItem::Sample,
                                                      MakeNumberedSample(nSample, nTime), nTime)),
                          ERR_NOERROR);
            }
            // No Stop command comes before this: ending the mode has to close the open recording.
            // Shutdown can be held here until the store thread of the other mode has reached the
            // gate too.
            ASSERT_EQ(oOther.Stop(), ERR_NOERROR);
            ASSERT_EQ(oOther.Shutdown(), ERR_NOERROR);
        });
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "mine.vexodat", 0), ERR_NOERROR);
    for (uint64_t nSample = 0; nSample < 200; ++nSample)
    {
        ASSERT_EQ(oStand.Sample(2, nSample, static_cast<int64_t>(nSample) + 1), ERR_NOERROR);
    }
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    // The other file is sure to be complete only after this join, so the directory is read
    // afterwards.
    oOtherQueue.join();

    EXPECT_EQ(DirectoryNames(oStand.Directory()), (tNames{"mine.vexodat", "other.vexodat"}));
    const tStoredRecording sMine = ReadStoredRecording(oStand.Path("mine.vexodat"));
    const tStoredRecording sOther = ReadStoredRecording(oStand.Path("other.vexodat"));
    // Both streams are listed although samples were stored on stream 2 alone. The streams come
    // from the mode's set-up, not from the data.
    EXPECT_EQ(sMine.vecStreams, (tNames{"video", "can"}));
    EXPECT_EQ(sOther.vecStreams, (tNames{"lidar"}));
    ASSERT_EQ(sMine.vecItems.size(), 200u);
    ASSERT_EQ(sOther.vecItems.size(), 200u);
    // The last of 200 samples has the number 199 and the time 199 + 1 ms.
    EXPECT_EQ(sMine.vecItems.back(), "2 s199 @200");
    EXPECT_EQ(sOther.vecItems.back(), "1 s199 @200");
}

} // namespace
