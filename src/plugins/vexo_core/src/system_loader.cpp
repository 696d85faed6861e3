/*
 * Brings the parts a session's system files ask for into the process, then creates their services
 * run level by run level. LoadSystem takes the tree of system records from the model init, walks
 * it with included files first, and for a record sets variables, loads libraries and registers
 * debug plug-ins. After that it stores the merged service list, which CreateRunlevelServices
 * filters by level, so LoadSystem has to come first. The steps share process-wide state: the
 * environment, the session and system macros and the runtime pointer. Failures travel up as
 * results that gain a place or an element on the way.
 */
#include <vexocore/system_loader.h>

#include <vexocore/cached_macro_resolver.h>

#include "element_context.h"

#include <vexoceinit/model_init.h>
#include <vexosystemsdk/macro_helpers.h>

#include <vexobase/configuration_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/dynamic_linkage.h>
#include <vexo_util/std/log.h>
#include <vexo_util/std/macro_resolver.h>
#include <vexo_util/sys/system.h>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using model::cSessionContainer;
using vexo_util::cFilename;
using vexo_util::cString;

constexpr const tChar* g_strUnit = "src/plugins/vexo_core/systemloader";

// Contributes only a place to a result that already has its text, hence the empty last argument;
// add_system_context is the variant that also names the file and the element.
tResult add_location(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, g_strUnit, nLine, strFunction, "");
}

/// @p oResult with this place and `system file "<file>", <element>` before its text.
tResult add_system_context(const tResult& oResult, const cFilename& strSystemFile,
                           const std::string& strElement, tInt32 nLine, const tChar* strFunction)
{
    return detail::add_context(oResult,
                               detail::in_file("system file", strSystemFile.GetPtr(), strElement),
                               g_strUnit, nLine, strFunction);
}

/// @p strUrl with its macros resolved, absolute against @p strDirectory.
cFilename resolve_path(const std::string& strUrl, const cFilename& strDirectory)
{
    // Macros are expanded before the path is made absolute, because a macro may itself supply the
    // leading directory, which the unexpanded text would not show.
    return cFilename(vexo_resolve_macros(strUrl.c_str())).CreateAbsolutePath(strDirectory);
}

/// The variables of the system file; "<os>" keeps the process environment's value.
tVoid set_variables(model::ISystemModel& oSystem)
{
    // The callback reports success for each variable, so the walk has no failure of its own to
    // hand back and its result is not used.
    oSystem.GetEnvironment()->ForEach(
        [](std::shared_ptr<model::IVariableModel>& pVariable) -> tResult
        {
            const std::string strValue = pVariable->GetValue();
            // The comparison is on the whole raw value, before macros are resolved: a longer text
            // that merely contains the marker is set like an ordinary value.
            if (strValue != "<os>")
            {
                // Only the value goes through macro resolution; the name is used as written.
                vexo_util::cSystem::SetEnvVariable(pVariable->GetName().c_str(),
                                                   vexo_resolve_macros(strValue.c_str()));
            }
            return ERR_NOERROR;
        });
}

// Loads one library by its resolved path. The failure names load_system_plugins, the public entry
// point, as its function instead of this helper.
tResult load_library(const std::string& strUrl, const cFilename& strDirectory)
{
    const cFilename strPath = resolve_path(strUrl, strDirectory);
    // Logged ahead of the load, so the log holds the resolved path even when loading fails.
    vexo_util::log::add_entry(40, cString::Format("Load library url %s", strPath).GetPtr(),
                              __FILE__);
    // Never unloaded: the library stays for the life of the process.
    if (vexo_util::cDynamicLinkage::Load(strPath.GetPtr(), 0) == nullptr)
    {
        return tResult(ERR_INVALID_FILE,
                       cString::Format("Unable to load library %s", strPath).GetPtr(), __LINE__,
                       g_strUnit, "load_system_plugins");
    }
    return ERR_NOERROR;
}

/// The libraries of the platform entries of the running platform.
tResult load_libraries(model::ISystemModel& oSystem, const cFilename& strSystemFile)
{
    // Relative library urls count from the directory of the system file, not from the working
    // directory of the process.
    const cFilename strDirectory = strSystemFile.GetPath();
    // The running platform can go by several names; an entry is taken when its name equals one of
    // them.
    const std::vector<cString> vecPlatforms = running_platform_names();
    return oSystem.GetDependencies()->ForEach(
        [&](std::shared_ptr<model::IPlatformModel>& pPlatform) -> tResult
        {
            const cString strName = pPlatform->GetName().c_str();
            bool bRunning = false;
            for (const cString& strPlatform : vecPlatforms)
            {
                bRunning = bRunning || strName == strPlatform;
            }
            if (!bRunning)
            {
                // An entry for another platform counts as success, since a system file may list
                // libraries for several platforms.
                return ERR_NOERROR;
            }
            // The inner walk's result becomes the result for this platform, which is how a failed
            // library reaches load_system_plugins.
            return pPlatform->GetLibraries()->ForEach(
                [&](std::shared_ptr<model::ILibraryModel>& pLibrary) -> tResult
                {
                    const tResult oLoaded = load_library(pLibrary->GetUrl(), strDirectory);
                    if (oLoaded.IsFailed())
                    {
                        return add_system_context(oLoaded, strSystemFile,
                                                  detail::named("library", pLibrary->GetUrl()) +
                                                      " of " +
                                                      detail::named("platform", strName.GetPtr()),
                                                  __LINE__, "load_system_plugins");
                    }
                    return ERR_NOERROR;
                });
        });
}

