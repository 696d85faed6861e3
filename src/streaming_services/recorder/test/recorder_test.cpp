// The recorder on a fake clock and a kernel with the fake kernel's threads
// and timers: its properties and texts, its timers and thread, the commands
// by mode and phase, the discarded early items, the memory and disk check,
// the event its sinks get, the pins with their recording streams, and what
// a running recorder leaves in its files.
#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/recorder.h>
#include <vexorecorder/recording_signal.h>
#include <vexorecorder/serialization_pin.h>

#include "support/mode_stand.h"
#include "support/recorder_stand.h"

#include "log_capture.h"

#include <vexoremotesdk_testing/test_rpc_object_registry.h>
#include "property_reading.h"

#include <vexostreaming3/samplestream.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/event_intf.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::recorder::cRecorder;
using vexo_streaming_test::cLogCapture;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;
typedef vexo::services::ant::IRecorder IRecorder;
typedef vexo::streaming::ant::IStreamingService IStreamingService;

// Builds the expected side of list comparisons, so that one EXPECT_EQ checks content, order and
// count together. The parentheses of the call also keep the commas of the braced list from
// splitting the macro's arguments.
std::vector<std::string> Strings(std::initializer_list<const char*> lstNames)
{
    return std::vector<std::string>(lstNames.begin(), lstNames.end());
}

// Picks the configuration interface of the recorder by an implicit upcast. The result is a view of
// the same object, so it must not be used after the recorder is gone.
const vexo::base::ant::IConfiguration& Configuration(cRecorder& oRecorder)
{
    return oRecorder;
}

// The recorder is made bare here, without a cRecorderStand, so the values read are the ones it has
// by itself and not settings a stand may have applied. The table looks up names, so it notices a
// changed or vanished property but not an additional one; a new property needs its own row.
TEST(RecorderProperties, SixteenPropertiesWithTypesDefaultsAndDescriptions)
{
    struct tRow
    {
        const char* strName;
        // The stored type name and the value as text. Both are compared, so changing a property
        // from tUInt32 to tInt32 fails even if its number stays the same.
        tStored sValue;
        const char* strDescription;
    };
    const tRow aRows[] = {
        {"filename",
         {"cFilename", "$(VEXO_SESSION_DIR)/record_$(DATE)_$(TIME).vexodat"},
         "Filename of the measurement vexodat file to be saved. If the file extension is not "
         ".vexodat, the recorder will append this extension."},
        {"recording_mode",
         {"tInt32", "0"},
         "The mode of operation, please have a look at the entire VEXODAT File Recorder "
         "documentation page for an in depth explanation of the different recording modes."},
        {"history_seconds",
         {"tUInt32", "0"},
         "Recording time [sec] before the start trigger (pretrigger)."},
        {"follow_seconds",
         {"tUInt32", "0"},
         "Recording time [sec] after the start trigger (posttrigger)."},
        {"start_recording_on_startup",
         {"tBool", "false"},
         "Starts the recording when Runlevel Running is reached."},
        {"trace_clocks",
         {"tBool", "true"},
         "When true, clock offsets will be recorded in file extensions."},
        {"keep_base_name_on_split",
         {"tBool", "true"},
         "Use the name of the first file with the applied suffix when splitting files, without "
         "re-evaluating any macros."},
        {"filename_suffix_on_split",
         {"cString", "_split_%03d"},
         "The format of the suffix used for filename generation when a recording is split. "
         "Default is '_split_%03d'."},
        {"filename_suffix_on_collision",
         {"cString", "_%03d"},
         "The format of the suffix used when there is a filename collision with an existing "
         "file. Default is '_%03d'."},
        {"default_description", {"cString", ""}, "This description is stored in the file header."},
        {"attachment_configuration_file",
         {"cFilename", ""},
         "A configuration file that defines which files should be attached to the recordings. "
         "Please see the documentation for further information."},
        {"cache_attachment_archive",
         {"tBool", "true"},
         "Whether or not to cache the archive of attached file or recreate it each time a "
         "recording is closed. Default is to cache the archive."},
        {"memory_check_ratio",
         {"tUInt32", "90"},
         "The percentage limit of physical memory used by the whole system which will be checked "
         "by VEXO. If the ratio will be exceeded, VEXODAT File Recorder will not initialize or "
         "decrease the queues while running."},
        {"diskspace_check_size",
         {"tUInt64", "0"},
         "If less than the specified value of disk space [MB] remains, then the recording is "
         "stopped and the file is closed correctly."},
        {"automatic_split_interval_seconds",
         {"tUInt32", "0"},
         "When not equal to zero, split recordings after the given amount of seconds after a "
         "recording has been started."},
        {"file_format",
         {"tUInt32", "4"},
         "Choose the VEXO DAT File format version:\n* 'vexo3ns' stores timestamps with "
         "nanoseconds precision and is supported from VEXO 3.7 onwards.\n* 'vexo3' stores "
         "timestamps with microseconds precision\n\nMind that you need to choose appropriate "
         "serializations for each stream if you select 'vexo3'."},
    };
    // The runtime with its reference clock is set up before the recorder is made. Locals are
    // destroyed in reverse order, so the recorder's pointer is released while the runtime still
    // exists.
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                       "reference_clock.service.vexo.cid");
    auto pRecorder = vexo::dava::ant::make_object_ptr<cRecorder>();
    const auto& oConfiguration = Configuration(*pRecorder);
    for (const tRow& sRow : aRows)
    {
        SCOPED_TRACE(sRow.strName);
        EXPECT_EQ(stored(oConfiguration, sRow.strName), sRow.sValue);
        // The description is a sub-property of the property itself: for the first row the path is
        // "filename/#__description". The extra parentheses around tStored keep the comma inside
        // its braces from being taken as a macro separator.
        EXPECT_EQ(stored(oConfiguration, (std::string(sRow.strName) + "/#__description").c_str()),
                  (tStored{"cString", sRow.strDescription}));
    }
    // Only the filename carries these two hints, a file filter and a flag for writing, so they are
    // checked outside the table.
    EXPECT_EQ(stored(oConfiguration, "filename/#__filename_extension_filter"),
              (tStored{"cString", "VEXO DAT file (*.vexodat)"}));
    EXPECT_EQ(stored(oConfiguration, "filename/#__filename_open_for_writing"),
              (tStored{"tBool", "true"}));
}

