// The recording mode base on a mode that writes down what it is asked to
// do: the dispatch of the commands, the automatic split, the states, the
// current file name, the stream table, the markers handed with the start
// time of their file, and the wait for the files it made.
#include <vexorecorder.h>

#include "support/fake_recording_file.h"
#include "support/recording_file_stand.h"
#include "support/recording_reader.h"
#include "support_temp_dir.h"

#include "log_capture.h"

#include <vexostreaming3/streamtype.h>

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexo_file/reader.h>

#include <ifhd/versions.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cInternalMarker;
using vexo::recorder::cInternalString;
using vexo::recorder::cRecordingFile;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;
using vexo_streaming_test::cLogCapture;
using vexo_util::cFilename;
using vexo_util::cString;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;
typedef vexo::streaming::ant::IStreamType IStreamType;

// Item times are in nanoseconds, so 2 * nSecond is an item two seconds into the stream.
constexpr int64_t nSecond = 1000000000;

/// Writes down the calls of the base, names relative to its directory.
class cJournalMode : public cRecordingMode
{
public:
    typedef vexo::recorder::cMarkerTracker::cMarkers cMarkers;

    // The slash is added here so that Relative() strips the separator together with the directory
    // and leaves "rec.vexodat", not "/rec.vexodat".
    explicit cJournalMode(const std::string& strDirectory) : m_strDirectory(strDirectory + "/") {}

    using cRecordingMode::GetRecordingStartTime;
    using cRecordingMode::GetStreams;
    using cRecordingMode::MakeFile;
    using cRecordingMode::TakeMarkers;

    std::vector<std::string> m_vecCalls;
    // What the handlers below return. A test sets one of these to a failure to make the mode
    // refuse that step; DropHistory() has no such switch and succeeds.
    tResult m_oStartResult = ERR_NOERROR;
    tResult m_oStopResult = ERR_NOERROR;
    tResult m_oStoreResult = ERR_NOERROR;
    /// The markers of each file, taken when it stops.
    std::vector<cMarkers> m_vecMarkers;

protected:
    // The call is written down before the result is returned, so refused starts appear in the
    // journal as well.
    tResult StartRecording(const cFilename& strFileName) override
    {
        m_vecCalls.push_back("start " + Relative(strFileName));
        return m_oStartResult;
    }
    // Writes "stop target|next". A stop command with an empty name gives "stop |", and the stop
    // half of a split gives "stop |rec_split_001.vexodat", where the second name is the file that
    // follows.
    tResult StopRecording(const cFilename& strTarget, const cFilename& strNext) override
    {
        m_vecCalls.push_back("stop " + Relative(strTarget) + "|" + Relative(strNext));
        // Markers are taken only when the stop succeeds, so m_vecMarkers has one entry for each
        // successful stop, the stop half of a split included. A refused stop leaves the markers
        // with the base.
        if (m_oStopResult.IsOk())
        {
            m_vecMarkers.push_back(TakeMarkers());
        }
        return m_oStopResult;
    }
    // Writes "store kind@nanoseconds", where kind 0 is a stream type, 1 a sample and 2 a trigger.
    // The stream id is not written, so items of two streams with the same kind and time look alike
    // in the journal.
    tResult StoreItem(const tRecordingItem& sItem) override
    {
        m_vecCalls.push_back("store " + std::to_string(sItem.nKind) + "@" +
                             std::to_string(sItem.tmStreamTime.nCount));
        return m_oStoreResult;
    }
    tResult DropHistory() override
    {
        m_vecCalls.push_back("drop");
        return ERR_NOERROR;
    }

private:
    // A name outside the directory comes back unchanged, and so does the empty name that a stop
    // without a target or next file passes.
    std::string Relative(const cFilename& strName) const
    {
        std::string strPath = strName.GetPtr();
        if (strPath.compare(0, m_strDirectory.size(), m_strDirectory) == 0)
        {
            strPath.erase(0, m_strDirectory.size());
        }
        return strPath;
    }

    const std::string m_strDirectory;
};

// The properties a test may vary. With the defaults the mode keeps no history and does not split
// by itself, so it is Idle after its start; a history above 0 makes it Queueing instead.
struct tSettings
{
    uint32_t nHistorySeconds = 0;
    uint32_t nSplitSeconds = 0;
    bool bFileName = true;
    const char* strDescription = "";
    uint32_t nFileFormat = 4;
};

