// cModelProperty<I>: a named slot of an element model that owns one child
// model of interface I, for a child element that occurs once (a file's
// version, a settings section, a connector path). The property stands
// between its owner and the child in the tree: the owner lists the property
// among its children (so walks, hashes and the JSON export reach the child
// under the property's name), and the child's parent is the property. It
// has no document element of its own.
//
//   m_pFileVersion = std::make_shared<cModelProperty<IFileVersionSystemModel>>(
//       "file_version", this, std::make_shared<cFileVersionSystemModel>(&oElement, nullptr));
//
// Only the constructor registers the child with the repository. A child
// replaced by Set, or still held by others when the property goes, keeps the
// property as its parent while the property lives; the dying property
// clears those links.
#ifndef VEXOMODEL_MODEL_TEMPLATES_MODEL_PROPERTY_H
#define VEXOMODEL_MODEL_TEMPLATES_MODEL_PROPERTY_H

#include <vexomodel/model_essentials/model_hash.h>
#include <vexomodel/model_templates/named_child_model.h>
#include <vexomodel/model_templates/non_owning_entry.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cModelProperty : public detail::cNamedChildModel
{
public:
    /**
     * Enters the property among @p pOwner's children (never null), holds
     * @p pChild and registers it with the owner's repository when there is
     * a live one.
     */
    cModelProperty(const std::string& strName, cBaseModel* pOwner, std::shared_ptr<I> pChild)
        : detail::cNamedChildModel(strName, pOwner), m_nNameHash(std::hash<std::string>()(strName))
    {
        pOwner->AddChild(detail::NonOwningEntry(this));
        Set(pChild);
        const std::shared_ptr<IModelRepository> pRepository = GetRepository().lock();
        if (pRepository && m_pChild)
        {
            pRepository->RegisterModel(std::shared_ptr<IModel>(m_pChild));
        }
    }

    /// Releases the child, then clears the parent link of every child it
    /// was given that still names it.
    ~cModelProperty()
    {
        m_pChild.reset();
        for (const std::weak_ptr<IModel>& pGiven : m_vecGivenChildren)
        {
            const std::shared_ptr<IModel> pChild = pGiven.lock();
            if (pChild && pChild->GetParent() == static_cast<IModel*>(this))
            {
                pChild->SetParent(nullptr);
            }
        }
    }

    /// The held child; empty only after Set with an empty pointer.
    std::shared_ptr<I> Get() const
    {
        return m_pChild;
    }

    /**
     * Holds @p pChild instead, sets its parent to the property and marks the
     * property and the owner dirty. The replaced child is neither
     * unregistered nor unlinked, and nothing new is registered.
     */
    tVoid Set(std::shared_ptr<I> pChild)
    {
        m_pChild = pChild;
        if (m_pChild)
        {
            m_pChild->SetParent(this);
            TrackGivenChild();
        }
        EmitChanges();
        IModel* pOwner = GetParent();
        if (pOwner != nullptr)
        {
            pOwner->Dirty();
        }
    }

    /// The held child, or null; it does not keep the child alive.
    virtual operator I*() const
    {
        return m_pChild.get();
    }

    /// The held child once, whatever the flag; its result comes back as it
    /// is. Nothing is visited while no child is held.
    tResult ForEachChild(const tChildCallback& fnCallback, tBool /*bWithReferences*/) override
    {
        if (!m_pChild)
        {
            return ERR_NOERROR;
        }
        std::shared_ptr<IModel> pChild = m_pChild;
        return fnCallback(pChild);
    }

    /// The name's hash folded with the child's (which caches its own).
    std::size_t GetHash() override
    {
        std::size_t nHash = m_nNameHash;
        if (m_pChild)
        {
            hash_concat(nHash, m_pChild->GetHash());
        }
        return nHash;
    }

    /// The child's meta type; empty without a serialisable child.
    std::string GetMetaType() const override
    {
        const ISerializableModel* pChild = dynamic_cast<const ISerializableModel*>(m_pChild.get());
        return pChild != nullptr ? pChild->GetMetaType() : std::string();
    }

    using cBaseModel::Serialize;

    /// The child's own text with the same lists; the property adds nothing
    /// and does not enter itself. Empty without a serialisable child.
    std::string Serialize(const std::vector<std::string>& vecWhiteList, std::vector<IModel*>& vecVisited) override
    {
        ISerializableModel* pChild = dynamic_cast<ISerializableModel*>(m_pChild.get());
        return pChild != nullptr ? pChild->Serialize(vecWhiteList, vecVisited) : std::string();
    }

private:
    tVoid TrackGivenChild()
    {
        m_vecGivenChildren.erase(std::remove_if(m_vecGivenChildren.begin(), m_vecGivenChildren.end(),
                                                [](const std::weak_ptr<IModel>& pGiven) { return pGiven.expired(); }),
                                 m_vecGivenChildren.end());
        const std::shared_ptr<IModel> pChild = m_pChild;
        for (const std::weak_ptr<IModel>& pGiven : m_vecGivenChildren)
        {
            if (pGiven.lock() == pChild)
            {
                return;
            }
        }
        m_vecGivenChildren.push_back(pChild);
    }

    std::size_t m_nNameHash;
    std::shared_ptr<I> m_pChild;
    /// Every child given by Set that still lives, to unlink when we die.
    std::vector<std::weak_ptr<IModel>> m_vecGivenChildren;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_MODEL_PROPERTY_H
