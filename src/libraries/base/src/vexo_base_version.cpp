/*
 * Reports the library's version as numbers, as one line of text and as a list of named versions.
 * The text and the list both take their numbers from get_vexo_version_information(), so the three
 * constants are the single place to change them. The list is a static array that is completed once
 * and then shared by later callers.
 */
#include <vexobase/vexo_base_version.h>

#include <vexo_dava/dava_version.h>
#include <vexo_util/std/macro_resolver.h>

#include <mutex>

namespace vexo
{
namespace base
{
namespace
{

constexpr tUInt32 g_ui32VersionMajor = 3;
constexpr tUInt32 g_ui32VersionMinor = 13;
constexpr tUInt32 g_ui32VersionPatch = 2;

// The names are there from the start; the numbers follow at the first call.
dava::ant::tNamedVersion g_aVersions[2] = {{"vexo", {}}, {"vexo::dava", {}}};
std::once_flag g_oVersionsFilled;

} // namespace

vexo_util::tVersion get_vexo_version_information()
{
    return {g_ui32VersionMajor, g_ui32VersionMinor, g_ui32VersionPatch, 0};
}

vexo_util::cString get_vexo_version_string()
{
    // A fresh resolver without macros answers with its built-in build type.
    const vexo_util::cMacroResolver oResolver;
    const vexo_util::cString strBuildType = oResolver.Resolve("$(BUILD_TYPE)");
    const vexo_util::tVersion sVersion = get_vexo_version_information();
    // The fourth version field is left out: the text starts with "vexo 3.13.2 linux_aarch64",
    // followed by the build type.
    return vexo_util::cString::Format("%s %u.%u.%u %s %s", "vexo", sVersion.m_ui32MajorVersion,
                                      sVersion.m_ui32MinorVersion, sVersion.m_ui32PatchVersion,
                                      "linux_aarch64", strBuildType.GetPtr());
}

namespace ant
{

dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
vexo_version_default::GetVersions()
{
    // Threads that arrive during the filling wait here, so none gets the list with half-written
    // numbers.
    std::call_once(g_oVersionsFilled,
                   []
                   {
                       g_aVersions[0].m_sVersion = get_vexo_version_information();
                       g_aVersions[1].m_sVersion = *dava::get_dava_version_information();
                   });
    // The end lies one past the last element, so the 2 must match the array's size.
    return dava::ant::iterator_adapter<const dava::ant::tNamedVersion,
                                       dava::ant::pointer_iterator>::create(g_aVersions,
                                                                            g_aVersions + 2);
}

} // namespace ant
} // namespace base
} // namespace vexo
