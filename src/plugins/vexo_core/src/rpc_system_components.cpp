/*
 * Describes the runtime's plug-ins as XML text. get_components fetches the list and passes each
 * entry to write_plugin, which calls the helpers for class ids and versions. They all write to one
 * stream, so the order of the calls is the order of the elements. Strings from the plug-ins go
 * through xml_escape, while version numbers are written directly.
 */
#include <vexocore/rpc_system_status.h>

#include "xml_text.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/log.h>

#include <sstream>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using detail::xml_escape;

// A plug-in without a class factory gets no class_ids element at all. If the factory is there but
// GetClasses fails, the element is written empty.
tVoid write_class_ids(const dava::ant::IPlugin& i_oPlugin, std::ostream& o_oText)
{
    dava::ant::object_ptr<const dava::ant::IClassFactory> pFactory;
    if (i_oPlugin.GetClassFactory(pFactory).IsFailed() || !pFactory)
    {
        return;
    }
    o_oText << " <class_ids>\n";
    dava::ant::object_enum<const dava::ant::IClassInfo> lstClasses;
    if (pFactory->GetClasses(lstClasses).IsOk())
    {
        for (const dava::ant::object_ptr<const dava::ant::IClassInfo>& pClass : lstClasses)
        {
            if (pClass)
            {
                o_oText << "\t<class_id>" << xml_escape(pClass->GetCID()) << "</class_id>\n";
            }
        }
    }
    o_oText << " </class_ids>\n";
}

tVoid write_versions(const dava::ant::IPlugin& i_oPlugin, std::ostream& o_oText)
{
    o_oText << " <versions>\n";
    for (const dava::ant::tNamedVersion& sVersion : i_oPlugin.GetVersions())
    {
        o_oText << "\t<version>\n"
                << "\t <name>" << xml_escape(sVersion.m_strName) << "</name>\n"
                << "\t <major>" << sVersion.m_sVersion.m_ui32MajorVersion << "</major>\n"
                << "\t <minor>" << sVersion.m_sVersion.m_ui32MinorVersion << "</minor>\n"
                << "\t <patch>" << sVersion.m_sVersion.m_ui32PatchVersion << "</patch>\n"
                << "\t <tweak>" << sVersion.m_sVersion.m_ui32TweakVersion << "</tweak>\n"
                << "\t</version>\n";
    }
    o_oText << " </versions>\n";
}

/// Nothing for an information object without its plug-in.
tVoid write_plugin(const dava::ant::IPluginInfo& i_oInfo, std::ostream& o_oText)
{
    const dava::ant::IPlugin* pPlugin = i_oInfo.GetPlugin();
    if (pPlugin == nullptr)
    {
        return;
    }
    o_oText << "<plugin>\n"
            << " <name>" << xml_escape(pPlugin->GetLabel()) << "</name>\n";
    write_class_ids(*pPlugin, o_oText);
    write_versions(*pPlugin, o_oText);
    // The URL comes from a second interface that the information object may lack. The cast then
    // gives null, and both url and build_type are left out, although the build type is read from
    // the plug-in itself.
    const dava::hollow::IPluginInfo* pUrlInfo =
        dava::ant::dava_cast<const dava::hollow::IPluginInfo*>(&i_oInfo);
    if (pUrlInfo != nullptr)
    {
        o_oText << " <url>" << xml_escape(pUrlInfo->GetUrl()) << "</url>\n"
                << " <build_type>" << (pPlugin->GetBuildType() != 0 ? "Debug" : "Release")
                << "</build_type>\n";
    }
    o_oText << "</plugin>\n";
}

} // namespace

// An empty string means failure, which is also logged. A runtime without plug-ins still gives the
// components element with nothing in it, so a caller can tell the two apart.
std::string get_components()
{
    dava::ant::object_enum<const dava::ant::IPluginInfo> lstPlugins;
    // The null test comes first, so GetPlugins is not called without a runtime.
    if (_runtime == nullptr || _runtime->GetPlugins(lstPlugins).IsFailed())
    {
        vexo_util::log::add_entry(vexo_util::log::Error,
                                  "Failed getting object reference to registered plugins list",
                                  __FILE__);
        return std::string();
    }
    std::ostringstream oText;
    oText << "<components>\n";
    for (const dava::ant::object_ptr<const dava::ant::IPluginInfo>& pInfo : lstPlugins)
    {
        if (pInfo)
        {
            write_plugin(*pInfo, oText);
        }
    }
    oText << "</components>\n";
    return oText.str();
}

} // namespace ant
} // namespace services
} // namespace vexo
