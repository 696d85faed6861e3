// The file queue mode over real DAT files: the history in the temporary
// file, starts, stops and splits, the names the recordings end up under,
// their references, the temporary files left, and a release that cannot
// get a thread.
#include <vexorecorder.h>

#include "support/mode_stand.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::recorder::cRecorderFileQueueMode;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;
using vexo_streaming_test::cLogCapture;
typedef cModeStand<cRecorderFileQueueMode> cFileModeStand;

// Times are in nanoseconds, so 500 * nMs is half a second.
constexpr int64_t nMs = 1000000;

std::vector<std::string> Strings(std::initializer_list<const char*> lstNames)
{
    return std::vector<std::string>(lstNames.begin(), lstNames.end());
}

TEST(FileQueueMode, WithoutHistoryOnlyTheRecordedPartIsKept)
{
    cFileModeStand oStand;
    EXPECT_EQ(oStand.Mode().GetCurrentState(), cRecordingMode::Idle);
    // A temporary file exists from the start, without streams.
    EXPECT_EQ(oStand.Recordings(), Strings({}));
    ASSERT_EQ(oStand.Mode().GetOpenFileCount(), 1u);

    // Sample 0 comes before the start and sample 2 of this stream after the stop; with no history
    // both must vanish. The type change at 2 s is not stored as an item either, but shows up as
    // the initial format of the second stream.
    ASSERT_EQ(oStand.Sample(1, 0, 1 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Type(2, "can-1", 2 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Marker("before", 2 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 3 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 1, 4 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(2, 0, 5 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 6 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 2, 7 * nSecond), ERR_NOERROR);
    oStand.Finish();

    EXPECT_EQ(oStand.Entries(), Strings({"rec.vexodat"}));
    const tRecording sRead = ReadRecording(oStand.Directory() / "rec.vexodat");
    EXPECT_EQ(sRead.vecStreams, Strings({"video", "can", "gps"}));
    // The streams are made at the start, with the types in force then.
    EXPECT_EQ(sRead.vecInitialFormats, Strings({"video-0", "can-1", "gps-0"}));
    // An entry holds the stream, an "s" with the sample number, and the time: "1:s1@4000000000" is
    // sample 1 of stream 1 at 4 s.
    EXPECT_EQ(sRead.vecItems, Strings({"1:s1@4000000000", "2:s0@5000000000"}));
    // The marker set before the start is not kept.
    EXPECT_EQ(FindExtension(ReadExtensions(oStand.Directory() / "rec.vexodat"), "marker_info"),
              nullptr);
    EXPECT_EQ(oStand.Files().Signals().Codes(), (std::vector<tInt32>{1, 100, 2}));
}

TEST(FileQueueMode, WithHistoryTheRecordingBeginsWithIt)
{
    cFileModeStand oStand(tModeSettings{5});
    EXPECT_EQ(oStand.Mode().GetCurrentState(), cRecordingMode::Queueing);
    // Sample n carries the time n + 1 seconds, so numbers 0 to 19 reach from 1 s to 20 s, far more
    // than the five seconds of history can hold.
    for (uint64_t nNumber = 0; nNumber < 20; ++nNumber)
    {
        ASSERT_EQ(oStand.Sample(1, nNumber, static_cast<int64_t>(nNumber + 1) * nSecond),
                  ERR_NOERROR);
    }
    // One and two nanoseconds after the last sample keep the type change and the marker in time
    // order and inside the history, ahead of the start at 21 s. The exact time is looked up again
    // below as "1:tvideo-1@20000000001".
    ASSERT_EQ(oStand.Type(1, "video-1", 20 * nSecond + 1), ERR_NOERROR);
    ASSERT_EQ(oStand.Marker("kept", 20 * nSecond + 2), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 21 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 20, 22 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 23 * nSecond), ERR_NOERROR);
    EXPECT_EQ(oStand.Mode().GetCurrentState(), cRecordingMode::Queueing);
    oStand.Finish();

    EXPECT_EQ(oStand.Entries(), Strings({"rec.vexodat"}));
    const tRecording sRead = ReadRecording(oStand.Directory() / "rec.vexodat");
    // at() throws when stream 1 has no entry, so the test fails here instead of going on with an
    // invented empty list.
    const std::vector<uint64_t>& vecNumbers = sRead.mapNumbers.at(1);
    ASSERT_FALSE(vecNumbers.empty());
    // Samples of the last five seconds before the start, as far as the
    // ring keeps them (it is sized by the bytes of its first five seconds,
    // and the type change takes room), then everything, without a gap.
    EXPECT_GE(vecNumbers.front(), 15u);
    // The start at 21 s less five seconds gives 16 s, the time of sample 15, hence the lower
    // bound. Sample 20 is the first one sent after the start, so a front below 20 proves that at
    // least one sample came from the history.
    EXPECT_LT(vecNumbers.front(), 20u);
    for (size_t nIndex = 1; nIndex < vecNumbers.size(); ++nIndex)
    {
        EXPECT_EQ(vecNumbers[nIndex], vecNumbers[nIndex - 1] + 1);
    }
    EXPECT_EQ(vecNumbers.back(), 20u);
    EXPECT_NE(std::find(sRead.vecItems.begin(), sRead.vecItems.end(), "1:tvideo-1@20000000001"),
              sRead.vecItems.end());
    // The marker set in the history before the start is in the file.
    const auto vecExtensions = ReadExtensions(oStand.Directory() / "rec.vexodat");
    const tReadExtension* pMarkers = FindExtension(vecExtensions, "marker_info");
    ASSERT_NE(pMarkers, nullptr);
    EXPECT_NE(pMarkers->strData.find("kept"), std::string::npos);
}

TEST(FileQueueMode, MarkersBeforeTheKeptHistoryAreDropped)
{
    cFileModeStand oStand(tModeSettings{5});
    // Small samples size the ring; large ones then leave it less than the
    // history's five seconds.
    uint64_t nNumber = 0;
    for (int64_t nTime = 1 * nSecond; nTime <= 10 * nSecond; nTime += nSecond)
    {
        ASSERT_EQ(oStand.Sample(1, nNumber++, nTime), ERR_NOERROR);
    }
    const std::vector<uint8_t> vecLarge(400, 0x5a);
    // Four samples with 400 extra bytes each follow at 10.5, 11, 11.5 and 12 s. They push old
    // chunks out of the ring, whose size was settled by the small samples.
    for (int64_t nTime = 10 * nSecond + 500 * nMs; nTime <= 12 * nSecond; nTime += 500 * nMs)
    {
        ASSERT_EQ(oStand.Mode().ProcessItem(MakeItem(1, tRecordingItem::Sample,
                                                     MakeNumberedSample(nNumber++, nTime, vecLarge),
                                                     nTime)),
                  ERR_NOERROR);
    }
    // Later than the history's end minus its length, earlier than the
    // oldest chunk the ring kept.
    ASSERT_EQ(oStand.Marker("lost", 8 * nSecond), ERR_NOERROR);
    // The start at 12.5 s less five seconds is 7.5 s, so "lost" at 8 s would pass a check against
    // the history length alone. The time of "kept" is a whole number of microseconds because it is
    // read back in that unit below: 12000001000 ns comes back as 12000001 and is multiplied by
    // 1000 again.
    ASSERT_EQ(oStand.Marker("kept", 12 * nSecond + 1000), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 12 * nSecond + 500 * nMs), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, nNumber++, 13 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 14 * nSecond), ERR_NOERROR);
    oStand.Finish();

    const std::string strPath = oStand.Directory() / "rec.vexodat";
    const auto pReader = OpenRecording(strPath);
    const int64_t nFirstTime = pReader->getFirstTime().count();
    // This guards the premise: had the ring kept data from 8 s or earlier, "lost" would belong in
    // the file and the checks below would prove nothing.
    ASSERT_GT(nFirstTime, 8 * nSecond);
    const auto vecExtensions = ReadExtensions(strPath);
    const tReadExtension* pMarkers = FindExtension(vecExtensions, "marker_info");
    ASSERT_NE(pMarkers, nullptr);
    // The quotes are part of the search text, so only a complete value matches.
    EXPECT_EQ(pMarkers->strData.find("\"lost\""), std::string::npos) << pMarkers->strData;
    EXPECT_NE(pMarkers->strData.find("\"kept\""), std::string::npos) << pMarkers->strData;
    // Every marker kept lies in the file and seeks.
    const std::string strTime = "time=\"";
    size_t nCount = 0;
    for (size_t nAt = pMarkers->strData.find(strTime); nAt != std::string::npos;
         nAt = pMarkers->strData.find(strTime, nAt + 1))
    {
        // stoll stops at the closing quote, so the rest of the text need not be cut off.
        const int64_t nMarker = std::stoll(pMarkers->strData.substr(nAt + strTime.size())) * 1000;
        SCOPED_TRACE(nMarker);
        ++nCount;
        EXPECT_GE(nMarker, nFirstTime);
        EXPECT_NO_THROW(pReader->getItemIndexForTimeStamp(std::chrono::nanoseconds(nMarker)));
    }
    // Without the count the loop would also pass when it finds no marker at all. Just "kept" may
    // remain.
    EXPECT_EQ(nCount, 1u);
}

