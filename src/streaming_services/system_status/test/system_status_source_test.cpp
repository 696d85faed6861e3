// The system status source on the fake kernel, whose timers fire when the
// test ticks them, and the fake reference clock: its class information and
// texts, its pin and stream type, the timer it asks for, the samples a tick
// writes and triggers, and the ticks and starts that cannot do their work.
#include <vexosystemstatus/system_status_source.h>

#include "support/fake_kernel.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/fake_sample_stream.h"
#include "support/interface_answers.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/scripted_sample.h"
#include "support/status_tap.h"

#include <vexomediadescription/media_description_type.h>
#include <vexomediadescription/sample_codec.h>

#include <vexosystemsdk/kernel_timer.h>

#include <vexostreaming3/sample.h>

#include <vexobase/configuration.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::IStreamingService;
using vexo::streaming::ant::IStreamType;
using vexo::system_status::cSystemStatusSource;
using vexo::system_status::g_strSystemStatusDescription;
using vexo::system_status::tSystemStatus;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;
using vexo_system_status_test::cSampleScript;
using vexo_system_status_test::cStatusTap;
using vexo_system_status_test::tTappedSample;
using vexo_systemsdk_test::cFakeKernel;
using vexo_systemsdk_test::tTimerCreation;

// Short names for the states the tests ask for. They go straight from s0 to s3 and leave the steps
// between to the service; a start that fails at the last step stays in s2.
typedef IStreamingService::tStreamingState tState;
constexpr tState s0 = IStreamingService::State_Shutdown;
constexpr tState s2 = IStreamingService::State_Initialized;
constexpr tState s3 = IStreamingService::State_Running;

constexpr const char* s_strCid = "system_status_input.streaming_source.vexo.cid";

/// A runtime with the scripted samples, a clock unless told otherwise and a
/// kernel unless told otherwise.
struct tWorld
{
    // The fakes exist in every world, but one that is left out is not registered, so the source
    // cannot find it in the runtime.
    explicit tWorld(bool bClock = true, bool bKernel = true)
    {
        // The refusal is one value for the whole process, so it is cleared at both ends of a world
        // and a failed test cannot pass its refusal on to the next.
        cSampleScript::Refuse(cSampleScript::None);
        // Registered before a source can ask for its first sample, in worlds that refuse nothing
        // as well.
        oRuntime.Runtime().RegisterClassFactory(vexo_system_status_test::scripted_sample_factory(),
                                                0);
        if (bClock)
        {
            oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
        }
        if (bKernel)
        {
            oRuntime.AddObject(pKernel, "kernel.service.vexo.cid");
        }
    }
    ~tWorld() { cSampleScript::Refuse(cSampleScript::None); }

    // Declared before the fakes, so it is made before them and destroyed after the pointers to
    // them. The initialisers below have run when the constructor body registers the fakes.
    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<vexo_streaming_test::cFakeReferenceClock> pClock =
        vexo_streaming_test::make_fake_reference_clock();
    object_ptr<cFakeKernel> pKernel = make_object_ptr<cFakeKernel>();
};

/// A source named @p strName below a graph object named "graph".
struct tNamedSource
{
    // Needs a living tWorld with a clock, because the source is made by a member initialiser and
    // cannot be made without a reference clock. The names set here appear again in the timer's
    // name, "graph.status::update_timer".
    explicit tNamedSource(const char* strName = "status")
    {
        const vexo::streaming::ant::INamedGraphObject& oNamed = *pParent.Get();
        pSource->SetParent(&static_cast<const IObject&>(oNamed));
        pSource->SetName(strName);
    }

    IStreamingService& Service() { return *pSource; }
    // Returns an empty pointer if the pin is not found, after recording the failure; a method that
    // returns a value cannot use ASSERT.
    object_ptr<IPin> Pin()
    {
        object_ptr<IObject> pPin;
        EXPECT_EQ(code(pSource->FindPin("system_status", pPin)), 0);
        return object_ptr<IPin>(pPin);
    }
    // Takes microseconds. The source reads the property when it starts, so call this before
    // SetState(s3). A failed ASSERT marks the test as failed but returns from this method alone.
    void SetInterval(tInt64 nInterval)
    {
        ASSERT_EQ(code(vexo::base::ant::set_property(
                      static_cast<vexo::base::ant::IConfiguration&>(*pSource), "update_interval",
                      nInterval)),
                  0);
    }

