// A plug-in observer that writes an info line (level 30) for every class it
// is told of:
//
//     "Inspected plugin can create objects with <CID: x.cid> <CLabel: X>"
#ifndef VEXO_DAVA_PLUGIN_OBSERVER_H
#define VEXO_DAVA_PLUGIN_OBSERVER_H

#include <vexo_dava/interfaces/plugin_observer_intf.h>
#include <vexo_dava/object.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class cPluginObserver : public catwo::object<IPluginObserver>
{
public:
    /// The object is not used; always ERR_NOERROR.
    tResult Notify(const iobject_ptr<IObject>& object, const IClassInfo& class_info) override;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_PLUGIN_OBSERVER_H
