// Graphs with the make-up of the two graph classes and no behaviour of
// their own beyond the registry, for tests of the registry and the mixins:
//
//  - cRegistryStreamingGraph: named_graph_object<graph<IStreamingGraph>>,
//    which answers IStreamingGraph, IObject, IGraph, INamedGraphObject;
//  - cRegistryFilterGraph: object<IFilter, graph<runtime_behaviour<
//    interface_binding<data_binding<named_graph_object<IFilterGraph>>>>>>,
//    which answers IFilterGraph, IObject, INamedGraphObject, IDataBinding,
//    IInterfaceBinding, IRuntimeBehaviour, IGraph, IFilter.
//
// SetState only stores the state; AddConnection is not offered.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_TEST_GRAPHS_H
#define VEXOSTREAMING3_TEST_SUPPORT_TEST_GRAPHS_H

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/graph.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>

namespace vexo_streaming_test
{

class cRegistryStreamingGraph
    : public vexo::streaming::ant::named_graph_object<
          vexo::streaming::ant::graph<vexo::streaming::ant::IStreamingGraph>>
{
public:
    typedef vexo::streaming::ant::IStreamingGraph::tStreamingState tStreamingState;

    explicit cRegistryStreamingGraph(const char* strName = "") { SetName(strName); }

    tResult SetState(tStreamingState eState) override
    {
        m_eState = eState;
        return ERR_NOERROR;
    }

    tStreamingState GetState() override { return m_eState; }

private:
    tStreamingState m_eState = vexo::streaming::ant::IStreamingGraph::State_Constructed;
};

class cRegistryFilterGraph
    : public vexo::dava::catwo::object<
          vexo::streaming::ant::IFilter,
          vexo::streaming::ant::graph<vexo::streaming::ant::runtime_behaviour<
              vexo::streaming::ant::interface_binding<vexo::streaming::ant::data_binding<
                  vexo::streaming::ant::named_graph_object<vexo::streaming::ant::IFilterGraph>>>>>>
{
public:
    typedef vexo::streaming::ant::IFilter::tFilterState tFilterState;

    explicit cRegistryFilterGraph(const char* strName = "") { SetName(strName); }

    tResult SetState(tFilterState eState) override
    {
        m_eState = eState;
        return ERR_NOERROR;
    }

    tFilterState GetState() const override { return m_eState; }

    tResult AddConnection(const tChar*, const tChar*, const tChar*, const tChar*, const tChar*, int,
                          bool) override
    {
        return ERR_NOT_IMPL;
    }

private:
    tFilterState m_eState = tFilterState::State_Constructed;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_TEST_GRAPHS_H
