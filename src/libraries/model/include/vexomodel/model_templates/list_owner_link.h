// The place of a named list in its owner's tree. The list enters itself
// among the owner's children through a pointer that owns nothing, names the
// owner as its parent and reaches the repository through it. That entry
// stands for the link: a dying list takes it out, and an owner that dies
// before the list (which a caller may still hold) tells the list
// SetParent(nullptr), and the list forgets it.
#ifndef VEXOMODEL_MODEL_TEMPLATES_LIST_OWNER_LINK_H
#define VEXOMODEL_MODEL_TEMPLATES_LIST_OWNER_LINK_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/non_owning_entry.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

class cListOwnerLink
{
public:
    cListOwnerLink() : m_pOwner(nullptr), m_pList(nullptr) {}
    cListOwnerLink(const cListOwnerLink&) = delete;
    cListOwnerLink& operator=(const cListOwnerLink&) = delete;

    ~cListOwnerLink()
    {
        Forget();
    }

    /// Enters @p pList among @p pOwner's children; nothing without owner.
    tVoid Attach(cBaseModel* pOwner, IModel* pList)
    {
        if (pOwner == nullptr)
        {
            return;
        }
        m_pOwner = pOwner;
        m_pList = pList;
        pOwner->AddChild(NonOwningEntry(pList));
    }

    /// The list's SetParent: only null (the dying owner) has an effect.
    tVoid SetParent(IModel* pParent)
    {
        if (pParent == nullptr)
        {
            Forget();
        }
    }

    IModel* GetParent() const
    {
        return m_pOwner;
    }

    std::weak_ptr<IModelRepository> GetRepository() const
    {
        return m_pOwner != nullptr ? m_pOwner->GetRepository() : std::weak_ptr<IModelRepository>();
    }

private:
    tVoid Forget()
    {
        if (m_pOwner != nullptr)
        {
            m_pOwner->ForgetNamedChild(m_pList);
            m_pOwner = nullptr;
        }
    }

    cBaseModel* m_pOwner;
    IModel* m_pList;
};

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_LIST_OWNER_LINK_H
