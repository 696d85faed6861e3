// The working core of the library's sample streams and stream ports: it owns
// the stream resource, opens the writer and reader ends, flushes on a
// trigger, routes into other streams and asks an upstream request service
// for the samples of a filtered substream. Its holders forward their
// ISampleStream operations to it.
#ifndef VEXOSTREAMING3_SAMPLESTREAM_BASE_H
#define VEXOSTREAMING3_SAMPLESTREAM_BASE_H

#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestream_resource.h>

#include <vexobase/runnable.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

class cSampleStreamBase
    : public base::ant::runnable<base::ant::IRunnable::RUN_TRIGGER, base::ant::IRunnable>
{
public:
    cSampleStreamBase();
    ~cSampleStreamBase() override;
    cSampleStreamBase(const cSampleStreamBase&) = delete;
    cSampleStreamBase& operator=(const cSampleStreamBase&) = delete;

    /// The name that the stream's error reports carry.
    tResult SetFullName(const tChar* strName);

    /// ERR_NOT_INITIALIZED while the stream has no type.
    tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pStreamType) const;
    /// The time stamp of the last sample written, flushed or not.
    tTimeStamp GetTime() const;
    tResult SetStreamError(const tResult& oError);
    tResult GetStreamError() const;

    /**
     * A reader end with @p pPushEventSink, a named child of @p pParent. The
     * initial type becomes the stream's type when it has none. AsyncQueue
     * throws ERR_NOT_IMPL.
     */
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ISampleInStream>& pInStream,
                 const dava::ant::iobject_ptr<const IStreamType>& pInitialAcceptedStreamType,
                 ISampleStream::IPushReadEventSink*& pPushEventSink,
                 ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize,
                 const dava::ant::IObject* pParent);
    /// The stream's one writer end; a second gives ERR_DEVICE_IN_USE.
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ISampleOutStream>& pOutStream,
                 ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize,
                 const dava::ant::IObject* pParent);

    /// Flushes the queued items to the readers and routed streams on this
    /// thread; a failed flush sets the stream error and gives ERR_CANCELED.
    /// Inline: every trigger of the stream comes here.
    __attribute__((always_inline)) tResult RunTrigger(tTimeStamp tmTime)
    {
        return RunTriggerOn(*m_pResource, tmTime);
    }
    /// RunTrigger with @p oResource, which is GetFlushedResource(): for a
    /// holder that keeps it beside what its trigger reads anyway.
    __attribute__((always_inline)) tResult RunTriggerOn(cSampleStreamResource& oResource, tTimeStamp tmTime)
    {
        // One result, built in the caller's place.
        tResult oResult = oResource.FlushQueues(tmTime);
        if (oResult.IsFailed())
        {
            oResult = FlushFailed(oResult);
        }
        return oResult;
    }
    /// The resource a trigger flushes; it lives as long as this.
    cSampleStreamResource& GetFlushedResource() const { return *m_pResource; }

    /// Must not overlap a flush of this stream. A routing that would close
    /// a cycle is refused with ERR_INVALID_ARG.
    tResult AttachRouting(const dava::ant::iobject_ptr<ISampleStream>& pSampleStreamTo);
    tResult DetachRouting(const dava::ant::iobject_ptr<ISampleStream>& pSampleStreamTo);

    tResult GetInternalBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pBindingProxy);
    /**
     * Takes effect at once, from any thread: the open writer end resolves
     * the last type written again, and the request at a bound request
     * service moves to the new substream. An unchanged name does nothing.
     */
    tVoid SetSubStreamFilter(const tChar* strSubStream);
    tUInt64 GetItemCount() const;

private:
    /// Reports a failed flush as the stream's error; ERR_CANCELED.
    tResult FlushFailed(const tResult& oResult);

    class cSampleStreamBasePrivate;
    vexo_util::d_ptr<cSampleStreamBase, cSampleStreamBasePrivate> _d;
    // The private part's resource, which lives as long as this: a trigger
    // reaches the flush without a step through the private part.
    cSampleStreamResource* m_pResource = nullptr;
};

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_BASE_H