    // Declared before the source and so destroyed after it: SetParent gets a plain pointer, and
    // the parent has to outlive the child that was given it.
    object_ptr<vexo_streaming_test::cFakeSampleStream> pParent =
        make_object_ptr<vexo_streaming_test::cFakeSampleStream>("graph");
    object_ptr<cSystemStatusSource> pSource = make_object_ptr<cSystemStatusSource>();
};

// Puts type and interface into one string, such as "0 kernel.devil.services.vexo.iid", so that
// whole lists can be compared and a mismatch is printed readably.
std::string dependency_text(const vexo::dava::ant::tDependencyDescription& sDependency)
{
    return std::to_string(sDependency.m_nType) + " " + sDependency.m_strIid;
}

TEST(SystemStatusSourceClass, InformationOfItsFactory)
{
    // The class information is followed by a CreateInstance, which succeeds only with a clock in
    // the runtime.
    tWorld oWorld;
    const object_ptr<const IClassFactory> pFactory(
        make_object_ptr<vexo::dava::ant::class_factory<cSystemStatusSource>>());
    object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(code(pFactory->GetClasses(oClasses)), 0);
    // The first entry is dereferenced next, so an empty list has to end the test here.
    ASSERT_EQ(std::distance(oClasses.begin(), oClasses.end()), 1);
    const IClassInfo& oInfo = *oClasses.begin()->Get();
    EXPECT_STREQ(oInfo.GetCID(), s_strCid);
    EXPECT_STREQ(oInfo.GetCLabel(), "System Status Input");
    std::vector<std::string> vecDependencies;
    for (const auto& sDependency : oInfo.GetCDependencies())
    {
        vecDependencies.push_back(dependency_text(sDependency));
    }
    EXPECT_EQ(vecDependencies,
              (std::vector<std::string>{"0 reference_clock.giant.streaming.vexo.iid",
                                        "0 kernel.devil.services.vexo.iid"}));
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : oInfo.GetCVersions())
    {
        vecVersions.push_back(sVersion.m_strName);
    }
    EXPECT_EQ(vecVersions, (std::vector<std::string>{"vexo::dava"}));

    // The object answers what the source base answers, and nothing more.
    object_ptr<IObject> pObject;
    // Goes through the factory rather than make_object_ptr, so the object is the one a runtime
    // would hand out for this identifier.
    ASSERT_EQ(code(pFactory->CreateInstance(s_strCid, pObject, "status")), 0);
    ASSERT_TRUE(pObject);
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
    // Asks for the expected interfaces and for four that the source must not answer, among them
    // the sink and the filter. Without these four, a source that answers too much would pass.
    std::vector<std::string> vecAsked = vecBase;
    for (const char* strOther :
         {"class_info.ant.dava.vexo.iid", "streaming_sink.ant.streaming.vexo.iid",
          "filter.ant.streaming.vexo.iid", "runnable.ant.base.vexo.iid"})
    {
        vecAsked.push_back(strOther);
    }
    // Compared as sets, so the order in which interfaces are asked does not matter.
    EXPECT_EQ(vexo_streaming_test::answered_among(*pObject.Get(), vecAsked),
              std::set<std::string>(vecBase.begin(), vecBase.end()));
}

