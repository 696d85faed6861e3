// The default sync2ref channel's mapping with its worked examples, its log
// lines, the microsecond forms, the two adapters and the default factory.
#include "support/clock_test_support.h"
#include "support/recording_channels.h"

#include "support/fake_reference_clock.h"
#include "support/log_capture.h"

#include <vexoclock/sync2ref_channel.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace clock_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cAntChannelWrapper;
using vexo::services::ant::cDefaultSync2RefFactory;
using vexo::services::ant::cFlashChannelWrapper;
using vexo::services::ant::cSync2RefChannel;

constexpr std::int64_t s_nSecond = 1000000000;
constexpr std::int64_t s_nMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t s_nMin = std::numeric_limits<std::int64_t>::min();

const char* const s_strDiscontinuity = "chan: Input clock overflow or not continuous";
const char* const s_strStreamReset = "chan: Sync StreamTime reset!";

class Sync2RefChannel : public ::testing::Test
{
protected:
    /// One item through the nanosecond two-argument form.
    std::int64_t Map(std::int64_t nStream, std::int64_t nDevice)
    {
        return m_oChannel.Sync2RefTime(tNanoSeconds(nStream), tNanoSeconds(nDevice)).nCount;
    }

    /// How often @p strText was logged at @p nLevel.
    std::size_t Logged(std::uint8_t nLevel, const std::string& strText) const
    {
        std::size_t nCount = 0;
        for (const auto& sEntry : m_oLog.Entries())
        {
            nCount += sEntry.nLevel == nLevel && sEntry.strMessage == strText ? 1 : 0;
        }
        return nCount;
    }

    vexo_streaming_test::cLogCapture m_oLog;
    vexo_streaming_test::cFakeReferenceClock m_oClock;
    cSync2RefChannel m_oChannel{m_oClock, "chan"};
};

TEST_F(Sync2RefChannel, TheFirstItemsFollowTheDeviceProgression)
{
    EXPECT_EQ(Map(10 * s_nSecond, 2 * s_nSecond), 10 * s_nSecond);
    // The difference is 0.4 ms larger: device progression on the first
    // item's stream time.
    EXPECT_EQ(Map(10000500000, 2000100000), 10000100000);
    EXPECT_TRUE(m_oLog.Entries().empty());
}

TEST_F(Sync2RefChannel, ASmallerDifferenceDropsTheOffsetAtOnce)
{
    const std::int64_t nS0 = 100 * s_nSecond;
    const std::int64_t nS1 = nS0 + 5 * s_nSecond + 1;
    EXPECT_EQ(Map(nS0, nS0 - 5000), nS0);               // offset 5000
    EXPECT_EQ(Map(nS0 + 1000, nS0 - 2000), nS0 + 1000); // smaller: its own stream time
    EXPECT_EQ(Map(nS1, nS1 - 3000), nS1);               // ends the cycle at offset 3000
    // The new cycle's minimum starts at 9000, above the offset.
    const std::int64_t nMs = 1000000;
    EXPECT_EQ(Map(nS1 + nMs, nS1 + nMs - 9000), nS1 + nMs - 9000 + 3000);
    // Between the offset and the minimum: the minimum moves, the offset not.
    EXPECT_EQ(Map(nS1 + 2 * nMs, nS1 + 2 * nMs - 6000), nS1 + 2 * nMs - 6000 + 3000);
    // The cycle's end shows the minimum: 9 x 300 + 600, not 9 x 300 + 900.
    const std::int64_t nS2 = nS1 + 5 * s_nSecond + 1;
    EXPECT_EQ(Map(nS2, nS2 - 7000), nS2 - 7000 + 3300);
}

