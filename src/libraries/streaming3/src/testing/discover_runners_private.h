// The recursive worker of the trigger discovery, shared with the loop check
// of the trigger pipes.
#ifndef VEXOSTREAMING3_SRC_TESTING_DISCOVER_RUNNERS_PRIVATE_H
#define VEXOSTREAMING3_SRC_TESTING_DISCOVER_RUNNERS_PRIVATE_H

#include <vexostreaming3/testing/discover_runners.h>

#include <vector>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

/**
 * @p vecOfParents holds the sources on the path down to @p pItem (identity
 * only). After a failure the failing item and its ancestors stay in it, so
 * it must not be reused then.
 */
tResult discover_trigger_item_with_parents(
    const dava::ant::iobject_ptr<const streaming::ant::ITriggerPipeSource>& pItem,
    dava::ant::iobject_enum<const streaming::ant::ITriggerPipeSource>& lstOfItemsInOrderOfCall,
    std::vector<const streaming::ant::ITriggerPipeSource*>& vecOfParents);

} // namespace ant
} // namespace testing
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_TESTING_DISCOVER_RUNNERS_PRIVATE_H
