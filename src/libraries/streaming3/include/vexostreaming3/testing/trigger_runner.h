// The filter harness's listing of discovered trigger items and its direct
// triggering of one runner of a filter:
//
//     object_enum<const ITriggerPipeSource> lstItems;
//     discover_trigger_item(pStream, lstItems);
//     print_trigger_items(lstItems);         // "(0) graph.stream ->" ... " end"
//
//     tResult nResult = trigger_runner(pFilter, "process", tNanoSeconds{5000});
#ifndef VEXOSTREAMING3_TESTING_TRIGGER_RUNNER_H
#define VEXOSTREAMING3_TESTING_TRIGGER_RUNNER_H

#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/testing/discover_runners.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

/// One line "(n) <full name> ->" per item on standard output, then " end".
tResult print_trigger_items(
    dava::ant::iobject_enum<const streaming::ant::ITriggerPipeSource>& lstOfItemsInOrderOfCall);

/// The same lines as info log entries, then " end pipe".
tResult log_trigger_items(
    dava::ant::iobject_enum<const streaming::ant::ITriggerPipeSource>& lstOfItemsInOrderOfCall);

} // namespace ant

namespace hollow
{

/**
 * Runs the runner named @p strRunner once with RUN_TRIGGER at @p tmTrigger,
 * on a thread of its own, and returns its result unchanged. A runner
 * without the newer runnable gets the time in microseconds. What the runner
 * throws, and a failure to start the thread, reach the caller.
 */
tResult trigger_runner(streaming::ant::IRuntimeBehaviour& oGraphObject, const tChar* strRunner,
                       base::flash::tNanoSeconds tmTrigger);

} // namespace hollow

namespace kiwi
{

/// The same through the runtime behaviour of @p pGraphObject;
/// ERR_NO_INTERFACE when it has none.
tResult trigger_runner(const dava::ant::iobject_ptr<dava::ant::IObject>& pGraphObject,
                       const tChar* strRunner, base::flash::tNanoSeconds tmTrigger);

} // namespace kiwi

using ant::log_trigger_items;
using ant::print_trigger_items;
using hollow::trigger_runner;
using kiwi::trigger_runner;

} // namespace testing
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TESTING_TRIGGER_RUNNER_H
