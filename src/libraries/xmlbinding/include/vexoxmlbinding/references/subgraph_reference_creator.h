// cSubgraphReferenceCreator links each subgraph to the filter graph that its
// "graph" text names: a graph of the same graph file by object name, or,
// through the include-graph callback, a graph of an included session's
// graph file by "<include name>.<graph name>". The last match wins; a
// subgraph that is linked already is left as it is. Unlink writes the
// linked graph's present name back into the text, so that a renamed graph
// is saved and found again under its new name.
//
//   auto pSubgraphs = std::make_shared<cSubgraphReferenceCreator>();
//   pSubgraphs->SetIncludeGraphCallback([&] { return ListIncludedGraphFiles(); });
//   pReferences->AddRepository(pGraphRepository, {pSubgraphs}, {});
#ifndef VEXOXMLBINDING_REFERENCES_SUBGRAPH_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_SUBGRAPH_REFERENCE_CREATOR_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>

#include <vexomodel.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cSubgraphReferenceCreator final : public IReferenceCreator
{
public:
    typedef std::vector<std::pair<std::string, std::shared_ptr<IGraphFileModel>>> tIncludeGraphs;
    /// The includes of the owning session: include name and its graph file.
    typedef std::function<tIncludeGraphs()> tIncludeGraphCallback;
    typedef std::function<tResult(std::shared_ptr<IGraphModel>&)> tGraphCallback;

    cSubgraphReferenceCreator();
    ~cSubgraphReferenceCreator();

    /// True for a subgraph.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /**
     * Links an unlinked subgraph; no match leaves it empty.
     * @retval ERR_INVALID_STATE the subgraph is not held by a filter graph
     */
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /**
     * Writes the linked graph's name into the subgraph's text: its object
     * name for a graph of the same file, "<include name>.<graph name>" for
     * a graph of an included session. The link stays; an unlinked subgraph,
     * or one whose graph is in none of these files, keeps its text.
     * ERR_NOERROR.
     */
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

    tVoid SetIncludeGraphCallback(const tIncludeGraphCallback& fnCallback);
    /**
     * Calls @p fnCallback for every filter graph of the graph file that holds
     * @p oSubgraph, its own graph included; the callback's results are
     * dropped. Nothing is walked when the graph is held by no graph file.
     * @retval ERR_INVALID_STATE the subgraph is not held by a filter graph
     */
    tResult ForEachGraphInSameFile(ISubgraphModel& oSubgraph, const tGraphCallback& fnCallback);

private:
    tIncludeGraphCallback m_fnIncludeGraphs;
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_SUBGRAPH_REFERENCE_CREATOR_H
