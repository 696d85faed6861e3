// cBaseModel: the tree mechanics that every concrete model shares: parent
// and child bookkeeping, repository lookup through the ancestors, the cached
// hash, the JSON entry point, and unregistration from the repository when
// the element dies.
//
// A concrete model implements GetObjectName, GetData and SetData (which
// rebinds the view and then calls Dirty), and the property operations when it
// has properties. It is always owned by a shared pointer or is a member of
// another model.
//
// Parent links never dangle: every element that names a cBaseModel as its
// parent is tracked by it, and a dying parent clears the link of each such
// element that outlives it; a detached element reports no repository.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_BASEMODEL_H
#define VEXOMODEL_MODEL_ESSENTIALS_BASEMODEL_H

#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/model_repository_intf.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cChildLinks;

class cBaseModel : public ISerializableModel, public std::enable_shared_from_this<ISerializableModel>
{
public:
    cBaseModel(IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository);
    cBaseModel(const cBaseModel&) = delete;
    cBaseModel& operator=(const cBaseModel&) = delete;

    IModel* GetParent() override;
    tVoid SetParent(IModel* pParent) override;
    /// Owned children in order, then, with @p bWithReferences, the reference
    /// children; the first failure (or exception) of the callback is returned
    /// with this place added.
    tResult ForEachChild(const tChildCallback& fnCallback, tBool bWithReferences) override;
    /// The own repository while it lives, else the parent's; empty for a
    /// root or a detached element without one.
    std::weak_ptr<IModelRepository> GetRepository() override;
    tVoid SetRepository(const std::weak_ptr<IModelRepository>& pRepository) override;
    /// Equal object names; nothing else is compared.
    tBool operator==(IModel& oOther) override;
    tVoid Dirty() override;
    /// The name and the properties folded with the owned children's hashes;
    /// cached until Dirty, re-checked against the children on every call.
    std::size_t GetHash() override;
    tBool IsReferenceProperty() override;
    /// ERR_NOT_SUPPORTED: a model without properties.
    tResult GetProperty(tUInt32 ui32Index, vexo_util::cVariant& oValue) const override;
    tVoid GetPropertiesMeta(const tPropertyMetaCallback& fnCallback) const override;
    /// ERR_NOT_SUPPORTED: a model without properties.
    tResult SetProperty(tUInt32 ui32Index, const vexo_util::cVariant& oValue) override;
    tUInt32 CountProperties() const override;
    std::string GetMetaType() const override;
    std::string Serialize(const std::vector<std::string>& vecWhiteList) override;
    /// Throws a result on failure (see cSerializationHelpers).
    std::string Serialize(const std::vector<std::string>& vecWhiteList,
                          std::vector<IModel*>& vecVisited) override;
    /// Calls Dirty; updateable models announce the change from their Dirty.
    virtual tVoid EmitChanges();

    /// The number of elements in this process whose cBaseModel part has
    /// begun to die. While it stays the same, no such element that lived
    /// before has gone, so a weak list of them need not be checked.
    static tUInt64 CountDestroyed();

    /**
     * Tracking of the elements that name this one as their parent, so that
     * its death clears their links. cBaseModel children do this themselves;
     * other IModel implementations that set a cBaseModel as their parent
     * call these (and must release the link before they die, and leave its
     * children through ForgetNamedChild when an entry that owns nothing
     * stands for them there).
     */
    tVoid TrackChildLink(IModel* pChild);
    tVoid ReleaseChildLink(IModel* pChild);
    /// A named child (a property or list entered among the children through
    /// a pointer that owns nothing, and not tracked) leaves them as it dies:
    /// while it is entered it lives, and a dying owner detaches it.
    tVoid ForgetNamedChild(IModel* pChild);

    /// Sets the child's parent to this element and appends it. Named child
    /// lists and properties enter themselves here (through a pointer that
    /// owns nothing) when their owner makes them.
    tVoid AddChild(const std::shared_ptr<IModel>& pChild);
    tVoid AddReferenceChild(const std::shared_ptr<IModel>& pChild);

protected:
    /// A named child of @p pOwner (never null) without a repository of its
    /// own; the caller enters it among the owner's children, and that entry
    /// stands for the tracked link (see ForgetNamedChild).
    explicit cBaseModel(cBaseModel* pOwner);
    /// Unregisters this element from the repository, detaches the elements
    /// that outlive it and then releases its children.
    virtual ~cBaseModel();
    /// Room for @p nOwned children and @p nReferences reference children in
    /// all, for a model that knows how many it enters.
    tVoid ReserveChildren(std::size_t nOwned, std::size_t nReferences);
    /// This element as a shared pointer; it must be owned by one already.
    std::shared_ptr<IModel> GetThis();

private:
    tVoid LinkParent(IModel* pParent);
    tVoid UnlinkParent();
    /// Clears the link of the untracked named children among @p vecEntries.
    tVoid DetachNamedChildren(const std::vector<std::shared_ptr<IModel>>& vecEntries);
    tVoid ComputeOwnHash();
    std::size_t FoldChildren(std::size_t nSeed);

    IModel* m_pParent;
    /// The parent as a cBaseModel (null for other parents), which tracks us.
    cBaseModel* m_pTrackingParent;
    std::size_t m_nOwnHash;
    std::size_t m_nCachedHash;
    std::vector<std::shared_ptr<IModel>> m_vecChildren;
    std::vector<std::shared_ptr<IModel>> m_vecReferenceChildren;
    std::weak_ptr<IModelRepository> m_pRepository;
    /// Made at the first tracked link: most elements (properties, leaves)
    /// never have one.
    std::unique_ptr<cChildLinks> m_pChildLinks;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_BASEMODEL_H
