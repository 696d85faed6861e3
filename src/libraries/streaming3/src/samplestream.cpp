/*
 * Implements a sample stream that is also an item of a trigger pipe: running it flushes the queued
 * items of its resource, and by default its sub-items run only if new items have come through. A
 * run goes from Run through RunOwn or RunFlushing into the item's RunWith, which calls RunTrigger
 * for the flush; RunTrigger then compares the item count with the last one claimed and enables the
 * sub-items. Times come in microseconds or nanoseconds, with a shorter way to the resource for
 * microseconds. The public class forwards to one object that joins item and stream, and the
 * functions at the end let a pipe run a stream without the interface call.
 */
#include <vexostreaming3/samplestream.h>

#include "private/direct_run.h"
#include "private/trigger_flush.h"
#include "triggerpipe_item_run.h"

#include <vexostreaming3/named_graph_object.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>

#include <atomic>
#include <string>

namespace vexo
{
namespace streaming
{

using dava::ant::iobject_ptr;

namespace private_implementations
{

// The flush works in microseconds: 2999 ns becomes 2, and -2999 ns becomes -2. Times less than one
// microsecond apart can therefore reach the flush as the same value.
tResult cSampleStream::RunTrigger(base::flash::tNanoSeconds tmActivationTime)
{
    // Integer division: truncated toward zero.
    return m_oImplementation.RunTrigger(tmActivationTime.nCount / 1000);
}

tResult cSampleStream::GetStreamError() const
{
    return m_oImplementation.GetStreamError();
}

tVoid cSampleStream::SetSubStreamFilter(const tChar* strSubStream)
{
    m_oImplementation.SetSubStreamFilter(strSubStream);
}

tUInt64 cSampleStream::GetItemCount() const
{
    return m_oImplementation.GetItemCount();
}

tVoid cSampleStream::SetFullName(const tChar* strName)
{
    m_oImplementation.SetFullName(strName);
}

tResult cSampleStream::GetType(iobject_ptr<const ant::IStreamType>& pStreamType) const
{
    return m_oImplementation.GetType(pStreamType);
}

tTimeStamp cSampleStream::GetTime() const
{
    return m_oImplementation.GetTime();
}

tResult cSampleStream::SetStreamError(const tResult& oError)
{
    return m_oImplementation.SetStreamError(oError);
}

tResult cSampleStream::AttachRouting(const iobject_ptr<ant::ISampleStream>& pSampleStreamTo)
{
    return m_oImplementation.AttachRouting(pSampleStreamTo);
}

tResult cSampleStream::DetachRouting(const iobject_ptr<ant::ISampleStream>& pSampleStreamTo)
{
    return m_oImplementation.DetachRouting(pSampleStreamTo);
}

tResult cSampleStream::GetInternalBindingProxy(iobject_ptr<ant::IBindingProxy>& pBindingProxy)
{
    return m_oImplementation.GetInternalBindingProxy(pBindingProxy);
}

// pParent is handed in from outside, as this inner object is not the one that users know as the
// stream.
tResult cSampleStream::Open(const tChar* strName,
                            iobject_ptr<ant::ISampleInStream>& pInStream,
                            const iobject_ptr<const ant::IStreamType>& pInitialAcceptedStreamType,
                            ant::ISampleStream::IPushReadEventSink*& pPushEventSink,
                            ant::ISampleStreamAccess::tMode ui32Mode,
                            std::size_t szQueueSize,
                            const dava::ant::IObject* pParent)
{
    return m_oImplementation.Open(strName, pInStream, pInitialAcceptedStreamType, pPushEventSink, ui32Mode,
                                  szQueueSize, pParent);
}

tResult cSampleStream::Open(const tChar* strName,
                            iobject_ptr<ant::ISampleOutStream>& pOutStream,
                            ant::ISampleStreamAccess::tMode ui32Mode,
                            std::size_t szQueueSize,
                            const dava::ant::IObject* pParent)
{
    return m_oImplementation.Open(strName, pOutStream, ui32Mode, szQueueSize, pParent);
}

} // namespace private_implementations

namespace flash
{

namespace
{

/// The object's own IObject, as its ends name their parent.
template <typename T>
const dava::ant::IObject* self_object(const T* pStream)
{
    // Goes through ISampleStream as one fixed base, so both Open overloads name the same parent
    // object.
    return dava::ant::dava_cast<const dava::ant::IObject*>(static_cast<const ant::ISampleStream*>(pStream));
}

} // namespace

/// The resource a trigger flushes, kept right behind the item's run state.
struct tFlushedResource
{
    // A plain pointer that owns nothing; the cSampleStream base holds the reference. It is set
    // once in the constructor of cImplementation and read at each microsecond run.
    ant::cSampleStreamResource* m_pFlushedResource = nullptr;
};

// The item is the earliest base: the stream holder, and with it the stream's
// reference to its resource, goes first. Aligned to a cache line: a trigger
// reads the item's run state and the resource from one line.
class alignas(64) cSampleStream::cImplementation : public private_implementations::cTriggerPipeItemCore,
                                                   public tFlushedResource,
                                                   public private_implementations::cSampleStream
{
public:
    // Links the two halves: it notes the stream's resource for the direct way and registers the
    // flush as the item's runnable for those who run the item in the general way.
    cImplementation()
    {
        // Set in the body, when the bases are complete: the pointer's own base is built before the
        // cSampleStream base, so it could not be filled any earlier.
        m_pFlushedResource = &GetFlushedResource();
        // A plain function: no function object between the item and its flush.
        Add(
            [](tVoid* pThis, base::flash::tNanoSeconds tmTime, base::ant::IRunnable::tActivationType, const tVoid*,
               tSize) { return static_cast<cImplementation*>(pThis)->RunTrigger(tmTime); },
            this);
    }

    /// The item's run with the flush, its only runnable, inline.
    __attribute__((always_inline)) tResult RunFlushing(base::flash::tNanoSeconds tmTimeofActivation,
                        base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                        tSize nUserDataSize)
    {
        // Gives RunWith the same flush that the constructor registered. The two must stay alike,
        // or a stream would behave differently depending on how it is run.
        return RunWith([this](base::flash::tNanoSeconds tmTime, base::ant::IRunnable::tActivationType, const tVoid*,
                              tSize) { return RunTrigger(tmTime); },
                       tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }
    /// The same in whole microseconds, flushing @p oResource, the resource
    /// of this stream; with INLINE_FLUSH in this frame (see RunOwn).
    template <tBool INLINE_FLUSH>
    __attribute__((always_inline)) tResult RunFlushing(ant::detail::tWholeMicroSeconds tmTimeofActivation,
                                                       ant::cSampleStreamResource& oResource,
                                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                                       const tVoid* pvUserData, tSize nUserDataSize)
    {
        // The resource is captured by reference, which is enough as the lambda lives only for this
        // call.
        return RunWith([this, &oResource](ant::detail::tWholeMicroSeconds tmTime,
                                          base::ant::IRunnable::tActivationType, const tVoid*,
                                          tSize) __attribute__((always_inline))
                       { return RunTrigger<INLINE_FLUSH>(tmTime, oResource); },
                       tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }

    // The nanosecond flush. The call names its base class in full, because an unqualified
    // RunTrigger would find this method again and never end.
    __attribute__((always_inline)) tResult RunTrigger(base::flash::tNanoSeconds tmTrigger)
    {
        // One result, built in the caller's place.
        tResult oResult = private_implementations::cSampleStream::RunTrigger(tmTrigger);
        Triggered(oResult);
        return oResult;
    }
    // The microsecond flush goes straight to the resource and skips the forwarding layers. Success
    // leads to the same claim as in the nanosecond version, and a failure goes to FlushFailed.
    template <tBool INLINE_FLUSH>
    __attribute__((always_inline)) tResult RunTrigger(ant::detail::tWholeMicroSeconds tmTrigger,
                                                      ant::cSampleStreamResource& oResource)
    {
        tResult oResult = INLINE_FLUSH ? oResource.FlushQueuesInline(tmTrigger.nMicroSeconds)
                                       : oResource.FlushQueues(tmTrigger.nMicroSeconds);
        // Its failure out of line.
        if (oResult.IsFailed())
        {
            // Sub-items are not enabled after a failed flush, whatever the item count says.
            oResult = FlushFailed(oResult);
        }
        else if (IsRunSubsConditionally())
        {
            ClaimNewItems();
        }
        return oResult;
    }

    /// A failed flush: the stream's error, and the trigger's result.
    __attribute__((noinline, cold)) tResult FlushFailed(const tResult& oFlushResult)
    {
        // The cause is kept as the stream's error, while the trigger itself only reports
        // ERR_CANCELED. Whoever needs the reason has to ask the stream, not the result of the run.
        SetStreamError(oFlushResult);
        return dava::kiwi::detail::annotate_result(tResult(ERR_CANCELED), __FILE__, __LINE__, "RunTrigger", "");
    }

    /// What follows the flush, whose result is @p oResult.
    __attribute__((always_inline)) tVoid Triggered(tResult& oResult)
    {
        // On failure the result only gains the place and keeps its code, and no items are claimed.
        if (oResult.IsFailed())
        {
            oResult = dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "RunTrigger", "");
        }
        else if (IsRunSubsConditionally())
        {
            // Needed only while sub-items depend on new items. If all triggers are forwarded, the
            // atomic counter is not touched.
            ClaimNewItems();
        }
    }

    /// Of concurrent triggers exactly one claims new items; the item lets
    /// every run that overlaps the claim run the sub-items.
    __attribute__((noinline)) tVoid ClaimNewItems()
    {
        // Raises m_nLastItemCount to the current count in a compare-and-swap loop. Say the last
        // count is 5 and two triggers both see 7. One swaps 5 for 7, and its nLast stays 5. The
        // other fails, finds 7 reloaded into nLast and leaves the loop. The weak form may also
        // fail without a rival; then the loop simply tries again.
        const tUInt64 nItemCount = GetItemCount();
        tUInt64 nLast = m_nLastItemCount.load(std::memory_order_acquire);
        while (nItemCount > nLast &&
               !m_nLastItemCount.compare_exchange_weak(nLast, nItemCount, std::memory_order_acq_rel))
        {
        }
        // A successful swap leaves the old value in nLast, so the test is still true only for the
        // winner. In the example it reads 7 > 5 for the winner and 7 > 7 for the other.
        if (nItemCount > nLast)
        {
            EnableSubRunnables();
        }
    }

    /// The run of cSampleStream::Run, in microseconds or in nanoseconds.
    /// With INLINE_FLUSH (the stream's own Run, which no walk nests in) the
    /// flush runs in this frame; a walk's direct run keeps its frame small,
    /// as the walks below it nest in it.
    template <tBool INLINE_FLUSH = false>
    __attribute__((always_inline)) tResult RunOwn(tTimeStamp tmTimeofActivation,
                                                  base::ant::IRunnable::tActivationType ui32ActivationType,
                                                  const tVoid* pvUserData, tSize nUserDataSize)
    {
        // Microseconds go to the flush and to the older runs unchanged.
        if (ant::detail::fits_whole_microseconds(tmTimeofActivation))
        {
            // The resource is passed as a reference from the member next to the run state, so this
            // way does not have to go through the stream's layers to find it.
            return RunFlushing<INLINE_FLUSH>(ant::detail::tWholeMicroSeconds{tmTimeofActivation},
                                             *m_pFlushedResource, ui32ActivationType, pvUserData,
                                             nUserDataSize);
        }
        // A time that does not fit is turned into nanoseconds and takes the longer way, where the
        // base divides by 1000 again before the flush.
        return RunFlushing(base::flash::duration_cast<base::flash::tNanoSeconds>(tmTimeofActivation),
                           ui32ActivationType, pvUserData, nUserDataSize);
    }
    // Offers the nanosecond run under the same name. There is no INLINE_FLUSH choice here, as the
    // flush is reached through the base's RunTrigger.
    __attribute__((always_inline)) tResult RunOwn(base::flash::tNanoSeconds tmTimeofActivation,
                                                  base::ant::IRunnable::tActivationType ui32ActivationType,
                                                  const tVoid* pvUserData, tSize nUserDataSize)
    {
        return RunFlushing(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }

    // The highest item count claimed so far; it never goes down. Starting at 0 makes the first
    // item count as new, while triggers of a stream that has had no item enable nothing.
    std::atomic<tUInt64> m_nLastItemCount{0};
};

// cImplementation asks for 64-byte alignment, more than plain operator new usually guarantees.
// From C++17 on, this new expression picks the aligned form by itself.
cSampleStream::cSampleStream() : m_pImplementation(new cImplementation()) {}

// Delegates first, so the implementation exists when SetName forwards to it.
cSampleStream::cSampleStream(const tChar* strName) : cSampleStream()
{
    SetName(strName);
}

// Defaulted here and not in the class, because cImplementation is a complete type only from its
// definition above.
cSampleStream::~cSampleStream() = default;

tResult cSampleStream::Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                           const tVoid* pvUserData, tSize nUserDataSize)
{
    return m_pImplementation->RunOwn<true>(tmTimeofActivation, ui32ActivationType, pvUserData,
                                           nUserDataSize);
}

// No particular activation is asked for: the flush takes only the time and ignores the activation
// type and the user data.
cSampleStream::tActivationType cSampleStream::GetActivationType() const
{
    return base::ant::IRunnable::RUN_UNSPECIFIED;
}

tResult cSampleStream::GetType(iobject_ptr<const ant::IStreamType>& pStreamType) const
{
    return m_pImplementation->GetType(pStreamType);
}

tTimeStamp cSampleStream::GetTime() const
{
    return m_pImplementation->GetTime();
}

tResult cSampleStream::SetStreamError(const tResult& oError)
{
    return m_pImplementation->SetStreamError(oError);
}

tResult cSampleStream::AttachRouting(const iobject_ptr<ant::ISampleStream>& pSampleStreamTo)
{
    return m_pImplementation->AttachRouting(pSampleStreamTo);
}

tResult cSampleStream::DetachRouting(const iobject_ptr<ant::ISampleStream>& pSampleStreamTo)
{
    return m_pImplementation->DetachRouting(pSampleStreamTo);
}

tResult cSampleStream::Open(const tChar* strName,
                            iobject_ptr<ant::ISampleInStream>& pInStream,
                            const iobject_ptr<const ant::IStreamType>& pInitialAcceptedStreamType,
                            IPushReadEventSink*& pPushEventSink,
                            ant::ISampleStreamAccess::tMode ui32Mode,
                            std::size_t szQueueSize)
{
    // The public object is named as the parent of the new end, not the implementation behind it.
    return m_pImplementation->Open(strName, pInStream, pInitialAcceptedStreamType, pPushEventSink, ui32Mode,
                                   szQueueSize, self_object(this));
}

tResult cSampleStream::Open(const tChar* strName,
                            iobject_ptr<ant::ISampleOutStream>& pOutStream,
                            ant::ISampleStreamAccess::tMode ui32Mode,
                            std::size_t szQueueSize)
{
    return m_pImplementation->Open(strName, pOutStream, ui32Mode, szQueueSize,
                                   self_object(this));
}

// Nanoseconds go straight to the item's run with the flush; there is nothing to convert at this
// point.
tResult cSampleStream::Run(base::flash::tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                           const tVoid* pvUserData, tSize nUserDataSize)
{
    return m_pImplementation->RunFlushing(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

// Sub-items belong to the item half of the implementation. They get their turn once the flush of
// the same run is done, and by default only if that run found new items.
tResult cSampleStream::RegisterSubItem(const iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                                       ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->RegisterSubItem(pSubRun, ui32Prio);
}

tResult cSampleStream::UnregisterSubItem(const iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return m_pImplementation->UnregisterSubItem(pSubRun);
}

tResult cSampleStream::ChangePriority(const iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                                      ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->ChangePriority(pSubRun, ui32Prio);
}

tResult cSampleStream::GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return m_pImplementation->GetSubItems(lstSubItems);
}

tResult cSampleStream::GetName(base::ant::IString&& strName) const
{
    return m_pImplementation->GetName(std::move(strName));
}

// Sets two names: the short one and the full one, which is the bare name until a parent is known.
// Call it before SetParent, which builds the full name from the short name set here.
tResult cSampleStream::SetName(const tChar* strName)
{
    m_pImplementation->SetFullName(strName);
    return m_pImplementation->SetName(strName);
}

// Builds the full name from the parent's full name, a dot and the own name: "graph.source" and
// "video" give "graph.source.video". A parent without INamedGraphObject leaves the full name as it
// was but is still stored as the parent.
tResult cSampleStream::SetParent(const dava::ant::IObject* oParentObject)
{
    const auto* pNamedParent = dava::ant::dava_cast<const ant::INamedGraphObject*>(oParentObject);
    if (pNamedParent != nullptr)
    {
        vexo_util::cString strFullName = ant::get_named_graph_object_full_name(*pNamedParent);
        std::string strOwnName;
        // GetName writes through the adapter into strOwnName, so the string has to exist before
        // the call and holds the name right after it.
        GetName(base::ant::vexo_string<std::string>(&strOwnName));
        strFullName += ".";
        strFullName += strOwnName.c_str();
        // The text is fixed at this moment. A later change of the parent's name does not reach it
        // until SetParent is called again.
        m_pImplementation->SetFullName(strFullName.GetPtr());
    }
    return m_pImplementation->SetParent(oParentObject);
}

tResult cSampleStream::GetParent(const dava::ant::IObject*& oParentObject) const
{
    return m_pImplementation->GetParent(oParentObject);
}

tResult cSampleStream::GetInternalBindingProxy(iobject_ptr<ant::IBindingProxy>& pBindingProxy)
{
    // A reader asks for this proxy in its BeginStreaming and attaches its request proxy to it.
    return m_pImplementation->GetInternalBindingProxy(pBindingProxy);
}

tResult cSampleStream::GetStreamError() const
{
    return m_pImplementation->GetStreamError();
}

tVoid cSampleStream::SetSubStreamFilter(const tChar* strSubStream)
{
    m_pImplementation->SetSubStreamFilter(strSubStream);
}

// The flag is stored the other way round: true turns the condition off, so sub-items run with each
// trigger. No items are claimed meanwhile. If the last claimed count is 3 and the stream reaches
// 10 in this mode, the first trigger after switching back sees 10 > 3 and enables the sub-items.
tVoid cSampleStream::SetForwardAllTriggers(tBool bForwardAll)
{
    m_pImplementation->SetRunSubsConditionally(!bForwardAll);
}

} // namespace flash

namespace ant
{
namespace detail
{

// Gets the pointer that run_stream_directly expects. It is opaque to callers and fits only
// direct_run for flash::cSampleStream; the template is used here because cImplementation is
// complete here.
tVoid* direct_stream_target(ITriggerPipeItem* pItem)
{
    return private_implementations::direct_run<flash::cSampleStream>::Target(pItem);
}

// pTarget must come from direct_stream_target. No result is returned, so a failed flush shows only
// in the stream's error, and because of noexcept an exception that gets this far ends the program.
tVoid run_stream_directly(tVoid* pTarget, tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                          const tVoid* pvUserData, tSize nUserDataSize) noexcept
{
    private_implementations::direct_run<flash::cSampleStream>::Run(pTarget, tmTime, ui32ActivationType, pvUserData,
                                                                   nUserDataSize);
}

// The same for times in nanoseconds; the type of tmTime alone decides between the two, so a caller
// must not pass a bare number of the wrong unit.
tVoid run_stream_directly(tVoid* pTarget, base::flash::tNanoSeconds tmTime,
                          base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                          tSize nUserDataSize) noexcept
{
    private_implementations::direct_run<flash::cSampleStream>::Run(pTarget, tmTime, ui32ActivationType, pvUserData,
                                                                   nUserDataSize);
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
