// A reference clock whose time the test sets; it answers all three clock
// generations. Register it in the fake runtime under the name the clock
// service has there, and the code under test finds it by interface:
//
//     vexo_streaming_test::cFakeRuntime oRuntime;
//     auto pClock = vexo_streaming_test::make_fake_reference_clock();
//     oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
//     pClock->SetStreamTime(1000);
//
// Main time and stream time are the one set time. Everything else (clock
// and sync2ref registries, channels) is refused with ERR_NOT_IMPL and
// leaves the out arguments as they are.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FAKE_REFERENCE_CLOCK_H
#define VEXOSTREAMING3_TEST_SUPPORT_FAKE_REFERENCE_CLOCK_H

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <new>

namespace vexo_streaming_test
{

class cFakeReferenceClock
    : public vexo::dava::catwo::object<vexo::services::ant::IReferenceClock,
                                       vexo::services::flash::IReferenceClock,
                                       vexo::services::giant::IReferenceClock>
{
public:
    typedef vexo::services::ant::IReferenceClock tAnt;
    typedef vexo::services::flash::IReferenceClock tFlash;
    typedef vexo::services::giant::IReferenceClock tGiant;
    typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

    /// Microseconds; the nanosecond time becomes @p tmTime × 1000.
    void SetStreamTime(tTimeStamp tmTime) { m_nTimeNs.store(tmTime * 1000); }
    /// Nanoseconds; the microsecond time is this divided by 1000.
    void SetStreamTime(tNanoSeconds tmTime) { m_nTimeNs.store(tmTime.nCount); }

    tTimeStamp GetTime() const override { return m_nTimeNs.load() / 1000; }
    tTimeStamp GetStreamTime() const override { return m_nTimeNs.load() / 1000; }
    tNanoSeconds GetTimeNs() const override { return tNanoSeconds(m_nTimeNs.load()); }
    tNanoSeconds GetStreamTimeNs() const override { return tNanoSeconds(m_nTimeNs.load()); }

    tResult RegisterClock(const vexo::dava::ant::iobject_ptr<tAnt::IClock>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterClock(const vexo::dava::ant::iobject_ptr<tAnt::IClock>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetClocks(tAnt::IClockListCallback&) const override { return ERR_NOT_IMPL; }
    tResult GetClock(const tChar*, vexo::dava::ant::iobject_ptr<tAnt::IClock>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult SetMainClock(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetMainClock(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult SetStreamClock(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetStreamClock(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult RegisterSync2RefFactory(
        const vexo::dava::ant::iobject_ptr<tAnt::ISync2RefChannelFactory>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterSync2RefFactory(
        const vexo::dava::ant::iobject_ptr<tAnt::ISync2RefChannelFactory>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult ListSync2RefMethods(tAnt::ISync2RefListCallback&) override { return ERR_NOT_IMPL; }
    tResult GetSync2RefChannel(vexo::dava::ant::iobject_ptr<tAnt::ISync2RefChannel>&,
                               const tChar*,
                               const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetSync2RefChannel(vexo::dava::ant::iobject_ptr<tFlash::ISync2RefChannel>&,
                               const tChar*,
                               const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetSync2RefChannel(vexo::dava::ant::iobject_ptr<tGiant::ISync2RefChannel>&,
                               const tChar*,
                               const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }

private:
    // Read by streams on any thread while the test sets it.
    std::atomic<tInt64> m_nTimeNs{0};
};

/// Never empty: tests use the clock at once. Throws std::bad_alloc instead.
inline vexo::dava::ant::object_ptr<cFakeReferenceClock> make_fake_reference_clock()
{
    auto pClock = vexo::dava::ant::make_object_ptr<cFakeReferenceClock>();
    if (!pClock)
    {
        throw std::bad_alloc();
    }
    return pClock;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FAKE_REFERENCE_CLOCK_H
