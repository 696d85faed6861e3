// The sample streams of a graph and of all its subgraphs, and the graph
// connections that lead into sample streams:
//
//     for (const auto& pStream : flash::find_sample_streams(*pGraph)) { ... }
//     for (const auto& pConnection : flash::find_connections_to_sample_streams(*pGraph)) { ... }
//
// The graph's own objects in its order come first, then those of each
// subgraph (every named object that is a graph), depth first. Failing
// enumerations are skipped; a graph met again below itself is not searched
// twice.
#ifndef VEXOSTREAMING3_SAMPLE_STREAM_SEARCH_H
#define VEXOSTREAMING3_SAMPLE_STREAM_SEARCH_H

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/graph_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_list.h>

namespace vexo
{
namespace streaming
{
namespace flash
{

dava::ant::object_enum<ant::ISampleStream> find_sample_streams(const ant::IGraph& oGraph);

/// The connections whose destination is a sample stream; a connection
/// whose destination is gone or no stream is left out.
dava::ant::object_enum<ant::IGraphConnection>
find_connections_to_sample_streams(const ant::IGraph& oGraph);

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAM_SEARCH_H
