// The sample stream interfaces: the stream with one writer and any number of
// readers, the writer and reader ends that opening it hands out, the push
// sink through which a reader end signals its reader, the access modes, and
// the interface that hands out a stream's internal binding proxy.
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOSTREAMING3_SAMPLESTREAM_INTF_H
#define VEXOSTREAMING3_SAMPLESTREAM_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/streamtype_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IBindingProxy;

/// How whoever opens a stream wants its end to work.
class ISampleStreamAccess
{
public:
    enum tMode : tUInt16
    {
        /// Items are queued per flush; the push sink runs once after each
        /// flush and reads them.
        Default = 0,
        PushRead = 0,
        /// Refused by both ends.
        AsyncQueue = 1,
        /// Each item goes to the push sink at once; nothing is queued.
        Push = 2
    };
};

/// The writer end of a stream.
class ISampleOutStream : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleOutStream, "sampleoutstream.ant.streaming.vexo.iid");

    virtual ISampleStreamAccess::tMode GetMode() const = 0;
    virtual tResult Flush() = 0;
    virtual tResult Write(const dava::ant::iobject_ptr<const ISample>& pSample) = 0;
    virtual tResult Write(const dava::ant::iobject_ptr<const IStreamType>& pStreamType) = 0;
    virtual tResult SetStreamError(const tResult& oError) = 0;

protected:
    ~ISampleOutStream() = default;
};

/// The reader end of a stream.
class ISampleInStream : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleInStream, "sampleinstream.ant.streaming.vexo.iid");

    virtual ISampleStreamAccess::tMode GetMode() const = 0;
    virtual tResult SetStreamError(const tResult& oError) = 0;
    virtual tResult Read(IStreamItem& oItem, tTimeStamp tmTimeOut) const = 0;

protected:
    ~ISampleInStream() = default;
};

/**
 * A stream: a trigger-pipe item (a RUN_TRIGGER flushes it and runs its
 * sub-items) and a named graph object. It reaches IObject through its
 * trigger-pipe item base.
 */
class ISampleStream : public ITriggerPipeItem, public INamedGraphObject
{
public:
    VEXO_DAVA_IID(ISampleStream, "samplestream.ant.streaming.vexo.iid");
    typedef ITriggerPipeItem hierarchy_type;

    /**
     * The reader's push sink: the stream ends call its Run, always with
     * RUN_PUSH. No identifier of its own; its objects answer for IRunnable.
     * Slots: Run, GetActivationType, Reset.
     */
    class IPushReadEventSink : public base::ant::IRunnable
    {
    public:
        virtual tResult Reset() = 0;

    protected:
        ~IPushReadEventSink() = default;
    };

    /// The stream's current stream type.
    virtual tResult GetType(dava::ant::iobject_ptr<const IStreamType>& pStreamType) const = 0;
    /// The time stamp of the last sample written.
    virtual tTimeStamp GetTime() const = 0;
    virtual tResult SetStreamError(const tResult& oError) = 0;
    /// Everything written into this stream reaches @p pSampleStreamTo as well.
    virtual tResult AttachRouting(const dava::ant::iobject_ptr<ISampleStream>& pSampleStreamTo) = 0;
    virtual tResult DetachRouting(const dava::ant::iobject_ptr<ISampleStream>& pSampleStreamTo) = 0;

    /// Opens a reader end bound to @p pPushEventSink; a set initial type
    /// becomes the stream's type when it has none yet.
    virtual tResult Open(const tChar* strName,
                         dava::ant::iobject_ptr<ISampleInStream>& pInStream,
                         const dava::ant::iobject_ptr<const IStreamType>& pInitialAcceptedStreamType,
                         IPushReadEventSink*& pPushEventSink,
                         ISampleStreamAccess::tMode ui32Mode,
                         std::size_t szQueueSize) = 0;
    /// Opens the stream's one writer end.
    virtual tResult Open(const tChar* strName,
                         dava::ant::iobject_ptr<ISampleOutStream>& pOutStream,
                         ISampleStreamAccess::tMode ui32Mode,
                         std::size_t szQueueSize) = 0;

protected:
    ~ISampleStream() = default;
};

} // namespace ant

namespace hollow
{

/// Hands out the binding proxy through which the writer side of a stream
/// serves requests of its readers.
class IInternalBindingProxy : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IInternalBindingProxy, "internal_binding_proxy.hollow.streaming.vexo.iid");

    virtual tResult GetInternalBindingProxy(
        dava::ant::iobject_ptr<ant::IBindingProxy>& pBindingProxy) = 0;

protected:
    ~IInternalBindingProxy() = default;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_INTF_H
