// The memory queue mode over real DAT files: the history window, the types
// the streams begin with, recordings stored at stops, splits and the end of
// streaming, renames, markers, refused store threads, failing store threads
// and targets that are taken.
#include <vexorecorder.h>

#include "support/memory_mode_stand.h"

#include "log_capture.h"
#include "support/recording_error_handling.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;
using vexo_streaming_test::cLogCapture;
// Compared as a whole, so the order of the entries counts as well as their text.
typedef std::vector<std::string> tNames;

// Reads in binary mode, so the bytes come back without line-end translation. A file that cannot be
// opened gives an empty string rather than an error, so a comparison with the expected text is
// what notices it.
std::string ReadText(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

/// One step of a script: data, a command, a marker.
struct tStep
{
    // Play has one case for each of these and no default, so a new value needs a case there or its
    // steps pass without doing anything.
    enum tWhat
    {
        Sample,
        Type,
        Trigger,
        Start,
        Split,
        Stop,
        Drop,
        Marker
    };
    // Has no default, as nTime has none: the step helpers fill both in, and a step written out in
    // braces must begin with them in this order.
    tWhat eWhat;
    /// Milliseconds of stream time.
    int64_t nTime;
    // Stays 0 for commands and markers, which Play sends without a stream. The scripts use 1 and
    // 2, which the recordings list as "video" and "can".
    tUInt32 nStream = 0;
    /// Sample number, or the marker's time in milliseconds.
    uint64_t nNumber = 0;
    /// Type format, file name or marker name.
    std::string strText;
};

tStep SampleAt(int64_t nTime, tUInt32 nStream, uint64_t nNumber)
{
    // The number comes back in the expected items: SampleAt(2000, 1, 2) is read from the file as
    // "1 s2 @2000".
    return {tStep::Sample, nTime, nStream, nNumber, ""};
}
tStep TypeAt(int64_t nTime, tUInt32 nStream, const std::string& strFormat)
{
    return {tStep::Type, nTime, nStream, 0, strFormat};
}
// An empty name leaves the file name as it is: the scripts then expect "rec.vexodat", or the name
// an earlier start gave. For Drop the name is not used at all.
tStep CommandAt(tStep::tWhat eWhat, int64_t nTime, const std::string& strName = "")
{
    return {eWhat, nTime, 0, 0, strName};
}
// Takes two times: nTime is when the marker is handed to the mode, nMarkerTime is the time the
// marker itself carries. They may differ, as for the marker "kept", which is handed over at 1500
// and carries 3500.
tStep MarkerAt(int64_t nTime, const std::string& strName, int64_t nMarkerTime)
{
    // The marker's time travels in the unsigned sample number field; Play casts it back to signed
    // before use.
    return {tStep::Marker, nTime, 0, static_cast<uint64_t>(nMarkerTime), strName};
}

// Sends the steps to the stand in the order of the script and expects success from each. A failed
// ASSERT returns from Play only, so the remaining steps are skipped but the caller runs on;
// RunScript then still finishes the stand and compares the files.
void Play(cMemoryModeStand& oStand, const std::vector<tStep>& vecSteps)
{
    for (const tStep& sStep : vecSteps)
    {
        // Adds the step's stream time to a failure message, which is the way to find the step
        // within its script.
        SCOPED_TRACE(sStep.nTime);
        switch (sStep.eWhat)
        {
        case tStep::Sample:
            ASSERT_EQ(oStand.Sample(sStep.nStream, sStep.nNumber, sStep.nTime), ERR_NOERROR);
            break;
        case tStep::Type:
            ASSERT_EQ(oStand.Type(sStep.nStream, sStep.strText.c_str(), sStep.nTime), ERR_NOERROR);
            break;
        case tStep::Trigger:
            ASSERT_EQ(oStand.Trigger(sStep.nStream, sStep.nTime), ERR_NOERROR);
            break;
        case tStep::Start:
            ASSERT_EQ(oStand.Command(tRecordingItem::Start, sStep.strText, sStep.nTime),
                      ERR_NOERROR);
            break;
        case tStep::Split:
            ASSERT_EQ(oStand.Command(tRecordingItem::Split, sStep.strText, sStep.nTime),
                      ERR_NOERROR);
            break;
        case tStep::Stop:
            ASSERT_EQ(oStand.Command(tRecordingItem::Stop, sStep.strText, sStep.nTime),
                      ERR_NOERROR);
            break;
        case tStep::Drop:
            ASSERT_EQ(oStand.DropHistory(sStep.nTime), ERR_NOERROR);
            break;
        case tStep::Marker:
            // Undoes the cast made in MarkerAt, so that the marker's own time arrives as a signed
            // number of milliseconds.
            ASSERT_EQ(oStand.Marker(sStep.strText.c_str(), sStep.nTime,
                                    static_cast<int64_t>(sStep.nNumber)),
                      ERR_NOERROR);
            break;
        }
    }
}

/// What one recording holds.
struct tExpectedFile
{
    // The type each stream begins with, in stream order: video, then can. Without a change these
    // are "rgb" and "can1".
    tNames vecFirstTypes;
    // In file order, as stream, content and milliseconds: "1 s2 @2000" is sample 2 of stream 1, "1
    // t:yuv @3000" a type change and "2 trigger @9000" a trigger.
    tNames vecItems;
    // Names only; the times of the markers are not compared.
    tNames vecMarkers;
};

struct tScriptCase
{
    const char* strName;
    // The scripts set this by position: the first number is the history in seconds, the second the
    // length in seconds after which a recording is split. {10} keeps ten seconds, {0, 10} keeps no
    // history and splits after ten.
    tMemoryModeSettings sSettings;
    std::vector<tStep> vecSteps;
    /// By file name; no other recording may exist.
    std::map<std::string, tExpectedFile> mapFiles;
};

// Runs one script on a stand of its own and compares what is left on disk. The names are compared
// first, because reading a recording that does not exist would tell less than the list of names. A
// failed ASSERT leaves this function only, so the loops in the tests go on with their next case.
void RunScript(const tScriptCase& sCase)
{
    SCOPED_TRACE(sCase.strName);
    cMemoryModeStand oStand(sCase.sSettings);
    Play(oStand, sCase.vecSteps);
    // Recordings are stored by threads of their own, so nothing on disk is looked at before
    // streaming has ended. A recording still open at this point is stored here, which the script
    // without a stop relies on.
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    tNames vecExpectedNames;
    for (const auto& oEntry : sCase.mapFiles)
    {
        // The map hands out its keys sorted, so the names are expected in that order:
        // "rec.vexodat" comes before "rec_split_001.vexodat", since '.' sorts before '_'.
        vecExpectedNames.push_back(oEntry.first);
    }
    // Nothing else is left behind, no temporary file either.
    ASSERT_EQ(DirectoryNames(oStand.Directory()), vecExpectedNames);
    for (const auto& oEntry : sCase.mapFiles)
    {
        SCOPED_TRACE(oEntry.first);
        const tStoredRecording sRead = ReadStoredRecording(oStand.Path(oEntry.first));
        // Both announced streams are in the file even when one of them has no item in it.
        EXPECT_EQ(sRead.vecStreams, (tNames{"video", "can"}));
        EXPECT_EQ(sRead.vecFirstTypes, oEntry.second.vecFirstTypes);
        EXPECT_EQ(sRead.vecItems, oEntry.second.vecItems);
        EXPECT_EQ(sRead.vecMarkers, oEntry.second.vecMarkers);
    }
}

TEST(MemoryQueueMode, HistoryWindow)
{
    // In the first case the newest item is at 12000, so with ten seconds of history the limit is
    // 2000: the sample at 2000 stays and the one at 1000 goes. With no history the limit is the
    // newest time itself, which keeps both items at 5000. In the third case the sample at 1000
    // ends up 19 seconds old under a window of one second, yet stays because the recording is
    // open. The last case expects an empty directory, and the stop without a recording must still
    // succeed.
    const tScriptCase aCases[] = {
        {"an item exactly the window older than the newest stays, an older one goes",
         {10},
         {SampleAt(1000, 1, 1), SampleAt(2000, 1, 2), SampleAt(2001, 2, 3), SampleAt(12000, 1, 4),
          CommandAt(tStep::Start, 12000), SampleAt(13000, 1, 5), CommandAt(tStep::Stop, 14000)},
         {{"rec.vexodat",
           {{"rgb", "can1"}, {"1 s2 @2000", "2 s3 @2001", "1 s4 @12000", "1 s5 @13000"}, {}}}}},
        {"without a history only the items of the newest time stay",
         {0},
         {SampleAt(1000, 1, 1), SampleAt(5000, 1, 2), SampleAt(5000, 2, 3),
          CommandAt(tStep::Start, 5000), SampleAt(6000, 1, 4), CommandAt(tStep::Stop, 7000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s2 @5000", "2 s3 @5000", "1 s4 @6000"}, {}}}}},
        {"nothing is trimmed while a recording is open",
         {1},
         {CommandAt(tStep::Start, 1000),
          SampleAt(1000, 1, 1),
          SampleAt(5000, 1, 2),
          {tStep::Trigger, 9000, 2, 0, ""},
          SampleAt(20000, 1, 3),
          CommandAt(tStep::Stop, 21000)},
         {{"rec.vexodat",
           {{"rgb", "can1"}, {"1 s1 @1000", "1 s2 @5000", "2 trigger @9000", "1 s3 @20000"}, {}}}}},
        {"nothing is written without a recording",
         {10},
         {SampleAt(1000, 1, 1), CommandAt(tStep::Stop, 2000), SampleAt(3000, 1, 2)},
         {}},
    };
    for (const tScriptCase& sCase : aCases)
    {
        RunScript(sCase);
    }
}

// A reader of the file needs the type that applied to the first stored item. When a type change is
// trimmed, dropped or handed over with an earlier recording, it must therefore live on as the
// first type of what follows.
TEST(MemoryQueueMode, StreamsBeginWithTheTypeInForceAtTheirFirstItem)
{
    // In the second case the newest item is at 5000 and the window two seconds, so the limit is
    // 3000: the change at 1000 leaves the queue, and "yuv" appears as first type instead of as an
    // item. In the fourth case the change to "can2" is an item of the first file and the first
    // type of the second one. It must not show up in both places within one file, or the change
    // would be told twice.
    const tScriptCase aCases[] = {
        {"a change inside the window is written at its place",
         {10},
         {SampleAt(2000, 1, 1), TypeAt(3000, 1, "yuv"), SampleAt(4000, 1, 2),
          CommandAt(tStep::Start, 5000), SampleAt(6000, 1, 3), CommandAt(tStep::Stop, 7000)},
         {{"rec.vexodat",
           {{"rgb", "can1"}, {"1 s1 @2000", "1 t:yuv @3000", "1 s2 @4000", "1 s3 @6000"}, {}}}}},
        {"a change that fell out of the window is the first type",
         {2},
         {TypeAt(1000, 1, "yuv"), SampleAt(2000, 1, 1), SampleAt(5000, 1, 2),
          CommandAt(tStep::Start, 5000), CommandAt(tStep::Stop, 6000)},
         {{"rec.vexodat", {{"yuv", "can1"}, {"1 s2 @5000"}, {}}}}},
        // The recorder's memory and disk checks queue stops while no
        // recording is open: such a stop leaves the queued history and the
        // types at its front alone.
        {"a stop without a recording keeps the types of the queued history",
         {10},
         {SampleAt(2000, 1, 1), TypeAt(3000, 1, "yuv"), CommandAt(tStep::Stop, 3500),
          CommandAt(tStep::Start, 4000), SampleAt(4500, 1, 2), CommandAt(tStep::Stop, 5000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s1 @2000", "1 t:yuv @3000", "1 s2 @4500"}, {}}}}},
        {"the next recording begins with the types in force at its hand-over",
         {0},
         {CommandAt(tStep::Start, 1000), SampleAt(1200, 2, 0), TypeAt(1500, 2, "can2"),
          SampleAt(2000, 2, 1), CommandAt(tStep::Stop, 3000), CommandAt(tStep::Start, 4000),
          SampleAt(4000, 2, 2), CommandAt(tStep::Stop, 5000, "second.vexodat")},
         {{"rec.vexodat", {{"rgb", "can1"}, {"2 s0 @1200", "2 t:can2 @1500", "2 s1 @2000"}, {}}},
          {"second.vexodat", {{"rgb", "can2"}, {"2 s2 @4000"}, {}}}}},
        {"dropping the history makes the current types the first ones",
         {10},
         {TypeAt(1000, 1, "yuv"), SampleAt(1500, 1, 1), CommandAt(tStep::Drop, 2000),
          SampleAt(3000, 1, 2), CommandAt(tStep::Start, 3000), CommandAt(tStep::Stop, 4000)},
         {{"rec.vexodat", {{"yuv", "can1"}, {"1 s2 @3000"}, {}}}}},
    };
    for (const tScriptCase& sCase : aCases)
    {
        RunScript(sCase);
    }
}

TEST(MemoryQueueMode, Recordings)
{
    // The automatic split comes after ten seconds: counted from 1000, the type change at exactly
    // 11000 still belongs to the first part, while the sample at 11001 opens the second, which
    // therefore begins with "yuv". After the split by hand the sample at 1500 is only a second
    // older than the one at 2500, well inside the five seconds of history, but it is not repeated
    // in the second part. A renamed recording leaves no file under its first name.
    const tScriptCase aCases[] = {
        {"stopping streaming stores the open recording",
         {0},
         {CommandAt(tStep::Start, 1000), SampleAt(1000, 1, 1), SampleAt(2000, 2, 2)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s1 @1000", "2 s2 @2000"}, {}}}}},
        {"a second start renames the open recording",
         {5},
         {SampleAt(1000, 1, 1), CommandAt(tStep::Start, 2000, "first.vexodat"),
          SampleAt(3000, 1, 2), CommandAt(tStep::Start, 4000, "second.vexodat"),
          SampleAt(5000, 1, 3), CommandAt(tStep::Stop, 6000)},
         {{"second.vexodat", {{"rgb", "can1"}, {"1 s1 @1000", "1 s2 @3000", "1 s3 @5000"}, {}}}}},
        {"a stop with a name renames the recording",
         {0},
         {CommandAt(tStep::Start, 1000), SampleAt(1000, 1, 1),
          CommandAt(tStep::Stop, 2000, "named.vexodat")},
         {{"named.vexodat", {{"rgb", "can1"}, {"1 s1 @1000"}, {}}}}},
        {"an automatic split stores the part before it under the first name",
         {0, 10},
         {CommandAt(tStep::Start, 1000), SampleAt(1000, 1, 1), TypeAt(11000, 1, "yuv"),
          SampleAt(11001, 1, 2), SampleAt(12000, 1, 3), CommandAt(tStep::Stop, 13000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s1 @1000", "1 t:yuv @11000"}, {}}},
          {"rec_split_001.vexodat", {{"yuv", "can1"}, {"1 s2 @11001", "1 s3 @12000"}, {}}}}},
        {"a split by hand begins the next part with an empty queue",
         {5},
         {SampleAt(500, 2, 1), CommandAt(tStep::Start, 1000), SampleAt(1500, 1, 2),
          CommandAt(tStep::Split, 2000), SampleAt(2500, 1, 3), CommandAt(tStep::Stop, 3000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"2 s1 @500", "1 s2 @1500"}, {}}},
          {"rec_split_001.vexodat", {{"rgb", "can1"}, {"1 s3 @2500"}, {}}}}},
        {"dropping the history empties the queue",
         {10},
         {SampleAt(1000, 1, 1), CommandAt(tStep::Drop, 2000), SampleAt(3000, 1, 2),
          CommandAt(tStep::Start, 4000), CommandAt(tStep::Stop, 5000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s2 @3000"}, {}}}}},
    };
    for (const tScriptCase& sCase : aCases)
    {
        RunScript(sCase);
    }
}

TEST(MemoryQueueMode, Markers)
{
    // The marker "kept" carries 3500 and the file begins with the sample at 3000, so it has a
    // place there although the queue was dropped after it came in. "early" at 500 lies before both
    // the start and the first sample at 1000 and is in neither part. "second" has the very time of
    // the split, 2000, and belongs to the second part even though that part's first sample comes
    // later, at 2500.
    const tScriptCase aCases[] = {
        {"markers of the history before the start stay with the file",
         {10},
         {SampleAt(1000, 1, 1), MarkerAt(2000, "history", 2000), CommandAt(tStep::Start, 3000),
          MarkerAt(3500, "recording", 3500), SampleAt(4000, 1, 2), CommandAt(tStep::Stop, 5000)},
         {{"rec.vexodat",
           {{"rgb", "can1"}, {"1 s1 @1000", "1 s2 @4000"}, {"history", "recording"}}}}},
        {"dropping the history keeps the markers for the next file",
         {10},
         {SampleAt(1000, 1, 1), MarkerAt(1500, "kept", 3500), CommandAt(tStep::Drop, 2000),
          SampleAt(3000, 1, 2), CommandAt(tStep::Start, 4000), CommandAt(tStep::Stop, 5000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s2 @3000"}, {"kept"}}}}},
        {"a marker before the file's first item is dropped, each part has its own",
         {0},
         {MarkerAt(500, "early", 500), CommandAt(tStep::Start, 1000), SampleAt(1000, 1, 1),
          MarkerAt(1500, "first", 1500), CommandAt(tStep::Split, 2000),
          MarkerAt(2000, "second", 2000), SampleAt(2500, 1, 2), CommandAt(tStep::Stop, 3000)},
         {{"rec.vexodat", {{"rgb", "can1"}, {"1 s1 @1000"}, {"first"}}},
          {"rec_split_001.vexodat", {{"rgb", "can1"}, {"1 s2 @2500"}, {"second"}}}}},
    };
    for (const tScriptCase& sCase : aCases)
    {
        RunScript(sCase);
    }
}

TEST(MemoryQueueMode, StatesAndFileNames)
{
    cMemoryModeStand oStand({5});
    cTestMemoryMode& oMode = oStand.Mode();
    // The mode collects history before the first start, so it begins in Queueing and not in a
    // closed or idle state.
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Queueing);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Recording);
    // The current file is the full path, and it is known as soon as the recording is open, long
    // before a file is stored.
    EXPECT_EQ(std::string(oMode.GetCurrentFile().GetPtr()), oStand.Path("rec.vexodat"));
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 2000), ERR_NOERROR);
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Queueing);
    // The name is cleared at the stop, whether or not the store thread has finished by then.
    EXPECT_EQ(std::string(oMode.GetCurrentFile().GetPtr()), "");
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Closed);
    // Checked after Finish, when the store thread of the stop has to be done; straight after the
    // stop the count could still depend on timing.
    EXPECT_EQ(oMode.GetOpenFileCount(), 0u);
}

TEST(MemoryQueueMode, StoreThreadsAreNumberedAndTheFileIsAnnounced)
{
    cMemoryModeStand oStand;
    const char* const aNames[] = {"a.vexodat", "b.vexodat"};
    for (int64_t nRound = 0; nRound < 2; ++nRound)
    {
        // The name is given at the start and the stop below has none, so the recording keeps the
        // name of its start.
        ASSERT_EQ(oStand.Command(tRecordingItem::Start, aNames[nRound], 1000 * nRound),
                  ERR_NOERROR);
        ASSERT_EQ(oStand.Sample(1, nRound, 1000 * nRound), ERR_NOERROR);
        ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 1000 * nRound + 500), ERR_NOERROR);
    }
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    std::vector<uint64_t> vecNumbers;
    const std::string strPrefix = "recording_store_queue_thread_";
    for (const auto& sCreation : oStand.Files().Kernel().ThreadCreations())
    {
        // Threads with other names may have been created as well, so those without the prefix are
        // passed over.
        if (sCreation.strName.compare(0, strPrefix.size(), strPrefix) == 0)
        {
            // What follows the prefix has to be a number; std::stoull throws on anything else,
            // which fails the test.
            vecNumbers.push_back(std::stoull(sCreation.strName.substr(strPrefix.size())));
        }
    }
    ASSERT_EQ(vecNumbers.size(), 2u);
    // The first number is not pinned to 1. What counts is that it is at least 1 and that the
    // second recording gets the next one.
    EXPECT_GE(vecNumbers[0], 1u);
    EXPECT_EQ(vecNumbers[1], vecNumbers[0] + 1);

    // Each file is released: codes 1 and 100 with the file, then 2.
    const auto vecSeen = oStand.Files().Signals().Seen();
    // Grouped by file, because the two store threads may run at the same time and their signals
    // may mix. Within one file the order is still checked.
    std::map<std::string, tNames> mapCodes;
    for (const tSignalSeen& sSeen : vecSeen)
    {
        mapCodes[sSeen.strFileName].push_back(std::to_string(sSeen.nCode));
        EXPECT_EQ(sSeen.strRecorderName, "session.graph.recorder");
    }
    const std::map<std::string, tNames> mapExpected = {
        {oStand.Path("a.vexodat"), {"1", "100", "2"}},
        {oStand.Path("b.vexodat"), {"1", "100", "2"}}};
    EXPECT_EQ(mapCodes, mapExpected);
}

TEST(MemoryQueueMode, ATakenTargetIsNeverOverwritten)
{
    cMemoryModeStand oStand;
    {
        // The inner block closes the stream, so the text is on disk before the recorder looks for
        // a free name.
        std::ofstream oTaken(oStand.Path("taken.vexodat"));
        oTaken << "keep me";
    }
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 1, 1000), ERR_NOERROR);
    // The stop succeeds although its target is taken: the recording moves on to the next free
    // name, "taken_001.vexodat", and the existing file keeps its content.
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "taken.vexodat", 2000), ERR_NOERROR);
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    EXPECT_EQ(ReadText(oStand.Path("taken.vexodat")), "keep me");
    EXPECT_EQ(DirectoryNames(oStand.Directory()), (tNames{"taken.vexodat", "taken_001.vexodat"}));
    EXPECT_EQ(ReadStoredRecording(oStand.Path("taken_001.vexodat")).vecItems,
              (tNames{"1 s1 @1000"}));
}

TEST(MemoryQueueMode, RecordingsOfOneNameGetFilesOfTheirOwn)
{
    // Stops named alike, stored by threads that may run at the same time.
    cMemoryModeStand oStand;
    for (uint64_t nRound = 0; nRound < 3; ++nRound)
    {
        const int64_t nTime = 1000 * static_cast<int64_t>(nRound);
        ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", nTime), ERR_NOERROR);
        for (uint64_t nSample = 0; nSample < 20; ++nSample)
        {
            // The hundreds of the sample number are the round: round 2 sends 200 to 219, all at
            // 2001. An item in the wrong file would therefore be noticed.
            ASSERT_EQ(oStand.Sample(1, nRound * 100 + nSample, nTime + 1), ERR_NOERROR);
        }
        ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "same.vexodat", nTime + 500), ERR_NOERROR);
    }
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    const tNames vecNames = DirectoryNames(oStand.Directory());
    ASSERT_EQ(vecNames, (tNames{"same.vexodat", "same_001.vexodat", "same_002.vexodat"}));
    std::vector<uint64_t> vecRounds;
    for (const std::string& strName : vecNames)
    {
        SCOPED_TRACE(strName);
        const tStoredRecording sRead = ReadStoredRecording(oStand.Path(strName));
        // Has to be an ASSERT, since the lines below index the first twenty items.
        ASSERT_EQ(sRead.vecItems.size(), 20u);
        // Skips the three characters "1 s" and reads up to the space: "1 s205 @2001" would give
        // 205, and 205 / 100 is round 2.
        const uint64_t nRound = std::stoull(sRead.vecItems[0].substr(3)) / 100;
        for (uint64_t nSample = 0; nSample < 20; ++nSample)
        {
            EXPECT_EQ(sRead.vecItems[nSample], "1 s" + std::to_string(nRound * 100 + nSample) +
                                                   " @" + std::to_string(nRound * 1000 + 1));
        }
        vecRounds.push_back(nRound);
    }
    // Which round gets which of the three names depends on the order in which the threads run, so
    // the rounds are sorted before the comparison. Each must be there exactly once.
    std::sort(vecRounds.begin(), vecRounds.end());
    EXPECT_EQ(vecRounds, (std::vector<uint64_t>{0, 1, 2}));
}

