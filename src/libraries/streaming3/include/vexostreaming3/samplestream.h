// The library's sample stream. A trigger (RUN_TRIGGER) first flushes
// everything written since the last one to the readers and routed streams,
// then runs the sub-items registered below the stream, all on the
// triggering thread. Writers write from any thread without locking.
//
//     auto pStream = make_object_ptr<flash::cSampleStream>("video");
//     pOutPin->Connect(pStream);      // the pin's writer opens it
//     pInPin->Connect(pStream);       // the pin's reader opens it
//     pStream->Run(tmNow, IRunnable::RUN_TRIGGER, nullptr, 0);
#ifndef VEXOSTREAMING3_SAMPLESTREAM_H
#define VEXOSTREAMING3_SAMPLESTREAM_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/samplestream_base.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_item.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <memory>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

/// What the stream class and the stream ports hold of a stream.
class cSampleStream
{
public:
    /// Nanoseconds, truncated toward zero to microseconds.
    tResult RunTrigger(base::flash::tNanoSeconds tmActivationTime);
    /// The same for nanoseconds that are whole microseconds, with the
    /// stream's resource (GetFlushedResource): no division, no look here.
    tResult RunTrigger(ant::detail::tWholeMicroSeconds tmActivationTime, ant::cSampleStreamResource& oResource)
    {
        return m_oImplementation.RunTriggerOn(oResource, tmActivationTime.nMicroSeconds);
    }
    ant::cSampleStreamResource& GetFlushedResource() const { return m_oImplementation.GetFlushedResource(); }

    tResult GetStreamError() const;
    tVoid SetSubStreamFilter(const tChar* strSubStream);
    tUInt64 GetItemCount() const;
    tVoid SetFullName(const tChar* strName);

    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pStreamType) const;
    tTimeStamp GetTime() const;
    tResult SetStreamError(const tResult& oError);
    tResult AttachRouting(const dava::ant::iobject_ptr<ant::ISampleStream>& pSampleStreamTo);
    tResult DetachRouting(const dava::ant::iobject_ptr<ant::ISampleStream>& pSampleStreamTo);
    tResult GetInternalBindingProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pBindingProxy);
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ant::ISampleInStream>& pInStream,
                 const dava::ant::iobject_ptr<const ant::IStreamType>& pInitialAcceptedStreamType,
                 ant::ISampleStream::IPushReadEventSink*& pPushEventSink,
                 ant::ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize,
                 const dava::ant::IObject* pParent);
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ant::ISampleOutStream>& pOutStream,
                 ant::ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize,
                 const dava::ant::IObject* pParent);

private:
    ant::detail::cSampleStreamBase m_oImplementation;
};

} // namespace private_implementations

namespace private_implementations
{
template <typename OWNER>
struct direct_run;
} // namespace private_implementations

namespace flash
{

/// Aligned to a cache line: a trigger reads the table it is called through
/// and the pointer to the implementation from one line.
class alignas(64) cSampleStream : public dava::catwo::object<base::ant::IRunnable,
                                                 ant::ITriggerPipeSource,
                                                 ant::ITriggerPipeItem,
                                                 ant::INamedGraphObject,
                                                 ant::ISampleStream,
                                                 hollow::IInternalBindingProxy,
                                                 base::flash::IRunnable>
{
public:
    VEXO_DAVA_CLASS_INFO(cSampleStream, "default_sample_stream.streaming.vexo.cid", "Sample Stream");

    typedef base::ant::IRunnable::tActivationType tActivationType;

    cSampleStream();
    explicit cSampleStream(const tChar* strName);
    ~cSampleStream() override;

    tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType, const tVoid* pvUserData,
                tSize nUserDataSize) override;
    tActivationType GetActivationType() const override;
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pStreamType) const override;
    tTimeStamp GetTime() const override;
    tResult SetStreamError(const tResult& oError) override;
    tResult AttachRouting(const dava::ant::iobject_ptr<ant::ISampleStream>& pSampleStreamTo) override;
    tResult DetachRouting(const dava::ant::iobject_ptr<ant::ISampleStream>& pSampleStreamTo) override;
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ant::ISampleInStream>& pInStream,
                 const dava::ant::iobject_ptr<const ant::IStreamType>& pInitialAcceptedStreamType,
                 IPushReadEventSink*& pPushEventSink,
                 ant::ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize) override;
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ant::ISampleOutStream>& pOutStream,
                 ant::ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize) override;

    tResult Run(base::flash::tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;
    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun) override;
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const override;
    tResult GetName(base::ant::IString&& strName) const override;
    /// Error reports carry the plain name from here on.
    tResult SetName(const tChar* strName) override;
    /// With a named parent, error reports carry the dotted full name.
    tResult SetParent(const dava::ant::IObject* oParentObject) override;
    tResult GetParent(const dava::ant::IObject*& oParentObject) const override;
    tResult GetInternalBindingProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pBindingProxy) override;

    tResult GetStreamError() const;
    tVoid SetSubStreamFilter(const tChar* strSubStream);
    /// Off: the sub-items run only on triggers after which the stream has
    /// delivered new items. On by default.
    tVoid SetForwardAllTriggers(tBool bForwardAll);

protected:
    class cImplementation;

private:
    // The direct run of a sub-item list (see ant::detail::run_stream_directly).
    friend struct private_implementations::direct_run<cSampleStream>;

    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_H
