// A file queue mode in a child process records numbered samples on two
// streams, flushing after every few items as the recorder does per queue
// drain; the child is killed while a recording is open. dat_recover must
// then give, under the recording's target name, every sample flushed
// before the kill, with the streams' names and types; recordings finished
// before the kill stay as they are.
#include <vexorecorder.h>

#include "support/kill_harness.h"
#include "support/mode_stand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::make_object_ptr;
using vexo::recorder::cInternalString;
using vexo::recorder::cRecorderFileQueueMode;
using vexo::recorder::tRecordingItem;

/// What the child records; set before the fork.
std::string g_strTarget;
// Read by the constructor of cChildMode in the child. The fork copies the parent's memory, so a
// value set after the fork would not arrive there.
uint32_t g_nHistorySeconds = 0;

/// The child's recorder: a file queue mode with the streams "video" (1)
/// and "can" (2), started.
class cChildMode
{
public:
    // Brings the mode up in a fixed order: properties and streams first, then Init, then Start.
    // The first call that fails throws and leaves the rest undone.
    cChildMode()
    {
        namespace ant = vexo::base::ant;
        ant::cProperties oProperties;
        Check(ant::set_property<tUInt32>(oProperties, "history_seconds", g_nHistorySeconds));
        Check(ant::set_property<vexo_util::cFilename>(oProperties, "filename",
                                                      vexo_util::cFilename(g_strTarget.c_str())));
        m_oMode.SetRecorderName("session.graph.recorder");
        Check(m_oMode.SetProperties(oProperties));
        // The ids 1 and 2 are the ones the test's samples are sent to, and the names and types are
        // compared again in the recovered file.
        Check(m_oMode.AddStream(1, "video", MakeType("vexo/test", "video-0"),
                                "sample_copy_serialization_ns.serialization.vexo.cid"));
        Check(m_oMode.AddStream(2, "can", MakeType("vexo/test", "can-0"),
                                "sample_copy_serialization_ns.serialization.vexo.cid"));
        Check(m_oMode.Init());
        Check(m_oMode.Start());
    }

