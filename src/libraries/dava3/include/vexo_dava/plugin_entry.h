// The C entry points of a plug-in and the module state behind them.
//
// A plug-in defines its plug-in object and gets its entry points with one
// line at global scope in one of its source files:
//
//     #include <vexobase/vexo_base_version.h>
//     #include <vexo_dava/plugin_entry.h>
//
//     VEXO_PLUGIN("VEXO Kernel Service Plugin", cKernel);
//
// VEXO_PLUGIN takes vexo_version_default of the base library as the version
// provider; VEXO_PLUGIN_VERSION names another one. The class list may be
// left out: VEXO_PLUGIN("VEXO Empty Plugin") gives a plug-in whose class
// factory offers no class. Both export
// DAVA_GetVersion3, DAVA_LoadPlugin3, DAVA_UnloadPlugin3 and
// vexoEasySetProfilerInstance; a plug-in without profiling code uses
// VEXO_PLUGIN_DEFINITION, which leaves out the last one.
//
// The entry points must be defined in the plug-in's own code: the static
// libraries a plug-in links export nothing. Every module (plug-in or program)
// has its own copy of the state below.
#ifndef VEXO_DAVA_PLUGIN_ENTRY_H
#define VEXO_DAVA_PLUGIN_ENTRY_H

#include <vexo_dava/dava_version.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin.h>
#include <vexo_profiler/profile_manager.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <utility>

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

/**
 * The runtime of this module: in a plug-in the one that loaded it (null
 * before DAVA_LoadPlugin3 and after DAVA_UnloadPlugin3), in a program the
 * one its launcher made. Set on one thread, read on any while it is set.
 */
extern vexo::dava::ant::IRuntime* _runtime;

