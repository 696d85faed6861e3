// What reaches a reader of the log source's pin: the pin "log_messages"
// joined to a stream with one reader end, which copies every sample it gets
// (bytes and sample time), and a trigger item below the stream that records
// every trigger that reaches it. A hook may run for each sample, on the thread that hands it
// over:
//
//     cLogStreamProbe oProbe(*pSource, ISampleStreamAccess::Push);
//     oProbe.SetOnSample([](const tLogSample& s) { ... });
//     ...
//     EXPECT_EQ(oProbe.Messages(), (std::vector<std::string>{"started"}));
#ifndef VEXOLOGMESSAGES_TEST_SUPPORT_LOG_STREAM_PROBE_H
#define VEXOLOGMESSAGES_TEST_SUPPORT_LOG_STREAM_PROBE_H

#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_log_messages_test
{

using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;

/// One sample as the reader got it.
struct tLogSample
{
    // Stays empty when the sample's buffer could not be locked.
    std::vector<std::uint8_t> vecBytes;
    std::int64_t nTimeNs;

    // Meant for integers of up to 8 bytes. The byte at szOffset is the lowest: 06 00 00 00 gives
    // 6, and fe followed by seven ff gives -2 as a signed 64-bit value. A sample too short for the
    // field makes at() throw std::out_of_range rather than read past the end.
    template <typename T>
    T At(std::size_t szOffset) const
    {
        // Little-endian, whatever the host.
        std::uint64_t nBits = 0;
        for (std::size_t szByte = 0; szByte < sizeof(T); ++szByte)
        {
            nBits |= std::uint64_t(vecBytes.at(szOffset + szByte)) << (8 * szByte);
        }
        return static_cast<T>(nBits);
    }
    // This and the next three read the packed header at the offsets of the source's struct
    // description; the header ends at 17.
    std::int64_t Timestamp() const { return At<std::int64_t>(0); }
    std::uint8_t Level() const { return At<std::uint8_t>(8); }
    std::uint32_t MessageSize() const { return At<std::uint32_t>(9); }
    std::uint32_t SourceSize() const { return At<std::uint32_t>(13); }
    /// The text up to its zero byte.
    std::string Message() const { return Text(17); }
    // The message size includes its zero, so the source follows directly: with "hello" it starts
    // at 17 + 6 = 23.
    std::string Source() const { return Text(17 + MessageSize()); }

private:
    std::string Text(std::size_t szOffset) const
    {
        // An offset at or past the end gives an empty text, which also keeps the subtraction below
        // from wrapping around.
        if (szOffset >= vecBytes.size())
        {
            return std::string();
        }
        const char* strStart = reinterpret_cast<const char*>(vecBytes.data()) + szOffset;
        // The search for the zero is limited to the bytes left, so a text without a zero ends with
        // the sample.
        return std::string(strStart, strnlen(strStart, vecBytes.size() - szOffset));
    }
};

// A sample comes from the pin through m_pStream to Run, which passes it to Take; Take stores it,
// wakes the waiters and calls the hook. Samples may arrive on another thread than the one that
// reads them, so m_oMutex guards m_vecSamples. The sink is a private base, so outside code cannot
// call Run or Reset through the probe.
class cLogStreamProbe : private ant::ISampleStream::IPushReadEventSink
{
public:
    typedef std::function<void(const tLogSample&)> tOnSample;

    template <typename SOURCE>
    cLogStreamProbe(SOURCE& oSource, ant::ISampleStreamAccess::tMode eMode)
    {
        // A missing pin is reported as a failed expectation and leaves the probe unwired. The
        // destructor tests the same pointer, so it then has nothing to undo.
        oSource.FindPin("log_messages", m_pPin);
        EXPECT_TRUE(m_pPin) << "no pin log_messages";
        if (!m_pPin)
        {
            return;
        }
        // The conversion to the private base is possible only inside the class. The stream gets a
        // bare pointer to this probe, which is why the destructor must let go of the reader end.
        ant::ISampleStream::IPushReadEventSink* pSink = this;
        EXPECT_EQ(vexo_streaming_test::code(m_pStream->Open(
                      "probe", m_pEnd, object_ptr<const ant::IStreamType>(), pSink, eMode, 0)),
                  0);
        EXPECT_EQ(
            vexo_streaming_test::code(m_pPin->Connect(object_ptr<ant::ISampleStream>(m_pStream))),
            0);
        // As a graph wires it: the pin's trigger runs the stream, which
        // flushes to the reader and then runs what lies below it.
        object_ptr<ant::ITriggerPipeSource> pPinTriggers(m_pPin);
        // A pin that offers no trigger interface fails the test here, but the rest of the wiring
        // still goes on.
        EXPECT_TRUE(pPinTriggers) << "the pin runs no items";
        if (pPinTriggers)
        {
            EXPECT_EQ(
                vexo_streaming_test::code(pPinTriggers->RegisterSubItem(
                    object_ptr<ant::ITriggerPipeItem>(m_pStream), ant::ITriggerPipeSource::Normal)),
                0);
        }
        // Placed below the stream, so the recorder sees the triggers that the stream passes on,
        // not those of the pin directly.
        EXPECT_EQ(vexo_streaming_test::code(m_pStream->RegisterSubItem(
                      vexo_streaming_test::as_item(m_pTrigger), ant::ITriggerPipeSource::Normal)),
                  0);
    }

    virtual ~cLogStreamProbe()
    {
        if (!m_pPin)
        {
            return;
        }
        // The wiring is undone from the bottom up: first the recorder, then the stream's place
        // below the pin, then the connection.
        m_pStream->UnregisterSubItem(vexo_streaming_test::as_item(m_pTrigger));
        object_ptr<ant::ITriggerPipeSource> pPinTriggers(m_pPin);
        if (pPinTriggers)
        {
            pPinTriggers->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pStream));
        }
        m_pPin->Disconnect();
        // Released by hand because members die in reverse order of declaration: left to that, the
        // reader end would outlive the mutex, the samples and the hook that Run uses.
        m_pEnd.Reset();
    }

    // A copy would not be the sink that the stream calls.
    cLogStreamProbe(const cLogStreamProbe&) = delete;
    cLogStreamProbe& operator=(const cLogStreamProbe&) = delete;

    /// Set before anything is logged.
    void SetOnSample(tOnSample fnOnSample) { m_fnOnSample = std::move(fnOnSample); }

    const object_ptr<ant::IPin>& Pin() const { return m_pPin; }

    // Returns a copy made under the lock, so a caller can go through it while new samples arrive.
    std::vector<tLogSample> Samples() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecSamples;
    }

    /// The samples whose source text is @p strSource, in order.
    std::vector<tLogSample> SamplesFrom(const std::string& strSource) const
    {
        std::vector<tLogSample> vecFrom;
        // Works on the copy, so the lock is not held while the texts are compared.
        for (const tLogSample& sSample : Samples())
        {
            if (sSample.Source() == strSource)
            {
                vecFrom.push_back(sSample);
            }
        }
        return vecFrom;
    }

    std::vector<std::string> MessagesFrom(const std::string& strSource) const
    {
        std::vector<std::string> vecMessages;
        for (const tLogSample& sSample : SamplesFrom(strSource))
        {
            vecMessages.push_back(sSample.Message());
        }
        return vecMessages;
    }

    /// Waits up to 30 s for @p szCount samples from @p strSource.
    bool WaitFor(const std::string& strSource, std::size_t szCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // Counts again from zero at each wake-up, over all samples so far, so samples that came
        // before the call count too. It reads m_vecSamples directly because the lock is already
        // held here, and Samples() would take the same non-recursive mutex a second time. Returns
        // false when the time runs out first.
        return m_oAdded.wait_for(oLock, std::chrono::seconds(30),
                                 [&]
                                 {
                                     std::size_t szFound = 0;
                                     for (const tLogSample& sSample : m_vecSamples)
                                     {
                                         szFound += sSample.Source() == strSource ? 1 : 0;
                                     }
                                     return szFound >= szCount;
                                 });
    }

    /// The trigger times below the pin, in nanoseconds.
    std::vector<std::int64_t> Triggers() const
    {
        std::vector<std::int64_t> vecTimes;
        for (const auto& sRecord : m_oJournal.Records())
        {
            vecTimes.push_back(sRecord.nTime);
        }
        return vecTimes;
    }