// A value list is stored flat below its property: a count, then a value and a name for each index
// from 0. The index is not the value: file_format has 4 at index 0 and 3 at index 1. The values
// have the type of the property they belong to, tInt32 for the mode and tUInt32 for the format.
TEST(RecorderProperties, ModeAndFileFormatCarryTheirValueLists)
{
    struct tRow
    {
        const char* strPath;
        tStored sValue;
    };
    const tRow aRows[] = {
        {"recording_mode/#__value_list_count", {"tUInt32", "3"}},
        {"recording_mode/#__value_list_value_0", {"tInt32", "0"}},
        {"recording_mode/#__value_list_name_0",
         {"cString", "Continuous Mode with File Based History"}},
        {"recording_mode/#__value_list_value_1", {"tInt32", "1"}},
        {"recording_mode/#__value_list_name_1", {"cString", "Queue Mode with File Based Queue"}},
        {"recording_mode/#__value_list_value_2", {"tInt32", "2"}},
        {"recording_mode/#__value_list_name_2", {"cString", "Queue Mode with Memory Based Queue"}},
        {"file_format/#__value_list_count", {"tUInt32", "2"}},
        {"file_format/#__value_list_value_0", {"tUInt32", "4"}},
        {"file_format/#__value_list_name_0", {"cString", "vexo3ns"}},
        {"file_format/#__value_list_value_1", {"tUInt32", "3"}},
        {"file_format/#__value_list_name_1", {"cString", "vexo3"}},
    };
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                       "reference_clock.service.vexo.cid");
    auto pRecorder = vexo::dava::ant::make_object_ptr<cRecorder>();
    for (const tRow& sRow : aRows)
    {
        EXPECT_EQ(stored(Configuration(*pRecorder), sRow.strPath), sRow.sValue) << sRow.strPath;
    }
}

// Covers what the recorder creates on its way to running: its texts, its timers by name and order,
// and its first thread. The stand's kernel keeps a list of creations, so nothing here has to wait
// for a timer to expire.
TEST(RecorderLifecycle, TextsTimersAndThreadNames)
{
    cRecorderStand oStand;
    const auto& oConfiguration = Configuration(oStand.Recorder());
    EXPECT_EQ(stored(oConfiguration, "#__description"),
              (tStored{"cString", "Use this Streaming Sink to store the measurement data on the "
                                  "hard disk in .vexodat files."}));
    // The macro has to be stored unexpanded, so the expected text contains $(VEXO_DIR) literally.
    EXPECT_EQ(stored(oConfiguration, "#__help_link"),
              (tStored{"cString",
                       "$(VEXO_DIR)/doc/vexo_html/page_recorder_plugin.html#section_recorder"}));
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    EXPECT_EQ(stored(oConfiguration, "#__item_descriptions/control/#__description"),
              (tStored{"cString", "Interface server for recording access"}));

    // Names are collected in creation order and compared as a whole below, so an additional timer
    // or a swapped order fails too.
    std::vector<std::string> vecTimers;
    for (const auto& sTimer : oStand.Kernel().TimerCreations())
    {
        vecTimers.push_back(sTimer.strName);
        if (sTimer.strName == "memorydiskspace_check_timer")
        {
            // In the unit in which the follow-time timer turns 5 s into 5000000, this is a first
            // check after 1 s and then one every 2 s.
            EXPECT_EQ(sTimer.nPeriod, 2000000);
            EXPECT_EQ(sTimer.nDelay, 1000000);
            EXPECT_EQ(sTimer.eClock, vexo::services::ant::IKernel::tTimerClock::VEXO);
        }
    }
    EXPECT_EQ(vecTimers,
              Strings({"memorydiskspace_check_timer", "recorder::performance_watchdog"}));
    std::vector<std::string> vecThreads;
    for (const auto& sThread : oStand.Kernel().ThreadCreations())
    {
        vecThreads.push_back(sThread.strName);
    }
    // The mode's first temporary file has its own threads later only.
    ASSERT_FALSE(vecThreads.empty());
    // Only the first entry is compared, because the number and timing of the threads after it
    // depend on the file the mode opens.
    EXPECT_EQ(vecThreads[0], "recorder::queue_worker");
    // Without a history the recorder is idle once it runs; with one it would be queueing, as the
    // next test shows. Finish takes it back to closed.
    EXPECT_EQ(oStand.Recorder().GetCurrentState(), IRecorder::Idle);
    oStand.Finish();
    EXPECT_EQ(oStand.Recorder().GetCurrentState(), IRecorder::Closed);
}

