#include <vexosystemsdk/platform_names.h>

#include <vexo_util/std/macro_resolver.h>

namespace vexo
{
namespace services
{
namespace ant
{

std::vector<vexo_util::cString> running_platform_names()
{
#if defined(__x86_64__)
    const vexo_util::cString strPlatform = "linux64";
#else
    const vexo_util::cString strPlatform = "linux_aarch64";
#endif
    // A fresh resolver: its built-in BUILD_TYPE, not a value set elsewhere.
    const vexo_util::cMacroResolver oResolver;
    return {strPlatform, oResolver.Resolve(strPlatform + "_$(BUILD_TYPE)")};
}

} // namespace ant
} // namespace services
} // namespace vexo
