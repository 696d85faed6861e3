// The least of a system loader that the session test needs: the plug-ins
// and services of one system file, registered in the launched runtime with
// the macros of the service's default file list resolved, as the loader
// resolves the properties a system file leaves unset.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_SYSTEM_FILE_STAND_IN_H
#define VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_SYSTEM_FILE_STAND_IN_H

#include "media_description_test_support.h"

#include <vexosystemsdk/macro_helpers.h>

#include <vexobase/property_path.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/core/file.h>
#include <vexo_util/std/dom.h>

#include <map>
#include <string>

namespace media_description_test
{

// Turns the text of a service's runlevel node into the runtime's level. The match is exact and
// case-sensitive: "session" gives RL_Session, while "Session", an unknown word or the empty text
// of an absent node gives RL_Internal rather than an error.
inline tInt8 RunLevelOf(const std::string& strName)
{
    static const std::map<std::string, tInt8> s_mapLevels = {
        {"system", vexo::base::ant::RL_System},
        {"session", vexo::base::ant::RL_Session},
        {"streaminggraph", vexo::base::ant::RL_StreamingGraph},
        {"filtergraph", vexo::base::ant::RL_FilterGraph},
        {"running", vexo::base::ant::RL_Running}};
    const auto itLevel = s_mapLevels.find(strName);
    return itLevel != s_mapLevels.end() ? itLevel->second : static_cast<tInt8>(vexo::base::ant::RL_Internal);
}

// Returns a copy of the text of the child strName. An absent child gives an empty string, so
// callers cannot tell it from an empty element, and no error is raised here.
inline std::string TextOf(vexo_util::cDOMElement& oParent, const char* strName)
{
    vexo_util::cDOMElement* poChild = nullptr;
    return oParent.FindNode(strName, poChild).IsOk() && poChild != nullptr ? poChild->GetData().GetPtr() : "";
}

/// Registers the plug-ins (their log entries go to @p oLog) and the
/// services of @p strSystemFile in _runtime.
inline tResult RegisterSystemFile(const std::string& strSystemFile, cLogCapture& oLog)
{
    vexo_util::cDOM oDom;
    tResult oResult = oDom.Load(strSystemFile.c_str(), true, vexo_util::cFile::OM_Read);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    vexo_util::cDOMElementRefList lstPlugins;
    oDom.FindNodes("plugins/plugin", lstPlugins);
    // Plug-ins come before services, so that the classes they bring are known when CreateInstance
    // below asks for a classid. The first failure ends the function, and what was registered until
    // then stays in the runtime.
    for (vexo_util::cDOMElement* poPlugin : lstPlugins)
    {
        const vexo_util::cString strUrl = vexo::services::ant::vexo_resolve_macros(TextOf(*poPlugin, "url").c_str());
        object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
        oResult = _runtime->RegisterPlugin(strUrl.GetPtr(), vexo::base::ant::RL_System, pPlugin, 0);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        // The plug-in can be followed only now, because RegisterPlugin is what fills pPlugin.
        oLog.Follow(pPlugin->GetPlugin());
    }
    vexo_util::cDOMElementRefList lstServices;
    oDom.FindNodes("services/service", lstServices);
    for (vexo_util::cDOMElement* poService : lstServices)
    {
        const std::string strName = TextOf(*poService, "objectid");
        object_ptr<vexo::dava::ant::IObject> pObject;
        // This only creates the object. It joins the runtime in RegisterObject at the end of the
        // loop, which leaves room to change its properties first.
        oResult = _runtime->CreateInstance(TextOf(*poService, "classid").c_str(), pObject, strName.c_str());
        if (oResult.IsFailed())
        {
            return oResult;
        }
        // The cast gives null for a service without IConfiguration. Such a service, or one without
        // the property media_description_files, skips the block and is registered unchanged.
        auto* pConfiguration = vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pObject.Get());
        object_ptr<const vexo::base::ant::IProperties> pProperties;
        if (pConfiguration != nullptr && pConfiguration->GetProperties(pProperties).IsOk() && pProperties &&
            pProperties->Exists("media_description_files"))
        {
            vexo_util::cFilenameList lstFiles = vexo::base::ant::get_property<vexo_util::cFilenameList>(
                *pProperties, "media_description_files");
            // The loop variable is a reference, so each resolved name replaces its entry in
            // lstFiles.
            for (vexo_util::cFilename& strFile : lstFiles)
            {
                strFile = vexo_util::cFilename(vexo::services::ant::vexo_resolve_macros(strFile.GetPtr()));
            }
            // lstFiles is a local list, so the service sees the resolved names only once they are
            // set back.
            oResult = vexo::base::ant::set_property<vexo_util::cFilenameList>(*pConfiguration,
                                                                              "media_description_files", lstFiles);
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        // Registered last, with its file list already resolved. The runlevel node picks the level:
        // "system" gives RL_System.
        oResult = _runtime->RegisterObject(pObject, strName.c_str(), RunLevelOf(TextOf(*poService, "runlevel")), 0);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

} // namespace media_description_test

#endif // VEXOMEDIADESCRIPTIONSERVICE_TEST_SUPPORT_SYSTEM_FILE_STAND_IN_H