TEST(MemoryQueueMode, ARefusedStoreThreadKeepsTheRecordingOpen)
{
    cMemoryModeStand oStand({5});
    cTestMemoryMode& oMode = oStand.Mode();
    ASSERT_EQ(oStand.Sample(1, 1, 500), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
    ASSERT_EQ(oStand.Marker("before the refusal", 1500, 1500), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 2, 2000), ERR_NOERROR);

    // From here on creating a thread fails with this error, so the stop below cannot hand its
    // queue over.
    oStand.Files().Kernel().RefuseThreads(tResult(ERR_FAILED, "no threads", 1, "test", "test"));
    // The name of the refused stop does not stay either.
    const tResult oRefused = oStand.Command(tRecordingItem::Stop, "refused.vexodat", 3000);
    // The caller sees ERR_UNEXPECTED and not the ERR_FAILED of the refused thread; the description
    // names the target of the refused stop.
    EXPECT_EQ(oRefused.GetErrorCode(), tResult(ERR_UNEXPECTED).GetErrorCode());
    EXPECT_NE(std::string(oRefused.GetDescription())
                  .find("Unable to create thread to store queue for '" +
                        oStand.Path("refused.vexodat") + "'"),
              std::string::npos)
        << oRefused.GetDescription();
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Recording);
    // The name has gone back to the one from before the stop, so a later stop without a name
    // stores "rec.vexodat" and not "refused.vexodat".
    EXPECT_EQ(std::string(oMode.GetCurrentFile().GetPtr()), oStand.Path("rec.vexodat"));
    // The open recording lives in the queue, so it does not count as an open file, and the refused
    // store must not leave one counted.
    EXPECT_EQ(oMode.GetOpenFileCount(), 0u);

    // ERR_NOERROR lifts the refusal again.
    oStand.Files().Kernel().RefuseThreads(ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 3, 4000), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 5000), ERR_NOERROR);
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    const tStoredRecording sRead = ReadStoredRecording(oStand.Path("rec.vexodat"));
    // The queue survives the refused stop whole: the history sample from before the start, the one
    // recorded before the refusal and the one that came after it.
    EXPECT_EQ(sRead.vecItems, (tNames{"1 s1 @500", "1 s2 @2000", "1 s3 @4000"}));
    EXPECT_EQ(sRead.vecMarkers, (tNames{"before the refusal"}));
    EXPECT_EQ(DirectoryNames(oStand.Directory()), (tNames{"rec.vexodat"}));
}

