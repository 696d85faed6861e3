// cGraphReferencesModel: the references of the filter graph and streaming
// graph models, in this order: "validation_protocol", "base_properties",
// "layout_properties" and "additionals" (the graph's additional layout
// data, its notices). All are held weakly and linked after loading.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_REFERENCES_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_REFERENCES_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TInterface, typename TElement>
class cGraphReferencesModel
    : public cElementReferencesModel<cBoundElementModel<TInterface, TElement>>
{
    typedef cElementReferencesModel<cBoundElementModel<TInterface, TElement>> tBase;

public:
    std::shared_ptr<IGraphAdditionalModel> GetAdditionals() const override
    {
        return m_pAdditionals->Get();
    }

    tVoid SetAdditionals(const std::shared_ptr<IGraphAdditionalModel>& pAdditionals) override
    {
        m_pAdditionals->Set(pAdditionals);
        this->Dirty();
    }

protected:
    /// The arguments of cBoundElementModel's constructor.
    cGraphReferencesModel(tVoid* pElement, IModel* pParent,
                          const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                          const tChar* strSource)
        : tBase(tBase::eValidationFirst, pElement, pParent, pRepository, strKind, strSource),
          m_pAdditionals(this->template MakeReference<IGraphAdditionalModel>("additionals"))
    {
    }

    ~cGraphReferencesModel() override = default;

private:
    std::shared_ptr<cRefModelProperty<IGraphAdditionalModel>> m_pAdditionals;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_REFERENCES_MODEL_H
