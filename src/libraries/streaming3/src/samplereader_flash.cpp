/*
 * Reads samples from a sample stream: a flush of the stream calls Run, which puts the items into a
 * queue, and GetNextSample takes them out again for the consumer. Stream types travel through the
 * same queue as the samples, so a type is judged at its place in the sequence, and samples behind
 * a refused type are dropped until an accepted type comes. BeginStreaming opens the stream and
 * attaches a path for sample requests, EndStreaming undoes both, and GetNextSample hands out
 * samples only between the two. Where both mutexes are needed, m_oReadLock is taken before
 * m_oPushLock. The public class in namespace flash forwards to an implementation object that does
 * this work.
 */
#include <vexostreaming3/samplereader_flash.h>

#include "streamer_pin_registration.h"

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <typeinfo>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

constexpr const tChar* s_strFile = "src/libraries/streaming3/src/samplereader_flash";

// Adds this file and the caller's place to a result that is passed on. The line is a parameter
// because __LINE__ written inside this helper would name the helper and not the place of the
// failure.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction,
                  const tChar* strMessage = "")
{
    return annotate_result(oResult, s_strFile, nLine, strFunction, strMessage);
}

/// The request of a reader that has no request service: it does nothing.
class cInertRequest : public dava::catwo::object<hollow::IStreamingRequest>
{
};

/// Leaves the stream at once, not at the end's last reference: a holder of
/// the end must not keep this reader's sink in the stream.
tVoid detach(object_ptr<ant::ISampleInStream>& pInStream)
{
    // An end of another class gives a null pointer here, and so does an empty pointer; then only
    // the reference is dropped.
    if (auto* pEnd = dynamic_cast<ant::cInternalInStream*>(pInStream.Get()))
    {
        pEnd->Detach();
    }
    pInStream.Reset();
}

} // namespace

cSampleReader::cSampleReader(ant::ISampleReaderQueue& oQueue,
                             ant::ISampleStreamAccess::tMode eAccessMode, tBool bStoreLastSample,
                             flash::ISampleStreamer& oStreamer)
    : m_oQueue(oQueue), m_bStoreLastSample(bStoreLastSample), m_eAccessMode(eAccessMode),
      m_oStreamer(oStreamer)
{
}

cSampleReader::~cSampleReader()
{
    // Owners end the streaming while the queue lives; this only makes sure
    // no stream and no request service reaches a gone reader.
    EndStreaming();
}

tVoid cSampleReader::SetName(const tChar* strName)
{
    // A null name becomes the empty string, as std::string must not be assigned from null. The
    // name reaches the stream in Open, so a change shows at the next BeginStreaming.
    m_strName = strName != nullptr ? strName : "";
}

tResult cSampleReader::GetName(base::ant::IString&& strName) const
{
    return strName.Set(m_strName.c_str());
}

// Keeps a cStreamType built from the caller's type instead of the caller's object. A null type
// removes the restriction: AcceptType then has nothing to compare with unless a callback is set.
tResult cSampleReader::SetType(const iobject_ptr<const ant::IStreamType>& pType)
{
    try
    {
        if (!pType.Get())
        {
            m_pType.Reset();
            return ERR_NOERROR;
        }
        object_ptr<const ant::IStreamType> pCopy =
            dava::ant::make_object_ptr<ant::cStreamType>(*pType.Get());
        if (!pCopy)
        {
            return ERR_MEMORY;
        }
        // Assigned last, so when the copy throws or comes back empty the former type stays in
        // force.
        m_pType = pCopy;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(s_strFile, __LINE__, "SetType");
    }
}

tResult cSampleReader::GetType(iobject_ptr<const ant::IStreamType>& pType) const
{
    return pType.Reset(m_pType);
}

// Gives the type most recently taken out of the queue, even one that was refused, as AcceptType
// stores it before judging it. Before the first type item, and after Reset, the type from SetType
// is given instead.
tResult cSampleReader::GetLastType(iobject_ptr<const ant::IStreamType>& pType)
{
    if (m_pLastReadStreamType)
    {
        return pType.Reset(m_pLastReadStreamType);
    }
    return pType.Reset(m_pType);
}

