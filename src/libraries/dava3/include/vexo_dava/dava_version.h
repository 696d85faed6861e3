// The version of the component model: what a plug-in's version entry point
// answers for "vexo::dava" and the default version of every class.
#ifndef VEXO_DAVA_DAVA_VERSION_H
#define VEXO_DAVA_DAVA_VERSION_H

#include <vexo_util/core/types.h>
#include <vexo_util/core/version.h>

namespace vexo
{
namespace dava
{

/// The name under which a host asks a plug-in for the component-model version.
constexpr const tChar* g_strDavaVersionName = "vexo::dava";

/// Component-model version 3.1.0.0; the record lives as long as the module.
inline const vexo_util::tVersion* get_dava_version_information() noexcept
{
    static constexpr vexo_util::tVersion s_sVersion = {3, 1, 0, 0};
    return &s_sVersion;
}

} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_DAVA_VERSION_H