private:
    // Serves both ways a sample can arrive: with data, the pointer is the stream item itself;
    // without, the call only says that something is there to read.
    tResult Run(tTimeStamp, tActivationType, const tVoid* pvData, tSize) override
    {
        if (pvData != nullptr)
        {
            Take(*static_cast<const ant::IStreamItem*>(pvData));
            return ERR_NOERROR;
        }
        vexo::streaming::ant::cStreamItem oItem;
        // Reads until the first result other than ERR_NOERROR, since one call may stand for
        // several items. The end is null until Open has filled it and again once the destructor
        // has reset it.
        while (m_pEnd && m_pEnd->Read(oItem, 0) == ERR_NOERROR)
        {
            Take(oItem);
        }
        return ERR_NOERROR;
    }

    // Keeps the samples collected so far.
    tResult Reset() override { return ERR_NOERROR; }

    void Take(const ant::IStreamItem& oItem)
    {
        object_ptr<const ant::ISample> pSample;
        // Items of other kinds pass without a record. The order counts: GetSample must have run
        // before pSample is tested.
        if (oItem.GetType() != ant::IStreamItem::Sample || oItem.GetSample(pSample).IsFailed() ||
            !pSample)
        {
            return;
        }
        // The time is taken before the buffer is locked, so a sample whose lock fails is still
        // recorded, with its time and no bytes.
        tLogSample sSample{{}, vexo::streaming::giant::get_sample_time(*pSample).nCount};
        vexo::dava::ant::object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
        if (pSample->Lock(pBuffer).IsOk() && pBuffer)
        {
            const auto* pData = static_cast<const std::uint8_t*>(pBuffer->GetPtr());
            // Copied while the buffer is locked, as the pointer is not to be used after that.
            sSample.vecBytes.assign(pData, pData + pBuffer->GetSize());
        }
        {
            // The lock ends with this block, before the hook runs. A hook may therefore call
            // Samples() or log an entry that leads back into Take on the same thread; with the
            // mutex still held, either would block forever.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecSamples.push_back(sSample);
        }
        m_oAdded.notify_all();
        // Runs after the sample is stored, so the hook already finds it in Samples().
        if (m_fnOnSample)
        {
            m_fnOnSample(sSample);
        }
    }

    object_ptr<ant::IPin> m_pPin;
    object_ptr<vexo::streaming::flash::cSampleStream> m_pStream =
        vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStream>("log_stream");
    object_ptr<ant::ISampleInStream> m_pEnd;
    // Declared before the trigger item, which is built with its address, and therefore also
    // destroyed after the probe's own reference to that item.
    vexo_streaming_test::cRunJournal m_oJournal;
    object_ptr<vexo_streaming_test::cRecordingTriggerItemNs> m_pTrigger =
        vexo_streaming_test::make_recording_item_ns("trigger", &m_oJournal);
    tOnSample m_fnOnSample;
    // Mutable, like the condition variable, because the const readers lock and wait too.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oAdded;
    std::vector<tLogSample> m_vecSamples;
};

} // namespace vexo_log_messages_test

#endif // VEXOLOGMESSAGES_TEST_SUPPORT_LOG_STREAM_PROBE_H