tResult cSampleReader::SetStreamerPin(const iobject_ptr<flash::IStreamerPin>& pPin)
{
    // The pin gets m_oStreamer, the object handed to the constructor, and not this implementation.
    // An empty pPin is how the public destructor takes the reader off its pin.
    detail::move_streamer_to_pin(m_pStreamerPin, pPin, m_oStreamer);
    return ERR_NOERROR;
}

// Works in two stages: first the stream is opened and the reader becomes live, then the request
// path is attached. A stream that offers no binding proxy still counts as success, and
// RequestSamples copes with the missing path.
tResult cSampleReader::BeginStreaming(ant::ISampleStream& oStream)
{
    try
    {
        // Restarting is allowed: the former stream is left first, and only then is the queue
        // emptied, so no late flush can add old items behind the Clear. This comes before the mode
        // check, so a call refused for its mode has ended the former streaming too.
        EndStreaming();
        m_oQueue.Clear();
        if (m_eAccessMode != ant::ISampleStreamAccess::PushRead &&
            m_eAccessMode != ant::ISampleStreamAccess::Push)
        {
            return tResult(ERR_NOT_SUPPORTED,
                           "Currently only PushRead and Push mode are supported.", __LINE__,
                           s_strFile, "BeginStreaming");
        }
        {
            // Held across Open so that a concurrent EndStreaming or SetStreamError waits for the
            // new end. A run that arrives during Open is normally turned away with
            // ERR_NOT_CONNECTED, as EndStreaming has set m_bStreaming to false.
            std::lock_guard<std::mutex> oGuard(m_oReadLock);
            object_ptr<ant::ISampleInStream> pInStream;
            // Open takes the sink as a reference to a pointer, so it needs a named variable of
            // exactly this interface type; the expression this would not bind.
            ant::ISampleStream::IPushReadEventSink* pSink = this;
            const tResult oOpen =
                oStream.Open(m_strName.c_str(), pInStream, m_pType, pSink, m_eAccessMode, 0);
            if (oOpen.IsFailed())
            {
                return annotated(oOpen, __LINE__, "BeginStreaming");
            }
            {
                // The end and the flag change within one locked section, so whoever holds
                // m_oPushLock sees both old or both new. The swap leaves the former end in the
                // local variable for the detach below.
                std::lock_guard<std::mutex> oPush(m_oPushLock);
                m_pInStream.Swap(pInStream);
                m_bStreaming.store(true, std::memory_order_release);
            }
            // Empty unless another BeginStreaming raced this one; dropped
            // outside the push lock, which a flush takes inside its own.
            detach(pInStream);
        }

        auto* pInternal = dava::ant::dava_cast<hollow::IInternalBindingProxy*>(&oStream);
        object_ptr<ant::IBindingProxy> pStreamProxy;
        if (pInternal == nullptr || pInternal->GetInternalBindingProxy(pStreamProxy).IsFailed() ||
            !pStreamProxy)
        {
            // No request path.
            return ERR_NOERROR;
        }
        object_ptr<cStreamingRequestsProxy> pRequestProxy =
            dava::ant::make_object_ptr<cStreamingRequestsProxy>();
        if (!pRequestProxy)
        {
            return tResult(ERR_MEMORY, "No memory for the request proxy", __LINE__, s_strFile,
                           "BeginStreaming");
        }
        // The handler is registered only if the callback is already set, so
        // SetSynchronousTypeUpdateCallback has to come before BeginStreaming for type updates to
        // arrive.
        if (m_fnSynchronousTypeUpdateCallback)
        {
            pRequestProxy->SetHandler(this);
        }
        {
            // The lock ends before AttachRouting. A type update handled there can fail and end in
            // SetStreamError, which locks m_oReadLock itself, and a std::mutex must not be locked
            // twice by one thread.
            std::lock_guard<std::mutex> oGuard(m_oReadLock);
            m_pRequestProxy = pRequestProxy;
        }
        // Binds the writer's request service to our proxy at once when one
        // is bound, which registers our handler there.
        const tResult oAttach =
            pStreamProxy->AttachRouting(object_ptr<ant::IBindingProxy>(pRequestProxy));
        if (oAttach.IsFailed())
        {
            return annotated(oAttach, __LINE__, "BeginStreaming");
        }
        // Stored only once the attach has succeeded, so EndStreaming calls DetachRouting only for
        // a proxy that was attached.
        std::lock_guard<std::mutex> oGuard(m_oReadLock);
        m_pStreamBindingProxy = pStreamProxy;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(s_strFile, __LINE__, "BeginStreaming");
    }
}