TEST_F(Sync2RefChannel, TheOffsetRisesATenthTowardsTheCycleMinimum)
{
    const std::int64_t nT0 = 50 * s_nSecond;
    const std::int64_t nCycle = 5 * s_nSecond;
    // Cycle A at offset 1000 ends with offset 1000.
    EXPECT_EQ(Map(nT0, nT0 - 1000), nT0);
    const std::int64_t nT1 = nT0 + nCycle + 1;
    EXPECT_EQ(Map(nT1, nT1 - 1000), nT1);
    // Cycle B with minimum 1050 ends with 9 x 100 + 105 = 1005.
    EXPECT_EQ(Map(nT1 + 2000, nT1 + 2000 - 1050), nT1 + 2000 - 1050 + 1000);
    const std::int64_t nT2 = nT1 + nCycle + 1;
    EXPECT_EQ(Map(nT2, nT2 - 1050), nT2 - 1050 + 1005);
    // Cycle C: offset 1005, minimum 2009.
    const std::int64_t nC = nT2 + 3000;
    EXPECT_EQ(Map(nC, nC - 2009), nC - 2009 + 1005);
    // Exactly 5 s after the cycle's start ends no cycle.
    EXPECT_EQ(Map(nT2 + nCycle, nT2 + nCycle - 2009), nT2 + nCycle - 2009 + 1005);
    EXPECT_EQ(Map(nT2 + nCycle + 1, nT2 + nCycle + 1 - 2009), nT2 + nCycle + 1 - 2009 + 1100);
    // 9 x (1005 / 10) + 2009 / 10, not (9 x 1005 + 2009) / 10 = 1105.
    EXPECT_EQ(Map(nT2 + nCycle + 2, nT2 + nCycle + 2 - 2009), nT2 + nCycle + 2 - 2009 + 1100);
}

TEST_F(Sync2RefChannel, ADeviceTimeDiscontinuityRestartsTheOffset)
{
    EXPECT_EQ(Map(20 * s_nSecond, 10 * s_nSecond), 20 * s_nSecond);
    EXPECT_EQ(Map(20 * s_nSecond + 1000, 5 * s_nSecond), 20 * s_nSecond + 1000);
    EXPECT_EQ(Logged(30, s_strDiscontinuity), 1u);
    EXPECT_EQ(Logged(20, s_strStreamReset), 0u);
    const std::string strSource = m_oLog.Entries()[0].strSource;
    EXPECT_NE(strSource.find("sync2ref_channel.cpp("), std::string::npos) << strSource;
    EXPECT_EQ(strSource.back(), ')') << strSource;
    // The counter keeps counting: the scale check comes on the 501st item
    // since the first, with the first item's values (device 10 ms, stream
    // 1.5 us: a scale far below 0.2).
    for (int nItem = 2; nItem < 500; ++nItem)
    {
        Map(20 * s_nSecond + 1000 + nItem, 5 * s_nSecond + nItem);
    }
    EXPECT_EQ(m_oLog.Entries().size(), 1u);
    Map(20 * s_nSecond + 1500, 10 * s_nSecond + s_nSecond / 100);
    EXPECT_EQ(m_oLog.Entries().size(), 2u);
    EXPECT_TRUE(m_oLog.Contains(20, "chan: Invalid Scale of Input Clock !!! TimeScale=0.000150"));
}

TEST_F(Sync2RefChannel, AStreamTimeStepBackIsAFullReset)
{
    EXPECT_EQ(Map(30 * s_nSecond, 10 * s_nSecond), 30 * s_nSecond);
    EXPECT_EQ(Map(30 * s_nSecond + 10, 10 * s_nSecond + 10), 30 * s_nSecond + 10);
    // Back by 20 s with a continuous device time: its own stream time.
    EXPECT_EQ(Map(10 * s_nSecond, 10 * s_nSecond + 20), 10 * s_nSecond);
    EXPECT_EQ(Logged(20, s_strStreamReset), 1u);
    EXPECT_EQ(Logged(30, s_strDiscontinuity), 0u);

    // Both stepping back in one item: only the discontinuity.
    EXPECT_EQ(Map(5 * s_nSecond, 10 * s_nSecond), 5 * s_nSecond);
    EXPECT_EQ(Logged(30, s_strDiscontinuity), 1u);
    EXPECT_EQ(Logged(20, s_strStreamReset), 1u);
}

