// The playback input over a fake playback service in a test runtime: its
// class information, properties and texts; what it asks of the service and
// its player at each step (as a journal of the calls), for the settings
// that change it; the failures it passes on or drops; and that it offers
// the service's pins while constructed, and only then.
#include <vexoplaybackinput/playback_input.h>

#include "support/fake_playback_service.h"
#include "support/fake_runtime.h"
#include "support/interface_answers.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/pin_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vexo_playback_input_test
{
namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::object_enum;
using vexo::playback_input::cPlaybackInput;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::IStreamingService;
using vexo::streaming::ant::IStreamType;
using vexo_streaming_test::cCallJournal;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;

// Used for journals of calls, and also for other lists of strings such as pin names, because both
// compare as plain vectors.
typedef std::vector<std::string> tCalls;
typedef IStreamingService::tStreamingState tState;
// The numbers follow the levels of the state. Level 2, State_Initialized, has no short name; the
// tests of a failed start name it in full.
constexpr tState s0 = IStreamingService::State_Shutdown;
constexpr tState s1 = IStreamingService::State_Constructed;
constexpr tState s3 = IStreamingService::State_Running;

/// A failure with a message, as a service would give it.
template <typename tError>
tResult failed(tError eError, const char* strMessage)
{
    // Line, file and function are fillers; the tests compare only the code and the first message.
    return tResult(eError, strMessage, 1, "service.cpp", "Service");
}

constexpr const char* s_strCid = "vexodat_file_player.streaming_source.vexo.cid";

// Each kind leads ConnectService down another path: None ends at the lookup, WithoutPlayer at the
// player cast if control is on, and WithPlayer can go through to the end.
enum class tService
{
    None,
    WithPlayer,
    WithoutPlayer
};

/// A runtime with the fake service of the kind asked for, and an input.
struct tWorld
{
    // The input already exists when this body runs, as the member initializers come first. That
    // works because the input looks for the service only in Construct.
    explicit tWorld(tService eService = tService::WithPlayer)
    {
        if (eService == tService::WithPlayer)
        {
            pService = make_object_ptr<cFakePlaybackService>(pJournal);
            // Points into the service held by the member beside it, so tests can set up either
            // kind of service in the same way. It stays null for None.
            pCore = pService.Get();
            oRuntime.AddObject(pService, "playback");
        }
        else if (eService == tService::WithoutPlayer)
        {
            pServiceWithoutPlayer = make_object_ptr<cFakePlaybackServiceWithoutPlayer>(pJournal);
            pCore = pServiceWithoutPlayer.Get();
            oRuntime.AddObject(pServiceWithoutPlayer, "playback");
        }
    }
    ~tWorld()
    {
        // The input goes before the runtime it found its service in.
        pInput.Reset();
    }

    // Gives the input as its configuration interface, which the property helpers work on.
    vexo::base::ant::IConfiguration& Configuration() { return *pInput; }

    template <typename T>
    void Set(const char* strName, const T& oValue)
    {
        // ASSERT leaves only this helper, not the calling test, which goes on with the property
        // unset; the name in the message tells which one failed.
        ASSERT_EQ(code(vexo::base::ant::set_property<T>(Configuration(), strName, oValue)), 0)
            << strName;
    }

    void SetFilenames(const std::vector<std::string>& vecNames)
    {
        vexo_util::cFilenameList lstNames;
        for (const std::string& strName : vecNames)
        {
            lstNames.push_back(vexo_util::cFilename(strName.c_str()));
        }
        // Stored as a list of file names; the input joins it with ";" in Construct, so "a.dat" and
        // "b.vexodat" become "a.dat;b.vexodat".
        Set("filenames", lstNames);
    }

    // One call may cross several levels: from s1 to s3 it passes through State_Initialized, and to
    // s0 it goes down through all of them.
    tResult Step(tState eState) { return pInput->SetState(eState); }

    // The order is that of GetPins, and the tests compare it with the order in which the pins were
    // added to the service.
    std::vector<std::string> PinNames() const
    {
        object_enum<IPin> lstPins;
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(code(pInput->GetPins(lstPins)), 0);
        std::vector<std::string> vecNames;
        for (const auto& pPin : lstPins)
        {
            std::string strName;
            // The adapter lets GetName write straight into strName.
            pPin->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
            vecNames.push_back(strName);
        }
        return vecNames;
    }

    tResult Request(const char* strName, object_ptr<IOutPin>& pPin)
    {
        // The stream type is left empty, since the input does not pass it on.
        return pInput->RequestPin(strName, object_ptr<const IStreamType>(), pPin);
    }

    // Declared before the services, and shared with them, so that the calls of the service, its
    // player and its pins end up in one sequence.
    vexo_streaming_test::tCallJournal pJournal = std::make_shared<cCallJournal>();
    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<cFakePlaybackService> pService;
    object_ptr<cFakePlaybackServiceWithoutPlayer> pServiceWithoutPlayer;
    // Not owned: the object_ptr members above keep the service alive.
    cFakeServiceCore* pCore = nullptr;
    object_ptr<cPlaybackInput> pInput = make_object_ptr<cPlaybackInput>();
};

// Asks the class factory directly, without the plug-in file, for what the class declares about
// itself.
TEST(PlaybackInputClass, InformationDependencyAndInterfaces)
{
    const object_ptr<const vexo::dava::ant::IClassFactory> pFactory(
        make_object_ptr<vexo::dava::ant::class_factory<cPlaybackInput>>());
    object_enum<const vexo::dava::ant::IClassInfo> lstClasses;
    ASSERT_EQ(code(pFactory->GetClasses(lstClasses)), 0);
    // Checked before the first element is dereferenced below.
    ASSERT_EQ(lstClasses.GetSize(), 1u);
    const vexo::dava::ant::IClassInfo& oInfo = **lstClasses.begin();
    EXPECT_STREQ(oInfo.GetCID(), s_strCid);
    EXPECT_STREQ(oInfo.GetCLabel(), "VEXODAT File Player");
    std::vector<std::string> vecDependencies;
    for (const auto& sDependency : oInfo.GetCDependencies())
    {
        // Type number and interface identifier are put into one string, so that a single
        // comparison covers both.
        vecDependencies.push_back(std::to_string(sDependency.m_nType) + " " + sDependency.m_strIid);
    }
    // The one entry comes from require_interface<IPlaybackService> in the class declaration;
    // IPlayer is not declared as a dependency.
    EXPECT_EQ(vecDependencies, (tCalls{"0 playback_service.services.vexo.iid"}));
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : oInfo.GetCVersions())
    {
        vecVersions.push_back(sVersion.m_strName);
    }
    EXPECT_EQ(vecVersions, (tCalls{"vexo::dava"}));

    // Exactly what the source base answers, with no pin made.
    tWorld oWorld;
    object_ptr<IObject> pObject;
    ASSERT_EQ(code(pFactory->CreateInstance(s_strCid, pObject, "player")), 0);
    ASSERT_TRUE(pObject);
    // The interfaces that the object must answer. Together with the list below, this catches an
    // interface lost as well as one gained.
    const std::vector<std::string> vecBase = {vexo_streaming_test::g_strObject,
                                              "namedgraphobject.ant.streaming.vexo.iid",
                                              "data_binding.ant.streaming.vexo.iid",
                                              "interface_binding.ant.streaming.vexo.iid",
                                              "runtime_behaviour.ant.streaming.vexo.iid",
                                              "dynamic_data_binding.ant.streaming.vexo.iid",
                                              "dynamic_interface_binding.ant.streaming.vexo.iid",
                                              "streaming_service.ant.streaming.vexo.iid",
                                              "streaming_source.ant.streaming.vexo.iid",
                                              "sample_streaming_source.ant.streaming.vexo.iid",
                                              "configuration.ant.base.vexo.iid"};
    // Asks for the expected interfaces and four more that must be refused, among them those of the
    // service and its player: the input uses them but does not offer them.
    std::vector<std::string> vecAsked = vecBase;
    for (const char* strOther :
         {"class_info.ant.dava.vexo.iid", "playback_service.services.vexo.iid",
          "player.elasto.remote.vexo", "streaming_sink.ant.streaming.vexo.iid"})
    {
        vecAsked.push_back(strOther);
    }
    // Compared as sets, so the order of asking does not matter.
    EXPECT_EQ(vexo_streaming_test::answered_among(*pObject.Get(), vecAsked),
              std::set<std::string>(vecBase.begin(), vecBase.end()));
    // This input was never constructed, so it has registered nothing, although its runtime holds a
    // service.
    EXPECT_TRUE(oWorld.PinNames().empty());
}

