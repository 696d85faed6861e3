// One element of a graph model made into one object of a running graph:
//
//  - add_object_with_properties_to_graph creates a configurable graph object
//    (filter, sample stream, active runner, binding proxy, streaming
//    service) through the runtime by its class identifier, names it,
//    configures it from its property set, adds it and links its properties;
//  - add_object_to_graph creates a filter-graph port of a fixed class,
//    names it and adds it;
//  - create_property_links makes one element's property links to the
//    properties of the enclosing filter graph.
//
//     tResult oResult = add_object_with_properties_to_graph(oFilter, *pGraph,
//                                                           oFilter.GetInitPriority());
//     oResult = add_object_to_graph<model::IDataPortModel, flash::cFilterGraphDataInPort>(
//         oPort, *pGraph);
//
// The caller points the file macros at the graph's files first
// (set_graph_related_macros). Main thread only.
#ifndef VEXOCORE_GRAPH_OBJECT_CREATION_H
#define VEXOCORE_GRAPH_OBJECT_CREATION_H

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/**
 * Creates, names, configures and adds the object of @p oElement to
 * @p oGraph under the order key @p nPriority, then makes its property
 * links. A deactivated element succeeds without an object. Properties are
 * copied only into an object that offers IConfiguration, resolved with the
 * graph's dotted full name as THIS_OBJECT_PARENT.
 * @return the first failure of creating, naming, configuring or adding,
 *         with this place added; the object is released then
 * @throw tResult a property link that cannot be made (the object stays in
 *        the graph)
 */
template <typename Model, typename Graph>
tResult add_object_with_properties_to_graph(Model& oElement, Graph& oGraph, int nPriority);

/**
 * A new @p Port named after @p oElement, added with order key 0; no
 * properties, no links.
 * @return the failure of naming or adding, with this place added
 */
template <typename Model, typename Port, typename Graph>
tResult add_object_to_graph(Model& oElement, Graph& oGraph);

/**
 * For every property of @p oElement's set with a link, in document order:
 * the graph's property named by the link is followed by that property of
 * the graph's object named like the element. Nothing without a set, and
 * nothing at all for a streaming graph.
 * @throw tResult the first link the graph refuses, with this place added
 */
template <typename Model, typename Graph>
tVoid create_property_links(Graph& oGraph, const Model& oElement);

// The instances.
extern template tResult
add_object_with_properties_to_graph<model::IFilterModel, streaming::iron::cFilterGraph>(
    model::IFilterModel&, streaming::iron::cFilterGraph&, int);
extern template tResult
add_object_with_properties_to_graph<model::ISampleStreamModel, streaming::iron::cFilterGraph>(
    model::ISampleStreamModel&, streaming::iron::cFilterGraph&, int);
extern template tResult
add_object_with_properties_to_graph<model::IActiveRunnerModel, streaming::iron::cFilterGraph>(
    model::IActiveRunnerModel&, streaming::iron::cFilterGraph&, int);
extern template tResult
add_object_with_properties_to_graph<model::IBindingProxyModel, streaming::iron::cFilterGraph>(
    model::IBindingProxyModel&, streaming::iron::cFilterGraph&, int);
extern template tResult
add_object_with_properties_to_graph<model::IStreamingServiceModel, streaming::ant::cStreamingGraph>(
    model::IStreamingServiceModel&, streaming::ant::cStreamingGraph&, int);
extern template tResult
add_object_with_properties_to_graph<model::ISampleStreamModel, streaming::ant::cStreamingGraph>(
    model::ISampleStreamModel&, streaming::ant::cStreamingGraph&, int);
extern template tResult
add_object_with_properties_to_graph<model::IBindingProxyModel, streaming::ant::cStreamingGraph>(
    model::IBindingProxyModel&, streaming::ant::cStreamingGraph&, int);

extern template tResult
add_object_to_graph<model::IDataPortModel, streaming::flash::cFilterGraphDataInPort,
                    streaming::iron::cFilterGraph>(model::IDataPortModel&,
                                                   streaming::iron::cFilterGraph&);
extern template tResult
add_object_to_graph<model::IDataPortModel, streaming::flash::cFilterGraphDataOutPort,
                    streaming::iron::cFilterGraph>(model::IDataPortModel&,
                                                   streaming::iron::cFilterGraph&);
extern template tResult
add_object_to_graph<model::IInterfacePortModel, streaming::hollow::cFilterGraphClientPort,
                    streaming::iron::cFilterGraph>(model::IInterfacePortModel&,
                                                   streaming::iron::cFilterGraph&);
extern template tResult
add_object_to_graph<model::IInterfacePortModel, streaming::ant::cFilterGraphServerPort,
                    streaming::iron::cFilterGraph>(model::IInterfacePortModel&,
                                                   streaming::iron::cFilterGraph&);
extern template tResult
add_object_to_graph<model::IRunnerPortModel, streaming::flash::cFilterGraphRunnerPort,
                    streaming::iron::cFilterGraph>(model::IRunnerPortModel&,
                                                   streaming::iron::cFilterGraph&);

extern template tVoid create_property_links<model::ISubgraphModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::ISubgraphModel&);
extern template tVoid create_property_links<model::IFilterModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::IFilterModel&);
extern template tVoid
create_property_links<model::ISampleStreamModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::ISampleStreamModel&);
extern template tVoid
create_property_links<model::IActiveRunnerModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::IActiveRunnerModel&);
extern template tVoid
create_property_links<model::IBindingProxyModel, streaming::iron::cFilterGraph>(
    streaming::iron::cFilterGraph&, const model::IBindingProxyModel&);
extern template tVoid
create_property_links<model::IStreamingServiceModel, streaming::ant::cStreamingGraph>(
    streaming::ant::cStreamingGraph&, const model::IStreamingServiceModel&);
extern template tVoid
create_property_links<model::ISampleStreamModel, streaming::ant::cStreamingGraph>(
    streaming::ant::cStreamingGraph&, const model::ISampleStreamModel&);
extern template tVoid
create_property_links<model::IBindingProxyModel, streaming::ant::cStreamingGraph>(
    streaming::ant::cStreamingGraph&, const model::IBindingProxyModel&);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_GRAPH_OBJECT_CREATION_H
