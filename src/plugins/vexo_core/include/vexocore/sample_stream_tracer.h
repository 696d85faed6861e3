// The per-stream parts of the sample stream tracer: the reader that counts
// what passes a stream (cSampleStreamMock, a push reader on the stream and
// an item of its trigger pipe at once), the counters and published figures
// of one stream (cSingleSampleStreamTracer) and a rate holder.
//
// Counting runs on the streaming threads with atomics only; the published
// figures are written and read under the provider's lock. The mock's mutex
// guards its reader. A push into the library's reader end takes no lock:
// the push runs under the stream's flush lock, and the end, released
// outside the mock's mutex, leaves the stream under that lock, so it waits
// for the push; such a push counts with atomic adds. A push into any other
// reader reads under the mock's mutex, so EndStreaming cannot release the
// reader while the push reads from it, and adds with plain stores, as resets
// hold that mutex too. Triggers may come from several threads at once and
// count with atomic adds.
#ifndef VEXOCORE_SAMPLE_STREAM_TRACER_H
#define VEXOCORE_SAMPLE_STREAM_TRACER_H

#include <vexosystemsdk/sample_stream_tracer_intf.h>

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/runnable.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <json/json.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{
class cInternalInStream;
} // namespace ant
} // namespace streaming
namespace services
{
namespace bat
{

class cSingleSampleStreamTracer;

/// The rate of the last completed window.
class cBeautifulValue
{
public:
    tVoid Reset() { m_fValue.store(0.0, std::memory_order_relaxed); }
    tVoid Update(tFloat64 fValue) { m_fValue.store(fValue, std::memory_order_relaxed); }
    tFloat64 Get() const { return m_fValue.load(std::memory_order_relaxed); }

private:
    std::atomic<tFloat64> m_fValue{0.0};
};

class cSampleStreamMock
    : public dava::catwo::object<
          base::flash::runnable<base::ant::IRunnable::RUN_UNSPECIFIED,
                                streaming::ant::ISampleStream::IPushReadEventSink,
                                base::flash::IRunnable>,
          streaming::ant::ITriggerPipeItem>
{
public:
    /// The name of the reader it opens.
    static constexpr const tChar* s_strReaderName = "sample_stream_view_listener";

    explicit cSampleStreamMock(cSingleSampleStreamTracer& oTracer);
    ~cSampleStreamMock() override;

    /// Ends the streaming before, then opens a push reader with queue size 0.
    tResult BeginStreaming(streaming::ant::ISampleStream& oStream);
    /// Always success.
    tResult EndStreaming();
    /// Holds the mutex of the pushes: no push counts while it is held.
    std::unique_lock<std::mutex> HoldPushes() { return std::unique_lock<std::mutex>(m_oMutex); }

    /**
     * RUN_TRIGGER counts a trigger; RUN_PUSH drains the reader and counts
     * each sample with its buffer's size (0 when the buffer cannot be
     * locked); ERR_NOT_SUPPORTED for anything else.
     */
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvData,
                tSize nSize) override;
    /// The same with the time in nanoseconds: trigger pipes run their
    /// items through this entry when the items offer it.
    tResult Run(base::flash::tNanoSeconds tmTime, tActivationType eActivation, const tVoid* pvData,
                tSize nSize) override;
    tActivationType GetActivationType() const override { return RUN_UNSPECIFIED; }
    /// Does nothing.
    tResult Reset() override { return ERR_NOERROR; }

    /// A mock has no sub-items: ERR_NOT_SUPPORTED.
    tResult RegisterSubItem(const dava::ant::iobject_ptr<streaming::ant::ITriggerPipeItem>&,
                            tPriority) override;
    tResult
    UnregisterSubItem(const dava::ant::iobject_ptr<streaming::ant::ITriggerPipeItem>&) override;
    tResult ChangePriority(const dava::ant::iobject_ptr<streaming::ant::ITriggerPipeItem>&,
                           tPriority) override;
    tResult
    GetSubItems(dava::ant::iobject_enum<const streaming::ant::ITriggerPipeItem>&) const override;

private:
    /// Both Runs.
    tResult RunAt(tTimeStamp tmTime, tActivationType eActivation);
    tVoid ReadPushed(tTimeStamp tmTime);
    /// The push into the library's reader end @p oEnd: looks at its items
    /// where they lie, without the mutex.
    tVoid LookAtPushed(tTimeStamp tmTime, const streaming::ant::cInternalInStream& oEnd);

    std::mutex m_oMutex;
    dava::ant::object_ptr<streaming::ant::ISampleInStream> m_pInStream;
    // The same reader when it is the library's end, whose items a push
    // looks at where they lie; null otherwise.
    std::atomic<const streaming::ant::cInternalInStream*> m_pLibraryEnd{nullptr};
    // What a push reads into, kept: read items move in and their samples
    // move out, without a count of their own; empty between pushes.
    streaming::ant::cStreamItem m_oItem;
    dava::ant::object_ptr<const streaming::ant::ISample> m_pSample;
    cSingleSampleStreamTracer& m_oTracer;
};

class cSingleSampleStreamTracer
{
public:
    typedef ISampleStreamTracer::IListener IListener;

