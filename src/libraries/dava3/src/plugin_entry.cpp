/*
 * Does the work behind a plug-in library's entry points: version query, loading, unloading and
 * profiler setup. load_plugin stores the runtime, then lets the initialization function fill
 * g_pPlugin; unload_plugin runs the deinitialization function and clears both. Results leave as
 * plain integer codes, and exceptions from the two functions are caught here.
 */
#include <vexo_dava/plugin_entry.h>

#include <vexo_dava/exceptions.h>
#include <vexo_profiler/profiler.h>
#include <vexo_util/core/string_util.h>

// Set by load_plugin before the plug-in's initialization runs and null again after unload_plugin.
vexo::dava::ant::IRuntime* _runtime = nullptr;

namespace vexo
{
namespace dava
{
namespace ant
{

// The plug-in's own reference to its plug-in object.
object_ptr<IPlugin> g_pPlugin;

tResult get_plugin(iobject_ptr<IPlugin>& o_pPlugin)
{
    // True before a successful load and again after unloading.
    if (!g_pPlugin)
    {
        return ERR_NOT_INITIALIZED;
    }
    return o_pPlugin.Reset(g_pPlugin);
}

namespace detail
{

tInt32 get_dava_version(const tChar* i_strName, tInt32* o_pMajor, tInt32* o_pMinor,
                        tInt32* o_pPatch)
{
    // The name is checked before the output pointers, so an unknown name gives ERR_NOT_FOUND even
    // when those are null.
    if (i_strName == nullptr ||
        !vexo_util::cStringUtil::IsEqual(i_strName, g_strDavaVersionName,
                                         vexo_util::cStringUtil::InvalidPos))
    {
        return ERR_NOT_FOUND.error_code;
    }
    if (o_pMajor == nullptr || o_pMinor == nullptr || o_pPatch == nullptr)
    {
        return ERR_POINTER.error_code;
    }
    const vexo_util::tVersion& sVersion = *get_dava_version_information();
    *o_pMajor = static_cast<tInt32>(sVersion.m_ui32MajorVersion);
    *o_pMinor = static_cast<tInt32>(sVersion.m_ui32MinorVersion);
    *o_pPatch = static_cast<tInt32>(sVersion.m_ui32PatchVersion);
    return ERR_NOERROR.error_code;
}

// The major version must match exactly and the patch number is ignored. If this library's major
// version is 3, a host passing 3.1 or 3.9 is accepted, while 3.0 and 2.5 are refused.
tInt32 load_plugin(IRuntime* i_pRuntime, tInt32 i_nMajor, tInt32 i_nMinor, tInt32,
                   IPlugin** o_ppPlugin, tVoid* i_pHandle,
                   const tPluginInitialization& i_fnInitialization)
{
    // Any minor above 0 is accepted: the host refuses the ones it cannot handle.
    if (i_nMajor != static_cast<tInt32>(get_dava_version_information()->m_ui32MajorVersion) ||
        i_nMinor == 0)
    {
        return ERR_INVALID_VERSION.error_code;
    }
    // Stored first so that code run by the initialization function already finds the runtime.
    _runtime = i_pRuntime;
    if (!i_fnInitialization)
    {
        return ERR_NOT_INITIALIZED.error_code;
    }
    tResult oResult;
    try
    {
        oResult = i_fnInitialization(g_pPlugin);
    }
    catch (...)
    {
        // Nothing may be thrown across the C border.
        oResult = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    if (oResult.IsFailed())
    {
        // Only the number is returned; the description and location in oResult end with this call.
        return oResult.GetErrorCode().value;
    }
    // The initialization function can report success without having set a plug-in.
    if (!g_pPlugin)
    {
        return ERR_NO_CLASS.error_code;
    }
    g_pPlugin->SetHandle(i_pHandle);
    if (o_ppPlugin == nullptr)
    {
        return ERR_POINTER.error_code;
    }
    *o_ppPlugin = g_pPlugin.Get();
    return ERR_NOERROR.error_code;
}

tInt32 unload_plugin(const tPluginDeinitialization& i_fnDeinitialization)
{
    if (i_fnDeinitialization)
    {
        try
        {
            i_fnDeinitialization();
        }
        catch (...)
        {
            // Unloading has no failure; the plug-in goes all the same.
        }
    }
    // The plug-in goes before the runtime pointer is cleared, so code that runs as it is destroyed
    // can still use _runtime.
    g_pPlugin.Reset();
    _runtime = nullptr;
    return ERR_NOERROR.error_code;
}

tVoid set_profiler_instance(profiler::ProfileManager* i_pInstance)
{
    profiler::setProfileManagerInstance(i_pInstance);
}

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo
