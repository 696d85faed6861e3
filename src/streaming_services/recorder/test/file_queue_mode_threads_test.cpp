// Two file queue modes record at once on their own queue threads, with
// splits whose parts close on release threads, while other threads read
// their states and file names; the registry links the files of both, and
// each mode's Shutdown waits for its own files only.
#include <vexorecorder.h>

#include "support/mode_stand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::recorder::cRecorderFileQueueMode;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;
typedef cModeStand<cRecorderFileQueueMode> cFileModeStand;

constexpr int64_t nMs = 1000000;

/// Records with a split every tenth sample, from its own thread.
void Record(cFileModeStand& oStand, const std::string& strName)
{
    int64_t nTime = nMs;
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, oStand.Directory() / strName, nTime),
              ERR_NOERROR);
    for (uint64_t nNumber = 0; nNumber < 200; ++nNumber)
    {
        nTime += nMs;
        ASSERT_EQ(oStand.Sample(static_cast<tUInt32>(nNumber % 3) + 1, nNumber, nTime),
                  ERR_NOERROR);
        if (nNumber % 10 == 9)
        {
            ASSERT_EQ(oStand.Command(tRecordingItem::Split, "", nTime), ERR_NOERROR);
            ASSERT_EQ(oStand.Mode().Flush(), ERR_NOERROR);
        }
    }
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", nTime + nMs), ERR_NOERROR);
}

TEST(FileQueueModeThreads, TwoModesRecordAndShutDownWhileTheirFilesClose)
{
    cFileModeStand oFirst(tModeSettings{5});
    cFileModeStand oSecond;
    std::atomic<bool> bDone{false};
    std::vector<std::thread> vecReaders;
    for (cFileModeStand* pStand : {&oFirst, &oSecond})
    {
        vecReaders.emplace_back(
            [pStand, &bDone]
            {
                while (!bDone.load())
                {
                    const cRecordingMode::tState eState = pStand->Mode().GetCurrentState();
                    EXPECT_LE(static_cast<unsigned>(eState), 3u);
                    const std::string strFile = pStand->Mode().GetCurrentFile().GetPtr();
                    EXPECT_TRUE(strFile.empty() || strFile.find(".vexodat") != std::string::npos);
                    pStand->Mode().GetOpenFileCount();
                }
            });
    }
    std::thread oFirstQueue([&] { Record(oFirst, "first.vexodat"); });
    std::thread oSecondQueue([&] { Record(oSecond, "second.vexodat"); });
    oFirstQueue.join();
    oSecondQueue.join();
    // Shutdown waits while release threads still close parts.
    oFirst.Finish();
    oSecond.Finish();
    bDone = true;
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    EXPECT_EQ(oFirst.Mode().GetOpenFileCount(), 0u);
    EXPECT_EQ(oSecond.Mode().GetOpenFileCount(), 0u);
    // Every sample is in one of the parts of its mode.
    for (cFileModeStand* pStand : {&oFirst, &oSecond})
    {
        size_t nSamples = 0;
        for (const std::string& strName : pStand->Recordings())
        {
            const tRecording sRead = ReadRecording(pStand->Directory() / strName);
            for (const auto& oStream : sRead.mapNumbers)
            {
                nSamples += oStream.second.size();
            }
        }
        EXPECT_EQ(nSamples, 200u);
        EXPECT_EQ(pStand->Recordings().size(), 21u);
    }
}

} // namespace
