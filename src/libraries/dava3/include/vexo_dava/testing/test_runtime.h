// Steps for unit tests of plug-ins: find a plug-in in the test bench's
// plug-in folders, load it into the runtime, create and register a service
// from it, and tear everything down again:
//
//     vexo::dava::testing::ant::load_service("vexo_kernel.vexoplugin", "kernel.service.vexo.cid",
//                                            "kernel", 1);
//     ...
//     vexo::dava::testing::ant::clean_up();
//
// Every step is checked and reported to the test bench (test_bench_intf.h),
// passed or failed; a failed check throws the text "test failed" (a plain
// const char*), which ends the test. Nothing is undone on a failure. The
// process's runtime is _runtime unless a function takes one.
#ifndef VEXO_DAVA_TESTING_TEST_RUNTIME_H
#define VEXO_DAVA_TESTING_TEST_RUNTIME_H

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/testing/test_bench_intf.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace testing
{
namespace ant
{

/// The path of @p name in the first plug-in folder that holds it, with
/// native slashes; each candidate is printed.
vexo_util::cFilename find_plugin(const vexo_util::cString& name);

/// Finds the plug-in and registers it with @p runtime at @p level.
vexo_util::cFilename load_plugin(const vexo_util::cString& name, tInt8 level,
                                 dava::ant::IRuntime& runtime);
vexo_util::cFilename load_plugin(const vexo_util::cString& name, tInt8 level);
/// At the runtime's current run level.
vexo_util::cFilename load_plugin(const vexo_util::cString& name);

/**
 * Registers the plug-in at @p ePluginLevel (one already loaded is taken as
 * it is), creates an object of @p strClassId and registers it under
 * @p strObjectId at @p eServiceLevel.
 */
tVoid load_service(const vexo_util::cString& strPluginName, const vexo_util::cString& strClassId,
                   const vexo_util::cString& strObjectId, tInt8 ePluginLevel, tInt8 eServiceLevel);
/// With the plug-in level RL_Internal.
tVoid load_service(const vexo_util::cString& strPluginName, const vexo_util::cString& strClassId,
                   const vexo_util::cString& strObjectId, tInt8 eServiceLevel);

/// Shuts the runtime down, unregisters every object and every plug-in.
tVoid clean_up();

} // namespace ant
} // namespace testing
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_TESTING_TEST_RUNTIME_H