// The clock is needed at construction, not at the start: the factory reports ERR_NOT_FOUND and
// leaves the object pointer empty. A missing kernel, by contrast, shows when the source is
// started.
TEST(SystemStatusSourceClass, NoSourceWithoutAReferenceClock)
{
    const object_ptr<const IClassFactory> pFactory(
        make_object_ptr<vexo::dava::ant::class_factory<cSystemStatusSource>>());
    auto fnCreate = [&pFactory](object_ptr<IObject>& pObject)
    { return pFactory->CreateInstance(s_strCid, pObject, "status"); };

    {
        SCOPED_TRACE("a runtime with a kernel but no clock");
        // The world lasts until the end of this block, which removes its runtime before the next
        // case.
        tWorld oWorld(false, true);
        object_ptr<IObject> pObject;
        const tResult oResult = fnCreate(pObject);
        EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
        // Checks the beginning of the message and leaves open what follows the colon.
        EXPECT_EQ(first_message(oResult).rfind("No object with the requested interface found:", 0),
                  0u)
            << first_message(oResult);
        EXPECT_FALSE(pObject);
    }
    {
        SCOPED_TRACE("no runtime at all");
        // The second case means something only if no earlier world left its runtime behind.
        ASSERT_EQ(_runtime, nullptr);
        object_ptr<IObject> pObject;
        const tResult oResult = fnCreate(pObject);
        EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
        EXPECT_EQ(first_message(oResult).rfind("No object with the requested interface found:", 0),
                  0u)
            << first_message(oResult);
        EXPECT_FALSE(pObject);
    }
}

// The expected texts are compared to the letter, and the paths after '#' are part of the interface
// to tools that show them. A change of wording in the source needs the same change here.
TEST(SystemStatusSourceClass, TextsAndTheInterval)
{
    tWorld oWorld;
    tNamedSource oSource;
    const auto& oConfiguration =
        static_cast<const vexo::base::ant::IConfiguration&>(*oSource.pSource);
    const struct
    {
        const char* strPath;
        // Type name and value as text, so one table can hold the number and the strings: the
        // default of one second is {"tInt64", "1000000"}.
        tStored sExpected;
    } aCases[] = {
        {"update_interval", {"tInt64", "1000000"}},
        {"update_interval/#__description",
         {"cString", "refresh interval in microseconds to update sytem status information."}},
        {"#__description",
         {"cString", "Use this Streaming Source to receive system status information as sample "
                     "data to be able to record them."}},
        {"#__item_descriptions/system_status/#__description",
         {"cString", "Provides samples containing the current system status."}},
        {"#__help_link",
         {"cString", "$(VEXO_DIR)/doc/vexo_html/page_system_status.html#section_system_status"}},
    };
    for (const auto& sCase : aCases)
    {
        EXPECT_EQ(stored(oConfiguration, sCase.strPath), sCase.sExpected) << sCase.strPath;
    }
}

// The pin exists as soon as the source does; no state change is needed before it is found and its
// type is read.
TEST(SystemStatusSourceClass, OnePinOfTheStatusType)
{
    tWorld oWorld;
    tNamedSource oSource;
    object_enum<IPin> oPins;
    ASSERT_EQ(code(oSource.pSource->GetPins(oPins)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pPin : oPins)
    {
        std::string strName;
        pPin->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        vecNames.push_back(strName);
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"system_status"}));

    object_ptr<const IStreamType> pType;
    ASSERT_EQ(code(oSource.Pin()->GetType(pType)), 0);
    ASSERT_TRUE(pType);
    std::string strMetaType;
    pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMetaType));
    EXPECT_EQ(strMetaType, "vexo/default");
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(pType->GetConfig(pProperties)), 0);
    // The struct's name and the document that defines it travel together in the type. A reader
    // needs both to decode a sample, as the decoder test further down does.
    EXPECT_EQ(stored(*pProperties, "md_struct"), (tStored{"cString", "tSystemStatus"}));
    EXPECT_EQ(stored(*pProperties, "md_definitions"),
              (tStored{"cString", g_strSystemStatusDescription}));
    // Says that samples hold the structure as it lies in memory, which fits the plain copy of 96
    // bytes and the "deserialized" size checked below.
    EXPECT_EQ(stored(*pProperties, "md_data_serialized"), (tStored{"tBool", "false"}));
}

