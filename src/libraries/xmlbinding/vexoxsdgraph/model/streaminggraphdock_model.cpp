#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>

#include <vexomodel/model_templates/subgraph_element_watcher.h>

namespace vexo
{
namespace model
{

namespace
{

typedef ant::cSubGraphElementWatcher<IStreamingPortModel> tPortWatcher;
typedef std::shared_ptr<ant::IEventObjectList<IStreamingPortModel>> (IGraphModel::*tPortsOf)() const;
typedef ant::cRefModelProperty<IGraphModel> tGraphReference;

/// Whether @p pGraph is @p pRoot or a graph that @p pRoot reaches.
tBool IsDockedGraph(const std::shared_ptr<IGraphModel>& pRoot, const IModel* pGraph)
{
    if (pGraph == static_cast<const IModel*>(pRoot.get()))
    {
        return true;
    }
    tBool bFound = false;
    pRoot->FindAllSubGraphs(
        [&](const std::shared_ptr<IGraphModel>& pReached) -> tResult
        {
            bFound = bFound || static_cast<const IModel*>(pReached.get()) == pGraph;
            return ERR_NOERROR;
        });
    return bFound;
}

} // namespace

const ant::cIndexedProperties<IStreaminggraphdockModel>& IStreaminggraphdockModel::GetPropertyTable()
{
    typedef IStreaminggraphdockModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IStreaminggraphdockModel::GetMetaTypeStatic()
{
    return "streaminggraphdock";
}

class cStreaminggraphdockModel::cStreaminggraphdockModelPrivate
    : public vexo_util::d_ptr_impl<cStreaminggraphdockModel, cStreaminggraphdockModelPrivate>
{
public:
    /// Held by the lists' filters weakly: a list that outlives its dock
    /// accepts no port.
    std::shared_ptr<tGraphReference> m_pGraph;
    std::shared_ptr<tPortWatcher> m_pInPorts;
    std::shared_ptr<tPortWatcher> m_pOutPorts;
    std::shared_ptr<tPortWatcher> m_pInterfaceInPorts;
    std::shared_ptr<tPortWatcher> m_pInterfaceOutPorts;
    /// Filled by nothing yet.
    std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>> m_pAvailableGraphs;
};

cStreaminggraphdockModel::cStreaminggraphdockModel(
    tVoid* pRecord, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cElementReferencesModel(eValidationFirst, pRecord, pParent, pRepository,
                              "Streaminggraphdock", __FILE__)
{
    CommonConstruction();
}

cStreaminggraphdockModel::cStreaminggraphdockModel(const std::string& /*strName*/,
                                                   IModel* pParent)
    : cElementReferencesModel(eValidationFirst, pParent, std::weak_ptr<IModelRepository>(),
                              "Streaminggraphdock", __FILE__)
{
    CommonConstruction();
}

tVoid cStreaminggraphdockModel::CommonConstruction()
{
    _d = new cStreaminggraphdockModelPrivate();
    _d.Set_p(this);
    _d->m_pGraph = std::make_shared<tGraphReference>("graph", this);
    ConstructStreamingPortLists();
}

cStreaminggraphdockModel::~cStreaminggraphdockModel() = default;

tResult cStreaminggraphdockModel::ConstructStreamingPortLists()
{
    const std::shared_ptr<IModelRepository> pRepository = GetRepository().lock();
    if (!pRepository)
    {
        return ERR_NOERROR;
    }
    const std::weak_ptr<tGraphReference> pDockGraph = _d->m_pGraph;
    const auto Create = [&](const std::string& strName, tPortsOf fnPorts)
    {
        const tPortWatcher::tFilter fnFilter =
            [pDockGraph, strName](const std::shared_ptr<IStreamingPortModel>& pPort) -> tBool
        {
            const std::shared_ptr<tGraphReference> pReference = pDockGraph.lock();
            const std::shared_ptr<IGraphModel> pRoot = pReference ? pReference->Get() : nullptr;
            IModel* pList = pPort ? pPort->GetParent() : nullptr;
            if (!pRoot || pList == nullptr || pList->GetObjectName() != strName)
            {
                return false;
            }
            return pList->GetParent() != nullptr && IsDockedGraph(pRoot, pList->GetParent());
        };
        return std::make_shared<tPortWatcher>(
            strName, this, _d->m_pGraph->Get(), pRepository, fnFilter,
            [fnPorts](const std::shared_ptr<IGraphModel>& pGraph, const tPortWatcher::tAdder& fnAdd)
            {
                const auto pPorts = ((*pGraph).*fnPorts)();
                return pPorts ? pPorts->ForEach(fnAdd) : tResult(ERR_NOERROR);
            });
    };
    _d->m_pInPorts = Create("streaming_in_ports", &IGraphModel::GetStreamingInPorts);
    _d->m_pOutPorts = Create("streaming_out_ports", &IGraphModel::GetStreamingOutPorts);
    _d->m_pInterfaceInPorts =
        Create("streaming_interface_in_ports", &IGraphModel::GetStreamingInterfaceInPorts);
    _d->m_pInterfaceOutPorts =
        Create("streaming_interface_out_ports", &IGraphModel::GetStreamingInterfaceOutPorts);
    return ERR_NOERROR;
}

std::string cStreaminggraphdockModel::GetName() const
{
    return "Filter Graph Dock";
}

tVoid cStreaminggraphdockModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<IStreamingGraphModel>>
cStreaminggraphdockModel::GetAvailableGraphs() const
{
    return _d->m_pAvailableGraphs;
}

std::shared_ptr<IGraphModel> cStreaminggraphdockModel::GetGraph() const
{
    return _d->m_pGraph->Get();
}

tVoid cStreaminggraphdockModel::SetGraph(const std::shared_ptr<IGraphModel>& pGraph)
{
    _d->m_pGraph->Set(pGraph);
    Dirty();
}

tResult cStreaminggraphdockModel::UpdateStreamingPortLists()
{
    const std::shared_ptr<IGraphModel> pGraph = GetGraph();
    for (const std::shared_ptr<tPortWatcher>& pList :
         {_d->m_pOutPorts, _d->m_pInPorts, _d->m_pInterfaceOutPorts, _d->m_pInterfaceInPorts})
    {
        if (pList)
        {
            pList->SetRootGraph(pGraph);
        }
    }
    return ERR_NOERROR;
}

std::shared_ptr<IStreaminggraphdockModel::tPortList>
cStreaminggraphdockModel::GetStreamingInPorts() const
{
    return _d->m_pInPorts;
}

std::shared_ptr<IStreaminggraphdockModel::tPortList>
cStreaminggraphdockModel::GetStreamingOutPorts() const
{
    return _d->m_pOutPorts;
}

std::shared_ptr<IStreaminggraphdockModel::tPortList>
cStreaminggraphdockModel::GetStreamingInterfaceInPorts() const
{
    return _d->m_pInterfaceInPorts;
}

std::shared_ptr<IStreaminggraphdockModel::tPortList>
cStreaminggraphdockModel::GetStreamingInterfaceOutPorts() const
{
    return _d->m_pInterfaceOutPorts;
}

} // namespace model
} // namespace vexo