// May be called repeatedly: a second call finds no stream end and no stream proxy and has only the
// handler to release again. BeginStreaming, the public destructor and this class's own destructor
// rely on that.
tResult cSampleReader::EndStreaming()
{
    object_ptr<ant::ISampleInStream> pInStream;
    object_ptr<ant::IBindingProxy> pStreamProxy;
    object_ptr<cStreamingRequestsProxy> pRequestProxy;
    {
        std::lock_guard<std::mutex> oGuard(m_oReadLock);
        {
            // Waits for a Run that is just moving items, then closes the door: later runs see the
            // flag or the empty m_pInStream and return ERR_NOT_CONNECTED.
            std::lock_guard<std::mutex> oPush(m_oPushLock);
            m_bStreaming.store(false, std::memory_order_release);
            m_pInStream.Swap(pInStream);
        }
        m_pStreamBindingProxy.Swap(pStreamProxy);
        // Copied and not swapped out, unlike the two others: the member keeps its proxy until a
        // later BeginStreaming replaces it.
        pRequestProxy = m_pRequestProxy;
    }
    // Outside both locks: leaving the stream waits for a running flush, and
    // a request service calls our handler inside its own lock.
    detach(pInStream);
    if (pRequestProxy)
    {
        if (pStreamProxy)
        {
            // Unbinds the request service from our proxy.
            pStreamProxy->DetachRouting(object_ptr<ant::IBindingProxy>(pRequestProxy));
        }
        // Once back, the service calls our handler no more.
        pRequestProxy->ReleaseHandler();
    }
    return ERR_NOERROR;
}

// The stream's call into the reader. In Push mode pvData points to the one item to queue; in
// PushRead mode it is ignored and the waiting items are fetched from the stream end.
tResult cSampleReader::Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvData,
                           tSize)
{
    if (eActivation != RUN_PUSH)
    {
        return tResult(ERR_INVALID_ARG,
                       vexo_util::cString::Format("Unsupported activation type: %d",
                                                  static_cast<tInt32>(eActivation)),
                       __LINE__, s_strFile, "Run");
    }
    // A cheap early exit without a lock. EndStreaming may still come right after it, which is why
    // MoveWaitingItems tests m_pInStream again under m_oPushLock.
    if (!m_bStreaming.load(std::memory_order_acquire))
    {
        return ERR_NOT_CONNECTED;
    }
    if (m_eAccessMode == ant::ISampleStreamAccess::Push)
    {
        // No item means nothing to do and is no error. ReadAllAvailableItems depends on this, as
        // it calls Run with a null pointer in Push mode.
        if (pvData == nullptr)
        {
            return ERR_NOERROR;
        }
        // The cast is unchecked: whoever calls Run in Push mode must pass the address of an
        // IStreamItem, not of a class whose IStreamItem base lies at another offset.
        const tResult oPush = m_oQueue.Push(*static_cast<const ant::IStreamItem*>(pvData), tmTime);
        if (oPush.IsFailed())
        {
            return annotated(oPush, __LINE__, "Run");
        }
        return ERR_NOERROR;
    }
    return MoveWaitingItems(tmTime, false);
}

