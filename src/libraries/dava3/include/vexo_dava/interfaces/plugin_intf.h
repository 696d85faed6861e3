// The plug-in object's interfaces. The runtime reaches every plug-in through
// IPlugin only and hands it its logger through IPluginLogging; the slot
// orders are part of the handshake between host and plug-in and must never
// change.
#ifndef VEXO_DAVA_INTERFACES_PLUGIN_INTF_H
#define VEXO_DAVA_INTERFACES_PLUGIN_INTF_H

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/// A plug-in's one plug-in object. IPlugin is the object's first base, so
/// its IPlugin pointer is also an IObject pointer of the object.
class IPlugin : public IObject
{
public:
    VEXO_DAVA_IID(IPlugin, "plugin.ant.dava.vexo.iid");

    enum tPluginState : tInt32
    {
        Deinitialized = 0,
        Initialized = 1
    };

    virtual const tChar* GetLabel() const = 0;
    virtual iterator_adapter<const tNamedVersion, pointer_iterator> GetVersions() const = 0;
    /// 0 for a release build of the component-model library, else non-zero.
    virtual tInt32 GetBuildType() const = 0;
    /// Runs the plug-in's initialisation or deinitialisation.
    virtual tResult SetState(tPluginState i_eState) = 0;
    virtual tPluginState GetState() const = 0;
    virtual tResult GetClassFactory(iobject_ptr<const IClassFactory>& o_pFactory) const = 0;
    /// The handle of the loaded library; opaque to the plug-in.
    virtual tVoid SetHandle(tVoid* i_pHandle) = 0;
    virtual tVoid* GetHandle() const = 0;

protected:
    ~IPlugin() = default;
};

/// The sink of a host's log entries. The entry's texts are valid during the
/// call only.
class ILogger
{
public:
    virtual tVoid AddEntry(const vexo_util::log::tLogEntry& i_sEntry) = 0;

protected:
    ~ILogger() = default;
};

class IPluginLogging : public IObject
{
public:
    VEXO_DAVA_IID(IPluginLogging, "plugin_logging.ant.dava.vexo.iid");

    /**
     * Sends every later log entry of the plug-in to @p i_pLogger; null
     * returns to the default log line. The plug-in keeps the plain pointer:
     * the logger must live until another one is set or the plug-in is gone.
     */
    virtual tVoid SetLogger(ILogger* i_pLogger) = 0;

protected:
    ~IPluginLogging() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_PLUGIN_INTF_H