// Walks one recorder up to running and down again. Each row starts from the state the row before
// it left, so the rows cannot be reordered or run singly.
TEST(RecorderLifecycle, StatesThroughThePhases)
{
    cRecorderStand oStand(tRecorderSettings{0, 5});
    struct tStep
    {
        IStreamingService::tStreamingState eState;
        IRecorder::tState eRecorder;
    };
    const tStep aSteps[] = {
        {IStreamingService::State_Constructed, IRecorder::Closed},
        {IStreamingService::State_Initialized, IRecorder::Closed},
        // With a history the mode queues from the start.
        {IStreamingService::State_Running, IRecorder::Queueing},
        {IStreamingService::State_Initialized, IRecorder::Closed},
        {IStreamingService::State_Constructed, IRecorder::Closed},
    };
    // The text starts as "x" so that the empty result proves the recorder wrote to it: without an
    // open file the call succeeds and gives an empty name.
    std::string strFile = "x";
    EXPECT_EQ(
        oStand.Recorder().GetCurrentFileName(vexo::base::ant::vexo_string<std::string>(&strFile)),
        ERR_NOERROR);
    EXPECT_EQ(strFile, "");
    EXPECT_EQ(oStand.Recorder().GetCurrentState(), IRecorder::Closed);
    for (const tStep& sStep : aSteps)
    {
        SCOPED_TRACE(sStep.eState);
        ASSERT_EQ(oStand.SetState(sStep.eState), ERR_NOERROR);
        EXPECT_EQ(oStand.Recorder().GetCurrentState(), sStep.eRecorder);
    }
}

// The mode number is judged on the way to State_Initialized, not when the property is set. The
// cases cover the three valid numbers and the neighbours on both sides, 3 and -1.
TEST(RecorderLifecycle, InitMakesTheModeOrRefusesAnUnknownOne)
{
    struct tCase
    {
        tInt32 nMode;
        tInt32 nCode;
        const char* strText;
    };
    // An empty strText switches the text check off for the good cases: find("") returns 0, which
    // differs from npos whatever the description says.
    const tCase aCases[] = {{0, 0, ""},
                            {1, 0, ""},
                            {2, 0, ""},
                            {3, -5, "Unsupported recording mode"},
                            {-1, -5, "Unsupported recording mode"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nMode);
        // A new stand for each mode, so a refused initialization cannot influence the next case.
        cRecorderStand oStand(tRecorderSettings{sCase.nMode});
        const tResult oResult = oStand.SetState(IStreamingService::State_Initialized);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        EXPECT_NE(std::string(oResult.GetDescription()).find(sCase.strText), std::string::npos)
            << oResult.GetDescription();
    }
}

TEST(RecorderCommands, TimeRangeIsNotImplementedAndLeavesItsArguments)
{
    cRecorderStand oStand;
    // Two different values that the recorder would hardly produce itself, so that a write to
    // either argument, or a swap of the two, would show.
    tInt64 nFirst = 11;
    tInt64 nLast = 22;
    EXPECT_EQ(oStand.Recorder().GetTimeRange(nFirst, nLast), ERR_NOT_IMPL);
    EXPECT_EQ(nFirst, 11);
    EXPECT_EQ(nLast, 22);
}

// What each command queues before streaming starts, when the items wait.
TEST(RecorderCommands, ItemsQueuedByModeAndFollowTime)
{
    // One row is one command on a fresh recorder that is initialized but not yet running. nQueued
    // is the count right after the command, nLater what the timer adds to it.
    struct tCase
    {
        const char* strName;
        tInt32 nMode;
        tUInt32 nFollow;
        std::function<tResult(cRecorder&)> fnCommand;
        tInt32 nQueued;
        /// Items the follow-time timeout adds when it fires.
        tInt32 nLater;
    };
    const auto fnStart = [](cRecorder& o) { return o.Start("a.vexodat"); };
    const auto fnStop = [](cRecorder& o) { return o.Stop(""); };
    const auto fnSplit = [](cRecorder& o) { return o.Split(""); };
    const auto fnMarker = [](cRecorder& o) { return o.AddMarker(-1, "lap", ""); };
    const auto fnDrop = [](cRecorder& o) { return o.DropHistory(); };
    // In the continuous mode the follow time delays the stop: with 5 s nothing is queued at once
    // and one item comes with the timer, while a start is not affected. In the queue mode a start
    // brings its own stop: 2 items without a follow time, or 1 now and 1 from the timer with it.
    // An explicit stop or split has no effect there and queues nothing.
    const tCase aCases[] = {
        {"continuous start", 0, 0, fnStart, 1, 0},
        {"continuous stop", 0, 0, fnStop, 1, 0},
        {"continuous split", 0, 0, fnSplit, 1, 0},
        {"continuous start, follow 5", 0, 5, fnStart, 1, 0},
        {"continuous stop, follow 5", 0, 5, fnStop, 0, 1},
        {"queue start", 1, 0, fnStart, 2, 0},
        {"queue stop", 1, 0, fnStop, 0, 0},
        {"queue split", 1, 0, fnSplit, 0, 0},
        {"queue start, follow 5", 1, 5, fnStart, 1, 1},
        {"marker", 0, 0, fnMarker, 1, 0},
        {"marker, queue mode", 1, 0, fnMarker, 1, 0},
        {"drop history", 0, 0, fnDrop, 1, 0},
        {"drop history, queue mode", 1, 0, fnDrop, 1, 0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tRecorderSettings sSettings;
        sSettings.nMode = sCase.nMode;
        sSettings.nFollowSeconds = sCase.nFollow;
        cRecorderStand oStand(sSettings);
        // Initialized is enough for the mode to exist and take commands, and early enough that the
        // queued items are still there to be counted.
        ASSERT_EQ(oStand.SetState(IStreamingService::State_Initialized), ERR_NOERROR);
        EXPECT_EQ(sCase.fnCommand(oStand.Recorder()), ERR_NOERROR);
        EXPECT_EQ(oStand.Recorder().GetQueuedItems(), sCase.nQueued);
        bool bFollowTimer = false;
        for (const auto& sTimer : oStand.Kernel().TimerCreations())
        {
            if (sTimer.strName == "recorder::follow_time_wait_timer")
            {
                bFollowTimer = true;
                // A period of 0 goes with a single firing, and the delay is the follow time in
                // microseconds: 5 s become 5000000. The constant fits since both rows that create
                // this timer use 5 s.
                EXPECT_EQ(sTimer.nPeriod, 0);
                EXPECT_EQ(sTimer.nDelay, 5000000);
            }
        }
        // The timer may exist only where a stop is postponed. "continuous start, follow 5" has a
        // follow time as well but must not create one.
        EXPECT_EQ(bFollowTimer, sCase.nLater > 0);
        // Fires the timers by hand instead of waiting 5 s. "continuous stop, follow 5" goes from 0
        // to 1 item and "queue start, follow 5" from 1 to 2; rows without a follow timer must keep
        // their count.
        oStand.Kernel().FireTimers();
        EXPECT_EQ(oStand.Recorder().GetQueuedItems(), sCase.nQueued + sCase.nLater);
    }
}

// Before the initialization no mode has been made from the settings, yet the commands succeed. The
// count of 2 is that of "queue start" in the table above, although the configured mode is the
// continuous one.
TEST(RecorderCommands, BeforeInitTheCommandsQueueAsInAQueueMode)
{
    cRecorderStand oStand;
    EXPECT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);
    EXPECT_EQ(oStand.Recorder().Split(""), ERR_NOERROR);
    // A start and the stop it initiates; the split has no effect.
    EXPECT_EQ(oStand.Recorder().GetQueuedItems(), 2);
}

