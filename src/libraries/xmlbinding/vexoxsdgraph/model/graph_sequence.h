// The collection a child list of a graph-file model works on: one sequence
// of the bound element, none while unbound.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_SEQUENCE_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_SEQUENCE_H

#include <vexoxmlbinding/common/element_children.h>
#include <vexomodel.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>

namespace vexo
{
namespace model
{
namespace graph_detail
{

template <typename X>
using tSequence = ::xsd::cxx::tree::sequence<X>;

/// The sequence that @p fnSequence answers for the bound @p pElement.
template <typename X, typename TElement, typename FnSequence>
std::shared_ptr<ant::ICollection<X>> CollectionOf(TElement* pElement, FnSequence fnSequence)
{
    return ant::SequenceOf<X>(pElement != nullptr ? &fnSequence(*pElement) : nullptr);
}

} // namespace graph_detail
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_SEQUENCE_H
