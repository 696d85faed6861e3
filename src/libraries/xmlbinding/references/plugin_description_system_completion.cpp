// The system-file completion of cPluginDescriptionReferenceCreator: plug-in
// entries, platform dependencies with their libraries, and services.
#include "plugin_description_reference_creator_private.h"

#include <vexoxmlbinding/references/helper_model.h>

#include <vexo_dava/exceptions.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model_intf.h>
#include <vexoxmlbinding/vexoxsdsystem/model/library_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// A new element of @p pList, announced when this returns; empty when the
/// list makes none.
template <typename T>
std::shared_ptr<T> CreateSystemEntry(const std::shared_ptr<IEventObjectList<T>>& pList,
                                     const std::function<tVoid(T&)>& fnFill)
{
    // A missing list gives an empty result, not an error, so callers that need the new entry have
    // to test what they get.
    if (!pList)
    {
        return nullptr;
    }
    std::shared_ptr<T> pEntry;
    {
        // pCreated must die at the end of this inner block, because its destruction is what
        // announces the element. Filling the entry first lets listeners see it complete, and
        // pEntry is declared outside so that the entry can still be returned afterwards.
        const std::shared_ptr<ICreationResult<T>> pCreated = pList->Create();
        pEntry = pCreated ? pCreated->GetCreateObject() : nullptr;
        if (pEntry)
        {
            fnFill(*pEntry);
        }
    }
    return pEntry;
}

} // namespace

// Lists the plug-in that holds the class in the system file, in the release list as well as the
// debug list, then adds its platform dependencies. Without a system model or a description
// repository there is nothing to complete, and that counts as success. A failed lookup or a failed
// list entry ends the call with that error, so the later steps do not run; a release entry made
// before a failure in the debug list stays.
tResult cPluginDescriptionReferenceCreator::AddClassId(const std::string& strClassId)
{
    const std::shared_ptr<cPrivate::tDescriptionRepository> pRepository =
        m_pPrivate->m_pDescriptionRepository.lock();
    const std::shared_ptr<ISystemModel> pSystem = m_pPrivate->GetSystem();
    if (!pSystem || !pRepository)
    {
        return ERR_NOERROR;
    }
    std::shared_ptr<IPlugindescriptionModel> pDescription;
    VEXO_DAVA_RETURN_IF_FAILED(pRepository->FindPluginByCID(strClassId, pDescription));
    VEXO_DAVA_RETURN_IF_FAILED(AddPlugin(pSystem->GetPlugins(), pDescription, false));
    VEXO_DAVA_RETURN_IF_FAILED(AddPlugin(pSystem->GetDebugPlugins(), pDescription, true));
    // The dependencies come from the description that the lookup found, even when a list above
    // took the one of the other build type.
    return AddPlatformDependencies(pDescription);
}

// Adds one entry for the plug-in to the given list unless either of its build types is already
// there. bDebugList says which list pList is and steers the choice of description; it does not
// select the list itself. A missing list or description is an error here, so callers that tolerate
// either must test beforehand.
tResult cPluginDescriptionReferenceCreator::AddPlugin(
    const std::shared_ptr<IEventObjectList<IPluginModel>>& pList,
    const std::shared_ptr<IPlugindescriptionModel>& pDescription, tBool bDebugList)
{
    if (!pList || !pDescription)
    {
        return tResult(ERR_POINTER, "No plug-in list or no plug-in description", __LINE__, __FILE__,
                       "AddPlugin");
    }
    tBool bListed = false;
    VEXO_DAVA_RETURN_IF_FAILED(pList->ForEach(
        [&](std::shared_ptr<IPluginModel>& pEntry) -> tResult
        {
            const std::shared_ptr<IPlugindescriptionModel> pLinked =
                pEntry ? pEntry->GetPlugindescription() : nullptr;
            // An entry counts as this plug-in when it is linked to the description itself or to
            // its counterpart of the other build type. Comparing only with pDescription would miss
            // an entry that was stored with the counterpart, as the choice below can do. Entries
            // without a linked description never match.
            if (pLinked &&
                (pLinked == pDescription || pLinked->GetOtherBuildType() == pDescription))
            {
                bListed = true;
            }
            return ERR_NOERROR;
        }));
    if (bListed)
    {
        return ERR_NOERROR;
    }
    // Each list gets the description of its own build type when there is one.
    std::shared_ptr<IPlugindescriptionModel> pChosen = pDescription;
    const std::shared_ptr<IPlugindescriptionModel> pOther = pDescription->GetOtherBuildType();
    // For example, a release description (GetDebug() false) passed with bDebugList true is
    // exchanged for its debug counterpart. If there is no counterpart, the same release
    // description goes into the debug list too.
    if (pOther && pDescription->GetDebug() != bDebugList)
    {
        pChosen = pOther;
    }
    // An entry without a plug-in file would name the system directory itself.
    if (pChosen->GetUrl().empty())
    {
        const std::string strText =
            "The plug-in description '" + pChosen->GetName() + "' names no plug-in file";
        return tResult(ERR_INVALID_ARG, strText.c_str(), __LINE__, __FILE__, "AddPlugin");
    }
    // The file is that of the chosen build type, so the URL has to be computed after the choice
    // above.
    const std::string strUrl =
        ConvertToPluginUrl(vexo_util::cFilename(pChosen->GetUrl().c_str())).GetPtr();
    CreateSystemEntry<IPluginModel>(pList,
                                    [&](IPluginModel& oEntry)
                                    {
                                        // URL and description are set together before the entry is
                                        // announced. The description link matters for later calls:
                                        // the duplicate test above looks at it and not at the URL.
                                        oEntry.SetUrl(strUrl);
                                        oEntry.SetPlugindescription(pChosen);
                                    });
    return ERR_NOERROR;
}

