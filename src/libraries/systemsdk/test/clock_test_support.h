// What the clock tests share: one face for the three interpolating clocks,
// in the unit of each one's time source, and a sink that records the
// reference clock events.
#ifndef VEXOSYSTEMSDK_TEST_CLOCK_TEST_SUPPORT_H
#define VEXOSYSTEMSDK_TEST_CLOCK_TEST_SUPPORT_H

#include <vexosystemsdk/discrete_clock.h>
#include <vexosystemsdk/interpolating_clock.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vexo_clock_test
{

using vexo::base::flash::tNanoSeconds;
typedef vexo::services::ant::IReferenceClock tAnt;
typedef vexo::services::flash::IReferenceClock tFlash;

/// An interpolating clock of one generation, its times in the unit of its
/// time source (microseconds for ant, nanoseconds for the others).
class cInterpolating
{
public:
    virtual ~cInterpolating() = default;
    virtual std::int64_t Read() const = 0;
    virtual void Reset(std::int64_t nTime) = 0;
    virtual void SetTime(std::int64_t nTime) = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual vexo::dava::ant::IEventSource& Events() = 0;
};

template <typename CLOCK>
class cAntFace : public cInterpolating
{
public:
    cAntFace() : m_pClock(vexo::dava::ant::make_object_ptr<CLOCK>("ant_clock")) {}
    std::int64_t Read() const override { return m_pClock->GetTime(); }
    void Reset(std::int64_t nTime) override { m_pClock->Reset(nTime); }
    void SetTime(std::int64_t nTime) override { m_pClock->SetTime(nTime); }
    void Start() override { m_pClock->Start(); }
    void Pause() override { m_pClock->Pause(); }
    vexo::dava::ant::IEventSource& Events() override { return *m_pClock; }

private:
    vexo::dava::ant::object_ptr<CLOCK> m_pClock;
};

/// hollow, or lucky with a speed factor for its resets.
template <typename CLOCK>
class cNanoFace : public cInterpolating
{
public:
    explicit cNanoFace(double fFactor = 0.0)
        : m_pClock(vexo::dava::ant::make_object_ptr<CLOCK>("nano_clock")), m_fFactor(fFactor)
    {
    }
    std::int64_t Read() const override { return m_pClock->GetTimeNs().nCount; }
    void Reset(std::int64_t nTime) override { DoReset(*m_pClock, nTime); }
    void SetTime(std::int64_t nTime) override { m_pClock->SetTime(tNanoSeconds(nTime)); }
    void Start() override { m_pClock->Start(); }
    void Pause() override { m_pClock->Pause(); }
    vexo::dava::ant::IEventSource& Events() override { return *m_pClock; }

private:
    void DoReset(vexo::system::hollow::cInterpolatingClock& oClock, std::int64_t nTime)
    {
        oClock.Reset(tNanoSeconds(nTime));
    }
    void DoReset(vexo::system::lucky::cInterpolatingClock& oClock, std::int64_t nTime)
    {
        oClock.Reset(tNanoSeconds(nTime), m_fFactor);
    }

    vexo::dava::ant::object_ptr<CLOCK> m_pClock;
    double m_fFactor;
};

struct tGeneration
{
    const char* strName;
    std::function<std::unique_ptr<cInterpolating>()> fnMake;
};

/// ant, hollow and lucky at 1.0: they read alike.
inline std::vector<tGeneration> interpolating_generations()
{
    return {
        {"ant", [] { return std::unique_ptr<cInterpolating>(new cAntFace<vexo::system::ant::cInterpolatingClock>()); }},
        {"hollow", [] { return std::unique_ptr<cInterpolating>(new cNanoFace<vexo::system::hollow::cInterpolatingClock>()); }},
        {"lucky at 1.0", [] { return std::unique_ptr<cInterpolating>(new cNanoFace<vexo::system::lucky::cInterpolatingClock>(1.0)); }},
    };
}

/// One event as a sink saw it; the nanosecond times only from flash clocks.
struct tEvent
{
    std::int32_t nId;
    std::int64_t nOld;
    std::int64_t nNew;

    bool operator==(const tEvent& o) const { return nId == o.nId && nOld == o.nOld && nNew == o.nNew; }
};

inline std::ostream& operator<<(std::ostream& oStream, const tEvent& s)
{
    return oStream << "{" << s.nId << ", " << s.nOld << ", " << s.nNew << "}";
}

/// Records the events of one clock, in the clock's own unit, while it lives.
class cRecordingSink final : public vexo::dava::ant::IEventSink
{
public:
    cRecordingSink(vexo::dava::ant::IEventSource& oSource, bool bNanoseconds)
        : m_oSource(oSource), m_bNanoseconds(bNanoseconds)
    {
        m_oSource.RegisterEventSink(*this);
    }
    ~cRecordingSink() { m_oSource.UnregisterEventSink(*this); }
    cRecordingSink(const cRecordingSink&) = delete;
    cRecordingSink& operator=(const cRecordingSink&) = delete;

    tResult HandleEvent(const vexo::dava::ant::IEventSource&, const tVoid* pvEvent) override
    {
        const auto& sAnt = *static_cast<const tAnt::tReferenceClockEvent*>(pvEvent);
        tEvent sEvent{sAnt.nEventId, sAnt.nOldTime, sAnt.nNewTime};
        if (m_bNanoseconds)
        {
            const auto& sFlash = *static_cast<const tFlash::tReferenceClockEvent*>(pvEvent);
            sEvent.nOld = sFlash.nOldTimeNs.nCount;
            sEvent.nNew = sFlash.nNewTimeNs.nCount;
        }
        m_vecEvents.push_back(sEvent);
        return ERR_NOERROR;
    }

    std::vector<tEvent> m_vecEvents;

private:
    vexo::dava::ant::IEventSource& m_oSource;
    bool m_bNanoseconds;
};

constexpr std::int32_t s_nResetBegin = tAnt::RCE_ResetBegin;
constexpr std::int32_t s_nResetEnd = tAnt::RCE_ResetEnd;
constexpr std::int32_t s_nUpdate = tAnt::RCE_Update;

} // namespace vexo_clock_test

#endif // VEXOSYSTEMSDK_TEST_CLOCK_TEST_SUPPORT_H
