/*
 * Sends the samples, types and triggers of the sink's pins to connected IPC clients. RequestPin
 * gives each stream an adapter that pushes into one shared queue; Init builds the serializers, and
 * StartStreaming opens the transport and starts the thread that runs TransmitItems. That thread
 * pops one item at a time, writes it as one message into m_pMessage and sends it to the clients in
 * turn. A stream's position in m_vecStreams is its index in queue items and messages alike.
 * m_oClientMutex guards the client list, the message buffer and the stream data shared between the
 * transmit thread and AddClient.
 */
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/error_handler.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <exception>
#include <utility>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

namespace
{

using dava::ant::iobject_ptr;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

typedef streaming::ant::IStreamingService tService;

/// The exception being handled as a failed result: a standard one as
/// ERR_FAILED with its text.
tResult caught_to_result(const tChar* strFunction)
{
    try
    {
        // Rethrows the exception in flight, so this function may be called only from inside a
        // catch block; elsewhere the bare throw ends the program.
        throw;
    }
    catch (const std::exception& oException)
    {
        return tResult(ERR_FAILED, oException.what(), __LINE__, __FILE__, strFunction);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, strFunction);
    }
}

typedef vexo_file::SampleSerializerFactories tSerializerFactories;

tSerializerFactories serializer_factories()
{
    return vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                  vexo_file::SampleSerializerFactory>();
}

/// The pin's "sample_serialization_cid", or the default when it has none.
std::string serialization_of(const cSerializationInPin& oPin)
{
    const base::ant::IConfiguration& oConfiguration = oPin;
    object_ptr<const base::ant::IProperties> pProperties;
    // A pin whose properties cannot be read is treated like one that lacks the property: both get
    // the default id.
    if (oConfiguration.GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return s_strDefaultSampleSerialization;
    }
    const vexo_util::cString strId = base::ant::get_property<vexo_util::cString>(
        *pProperties, s_strSampleSerializationProperty,
        vexo_util::cString(s_strDefaultSampleSerialization));
    return strId.GetPtr();
}

std::string name_of(const cSerializationInPin& oPin)
{
    std::string strName;
    oPin.GetName(base::ant::vexo_string<std::string>(&strName));
    return strName;
}

// Works on a new serializer and hands it over last: if the id is unknown or the type is refused
// with an exception, pSerializer and eRecord keep their old values. A null pType is allowed;
// TransmitType sets the type once the stream delivers one.
tVoid build_serializer(const tSerializerFactories& oFactories, const std::string& strId,
                       const object_ptr<const streaming::ant::IStreamType>& pType,
                       std::shared_ptr<vexo_file::SampleSerializer>& pSerializer, tSampleRecord& eRecord)
{
    std::shared_ptr<vexo_file::SampleSerializer> pNew = oFactories.build(strId);
    if (!pNew)
    {
        // Init and RequestPin catch this and return it as ERR_FAILED with this text.
        throw std::runtime_error("no sample serializer factory with id '" + strId + "' available");
    }
    if (pType)
    {
        pNew->setStreamType(vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType));
    }
    eRecord = sample_record_of(*pNew);
    pSerializer = std::move(pNew);
}

} // namespace

// The queue reports its size to the watch after each successful push. The one message buffer is
// reused for every message, welcomes included, which is why its users hold m_oClientMutex.
cIPCSampleSink::cIPCSampleSink()
    : m_oQueue(m_oBacklogWatch), m_pMessage(make_object_ptr<cMessageBuffer>())
{
}

cIPCSampleSink::~cIPCSampleSink()
{
    // Comes first because the thread still uses the queue, the streams and the message buffer.
    StopTransmitThread();
    // A pin may outlive the sink: it must not run an adapter whose queue goes.
    for (tStream& oStream : m_vecStreams)
    {
        if (oStream.pPin && oStream.pAdapter)
        {
            streaming::ant::ITriggerPipeSource& oTriggers = *oStream.pPin;
            oTriggers.UnregisterSubItem(
                object_ptr<streaming::ant::ITriggerPipeItem>(oStream.pAdapter));
        }
    }
}

std::string cIPCSampleSink::FullName() const
{
    return streaming::ant::get_named_graph_object_full_name(*this).GetPtr();
}

