// A reference clock for the tests and fuzz targets of the IPC sample
// source: the fake reference clock of the streaming tests with sync channels
// of the default method, which note every (reference, sender) pair they map.
//
//     auto pClock = vexo::dava::ant::make_object_ptr<cSyncClock>();
//     oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
//     pClock->Channels()[0]->Calls();
#ifndef VEXOIPCSDK_TEST_SYNC_CLOCK_H
#define VEXOIPCSDK_TEST_SYNC_CLOCK_H

#include "support/fake_reference_clock.h"

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace vexoipcsdk_test
{

namespace dava = vexo::dava;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

/// A channel that notes each (reference, sender) pair it maps and answers
/// reference + 2 × sender.
class cNotingSyncChannel
    : public dava::catwo::object<vexo::services::giant::IReferenceClock::ISync2RefChannel>
{
public:
    tTimeStamp Sync2RefTime(tTimeStamp tmDeviceTime) override { return tmDeviceTime; }
    tTimeStamp Sync2RefTime(tTimeStamp tmStreamTime, tTimeStamp tmDeviceTime) override
    {
        return wrapped(tmStreamTime, tmDeviceTime);
    }
    tNanoSeconds Sync2RefTime(tNanoSeconds tmDeviceTime) override { return tmDeviceTime; }
    tNanoSeconds Sync2RefTime(tNanoSeconds tmStreamTime, tNanoSeconds tmDeviceTime) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.emplace_back(tmStreamTime.nCount, tmDeviceTime.nCount);
        return tNanoSeconds(wrapped(tmStreamTime.nCount, tmDeviceTime.nCount));
    }
    tVoid SyncReset() override {}

    /// Reference + 2 × sender, wrapping: times come from outside.
    static std::int64_t wrapped(std::int64_t nReference, std::int64_t nSender)
    {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(nReference) +
                                         2 * static_cast<std::uint64_t>(nSender));
    }

    std::vector<std::pair<std::int64_t, std::int64_t>> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_vecCalls;
};

/// The fake reference clock with sync channels of the default method; it
/// keeps every channel it made, or refuses, from a given request on, with
/// a result the test sets.
class cSyncClock : public vexo_streaming_test::cFakeReferenceClock
{
public:
    using vexo_streaming_test::cFakeReferenceClock::GetSync2RefChannel;

    tResult GetSync2RefChannel(dava::ant::iobject_ptr<tGiant::ISync2RefChannel>& pChannel, const tChar* strName,
                               const tChar* strMethod) const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (strName != nullptr || strMethod != nullptr)
        {
            return ERR_INVALID_ARG;
        }
        if (m_nRefusal.IsFailed() && m_nCalls++ >= m_nRefuseFrom)
        {
            return m_nRefusal;
        }
        auto pNew = dava::ant::make_object_ptr<cNotingSyncChannel>();
        m_vecChannels.push_back(pNew);
        return pChannel.Reset(dava::ant::object_ptr<tGiant::ISync2RefChannel>(pNew));
    }

    /// Refuses every request from the one after the first @p nGranted.
    void Refuse(tResult nResult, std::size_t nGranted = 0)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nRefusal = nResult;
        m_nRefuseFrom = nGranted;
        m_nCalls = 0;
    }
    std::vector<dava::ant::object_ptr<cNotingSyncChannel>> Channels() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecChannels;
    }

private:
    mutable std::mutex m_oMutex;
    tResult m_nRefusal = ERR_NOERROR;
    std::size_t m_nRefuseFrom = 0;
    mutable std::size_t m_nCalls = 0;
    mutable std::vector<dava::ant::object_ptr<cNotingSyncChannel>> m_vecChannels;
};

} // namespace vexoipcsdk_test

#endif // VEXOIPCSDK_TEST_SYNC_CLOCK_H