    // The number and the time come from the script and are put into the sample itself, so the
    // parent can later tell from the file which samples survived.
    void Store(const ifhd_test::ScriptChunk& sChunk)
    {
        Check(m_oMode.ProcessItem(MakeItem(sChunk.stream, tRecordingItem::Sample,
                                           MakeNumberedSample(sChunk.number, sChunk.time_stamp),
                                           sChunk.time_stamp)));
    }
    // Commands go out under stream id 0, apart from the samples on streams 1 and 2.
    void Command(tUInt32 nKind, int64_t nTime)
    {
        Check(m_oMode.ProcessItem(
            MakeItem(0, nKind, make_object_ptr<cInternalString>(""), nTime)));
    }
    void Flush() { Check(m_oMode.Flush()); }
    /// Until the released recordings are closed and moved.
    void WaitForReleases()
    {
        // One file may remain open, the one that goes on taking items. Polls every millisecond and
        // has no time-out of its own.
        while (m_oMode.GetOpenFileCount() > 1)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    // Turns a failed result into an exception with its description, so a failing call leaves the
    // step at once instead of passing for done.
    static void Check(const tResult& oResult)
    {
        if (oResult.IsFailed())
        {
            throw std::runtime_error(oResult.GetDescription());
        }
    }

    // Declared before the mode, so it is built first and destroyed last, and the mode has it for
    // its whole life.
    cRecordingFileStand m_oFiles;
    cRecorderFileQueueMode m_oMode;
};

typedef ifhd_test::KillScript<cChildMode> tScript;

/// The temporary files a killed mode left (without their journals).
std::vector<std::string> TemporaryFiles(const cTempDir& oDir)
{
    std::vector<std::string> vecNames;
    for (const auto& oEntry : std::filesystem::directory_iterator(oDir.Path()))
    {
        const std::string strName = oEntry.path().filename().string();
        // The journal of a temporary file has both parts in its name. It is left out because the
        // recovery is started with the temporary file itself.
        if (strName.find(".tmp") != std::string::npos &&
            strName.find(".journal") == std::string::npos)
        {
            vecNames.push_back(oEntry.path().string());
        }
    }
    return vecNames;
}

struct tCase
{
    const char* strTitle;
    uint32_t nHistorySeconds;
    /// Samples before the start, in the history (or dropped without one).
    size_t nBefore;
    /// A first recording finished before the one that is killed.
    bool bFinishedFirst;
    // Counted in acknowledged samples over the whole script, including those before the start and
    // those of a finished first recording. It should be a multiple of 5, as samples are
    // acknowledged by the flush after every fifth one.
    size_t nKillAfter;
};

// For each case a script of steps is put together first and only then run in a child, which is
// killed once enough samples are acknowledged. The parent recovers the file left behind and
// compares the sample numbers per stream with what was acknowledged.
TEST(ModeKill, FlushedItemsOfTheOpenRecordingSurvive)
{
    // Each kill falls inside the last recording: 35 of its 100 samples in the first case, 45 - 20
    // = 25 in the second, 65 - 30 = 35 in the third.
    const tCase aCases[] = {
        {"continuous without a history", 0, 0, false, 35},
        {"continuous with a 5 s history", 5, 20, false, 45},
        {"a recording per trigger, the second killed", 5, 0, true, 65},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        cTempDir oDir;
        g_strTarget = oDir / "rec.vexodat";
        g_nHistorySeconds = sCase.nHistorySeconds;
        tScript oScript(oDir.Path());
        // A written sample does not count yet. It is acknowledged by the flush step that follows,
        // so the test demands only what was flushed before the kill.
        oScript.acknowledgeOnWrite(false);
        // One clock for samples and commands. It moves on before every item, so no two items share
        // a time.
        int64_t nTime = 0;
        const auto fnStore = [](cChildMode& oMode, const ifhd_test::ScriptChunk& sChunk,
                                const std::string&) { oMode.Store(sChunk); };
        const auto fnSamples = [&](size_t nCount)
        {
            for (size_t nIndex = 0; nIndex < nCount; ++nIndex)
            {
                nTime += 1000000;
                // Every third sample goes to stream 2, so a group of five goes to the streams 1,
                // 1, 2, 1, 1.
                const uint16_t nStream = nIndex % 3 == 2 ? 2 : 1;
                oScript.writeChunkWith(nStream, 0, nTime, 0, fnStore);
                // The sample counts used here are 0, 20, 30 and 100, all multiples of 5, so no
                // command follows samples that were not flushed.
                if ((nIndex + 1) % 5 == 0)
                {
                    oScript.step(
                        "flush", [](cChildMode& oMode) { oMode.Flush(); }, true);
                }
            }
        };
        const auto fnCommand = [&](const char* strName, tUInt32 nKind)
        {
            nTime += 1000000;
            // Copied because the step runs later, when nTime has already moved on to the end of
            // the script.
            const int64_t nAt = nTime;
            oScript.step(strName, [nKind, nAt](cChildMode& oMode) { oMode.Command(nKind, nAt); });
        };
        fnSamples(sCase.nBefore);
        if (sCase.bFinishedFirst)
        {
            fnCommand("start", tRecordingItem::Start);
            fnSamples(30);
            fnCommand("stop", tRecordingItem::Stop);
            // Without this wait the kill could come before the first recording is at its name, and
            // there could be more than one temporary file.
            oScript.step("released", [](cChildMode& oMode) { oMode.WaitForReleases(); });
        }
        fnCommand("start", tRecordingItem::Start);
        fnSamples(100);

        const ifhd_test::KillRun oRun = ifhd_test::runAndKill(
            oScript, ifhd_test::KillPoint::afterAcknowledged(sCase.nKillAfter));
        ASSERT_TRUE(oRun.failure.empty()) << oRun.failure;
        // Together with the signal below this proves that the child was killed at the chosen
        // point, and did not end by itself or by an error before it.
        ASSERT_TRUE(oRun.point_reached);
        ASSERT_EQ(oRun.signal, SIGKILL);

        const std::vector<std::string> vecTemporary = TemporaryFiles(oDir);
        ASSERT_EQ(vecTemporary.size(), 1u);
        const std::string strOutput = RunRecover(DAT_RECOVER_PROGRAM, vecTemporary.front());
        SCOPED_TRACE(strOutput);
        // The finished first recording already holds the name rec.vexodat, so the killed one has
        // to be recovered under the next name.
        const std::string strFinal =
            sCase.bFinishedFirst ? oDir / "rec_001.vexodat" : oDir / "rec.vexodat";
        EXPECT_NE(strOutput.find("into " + strFinal), std::string::npos);

        // Per stream: the finished recording, then the recovered one.
        std::map<uint16_t, std::vector<uint64_t>> mapNumbers;
        std::vector<std::string> vecFiles;
        if (sCase.bFinishedFirst)
        {
            vecFiles.push_back(oDir / "rec.vexodat");
        }
        vecFiles.push_back(strFinal);
        for (const std::string& strFile : vecFiles)
        {
            const tRecording sRead = ReadRecording(strFile);
            EXPECT_EQ(sRead.vecStreams, (std::vector<std::string>{"video", "can"}));
            EXPECT_EQ(sRead.vecInitialFormats, (std::vector<std::string>{"video-0", "can-0"}));
            for (const auto& oStream : sRead.mapNumbers)
            {
                // The files are read in the order of recording, so the numbers of both form one
                // row per stream and a gap between the two files shows as well.
                mapNumbers[oStream.first].insert(mapNumbers[oStream.first].end(),
                                                 oStream.second.begin(), oStream.second.end());
            }
        }
        // What was acknowledged and should be in a recording.
        std::map<uint16_t, uint64_t> mapFirst;
        std::map<uint16_t, uint64_t> mapAcknowledged;
        for (size_t nChunk = 0; nChunk < oScript.chunks().size(); ++nChunk)
        {
            const ifhd_test::ScriptChunk& sChunk = oScript.chunks()[nChunk];
            // Without a history the samples before the start are dropped, and the first number
            // expected is the one after them. With nBefore 5 that would be 4 on stream 1 and 1 on
            // stream 2.
            if (nChunk < sCase.nBefore && sCase.nHistorySeconds == 0)
            {
                mapFirst[sChunk.stream] = sChunk.number + 1;
            }
        }
        for (const size_t nChunk : oRun.acknowledged)
        {
            const ifhd_test::ScriptChunk& sChunk = oScript.chunks()[nChunk];
            // One past the highest acknowledged number. For 35 samples this gives 24 on stream 1
            // and 11 on stream 2.
            mapAcknowledged[sChunk.stream] =
                std::max<uint64_t>(mapAcknowledged[sChunk.stream], sChunk.number + 1);
        }
        EXPECT_EQ(oRun.acknowledged.size(), sCase.nKillAfter);
        for (const uint16_t nStream : {uint16_t(1), uint16_t(2)})
        {
            SCOPED_TRACE(nStream);
            const std::vector<uint64_t>& vecNumbers = mapNumbers[nStream];
            for (size_t nIndex = 0; nIndex < vecNumbers.size(); ++nIndex)
            {
                // Numbers must follow each other without a gap or a repetition, from the first one
                // expected.
                EXPECT_EQ(vecNumbers[nIndex], mapFirst[nStream] + nIndex);
            }
            // More than was acknowledged may survive, since samples written after the last counted
            // flush can be in the file too. Fewer is a loss.
            EXPECT_GE(mapFirst[nStream] + vecNumbers.size(), mapAcknowledged[nStream]);
        }
    }
}

} // namespace
