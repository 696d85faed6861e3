// The receiving half of inter-process streaming: a streaming source that
// rebuilds the streams of a remote IPC sample sink from its messages. The
// graph requests one output pin per stream name it wants; the types,
// samples and triggers of the remote stream of that name are written
// through it:
//
//     auto pSource = make_object_ptr<cIPCSampleSource>();
//     pSource->RequestPin("video", pType, pOutPin);    // before streaming
//     pSource->SetState(State_Running);
//     ... on the receive thread, after the input stream reported data:
//     tResult r = pSource->ReadMessage(*pInput);
//
// A transport's source derives from it, owns the input stream and the
// receive thread, starts the thread after the base's StartStreaming and
// ends it before the base's StopStreaming. Every welcome message rebuilds
// the stream table, looking the writers up again by name; messages 1 to 4
// name a stream by its index in that table, and an index not below its
// size (also before any welcome) fails the message with ERR_OUT_OF_RANGE.
// Each handler returns its first failure; what the DAT file layer throws
// becomes ERR_FAILED with the exception's text.
//
// Time stamps: with "synchronize_timestamps" on (the default) and a
// reference clock service, each stream gets a sync channel when a welcome
// message announces it, and each sample's time becomes the channel's
// estimate of the local stream time, taken against the clock's stream
// time at the start of the sample message. Switching the property off
// stops the mapping at once; switching it on takes effect with the next
// welcome message.
//
// Threads: ReadMessage runs on the receive thread only, one message at a
// time. RequestPin runs on the thread that builds the graph and is refused
// with ERR_INVALID_STATE while the source streams, since the table and the
// writer map have no lock. The property may be set from any thread: the
// receive thread reads an atomic copy of it.
#ifndef VEXOIPCSDK_IPC_SAMPLE_SOURCE_IPC_SAMPLE_SOURCE_H
#define VEXOIPCSDK_IPC_SAMPLE_SOURCE_IPC_SAMPLE_SOURCE_H

#include <vexoipcsdk/ipc_protocol/message_reader.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/sample_streaming_source.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <map>
#include <memory>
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

/**
 * The writer's ChangeType with @p pType; while the writer does not stream
 * (ERR_INVALID_STATE) its SetType instead, so the type becomes the pin's
 * initial one. Every other result comes back unchanged.
 */
tResult change_type(streaming::flash::cSampleWriter& oWriter,
                    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);

class cIPCSampleSource : public streaming::catwo::cSampleStreamingSource, private IMessageReceiver
{
public:
    /// No streams, no pins; the property "synchronize_timestamps" (true)
    /// registered; the reference clock service looked up once (none: no
    /// time stamps are mapped, ever).
    cIPCSampleSource();
    ~cIPCSampleSource() override;

    cIPCSampleSource(const cIPCSampleSource&) = delete;
    cIPCSampleSource& operator=(const cIPCSampleSource&) = delete;

    using streaming::catwo::cSampleStreamingSource::RequestPin;
    /**
     * A new output pin @p strName with @p pType as its writer's initial type,
     * registered with the source and handed out as @p pPin. ERR_INVALID_STATE
     * while the source streams; ERR_POINTER for a null name; a second pin of
     * a name still registered fails with the base's ERR_RESOURCE_IN_USE and
     * leaves the first in use.
     */
    tResult RequestPin(const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin) override;

    /// Reads and handles one message.
    tResult ReadMessage(const dava::ant::IInputStream& oStream);

    /// The handlers of messages 0 to 4, after the id.
    tResult ReadStreams(const dava::ant::IInputStream& oStream);
    tResult ReadStreamType(const dava::ant::IInputStream& oStream);
    tResult ReadSample(const dava::ant::IInputStream& oStream);
    tResult ReadTrigger(const dava::ant::IInputStream& oStream);
    tResult ReadVEXO2MediaType(const dava::ant::IInputStream& oStream);

private:
    /// One stream of the last welcome message; its deserializer is the
    /// reader's entry of the same index.
    struct tRemoteStream
    {
        /// The writer of the pin of the stream's name; empty without one.
        std::shared_ptr<streaming::flash::cSampleWriter> pWriter;
        /// Empty unless time stamps were mapped when the welcome arrived.
        dava::ant::object_ptr<services::giant::IReferenceClock::ISync2RefChannel> pSyncChannel;
    };

    tResult OnWelcome() override;
    tResult OnStream(tSize nIndex, const std::string& strName,
                     const dava::ant::object_ptr<streaming::ant::IStreamType>& pType) override;
    tResult OnStreamType(tSize nIndex, const dava::ant::object_ptr<streaming::ant::IStreamType>& pType) override;
    tVoid OnSampleBegin() override;
    tResult OnSample(tSize nIndex, const dava::ant::object_ptr<streaming::ant::ISample>& pSample) override;
    tResult OnTrigger(tSize nIndex) override;

    /// The message parser; it keeps the deserializer of each stream.
    cMessageReader m_oReader;
    /// One entry per stream of the last welcome; the index is the stream's
    /// index in the messages.
    std::vector<tRemoteStream> m_vecStreams;
    /// One writer per pin requested so far, by pin name.
    std::map<std::string, std::shared_ptr<streaming::flash::cSampleWriter>> m_mapWriters;
    base::hollow::property_variable<tBool> m_bSynchronizeTimestamps;
    /// What the receive thread reads of the property.
    std::atomic<bool> m_bSynchronize;
    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;

    /// Of the sample message being read: whether its time is mapped and the
    /// clock's stream time at its start.
    bool m_bSynchronizeSample = false;
    base::flash::tNanoSeconds m_tmSampleReference;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_SAMPLE_SOURCE_IPC_SAMPLE_SOURCE_H