// Builds the whole stream in a local and appends it as the last step, so a failure on the way
// leaves m_vecStreams and its indices as they were. Allowed in any state but running; after Init
// the serializer is built here, before it Init does so.
tResult cIPCSampleSink::RequestPin(const tChar* strName,
                                   const iobject_ptr<const streaming::ant::IStreamType>& pType,
                                   iobject_ptr<streaming::ant::IInPin>& pPin)
{
    // The transmit thread reads the streams without a lock of theirs.
    const tService::tStreamingState eState = GetState();
    if (eState == tService::State_Running)
    {
        return tResult(ERR_INVALID_STATE, "Pins cannot be requested while the sink is streaming",
                       __LINE__, __FILE__, __func__);
    }
    // The check comes before the append: with a limit of 4, the fourth pin is accepted at size 3,
    // and the next is refused at size 4 with a text that names a count of 5.
    if (m_vecStreams.size() >= s_nMaxStreamCount)
    {
        return tResult(ERR_OUT_OF_RANGE,
                       vexo_util::cString::Format("IPC stream count of %zu exceeds %zu",
                                                  m_vecStreams.size() + 1,
                                                  static_cast<tSize>(s_nMaxStreamCount))
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    try
    {
        const tChar* strPinName = strName != nullptr ? strName : "";
        tStream oStream;
        oStream.pReader.reset(new streaming::flash::cExternalQueueSampleReader());
        // The current size is the index that push_back below gives this stream; nothing may be
        // appended in between, or the adapter would tag its items with another stream's index.
        oStream.pAdapter = make_object_ptr<cQueueAdapter>(m_oQueue, m_vecStreams.size());
        oStream.pReader->SetName(strPinName);
        VEXO_DAVA_RETURN_IF_FAILED(oStream.pReader->SetType(pType));
        // The reader gets a bare pointer; the adapter is kept alive by the tStream that holds
        // both.
        oStream.pReader->RegisterExternalQueue(oStream.pAdapter.Get());
        oStream.pPin = make_object_ptr<cSerializationInPin>(strPinName);
        VEXO_DAVA_RETURN_IF_FAILED(oStream.pReader->SetStreamerPin(
            object_ptr<streaming::flash::IStreamerPin>(oStream.pPin)));
        if (eState == tService::State_Initialized)
        {
            // Init has passed: the stream needs its serializer now.
            VEXO_DAVA_RETURN_IF_FAILED(oStream.pReader->GetType(oStream.pType));
            build_serializer(serializer_factories(), serialization_of(*oStream.pPin), oStream.pType,
                             oStream.pSerializer, oStream.eRecord);
        }
        streaming::ant::ITriggerPipeSource& oTriggers = *oStream.pPin;
        // Makes the pin's triggers call the adapter's Run, which queues them behind the stream
        // items pushed before. The destructor takes this registration back.
        VEXO_DAVA_RETURN_IF_FAILED(oTriggers.RegisterSubItem(
            object_ptr<streaming::ant::ITriggerPipeItem>(oStream.pAdapter),
            streaming::ant::ITriggerPipeSource::Normal));
        const object_ptr<streaming::ant::IPin> pRegistered(oStream.pPin);
        VEXO_DAVA_RETURN_IF_FAILED(streaming::ant::cDataBinding::RegisterPin(pRegistered));
        const tResult nResult = pPin.Reset(object_ptr<streaming::ant::IInPin>(oStream.pPin));
        if (nResult.IsFailed())
        {
            // The caller never got the pin, so the sink must not keep it registered either.
            streaming::ant::cDataBinding::UnregisterPin(pRegistered);
            return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
        }
        // SendWelcome walks m_vecStreams under this mutex, and push_back may move the elements.
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        m_vecStreams.push_back(std::move(oStream));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

// Gives every stream a new serializer, so no serializer state carries over from an earlier run.
// The serialization ids are read from the pins here, so they must be set before. The first stream
// that fails ends the loop and fails Init.
tResult cIPCSampleSink::Init()
{
    VEXO_DAVA_RETURN_IF_FAILED(streaming::catwo::cSampleStreamingSink::Init());
    try
    {
        const std::string strFullName = FullName();
        m_pErrorHandler = base::elasto::create_error_handler(
            strFullName.c_str(), "ipc_error", base::elasto::IErrorHandling::tAction::Log);
        // Backlog warnings go through the same handler as transmit errors.
        m_oBacklogWatch.SetReporter(strFullName, m_pErrorHandler);
        const tSerializerFactories oFactories = serializer_factories();
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        for (tStream& oStream : m_vecStreams)
        {
            // A reader without a type of its own leaves the one the stream
            // already delivered: after a restart the writer sends it no more.
            object_ptr<const streaming::ant::IStreamType> pType;
            if (oStream.pReader->GetType(pType).IsOk() && pType)
            {
                oStream.pType = pType;
            }
            build_serializer(oFactories, serialization_of(*oStream.pPin), oStream.pType,
                             oStream.pSerializer, oStream.eRecord);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

// Goes from the base class to the transport to the thread. Whatever fails after the base class has
// started, the steps already done are undone in reverse order and the first failure is returned.
tResult cIPCSampleSink::StartStreaming()
{
    VEXO_DAVA_RETURN_IF_FAILED(streaming::catwo::cSampleStreamingSink::StartStreaming());
    tResult nResult;
    tBool bOpen = false;
    try
    {
        const std::string strFullName = FullName();
        IClientRegistry& oRegistry = *this;
        // From here on the transport may hand clients to AddClient, even before the transmit
        // thread exists; items pushed meanwhile wait in the queue.
        nResult = GetSink().Open(oRegistry, strFullName.c_str());
        bOpen = nResult.IsOk();
        if (bOpen)
        {
            // The looper runs TransmitItems over and over until StopTransmitThread replaces it.
            m_oTransmitThread = system::kernel_thread_looper(
                (strFullName + ".transmit_thread").c_str(), &cIPCSampleSink::TransmitItems, this);
            if (!m_oTransmitThread.Joinable())
            {
                nResult = tResult(ERR_UNEXPECTED, "Unable to create transmit kernel thread",
                                  __LINE__, __FILE__, __func__);
            }
        }
    }
    catch (...)
    {
        nResult = caught_to_result(__func__);
    }
    if (nResult.IsOk())
    {
        return ERR_NOERROR;
    }
    // The state stays 2, from which no step closes the transport or
    // deactivates the pins: undo both here, so the transport holds no
    // registry that may go before it does.
    StopTransmitThread();
    // Only a transport that did open is closed.
    if (bOpen)
    {
        GetSink().Close();
    }
    streaming::catwo::cSampleStreamingSink::StopStreaming();
    return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
}

// Stops the thread before closing the transport, so no message is being sent while the client
// streams go. Items still queued are not sent first. The join can take as long as a running pass,
// which on an empty queue ends with the timeout of Pop.
tResult cIPCSampleSink::StopStreaming()
{
    StopTransmitThread();
    VEXO_DAVA_RETURN_IF_FAILED(GetSink().Close());
    return streaming::catwo::cSampleStreamingSink::StopStreaming();
}

tVoid cIPCSampleSink::StopTransmitThread()
{
    // The old looper goes with the temporary: it ends the loop and joins.
    m_oTransmitThread = system::kernel_thread_looper();
}

// Fails only for a null client. One whose welcome cannot be written or sent is left out of the
// list, and the call still succeeds.
tResult cIPCSampleSink::AddClient(const iobject_ptr<IIPCOutputStream>& pClient)
{
    if (!pClient.Get())
    {
        return tResult(ERR_POINTER, "no client stream", __LINE__, __FILE__, __func__);
    }
    try
    {
        // Held over both the welcome and the append: no item can be transmitted between them, so
        // the client gets the welcome first and then every later message, with no gap.
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        if (SendWelcome(*const_cast<IIPCOutputStream*>(pClient.Get())).IsOk())
        {
            m_vecClients.push_back(object_ptr<IIPCOutputStream>(pClient));
        }
    }
    catch (...)
    {
        // A client that could not be kept is not reported.
        (void)caught_to_result(__func__);
    }
    return ERR_NOERROR;
}

// Describes all streams to a single client. The caller holds m_oClientMutex, as this reads the
// streams and fills the shared message buffer. The order of vecStreams matters: later messages
// name a stream only by its index.
tResult cIPCSampleSink::SendWelcome(IIPCOutputStream& oClient)
{
    std::vector<tWelcomeStream> vecStreams;
    vecStreams.reserve(m_vecStreams.size());
    for (const tStream& oStream : m_vecStreams)
    {
        // The type is null for a stream that has not had one yet; the client then gets it with a
        // later type message.
        vecStreams.push_back(
            {name_of(*oStream.pPin), serialization_of(*oStream.pPin), oStream.pType});
    }
    // Collected whole: a welcome whose writing fails reaches the client not at all.
    m_pMessage->OpenMessage();
    const tResult nResult = write_welcome_message(*m_pMessage, vecStreams);
    if (nResult.IsFailed())
    {
        m_pMessage->Drop();
        return nResult;
    }
    // Closes the buffer directly: the sink's own CloseMessage would send the welcome to the
    // clients already connected.
    m_pMessage->CloseMessage();
    return m_pMessage->SendTo(oClient);
}

// One pass of the transmit thread: at most one item is taken and sent. Errors are reported and do
// not end the loop.
tVoid cIPCSampleSink::TransmitItems()
{
    tQueueItem oItem;
    // A timeout is the normal case of an idle sink, not an error; returning lets the looper see a
    // request to stop.
    if (m_oQueue.Pop(oItem).IsFailed())
    {
        return;
    }
    tResult nResult;
    {
        // Taken only after Pop, so a client can be added while the thread waits for items.
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        try
        {
            nResult = TransmitItem(oItem);
        }
        catch (...)
        {
            // Nothing of the message reaches a client.
            DropMessage();
            nResult = caught_to_result(__func__);
        }
    }
    // After a pop the count can be 0, which lets the watch report that the queue has drained.
    m_oBacklogWatch.Observe(m_oQueue.GetSize());
    if (nResult.IsFailed() && m_pErrorHandler)
    {
        // Called after m_oClientMutex is released, so a slow handler does not hold up AddClient.
        m_pErrorHandler->Handle(annotate_result(nResult, __FILE__, __LINE__, __func__,
                                                "Error while transmiting items."));
    }
}

// Picks the message by the kind of the item. The index is checked here once, and the Transmit
// methods below use it unchecked. An item with a null sample or a null type sends nothing. The
// caller holds m_oClientMutex.
tResult cIPCSampleSink::TransmitItem(const tQueueItem& oItem)
{
    tResult nResult;
    const tSize nIndex = static_cast<tSize>(oItem.nStreamIndex);
    if (oItem.nStreamIndex >= m_vecStreams.size())
    {
        nResult = tResult(ERR_OUT_OF_RANGE, "queue item of an unknown stream", __LINE__, __FILE__,
                          __func__);
    }
    else if (oItem.eKind == tQueueItem::StreamItem)
    {
        if (oItem.oItem.GetType() == streaming::ant::IStreamItem::Sample)
        {
            // The item holds the sample until the pass ends: no reference
            // of its own is needed.
            const streaming::ant::ISample* pSample = oItem.oItem.PeekSample();
            if (pSample != nullptr)
            {
                nResult = TransmitSample(nIndex, *pSample);
            }
        }
        else
        {
            object_ptr<const streaming::ant::IStreamType> pType;
            nResult = oItem.oItem.GetStreamType(pType);
            if (nResult.IsOk() && pType)
            {
                nResult = TransmitType(nIndex, pType);
            }
        }
    }
    else if (oItem.eKind == tQueueItem::Trigger)
    {
        nResult = TransmitTrigger(nIndex);
    }
    return nResult;
}

// Stores the type before anything can fail, so the welcome of a later client carries it even when
// this message is not sent. The serializer gets it next, ahead of the samples that follow it in
// the queue.
tResult cIPCSampleSink::TransmitType(tSize nIndex,
                                     const iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    tStream& oStream = m_vecStreams[nIndex];
    oStream.pType = pType;
    try
    {
        if (oStream.pSerializer)
        {
            oStream.pSerializer->setStreamType(
                vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType.Get()));
        }
        OpenMessage();
        // The sink itself is the writer: its Write appends to m_pMessage, and nothing reaches a
        // client before CloseMessage.
        const tResult nResult =
            write_stream_type_message(*this, static_cast<tUInt32>(nIndex), *pType.Get());
        if (nResult.IsFailed())
        {
            m_pMessage->Drop();
            return nResult;
        }
        return CloseMessage();
    }
    catch (...)
    {
        // A half-written message must not stay in the buffer that the next item uses.
        m_pMessage->Drop();
        return caught_to_result(__func__);
    }
}

tResult cIPCSampleSink::NoSample()
{
    return tResult(ERR_POINTER, "no sample", __LINE__, __FILE__, "TransmitSample");
}

tResult cIPCSampleSink::TransmitSample(tSize nIndex, const streaming::ant::ISample& oSample)
{
    tStream& oStream = m_vecStreams[nIndex];
    // Samples that arrive before the stream's first type are skipped without an error, as are
    // triggers in TransmitTrigger.
    if (!oStream.pType)
    {
        return ERR_NOERROR;
    }
    if (!oStream.pSerializer)
    {
        return tResult(ERR_NOT_INITIALIZED, "the stream has no sample serializer", __LINE__,
                       __FILE__, __func__);
    }
    OpenMessage();
    // What the serializer throws comes back as a failed result; the
    // message written so far is dropped. A large buffer goes to the clients
    // from the sample, locked until the message is sent.
    tResult nResult = write_sample_message(*this, static_cast<tUInt32>(nIndex), *oStream.pSerializer,
                                           oStream.eRecord, oSample, m_pMessage.Get(), m_pLentBuffer);
    // The lent buffer may already be set when writing fails, so it is released along with the
    // message.
    if (nResult.IsFailed())
    {
        DropMessage();
        return nResult;
    }
    nResult = CloseMessage();
    // Reached whether or not CloseMessage succeeded, so the sample's buffer never stays locked
    // beyond this call. A message without a lent buffer needs no drop here.
    if (m_pLentBuffer)
    {
        // No pointer into the buffer outlives its lock.
        DropMessage();
    }
    return nResult;
}

// The order matters: the message first forgets its pointers into the lent buffer, and only then is
// the buffer let go.
tVoid cIPCSampleSink::DropMessage()
{
    m_pMessage->Drop();
    m_pLentBuffer.Reset();
}

tResult cIPCSampleSink::TransmitTrigger(tSize nIndex)
{
    if (!m_vecStreams[nIndex].pType)
    {
        return ERR_NOERROR;
    }
    // A trigger message carries nothing but the stream's index.
    OpenMessage();
    const tResult nResult = write_trigger_message(*this, static_cast<tUInt32>(nIndex));
    if (nResult.IsFailed())
    {
        m_pMessage->Drop();
        return nResult;
    }
    return CloseMessage();
}

// With Write and CloseMessage this forms the writer that the message functions fill: the first two
// only touch the buffer, the last one sends.
tResult cIPCSampleSink::OpenMessage()
{
    return m_pMessage->OpenMessage();
}

tResult cIPCSampleSink::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    return m_pMessage->Write(pData, szSize, pWritten);
}

// Finishes the message and sends it to each client. A client that fails does not fail the call, so
// the result tells only whether the message itself could be closed. The caller holds
// m_oClientMutex.
tResult cIPCSampleSink::CloseMessage()
{
    VEXO_DAVA_RETURN_IF_FAILED(m_pMessage->CloseMessage());
    const cMessageBuffer& oMessage = *m_pMessage;
    // The iterator advances only when nothing is erased. With clients A, B and C where B fails,
    // erase returns the position of C, which is sent to next; an extra step would skip it.
    for (auto itClient = m_vecClients.begin(); itClient != m_vecClients.end();)
    {
        if (oMessage.SendTo(**itClient).IsFailed())
        {
            // Dropped at once; it gets nothing more, and nothing is reported.
            itClient = m_vecClients.erase(itClient);
        }
        else
        {
            ++itClient;
        }
    }
    return ERR_NOERROR;
}

// Call it before streaming starts, since pushing threads and the transmit thread read these
// settings without a lock.
tVoid cIPCSampleSink::ConfigureBacklogWatch(tSize nThreshold, std::chrono::nanoseconds tmPeriod,
                                            cBacklogWatch::tClock fnClock)
{
    m_oBacklogWatch.Configure(nThreshold, tmPeriod, std::move(fnClock));
}

// A snapshot that may briefly run ahead, as a push counts its item before the item can be popped.
tSize cIPCSampleSink::GetQueueSize() const
{
    return m_oQueue.GetSize();
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
