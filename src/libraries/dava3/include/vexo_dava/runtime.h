// The component runtime: one per host program. A program instantiates the
// template over its highest run level and supplies the run-level names:
//
//     class cMyRuntime : public vexo::dava::ant::detail::runtime<5> { ... };
//
// Every operation forwards to the private part, which holds all data behind
// one recursive lock; the public object itself holds nothing else.
#ifndef VEXO_DAVA_RUNTIME_H
#define VEXO_DAVA_RUNTIME_H

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/command_line.h>

#include <functional>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

class cRuntime : public catwo::object<IRuntime>
{
public:
    explicit cRuntime(tInt8 i_nMaxRunLevel);
    /// With the flag "do-not-unload-shared-libs" on @p i_oCommandLine,
    /// unloaded plug-ins keep their libraries mapped.
    cRuntime(tInt8 i_nMaxRunLevel, const vexo_util::cCommandLine& i_oCommandLine);

    cRuntime(const cRuntime&) = delete;
    cRuntime& operator=(const cRuntime&) = delete;

    tResult SetRunLevel(tInt8 i_nRunLevel, tBool i_bSynchronous) override;
    tInt8 GetRunLevel() const override;
    tResult RegisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory,
                                 tUInt32 i_ui32Flags) override;
    tResult UnregisterClassFactory(const iobject_ptr<const IClassFactory>& i_pFactory) override;
    tResult GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const override;
    tResult GetClassFactories(iobject_enum<const IClassFactory>& o_oFactories) const override;
    tResult RegisterObject(const iobject_ptr<IObject>& i_pObject,
                           const tChar* i_strName,
                           tInt8 i_nRunLevel,
                           tUInt32 i_ui32Flags) override;
    tResult UnregisterObject(const iobject_ptr<IObject>& i_pObject,
                             const tChar* i_strName) override;
    tResult GetObjects(iobject_enum<IObject>& o_oObjects) const override;
    tResult RegisterPlugin(const tChar* i_strUrl,
                           tInt8 i_nRunLevel,
                           iobject_ptr<IPluginInfo>& o_pPluginInfo,
                           tUInt32 i_ui32Flags) override;
    tResult UnregisterPlugin(const iobject_ptr<IPluginInfo>& i_pPluginInfo,
                             tUInt32 i_ui32Flags) override;
    tResult UnregisterAllPlugins(tInt8 i_nRunLevel, tUInt32 i_ui32Flags) override;
    tResult GetPlugins(iobject_enum<const IPluginInfo>& o_oPlugins) const override;
    tResult RegisterHook(IRuntimeHook& i_oHook) override;
    tResult UnregisterHook(IRuntimeHook& i_oHook) override;
    tResult GetObject(iobject_ptr<IObject>& o_pObject, const tChar* i_strName) const override;
    tResult GetObject(iobject_ptr<IObject>& o_pObject) const override;
    tResult CreateInstance(const tChar* i_strCID,
                           iobject_ptr<IObject>& o_pObject,
                           const tChar* i_strName) const override;

    /// Tears the registries down: objects, classes, then plug-ins.
    ~cRuntime() override;

    /// The name of a run level for log lines.
    virtual const tChar* GetRunLevelString(tInt8 i_nRunLevel) const = 0;

    /// Changes the run level at once; main thread only.
    virtual tResult ChangeRunLevel(tInt8 i_nRunLevel);

    /**
     * The main loop, on the main thread: raises the runtime to
     * @p i_nRunLevel, runs @p i_fnWork and then executes the changes other
     * threads queue until the runtime is back at level 0. When the first
     * raise fails, the runtime is lowered to 0 and that failure returned.
     */
    tResult Exec(tInt8 i_nRunLevel, const std::function<tVoid()>& i_fnWork);

private:
    class cRuntimePrivate;
    vexo_util::d_ptr<cRuntime, cRuntimePrivate> _d;
};

/// The runtime with @p MaxRunLevel as its highest run level and no run-level
/// names.
template <tInt8 MaxRunLevel>
class runtime : public cRuntime
{
public:
    runtime() : cRuntime(MaxRunLevel)
    {
    }

    explicit runtime(const vexo_util::cCommandLine& i_oCommandLine)
        : cRuntime(MaxRunLevel, i_oCommandLine)
    {
    }

    const tChar* GetRunLevelString(tInt8) const override
    {
        return "";
    }
};

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_RUNTIME_H
