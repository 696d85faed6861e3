/*
 * Keeps one DDL description merged from a list of files, answers struct queries from it as
 * resolved XML text, and switches the signal providers with the run level. ServiceInit builds the
 * description aside: LoadFile reads and checks each file, MergeDOM adds its content, and Publish
 * swaps the result in under m_oMutex. GetStructMediaDescription works under the same mutex and
 * remembers each resolved text in m_mapCache until the next Publish. ServiceEvent leaves the
 * description alone; it creates and destroys the providers when the filter-graph level is reached
 * or about to be left.
 */
#include <vexomediadescriptionservice/media_description_service.h>

#include <vexo_ddl.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/config_file_size_limit.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/std/log.h>

#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

// ServiceEvent compares these with its event id, first and second parameter. With signals switched
// on, 5, 4, 2 creates the providers; 5, 4, 4 destroys them whatever the property says.
constexpr tInt32 s_nRunLevelEvent = 5;
constexpr tUInt32 s_ui32FilterGraph = 4;
constexpr tUInt32 s_ui32PhaseReached = 2;
constexpr tUInt32 s_ui32PhaseLowering = 4;

/// Alignment, positions, names and versions.
constexpr unsigned s_uiCompareFlags = vexo_ddl::cDDLCompare::ICMP_Alignment | vexo_ddl::cDDLCompare::ICMP_Positions |
                                      vexo_ddl::cDDLCompare::ICMP_Names | vexo_ddl::cDDLCompare::ICMP_Versions;

constexpr const tChar* s_strLogSource = "media_description_service";

constexpr const tChar* s_strFilesDescription =
    "Filelist of .description files which should be loaded and provided by the Media Description Service.\n"
    "Note: This is only useful if you ask the coder at runtime about dynamic and generic content.\n"
    "In VEXO 3.x the DDL is almost already set within Stream Type and can be access direct from Sample.";
constexpr const tChar* s_strProvideSignalsDescription =
    "If enabled, the DDL content of each Sample Stream will be available in Signal Registry.";
constexpr const tChar* s_strAllowListDescription =
    "If 'provide_signals' is enabled, only streams with the given names are provided (semicolon separated list, "
    "wildcards allowed: i.e. \"*nested_struct*; *substreams*\")";
constexpr const tChar* s_strBlockListDescription =
    "If 'provide_signals' is enabled, streams with the given names are NOT provided (semicolon separated list, "
    "wildcards allowed: i.e. \"*nested_struct*; *substreams*\")";

// Success passes through untouched, so a return statement can wrap any call; only a failure gets
// the caller's line and function added.
tResult Annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return oResult.IsOk() ? oResult : dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// Unlike Annotated this makes a new result with its own text, so it is called on failures only.
tResult Described(const tResult& oCode, const vexo_util::cString& strText, tInt32 nLine, const tChar* strFunction)
{
    return tResult(oCode, strText.GetPtr(), nLine, __FILE__, strFunction);
}

tVoid Log(tUInt8 ui8Level, const vexo_util::cString& strText)
{
    vexo_util::log::add_entry(ui8Level, strText.GetPtr(), s_strLogSource);
}

// Both patterns contain a "*", so ServiceInit skips them quietly when an installation has no
// matching file.
vexo_util::cFilenameList DefaultFiles()
{
    return {vexo_util::cFilename("$(VEXO_DIR)/mediadescriptions/*.description"),
            vexo_util::cFilename("$(VEXO_DIR)/addons/*/mediadescriptions/*.description")};
}

/// Destroys an imported description however the merge ends.
struct tImportDeleter
{
    tVoid operator()(vexo_ddl::cDDLDescription* poDescription) const
    {
        vexo_ddl::cDDLImporter::DestroyDDL(poDescription);
    }
};
typedef std::unique_ptr<vexo_ddl::cDDLDescription, tImportDeleter> tImported;

