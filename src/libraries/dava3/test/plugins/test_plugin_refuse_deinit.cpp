// A plug-in with one class whose plug-in object refuses to be
// deinitialised (ERR_CANCELED) for as long as it is alive.
#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>

namespace
{

class cRefusingClass : public vexo::dava::catwo::object<>
{
public:
    VEXO_DAVA_CLASS_INFO(cRefusingClass, "test_refusing.test.vexo.cid", "VEXO Test Refusing Class");
};

class cRefusingPlugin
    : public vexo::dava::ant::plugin_template<vexo::base::ant::vexo_version_default, cRefusingClass>
{
public:
    cRefusingPlugin()
        : vexo::dava::ant::plugin_template<vexo::base::ant::vexo_version_default, cRefusingClass>(
              "VEXO Test Refuse Deinit Plugin")
    {
    }

    tResult Deinitialize() override
    {
        return ERR_CANCELED;
    }
};

} // namespace

vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =
    [](vexo::dava::ant::iobject_ptr<vexo::dava::ant::IPlugin>& o_pPlugin) -> tResult {
    return o_pPlugin.Reset(vexo::dava::ant::plugin_initializer<cRefusingPlugin>::Get());
};
vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization;

VEXO_DAVA_PLUGIN_ENTRY_POINTS();
VEXO_PLUGIN_PROFILER_ENTRY_POINT();
