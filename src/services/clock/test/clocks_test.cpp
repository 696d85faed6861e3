// The clocks "vexo", "system" and "vexo_stream": names, times, the stream
// clock's resets at the rise to RL_Running and their events.
#include "support/clock_test_support.h"

#include "support/fake_runtime.h"

#include <vexoclock/clocks.h>
#include <vexoclock/get_time.h>
#include <vexoclock/testing/time_source.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

namespace clock_test
{
namespace
{

using vexo::dava::ant::IEventSource;
using vexo::dava::ant::IRuntimeHook;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cStreamClock;
using vexo::services::ant::cSystemClock;
using vexo::services::ant::cVEXOClock;
using vexo::services::ant::testing::cTimeOverride;

IRuntimeHook::tHookInfo hook(std::int32_t nId, std::uint32_t nLevel)
{
    return IRuntimeHook::tHookInfo{nId, nLevel, 0, nullptr, 0};
}

TEST(Clocks, NamesAndTimesOfTheThreeClocks)
{
    cTimeOverride oTime(-1999);
    const auto pVexo = make_object_ptr<cVEXOClock>();
    const auto pSystem = make_object_ptr<cSystemClock>();
    const auto pStream = make_object_ptr<cStreamClock>();
    const object_ptr<tFlash::IClock> aClocks[] = {object_ptr<tFlash::IClock>(pVexo),
                                                  object_ptr<tFlash::IClock>(pSystem),
                                                  object_ptr<tFlash::IClock>(pStream)};
    EXPECT_EQ(name_of(*aClocks[0]), "vexo");
    EXPECT_EQ(name_of(*aClocks[1]), "system");
    EXPECT_EQ(name_of(*aClocks[2]), "vexo_stream");
    for (const auto& pClock : aClocks)
    {
        SCOPED_TRACE(name_of(*pClock));
        // Truncation toward zero: -1999 ns is -1 us.
        EXPECT_EQ(pClock->GetTimeNs().nCount, -1999);
        EXPECT_EQ(pClock->GetTime(), -1);
        // Setting the system's time moves every clock by the same amount.
        oTime.Set(7000000);
        EXPECT_EQ(pClock->GetTimeNs().nCount, 7000000);
        EXPECT_EQ(pClock->GetTime(), 7000);
        oTime.Set(-1999);
    }
}

TEST(Clocks, WithoutOverrideTheTimeIsTheSystemClock)
{
    const auto nBefore = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::int64_t nTime = vexo::services::ant::get_time().nCount;
    const auto nAfter = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    EXPECT_LE(nBefore, nTime);
    EXPECT_LE(nTime, nAfter);
}

TEST(Clocks, OnlyTheStreamClockIsAnEventSource)
{
    const auto pVexo = make_object_ptr<cVEXOClock>();
    const auto pSystem = make_object_ptr<cSystemClock>();
    const auto pStream = make_object_ptr<cStreamClock>();
    void* pvSource = nullptr;
    EXPECT_EQ(
        object_ptr<tAnt::IClock>(pVexo)->GetInterface("event_source.ant.dava.vexo.iid", pvSource),
        ERR_NO_INTERFACE);
    EXPECT_EQ(
        object_ptr<tAnt::IClock>(pSystem)->GetInterface("event_source.ant.dava.vexo.iid", pvSource),
        ERR_NO_INTERFACE);
    EXPECT_EQ(
        object_ptr<tAnt::IClock>(pStream)->GetInterface("event_source.ant.dava.vexo.iid", pvSource),
        ERR_NOERROR);
    // The stream clock's hook is not one of its interfaces.
    EXPECT_EQ(
        object_ptr<tAnt::IClock>(pStream)->GetInterface("runtime_hook.ant.dava.vexo.iid", pvSource),
        ERR_NO_INTERFACE);
    for (const object_ptr<vexo::dava::ant::IObject>& pClock :
         {object_ptr<vexo::dava::ant::IObject>(pVexo),
          object_ptr<vexo::dava::ant::IObject>(pSystem),
          object_ptr<vexo::dava::ant::IObject>(pStream)})
    {
        const object_ptr<tAnt::IClock> pAnt(pClock);
        const object_ptr<tFlash::IClock> pFlash(pClock);
        ASSERT_TRUE(pAnt && pFlash);
        EXPECT_EQ(pAnt.Get(), static_cast<tAnt::IClock*>(pFlash.Get()));
    }
}

TEST(Clocks, AResetRestartsTheStreamTimeAtZero)
{
    cTimeOverride oTime(5000000);
    const auto pStream = make_object_ptr<cStreamClock>();
    const object_ptr<tFlash::IClock> pClock(pStream);
    // Not reset yet: the system time.
    EXPECT_EQ(pClock->GetTimeNs().nCount, 5000000);

    cRecordingSink oSink;
    object_ptr<IEventSource>(pStream)->RegisterEventSink(oSink);
    oTime.Set(7654321);
    pStream->Reset();
    const void* pSource = static_cast<const tFlash::IClock*>(pStream.Get());
    EXPECT_EQ(oSink.Events(), (std::vector<tEvent>{{pSource, 0, 7654, 0, 7654321, 0},
                                                   {pSource, 1, 7654, 0, 7654321, 0}}));
    EXPECT_EQ(pClock->GetTimeNs().nCount, 0);
    oTime.Advance(2500);
    EXPECT_EQ(pClock->GetTimeNs().nCount, 2500);
    EXPECT_EQ(pClock->GetTime(), 2);
    object_ptr<IEventSource>(pStream)->UnregisterEventSink(oSink);
}

TEST(Clocks, TheStreamTimeWrapsAcrossTheLimits)
{
    cTimeOverride oTime(std::numeric_limits<std::int64_t>::max());
    const auto pStream = make_object_ptr<cStreamClock>();
    pStream->Reset();
    // Under UBSan a signed overflow would end the test.
    oTime.Set(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTimeNs().nCount, 1);
    EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTime(), 0);
}

TEST(Clocks, OnlyHook16AtLevel5ResetsTheStreamClock)
{
    cTimeOverride oTime(1000000);
    const auto pStream = make_object_ptr<cStreamClock>();
    cRecordingSink oSink;
    object_ptr<IEventSource>(pStream)->RegisterEventSink(oSink);
    struct tCase
    {
        std::int32_t nHook;
        std::uint32_t nLevel;
    };
    const tCase aUnchanged[] = {{16, 1}, {16, 2}, {16, 3}, {16, 4}, {12, 5}, {13, 5},
                                {17, 5}, {18, 5}, {20, 5}, {21, 5}, {16, 0}};
    for (const tCase& sCase : aUnchanged)
    {
        SCOPED_TRACE(testing::Message() << "hook " << sCase.nHook << " level " << sCase.nLevel);
        EXPECT_EQ(pStream->RuntimeHook(hook(sCase.nHook, sCase.nLevel),
                                       object_ptr<vexo::dava::ant::IObject>()),
                  ERR_NOERROR);
        EXPECT_TRUE(oSink.Events().empty());
        EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTimeNs().nCount, 1000000);
    }
    EXPECT_EQ(pStream->RuntimeHook(hook(16, 5), object_ptr<vexo::dava::ant::IObject>()),
              ERR_NOERROR);
    EXPECT_EQ(oSink.Ids(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTimeNs().nCount, 0);
    object_ptr<IEventSource>(pStream)->UnregisterEventSink(oSink);
}

TEST(Clocks, ACancellingSinkDoesNotStopTheReset)
{
    cTimeOverride oTime(3000);
    const auto pStream = make_object_ptr<cStreamClock>();
    cRecordingSink oCanceller;
    oCanceller.m_vecCancel = {0, 1};
    cRecordingSink oBehind;
    object_ptr<IEventSource>(pStream)->RegisterEventSink(oCanceller);
    object_ptr<IEventSource>(pStream)->RegisterEventSink(oBehind);
    pStream->Reset();
    EXPECT_EQ(oCanceller.Ids(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(oBehind.Events().empty());
    EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTimeNs().nCount, 0);
    object_ptr<IEventSource>(pStream)->UnregisterEventSink(oCanceller);
    object_ptr<IEventSource>(pStream)->UnregisterEventSink(oBehind);
}

TEST(Clocks, EveryRiseToRunningResetsTheStreamClock)
{
    cTimeOverride oTime(100000);
    vexo_streaming_test::cFakeRuntime oRuntime;
    cRecordingSink oSink;
    {
        const auto pStream = make_object_ptr<cStreamClock>();
        object_ptr<IEventSource>(pStream)->RegisterEventSink(oSink);
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(4), ERR_NOERROR);
        EXPECT_TRUE(oSink.Events().empty());
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(5), ERR_NOERROR);
        EXPECT_EQ(oSink.Ids(), (std::vector<std::int32_t>{0, 1}));
        oTime.Advance(4000);
        // Lowering does not touch it.
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(3), ERR_NOERROR);
        EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTimeNs().nCount, 4000);
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(5), ERR_NOERROR);
        const void* pSource = static_cast<const tFlash::IClock*>(pStream.Get());
        EXPECT_EQ(oSink.Events(), (std::vector<tEvent>{{pSource, 0, 100, 0, 100000, 0},
                                                       {pSource, 1, 100, 0, 100000, 0},
                                                       {pSource, 0, 4, 0, 4000, 0},
                                                       {pSource, 1, 4, 0, 4000, 0}}));
        object_ptr<IEventSource>(pStream)->UnregisterEventSink(oSink);
    }
    // The clock left the runtime's hooks when it went.
    ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
    ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(5), ERR_NOERROR);
    EXPECT_EQ(oSink.Events().size(), 4u);
    ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
}

TEST(Clocks, WithoutRuntimeTheStreamClockKeepsTheSystemTime)
{
    cTimeOverride oTime(42000);
    vexo::dava::ant::IRuntime* const pPrevious = _runtime;
    _runtime = nullptr;
    const auto pStream = make_object_ptr<cStreamClock>();
    _runtime = pPrevious;
    {
        vexo_streaming_test::cFakeRuntime oRuntime;
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(5), ERR_NOERROR);
        EXPECT_EQ(object_ptr<tFlash::IClock>(pStream)->GetTimeNs().nCount, 42000);
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
    }
}

} // namespace
} // namespace clock_test