// Empties the stream end into the queue, in order, while m_oPushLock keeps EndStreaming from
// taking the end away. bOutsideAFlush is true when the consumer asks through ReadAllAvailableItems
// and false when the stream calls Run.
tResult cSampleReader::MoveWaitingItems(tTimeStamp tmTime, tBool bOutsideAFlush)
{
    std::lock_guard<std::mutex> oPush(m_oPushLock);
    if (!m_pInStream)
    {
        return ERR_NOT_CONNECTED;
    }
    if (bOutsideAFlush && dynamic_cast<const ant::cInternalInStream*>(m_pInStream.Get()) != nullptr)
    {
        // The library's reader ends keep items only while a flush runs,
        // which moves them itself; reading them from here would race it.
        return ERR_NOERROR;
    }
    if (ant::cDynamicSampleReaderQueue* pQueue = DynamicQueue())
    {
        // Read straight into the queue's nodes.
        if (!pQueue->PushFrom(*m_pInStream))
        {
            return annotated(tResult(ERR_MEMORY), __LINE__, "Run");
        }
        return ERR_NOERROR;
    }
    // One item object serves all rounds. The loop ends at the first Read that is not OK, whatever
    // its reason, and the method then returns success; only a failing Push is reported.
    ant::cStreamItem oItem;
    while (m_pInStream->Read(oItem, 0).IsOk())
    {
        const tResult oPushed = m_oQueue.Push(oItem, tmTime);
        if (oPushed.IsFailed())
        {
            return annotated(oPushed, __LINE__, "Run");
        }
    }
    return ERR_NOERROR;
}

// Lets a consumer fetch what is waiting without a flush. In Push mode nothing waits at the stream
// end, so the call comes down to the connection check in Run. The time 0 is a filler, since no
// flush supplies one.
tResult cSampleReader::ReadAllAvailableItems()
{
    if (m_eAccessMode == ant::ISampleStreamAccess::PushRead)
    {
        return MoveWaitingItems(0, true);
    }
    return Run(0, RUN_PUSH, nullptr, 0);
}

// Takes items out of the queue until one is a sample that may be handed out. With a type, S1 and
// S2 queued in the dynamic queue, the first call leaves the quick loop at the type, judges it in
// the general loop and returns S1; the second call returns S2 from the quick loop.
tResult cSampleReader::GetNextSample(iobject_ptr<const ant::ISample>& pSample)
{
    try
    {
        if (!m_bStreaming.load(std::memory_order_acquire))
        {
            return ERR_NOT_CONNECTED;
        }
        ant::cDynamicSampleReaderQueue* pQueue =
            m_eAccessMode != ant::ISampleStreamAccess::AsyncQueue ? DynamicQueue() : nullptr;
        // A queued sample moves on without an item in between; other kinds
        // take the general path below.
        while (pQueue != nullptr)
        {
            object_ptr<const ant::ISample> pNext;
            const ant::cDynamicSampleReaderQueue::tSamplePop ePop = pQueue->PopSample(pNext);
            if (ePop == ant::cDynamicSampleReaderQueue::NothingQueued)
            {
                return ERR_EMPTY;
            }
            if (ePop == ant::cDynamicSampleReaderQueue::OtherItemFirst)
            {
                // The general loop takes the item from here and finishes the call; the quick loop
                // gets its next chance in the next call.
                break;
            }
            // The sample has already left the queue, so going on drops it. The general path does
            // the same through ProcessStreamItem.
            if (!m_bValidType)
            {
                continue;
            }
            if (!m_bStoreLastSample)
            {
                return pSample.Reset(pNext);
            }
            // After the swap pNext holds the former last sample, and the Reset lets go of it
            // before the caller's pointer is set.
            m_pLastSample.Swap(pNext);
            pNext.Reset();
            return pSample.Reset(m_pLastSample);
        }
        ant::cStreamItem oItem;
        for (;;)
        {
            tResult oTake;
            if (m_eAccessMode == ant::ISampleStreamAccess::AsyncQueue)
            {
                // Never opened so today; the reader end itself keeps the items.
                std::lock_guard<std::mutex> oPush(m_oPushLock);
                oTake = m_pInStream ? m_pInStream->Read(oItem, 0) : tResult(ERR_NOT_CONNECTED);
            }
            else
            {
                // Called without m_oReadLock or m_oPushLock, and so is the processing below: a
                // refused type can lead to SetStreamError, which takes both.
                oTake = m_oQueue.Pop(oItem);
            }
            // Passed on bare, without an added place: an empty queue is the normal end of polling
            // and no failure.
            if (oTake == ERR_EMPTY)
            {
                return ERR_EMPTY;
            }
            if (oTake.IsFailed())
            {
                return annotated(oTake, __LINE__, "GetNextSample");
            }
            // Skips three kinds of items: samples while no valid type is in force, types whose
            // refusal could not be handled, and all items that carry no sample, an accepted type
            // among them.
            if (ProcessStreamItem(oItem).IsFailed() || oItem.GetType() != ant::IStreamItem::Sample)
            {
                continue;
            }
            object_ptr<const ant::ISample> pRead;
            const tResult oGet = oItem.GetSample(pRead);
            if (oGet.IsFailed())
            {
                return annotated(oGet, __LINE__, "GetNextSample");
            }
            if (m_bStoreLastSample)
            {
                m_pLastSample = pRead;
            }
            return pSample.Reset(pRead);
        }
    }
    catch (...)
    {
        return current_exception_to_result(s_strFile, __LINE__, "GetNextSample");
    }
}