// Reads type and value of each property of a fresh input, before any state change; the names,
// texts and defaults all come from the constructor.
TEST(PlaybackInputClass, PropertiesTextsAndEditor)
{
    tWorld oWorld;
    const struct
    {
        // A part behind "/" belongs to the property before it; a path that starts with "#" belongs
        // to the input itself.
        const char* strPath;
        tStored sExpected;
    } aCases[] = {
        {"enable_control", {"tBool", "true"}},
        {"filenames", {"cFilenameList", ""}},
        {"load_referenced_files", {"tBool", "true"}},
        {"start_on_startup", {"tBool", "true"}},
        {"ignore_missing_streams", {"tBool", "false"}},
        {"enable_control/#__description",
         {"cString", "If enabled, then the source will control the playback files of the "
                     "playback service, i.e. the 'filenames' Property will be used."}},
        {"filenames/#__description",
         {"cString", "If 'enable_control' is activated, these files will be opened via the "
                     "playback service."}},
        {"filenames/#__filename_extension_filter",
         {"cString", "VEXO DAT files (*.dat *.vexodat),All files (*)"}},
        {"load_referenced_files/#__description",
         {"cString", "If enabled files listed in the referenced file extension of the specified "
                     "files will be loaded as well."}},
        {"start_on_startup/#__description",
         {"cString",
          "If enabled, playback will be started when Runlevel 'RL_Running' has been reached."}},
        {"ignore_missing_streams/#__description",
         {"cString", "If enabled, the source will create output Pins even if there is no "
                     "corresponding stream in the VEXO DAT File."}},
        {"#__description",
         {"cString", "Use this Streaming Source to play back measurement data from VEXO 3 "
                     ".vexodat or VEXO 2 .dat files."}},
        {"#__help_link",
         {"cString",
          "$(VEXO_DIR)/doc/vexo_html/page_playback_input_plugin.html#section_playback_input"}},
        {"#__editor_list_count", {"tUInt32", "1"}},
        {"#__editor_list_name_0", {"cString", "Create pins from playback files..."}},
        {"#__editor_list_url_0", {"cString", "vexo_playback_input_filtereditor.qml"}},
    };
    for (const auto& sCase : aCases)
    {
        // Type and text are compared together, so a default of the right value but another type
        // fails too.
        EXPECT_EQ(stored(oWorld.Configuration(), sCase.strPath), sCase.sExpected) << sCase.strPath;
    }
}

