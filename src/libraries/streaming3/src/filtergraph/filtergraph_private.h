// The data of a filter graph behind its private-implementation pointer,
// and what the units of the filter graph share.
#ifndef VEXOSTREAMING3_SRC_FILTERGRAPH_FILTERGRAPH_PRIVATE_H
#define VEXOSTREAMING3_SRC_FILTERGRAPH_FILTERGRAPH_PRIVATE_H

#include "../graph/graph_failures.h"

#include <vexostreaming3/filtergraph.h>

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// The source position of the failures and log lines of filter graphs.
constexpr const tChar* filtergraph_source = "src/libraries/streaming3/src/filtergraph";

/// @p nResult with this place (and @p strMessage, where given) added.
inline tResult passed_on(const tResult& nResult, tInt32 nLine, const tChar* strFunction,
                         const tChar* strMessage = "")
{
    return annotated(nResult, filtergraph_source, nLine, strFunction, strMessage);
}

} // namespace detail

class cFilterGraph::cFilterGraphPrivate
    : public vexo_util::d_ptr_impl<cFilterGraph, cFilterGraphPrivate>
{
public:
    IFilter::tFilterState m_eConnectionCreationState = IFilter::tFilterState::State_Ready;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_FILTERGRAPH_FILTERGRAPH_PRIVATE_H