/// Whether the runtime holds a plug-in loaded from exactly @p strPath.
bool is_plugin_registered(const cFilename& strPath)
{
    // Dereferences the runtime without a check; load_plugins has made sure of it before the first
    // call.
    dava::ant::object_enum<const dava::ant::IPluginInfo> oPlugins;
    _runtime->GetPlugins(oPlugins);
    for (const auto& pInfo : oPlugins)
    {
        // The url is read through a second interface. A plug-in that lacks it, or has no url,
        // cannot match and is passed over.
        const auto* pUrl = dava::ant::dava_cast<const dava::hollow::IPluginInfo*>(pInfo.Get());
        if (pUrl != nullptr && pUrl->GetUrl() != nullptr && strPath == pUrl->GetUrl())
        {
            return true;
        }
    }
    return false;
}

// Registers one plug-in with the runtime unless its path is already there, so a plug-in listed
// twice, or by two system files, is registered once and the repeat succeeds.
tResult load_plugin(const std::string& strUrl, const cFilename& strDirectory)
{
    cFilename strPath = resolve_path(strUrl, strDirectory);
    // Has to precede the lookup, which compares paths: the same file written with other slashes
    // could otherwise be taken for a new plug-in.
    strPath.MakeNativeSlashes();
    if (is_plugin_registered(strPath))
    {
        return ERR_NOERROR;
    }
    dava::ant::object_ptr<dava::ant::IPluginInfo> pInfo;
    // The plug-in is registered at the level the runtime has at this moment. The returned info is
    // not needed further.
    const tResult oResult =
        _runtime->RegisterPlugin(strPath.GetPtr(), _runtime->GetRunLevel(), pInfo, 0);
    if (oResult.IsFailed())
    {
        return tResult(oResult,
                       cString::Format("Unable to load plugin '%s'", strPath).GetPtr(), __LINE__,
                       g_strUnit, "load_system_plugins");
    }
    return ERR_NOERROR;
}

/// The debug plug-ins; the list "plugins" is not read.
tResult load_plugins(model::ISystemModel& oSystem, const cFilename& strSystemFile)
{
    const cFilename strDirectory = strSystemFile.GetPath();
    // Checked once for the whole list, so a missing runtime is a failure even when the file lists
    // no debug plug-ins.
    if (_runtime == nullptr)
    {
        return tResult(ERR_POINTER, "No runtime to register plug-ins with", __LINE__, g_strUnit,
                       "load_system_plugins");
    }
    return oSystem.GetDebugPlugins()->ForEach(
        [&](std::shared_ptr<model::IPluginModel>& pPlugin) -> tResult
        {
            const tResult oLoaded = load_plugin(pPlugin->GetUrl(), strDirectory);
            if (oLoaded.IsFailed())
            {
                return add_system_context(oLoaded, strSystemFile,
                                          detail::named("plug-in", pPlugin->GetUrl()), __LINE__,
                                          "load_system_plugins");
            }
            return ERR_NOERROR;
        });
}

// Creates one service, registers it under its name and fills its properties. The caller has
// checked the runtime and turns exceptions into results.
tResult create_service(const tService& oService, tUInt8 ui8RunLevel)
{
    // The merged list can hold services of different system files, so the macros are pointed at
    // this service's own files before its properties are resolved.
    set_session_macros(oService.oServiceProperties.oSessionFile);
    set_system_macros(oService.oServiceProperties.oSystemFile);

    dava::ant::object_ptr<dava::ant::IObject> pObject;
    tResult oResult =
        _runtime->CreateInstance(oService.strClassId.GetPtr(), pObject, oService.strName.GetPtr());
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateRunlevelServices");
    }
    // The object is registered before it is configured. The cast keeps levels 0 to 127 as they
    // are.
    oResult = _runtime->RegisterObject(pObject, oService.strName.GetPtr(),
                                       static_cast<tInt8>(ui8RunLevel), 0);
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateRunlevelServices");
    }

    const tProperties& oProperties = oService.oServiceProperties.oProperties;
    // Configuration is optional: an object without the interface is accepted as long as the system
    // file gives it no properties, and refused otherwise because the values would be lost.
    auto* pConfiguration = dava::ant::dava_cast<base::ant::IConfiguration*>(pObject.Get());
    if (pConfiguration == nullptr)
    {
        if (oProperties.mapProperties.empty())
        {
            return ERR_NOERROR;
        }
        return tResult(ERR_NOT_SUPPORTED,
                       cString::Format("The service '%s' of class '%s' does not support properties.",
                                       oService.strName, oService.strClassId)
                           .GetPtr(),
                       __LINE__, g_strUnit, "CreateRunlevelServices");
    }
    dava::ant::object_ptr<base::ant::IProperties> pProperties;
    oResult = pConfiguration->GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateRunlevelServices");
    }
    // A successful call may still leave the pointer empty, and it is dereferenced next.
    if (!pProperties)
    {
        return tResult(ERR_POINTER, "The configuration has no property set", __LINE__, g_strUnit,
                       "CreateRunlevelServices");
    }
    // The resolver carries the service's name, so for a service called clock the text
    // $(THIS_OBJECT_NAME) in a property value turns into clock.
    oResult = copy_and_resolve_properties(oProperties, *pProperties,
                                          cThisObjectMacroResolver(cString(), oService.strName));
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateRunlevelServices");
    }
    return ERR_NOERROR;
}

} // namespace