// What the input asks of the service through a whole run, 0 to 3 and back
// to 0, for the settings that change it.
TEST(PlaybackInputRun, TheCallsOfEachSetting)
{
    const struct
    {
        const char* strCase;
        bool bEnableControl;
        std::vector<std::string> vecFilenames;
        bool bLoadReferenced;
        bool bStartOnStartup;
        // What the fake player reports as its open files; empty means that nothing is open and
        // Open may follow.
        std::string strAlreadyOpen;
        // The whole journal in order. It shows that Open comes before GetOutputPins, that the pins
        // are active before Seek, and that Pause comes before the pins go inactive.
        tCalls vecCalls;
    } aCases[] = {
        {"control off: the player is never touched, the pins still come",
         false,
         {"a.dat"},
         true,
         true,
         "",
         {"GetOutputPins", "video.SetActive", "can.SetActive", "video.SetInactive",
          "can.SetInactive"}},
        {"control on without file names: no Open",
         true,
         {},
         true,
         true,
         "",
         {"GetCurrentFileNames", "GetOutputPins", "video.SetActive", "can.SetActive", "Seek(0)",
          "Play", "Pause", "video.SetInactive", "can.SetInactive", "Close"}},
        {"two names joined, referenced files asked for",
         true,
         {"a.dat", "b.vexodat"},
         true,
         true,
         "",
         {"GetCurrentFileNames", "Open(a.dat;b.vexodat, true)", "GetOutputPins", "video.SetActive",
          "can.SetActive", "Seek(0)", "Play", "Pause", "video.SetInactive", "can.SetInactive",
          "Close"}},
        {"referenced files not asked for",
         true,
         {"a.dat"},
         false,
         true,
         "",
         {"GetCurrentFileNames", "Open(a.dat, false)", "GetOutputPins", "video.SetActive",
          "can.SetActive", "Seek(0)", "Play", "Pause", "video.SetInactive", "can.SetInactive",
          "Close"}},
        {"the player has files open: no Open, whatever the names",
         true,
         {"a.dat"},
         true,
         true,
         "open.dat",
         {"GetCurrentFileNames", "GetOutputPins", "video.SetActive", "can.SetActive", "Seek(0)",
          "Play", "Pause", "video.SetInactive", "can.SetInactive", "Close"}},
        {"no start on start-up: neither Seek nor Play, but Pause",
         true,
         {"a.dat"},
         true,
         false,
         "",
         {"GetCurrentFileNames", "Open(a.dat, true)", "GetOutputPins", "video.SetActive",
          "can.SetActive", "Pause", "video.SetInactive", "can.SetInactive", "Close"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A new world for each case, so neither journal nor settings carry over.
        tWorld oWorld;
        // Two pins show the order as well: "video" comes before "can" in the list, on activation
        // and on deactivation.
        oWorld.pCore->AddPin("video");
        oWorld.pCore->AddPin("can");
        oWorld.pCore->SetCurrentFileNames(sCase.strAlreadyOpen);
        // Set before the first step, because Construct is where the control setting, the file
        // names and the referenced files flag take effect.
        oWorld.Set<tBool>("enable_control", sCase.bEnableControl);
        oWorld.SetFilenames(sCase.vecFilenames);
        oWorld.Set<tBool>("load_referenced_files", sCase.bLoadReferenced);
        oWorld.Set<tBool>("start_on_startup", sCase.bStartOnStartup);

        ASSERT_EQ(code(oWorld.Step(s1)), 0);
        // The pins must be there in each case, even with control off or without an Open call.
        EXPECT_EQ(oWorld.PinNames(), (tCalls{"video", "can"}));
        ASSERT_EQ(code(oWorld.Step(s3)), 0);
        // Goes down from 3 to 0 in one call, which runs StopStreaming and then Destruct.
        ASSERT_EQ(code(oWorld.Step(s0)), 0);
        EXPECT_EQ(oWorld.pJournal->Take(), sCase.vecCalls);
        // The service still has both pins; it is the input that has forgotten them.
        EXPECT_TRUE(oWorld.PinNames().empty());
    }
}

// Changes the setting between Construct and StartStreaming, to show that the later value counts.
TEST(PlaybackInputRun, StartOnStartupIsReadWhenStreamingStarts)
{
    tWorld oWorld;
    ASSERT_EQ(code(oWorld.Step(s1)), 0);
    oWorld.Set<tBool>("start_on_startup", false);
    // Drops the calls made by Construct, so that only those of the start are compared.
    oWorld.pJournal->Clear();
    ASSERT_EQ(code(oWorld.Step(s3)), 0);
    // With the default of true this would be Seek(0) and Play. The service has no pins here, so no
    // activation shows up either.
    EXPECT_EQ(oWorld.pJournal->Take(), tCalls{});
}

// A refusal by the player must reach the caller of SetState with its own code and message.
TEST(PlaybackInputRun, PlaysResultComesBackUnchanged)
{
    tWorld oWorld;
    oWorld.pCore->AddPin("video");
    // A code and a message that the input does not produce itself, so that finding them proves
    // where they came from.
    const tResult oRefused(ERR_NOT_SUPPORTED, "no playing today", 7, "player.cpp", "Play");
    // Set before the start; the journal below still lists Play, so a failing call is recorded too.
    oWorld.pCore->Fail("Play", oRefused);
    ASSERT_EQ(code(oWorld.Step(s1)), 0);
    oWorld.pJournal->Clear();
    const tResult oResult = oWorld.Step(s3);
    EXPECT_EQ(code(oResult), code(ERR_NOT_SUPPORTED));
    EXPECT_EQ(first_message(oResult), "no playing today");
    // The step failed: the pins stay active until the state goes down.
    EXPECT_EQ(oWorld.pJournal->Take(), (tCalls{"video.SetActive", "Seek(0)", "Play"}));
    // The state stays at the last level reached, not at Running and not back at Constructed.
    EXPECT_EQ(oWorld.pInput->GetState(), IStreamingService::State_Initialized);
}

// Runs the same service twice, and only the control setting differs: the missing player matters
// just when the input is to steer it.
TEST(PlaybackInputRun, WithoutAPlayerOnlyControlFails)
{
    for (const bool bEnableControl : {true, false})
    {
        SCOPED_TRACE(bEnableControl ? "control on" : "control off");
        tWorld oWorld(tService::WithoutPlayer);
        oWorld.pCore->AddPin("video");
        // With control off ConnectService skips the cast, so the lack of a player is not noticed.
        oWorld.Set<tBool>("enable_control", bEnableControl);
        const tResult oResult = oWorld.Step(s1);
        if (bEnableControl)
        {
            EXPECT_EQ(code(oResult), code(ERR_POINTER));
            EXPECT_EQ(first_message(oResult),
                      "Playbackinput: Playbackservice offers no player interface");
            EXPECT_TRUE(oWorld.PinNames().empty());
            // The cast fails before the first call to the service, so not even GetOutputPins is
            // recorded.
            EXPECT_EQ(oWorld.pJournal->Take(), tCalls{});
        }
        else
        {
            ASSERT_EQ(code(oResult), 0);
            EXPECT_EQ(oWorld.PinNames(), (tCalls{"video"}));
            ASSERT_EQ(code(oWorld.Step(s3)), 0);
            ASSERT_EQ(code(oWorld.Step(s0)), 0);
            // The full run without Seek, Play, Pause or Close, as there is no player to call.
            EXPECT_EQ(oWorld.pJournal->Take(),
                      (tCalls{"GetOutputPins", "video.SetActive", "video.SetInactive"}));
        }
    }
}

// Follows a request before, during and after construction, with the flag for missing streams in
// both positions.
TEST(PlaybackInputPins, RequestedPinsComeFromTheServiceWithTheFlag)
{
    for (const bool bIgnore : {false, true})
    {
        SCOPED_TRACE(bIgnore ? "ignoring missing streams" : "not ignoring");
        tWorld oWorld;
        oWorld.Set<tBool>("ignore_missing_streams", bIgnore);
        object_ptr<IOutPin> pPin;
        // The service is in the runtime already, but the input takes hold of it only in Construct,
        // so the request is refused.
        const tResult oBefore = oWorld.Request("late", pPin);
        EXPECT_EQ(code(oBefore), code(ERR_POINTER));
        EXPECT_FALSE(pPin);

        ASSERT_EQ(code(oWorld.Step(s1)), 0);
        // Leaves only the calls of the request itself in the journal.
        oWorld.pJournal->Clear();
        ASSERT_EQ(code(oWorld.Request("late", pPin)), 0);
        // The size must be checked before element 0 is used below.
        ASSERT_EQ(oWorld.pCore->Requested().size(), 1u);
        // The same object, not merely a pin of the same name: the input hands on what the service
        // delivered.
        EXPECT_EQ(pPin.Get(), oWorld.pCore->Requested()[0].Get());
        EXPECT_EQ(oWorld.pJournal->Take(), (tCalls{std::string("RequestOutputPin(late, ") +
                                                   (bIgnore ? "true" : "false") + ")"}));
        // The service was given no pins beforehand, so the list holds only the requested one,
        // which RequestPin registered.
        EXPECT_EQ(oWorld.PinNames(), (tCalls{"late"}));

        ASSERT_EQ(code(oWorld.Step(s0)), 0);
        EXPECT_TRUE(oWorld.PinNames().empty());
        // Only the code is checked, because pPin still holds the pin from the successful request.
        EXPECT_EQ(code(oWorld.Request("later", pPin)), code(ERR_POINTER));
    }
}

// Construct, Destruct, Construct: the pins of each construction, and none
// in between.
TEST(PlaybackInputPins, ConstructedAgainTheInputOffersThePinsAgain)
{
    tWorld oWorld;
    oWorld.pCore->AddPin("video");
    oWorld.pCore->AddPin("can");
    ASSERT_EQ(code(oWorld.Step(s1)), 0);
    EXPECT_EQ(oWorld.PinNames(), (tCalls{"video", "can"}));
    ASSERT_EQ(code(oWorld.Step(s0)), 0);
    EXPECT_TRUE(oWorld.PinNames().empty());
    object_ptr<IObject> pFound;
    // Looking up by name must fail as well, not just the listing.
    EXPECT_EQ(code(oWorld.pInput->FindPin("video", pFound)), code(ERR_NOT_FOUND));

    // Added while the input is down; the second Construct must ask the service again to see it,
    // and a list kept from the first would lack it.
    oWorld.pCore->AddPin("gps");
    ASSERT_EQ(code(oWorld.Step(s1)), 0);
    EXPECT_EQ(oWorld.PinNames(), (tCalls{"video", "can", "gps"}));
    ASSERT_EQ(code(oWorld.Step(s3)), 0);
    ASSERT_EQ(code(oWorld.Step(s0)), 0);
    // The journal covers both rounds. The first goes from 1 straight back to 0, so it has Close
    // but no Pause; no file names are set, so Open is missing from both.
    EXPECT_EQ(oWorld.pJournal->Take(),
              (tCalls{"GetCurrentFileNames", "GetOutputPins", "Close", "GetCurrentFileNames",
                      "GetOutputPins", "video.SetActive", "can.SetActive", "gps.SetActive",
                      "Seek(0)", "Play", "Pause", "video.SetInactive", "can.SetInactive",
                      "gps.SetInactive", "Close"}));
}

// Each failure of a construction: its code and first message, and that no
// pin is left behind; a later construction with the failure gone works.
TEST(PlaybackInputFailures, AFailedConstructionLeavesNothing)
{
    const struct
    {
        const char* strCase;
        tService eService;
        // The operation of the fake that is told to fail, or null when the failure arises
        // elsewhere.
        const char* strFailing;
        // Gives the service two pins named "video": the first is registered and the second
        // refused, so the first must be taken back.
        bool bDuplicatePin;
        // The code that must come out of SetState; Construct adds its place to the result but
        // keeps code and message.
        tInt32 nCode;
        std::string strMessage;
    } aCases[] = {
        {"no service", tService::None, nullptr, false, code(ERR_NOT_FOUND),
         "Playbackinput: Playbackservice not found"},
        {"Open fails", tService::WithPlayer, "Open", false, code(ERR_OPEN_FAILED), "cannot open"},
        {"GetOutputPins fails", tService::WithPlayer, "GetOutputPins", false, code(ERR_OPEN_FAILED),
         "cannot open"},
        {"the second registration fails", tService::WithPlayer, nullptr, true,
         code(ERR_RESOURCE_IN_USE), "There is already a pin with the name 'video' registered."},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        tWorld oWorld(sCase.eService);
        // Names are needed for the case in which Open fails, since an empty list would skip that
        // call.
        oWorld.SetFilenames({"a.dat"});
        // Null only in the case without a service, which has nothing to set up.
        if (oWorld.pCore != nullptr)
        {
            oWorld.pCore->AddPin("video");
            if (sCase.bDuplicatePin)
            {
                oWorld.pCore->AddPin("video");
            }
            if (sCase.strFailing != nullptr)
            {
                oWorld.pCore->Fail(sCase.strFailing, failed(ERR_OPEN_FAILED, "cannot open"));
            }
        }
        const tResult oResult = oWorld.Step(s1);
        EXPECT_EQ(code(oResult), sCase.nCode);
        EXPECT_EQ(first_message(oResult), sCase.strMessage);
        // A failed Construct does not raise the level.
        EXPECT_EQ(oWorld.pInput->GetState(), s0);
        // Tells most in the duplicate case, where one pin had already been registered.
        EXPECT_TRUE(oWorld.PinNames().empty());
        object_ptr<IOutPin> pPin;
        // ERR_POINTER is the answer given when no service is held, so it shows that the service
        // found during the attempt was let go.
        EXPECT_EQ(code(oWorld.Request("late", pPin)), code(ERR_POINTER));
    }
}

// Two sources of failure for a request: the service refuses the stream, or the input's own
// registration refuses the pin.
TEST(PlaybackInputFailures, RequestPinPassesOnTheServicesFailure)
{
    tWorld oWorld;
    ASSERT_EQ(code(oWorld.Step(s1)), 0);
    // Set after the step to s1, so the construction is not affected.
    oWorld.pCore->Fail("RequestOutputPin", failed(ERR_NOT_FOUND, "no such stream"));
    object_ptr<IOutPin> pPin;
    const tResult oResult = oWorld.Request("missing", pPin);
    EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oResult), "no such stream");
    // The caller's pointer is written only after both steps have succeeded.
    EXPECT_FALSE(pPin);
    EXPECT_TRUE(oWorld.PinNames().empty());

    // A second pin of a registered name is refused by the registration.
    oWorld.pCore->Fail("RequestOutputPin", ERR_NOERROR);
    ASSERT_EQ(code(oWorld.Request("twice", pPin)), 0);
    const tResult oTwice = oWorld.Request("twice", pPin);
    EXPECT_EQ(code(oTwice), code(ERR_RESOURCE_IN_USE));
    // The name appears once: the refused pin has not been added, and the first one is still
    // registered.
    EXPECT_EQ(oWorld.PinNames(), (tCalls{"twice"}));
}

