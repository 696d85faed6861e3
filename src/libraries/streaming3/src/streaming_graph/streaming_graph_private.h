// What the units of the streaming graph share.
#ifndef VEXOSTREAMING3_SRC_STREAMING_GRAPH_STREAMING_GRAPH_PRIVATE_H
#define VEXOSTREAMING3_SRC_STREAMING_GRAPH_STREAMING_GRAPH_PRIVATE_H

#include "../graph/graph_failures.h"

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

/// The source position of the failures and log lines of the streaming graph.
constexpr const tChar* streaming_graph_source = "src/libraries/streaming3/src/streaming_graph";

/// @p nResult with this place added.
inline tResult passed_on(const tResult& nResult, tInt32 nLine, const tChar* strFunction)
{
    return annotated(nResult, streaming_graph_source, nLine, strFunction);
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_STREAMING_GRAPH_STREAMING_GRAPH_PRIVATE_H