// Finds the plug-in description that holds a component named strClassId and hands it to the
// overload below. The search goes through the loaded model itself and does not use
// FindPluginByCID. If several descriptions contain the name, the last one in list order is used,
// since a later match overwrites pFound.
tResult cPluginDescriptionReferenceCreator::AddPlatformDependencies(const std::string& strClassId)
{
    std::shared_ptr<IPlugindescriptionModel> pFound;
    const std::shared_ptr<cPrivate::tDescriptionRepository> pRepository =
        m_pPrivate->m_pDescriptionRepository.lock();
    // A repository that is gone, or a root that is not a description list, leaves pList empty and
    // the search is skipped.
    const std::shared_ptr<IPlugindescriptionlistModel> pList =
        pRepository
            ? std::dynamic_pointer_cast<IPlugindescriptionlistModel>(pRepository->GetModel())
            : nullptr;
    if (pList && pList->GetPlugindescriptions())
    {
        pList->GetPlugindescriptions()->ForEach(
            [&](std::shared_ptr<IPlugindescriptionModel>& pDescription) -> tResult
            {
                if (!pDescription)
                {
                    return ERR_NOERROR;
                }
                // The components are the grandchildren: description, list, component.
                pDescription->ForEachChild(
                    [&](std::shared_ptr<IModel>& pChild) -> tResult
                    {
                        return pChild->ForEachChild(
                            [&](std::shared_ptr<IModel>& pGrandchild) -> tResult
                            {
                                if (pGrandchild->GetObjectName() == strClassId)
                                {
                                    pFound = pDescription;
                                }
                                return ERR_NOERROR;
                            },
                            false);
                    },
                    false);
                return ERR_NOERROR;
            });
    }
    // With no match pFound is still empty, and the overload answers with ERR_POINTER; an unknown
    // class id is therefore reported, not ignored.
    return AddPlatformDependencies(pFound);
}

// Merges the platforms and libraries that the description needs into the system file. Platforms
// are matched by name and libraries by their converted URL, so repeating the call for the same
// description adds nothing new. A missing description is an error, whereas a missing system model
// or dependency list is success with nothing done.
tResult cPluginDescriptionReferenceCreator::AddPlatformDependencies(
    const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    if (!pDescription)
    {
        return ERR_POINTER;
    }
    const std::shared_ptr<ISystemModel> pSystem = m_pPrivate->GetSystem();
    if (!pSystem || !pSystem->GetDependencies() || !pDescription->GetPlatformDependencies())
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IEventObjectList<IPlatformModel>> pPlatforms = pSystem->GetDependencies();
    pDescription->GetPlatformDependencies()->ForEach(
        [&](std::shared_ptr<IPlatformDependencyModel>& pDependency) -> tResult
        {
            if (!pDependency)
            {
                return ERR_NOERROR;
            }
            const std::string strPlatform = pDependency->GetName();
            std::shared_ptr<IPlatformModel> pPlatform;
            // A platform that is already listed is reused and gains the missing libraries; a
            // second plug-in for the same platform thus extends the entry instead of duplicating
            // it.
            if (!cModelUtil::Find<IPlatformModel>(*pPlatforms, pPlatform, strPlatform))
            {
                pPlatform = CreateSystemEntry<IPlatformModel>(
                    pPlatforms, [&](IPlatformModel& oPlatform) { oPlatform.SetName(strPlatform); });
            }
            // Also catches a platform that could not be created. This dependency is then skipped
            // and the remaining ones are still handled.
            if (!pPlatform || !pPlatform->GetLibraries() || !pDependency->GetLibraries())
            {
                return ERR_NOERROR;
            }
            const std::shared_ptr<IEventObjectList<ILibraryModel>> pLibraries =
                pPlatform->GetLibraries();
            pDependency->GetLibraries()->ForEach(
                [&](std::shared_ptr<ILibraryDescriptionModel>& pLibrary) -> tResult
                {
                    if (!pLibrary)
                    {
                        return ERR_NOERROR;
                    }
                    // The URL is converted before the search because listed entries carry the
                    // converted form. Comparing the raw path would miss them and add the library
                    // again.
                    const std::string strUrl =
                        ConvertToPluginUrl(vexo_util::cFilename(pLibrary->GetUrl().c_str()))
                            .GetPtr();
                    std::shared_ptr<ILibraryModel> pListed;
                    if (!cModelUtil::Find<ILibraryModel>(
                            *pLibraries, pListed,
                            [&strUrl](std::shared_ptr<ILibraryModel>& pEntry) -> tBool
                            { return pEntry && pEntry->GetUrl() == strUrl; }))
                    {
                        CreateSystemEntry<ILibraryModel>(pLibraries, [&](ILibraryModel& oEntry)
                                                         { oEntry.SetUrl(strUrl); });
                    }
                    return ERR_NOERROR;
                });
            return ERR_NOERROR;
        });
    return ERR_NOERROR;
}