// Seek comes between activating the pins and Play, so its failure must show the first and prevent
// the second.
TEST(PlaybackInputFailures, AFailingSeekStopsTheStartWithThePinsActive)
{
    tWorld oWorld;
    oWorld.pCore->AddPin("video");
    oWorld.pCore->Fail("Seek", failed(ERR_INVALID_STATE, "cannot seek"));
    ASSERT_EQ(code(oWorld.Step(s1)), 0);
    oWorld.pJournal->Clear();
    const tResult oResult = oWorld.Step(s3);
    EXPECT_EQ(code(oResult), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(oResult), "cannot seek");
    // Play is missing: StartStreaming returns at the failed Seek. No SetInactive appears, since
    // the failed step does not undo the activation.
    EXPECT_EQ(oWorld.pJournal->Take(), (tCalls{"video.SetActive", "Seek(0)"}));
    EXPECT_EQ(oWorld.pInput->GetState(), IStreamingService::State_Initialized);
}

// Lets three operations fail in one run and expects each step to succeed all the same.
TEST(PlaybackInputFailures, FailuresOfTheNamesPauseAndCloseAreDropped)
{
    tWorld oWorld;
    oWorld.pCore->AddPin("video");
    for (const char* strOperation : {"GetCurrentFileNames", "Pause", "Close"})
    {
        oWorld.pCore->Fail(strOperation, failed(ERR_FAILED, "broken"));
    }
    // With a name set, Open must still follow although asking for the open files has failed.
    oWorld.SetFilenames({"a.dat"});
    EXPECT_EQ(code(oWorld.Step(s1)), 0);
    EXPECT_EQ(code(oWorld.Step(s3)), 0);
    EXPECT_EQ(code(oWorld.Step(s0)), 0);
    // The same sequence as without failures: after the failed Pause the pin still goes inactive,
    // and Close is still called.
    EXPECT_EQ(oWorld.pJournal->Take(), (tCalls{"GetCurrentFileNames", "Open(a.dat, true)",
                                               "GetOutputPins", "video.SetActive", "Seek(0)",
                                               "Play", "Pause", "video.SetInactive", "Close"}));
}

} // namespace
} // namespace vexo_playback_input_test