/// A mode in a temporary directory, started, its file name "rec.vexodat".
class cModeStand
{
public:
    // Sets the properties before Init() and Start(), so the mode comes up with the values under
    // test. Failures are only recorded by EXPECT, because a constructor cannot use the ASSERT
    // macros, which return from the function.
    explicit cModeStand(const tSettings& sSettings = tSettings()) : m_oMode(m_oDirectory.Path())
    {
        vexo::base::ant::cProperties oProperties;
        namespace ant = vexo::base::ant;
        EXPECT_EQ(
            ant::set_property<tUInt32>(oProperties, "history_seconds", sSettings.nHistorySeconds),
            ERR_NOERROR);
        EXPECT_EQ(ant::set_property<tUInt32>(oProperties, "automatic_split_interval_seconds",
                                             sSettings.nSplitSeconds),
                  ERR_NOERROR);
        EXPECT_EQ(ant::set_property<cFilename>(
                      oProperties, "filename",
                      cFilename(sSettings.bFileName ? (m_oDirectory / "rec.vexodat").c_str() : "")),
                  ERR_NOERROR);
        EXPECT_EQ(ant::set_property<cString>(oProperties, "default_description",
                                             cString(sSettings.strDescription)),
                  ERR_NOERROR);
        EXPECT_EQ(ant::set_property<tUInt32>(oProperties, "file_format", sSettings.nFileFormat),
                  ERR_NOERROR);
        m_oMode.SetRecorderName("session.graph.recorder");
        EXPECT_EQ(m_oMode.SetProperties(oProperties), ERR_NOERROR);
        EXPECT_EQ(m_oMode.Init(), ERR_NOERROR);
        EXPECT_EQ(m_oMode.Start(), ERR_NOERROR);
    }

    cJournalMode& Mode() { return m_oMode; }
    const cTempDir& Directory() const { return m_oDirectory; }

    // Sends a command the way the queue would: on stream id 0, with the file name wrapped in an
    // internal string. An empty name leaves the choice to the mode, which then uses the configured
    // file name or the next split name.
    tResult Command(tUInt32 nKind, const char* strName, int64_t nTime)
    {
        return m_oMode.ProcessItem(
            MakeItem(0, nKind, make_object_ptr<cInternalString>(strName), nTime));
    }
    // A sample of stream 1 whose own time and item time are the same.
    tResult Sample(int64_t nTime)
    {
        return m_oMode.ProcessItem(
            MakeItem(1, tRecordingItem::Sample, MakeNumberedSample(0, nTime), nTime));
    }
    /// A sample, stream type or trigger of stream @p nStream.
    tResult StreamItem(tUInt32 nStream, tUInt32 nKind, int64_t nTime)
    {
        // Stays empty for a trigger, which is sent without an object.
        object_ptr<const vexo::dava::ant::IObject> pObject;
        if (nKind == tRecordingItem::Sample)
        {
            pObject = MakeNumberedSample(0, nTime);
        }
        else if (nKind == tRecordingItem::StreamType)
        {
            pObject = make_object_ptr<vexo::streaming::ant::cStreamType>(
                vexo::streaming::ant::stream_meta_type_anonymous());
        }
        return m_oMode.ProcessItem(MakeItem(nStream, nKind, pObject, nTime));
    }
    // The marker itself carries microseconds while its item carries nanoseconds, hence the
    // division: 3 * nSecond becomes the marker time 3000000.
    tResult Marker(const char* strName, int64_t nTime)
    {
        return m_oMode.ProcessItem(
            MakeItem(0, tRecordingItem::Marker,
                     make_object_ptr<cInternalMarker>(strName, "", nTime / 1000), nTime));
    }

private:
    // Must stay declared before the mode. The constructor reads its path to build the mode, and in
    // the reverse order of destruction the directory outlives the mode that uses it.
    cTempDir m_oDirectory;
    cJournalMode m_oMode;
};