// Runs once with nothing queued and once with three items, because the warning must name the exact
// count and must stay away when there is nothing to discard.
TEST(RecorderCommands, ItemsBeforeTheStartAreDiscardedWithOneWarning)
{
    for (int nItems : {0, 3})
    {
        SCOPED_TRACE(nItems);
        cLogCapture oLog;
        cRecorderStand oStand;
        ASSERT_EQ(oStand.SetState(IStreamingService::State_Initialized), ERR_NOERROR);
        for (int n = 0; n < nItems; ++n)
        {
            // DropHistory serves as a simple filler: it queues exactly one item per call in this
            // state, so three calls give the 3 in the warning.
            ASSERT_EQ(oStand.Recorder().DropHistory(), ERR_NOERROR);
        }
        // The move to running is what discards the waiting items and writes the warning, so the
        // log is examined only after it.
        ASSERT_EQ(oStand.Run(), ERR_NOERROR);
        const std::string strWarning = "recorder: Discarded 3 items from the internal processing "
                                       "queue. These arrived before the recorder was started.";
        // One comparison covers both rounds: the text must be there for three items and absent for
        // none.
        EXPECT_EQ(oLog.Contains(20, strWarning), nItems == 3);
        EXPECT_FALSE(oLog.Contains(20, "Discarded 0 items"));
        // The watchdog starts counting anew.
        EXPECT_EQ(oStand.Recorder().GetQueuedItems(), 0);
    }
}

// An empty name has to stay empty and must not turn into the current directory, since callers pass
// "" to Start, Stop and Split to give no name. A relative name is joined to the current directory,
// and an absolute one passes unchanged. The expectation asks for the current directory itself, so
// the test can run from anywhere.
TEST(RecorderCommands, AbsolutePathIfNotEmpty)
{
    EXPECT_EQ(
        std::string(vexo::recorder::absolute_path_if_not_empty(vexo_util::cFilename()).GetPtr()),
        "");
    const std::string strRelative =
        vexo::recorder::absolute_path_if_not_empty(vexo_util::cFilename("sub/a.vexodat")).GetPtr();
    EXPECT_EQ(strRelative, (std::filesystem::current_path() / "sub/a.vexodat").string());
    EXPECT_EQ(std::string(vexo::recorder::absolute_path_if_not_empty(
                              vexo_util::cFilename("/data/b.vexodat"))
                              .GetPtr()),
              "/data/b.vexodat");
}

/// Every event a sink got, as bytes.
class cEventJournal : public vexo::dava::ant::IEventSink
{
public:
    virtual ~cEventJournal() = default;
    // Copies the event, so that the bytes can be examined after the call has returned. The buffer
    // begins with a 64-bit length that leaves out 16 bytes of the event: a length of 16 means 32
    // bytes are copied. memcpy reads the length without assuming how the buffer is aligned.
    tResult HandleEvent(const vexo::dava::ant::IEventSource&, const tVoid* pEvent) override
    {
        const auto* pBytes = static_cast<const uint8_t*>(pEvent);
        uint64_t nLength = 0;
        std::memcpy(&nLength, pBytes, sizeof(nLength));
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEvents.emplace_back(pBytes, pBytes + nLength + 16);
        return ERR_NOERROR;
    }
    // Returns a copy taken under the lock, so the caller can walk through it while further events
    // arrive.
    std::vector<std::vector<uint8_t>> Events()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEvents;
    }

private:
    // Guards m_vecEvents, since events may be delivered on a thread other than the one that reads
    // them.
    std::mutex m_oMutex;
    std::vector<std::vector<uint8_t>> m_vecEvents;
};

