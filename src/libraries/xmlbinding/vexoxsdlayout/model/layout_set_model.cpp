#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <vexoxmlbinding/vexoxsdlayout/model/connection_layout_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Layout_set tLayoutSetElement;

vexo::xsd::layout::Rectangle* BoundaryOf(tLayoutSetElement* pSet)
{
    return pSet ? &pSet->getBoundary() : nullptr;
}

/// The default connection layout where the element has none.
vexo::xsd::layout::Connection_layout* ConnectionLayoutOf(tLayoutSetElement* pSet)
{
    if (pSet == nullptr)
    {
        return nullptr;
    }
    if (!pSet->getConnection_layout().present())
    {
        pSet->setConnection_layout(cConnectionLayoutModelHelper::CreateEmptyDataObject());
    }
    return &pSet->getConnection_layout().get();
}

} // namespace

const ant::cIndexedProperties<ILayoutSetModel>& ILayoutSetModel::GetPropertyTable()
{
    return ant::NoIndexedProperties<ILayoutSetModel>();
}

std::string ILayoutSetModel::GetMetaTypeStatic()
{
    return "layout_set";
}

class cLayoutSetModel::cLayoutSetModelPrivate
    : public vexo_util::d_ptr_impl<cLayoutSetModel, cLayoutSetModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IRectangleModel>> m_pBoundary;
    std::shared_ptr<ant::cModelProperty<IConnectionLayoutModel>> m_pConnectionLayout;
};

cLayoutSetModel::cLayoutSetModel(tVoid* pElement, IModel* pParent,
                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "LayoutSet", __FILE__)
{
    _d = new cLayoutSetModelPrivate();
    _d.Set_p(this);
    tLayoutSetElement* pSet = Element();
    _d->m_pBoundary = std::make_shared<ant::cModelProperty<IRectangleModel>>(
        "boundary", this, std::make_shared<cRectangleModel>(BoundaryOf(pSet), this));
    _d->m_pConnectionLayout = std::make_shared<ant::cModelProperty<IConnectionLayoutModel>>(
        "connection_layout", this,
        std::make_shared<cConnectionLayoutModel>(ConnectionLayoutOf(pSet), this));
}

cLayoutSetModel::~cLayoutSetModel() = default;

std::string cLayoutSetModel::GetName() const
{
    return ReadText(&tLayoutSetElement::getName);
}

tVoid cLayoutSetModel::SetName(const std::string& strName)
{
    Write(&tLayoutSetElement::setName, strName);
}

std::shared_ptr<IRectangleModel> cLayoutSetModel::GetBoundary() const
{
    return _d->m_pBoundary->Get();
}

std::shared_ptr<IConnectionLayoutModel> cLayoutSetModel::GetConnectionLayout() const
{
    return _d->m_pConnectionLayout->Get();
}

tBool cLayoutSetModel::GetSelected() const
{
    return ReadValue(&tLayoutSetElement::getSelected);
}

tVoid cLayoutSetModel::Rebound(tLayoutSetElement* pOld, tLayoutSetElement* pNew)
{
    if (pOld != pNew)
    {
        ant::RebindChild(*_d->m_pBoundary, BoundaryOf(pNew));
        ant::RebindChild(*_d->m_pConnectionLayout, ConnectionLayoutOf(pNew));
    }
}

} // namespace model
} // namespace vexo
