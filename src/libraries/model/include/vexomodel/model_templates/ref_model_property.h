// cRefModelProperty<I>: a named reference of an element model to a model of
// interface I that lives elsewhere, usually in another repository (a
// filter's property set, a component's plug-in description) or elsewhere in
// the same file (a connection's ends). It holds the target weakly and never
// owns it; linking code fills it through the owner's setter after loading.
//
//   m_pBaseProperties = std::make_shared<cRefModelProperty<IPropertySetModel>>("base_properties", this);
//   ...
//   tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pSet)
//   {
//       m_pBaseProperties->Set(pSet);
//       Dirty();
//   }
//
// The owner lists the property among its reference children. A walk that
// enters it reaches the target; its hash is the target's name (0 while
// unlinked or expired); its meta type and JSON text are the target's, so
// the owner's export writes the target under the property's name, once.
#ifndef VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_H
#define VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_H

#include <vexomodel/model_templates/named_child_model.h>
#include <vexomodel/model_templates/non_owning_entry.h>
#include <vexomodel/model_templates/ref_model_property_intf.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cRefModelProperty : public detail::cNamedChildModel, public virtual IRefModelProperty
{
public:
    /// Unlinked; entered among @p pOwner's reference children (never null).
    cRefModelProperty(const std::string& strName, cBaseModel* pOwner)
        : detail::cNamedChildModel(strName, pOwner), m_nHash(0)
    {
        pOwner->AddReferenceChild(detail::NonOwningEntry(this));
    }

    /// The target, empty while unlinked or once it has gone.
    std::shared_ptr<I> Get() const
    {
        return m_pReference.lock();
    }

    /// Links, relinks or (empty) unlinks, and drops the cached hash. Tells
    /// no one: the owner's setter marks the owner dirty.
    tVoid Set(std::weak_ptr<I> pReference)
    {
        m_pReference = std::move(pReference);
        EmitChanges();
        Dirty();
    }

    /// The target as a model; empty also for a target that is no IModel.
    std::shared_ptr<IModel> GetReferencedObject() override
    {
        return AsModel(m_pReference.lock());
    }

    /// The target, or null; valid only while others keep it alive.
    virtual operator I*() const
    {
        return m_pReference.lock().get();
    }

    /**
     * The target once, whatever the flag; a failure of the callback comes
     * back unchanged, and its exceptions pass. Nothing is visited while the
     * reference is unlinked or expired.
     */
    tResult ForEachChild(const tChildCallback& fnCallback, tBool /*bWithReferences*/) override
    {
        std::shared_ptr<IModel> pTarget = AsModel(m_pReference.lock());
        if (!pTarget)
        {
            return ERR_NOERROR;
        }
        const tResult oResult = fnCallback(pTarget);
        return oResult.IsFailed() ? oResult : tResult(ERR_NOERROR);
    }

    /// Forgets the cached hash.
    tVoid Dirty() override
    {
        m_nHash = 0;
    }

    /**
     * The standard hash of the target's object name, cached until Dirty or
     * Set (a renamed target keeps the old value); 0 while unlinked or once
     * the target has gone, whatever was cached.
     */
    std::size_t GetHash() override
    {
        if (m_nHash != 0 && !m_pReference.expired())
        {
            return m_nHash;
        }
        const std::shared_ptr<IModel> pTarget = AsModel(m_pReference.lock());
        m_nHash = pTarget ? std::hash<std::string>()(pTarget->GetObjectName()) : 0;
        return m_nHash;
    }

    tBool IsReferenceProperty() override
    {
        return true;
    }

    /// The target's meta type; empty without a serialisable target.
    std::string GetMetaType() const override
    {
        const std::shared_ptr<I> pTarget = m_pReference.lock();
        const ISerializableModel* pSerializable = dynamic_cast<const ISerializableModel*>(pTarget.get());
        return pSerializable != nullptr ? pSerializable->GetMetaType() : std::string();
    }

    using cBaseModel::Serialize;

    /// The target's own text with the same lists (the white list is not
    /// applied here); empty without a serialisable target. What the target
    /// throws passes.
    std::string Serialize(const std::vector<std::string>& vecWhiteList, std::vector<IModel*>& vecVisited) override
    {
        const std::shared_ptr<I> pTarget = m_pReference.lock();
        ISerializableModel* pSerializable = dynamic_cast<ISerializableModel*>(pTarget.get());
        return pSerializable != nullptr ? pSerializable->Serialize(vecWhiteList, vecVisited) : std::string();
    }

private:
    /// Moves the locked pointer on: no second count.
    static std::shared_ptr<IModel> AsModel(std::shared_ptr<I> pTarget)
    {
        if constexpr (std::is_base_of<IModel, I>::value)
        {
            return std::shared_ptr<IModel>(std::move(pTarget));
        }
        else
        {
            return std::dynamic_pointer_cast<IModel>(pTarget);
        }
    }

    std::weak_ptr<I> m_pReference;
    std::size_t m_nHash;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_REF_MODEL_PROPERTY_H