// One source is started four times in a row, so the cases depend on their order: the default must
// come first, before an interval has been set, and the later ones show that a change takes effect
// at the next start.
TEST(SystemStatusSourceTimer, NamedAfterTheSourceWithTheIntervalAsPeriodAndDelay)
{
    tWorld oWorld;
    tNamedSource oSource;
    const struct
    {
        const char* strCase;
        bool bSet;
        tInt64 nInterval;
    } aStarts[] = {
        {"default", false, 1000000},
        {"a quarter second", true, 250000},
        {"one microsecond", true, 1},
        {"read at each start", true, 3000000},
    };
    for (const auto& sStart : aStarts)
    {
        SCOPED_TRACE(sStart.strCase);
        if (sStart.bSet)
        {
            oSource.SetInterval(sStart.nInterval);
        }
        // The fake kernel keeps the creations of earlier rounds, so the test looks for exactly one
        // more than before and then at the last one.
        const std::size_t nBefore = oWorld.pKernel->TimerCreations().size();
        ASSERT_EQ(code(oSource.Service().SetState(s3)), 0);
        const std::vector<tTimerCreation> vecTimers = oWorld.pKernel->TimerCreations();
        ASSERT_EQ(vecTimers.size(), nBefore + 1);
        const tTimerCreation& sTimer = vecTimers.back();
        EXPECT_EQ(sTimer.strName, "graph.status::update_timer");
        // Period and delay are equal, so the first tick comes one interval after the start, not at
        // once.
        EXPECT_EQ(sTimer.nPeriod, sStart.nInterval);
        EXPECT_EQ(sTimer.nDelay, sStart.nInterval);
        EXPECT_EQ(sTimer.eClock, vexo::services::ant::IKernel::tTimerClock::VEXO);
        EXPECT_EQ(sTimer.sScheduling.eSchedulingClass,
                  vexo::services::ant::IKernel::tSchedulingClass::Default);
        EXPECT_EQ(sTimer.sScheduling.fPriority, -1.0f);
        for (const tUInt8 nAffinity : sTimer.sScheduling.aProcessorAffinity)
        {
            ASSERT_EQ(nAffinity, 0xFF) << "every processor";
        }

        // Stopped with the streaming: a tick reaches nothing.
        ASSERT_EQ(code(oSource.Service().SetState(s2)), 0);
        EXPECT_EQ(oWorld.pKernel->FireTimers(), 0);
    }
    // The kernel collects reports over the four rounds, so one check at the end covers them.
    EXPECT_TRUE(oWorld.pKernel->Reports().empty());
}

// An interval that cannot be a period is no error: the start succeeds and the state is Running,
// but no timer is made and nothing reaches the reader.
TEST(SystemStatusSourceTimer, NoTimerForAnIntervalOfZeroOrLess)
{
    tWorld oWorld;
    for (const tInt64 nInterval : {tInt64(0), tInt64(-1), tInt64(-1000000)})
    {
        SCOPED_TRACE(nInterval);
        // A new source for each value, so the start and the shutdown are tested from a fresh
        // state.
        tNamedSource oSource;
        oSource.SetInterval(nInterval);
        // Declared after the source, so it lets go of the pin before the source is destroyed.
        cStatusTap oTap(oSource.Pin());
        ASSERT_EQ(code(oSource.Service().SetState(s3)), 0);
        EXPECT_EQ(oSource.Service().GetState(), s3);
        EXPECT_TRUE(oWorld.pKernel->TimerCreations().empty());
        EXPECT_EQ(oWorld.pKernel->FireTimers(), 0);
        EXPECT_EQ(code(oSource.Service().SetState(s0)), 0);
        EXPECT_TRUE(oTap.Samples().empty());
        EXPECT_TRUE(oTap.TriggerTimes().empty());
    }
}

