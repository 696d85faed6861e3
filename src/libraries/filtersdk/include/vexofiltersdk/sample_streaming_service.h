// The one implementation behind the streaming sink and source bases of the
// filter SDK (sample_streaming_sink.h, sample_streaming_source.h). It
// publishes a graph object (pins, binding objects, runners, configuration)
// and the streaming level machine as one component object with the
// interfaces of a sample streaming sink or source; the two differ in those
// interfaces only.
//
// The streaming graph moves a service with SetState; each request becomes
// single steps of the level machine. The service's own share is to activate
// its registered pins on the step to 3 and to deactivate them on the step
// back to 2. Its destructor goes down to 0 with the service's own steps
// only, so a derived service whose steps must run lowers the state in its
// own destructor.
//
// Threads: SetState holds a recursive state lock for the whole change, so
// changes from several threads run one after another and a step may call
// back into the service on its thread. GetState takes no lock and never
// waits: during a step it gives the state before the step. Everything else
// goes to the graph object unlocked (graph_object_component.h).
#ifndef VEXOFILTERSDK_SAMPLE_STREAMING_SERVICE_H
#define VEXOFILTERSDK_SAMPLE_STREAMING_SERVICE_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/graph_object_component.h>

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/streaming_source.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexobase/configuration_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>

#include <memory>

namespace vexo
{
namespace filter
{
namespace detail
{

/// @p SERVICE is ISampleStreamingSink or ISampleStreamingSource, @p DIRECTION
/// the matching IStreamingSink or IStreamingSource, @p GRAPH_OBJECT the
/// graph-object base.
template <typename SERVICE, typename DIRECTION, typename GRAPH_OBJECT>
class sample_streaming_service
    : public graph_object_component<
          dava::catwo::object<
              streaming::ant::INamedGraphObject, streaming::ant::IDataBinding,
              streaming::ant::IInterfaceBinding, streaming::ant::IRuntimeBehaviour,
              streaming::ant::IDynamicDataBinding, streaming::ant::IDynamicInterfaceBinding,
              streaming::ant::IStreamingService, DIRECTION, SERVICE, base::ant::IConfiguration>,
          GRAPH_OBJECT>,
      public streaming::ant::streaming_level_machine
{
public:
    typedef streaming::ant::IStreamingService::tStreamingState tStreamingState;

    /// State 0.
    sample_streaming_service();
    /// SetState(0), its result dropped: a streaming service deactivates its
    /// pins on the way down. Overrides of a derived class take no part.
    ~sample_streaming_service() override;

    sample_streaming_service(const sample_streaming_service&) = delete;
    sample_streaming_service& operator=(const sample_streaming_service&) = delete;

    // Level operations; Construct, Shutdown and Destruct are the machine's.

    /// The step to 2: success.
    tResult Init() override;
    /// The step to 3: activates every registered pin through the data
    /// binding's own ActivatePins; a refusal comes back with StartStreaming
    /// in its trace (no pin stays active then).
    tResult StartStreaming() override;
    /// The step from 3 to 2: deactivates every registered pin; success,
    /// whatever a pin answers.
    tResult StopStreaming() override;

    /// Under the state lock: the level machine's SetLevel and its result.
    tResult SetState(tStreamingState eState) override;
    /// The level machine's level, without the state lock.
    tStreamingState GetState() override;

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace detail
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SAMPLE_STREAMING_SERVICE_H