// Walks one recording through start, split and stop and checks the state, file name and start time
// after each command. The journal at the end shows the order of the handler calls.
TEST(RecordingMode, CommandsReachTheModeAndSetStateAndFileName)
{
    cModeStand oStand;
    cJournalMode& oMode = oStand.Mode();
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Idle);
    EXPECT_EQ(std::string(oMode.GetCurrentFile().GetPtr()), "");
    // A start time of -1 means that no recording is open; the same value has to come back after
    // the stop.
    EXPECT_EQ(oMode.GetRecordingStartTime(), tNanoSeconds(-1));

    // Samples reach StoreItem() even while no recording is open, which is why the journal begins
    // with a store and not with the start.
    ASSERT_EQ(oStand.Sample(1 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 2 * nSecond), ERR_NOERROR);
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Recording);
    // The current file is given with its directory, so the check looks for the name within the
    // path.
    EXPECT_NE(std::string(oMode.GetCurrentFile().GetPtr()).find("rec.vexodat"), std::string::npos);
    EXPECT_EQ(oMode.GetRecordingStartTime(), tNanoSeconds(2 * nSecond));
    ASSERT_EQ(oStand.Sample(3 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Split, "", 4 * nSecond), ERR_NOERROR);
    EXPECT_NE(std::string(oMode.GetCurrentFile().GetPtr()).find("rec_split_001.vexodat"),
              std::string::npos);
    // A split moves the start time to the time of the split item, because that item opens the new
    // file.
    EXPECT_EQ(oMode.GetRecordingStartTime(), tNanoSeconds(4 * nSecond));
    // An empty stop name leaves the file's target as it was started.
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 5 * nSecond), ERR_NOERROR);
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Idle);
    EXPECT_EQ(std::string(oMode.GetCurrentFile().GetPtr()), "");
    EXPECT_EQ(oMode.GetRecordingStartTime(), tNanoSeconds(-1));

    // A split is a stop that names the next file, followed by a start under that same name. The
    // final stop has neither a target nor a next file.
    const std::vector<std::string> vecExpected = {
        "store 1@1000000000",          "start rec.vexodat",           "store 1@3000000000",
        "stop |rec_split_001.vexodat", "start rec_split_001.vexodat", "stop |"};
    EXPECT_EQ(oMode.m_vecCalls, vecExpected);
    EXPECT_EQ(oMode.Stop(), ERR_NOERROR);
    EXPECT_EQ(oMode.GetCurrentState(), cRecordingMode::Closed);
}

