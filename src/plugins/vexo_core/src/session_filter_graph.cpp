#include <vexocore/session.h>

#include <vexocore/filter_graph_building.h>

namespace vexo
{
namespace services
{
namespace ant
{

tResult cSession::CreateFilterGraph()
{
    const std::unique_lock<cGraphWalkLock> oWalks(m_oGraphWalkMutex);
    cFilterGraphBuilder oBuilder(m_oModelInit.m_pGraphRepository, m_ui8ConnectionCreationState);
    return oBuilder.CreateFilterGraph(m_strActiveFilterGraph, GetStreamingGraph(),
                                      [this](const cFilterGraphBuilder::tFilterGraphPtr& pGraph)
                                      { SetFilterGraph(pGraph); });
}

tResult cSession::ReleaseFilterGraph()
{
    const std::unique_lock<cGraphWalkLock> oWalks(m_oGraphWalkMutex);
    return cFilterGraphBuilder::ReleaseFilterGraph(
        GetStreamingGraph(), GetFilterGraph(),
        [this](const cFilterGraphBuilder::tFilterGraphPtr& pGraph) { SetFilterGraph(pGraph); });
}

} // namespace ant
} // namespace services
} // namespace vexo