TEST(Sync2RefChannelScale, TheScaleIsCheckedOnThe501stItem)
{
    struct tCase
    {
        const char* strName;
        std::int64_t nStreamInterval;
        bool bLogged;
    };
    const tCase aCases[] = {{"six", 6 * s_nSecond, true}, {"one", s_nSecond, false}};
    std::vector<std::int64_t> vecResults;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        vexo_streaming_test::cLogCapture oLog;
        vexo_streaming_test::cFakeReferenceClock oClock;
        cSync2RefChannel oChannel(oClock, "chan");
        const std::int64_t nDevice0 = 100 * s_nSecond;
        for (int nItem = 0; nItem < 500; ++nItem)
        {
            oChannel.Sync2RefTime(tNanoSeconds(200 * s_nSecond + nItem),
                                  tNanoSeconds(nDevice0 + nItem));
        }
        EXPECT_TRUE(oLog.Entries().empty());
        vecResults.push_back(
            oChannel
                .Sync2RefTime(tNanoSeconds(200 * s_nSecond + sCase.nStreamInterval),
                              tNanoSeconds(nDevice0 + s_nSecond))
                .nCount);
        const auto vecEntries = oLog.Entries();
        ASSERT_EQ(vecEntries.size(), sCase.bLogged ? 1u : 0u);
        if (sCase.bLogged)
        {
            EXPECT_EQ(vecEntries[0].nLevel, 20);
            EXPECT_EQ(vecEntries[0].strMessage,
                      "chan: Invalid Scale of Input Clock !!! TimeScale=6.000000");
            EXPECT_NE(vecEntries[0].strSource.find("sync2ref_channel.cpp("), std::string::npos)
                << vecEntries[0].strSource;
        }
    }
    // The scale changes nothing else.
    EXPECT_EQ(vecResults[0], vecResults[1]);
}

TEST(Sync2RefChannelScale, BeforeAnyEstimateTheScaleIsOne)
{
    // On the 501st item the device interval is 0: no estimate, and the
    // unestimated scale must not be taken for an invalid one.
    vexo_streaming_test::cLogCapture oLog;
    vexo_streaming_test::cFakeReferenceClock oClock;
    cSync2RefChannel oChannel(oClock, "chan");
    for (int nItem = 0; nItem <= 500; ++nItem)
    {
        oChannel.Sync2RefTime(tNanoSeconds(s_nSecond + nItem), tNanoSeconds(s_nSecond));
    }
    EXPECT_TRUE(oLog.Entries().empty());
}

TEST_F(Sync2RefChannel, ANegativeResultIsZeroAndNotRemembered)
{
    m_oClock.SetStreamTime(tNanoSeconds(-10 * s_nSecond));
    m_oChannel.SyncReset();
    EXPECT_EQ(Map(-1000, 500), 0); // offset -1500: below 0
    // Compared with the accepted state (device 0), not the rejected item
    // (device 500): no discontinuity.
    EXPECT_EQ(Map(-900, 200), 0);
    EXPECT_EQ(Map(2000, 3600), 2000); // offset -1600
    EXPECT_TRUE(m_oLog.Entries().empty());
}

TEST_F(Sync2RefChannel, TheMicrosecondFormsTruncate)
{
    // Offset 999 ns from a nanosecond item; a microsecond item then maps to
    // 1999 ns, which is 1 us.
    EXPECT_EQ(Map(1999, 1000), 1999);
    EXPECT_EQ(m_oChannel.Sync2RefTime(tTimeStamp(3), tTimeStamp(1)), 1);

    // The one-argument forms read the reference clock's stream time.
    m_oClock.SetStreamTime(tNanoSeconds(9000));
    EXPECT_EQ(m_oChannel.Sync2RefTime(tNanoSeconds(8001)).nCount, 8001 + 999);
    m_oClock.SetStreamTime(tNanoSeconds(12000));
    EXPECT_EQ(m_oChannel.Sync2RefTime(tTimeStamp(10)), (10000 + 999) / 1000);
}