// Starts at 100 s and sends samples at the given offsets. A split is expected only when more than
// the interval has passed since the current file began, and the journal shows on which side of it
// the crossing sample lands.
TEST(RecordingMode, AutomaticSplit)
{
    const int64_t tmStart = 100 * nSecond;
    struct tCase
    {
        const char* strName;
        uint32_t nSplitSeconds;
        bool bStarted;
        std::vector<int64_t> vecSampleOffsets;
        std::vector<std::string> vecCalls;
    };
    // With an interval of 10 s a sample at exactly 110 s stays, and one nanosecond later it
    // splits. That split makes 110000000001 the new start, so 120000000001 is again exactly 10 s
    // on and stays, while 120000000002 splits.
    const tCase aCases[] = {
        {"at the interval no split",
         10,
         true,
         {10 * nSecond},
         {"start rec.vexodat", "store 1@110000000000"}},
        {"one nanosecond later the item begins the new part",
         10,
         true,
         {10 * nSecond + 1},
         {"start rec.vexodat", "stop |rec_split_001.vexodat", "start rec_split_001.vexodat",
          "store 1@110000000001"}},
        {"the next split counts from the item that split",
         10,
         true,
         {10 * nSecond + 1, 20 * nSecond + 1, 20 * nSecond + 2},
         {"start rec.vexodat", "stop |rec_split_001.vexodat", "start rec_split_001.vexodat",
          "store 1@110000000001", "store 1@120000000001", "stop |rec_split_002.vexodat",
          "start rec_split_002.vexodat", "store 1@120000000002"}},
        {"interval 0 never splits",
         0,
         true,
         {1000 * nSecond},
         {"start rec.vexodat", "store 1@1100000000000"}},
        {"no split without a recording", 10, false, {1000 * nSecond}, {"store 1@1100000000000"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tSettings sSettings;
        sSettings.nSplitSeconds = sCase.nSplitSeconds;
        cModeStand oStand(sSettings);
        // Captures from here on, after the mode was set up, so that only messages from the
        // commands and samples of this case are searched.
        cLogCapture oLog;
        if (sCase.bStarted)
        {
            ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", tmStart), ERR_NOERROR);
        }
        for (int64_t nOffset : sCase.vecSampleOffsets)
        {
            ASSERT_EQ(oStand.Sample(tmStart + nOffset), ERR_NOERROR);
        }
        EXPECT_EQ(oStand.Mode().m_vecCalls, sCase.vecCalls);
        // Without a split there is at most one call for each sample plus the start. A split adds a
        // stop and a start: the third case has 8 calls for 3 samples, more than 4, so the log
        // message is expected.
        const bool bSplit = sCase.vecCalls.size() > sCase.vecSampleOffsets.size() + 1;
        EXPECT_EQ(oLog.Contains(vexo_util::log::Info,
                                "session.graph.recorder: initating split due to automatic split "
                                "interval settings."),
                  bSplit);
    }
}

// A trigger that follows a sample or stream type of its stream belongs to that item and must land
// in the same file, even when the interval has run out in between. The split then waits for the
// next item that begins something new.
TEST(RecordingMode, AnAutomaticSplitKeepsATriggerWithItsData)
{
    const int64_t tmStart = 100 * nSecond;
    // Exactly the interval after the start, so an item at this time does not split yet and one at
    // tmLate + 1 would.
    const int64_t tmLate = tmStart + 10 * nSecond;
    struct tItem
    {
        tUInt32 nStream;
        tUInt32 nKind;
        int64_t nTime;
    };
    struct tCase
    {
        const char* strName;
        std::vector<tItem> vecItems;
        std::vector<std::string> vecCalls;
    };
    const std::string strSplit[] = {"stop |rec_split_001.vexodat", "start rec_split_001.vexodat"};
    // The third case shows the limit of the rule: the stream's previous item is already a trigger,
    // so the late one has nothing to stay with and splits. The last case shows that the previous
    // item is remembered for each stream: the trigger of stream 1 stays with its sample although a
    // trigger of stream 2 came in between.
    const tCase aCases[] = {
        {"the trigger of a sample stays, the next sample splits",
         {{1, tRecordingItem::Sample, tmLate},
          {1, tRecordingItem::Trigger, tmLate + 1},
          {1, tRecordingItem::Sample, tmLate + 2}},
         {"start rec.vexodat", "store 1@110000000000", "store 2@110000000001", strSplit[0],
          strSplit[1], "store 1@110000000002"}},
        {"the trigger of a stream type stays, the next type splits",
         {{1, tRecordingItem::StreamType, tmLate},
          {1, tRecordingItem::Trigger, tmLate + 1},
          {1, tRecordingItem::StreamType, tmLate + 2}},
         {"start rec.vexodat", "store 0@110000000000", "store 2@110000000001", strSplit[0],
          strSplit[1], "store 0@110000000002"}},
        {"a trigger after its stream's trigger splits",
         {{1, tRecordingItem::Sample, tmStart + 1},
          {1, tRecordingItem::Trigger, tmStart + 2},
          {1, tRecordingItem::Trigger, tmLate + 1}},
         {"start rec.vexodat", "store 1@100000000001", "store 2@100000000002", strSplit[0],
          strSplit[1], "store 2@110000000001"}},
        {"two streams' triggers stay with their samples",
         {{1, tRecordingItem::Sample, tmLate},
          {2, tRecordingItem::Sample, tmLate},
          {2, tRecordingItem::Trigger, tmLate + 1},
          {1, tRecordingItem::Trigger, tmLate + 2},
          {2, tRecordingItem::Sample, tmLate + 3}},
         {"start rec.vexodat", "store 1@110000000000", "store 1@110000000000",
          "store 2@110000000001", "store 2@110000000002", strSplit[0], strSplit[1],
          "store 1@110000000003"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tSettings sSettings;
        sSettings.nSplitSeconds = 10;
        cModeStand oStand(sSettings);
        ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", tmStart), ERR_NOERROR);
        for (const tItem& sItem : sCase.vecItems)
        {
            ASSERT_EQ(oStand.StreamItem(sItem.nStream, sItem.nKind, sItem.nTime), ERR_NOERROR);
        }
        EXPECT_EQ(oStand.Mode().m_vecCalls, sCase.vecCalls);
    }
}

// A split command needs a file name to derive the next one from, and the name of a finished
// recording is enough. With no recording so far it fails before a handler is called.
TEST(RecordingMode, SplitWithoutAnOpenRecording)
{
    struct tCase
    {
        const char* strName;
        bool bEarlierRecording;
        tResult oExpected;
        std::vector<std::string> vecCalls;
        cRecordingMode::tState eState;
    };
    // In the first case the split calls the stop handler again although the recording was already
    // stopped. A mode's StopRecording() must therefore cope with having no open file.
    const tCase aCases[] = {
        {"after a recording it starts one under the split name",
         true,
         ERR_NOERROR,
         {"start rec.vexodat", "stop |", "stop |rec_split_001.vexodat",
          "start rec_split_001.vexodat"},
         cRecordingMode::Recording},
        {"before any recording the name is refused",
         false,
         ERR_INVALID_STATE,
         {},
         cRecordingMode::Idle},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cModeStand oStand;
        if (sCase.bEarlierRecording)
        {
            ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 1 * nSecond), ERR_NOERROR);
            ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 2 * nSecond), ERR_NOERROR);
        }
        EXPECT_EQ(oStand.Command(tRecordingItem::Split, "", 3 * nSecond).GetErrorCode(),
                  sCase.oExpected.GetErrorCode());
        EXPECT_EQ(oStand.Mode().m_vecCalls, sCase.vecCalls);
        EXPECT_EQ(oStand.Mode().GetCurrentState(), sCase.eState);
    }
}