TEST(MemoryQueueMode, ARecordingThatCannotBeStoredAtTheEndIsReported)
{
    cMemoryModeStand oStand;
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 1, 1000), ERR_NOERROR);
    // Set after the start and the sample, so that the store at the end of streaming is what fails.
    oStand.Files().Kernel().RefuseThreads(tResult(ERR_FAILED, "no threads", 1, "test", "test"));
    // Must exist before Finish, which writes the messages looked for below.
    cLogCapture oLog;
    const tResult oStopped = oStand.Finish();
    // With no later stop to try again, the failure has to reach the caller here. The mode is
    // closed all the same and the directory stays empty, without a temporary file.
    EXPECT_EQ(oStopped.GetErrorCode(), tResult(ERR_UNEXPECTED).GetErrorCode());
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "The open recording was not stored."));
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "Unable to create thread to store queue"));
    EXPECT_EQ(oStand.Mode().GetCurrentState(), cRecordingMode::Closed);
    EXPECT_TRUE(DirectoryNames(oStand.Directory()).empty());
}

TEST(MemoryQueueMode, ClockHistoryGoesWithItsRecording)
{
    // Samples every 5 s of item time, from the first item after a file
    // began (here the start); the history of a refused hand-over stays for
    // the next one.
    struct tCase
    {
        const char* strName;
        bool bRefuseFirstStop;
        std::vector<int64_t> vecFirst;
        std::vector<int64_t> vecSecond;
    };
    // First case: the start at 0 is a sample, the item at 1 comes too soon, 6000 is more than 5 s
    // later, 7000 too soon again. The stop at 8000 begins the next series, 12000 is only 4 s after
    // it, 17000 is 9 s after. Second case: the refused stop at 8000 is 2 s after 6000 and begins
    // nothing new, so the series goes on with 12000 and with 17000, exactly 5 s later.
    const tCase aCases[] = {
        // The tracker starts again at the hand-over and samples at the stop
        // item itself.
        {"each recording its own samples", false, {0, 6000}, {8000, 17000}},
        {"a refused stop keeps the samples", true, {0, 6000, 12000, 17000}, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tMemoryModeSettings sSettings;
        sSettings.bTraceClocks = true;
        cMemoryModeStand oStand(sSettings);
        ASSERT_EQ(oStand.Command(tRecordingItem::Start, "first.vexodat", 0), ERR_NOERROR);
        for (int64_t nTime : {1, 6000, 7000})
        {
            ASSERT_EQ(oStand.Sample(1, static_cast<uint64_t>(nTime), nTime), ERR_NOERROR);
        }
        if (sCase.bRefuseFirstStop)
        {
            oStand.Files().Kernel().RefuseThreads(
                tResult(ERR_FAILED, "no threads", 1, "test", "test"));
        }
        EXPECT_EQ(oStand.Command(tRecordingItem::Stop, "", 8000).IsOk(), !sCase.bRefuseFirstStop);
        oStand.Files().Kernel().RefuseThreads(ERR_NOERROR);
        // After a refused stop the first recording is still open, and another start would rename
        // it to "second.vexodat" instead of beginning a new one.
        if (!sCase.bRefuseFirstStop)
        {
            ASSERT_EQ(oStand.Command(tRecordingItem::Start, "second.vexodat", 11000), ERR_NOERROR);
        }
        for (int64_t nTime : {12000, 17000})
        {
            ASSERT_EQ(oStand.Sample(1, static_cast<uint64_t>(nTime), nTime), ERR_NOERROR);
        }
        ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 18000), ERR_NOERROR);
        ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
        EXPECT_EQ(ReadStoredRecording(oStand.Path("first.vexodat")).vecClockSamples,
                  sCase.vecFirst);
        // An empty list means that no second recording was made, so there is no file to read.
        if (!sCase.vecSecond.empty())
        {
            EXPECT_EQ(ReadStoredRecording(oStand.Path("second.vexodat")).vecClockSamples,
                      sCase.vecSecond);
        }
    }
}

