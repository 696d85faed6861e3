#include <vexorecorder/recording_stream.h>

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/streamitem.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>
#include <vexobase/runnable.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>

#include <typeinfo>
#include <utility>

namespace vexo
{
namespace recorder
{

using dava::kiwi::detail::annotate_result;

namespace
{

/// What a pin runs once its recording stream is gone.
base::ant::cRunnable s_oNothingToRun;

const tChar* const s_strDefaultSampleSerialization =
    "sample_copy_serialization_ns.serialization.vexo.cid";

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return annotate_result(oResult, __FILE__, nLine, strFunction, nullptr);
}

/// @p pInStream's object when it is exactly the streaming library's own
/// end, else null: a class derived from it may read otherwise.
const streaming::ant::cInternalInStream* own_end_of(const streaming::ant::ISampleInStream* pInStream)
{
    if (pInStream == nullptr || typeid(*pInStream) != typeid(streaming::ant::cInternalInStream))
    {
        return nullptr;
    }
    return static_cast<const streaming::ant::cInternalInStream*>(pInStream);
}

/// What a runnable's Run does around @p fnRun: ERR_INVALID_ARG for an
/// activation of another type than @p eOwn, and nothing thrown across the
/// plug-in border.
template <typename tFunction>
tResult run_as(base::ant::IRunnable::tActivationType eGiven, base::ant::IRunnable::tActivationType eOwn,
               tFunction&& fnRun)
{
    if (eGiven != eOwn)
    {
        return ERR_INVALID_ARG;
    }
    try
    {
        return fnRun();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Run");
    }
}

} // namespace

cRecordingSampleStreamReader::cRecordingSampleStreamReader(tUInt32 nStreamId,
                                                           const tChar* strName,
                                                           IRecordingStreamTarget& oRecorder)
    : base::flash::runnable<base::ant::IRunnable::RUN_PUSH,
                            streaming::ant::ISampleStream::IPushReadEventSink,
                            base::flash::IRunnable>([this](tNanoSeconds tmTime)
                                                    { return Push(tmTime); }),
      m_oRecorder(oRecorder),
      m_nStreamId(nStreamId)
{
    SetName(strName);
}

cRecordingSampleStreamReader::~cRecordingSampleStreamReader()
{
    // The pin may end the streaming through this reader while it leaves.
    ResetPin();
    EndStreaming();
}

tResult cRecordingSampleStreamReader::BeginStreaming(streaming::ant::ISampleStream& oStream)
{
    EndStreaming();
    // Opened without the reader lock: the stream takes its reader list's
    // lock, which a flush holds while it runs Push, and Push takes the
    // reader lock.
    dava::ant::object_ptr<streaming::ant::ISampleInStream> pInStream;
    streaming::ant::ISampleStream::IPushReadEventSink* pSink = this;
    const tResult oOpen =
        oStream.Open(m_strName.c_str(), pInStream, m_pStreamType, pSink,
                     streaming::ant::ISampleStreamAccess::PushRead, 0);
    if (oOpen.IsFailed())
    {
        return annotated(oOpen, __LINE__, "BeginStreaming");
    }
    oStream.GetType(m_pStreamType);
    const streaming::ant::cInternalInStream* const pOwn = own_end_of(pInStream.Get());
    {
        std::lock_guard<vexo_util::cSharedTimedLock> oLock(m_oReaderLock);
        m_pInStream.Swap(pInStream);
        m_pOwnInStream = pOwn;
    }
    // pInStream holds an end another BeginStreaming opened meanwhile, if
    // any; it leaves its stream here, outside the lock.
    return ERR_NOERROR;
}

tResult cRecordingSampleStreamReader::EndStreaming()
{
    dava::ant::object_ptr<streaming::ant::ISampleInStream> pInStream;
    {
        std::lock_guard<vexo_util::cSharedTimedLock> oLock(m_oReaderLock);
        m_pInStream.Swap(pInStream);
        m_pOwnInStream = nullptr;
    }
    // The end leaves its stream outside the lock (see BeginStreaming).
    pInStream.Reset();
    return ERR_NOERROR;
}

tResult cRecordingSampleStreamReader::Reset()
{
    return ERR_NOERROR;
}

dava::ant::object_ptr<const streaming::ant::IStreamType>
cRecordingSampleStreamReader::GetCurrentType()
{
    std::lock_guard<std::mutex> oLock(m_oTypeLock);
    if (!m_pCurrentType)
    {
        GetType(m_pCurrentType);
    }
    return m_pCurrentType;
}

cRecordingSampleStreamReader::tNanoSeconds cRecordingSampleStreamReader::GetStreamTime() const
{
    return m_oRecorder.GetStreamTime();
}

tResult cRecordingSampleStreamReader::Push(tNanoSeconds tmTime)
{
    const tNanoSeconds tmStreamTime = GetStreamTime();
    // Each read replaces the item's content; a sample moves out of it.
    streaming::ant::cStreamItem oItem;
    for (tBool bLast = false; !bLast;)
    {
        {
            std::lock_guard<vexo_util::cSharedTimedLock> oLock(m_oReaderLock);
            if (!m_pInStream || m_pInStream->Read(oItem, 0).IsFailed())
            {
                return ERR_NOERROR;
            }
            // The library's own end knows when the next read would find
            // nothing: that read is left out.
            bLast = m_pOwnInStream != nullptr && m_pOwnInStream->IsDrained();
        }
        // Samples first: the kind asked through the item's table only for
        // the others.
        if (oItem.PeekSample() != nullptr)
        {
            dava::ant::object_ptr<const streaming::ant::ISample> pSample;
            const tResult oSample = oItem.MoveSampleTo(pSample);
            if (oSample.IsFailed())
            {
                return annotated(oSample, __LINE__, "Push");
            }
            if (pSample)
            {
                const tResult oPush =
                    m_oRecorder.PushSample(m_nStreamId, pSample, tmTime, tmStreamTime);
                if (oPush.IsFailed())
                {
                    return annotated(oPush, __LINE__, "Push");
                }
            }
        }
        else if (oItem.GetType() == streaming::ant::IStreamItem::StreamType)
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
                    std::lock_guard<std::mutex> oLock(m_oTypeLock);
                    m_pCurrentType = pType;
                }
                const tResult oPush = m_oRecorder.PushType(m_nStreamId, pType, tmTime, tmStreamTime);
                if (oPush.IsFailed())
                {
                    return annotated(oPush, __LINE__, "Push");
                }
            }
        }
    }
    return ERR_NOERROR;
}