// Dropping is accepted only in the Queueing state. In the others the command fails with a message,
// the handler is not called and the state stays as it was.
TEST(RecordingMode, DropHistoryOnlyWhileQueueing)
{
    struct tCase
    {
        const char* strName;
        uint32_t nHistorySeconds;
        bool bRecording;
        tResult oExpected;
        cRecordingMode::tState eState;
    };
    // The history setting alone is not enough: the last case has 5 seconds of history as well, but
    // the start has moved the mode from Queueing to Recording.
    const tCase aCases[] = {
        {"queueing", 5, false, ERR_NOERROR, cRecordingMode::Queueing},
        {"idle", 0, false, ERR_INVALID_STATE, cRecordingMode::Idle},
        {"recording", 5, true, ERR_INVALID_STATE, cRecordingMode::Recording},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tSettings sSettings;
        sSettings.nHistorySeconds = sCase.nHistorySeconds;
        cModeStand oStand(sSettings);
        if (sCase.bRecording)
        {
            ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", nSecond), ERR_NOERROR);
        }
        // Forgets the start of the recording case, so that what is left in the journal comes from
        // the drop command.
        oStand.Mode().m_vecCalls.clear();
        const tResult oResult =
            oStand.Mode().ProcessItem(MakeItem(0, tRecordingItem::DropHistory, {}, 2 * nSecond));
        EXPECT_EQ(oResult.GetErrorCode(), sCase.oExpected.GetErrorCode());
        EXPECT_EQ(oStand.Mode().m_vecCalls,
                  oResult.IsOk() ? std::vector<std::string>{"drop"} : std::vector<std::string>{});
        if (oResult.IsFailed())
        {
            EXPECT_NE(std::string(oResult.GetDescription())
                          .find("Cannot drop history, when there are no items being queued or a "
                                "recording has been started."),
                      std::string::npos);
        }
        EXPECT_EQ(oStand.Mode().GetCurrentState(), sCase.eState);
    }
}

// When a handler refuses, the command must fail and leave the state, file name and start time as
// they were before it.
TEST(RecordingMode, AFailingHandlerChangesNothing)
{
    struct tCase
    {
        const char* strName;
        bool bFailStart;
        bool bFailStop;
        tUInt32 nKind;
    };
    const tCase aCases[] = {
        {"start refused", true, false, tRecordingItem::Start},
        {"stop refused", false, true, tRecordingItem::Stop},
        {"stop half of a split refused", false, true, tRecordingItem::Split},
        {"start half of a split refused", true, false, tRecordingItem::Split},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cModeStand oStand;
        cJournalMode& oMode = oStand.Mode();
        // Stop and split need an open recording. It is started here, before the failures are set
        // below, since a refused start would leave nothing to stop or split.
        if (sCase.nKind != tRecordingItem::Start)
        {
            ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", nSecond), ERR_NOERROR);
        }
        const cRecordingMode::tState eState = oMode.GetCurrentState();
        const std::string strFile = oMode.GetCurrentFile().GetPtr();
        const tNanoSeconds tmStart = oMode.GetRecordingStartTime();
        const tResult oFailure(ERR_FAILED, "refused", 1, "test", "test");
        // For a split this refuses the second half, after the stop handler has already succeeded.
        // The mode still has to report Recording, the first file name and the start time of 1 s,
        // so these values may change only once both halves are done.
        if (sCase.bFailStart)
        {
            oMode.m_oStartResult = oFailure;
        }
        if (sCase.bFailStop)
        {
            oMode.m_oStopResult = oFailure;
        }
        EXPECT_EQ(oStand.Command(sCase.nKind, "", 2 * nSecond).GetErrorCode(),
                  tResult(ERR_FAILED).GetErrorCode());
        EXPECT_EQ(oMode.GetCurrentState(), eState);
        EXPECT_EQ(std::string(oMode.GetCurrentFile().GetPtr()), strFile);
        EXPECT_EQ(oMode.GetRecordingStartTime(), tmStart);
    }
}