// Adds the services that the class depends on, directly or through other services, to the system
// file. The result is success even if single services could not be added.
tResult
cPluginDescriptionReferenceCreator::AddAllDependenciesForGivenElement(const std::string& strClassId)
{
    const std::shared_ptr<cPrivate::tDescriptionRepository> pRepository =
        m_pPrivate->m_pDescriptionRepository.lock();
    const std::shared_ptr<ISystemModel> pSystem = m_pPrivate->GetSystem();
    if (!pRepository || !pSystem)
    {
        return ERR_NOERROR;
    }
    cPrivate::tDescriptionRepository::tServiceList lstServices;
    pRepository->FindAllDependenciesRecursive(strClassId, lstServices);
    // Dependencies first; one already in the system file is skipped there,
    // and a failure ends only its own entry.
    for (const std::shared_ptr<IServiceDescriptionModel>& pService : lstServices)
    {
        if (pService)
        {
            // One call per service is deliberate: a failing plug-in entry makes
            // AddServicesToSystemConfig return at once, so passing the whole list in one call
            // would drop the services after the failing one.
            AddServicesToSystemConfig({pService->GetName()});
        }
    }
    return ERR_NOERROR;
}

// Creates a service entry for class ids that the system file does not contain yet, followed by the
// plug-in and platform entries behind it. Ids that are already present or have no service
// description are passed over without an error. A failure from AddClassId ends the loop; the
// entries made up to then stay in the system file.
tResult cPluginDescriptionReferenceCreator::AddServicesToSystemConfig(
    const std::vector<std::string>& vecClassIds)
{
    const std::shared_ptr<ISystemModel> pSystem = m_pPrivate->GetSystem();
    if (!pSystem || !pSystem->GetServices())
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IEventObjectList<IServiceModel>> pServices = pSystem->GetServices();
    const std::shared_ptr<cPrivate::tDescriptionRepository> pRepository =
        m_pPrivate->m_pDescriptionRepository.lock();
    for (const std::string& strClassId : vecClassIds)
    {
        // The test runs anew on each turn, after the earlier turns have made their entries.
        if (!pRepository || pSystem->ContainsServiceCID(strClassId))
        {
            continue;
        }
        std::shared_ptr<IServiceDescriptionModel> pDescription;
        if (pRepository->FindServiceByCID(strClassId, pDescription).IsFailed() || !pDescription)
        {
            continue;
        }
        const std::string strName = pDescription->GetName();
        // A description that leaves its run level empty gets "system"; one that names a run level
        // keeps it.
        const std::string strRunlevel =
            pDescription->GetRunlevel().empty() ? "system" : pDescription->GetRunlevel();
        // Chosen before the new entry is in the list.
        const std::string strObjectId =
            cHelperModel::FindFreeObjectId(pDescription->GetLabel(), pServices);
        CreateSystemEntry<IServiceModel>(pServices,
                                         [&](IServiceModel& oService)
                                         {
                                             oService.SetClassid(strName);
                                             oService.SetRunlevel(strRunlevel);
                                             oService.SetObjectid(strObjectId);
                                         });
        // The plug-in is looked up by the name in the description, the same text that the service
        // entry received as its class id.
        VEXO_DAVA_RETURN_IF_FAILED(AddClassId(strName));
        AddPlatformDependencies(strName);
    }
    return ERR_NOERROR;
}

// Lists the plug-in in the one list that m_bDebug selects, unlike AddClassId, which serves both
// lists and adds the platform dependencies. A missing description is accepted here, so it has to
// be caught before AddPlugin, which would report it as an error.
tResult cPluginDescriptionReferenceCreator::CheckSystemConfigForPlugin(
    const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    const std::shared_ptr<ISystemModel> pSystem = m_pPrivate->GetSystem();
    if (!pDescription || !pSystem)
    {
        return ERR_NOERROR;
    }
    return m_pPrivate->m_bDebug ? AddPlugin(pSystem->GetDebugPlugins(), pDescription, true)
                                : AddPlugin(pSystem->GetPlugins(), pDescription, false);
}

// Gives the form in which plug-in and library URLs are stored in the system file: relative to the
// system directory macro instead of tied to one machine's absolute path. Both users of this form
// must keep going through here, because the library search compares the resulting strings exactly.
vexo_util::cFilename
cPluginDescriptionReferenceCreator::ConvertToPluginUrl(const vexo_util::cFilename& strPath) const
{
    return cPathUtil::ConvertToRelativeMacroPath(strPath, vexo_util::cFilename("$(VEXO_SYSTEM_DIR)"),
                                                 {cPathUtil::DOMAIN_SYSTEM});
}

} // namespace ant
} // namespace model
} // namespace vexo
