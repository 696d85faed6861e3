/*
 * Presents a connection element of a graph as a model. Name, priority, sync and the deactivated
 * flag are read from and written to the bound element, while the two connector paths are child
 * models bound to its sub-elements. The components and connectors at both ends are kept in
 * reference properties to other models. When the element is exchanged, Rebound moves the path
 * models to the new one.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/classed_element_model.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Connection tConnectionElement;

// A connection without an element yields null instead of a dereference, so the path model can be
// built unbound.
xsdgraph::Connector_path* SourceConnectorPathOf(tConnectionElement* pElement)
{
    return pElement != nullptr ? &pElement->getSource_connector_path() : nullptr;
}

xsdgraph::Connector_path* DestinationConnectorPathOf(tConnectionElement* pElement)
{
    return pElement != nullptr ? &pElement->getDestination_connector_path() : nullptr;
}

} // namespace

const ant::cIndexedProperties<IConnectionModel>& IConnectionModel::GetPropertyTable()
{
    typedef IConnectionModel tModel;
    // Deactivated and Sync each pass their own default function; Name and Priority pass none.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::Int32Property<tModel, &tModel::GetPriority, &tModel::SetPriority>("Priority"),
        ant::BoolProperty<tModel, &tModel::GetDeactivated, &tModel::SetDeactivated>(
            "Deactivated", &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetSync, &tModel::SetSync>("Sync",
                                                                      &ant::BoolTrueDefault)};
    return s_oProperties;
}

std::string IConnectionModel::GetMetaTypeStatic()
{
    return "connection";
}

class cConnectionModel::cConnectionModelPrivate
    : public vexo_util::d_ptr_impl<cConnectionModel, cConnectionModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IConnectorPathModel>> m_pSourceConnectorPath;
    std::shared_ptr<ant::cModelProperty<IConnectorPathModel>> m_pDestinationConnectorPath;
    // Takes part in each path replacement and is unbound in Rebound before the current paths move
    // on.
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<ant::cRefModelProperty<IConnectableModel>> m_pSourceComponent;
    std::shared_ptr<ant::cRefModelProperty<IConnectableModel>> m_pTargetComponent;
    std::shared_ptr<ant::cRefModelProperty<IConnectableModel>> m_pSourceConnector;
    std::shared_ptr<ant::cRefModelProperty<IConnectableModel>> m_pTargetConnector;
};

cConnectionModel::cConnectionModel(tVoid* pElement, IModel* pParent,
                                   const std::weak_ptr<IModelRepository>& pRepository)
    : cElementReferencesModel(eValidationFirst, pElement, pParent, pRepository, "Connection",
                              __FILE__)
{
    _d = new cConnectionModelPrivate();
    _d.Set_p(this);
    ReserveChildren(2, 7);
    // May be null; both path models are still created, so the path getters find a property to ask.
    tConnectionElement* pBound = Element();
    _d->m_pSourceConnectorPath = std::make_shared<ant::cModelProperty<IConnectorPathModel>>(
        "source_connector_path", this,
        std::make_shared<cConnectorPathModel>(SourceConnectorPathOf(pBound), this));
    _d->m_pDestinationConnectorPath = std::make_shared<ant::cModelProperty<IConnectorPathModel>>(
        "destination_connector_path", this,
        std::make_shared<cConnectorPathModel>(DestinationConnectorPathOf(pBound), this));
    // The reference properties are created once here and later only given new targets, which is
    // why the accessors use them without a null check.
    _d->m_pSourceComponent = MakeReference<IConnectableModel>("source_component");
    _d->m_pTargetComponent = MakeReference<IConnectableModel>("target_component");
    _d->m_pSourceConnector = MakeReference<IConnectableModel>("source_connector");
    _d->m_pTargetConnector = MakeReference<IConnectableModel>("target_connector");
}

cConnectionModel::~cConnectionModel() = default;

tBool cConnectionModel::GetDeactivated() const
{
    return ant::DeactivatedOf(Element());
}

tVoid cConnectionModel::SetDeactivated(const tBool& bDeactivated)
{
    // The helper gets the element and not the model, so the model has to mark itself dirty
    // afterwards.
    ant::SetDeactivatedOf(Element(), bDeactivated);
    Dirty();
}

std::string cConnectionModel::GetName() const
{
    return ReadText(&tConnectionElement::getName);
}

tVoid cConnectionModel::SetName(const std::string& strName)
{
    Write(&tConnectionElement::setName, strName);
}

std::shared_ptr<IConnectorPathModel> cConnectionModel::GetSourceConnectorPath() const
{
    return _d->m_pSourceConnectorPath->Get();
}

tVoid cConnectionModel::SetSourceConnectorPath(const std::shared_ptr<IConnectorPathModel>& pPath)
{
    // Replace also gets the address of the source sub-element in the current element, or null when
    // no element is bound.
    _d->m_oReleased.Replace(*_d->m_pSourceConnectorPath, pPath, SourceConnectorPathOf(Element()));
    Dirty();
}

std::shared_ptr<IConnectorPathModel> cConnectionModel::GetDestinationConnectorPath() const
{
    return _d->m_pDestinationConnectorPath->Get();
}

tVoid cConnectionModel::SetDestinationConnectorPath(
    const std::shared_ptr<IConnectorPathModel>& pPath)
{
    // Follows the same route as the source path, but must name the destination sub-element, or the
    // two ends would share one.
    _d->m_oReleased.Replace(*_d->m_pDestinationConnectorPath, pPath,
                            DestinationConnectorPathOf(Element()));
    Dirty();
}

tInt32 cConnectionModel::GetPriority() const
{
    return ReadValue(&tConnectionElement::getPriority);
}

tVoid cConnectionModel::SetPriority(const tInt32& i32Priority)
{
    Write(&tConnectionElement::setPriority, i32Priority);
}

tBool cConnectionModel::GetSync() const
{
    // Sync is optional in the element, unlike the priority, so it is read through ReadOptional
    // with the result type spelled out.
    return ReadOptional<tBool>(&tConnectionElement::getSync);
}

tVoid cConnectionModel::SetSync(const tBool& bSync)
{
    Write<tConnectionElement::sync_type>(&tConnectionElement::setSync, bSync);
}

std::shared_ptr<IConnectableModel> cConnectionModel::GetSourceComponent() const
{
    return _d->m_pSourceComponent->Get();
}

tVoid cConnectionModel::SetSourceComponent(const std::shared_ptr<IConnectableModel>& pComponent)
{
    // Only the reference changes here; the connector paths are not touched.
    _d->m_pSourceComponent->Set(pComponent);
    Dirty();
}

std::shared_ptr<IConnectableModel> cConnectionModel::GetTargetComponent() const
{
    return _d->m_pTargetComponent->Get();
}

tVoid cConnectionModel::SetTargetComponent(const std::shared_ptr<IConnectableModel>& pComponent)
{
    _d->m_pTargetComponent->Set(pComponent);
    Dirty();
}

std::shared_ptr<IConnectableModel> cConnectionModel::GetSourceConnector() const
{
    return _d->m_pSourceConnector->Get();
}

tVoid cConnectionModel::SetSourceConnector(const std::shared_ptr<IConnectableModel>& pConnector)
{
    _d->m_pSourceConnector->Set(pConnector);
    Dirty();
}

std::shared_ptr<IConnectableModel> cConnectionModel::GetTargetConnector() const
{
    return _d->m_pTargetConnector->Get();
}

tVoid cConnectionModel::SetTargetConnector(const std::shared_ptr<IConnectableModel>& pConnector)
{
    _d->m_pTargetConnector->Set(pConnector);
    Dirty();
}

tVoid cConnectionModel::Rebound(tConnectionElement* pOld, tConnectionElement* pNew)
{
    // With the same element the paths are already bound to the right sub-elements.
    if (pOld == pNew)
    {
        return;
    }
    // Released paths are unbound first, then the current ones move to the new element. The
    // sub-elements belong to the connection element, so without this step the paths would still
    // point into pOld. A null pNew gives both paths null.
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pSourceConnectorPath, SourceConnectorPathOf(pNew));
    ant::RebindChild(*_d->m_pDestinationConnectorPath, DestinationConnectorPathOf(pNew));
}

} // namespace model
} // namespace vexo
