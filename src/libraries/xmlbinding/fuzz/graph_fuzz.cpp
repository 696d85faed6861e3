// Reads arbitrary bytes as a graph file: through the binding into a
// Graph_file, then as the root of a repository whose subgraphs are linked
// and whose streaming graphs dock the first filter graph; walks the tree,
// edits its lists and serialises it. Bad input must give an error, never a
// crash or a hang (graphs may reach themselves).
#include "../test/graph_text_repository.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace vexo::model;

namespace
{

tVoid Walk(IModel& oModel, std::size_t nDepth)
{
    oModel.GetObjectName();
    oModel.GetHash();
    if (nDepth > 10)
    {
        return;
    }
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            Walk(*pChild, nDepth + 1);
            return tResult();
        },
        false);
}

tVoid DockAndEdit(cGraphFileModel& oFile)
{
    test::LinkSubgraphs(oFile);
    const std::shared_ptr<IGraphModel> pGraph = oFile.GetGraphs()->Get(0);
    oFile.GetStreamingGraphs()->ForEach(
        [&](std::shared_ptr<IStreamingGraphModel>& pStreaming)
        {
            pStreaming->GetStreaminggraphdock()->SetGraph(pGraph);
            return pStreaming->GetStreaminggraphdock()->UpdateStreamingPortLists();
        });
    Walk(oFile, 0);
    if (!pGraph)
    {
        return;
    }
    pGraph->GetStreamingInPorts()->Create();
    std::shared_ptr<IModel> pFound;
    pGraph->FindComponent("f", pFound);
    std::shared_ptr<ISubgraphModel> pSubgraph = pGraph->GetSubgraphs()->Get(0);
    if (pSubgraph)
    {
        pGraph->GetSubgraphs()->Remove(pSubgraph);
    }
    oFile.GetGraphs()->Add(pGraph);
    pGraph->GetFilters()->Clear();
    Walk(oFile, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const bool s_bReady = []
    {
        vexo_util::log::set_logger(nullptr);
        return !ant::InitializeXmlPlatform().IsFailed();
    }();
    if (!s_bReady)
    {
        return 0;
    }
    const std::string strText(reinterpret_cast<const char*>(pData), szSize);
    try
    {
        test::ParseGraphText(strText);
    }
    catch (const ::xsd::cxx::tree::exception<char>&)
    {
        return 0;
    }
    const auto pRepository = std::make_shared<test::cTextGraphRepository>(strText);
    if (pRepository->Clear().IsFailed())
    {
        return 0;
    }
    const auto pFile = std::dynamic_pointer_cast<cGraphFileModel>(pRepository->GetModel());
    if (pFile)
    {
        DockAndEdit(*pFile);
        const auto pDocument = static_cast<vexo::xsd::graph::Graph_file*>(pFile->GetData());
        if (pDocument != nullptr)
        {
            test::WriteGraphText(*pDocument);
        }
    }
    return 0;
}
