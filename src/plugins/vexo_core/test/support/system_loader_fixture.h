// Stand-ins of the system loader tests: system files written from small
// records, sessions with their property files in a directory of their own,
// a runtime with the process's macro resolver, and the call log of the test
// services plug-in.
//
//     cSystemLoaderRuntime oRuntime;
//     oDir.Write("sys.vexosystem", SystemFileText(sSystem));
//     auto pInit = LoadSession(oDir.WriteSession("s.vexosession"));
//
// The runtime and the macros are process-wide: each case runs in a process
// of its own.
#ifndef VEXOCORE_TEST_SYSTEM_LOADER_FIXTURE_H
#define VEXOCORE_TEST_SYSTEM_LOADER_FIXTURE_H

#include "core_test_support.h"
#include "own_process.h"
#include "result_text.h"
#include "service_probe_intf.h"
#include "session_fixture.h"

#include <vexocore/system_loader.h>

#include <vexobase/macro_resolver.h>
#include <vexoceinit/model_init.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vexo_core_test
{

using vexo::model::test::cLogCapture;
using vexo::model::test::cSessionDir;
using vexo::model::test::tInclude;
using vexo_streaming_test::first_message;

struct tPlatformEntry
{
    std::string strName;
    std::vector<std::string> vecLibraries;
};

struct tServiceEntry
{
    std::string strClassId;
    std::string strObjectId;
    std::string strRunlevel = "system";
};

/// The parts of a system file; each list in document order.
struct tSystemFile
{
    /// name, value
    std::vector<std::pair<std::string, std::string>> vecVariables;
    std::vector<tPlatformEntry> vecPlatforms;
    std::vector<std::string> vecPlugins;
    std::vector<std::string> vecDebugPlugins;
    std::vector<tServiceEntry> vecServices;
};

/// @p strText with '&', '<' and '>' written as XML entities.
inline std::string XmlEscaped(const std::string& strText)
{
    std::string strEscaped;
    for (const char cChar : strText)
    {
        strEscaped += cChar == '&' ? "&amp;" : cChar == '<' ? "&lt;" : cChar == '>' ? "&gt;" : std::string(1, cChar);
    }
    return strEscaped;
}

inline std::string SystemFileText(const tSystemFile& sSystem)
{
    std::string strText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<system xmlns=\"vexo/xsd/system\">" +
                          vexo::model::test::FileVersion() + "<name>S</name><description/><environment>";
    for (const auto& oVariable : sSystem.vecVariables)
    {
        strText += vexo::model::test::Variable(oVariable.first, XmlEscaped(oVariable.second));
    }
    strText += "</environment><dependencies>";
    for (const tPlatformEntry& sPlatform : sSystem.vecPlatforms)
    {
        strText += "<platform><name>" + sPlatform.strName + "</name><libraries>";
        for (const std::string& strUrl : sPlatform.vecLibraries)
        {
            strText += "<library><url>" + strUrl + "</url></library>";
        }
        strText += "</libraries></platform>";
    }
    const auto fnPlugins = [](const std::vector<std::string>& vecUrls)
    {
        std::string strPlugins;
        for (const std::string& strUrl : vecUrls)
        {
            strPlugins += "<plugin><url>" + strUrl + "</url></plugin>";
        }
        return strPlugins;
    };
    strText += "</dependencies><plugins>" + fnPlugins(sSystem.vecPlugins) + "</plugins><debug_plugins>" +
               fnPlugins(sSystem.vecDebugPlugins) + "</debug_plugins><services>";
    for (const tServiceEntry& sService : sSystem.vecServices)
    {
        strText += "<service><classid>" + sService.strClassId + "</classid><objectid>" +
                   sService.strObjectId + "</objectid><runlevel>" + sService.strRunlevel +
                   "</runlevel></service>";
    }
    return strText + "</services></system>\n";
}

/// The property sets of a system's services: object identifier, properties.
typedef std::vector<std::pair<std::string, std::vector<tFileProperty>>> tServiceSets;

/**
 * Writes, below @p oDir, the session @p strSession (a path relative to the
 * directory) with its system file @p sSystem beside it, the system's
 * property file holding @p vecSets, an empty graph file and its property
 * file, and @p vecIncludes. @return the session file's path
 */
inline std::string WriteSession(const cSessionDir& oDir, const std::string& strSession,
                                const tSystemFile& sSystem, const tServiceSets& vecSets = {},
                                const std::vector<tInclude>& vecIncludes = {})
{
    const std::string strStem = strSession.substr(0, strSession.rfind('.'));
    const std::string strBase = strStem.substr(strStem.rfind('/') + 1);
    tServiceSets vecNamed;
    for (const auto& oSet : vecSets)
    {
        vecNamed.emplace_back("services/" + oSet.first, oSet.second);
    }
    oDir.Write(strStem + ".vexosystem", SystemFileText(sSystem));
    oDir.Write(strStem + "_system.vexoproperties", PropertyFileText(vecNamed));
    oDir.Write(strStem + ".vexograph", vexo::model::test::GraphText());
    oDir.Write(strStem + "_graph.vexoproperties", PropertyFileText({}));
    return oDir.Write(strSession,
                      vexo::model::test::SessionText(
                          strBase, {strBase + ".vexosystem", strBase + "_system.vexoproperties"},
                          {strBase + ".vexograph", strBase + "_graph.vexoproperties"}, vecIncludes));
}

/// The session file loaded into a model start-up object as the running session does.
inline std::shared_ptr<vexo::model::ant::cModelInit> LoadSession(const std::string& strSessionFile)
{
    auto pInit = std::make_shared<vexo::model::ant::cModelInit>(
        std::make_shared<vexo::model::cesettings::cCesettingsModelRepository>(), false);
    EXPECT_EQ(ERR_NOERROR, pInit->ConfigureReferenceGenerators(false));
    const tResult oResult = pInit->Load(strSessionFile.c_str(), true);
    EXPECT_TRUE(oResult.IsOk()) << (oResult.GetDescription() != nullptr ? oResult.GetDescription() : "");
    return pInit;
}

/// The test program's runtime with the macro resolver the launcher registers.
class cSystemLoaderRuntime
{
public:
    cSystemLoaderRuntime()
    {
        const vexo::dava::ant::object_ptr<vexo::services::ant::IMacroResolver> pResolver =
            vexo::dava::ant::make_object_ptr<vexo::base::ant::cVEXOMacroResolver>();
        EXPECT_EQ(ERR_NOERROR, m_oRuntime.AddObject(pResolver, "macro_resolver.system.vexo", 99));
        m_vecInitialPlugins = AllPluginUrls();
    }

    vexo::dava::testing::cInstalledRuntime::tRuntime& Runtime() { return m_oRuntime.Runtime(); }

    /// The URLs of the plug-ins registered since construction (the test
    /// program itself is one before), in order.
    std::vector<std::string> PluginUrls()
    {
        std::vector<std::string> vecUrls;
        for (const std::string& strUrl : AllPluginUrls())
        {
            if (std::find(m_vecInitialPlugins.begin(), m_vecInitialPlugins.end(), strUrl) ==
                m_vecInitialPlugins.end())
            {
                vecUrls.push_back(strUrl);
            }
        }
        return vecUrls;
    }

    std::vector<std::string> AllPluginUrls()
    {
        vexo::dava::ant::object_enum<const vexo::dava::ant::IPluginInfo> oPlugins;
        Runtime().GetPlugins(oPlugins);
        std::vector<std::string> vecUrls;
        for (const auto& pInfo : oPlugins)
        {
            const auto* pUrl =
                vexo::dava::ant::dava_cast<const vexo::dava::hollow::IPluginInfo*>(pInfo.Get());
            vecUrls.push_back(pUrl != nullptr ? pUrl->GetUrl() : "");
        }
        return vecUrls;
    }

    /// Whether an object of that name is registered.
    bool HasObject(const char* strName)
    {
        vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
        return Runtime().GetObject(pObject, strName).IsOk();
    }

    /// The services plug-in's call log; empty while it is not loaded.
    std::string CallLog()
    {
        vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
        if (Runtime().CreateInstance(VEXOCORE_TEST_PLAIN_SERVICE_CID, pObject, nullptr).IsFailed())
        {
            return std::string();
        }
        const auto* pProbe = vexo::dava::ant::dava_cast<const IServiceProbe*>(pObject.Get());
        return pProbe != nullptr ? pProbe->GetCallLog() : std::string();
    }

private:
    vexo::dava::testing::cInstalledRuntime m_oRuntime;
    std::vector<std::string> m_vecInitialPlugins;
};

/// Whether the process has the shared library @p strPath loaded.
inline bool IsLoaded(const char* strPath)
{
    void* pHandle = ::dlopen(strPath, RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle == nullptr)
    {
        return false;
    }
    ::dlclose(pHandle);
    return true;
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_SYSTEM_LOADER_FIXTURE_H
