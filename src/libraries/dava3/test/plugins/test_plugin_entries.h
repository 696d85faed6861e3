// Single entry points for the broken test plug-ins, so that each of them
// leaves out or bends exactly one part of the handshake. The macros use
// <vexo_dava/plugin.h> and <vexo_dava/plugin_entry.h> where they refer to
// them; a plug-in that declares its entry points differently includes
// neither.
#ifndef VEXO_DAVA_TEST_PLUGINS_TEST_PLUGIN_ENTRIES_H
#define VEXO_DAVA_TEST_PLUGINS_TEST_PLUGIN_ENTRIES_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

/// The plug-in definition of a plug-in object without classes.
#define TEST_PLUGIN_BARE_DEFINITION(s_label)                                                       \
    ::vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =             \
        [](::vexo::dava::ant::iobject_ptr<::vexo::dava::ant::IPlugin>& o_pPlugin) -> tResult {     \
        return o_pPlugin.Reset(                                                                    \
            ::vexo::dava::ant::plugin_initializer<::vexo::dava::ant::cPlugin>::Get(s_label));      \
    };                                                                                             \
    ::vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization

/// A version entry point that answers "vexo::dava" with the given numbers.
#define TEST_PLUGIN_VERSION_ENTRY(n_major, n_minor)                                                \
    extern "C" VEXO_EXPORT tInt32 DAVA_GetVersion3(const tChar* i_strName, tInt32* o_pMajor,       \
                                                   tInt32* o_pMinor, tInt32* o_pPatch)             \
    {                                                                                              \
        if (i_strName == nullptr ||                                                                \
            !vexo_util::cStringUtil::IsEqual(i_strName, "vexo::dava",                              \
                                             vexo_util::cStringUtil::InvalidPos))                  \
        {                                                                                          \
            return ERR_NOT_FOUND.error_code;                                                       \
        }                                                                                          \
        *o_pMajor = (n_major);                                                                     \
        *o_pMinor = (n_minor);                                                                     \
        *o_pPatch = 0;                                                                             \
        return 0;                                                                                  \
    }                                                                                              \
    static_assert(true, "")

/// The load and unload entry points over the plug-in definition.
#define TEST_PLUGIN_LOAD_AND_UNLOAD_ENTRIES()                                                      \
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

#endif // VEXO_DAVA_TEST_PLUGINS_TEST_PLUGIN_ENTRIES_H
