#include <vexocore/session_hook_rows.h>

#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace services
{
namespace ant
{

tResult set_session_streaming_state(ISession& oSession,
                                    streaming::ant::IStreamingGraph::tStreamingState eState)
{
    dava::ant::object_ptr<streaming::ant::IStreamingGraph> pGraph;
    const tResult oGraph = oSession.GetCurrentStreamingGraph(pGraph);
    if (oGraph.IsFailed())
    {
        return oGraph;
    }
    return pGraph->SetState(eState);
}

} // namespace ant
} // namespace services
} // namespace vexo