namespace vexo
{
namespace dava
{
namespace ant
{

/// Creates the plug-in object and sets the given pointer to it.
typedef std::function<tResult(iobject_ptr<IPlugin>&)> tPluginInitialization;
/// Runs when the plug-in is unloaded; may be empty.
typedef std::function<tVoid()> tPluginDeinitialization;

/// Defined by the plug-in definition (VEXO_PLUGIN and its forms).
extern tPluginInitialization _plugin_initialization;
extern tPluginDeinitialization _plugin_deinitialization;

/// This module's plug-in object; ERR_NOT_INITIALIZED while it is not loaded.
tResult get_plugin(iobject_ptr<IPlugin>& o_pPlugin);

/// Creates the plug-in object of class @p PluginClass.
template <typename PluginClass>
struct plugin_initializer
{
    template <typename... Args>
    static object_ptr<IPlugin> Get(Args&&... i_oArgs)
    {
        return make_object_ptr<PluginClass>(std::forward<Args>(i_oArgs)...);
    }
};

namespace detail
{

// What the entry points do; they pass the plug-in definition's functions.
tInt32 get_dava_version(const tChar* i_strName, tInt32* o_pMajor, tInt32* o_pMinor,
                        tInt32* o_pPatch);
tInt32 load_plugin(IRuntime* i_pRuntime, tInt32 i_nMajor, tInt32 i_nMinor, tInt32 i_nPatch,
                   IPlugin** o_ppPlugin, tVoid* i_pHandle,
                   const tPluginInitialization& i_fnInitialization);
tInt32 unload_plugin(const tPluginDeinitialization& i_fnDeinitialization);
tVoid set_profiler_instance(profiler::ProfileManager* i_pInstance);

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo

extern "C"
{
/// 0 and 3, 1, 0 for "vexo::dava"; -20 (ERR_NOT_FOUND) for any other name.
VEXO_EXPORT tInt32 DAVA_GetVersion3(const tChar* i_strName, tInt32* o_pMajor, tInt32* o_pMinor,
                                    tInt32* o_pPatch);
/// Binds the plug-in to @p i_pRuntime and hands out its plug-in object
/// without a reference for the caller; 0 or a negative error code.
VEXO_EXPORT tInt32 DAVA_LoadPlugin3(vexo::dava::ant::IRuntime* i_pRuntime, tInt32 i_nMajor,
                                    tInt32 i_nMinor, tInt32 i_nPatch,
                                    vexo::dava::ant::IPlugin** o_ppPlugin, tVoid* i_pHandle);
/// Drops the plug-in's own reference to its object and forgets the runtime.
VEXO_EXPORT tInt32 DAVA_UnloadPlugin3();
/// Sends the plug-in's profiling to the host's manager.
VEXO_EXPORT tVoid vexoEasySetProfilerInstance(profiler::ProfileManager* i_pInstance);
}

/// The three component-model entry points over the plug-in definition's
/// functions.
#define VEXO_DAVA_PLUGIN_ENTRY_POINTS()                                                            \
    extern "C" VEXO_EXPORT tInt32 DAVA_GetVersion3(const tChar* i_strName, tInt32* o_pMajor,       \
                                                   tInt32* o_pMinor, tInt32* o_pPatch)             \
    {                                                                                              \
        return ::vexo::dava::ant::detail::get_dava_version(i_strName, o_pMajor, o_pMinor,          \
                                                           o_pPatch);                              \
    }                                                                                              \
    extern "C" VEXO_EXPORT tInt32 DAVA_LoadPlugin3(                                                \
        ::vexo::dava::ant::IRuntime* i_pRuntime, tInt32 i_nMajor, tInt32 i_nMinor,                 \
        tInt32 i_nPatch, ::vexo::dava::ant::IPlugin** o_ppPlugin, tVoid* i_pHandle)                \
    {                                                                                              \
        return ::vexo::dava::ant::detail::load_plugin(i_pRuntime, i_nMajor, i_nMinor, i_nPatch,    \
                                                      o_ppPlugin, i_pHandle,                       \
                                                      ::vexo::dava::ant::_plugin_initialization);  \
    }                                                                                              \
    extern "C" VEXO_EXPORT tInt32 DAVA_UnloadPlugin3()                                             \
    {                                                                                              \
        return ::vexo::dava::ant::detail::unload_plugin(                                           \
            ::vexo::dava::ant::_plugin_deinitialization);                                          \
    }                                                                                              \
    static_assert(true, "")

/// The profiler hand-over entry point.
#define VEXO_PLUGIN_PROFILER_ENTRY_POINT()                                                         \
    extern "C" VEXO_EXPORT tVoid vexoEasySetProfilerInstance(                                      \
        ::profiler::ProfileManager* i_pInstance)                                                   \
    {                                                                                              \
        ::vexo::dava::ant::detail::set_profiler_instance(i_pInstance);                             \
    }                                                                                              \
    static_assert(true, "")

/// The plug-in object plugin_template<s_version, classes...> labelled
/// @p s_label, and the three component-model entry points; the classes may
/// be none.
#define VEXO_PLUGIN_DEFINITION(s_label, s_version, ...)                                            \
    ::vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =             \
        [](::vexo::dava::ant::iobject_ptr<::vexo::dava::ant::IPlugin>& o_pPlugin) -> tResult {     \
        return o_pPlugin.Reset(                                                                    \
            ::vexo::dava::ant::plugin_initializer<                                                 \
                ::vexo::dava::ant::plugin_classes<__VA_ARGS__>::plugin<s_version>>::Get(s_label)); \
    };                                                                                             \
    ::vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization = []() {  \
    };                                                                                             \
    VEXO_DAVA_PLUGIN_ENTRY_POINTS()

/// A plug-in with the version provider @p s_version and the profiler
/// hand-over.
#define VEXO_PLUGIN_VERSION(s_label, s_version, ...)                                               \
    VEXO_PLUGIN_DEFINITION(s_label, s_version, __VA_ARGS__);                                       \
    VEXO_PLUGIN_PROFILER_ENTRY_POINT()

/// A plug-in of the framework: versions from vexo_version_default
/// (<vexobase/vexo_base_version.h>), and the profiler hand-over.
#define VEXO_PLUGIN(s_label, ...)                                                                  \
    VEXO_PLUGIN_VERSION(s_label, ::vexo::base::ant::vexo_version_default, __VA_ARGS__)

#endif // VEXO_DAVA_PLUGIN_ENTRY_H