// Feeds signals straight into the recorder and looks at what reaches its sinks. Two conditions
// must both hold for an event: the code is 2 or 3, and the recorder named in the signal is this
// one.
TEST(RecorderEvents, OnlyFileClosedAndDiscardedOfThisRecorderFireTheBuffer)
{
    struct tCase
    {
        tUInt32 nCode;
        const char* strRecorder;
        bool bFired;
    };
    // The name must match as a whole: "recorder.sub" begins with this recorder's name and still
    // must not fire. Codes 1 and 100 carry the right name and are ignored for their code.
    const tCase aCases[] = {{2, "recorder", true},  {3, "recorder", true},
                            {1, "recorder", false}, {100, "recorder", false},
                            {2, "other", false},    {3, "recorder.sub", false}};
    cRecorderStand oStand;
    cEventJournal oJournal;
    vexo::dava::ant::IEventSource& oSource = oStand.Recorder();
    ASSERT_EQ(oSource.RegisterEventSink(oJournal), ERR_NOERROR);
    // Running total over the rows, as the journal is not emptied between them: it reaches 2 after
    // the second row and stays there.
    size_t nFired = 0;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nCode);
        SCOPED_TRACE(sCase.strRecorder);
        const vexo::dava::ant::object_ptr<vexo::services::ant::IKernel::ISignal> pSignal(
            vexo::dava::ant::make_object_ptr<vexo::recorder::cRecordingSignal>(
                sCase.nCode, vexo_util::cString("/data/r.vexodat"),
                vexo_util::cString(sCase.strRecorder),
                vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>()));
        // A signal that does not concern the recorder is no error, so success is expected in each
        // row. The journal is read right afterwards without a wait, so the event has to be
        // delivered within this call.
        EXPECT_EQ(oStand.Recorder().HandleKernelSignal(pSignal), ERR_NOERROR);
        nFired += sCase.bFired ? 1 : 0;
        const auto vecEvents = oJournal.Events();
        ASSERT_EQ(vecEvents.size(), nFired);
        if (!sCase.bFired)
        {
            continue;
        }
        const std::vector<uint8_t>& vecEvent = vecEvents.back();
        // The 32 bytes are 8 for the length, 4 for the code, 16 for the name with its zero byte,
        // and 4 zero bytes at the end. The name "/data/r.vexodat" has 15 characters, so it fills
        // bytes 12 to 26, its zero byte is 27 and the end is 28 to 31. The stored length of 16 is
        // that of the name with its zero byte.
        ASSERT_EQ(vecEvent.size(), 16u + 16u);
        uint64_t nLength = 0;
        uint32_t nCode = 0;
        std::memcpy(&nLength, vecEvent.data(), 8);
        std::memcpy(&nCode, vecEvent.data() + 8, 4);
        EXPECT_EQ(nLength, 16u);
        EXPECT_EQ(nCode, sCase.nCode);
        // The name is read as a C string and so ends at its first zero byte; the loop below checks
        // that zero byte and the rest.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(vecEvent.data() + 12)),
                  "/data/r.vexodat");
        // The name's zero byte and the four zero bytes of the end.
        for (size_t n = 12 + 15; n < vecEvent.size(); ++n)
        {
            EXPECT_EQ(vecEvent[n], 0u) << n;
        }
    }
    // The journal is declared after the stand and is therefore destroyed first; it has to be
    // unregistered while it still exists.
    EXPECT_EQ(oSource.UnregisterEventSink(oJournal), ERR_NOERROR);
}

/// Asks the recorder for its state and file name from every event.
class cAskingSink : public vexo::dava::ant::IEventSink
{
public:
    // Keeps only a reference, so the recorder must outlive the sink.
    explicit cAskingSink(cRecorder& oRecorder) : m_oRecorder(oRecorder) {}
    virtual ~cAskingSink() = default;
    // Runs on whichever thread delivers the event and calls back into the recorder from there.
    // Both queries must return while the event is still being handled; their results do not
    // matter.
    tResult HandleEvent(const vexo::dava::ant::IEventSource&, const tVoid*) override
    {
        (void)m_oRecorder.GetCurrentState();
        std::string strFile;
        (void)m_oRecorder.GetCurrentFileName(vexo::base::ant::vexo_string<std::string>(&strFile));
        ++m_nEvents;
        return ERR_NOERROR;
    }
    cRecorder& m_oRecorder;
    // Atomic, because the event may arrive on another thread than the one on which the test reads
    // the count.
    std::atomic<int> m_nEvents{0};
};

// The files close while the recorder shuts down; a sink that asks for the
// state from the file-closed event must not wait for the shutdown.
TEST(RecorderEvents, ASinkMayAskForTheStateWhileTheShutdownWaitsForTheFiles)
{
    cRecorderStand oStand;
    cAskingSink oSink(oStand.Recorder());
    vexo::dava::ant::IEventSource& oSource = oStand.Recorder();
    ASSERT_EQ(oSource.RegisterEventSink(oSink), ERR_NOERROR);
    oStand.RequestPin("video");
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    ASSERT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);
    oStand.SampleAndTrigger("video", 1, 1000);
    // Finish waits for the files, and closing the file calls the sink. If the queries needed
    // something the shutdown holds, this call would hang, so a failure shows as a test that does
    // not end rather than as a wrong value.
    oStand.Finish();
    // One recording in one file gives one event.
    EXPECT_EQ(oSink.m_nEvents.load(), 1);
    EXPECT_EQ(oSource.UnregisterEventSink(oSink), ERR_NOERROR);
}

// The pins are requested against alphabetical order, so ids assigned by name would be noticed.
TEST(RecorderPins, StreamIdsInRequestOrderAndTheSerializationProperty)
{
    cRecorderStand oStand;
    oStand.RequestPin("zeta");
    oStand.RequestPin("alpha");
    vexo::streaming::ant::IDataBinding& oBinding = oStand.Recorder();
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pFound;
    ASSERT_EQ(oBinding.FindPin("alpha", pFound), ERR_NOERROR);
    auto pAlpha = vexo::dava::ant::object_ptr<vexo::streaming::ant::IPin>(pFound);
    ASSERT_TRUE(pAlpha);
    // A pin carries its own serialization setting, starting with the nanosecond variant.
    EXPECT_EQ(stored(*vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pFound.Get()),
                     "sample_serialization_cid"),
              (tStored{"cString", "sample_copy_serialization_ns.serialization.vexo.cid"}));
    // Changed before Run, so that the recording is made with the new value. Reading the sample
    // back at the end shows that the file remains usable with one pin on another serialization
    // than its neighbour.
    ASSERT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                  *vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pFound.Get()),
                  "sample_serialization_cid", "sample_copy_serialization.serialization.vexo.cid"),
              ERR_NOERROR);
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    oStand.Recorder().Start("");
    oStand.SampleAndTrigger("zeta", 7, 1000);
    oStand.SampleAndTrigger("alpha", 8, 2000);
    oStand.Finish();
    ASSERT_EQ(oStand.Recordings(), Strings({"rec.vexodat"}));
    const tRecording sRead = ReadRecording(oStand.Directory() / "rec.vexodat");
    // Stream ids follow the request order, whatever the names.
    EXPECT_EQ(sRead.vecStreams, Strings({"zeta", "alpha"}));
    // Ids count from 1 in the file: zeta is 1 and alpha is 2, so the number 8 written to alpha has
    // to appear under 2.
    EXPECT_EQ(sRead.mapNumbers.at(2), (std::vector<uint64_t>{8}));
}