TEST(MemoryQueueMode, StoreThreadFailuresGoToItsErrorHandler)
{
    struct tCase
    {
        const char* strName;
        // Drives the stand up to the stop. An ASSERT in it leaves the function alone and not the
        // test, which then goes on to wait for the message.
        std::function<void(cMemoryModeStand&)> fnRecord;
        const char* strMessage;
    };
    const tCase aCases[] = {
        {"a target in a directory that does not exist",
         [](cMemoryModeStand& oStand)
         {
             ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
             ASSERT_EQ(oStand.Sample(1, 1, 1000), ERR_NOERROR);
             // The stop returns success: the missing directory comes to light when the store
             // thread creates the file, by which time the caller has gone on.
             ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "missing/rec.vexodat", 2000),
                       ERR_NOERROR);
         },
         "Error creating file."},
        {"a stream with a sample serializer that does not exist",
         [](cMemoryModeStand& oStand)
         {
             // Announcing the stream is accepted although its serializer does not exist. The error
             // appears when the store thread creates the streams of the file, so the recording
             // needs no sample.
             ASSERT_EQ(oStand.Mode().AddStream(3, "odd", MakeType("vexo/test", "odd"),
                                               "no_such.serialization.vexo.cid"),
                       ERR_NOERROR);
             ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
             ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 2000), ERR_NOERROR);
         },
         "Error creating streams."},
        {"a sample item without a sample",
         [](cMemoryModeStand& oStand)
         {
             ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
             ASSERT_EQ(oStand.Sample(1, 1, 1000), ERR_NOERROR);
             // The item says Sample but carries a type object. ProcessItem takes it into the
             // queue, and writing it is what fails, after a proper sample at 1000.
             ASSERT_EQ(oStand.Mode().ProcessItem(MakeItem(1, tRecordingItem::Sample,
                                                          MakeType("vexo/test", "rgb"),
                                                          1100 * nMillisecond)),
                       ERR_NOERROR);
             ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 2000), ERR_NOERROR);
         },
         "Error writing chunk."},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cMemoryModeStand oStand;
        cLogCapture oLog;
        sCase.fnRecord(oStand);
        // The message comes from the store thread, so it is waited for rather than looked up once.
        ASSERT_TRUE(oLog.WaitFor(vexo_util::log::Error, sCase.strMessage));
        EXPECT_TRUE(oLog.Contains(vexo_util::log::Error,
                                  "Stopping session, error occured in "
                                  "'recorder_store_queue_thread' (category: 'recorder_error')"));
        // The failed store has been reported to the error handler already and does not make the
        // end of streaming fail.
        ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    }
}

