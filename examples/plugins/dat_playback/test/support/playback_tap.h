// The reader ends of library sample streams that the playback service's pins
// write into, all into one record in arrival order: each sample's stream,
// time stamp and bytes, and each trigger, so that the order across streams
// shows.
//
//     cPlaybackTap oTap;
//     oTap.Attach("counts", pPin);      // pin -> stream, trigger pipe wired, active
//     ... Play ...
//     oTap.WaitForSamples(3);           // at most 30 s
#ifndef VEXODATPLAYBACK_TEST_SUPPORT_PLAYBACK_TAP_H
#define VEXODATPLAYBACK_TEST_SUPPORT_PLAYBACK_TAP_H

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
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_dat_playback_test
{

// One recorded sample. It owns a copy of the bytes, so it remains usable after the sample's buffer
// has been unlocked and the stream is gone.
struct tTapped
{
    std::string strStream;
    // Nanoseconds; -1 when the sample does not offer the interface that carries a nanosecond time.
    int64_t nTimeNs;
    std::vector<uint8_t> vecBytes;

    // Stream, time and bytes must all match, so comparing two vectors of these also checks the
    // order across streams.
    bool operator==(const tTapped& o) const
    {
        return strStream == o.strStream && nTimeNs == o.nTimeNs && vecBytes == o.vecBytes;
    }
};

// Lets GoogleTest print a readable value when a comparison fails. Four bytes on "counts" at 1000
// ns print as "{counts, 1000, 4 bytes}"; the content itself is not shown.
inline std::ostream& operator<<(std::ostream& oStream, const tTapped& sTapped)
{
    return oStream << "{" << sTapped.strStream << ", " << sTapped.nTimeNs << ", "
                   << sTapped.vecBytes.size() << " bytes}";
}

// Each Attach adds a cEnd, which the stream calls on a trigger; every cEnd writes into the vectors
// and the counter here under the one mutex, which the const getters take as well. The tap must
// outlive the activity on its pins, because the ends hold a reference to it.
class cPlaybackTap
{
public:
    template <typename T>
    using object_ptr = vexo::dava::ant::object_ptr<T>;
    typedef vexo::streaming::ant::ISampleStream ISampleStream;

    cPlaybackTap() = default;
    // Undoes Attach for each pin in reverse: deactivate first, then take the stream out of the
    // pin's trigger pipe, then disconnect.
    ~cPlaybackTap()
    {
        for (auto& pEnd : m_vecEnds)
        {
            pEnd->pPin->SetInactive();
            pEnd->pPin->UnregisterSubItem(
                object_ptr<vexo::streaming::ant::ITriggerPipeItem>(pEnd->pStream));
            pEnd->pPin->Disconnect();
            // The reader end was opened with this cEnd as its sink, so it is released while the
            // cEnd still exists.
            pEnd->pEnd.Reset();
        }
    }
    cPlaybackTap(const cPlaybackTap&) = delete;
    cPlaybackTap& operator=(const cPlaybackTap&) = delete;

    /// Connects @p pPin to a new stream named @p strStream and activates it.
    void Attach(const std::string& strStream, const object_ptr<vexo::streaming::ant::IOutPin>& pPin)
    {
        // Held by unique_ptr because the stream is given the cEnd's address, which must not change
        // when a later Attach makes the vector grow.
        m_vecEnds.push_back(std::make_unique<cEnd>(*this, strStream, pPin));
        cEnd& oEnd = *m_vecEnds.back();
        ISampleStream::IPushReadEventSink* pSink = &oEnd;
        // PushRead with a sink makes the stream call cEnd::Run on a trigger. The reader end is
        // opened before the pin is connected and activated, so it is in place when the first item
        // arrives.
        EXPECT_EQ(
            vexo_streaming_test::code(oEnd.pStream->Open(
                strStream.c_str(), oEnd.pEnd, object_ptr<const vexo::streaming::ant::IStreamType>(),
                pSink, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0)),
            0);
        EXPECT_EQ(vexo_streaming_test::code(vexo::streaming::testing::connect_pin(
                      pPin, object_ptr<ISampleStream>(oEnd.pStream), true)),
                  0);
        EXPECT_EQ(vexo_streaming_test::code(pPin->SetActive()), 0);
    }

    /// Whether @p nCount samples arrived within 30 s.
    bool WaitForSamples(std::size_t nCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // The count is the total over all streams since the tap was made, not since the last call:
        // with 3 samples recorded, waiting for 5 returns after 2 more. The condition is tested
        // before sleeping, so samples that came earlier are enough.
        return m_oArrived.wait_for(oLock, std::chrono::seconds(30),
                                   [&] { return m_vecSamples.size() >= nCount; });
    }

    std::vector<tTapped> Samples() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Returns a copy, so the caller can inspect it while further triggers append to the
        // record.
        return m_vecSamples;
    }
    std::size_t Triggers() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nTriggers;
    }
    /// The meta type names of the stream types that reached @p strStream.
    std::vector<std::string> Types(const std::string& strStream) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecTypes;
        // Kept in arrival order with repeats; a name that was never attached gives an empty list.
        for (const auto& sType : m_vecTypes)
        {
            if (sType.first == strStream)
            {
                vecTypes.push_back(sType.second);
            }
        }
        return vecTypes;
    }

