/*
 * Gives a streaming port its behaviour by handing its calls to one private object, which joins a
 * trigger list with sub-items, a sample stream and a port identifier. A trigger enters through
 * Run, goes to that object's trigger item and comes back to the function its constructor added,
 * which starts RunTrigger. Opening a reading or writing end goes to the stream part, with the port
 * itself passed along as the parent of the new end. Name, parent, sub-item, routing and error
 * calls keep no state in the port class, so their rules and results are those of the private
 * object.
 */
#include <vexostreaming3/samplestream_ports.h>

#include <vexostreaming3/triggerpipe_item.h>

#include <vexo_dava/dava_cast.h>

#include <utility>

namespace vexo
{
namespace streaming
{

using dava::ant::iobject_ptr;

namespace private_implementations
{

// A null identifier is stored as an empty string, so GetPortID has a valid C string to hand out in
// either case.
tVoid cStreamingPort::SetPortID(const tChar* strPortID)
{
    m_strPortID = strPortID != nullptr ? strPortID : "";
}

// The result is that of the caller's string taking the identifier, so a failure to store it there
// reaches the caller.
tResult cStreamingPort::GetPortID(base::ant::IString&& strPortID) const
{
    return strPortID.Set(m_strPortID.c_str());
}

} // namespace private_implementations

namespace flash
{
namespace detail
{

// Destroyed in reverse: port identifier, stream holder (which lets go of
// the stream resource), then the item with its sub-items. Nothing switches
// the item to conditional running, so a port runs its sub-items on every
// trigger.
template <typename IStreamingDirection, typename ISampleStreamPort>
class sample_stream_port<IStreamingDirection, ISampleStreamPort>::cImplementation
    : public private_implementations::cTriggerPipeItem,
      public private_implementations::cSampleStream,
      public private_implementations::cStreamingPort
{
public:
    // The callable added here captures the bare address of this object. The object must therefore
    // stay where it was created: a copy or a move would leave the callable pointing at the old
    // one.
    cImplementation()
    {
        // Of the four activation arguments only the time goes on to RunTrigger. Its result becomes
        // the result of the callable, so the trigger item sees a failure.
        Add([this](base::flash::tNanoSeconds tmTime, base::ant::IRunnable::tActivationType, const tVoid*,
                   tSize) { return RunTrigger(tmTime); });
    }
};

namespace
{

/// The port's IObject is that of its port base, as its ends name their parent.
template <typename ISampleStreamPort>
const dava::ant::IObject* self_object(const ISampleStreamPort* pPort)
{
    return dava::ant::dava_cast<const dava::ant::IObject*>(pPort);
}

} // namespace

// The implementation must exist before the name and the identifier are set, as both are stored in
// it. A null strPortID becomes an empty identifier there, while strName is handed on as it came.
template <typename IStreamingDirection, typename ISampleStreamPort>
sample_stream_port<IStreamingDirection, ISampleStreamPort>::sample_stream_port(const tChar* strName,
                                                                               const tChar* strPortID)
    : m_pImplementation(new cImplementation())
{
    m_pImplementation->SetName(strName);
    m_pImplementation->SetPortID(strPortID);
}

// Defaulted in this source because cImplementation is defined here: deleting it needs the complete
// type.
template <typename IStreamingDirection, typename ISampleStreamPort>
sample_stream_port<IStreamingDirection, ISampleStreamPort>::~sample_stream_port() = default;

// This overload hands its time on as tTimeStamp and the other Run as tNanoSeconds. Neither
// converts the value here, so the type used at a call site decides which path is taken.
template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::Run(tTimeStamp tmTimeofActivation,
                                                                        tActivationType ui32ActivationType,
                                                                        const tVoid* pvUserData,
                                                                        tSize nUserDataSize)
{
    return m_pImplementation->Run(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetType(
    iobject_ptr<const ant::IStreamType>& pStreamType) const
{
    return m_pImplementation->GetType(pStreamType);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tTimeStamp sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetTime() const
{
    return m_pImplementation->GetTime();
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::SetStreamError(const tResult& oError)
{
    return m_pImplementation->SetStreamError(oError);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::AttachRouting(
    const iobject_ptr<ant::ISampleStream>& pSampleStreamTo)
{
    return m_pImplementation->AttachRouting(pSampleStreamTo);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::DetachRouting(
    const iobject_ptr<ant::ISampleStream>& pSampleStreamTo)
{
    return m_pImplementation->DetachRouting(pSampleStreamTo);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::Open(
    const tChar* strName,
    iobject_ptr<ant::ISampleInStream>& pInStream,
    const iobject_ptr<const ant::IStreamType>& pInitialAcceptedStreamType,
    ant::ISampleStream::IPushReadEventSink*& pPushEventSink,
    ant::ISampleStreamAccess::tMode ui32Mode,
    std::size_t szQueueSize)
{
    // The template argument is spelled out so that this is first converted to the port interface.
    // If it were deduced, the cast to IObject would start from the whole port class instead of its
    // port base.
    return m_pImplementation->Open(strName, pInStream, pInitialAcceptedStreamType, pPushEventSink, ui32Mode,
                                   szQueueSize, self_object<ISampleStreamPort>(this));
}

// The type of the end reference selects this overload, the one for writing. It takes neither an
// accepted type nor an event sink, but passes the port as the parent just as the reading one does.
template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::Open(
    const tChar* strName,
    iobject_ptr<ant::ISampleOutStream>& pOutStream,
    ant::ISampleStreamAccess::tMode ui32Mode,
    std::size_t szQueueSize)
{
    return m_pImplementation->Open(strName, pOutStream, ui32Mode, szQueueSize,
                                   self_object<ISampleStreamPort>(this));
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::Run(
    base::flash::tNanoSeconds tmTimeofActivation,
    tActivationType ui32ActivationType,
    const tVoid* pvUserData,
    tSize nUserDataSize)
{
    return m_pImplementation->Run(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

// Registering, unregistering, changing priority and listing act on the same object that Run
// triggers, so there is no second list in the port to keep in step.
template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::RegisterSubItem(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun, ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->RegisterSubItem(pSubRun, ui32Prio);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::UnregisterSubItem(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return m_pImplementation->UnregisterSubItem(pSubRun);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::ChangePriority(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun, ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->ChangePriority(pSubRun, ui32Prio);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetSubItems(
    dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return m_pImplementation->GetSubItems(lstSubItems);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetName(base::ant::IString&& strName) const
{
    // A named rvalue reference is itself an lvalue, so std::move is needed for it to bind to an
    // IString&& parameter again.
    return m_pImplementation->GetName(std::move(strName));
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::SetName(const tChar* strName)
{
    return m_pImplementation->SetName(strName);
}

// This is the parent of the port itself. Ends opened through the port do not get it: they name the
// port as their parent.
template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::SetParent(
    const dava::ant::IObject* oParentObject)
{
    return m_pImplementation->SetParent(oParentObject);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetParent(
    const dava::ant::IObject*& oParentObject) const
{
    return m_pImplementation->GetParent(oParentObject);
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetPortID(base::ant::IString&& strPortID)
{
    return m_pImplementation->GetPortID(std::move(strPortID));
}

template <typename IStreamingDirection, typename ISampleStreamPort>
tResult sample_stream_port<IStreamingDirection, ISampleStreamPort>::GetStreamError() const
{
    return m_pImplementation->GetStreamError();
}

// The member definitions stand in this source and not in a header, so other code can link only
// against combinations instantiated here. A further pair of direction and port interface needs its
// own line.
template class sample_stream_port<ant::IStreamingInPort, ant::ISampleStreamInPort>;
template class sample_stream_port<ant::IStreamingOutPort, ant::ISampleStreamOutPort>;

} // namespace detail
} // namespace flash
} // namespace streaming
} // namespace vexo
