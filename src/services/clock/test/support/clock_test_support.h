// Stand-ins of the clock service tests: clocks whose time the test sets
// (flash and ant-only), a sink that records the flash events it receives
// and can cancel them, and the result printer. The runtime, the log
// capture and the fake reference clock come from the streaming tests'
// support; the time of the service's clocks from the time override:
//
//     vexo::services::ant::testing::cTimeOverride oTime(10000);
//     vexo_streaming_test::cFakeRuntime oRuntime;
//     auto pService = make_object_ptr<cReferenceClock>();
#ifndef VEXOCLOCK_TEST_SUPPORT_CLOCK_TEST_SUPPORT_H
#define VEXOCLOCK_TEST_SUPPORT_CLOCK_TEST_SUPPORT_H

#include <vexosystemsdk/base_clock.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace vexo_util
{

inline void PrintTo(const cResult& oResult, std::ostream* pStream)
{
    *pStream << oResult.GetErrorCode().value << " (" << oResult.GetErrorString() << ") "
             << oResult.GetDescription();
}

} // namespace vexo_util

namespace clock_test
{

typedef vexo::services::ant::IReferenceClock tAnt;
typedef vexo::services::flash::IReferenceClock tFlash;
typedef vexo::services::giant::IReferenceClock tGiant;
using vexo::base::flash::tNanoSeconds;

/// One received event; the pointer only compared, never followed.
struct tEvent
{
    const void* pSource;
    std::int32_t nId;
    std::int64_t nOld;
    std::int64_t nNew;
    std::int64_t nOldNs;
    std::int64_t nNewNs;

    bool operator==(const tEvent& o) const
    {
        return pSource == o.pSource && nId == o.nId && nOld == o.nOld && nNew == o.nNew &&
               nOldNs == o.nOldNs && nNewNs == o.nNewNs;
    }
};

inline std::ostream& operator<<(std::ostream& oStream, const tEvent& s)
{
    return oStream << "{" << s.pSource << ", " << s.nId << ", " << s.nOld << ", " << s.nNew << ", "
                   << s.nOldNs << ", " << s.nNewNs << "}";
}

/// Records the flash events it receives; answers ERR_CANCELED for the
/// kinds the test names.
class cRecordingSink final : public vexo::dava::ant::IEventSink
{
public:
    tResult HandleEvent(const vexo::dava::ant::IEventSource&, const tVoid* pvEvent) override
    {
        const auto& s = *static_cast<const tFlash::tReferenceClockEvent*>(pvEvent);
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEvents.push_back({s.pSource, s.nEventId, s.nOldTime, s.nNewTime, s.nOldTimeNs.nCount,
                               s.nNewTimeNs.nCount});
        for (std::int32_t nCancel : m_vecCancel)
        {
            if (nCancel == s.nEventId)
            {
                return ERR_CANCELED;
            }
        }
        return ERR_NOERROR;
    }

    std::vector<tEvent> Events() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEvents;
    }

    std::vector<std::int32_t> Ids() const
    {
        std::vector<std::int32_t> vecIds;
        for (const tEvent& s : Events())
        {
            vecIds.push_back(s.nId);
        }
        return vecIds;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEvents.clear();
    }

    /// Set before the sink is registered.
    std::vector<std::int32_t> m_vecCancel;

private:
    mutable std::mutex m_oMutex;
    std::vector<tEvent> m_vecEvents;
};

/// A flash clock with a name and a time the test sets, in nanoseconds.
class cManualClock : public vexo::system::flash::cBaseClock
{
public:
    explicit cManualClock(const char* strName, std::int64_t nTimeNs = 0)
        : cBaseClock(strName), m_nTimeNs(nTimeNs)
    {
    }

    tNanoSeconds GetTimeNs() const override { return tNanoSeconds(m_nTimeNs.load()); }
    void Set(std::int64_t nTimeNs) { m_nTimeNs.store(nTimeNs); }

private:
    std::atomic<std::int64_t> m_nTimeNs;
};

/// An ant-only clock with a time in microseconds.
class cAntClock : public vexo::system::ant::cBaseClock
{
public:
    explicit cAntClock(const char* strName, tTimeStamp tmTime = 0)
        : cBaseClock(strName), m_tmTime(tmTime)
    {
    }

    tTimeStamp GetTime() const override { return m_tmTime.load(); }
    void Set(tTimeStamp tmTime) { m_tmTime.store(tmTime); }

private:
    std::atomic<tTimeStamp> m_tmTime;
};

/// The clock's name through the interface.
inline std::string name_of(const tAnt::IClock& oClock)
{
    std::string strName;
    oClock.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

} // namespace clock_test

#endif // VEXOCLOCK_TEST_SUPPORT_CLOCK_TEST_SUPPORT_H
