/*
 * Lists a trigger source and everything below it, depth first, with a parent ahead of its sub
 * items. The recursion passes one vector down that holds the path from the root, and finding a
 * source on its own path ends the walk with an error. Each level gathers its part in a local list
 * and hands it up only after its whole subtree succeeded.
 */
#include <vexostreaming3/testing/discover_runners.h>

#include "discover_runners_private.h"

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <algorithm>
#include <string>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

namespace
{

using streaming::ant::ITriggerPipeItem;
using streaming::ant::ITriggerPipeSource;

tResult make_loop_result(const ITriggerPipeSource& oItem)
{
    std::string strName = "unknown";
    const tVoid* pvNamed = nullptr;
    if (oItem.GetInterface(dava::ant::get_iid<streaming::ant::INamedGraphObject>(), pvNamed)
            .IsOk() &&
        pvNamed != nullptr)
    {
        // A separate string receives the name, so a failing GetName can't damage the "unknown"
        // fallback.
        std::string strOwnName;
        if (static_cast<const streaming::ant::INamedGraphObject*>(pvNamed)
                ->GetName(base::ant::vexo_string<std::string>(&strOwnName))
                .IsOk())
        {
            strName = strOwnName;
        }
    }
    // The name goes in literally: a percent sign in it is no format.
    const std::string strMessage = "Endless Recursion found, try to add myself as child : " +
                                   strName + " ";
    // The function name is written out because __func__ would name this helper rather than the
    // walk that met the loop.
    return tResult(ERR_OUT_OF_RANGE, strMessage.c_str(), __LINE__, __FILE__,
                   "discover_trigger_item_with_parents");
}

} // namespace

tResult discover_trigger_item_with_parents(
    const dava::ant::iobject_ptr<const ITriggerPipeSource>& pItem,
    dava::ant::iobject_enum<const ITriggerPipeSource>& lstOfItemsInOrderOfCall,
    std::vector<const ITriggerPipeSource*>& vecOfParents)
{
    try
    {
        const ITriggerPipeSource* pSource = pItem.Get();
        if (pSource == nullptr)
        {
            return tResult(ERR_POINTER, "no trigger pipe source given", __LINE__, __FILE__,
                           __func__);
        }
        // Only the current path is searched, not everything visited. If A has the sub items B and
        // C and both lead to D, D is no loop and appears twice: A, B, D, C, D. If D led back to A,
        // the walk would fail.
        if (std::find(vecOfParents.begin(), vecOfParents.end(), pSource) != vecOfParents.end())
        {
            return make_loop_result(*pSource);
        }

        dava::ant::object_enum<const ITriggerPipeSource> lstFound;
        lstFound.PushObject(pItem);
        vecOfParents.push_back(pSource);

        dava::ant::object_enum<const ITriggerPipeItem> lstSubItems;
        tResult nResult = pSource->GetSubItems(lstSubItems);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, "");
        }
        for (const auto& pSubItem : lstSubItems)
        {
            // Sub items come as ITriggerPipeItem and are converted to sources. Should the
            // conversion give an empty pointer, the null check of the next level ends the walk
            // with ERR_POINTER.
            const dava::ant::object_ptr<const ITriggerPipeSource> pSubSource(pSubItem);
            nResult = discover_trigger_item_with_parents(pSubSource, lstFound, vecOfParents);
            if (nResult.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__,
                                                           "");
            }
        }
        // Undoes the push_back of this level; otherwise a sibling that leads to the same source
        // would be taken for a loop.
        vecOfParents.pop_back();
        // Handing over last keeps a failed subtree out of the caller's list. The recursion relies
        // on GetObjects appending, since the parent passes a list that already holds the parent
        // itself.
        lstFound.GetObjects(lstOfItemsInOrderOfCall);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

// Every call starts with an empty path, so the remains of a failed walk can't affect the next one.
tResult discover_trigger_item(
    const dava::ant::iobject_ptr<const ITriggerPipeSource>& pItem,
    dava::ant::iobject_enum<const ITriggerPipeSource>& lstOfItemsInOrderOfCall)
{
    std::vector<const ITriggerPipeSource*> vecOfParents;
    return discover_trigger_item_with_parents(pItem, lstOfItemsInOrderOfCall, vecOfParents);
}

} // namespace ant
} // namespace testing
} // namespace streaming
} // namespace vexo
