// The two base clocks: names, the time defaults of the flash base, the event
// records they send and the delivery to their sinks.
#include <vexosystemsdk/base_clock.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IEventSink;
using vexo::dava::ant::IEventSource;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
typedef vexo::services::ant::IReferenceClock tAnt;
typedef vexo::services::flash::IReferenceClock tFlash;

/// What one sink saw; the nanosecond fields only from flash senders.
struct tSeen
{
    const void* pSource;
    std::int32_t nId;
    std::int64_t nOld;
    std::int64_t nNew;
    std::int64_t nOldNs;
    std::int64_t nNewNs;

    bool operator==(const tSeen& o) const
    {
        return pSource == o.pSource && nId == o.nId && nOld == o.nOld && nNew == o.nNew &&
               nOldNs == o.nOldNs && nNewNs == o.nNewNs;
    }
};

std::ostream& operator<<(std::ostream& oStream, const tSeen& s)
{
    return oStream << "{" << s.nId << ", " << s.nOld << ", " << s.nNew << ", " << s.nOldNs << ", "
                   << s.nNewNs << "}";
}

class cRecordingSink final : public IEventSink
{
public:
    cRecordingSink(bool bFlash, tResult oAnswer = ERR_NOERROR)
        : m_bFlash(bFlash), m_oAnswer(oAnswer)
    {
    }

    tResult HandleEvent(const IEventSource&, const tVoid* pvEvent) override
    {
        const auto& sAnt = *static_cast<const tAnt::tReferenceClockEvent*>(pvEvent);
        tSeen sSeen{sAnt.pSource, sAnt.nEventId, sAnt.nOldTime, sAnt.nNewTime, 0, 0};
        if (m_bFlash)
        {
            const auto& sFlash = *static_cast<const tFlash::tReferenceClockEvent*>(pvEvent);
            sSeen.nOldNs = sFlash.nOldTimeNs.nCount;
            sSeen.nNewNs = sFlash.nNewTimeNs.nCount;
        }
        m_vecSeen.push_back(sSeen);
        return m_oAnswer;
    }

    std::vector<tSeen> m_vecSeen;

private:
    bool m_bFlash;
    tResult m_oAnswer;
};

class cAntClock : public vexo::system::ant::cBaseClock
{
public:
    cAntClock() : cBaseClock("ant_clock") {}
    tTimeStamp GetTime() const override { return 42; }
};

/// Gives its time in nanoseconds; the base derives the microseconds.
class cNanoClock : public vexo::system::flash::cBaseClock
{
public:
    explicit cNanoClock(std::int64_t nTime) : cBaseClock("nano_clock"), m_nTime(nTime) {}
    tNanoSeconds GetTimeNs() const override { return tNanoSeconds(m_nTime); }

private:
    std::int64_t m_nTime;
};

/// Gives its time in microseconds; the base derives the nanoseconds.
class cMicroClock : public vexo::system::flash::cBaseClock
{
public:
    cMicroClock() : cBaseClock(nullptr) {}
    tTimeStamp GetTime() const override { return -7; }
};

std::string name_of(const tAnt::IClock& oClock)
{
    std::string strName;
    EXPECT_EQ(oClock.GetName(vexo::base::ant::vexo_string<std::string>(&strName)), ERR_NOERROR);
    return strName;
}

TEST(BaseClock, TheFlashBaseDerivesOneTimeFromTheOther)
{
    struct tCase
    {
        std::int64_t nNanoseconds;
        std::int64_t nMicroseconds;
    };
    // Truncation toward zero in both directions of the sign.
    const tCase aCases[] = {{-1999, -1}, {-1500, -1}, {1999, 1}, {-999, 0}, {5000, 5}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nNanoseconds);
        const cNanoClock oClock(sCase.nNanoseconds);
        EXPECT_EQ(static_cast<const tAnt::IClock&>(oClock).GetTime(), sCase.nMicroseconds);
    }
    const cMicroClock oMicro;
    EXPECT_EQ(static_cast<const tFlash::IClock&>(oMicro).GetTimeNs().nCount, -7000);
    EXPECT_EQ(name_of(oMicro), "");
    EXPECT_EQ(name_of(cNanoClock(0)), "nano_clock");
    EXPECT_EQ(name_of(cAntClock()), "ant_clock");
}

TEST(BaseClock, InterfacesOfTheTwoBases)
{
    const auto pFlash = make_object_ptr<cNanoClock>(0);
    const object_ptr<tAnt::IClock> pFlashAsAnt(pFlash);
    const object_ptr<tFlash::IClock> pFlashAsFlash(pFlash);
    ASSERT_TRUE(pFlashAsAnt && pFlashAsFlash);
    // One object part serves both versions.
    EXPECT_EQ(pFlashAsAnt.Get(), static_cast<tAnt::IClock*>(pFlashAsFlash.Get()));
    EXPECT_TRUE(object_ptr<IEventSource>(pFlash));

    const auto pAnt = make_object_ptr<cAntClock>();
    EXPECT_TRUE(object_ptr<tAnt::IClock>(pAnt));
    EXPECT_TRUE(object_ptr<IEventSource>(pAnt));
    void* pvFlash = nullptr;
    EXPECT_EQ(object_ptr<tAnt::IClock>(pAnt)->GetInterface(
                  "clock.reference_clock.flash.streaming.vexo.iid", pvFlash),
              ERR_NO_INTERFACE);
}

