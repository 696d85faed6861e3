// What element models share in making and rebinding their children: the
// source of a child list over one sequence of the bound element, the
// factory of the list's models, the rebinding of a single child and the
// children a single-child setter released.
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
#include <vector>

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

/// The children that single-child setters of one owner replaced. A
/// released child keeps viewing the element it was made over; since the
/// owner no longer rebinds it, it is unbound once the owner lets go of its
/// element, so a caller holding it never reaches a freed element.
class cReleasedChildren
{
public:
    /// Holds @p pChild in @p oProperty; the child it held is kept here with
    /// @p pOwnElement, the owner's child element at this time.
    template <typename I>
    tVoid Replace(cModelProperty<I>& oProperty, const std::shared_ptr<I>& pChild,
                  tVoid* pOwnElement)
    {
        const std::shared_ptr<I> pReleased = oProperty.Get();
        oProperty.Set(pChild);
        if (pReleased && pReleased != pChild && pOwnElement != nullptr)
        {
            m_vecReleased.push_back({std::shared_ptr<IModel>(pReleased), pOwnElement});
        }
    }

    /// Called when the owner is rebound: unbinds every released child that
    /// still views the owner's child element it was released from. The
    /// elements are compared only, never read.
    tVoid Unbind()
    {
        for (const tReleased& sReleased : m_vecReleased)
        {
            const std::shared_ptr<IModel> pChild = sReleased.pChild.lock();
            if (pChild && pChild->GetData() == sReleased.pElement)
            {
                pChild->SetData(nullptr);
            }
        }
        m_vecReleased.clear();
    }

private:
    struct tReleased
    {
        std::weak_ptr<IModel> pChild;
        tVoid* pElement;
    };

    std::vector<tReleased> m_vecReleased;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_ELEMENT_CHILDREN_H
