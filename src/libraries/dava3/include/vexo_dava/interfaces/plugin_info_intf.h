// What the runtime hands out for every registered plug-in: the way to its
// IPlugin, whether it still describes a live plug-in, and (newer version)
// the URL it was loaded from.
#ifndef VEXO_DAVA_INTERFACES_PLUGIN_INFO_INTF_H
#define VEXO_DAVA_INTERFACES_PLUGIN_INFO_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class IPlugin;

class IPluginInfo : public IObject
{
public:
    VEXO_DAVA_IID(IPluginInfo, "plugininfo.ant.dava.vexo.iid");

    /// Never null: without a live plug-in the safe plug-in, whose operations
    /// change nothing.
    virtual IPlugin* GetPlugin() const = 0;
    virtual tBool IsValid() const = 0;

protected:
    ~IPluginInfo() = default;
};

} // namespace ant

namespace hollow
{

class IPluginInfo : public ant::IPluginInfo
{
public:
    VEXO_DAVA_IID(IPluginInfo, "plugininfo.hollow.dava.vexo.iid");

    /// Valid as long as the information object lives.
    virtual const tChar* GetUrl() const = 0;

protected:
    ~IPluginInfo() = default;
};

} // namespace hollow
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_PLUGIN_INFO_INTF_H