TEST(FileQueueMode, NamesReferencesAndTemporaryFiles)
{
    struct tCase
    {
        const char* strTitle;
        uint32_t nHistorySeconds;
        /// "start:<name>", "split:<name>", "stop:<name>", "sample".
        std::vector<std::string> vecSteps;
        std::vector<std::string> vecEntries;
        /// Per recording: the files it references.
        std::map<std::string, std::vector<std::string>> mapReferences;
    };
    // An empty name after the colon leaves the recording at rec.vexodat, and a split part gets
    // "_split_001" before the extension. The last two cases have no stop, so there the end of
    // streaming in Finish has to settle the files.
    const tCase aCases[] = {
        {"a stop name moves the recording there",
         0,
         {"start:", "sample", "stop:" + std::string("other.vexodat")},
         {"other.vexodat"},
         {{"other.vexodat", {}}}},
        {"a second start keeps the open file and its name",
         0,
         {"start:first.vexodat", "sample", "start:second.vexodat", "sample", "stop:"},
         {"first.vexodat"},
         {{"first.vexodat", {}}}},
        {"split parts reference each other, the last no successor",
         0,
         {"start:", "sample", "split:", "sample", "stop:"},
         {"rec.vexodat", "rec_split_001.vexodat"},
         {{"rec.vexodat", {"rec_split_001.vexodat"}}, {"rec_split_001.vexodat", {"rec.vexodat"}}}},
        {"with history as well",
         5,
         {"sample", "start:", "sample", "split:", "sample", "stop:"},
         {"rec.vexodat", "rec_split_001.vexodat"},
         {{"rec.vexodat", {"rec_split_001.vexodat"}}, {"rec_split_001.vexodat", {"rec.vexodat"}}}},
        {"streaming stops during a recording",
         5,
         {"sample", "start:", "sample"},
         {"rec.vexodat"},
         {{"rec.vexodat", {}}}},
        {"streaming stops with nothing recorded", 5, {"sample", "sample"}, {}, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        cFileModeStand oStand(tModeSettings{sCase.nHistorySeconds});
        int64_t nTime = nSecond;
        uint64_t nNumber = 0;
        for (const std::string& strStep : sCase.vecSteps)
        {
            // Time moves on before each step, so the first one is at 2 s and no two steps share a
            // time.
            nTime += nSecond;
            if (strStep == "sample")
            {
                ASSERT_EQ(oStand.Sample(1, nNumber++, nTime), ERR_NOERROR);
                continue;
            }
            // "stop:other.vexodat" gives the command "stop" and the name "other.vexodat". "start:"
            // gives an empty name, which is passed on as "" and not as the bare directory path.
            const size_t nColon = strStep.find(':');
            const std::string strCommand = strStep.substr(0, nColon);
            const std::string strName = strStep.substr(nColon + 1);
            const tUInt32 nKind = strCommand == "start"   ? tRecordingItem::Start
                                  : strCommand == "split" ? tRecordingItem::Split
                                                          : tRecordingItem::Stop;
            ASSERT_EQ(oStand.Command(nKind, strName.empty() ? "" : oStand.Directory() / strName,
                                     nTime),
                      ERR_NOERROR);
        }
        oStand.Finish();
        // The whole list must match, so an extra entry fails the case as well; with nothing
        // recorded, none may remain.
        EXPECT_EQ(oStand.Entries(), sCase.vecEntries);
        EXPECT_EQ(oStand.Mode().GetOpenFileCount(), 0u);
        for (const auto& oExpected : sCase.mapReferences)
        {
            SCOPED_TRACE(oExpected.first);
            const tRecording sRead = ReadRecording(oStand.Directory() / oExpected.first);
            EXPECT_EQ(sRead.vecReferences, oExpected.second);
            EXPECT_EQ(sRead.vecStreams, Strings({"video", "can", "gps"}));
        }
    }
}

TEST(FileQueueMode, TheReportedFileFollowsTheCommands)
{
    cFileModeStand oStand;
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, oStand.Directory() / "first.vexodat", nSecond),
              ERR_NOERROR);
    EXPECT_EQ(std::string(oStand.Mode().GetCurrentFile().GetPtr()),
              oStand.Directory() / "first.vexodat");
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, oStand.Directory() / "second.vexodat",
                             2 * nSecond),
              ERR_NOERROR);
    // The base reports the newer name; the open file keeps its own.
    EXPECT_EQ(std::string(oStand.Mode().GetCurrentFile().GetPtr()),
              oStand.Directory() / "second.vexodat");
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 3 * nSecond), ERR_NOERROR);
    // After the stop no name is reported, not even the last one.
    EXPECT_EQ(std::string(oStand.Mode().GetCurrentFile().GetPtr()), "");
}

