/*
 * Counts the samples, bytes and triggers of one sample stream and turns them into rates. The mock
 * sits on the stream in two roles, as its push reader and as an item of its trigger pipe; both
 * enter through RunAt, which passes the figures to the tracer. NotifyListeners copies the tracer's
 * counters and the rates into m_sStatistics, and the listeners and ToJson work from that copy. The
 * copy and the listener list have no lock here: the provider makes these calls under its own
 * mutex.
 */
#include <vexocore/sample_stream_tracer.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <algorithm>
#include <utility>

namespace vexo
{
namespace services
{
namespace bat
{

// Only a reference is kept, so the tracer has to outlive every call into the mock; its destructor
// detaches the mock first.
cSampleStreamMock::cSampleStreamMock(cSingleSampleStreamTracer& oTracer) : m_oTracer(oTracer) {}

cSampleStreamMock::~cSampleStreamMock()
{
    EndStreaming();
}

tResult cSampleStreamMock::BeginStreaming(streaming::ant::ISampleStream& oStream)
{
    // A mock reads one stream at a time, so an earlier reader is closed first.
    EndStreaming();
    dava::ant::object_ptr<streaming::ant::ISampleInStream> pInStream;
    streaming::ant::ISampleStream::IPushReadEventSink* pSink = this;
    // The stream is opened outside the mutex. A push that arrives before the reader is stored
    // below finds none in ReadPushed and returns.
    const tResult oOpened = oStream.Open(s_strReaderName, pInStream,
                                         dava::ant::object_ptr<const streaming::ant::IStreamType>(),
                                         pSink, streaming::ant::ISampleStreamAccess::PushRead, 0);
    if (oOpened.IsFailed())
    {
        return oOpened;
    }
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_pInStream = std::move(pInStream);
    // Null when the reader is of another class. RunAt chooses by this pointer: LookAtPushed when
    // it is set, ReadPushed when it is not. The release store pairs with the acquire load there,
    // so a push that sees the pointer also sees the reader behind it complete.
    m_pLibraryEnd.store(dynamic_cast<const streaming::ant::cInternalInStream*>(m_pInStream.Get()),
                        std::memory_order_release);
    return ERR_NOERROR;
}

tResult cSampleStreamMock::EndStreaming()
{
    dava::ant::object_ptr<streaming::ant::ISampleInStream> pReleased;
    {
        // Waits for a push that reads now; later pushes find no reader.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        pReleased = std::move(m_pInStream);
        m_pInStream.Reset();
        // Cleared before the reader is let go below, so that later pushes do not pick up a pointer
        // that is about to become invalid.
        m_pLibraryEnd.store(nullptr, std::memory_order_release);
    }
    // Released here: the reader leaves the stream under its flush lock, so
    // after a push that still looks at the library's end.
    pReleased.Reset();
    return ERR_NOERROR;
}

namespace
{

/// The size of @p oSample's buffer, read under its shared lock; 0 when it
/// cannot be locked.
tSize locked_buffer_size(const streaming::ant::ISample& oSample);

inline tSize shared_buffer_size(const streaming::ant::ISample& oSample)
{
    tSize nSize = 0;
    if (streaming::ant::cSample::ReadSizeShared(oSample, nSize))
    {
        return nSize;
    }
    return locked_buffer_size(oSample);
}

/// shared_buffer_size of a sample of another class, out of line.
__attribute__((noinline)) tSize locked_buffer_size(const streaming::ant::ISample& oSample)
{
    tSize nSize = 0;
    dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pBuffer;
    // A sample whose buffer cannot be locked adds 0 bytes, but it is still counted as a sample.
    if (oSample.Lock(pBuffer).IsOk())
    {
        nSize = pBuffer->GetSize();
    }
    return nSize;
}

} // namespace

tVoid cSampleStreamMock::LookAtPushed(tTimeStamp tmTime,
                                      const streaming::ant::cInternalInStream& oEnd)
{
    tUInt64 nSamples = 0;
    tUInt64 nBytes = 0;
    // Only this push uses the scratch item: pushes of an end come one at a
    // time, under the stream's flush lock.
    oEnd.LookAtEach(m_oItem,
                    [&nSamples, &nBytes](const streaming::ant::cStreamItem& oItem)
                    {
                        // An item that carries no sample gives null here and is left out of both
                        // figures.
                        if (const streaming::ant::ISample* pSample = oItem.PeekSample())
                        {
                            ++nSamples;
                            nBytes += shared_buffer_size(*pSample);
                        }
                    });
    // A push without samples leaves the tracer untouched, the time of its last sample included.
    if (nSamples != 0)
    {
        m_oTracer.AddSamples(tmTime, nSamples, nBytes);
    }
}

tVoid cSampleStreamMock::ReadPushed(tTimeStamp tmTime)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // There is no reader before BeginStreaming has stored one and after EndStreaming has taken it
    // away.
    if (!m_pInStream)
    {
        return;
    }
    tUInt64 nSamples = 0;
    tUInt64 nBytes = 0;
    // The sample moves out of the item: no count taken for it, and the
    // item holds nothing after the read.
    while (m_pInStream->Read(m_oItem, 0).IsOk())
    {
        // Items of other kinds are read off the stream too, but they are not counted.
        if (m_oItem.GetType() != streaming::ant::IStreamItem::Sample ||
            m_oItem.MoveSampleTo(m_pSample).IsFailed() || !m_pSample)
        {
            continue;
        }
        ++nSamples;
        nBytes += shared_buffer_size(*m_pSample);
    }
    // Nothing of the push stays held.
    m_oItem = streaming::ant::cStreamItem();
    m_pSample.Reset();
    if (nSamples != 0)
    {
        // Reported while the mutex is still held: EndStreaming waits for it, so no report from
        // this path reaches the tracer after EndStreaming has returned.
        m_oTracer.OnSamples(tmTime, nSamples, nBytes);
    }
}

tResult cSampleStreamMock::Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid*, tSize)
{
    return RunAt(tmTime, eActivation);
}

// Both Run overloads end here. A trigger and a push are counted separately, and any other
// activation is refused.
tResult cSampleStreamMock::RunAt(tTimeStamp tmTime, tActivationType eActivation)
{
    switch (eActivation)
    {
    case RUN_TRIGGER:
        m_oTracer.OnTrigger(tmTime);
        return ERR_NOERROR;
    case RUN_PUSH:
        // Loaded once, so the choice and the call use the same pointer even if EndStreaming clears
        // the member in between.
        if (const streaming::ant::cInternalInStream* pEnd =
                m_pLibraryEnd.load(std::memory_order_acquire))
        {
            LookAtPushed(tmTime, *pEnd);
        }
        else
        {
            ReadPushed(tmTime);
        }
        return ERR_NOERROR;
    default:
        return ERR_NOT_SUPPORTED;
    }
}

// The mock is a leaf of the trigger pipe: it takes no items below it, so this method and the three
// sub-item methods after it all refuse.
tResult
cSampleStreamMock::RegisterSubItem(const dava::ant::iobject_ptr<streaming::ant::ITriggerPipeItem>&,
                                   tPriority)
{
    return ERR_NOT_SUPPORTED;
}

tResult cSampleStreamMock::UnregisterSubItem(
    const dava::ant::iobject_ptr<streaming::ant::ITriggerPipeItem>&)
{
    return ERR_NOT_SUPPORTED;
}

tResult
cSampleStreamMock::ChangePriority(const dava::ant::iobject_ptr<streaming::ant::ITriggerPipeItem>&,
                                  tPriority)
{
    return ERR_NOT_SUPPORTED;
}

tResult cSampleStreamMock::GetSubItems(
    dava::ant::iobject_enum<const streaming::ant::ITriggerPipeItem>&) const
{
    return ERR_NOT_SUPPORTED;
}

tResult cSampleStreamMock::Run(base::flash::tNanoSeconds tmTime, tActivationType eActivation,
                               const tVoid*, tSize)
{
    // Not through the table: the trigger pipe runs the item by this entry.
    return RunAt(base::flash::duration_cast<tTimeStamp>(tmTime), eActivation);
}

cSingleSampleStreamTracer::cSingleSampleStreamTracer()
{
    // There is no mock yet, so this sets the start values without holding any pushes.
    Reset();
}

cSingleSampleStreamTracer::~cSingleSampleStreamTracer()
{
    // The mock refers to this tracer, so both ways into it are closed before the members go: first
    // its place in the stream's trigger pipe, then its reader.
    if (m_pStream && m_pMock)
    {
        m_pStream->UnregisterSubItem(
            dava::ant::object_ptr<streaming::ant::ITriggerPipeItem>(m_pMock));
    }
    if (m_pMock)
    {
        m_pMock->EndStreaming();
    }
}

// A null stream is accepted: nothing is then counted, listeners get no reports and ToJson gives a
// null value.
tResult cSingleSampleStreamTracer::Init(
    const dava::ant::object_ptr<streaming::ant::ISampleStream>& pStream,
    const dava::ant::object_ptr<streaming::ant::INamedGraphObject>& pWriter)
{
    Reset();
    m_pMock = dava::ant::make_object_ptr<cSampleStreamMock>(*this);
    if (pStream)
    {
        // A stream that cannot be read is still traced through its triggers.
        m_pMock->BeginStreaming(*pStream);
        pStream->RegisterSubItem(dava::ant::object_ptr<streaming::ant::ITriggerPipeItem>(m_pMock),
                                 streaming::ant::ITriggerPipeSource::Lower);
    }
    m_pStream = pStream;
    m_pWriter = pWriter;
    return ERR_NOERROR;
}

tVoid cSingleSampleStreamTracer::Reset()
{
    // The pushes add to the sample counters without a locked instruction:
    // they are held while the counters go back.
    std::unique_lock<std::mutex> oPushes;
    // The lock lasts to the end of the method; without a mock it stays empty and there is nothing
    // to hold.
    if (m_pMock)
    {
        oPushes = m_pMock->HoldPushes();
    }
    // No sample and no trigger yet, also before the first report.
    m_sStatistics = tSampleStreamStatistics{0, -1, 0.0, 0.0, 0, -1, 0.0};
    m_nTriggerCount = 0;
    m_nSampleCount = 0;
    m_nByteCount = 0;
    m_tmLastSample = -1;
    m_tmLastTrigger = -1;
    // The window starts have to go back together with the counters. A start above its counter
    // would make the unsigned difference in NotifyListeners wrap to a huge number.
    m_nWindowStartSamples = 0;
    m_nWindowStartBytes = 0;
    m_nWindowStartTriggers = 0;
    m_nWindowNotifications = 0;
    m_oSamplesPerSecond.Reset();
    m_oBytesPerSecond.Reset();
    m_oTriggersPerSecond.Reset();
}

// Refuses a listener that is already in the list, which would otherwise get each report twice.
tResult cSingleSampleStreamTracer::AddListener(IListener& oListener)
{
    if (std::find(m_vecListeners.begin(), m_vecListeners.end(), &oListener) != m_vecListeners.end())
    {
        return ERR_RESOURCE_IN_USE;
    }
    m_vecListeners.push_back(&oListener);
    // The listener hears of the stream as it is added, because no later call here announces it.
    // The writer passed along may be null.
    if (m_pStream)
    {
        oListener.OnStreamTraced(*m_pStream, m_pWriter.Get());
    }
    return ERR_NOERROR;
}

tResult cSingleSampleStreamTracer::UnregisterListener(IListener& oListener)
{
    const auto itListener = std::find(m_vecListeners.begin(), m_vecListeners.end(), &oListener);
    if (itListener == m_vecListeners.end())
    {
        return ERR_NOT_FOUND;
    }
    m_vecListeners.erase(itListener);
    return ERR_NOERROR;
}

tVoid cSingleSampleStreamTracer::NotifyListeners(tTimeStamp tmPeriod)
{
    // Each counter is read once, so the rate, the next window start and the published count agree.
    // Whatever is counted during this call falls into the next window.
    const tUInt64 nSamples = m_nSampleCount.load(std::memory_order_relaxed);
    const tUInt64 nBytes = m_nByteCount.load(std::memory_order_relaxed);
    const tUInt64 nTriggers = m_nTriggerCount.load(std::memory_order_relaxed);
    const tUInt64 nNotifications = ++m_nWindowNotifications;
    // A rate spans four notifications; in the three between, the last rates stay. With a period of
    // 250000 the window is 4 * 250000 / 1000000.0 = 1 second, so 100 new samples give a rate of
    // 100.
    if (nNotifications > 3)
    {
        // With period 0 there is no time to divide by, so the rates are left alone, though a full
        // window still starts again below.
        if (tmPeriod != 0)
        {
            const tFloat64 fSeconds = static_cast<tFloat64>(nNotifications * tmPeriod) / 1000000.0;
            m_oSamplesPerSecond.Update(static_cast<tFloat64>(nSamples - m_nWindowStartSamples) /
                                       fSeconds);
            m_oBytesPerSecond.Update(static_cast<tFloat64>(nBytes - m_nWindowStartBytes) /
                                     fSeconds);
            m_oTriggersPerSecond.Update(static_cast<tFloat64>(nTriggers - m_nWindowStartTriggers) /
                                        fSeconds);
        }
        m_nWindowNotifications = 0;
        // The next window begins at the counts just used, so nothing is missed or counted twice
        // between two windows.
        m_nWindowStartSamples = nSamples;
        m_nWindowStartBytes = nBytes;
        m_nWindowStartTriggers = nTriggers;
    }
    m_sStatistics.nSampleCount = nSamples;
    m_sStatistics.tmLastSample = m_tmLastSample.load();
    m_sStatistics.fSamplesPerSecond = m_oSamplesPerSecond.Get();
    m_sStatistics.fBytesPerSecond = m_oBytesPerSecond.Get();
    m_sStatistics.nTriggerCount = nTriggers;
    m_sStatistics.tmLastTrigger = m_tmLastTrigger.load();
    m_sStatistics.fTriggersPerSecond = m_oTriggersPerSecond.Get();
    // The statistics are brought up to date even without a stream, but the listeners need one to
    // be told about.
    if (!m_pStream)
    {
        return;
    }
    for (IListener* pListener : m_vecListeners)
    {
        // The pointer leads to the tracer's own copy, which the next notification overwrites; a
        // listener that wants to keep the figures has to copy them.
        pListener->OnStreamStatistics(*m_pStream, &m_sStatistics);
    }
}

// Answers with the figures of the last notification and not the live counters, so they can lag
// behind by a period. The argument is not used. A tracer without a stream or without a writer
// gives a null value, which the provider still adds to its list.
Json::Value cSingleSampleStreamTracer::ToJson(tTimeStamp) const
{
    if (!m_pStream || !m_pWriter)
    {
        return Json::Value();
    }
    Json::Value oElement(Json::objectValue);
    oElement["name"] = streaming::ant::get_named_graph_object_full_name(*m_pStream, "/").GetPtr();
    oElement["sampleCount"] = Json::UInt64(m_sStatistics.nSampleCount);
    oElement["lastSample"] = Json::Int64(m_sStatistics.tmLastSample);
    oElement["triggerCount"] = Json::UInt64(m_sStatistics.nTriggerCount);
    oElement["lastTrigger"] = Json::Int64(m_sStatistics.tmLastTrigger);
    oElement["samplesPerSecond"] = m_sStatistics.fSamplesPerSecond;
    oElement["bytesPerSecond"] = m_sStatistics.fBytesPerSecond;
    oElement["triggerPerSecond"] = m_sStatistics.fTriggersPerSecond;
    return oElement;
}

} // namespace bat
} // namespace services
} // namespace vexo
