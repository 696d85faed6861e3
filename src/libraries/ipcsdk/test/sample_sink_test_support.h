// What the tests of the IPC sample sink share: a concrete sink over the
// fake transport sink with its transmit steps open to the test, a stream
// that feeds one of its pins through a writer, and the lines that a reader
// decodes from a client's messages.
//
//     cSinkRig oRig;                          // runtime with the fake kernel
//     auto& oFeed = oRig.Feed("video");       // pin "video" on its own stream
//     oFeed.Type(plain_type("vexo/default")); oFeed.Sample(...); oFeed.Trigger();
//     oRig.Drain();                           // transmits on the test's thread
//     decode(pClient->Messages());            // {"welcome", ..., "trigger 0"}
#ifndef VEXOIPCSDK_TEST_SAMPLE_SINK_TEST_SUPPORT_H
#define VEXOIPCSDK_TEST_SAMPLE_SINK_TEST_SUPPORT_H

#include "protocol_test_support.h"

#include "support/byte_input_stream.h"
#include "support/fake_ipc_sink.h"
#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/recording_client.h"

#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace vexoipcsdk_test
{

typedef streaming::ant::IStreamingService tService;

/// A sink over the fake transport; steps down to 0 when it goes.
class cTestSink : public vexo::ipc::ant::detail::cIPCSampleSink
{
public:
    cTestSink() { SetName("sink"); }
    ~cTestSink() override { SetState(State_Shutdown); }

    vexo::ipc::ant::IIPCSink& GetSink() override { return m_oTransport; }

    /// The next message that grows beyond @p szBytes throws from the write
    /// that would pass them, as a serializer fails half-way through.
    void BreakNextMessageAfter(std::size_t szBytes) { m_szBreakAfter = szBytes; }
    /// How many bytes the broken message had when it threw; 0 before.
    std::size_t BrokenAt() const { return m_szBrokenAt; }

    tResult OpenMessage() override
    {
        m_szMessageBytes = 0;
        return cIPCSampleSink::OpenMessage();
    }
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        const std::size_t szBreakAfter = m_szBreakAfter;
        if (szBreakAfter != 0 && m_szMessageBytes + szSize > szBreakAfter)
        {
            m_szBreakAfter = 0;
            m_szBrokenAt = m_szMessageBytes;
            throw std::runtime_error("the serializer broke");
        }
        m_szMessageBytes += szSize;
        return cIPCSampleSink::Write(pData, szSize, pWritten);
    }

    using cIPCSampleSink::ConfigureBacklogWatch;
    using cIPCSampleSink::GetQueueSize;
    using cIPCSampleSink::TransmitItems;
    using cIPCSampleSink::TransmitSample;
    using cIPCSampleSink::TransmitTrigger;
    using cIPCSampleSink::TransmitType;

    vexo_ipc_test::cFakeIPCSink m_oTransport;

private:
    std::atomic<std::size_t> m_szBreakAfter{0};
    std::atomic<std::size_t> m_szBrokenAt{0};
    std::size_t m_szMessageBytes = 0;
};

inline dava::ant::object_ptr<const streaming::ant::IStreamType> plain_type(const char* strMetaType)
{
    return dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
}

/// A sample that never got a buffer: its serializer writes the sample's
/// head and then throws, since the buffer refuses its lock.
inline dava::ant::object_ptr<const streaming::ant::ISample> sample_without_buffer(int64_t nTimeNs)
{
    dava::ant::object_ptr<streaming::ant::ISample> pSample;
    if (streaming::ant::alloc_sample(pSample).IsFailed() || !pSample)
    {
        throw std::runtime_error("no sample");
    }
    streaming::giant::set_sample_time(*pSample, base::flash::tNanoSeconds(nTimeNs));
    return dava::ant::object_ptr<const streaming::ant::ISample>(pSample);
}

/// A client as the registry takes it.
template <typename T>
dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream>
as_client(const dava::ant::object_ptr<T>& pClient)
{
    return dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream>(pClient);
}

typedef dava::ant::object_ptr<const streaming::ant::IStreamType> tTypePtr;

/// One stream that feeds one pin of the sink through a writer.
class cFeed
{
public:
    explicit cFeed(const dava::ant::object_ptr<streaming::ant::IInPin>& pPin)
        : m_pPin(pPin),
          m_pStream(dava::ant::make_object_ptr<streaming::flash::cSampleStream>("feed"))
    {
        // Connecting starts the pin's reader on the stream.
        if (m_pPin->Connect(dava::ant::object_ptr<streaming::ant::ISampleStream>(m_pStream))
                .IsFailed() ||
            m_oWriter.BeginStreaming(*m_pStream).IsFailed())
        {
            throw std::runtime_error("the feed does not stream");
        }
    }
    ~cFeed()
    {
        m_oWriter.EndStreaming();
        m_pPin->Disconnect();
    }

    cFeed(const cFeed&) = delete;
    cFeed& operator=(const cFeed&) = delete;

