// The module's instance pointer, seen from the managers of this module.
#ifndef VEXO_PROFILER_SRC_MODULE_INSTANCE_H
#define VEXO_PROFILER_SRC_MODULE_INSTANCE_H

#include <vexo_profiler/profile_manager.h>

namespace profiler
{
namespace detail
{

/// Called by a dying manager: when it is this module's instance, the module
/// forgets it (its own manager dying: the module records nothing any more).
void forgetManager(const ProfileManager* manager) noexcept;

} // namespace detail
} // namespace profiler

#endif // VEXO_PROFILER_SRC_MODULE_INSTANCE_H
