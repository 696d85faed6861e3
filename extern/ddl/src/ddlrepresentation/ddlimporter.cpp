/*
 * Loads a DDL document into a DOM and turns it into a cDDLDescription, either whole or as a
 * partial document resolved against a reference description. A document must be loaded first,
 * otherwise the build calls return ERR_NOT_INITIALIZED. CreateNew runs the section steps in a
 * fixed order, while CreatePartial chooses between sections and a single entity by the name of the
 * root element. The steps share m_poDDLDesc, the description under construction, and the Find
 * methods look names up in it and in m_poRefDDL. Problems collect in m_lstMessages, and
 * m_bFullCheck decides whether Fail asks a step to stop.
 */
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include "ddlimporter_helpers.h"

#include <vexo_util/std/log.h>

#include <cstring>

namespace vexo_ddl
{

namespace
{

/// The file open mode of the DDL readers: read, sequential access.
constexpr tUInt32 s_ui32OpenMode = 0x401;

cString SourceOf(const tChar* strFile, tInt nLine)
{
    return cString::Format("%s(%d)", strFile, nLine);
}

/// The DOM's error text; its reader leaves that of a broken attribute empty.
cString DomErrorText(const cDOM& oDom)
{
    const cString strError = oDom.GetLastDOMError();
    return strError.IsNotEmpty() ? strError : cString("DOM error: the document could not be parsed.");
}

// Gives the lookup methods a list to refer to when there is no description. They return or pass
// references, so the list is static, one for each entity type.
template <typename T>
const cDDLContainer<T>& EmptyList()
{
    static const cDDLContainer<T> s_vecEmpty(true);
    return s_vecEmpty;
}

// Root names that make CreatePartial treat the document as one entity. Keep them in step with the
// branches of CreatePartialEntity: a name added only here would fall through to its last line and
// be built as a stream.
constexpr const tChar* s_aEntityRoots[] = {"baseunit", "prefixes", "unit", "datatype",
                                           "enum",     "struct",   "stream", "streammetatype"};

tBool IsEntityRoot(const cString& strName)
{
    for (const tChar* strRoot : s_aEntityRoots)
    {
        if (strName == strRoot)
        {
            return true;
        }
    }
    return false;
}

/// The entity type of a single step.
template <typename STEP>
struct tSingleStep;

// Matches a pointer to a build step and extracts T from its T** parameter. CreatePartialEntity
// uses it to declare the right entity pointer for whichever step it is given.
template <typename T>
struct tSingleStep<tResult (cDDLImporter::*)(T**, cDOMElement*)>
{
    typedef T tEntity;
};

} // namespace

// True says only that the attribute exists. If it is missing, ui32Value keeps the caller's value,
// so a default can be set beforehand.
tBool CheckAttrib(const cDOMAttributes& mapAttributes, const cString& strName, tUInt32& ui32Value)
{
    const auto itAttribute = mapAttributes.find(strName);
    if (itAttribute == mapAttributes.end())
    {
        return false;
    }
    ui32Value = itAttribute->second.AsUInt32();
    return true;
}

tBool CheckAttrib(const cDOMAttributes& mapAttributes, const cString& strName, cString& strValue)
{
    const auto itAttribute = mapAttributes.find(strName);
    if (itAttribute == mapAttributes.end())
    {
        return false;
    }
    strValue = itAttribute->second;
    return true;
}

// Construction

cDDLImporter::cDDLImporter(tBool bBasicCheck, tBool bSorted) : cDDLImporter(1, bBasicCheck, bSorted)
{
}

cDDLImporter::cDDLImporter(const cFilename& strFile, tBool bBasicCheck, tBool bSorted)
    : cDDLImporter(1, bBasicCheck, bSorted)
{
    // The result cannot be returned from a constructor. A failed load shows as an error message
    // and as ERR_NOT_INITIALIZED from a later build.
    SetFile(strFile);
}

cDDLImporter::cDDLImporter(const tChar* strFile, tBool bBasicCheck, tBool bSorted)
    : cDDLImporter(1, bBasicCheck, bSorted)
{
    // A null path is replaced before cFilename is constructed, so the load reports the problem
    // like that of any other unusable name.
    SetFile(cFilename(strFile != nullptr ? strFile : ""));
}

// The other constructors delegate here with creation level 1. The importer starts with an empty
// DOM, no description and full check off, so errors stop a build until that mode is switched on.
cDDLImporter::cDDLImporter(tInt nCreationLevel, tBool bBasicCheck, tBool bSorted)
    : m_poDom(new cDOM()), m_poDDLDesc(nullptr), m_poRefDDL(nullptr), m_vecUnknownUnits(true),
      m_vecUnknownStructs(true), m_vecUnknownStreamMetaTypes(true), m_bInitialized(false),
      m_nCreationLevel(nCreationLevel), m_bFullCheck(false), m_bBasicCheck(bBasicCheck), m_bMergeDefaults(true),
      m_bSorted(bSorted), m_bPreferReferenceEntities(true)
{
}

// Releases what is left in the lists of unknown entities. The description is not deleted here; it
// lives on until it is passed to DestroyDDL or deleted by its holder.
cDDLImporter::~cDDLImporter()
{
    m_vecUnknownUnits.Delete();
    m_vecUnknownStructs.Delete();
    m_vecUnknownStreamMetaTypes.Delete();
}

// Loading

tResult cDDLImporter::SetFile(const cFilename& strFile)
{
    const tResult oResult = m_poDom->Load(strFile.GetPtr(), false, s_ui32OpenMode);
    // The file is loaded straight into the importer's DOM, so a failed load also ends the use of
    // any document loaded before. SetXML differs: it keeps the earlier one.
    m_bInitialized = oResult.IsOk();
    if (oResult.IsFailed())
    {
        PushMessage(DomErrorText(*m_poDom), severity_error);
    }
    return oResult;
}

tResult cDDLImporter::SetDOM(cDOM* poDom)
{
    if (poDom == nullptr)
    {
        return ERR_POINTER;
    }
    *m_poDom = *poDom;
    m_bInitialized = true;
    return ERR_NOERROR;
}

tResult cDDLImporter::SetXML(const cString& strXML)
{
    // A failed parse keeps what it read; the loaded document must not turn
    // into that half.
    std::unique_ptr<cDOM> poParsed(new cDOM());
    const tResult oResult = poParsed->FromString(strXML.GetPtr(), true);
    if (oResult.IsFailed())
    {
        const cString strError = DomErrorText(*poParsed);
        PushMessage(strError, severity_error);
        vexo_util::log::add_entry(vexo_util::log::Error, strError.GetPtr(), SourceOf(__FILE__, __LINE__).GetPtr());
        return oResult;
    }
    // Only a complete parse is swapped in. The previous DOM moves to poParsed and is freed on
    // return.
    m_poDom.swap(poParsed);
    m_bInitialized = true;
    return ERR_NOERROR;
}

// Messages

tVoid cDDLImporter::DestroyDDL()
{
    // Deleting null is harmless, so this may be called with nothing built. The messages go too, so
    // read GetLastErrorDesc beforehand.
    DestroyDDL(m_poDDLDesc);
    m_poDDLDesc = nullptr;
    m_lstMessages.clear();
}

tVoid cDDLImporter::DestroyDDL(cDDLDescription* poDescription)
{
    delete poDescription;
}

cString cDDLImporter::GetLastErrorDesc() const
{
    // Walks backwards to find the newest error, skipping later warnings and infos. Without any
    // error the result is an empty string.
    for (auto itMessage = m_lstMessages.rbegin(); itMessage != m_lstMessages.rend(); ++itMessage)
    {
        if (itMessage->eSeverity == severity_error)
        {
            return itMessage->strMessage;
        }
    }
    return cString();
}

tVoid cDDLImporter::PushMessage(const cString& strMessage, eImporterMsgSeverity eSeverity)
{
    m_lstMessages.push_back(sImporterMsg{strMessage, eSeverity});
}

tVoid cDDLImporter::PrintAllMessages(eImporterMsgSeverity eLeast)
{
    const cString strSource = SourceOf(__FILE__, __LINE__);
    for (const sImporterMsg& sMessage : m_lstMessages)
    {
        // eLeast is the lowest severity to print: errors are always logged, warnings unless eLeast
        // is severity_error, infos only if it is severity_info. With severity_warning, an info is
        // skipped and the other two appear.
        switch (sMessage.eSeverity)
        {
        case severity_error:
            vexo_util::log::add_entry(vexo_util::log::Error, sMessage.strMessage.GetPtr(), strSource.GetPtr());
            break;
        case severity_warning:
            if (eLeast != severity_error)
            {
                vexo_util::log::add_entry(vexo_util::log::Warning, sMessage.strMessage.GetPtr(), strSource.GetPtr());
            }
            break;
        case severity_info:
            if (eLeast == severity_info)
            {
                vexo_util::log::add_entry(vexo_util::log::Info, sMessage.strMessage.GetPtr(), strSource.GetPtr());
            }
            break;
        default:
            vexo_util::log::add_entry(vexo_util::log::Error, "Unknown message severity detected.",
                                      strSource.GetPtr());
            break;
        }
    }
}

// Returns true when the calling step should stop, which is the case outside full-check mode. In
// full-check mode the caller carries on, and oRecorded ends up with the code of the last failure,
// while the messages keep them all.
tBool cDDLImporter::Fail(tResult& oRecorded, const tResult& oCode, const cString& strMessage)
{
    PushMessage(strMessage, severity_error);
    oRecorded = oCode;
    return !m_bFullCheck;
}

tVoid cDDLImporter::Warn(const cString& strMessage)
{
    PushMessage(strMessage, severity_warning);
}

tBool cDDLImporter::HasErrorMessage() const
{
    for (const sImporterMsg& sMessage : m_lstMessages)
    {
        if (sMessage.eSeverity == severity_error)
        {
            return true;
        }
    }
    return false;
}

// Helpers

tFloat64 cDDLImporter::GetLanguageVersion() const
{
    // Without a description or header the version is 0.0, which compares as lower than any real
    // language version.
    if (m_poDDLDesc == nullptr || m_poDDLDesc->GetHeader() == nullptr)
    {
        return 0.0;
    }
    return m_poDDLDesc->GetHeader()->GetLanguageVersion();
}

// Creates all lists empty and with the same sort setting, so later additions follow the flag given
// to the importer's constructor.
cDDLDescription* cDDLImporter::NewDescription(cDDLHeader* poHeader) const
{
    return new cDDLDescription(poHeader, tDDLUnitVec(m_bSorted), tDDLBaseunitVec(m_bSorted),
                               tDDLPrefixVec(m_bSorted), tDDLDTVec(m_bSorted), tDDLComplexVec(m_bSorted),
                               tDDLStreamVec(m_bSorted), tDDLEnumVec(m_bSorted), m_bMergeDefaults);
}

cDOMElement* cDDLImporter::FindSection(const tChar* strName)
{
    // The leading slashes search the whole document, so a section is found at any depth.
    const cString strQuery = cString("//") + strName;
    cDOMElement* poSection = nullptr;
    if (m_poDom->FindNode(strQuery.GetPtr(), poSection).IsFailed())
    {
        return nullptr;
    }
    return poSection;
}

// Common entry check of the section steps. A null return has two meanings: with a failed oResult
// the step must give up, while with ERR_NOERROR an optional section is merely absent and there is
// nothing to do.
cDOMElement* cDDLImporter::BeginSectionStep(const tChar* strName, tBool bRequired, tResult& oResult)
{
    oResult = ERR_NOERROR;
    if (!m_bInitialized)
    {
        oResult = ERR_NOT_INITIALIZED;
        return nullptr;
    }
    if (m_poDDLDesc == nullptr)
    {
        oResult = ERR_POINTER;
        return nullptr;
    }
    cDOMElement* poSection = FindSection(strName);
    if (poSection == nullptr && bRequired)
    {
        PushMessage(cString::Format("DDL does not contain the '%s' element", strName), severity_error);
        oResult = ERR_NOT_FOUND;
    }
    return poSection;
}

const tDDLUnitVec& cDDLImporter::ReferenceUnits() const
{
    return m_poRefDDL != nullptr ? m_poRefDDL->GetUnits() : EmptyList<cDDLUnit>();
}

const tDDLDTVec& cDDLImporter::ReferenceDatatypes() const
{
    return m_poRefDDL != nullptr ? m_poRefDDL->GetDatatypes() : EmptyList<cDDLDataType>();
}

const tDDLEnumVec& cDDLImporter::ReferenceEnums() const
{
    return m_poRefDDL != nullptr ? m_poRefDDL->GetEnums() : EmptyList<cDDLEnum>();
}

const tDDLComplexVec& cDDLImporter::ReferenceStructs() const
{
    return m_poRefDDL != nullptr ? m_poRefDDL->GetStructs() : EmptyList<cDDLComplex>();
}

cDDLBaseunit* cDDLImporter::FindBaseunit(const cString& strName) const
{
    // The description hands its base units out as copies only: ask by name.
    cDDLBaseunit* poFromReference =
        m_poRefDDL != nullptr ? const_cast<cDDLBaseunit*>(m_poRefDDL->GetBaseunitByName(strName)) : nullptr;
    // Both places are searched before Prefer chooses, and either pointer may be null. The
    // const_cast above only gives the reference's entity the same type as the own one; the
    // reference itself was handed in as const.
    cDDLBaseunit* poOwn = m_poDDLDesc != nullptr ? m_poDDLDesc->GetBaseunitByName(strName) : nullptr;
    return Prefer(poFromReference, poOwn);
}

cDDLPrefix* cDDLImporter::FindPrefix(const cString& strName) const
{
    cDDLPrefix* poFromReference =
        m_poRefDDL != nullptr ? const_cast<cDDLPrefix*>(m_poRefDDL->GetPrefixByName(strName)) : nullptr;
    cDDLPrefix* poOwn = m_poDDLDesc != nullptr ? m_poDDLDesc->GetPrefixByName(strName) : nullptr;
    return Prefer(poFromReference, poOwn);
}

cDDLUnit* cDDLImporter::FindUnit(const cString& strName) const
{
    // An absent description is replaced by an empty list, so TryToFind can search both without
    // null checks. The datatype, enum and struct lookups work the same way.
    return TryToFind(strName, ReferenceUnits(),
                     m_poDDLDesc != nullptr ? m_poDDLDesc->GetUnits() : EmptyList<cDDLUnit>());
}

cDDLDataType* cDDLImporter::FindDatatype(const cString& strName) const
{
    return TryToFind(strName, ReferenceDatatypes(),
                     m_poDDLDesc != nullptr ? m_poDDLDesc->GetDatatypes() : EmptyList<cDDLDataType>());
}

cDDLEnum* cDDLImporter::FindEnum(const cString& strName) const
{
    return TryToFind(strName, ReferenceEnums(),
                     m_poDDLDesc != nullptr ? m_poDDLDesc->GetEnums() : EmptyList<cDDLEnum>());
}

cDDLComplex* cDDLImporter::FindStruct(const cString& strName) const
{
    return TryToFind(strName, ReferenceStructs(),
                     m_poDDLDesc != nullptr ? m_poDDLDesc->GetStructs() : EmptyList<cDDLComplex>());
}

// Building

tResult cDDLImporter::CreateNew(tFloat64)
{
    if (!m_bInitialized)
    {
        return ERR_NOT_INITIALIZED;
    }
    // Lets go of the earlier description without deleting it, since a caller may still hold it.
    m_poDDLDesc = nullptr;
    // Outside full-check mode the first failing step ends the chain and its code is returned. The
    // header comes first because it creates the description that the section steps require.
    if (!m_bFullCheck)
    {
        tResult oResult = BuildHeader();
        if (oResult.IsOk())
        {
            oResult = BuildUnits();
        }
        if (oResult.IsOk())
        {
            oResult = BuildDatatypes();
        }
        if (oResult.IsOk())
        {
            oResult = BuildEnums();
        }
        if (oResult.IsOk())
        {
            oResult = BuildStructs();
        }
        if (oResult.IsOk())
        {
            oResult = BuildStreams();
        }
        if (oResult.IsOk())
        {
            oResult = BuildStreamMetaTypes();
        }
        return oResult;
    }

    BuildHeader();
    if (m_poDDLDesc == nullptr)
    {
        // A failed header step may leave no description. An empty one is put in place, because
        // BeginSectionStep would otherwise answer ERR_POINTER and the sections would go unchecked.
        m_poDDLDesc = NewDescription(new cDDLHeader());
    }
    BuildUnits();
    BuildDatatypes();
    BuildEnums();
    BuildStructs();
    BuildStreams();
    BuildStreamMetaTypes();
    // The single results were ignored above, so the verdict comes from the message list: one error
    // in it is enough, while warnings do not count.
    return HasErrorMessage() ? tResult(ERR_UNKNOWN_FORMAT) : tResult(ERR_NOERROR);
}

tResult cDDLImporter::CreatePartial(const cDDLDescription* poReference, tFloat64 fVersion)
{
    if (poReference == nullptr)
    {
        return ERR_POINTER;
    }
    if (!m_bInitialized)
    {
        return ERR_NOT_INITIALIZED;
    }
    // The reference is borrowed for this call only and is cleared again below on success and
    // failure alike, so no later lookup can reach a description that the caller has since deleted.
    m_poRefDDL = poReference;
    m_poDDLDesc = nullptr;
    cDOMElement& oRoot = m_poDom->GetRoot();
    const tResult oResult =
        IsEntityRoot(oRoot.GetName()) ? CreatePartialEntity(&oRoot, fVersion) : CreatePartialSections(fVersion);
    m_poRefDDL = nullptr;
    return oResult;
}

tResult cDDLImporter::CreatePartialSections(tFloat64 fVersion)
{
    const tBool bHasEnums = FindSection("enums") != nullptr;
    // Enums call for language version 2 at least. A requested 1.2 becomes 2 when the document has
    // an enums section; zero and negative values are passed on to CreateDefault unchanged.
    if (bHasEnums && fVersion > 0 && fVersion < 2)
    {
        fVersion = 2;
    }
    cDOMElement* poHeader = nullptr;
    const tBool bHasHeader = m_poDom->GetRoot().FindNode("header", poHeader).IsOk() && poHeader != nullptr;
    if (bHasHeader)
    {
        const tResult oResult = BuildHeader();
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    else
    {
        m_poDDLDesc = cDDLDescription::CreateDefault(fVersion, m_nCreationLevel, m_bSorted);
        if (m_poDDLDesc == nullptr)
        {
            return ERR_MEMORY;
        }
    }
    cDDLHeader* poDDLHeader = m_poDDLDesc != nullptr ? m_poDDLDesc->GetHeader() : nullptr;
    // Catches the versions not raised above, such as 1.2 read from the document's own header.
    if (poDDLHeader != nullptr && bHasEnums && poDDLHeader->GetLanguageVersion() < 2.0)
    {
        poDDLHeader->SetLanguageVersion(2.0);
    }

    typedef tResult (cDDLImporter::*tSectionStep)();
    struct tSection
    {
        const tChar* strName;
        tSectionStep pfnStep;
    };
    // The order matches that of CreateNew and applies whatever the order in the document.
    const tSection aSections[] = {
        {"units", &cDDLImporter::BuildUnits},     {"datatypes", &cDDLImporter::BuildDatatypes},
        {"enums", &cDDLImporter::BuildEnums},     {"structs", &cDDLImporter::BuildStructs},
        {"streams", &cDDLImporter::BuildStreams}, {"streammetatypes", &cDDLImporter::BuildStreamMetaTypes},
    };
    tBool bFoundSection = false;
    for (const tSection& sSection : aSections)
    {
        if (FindSection(sSection.strName) == nullptr)
        {
            continue;
        }
        bFoundSection = true;
        // Through the virtual operation, as CreateNew calls the steps.
        const tResult oResult = (this->*sSection.pfnStep)();
        // A failing step ends the loop even in full-check mode, unlike in CreateNew.
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    // A header alone is accepted, and so is a section without header. Only a document with neither
    // is rejected.
    if (!bHasHeader && !bFoundSection)
    {
        PushMessage("DDL does not contain a header or any section.", severity_error);
        return ERR_UNKNOWN_FORMAT;
    }
    return ERR_NOERROR;
}

tResult cDDLImporter::CreatePartialEntity(cDOMElement* poRoot, tFloat64 fVersion)
{
    // A single entity brings no header, so the default description for the requested version takes
    // the result and is searched by the Find methods.
    m_poDDLDesc = cDDLDescription::CreateDefault(fVersion, m_nCreationLevel, m_bSorted);
    if (m_poDDLDesc == nullptr)
    {
        return ERR_MEMORY;
    }
    const cString& strRoot = poRoot->GetName();
    if (strRoot == "streammetatype")
    {
        // Built aside, so that it can be dropped with what it names.
        tDDLStreamMetaTypeVec vecBuilt(true);
        // This step fills a list instead of a single pointer, so it cannot go through fnBuild
        // below.
        tResult oResult = BuildSingleStreamMetaType(poRoot, vecBuilt);
        if (oResult.IsOk())
        {
            oResult = CheckPlaceholdersOfEntity();
        }
        if (oResult.IsFailed())
        {
            vecBuilt.Delete();
            return oResult;
        }
        for (cDDLStreamMetaType* poStreamMetaType : vecBuilt)
        {
            m_poDDLDesc->AddStreamMetaType(poStreamMetaType, -1);
        }
        return ERR_NOERROR;
    }

    // Builds one entity, checks that the names it uses are defined, and only then adds it to the
    // description. The types of both member pointers are deduced, which lets one body serve all
    // the remaining kinds.
    auto fnBuild = [this, poRoot](auto pfnSingleStep, auto pfnAdd) -> tResult
    {
        // Starts as null so that the delete below is harmless if the step fails before creating
        // anything.
        typename tSingleStep<decltype(pfnSingleStep)>::tEntity* poEntity = nullptr;
        tResult oResult = (this->*pfnSingleStep)(&poEntity, poRoot);
        if (oResult.IsOk())
        {
            oResult = CheckPlaceholdersOfEntity();
        }
        if (oResult.IsFailed())
        {
            // Nothing else refers to the entity or to the placeholders it named.
            delete poEntity;
            return oResult;
        }
        (m_poDDLDesc->*pfnAdd)(poEntity, -1);
        return ERR_NOERROR;
    };
    if (strRoot == "baseunit")
    {
        return fnBuild(&cDDLImporter::BuildSingleBaseunit, &cDDLDescription::AddBaseunit);
    }
    if (strRoot == "prefixes")
    {
        return fnBuild(&cDDLImporter::BuildSinglePrefix, &cDDLDescription::AddPrefix);
    }
    if (strRoot == "unit")
    {
        return fnBuild(&cDDLImporter::BuildSingleUnit, &cDDLDescription::AddUnit);
    }
    if (strRoot == "datatype")
    {
        return fnBuild(&cDDLImporter::BuildSingleDatatype, &cDDLDescription::AddDatatype);
    }
    if (strRoot == "enum")
    {
        return fnBuild(&cDDLImporter::BuildSingleEnum, &cDDLDescription::AddEnum);
    }
    if (strRoot == "struct")
    {
        return fnBuild(&cDDLImporter::BuildSingleStruct, &cDDLDescription::AddStruct);
    }
    // Reached for the root name stream, the only one left, since CreatePartial admits nothing
    // outside s_aEntityRoots.
    return fnBuild(&cDDLImporter::BuildSingleStream, &cDDLDescription::AddStream);
}

tResult cDDLImporter::CheckPlaceholdersOfEntity()
{
    // All three run: each empties what it reports on.
    const tResult oUnits = ReportUndefinedUnits();
    const tResult oStructs = ReportUndefinedStructs();
    const tResult oStreamMetaTypes = ReportUndefinedStreamMetaTypes();
    // If several checks failed, units take precedence over structs, and structs over stream meta
    // types. The messages of the others are still recorded.
    if (oUnits.IsFailed())
    {
        return oUnits;
    }
    return oStructs.IsFailed() ? oStructs : oStreamMetaTypes;
}

} // namespace vexo_ddl