    void Type(const dava::ant::object_ptr<const streaming::ant::IStreamType>& pType)
    {
        ASSERT_EQ(m_oWriter.ChangeType(pType), ERR_NOERROR);
        ASSERT_EQ(m_oWriter.Flush(), ERR_NOERROR);
    }
    void Sample(const dava::ant::object_ptr<const streaming::ant::ISample>& pSample)
    {
        ASSERT_EQ(m_oWriter.Write(pSample), ERR_NOERROR);
        ASSERT_EQ(m_oWriter.Flush(), ERR_NOERROR);
    }
    void Sample(int64_t nTimeNs, const std::string& strData)
    {
        Sample(dava::ant::object_ptr<const streaming::ant::ISample>(
            make_sample({nTimeNs, 0, 0, Bytes(strData.begin(), strData.end()), {}})));
    }
    /// The pin's trigger pipe runs, as a trigger from the graph would.
    void Trigger()
    {
        base::ant::IRunnable* pRunnable = dava::ant::dava_cast<base::ant::IRunnable*>(m_pPin.Get());
        ASSERT_NE(pRunnable, nullptr);
        ASSERT_EQ(pRunnable->Run(0, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    }

    const dava::ant::object_ptr<streaming::ant::IInPin>& Pin() const { return m_pPin; }

private:
    dava::ant::object_ptr<streaming::ant::IInPin> m_pPin;
    dava::ant::object_ptr<streaming::flash::cSampleStream> m_pStream;
    streaming::flash::cSampleWriter m_oWriter;
};

/// A sink in a runtime whose kernel makes the transmit thread.
class cSinkRig
{
public:
    cSinkRig() { m_oRuntime.AddObject(m_pKernel, "kernel"); }
    ~cSinkRig()
    {
        m_lstFeeds.clear();
        m_pSink.Reset();
    }

    cTestSink& Sink() { return *m_pSink; }

    /// A new pin of the sink; fails the test when the sink refuses it.
    dava::ant::object_ptr<streaming::ant::IInPin> Pin(const char* strName,
                                                      const tTypePtr& pType = tTypePtr())
    {
        dava::ant::object_ptr<streaming::ant::IInPin> pPin;
        const tResult nResult = m_pSink->RequestPin(strName, pType, pPin);
        EXPECT_EQ(nResult, ERR_NOERROR) << nResult.GetDescription();
        return pPin;
    }
    /// A new pin with a stream that feeds it.
    cFeed& Feed(const char* strName, const tTypePtr& pType = tTypePtr())
    {
        m_lstFeeds.emplace_back(new cFeed(Pin(strName, pType)));
        return *m_lstFeeds.back();
    }

    dava::ant::object_ptr<vexo_ipc_test::cRecordingClient> Client()
    {
        auto pClient = dava::ant::make_object_ptr<vexo_ipc_test::cRecordingClient>();
        EXPECT_EQ(m_pSink->AddClient(as_client(pClient)), ERR_NOERROR);
        return pClient;
    }

    /// Transmits on the test's thread until the queue is empty.
    void Drain()
    {
        while (m_pSink->GetQueueSize() > 0)
        {
            m_pSink->TransmitItems();
        }
    }

    vexo_systemsdk_test::cFakeKernel& Kernel() { return *m_pKernel; }

private:
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    dava::ant::object_ptr<vexo_systemsdk_test::cFakeKernel> m_pKernel =
        dava::ant::make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    dava::ant::object_ptr<cTestSink> m_pSink = dava::ant::make_object_ptr<cTestSink>();
    std::list<std::unique_ptr<cFeed>> m_lstFeeds;
};

/// What one reader decodes from @p vecMessages, read in order as one
/// connection; a message that fails or leaves bytes unread adds a line
/// "failed <n>: <text>" or "unread <n>".
inline std::vector<std::string> decode(const std::vector<vexo_ipc_test::tBytes>& vecMessages)
{
    cNotingReceiver oReceiver;
    vexo::ipc::ant::detail::cMessageReader oReader(oReceiver);
    std::vector<std::string> vecProblems;
    for (std::size_t nMessage = 0; nMessage < vecMessages.size(); ++nMessage)
    {
        auto pInput =
            dava::ant::make_object_ptr<vexo_ipc_test::cByteInputStream>(vecMessages[nMessage]);
        const tResult nResult = oReader.ReadMessage(*pInput);
        if (nResult.IsFailed())
        {
            vecProblems.push_back("failed " + std::to_string(nMessage) + ": " +
                                  nResult.GetDescription());
        }
        else if (pInput->Remaining() != 0)
        {
            vecProblems.push_back("unread " + std::to_string(nMessage));
        }
    }
    std::vector<std::string> vecLines = oReceiver.Lines();
    vecLines.insert(vecLines.end(), vecProblems.begin(), vecProblems.end());
    return vecLines;
}

} // namespace vexoipcsdk_test

#endif // VEXOIPCSDK_TEST_SAMPLE_SINK_TEST_SUPPORT_H
