// The reference clock service: its registries of clocks and sync2ref
// methods, the main and stream clock with their switches and error texts,
// the republished events, the properties applied before RL_StreamingGraph
// and the channels it hands out.
#include "support/clock_test_support.h"
#include "support/recording_channels.h"

#include "support/fake_runtime.h"
#include "support/log_capture.h"

#include <vexoclock/reference_clock.h>
#include <vexoclock/testing/time_source.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace clock_test
{
namespace
{

using vexo::base::ant::IConfiguration;
using vexo::base::ant::vexo_string;
using vexo::dava::ant::IEventSource;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cReferenceClock;
using vexo::services::ant::testing::cTimeOverride;
using vexo_util::cString;

constexpr std::int64_t s_nSystemTime = 1700000000123456789;

bool starts_with(const char* strText, const std::string& strStart)
{
    return std::string(strText).compare(0, strStart.size(), strStart) == 0;
}

/// Collects the names of the clocks it is handed; fails at @p strStop.
class cNames final : public tAnt::IClockListCallback
{
public:
    explicit cNames(const std::string& strStop = "") : m_strStop(strStop) {}

    tResult HandleClock(const vexo::dava::ant::iobject_ptr<tAnt::IClock>& pClock) override
    {
        m_vecNames.push_back(name_of(*pClock.Get()));
        return m_vecNames.back() == m_strStop ? tResult(ERR_FAILED) : tResult(ERR_NOERROR);
    }

    std::vector<std::string> m_vecNames;

private:
    std::string m_strStop;
};

class cMethodNames final : public tAnt::ISync2RefListCallback
{
public:
    tResult HandleSync2RefMethod(tAnt::ISync2RefChannelFactory& oFactory) override
    {
        std::string strName;
        oFactory.GetName(vexo_string<std::string>(&strName));
        m_vecNames.push_back(strName);
        return m_oAnswer;
    }

    std::vector<std::string> m_vecNames;
    tResult m_oAnswer = ERR_NOERROR;
};

/// A clock whose name cannot be read.
class cNamelessClock : public vexo::dava::catwo::object<tAnt::IClock>
{
public:
    tResult GetName(vexo::base::ant::IString&&) const override
    {
        return tResult(ERR_ACCESS_DENIED, "no name", 1, "f.cpp", "GetName");
    }
    tTimeStamp GetTime() const override { return 0; }
};

class ReferenceClock : public ::testing::Test
{
protected:
    ~ReferenceClock() override
    {
        m_pService.Reset();
        m_oRuntime.Runtime().ChangeRunLevel(0);
    }

    std::string MainClock() const
    {
        std::string strName;
        EXPECT_EQ(m_pService->GetMainClock(vexo_string<std::string>(&strName)), ERR_NOERROR);
        return strName;
    }

    std::string StreamClock() const
    {
        std::string strName;
        EXPECT_EQ(m_pService->GetStreamClock(vexo_string<std::string>(&strName)), ERR_NOERROR);
        return strName;
    }

    std::vector<std::string> Clocks() const
    {
        cNames oNames;
        EXPECT_EQ(m_pService->GetClocks(oNames), ERR_NOERROR);
        return oNames.m_vecNames;
    }

    template <typename CLOCK, typename... Args>
    object_ptr<CLOCK> Register(Args&&... oArgs)
    {
        auto pClock = make_object_ptr<CLOCK>(std::forward<Args>(oArgs)...);
        EXPECT_EQ(m_pService->RegisterClock(object_ptr<tAnt::IClock>(pClock)), ERR_NOERROR);
        return pClock;
    }

    IEventSource& Events() { return *object_ptr<IEventSource>(m_pService); }

    IConfiguration& Configuration()
    {
        void* pvConfiguration = nullptr;
        object_ptr<vexo::dava::ant::IObject>(m_pService)
            ->GetInterface(vexo::dava::ant::get_iid<IConfiguration>(), pvConfiguration);
        return *static_cast<IConfiguration*>(pvConfiguration);
    }

    /// The notification before the rise to RL_StreamingGraph.
    tResult RaisingToStreamingGraph() { return m_pService->ServiceEvent(5, 3, 1, nullptr, 0); }

    cTimeOverride m_oTime{s_nSystemTime};
    vexo_streaming_test::cLogCapture m_oLog;
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cReferenceClock> m_pService = make_object_ptr<cReferenceClock>();
};

TEST_F(ReferenceClock, AfterConstruction)
{
    ASSERT_TRUE(m_pService);
    EXPECT_EQ(MainClock(), "vexo");
    EXPECT_EQ(StreamClock(), "system");
    EXPECT_EQ(Clocks(), (std::vector<std::string>{"system", "vexo", "vexo_stream"}));
    cMethodNames oMethods;
    EXPECT_EQ(m_pService->ListSync2RefMethods(oMethods), ERR_NOERROR);
    EXPECT_EQ(oMethods.m_vecNames, (std::vector<std::string>{"vexo_default"}));
    EXPECT_EQ(m_pService->GetTime(), s_nSystemTime / 1000);
    EXPECT_EQ(m_pService->GetStreamTime(), s_nSystemTime / 1000);
    EXPECT_EQ(m_pService->GetTimeNs().nCount, s_nSystemTime);
    EXPECT_EQ(m_pService->GetStreamTimeNs().nCount, s_nSystemTime);

    using vexo::base::catwo::get_property_by_path;
    EXPECT_STREQ(get_property_by_path<cString>(Configuration(), "stream_clock").GetPtr(), "system");
    EXPECT_STREQ(get_property_by_path<cString>(Configuration(), "default_sync2ref_method").GetPtr(),
                 "vexo_default");
    EXPECT_STREQ(
        get_property_by_path<cString>(Configuration(), "stream_clock/#__description").GetPtr(),
        "Registered clock which will be used to provide the VEXO Streamtime.");
    EXPECT_STREQ(
        get_property_by_path<cString>(Configuration(), "default_sync2ref_method/#__description")
            .GetPtr(),
        "Registered synchronization algorithm to convert input timestamps (e.g. from "
        "device hardware) to related VEXO Streamtime for Sample timestamps.");
    EXPECT_STREQ(get_property_by_path<cString>(Configuration(), "#__description").GetPtr(),
                 "Use this System Service to extend the VEXO System with a system wide reference "
                 "clock.");
    EXPECT_STREQ(get_property_by_path<cString>(Configuration(), "#__help_link").GetPtr(),
                 "$(VEXO_DIR)/doc/vexo_html/page_clock_service_plugin.html#section_clock");
}

TEST_F(ReferenceClock, AnswersItsInterfaces)
{
    const object_ptr<vexo::dava::ant::IObject> pObject(m_pService);
    const char* const aIids[] = {"event_source.ant.dava.vexo.iid",
                                 "object.ant.dava.vexo.iid",
                                 "service.ant.dava.vexo.iid",
                                 "object_info.ant.dava.vexo.iid",
                                 "class_info.ant.dava.vexo.iid",
                                 "configuration.ant.base.vexo.iid",
                                 "reference_clock.giant.streaming.vexo.iid",
                                 "event_sink.ant.dava.vexo.iid",
                                 "reference_clock.flash.streaming.vexo.iid",
                                 "reference_clock.ant.streaming.vexo.iid"};
    for (const char* strIid : aIids)
    {
        SCOPED_TRACE(strIid);
        void* pvInterface = nullptr;
        EXPECT_EQ(pObject->GetInterface(strIid, pvInterface), ERR_NOERROR);
        EXPECT_NE(pvInterface, nullptr);
    }
    void* pvAnt = nullptr;
    void* pvFlash = nullptr;
    void* pvGiant = nullptr;
    pObject->GetInterface("reference_clock.ant.streaming.vexo.iid", pvAnt);
    pObject->GetInterface("reference_clock.flash.streaming.vexo.iid", pvFlash);
    pObject->GetInterface("reference_clock.giant.streaming.vexo.iid", pvGiant);
    const tGiant* pGiant = static_cast<tGiant*>(pvGiant);
    EXPECT_EQ(pvFlash, static_cast<const tFlash*>(pGiant));
    EXPECT_EQ(pvAnt, static_cast<const tAnt*>(pGiant));
    void* pvOther = nullptr;
    EXPECT_EQ(pObject->GetInterface("kernel.ant.services.vexo.iid", pvOther), ERR_NO_INTERFACE);
}

TEST_F(ReferenceClock, RegisteringClocks)
{
    EXPECT_EQ(m_pService->RegisterClock(object_ptr<tAnt::IClock>()), ERR_POINTER);

    const std::string strLongest(255, 'c');
    Register<cManualClock>(strLongest.c_str());
    const tResult oTooLong = m_pService->RegisterClock(
        object_ptr<tAnt::IClock>(make_object_ptr<cManualClock>(std::string(256, 'c').c_str())));
    EXPECT_EQ(oTooLong, ERR_INVALID_ARG);
    EXPECT_STREQ(oTooLong.GetDescription(), "The name of the clock is too long");

    const tResult oTwice =
        m_pService->RegisterClock(object_ptr<tAnt::IClock>(make_object_ptr<cManualClock>("vexo")));
    EXPECT_EQ(oTwice, ERR_RESOURCE_IN_USE);
    EXPECT_STREQ(oTwice.GetDescription(),
                 "There is already a clock with the name 'vexo' registered.");

    const tResult oNameless =
        m_pService->RegisterClock(object_ptr<tAnt::IClock>(make_object_ptr<cNamelessClock>()));
    EXPECT_EQ(oNameless, ERR_ACCESS_DENIED);
    EXPECT_TRUE(starts_with(oNameless.GetDescription(), "no name [File: f.cpp]"))
        << oNameless.GetDescription();

    EXPECT_EQ(Clocks(), (std::vector<std::string>{strLongest, "system", "vexo", "vexo_stream"}));

    object_ptr<tAnt::IClock> pFound;
    const tResult oMissing = m_pService->GetClock("nope", pFound);
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_STREQ(oMissing.GetDescription(), "There is no clock with the name 'nope' registered.");
    EXPECT_FALSE(pFound);
    EXPECT_EQ(m_pService->GetClock("vexo_stream", pFound), ERR_NOERROR);
    EXPECT_EQ(name_of(*pFound), "vexo_stream");

    // A failing callback ends the walk.
    cNames oStop("vexo");
    EXPECT_EQ(m_pService->GetClocks(oStop), ERR_FAILED);
    EXPECT_EQ(oStop.m_vecNames, (std::vector<std::string>{strLongest, "system", "vexo"}));
}

TEST_F(ReferenceClock, TheMainClockChangesOnlyUpToRunLevelSystem)
{
    const auto pAnt = Register<cAntClock>("ant", 7);
    ASSERT_EQ(m_oRuntime.Runtime().ChangeRunLevel(1), ERR_NOERROR);
    ASSERT_EQ(m_pService->SetMainClock("ant"), ERR_NOERROR);
    EXPECT_TRUE(m_oLog.Contains(30, "Switched main clock to 'ant'."));
    EXPECT_EQ(MainClock(), "ant");
    // An ant-only clock is used through microseconds.
    EXPECT_EQ(m_pService->GetTime(), 7);
    EXPECT_EQ(m_pService->GetTimeNs().nCount, 7000);
    EXPECT_EQ(m_pService->SetMainClock("vexo"), ERR_NOERROR);

    ASSERT_EQ(m_oRuntime.Runtime().ChangeRunLevel(2), ERR_NOERROR);
    for (const char* strName : {"ant", "vexo"})
    {
        SCOPED_TRACE(strName);
        const tResult oRefused = m_pService->SetMainClock(strName);
        EXPECT_EQ(oRefused, ERR_INVALID_STATE);
        EXPECT_STREQ(oRefused.GetDescription(),
                     "Changing the main clock is only allowed in runlevel 'RL_System'");
    }
    EXPECT_EQ(MainClock(), "vexo");
    const tResult oMissing = [&]
    {
        m_oRuntime.Runtime().ChangeRunLevel(1);
        return m_pService->SetMainClock("nope");
    }();
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_TRUE(starts_with(oMissing.GetDescription(),
                            "There is no clock with the name 'nope' registered. [File:"));
}

TEST(ReferenceClockAboveSystem, MadeAboveRunLevelSystemItHasTheBuiltInMainClock)
{
    cTimeOverride oTime(s_nSystemTime);
    vexo_streaming_test::cFakeRuntime oRuntime;
    ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(3), ERR_NOERROR);
    {
        const auto pService = make_object_ptr<cReferenceClock>();
        std::string strName;
        EXPECT_EQ(pService->GetMainClock(vexo_string<std::string>(&strName)), ERR_NOERROR);
        EXPECT_EQ(strName, "vexo");
        EXPECT_EQ(pService->GetTime(), s_nSystemTime / 1000);
        EXPECT_EQ(pService->GetTimeNs().nCount, s_nSystemTime);
        // The run-level rule stays.
        EXPECT_EQ(pService->SetMainClock("vexo"), ERR_INVALID_STATE);
    }
    ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
}

TEST_F(ReferenceClock, UnregisteringClocks)
{
    const auto pMain = Register<cManualClock>("main", 11);
    ASSERT_EQ(m_pService->SetMainClock("main"), ERR_NOERROR);
    ASSERT_EQ(m_oRuntime.Runtime().ChangeRunLevel(2), ERR_NOERROR);
    EXPECT_EQ(m_pService->UnregisterClock(object_ptr<tAnt::IClock>(pMain)), ERR_INVALID_STATE);
    EXPECT_EQ(MainClock(), "main");
    EXPECT_EQ(Clocks(), (std::vector<std::string>{"main", "system", "vexo", "vexo_stream"}));

    ASSERT_EQ(m_oRuntime.Runtime().ChangeRunLevel(1), ERR_NOERROR);
    EXPECT_EQ(m_pService->UnregisterClock(object_ptr<tAnt::IClock>(pMain)), ERR_NOERROR);
    EXPECT_EQ(MainClock(), "vexo");
    EXPECT_EQ(Clocks(), (std::vector<std::string>{"system", "vexo", "vexo_stream"}));

    const tResult oGone = m_pService->UnregisterClock(object_ptr<tAnt::IClock>(pMain));
    EXPECT_EQ(oGone, ERR_NOT_FOUND);
    EXPECT_STREQ(oGone.GetDescription(), "The given clock is not registered");

    // The stream clock falls back to "vexo_stream".
    const auto pStream = Register<cManualClock>("stream", 5);
    ASSERT_EQ(m_pService->SetStreamClock("stream"), ERR_NOERROR);
    EXPECT_EQ(m_pService->UnregisterClock(object_ptr<tAnt::IClock>(pStream)), ERR_NOERROR);
    EXPECT_EQ(StreamClock(), "vexo_stream");

    // The built-in main clock stays the main clock and only leaves the
    // registry.
    object_ptr<tAnt::IClock> pVexo;
    ASSERT_EQ(m_pService->GetClock("vexo", pVexo), ERR_NOERROR);
    EXPECT_EQ(m_pService->UnregisterClock(pVexo), ERR_NOERROR);
    EXPECT_EQ(MainClock(), "vexo");
    EXPECT_EQ(m_pService->GetTime(), s_nSystemTime / 1000);
    EXPECT_EQ(Clocks(), (std::vector<std::string>{"system", "vexo_stream"}));
    EXPECT_EQ(m_pService->SetMainClock("vexo"), ERR_NOERROR);
}

TEST_F(ReferenceClock, SwitchingTheStreamClockFiresAResetPair)
{
    cRecordingSink oSink;
    Events().RegisterEventSink(oSink);
    const auto pManual = Register<cManualClock>("manual", 4200000);

    EXPECT_EQ(m_pService->SetStreamClock("system"), ERR_NOERROR);
    const tResult oMissing = m_pService->SetStreamClock("nope");
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_TRUE(starts_with(oMissing.GetDescription(),
                            "There is no clock with the name 'nope' registered."));
    EXPECT_TRUE(oSink.Events().empty());

    ASSERT_EQ(m_pService->SetStreamClock("manual"), ERR_NOERROR);
    EXPECT_EQ(
        oSink.Events(),
        (std::vector<tEvent>{{nullptr, 0, s_nSystemTime / 1000, 4200, s_nSystemTime, 4200000},
                             {nullptr, 1, s_nSystemTime / 1000, 4200, s_nSystemTime, 4200000}}));
    EXPECT_TRUE(m_oLog.Contains(30, "Switched stream clock to 'manual'."));
    EXPECT_EQ(StreamClock(), "manual");
    EXPECT_EQ(m_pService->GetStreamTimeNs().nCount, 4200000);
    EXPECT_EQ(m_pService->GetTimeNs().nCount, s_nSystemTime);

    // The stream clock's own events reach the listeners unchanged.
    oSink.Clear();
    EXPECT_EQ(pManual->SendUpdateEvent(tNanoSeconds(1999), tNanoSeconds(5001)), ERR_NOERROR);
    const void* pManualSource = static_cast<const tFlash::IClock*>(pManual.Get());
    EXPECT_EQ(oSink.Events(), (std::vector<tEvent>{{pManualSource, 4, 1, 5, 1999, 5001}}));
    Events().UnregisterEventSink(oSink);
}

TEST_F(ReferenceClock, ACancelledSwitchIsStillClosed)
{
    const auto pFirst = Register<cManualClock>("first", 1000);
    const auto pSecond = Register<cManualClock>("second", 2000);
    ASSERT_EQ(m_pService->SetStreamClock("first"), ERR_NOERROR);

    cRecordingSink oAhead;
    cRecordingSink oCanceller;
    oCanceller.m_vecCancel = {0};
    cRecordingSink oBehind;
    for (cRecordingSink* pSink : {&oAhead, &oCanceller, &oBehind})
    {
        Events().RegisterEventSink(*pSink);
    }
    const tResult oCancelled = m_pService->SetStreamClock("second");
    EXPECT_EQ(oCancelled, ERR_CANCELED);
    // Whoever saw the begin sees the end with the same times; the sinks
    // behind the canceller see the end only.
    const tEvent sBegin{nullptr, 0, 1, 2, 1000, 2000};
    const tEvent sEnd{nullptr, 1, 1, 2, 1000, 2000};
    EXPECT_EQ(oAhead.Events(), (std::vector<tEvent>{sBegin, sEnd}));
    EXPECT_EQ(oCanceller.Events(), (std::vector<tEvent>{sBegin, sEnd}));
    EXPECT_EQ(oBehind.Events(), (std::vector<tEvent>{sEnd}));
    EXPECT_FALSE(m_oLog.Contains(30, "Switched stream clock to 'second'."));
    EXPECT_EQ(StreamClock(), "first");
    EXPECT_EQ(m_pService->GetStreamTimeNs().nCount, 1000);

    // The service still listens to the old clock, not to the new one.
    oAhead.Clear();
    pSecond->SendUpdateEvent(tTimeStamp(1), tTimeStamp(2));
    EXPECT_TRUE(oAhead.Events().empty());
    pFirst->SendUpdateEvent(tTimeStamp(1), tTimeStamp(2));
    EXPECT_EQ(oAhead.Ids(), (std::vector<std::int32_t>{4}));

    // A cancelled end leaves the switch done.
    oCanceller.m_vecCancel = {1};
    EXPECT_EQ(m_pService->SetStreamClock("second"), ERR_CANCELED);
    EXPECT_EQ(StreamClock(), "second");
    EXPECT_FALSE(m_oLog.Contains(30, "Switched stream clock to 'second'."));
    for (cRecordingSink* pSink : {&oAhead, &oCanceller, &oBehind})
    {
        Events().UnregisterEventSink(*pSink);
    }
}

TEST_F(ReferenceClock, AnAntStreamClocksEventsBecomeFlashEvents)
{
    const auto pAnt = Register<cAntClock>("ant", 3);
    ASSERT_EQ(m_pService->SetStreamClock("ant"), ERR_NOERROR);
    EXPECT_EQ(m_pService->GetStreamTimeNs().nCount, 3000);
    cRecordingSink oSink;
    oSink.m_vecCancel = {4};
    Events().RegisterEventSink(oSink);
    // The sink's cancellation goes back to the clock.
    EXPECT_EQ(pAnt->SendUpdateEvent(2, 5), ERR_CANCELED);
    EXPECT_EQ(pAnt->SendResetBeginEvent(-7, 0), ERR_NOERROR);
    const void* pSource = static_cast<const tAnt::IClock*>(pAnt.Get());
    EXPECT_EQ(oSink.Events(),
              (std::vector<tEvent>{{pSource, 4, 2, 5, 2000, 5000}, {pSource, 0, -7, 0, -7000, 0}}));
    // Times beyond the nanosecond range wrap, without signed overflow.
    oSink.Clear();
    oSink.m_vecCancel.clear();
    const tTimeStamp tmMax = std::numeric_limits<tTimeStamp>::max();
    EXPECT_EQ(pAnt->SendUpdateEvent(tmMax, -tmMax), ERR_NOERROR);
    ASSERT_EQ(oSink.Events().size(), 1u);
    EXPECT_EQ(oSink.Events()[0].nOldNs,
              static_cast<std::int64_t>(static_cast<std::uint64_t>(tmMax) * 1000u));
    pAnt->Set(tmMax);
    EXPECT_EQ(m_pService->GetStreamTimeNs().nCount,
              static_cast<std::int64_t>(static_cast<std::uint64_t>(tmMax) * 1000u));
    Events().UnregisterEventSink(oSink);
}

TEST_F(ReferenceClock, TheVexoStreamClockResetsReachTheListeners)
{
    ASSERT_EQ(m_pService->SetStreamClock("vexo_stream"), ERR_NOERROR);
    cRecordingSink oSink;
    Events().RegisterEventSink(oSink);
    ASSERT_EQ(m_oRuntime.Runtime().ChangeRunLevel(5), ERR_NOERROR);
    EXPECT_EQ(oSink.Ids(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(m_pService->GetStreamTimeNs().nCount, 0);
    m_oTime.Advance(1500);
    EXPECT_EQ(m_pService->GetStreamTime(), 1);
    Events().UnregisterEventSink(oSink);
}

TEST_F(ReferenceClock, OnlyTheNotificationBeforeStreamingGraphAppliesTheProperties)
{
    ASSERT_EQ(vexo::base::ant::set_property<cString>(Configuration(), "stream_clock",
                                                     cString("vexo_stream")),
              ERR_NOERROR);
    struct tCase
    {
        std::int32_t nEvent;
        std::uint32_t nLevel;
        std::uint32_t nPhase;
    };
    const tCase aIgnored[] = {{5, 3, 2}, {5, 3, 4}, {5, 3, 8}, {5, 2, 1}, {5, 4, 1}, {4, 3, 1}};
    for (const tCase& sCase : aIgnored)
    {
        SCOPED_TRACE(testing::Message()
                     << sCase.nEvent << "/" << sCase.nLevel << "/" << sCase.nPhase);
        EXPECT_EQ(m_pService->ServiceEvent(sCase.nEvent, sCase.nLevel, sCase.nPhase, nullptr, 0),
                  ERR_NOERROR);
        EXPECT_EQ(StreamClock(), "system");
    }
    EXPECT_EQ(m_pService->ServiceEvent(5, 3, 1 | 2, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(StreamClock(), "vexo_stream");
}

TEST_F(ReferenceClock, TheStreamClockPropertyYieldsToAnEarlierSwitch)
{
    Register<cManualClock>("third", 1);
    ASSERT_EQ(vexo::base::ant::set_property<cString>(Configuration(), "stream_clock",
                                                     cString("vexo_stream")),
              ERR_NOERROR);
    ASSERT_EQ(m_pService->SetStreamClock("third"), ERR_NOERROR);
    EXPECT_EQ(RaisingToStreamingGraph(), ERR_NOERROR);
    EXPECT_EQ(StreamClock(), "third");

    // Named but not registered: the rise fails.
    ASSERT_EQ(m_pService->SetStreamClock("system"), ERR_NOERROR);
    ASSERT_EQ(
        vexo::base::ant::set_property<cString>(Configuration(), "stream_clock", cString("missing")),
        ERR_NOERROR);
    const tResult oMissing = RaisingToStreamingGraph();
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_TRUE(starts_with(oMissing.GetDescription(),
                            "There is no clock with the name 'missing' registered."));
    EXPECT_EQ(StreamClock(), "system");
}

TEST_F(ReferenceClock, AnUnknownDefaultMethodFailsTheRise)
{
    ASSERT_EQ(vexo::base::ant::set_property<cString>(Configuration(), "default_sync2ref_method",
                                                     cString("nope")),
              ERR_NOERROR);
    const tResult oMissing = RaisingToStreamingGraph();
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_STREQ(oMissing.GetDescription(), "Unable to find sync2ref method 'nope'");
    // The default method stays.
    object_ptr<tGiant::ISync2RefChannel> pChannel;
    EXPECT_EQ(m_pService->GetSync2RefChannel(pChannel, "c", nullptr), ERR_NOERROR);
    EXPECT_TRUE(pChannel);
}

TEST_F(ReferenceClock, TheSync2RefMethods)
{
    EXPECT_EQ(m_pService->RegisterSync2RefFactory(object_ptr<tAnt::ISync2RefChannelFactory>()),
              ERR_POINTER);
    const tResult oTwice =
        m_pService->RegisterSync2RefFactory(object_ptr<tAnt::ISync2RefChannelFactory>(
            make_object_ptr<cRecordingMethod<cGiantRecordingChannel>>("vexo_default")));
    EXPECT_EQ(oTwice, ERR_RESOURCE_IN_USE);
    EXPECT_STREQ(oTwice.GetDescription(),
                 "There is already a sync2ref method with the name 'vexo_default' registered.");

    const auto pCustom = make_object_ptr<cRecordingMethod<cGiantRecordingChannel>>("custom");
    const object_ptr<tAnt::ISync2RefChannelFactory> pCustomMethod(pCustom);
    ASSERT_EQ(m_pService->RegisterSync2RefFactory(pCustomMethod), ERR_NOERROR);
    const auto pAlpha = make_object_ptr<cRecordingMethod<cGiantRecordingChannel>>("alpha");
    ASSERT_EQ(
        m_pService->RegisterSync2RefFactory(object_ptr<tAnt::ISync2RefChannelFactory>(pAlpha)),
        ERR_NOERROR);
    cMethodNames oMethods;
    EXPECT_EQ(m_pService->ListSync2RefMethods(oMethods), ERR_NOERROR);
    EXPECT_EQ(oMethods.m_vecNames, (std::vector<std::string>{"alpha", "custom", "vexo_default"}));
    cMethodNames oFailing;
    oFailing.m_oAnswer = ERR_INVALID_STATE;
    EXPECT_EQ(m_pService->ListSync2RefMethods(oFailing), ERR_INVALID_STATE);
    EXPECT_EQ(oFailing.m_vecNames, (std::vector<std::string>{"alpha"}));

    // By name, null for the default, "" like any other name.
    object_ptr<tAnt::ISync2RefChannel> pChannel;
    EXPECT_EQ(m_pService->GetSync2RefChannel(pChannel, "by_name", "custom"), ERR_NOERROR);
    EXPECT_EQ(pChannel.Get(), static_cast<tAnt::ISync2RefChannel*>(pCustom->m_pLast.Get()));
    EXPECT_EQ(pCustom->m_strLastChannelName, "by_name");
    const tResult oEmpty = m_pService->GetSync2RefChannel(pChannel, "c", "");
    EXPECT_EQ(oEmpty, ERR_NOT_FOUND);
    EXPECT_STREQ(oEmpty.GetDescription(), "There is no such sync2ref time method registered.");
    ASSERT_EQ(m_pService->GetSync2RefChannel(pChannel, "c", nullptr), ERR_NOERROR);
    EXPECT_NE(pChannel.Get(), static_cast<tAnt::ISync2RefChannel*>(pCustom->m_pLast.Get()));

    // The configured default, until it is unregistered.
    ASSERT_EQ(vexo::base::ant::set_property<cString>(Configuration(), "default_sync2ref_method",
                                                     cString("custom")),
              ERR_NOERROR);
    ASSERT_EQ(RaisingToStreamingGraph(), ERR_NOERROR);
    ASSERT_EQ(m_pService->GetSync2RefChannel(pChannel, "default", nullptr), ERR_NOERROR);
    EXPECT_EQ(pCustom->m_strLastChannelName, "default");
    EXPECT_EQ(m_pService->UnregisterSync2RefFactory(pCustomMethod), ERR_NOERROR);
    EXPECT_EQ(m_pService->UnregisterSync2RefFactory(pCustomMethod), ERR_NOT_FOUND);
    ASSERT_EQ(m_pService->GetSync2RefChannel(pChannel, "again", nullptr), ERR_NOERROR);
    EXPECT_EQ(pCustom->m_strLastChannelName, "default");
    EXPECT_TRUE(object_ptr<tGiant::ISync2RefChannel>(pChannel));

    // A failing method's error comes back annotated.
    const auto pBroken = make_object_ptr<cRecordingMethod<cAntRecordingChannel>>(
        "broken", tResult(ERR_NOT_READY, "not ready", 2, "m.cpp", "Make"));
    ASSERT_EQ(
        m_pService->RegisterSync2RefFactory(object_ptr<tAnt::ISync2RefChannelFactory>(pBroken)),
        ERR_NOERROR);
    for (const tResult& oBroken : {m_pService->GetSync2RefChannel(pChannel, "c", "broken"), [&]
                                   {
                                       object_ptr<tGiant::ISync2RefChannel> pGiant;
                                       return m_pService->GetSync2RefChannel(pGiant, "c", "broken");
                                   }()})
    {
        EXPECT_EQ(oBroken, ERR_NOT_READY);
        EXPECT_TRUE(starts_with(oBroken.GetDescription(), "not ready [File: m.cpp]"))
            << oBroken.GetDescription();
    }
}

TEST_F(ReferenceClock, OlderChannelsComeBehindAnAdapter)
{
    const auto pAnt = make_object_ptr<cRecordingMethod<cAntRecordingChannel>>("ant");
    const auto pFlash = make_object_ptr<cRecordingMethod<cFlashRecordingChannel>>("flash");
    const auto pGiant = make_object_ptr<cRecordingMethod<cGiantRecordingChannel>>("giant");
    for (const object_ptr<tAnt::ISync2RefChannelFactory>& pMethod :
         {object_ptr<tAnt::ISync2RefChannelFactory>(pAnt),
          object_ptr<tAnt::ISync2RefChannelFactory>(pFlash),
          object_ptr<tAnt::ISync2RefChannelFactory>(pGiant)})
    {
        ASSERT_EQ(m_pService->RegisterSync2RefFactory(pMethod), ERR_NOERROR);
    }
    const std::string strMax = std::to_string(std::numeric_limits<std::int64_t>::max());

    // The flash form: an ant channel behind the ant adapter, the others as
    // they are.
    object_ptr<tFlash::ISync2RefChannel> pFlashChannel;
    ASSERT_EQ(m_pService->GetSync2RefChannel(pFlashChannel, "c", "ant"), ERR_NOERROR);
    EXPECT_NE(static_cast<void*>(pFlashChannel.Get()), static_cast<void*>(pAnt->m_pLast.Get()));
    EXPECT_EQ(pFlashChannel->Sync2RefTime(tNanoSeconds(1999)).nCount, 5000);
    EXPECT_EQ(pAnt->m_pLast->m_vecCalls, (std::vector<std::string>{"us(1)"}));
    for (const char* strMethod : {"flash", "giant"})
    {
        SCOPED_TRACE(strMethod);
        ASSERT_EQ(m_pService->GetSync2RefChannel(pFlashChannel, "c", strMethod), ERR_NOERROR);
        EXPECT_EQ(pFlashChannel->Sync2RefTime(tNanoSeconds(1999)).nCount, 7);
    }

    // The giant form: the ant adapter, the flash adapter, the channel.
    object_ptr<tGiant::ISync2RefChannel> pGiantChannel;
    ASSERT_EQ(m_pService->GetSync2RefChannel(pGiantChannel, "c", "ant"), ERR_NOERROR);
    pGiantChannel->SyncReset();
    EXPECT_EQ(pAnt->m_pLast->m_vecCalls, (std::vector<std::string>{"us(" + strMax + ")"}));
    ASSERT_EQ(m_pService->GetSync2RefChannel(pGiantChannel, "c", "flash"), ERR_NOERROR);
    pGiantChannel->SyncReset();
    EXPECT_EQ(pFlash->m_pLast->m_vecCalls, (std::vector<std::string>{"ns(" + strMax + ")"}));
    ASSERT_EQ(m_pService->GetSync2RefChannel(pGiantChannel, "c", "giant"), ERR_NOERROR);
    EXPECT_EQ(pGiantChannel.Get(), static_cast<tGiant::ISync2RefChannel*>(pGiant->m_pLast.Get()));
    pGiantChannel->SyncReset();
    EXPECT_EQ(pGiant->m_pLast->m_vecCalls, (std::vector<std::string>{"reset"}));
}

TEST_F(ReferenceClock, TheDefaultChannelsFollowTheStreamTime)
{
    Register<cManualClock>("stream", 40 * 1000000000LL);
    ASSERT_EQ(m_pService->SetStreamClock("stream"), ERR_NOERROR);
    object_ptr<tGiant::ISync2RefChannel> pChannel;
    ASSERT_EQ(m_pService->GetSync2RefChannel(pChannel, "device", nullptr), ERR_NOERROR);
    EXPECT_EQ(pChannel->Sync2RefTime(tNanoSeconds(2000)).nCount, 40 * 1000000000LL);
}

TEST(ReferenceClockLifetime, AGoneServiceNoLongerListens)
{
    cTimeOverride oTime(s_nSystemTime);
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pClock = make_object_ptr<cManualClock>("manual", 1);
    {
        const auto pService = make_object_ptr<cReferenceClock>();
        ASSERT_EQ(pService->RegisterClock(object_ptr<tAnt::IClock>(pClock)), ERR_NOERROR);
        ASSERT_EQ(pService->SetStreamClock("manual"), ERR_NOERROR);
    }
    // Under ASan a sink left behind would be a use after free.
    EXPECT_EQ(pClock->SendUpdateEvent(tTimeStamp(1), tTimeStamp(2)), ERR_NOERROR);
}

} // namespace
} // namespace clock_test
