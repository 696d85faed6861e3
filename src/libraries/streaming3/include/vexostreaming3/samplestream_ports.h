// The stream ports of the streaming graph: sample streams that are ports at
// the same time. In every respect but the port identifier they behave as
// the library's sample stream: one writer and any number of readers, and a
// trigger (RUN_TRIGGER) flushes and then runs the sub-items, on every
// trigger, whether or not anything was written since the last one.
//
//     auto pPort = make_object_ptr<flash::cSampleStreamInPort>("video_in", "video");
//     pPort->GetPortID(base::ant::vexo_string<std::string>(&strPortID));  // "video"
//
// The two classes differ only in the interfaces they answer.
#ifndef VEXOSTREAMING3_SAMPLESTREAM_PORTS_H
#define VEXOSTREAMING3_SAMPLESTREAM_PORTS_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streaming_port_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <memory>
#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// A sample stream that is an input port of the streaming graph. It reaches
/// IObject through its port base.
class ISampleStreamInPort : public ISampleStream, public IStreamingInPort
{
public:
    VEXO_DAVA_IID(ISampleStreamInPort, "samplestream_in_port.ant.streaming.vexo.iid");
    typedef IStreamingInPort hierarchy_type;

protected:
    ~ISampleStreamInPort() = default;
};

/// A sample stream that is an output port of the streaming graph. It
/// reaches IObject through its port base.
class ISampleStreamOutPort : public ISampleStream, public IStreamingOutPort
{
public:
    VEXO_DAVA_IID(ISampleStreamOutPort, "samplestream_out_port.ant.streaming.vexo.iid");
    typedef IStreamingOutPort hierarchy_type;

protected:
    ~ISampleStreamOutPort() = default;
};

} // namespace ant

namespace private_implementations
{

/// The port identifier of a port, set once while the port is made.
class cStreamingPort
{
public:
    /// A null text is kept as the empty identifier.
    tVoid SetPortID(const tChar* strPortID);
    /// The result of @p strPortID's Set.
    tResult GetPortID(base::ant::IString&& strPortID) const;

private:
    std::string m_strPortID;
};

} // namespace private_implementations

namespace flash
{
namespace detail
{

/**
 * A stream port over its direction interfaces: IStreamingDirection is
 * IStreamingInPort or IStreamingOutPort, ISampleStreamPort the matching
 * ISampleStreamInPort or ISampleStreamOutPort. Instantiated for these two
 * pairs only.
 */
template <typename IStreamingDirection, typename ISampleStreamPort>
class sample_stream_port : public dava::catwo::object<base::ant::IRunnable,
                                                      ant::ITriggerPipeSource,
                                                      ant::ITriggerPipeItem,
                                                      ant::INamedGraphObject,
                                                      ant::ISampleStream,
                                                      ant::IStreamingPort,
                                                      IStreamingDirection,
                                                      ISampleStreamPort,
                                                      base::flash::IRunnable>
{
public:
    typedef base::ant::IRunnable::tActivationType tActivationType;

    /// Both texts must be non-null; a failing SetName is ignored.
    sample_stream_port(const tChar* strName, const tChar* strPortID);
    ~sample_stream_port() override;
    sample_stream_port(const sample_stream_port&) = delete;
    sample_stream_port& operator=(const sample_stream_port&) = delete;

    tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pStreamType) const override;
    tTimeStamp GetTime() const override;
    tResult SetStreamError(const tResult& oError) override;
    tResult AttachRouting(const dava::ant::iobject_ptr<ant::ISampleStream>& pSampleStreamTo) override;
    tResult DetachRouting(const dava::ant::iobject_ptr<ant::ISampleStream>& pSampleStreamTo) override;
    /// The reader end names this port as its parent.
    tResult Open(const tChar* strName,
                 dava::ant::iobject_ptr<ant::ISampleInStream>& pInStream,
                 const dava::ant::iobject_ptr<const ant::IStreamType>& pInitialAcceptedStreamType,
                 ant::ISampleStream::IPushReadEventSink*& pPushEventSink,
                 ant::ISampleStreamAccess::tMode ui32Mode,
                 std::size_t szQueueSize) override;
    /// The port's one writer end; it names this port as its parent.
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
    /// Names the port's trigger errors; stream errors stay unnamed.
    tResult SetName(const tChar* strName) override;
    tResult SetParent(const dava::ant::IObject* oParentObject) override;
    tResult GetParent(const dava::ant::IObject*& oParentObject) const override;
    tResult GetPortID(base::ant::IString&& strPortID) override;

    tResult GetStreamError() const;

protected:
    class cImplementation;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

extern template class sample_stream_port<ant::IStreamingInPort, ant::ISampleStreamInPort>;
extern template class sample_stream_port<ant::IStreamingOutPort, ant::ISampleStreamOutPort>;

} // namespace detail

class cSampleStreamInPort
    : public detail::sample_stream_port<ant::IStreamingInPort, ant::ISampleStreamInPort>
{
public:
    cSampleStreamInPort(const tChar* strName, const tChar* strPortID)
        : sample_stream_port(strName, strPortID)
    {
    }
};

class cSampleStreamOutPort
    : public detail::sample_stream_port<ant::IStreamingOutPort, ant::ISampleStreamOutPort>
{
public:
    cSampleStreamOutPort(const tChar* strName, const tChar* strPortID)
        : sample_stream_port(strName, strPortID)
    {
    }
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_PORTS_H