// Drains the queue for its newest sample: with S1, S2 and S3 queued it returns S3, and again S3
// when nothing new has come. A reader built with bStoreLastSample false keeps none, so the queue
// is drained and the result is ERR_EMPTY. The loop stops at any failure, so a kept sample can
// still be had after EndStreaming.
tResult cSampleReader::GetLastSample(iobject_ptr<const ant::ISample>& pSample)
{
    object_ptr<const ant::ISample> pDrained;
    while (GetNextSample(pDrained).IsOk())
    {
    }
    if (!m_pLastSample)
    {
        return ERR_EMPTY;
    }
    return pSample.Reset(m_pLastSample);
}

ant::cDynamicSampleReaderQueue* cSampleReader::DynamicQueue() const
{
    // Compares the exact class on purpose: a class derived from cDynamicSampleReaderQueue could
    // override Push or Pop, and the quick routes would pass those by. Such a queue takes the
    // general route.
    if (typeid(m_oQueue) != typeid(ant::cDynamicSampleReaderQueue))
    {
        return nullptr;
    }
    return &static_cast<ant::cDynamicSampleReaderQueue&>(m_oQueue);
}

// Says whether an item may be used. A type item is judged by AcceptType; for other items the
// answer is the standing verdict on the last type, ERR_INVALID_TYPE if that was refused.
tResult cSampleReader::ProcessStreamItem(const ant::IStreamItem& oItem)
{
    if (oItem.GetType() != ant::IStreamItem::StreamType)
    {
        return m_bValidType ? tResult(ERR_NOERROR) : tResult(ERR_INVALID_TYPE);
    }
    object_ptr<const ant::IStreamType> pType;
    const tResult oGet = oItem.GetStreamType(pType);
    if (oGet.IsFailed())
    {
        return annotated(oGet, __LINE__, "ProcessStreamItem");
    }
    const tResult oAccept = AcceptType(pType);
    if (oAccept.IsFailed())
    {
        return annotated(oAccept, __LINE__, "ProcessStreamItem");
    }
    return ERR_NOERROR;
}

// Sets m_bValidType, which decides the fate of the samples that follow. Success means only that
// the matter is settled: a refused type whose error was handled gives ERR_NOERROR as well, while
// its samples are still dropped.
tResult cSampleReader::AcceptType(const iobject_ptr<const ant::IStreamType>& pType)
{
    m_pLastReadStreamType = pType;
    tResult oVerdict;
    try
    {
        // A callback replaces the comparison with m_pType and does not add to it. With neither of
        // them set, no check is made.
        if (m_fnAcceptTypeCallback)
        {
            oVerdict = m_fnAcceptTypeCallback(pType);
        }
        else if (m_pType)
        {
            oVerdict = flash::is_compatible(pType, m_pType);
        }
    }
    catch (...)
    {
        // A callback that throws refuses the type.
        oVerdict = current_exception_to_result(s_strFile, __LINE__, "AcceptType");
    }
    if (oVerdict.IsOk())
    {
        m_bValidType = true;
        return ERR_NOERROR;
    }
    // Set before the error is reported, so the type counts as refused even if the error callback
    // returns success.
    m_bValidType = false;
    const tResult oHandled = HandleStreamError(
        annotated(oVerdict, __LINE__, "AcceptType", "Stream type is not accepted by reader."));
    if (oHandled.IsFailed())
    {
        return annotated(oHandled, __LINE__, "AcceptType");
    }
    return ERR_NOERROR;
}

