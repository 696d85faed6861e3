// Told once per class that an inspected plug-in offers. Slot order after the
// IObject operations: Notify.
#ifndef VEXO_DAVA_INTERFACES_PLUGIN_OBSERVER_INTF_H
#define VEXO_DAVA_INTERFACES_PLUGIN_OBSERVER_INTF_H

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class IPluginObserver : public IObject
{
public:
    VEXO_DAVA_IID(IPluginObserver, "plugin_observer.ant.system.vexo.iid");

    /// @p object is an object of the class that @p class_info describes.
    virtual tResult Notify(const iobject_ptr<IObject>& object, const IClassInfo& class_info) = 0;

protected:
    ~IPluginObserver() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_PLUGIN_OBSERVER_INTF_H
