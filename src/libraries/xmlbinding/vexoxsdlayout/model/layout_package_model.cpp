#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model.h>

#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model_helper.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Layout_package tLayoutPackageElement;
typedef vexo::xsd::layout::Layout_set tLayoutSet;
typedef vexo::xsd::layout::Graph_additional tGraphAdditional;

std::shared_ptr<ant::ICollection<tLayoutSet>> LayoutSetsOf(tLayoutPackageElement* pPackage)
{
    return ant::SequenceOf(pPackage ? &pPackage->getLayout_sets().getLayout_set() : nullptr);
}

std::shared_ptr<ant::ICollection<tGraphAdditional>>
GraphAdditionalsOf(tLayoutPackageElement* pPackage)
{
    return ant::SequenceOf(pPackage ? &pPackage->getGraph_additionals().getGraph_additional() : nullptr);
}

} // namespace

const ant::cIndexedProperties<ILayoutPackageModel>& ILayoutPackageModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<ILayoutPackageModel> s_oProperties{
        ant::TextProperty<ILayoutPackageModel, &ILayoutPackageModel::GetName,
                          &ILayoutPackageModel::SetName>("Name"),
        ant::BoolProperty<ILayoutPackageModel, &ILayoutPackageModel::GetHidePinNames,
                          &ILayoutPackageModel::SetHidePinNames>("HidePinNames", &ant::BoolDefault)};
    return s_oProperties;
}

std::string ILayoutPackageModel::GetMetaTypeStatic()
{
    return "layout_package";
}

class cLayoutPackageModel::cLayoutPackageModelPrivate
    : public vexo_util::d_ptr_impl<cLayoutPackageModel, cLayoutPackageModelPrivate>
{
public:
    std::shared_ptr<tLayoutSetList> m_pLayoutSets;
    std::shared_ptr<tGraphAdditionalList> m_pGraphAdditionals;
};

cLayoutPackageModel::cLayoutPackageModel(tVoid* pElement, IModel* pParent,
                                         const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "LayoutPackage", __FILE__)
{
    _d = new cLayoutPackageModelPrivate();
    _d.Set_p(this);
    _d->m_pLayoutSets = std::make_shared<tLayoutSetList>(
        "layout_sets", this, LayoutSetsOf(Element()),
        &ant::MakeElementModel<cLayoutSetModel, tLayoutSet>,
        &cLayoutSetModelHelper::CreateEmptyDataObject);
    _d->m_pGraphAdditionals = std::make_shared<tGraphAdditionalList>(
        "graph_additionals", this, GraphAdditionalsOf(Element()),
        &ant::MakeElementModel<cGraphAdditionalModel, tGraphAdditional>,
        &cGraphAdditionalModelHelper::CreateEmptyDataObject);
}

cLayoutPackageModel::~cLayoutPackageModel() = default;

std::string cLayoutPackageModel::GetName() const
{
    return ReadText(&tLayoutPackageElement::getName);
}

tVoid cLayoutPackageModel::SetName(const std::string& strName)
{
    Write(&tLayoutPackageElement::setName, strName);
}

tBool cLayoutPackageModel::GetHidePinNames() const
{
    return ReadOptional<tBool>(&tLayoutPackageElement::getHide_pin_names);
}

tVoid cLayoutPackageModel::SetHidePinNames(const tBool& bHide)
{
    Write<tLayoutPackageElement::hide_pin_names_type>(&tLayoutPackageElement::setHide_pin_names,
                                                      bHide);
}

std::shared_ptr<ant::IEventObjectList<ILayoutSetModel>> cLayoutPackageModel::GetLayoutSets() const
{
    return _d->m_pLayoutSets;
}

std::shared_ptr<ant::IEventObjectList<IGraphAdditionalModel>>
cLayoutPackageModel::GetGraphAdditionals() const
{
    return _d->m_pGraphAdditionals;
}

tVoid cLayoutPackageModel::Rebound(tLayoutPackageElement* pOld, tLayoutPackageElement* pNew)
{
    if (pOld != pNew)
    {
        _d->m_pLayoutSets->SetSource(LayoutSetsOf(pNew));
        _d->m_pGraphAdditionals->SetSource(GraphAdditionalsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
