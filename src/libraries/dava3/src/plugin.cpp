/*
 * Supplies the default behaviour of a plug-in object: its label, version, build type, handle and
 * state. SetState drives Initialize and Deinitialize, which simply succeed here, and SetLogger
 * redirects log entries to a given logger.
 */
#include <vexo_dava/plugin.h>

#include <vexo_dava/dava_version.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace dava
{
namespace ant
{

iterator_adapter<const tNamedVersion, pointer_iterator> plugin_version_default::GetVersions()
{
    // Static because the returned iterators point at it after the call; one past its address
    // serves as the end of a one-element range.
    static const tNamedVersion s_sVersion = {g_strDavaVersionName, *get_dava_version_information()};
    return iterator_adapter<const tNamedVersion, pointer_iterator>::create(&s_sVersion,
                                                                          &s_sVersion + 1);
}

cPlugin::cPlugin(const tChar* i_strLabel) : m_strLabel(i_strLabel), m_pHandle(nullptr)
{
}

cPlugin::~cPlugin()
{
    // Parts of a derived class are already destroyed here, so its own Deinitialize is not reached
    // from this call.
    SetState(Deinitialized);
}

const tChar* cPlugin::GetLabel() const
{
    return m_strLabel.GetPtr();
}

iterator_adapter<const tNamedVersion, pointer_iterator> cPlugin::GetVersions() const
{
    return plugin_version_default::GetVersions();
}

tInt32 cPlugin::GetBuildType() const
{
    // Fixed when this library is compiled, whatever the plug-in's own build.
#ifdef NDEBUG
    return 0;
#else
    return 1;
#endif
}

tResult cPlugin::SetState(tPluginState i_eState)
{
    // Pairs each target state with a direction and a method: Initialize for the way up,
    // Deinitialize for the way down.
    return ChangeLevel<handler<Initialized, Inc, &cPlugin::Initialize>,
                       handler<Deinitialized, Dec, &cPlugin::Deinitialize>>(i_eState);
}

IPlugin::tPluginState cPlugin::GetState() const
{
    return GetLevel();
}

tResult cPlugin::GetClassFactory(iobject_ptr<const IClassFactory>&) const
{
    return ERR_NOT_SUPPORTED;
}

tVoid cPlugin::SetHandle(tVoid* i_pHandle)
{
    m_pHandle = i_pHandle;
}

tVoid* cPlugin::GetHandle() const
{
    return m_pHandle;
}

tResult cPlugin::Initialize()
{
    return ERR_NOERROR;
}

tResult cPlugin::Deinitialize()
{
    return ERR_NOERROR;
}

tVoid cPlugin::SetLogger(ILogger* i_pLogger)
{
    if (i_pLogger == nullptr)
    {
        // Null restores the default logger.
        vexo_util::log::set_logger(&vexo_util::log::default_logger);
        return;
    }
    // The lambda captures the bare pointer, so the logger must stay alive until another SetLogger
    // call replaces it.
    vexo_util::log::set_logger(
        [i_pLogger](const vexo_util::log::tLogEntry& i_sEntry) { i_pLogger->AddEntry(i_sEntry); });
}

} // namespace ant
} // namespace dava
} // namespace vexo