TEST(MemoryQueueMode, TheStoreThreadAsksForAStoppingHandler)
{
    cMemoryModeStand oStand;
    const auto pErrors = vexo_streaming_test::make_recording_error_handling();
    // Registered before the stop, so that the store thread finds this handler when it reports its
    // error.
    ASSERT_EQ(oStand.Files().Runtime().AddObject(pErrors, "error_handling.service.vexo.cid"),
              ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1000), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "missing/rec.vexodat", 2000), ERR_NOERROR);
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    bool bHandled = false;
    // Read after Finish, when the store thread has had its chance to report. Errors from other
    // sources are passed over.
    for (const auto& sHandled : pErrors->Handled())
    {
        if (sHandled.strSource == "recorder_store_queue_thread")
        {
            EXPECT_EQ(sHandled.strCategory, "recorder_error");
            EXPECT_EQ(sHandled.eAction, vexo::base::elasto::IErrorHandling::tAction::Stop);
            EXPECT_EQ(sHandled.nCode, tResult(ERR_FAILED).GetErrorCode().value);
            bHandled = true;
        }
    }
    // Without this flag an empty list of handled errors would pass, since the checks in the loop
    // would not run.
    EXPECT_TRUE(bHandled);
    // A file that was never made is not announced.
    for (const tSignalSeen& sSeen : oStand.Files().Signals().Seen())
    {
        // Code 2 is the last signal of a stored file, so it must be missing here. The other codes
        // are left open.
        EXPECT_NE(sSeen.nCode, 2);
    }
}

