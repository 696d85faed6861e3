// What a test sees of the inside of a loaded test plug-in: its own module
// state, logging hook and profiler, reached through the plug-in's code.
#ifndef VEXO_DAVA_TEST_PLUGINS_TEST_PLUGIN_PROBE_INTF_H
#define VEXO_DAVA_TEST_PLUGINS_TEST_PLUGIN_PROBE_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{
class IRuntime;
} // namespace ant
} // namespace dava
} // namespace vexo

namespace vexo_test
{

class ITestPluginProbe : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ITestPluginProbe, "test_plugin_probe.ant.test.vexo.iid");

    /// The plug-in's _runtime.
    virtual vexo::dava::ant::IRuntime* GetRuntime() const = 0;
    /// get_plugin of the plug-in's module.
    virtual tResult GetOwnPlugin(vexo::dava::ant::iobject_ptr<vexo::dava::ant::IPlugin>& o_pPlugin) const = 0;
    /// A log entry through the plug-in's logging hook.
    virtual tVoid Log(tUInt8 i_nLevel, const tChar* i_strMessage) const = 0;
    /// One profiling block named "test_probe_block" through the plug-in's profiler.
    virtual tVoid Profile() const = 0;

protected:
    ~ITestPluginProbe() = default;
};

} // namespace vexo_test

#endif // VEXO_DAVA_TEST_PLUGINS_TEST_PLUGIN_PROBE_INTF_H
