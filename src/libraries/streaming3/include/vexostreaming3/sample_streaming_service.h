// The one implementation behind the streaming sink and source bases
// (sample_streaming_sink.h, sample_streaming_source.h): a runner registry, the
// streaming level machine and one component object with class information,
// configuration, name, parent and pin registry. Sink and source differ only
// in their interfaces and in @p NAMES, which gives the kind named in the
// texts ("Streaming Sink") and the unit that their errors carry.
//
// The service's own share of the level steps: the step to 3 activates the
// registered pins, the step back to 2 deactivates them and the step to 0
// drops them. A pin that refuses activation fails the step to 3; no pin is
// active then and the state stays 2.
//
// No lock: the thread that drives the streaming graph registers, steps and
// looks up, one call at a time. GetState reads the level machine's level.
#ifndef VEXOSTREAMING3_SAMPLE_STREAMING_SERVICE_H
#define VEXOSTREAMING3_SAMPLE_STREAMING_SERVICE_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/streaming_source.h>
#include <vexostreaming3/streaming_source_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// @p SERVICE is ISampleStreamingSink or ISampleStreamingSource, @p DIRECTION
/// the matching IStreamingSink or IStreamingSource.
template <typename SERVICE, typename DIRECTION, typename NAMES>
class sample_streaming_service
    : public cRuntimeBehaviour,
      public streaming_level_machine,
      public dava::catwo::object<dava::ant::cClassInfo, base::ant::configuration<base::ant::IConfiguration>,
                                 IDynamicDataBinding, IStreamingService, DIRECTION,
                                 data_binding<named_graph_object<SERVICE>>>
{
public:
    typedef NAMES names_type;
    typedef IStreamingService::tStreamingState tStreamingState;

    /// State 0, no name, no parent, no pins.
    sample_streaming_service();
    /// Drops the pins; runs no level step (the owner brings the state to 0).
    ~sample_streaming_service() override;

    sample_streaming_service(const sample_streaming_service&) = delete;
    sample_streaming_service& operator=(const sample_streaming_service&) = delete;

    /// The level machine's SetLevel.
    tResult SetState(tStreamingState eState) override;
    tStreamingState GetState() override;

    /// ERR_NOT_SUPPORTED "Pin with name '<name>' could not be found, <kind>
    /// '<own name>' does not support dynamic pins"; @p pPin is left as it is.
    tResult RequestPin(const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>& pType,
                       dava::ant::iobject_ptr<IInPin>& pPin) override;
    tResult RequestPin(const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>& pType,
                       dava::ant::iobject_ptr<IOutPin>& pPin) override;

    /// The pin registry's RegisterPin; after a success the service becomes
    /// the pin's parent. A refusal is returned with RegisterPin added.
    tResult RegisterPin(const dava::ant::iobject_ptr<IPin>& pPin) override;
    using cDataBinding::RegisterPin;

    /// Drops every pin; a pin held elsewhere no longer has the service as parent.
    tResult Destruct() override;
    /// Activates every pin; a refusal comes back with StartStreaming added.
    tResult StartStreaming() override;
    /// Deactivates every pin; success.
    tResult StopStreaming() override;

    /// A base holds no class information: empty texts.
    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;

protected:
    /// Sets the name; its result is not looked at.
    explicit sample_streaming_service(const tChar* strName);

    /// The service's IObject, the face a pin or binding object gets as its parent.
    const dava::ant::IObject* SelfObject() const;

private:
    /// Clears the parent of every registered pin, then drops the pins.
    tVoid ReleaseOwnPins();
};

/// @p ANT with interface binding: binding servers and clients registered
/// with the service, parented by it once registered.
template <typename ANT>
class binding_streaming_service
    : public dava::catwo::object<ANT, interface_binding<IInterfaceBinding>>
{
public:
    binding_streaming_service();
    /// Clears the parent of the binding objects, then unbinds and drops
    /// them, then the pins.
    ~binding_streaming_service() override;

    /// ERR_POINTER for an empty pointer; otherwise the binding registry's
    /// result. Only an object that is registered gets the service as its
    /// parent.
    tResult RegisterBindingObject(const dava::ant::iobject_ptr<IBindingObject>& pObject) override;
    using cInterfaceBinding::RegisterBindingObject;
};

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAMING_SERVICE_H