TEST(MemoryQueueMode, AStreamNeverAnnouncedIsLeftOutOfTheFile)
{
    // Known only from its items, it has no sample serializer: the file
    // could not create it, and the announced streams are recorded all the
    // same.
    cMemoryModeStand oStand({10});
    cLogCapture oLog;
    // Stream 3 gets two types and a sample without having been announced through AddStream. These
    // three items have to lead to one warning in total.
    ASSERT_EQ(oStand.Type(3, "first", 1000), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(3, 1, 1500), ERR_NOERROR);
    ASSERT_EQ(oStand.Sample(1, 2, 1600), ERR_NOERROR);
    ASSERT_EQ(oStand.Type(3, "second", 2000), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 3000), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 4000), ERR_NOERROR);
    ASSERT_EQ(oStand.Finish(), ERR_NOERROR);
    const tStoredRecording sRead = ReadStoredRecording(oStand.Path("rec.vexodat"));
    EXPECT_EQ(sRead.vecStreams, (tNames{"video", "can"}));
    // The sample of stream 3 at 1500 is well inside the ten seconds of history, so it is missing
    // because of its stream and not because of its age.
    EXPECT_EQ(sRead.vecItems, (tNames{"1 s2 @1600"}));
    size_t nWarnings = 0;
    // Counts the entries instead of asking whether one exists, so that a warning repeated for each
    // item would fail the test.
    for (const auto& sEntry : oLog.Entries())
    {
        nWarnings += sEntry.strMessage == "session.graph.recorder: the items of the stream 3, "
                                          "which was never announced, are not recorded."
                         ? 1
                         : 0;
    }
    EXPECT_EQ(nWarnings, 1u);
}

