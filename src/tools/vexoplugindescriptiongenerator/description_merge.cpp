/*
 * Folds one plug-in description model into another through three handlers, which
 * make_description_merger registers with a cModelMerger. Each handler starts with CopyOverDefaults
 * for the node's own properties, then walks a snapshot of the source's list entries from EntriesOf
 * and writes them to the target's lists. The handlers report problems as tResult, and a failure
 * ends the handler at once. There is no rollback: what was written before the failure stays in the
 * target.
 */
#include "description_merge.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/std/log.h>

#include <vector>

namespace plugin_description_generator
{

using namespace vexo::model;
using vexo::model::devil::cModelMerger;

namespace
{

// Has to be a macro: __LINE__ and __func__ then name the place that passes the failure on, which a
// helper function would replace with its own.
#define GENERATOR_ANNOTATE(o_result)                                                               \
    vexo::dava::kiwi::detail::annotate_result((o_result), __FILE__, __LINE__, __func__, "")

/// The copy over defaults; a failure other than ERR_NOT_SUPPORTED is
/// logged and returned.
tResult CopyOverDefaults(IModel& oSource, IModel& oTarget)
{
    const tResult oResult = cModelMerger::CopyProperties(oSource, oTarget, true);
    // ERR_NOT_SUPPORTED is turned into success here, so callers can treat every failed result as a
    // reason to stop.
    if (oResult.IsFailed() && oResult != ERR_NOT_SUPPORTED)
    {
        vexo_util::log::add_entry(vexo_util::log::Error, vexo_util::to_string(oResult).GetPtr(),
                                  VEXO_UTIL_LOG_SOURCE);
        return oResult;
    }
    return ERR_NOERROR;
}

/// The entries of @p pList in order: the walks below change other lists,
/// which may be this one when a caller hands in one model twice.
template <typename T>
std::vector<std::shared_ptr<T>> EntriesOf(const std::shared_ptr<ant::IEventObjectList<T>>& pList)
{
    std::vector<std::shared_ptr<T>> vecEntries;
    // A missing list gives an empty vector, so a source without the list adds nothing and is no
    // failure.
    if (pList)
    {
        pList->ForEach(
            [&vecEntries](std::shared_ptr<T>& pEntry) -> tResult
            {
                // Null entries are dropped here, which lets the loops over the result dereference
                // each entry unchecked.
                if (pEntry)
                {
                    vecEntries.push_back(pEntry);
                }
                return ERR_NOERROR;
            });
    }
    return vecEntries;
}

// The line and function come from the caller, since taken here they would point at this helper.
tResult NoList(const char* strWhat, int nLine, const char* strFunction)
{
    return tResult(ERR_POINTER,
                   vexo_util::cString::Format("The description has no %s", strWhat).GetPtr(), nLine,
                   __FILE__, strFunction);
}

} // namespace

// Both models must be non-null, as they are dereferenced without a check.
tResult cPropertyMerge::Merge(const std::shared_ptr<IPropertyDescriptionModel>& pSource,
                              const std::shared_ptr<IPropertyDescriptionModel>& pTarget)
{
    tResult oResult = CopyOverDefaults(*pSource, *pTarget);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // A boolean has no default to be written over: the merge file's
    // list_extendable is taken where the generated description has none.
    typedef vexo::xsd::plugindescription::Property_description tElement;
    const tElement* pSourceElement = static_cast<const tElement*>(pSource->GetData());
    const tElement* pTargetElement = static_cast<const tElement*>(pTarget->GetData());
    // Presence is asked of the elements because the value alone cannot tell "not given" from
    // false. A source with false and a target with none gives false; a source with true leaves a
    // target that holds false unchanged.
    if (pSourceElement != nullptr && pTargetElement != nullptr &&
        pSourceElement->getList_extendable().present() && !pTargetElement->getList_extendable().present())
    {
        pTarget->SetListExtendable(pSource->GetListExtendable());
    }
    const std::shared_ptr<ant::IEventObjectList<IPropertyListEnumerationModel>> pTargetList =
        pTarget->GetList();
    // Checked before the source's entries are read, so a target without a list fails even when the
    // source has nothing to add.
    if (!pTargetList)
    {
        return NoList("value list", __LINE__, "Merge");
    }
    // The snapshot keeps this loop finite when source and target share a list: two entries become
    // four, and the new ones are not visited.
    for (const std::shared_ptr<IPropertyListEnumerationModel>& pEntry :
         EntriesOf(pSource->GetList()))
    {
        const auto pCreation = pTargetList->Create();
        const std::shared_ptr<IPropertyListEnumerationModel> pNew =
            pCreation ? pCreation->GetCreateObject()
                      : std::shared_ptr<IPropertyListEnumerationModel>();
        // Covers both a missing creation and a creation without an object.
        if (!pNew)
        {
            return tResult(ERR_POINTER, "The value list cannot create an entry", __LINE__, __FILE__,
                           "Merge");
        }
        pNew->SetName(pEntry->GetName());
        pNew->SetValue(pEntry->GetValue());
    }
    return ERR_NOERROR;
}

tResult cDependencyMerge::Merge(const std::shared_ptr<IPlugindescriptionModel>& pSource,
                                const std::shared_ptr<IPlugindescriptionModel>& pTarget)
{
    tResult oResult = CopyOverDefaults(*pSource, *pTarget);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    for (const std::shared_ptr<IPlatformDependencyModel>& pDependency :
         EntriesOf(pSource->GetPlatformDependencies()))
    {
        std::shared_ptr<IPlatformDependencyModel> pTargetDependency;
        // Because the lookup is by name, two source dependencies of the same name end up in one
        // target dependency, their libraries joined.
        oResult = ant::cModelUtil::GetOrCreate(pTarget->GetPlatformDependencies(),
                                               pDependency->GetName(), pTargetDependency);
        if (oResult.IsFailed())
        {
            return GENERATOR_ANNOTATE(oResult);
        }
        for (const std::shared_ptr<ILibraryDescriptionModel>& pLibrary :
             EntriesOf(pDependency->GetLibraries()))
        {
            std::shared_ptr<ILibraryDescriptionModel> pTargetLibrary;
            oResult = ant::cModelUtil::GetOrCreate(pTargetDependency->GetLibraries(),
                                                   pLibrary->GetName(), pTargetLibrary);
            if (oResult.IsFailed())
            {
                return GENERATOR_ANNOTATE(oResult);
            }
            // Set without looking at the target's value, unlike the copy over defaults. If the
            // source lists a library twice, the later URL stays.
            pTargetLibrary->SetUrl(pLibrary->GetUrl());
        }
    }
    return ERR_NOERROR;
}

tResult cEditorDescription::Merge(const std::shared_ptr<IGraphObjectDescriptionModel>& pSource,
                                  const std::shared_ptr<IGraphObjectDescriptionModel>& pTarget)
{
    const tResult oResult = CopyOverDefaults(*pSource, *pTarget);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    for (const std::shared_ptr<IEditorDescriptionModel>& pEditor :
         EntriesOf(pSource->GetEditorDescriptions()))
    {
        // Goes through Copy, so an editor description gets the same treatment here as when Copy is
        // called directly.
        const tResult oCopied = Copy(pTarget, pEditor);
        if (oCopied.IsFailed())
        {
            return GENERATOR_ANNOTATE(oCopied);
        }
    }
    return ERR_NOERROR;
}

tResult cEditorDescription::Copy(const std::shared_ptr<IGraphObjectDescriptionModel>& pTarget,
                                 const std::shared_ptr<IEditorDescriptionModel>& pSource)
{
    // Copy is public and can be called without Merge, so it checks its own arguments.
    if (!pTarget || !pSource)
    {
        return tResult(ERR_POINTER, "No editor description to copy", __LINE__, __FILE__, "Copy");
    }
    std::shared_ptr<IEditorDescriptionModel> pTargetEditor;
    const tResult oResult = ant::cModelUtil::GetOrCreate(pTarget->GetEditorDescriptions(),
                                                         pSource->GetName(), pTargetEditor);
    if (oResult.IsFailed())
    {
        return GENERATOR_ANNOTATE(oResult);
    }
    // An editor description that was already there keeps the properties it has set; only those
    // still at their defaults take the source's values.
    return CopyOverDefaults(*pSource, *pTargetEditor);
}

std::unique_ptr<cModelMerger> make_description_merger()
{
    auto pMerger = std::make_unique<cModelMerger>();
    pMerger->AddMergeHandler(std::make_shared<cPropertyMerge>());
    pMerger->AddMergeHandler(std::make_shared<cDependencyMerge>());
    pMerger->AddMergeHandler(std::make_shared<cEditorDescription>());
    return pMerger;
}

} // namespace plugin_description_generator