// Both causes lead to the same code and message. The failed start leaves the source in s2 rather
// than s3, and from there it can still be shut down.
TEST(SystemStatusSourceTimer, UnableToCreateTheTimer)
{
    const struct
    {
        const char* strCase;
        bool bKernel;
        bool bNameTaken;
    } aCases[] = {
        {"no kernel service", false, false},
        {"the kernel refuses the name", true, true},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        tWorld oWorld(true, sCase.bKernel);
        tNamedSource oSource;
        // Stays empty in the first case. In the second it holds the name until the end of the
        // round, so the source's own request meets it.
        vexo::system::kernel_timer oTaken;
        if (sCase.bNameTaken)
        {
            // Has to be the very name that the source builds from "graph" and "status"; with any
            // other the kernel would have nothing to refuse.
            oTaken = vexo::system::kernel_timer("graph.status::update_timer", 0, 1000, [] {});
            // Makes sure that the name is really taken; otherwise the case would not test the
            // refusal.
            ASSERT_TRUE(oTaken.Stoppable());
        }
        const tResult oResult = oSource.Service().SetState(s3);
        EXPECT_EQ(code(oResult), code(ERR_UNEXPECTED));
        EXPECT_EQ(first_message(oResult), "Unable to create update timer");
        EXPECT_EQ(oSource.Service().GetState(), s2);
        EXPECT_EQ(code(oSource.Service().SetState(s0)), 0);
    }
}

/// What a sample's bytes hold.
tSystemStatus status_of(const tTappedSample& sSample)
{
    tSystemStatus sStatus;
    EXPECT_EQ(sSample.vecBytes.size(), sizeof(sStatus));
    // Copies the smaller of the two sizes, so a sample that is too short is reported by the check
    // above and not read past its end.
    std::memcpy(&sStatus, sSample.vecBytes.data(),
                std::min(sizeof(sStatus), sSample.vecBytes.size()));
    return sStatus;
}

// Wall clock time in nanoseconds since the epoch, the unit and the clock that nSystemTime is
// compared with. The stream time of the fake clock is something else.
std::uint64_t now_ns()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// Accepts NaN and -1.0 beside the range from 0 to fMax. With fMax 100.0, 37.5 and -1.0 pass while
// -0.5 and 100.5 do not. NaN needs its own test, since every comparison in the range check is
// false for it.
bool plausible_load(double fLoad, double fMax)
{
    return std::isnan(fLoad) || fLoad == -1.0 || (fLoad >= 0.0 && fLoad <= fMax);
}

