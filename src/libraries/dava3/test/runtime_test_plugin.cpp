// Plug-ins that fail the runtime's loading at the steps the common test
// plug-ins leave out; RUNTIME_TEST_PLUGIN_KIND (set by the build) picks one:
//   1  DAVA_GetVersion3 refuses the name "vexo::dava";
//   2  version 3.1, but no load entry point at all;
//   3  a complete plug-in whose initialisation fails;
//   4  a complete plug-in whose class factory cannot be had;
//   5  a complete plug-in without classes.
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#if RUNTIME_TEST_PLUGIN_KIND == 1 || RUNTIME_TEST_PLUGIN_KIND == 2

extern "C" VEXO_EXPORT tInt32 DAVA_GetVersion3(const tChar*, tInt32* o_pMajor, tInt32* o_pMinor,
                                               tInt32* o_pPatch)
{
#if RUNTIME_TEST_PLUGIN_KIND == 1
    (void)o_pMajor;
    (void)o_pMinor;
    (void)o_pPatch;
    return ERR_NOT_FOUND.error_code;
#else
    *o_pMajor = 3;
    *o_pMinor = 1;
    *o_pPatch = 0;
    return 0;
#endif
}

extern "C" VEXO_EXPORT tInt32 DAVA_UnloadPlugin3()
{
    return 0;
}

#else

#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>

namespace
{

class cTestPlugin : public vexo::dava::ant::cPlugin
{
public:
    cTestPlugin() : cPlugin("VEXO Runtime Test Plugin")
    {
    }

#if RUNTIME_TEST_PLUGIN_KIND == 5
    // A bare plug-in object: no factory, no classes.
#elif RUNTIME_TEST_PLUGIN_KIND == 3
    tResult Initialize() override
    {
        // A description made in this library: it must stay readable after
        // the library is gone.
        return tResult(ERR_DEVICE_NOT_READY, "the test device is not ready", 4711,
                       "runtime_test_plugin.cpp", "Initialize");
    }
#else
    tResult GetClassFactory(
        vexo::dava::ant::iobject_ptr<const vexo::dava::ant::IClassFactory>&) const override
    {
        return tResult(ERR_FAILED, "the factory is broken", 4712, "runtime_test_plugin.cpp",
                       "GetClassFactory");
    }
#endif
};

} // namespace

vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =
    [](vexo::dava::ant::iobject_ptr<vexo::dava::ant::IPlugin>& o_pPlugin) -> tResult {
    return o_pPlugin.Reset(vexo::dava::ant::plugin_initializer<cTestPlugin>::Get());
};
vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization;

VEXO_DAVA_PLUGIN_ENTRY_POINTS();

#endif
