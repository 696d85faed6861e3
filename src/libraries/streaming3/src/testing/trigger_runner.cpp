/*
 * Shows a list of trigger sources on the console or in the log, and runs a single runner of a
 * graph object by name. The print and log functions share one worker that differs only in where
 * the lines go. The kiwi version of trigger_runner obtains the IRuntimeBehaviour interface and
 * passes it to the hollow version, which looks up the runner, runs it on another thread and waits
 * for its result.
 */
#include <vexostreaming3/testing/trigger_runner.h>

#include "trigger_runner_private.h"

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/runner_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/std/log.h>

#include <future>
#include <iostream>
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

using streaming::ant::INamedGraphObject;
using streaming::ant::ITriggerPipeSource;

/// Entries without a name show as "unknown", as the loop message does.
std::string full_name_of(const ITriggerPipeSource& oItem)
{
    // GetInterface hands out an untyped pointer, so the static_cast further down must name exactly
    // the interface whose id is requested here.
    const tVoid* pvNamed = nullptr;
    if (oItem.GetInterface(dava::ant::get_iid<INamedGraphObject>(), pvNamed).IsFailed() ||
        pvNamed == nullptr)
    {
        return "unknown";
    }
    const vexo_util::cString strFullName = streaming::ant::get_named_graph_object_full_name(
        *static_cast<const INamedGraphObject*>(pvNamed));
    // The text is copied into the returned std::string before strFullName is destroyed.
    return strFullName.GetPtr();
}

/// Log source: this file and the line of the call, "file(line)".
tVoid log_info(const std::string& strText, tInt nLine)
{
    // The line is passed in by the caller; __LINE__ used here would give the same number for all
    // entries.
    const std::string strSource = std::string(__FILE__) + "(" + std::to_string(nLine) + ")";
    vexo_util::log::add_entry(30, strText.c_str(), strSource.c_str());
}

} // namespace

// Writes one numbered line per item and a closing line. Two items with the full names a and b give
// "(0) a ->", "(1) b ->" and then " end", or " end pipe" in the log. An empty list gives the
// closing line alone.
tResult print_or_log_trigger_items(
    dava::ant::iobject_enum<const ITriggerPipeSource>& lstOfItemsInOrderOfCall, bool bLog)
{
    try
    {
        // The entries are fetched into a local list, which the range-based loop below can walk.
        dava::ant::object_enum<const ITriggerPipeSource> lstItems;
        const tResult nResult = lstOfItemsInOrderOfCall.GetObjects(lstItems);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, "");
        }

        tInt32 nNumber = 0;
        for (const auto& pItem : lstItems)
        {
            // Built, not formatted: a percent sign in a name stays as it is.
            const std::string strLine = "(" + std::to_string(nNumber) + ") " +
                                        full_name_of(*pItem) + " ->";
            ++nNumber;
            if (bLog)
            {
                log_info(strLine, __LINE__);
            }
            else
            {
                std::cout << strLine << std::endl;
            }
        }
        if (bLog)
        {
            log_info(" end pipe", __LINE__);
        }
        else
        {
            std::cout << " end" << std::endl;
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult print_trigger_items(
    dava::ant::iobject_enum<const ITriggerPipeSource>& lstOfItemsInOrderOfCall)
{
    return print_or_log_trigger_items(lstOfItemsInOrderOfCall, false);
}

tResult log_trigger_items(dava::ant::iobject_enum<const ITriggerPipeSource>& lstOfItemsInOrderOfCall)
{
    return print_or_log_trigger_items(lstOfItemsInOrderOfCall, true);
}

} // namespace ant

namespace hollow
{

// Searches the runner on the calling thread and runs it on a new one. Exceptions during the search
// become results, whereas those of the run itself are thrown to the caller.
tResult trigger_runner(streaming::ant::IRuntimeBehaviour& oGraphObject, const tChar* strRunner,
                       base::flash::tNanoSeconds tmTrigger)
{
    dava::ant::object_ptr<streaming::ant::IRunner> pRunner;
    // Points into the object that pRunner holds, so it is valid only as long as pRunner is.
    base::flash::IRunnable* pNewer = nullptr;
    try
    {
        const tResult nResult = oGraphObject.FindRunner(strRunner, pRunner);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, "");
        }
        if (!pRunner)
        {
            // A behaviour that reports success without a runner.
            return tResult(ERR_NOT_FOUND,
                           (std::string("Unable to find runner with name '") + (strRunner ? strRunner : "") + "'")
                               .c_str(),
                           __LINE__, __FILE__, __func__);
        }
        // IRunner has IObject twice among its bases: ask through the item.
        streaming::ant::ITriggerPipeItem* const pItem = pRunner.Get();
        tVoid* pvNewer = nullptr;
        // A missing nanosecond interface is no error: pNewer stays null and the run falls back to
        // IRunner.
        if (pItem->GetInterface(dava::ant::get_iid<base::flash::IRunnable>(), pvNewer).IsOk())
        {
            pNewer = static_cast<base::flash::IRunnable*>(pvNewer);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }

    // Never deferred: the run must not happen on the caller's thread. The
    // runner's exceptions and a failed thread start pass on through get().
    std::future<tResult> oRun = std::async(std::launch::async, [&pRunner, pNewer, tmTrigger]() {
        // pRunner is captured by reference, which works because this function doesn't return
        // before the thread has finished.
        if (pNewer != nullptr)
        {
            return pNewer->Run(tmTrigger, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
        }
        // The older interface takes a tTimeStamp, so the nanoseconds are converted first.
        return pRunner->Run(base::flash::duration_cast<tTimeStamp>(tmTrigger),
                            base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
    });
    // Blocks until the runner is done. A runner that waits for the calling thread would therefore
    // never finish.
    return oRun.get();
}

} // namespace hollow

namespace kiwi
{

// The caller's pointer has to keep the object alive until the return, since pBehaviour is a plain
// pointer to one of its interfaces.
tResult trigger_runner(const dava::ant::iobject_ptr<dava::ant::IObject>& pGraphObject,
                       const tChar* strRunner, base::flash::tNanoSeconds tmTrigger)
{
    streaming::ant::IRuntimeBehaviour* pBehaviour = nullptr;
    try
    {
        tVoid* pvBehaviour = nullptr;
        // The null test comes first so that GetInterface isn't called on an empty pointer.
        if (pGraphObject.Get() != nullptr &&
            pGraphObject->GetInterface(dava::ant::get_iid<streaming::ant::IRuntimeBehaviour>(),
                                       pvBehaviour)
                .IsOk())
        {
            pBehaviour = static_cast<streaming::ant::IRuntimeBehaviour*>(pvBehaviour);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    // An empty object and one without the interface both arrive here with null and give the same
    // ERR_NO_INTERFACE.
    if (pBehaviour == nullptr)
    {
        return tResult(ERR_NO_INTERFACE, "object does not implement IRuntimeBehaviour", __LINE__,
                       __FILE__, __func__);
    }
    // Called outside the try block, so an exception thrown by the runner reaches the caller and
    // isn't turned into a result.
    return hollow::trigger_runner(*pBehaviour, strRunner, tmTrigger);
}

} // namespace kiwi
} // namespace testing
} // namespace streaming
} // namespace vexo
