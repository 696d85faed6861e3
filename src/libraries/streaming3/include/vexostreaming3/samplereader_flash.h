// The newer sample readers: the filter-side end of an input pin. A reader
// registers at its pin, opens the stream the pin is connected to, takes the
// stream's items into a reader queue on the flushing thread, checks every
// new stream type before it hands out samples of it, reports stream errors
// and passes substream requests upstream to the writer's request service.
//
//     typedef ant::cDynamicSampleReaderQueue tQueue;
//     flash::sample_reader<tQueue, true, ant::ISampleStreamAccess::Push> oReader;
//     oReader.SetName("video");
//     oReader.SetStreamerPin(pInPin);
//     ...
//     while (oReader.GetNextSample(pSample) == ERR_NOERROR) { ... }
//
// Threads: the stream calls Run on the thread that flushes it, the filter
// reads on its own; the reader queue is the lock-free hand-off between them.
// A request service calls HandleNewStreamType on the thread that announces
// a type, inside its own lock.
#ifndef VEXOSTREAMING3_SAMPLEREADER_FLASH_H
#define VEXOSTREAMING3_SAMPLEREADER_FLASH_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streaming_requests_proxy.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cSampleReader : public ant::ISampleStream::IPushReadEventSink,
                      public hollow::IStreamTypeHandler
{
public:
    typedef std::function<tResult(const dava::ant::iobject_ptr<const ant::IStreamType>&)>
        tTypeCallback;
    typedef std::function<tResult(tResult)> tStreamErrorCallback;

    /// @p oQueue and @p oStreamer are not owned and must outlive the streaming.
    cSampleReader(ant::ISampleReaderQueue& oQueue, ant::ISampleStreamAccess::tMode eAccessMode,
                  tBool bStoreLastSample, flash::ISampleStreamer& oStreamer);

    /// The stream's push sink: one item (Push) or everything the reader end
    /// keeps (PushRead) into the reader queue.
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvData,
                tSize nSize) override;
    /// Drops the last type and sample and clears the queue; the validity of
    /// the type stays.
    tResult Reset() override;
    /// Ends streaming without touching the queue, which may be gone.
    virtual ~cSampleReader();
    /// The synchronous type update from the writer's request service.
    tVoid HandleNewStreamType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;

    tVoid SetName(const tChar* strName);
    tResult GetName(base::ant::IString&& strName) const;
    /// A private copy of @p pType; an empty pointer removes it.
    tResult SetType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType);
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const;
    tResult BeginStreaming(ant::ISampleStream& oStream);
    /// Leaves the stream and its request service; queue, last type, last
    /// sample and the request proxy stay.
    tResult EndStreaming();
    tResult SetStreamerPin(const dava::ant::iobject_ptr<flash::IStreamerPin>& pPin);
    tResult GetNextSample(dava::ant::iobject_ptr<const ant::ISample>& pSample);
    tResult GetLastSample(dava::ant::iobject_ptr<const ant::ISample>& pSample);
    tResult GetLastType(dava::ant::iobject_ptr<const ant::IStreamType>& pType);
    tResult SetStreamError(tResult oError);
    tResult ReadAllAvailableItems();
    tResult RequestSamples(dava::ant::iobject_ptr<hollow::IStreamingRequest>& pRequest,
                           tUInt32 ui32SubStreamId,
                           const base::ant::IProperties* pRequestProperties);
    tVoid SetAcceptTypeCallback(const tTypeCallback& fnCallback);
    tVoid SetStreamErrorCallback(const tStreamErrorCallback& fnCallback);
    /// Takes effect at the next BeginStreaming.
    tVoid SetSynchronousTypeUpdateCallback(const tTypeCallback& fnCallback);