TEST(RecorderPins, ATriggerQueuesOneItemAlsoWithoutSamples)
{
    cRecorderStand oStand;
    oStand.RequestPin("video");
    ASSERT_EQ(oStand.SetState(IStreamingService::State_Initialized), ERR_NOERROR);
    // Pins are inactive until streaming starts; drive the stream directly.
    auto pPin = oStand.Pin("video");
    // A trigger without any payload and with no sample written before it: the trigger itself is
    // still worth one queue item.
    ASSERT_EQ(pPin->Run(5, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(oStand.Recorder().GetQueuedItems(), 1);
}

// Drives a cRecordingStream without a pin or a running recorder, so each call's effect can be read
// from the recorder's queue count, which grows from 0 to 4 over the test.
TEST(RecorderRecordingStream, PushesTypesAndSamplesInStreamOrderWithOneStreamTime)
{
    cRecorderStand oStand;
    auto pStream = vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStream>();
    // Stream id 4 with push delivery, and a first type that holds until the stream itself brings
    // another one.
    vexo::recorder::cRecordingStream oRecording(4, "video", MakeType("vexo/test", "video-0"),
                                                oStand.Recorder(), true);
    EXPECT_EQ(oRecording.GetStreamId(), 4u);
    EXPECT_EQ(FormatOf(*oRecording.GetCurrentType()), "video-0");
    // Connects the recording stream to the sample stream. It comes before the writer is opened, so
    // that the new type and both samples are delivered to it.
    ASSERT_EQ(oRecording.BeginStreaming(*pStream), ERR_NOERROR);

    vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleOutStream> pOut;
    ASSERT_EQ(pStream->Open("writer", pOut, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0),
              ERR_NOERROR);
    ASSERT_EQ(pOut->Write(MakeType("vexo/test", "video-1")), ERR_NOERROR);
    ASSERT_EQ(pOut->Write(MakeNumberedSample(1, 10)), ERR_NOERROR);
    ASSERT_EQ(pOut->Write(MakeNumberedSample(2, 20)), ERR_NOERROR);
    ASSERT_EQ(pOut->Flush(), ERR_NOERROR);
    // One item for the type and one for each of the two samples.
    EXPECT_EQ(oStand.Recorder().GetQueuedItems(), 3);
    EXPECT_EQ(FormatOf(*oRecording.GetCurrentType()), "video-1");

    // A push of the wrong kind queues nothing.
    vexo::base::ant::IRunnable& oPush = static_cast<vexo::recorder::tPushRunnable&>(oRecording);
    EXPECT_EQ(oPush.Run(0, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_INVALID_ARG);
    // A push after the end queues nothing either.
    ASSERT_EQ(oRecording.EndStreaming(), ERR_NOERROR);
    ASSERT_EQ(pOut->Write(MakeNumberedSample(3, 30)), ERR_NOERROR);
    ASSERT_EQ(pOut->Flush(), ERR_NOERROR);
    // Even a direct push succeeds quietly once streaming has ended, so a late delivery is no
    // error. The count stays at 3.
    EXPECT_EQ(oRecording.Push(vexo::base::flash::tNanoSeconds(0)), ERR_NOERROR);
    EXPECT_EQ(oStand.Recorder().GetQueuedItems(), 3);
    // Without a pin the default serialization.
    EXPECT_EQ(std::string(oRecording.GetSampleSerializationCID().GetPtr()),
              "sample_copy_serialization_ns.serialization.vexo.cid");
    // Without push delivery a trigger reads first.
    vexo::recorder::cRecordingStream oPulling(5, "can", MakeType("vexo/test", "can-0"),
                                              oStand.Recorder(), false);
    // This second stream was not connected to any sample stream, so there is nothing to read; the
    // trigger still adds its one item, from 3 to 4.
    EXPECT_EQ(oPulling.RunTrigger(vexo::base::flash::tNanoSeconds(0)), ERR_NOERROR);
    EXPECT_EQ(oStand.Recorder().GetQueuedItems(), 4);
}

// Follows samples of two streams from the pins into the finished file. The stream clock is set by
// hand, so the exact times in the file can be predicted.
TEST(RecorderRecording, ContinuousRecordingWithMarkerAndNonDecreasingStreamTimes)
{
    cRecorderStand oStand;
    oStand.RequestPin("video");
    oStand.RequestPin("can");
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    oStand.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(1 * nSecond));
    // Sent before the start and without a history, so this sample must not be in the file: the
    // expected items begin with s1.
    oStand.SampleAndTrigger("video", 0, 1000);
    ASSERT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);
    oStand.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(3 * nSecond));
    oStand.SampleAndTrigger("video", 1, 2000);
    ASSERT_EQ(oStand.Recorder().AddMarker(-1, "lap", "first"), ERR_NOERROR);
    // The clock goes back: the item keeps the previous stream time.
    oStand.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(2 * nSecond));
    oStand.SampleAndTrigger("can", 2, 3000);
    ASSERT_EQ(oStand.Recorder().Stop(""), ERR_NOERROR);
    oStand.Finish();
    ASSERT_EQ(oStand.Recordings(), Strings({"rec.vexodat"}));
    const tRecording sRead = ReadRecording(oStand.Directory() / "rec.vexodat");
    EXPECT_EQ(sRead.vecStreams, Strings({"video", "can"}));
    // Each entry reads stream id, item and stream time in nanoseconds. The clock said 3 s for
    // "video" and 2 s for "can", but both have 3000000000. The sample times 2000 and 3000 are not
    // what is shown here.
    EXPECT_EQ(sRead.vecItems, Strings({"1:s1@3000000000", "1:trigger@3000000000", "2:s2@3000000000",
                                       "2:trigger@3000000000"}));
    // Markers are not among the stream items; they are kept in a file extension of their own.
    const auto vecExtensions = ReadExtensions(oStand.Directory() / "rec.vexodat");
    const tReadExtension* pMarkers = FindExtension(vecExtensions, "marker_info");
    ASSERT_NE(pMarkers, nullptr);
    EXPECT_NE(pMarkers->strData.find("name=\"lap\""), std::string::npos) << pMarkers->strData;
    // Code 2 is one of the two signal codes that the recorder passes on to its sinks. The wait
    // allows for it arriving from another thread.
    EXPECT_TRUE(oStand.Signals().WaitForCode(2));
}

