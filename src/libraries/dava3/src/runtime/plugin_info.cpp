/*
 * Wraps a plug-in pointer so that callers can use it without a null check. Both cPluginInfo
 * classes hold the pointer atomically, and GetPlugin returns the shared cSafePlugin once it is
 * null; that object answers with empty values or ERR_NOT_INITIALIZED. The class in hollow also
 * keeps a URL and can drop its plug-in early.
 */
#include <vexo_dava/plugin_info.h>

#include <vexo_dava/plugin.h>

namespace vexo
{
namespace dava
{
namespace ant
{

cSafePlugin cSafePlugin::m_oSingleInst;

cSafePlugin& cSafePlugin::GetInstance()
{
    return m_oSingleInst;
}

const tChar* cSafePlugin::GetLabel() const
{
    return "";
}

iterator_adapter<const tNamedVersion, pointer_iterator> cSafePlugin::GetVersions() const
{
    return plugin_version_default::GetVersions();
}

tInt32 cSafePlugin::GetBuildType() const
{
    // Fixed at 1, whereas cPlugin::GetBuildType depends on NDEBUG.
    return 1;
}

tResult cSafePlugin::SetState(tPluginState)
{
    // Refuses every change, which agrees with GetState always reporting Deinitialized.
    return ERR_NOT_INITIALIZED;
}

IPlugin::tPluginState cSafePlugin::GetState() const
{
    return Deinitialized;
}

tResult cSafePlugin::GetClassFactory(iobject_ptr<const IClassFactory>&) const
{
    return ERR_NOT_INITIALIZED;
}

tVoid cSafePlugin::SetHandle(tVoid*)
{
}

tVoid* cSafePlugin::GetHandle() const
{
    return nullptr;
}

tResult cSafePlugin::SetRuntime(IRuntime&)
{
    return ERR_NOT_INITIALIZED;
}

cPluginInfo::cPluginInfo(IPlugin* i_pPlugin) : m_pPlugin(i_pPlugin)
{
}

IPlugin* cPluginInfo::GetPlugin() const
{
    // Loaded once into a local, so the pointer tested is the pointer returned even if another
    // thread stores null in between.
    IPlugin* pPlugin = m_pPlugin.load(std::memory_order_acquire);
    return pPlugin != nullptr ? pPlugin : &cSafePlugin::GetInstance();
}

tBool cPluginInfo::IsValid() const
{
    return m_pPlugin.load(std::memory_order_acquire) != nullptr;
}

cPluginInfo::~cPluginInfo()
{
    m_pPlugin.store(nullptr, std::memory_order_release);
}

} // namespace ant

namespace hollow
{

cPluginInfo::cPluginInfo(ant::IPlugin* i_pPlugin) : m_pPlugin(i_pPlugin)
{
}

cPluginInfo::cPluginInfo(ant::IPlugin* i_pPlugin, const tChar* i_strUrl)
    : m_pPlugin(i_pPlugin), m_strUrl(i_strUrl != nullptr ? i_strUrl : "")
{
}

ant::IPlugin* cPluginInfo::GetPlugin() const
{
    ant::IPlugin* pPlugin = m_pPlugin.load(std::memory_order_acquire);
    return pPlugin != nullptr ? pPlugin : &ant::cSafePlugin::GetInstance();
}

tBool cPluginInfo::IsValid() const
{
    return m_pPlugin.load(std::memory_order_acquire) != nullptr;
}

const tChar* cPluginInfo::GetUrl() const
{
    return m_strUrl.c_str();
}

cPluginInfo::~cPluginInfo()
{
    m_pPlugin.store(nullptr, std::memory_order_release);
}

// Afterwards IsValid is false and GetPlugin returns the cSafePlugin instance, while GetUrl still
// works. The plug-in itself is not released here.
tVoid cPluginInfo::ResetPlugin()
{
    m_pPlugin.store(nullptr, std::memory_order_release);
}

} // namespace hollow
} // namespace dava
} // namespace vexo
