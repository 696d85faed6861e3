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
// leaves the out arguments as they are, until the test adds a named clock:
//
//     auto pSystem = pClock->AddClock("system", 5000);   // its time, microseconds
//     pClock->SetMainClock("system");
//     pSystem->SetTime(6000);
//
// From then on GetClocks lists the added clocks in name order, and
// SetMainClock/SetStreamClock take the name of an added clock, whose name
// GetMainClock/GetStreamClock then give (an empty text before).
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
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace vexo_streaming_test
{

/// A clock of the fake registry: its name is fixed, its time set by the test.
class cFakeNamedClock
    : public vexo::dava::catwo::object<vexo::services::ant::IReferenceClock::IClock>
{
public:
    cFakeNamedClock(const std::string& strName, tTimeStamp tmTime)
        : m_strName(strName), m_nTime(tmTime)
    {
    }

    void SetTime(tTimeStamp tmTime) { m_nTime.store(tmTime); }

    tResult GetName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strName.c_str());
    }
    tTimeStamp GetTime() const override { return m_nTime.load(); }

private:
    const std::string m_strName;
    std::atomic<tTimeStamp> m_nTime;
};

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

    /// Adds a clock of @p strName at @p tmTime microseconds; a name added
    /// again replaces the clock before.
    vexo::dava::ant::object_ptr<cFakeNamedClock> AddClock(const std::string& strName,
                                                          tTimeStamp tmTime = 0)
    {
        auto pClock = vexo::dava::ant::make_object_ptr<cFakeNamedClock>(strName, tmTime);
        if (!pClock)
        {
            throw std::bad_alloc();
        }
        AddClock(strName, pClock);
        return pClock;
    }
    /// Lists the test's own @p pClock under @p strName, whatever it answers
    /// for its name.
    void AddClock(const std::string& strName,
                  const vexo::dava::ant::object_ptr<tAnt::IClock>& pClock)
    {
        std::lock_guard<std::mutex> oLock(m_oClockMutex);
        m_mapClocks[strName] = pClock;
    }

    tResult RegisterClock(const vexo::dava::ant::iobject_ptr<tAnt::IClock>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterClock(const vexo::dava::ant::iobject_ptr<tAnt::IClock>&) override
    {
        return ERR_NOT_IMPL;
    }
    /// Under the registry's lock, as the clock service does; the first
    /// failing callback ends the walk.
    tResult GetClocks(tAnt::IClockListCallback& oCallback) const override
    {
        std::lock_guard<std::mutex> oLock(m_oClockMutex);
        if (m_mapClocks.empty())
        {
            return ERR_NOT_IMPL;
        }
        for (const auto& oEntry : m_mapClocks)
        {
            const tResult oResult = oCallback.HandleClock(oEntry.second);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }
    tResult GetClock(const tChar*, vexo::dava::ant::iobject_ptr<tAnt::IClock>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult SetMainClock(const tChar* strName) override
    {
        return SelectClock(strName, m_strMainClock);
    }
    tResult GetMainClock(vexo::base::ant::IString&& strName) const override
    {
        return AnswerName(m_strMainClock, strName);
    }
    tResult SetStreamClock(const tChar* strName) override
    {
        return SelectClock(strName, m_strStreamClock);
    }
    tResult GetStreamClock(vexo::base::ant::IString&& strName) const override
    {
        return AnswerName(m_strStreamClock, strName);
    }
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
    tResult SelectClock(const tChar* strName, std::string& strTarget)
    {
        std::lock_guard<std::mutex> oLock(m_oClockMutex);
        if (m_mapClocks.empty())
        {
            return ERR_NOT_IMPL;
        }
        if (strName == nullptr)
        {
            return ERR_POINTER;
        }
        if (m_mapClocks.count(strName) == 0)
        {
            return ERR_NOT_FOUND;
        }
        strTarget = strName;
        return ERR_NOERROR;
    }
    tResult AnswerName(const std::string& strSource, vexo::base::ant::IString& strName) const
    {
        std::lock_guard<std::mutex> oLock(m_oClockMutex);
        if (m_mapClocks.empty())
        {
            return ERR_NOT_IMPL;
        }
        return strName.Set(strSource.c_str());
    }

    // Read by streams on any thread while the test sets it.
    std::atomic<tInt64> m_nTimeNs{0};
    mutable std::mutex m_oClockMutex;
    std::map<std::string, vexo::dava::ant::object_ptr<tAnt::IClock>> m_mapClocks;
    std::string m_strMainClock;
    std::string m_strStreamClock;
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
