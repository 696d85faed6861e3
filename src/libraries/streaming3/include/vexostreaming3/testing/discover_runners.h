// Lists every trigger-pipe item reachable from one source in the order a
// trigger calls them: depth first, each item before its sub-items, the
// sub-items highest priority first. An item reached over two paths is listed
// once per path; an item that is its own ancestor is a loop and fails.
#ifndef VEXOSTREAMING3_TESTING_DISCOVER_RUNNERS_H
#define VEXOSTREAMING3_TESTING_DISCOVER_RUNNERS_H

#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

/**
 * Appends @p pItem and everything below it to @p lstOfItemsInOrderOfCall.
 * On a loop ERR_OUT_OF_RANGE, on an empty @p pItem ERR_POINTER; the list is
 * left untouched on every failure.
 */
tResult discover_trigger_item(
    const dava::ant::iobject_ptr<const streaming::ant::ITriggerPipeSource>& pItem,
    dava::ant::iobject_enum<const streaming::ant::ITriggerPipeSource>& lstOfItemsInOrderOfCall);

} // namespace ant

using ant::discover_trigger_item;

} // namespace testing
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TESTING_DISCOVER_RUNNERS_H