TEST(MemoryQueueMode, ANullTypeIsAnonymous)
{
    // Built by hand instead of through the memory mode stand, which announces its own two streams.
    // Locals go in reverse order, so the mode is destroyed first, then the directory, then this
    // stand.
    cRecordingFileStand oFiles;
    cTempDir oDirectory;
    cTestMemoryMode oMode;
    // The type pointer is null, and announcing the stream must succeed nonetheless.
    ASSERT_EQ(
        oMode.AddStream(1, "plain",
                        vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType>(),
                        s_strSampleSerializer),
        ERR_NOERROR);
    namespace ant = vexo::base::ant;
    ant::cProperties oProperties;
    ASSERT_EQ(
        ant::set_property<vexo_util::cFilename>(
            oProperties, "filename", vexo_util::cFilename((oDirectory / "rec.vexodat").c_str())),
        ERR_NOERROR);
    // The file name has to be known before the mode is initialised and started; from there the
    // calls follow the order Init, Start, Stop, Shutdown.
    ASSERT_EQ(oMode.SetProperties(oProperties), ERR_NOERROR);
    ASSERT_EQ(oMode.Init(), ERR_NOERROR);
    ASSERT_EQ(oMode.Start(), ERR_NOERROR);
    // The start command is sent directly, as stream 0 with an empty name. Its time is 1 in the raw
    // unit, not a millisecond, which would need the factor nMillisecond.
    ASSERT_EQ(oMode.ProcessItem(MakeItem(
                  0, tRecordingItem::Start,
                  vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalString>(""), 1)),
              ERR_NOERROR);
    // There is no stop item, so ending the streaming is what stores the recording, here one
    // without any data.
    ASSERT_EQ(oMode.Stop(), ERR_NOERROR);
    ASSERT_EQ(oMode.Shutdown(), ERR_NOERROR);
    using namespace vexo::vexo_file_compatibility;
    const auto pReader = OpenRecording(oDirectory / "rec.vexodat");
    vexo_file::Reader& oReader = *pReader;
    // Guards the access to the first stream below.
    ASSERT_EQ(oReader.getStreams().size(), 1u);
    // The cast gives null if the reader holds the type in another kind of wrapper, which the next
    // check turns into a failure before the pointer is used.
    const auto* pType = dynamic_cast<const cPropertyStreamTypeReadWrapper*>(
        oReader.getStreams()[0].initial_type.get());
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(vexoipcsdk_test::meta_type_name(*pType->GetVEXOStreamType()), "vexo/anonymous");
}

} // namespace
