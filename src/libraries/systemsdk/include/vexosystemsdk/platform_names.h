// The names under which configuration files list the libraries of the
// running platform: the system loader reads them from system files, the
// plug-in description generator writes and reads them in descriptions.
#ifndef VEXOSYSTEMSDK_PLATFORM_NAMES_H
#define VEXOSYSTEMSDK_PLATFORM_NAMES_H

#include <vexo_util/core/string.h>

#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

/// The platform entry names whose libraries load on the running platform:
/// "linux_aarch64" and "linux_aarch64_debug" on 64-bit Arm, "linux64" and
/// "linux64_debug" on x86-64 (the second resolved through $(BUILD_TYPE)).
/// The first is the base name of the platform, needed in every build type.
std::vector<vexo_util::cString> running_platform_names();

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_PLATFORM_NAMES_H