// Walks the tree depth first: if A includes B and C, and B includes D, the order is D, B, C, A. An
// including file therefore sets its variables after those of its includes. The first failure ends
// the walk.
tResult load_system_plugins(const cSessionContainer::tSessionSystem& sRecord)
{
    for (const std::unique_ptr<cSessionContainer::tSessionSystem>& pInclude : sRecord.m_lstIncludes)
    {
        const tResult oResult = load_system_plugins(*pInclude);
        if (oResult.IsFailed())
        {
            // Passed on unchanged, as the nested call has already added its place.
            return oResult;
        }
    }
    // A record without a model contributes only its includes.
    if (!sRecord.m_pSystemModel)
    {
        return ERR_NOERROR;
    }
    model::ISystemModel& oSystem = *sRecord.m_pSystemModel;
    // Set after the includes, not before: the recursive calls point the same process-wide macros
    // at their own files, and this file's urls and values would be resolved against the last
    // include.
    set_session_macros(sRecord.m_oSessionFile);
    set_system_macros(sRecord.m_oSystemFile);

    try
    {
        // Variables come first so that code in the libraries and plug-ins finds them in the
        // environment when it is loaded.
        set_variables(oSystem);
        tResult oResult = load_libraries(oSystem, sRecord.m_oSystemFile);
        if (oResult.IsFailed())
        {
            return add_location(oResult, __LINE__, "load_system_plugins");
        }
        // Libraries are in the process by now, ready for plug-ins that depend on them.
        oResult = load_plugins(oSystem, sRecord.m_oSystemFile);
        if (oResult.IsFailed())
        {
            return add_location(oResult, __LINE__, "load_system_plugins");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(g_strUnit, __LINE__,
                                                               "load_system_plugins");
    }
    return ERR_NOERROR;
}

// Loads nothing yet; the session's system files are asked for in LoadSystem.
cSystemLoader::cSystemLoader(model::ant::cModelInit& oModelInit) : m_oModelInit(oModelInit)
{
}

cSystemLoader::~cSystemLoader() = default;

tResult cSystemLoader::LoadSystem()
{
    try
    {
        const cSessionContainer::tSessionSystem sTree = m_oModelInit.GetSessionSystemFiles();
        const tResult oResult = load_system_plugins(sTree);
        if (oResult.IsFailed())
        {
            return add_location(oResult, __LINE__, "LoadSystem");
        }
        // Reached only after the whole tree has loaded, so a failed load leaves the service list
        // as it was.
        m_oServices = get_merged_services(sTree);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(g_strUnit, __LINE__, "LoadSystem");
    }
    return ERR_NOERROR;
}

// Creates the services of exactly this level in list order and stops at the first failure. Lower
// levels are not made up for; the caller has to ask for them one by one.
tResult cSystemLoader::CreateRunlevelServices(tUInt8 ui8RunLevel)
{
    try
    {
        for (const tService& oService : m_oServices)
        {
            if (oService.ui8RunLevel != ui8RunLevel)
            {
                continue;
            }
            // Tested after the level filter, so a level without services succeeds even when there
            // is no runtime.
            if (_runtime == nullptr)
            {
                return tResult(ERR_POINTER, "No runtime to create services with", __LINE__,
                               g_strUnit, "CreateRunlevelServices");
            }
            const tResult oResult = create_service(oService, ui8RunLevel);
            if (oResult.IsFailed())
            {
                // Names the system file the service came from, which the merged list alone would
                // not reveal.
                return add_system_context(oResult, oService.oServiceProperties.oSystemFile,
                                          detail::named("service", oService.strName.GetPtr()),
                                          __LINE__, "CreateRunlevelServices");
            }
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(g_strUnit, __LINE__,
                                                               "CreateRunlevelServices");
    }
    return ERR_NOERROR;
}

// Refers to the member itself, so a later successful LoadSystem shows through a reference obtained
// earlier.
const cServices& cSystemLoader::GetServices() const
{
    return m_oServices;
}

} // namespace ant
} // namespace services
} // namespace vexo
