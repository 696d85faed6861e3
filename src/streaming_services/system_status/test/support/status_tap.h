// What reaches the reader end of a library sample stream that the system
// status source's pin writes into: the stream types, every sample's time
// stamp and bytes, and the time of every trigger that the stream passes on.
//
//     cStatusTap oTap(pPin);            // pin -> stream, trigger pipe wired
//     pKernel->FireTimers();
//     oTap.Samples()[0].vecBytes;       // the 96 bytes of the first sample
//     oTap.WaitForSamples(2);           // real timers: at most 30 s
#ifndef VEXOSYSTEMSTATUS_TEST_SUPPORT_STATUS_TAP_H
#define VEXOSYSTEMSTATUS_TEST_SUPPORT_STATUS_TAP_H

#include "support/result_code.h"

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/testing/connect_pins.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vexo_system_status_test
{

// Holds one sample as the sink copied it. nTimeNs stays -1 when the sample does not offer a time
// in nanoseconds, and vecBytes stays empty when its buffer could not be locked, so neither failure
// drops the sample from the count.
struct tTappedSample
{
    std::int64_t nTimeNs;
    std::vector<std::uint8_t> vecBytes;
};

// Set it up before the source starts streaming, or the first items may be missed, and let it go
// before the pin's owner. The stream calls the nested sink on the thread that triggers, while the
// test reads copies under the sink's mutex.
class cStatusTap
{
public:
    template <typename T>
    using object_ptr = vexo::dava::ant::object_ptr<T>;
    typedef vexo::streaming::ant::ISampleStream ISampleStream;

    // The given pin must offer IOutPin, because m_pPin is used here and in the destructor without
    // a check.
    explicit cStatusTap(const object_ptr<vexo::streaming::ant::IPin>& pPin)
        : m_pPin(pPin),
          m_pStream(vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStream>())
    {
        ISampleStream::IPushReadEventSink* pSink = &m_oSink;
        EXPECT_EQ(vexo_streaming_test::code(m_pStream->Open(
                      "tap", m_pEnd, object_ptr<const vexo::streaming::ant::IStreamType>(), pSink,
                      vexo::streaming::ant::ISampleStreamAccess::PushRead, 0)),
                  0);
        // Run reads through this pointer, so it has to be set before the pin is connected and a
        // trigger can arrive.
        m_oSink.m_pEnd = m_pEnd.Get();
        EXPECT_EQ(vexo_streaming_test::code(vexo::streaming::testing::connect_pin(
                      m_pPin, object_ptr<ISampleStream>(m_pStream), true)),
                  0);
    }

    // The stream leaves the pin's trigger pipe first, so that no new trigger is passed on while
    // the connection is taken down.
    ~cStatusTap()
    {
        m_pPin->UnregisterSubItem(object_ptr<vexo::streaming::ant::ITriggerPipeItem>(m_pStream));
        m_pPin->Disconnect();
        // Members die in reverse order, m_oSink before m_pEnd. Releasing the reader end here gives
        // it up while the sink it was opened with still exists.
        m_pEnd.Reset();
    }

    // The stream was opened with the address of m_oSink; a copy would have a sink that no stream
    // calls.
    cStatusTap(const cStatusTap&) = delete;
    cStatusTap& operator=(const cStatusTap&) = delete;

    /// Whether @p nCount samples arrived within 30 s.
    bool WaitForSamples(std::size_t nCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oSink.m_oMutex);
        // The condition is tested before the first wait, so samples that came earlier count too,
        // and the mutex is free while waiting, so Run can add more.
        return m_oSink.m_oArrived.wait_for(oLock, std::chrono::seconds(30),
                                           [&] { return m_oSink.m_vecSamples.size() >= nCount; });
    }

    // Returns a copy made under the lock, which stays unchanged when later ticks add samples.
    std::vector<tTappedSample> Samples() const
    {
        std::lock_guard<std::mutex> oLock(m_oSink.m_oMutex);
        return m_oSink.m_vecSamples;
    }
    /// Microseconds, as the stream hands them to its readers.
    std::vector<std::int64_t> TriggerTimes() const
    {
        std::lock_guard<std::mutex> oLock(m_oSink.m_oMutex);
        return m_oSink.m_vecTriggers;
    }
    std::vector<object_ptr<const vexo::streaming::ant::IStreamType>> Types() const
    {
        std::lock_guard<std::mutex> oLock(m_oSink.m_oMutex);
        return m_oSink.m_vecTypes;
    }

private:
    class cSink : public ISampleStream::IPushReadEventSink
    {
    public:
        virtual ~cSink() = default;

        // One call stores one trigger time and then reads until the stream has no further item. A
        // first trigger with a type and a sample queued thus adds one entry to each of the three
        // lists.
        tResult Run(tTimeStamp tmTime, tActivationType, const tVoid*, tSize) override
        {
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecTriggers.push_back(tmTime);
                vexo::streaming::ant::cStreamItem oItem;
                while (m_pEnd->Read(oItem, 0) == ERR_NOERROR)
                {
                    Record(oItem);
                }
            }
            // Notified after the lock's block has ended, so a woken WaitForSamples can take the
            // mutex at once.
            m_oArrived.notify_all();
            return ERR_NOERROR;
        }
        tResult Reset() override { return ERR_NOERROR; }

        // Called by Run with m_oMutex held; it must not lock the mutex again, which is not
        // recursive.
        void Record(const vexo::streaming::ant::IStreamItem& oItem)
        {
            if (oItem.GetType() == vexo::streaming::ant::IStreamItem::StreamType)
            {
                object_ptr<const vexo::streaming::ant::IStreamType> pType;
                oItem.GetStreamType(pType);
                m_vecTypes.push_back(pType);
                return;
            }
            object_ptr<const vexo::streaming::ant::ISample> pSample;
            if (oItem.GetSample(pSample).IsFailed() || !pSample)
            {
                return;
            }
            tTappedSample sTapped{-1, {}};
            // The converted pointer is empty if the sample lacks the nanosecond interface, hence
            // the check that follows.
            object_ptr<const vexo::streaming::hollow::ISample> pTimed(pSample);
            if (pTimed)
            {
                sTapped.nTimeNs = pTimed->GetTimeNs().nCount;
            }
            vexo::dava::ant::object_ptr_shared_locked<const vexo::streaming::ant::ISampleBuffer>
                pBuffer;
            if (pSample->Lock(pBuffer).IsOk())
            {
                const auto* pBytes = static_cast<const std::uint8_t*>(pBuffer->GetPtr());
                // The bytes are copied because the read lock ends with pBuffer at the end of this
                // call.
                sTapped.vecBytes.assign(pBytes, pBytes + pBuffer->GetSize());
            }
            m_vecSamples.push_back(sTapped);
        }

        // Not owned: cStatusTap::m_pEnd keeps the object alive.
        const vexo::streaming::ant::ISampleInStream* m_pEnd = nullptr;
        // Mutable because the const methods of the tap lock and wait through a const sink.
        mutable std::mutex m_oMutex;
        mutable std::condition_variable m_oArrived;
        std::vector<std::int64_t> m_vecTriggers;
        std::vector<tTappedSample> m_vecSamples;
        std::vector<object_ptr<const vexo::streaming::ant::IStreamType>> m_vecTypes;
    };

    object_ptr<vexo::streaming::ant::IOutPin> m_pPin;
    object_ptr<vexo::streaming::flash::cSampleStream> m_pStream;
    object_ptr<vexo::streaming::ant::ISampleInStream> m_pEnd;
    cSink m_oSink;
};

} // namespace vexo_system_status_test

#endif // VEXOSYSTEMSTATUS_TEST_SUPPORT_STATUS_TAP_H