// Follows two ticks through the source, the stream and the tap, and checks the stamps, the type,
// the decoded fields and whether the values make sense.
TEST(SystemStatusSourceSamples, OnePerTickStampedWithTheTriggerTime)
{
    tWorld oWorld;
    tNamedSource oSource;
    oSource.SetInterval(500000);
    cStatusTap oTap(oSource.Pin());
    oWorld.pClock->SetStreamTime(tTimeStamp(7000000));
    ASSERT_EQ(code(oSource.Service().SetState(s3)), 0);
    // The start itself writes nothing; the first sample belongs to the first tick.
    EXPECT_TRUE(oTap.Samples().empty());

    // The ticks at one and two intervals after the start.
    std::vector<std::uint64_t> vecWallBefore;
    std::vector<std::uint64_t> vecWallAfter;
    for (const tTimeStamp tmTick : {tTimeStamp(7500000), tTimeStamp(8000000)})
    {
        // Clock and timer get the same time, so the stamp and the trigger can be checked against
        // one number: tick 7500000 in microseconds becomes stamp 7500000000 in nanoseconds.
        oWorld.pClock->SetStreamTime(tmTick);
        // The wall time before and after the tick encloses the moment at which the source filled
        // the sample. FireTimers runs the tick before it returns, otherwise the upper limit could
        // be too early.
        vecWallBefore.push_back(now_ns());
        ASSERT_EQ(oWorld.pKernel->FireTimers(tmTick), 1);
        vecWallAfter.push_back(now_ns());
    }
    // Stopped before the results are read; the two ticks above are then the whole story.
    ASSERT_EQ(code(oSource.Service().SetState(s2)), 0);

    const std::vector<tTappedSample> vecSamples = oTap.Samples();
    ASSERT_EQ(vecSamples.size(), 2u);
    EXPECT_EQ(vecSamples[0].nTimeNs, 7500000000);
    EXPECT_EQ(vecSamples[1].nTimeNs, 8000000000);
    EXPECT_EQ(oTap.TriggerTimes(), (std::vector<std::int64_t>{7500000, 8000000}));
    // Two samples but one type: the type comes down the stream once, and it is the pin's own
    // object, not an equal copy.
    ASSERT_EQ(oTap.Types().size(), 1u);
    object_ptr<const IStreamType> pPinType;
    oSource.Pin()->GetType(pPinType);
    EXPECT_EQ(oTap.Types()[0].Get(), pPinType.Get());

    // The stream type's own description decodes every field of the image.
    const vexo::mediadescription::flash::cSampleCodecFactory oFactory(pPinType);
    EXPECT_EQ(oFactory.GetStaticBufferSize(vexo_ddl::deserialized), sizeof(tSystemStatus));
    for (std::size_t n = 0; n < vecSamples.size(); ++n)
    {
        SCOPED_TRACE(n);
        const tSystemStatus sStatus = status_of(vecSamples[n]);
        {
            // Puts the tapped bytes into a new sample, because the decoder works on a sample and
            // the tap kept nothing but the bytes.
            auto pSample = make_object_ptr<vexo::streaming::ant::cSample>();
            ASSERT_EQ(code(pSample->Set(0, vecSamples[n].vecBytes.data(),
                                        vecSamples[n].vecBytes.size(), 0)),
                      0);
            const auto oDecoder = oFactory.MakeDecoderFor(*pSample);
            EXPECT_EQ(oDecoder.GetElementValue("nSystemTime").GetUInt64(), sStatus.nSystemTime);
            EXPECT_EQ(oDecoder.GetElementValue("sMemoryStatus.nPhysicalMemoryTotal").GetUInt64(),
                      sStatus.sMemoryStatus.nPhysicalMemoryTotal);
            EXPECT_EQ(
                oDecoder.GetElementValue("sMemoryStatus.nVirtualMemoryUsedByProcess").GetUInt64(),
                sStatus.sMemoryStatus.nVirtualMemoryUsedByProcess);
            EXPECT_EQ(oDecoder.GetElementValue("sMemoryStatus.nMallocUsed").GetUInt64(),
                      sStatus.sMemoryStatus.nMallocUsed);
            const double fDecoded =
                oDecoder.GetElementValue("sCpuStatus.fUsageProcess").GetFloat64();
            // NaN is not equal to itself, so a load that is NaN on both sides needs the second
            // condition.
            EXPECT_TRUE(fDecoded == sStatus.sCpuStatus.fUsageProcess ||
                        (std::isnan(fDecoded) && std::isnan(sStatus.sCpuStatus.fUsageProcess)));
        }
        EXPECT_GE(sStatus.nSystemTime, vecWallBefore[n]);
        EXPECT_LE(sStatus.nSystemTime, vecWallAfter[n]);
        EXPECT_TRUE(plausible_load(sStatus.sCpuStatus.fUsageTotal, 100.0))
            << sStatus.sCpuStatus.fUsageTotal;
        // The load of the process may exceed 100, so its limit is much wider than that of the
        // total: 100.0 * 4096 = 409600.
        EXPECT_TRUE(plausible_load(sStatus.sCpuStatus.fUsageProcess, 100.0 * 4096))
            << sStatus.sCpuStatus.fUsageProcess;
        const auto& sMemory = sStatus.sMemoryStatus;
        // The totals are asked again here and must be equal, as they do not depend on the moment
        // of the tick. The used amounts change between the tick and this check, so those are held
        // to limits.
        EXPECT_EQ(sMemory.nPhysicalMemoryTotal, vexo_util::cSystem::GetPhysicalMemoryTotal());
        EXPECT_EQ(sMemory.nVirtualMemoryTotal, vexo_util::cSystem::GetVirtualMemoryTotal());
        EXPECT_GT(sMemory.nPhysicalMemoryUsed, 0u);
        EXPECT_LE(sMemory.nPhysicalMemoryUsed, sMemory.nPhysicalMemoryTotal);
        EXPECT_LE(sMemory.nVirtualMemoryUsed, sMemory.nVirtualMemoryTotal);
        EXPECT_GT(sMemory.nPhysicalMemoryUsedByProcess, 0u);
        EXPECT_GE(sMemory.nVirtualMemoryUsedByProcess, sMemory.nPhysicalMemoryUsedByProcess);
        // The sanitizers' allocator reports no heap, so only the sum is sure.
        EXPECT_EQ(sMemory.nMallocUsed, sMemory.nMallocTotal - sMemory.nMallocFree);
    }
    EXPECT_TRUE(oWorld.pKernel->Reports().empty());
}

