// What the tests of the IPC sample source share: a reference clock whose
// sync channels note their calls, a probe that joins an output pin of the
// source to a sample stream with one reader and notes what arrives there,
// and messages fed to the source from bytes.
//
//     cSyncClockRuntime oRuntime;              // fake runtime with the clock
//     auto pSource = make_object_ptr<cIPCSampleSource>();
//     request_pin(*pSource, "a");
//     cPinProbe oProbe(*pSource, "a");          // before state 3
//     pSource->SetState(State_Running);
//     feed(*pSource, {welcome, sample, trigger});
//     oProbe.Lines();   // "type vexo/default", "sample 1000 xy"
//     oProbe.TriggerTimes();
#ifndef VEXOIPCSDK_TEST_SOURCE_TEST_SUPPORT_H
#define VEXOIPCSDK_TEST_SOURCE_TEST_SUPPORT_H

#include "protocol_test_support.h"
#include "sync_clock.h"

#include "support/byte_input_stream.h"
#include "support/fake_runtime.h"
#include "support/recording_trigger_item.h"

#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vexoipcsdk_test
{

using vexo::ipc::ant::detail::cIPCSampleSource;

/// A fake runtime installed for the test, with the clock registered unless
/// told otherwise.
class cSyncClockRuntime
{
public:
    explicit cSyncClockRuntime(bool bWithClock = true)
    {
        if (bWithClock)
        {
            m_oRuntime.AddObject(m_pClock, "reference_clock.service.vexo.cid");
        }
    }
    cSyncClock& Clock() { return *m_pClock; }
    vexo_streaming_test::cFakeRuntime& Runtime() { return m_oRuntime; }

private:
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    dava::ant::object_ptr<cSyncClock> m_pClock = dava::ant::make_object_ptr<cSyncClock>();
};

inline dava::ant::object_ptr<const streaming::ant::IStreamType> stream_type(const char* strMetaType)
{
    return dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
}

/// RequestPin with @p pType (none by default); the pin is kept by the source.
inline tResult request_pin(cIPCSampleSource& oSource, const char* strName,
                           const dava::ant::object_ptr<const streaming::ant::IStreamType>& pType = {})
{
    dava::ant::object_ptr<streaming::ant::IOutPin> pPin;
    return oSource.RequestPin(strName, pType, pPin);
}

/// Every message of @p vecMessages, read one after the other from one byte
/// stream: the results in order.
inline std::vector<tResult> feed(cIPCSampleSource& oSource, const std::vector<Bytes>& vecMessages)
{
    Bytes vecAll;
    for (const Bytes& vecMessage : vecMessages)
    {
        vecAll.insert(vecAll.end(), vecMessage.begin(), vecMessage.end());
    }
    auto pInput = dava::ant::make_object_ptr<vexo_ipc_test::cByteInputStream>(vecAll);
    std::vector<tResult> vecResults;
    for (size_t n = 0; n < vecMessages.size(); ++n)
    {
        vecResults.push_back(oSource.ReadMessage(*pInput));
    }
    return vecResults;
}

/// Whether every result of @p vecResults is a success; the first failure's
/// text otherwise.
inline ::testing::AssertionResult all_ok(const std::vector<tResult>& vecResults)
{
    for (size_t n = 0; n < vecResults.size(); ++n)
    {
        if (vecResults[n].IsFailed())
        {
            return ::testing::AssertionFailure() << "message " << n << ": " << vecResults[n].GetDescription();
        }
    }
    return ::testing::AssertionSuccess();
}

/// Joins the source's output pin @p strName to a sample stream with one
/// push reader, as a streaming graph does, and notes in order what reaches
/// the reader ("type <meta type>", "sample <time ns> <bytes as text>") and
/// the times of the triggers that run below the stream.
class cPinProbe : private streaming::ant::ISampleStream::IPushReadEventSink
{
public:
    cPinProbe(cIPCSampleSource& oSource, const char* strPin) : m_strPin(strPin)
    {
        EXPECT_EQ(oSource.FindPin(strPin, m_pPin), ERR_NOERROR) << strPin;
        if (!m_pPin)
        {
            return;
        }
        streaming::ant::ISampleStream::IPushReadEventSink* pSink = this;
        EXPECT_EQ(m_pStream->Open("probe", m_pEnd, dava::ant::object_ptr<const streaming::ant::IStreamType>(), pSink,
                                  streaming::ant::ISampleStreamAccess::Push, 0),
                  ERR_NOERROR);
        dava::ant::object_ptr<streaming::ant::ITriggerPipeSource> pPinTriggers(m_pPin);
        EXPECT_TRUE(pPinTriggers);
        if (pPinTriggers)
        {
            EXPECT_EQ(pPinTriggers->RegisterSubItem(dava::ant::object_ptr<streaming::ant::ITriggerPipeItem>(m_pStream),
                                                    streaming::ant::ITriggerPipeSource::Normal),
                      ERR_NOERROR);
        }
        EXPECT_EQ(m_pStream->RegisterSubItem(vexo_streaming_test::as_item(m_pTrigger),
                                             streaming::ant::ITriggerPipeSource::Normal),
                  ERR_NOERROR);
        EXPECT_EQ(m_pPin->Connect(dava::ant::object_ptr<streaming::ant::ISampleStream>(m_pStream)), ERR_NOERROR);
    }

    /// Leaves the pin as it was; the source must not stream any more.
    virtual ~cPinProbe()
    {
        if (!m_pPin)
        {
            return;
        }
        m_pStream->UnregisterSubItem(vexo_streaming_test::as_item(m_pTrigger));
        dava::ant::object_ptr<streaming::ant::ITriggerPipeSource> pPinTriggers(m_pPin);
        if (pPinTriggers)
        {
            pPinTriggers->UnregisterSubItem(dava::ant::object_ptr<streaming::ant::ITriggerPipeItem>(m_pStream));
        }
        m_pPin->Disconnect();
        m_pEnd.Reset();
    }

    cPinProbe(const cPinProbe&) = delete;
    cPinProbe& operator=(const cPinProbe&) = delete;

    const dava::ant::object_ptr<streaming::ant::IPin>& Pin() const { return m_pPin; }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }
    /// The times of the triggers that ran below the stream, in nanoseconds.
    std::vector<int64_t> TriggerTimes() const
    {
        std::vector<int64_t> vecTimes;
        for (const vexo_streaming_test::tRunRecord& sRecord : m_oJournal.Records())
        {
            vecTimes.push_back(sRecord.bNanoseconds ? sRecord.nTime : sRecord.nTime * 1000);
        }
        return vecTimes;
    }
    /// The stream types that arrived, in order.
    std::vector<dava::ant::object_ptr<const streaming::ant::IStreamType>> Types() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTypes;
    }
    size_t SampleCount() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nSamples;
    }
    /// Waits up to 30 s for @p nCount samples.
    bool WaitForSamples(size_t nCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oAdded.wait_for(oLock, std::chrono::seconds(30), [&] { return m_nSamples >= nCount; });
    }
    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.clear();
        m_oJournal.Clear();
    }