// Gives the error to the callback if there is one, otherwise to the stream. With a callback set
// the stream hears nothing unless the callback itself calls SetStreamError.
tResult cSampleReader::HandleStreamError(const tResult& oError)
{
    tResult oResult;
    try
    {
        oResult =
            m_fnStreamErrorCallback ? m_fnStreamErrorCallback(oError) : SetStreamError(oError);
    }
    catch (...)
    {
        oResult = current_exception_to_result(s_strFile, __LINE__, "HandleStreamError");
    }
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "HandleStreamError");
    }
    return ERR_NOERROR;
}

tResult cSampleReader::SetStreamError(tResult oError)
{
    // Held until the stream has taken the error, so EndStreaming cannot detach the end meanwhile.
    // m_oPushLock covers only the copy of the pointer: held during the call it could block against
    // a flush that waits for it in Run.
    std::lock_guard<std::mutex> oGuard(m_oReadLock);
    object_ptr<ant::ISampleInStream> pInStream;
    {
        std::lock_guard<std::mutex> oPush(m_oPushLock);
        pInStream = m_pInStream;
    }
    if (!pInStream)
    {
        return ERR_NOT_CONNECTED;
    }
    return pInStream->SetStreamError(oError);
}

// Called when a writer announces a type, ahead of the queue. It leaves m_bValidType and
// m_pLastReadStreamType alone; they change when the type item is taken out by GetNextSample.
tVoid cSampleReader::HandleNewStreamType(const iobject_ptr<const ant::IStreamType>& pType)
{
    if (!m_fnSynchronousTypeUpdateCallback)
    {
        return;
    }
    tResult oResult;
    try
    {
        oResult = m_fnSynchronousTypeUpdateCallback(pType);
    }
    catch (...)
    {
        // Never into the announcing writer: its lock is held.
        oResult = current_exception_to_result(s_strFile, __LINE__, "HandleNewStreamType");
    }
    // The result of HandleStreamError is dropped, as this method has no caller to tell.
    if (oResult.IsFailed())
    {
        HandleStreamError(oResult);
    }
}

// Passes the request to the service bound to the proxy and returns that service's own result,
// failures included. If there is no proxy, no bound server or no matching interface, the caller
// gets a request that does nothing, so success comes with an object in these cases too.
tResult cSampleReader::RequestSamples(iobject_ptr<hollow::IStreamingRequest>& pRequest,
                                      tUInt32 ui32SubStreamId,
                                      const base::ant::IProperties* pRequestProperties)
{
    try
    {
        object_ptr<cStreamingRequestsProxy> pRequestProxy;
        {
            // Only the pointer is copied under the lock. The service runs outside it and the local
            // reference keeps the proxy alive.
            std::lock_guard<std::mutex> oGuard(m_oReadLock);
            pRequestProxy = m_pRequestProxy;
        }
        if (pRequestProxy)
        {
            object_ptr<dava::ant::IObject> pServer;
            if (pRequestProxy->GetServerObject(pServer).IsOk())
            {
                const object_ptr<hollow::IStreamingRequests> pRequests =
                    dava::ant::dava_object_ptr_cast<hollow::IStreamingRequests>(pServer);
                if (pRequests)
                {
                    return pRequests->RequestSamples(pRequest, ui32SubStreamId, pRequestProperties);
                }
            }
        }
        object_ptr<hollow::IStreamingRequest> pInert = dava::ant::make_object_ptr<cInertRequest>();
        if (!pInert)
        {
            return ERR_MEMORY;
        }
        return pRequest.Reset(pInert);
    }
    catch (...)
    {
        return current_exception_to_result(s_strFile, __LINE__, "RequestSamples");
    }
}

// Forgets what was read but keeps the stream open. The type from SetType and the verdict in
// m_bValidType stay as they are.
tResult cSampleReader::Reset()
{
    m_pLastReadStreamType.Reset();
    m_pLastSample.Reset();
    m_oQueue.Clear();
    return ERR_NOERROR;
}

tVoid cSampleReader::SetAcceptTypeCallback(const tTypeCallback& fnCallback)
{
    m_fnAcceptTypeCallback = fnCallback;
}

tVoid cSampleReader::SetStreamErrorCallback(const tStreamErrorCallback& fnCallback)
{
    m_fnStreamErrorCallback = fnCallback;
}