// Covers the two points at which a tick can lose its sample, and shows that the next tick works
// again without a restart.
TEST(SystemStatusSourceSamples, ATickWithoutSampleIsSkipped)
{
    const struct
    {
        const char* strCase;
        cSampleScript::eRefusal eRefusal;
    } aCases[] = {
        {"the sample cannot be made", cSampleScript::Creation},
        {"its buffer cannot be locked", cSampleScript::Lock},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        tWorld oWorld;
        tNamedSource oSource;
        oSource.SetInterval(1000);
        cStatusTap oTap(oSource.Pin());
        ASSERT_EQ(code(oSource.Service().SetState(s3)), 0);

        // Set after the start, so the source is already running when the refusal begins.
        cSampleScript::Refuse(sCase.eRefusal);
        oWorld.pClock->SetStreamTime(tTimeStamp(1000));
        // The timer fired once, although its tick could not deliver a sample.
        EXPECT_EQ(oWorld.pKernel->FireTimers(1000), 1);
        // The failure stays inside the tick; the timer lives on.
        EXPECT_TRUE(oWorld.pKernel->Reports().empty());
        EXPECT_TRUE(oTap.Samples().empty());
        // Without a sample there is no trigger either, so readers are not woken for nothing.
        EXPECT_TRUE(oTap.TriggerTimes().empty());
        // Calls the tick's work directly to see the error that the timer keeps to itself. Both
        // refusals carry ERR_MEMORY: one is thrown by the sample's constructor, the other returned
        // by WriteLock.
        EXPECT_EQ(code(oSource.pSource->Update()), code(ERR_MEMORY));
        EXPECT_TRUE(oTap.Samples().empty());

        cSampleScript::Refuse(cSampleScript::None);
        oWorld.pClock->SetStreamTime(tTimeStamp(2000));
        EXPECT_EQ(oWorld.pKernel->FireTimers(2000), 1);
        const std::vector<tTappedSample> vecSamples = oTap.Samples();
        // One sample, not two: the lost tick is not made up for, and the stamp is that of the
        // second tick, 2000 * 1000 = 2000000 ns.
        ASSERT_EQ(vecSamples.size(), 1u);
        EXPECT_EQ(vecSamples[0].nTimeNs, 2000000);
        EXPECT_EQ(vecSamples[0].vecBytes.size(), 96u);
        EXPECT_EQ(oTap.TriggerTimes(), (std::vector<std::int64_t>{2000}));
        ASSERT_EQ(code(oSource.Service().SetState(s0)), 0);
    }
}

// Destroys a source that was never stopped. Its timer must go with it, because a later tick would
// call into an object that no longer exists.
TEST(SystemStatusSourceSamples, DestroyedWhileStreamingItsTimerIsGone)
{
    tWorld oWorld;
    {
        tNamedSource oSource;
        oSource.SetInterval(1000);
        ASSERT_EQ(code(oSource.Service().SetState(s3)), 0);
        // Shows that the timer was alive before the source went, so the 0 below has a meaning.
        ASSERT_EQ(oWorld.pKernel->FireTimers(1000), 1);
    }
    // The kernel belongs to oWorld and outlives the source, so it can be ticked again.
    EXPECT_EQ(oWorld.pKernel->FireTimers(2000), 0);
    EXPECT_TRUE(oWorld.pKernel->Reports().empty());
}

} // namespace
