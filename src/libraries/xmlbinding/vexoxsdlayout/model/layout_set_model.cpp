#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/contains_layout_model_intf.h>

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
    static const ant::cIndexedProperties<ILayoutSetModel> s_oProperties{
        ant::TextProperty<ILayoutSetModel, &ILayoutSetModel::GetName, &ILayoutSetModel::SetName>(
            "Name"),
        ant::BoolProperty<ILayoutSetModel, &ILayoutSetModel::GetSelected,
                          &ILayoutSetModel::SetSelected>("Selected")};
    return s_oProperties;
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
    std::shared_ptr<ant::cRefModelProperty<IContainsLayoutModel>> m_pTarget;
    tInt32 m_i32OffsetLeft = 0;
    tInt32 m_i32OffsetTop = 0;
    tInt32 m_i32OffsetRight = 0;
    tInt32 m_i32OffsetBottom = 0;
};

cLayoutSetModel::cLayoutSetModel(tVoid* pElement, IModel* pParent,
                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "LayoutSet", __FILE__)
{
    _d = new cLayoutSetModelPrivate();
    _d.Set_p(this);
    tLayoutSetElement* pSet = Element();
    _d->m_pBoundary = std::make_shared<ant::cModelProperty<IRectangleModel>>(
        "boundary", this, std::make_shared<cRectangleModel>(BoundaryOf(pSet), this));
    _d->m_pConnectionLayout = std::make_shared<ant::cModelProperty<IConnectionLayoutModel>>(
        "connection_layout", this,
        std::make_shared<cConnectionLayoutModel>(ConnectionLayoutOf(pSet), this));
    MakeValidationProtocol();
    _d->m_pTarget = MakeReference<IContainsLayoutModel>("target_model");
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

tVoid cLayoutSetModel::SetBoundary(const std::shared_ptr<IRectangleModel>& pBoundary)
{
    _d->m_pBoundary->Set(pBoundary);
    Dirty();
}

tBool cLayoutSetModel::GetSelected() const
{
    return ReadValue(&tLayoutSetElement::getSelected);
}

tVoid cLayoutSetModel::SetSelected(const tBool& bSelected)
{
    Write(&tLayoutSetElement::setSelected, bSelected);
}

std::shared_ptr<IConnectionLayoutModel> cLayoutSetModel::GetConnectionLayout() const
{
    return _d->m_pConnectionLayout->Get();
}

tVoid cLayoutSetModel::SetConnectionLayout(
    const std::shared_ptr<IConnectionLayoutModel>& pConnectionLayout)
{
    _d->m_pConnectionLayout->Set(pConnectionLayout);
    Dirty();
}

std::shared_ptr<IContainsLayoutModel> cLayoutSetModel::GetTargetModel() const
{
    return _d->m_pTarget->Get();
}

tVoid cLayoutSetModel::SetTargetModel(const std::shared_ptr<IContainsLayoutModel>& pTarget)
{
    _d->m_pTarget->Set(pTarget);
    Dirty();
}

tInt32 cLayoutSetModel::GetOffsetLeft() const
{
    return _d->m_i32OffsetLeft;
}

tVoid cLayoutSetModel::SetOffsetLeft(tInt32 i32Offset)
{
    _d->m_i32OffsetLeft = i32Offset;
}

tInt32 cLayoutSetModel::GetOffsetTop() const
{
    return _d->m_i32OffsetTop;
}

tVoid cLayoutSetModel::SetOffsetTop(tInt32 i32Offset)
{
    _d->m_i32OffsetTop = i32Offset;
}

tInt32 cLayoutSetModel::GetOffsetRight() const
{
    return _d->m_i32OffsetRight;
}

tVoid cLayoutSetModel::SetOffsetRight(tInt32 i32Offset)
{
    _d->m_i32OffsetRight = i32Offset;
}

tInt32 cLayoutSetModel::GetOffsetBottom() const
{
    return _d->m_i32OffsetBottom;
}

tVoid cLayoutSetModel::SetOffsetBottom(tInt32 i32Offset)
{
    _d->m_i32OffsetBottom = i32Offset;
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