private:
    /// The queue when it is the library's dynamic queue itself, not one
    /// derived from it, whose replaced operations must see every item.
    ant::cDynamicSampleReaderQueue* DynamicQueue() const;
    tResult ProcessStreamItem(const ant::IStreamItem& oItem);
    tResult AcceptType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType);
    tResult HandleStreamError(const tResult& oError);
    /// The PushRead batch: everything the reader end keeps into the queue.
    tResult MoveWaitingItems(tTimeStamp tmTime, tBool bOutsideAFlush);

    ant::ISampleReaderQueue& m_oQueue;
    tBool m_bStoreLastSample;
    std::string m_strName;
    dava::ant::object_ptr<const ant::IStreamType> m_pType;
    dava::ant::object_ptr<flash::IStreamerPin> m_pStreamerPin;
    dava::ant::object_ptr<ant::ISampleInStream> m_pInStream;
    std::mutex m_oReadLock;
    tTypeCallback m_fnAcceptTypeCallback;
    tStreamErrorCallback m_fnStreamErrorCallback;
    tBool m_bValidType = true;
    dava::ant::object_ptr<const ant::IStreamType> m_pLastReadStreamType;
    dava::ant::object_ptr<const ant::ISample> m_pLastSample;
    ant::ISampleStreamAccess::tMode m_eAccessMode;
    flash::ISampleStreamer& m_oStreamer;
    dava::ant::object_ptr<cStreamingRequestsProxy> m_pRequestProxy;
    tTypeCallback m_fnSynchronousTypeUpdateCallback;

    // The push path reads the in-stream under this lock, so ending the
    // streaming on another thread never drops it under a running Run.
    std::mutex m_oPushLock;
    // Set while an in-stream is held; the filter's reads test it without a lock.
    std::atomic<tBool> m_bStreaming{false};
    // The stream's internal binding proxy our request proxy is attached to.
    dava::ant::object_ptr<ant::IBindingProxy> m_pStreamBindingProxy;
};

} // namespace private_implementations

namespace flash
{

class cSampleReader : public ISampleReader
{
public:
    typedef private_implementations::cSampleReader::tTypeCallback tTypeCallback;
    typedef private_implementations::cSampleReader::tStreamErrorCallback tStreamErrorCallback;

    /// @p oQueue must outlive the reader's streaming.
    cSampleReader(ant::ISampleReaderQueue& oQueue, ant::ISampleStreamAccess::tMode eAccessMode,
                  tBool bStoreLastSample);
    /// Leaves its pin, ends streaming, then releases the implementation.
    ~cSampleReader() override;
    cSampleReader(const cSampleReader&) = delete;
    cSampleReader& operator=(const cSampleReader&) = delete;

    tVoid SetName(const tChar* strName) override;
    tResult GetName(base::ant::IString&& strName) override;
    tResult SetType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const override;
    tResult BeginStreaming(ant::ISampleStream& oStream) override;
    tResult EndStreaming() override;
    tResult SetStreamerPin(const dava::ant::iobject_ptr<IStreamerPin>& pPin) override;
    tResult GetNextSample(dava::ant::iobject_ptr<const ant::ISample>& pSample) override;
    tResult GetLastSample(dava::ant::iobject_ptr<const ant::ISample>& pSample) override;
    tResult GetLastType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;
    tResult SetStreamError(tResult oError) override;
    tResult ReadAllAvailableItems() override;

    tResult Reset();
    /// A request of the writer's request service; without one an inert
    /// request and success.
    tResult RequestSamples(dava::ant::iobject_ptr<hollow::IStreamingRequest>& pRequest,
                           tUInt32 ui32SubStreamId,
                           const base::ant::IProperties* pRequestProperties);
    /// Decides alone whether a new stream type is accepted.
    tVoid SetAcceptTypeCallback(const tTypeCallback& fnCallback);
    tVoid SetStreamErrorCallback(const tStreamErrorCallback& fnCallback);
    /// Receives the writer's types at once, on the announcing thread; set
    /// before streaming begins.
    tVoid SetSynchronousTypeUpdateCallback(const tTypeCallback& fnCallback);

    class cImplementation;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

class cSampleReader::cImplementation : public private_implementations::cSampleReader
{
public:
    using private_implementations::cSampleReader::cSampleReader;
};

/// A reader over its own queue of type INTERNAL_QUEUE.
template <typename INTERNAL_QUEUE = ant::cDynamicSampleReaderQueue, bool STORE_LAST_SAMPLE = true,
          ant::ISampleStreamAccess::tMode ACCESS_MODE = ant::ISampleStreamAccess::Push>
class sample_reader : public cSampleReader
{
public:
    sample_reader() : cSampleReader(m_oInternalQueue, ACCESS_MODE, STORE_LAST_SAMPLE) {}
    /// Leaves the pin and the stream while the queue still exists.
    ~sample_reader() override
    {
        SetStreamerPin(dava::ant::object_ptr<IStreamerPin>());
        EndStreaming();
    }

protected:
    INTERNAL_QUEUE& InternalQueue() { return m_oInternalQueue; }

private:
    // Only referred to until constructed: the base keeps the reference.
    INTERNAL_QUEUE m_oInternalQueue;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEREADER_FLASH_H