// Compares two running counters: what entered the recorder's queue and what has left it. The
// difference is the work still waiting.
TEST(RecorderRecording, FlushedItemsCatchUpWithThePushedOnes)
{
    cRecorderStand oStand;
    oStand.RequestPin("video");
    ASSERT_EQ(oStand.SetState(IStreamingService::State_Initialized), ERR_NOERROR);
    // Queued before the start: pushed, then discarded by it.
    ASSERT_EQ(oStand.Recorder().DropHistory(), ERR_NOERROR);
    EXPECT_EQ(oStand.Recorder().GetPushedItems(), 1u);
    EXPECT_EQ(oStand.Recorder().GetFlushedItems(), 0u);
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    // The discarded item counts as flushed. Otherwise the two counters could not meet again at the
    // end.
    EXPECT_EQ(oStand.Recorder().GetFlushedItems(), 1u);
    ASSERT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);
    // The first sample of the stream brings its type along.
    oStand.SampleAndTrigger("video", 0, 0);
    // Taken after the first sample, so that the one-time type item is not part of the difference.
    // The loop then sends three samples with a trigger each, 3 * 2 = 6 items.
    const uint64_t nBefore = oStand.Recorder().GetPushedItems();
    for (uint64_t n = 1; n < 4; ++n)
    {
        oStand.SampleAndTrigger("video", n, static_cast<int64_t>(n) * 1000);
    }
    // A sample and a trigger each.
    EXPECT_EQ(oStand.Recorder().GetPushedItems(), nBefore + 6);
    // The items are processed on another thread, so how far it has come is open at this point;
    // only the upper bound can be checked.
    EXPECT_LE(oStand.Recorder().GetFlushedItems(), oStand.Recorder().GetPushedItems());
    oStand.Finish();
    // Finish processes what is left, so now the counters must be equal.
    EXPECT_EQ(oStand.Recorder().GetFlushedItems(), oStand.Recorder().GetPushedItems());
}

// Neither Start nor Stop is called and no sample is sent. The start comes from the setting, and in
// the queue mode it brings its own stop, so one finished file must be there after Finish.
TEST(RecorderRecording, StartOnStartupInAQueueModeRecordsAndStopsAtOnce)
{
    tRecorderSettings sSettings;
    sSettings.nMode = 1;
    sSettings.nHistorySeconds = 10;
    sSettings.bStartOnStartup = true;
    cRecorderStand oStand(sSettings);
    oStand.RequestPin("video");
    oStand.Clock().SetStreamTime(vexo::base::flash::tNanoSeconds(1 * nSecond));
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    oStand.Finish();
    EXPECT_EQ(oStand.Recordings(), Strings({"rec.vexodat"}));
}

