// cListSectionModel: a section of the editor settings whose only content is
// one list (launch settings: launchers, tool settings: tools, home settings:
// home entries), with a constant name. The list is a child of the section
// and follows the bound element: rebinding the section rebinds the list,
// and an unbound section has an empty list.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LIST_SECTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LIST_SECTION_MODEL_H

#include <vexoxmlbinding/common/constant_named_model.h>
#include <vexoxmlbinding/common/element_children.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

/**
 * @tparam X     the section element
 * @tparam TItem the list's element, IItem its model interface
 */
template <typename I, typename X, typename TItem, typename IItem>
class cListSectionModel : public ant::cConstantNamedModel<I, X>
{
public:
    typedef ant::cWrapperModelPropertyList<TItem, IItem> tList;
    /// The list's sequence in a section element.
    typedef ::xsd::cxx::tree::sequence<TItem>& (*tSequenceOf)(X&);

protected:
    /// Makes the list @p strName over the sequence @p fnSequence of the bound element.
    cListSectionModel(tVoid* pElement, IModel* pParent,
                      const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                      const tChar* strSource, const tChar* strListName, tSequenceOf fnSequence,
                      typename tList::tModelFactory fnFactory,
                      typename tList::tElementCreator fnCreator)
        : ant::cConstantNamedModel<I, X>(pElement, pParent, pRepository, strKind, strSource),
          m_fnSequence(fnSequence)
    {
        m_pList = std::make_shared<tList>(strListName, this, SourceOf(this->Element()),
                                          std::move(fnFactory), std::move(fnCreator));
    }

    ~cListSectionModel() override = default;

    std::shared_ptr<ant::IEventObjectList<IItem>> List() const { return m_pList; }

private:
    tVoid Rebound(X* pOld, X* pNew) override
    {
        if (pOld != pNew)
        {
            m_pList->SetSource(SourceOf(pNew));
        }
    }

    std::shared_ptr<ant::ICollection<TItem>> SourceOf(X* pSection) const
    {
        return ant::SequenceOf(pSection != nullptr ? &m_fnSequence(*pSection) : nullptr);
    }

    tSequenceOf m_fnSequence;
    std::shared_ptr<tList> m_pList;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LIST_SECTION_MODEL_H
