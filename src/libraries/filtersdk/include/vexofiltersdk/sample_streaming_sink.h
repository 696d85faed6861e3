// The base of streaming sinks, the streaming services that take samples out
// of the streaming graph through input pins. It publishes a graph object
// (pins, binding objects, runners, configuration) and the streaming level
// machine as one component object with the streaming-sink interfaces:
//
//     class cMyRecorder : public vexo::filter::hollow::cSampleStreamingSink
//     {
//         tResult StartStreaming() override
//         {
//             ... own start ...
//             return cSampleStreamingSink::StartStreaming();   // activates the pins
//         }
//         ~cMyRecorder() override { SetState(State_Shutdown); }  // own steps down
//     };
//
// The streaming graph moves a sink with SetState between 1 and 3; each
// request becomes single steps of the level machine. The sink's own share
// is to activate its registered pins on the step to 3 and to deactivate
// them on the step back to 2. Its destructor goes down to 0 with the sink's
// own steps only, so a derived sink whose steps must run lowers the state
// in its own destructor.
//
// Threads: SetState holds a recursive state lock for the whole change, so
// changes from several threads run one after another and a step may call
// back into the sink on its thread. GetState takes no lock and never waits:
// during a step it gives the state before the step. Everything else goes
// to the graph object unlocked (graph_object_component.h).
//
// The flash sink is built on flash::cGraphObject, the hollow sink on the
// substream-aware hollow::cGraphObject; they differ in nothing else.
#ifndef VEXOFILTERSDK_SAMPLE_STREAMING_SINK_H
#define VEXOFILTERSDK_SAMPLE_STREAMING_SINK_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/graph_object_component.h>
#include <vexofiltersdk/substream_graph_object.h>

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>
#include <vexostreaming3/streaming_source.h>
#include <vexostreaming3/streaming_source_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace filter
{
namespace detail
{

/// The sink over the graph-object base @p GRAPH_OBJECT.
template <typename GRAPH_OBJECT>
class sample_streaming_sink
    : public graph_object_component<
          dava::catwo::object<
              streaming::ant::INamedGraphObject, streaming::ant::IDataBinding,
              streaming::ant::IInterfaceBinding, streaming::ant::IRuntimeBehaviour,
              streaming::ant::IDynamicDataBinding, streaming::ant::IDynamicInterfaceBinding,
              streaming::ant::IStreamingService, streaming::ant::IStreamingSink,
              streaming::ant::ISampleStreamingSink, base::ant::IConfiguration>,
          GRAPH_OBJECT>,
      public streaming::ant::streaming_level_machine
{
public:
    typedef streaming::ant::IStreamingService::tStreamingState tStreamingState;

    /// State 0.
    sample_streaming_sink();
    /// SetState(0), its result dropped: a streaming sink deactivates its
    /// pins on the way down. Overrides of a derived class take no part.
    ~sample_streaming_sink() override;

    sample_streaming_sink(const sample_streaming_sink&) = delete;
    sample_streaming_sink& operator=(const sample_streaming_sink&) = delete;

    // Level operations; Construct, Shutdown and Destruct are the machine's.

    /// The step to 2: success.
    tResult Init() override;
    /// The step to 3: activates every registered pin through the data
    /// binding's own ActivatePins; a refusal comes back with StartStreaming
    /// in its trace (no pin stays active then).
    tResult StartStreaming() override;
    /// The step from 3 to 2: deactivates every registered pin; success.
    tResult StopStreaming() override;

    /// Under the state lock: the level machine's SetLevel and its result.
    tResult SetState(tStreamingState eState) override;
    /// The level machine's level, without the state lock.
    tStreamingState GetState() override;

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

extern template class sample_streaming_sink<flash::cGraphObject>;
extern template class sample_streaming_sink<hollow::cGraphObject>;

} // namespace detail

namespace flash
{

class cSampleStreamingSink : public detail::sample_streaming_sink<cGraphObject>
{
public:
    cSampleStreamingSink();
    ~cSampleStreamingSink() override;
};

} // namespace flash

namespace hollow
{

class cSampleStreamingSink : public detail::sample_streaming_sink<cGraphObject>
{
public:
    cSampleStreamingSink();
    ~cSampleStreamingSink() override;
};

} // namespace hollow
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SAMPLE_STREAMING_SINK_H
