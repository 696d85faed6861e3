// Folds one model tree (the source) into another (the target). Every source
// node is paired with the target node at the same object path; registered
// handlers merge the pairs they support, every other pair gets a plain copy
// of the indexed properties that the target still holds at their defaults.
// Source nodes without counterpart are not added, unless a list merge policy
// makes an entry for them. Only the target changes.
//
//   devil::cModelMerger oMerger;
//   oMerger.AddMergeHandler(std::make_shared<cMyHandler>());
//   tResult oResult = oMerger.Merge(pHandWrittenRoot, pGeneratedRoot);
//
// Single-threaded: neither tree may change otherwise while Merge runs.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODELMERGER_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODELMERGER_H

#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_templates/model_event_object_list_intf.h>

#include <memory>
#include <vector>

namespace vexo
{
namespace model
{
namespace devil
{

/// Merges the source nodes of one kind into their counterparts. A handler
/// changes the target node it is given and what lies below it, nothing
/// else. Held through shared pointers of the concrete class.
class IModelMergeHandler
{
public:
    /// Whether this handler merges @p pSource.
    virtual tBool Support(const std::shared_ptr<IModel>& pSource) const = 0;
    virtual tResult Merge(const std::shared_ptr<IModel>& pSource,
                          const std::shared_ptr<IModel>& pTarget) = 0;

protected:
    ~IModelMergeHandler() = default;
};

/// A handler of the nodes that implement T.
template <typename T>
class base_model_merge_handler : public IModelMergeHandler
{
public:
    tBool Support(const std::shared_ptr<IModel>& pSource) const override
    {
        return std::dynamic_pointer_cast<T>(pSource) != nullptr;
    }

    /// The typed Merge when both nodes implement T; otherwise success and
    /// no change.
    tResult Merge(const std::shared_ptr<IModel>& pSource,
                  const std::shared_ptr<IModel>& pTarget) override
    {
        const std::shared_ptr<T> pTypedSource = std::dynamic_pointer_cast<T>(pSource);
        const std::shared_ptr<T> pTypedTarget = std::dynamic_pointer_cast<T>(pTarget);
        if (!pTypedSource || !pTypedTarget)
        {
            return ERR_NOERROR;
        }
        return Merge(pTypedSource, pTypedTarget);
    }

    virtual tResult Merge(const std::shared_ptr<T>& pSource, const std::shared_ptr<T>& pTarget) = 0;

protected:
    ~base_model_merge_handler() = default;
};

/// Makes the target entry into which a source node without counterpart is
/// merged.
class IListMergePolicy
{
public:
    /// The new entry of @p pTargetList for @p pSource, or empty for none.
    virtual std::shared_ptr<IModel>
    CreateListEntry(const std::shared_ptr<ant::IModelEventObjectList>& pTargetList,
                    const std::shared_ptr<IModel>& pSource) = 0;

protected:
    ~IListMergePolicy() = default;
};

class cModelMerger
{
public:
    /// No handlers, no policy.
    cModelMerger();
    ~cModelMerger();

    cModelMerger(const cModelMerger&) = delete;
    cModelMerger& operator=(const cModelMerger&) = delete;

    /// Replaces the policy; an empty pointer removes it. Always succeeds.
    tResult SetMergePolicy(std::shared_ptr<IListMergePolicy> pPolicy);
    /**
     * Appends @p pHandler; the same handler may be added twice and then
     * runs twice.
     * @retval ERR_POINTER @p pHandler is empty; nothing added
     */
    tResult AddMergeHandler(const std::shared_ptr<IModelMergeHandler>& pHandler);

    /**
     * Walks @p pSource children first and merges every node into the node
     * of the same object path below @p pTarget (paths taken relative to the
     * depth of @p pTarget). Every handler that supports a node runs, in
     * registration order; a node no handler supports gets
     * CopyProperties(only over defaults). The first failing node ends the
     * walk; what was merged before stays.
     * @retval ERR_POINTER a root is empty
     * @retval ERR_INVALID_ARG both roots belong to one tree, or a source
     *         path is shorter than the target's depth
     * @return the failure of a handler or a property copy (other than
     *         ERR_NOT_SUPPORTED, which is ignored), with the places added
     */
    tResult Merge(const std::shared_ptr<IModel>& pSource, const std::shared_ptr<IModel>& pTarget);

    /**
     * Copies the indexed properties of @p oSource into @p oTarget by index.
     * An empty source value is never written; with @p bOnlyOverDefaults a
     * value is written only where the target's text equals the property's
     * default text.
     * @return the first failing GetProperty or SetProperty
     */
    static tResult CopyProperties(IModel& oSource, IModel& oTarget, tBool bOnlyOverDefaults);

private:
    std::vector<std::shared_ptr<IModelMergeHandler>> m_vecHandlers;
    std::shared_ptr<IListMergePolicy> m_pMergePolicy;
};

} // namespace devil
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODELMERGER_H