// A failing automatic split is reported, and the item that crossed the
// interval, like every later one that tries again, is still stored. Each
// try takes the next split name.
TEST(RecordingMode, AFailingAutomaticSplitLosesNoItem)
{
    tSettings sSettings;
    // The recording starts at 1 s, so the samples at 3, 4 and 5 s are all past the interval. As a
    // refused split leaves the start time alone, each of them tries again.
    sSettings.nSplitSeconds = 1;
    cModeStand oStand(sSettings);
    cJournalMode& oMode = oStand.Mode();
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", nSecond), ERR_NOERROR);
    oMode.m_oStopResult = tResult(ERR_FAILED, "refused", 1, "test", "test");
    // The failure is returned although the sample was stored, so a caller must not take it to mean
    // that the item was lost.
    EXPECT_EQ(oStand.Sample(3 * nSecond).GetErrorCode(), tResult(ERR_FAILED).GetErrorCode());
    EXPECT_EQ(oStand.Sample(4 * nSecond).GetErrorCode(), tResult(ERR_FAILED).GetErrorCode());
    oMode.m_oStopResult = ERR_NOERROR;
    EXPECT_EQ(oStand.Sample(5 * nSecond), ERR_NOERROR);
    // A refused stop is followed by no start, only by the store. The names 001 and 002 are used up
    // by the failed tries, so the first file that is really opened by a split is 003.
    const std::vector<std::string> vecExpected = {
        "start rec.vexodat",
        "stop |rec_split_001.vexodat",
        "store 1@3000000000",
        "stop |rec_split_002.vexodat",
        "store 1@4000000000",
        "stop |rec_split_003.vexodat",
        "start rec_split_003.vexodat",
        "store 1@5000000000"};
    EXPECT_EQ(oMode.m_vecCalls, vecExpected);
}

// Sends each of these kinds with an object of the wrong type. The command must be refused before a
// handler runs, so the mode stays Idle and the journal stays empty.
TEST(RecordingMode, BadCommandItemsFailWithAMessage)
{
    cModeStand oStand;
    // Only kinds whose object has to be of a certain type are listed; a drop command carries none.
    const tUInt32 aKinds[] = {tRecordingItem::Start, tRecordingItem::Split, tRecordingItem::Stop,
                              tRecordingItem::Marker, tRecordingItem::StreamType};
    for (tUInt32 nKind : aKinds)
    {
        SCOPED_TRACE(nKind);
        // A sample where a name, marker or type belongs.
        const tResult oResult =
            oStand.Mode().ProcessItem(MakeItem(0, nKind, MakeNumberedSample(0, 1), nSecond));
        EXPECT_TRUE(oResult.IsFailed());
        EXPECT_EQ(oStand.Mode().GetCurrentState(), cRecordingMode::Idle);
    }
    EXPECT_TRUE(oStand.Mode().m_vecCalls.empty());
}