tResult cRecordingSampleStreamReader::Run(tNanoSeconds tmTimeofActivation,
                                          base::ant::IRunnable::tActivationType ui32ActivationType,
                                          const tVoid*, tSize)
{
    return run_as(ui32ActivationType, base::ant::IRunnable::RUN_PUSH,
                  [&] { return Push(tmTimeofActivation); });
}

tResult cRecordingTriggerRunnable::Run(base::flash::tNanoSeconds tmTimeofActivation,
                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                       const tVoid*, tSize)
{
    // Only a recording stream makes this runnable, as its first base.
    return run_as(ui32ActivationType, base::ant::IRunnable::RUN_TRIGGER,
                  [&] { return static_cast<cRecordingStream&>(*this).RunTrigger(tmTimeofActivation); });
}

cRecordingStream::cRecordingStream(
    tUInt32 nStreamId, const tChar* strName,
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
    IRecordingStreamTarget& oRecorder, tBool bPushDelivery)
    : cRecordingTriggerRunnable([this](tNanoSeconds tmTime) { return RunTrigger(tmTime); }),
      cRecordingSampleStreamReader(nStreamId, strName, oRecorder),
      m_bPushDelivery(bPushDelivery)
{
    SetType(pType);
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
    const base::ant::IConfiguration* const pConfiguration =
        m_poPin ? dava::ant::dava_cast<const base::ant::IConfiguration*>(
                      static_cast<const streaming::ant::cInPin*>(m_poPin.Get()))
                : nullptr;
    if (pConfiguration == nullptr)
    {
        return s_strDefaultSampleSerialization;
    }
    dava::ant::object_ptr<const base::ant::IProperties> pProperties;
    if (pConfiguration->GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return s_strDefaultSampleSerialization;
    }
    return base::ant::get_property<vexo_util::cString>(*pProperties, "sample_serialization_cid",
                                                       s_strDefaultSampleSerialization);
}

tResult cRecordingStream::RunTrigger(tNanoSeconds tmTime)
{
    const tNanoSeconds tmStreamTime = GetStreamTime();
    if (!m_bPushDelivery)
    {
        const tResult oPush = Push(tmTime);
        if (oPush.IsFailed())
        {
            return annotated(oPush, __LINE__, "RunTrigger");
        }
    }
    return m_oRecorder.PushTrigger(GetStreamId(), tmTime, tmStreamTime);
}

} // namespace recorder
} // namespace vexo