/// An entity of the import that the description already holds under its
/// name with another definition; the predefined ones are left to the merge.
template <typename T, typename LOOKUP>
tResult CheckRedefinitions(const vexo_ddl::cDDLContainer<T>& vecImported, LOOKUP fnExisting,
                           const tChar* strMessage, tBool bWarnWhenEqual)
{
    // Stops at the first conflict. Nothing is changed here, so the caller can run it for each kind
    // of entity before it merges anything.
    for (const T* poImported : vecImported)
    {
        if (poImported == nullptr)
        {
            continue;
        }
        const T* poExisting = fnExisting(poImported->GetName());
        // A name that is new, the very same object, or a negative creation level on either side
        // leaves nothing to compare.
        if (poExisting == nullptr || poExisting == poImported || poExisting->GetCreationLevel() < 0 ||
            poImported->GetCreationLevel() < 0)
        {
            continue;
        }
        // Equality covers only what s_uiCompareFlags selects. A second struct of the same name
        // passes when the comparison succeeds, and gives ERR_RESOURCE_IN_USE with the name in the
        // text when it fails.
        if (vexo_ddl::cDDLCompare::IsEqual(static_cast<const vexo_ddl::IDDLDataType*>(poExisting), poImported,
                                           s_uiCompareFlags)
                .IsFailed())
        {
            return Described(ERR_RESOURCE_IN_USE, vexo_util::cString::Format(strMessage, poImported->GetName().GetPtr()),
                             __LINE__, "MergeDOM");
        }
        // MergeDOM asks for this warning for structs only; equal datatypes and enums pass
        // silently.
        if (bWarnWhenEqual)
        {
            Log(vexo_util::log::Warning, vexo_util::cString::Format("The struct %s is already defined.",
                                                                    poImported->GetName().GetPtr()));
        }
    }
    return ERR_NOERROR;
}

} // namespace

// Signals start switched off. Once they are switched on, the default allow pattern "*" accepts
// every provider name.
cMediaDescriptionService::cMediaDescriptionService()
    : m_lstFiles(DefaultFiles()),
      m_bProvideSignals(false),
      m_strAllowList(vexo_util::cString("*")),
      m_strBlockList(vexo_util::cString(""))
{
    // A property that cannot be registered is left out.
    m_lstFiles.SetDescription(s_strFilesDescription);
    m_lstFiles.SetFilenameExtensionFilter("VEXO Media Description files (*.description)");
    RegisterPropertyVariable("media_description_files", m_lstFiles);
    m_bProvideSignals.SetDescription(s_strProvideSignalsDescription);
    RegisterPropertyVariable("provide_signals", m_bProvideSignals);
    m_strAllowList.SetDescription(s_strAllowListDescription);
    RegisterPropertyVariable("provide_signals_stream_allow_list", m_strAllowList);
    m_strBlockList.SetDescription(s_strBlockListDescription);
    RegisterPropertyVariable("provide_signals_stream_block_list", m_strBlockList);

    SetDescription("Use this System Service to extend the VEXO System to provide DDL described structures from "
                   ".description files for samples and signals.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_media_description_plugin.html#section_media_description_service");
}

cMediaDescriptionService::~cMediaDescriptionService()
{
    // Covers a service that is destroyed without having seen the lowering phase; the providers go
    // while the other members still exist.
    m_oSignalProviders.Destroy();
}

// Starts from the default description and merges every file the patterns find, in the order found,
// so each file is checked against all those before it. The first failing file ends the loop, but
// what was merged up to then is still published.
tResult cMediaDescriptionService::ServiceInit()
{
    // Built aside; readers see the old description until it is swapped in.
    std::unique_ptr<vexo_ddl::cDDLDescription> pDescription;
    try
    {
        // Version 4.0 here matches the version MergeDOM asks the importer for; the two have to
        // change together.
        pDescription.reset(vexo_ddl::cDDLDescription::CreateDefault(4.0, 1, true));
        if (!pDescription)
        {
            return tResult(ERR_MEMORY, "The default description could not be created.", __LINE__, __FILE__,
                           "ServiceInit");
        }
        // The loop runs over a copy of the property's value.
        const vexo_util::cFilenameList lstPatterns = m_lstFiles;
        for (const vexo_util::cFilename& strPattern : lstPatterns)
        {
            vexo_util::cStringList lstFound;
            if (vexo_util::cFileSystem::FindFiles(strPattern, lstFound) == ERR_NOT_FOUND)
            {
                if (strPattern.Find('*') != vexo_util::cString::InvalidPos)
                {
                    continue;
                }
                Publish(pDescription);
                return tResult(ERR_FILE_NOT_FOUND, "", __LINE__, __FILE__, "ServiceInit");
            }
            for (tSize szIndex = 0; szIndex < lstFound.GetItemCount(); ++szIndex)
            {
                const tResult oLoaded = LoadFile(*pDescription, vexo_util::cFilename(lstFound[szIndex]));
                if (oLoaded.IsFailed())
                {
                    // What was merged before stays, as with a description
                    // that is filled in place.
                    Publish(pDescription);
                    return Annotated(oLoaded, __LINE__, "ServiceInit");
                }
            }
        }
        Publish(pDescription);
        return ERR_NOERROR;
    }
    catch (...)
    {
        const tResult oResult = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ServiceInit");
        // Publish leaves the pointer empty, so this test keeps a null description from replacing
        // one that was already swapped in. It is also empty when creating the default description
        // threw; the old one then stays.
        if (pDescription)
        {
            Publish(pDescription);
        }
        return oResult;
    }
}