private:
    tResult Run(tTimeStamp, tActivationType, const tVoid* pvData, tSize) override
    {
        if (pvData != nullptr)
        {
            Take(*static_cast<const streaming::ant::IStreamItem*>(pvData));
        }
        return ERR_NOERROR;
    }
    tResult Reset() override { return ERR_NOERROR; }

    void Take(const streaming::ant::IStreamItem& oItem)
    {
        if (oItem.GetType() == streaming::ant::IStreamItem::StreamType)
        {
            dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
            if (oItem.GetStreamType(pType).IsOk() && pType)
            {
                Note("type " + meta_type_name(*pType));
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecTypes.push_back(pType);
            }
            return;
        }
        dava::ant::object_ptr<const streaming::ant::ISample> pSample;
        if (oItem.GetType() != streaming::ant::IStreamItem::Sample || oItem.GetSample(pSample).IsFailed() || !pSample)
        {
            return;
        }
        std::string strData;
        dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pBuffer;
        if (pSample->Lock(pBuffer).IsOk() && pBuffer)
        {
            const char* pData = static_cast<const char*>(pBuffer->GetPtr());
            strData.assign(pData, pBuffer->GetSize());
        }
        const int64_t nTime = streaming::giant::get_sample_time(*pSample).nCount;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecLines.push_back("sample " + std::to_string(nTime) + " " + strData);
            ++m_nSamples;
        }
        m_oAdded.notify_all();
    }

    void Note(const std::string& strLine)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.push_back(strLine);
    }

    std::string m_strPin;
    dava::ant::object_ptr<streaming::ant::IPin> m_pPin;
    dava::ant::object_ptr<streaming::flash::cSampleStream> m_pStream =
        dava::ant::make_object_ptr<streaming::flash::cSampleStream>("probe_stream");
    dava::ant::object_ptr<streaming::ant::ISampleInStream> m_pEnd;
    vexo_streaming_test::cRunJournal m_oJournal;
    dava::ant::object_ptr<vexo_streaming_test::cRecordingTriggerItemNs> m_pTrigger =
        vexo_streaming_test::make_recording_item_ns("trigger", &m_oJournal);
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oAdded;
    std::vector<std::string> m_vecLines;
    std::vector<dava::ant::object_ptr<const streaming::ant::IStreamType>> m_vecTypes;
    size_t m_nSamples = 0;
};

} // namespace vexoipcsdk_test

#endif // VEXOIPCSDK_TEST_SOURCE_TEST_SUPPORT_H