// Setting the first callback while streaming has no effect until the next BeginStreaming, where
// the handler is registered. Exchanging or clearing one needs no restart, as HandleNewStreamType
// looks at the member at each call.
tVoid cSampleReader::SetSynchronousTypeUpdateCallback(const tTypeCallback& fnCallback)
{
    m_fnSynchronousTypeUpdateCallback = fnCallback;
}

} // namespace private_implementations

namespace flash
{

using dava::ant::iobject_ptr;

// Hands itself over as the streamer that is put on a pin. The queue is held by reference, so it
// has to outlive the streaming.
cSampleReader::cSampleReader(ant::ISampleReaderQueue& oQueue,
                             ant::ISampleStreamAccess::tMode eAccessMode, tBool bStoreLastSample)
    : m_pImplementation(new cImplementation(oQueue, eAccessMode, bStoreLastSample, *this))
{
}

cSampleReader::~cSampleReader()
{
    // The order matters: off the pin first, so the pin no longer leads to this object, then out of
    // the stream, and only then is the implementation destroyed, whose destructor finds no stream
    // left to leave.
    m_pImplementation->SetStreamerPin(dava::ant::object_ptr<IStreamerPin>());
    m_pImplementation->EndStreaming();
    m_pImplementation.reset();
}

tVoid cSampleReader::SetName(const tChar* strName)
{
    m_pImplementation->SetName(strName);
}

tResult cSampleReader::GetName(base::ant::IString&& strName)
{
    // A named rvalue reference is an lvalue, so it needs std::move to be passed on as one.
    return m_pImplementation->GetName(std::move(strName));
}

tResult cSampleReader::SetType(const iobject_ptr<const ant::IStreamType>& pType)
{
    return m_pImplementation->SetType(pType);
}

tResult cSampleReader::GetType(iobject_ptr<const ant::IStreamType>& pType) const
{
    return m_pImplementation->GetType(pType);
}

tResult cSampleReader::BeginStreaming(ant::ISampleStream& oStream)
{
    return m_pImplementation->BeginStreaming(oStream);
}

tResult cSampleReader::EndStreaming()
{
    return m_pImplementation->EndStreaming();
}

tResult cSampleReader::SetStreamerPin(const iobject_ptr<IStreamerPin>& pPin)
{
    return m_pImplementation->SetStreamerPin(pPin);
}

tResult cSampleReader::GetNextSample(iobject_ptr<const ant::ISample>& pSample)
{
    return m_pImplementation->GetNextSample(pSample);
}

tResult cSampleReader::GetLastSample(iobject_ptr<const ant::ISample>& pSample)
{
    return m_pImplementation->GetLastSample(pSample);
}

tResult cSampleReader::GetLastType(iobject_ptr<const ant::IStreamType>& pType)
{
    return m_pImplementation->GetLastType(pType);
}

tResult cSampleReader::SetStreamError(tResult oError)
{
    return m_pImplementation->SetStreamError(oError);
}

tResult cSampleReader::ReadAllAvailableItems()
{
    return m_pImplementation->ReadAllAvailableItems();
}

tResult cSampleReader::Reset()
{
    return m_pImplementation->Reset();
}

tResult cSampleReader::RequestSamples(iobject_ptr<hollow::IStreamingRequest>& pRequest,
                                      tUInt32 ui32SubStreamId,
                                      const base::ant::IProperties* pRequestProperties)
{
    return m_pImplementation->RequestSamples(pRequest, ui32SubStreamId, pRequestProperties);
}

tVoid cSampleReader::SetAcceptTypeCallback(const tTypeCallback& fnCallback)
{
    m_pImplementation->SetAcceptTypeCallback(fnCallback);
}

tVoid cSampleReader::SetStreamErrorCallback(const tStreamErrorCallback& fnCallback)
{
    m_pImplementation->SetStreamErrorCallback(fnCallback);
}

tVoid cSampleReader::SetSynchronousTypeUpdateCallback(const tTypeCallback& fnCallback)
{
    m_pImplementation->SetSynchronousTypeUpdateCallback(fnCallback);
}

} // namespace flash
} // namespace streaming
} // namespace vexo