// Takes the description over and leaves the caller's pointer empty. The old one is moved to pOld,
// which is declared outside the locked block, so its destruction does not keep readers waiting.
tVoid cMediaDescriptionService::Publish(std::unique_ptr<vexo_ddl::cDDLDescription>& io_pDescription)
{
    std::unique_ptr<vexo_ddl::cDDLDescription> pOld;
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        pOld = std::move(m_pDescription);
        m_pDescription = std::move(io_pDescription);
        // The cached texts were resolved from the old description, so they have to go under the
        // same lock as the swap; otherwise a reader could get an old text after the new
        // description is in place.
        m_mapCache.clear();
    }
}

// The steps run from cheap to costly: size limit, reading, version, merge. Each failure returns at
// once, and everything before MergeDOM leaves the description untouched.
tResult cMediaDescriptionService::LoadFile(vexo_ddl::cDDLDescription& io_oDescription,
                                           const vexo_util::cFilename& i_strFile) const
{
    Log(vexo_util::log::Dump, "Trying to load " + i_strFile);
    // Refused before it is read, with the file and the cap.
    const tResult oCap = vexo_util::CheckConfigFileSize(i_strFile.GetPtr());
    if (oCap.IsFailed())
    {
        return oCap;
    }
    vexo_util::cDOM oDom;
    const tResult oRead =
        oDom.Load(i_strFile.GetPtr(), false, vexo_util::cFile::OM_Read | vexo_util::cFile::OM_SequentialAccess);
    if (oRead.IsFailed())
    {
        return Described(oRead,
                         vexo_util::cString::Format(
                             "MediaDescription Manager: Error while opening file: \"%s\"! See Console Log!",
                             i_strFile.GetPtr()),
                         __LINE__, "LoadFile");
    }
    // An unsupported version is turned away here, before the importer has to interpret the
    // content.
    const tResult oVersion = vexo_ddl::cDDLVersionHelper::CheckForSupportedVersion(oDom);
    if (oVersion.IsFailed())
    {
        return oVersion;
    }
    const tResult oMerged = MergeDOM(io_oDescription, oDom);
    if (oMerged.IsFailed())
    {
        return oMerged;
    }
    // Logged on success only, so a "Trying to load" entry without this one after it points to the
    // file that failed.
    Log(vexo_util::log::Dump, "loaded " + i_strFile);
    return ERR_NOERROR;
}

// Imports the document against the existing description, checks structs, datatypes and enums for
// conflicting definitions, and merges last. A conflict is thus found before Merge is called, and
// no part of the conflicting file is merged.
tResult cMediaDescriptionService::MergeDOM(vexo_ddl::cDDLDescription& io_oDescription, vexo_util::cDOM& i_oDom) const
{
    vexo_ddl::cDDLImporter oImporter(true, true);
    const tResult oSet = oImporter.SetDOM(&i_oDom);
    if (oSet.IsFailed())
    {
        return oSet;
    }
    const tResult oImport = oImporter.CreatePartial(&io_oDescription, vexo_ddl::cDDLVersionHelper::GetVersionEnumAsFloat(
                                                                          vexo_ddl::DDL_VERSION_4_0));
    // Taken over before the import result is looked at, so a description left by a failed import
    // is destroyed too.
    const tImported pImported(oImporter.GetDDL());
    if (oImport.IsFailed())
    {
        return Described(oImport, oImporter.GetErrorDesc(), __LINE__, "MergeDOM");
    }
    if (!pImported)
    {
        return tResult(ERR_UNEXPECTED, "The importer gave no description.", __LINE__, __FILE__, "MergeDOM");
    }
    // The lookups go through a const reference, so the checks can only read the description.
    const vexo_ddl::cDDLDescription& oExisting = io_oDescription;
    tResult oChecked = CheckRedefinitions(
        pImported->GetStructs(), [&oExisting](const vexo_util::cString& strName) { return oExisting.GetStructByName(strName); },
        "The struct %s is already defined differently.", true);
    // Each check runs only if the one before it passed, so oChecked holds the first conflict. If
    // an imported struct tPoint differs from the known one, the datatypes and enums are not looked
    // at.
    if (oChecked.IsOk())
    {
        oChecked = CheckRedefinitions(
            pImported->GetDatatypes(),
            [&oExisting](const vexo_util::cString& strName) { return oExisting.GetDataTypeByName(strName); },
            "The datatype %s is already defined differently.", false);
    }
    if (oChecked.IsOk())
    {
        oChecked = CheckRedefinitions(
            pImported->GetEnums(), [&oExisting](const vexo_util::cString& strName) { return oExisting.GetEnumByName(strName); },
            "The enum %s is already defined differently.", false);
    }
    if (oChecked.IsFailed())
    {
        return oChecked;
    }
    // Merge gets a plain pointer; pImported still owns the import and destroys it on return.
    const tResult oMerge = io_oDescription.Merge(pImported.get(), 0);
    if (oMerge.IsFailed())
    {
        return Described(oMerge, "Merge error", __LINE__, "MergeDOM");
    }
    return ERR_NOERROR;
}

