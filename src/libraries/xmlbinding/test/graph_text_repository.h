// A graph-file repository whose root is built from a text, and the linking
// of subgraphs to the graphs they name, for the tests and the fuzz target.
#ifndef VEXOXMLBINDING_TEST_GRAPH_TEXT_REPOSITORY_H
#define VEXOXMLBINDING_TEST_GRAPH_TEXT_REPOSITORY_H

#include "graph_test_support.h"

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

/// A graph-file repository whose root is built from a text.
class cTextGraphRepository final : public ant::cBaseModelRepository
{
public:
    explicit cTextGraphRepository(std::string strText) : m_strText(std::move(strText)) {}
    // Members are destroyed only after this body has run, so the document is still there while the
    // models built on it are cleared.
    ~cTextGraphRepository() override { ClearModel(); }

    tResult SaveModel(std::ofstream& oStream) override
    {
        oStream << WriteGraphText(*m_oDocument.Get());
        return ERR_NOERROR;
    }
    tResult LoadModel(const std::string&, std::shared_ptr<IModel>& pRoot) override
    {
        // The path is ignored: each load parses the held text again and replaces the document.
        pRoot = CreateEmptyModel();
        return ERR_NOERROR;
    }
    std::shared_ptr<IModel> CreateEmptyModel() override
    {
        // The document goes in first because the root model is built on the pointer that Get()
        // returns.
        m_oDocument.Replace(ParseGraphText(m_strText));
        // shared_from_this() needs the repository to be held by a shared_ptr already. The root
        // gets only a weak pointer back, so it does not keep the repository alive.
        const std::shared_ptr<IModel> pRoot = std::make_shared<cGraphFileModel>(
            m_oDocument.Get(), nullptr,
            std::weak_ptr<IModelRepository>(
                std::static_pointer_cast<IModelRepository>(shared_from_this())));
        m_oDocument.SetRoot(pRoot);
        RegisterModel(pRoot);
        return pRoot;
    }

private:
    std::string m_strText;
    ant::cHeldDocument<xsdgraph::Graph_file> m_oDocument;
};

// The callback reports success even after a match, so with duplicate names the last graph wins.
// With no match the result is null.
inline std::shared_ptr<IGraphModel> GraphNamed(cGraphFileModel& oFile, const std::string& strName)
{
    std::shared_ptr<IGraphModel> pFound;
    oFile.GetGraphs()->ForEach(
        [&](std::shared_ptr<IGraphModel>& pGraph)
        {
            if (pGraph->GetName() == strName)
            {
                pFound = pGraph;
            }
            return tResult();
        });
    return pFound;
}

// Searches the whole file once for each subgraph. A subgraph that names an unknown graph gets a
// null reference.
inline tVoid LinkSubgraphs(cGraphFileModel& oFile)
{
    oFile.GetGraphs()->ForEach(
        [&](std::shared_ptr<IGraphModel>& pGraph)
        {
            return pGraph->GetSubgraphs()->ForEach(
                [&](std::shared_ptr<ISubgraphModel>& pSubgraph)
                {
                    pSubgraph->SetReferencedGraph(GraphNamed(oFile, pSubgraph->GetGraph()));
                    return tResult();
                });
        });
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_GRAPH_TEXT_REPOSITORY_H
