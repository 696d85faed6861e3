#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <vexo_file/plugin.h>
#include <vexo_file/standard_objects.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace vexo_file_compatibility
{

vexo_file::Objects& get_static_standard_objects()
{
    // The set becomes current as it is made; the initializer then finds it
    // and adds the standard objects at once. Both live as long as the
    // library.
    static vexo_file::Objects s_oObjects;
    static const vexo_file::PluginInitializer s_oInitializer(&vexo_file::add_standard_objects);
    return vexo_file::getObjects();
}

namespace detail
{

bool find_file_support(dava::ant::object_ptr<services::devil::IVEXOFileSupport>& o_pSupport)
{
    if (_runtime == nullptr)
    {
        return false;
    }
    return _runtime->GetObject(o_pSupport).IsOk() && o_pSupport;
}

} // namespace detail

} // namespace vexo_file_compatibility
} // namespace vexo
