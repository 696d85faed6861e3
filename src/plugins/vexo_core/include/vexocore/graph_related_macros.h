// Points the file macros at the configuration files a graph model comes
// from: its graph file, and the session and system files that loaded it.
// The graph builders call set_graph_related_macros before they create the
// objects of a graph, so that file macros in its properties refer to them.
//
// Both templates have the instances vexo::model::IGraphModel and
// vexo::model::IStreamingGraphModel.
#ifndef VEXOCORE_GRAPH_RELATED_MACROS_H
#define VEXOCORE_GRAPH_RELATED_MACROS_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexo_util/core/string.h>

#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

/**
 * (session file URL, system file URL) of the session model linked to the
 * graph file that holds @p oModel; a missing link leaves its URL (without a
 * session both) empty.
 * @throw tResult ERR_UNEXPECTED "Unable to aquire graph file model" when the
 *        model's parent list has no graph file model as its parent
 */
template <typename Model>
std::pair<vexo_util::cString, vexo_util::cString> get_session_and_system_urls(Model& oModel);

/**
 * Sets the session, system and graph file macros for @p oModel.
 * @throw tResult the failure of get_session_and_system_urls, before any
 *        macro is changed; ERR_UNEXPECTED "Cannot resolve repository for
 *        graph '<name>'" after the session and system macros were set
 */
template <typename Model>
tVoid set_graph_related_macros(Model& oModel);

extern template std::pair<vexo_util::cString, vexo_util::cString>
get_session_and_system_urls<model::IGraphModel>(model::IGraphModel&);
extern template std::pair<vexo_util::cString, vexo_util::cString>
get_session_and_system_urls<model::IStreamingGraphModel>(model::IStreamingGraphModel&);
extern template tVoid set_graph_related_macros<model::IGraphModel>(model::IGraphModel&);
extern template tVoid
set_graph_related_macros<model::IStreamingGraphModel>(model::IStreamingGraphModel&);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_GRAPH_RELATED_MACROS_H
