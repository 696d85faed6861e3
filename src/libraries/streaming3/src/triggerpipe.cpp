/*
 * Chains trigger-pipe items by registering each one as a sub-item of the item before it, so that
 * running the first reaches the others. The pipe keeps its items in order, makes the links when it
 * opens and takes them back when it closes; an item appended to an open pipe is linked at once.
 * Beside the pipe stand the checks that walk a source's sub-items for a loop, and a helper that
 * logs a connection. Creating, appending, opening and checking turn exceptions into results.
 */
#include <vexostreaming3/triggerpipe.h>

#include "testing/discover_runners_private.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <new>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace
{

// Each sub-item of the source is walked on its own, with the source as the first parent in its
// path, and the first walk that fails ends the check with its result. A non-null pNewSubItem is
// walked as if it were registered already, so a connection can be checked before it is made.
tResult check_loop_from(const ITriggerPipeSource& oSource,
                        const dava::ant::iobject_ptr<ITriggerPipeItem>* pNewSubItem)
{
    try
    {
        std::vector<const ITriggerPipeSource*> vecOfParents{&oSource};
        dava::ant::object_enum<const ITriggerPipeItem> lstSubItems;
        tResult nResult = oSource.GetSubItems(lstSubItems);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__,
                                                       "check_loop_call_in_trigger_pipe", "");
        }
        if (pNewSubItem != nullptr && pNewSubItem->Get() != nullptr)
        {
            // Only the local list grows; the source's own sub-items stay as they are.
            lstSubItems.PushObject(dava::ant::object_ptr<const ITriggerPipeItem>(*pNewSubItem));
        }
        for (const auto& pSubItem : lstSubItems)
        {
            // A failed walk leaves its path in the chain: each gets its own.
            std::vector<const ITriggerPipeSource*> vecPath = vecOfParents;
            // Only the result of the walk counts here; the listing it fills is dropped.
            dava::ant::object_enum<const ITriggerPipeSource> lstDiscarded;
            nResult = testing::ant::discover_trigger_item_with_parents(
                dava::ant::object_ptr<const ITriggerPipeSource>(pSubItem), lstDiscarded, vecPath);
            if (nResult.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__,
                                                           "check_loop_call_in_trigger_pipe", "");
            }
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "check_loop_call_in_trigger_pipe");
    }
    return ERR_NOERROR;
}

} // namespace

tResult check_loop_call_in_trigger_pipe(const ITriggerPipeSource& oSource)
{
    return check_loop_from(oSource, nullptr);
}

tResult check_loop_call_in_trigger_pipe(const ITriggerPipeSource& oSource,
                                        const dava::ant::iobject_ptr<ITriggerPipeItem>& pNewSubItem)
{
    return check_loop_from(oSource, &pNewSubItem);
}