// The base class handles every event first, and its failure ends the call before any provider is
// touched.
tResult cMediaDescriptionService::ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                                               tVoid* i_pvData, tInt32 i_szData)
{
    const tResult oBase = cVEXOService::ServiceEvent(i_nEventId, i_ui32Param1, i_ui32Param2, i_pvData, i_szData);
    if (oBase.IsFailed())
    {
        return Annotated(oBase, __LINE__, "ServiceEvent");
    }
    if (i_nEventId != s_nRunLevelEvent || i_ui32Param1 != s_ui32FilterGraph)
    {
        return ERR_NOERROR;
    }
    try
    {
        // The property is read at this moment, so changing it later has no effect until the level
        // is reached again.
        if (i_ui32Param2 == s_ui32PhaseReached && static_cast<tBool>(m_bProvideSignals))
        {
            // The lists are built from the current property texts and shared as const, so all
            // providers of one creation filter by the same patterns. If Create fails, the
            // providers already made stay until the lowering phase.
            const tResult oCreated = m_oSignalProviders.Create(
                std::make_shared<const sAllowBlockList>(m_strAllowList, m_strBlockList));
            if (oCreated.IsFailed())
            {
                return Annotated(oCreated, __LINE__, "ServiceEvent");
            }
        }
        else if (i_ui32Param2 == s_ui32PhaseLowering)
        {
            // Does not ask m_bProvideSignals: the property may have been switched off since the
            // providers were made.
            m_oSignalProviders.Destroy();
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ServiceEvent");
    }
}

// The first query for a name resolves it and stores the text; the next one for the same name is
// answered from the cache. Exceptions are turned into results.
tResult cMediaDescriptionService::GetStructMediaDescription(const tChar* i_strStructName,
                                                            base::ant::IString&& o_strDescription) const
{
    if (i_strStructName == nullptr)
    {
        return tResult(ERR_POINTER, "No struct name given.", __LINE__, __FILE__, "GetStructMediaDescription");
    }
    try
    {
        // Held until return, through resolving and through Set, because Publish could otherwise
        // destroy the description or clear the cached string while it is in use.
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itCached = m_mapCache.find(i_strStructName);
        if (itCached != m_mapCache.end())
        {
            return Annotated(o_strDescription.Set(itCached->second.c_str()), __LINE__, "GetStructMediaDescription");
        }
        vexo_ddl::cDDLResolver oResolver{vexo_util::cString(i_strStructName)};
        const tResult oResolved = oResolver.VisitDDL(m_pDescription.get());
        if (oResolved.IsFailed())
        {
            // A failure is not cached, so an unknown name is resolved afresh with every query.
            return Described(oResolved,
                             vexo_util::cString::Format("Unable to resolve struct with name '%s'", i_strStructName),
                             __LINE__, "GetStructMediaDescription");
        }
        // Copied into a string of its own, since the resolver ends with this call while the cache
        // entry lives on.
        const std::string strText = oResolver.GetResolvedXML().GetPtr();
        const std::string& strCached = m_mapCache.emplace(i_strStructName, strText).first->second;
        return Annotated(o_strDescription.Set(strCached.c_str()), __LINE__, "GetStructMediaDescription");
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "GetStructMediaDescription");
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
