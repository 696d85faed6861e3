// The recording stream of one recorder input pin: the pin's sample reader,
// which opens the connected stream in push-read mode and hands every stream
// type and sample of a flush to the recorder, and the runnable of the pin's
// trigger, which hands the recorder a trigger item:
//
//     cRecordingStream oStream(1, "video", pRequestedType, oRecorder, true);
//     oStream.ResetPin(pPin);                  // the pin calls BeginStreaming
//     ... flush:   PushType/PushSample(1, ..., flush time, stream time)
//     ... trigger: PushTrigger(1, trigger time, stream time)
//
// Every item of one push event or trigger carries the same time and the
// reference clock's stream time taken once at its start. Samples are handed
// on by reference, never copied.
//
// Threads: Push runs on the flushing thread, RunTrigger on the triggering
// thread; BeginStreaming and EndStreaming on the pin's. The input stream is
// opened and released outside the reader lock, which is held for one read
// at a time only, so a flush that waits for it never holds it up.
#ifndef VEXORECORDER_RECORDING_STREAM_H
#define VEXORECORDER_RECORDING_STREAM_H

#include <vexorecorder/recording_stream_target.h>

#include <vexostreaming3/pin.h>
#include <vexostreaming3/sample_streamer.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/shared_timed_lock.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <mutex>

namespace vexo
{
namespace streaming
{
namespace ant
{
class cInternalInStream;
} // namespace ant
} // namespace streaming

namespace recorder
{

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

    cRecordingSampleStreamReader(tUInt32 nStreamId, const tChar* strName,
                                 IRecordingStreamTarget& oRecorder);
    ~cRecordingSampleStreamReader() override;

    /// Ends the previous streaming, then opens @p oStream for push reading
    /// with the reader's name and type; the stream's type becomes the
    /// reader's. A failed open leaves the reader without input stream.
    tResult BeginStreaming(streaming::ant::ISampleStream& oStream) override;
    /// Drops the input stream; always ERR_NOERROR.
    tResult EndStreaming() override;
    /// The push event sink's reset: nothing to do.
    tResult Reset() override;

    tUInt32 GetStreamId() const { return m_nStreamId; }
    /// The requested name.
    vexo_util::cString GetReaderName() const { return vexo_util::cString(m_strName.c_str()); }
    /// The last stream type read; before any, the reader's type.
    dava::ant::object_ptr<const streaming::ant::IStreamType> GetCurrentType();
    /// The reference clock's stream time; 0 without a clock.
    tNanoSeconds GetStreamTime() const;

    /// Hands everything the input stream holds to the recorder, all with
    /// @p tmTime and one stream time; the first failure ends it.
    tResult Push(tNanoSeconds tmTime);

    /// The push event runs Push itself, not through the stored function:
    /// RUN_PUSH only (else ERR_INVALID_ARG). The older entry converts and
    /// comes here.
    using tPushRunnable::Run;
    tResult Run(tNanoSeconds tmTimeofActivation, base::ant::IRunnable::tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;

protected:
    IRecordingStreamTarget& m_oRecorder;

private:
    /// Guards m_pInStream; held for one read at a time. Free, its lock and
    /// unlock are one atomic operation each (a flush takes it once per item,
    /// and once more for the read that finds nothing unless its end is the
    /// library's own).
    mutable vexo_util::cSharedTimedLock m_oReaderLock;
    dava::ant::object_ptr<streaming::ant::ISampleInStream> m_pInStream;
    /// m_pInStream's end when it is exactly the streaming library's own,
    /// which tells when a read would find nothing; else null. Under the
    /// reader lock with it.
    const streaming::ant::cInternalInStream* m_pOwnInStream = nullptr;
    mutable std::mutex m_oTypeLock;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pCurrentType;
    const tUInt32 m_nStreamId;
};

class cRecordingStream;

/// The runnable of a pin's trigger, the first base of its recording stream:
/// runs the stream's RunTrigger itself, not through the stored function
/// (RUN_TRIGGER only, else ERR_INVALID_ARG; the older entry converts and
/// comes here).
class cRecordingTriggerRunnable : public tTriggerRunnable
{
public:
    using tTriggerRunnable::Run;
    tResult Run(base::flash::tNanoSeconds tmTimeofActivation,
                base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                tSize nUserDataSize) override;

private:
    friend class cRecordingStream;
    using tTriggerRunnable::tTriggerRunnable;
};

class cRecordingStream : public cRecordingTriggerRunnable, public cRecordingSampleStreamReader
{
public:

    /// @p bPushDelivery: the items reach the recorder through the push event
    /// alone (the recorder's pins); else each trigger first reads the input
    /// stream itself.
    cRecordingStream(tUInt32 nStreamId, const tChar* strName,
                     const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                     IRecordingStreamTarget& oRecorder, tBool bPushDelivery);
    /// Gives its pin a runnable that does nothing, then leaves it: a pin
    /// that outlives its recording stream runs nothing freed.
    ~cRecordingStream() override;

    /// The runnable of the pin's trigger.
    base::ant::IRunnable& TriggerRunnable() { return static_cast<tTriggerRunnable&>(*this); }

    /// "sample_copy_serialization_ns.serialization.vexo.cid", or the pin's
    /// property "sample_serialization_cid" when the pin is configurable.
    vexo_util::cString GetSampleSerializationCID() const;

    /// One trigger item, after the input stream when not push delivered.
    tResult RunTrigger(tNanoSeconds tmTime);

private:
    const tBool m_bPushDelivery;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_STREAM_H
