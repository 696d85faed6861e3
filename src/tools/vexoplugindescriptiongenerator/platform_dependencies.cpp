/*
 * Turns lists of library paths into platform entries of a plug-in description and, the other way
 * round, loads the libraries that an existing description lists for the running platform. Both
 * directions rest on the same list of running platform names: writing uses its first name plus a
 * suffix, loading accepts an exact match with one of them. Paths are stored untouched and become
 * absolute only when they are loaded, so a description can be moved together with its libraries.
 */
#include "platform_dependencies.h"

#include <vexosystemsdk/macro_helpers.h>
#include <vexosystemsdk/platform_names.h>

#include <vexo_util/core/dynamic_linkage.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/std/log.h>

namespace plugin_description_generator
{

using namespace vexo::model;
using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

/// The folder that relative library URLs of @p oDescription start from.
cFilename BaseFolderOf(IPlugindescriptionModel& oDescription)
{
    std::string strUrl = oDescription.GetUrl();
    if (strUrl.empty())
    {
        // The repository is held weakly, so it may be gone; the URL then stays empty and so does
        // the base folder.
        const std::shared_ptr<IModelRepository> pRepository = oDescription.GetRepository().lock();
        if (pRepository)
        {
            strUrl = pRepository->GetUrl();
        }
    }
    return cFilename(strUrl.c_str()).GetPath();
}

} // namespace

cString platform_base_name()
{
    // The base name is the first of the running names; front() needs the list to hold at least
    // one.
    return vexo::services::ant::running_platform_names().front();
}

tBool platform_applies(const std::string& strName)
{
    for (const cString& strPlatform : vexo::services::ant::running_platform_names())
    {
        // Whole texts are compared, so "linux" does not match "linux64".
        if (strName == strPlatform.GetPtr())
        {
            return true;
        }
    }
    return false;
}

tVoid add_platform_dependencies(IPlugindescriptionModel& oDescription, const cString& strSuffix,
                                const std::vector<std::string>& vecLibraries)
{
    if (vecLibraries.empty())
    {
        return;
    }
    const auto pDependencies = oDescription.GetPlatformDependencies();
    const auto pDependencyCreation = pDependencies ? pDependencies->Create() : nullptr;
    // A null at one of these steps leaves the list without a new entry to fill, and the function
    // ends quietly.
    const std::shared_ptr<IPlatformDependencyModel> pDependency =
        pDependencyCreation ? pDependencyCreation->GetCreateObject() : nullptr;
    if (!pDependency)
    {
        return;
    }
    // On x86-64 the suffix "_debug" gives "linux64_debug", a name that platform_applies accepts in
    // a debug build.
    pDependency->SetName((platform_base_name() + strSuffix).GetPtr());
    const auto pLibraries = pDependency->GetLibraries();
    for (const std::string& strLibrary : vecLibraries)
    {
        const auto pLibraryCreation = pLibraries ? pLibraries->Create() : nullptr;
        const std::shared_ptr<ILibraryDescriptionModel> pLibrary =
            pLibraryCreation ? pLibraryCreation->GetCreateObject() : nullptr;
        if (pLibrary)
        {
            pLibrary->SetUrl(strLibrary);
        }
    }
}

tResult load_dependencies(const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    if (!pDescription)
    {
        return tResult(ERR_POINTER, "No plug-in description", __LINE__, __FILE__,
                       "load_dependencies");
    }
    const auto pDependencies = pDescription->GetPlatformDependencies();
    if (!pDependencies)
    {
        return ERR_NOERROR;
    }
    const cFilename strBase = BaseFolderOf(*pDescription);
    return pDependencies->ForEach(
        [&strBase](std::shared_ptr<IPlatformDependencyModel>& pDependency) -> tResult
        {
            // Skipped entries report success, because a failure returned from the callback would
            // end the walk over the remaining ones.
            if (!pDependency || !platform_applies(pDependency->GetName()))
            {
                return ERR_NOERROR;
            }
            const auto pLibraries = pDependency->GetLibraries();
            if (!pLibraries)
            {
                return ERR_NOERROR;
            }
            return pLibraries->ForEach(
                [&strBase](std::shared_ptr<ILibraryDescriptionModel>& pLibrary) -> tResult
                {
                    if (!pLibrary)
                    {
                        return ERR_NOERROR;
                    }
                    // Macros are resolved before the path is made absolute:
                    // "$(VEXO_DIR)/lib/libextra.so" may expand to an absolute path, which must not
                    // get the base folder put in front of it.
                    const cFilename strUrl(
                        vexo::services::ant::vexo_resolve_macros(pLibrary->GetUrl().c_str()));
                    const cFilename strPath = strUrl.CreateAbsolutePath(strBase);
                    vexo_util::log::add_entry(
                        vexo_util::log::Dump,
                        cString::Format("Load library url %s", strPath.GetPtr()).GetPtr(),
                        VEXO_UTIL_LOG_SOURCE);
                    // Never unloaded: the plug-in to come may link against it.
                    if (vexo_util::cDynamicLinkage::Load(strPath.GetPtr(), 0) == nullptr)
                    {
                        return tResult(
                            ERR_INVALID_FILE,
                            cString::Format("Unable to load library %s", strPath.GetPtr()).GetPtr(),
                            __LINE__, __FILE__, "load_dependencies");
                    }
                    return ERR_NOERROR;
                });
        });
}

} // namespace plugin_description_generator
