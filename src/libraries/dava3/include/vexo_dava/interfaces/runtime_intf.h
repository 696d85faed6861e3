// The runtime as plug-ins and programs see it: the registries of named
// objects, classes, plug-ins and hooks, CreateInstance and the run level.
// Plug-ins receive it as IRuntime* when they are loaded. Every slot below is
// called across deliverable borders: the order must never change.
#ifndef VEXO_DAVA_INTERFACES_RUNTIME_INTF_H
#define VEXO_DAVA_INTERFACES_RUNTIME_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>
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

class IClassFactory;
class IClassInfo;

/**
 * A callback that follows the runtime. It is registered by reference: the
 * runtime neither owns nor releases it, so its owner unregisters it before
 * it goes.
 */
class IRuntimeHook
{
public:
    /// What one call is about; filled by the runtime for each call.
    struct tHookInfo
    {
        /// Which event: 0 to 21.
        tInt32 idHook;
        tUInt32 ui32Param1;
        tUInt32 ui32Param2;
        /// A C string or null, meaning per hook.
        tVoid* pvData;
        /// Size belonging to pvData; the runtime always passes 0.
        tInt64 szData;
    };

    /// A failure ends the calls for this event; whether it matters is up to
    /// the event.
    virtual tResult RuntimeHook(const tHookInfo& i_sHookInfo,
                                const iobject_ptr<IObject>& i_pObject) = 0;

protected:
    ~IRuntimeHook() = default;
};

class IRuntime : public IObject
{
public:
    VEXO_DAVA_IID(IRuntime, "runtime.ant.dava.vexo.iid");

    /// The levels every runtime has; those in between are the concrete
    /// runtime's.
    enum tRunLevel : tInt8
    {
        RL_Shutdown = 0,
        /// Never entered: what is registered for it lives until the runtime
        /// is destroyed.
        RL_Internal = 99
    };

    /// Hands a run-level change to the main thread.
    virtual tResult SetRunLevel(tInt8 i_nRunLevel, tBool i_bSynchronous) = 0;
    virtual tInt8 GetRunLevel() const = 0;

    /// Registers the factory and every class it lists.
    virtual tResult RegisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory,
                                         tUInt32 i_ui32Flags) = 0;
    virtual tResult UnregisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory) = 0;
    virtual tResult GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const = 0;
    virtual tResult GetClassFactories(iobject_enum<const IClassFactory>& o_oFactories) const = 0;

    /// Names are unique and compared case-sensitively; at most 511
    /// characters are kept.
    virtual tResult RegisterObject(const iobject_ptr<IObject>& i_pObject,
                                   const tChar* i_strName,
                                   tInt8 i_nRunLevel,
                                   tUInt32 i_ui32Flags) = 0;
    virtual tResult UnregisterObject(const iobject_ptr<IObject>& i_pObject,
                                     const tChar* i_strName) = 0;
    virtual tResult GetObjects(iobject_enum<IObject>& o_oObjects) const = 0;

    /// Loads the plug-in file and registers its classes; URLs are unique
    /// ignoring letter case. An empty @p o_pPluginInfo receives the plug-in's
    /// information object.
    virtual tResult RegisterPlugin(const tChar* i_strUrl,
                                   tInt8 i_nRunLevel,
                                   iobject_ptr<IPluginInfo>& o_pPluginInfo,
                                   tUInt32 i_ui32Flags) = 0;
    virtual tResult UnregisterPlugin(const iobject_ptr<IPluginInfo>& i_pPluginInfo,
                                     tUInt32 i_ui32Flags) = 0;
    virtual tResult UnregisterAllPlugins(tInt8 i_nRunLevel, tUInt32 i_ui32Flags) = 0;
    virtual tResult GetPlugins(iobject_enum<const IPluginInfo>& o_oPlugins) const = 0;

    virtual tResult RegisterHook(IRuntimeHook& i_oHook) = 0;
    /// Once this returns, no call of the hook runs on another thread and
    /// none begins: the hook may be freed.
    virtual tResult UnregisterHook(IRuntimeHook& i_oHook) = 0;

    /// The object registered under @p i_strName, if @p o_pObject accepts it;
    /// without a name the first registered object that it accepts.
    virtual tResult GetObject(iobject_ptr<IObject>& o_pObject, const tChar* i_strName) const = 0;
    virtual tResult GetObject(iobject_ptr<IObject>& o_pObject) const = 0;

    /// A new object of a registered class; it is not registered.
    virtual tResult CreateInstance(const tChar* i_strCID,
                                   iobject_ptr<IObject>& o_pObject,
                                   const tChar* i_strName) const = 0;

protected:
    // Not virtual, no slot: a runtime is never deleted through this type.
    ~IRuntime() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_RUNTIME_INTF_H
