// The reader of DDL documents: turns the XML text of a description, of one
// section or of one entity into a cDDLDescription and records every rule the
// document breaks as a message.
//
//     cDDLImporter oImporter(true, true);
//     if (oImporter.SetXML(strText).IsOk() && oImporter.CreatePartial(poMerged, 4.0).IsOk())
//     {
//         cDDLDescription* poNew = oImporter.GetDDL();   // the caller owns it
//     }
//     else
//     {
//         oImporter.PrintAllMessages(severity_warning);
//         oImporter.DestroyDDL();
//     }
//
// Names that a document uses before it defines them (a reference unit naming
// a unit, an element naming a structure, a stream meta type naming its
// parent) point at placeholders that the definition fills later.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLIMPORTER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLIMPORTER_H

#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlfactorymethod_intf.h>
#include <vexo_ddl/ddlrepresentation/ddlimportermsg.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/std/dom.h>

#include <memory>

namespace vexo_ddl
{

using vexo_util::cDOM;
using vexo_util::cDOMAttributes;
using vexo_util::cDOMElement;
using vexo_util::cFilename;

/// Stores the attribute read as unsigned integer and gives true when the map
/// holds it; else leaves @p ui32Value alone and gives false.
tBool CheckAttrib(const cDOMAttributes& mapAttributes, const cString& strName, tUInt32& ui32Value);
/// Stores the attribute's text and gives true when the map holds it; else
/// leaves @p strValue alone and gives false.
tBool CheckAttrib(const cDOMAttributes& mapAttributes, const cString& strName, cString& strValue);

class cDDLImporter : public IDDLFactoryMethod
{
public:
    /// Nothing loaded; creation level 1.
    explicit cDDLImporter(tBool bBasicCheck = true, tBool bSorted = true);
    /// As above, then SetFile; whether it loaded shows in the messages.
    explicit cDDLImporter(const cFilename& strFile, tBool bBasicCheck = true, tBool bSorted = true);
    /// A file name, not XML text.
    explicit cDDLImporter(const tChar* strFile, tBool bBasicCheck = true, tBool bSorted = true);
    /// Nothing loaded; the objects it creates get @p nCreationLevel.
    cDDLImporter(tInt nCreationLevel, tBool bBasicCheck, tBool bSorted);
    cDDLImporter(const cDDLImporter&) = delete;
    cDDLImporter& operator=(const cDDLImporter&) = delete;
    /// Destroys the remaining placeholders, never the description.
    ~cDDLImporter() override;

    // Loading

    /**
     * Loads a local file with its include files. On failure the importer is
     * not initialized and the DOM's error text becomes an error message.
     */
    tResult SetFile(const cFilename& strFile);
    /// A copy of the document. @retval ERR_POINTER null document
    tResult SetDOM(cDOM* poDom);
    /**
     * Parses text from outside. Include elements are not followed (they stay
     * in the tree, unread), so a text never makes the importer open a file.
     * On failure the DOM's error text becomes an error message and is logged;
     * the document loaded before and the initialized flag stay.
     */
    tResult SetXML(const cString& strXML);

    // Settings, used by the next create

    tVoid SetCreationLevel(tInt nLevel) { m_nCreationLevel = nLevel; }
    /// Go on after errors and collect every message.
    tVoid SetFullCheckDescriptionMode(tBool bFullCheck) { m_bFullCheck = bFullCheck; }
    /// For the descriptions the importer constructs itself.
    tVoid SetMergeDefaults(tBool bMergeDefaults) { m_bMergeDefaults = bMergeDefaults; }
    /// Lookups ask the reference description before the one being built.
    tVoid SetPreferReferenceEntities(tBool bPrefer) { m_bPreferReferenceEntities = bPrefer; }

    // Building

    /**
     * Reads the whole document; the header decides the language version, the
     * argument is not used. The previous description is forgotten, not
     * destroyed. In full-check mode every step runs and the result is
     * ERR_UNKNOWN_FORMAT when any error message was recorded.
     * @retval ERR_NOT_INITIALIZED nothing loaded
     */
    tResult CreateNew(tFloat64 fVersion) override;
    /**
     * Reads a whole description, one section or one entity (by the root's
     * name) and resolves what it names but does not define against
     * @p poReference, which must outlive the new description or absorb it by
     * a merge. Without a header the description starts as
     * cDDLDescription::CreateDefault(@p fVersion).
     * @retval ERR_POINTER         null reference
     * @retval ERR_NOT_INITIALIZED nothing loaded
     * @retval ERR_UNKNOWN_FORMAT  neither a header nor a known section
     */
    tResult CreatePartial(const cDDLDescription* poReference, tFloat64 fVersion);

    /// The description built last, or null; the caller takes it over.
    cDDLDescription* GetDDL() const override { return m_poDDLDesc; }
    /// Destroys the description built last and empties the message list.
    tVoid DestroyDDL() override;
    /// Null is ignored.
    static tVoid DestroyDDL(cDDLDescription* poDescription);

    // Messages

    /// The newest error text; empty when there is none.
    cString GetLastErrorDesc() const;
    cString GetErrorDesc() const { return GetLastErrorDesc(); }
    tImporterMsgList GetAllMessages() const { return m_lstMessages; }
    tVoid PushMessage(const cString& strMessage, eImporterMsgSeverity eSeverity);
    /**
     * Logs the messages, oldest first: errors at level error always, warnings
     * at level warning unless @p eLeast is severity_error, infos at level info
     * only when @p eLeast is severity_info.
     */
    tVoid PrintAllMessages(eImporterMsgSeverity eLeast);

    // Section steps

