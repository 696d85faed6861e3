// What one recorder pin delivers, turned into items of the recorder queue.
// The reader opens the pin's sample stream in push-read mode; every flush of
// the stream runs Push, which reads all it holds and queues each stream type
// and sample. Every trigger of the pin runs the recording stream, which
// queues one trigger item:
//
//     cRecordingStream oStream(1, "video", pType, oRecorder, true);
//     oStream.ResetPin(pPin);            // the reader reads from the pin
//     pPin->SetRunnable(oStream);        // the pin's triggers run the stream
//
// All items of one push carry its time and the reference clock's stream
// time read once at its start.
//
// Threads: Push runs on the thread that flushes the stream, RunTrigger on
// the one that triggers the pin; the reader lock keeps the reads apart from
// BeginStreaming and EndStreaming and is held for one read at a time.
#ifndef VEXORECORDER_RECORDING_STREAM_H
#define VEXORECORDER_RECORDING_STREAM_H

#include <vexostreaming3/pin.h>
#include <vexostreaming3/sample_streamer.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <mutex>

namespace vexo
{
namespace recorder
{

class cRecorder;

/// The runnable of a reader's push event and that of a pin's trigger.
typedef base::flash::runnable<base::ant::IRunnable::RUN_PUSH,
                              streaming::ant::ISampleStream::IPushReadEventSink,
                              base::flash::IRunnable>
    tPushRunnable;
typedef base::flash::runnable<base::ant::IRunnable::RUN_TRIGGER, base::ant::IRunnable,
                              base::flash::IRunnable>
    tTriggerRunnable;

class cRecordingSampleStreamReader
    : public streaming::ant::sample_streamer<streaming::ant::ISampleReader, streaming::ant::cInPin>,
      public tPushRunnable
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    cRecordingSampleStreamReader(tUInt32 nStreamId, const tChar* strName, cRecorder& oRecorder);
    /// Leaves its pin.
    ~cRecordingSampleStreamReader() override;

    /// Drops the input stream.
    tResult EndStreaming() override;
    /// Ends a previous streaming, then opens @p oStream in push-read mode;
    /// the stream's type becomes the reader's.
    tResult BeginStreaming(streaming::ant::ISampleStream& oStream) override;
    /// Does nothing.
    tResult Reset() override;

    tUInt32 GetStreamId() const { return m_nStreamId; }
    /// The last stream type read, else the reader's type.
    dava::ant::object_ptr<const streaming::ant::IStreamType> GetCurrentType();
    /// The requested name.
    vexo_util::cString GetReaderName() const;

    /// Queues everything the input stream holds; an empty stream or none
    /// is no failure.
    tResult Push(tNanoSeconds tmTime);

protected:
    tNanoSeconds GetStreamTime() const;

    tUInt32 m_nStreamId;
    cRecorder& m_oRecorder;

private:
    dava::ant::object_ptr<streaming::ant::ISampleInStream> m_pInStream;
    mutable std::mutex m_oReaderMutex;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pCurrentType;
};

class cRecordingStream : public tTriggerRunnable, public cRecordingSampleStreamReader
{
public:
    /// @p bPushDelivery: the reader's items come through the push event
    /// alone; otherwise each trigger reads the input stream first.
    cRecordingStream(tUInt32 nStreamId, const tChar* strName,
                     const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                     cRecorder& oRecorder, tBool bPushDelivery);
    /// Gives its pin a runnable that does nothing, then leaves it.
    ~cRecordingStream() override;

    /// The pin's "sample_serialization_cid", or its default when the pin
    /// has no configuration or not the property.
    vexo_util::cString GetSampleSerializationCID() const;
    /// The pin the reader reads from; empty before ResetPin.
    const dava::ant::object_ptr<streaming::ant::cInPin>& GetPin() const { return m_poPin; }

    /// One trigger item (after a push of its own without push delivery).
    tResult RunTrigger(tNanoSeconds tmTime);

private:
    tBool m_bPushDelivery;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_STREAM_H
