// What element models share in making and rebinding their children: the
// source of a child list over one sequence of the bound element, the
// factory of the list's models and the rebinding of a single child.
//
//   m_pMacros = std::make_shared<tMacroList>(
//       "macros", this, SequenceOf(pFile ? &pFile->getMacros().getMacro() : nullptr),
//       &MakeElementModel<cMacroModel, Macro>, &cMacroModelHelper::CreateEmptyDataObject);
#ifndef VEXOXMLBINDING_COMMON_ELEMENT_CHILDREN_H
#define VEXOXMLBINDING_COMMON_ELEMENT_CHILDREN_H

#include <vexomodel.h>

#include <vexoxsdruntime/xsd_runtime.h>

#include <xsd/cxx/tree/containers.hxx>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

/// The list source over @p pSequence; none (an empty list) for null.
template <typename X>
std::shared_ptr<ICollection<X>> SequenceOf(::xsd::cxx::tree::sequence<X>* pSequence)
{
    if (pSequence == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<cSequenceCollection<X, ::xsd::cxx::tree::sequence<X>>>(pSequence);
}

/// The factory of a list: a model of class M over @p oElement.
template <typename M, typename X>
std::shared_ptr<M> MakeElementModel(X& oElement, IModel* pParent)
{
    return std::make_shared<M>(&oElement, pParent);
}

/// Binds the child of @p oProperty to @p pElement (null unbinds it).
template <typename I>
tVoid RebindChild(const cModelProperty<I>& oProperty, tVoid* pElement)
{
    const std::shared_ptr<I> pChild = oProperty.Get();
    if (pChild)
    {
        pChild->SetData(pElement);
    }
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_ELEMENT_CHILDREN_H
