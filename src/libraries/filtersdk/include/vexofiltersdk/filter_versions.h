// The later filter classes: a graph object (pins, runners, binding objects,
// configuration, the authoring operations) made a filter, driven by the
// filter level machine. flash::cFilter is built on flash::cGraphObject,
// hollow::cFilter on the substream-aware hollow::cGraphObject; they differ
// in nothing else:
//
//     class cMyFilter : public vexo::filter::hollow::cFilter
//     {
//     public:
//         cMyFilter() { m_pOut = CreateOutputPin<cSampleWriter>("out"); }
//         ~cMyFilter() override { SetState(tFilterState::State_Shutdown); }
//     protected:
//         tResult Start() override { ...; return cFilter::Start(); }
//     };
//
// Start activates the pins, Stop deactivates them, leaving State_Ready
// disconnects the pins and unbinds the binding objects. Going down releases
// nothing: pins and runners live as long as the filter. Everything but the
// state goes to the graph object (graph_object_component.h).
//
// Threads: SetState holds a recursive state lock for the whole change, so
// a step may call SetState again on its thread. GetState and everything
// else take no lock of this class.
#ifndef VEXOFILTERSDK_FILTER_VERSIONS_H
#define VEXOFILTERSDK_FILTER_VERSIONS_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/graph_object_component.h>
#include <vexofiltersdk/substream_graph_object.h>

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filter_levelmachine.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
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

/// The filter over the graph-object base @p GRAPH_OBJECT.
template <typename GRAPH_OBJECT>
class graph_object_filter
    : public graph_object_component<
          dava::catwo::object<
              streaming::ant::INamedGraphObject, streaming::ant::IDataBinding,
              streaming::ant::IInterfaceBinding, streaming::ant::IRuntimeBehaviour,
              streaming::ant::IDynamicDataBinding, streaming::ant::IDynamicInterfaceBinding,
              streaming::ant::IFilter, base::ant::IConfiguration>,
          GRAPH_OBJECT>,
      private streaming::ant::cFilterLevelmachine
{
public:
    typedef streaming::ant::IFilter::tFilterState tFilterState;
    typedef streaming::ant::cFilterLevelmachine::tInitStage tInitStage;

    /// State_Shutdown.
    graph_object_filter();
    /// SetState(State_Shutdown), its result dropped. Only this class's steps
    /// run then: a derived filter whose own steps must run, or whose members
    /// its inputs use, lowers the state in its own destructor.
    ~graph_object_filter() override;

    graph_object_filter(const graph_object_filter&) = delete;
    graph_object_filter& operator=(const graph_object_filter&) = delete;

    /// Under the state lock: the level machine's SetLevel and its result.
    tResult SetState(tFilterState eState) override;
    /// The level machine's level, without the state lock.
    tFilterState GetState() const override;

protected:
    // The stage operations; an override calls this version.

    /// The level machine's: success.
    tResult Init(tInitStage eStage) override;
    /// Activates the pins; a failure comes back annotated with "Start".
    tResult Start() override;
    /// Deactivates the pins; success.
    tResult Stop() override;
    /// Leaving State_Ready (StageGraphReady): disconnects the pins, then
    /// unbinds the binding objects; success.
    tResult Shutdown(tInitStage eStage) override;

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

extern template class graph_object_filter<flash::cGraphObject>;
extern template class graph_object_filter<hollow::cGraphObject>;

} // namespace detail

namespace flash
{

class cFilter : public detail::graph_object_filter<cGraphObject>
{
public:
    cFilter();
    ~cFilter() override;
};

} // namespace flash

namespace hollow
{

class cFilter : public detail::graph_object_filter<cGraphObject>
{
public:
    cFilter();
    ~cFilter() override;
};

} // namespace hollow
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_FILTER_VERSIONS_H
