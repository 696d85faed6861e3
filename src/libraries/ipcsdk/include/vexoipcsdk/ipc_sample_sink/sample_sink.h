// The sending half of the inter-process message layer: a streaming sink with
// one input pin per stream. Every stream type, sample and trigger that
// reaches a pin goes into one item queue; one transmit thread turns each
// item into one message and hands it to every client that its transport
// reported. A new client first gets a welcome that describes all streams.
//
//     class cMySink : public cIPCSampleSink
//     {
//         IIPCSink& GetSink() override { return m_oTransport; }
//         cMyTransportSink m_oTransport;
//         ~cMySink() override { SetState(State_Shutdown); }   // closes it
//     };
//     pSink->RequestPin("video", pType, pPin);   // while the graph is built
//     pSink->SetState(State_Running);             // transport open, thread runs
//
// Messages are collected whole in one reusable buffer (the sink's own
// IIPCOutputStream face) and only a complete one goes to a client, as one
// OpenMessage, Write and CloseMessage; a message whose writing failed reaches
// no client and its failure goes to the "ipc_error" handler. A client whose
// call fails is dropped silently. The queue drops nothing: while it holds
// more than 100,000 items the sink warns at most every 5 s (cBacklogWatch).
//
// Threads: the graph's thread requests pins and steps the states; the pins'
// threads only push into the lock-free queue; the transport's thread calls
// AddClient; the transmit thread transmits. One client mutex covers the
// transmission of one item and the welcome of one client.
#ifndef VEXOIPCSDK_IPC_SAMPLE_SINK_SAMPLE_SINK_H
#define VEXOIPCSDK_IPC_SAMPLE_SINK_SAMPLE_SINK_H

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_sink/backlog_watch.h>
#include <vexoipcsdk/ipc_sample_sink/queue.h>
#include <vexoipcsdk/ipc_sample_sink/queue_adapter.h>
#include <vexoipcsdk/ipc_sample_sink/serialization_pin.h>

#include <vexo_file/serializers.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexostreaming3/external_queue_reader.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/sample_streaming_sink.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

class cIPCSampleSink
    : public dava::catwo::object<streaming::catwo::cSampleStreamingSink, IIPCOutputStream>,
      private IClientRegistry
{
public:
    cIPCSampleSink();
    /// Stops a transmit thread that still runs; the concrete sink steps
    /// down first (StopStreaming closes the transport).
    ~cIPCSampleSink() override;

    cIPCSampleSink(const cIPCSampleSink&) = delete;
    cIPCSampleSink& operator=(const cIPCSampleSink&) = delete;

    /**
     * A new stream with its input pin named @p strName, whose reader starts
     * with @p pType. ERR_RESOURCE_IN_USE "There is already a pin with the
     * name '%s' registered." for a name in use; ERR_INVALID_STATE while
     * streaming. After Init the stream's serializer is built at once.
     */
    tResult RequestPin(const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin) override;
    using streaming::catwo::cSampleStreamingSink::RequestPin;

    /// Opens the transport and starts the transmit thread.
    tResult StartStreaming() override;
    /// Stops the transmit thread (the item under way is finished), then
    /// closes the transport.
    tResult StopStreaming() override;
    /// Makes the "ipc_error" handler and each stream's sample serializer.
    tResult Init() override;

    /// Welcomes @p pClient and keeps it when the welcome went through;
    /// always success. Any thread.
    tResult AddClient(const dava::ant::iobject_ptr<IIPCOutputStream>& pClient) override;

    // The fan-out: the message is collected here and handed to every client
    // at CloseMessage. Used by the transmit thread under the client mutex.
    /// Starts a message; what an unfinished one held is dropped.
    tResult OpenMessage() override;
    /// Appends to the message; @p pWritten gets the whole size.
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override;
    /// The message to every client; a client that fails is dropped.
    tResult CloseMessage() override;

    /// The transport, supplied by the concrete sink.
    virtual IIPCSink& GetSink() = 0;

protected:
    // Protected for the tests and the benchmarks, which drive them on their
    // own thread.
    /// One pass of the transmit thread: one item (waiting up to 100 ms) to
    /// the clients; a failure goes to the "ipc_error" handler.
    tVoid TransmitItems();
    tResult TransmitType(tSize nIndex,
                         const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);
    /// ERR_POINTER for an empty pointer.
    tResult TransmitSample(tSize nIndex,
                           const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
    {
        const streaming::ant::ISample* pObject = pSample.Get();
        return pObject != nullptr ? TransmitSample(nIndex, *pObject) : NoSample();
    }
    /// The same for a sample that the caller keeps alive until it returns.
    tResult TransmitSample(tSize nIndex, const streaming::ant::ISample& oSample);
    tResult TransmitTrigger(tSize nIndex);

    /// Replaces the backlog's threshold, period and clock; before streaming.
    tVoid ConfigureBacklogWatch(tSize nThreshold, std::chrono::nanoseconds tmPeriod,
                                cBacklogWatch::tClock fnClock);
    /// The items queued and not yet transmitted.
    tSize GetQueueSize() const;

private:
    struct tStream
    {
        std::unique_ptr<streaming::flash::cExternalQueueSampleReader> pReader;
        dava::ant::object_ptr<cQueueAdapter> pAdapter;
        dava::ant::object_ptr<cSerializationInPin> pPin;
        dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
        std::shared_ptr<vexo_file::SampleSerializer> pSerializer;
        /// The record pSerializer writes.
        tSampleRecord eRecord = tSampleRecord::Serialized;
    };

    /// The sink's dotted graph name.
    std::string FullName() const;
    /// The stream's serializer from the factory its pin names, told the
    /// stream's type when there is one; throws what the factory throws.
    tVoid BuildSerializer(tStream& oStream) const;
    /// One item's message to the clients, under the client mutex.
    tResult TransmitItem(const tQueueItem& oItem);
    /// The welcome of one client, collected whole, then handed to it.
    tResult SendWelcome(IIPCOutputStream& oClient);
    /// Stops the transmit thread, waiting for its pass under way.
    tVoid StopTransmitThread();
    /// Forgets the message under way and lets a lent buffer go.
    tVoid DropMessage();
    /// The refusal of an empty sample pointer.
    static tResult NoSample();

    system::kernel_thread_looper m_oTransmitThread;
    cBacklogWatch m_oBacklogWatch;
    cWatchedQueue m_oQueue;
    std::vector<tStream> m_vecStreams;
    std::mutex m_oClientMutex;
    std::vector<dava::ant::object_ptr<IIPCOutputStream>> m_vecClients;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
    /// The message under way; reused from message to message.
    dava::ant::object_ptr<cMessageBuffer> m_pMessage;
    /// The shared lock of a sample buffer lent to the message under way;
    /// empty between messages.
    dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> m_pLentBuffer;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_SAMPLE_SINK_SAMPLE_SINK_H