TEST_F(Sync2RefChannel, SyncResetReadsTheStreamTime)
{
    m_oClock.SetStreamTime(tNanoSeconds(40 * s_nSecond));
    m_oChannel.SyncReset();
    // A stream time before the reset's reading on the first item is no
    // reset: a new cycle is pending.
    EXPECT_EQ(Map(30 * s_nSecond, 20 * s_nSecond), 30 * s_nSecond);
    EXPECT_EQ(Map(30 * s_nSecond + 5, 20 * s_nSecond + 1), 30 * s_nSecond + 1);
    EXPECT_TRUE(m_oLog.Entries().empty());
}

TEST_F(Sync2RefChannel, ExtremeTimesWrapWithoutOverflow)
{
    // Under UBSan a signed overflow would end the test.
    const std::int64_t aTimes[] = {s_nMax, s_nMin, s_nMax - 1, s_nMin + 1, 0, -1, 1};
    for (const std::int64_t nStream : aTimes)
    {
        for (const std::int64_t nDevice : aTimes)
        {
            Map(nStream, nDevice);
            m_oChannel.Sync2RefTime(tTimeStamp(nStream), tTimeStamp(nDevice));
            m_oClock.SetStreamTime(tNanoSeconds(nStream));
            m_oChannel.Sync2RefTime(tNanoSeconds(nDevice));
            m_oChannel.Sync2RefTime(tTimeStamp(nDevice));
        }
    }
    m_oChannel.SyncReset();
    EXPECT_EQ(Map(1000, 500), 1000);
}

TEST(Sync2RefChannelObject, OneObjectServesTheThreeVersions)
{
    vexo_streaming_test::cFakeReferenceClock oClock;
    const auto pChannel = make_object_ptr<cSync2RefChannel>(oClock, "chan");
    const object_ptr<tAnt::ISync2RefChannel> pAnt(pChannel);
    const object_ptr<tFlash::ISync2RefChannel> pFlash(pChannel);
    const object_ptr<tGiant::ISync2RefChannel> pGiant(pChannel);
    ASSERT_TRUE(pAnt && pFlash && pGiant);
    EXPECT_EQ(pAnt.Get(), static_cast<tAnt::ISync2RefChannel*>(pGiant.Get()));
    EXPECT_EQ(pFlash.Get(), static_cast<tFlash::ISync2RefChannel*>(pGiant.Get()));
    EXPECT_TRUE(object_ptr<vexo::dava::ant::IObject>(pChannel));
}

TEST(ChannelWrappers, TheAntWrapperConvertsToMicroseconds)
{
    const auto pInner = make_object_ptr<cAntRecordingChannel>();
    cAntChannelWrapper oWrapper{object_ptr<tAnt::ISync2RefChannel>(pInner)};
    EXPECT_EQ(oWrapper.Sync2RefTime(tNanoSeconds(1999)).nCount, 5000);
    EXPECT_EQ(oWrapper.Sync2RefTime(tNanoSeconds(-1999), tNanoSeconds(2500)).nCount, 6000);
    EXPECT_EQ(oWrapper.Sync2RefTime(tTimeStamp(11)), 5);
    EXPECT_EQ(oWrapper.Sync2RefTime(tTimeStamp(12), tTimeStamp(13)), 6);
    oWrapper.SyncReset();
    EXPECT_EQ(pInner->m_vecCalls,
              (std::vector<std::string>{"us(1)", "us(-1,2)", "us(11)", "us(12,13)",
                                        "us(" + std::to_string(s_nMax) + ")"}));
}

