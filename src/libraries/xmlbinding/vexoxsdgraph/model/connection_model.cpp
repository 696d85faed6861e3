#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/classed_element_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Connection tElement;

xsdgraph::Connector_path* SourceConnectorPathOf(tElement* pElement)
{
    return pElement != nullptr ? &pElement->getSource_connector_path() : nullptr;
}

xsdgraph::Connector_path* DestinationConnectorPathOf(tElement* pElement)
{
    return pElement != nullptr ? &pElement->getDestination_connector_path() : nullptr;
}

} // namespace

const ant::cIndexedProperties<IConnectionModel>& IConnectionModel::GetPropertyTable()
{
    typedef IConnectionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IConnectionModel::GetMetaTypeStatic()
{
    return "connection";
}

class cConnectionModel::cConnectionModelPrivate : public vexo_util::d_ptr_impl<cConnectionModel, cConnectionModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IConnectorPathModel>> m_pSourceConnectorPath;
    std::shared_ptr<ant::cModelProperty<IConnectorPathModel>> m_pDestinationConnectorPath;
};

cConnectionModel::cConnectionModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Connection", __FILE__)
{
    _d = new cConnectionModelPrivate();
    _d.Set_p(this);
    tElement* pBound = Element();
    _d->m_pSourceConnectorPath = std::make_shared<ant::cModelProperty<IConnectorPathModel>>(
        "source_connector_path", this, std::make_shared<cConnectorPathModel>(SourceConnectorPathOf(pBound), nullptr));
    _d->m_pDestinationConnectorPath = std::make_shared<ant::cModelProperty<IConnectorPathModel>>(
        "destination_connector_path", this, std::make_shared<cConnectorPathModel>(DestinationConnectorPathOf(pBound), nullptr));
}

cConnectionModel::~cConnectionModel() = default;

std::string cConnectionModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cConnectionModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

tInt32 cConnectionModel::GetPriority() const
{
    return Element() != nullptr ? tInt32(Element()->getPriority()) : 0;
}

tVoid cConnectionModel::SetPriority(tInt32 i32Priority)
{
    if (Element() != nullptr)
    {
        Element()->setPriority(i32Priority);
    }
    Dirty();
}

tBool cConnectionModel::GetDeactivated() const
{
    return ant::DeactivatedOf(Element());
}

tBool cConnectionModel::GetSync() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getSync().present() ? tBool(pElement->getSync().get()) : false;
}

std::shared_ptr<IConnectorPathModel> cConnectionModel::GetSourceConnectorPath() const
{
    return _d->m_pSourceConnectorPath->Get();
}

std::shared_ptr<IConnectorPathModel> cConnectionModel::GetDestinationConnectorPath() const
{
    return _d->m_pDestinationConnectorPath->Get();
}

tVoid cConnectionModel::Rebound(tElement* pOld, tElement* pNew)
{
    if (pOld != pNew)
    {
        const std::shared_ptr<IConnectorPathModel> pSourceConnectorPath = _d->m_pSourceConnectorPath->Get();
        if (pSourceConnectorPath)
        {
            pSourceConnectorPath->SetData(SourceConnectorPathOf(pNew));
        }
        const std::shared_ptr<IConnectorPathModel> pDestinationConnectorPath = _d->m_pDestinationConnectorPath->Get();
        if (pDestinationConnectorPath)
        {
            pDestinationConnectorPath->SetData(DestinationConnectorPathOf(pNew));
        }
    }
}

} // namespace model
} // namespace vexo