    /// @retval ERR_NOT_FOUND no header
    tResult BuildHeader() override;
    tResult BuildUnits() override;
    /// @retval ERR_NOT_FOUND no data types section
    tResult BuildDatatypes() override;
    tResult BuildEnums() override;
    /// @retval ERR_NOT_FOUND no structs section
    tResult BuildStructs() override;
    /// @retval ERR_NOT_FOUND no streams section
    tResult BuildStreams() override;
    tResult BuildStreamMetaTypes() override;

protected:
    // Single steps: the output is set to null first; ERR_POINTER for a null
    // output or element. The caller owns what they make.
    tResult BuildSingleBaseunit(cDDLBaseunit** ppoNewBaseunit, cDOMElement* poElement);
    tResult BuildSinglePrefix(cDDLPrefix** ppoNewPrefix, cDOMElement* poElement);
    tResult BuildSingleUnit(cDDLUnit** ppoNewUnit, cDOMElement* poElement);
    tResult BuildSingleDatatype(cDDLDataType** ppoNewDatatype, cDOMElement* poElement);
    tResult BuildSingleEnum(cDDLEnum** ppoNewEnum, cDOMElement* poElement);
    tResult BuildSingleStruct(cDDLComplex** ppoNewStruct, cDOMElement* poElement);
    tResult BuildSingleStream(cDDLStream** ppoNewStream, cDOMElement* poElement);
    /// Inserts the stream meta type into @p vecTarget.
    tResult BuildSingleStreamMetaType(cDOMElement* poElement, tDDLStreamMetaTypeVec& vecTarget);

    /**
     * The first object of the name in @p vecFirst (the reference's list) and
     * @p vecSecond (the own one): the reference's list first while reference
     * entities are preferred, else the own one first.
     */
    template <typename T>
    T* TryToFind(const cString& strName, const cDDLContainer<T>& vecFirst, const cDDLContainer<T>& vecSecond) const
    {
        return Prefer(vecFirst.Find(strName), vecSecond.Find(strName));
    }

private:
    /// The hit of the reference or the own one, in the order of the preference.
    template <typename T>
    T* Prefer(T* poFromReference, T* poOwn) const
    {
        if (m_bPreferReferenceEntities)
        {
            return poFromReference != nullptr ? poFromReference : poOwn;
        }
        return poOwn != nullptr ? poOwn : poFromReference;
    }

    /// Appends the error and records @p oCode; true when the step must
    /// return now (not in full-check mode).
    tBool Fail(tResult& oRecorded, const tResult& oCode, const cString& strMessage);
    tVoid Warn(const cString& strMessage);
    /// The header's language version; 0 without description or header.
    tFloat64 GetLanguageVersion() const;
    tBool HasErrorMessage() const;
    /// A new description with @p poHeader and empty containers.
    cDDLDescription* NewDescription(cDDLHeader* poHeader) const;
    /// The first element of the name anywhere in the document, or null.
    cDOMElement* FindSection(const tChar* strName);
    /**
     * The section element of a step. Null with a failure in @p oResult when
     * the step cannot run (no document, no description) or a required
     * section is missing (after its error message); null with success when
     * an optional section is missing.
     */
    cDOMElement* BeginSectionStep(const tChar* strName, tBool bRequired, tResult& oResult);
    /**
     * The loop of a section step over its working list: every child of the
     * name through @p pfnStep into @p vecCollected, which a failing entity
     * empties. With @p strDuplicate (basic checks on), a second entity of a
     * name gives that message. Returns the last failure; without full-check
     * mode the first one, after which the list is empty.
     */
    template <typename T>
    tResult CollectEntities(cDOMElement& oSection,
                            const tChar* strEntity,
                            tResult (cDDLImporter::*pfnStep)(T**, cDOMElement*),
                            const tChar* strDuplicate,
                            cDDLContainer<T>& vecCollected);
    tResult CreatePartialSections(tFloat64 fVersion);
    tResult CreatePartialEntity(cDOMElement* poRoot, tFloat64 fVersion);
    /// Reports what a single entity named but nobody defined, as the section
    /// steps do; the entity is then not kept.
    tResult CheckPlaceholdersOfEntity();
    // The placeholders that no definition filled: messages and ERR_UNKNOWN.
    // Those of units stay in their list, the others are destroyed.
    tResult ReportUndefinedUnits();
    tResult ReportUndefinedStructs();
    tResult ReportUndefinedStreamMetaTypes();

    // Lists of the reference description, empty without one.
    const tDDLUnitVec& ReferenceUnits() const;
    const tDDLDTVec& ReferenceDatatypes() const;
    const tDDLEnumVec& ReferenceEnums() const;
    const tDDLComplexVec& ReferenceStructs() const;
    // Lookups in the reference and in the description being built.
    cDDLBaseunit* FindBaseunit(const cString& strName) const;
    cDDLPrefix* FindPrefix(const cString& strName) const;
    cDDLUnit* FindUnit(const cString& strName) const;
    cDDLDataType* FindDatatype(const cString& strName) const;
    cDDLEnum* FindEnum(const cString& strName) const;
    cDDLComplex* FindStruct(const cString& strName) const;

    std::unique_ptr<cDOM> m_poDom;
    cDDLDescription* m_poDDLDesc;
    const cDDLDescription* m_poRefDDL;
    tDDLUnitVec m_vecUnknownUnits;
    tDDLComplexVec m_vecUnknownStructs;
    tDDLStreamMetaTypeVec m_vecUnknownStreamMetaTypes;
    tBool m_bInitialized;
    tInt m_nCreationLevel;
    tBool m_bFullCheck;
    tImporterMsgList m_lstMessages;
    tBool m_bBasicCheck;
    tBool m_bMergeDefaults;
    tBool m_bSorted;
    tBool m_bPreferReferenceEntities;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLIMPORTER_H