TEST(ChannelWrappers, TheFlashWrapperForwardsUnchanged)
{
    const auto pInner = make_object_ptr<cFlashRecordingChannel>();
    cFlashChannelWrapper oWrapper{object_ptr<tFlash::ISync2RefChannel>(pInner)};
    EXPECT_EQ(oWrapper.Sync2RefTime(tTimeStamp(1)), 5);
    EXPECT_EQ(oWrapper.Sync2RefTime(tTimeStamp(1), tTimeStamp(2)), 6);
    EXPECT_EQ(oWrapper.Sync2RefTime(tNanoSeconds(1999)).nCount, 7);
    EXPECT_EQ(oWrapper.Sync2RefTime(tNanoSeconds(5), tNanoSeconds(6)).nCount, 8);
    oWrapper.SyncReset();
    EXPECT_EQ(pInner->m_vecCalls,
              (std::vector<std::string>{"us(1)", "us(1,2)", "ns(1999)", "ns(5,6)",
                                        "ns(" + std::to_string(s_nMax) + ")"}));
}

/// The default channel seen through its ant interface only.
class cAntFacade
    : public vexo::dava::catwo::object<vexo::services::ant::IReferenceClock::ISync2RefChannel>
{
public:
    explicit cAntFacade(const vexo::services::giant::IReferenceClock& oClock)
        : m_oChannel(oClock, "facade")
    {
    }
    tTimeStamp Sync2RefTime(tTimeStamp tmDevice) override
    {
        return m_oChannel.Sync2RefTime(tmDevice);
    }
    tTimeStamp Sync2RefTime(tTimeStamp tmStream, tTimeStamp tmDevice) override
    {
        return m_oChannel.Sync2RefTime(tmStream, tmDevice);
    }

private:
    cSync2RefChannel m_oChannel;
};

TEST(ChannelWrappers, TheResetRequestsWrapInTheDefaultChannel)
{
    // The largest value reaches a channel that converts it to nanoseconds
    // (ant wrapper) or adds an offset to it (flash wrapper); under UBSan a
    // signed overflow would end the test.
    vexo_streaming_test::cLogCapture oLog;
    vexo_streaming_test::cFakeReferenceClock oClock;
    oClock.SetStreamTime(tNanoSeconds(3 * s_nSecond));
    cAntChannelWrapper oAnt{
        object_ptr<tAnt::ISync2RefChannel>(make_object_ptr<cAntFacade>(oClock))};
    oAnt.Sync2RefTime(tTimeStamp(1000), tTimeStamp(10));
    oAnt.SyncReset();
    oAnt.SyncReset();
    cFlashChannelWrapper oFlash{
        object_ptr<tFlash::ISync2RefChannel>(make_object_ptr<cSync2RefChannel>(oClock, "inner"))};
    oFlash.Sync2RefTime(tNanoSeconds(s_nMin + 1));
    oFlash.SyncReset();
    oFlash.SyncReset();
    SUCCEED();
}

TEST(DefaultSync2RefFactory, MakesANewChannelPerRequest)
{
    vexo_streaming_test::cFakeReferenceClock oClock;
    cDefaultSync2RefFactory oFactory(oClock);
    std::string strName;
    EXPECT_EQ(oFactory.GetName(vexo::base::ant::vexo_string<std::string>(&strName)), ERR_NOERROR);
    EXPECT_EQ(strName, "vexo_default");

    object_ptr<tAnt::ISync2RefChannel> pFirst;
    object_ptr<tAnt::ISync2RefChannel> pSecond;
    ASSERT_EQ(oFactory.GetSync2RefChannel(pFirst, "same"), ERR_NOERROR);
    ASSERT_EQ(oFactory.GetSync2RefChannel(pSecond, "same"), ERR_NOERROR);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_NE(pFirst.Get(), pSecond.Get());
    EXPECT_TRUE(object_ptr<tGiant::ISync2RefChannel>(pFirst));
    // Each keeps its own state.
    EXPECT_EQ(pFirst->Sync2RefTime(tTimeStamp(100), tTimeStamp(10)), 100);
    EXPECT_EQ(pSecond->Sync2RefTime(tTimeStamp(500), tTimeStamp(20)), 500);
    EXPECT_EQ(pFirst->Sync2RefTime(tTimeStamp(200), tTimeStamp(30)), 120);
}

} // namespace
} // namespace clock_test