    cSingleSampleStreamTracer();
    /// Unregisters the mock from the stream's trigger pipe and ends its
    /// streaming.
    ~cSingleSampleStreamTracer();
    cSingleSampleStreamTracer(const cSingleSampleStreamTracer&) = delete;
    cSingleSampleStreamTracer& operator=(const cSingleSampleStreamTracer&) = delete;

    /// Resets, reads the stream through a new mock and joins its trigger
    /// pipe (failures of both ignored). Success.
    tResult Init(const dava::ant::object_ptr<streaming::ant::ISampleStream>& pStream,
                 const dava::ant::object_ptr<streaming::ant::INamedGraphObject>& pWriter);
    tVoid Reset();
    /// One trigger; a handful of atomic stores, no lock.
    tVoid OnTrigger(tTimeStamp tmTime)
    {
        m_tmLastTrigger.store(tmTime, std::memory_order_relaxed);
        m_nTriggerCount.fetch_add(1, std::memory_order_relaxed);
    }
    /// One sample of @p nSize bytes; the same.
    tVoid OnSample(tTimeStamp tmTime, tSize nSize)
    {
        m_tmLastSample.store(tmTime, std::memory_order_relaxed);
        m_nSampleCount.fetch_add(1, std::memory_order_relaxed);
        m_nByteCount.fetch_add(nSize, std::memory_order_relaxed);
    }
    /// @p nSamples samples of @p nBytes bytes in all, from a push that
    /// holds no lock: atomic adds.
    tVoid AddSamples(tTimeStamp tmTime, tUInt64 nSamples, tUInt64 nBytes)
    {
        m_tmLastSample.store(tmTime, std::memory_order_relaxed);
        m_nSampleCount.fetch_add(nSamples, std::memory_order_relaxed);
        m_nByteCount.fetch_add(nBytes, std::memory_order_relaxed);
    }
    /// The same with the mock's pushes held (see
    /// cSampleStreamMock::HoldPushes): stores only.
    tVoid OnSamples(tTimeStamp tmTime, tUInt64 nSamples, tUInt64 nBytes)
    {
        m_tmLastSample.store(tmTime, std::memory_order_relaxed);
        m_nSampleCount.store(m_nSampleCount.load(std::memory_order_relaxed) + nSamples,
                             std::memory_order_relaxed);
        m_nByteCount.store(m_nByteCount.load(std::memory_order_relaxed) + nBytes,
                           std::memory_order_relaxed);
    }
    /// ERR_RESOURCE_IN_USE when attached already; else attaches it and
    /// calls its OnStreamTraced at once.
    tResult AddListener(IListener& oListener);
    /// ERR_NOT_FOUND when not attached.
    tResult UnregisterListener(IListener& oListener);
    /// One report: every fourth renews the rates (not with period 0), then
    /// the figures are published and handed to the listeners.
    tVoid NotifyListeners(tTimeStamp tmPeriod);
    /// The stream's element of the trace document: null without stream or
    /// writer.
    Json::Value ToJson(tTimeStamp tmPeriod) const;

    const dava::ant::object_ptr<streaming::ant::ISampleStream>& GetStream() const
    {
        return m_pStream;
    }
    const tSampleStreamStatistics& GetStatistics() const { return m_sStatistics; }

private:
    dava::ant::object_ptr<cSampleStreamMock> m_pMock;
    dava::ant::object_ptr<streaming::ant::ISampleStream> m_pStream;
    dava::ant::object_ptr<streaming::ant::INamedGraphObject> m_pWriter;
    std::vector<IListener*> m_vecListeners;

    // Written on the streaming threads; the sample counters with atomic
    // adds or with the mock's pushes held.
    std::atomic<tUInt64> m_nTriggerCount{0};
    std::atomic<tUInt64> m_nSampleCount{0};
    std::atomic<tUInt64> m_nByteCount{0};
    std::atomic<tTimeStamp> m_tmLastSample{-1};
    std::atomic<tTimeStamp> m_tmLastTrigger{-1};
    // The window: the counts at its start and its reports so far; read and
    // written by reports and resets only, under the provider's lock. The
    // window's counts are the differences, so that counting a sample is
    // one increment less.
    tUInt64 m_nWindowStartSamples = 0;
    tUInt64 m_nWindowStartBytes = 0;
    tUInt64 m_nWindowStartTriggers = 0;
    tUInt64 m_nWindowNotifications = 0;

    cBeautifulValue m_oSamplesPerSecond;
    cBeautifulValue m_oBytesPerSecond;
    cBeautifulValue m_oTriggersPerSecond;

    tSampleStreamStatistics m_sStatistics;
};

} // namespace bat
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SAMPLE_STREAM_TRACER_H