// Follows the table of streams through AddStream() and through stream type items, which both may
// create an entry.
TEST(RecordingMode, StreamTable)
{
    cModeStand oStand;
    cJournalMode& oMode = oStand.Mode();
    const auto pVideo = MakeType("vexo/test", "rgb");
    ASSERT_EQ(oMode.AddStream(1, "video", pVideo, "copy.cid"), ERR_NOERROR);
    // A stream may be added without a type. The table then holds an anonymous type instead of
    // null, so users of the table find a type to ask.
    ASSERT_EQ(oMode.AddStream(2, "can", object_ptr<const IStreamType>(), "can.cid"), ERR_NOERROR);
    // An id already present keeps its entry.
    ASSERT_EQ(oMode.AddStream(1, "other", object_ptr<const IStreamType>(), "other.cid"),
              ERR_NOERROR);
    ASSERT_EQ(oMode.GetStreams().size(), 2u);
    const auto& sVideo = oMode.GetStreams().at(1);
    EXPECT_EQ(std::string(sVideo.strName.GetPtr()), "video");
    EXPECT_EQ(std::string(sVideo.strSampleSerializationCid.GetPtr()), "copy.cid");
    // The pointers are compared because the table shares the type object it was given and does not
    // copy it. A snapshot that must not change later has to make its own copy.
    EXPECT_EQ(sVideo.pType.Get(), pVideo.Get());
    std::string strMetaName;
    ASSERT_NE(oMode.GetStreams().at(2).pType.Get(), nullptr);
    // The name is written straight into strMetaName through the wrapper.
    oMode.GetStreams().at(2).pType->GetMetaTypeName(
        vexo::base::ant::vexo_string<std::string>(&strMetaName));
    EXPECT_EQ(strMetaName, "vexo/anonymous");

    // A type item changes the stream's type and reaches the mode; an
    // unknown id gets an entry of its own.
    const auto pChanged = MakeType("vexo/test", "yuv");
    ASSERT_EQ(oMode.ProcessItem(MakeItem(1, tRecordingItem::StreamType, pChanged, nSecond)),
              ERR_NOERROR);
    ASSERT_EQ(oMode.ProcessItem(MakeItem(7, tRecordingItem::StreamType, pChanged, nSecond)),
              ERR_NOERROR);
    // Only the type is replaced; the name given by AddStream() is kept. The entry for id 7 was
    // made from an item alone and so has an empty name.
    EXPECT_EQ(oMode.GetStreams().at(1).pType.Get(), pChanged.Get());
    EXPECT_EQ(std::string(oMode.GetStreams().at(1).strName.GetPtr()), "video");
    ASSERT_EQ(oMode.GetStreams().count(7), 1u);
    EXPECT_EQ(std::string(oMode.GetStreams().at(7).strName.GetPtr()), "");
    EXPECT_EQ(oMode.GetStreams().at(7).nStreamId, 7u);
    // Both items are handed on to StoreItem(), the one for the unknown stream as well. AddStream()
    // causes no handler call.
    const std::vector<std::string> vecExpected = {"store 0@1000000000", "store 0@1000000000"};
    EXPECT_EQ(oMode.m_vecCalls, vecExpected);
}

// Places one marker before the start, one in the first file and one after the split, then stores
// each taken set to a fake file and looks at the resulting "marker_info".
TEST(RecordingMode, MarkersGoWithTheStartTimeOfTheirFile)
{
    cModeStand oStand;
    cJournalMode& oMode = oStand.Mode();
    cLogCapture oLog;
    ASSERT_EQ(oStand.Marker("before", 1 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Start, "", 2 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Marker("first", 3 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Split, "", 4 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Marker("second", 5 * nSecond), ERR_NOERROR);
    ASSERT_EQ(oStand.Command(tRecordingItem::Stop, "", 6 * nSecond), ERR_NOERROR);
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Dump, "session.graph.recorder: added marker first."));

    // One set from the stop half of the split and one from the final stop.
    ASSERT_EQ(oMode.m_vecMarkers.size(), 2u);
    struct tFileSeen
    {
        std::vector<std::string> vecNames;
        int64_t nStartMicroseconds;
    };
    // The times are in microseconds: the start at 2 s gives 2000000 and the split at 4 s gives
    // 4000000. The marker "before" from 1 s is still in the first set, as it is sorted out only
    // when the set is stored.
    const tFileSeen aExpected[] = {{{"before", "first"}, 2000000}, {{"second"}, 4000000}};
    for (size_t nFile = 0; nFile < 2; ++nFile)
    {
        SCOPED_TRACE(nFile);
        std::vector<std::string> vecNames;
        for (const auto& oEntry : oMode.m_vecMarkers[nFile].GetMarkers())
        {
            vecNames.push_back(oEntry.second->GetName());
        }
        EXPECT_EQ(vecNames, aExpected[nFile].vecNames);
        // The file's first sample comes after its last marker: only the
        // start time of its start or split item keeps that marker, and
        // what came before that item is dropped.
        cFakeRecordingFile oFile;
        // For the first file the samples run from 3.5 s to 3.6 s while its marker "first" is at 3
        // s. Measured by the samples the marker would be too early; measured by the start at 2 s
        // it belongs to the file.
        oFile.SetTimeRange(aExpected[nFile].nStartMicroseconds + 1500000,
                           aExpected[nFile].nStartMicroseconds + 1600000);
        ASSERT_EQ(oMode.m_vecMarkers[nFile].StoreToFile(oFile), ERR_NOERROR);
        const std::vector<unsigned char> vecData = oFile.ExtensionData("marker_info");
        const std::string strXml(vecData.begin(), vecData.end());
        // The last name of each set is the marker set after its file began, the one that has to be
        // written.
        EXPECT_NE(strXml.find(aExpected[nFile].vecNames.back()), std::string::npos) << strXml;
        EXPECT_EQ(strXml.find("before"), std::string::npos) << strXml;
    }
}