// The pipe comes back closed: its items are not linked until Open is called. pPipe is set only at
// the end, so it keeps its old value when the creation fails.
tResult create_trigger_pipe(const tChar* strName, dava::ant::iobject_ptr<ITriggerPipe>& pPipe,
                            dava::ant::object_enum<ITriggerPipeItem> lstItems)
{
    dava::ant::object_ptr<detail::cTriggerPipe> pNewPipe;
    try
    {
        pNewPipe = dava::ant::make_object_ptr<detail::cTriggerPipe>(strName, false);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    if (!pNewPipe)
    {
        return tResult(ERR_POINTER, "unable to create the trigger pipe", __LINE__, __FILE__,
                       __func__);
    }
    for (const auto& pItem : lstItems)
    {
        pNewPipe->Append(pItem);
    }
    pPipe.Reset(dava::ant::object_ptr<ITriggerPipe>(pNewPipe));
    return ERR_NOERROR;
}

namespace detail
{

tVoid log_runner_connecting(const INamedGraphObject& oSource,
                            const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                            const tChar* strFile, tInt nLine)
{
    log_runner_connecting(&oSource, pSubRun, strFile, nLine);
}

// A null source, a null item and an item without the INamedGraphObject interface are all accepted
// and logged under a fixed word. For a source "a.b" and an item "c.d" the message ends in "a.b ->
// c.d".
tVoid log_runner_connecting(const INamedGraphObject* pSource,
                            const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                            const tChar* strFile, tInt nLine)
{
    const vexo_util::cString strSourceName =
        pSource != nullptr ? get_named_graph_object_full_name(*pSource) : vexo_util::cString("unkonwn");
    vexo_util::cString strItemName = "unkonwn";
    const tVoid* pvNamed = nullptr;
    const ITriggerPipeItem* pItem = pSubRun.Get();
    if (pItem != nullptr &&
        pItem->GetInterface(dava::ant::get_iid<INamedGraphObject>(), pvNamed).IsOk() &&
        pvNamed != nullptr)
    {
        strItemName =
            get_named_graph_object_full_name(*static_cast<const INamedGraphObject*>(pvNamed));
    }
    const std::string strMessage = std::string("Runner connecting:  ") + strSourceName.GetPtr() +
                                   " -> " + strItemName.GetPtr();
    const std::string strSource = std::string(strFile) + "(" + std::to_string(nLine) + ")";
    vexo_util::log::add_entry(vexo_util::log::Dump, strMessage.c_str(), strSource.c_str());
}

// A failure is annotated as RegisterSubItem, so that the result names the registration and not
// this helper.
tResult check_sub_item_for_loop(const ITriggerPipeSource& oSource,
                                const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun)
{
    try
    {
        const tResult nResult = check_loop_call_in_trigger_pipe(oSource, pSubRun);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__,
                                                       "RegisterSubItem", "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "RegisterSubItem");
    }
    return ERR_NOERROR;
}

// bOpen only sets the flag, since there are no items to link yet. A null name becomes an empty
// one.
cTriggerPipe::cTriggerPipe(const tChar* strName, bool bOpen)
    : m_strName(strName != nullptr ? strName : ""), m_bOpen(bOpen)
{
}

cTriggerPipe::~cTriggerPipe()
{
    // The items are shared and may outlive the pipe, so its links between them have to go with it.
    Close();
}

tResult cTriggerPipe::Append(const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    try
    {
        if (pItem.Get() == nullptr)
        {
            return tResult(ERR_POINTER, "no trigger pipe item given", __LINE__, __FILE__,
                           "Append");
        }
        // A closed pipe leaves the linking to Open, and a first item has no predecessor to be
        // registered at. With A and B in an open pipe, appending C registers C at B.
        if (m_bOpen && !m_oItems.empty())
        {
            const tResult nResult =
                m_oItems.back()->RegisterSubItem(pItem, ITriggerPipeSource::Normal);
            if (nResult.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "Append",
                                                           "");
            }
        }
        // Reached only when the link, if one was needed, has been made: a refused item does not
        // become the end of the chain.
        m_oItems.emplace_back(pItem);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Append");
    }
    return ERR_NOERROR;
}

// An empty pipe gives ERR_EMPTY and leaves pItem alone.
tResult cTriggerPipe::GetFirstItem(dava::ant::iobject_ptr<const ITriggerPipeSource>& pItem) const
{
    if (m_oItems.empty())
    {
        return ERR_EMPTY;
    }
    return pItem.Reset(dava::ant::object_ptr<const ITriggerPipeSource>(m_oItems.front()));
}

tResult cTriggerPipe::Open()
{
    // Opening an open pipe takes the old links back first and then makes them anew.
    if (m_bOpen)
    {
        Close();
    }
    // Set before the links are made: if one of them fails, the pipe counts as open, and a later
    // Close or the destructor takes back those already made.
    m_bOpen = true;
    try
    {
        // Items A, B and C give the links A to B and B to C. The sum on the left keeps the bound
        // right for an empty pipe, where size() - 1 would wrap around.
        for (tSize nIndex = 0; nIndex + 1 < m_oItems.size(); ++nIndex)
        {
            const tResult nResult =
                m_oItems[nIndex]->RegisterSubItem(m_oItems[nIndex + 1], ITriggerPipeSource::Normal);
            if (nResult.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "Open", "");
            }
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Open");
    }
    return ERR_NOERROR;
}

tResult cTriggerPipe::Close()
{
    if (m_bOpen)
    {
        // Goes over the same pairs as Open. The items themselves stay in the list, so the pipe can
        // be opened again.
        for (tSize nIndex = 0; nIndex + 1 < m_oItems.size(); ++nIndex)
        {
            m_oItems[nIndex]->UnregisterSubItem(m_oItems[nIndex + 1]);
        }
        m_bOpen = false;
    }
    return ERR_NOERROR;
}

tResult cTriggerPipe::GetName(base::ant::IString&& strName) const
{
    return strName.Set(m_strName.c_str());
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
