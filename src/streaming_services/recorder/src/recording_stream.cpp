#include <vexorecorder/recording_stream.h>

#include <vexorecorder/recorder.h>
#include <vexorecorder/serialization_pin.h>

#include <vexostreaming3/streamitem.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace recorder
{

namespace
{

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

/// What a pin runs once its recording stream is gone.
base::ant::cRunnable s_oNothingToRun;

} // namespace

cRecordingSampleStreamReader::cRecordingSampleStreamReader(tUInt32 nStreamId, const tChar* strName,
                                                           cRecorder& oRecorder)
    : tPushRunnable([this](tNanoSeconds tmTime) { return Push(tmTime); }), m_nStreamId(nStreamId),
      m_oRecorder(oRecorder)
{
    SetName(strName);
}

cRecordingSampleStreamReader::~cRecordingSampleStreamReader()
{
    // The pin may end the streaming through this reader.
    ResetPin();
}

tResult cRecordingSampleStreamReader::EndStreaming()
{
    std::lock_guard<std::mutex> oLock(m_oReaderMutex);
    m_pInStream.Reset();
    return ERR_NOERROR;
}

tResult cRecordingSampleStreamReader::BeginStreaming(streaming::ant::ISampleStream& oStream)
{
    (void)EndStreaming();
    {
        std::lock_guard<std::mutex> oLock(m_oReaderMutex);
        streaming::ant::ISampleStream::IPushReadEventSink* pSink = this;
        const tResult oOpened = oStream.Open(m_strName.c_str(), m_pInStream, m_pStreamType, pSink,
                                             streaming::ant::ISampleStreamAccess::PushRead, 0);
        if (oOpened.IsFailed())
        {
            m_pInStream.Reset();
            return annotated(oOpened, __LINE__, "BeginStreaming");
        }
    }
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
    if (oStream.GetType(pType).IsOk() && pType)
    {
        (void)SetType(pType);
    }
    return ERR_NOERROR;
}

tResult cRecordingSampleStreamReader::Reset()
{
    return ERR_NOERROR;
}

dava::ant::object_ptr<const streaming::ant::IStreamType>
cRecordingSampleStreamReader::GetCurrentType()
{
    std::lock_guard<std::mutex> oLock(m_oReaderMutex);
    if (!m_pCurrentType)
    {
        m_pCurrentType = m_pStreamType;
    }
    return m_pCurrentType;
}

vexo_util::cString cRecordingSampleStreamReader::GetReaderName() const
{
    return vexo_util::cString(m_strName.c_str());
}

cRecordingSampleStreamReader::tNanoSeconds cRecordingSampleStreamReader::GetStreamTime() const
{
    const auto& pClock = m_oRecorder.GetClock();
    return pClock ? pClock->GetStreamTimeNs() : tNanoSeconds(0);
}

tResult cRecordingSampleStreamReader::Push(tNanoSeconds tmTime)
{
    const tNanoSeconds tmStreamTime = GetStreamTime();
    for (;;)
    {
        streaming::ant::cStreamItem oItem;
        {
            std::lock_guard<std::mutex> oLock(m_oReaderMutex);
            if (!m_pInStream || m_pInStream->Read(oItem, 0).IsFailed())
            {
                return ERR_NOERROR;
            }
        }
        if (oItem.GetType() == streaming::ant::IStreamItem::StreamType)
        {
            dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
            const tResult oType = oItem.GetStreamType(pType);
            if (oType.IsFailed())
            {
                return annotated(oType, __LINE__, "Push");
            }
            if (pType)
            {
                {
                    std::lock_guard<std::mutex> oLock(m_oReaderMutex);
                    m_pCurrentType = pType;
                }
                const tResult oPushed =
                    m_oRecorder.PushType(m_nStreamId, pType, tmTime, tmStreamTime);
                if (oPushed.IsFailed())
                {
                    return annotated(oPushed, __LINE__, "Push");
                }
            }
        }
        else if (oItem.GetType() == streaming::ant::IStreamItem::Sample)
        {
            dava::ant::object_ptr<const streaming::ant::ISample> pSample;
            const tResult oSample = oItem.GetSample(pSample);
            if (oSample.IsFailed())
            {
                return annotated(oSample, __LINE__, "Push");
            }
            if (pSample)
            {
                const tResult oPushed =
                    m_oRecorder.PushSample(m_nStreamId, pSample, tmTime, tmStreamTime);
                if (oPushed.IsFailed())
                {
                    return annotated(oPushed, __LINE__, "Push");
                }
            }
        }
    }
}

cRecordingStream::cRecordingStream(
    tUInt32 nStreamId, const tChar* strName,
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType, cRecorder& oRecorder,
    tBool bPushDelivery)
    : tTriggerRunnable([this](tNanoSeconds tmTime) { return RunTrigger(tmTime); }),
      cRecordingSampleStreamReader(nStreamId, strName, oRecorder), m_bPushDelivery(bPushDelivery)
{
    (void)SetType(pType);
}

cRecordingStream::~cRecordingStream()
{
    if (m_poPin)
    {
        m_poPin->SetRunnable(s_oNothingToRun);
    }
    ResetPin();
}

vexo_util::cString cRecordingStream::GetSampleSerializationCID() const
{
    const vexo_util::cString strDefault(s_strDefaultSampleSerialization);
    if (!m_poPin)
    {
        return strDefault;
    }
    const auto* pConfiguration = dava::ant::dava_cast<const base::ant::IConfiguration*>(
        static_cast<const streaming::ant::cInPin*>(m_poPin.Get()));
    if (pConfiguration == nullptr)
    {
        return strDefault;
    }
    dava::ant::object_ptr<const base::ant::IProperties> pProperties;
    if (pConfiguration->GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return strDefault;
    }
    return base::ant::get_property<vexo_util::cString>(
        *pProperties, s_strSampleSerializationProperty, strDefault);
}

tResult cRecordingStream::RunTrigger(tNanoSeconds tmTime)
{
    const tNanoSeconds tmStreamTime = GetStreamTime();
    if (!m_bPushDelivery)
    {
        const tResult oPushed = Push(tmTime);
        if (oPushed.IsFailed())
        {
            return annotated(oPushed, __LINE__, "RunTrigger");
        }
    }
    return m_oRecorder.PushTrigger(m_nStreamId, tmTime, tmStreamTime);
}

} // namespace recorder
} // namespace vexo