// Shutdown() returns at once when the mode has made no files, and otherwise blocks until those
// files are gone.
TEST(RecordingMode, ShutdownWaitsForTheFilesItMade)
{
    cRecordingFileStand oFiles;
    cModeStand oStand;
    cJournalMode& oMode = oStand.Mode();
    {
        cLogCapture oLog;
        EXPECT_EQ(oMode.Shutdown(), ERR_NOERROR);
        EXPECT_FALSE(
            oLog.Contains(vexo_util::log::Info, "Waiting for recorded files to be closed."));
    }
    object_ptr<cRecordingFile> pFile = oMode.MakeFile();
    ASSERT_NE(pFile.Get(), nullptr);
    // A new capture, so the count at the end covers only the second shutdown.
    cLogCapture oLog;
    // Lets the file go only after the shutdown has announced its wait. Dropping it earlier could
    // close the file before Shutdown() looks, and the waiting would go untested. The message must
    // therefore be logged before the mode blocks, or the two threads would wait for each other.
    std::thread oCloser(
        [&]
        {
            oLog.WaitFor(vexo_util::log::Info, "Waiting for recorded files to be closed.");
            pFile.Reset();
        });
    // Runs while the other thread still holds the file. The main thread must not touch pFile until
    // the join below.
    EXPECT_EQ(oMode.Shutdown(), ERR_NOERROR);
    oCloser.join();
    size_t nWaits = 0;
    for (const auto& sEntry : oLog.Entries())
    {
        nWaits += sEntry.strMessage == "Waiting for recorded files to be closed." ? 1 : 0;
    }
    // The message appears once for the whole wait, not again each time the mode checks whether the
    // files are closed.
    EXPECT_EQ(nWaits, 1u);
}

// Makes a file through the mode and reads it back, to show that the description and format set as
// properties reach the files of MakeFile().
TEST(RecordingMode, FilesTakeTheDescriptionAndFormat)
{
    struct tCase
    {
        const char* strName;
        uint32_t nFileFormat;
        bool bOlderFormat;
    };
    // Setting 2 has to give a file version below ifhd::v400::version_id, and setting 4 one that is
    // not below it.
    const tCase aCases[] = {
        {"older format", 2, true},
        {"newer format", 4, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cRecordingFileStand oFiles;
        tSettings sSettings;
        sSettings.strDescription = "drive to the coast";
        sSettings.nFileFormat = sCase.nFileFormat;
        cModeStand oStand(sSettings);
        const std::string strPath = oStand.Directory() / "made.vexodat";
        {
            // No target name is set, so the recording is read back from the path it was created
            // with.
            object_ptr<cRecordingFile> pFile = oStand.Mode().MakeFile();
            ASSERT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
            ASSERT_EQ(cRecordingFile::ReleaseFile(pFile), ERR_NOERROR);
        }
        // The release may still be finishing the file. Shutdown() waits for the files made by the
        // mode, so the reader below finds it closed.
        ASSERT_EQ(oStand.Mode().Shutdown(), ERR_NOERROR);
        const auto pReader = OpenRecording(strPath);
        vexo_file::Reader& oReader = *pReader;
        EXPECT_NE(oReader.getDescription().find("drive to the coast"), std::string::npos)
            << oReader.getDescription();
        EXPECT_EQ(oReader.getFileVersion() < ifhd::v400::version_id, sCase.bOlderFormat)
            << std::hex << oReader.getFileVersion();
    }
}

} // namespace