/// Whether the recorder reaches @p eState within a minute.
bool WaitForState(cRecorder& oRecorder, IRecorder::tState eState)
{
    // The steady clock does not jump when the system time is changed, so the limit remains a full
    // minute. The limit turns a recorder that is stuck into a failed test instead of an endless
    // one.
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (oRecorder.GetCurrentState() != eState)
    {
        if (std::chrono::steady_clock::now() > tmEnd)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The limits are chosen so that the result does not depend on the machine: 0 MiB and 100 % cannot
// be violated, 2^40 MiB and 0 % are violated everywhere. The last row violates both without a
// recording and must report nothing.
TEST(RecorderCheck, DiskAndMemoryLimitsStopOnlyARunningRecording)
{
    struct tCase
    {
        const char* strName;
        tUInt64 nDiskMiB;
        tUInt32 nRatio;
        bool bStart;
        bool bDiskReport;
        bool bMemoryReport;
    };
    // No file system has 2^40 MiB free; no machine uses less than 0 %.
    const tCase aCases[] = {{"checks off", 0, 100, true, false, false},
                            {"disk limit", 1ull << 40, 100, true, true, false},
                            {"memory limit", 0, 0, true, false, true},
                            {"both", 1ull << 40, 0, true, true, true},
                            {"not recording", 1ull << 40, 0, false, false, false}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cLogCapture oLog;
        cRecorderStand oStand;
        // Both settings are made before Run, so they are in place when the recorder starts.
        oStand.Set<tUInt64>("diskspace_check_size", sCase.nDiskMiB);
        oStand.Set<tUInt32>("memory_check_ratio", sCase.nRatio);
        ASSERT_EQ(oStand.Run(), ERR_NOERROR);
        if (sCase.bStart)
        {
            ASSERT_EQ(oStand.Recorder().Start(""), ERR_NOERROR);
            // The check acts only on a running recording. Without this wait the start could still
            // be in the queue and the check would find nothing to stop.
            ASSERT_TRUE(WaitForState(oStand.Recorder(), IRecorder::Recording));
        }
        // Called directly, so that the outcome does not depend on when the check timer fires.
        oStand.Recorder().CheckMemoryAndDiskSpace();
        if (sCase.bDiskReport || sCase.bMemoryReport)
        {
            // The queued stop ends the recording.
            EXPECT_TRUE(WaitForState(oStand.Recorder(), IRecorder::Idle));
        }
        else if (sCase.bStart)
        {
            EXPECT_EQ(oStand.Recorder().GetCurrentState(), IRecorder::Recording);
        }
        // The reports are compared in both directions, so a violated disk limit must not produce
        // the memory text, and the other way round.
        EXPECT_EQ(
            oLog.Contains(20, "Diskspace limit reached. Stop Recording. diskspace_check_size"),
            sCase.bDiskReport);
        EXPECT_EQ(oLog.Contains(20, "Memory limit reached. Stop Recording. memory_check_ratio"),
                  sCase.bMemoryReport);
        oStand.Finish();
        // A recording stopped by a limit must still leave its file, so each started case has one.
        EXPECT_EQ(oStand.Recordings().size(), sCase.bStart ? 1u : 0u);
    }
}

// Controls a recorder through JSON texts only, as a remote client would, and then looks at the
// files to see that the commands had their effect.
TEST(RecorderRemote, TheNineMethodsReachTheRecorderUnderItsRPCName)
{
    // Declared before the stand, so it outlives the recorder that registers in it.
    auto pRegistry = vexo::dava::ant::make_object_ptr<vexo_remote_test::cTestRPCObjectRegistry>();
    cRecorderStand oStand;
    // Registered before Run, so that the recorder finds the registry when it enters its paths
    // during the start.
    ASSERT_EQ(_runtime->RegisterObject(pRegistry, "rpc_object_server_registry.system.vexo", 0, 0),
              ERR_NOERROR);
    oStand.RequestPin("video");
    ASSERT_EQ(oStand.Run(), ERR_NOERROR);
    const auto vecPaths = pRegistry->Paths();
    // The recorder appears under its plain name and once for each of two interface names below it.
    // The calls that follow use the plain name.
    for (const char* strPath :
         {"recorder", "recorder/recorder.bat.remote.vexo", "recorder/recorder.ant.remote.vexo"})
    {
        EXPECT_NE(std::find(vecPaths.begin(), vecPaths.end(), strPath), vecPaths.end()) << strPath;
    }
    // Wraps a method into a JSON-RPC request and returns the raw answer. With empty parameters the
    // member is left out: DropHistory becomes {"jsonrpc": "2.0", "id": 1, "method":
    // "DropHistory"}. Only the delivery is checked here; what the answer says is up to the caller.
    const auto fnCall = [&](const std::string& strMethod, const std::string& strParams)
    {
        std::string strAnswer;
        EXPECT_EQ(pRegistry->Call("recorder",
                                  R"({"jsonrpc": "2.0", "id": 1, "method": ")" + strMethod + "\"" +
                                      (strParams.empty() ? "" : ", \"params\": " + strParams) + "}",
                                  strAnswer),
                  ERR_NOERROR);
        return strAnswer;
    };
    // The states travel as numbers: 1 is answered while the recorder is idle, 3 further down while
    // it is recording.
    EXPECT_NE(fnCall("GetCurrentState", "").find("\"result\":1"), std::string::npos);
    // A command answers a result object, not a protocol error.
    const auto fnOk = [](const std::string& strAnswer)
    {
        // The brace in the second search matters: only an error that holds an object counts as a
        // failure, so an error member with a null value is accepted.
        return strAnswer.find("\"result\"") != std::string::npos &&
               strAnswer.find("\"error\":{") == std::string::npos;
    };
    EXPECT_TRUE(fnOk(fnCall("Start", R"({"strFileName": ""})")));
    // The answer to Start says only that the command was accepted. The state and the file name
    // below need the recording to have begun.
    ASSERT_TRUE(WaitForState(oStand.Recorder(), IRecorder::Recording));
    EXPECT_NE(fnCall("GetCurrentState", "").find("\"result\":3"), std::string::npos);
    EXPECT_NE(fnCall("GetCurrentFileName", "").find("rec.vexodat"), std::string::npos);
    // No sample has been sent, so both times are -1. They are answered as quoted text, unlike the
    // state, and the marker's time stamp below is sent in the same form.
    EXPECT_NE(fnCall("GetFirstTime", "").find("\"result\":\"-1\""), std::string::npos);
    EXPECT_NE(fnCall("GetLastTime", "").find("\"result\":\"-1\""), std::string::npos);
    // The four commands are sent without waiting in between and take effect in this order, which
    // puts the marker before the split and so into the first part.
    EXPECT_TRUE(fnOk(fnCall("AddMarker", R"({"strName": "lap", "tmTimeStamp": "1234"})")));
    EXPECT_TRUE(fnOk(fnCall("Split", R"({"strFileName": ""})")));
    EXPECT_TRUE(fnOk(fnCall("DropHistory", "")));
    EXPECT_TRUE(fnOk(fnCall("Stop", R"({"strFileName": ""})")));
    ASSERT_TRUE(WaitForState(oStand.Recorder(), IRecorder::Idle));
    oStand.Finish();
    // Gone with the recorder's Destruct.
    EXPECT_TRUE(pRegistry->Paths().empty());
    // The split left two parts; the marker is in the first.
    ASSERT_EQ(oStand.Recordings(), Strings({"rec.vexodat", "rec_split_001.vexodat"}));
    const auto vecExtensions = ReadExtensions(oStand.Directory() / "rec.vexodat");
    const tReadExtension* pMarkers = FindExtension(vecExtensions, "marker_info");
    ASSERT_NE(pMarkers, nullptr);
    EXPECT_NE(pMarkers->strData.find("name=\"lap\""), std::string::npos) << pMarkers->strData;
}

} // namespace