TEST(BaseClock, TheAntBaseSendsTheAntRecord)
{
    cAntClock oClock;
    EXPECT_EQ(oClock.SendUpdateEvent(1, 2), ERR_NOERROR) << "no sink";
    cRecordingSink oFirst(false);
    cRecordingSink oSecond(false);
    oClock.RegisterEventSink(oFirst);
    oClock.RegisterEventSink(oSecond);
    EXPECT_EQ(oClock.SendResetBeginEvent(10, 0), ERR_NOERROR);
    EXPECT_EQ(oClock.SendResetEndEvent(10, 0), ERR_NOERROR);
    EXPECT_EQ(oClock.SendUpdateEvent(0, -3), ERR_NOERROR);
    const void* pSource = static_cast<const tAnt::IClock*>(&oClock);
    const std::vector<tSeen> vecExpected = {
        {pSource, 0, 10, 0, 0, 0}, {pSource, 1, 10, 0, 0, 0}, {pSource, 4, 0, -3, 0, 0}};
    EXPECT_EQ(oFirst.m_vecSeen, vecExpected);
    EXPECT_EQ(oSecond.m_vecSeen, vecExpected);
    oClock.UnregisterEventSink(oFirst);
    oClock.UnregisterEventSink(oSecond);
}

TEST(BaseClock, TheFlashBaseSendsBothUnits)
{
    cNanoClock oClock(0);
    cRecordingSink oSink(true);
    oClock.RegisterEventSink(oSink);
    // Microseconds stay as given, nanoseconds are times 1000.
    EXPECT_EQ(oClock.SendResetBeginEvent(tTimeStamp(5), tTimeStamp(-2)), ERR_NOERROR);
    // Nanoseconds stay as given, microseconds are truncated.
    EXPECT_EQ(oClock.SendResetEndEvent(tNanoSeconds(-1999), tNanoSeconds(1999)), ERR_NOERROR);
    EXPECT_EQ(oClock.SendUpdateEvent(tNanoSeconds(3000), tNanoSeconds(4001)), ERR_NOERROR);
    EXPECT_EQ(oClock.SendUpdateEvent(tTimeStamp(1), tTimeStamp(2)), ERR_NOERROR);
    EXPECT_EQ(oClock.SendResetBeginEvent(tNanoSeconds(1), tNanoSeconds(2)), ERR_NOERROR);
    EXPECT_EQ(oClock.SendResetEndEvent(tTimeStamp(3), tTimeStamp(4)), ERR_NOERROR);
    const void* pSource = static_cast<const tFlash::IClock*>(&oClock);
    EXPECT_EQ(oSink.m_vecSeen, (std::vector<tSeen>{{pSource, 0, 5, -2, 5000, -2000},
                                                   {pSource, 1, -1, 1, -1999, 1999},
                                                   {pSource, 4, 3, 4, 3000, 4001},
                                                   {pSource, 4, 1, 2, 1000, 2000},
                                                   {pSource, 0, 0, 0, 1, 2},
                                                   {pSource, 1, 3, 4, 3000, 4000}}));
    oClock.UnregisterEventSink(oSink);
}

TEST(BaseClock, ACancellingSinkEndsTheDelivery)
{
    cNanoClock oFlash(0);
    cAntClock oAnt;
    cRecordingSink oFirst(false);
    cRecordingSink oCanceller(false, ERR_CANCELED);
    cRecordingSink oFailing(false, ERR_FAILED);
    cRecordingSink oLast(false);
    for (vexo::dava::ant::cEventSource* pSource :
         {static_cast<vexo::dava::ant::cEventSource*>(&oFlash),
          static_cast<vexo::dava::ant::cEventSource*>(&oAnt)})
    {
        pSource->RegisterEventSink(oFailing);
        pSource->RegisterEventSink(oFirst);
        pSource->RegisterEventSink(oCanceller);
        pSource->RegisterEventSink(oLast);
    }
    // Other failures are ignored; a cancellation stops the delivery.
    EXPECT_EQ(oFlash.SendUpdateEvent(tTimeStamp(1), tTimeStamp(2)), ERR_CANCELED);
    EXPECT_EQ(oAnt.SendResetBeginEvent(1, 2), ERR_CANCELED);
    EXPECT_EQ(oFailing.m_vecSeen.size(), 2u);
    EXPECT_EQ(oFirst.m_vecSeen.size(), 2u);
    EXPECT_EQ(oCanceller.m_vecSeen.size(), 2u);
    EXPECT_TRUE(oLast.m_vecSeen.empty());
    for (vexo::dava::ant::cEventSource* pSource :
         {static_cast<vexo::dava::ant::cEventSource*>(&oFlash),
          static_cast<vexo::dava::ant::cEventSource*>(&oAnt)})
    {
        for (cRecordingSink* pSink : {&oFailing, &oFirst, &oCanceller, &oLast})
        {
            pSource->UnregisterEventSink(*pSink);
        }
    }
}

} // namespace
