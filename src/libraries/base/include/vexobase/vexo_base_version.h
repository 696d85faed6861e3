// Which framework release the base library belongs to: as numbers, as one
// line of text, and as the list of named versions that a plug-in reports
// about itself (the version provider of the plug-in templates).
#ifndef VEXOBASE_VEXO_BASE_VERSION_H
#define VEXOBASE_VEXO_BASE_VERSION_H

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/version.h>

namespace vexo
{
namespace base
{

/// The framework release, 3.13.2.0.
vexo_util::tVersion get_vexo_version_information();

/// "vexo <major>.<minor>.<patch> <platform> <build type>", the build type as
/// the utility library's macro resolver names it.
vexo_util::cString get_vexo_version_string();

namespace ant
{

/// Version provider: "vexo" with the framework release, then "vexo::dava"
/// with the component model's version.
struct vexo_version_default
{
    /// Valid for the life of the module; filled once at the first call.
    static dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetVersions();
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_VEXO_BASE_VERSION_H
