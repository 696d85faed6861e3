// The per-platform libraries of a plug-in description, in both directions:
// written from the command line into the generated description, and loaded
// from an existing description before its plug-in is loaded.
//
//     add_platform_dependencies(*pRoot, "_debug", {"$(VEXO_DIR)/lib/libextra.so"});
//     tResult oResult = load_dependencies(pMergeRoot);
//
// Main thread only. Loaded libraries stay loaded for the life of the process.
#ifndef PLUGIN_DESCRIPTION_GENERATOR_PLATFORM_DEPENDENCIES_H
#define PLUGIN_DESCRIPTION_GENERATOR_PLATFORM_DEPENDENCIES_H

#include <vexoxmlbinding.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>

#include <memory>
#include <string>
#include <vector>

namespace plugin_description_generator
{

/// The name of the running platform, needed in every build type ("linux64"
/// on x86-64, "linux_aarch64" on 64-bit Arm).
vexo_util::cString platform_base_name();

/// Whether a platform dependency named @p strName applies here: the base
/// name or the base name with "_" and the build type, compared exactly.
tBool platform_applies(const std::string& strName);

/**
 * Appends one platform dependency named after the platform and
 * @p strSuffix ("", "_release" or "_debug") holding one library per text,
 * in order, written as given. An empty list adds nothing; an existing
 * element of the same name is never reused.
 */
tVoid add_platform_dependencies(vexo::model::IPlugindescriptionModel& oDescription,
                                const vexo_util::cString& strSuffix,
                                const std::vector<std::string>& vecLibraries);

/**
 * Loads the libraries of the platform dependencies that apply, in document
 * order. A URL has its macros resolved and, when relative, is taken from
 * the folder of the description (the root's URL, which names either the
 * description file or its plug-in file beside it; else the repository's).
 * @retval ERR_POINTER no description
 * @retval ERR_INVALID_FILE "Unable to load library <path>"; no further
 *         library is loaded
 */
tResult
load_dependencies(const std::shared_ptr<vexo::model::IPlugindescriptionModel>& pDescription);

} // namespace plugin_description_generator

#endif // PLUGIN_DESCRIPTION_GENERATOR_PLATFORM_DEPENDENCIES_H
