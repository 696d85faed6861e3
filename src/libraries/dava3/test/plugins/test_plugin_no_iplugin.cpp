// Answers version 3.1 and loads, but hands out an object without IPlugin.
#include "test_plugin_entries.h"

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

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

namespace
{

class cNotAPlugin : public vexo::dava::catwo::object<>
{
};

vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> g_pNotAPlugin;

} // namespace

TEST_PLUGIN_VERSION_ENTRY(3, 1);

// Declared as the host sees it: the object comes out as a plain IObject.
extern "C" VEXO_EXPORT tInt32 DAVA_LoadPlugin3(vexo::dava::ant::IRuntime*, tInt32, tInt32, tInt32,
                                               vexo::dava::ant::IObject** o_ppObject, tVoid*)
{
    g_pNotAPlugin = vexo::dava::ant::make_object_ptr<cNotAPlugin>();
    *o_ppObject = g_pNotAPlugin.Get();
    return 0;
}

extern "C" VEXO_EXPORT tInt32 DAVA_UnloadPlugin3()
{
    g_pNotAPlugin.Reset();
    return 0;
}