TEST(FileQueueMode, DropHistoryStartsAFreshFileWithTheCurrentTypes)
{
    cFileModeStand oStand(tModeSettings{5});
    ASSERT_EQ(oStand.Sample(1, 0, 1 * nSecond), ERR_NOERROR);
    // Changing the type before the drop shows that types outlive the history: the new file begins
    // with "gps-1" as an initial format, and the change itself is not among its items.
    ASSERT_EQ(oStand.Type(3, "gps-1", 2 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Marker("dropped", 2 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.DropHistory(), ERR_NOERROR);
    // The dropped temporary file is gone at once, without a signal.
    EXPECT_EQ(oStand.Mode().GetOpenFileCount(), 1u);
    EXPECT_TRUE(oStand.Files().Signals().Codes().empty());
    // This sample arrives after the drop and before the start, so it is new history. Sample 0 at 1
    // s also lies within five seconds of the start at 4 s and is missing from the file only
    // because of the drop.
    ASSERT_EQ(oStand.Sample(1, 1, 3 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 4 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 5 * nSecond), ERR_NOERROR);
    oStand.Finish();

    const tRecording sRead = ReadRecording(oStand.Directory() / "rec.vexodat");
    EXPECT_EQ(sRead.vecInitialFormats, Strings({"video-0", "can-0", "gps-1"}));
    EXPECT_EQ(sRead.vecItems, Strings({"1:s1@3000000000"}));
    EXPECT_EQ(FindExtension(ReadExtensions(oStand.Directory() / "rec.vexodat"), "marker_info"),
              nullptr);
    EXPECT_EQ(oStand.Entries(), Strings({"rec.vexodat"}));
}

TEST(FileQueueMode, StartFailures)
{
    struct tCase
    {
        const char* strTitle;
        tModeSettings sSettings;
        bool bDirectoryMissing;
    };
    const tCase aCases[] = {
        {"no filename property", {0, 0, ""}, false},
        {"no filename property with a history", {5, 0, ""}, false},
        {"the directory does not exist", {0, 0, "missing/rec.vexodat"}, true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        cModeStand<cRecorderFileQueueMode> oStand(sCase.sSettings, false);
        // Start is called here, and not left to the stand, so that its result can be examined.
        const tResult oResult = oStand.Mode().Start();
        EXPECT_TRUE(oResult.IsFailed());
        EXPECT_STRNE(oResult.GetDescription(), "");
        // A missing file name has to be reported as an invalid argument. For the missing directory
        // a failure with a description is enough, and its code is left open.
        if (!sCase.bDirectoryMissing)
        {
            EXPECT_EQ(oResult, ERR_INVALID_ARG);
        }
        // Items after a failed start are dropped, not stored.
        EXPECT_EQ(oStand.Sample(1, 0, nSecond), ERR_NOERROR);
        // Ending the streaming must also work after a failed start, with no file left open and no
        // signal sent.
        oStand.Finish();
        EXPECT_EQ(oStand.Mode().GetOpenFileCount(), 0u);
        EXPECT_TRUE(oStand.Files().Signals().Codes().empty());
    }
}

// The release of a stopping recording needs a thread; without one the
// recording stays open, and the end of streaming neither deletes it nor
// loses its items: it is closed and moved to its target name.
TEST(FileQueueMode, ARecordingThatCannotBeReleasedIsKept)
{
    cFileModeStand oStand;
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 0, 2 * nSecond), ERR_NOERROR);
    // Threads are refused only after the start and the first sample, so that just the release at
    // the stop is hit.
    oStand.Files().Kernel().RefuseThreads(
        tResult(ERR_FAILED, "no threads", 1, "kernel", "ThreadCreate"));
    // The stop reports ERR_UNEXPECTED and not the ERR_FAILED set for the refused thread. The state
    // remains Recording, so sample 1, sent after the failed stop, still belongs to this recording.
    const tResult oStop = oStand.Command(tRecordingItem::Stop, "", 3 * nSecond);
    EXPECT_EQ(oStop, ERR_UNEXPECTED);
    EXPECT_EQ(oStand.Mode().GetCurrentState(), cRecordingMode::Recording);
    ASSERT_EQ(oStand.Sample(1, 1, 4 * nSecond), ERR_NOERROR);
    // The capture has to exist before Finish, since the recording is closed and logged there.
    cLogCapture oLog;
    oStand.Finish();

    EXPECT_EQ(oStand.Entries(), Strings({"rec.vexodat"}));
    EXPECT_EQ(ReadRecording(oStand.Directory() / "rec.vexodat").mapNumbers.at(1),
              (std::vector<uint64_t>{0, 1}));
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Info,
                              "session.graph.recorder: closed recording " +
                                  oStand.Directory() / "rec.vexodat"));
    // A recording that stops normally gives 1, 100 and 2 in this order, as the first test here
    // shows; in this run just the 2 arrives.
    EXPECT_EQ(oStand.Files().Signals().Codes(), (std::vector<tInt32>{2}));
}

TEST(FileQueueMode, FlushWithAndWithoutAFile)
{
    cFileModeStand oStand(tModeSettings{}, false);
    // Before Start there is no file to flush, and the call must still succeed. The second Flush
    // runs with a recording open and a sample in it.
    EXPECT_EQ(oStand.Mode().Flush(), ERR_NOERROR);
    ASSERT_EQ(oStand.Mode().Start(), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 0, 2 * nSecond), ERR_NOERROR);
    EXPECT_EQ(oStand.Mode().Flush(), ERR_NOERROR);
}

} // namespace