private:
    class cEnd : public ISampleStream::IPushReadEventSink
    {
    public:
        cEnd(cPlaybackTap& oTap, std::string strStreamName,
             object_ptr<vexo::streaming::ant::IOutPin> pOutPin)
            : pPin(std::move(pOutPin)),
              pStream(vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStream>()),
              m_oTap(oTap), m_strStream(std::move(strStreamName))
        {
        }
        virtual ~cEnd() = default;

        // Counts the trigger even if nothing can be read, then drains the stream: one trigger with
        // a type and two samples adds 1 trigger, 1 type and 2 samples.
        tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
        {
            {
                // Held for the whole drain, so what one trigger delivers stays together in the
                // record when another stream triggers on a different thread.
                std::lock_guard<std::mutex> oLock(m_oTap.m_oMutex);
                ++m_oTap.m_nTriggers;
                vexo::streaming::ant::cStreamItem oItem;
                while (pEnd->Read(oItem, 0) == ERR_NOERROR)
                {
                    Record(oItem);
                }
            }
            // Notified after the lock is released, so a woken waiter does not block on it at once.
            m_oTap.m_oArrived.notify_all();
            return ERR_NOERROR;
        }
        tResult Reset() override { return ERR_NOERROR; }

        object_ptr<vexo::streaming::ant::IOutPin> pPin;
        object_ptr<vexo::streaming::flash::cSampleStream> pStream;
        object_ptr<vexo::streaming::ant::ISampleInStream> pEnd;

    private:
        // Called with the tap's mutex held; it must not lock it again, as std::mutex is not
        // recursive.
        void Record(const vexo::streaming::ant::IStreamItem& oItem)
        {
            if (oItem.GetType() == vexo::streaming::ant::IStreamItem::StreamType)
            {
                object_ptr<const vexo::streaming::ant::IStreamType> pType;
                oItem.GetStreamType(pType);
                std::string strMeta;
                if (pType)
                {
                    pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMeta));
                }
                // A missing type is still recorded, with an empty name.
                m_oTap.m_vecTypes.push_back({m_strStream, strMeta});
                return;
            }
            object_ptr<const vexo::streaming::ant::ISample> pSample;
            if (oItem.GetSample(pSample).IsFailed() || !pSample)
            {
                return;
            }
            tTapped sTapped{m_strStream, -1, {}};
            // Converting the pointer asks the sample for the interface with nanosecond times; the
            // result is null if it has none.
            object_ptr<const vexo::streaming::hollow::ISample> pTimed(pSample);
            if (pTimed)
            {
                sTapped.nTimeNs = pTimed->GetTimeNs().nCount;
            }
            vexo::dava::ant::object_ptr_shared_locked<const vexo::streaming::ant::ISampleBuffer>
                pBuffer;
            // If the lock fails the sample is still recorded, with no bytes, and so still counts
            // for WaitForSamples.
            if (pSample->Lock(pBuffer).IsOk())
            {
                const auto* pBytes = static_cast<const uint8_t*>(pBuffer->GetPtr());
                sTapped.vecBytes.assign(pBytes, pBytes + pBuffer->GetSize());
            }
            m_oTap.m_vecSamples.push_back(sTapped);
        }

        cPlaybackTap& m_oTap;
        std::string m_strStream;
    };

    // Guards the samples, the types and the trigger count, but not m_vecEnds, which only Attach
    // and the destructor use.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oArrived;
    std::vector<std::unique_ptr<cEnd>> m_vecEnds;
    std::vector<tTapped> m_vecSamples;
    // Stream name and meta type name of each stream type item.
    std::vector<std::pair<std::string, std::string>> m_vecTypes;
    std::size_t m_nTriggers = 0;
};

} // namespace vexo_dat_playback_test

#endif // VEXODATPLAYBACK_TEST_SUPPORT_PLAYBACK_TAP_H
