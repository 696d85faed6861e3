// The static walks of IGraphModel over one filter graph and the copy text
// of its selection.
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>

#include <vexoxmlbinding/vexoxsdlayout/model/notice_model.h>

namespace vexo
{
namespace model
{

namespace
{

/// The graph's lists with their models, then the graph: the components
/// below the lists and the references are not visited.
const tInt g_nComponentDepth = 2;

tBool Selected(const std::shared_ptr<ILayoutSetModel>& pLayout)
{
    return pLayout && pLayout->GetSelected();
}

tBool Selected(IModel* pModel)
{
    const IContainsLayoutModel* pLaidOut = dynamic_cast<const IContainsLayoutModel*>(pModel);
    return pLaidOut != nullptr && Selected(pLaidOut->GetLayoutProperties());
}

/// The notices of the graph's linked additional layout data, each handed
/// to @p fnCallback; the first failing call ends the walk with its result.
tResult ForEachNotice(IGraphModel& oGraph,
                      const std::function<tResult(std::shared_ptr<INoticeModel>&)>& fnCallback)
{
    const std::shared_ptr<IGraphAdditionalModel> pAdditionals = oGraph.GetAdditionals();
    if (!pAdditionals)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<ant::IEventObjectList<INoticeModel>> pNotices =
        pAdditionals->GetNotices();
    return pNotices ? pNotices->ForEach(fnCallback) : tResult(ERR_NOERROR);
}

tResult ForEachComponent(IGraphModel& oGraph, const IGraphModel::tComponentCallback& fnCallback)
{
    return ant::cModelUtil::TraversModelTree(
        oGraph, [&](IModel& oModel) -> tResult { return fnCallback(&oModel); }, g_nComponentDepth);
}

tResult NoGraph(const tChar* strFunction)
{
    return tResult(ERR_POINTER, "A graph and a callback are needed", __LINE__, __FILE__,
                   strFunction);
}

} // namespace

tResult IGraphModel::TraversAllComponents(const std::shared_ptr<IGraphModel>& pGraph,
                                          const tComponentCallback& fnCallback)
{
    if (!pGraph || !fnCallback)
    {
        return NoGraph("TraversAllComponents");
    }
    const tResult oResult = ForEachComponent(*pGraph, fnCallback);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // A failing notice ends the notice walk, not the whole one.
    ForEachNotice(*pGraph,
                  [&](std::shared_ptr<INoticeModel>& pNotice) -> tResult
                  { return fnCallback(pNotice.get()); });
    return ERR_NOERROR;
}

tResult IGraphModel::TraversAllSelectedComponents(const std::shared_ptr<IGraphModel>& pGraph,
                                                  const tComponentCallback& fnCallback)
{
    if (!pGraph || !fnCallback)
    {
        return NoGraph("TraversAllSelectedComponents");
    }
    const tResult oResult =
        ForEachComponent(*pGraph,
                         [&](IModel* pModel) -> tResult
                         { return Selected(pModel) ? fnCallback(pModel) : tResult(ERR_NOERROR); });
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return ForEachNotice(*pGraph,
                         [&](std::shared_ptr<INoticeModel>& pNotice) -> tResult
                         {
                             return Selected(pNotice->GetLayoutProperties())
                                        ? fnCallback(pNotice.get())
                                        : tResult(ERR_NOERROR);
                         });
}

std::string IGraphModel::SerializeAllSelectedComponentsAndConnections(
    const std::shared_ptr<IGraphModel>& pGraph)
{
    typedef iron::cModelSerializationUtils tUtils;
    std::string strText;
    if (!pGraph)
    {
        return strText;
    }
    // A component that fails to serialise ends the walk; what came before stays.
    TraversAllSelectedComponents(
        pGraph,
        [&](IModel* pModel) -> tResult
        {
            if (dynamic_cast<IGraphModel*>(pModel) != nullptr ||
                dynamic_cast<IConnectionModel*>(pModel) != nullptr)
            {
                return ERR_NOERROR;
            }
            try
            {
                strText = tUtils::InsertOrCreateWithObject(
                    tUtils::ModelToJson<IModel>(pModel, tUtils::WHITE_LIST_COPY_PASTE),
                    "components", strText);
            }
            catch (const tResult& oFailure)
            {
                return oFailure;
            }
            return ERR_NOERROR;
        });
    if (strText.empty())
    {
        return strText;
    }
    ant::IModelEventObjectList* pConnections =
        dynamic_cast<ant::IModelEventObjectList*>(pGraph->GetConnections().get());
    if (pConnections == nullptr)
    {
        return strText;
    }
    try
    {
        const std::string strConnections =
            tUtils::ListToJson(*pConnections, tUtils::WHITE_LIST_COPY_PASTE);
        if (!strConnections.empty())
        {
            strText = tUtils::InsertOrCreateWithArray(strConnections, std::string(), strText);
        }
    }
    catch (const tResult&)
    {
        // The components stay as they are.
    }
    return strText;
}

} // namespace model
} // namespace vexo
