// The common form of the two trigger listings.
#ifndef VEXOSTREAMING3_SRC_TESTING_TRIGGER_RUNNER_PRIVATE_H
#define VEXOSTREAMING3_SRC_TESTING_TRIGGER_RUNNER_PRIVATE_H

#include <vexostreaming3/testing/trigger_runner.h>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

/// Standard output with @p bLog false, the info log otherwise. The list
/// itself is not changed.
tResult print_or_log_trigger_items(
    dava::ant::iobject_enum<const streaming::ant::ITriggerPipeSource>& lstOfItemsInOrderOfCall,
    bool bLog);

} // namespace ant
} // namespace testing
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_TESTING_TRIGGER_RUNNER_PRIVATE_H
