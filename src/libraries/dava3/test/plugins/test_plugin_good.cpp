// A plug-in as every plug-in of the framework is made: one class and the
// plug-in definition.
#include "test_plugin_probe_intf.h"

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_profiler/block.h>
#include <vexo_util/std/log.h>
#include <vexobase/vexo_base_version.h>

namespace
{

class cTestProbe : public vexo::dava::catwo::object<vexo_test::ITestPluginProbe>
{
public:
    VEXO_DAVA_CLASS_INFO(cTestProbe, "test_probe.test.vexo.cid", "VEXO Test Probe");

    vexo::dava::ant::IRuntime* GetRuntime() const override
    {
        return _runtime;
    }

    tResult GetOwnPlugin(
        vexo::dava::ant::iobject_ptr<vexo::dava::ant::IPlugin>& o_pPlugin) const override
    {
        return vexo::dava::ant::get_plugin(o_pPlugin);
    }

    tVoid Log(tUInt8 i_nLevel, const tChar* i_strMessage) const override
    {
        vexo_util::log::add_entry(i_nLevel, i_strMessage, "test_plugin_good.cpp(35)");
    }

    tVoid Profile() const override
    {
        VEXO_PROFILER_BLOCK("test_probe_block", 0xff112233);
    }
};

} // namespace

VEXO_PLUGIN("VEXO Test Plugin", cTestProbe);
