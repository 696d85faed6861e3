// The root of a DDL description: the header and one container per kind of
// object. The description owns the header and every object of its
// containers that is not predefined. References between objects are plain
// pointers; a merge resolves them again by name (cDDLRepair).
//
//     cDDLDescription oDescription(pHeader, units, baseunits, prefixes, datatypes,
//                                  structs, streams, enums, true);
//     oDescription.Merge(oOther, 0);   // the other's objects of level > 0 win
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLDESCRIPTION_H
#define VEXO_DDL_DDLREPRESENTATION_DDLDESCRIPTION_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlbaseunit.h>
#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>
#include <vexo_ddl/ddlrepresentation/ddlcontainer.h>
#include <vexo_ddl/ddlrepresentation/ddldatatype.h>
#include <vexo_ddl/ddlrepresentation/ddlenum.h>
#include <vexo_ddl/ddlrepresentation/ddlheader.h>
#include <vexo_ddl/ddlrepresentation/ddlprefix.h>
#include <vexo_ddl/ddlrepresentation/ddlstream.h>
#include <vexo_ddl/ddlrepresentation/ddlstreammetatype.h>
#include <vexo_ddl/ddlrepresentation/ddlunit.h>

#include <atomic>
#include <memory>
#include <type_traits>

namespace vexo_ddl
{

class cDDLDefault;

namespace detail
{
class cMergeLog;
class cMergeIndex;
} // namespace detail

typedef cDDLContainer<cDDLUnit> tDDLUnitVec;
typedef cDDLContainer<cDDLBaseunit> tDDLBaseunitVec;
typedef cDDLContainer<cDDLPrefix> tDDLPrefixVec;
typedef cDDLContainer<cDDLDataType> tDDLDTVec;
typedef cDDLContainer<cDDLEnum> tDDLEnumVec;
typedef cDDLContainer<cDDLComplex> tDDLComplexVec;
typedef cDDLContainer<cDDLStream> tDDLStreamVec;
typedef cDDLContainer<cDDLStreamMetaType> tDDLStreamMetaTypeVec;
/// The objects a merge replaced, of every kind; destroyed after the repair.
typedef cDDLContainerNoClone<IDDL> tDDLReplacedVec;

class cDDLDescription : public cDDL
{
public:
    /// No header, all containers sorted, not initialized, no merging of defaults.
    cDDLDescription();
    /**
     * Takes over the header; each container takes the sorted mode of the one
     * given for its kind (stream meta types: sorted) and clones of its
     * objects, in the order base units, prefixes, units, data types,
     * structures, streams, enumerations. Initialized when there is a header.
     */
    cDDLDescription(cDDLHeader* poHeader,
                    const tDDLUnitVec& vecUnits,
                    const tDDLBaseunitVec& vecBaseunits,
                    const tDDLPrefixVec& vecPrefixes,
                    const tDDLDTVec& vecDataTypes,
                    const tDDLComplexVec& vecStructs,
                    const tDDLStreamVec& vecStreams,
                    const tDDLEnumVec& vecEnums,
                    tBool bMergeDefaults);
    cDDLDescription(const cDDLDescription&) = delete;
    cDDLDescription& operator=(const cDDLDescription&) = delete;
    /// Destroys the header and every object that is not predefined.
    ~cDDLDescription() override;

    /// Takes over the header and clones the containers as the full
    /// constructor does.
    /// @retval ERR_POINTER null header; nothing changes
    tResult Create(cDDLHeader* poHeader,
                   tDDLUnitVec vecUnits,
                   tDDLBaseunitVec vecBaseunits,
                   tDDLPrefixVec vecPrefixes,
                   tDDLDTVec vecDataTypes,
                   tDDLComplexVec vecStructs,
                   tDDLStreamVec vecStreams,
                   tDDLEnumVec vecEnums);

    /**
     * A new description (the caller owns it) of the language version: 0 and
     * 4 or above give 4.0, below 2 gives 1.02, below 3 2.0, below 4 3.0. It
     * holds the header ("VEXO generated", today's dates, the login name as
     * author) and the predefined objects of the version, which it merges.
     * Its objects get @p nCreationLevel. Null when the import fails.
     */
    static cDDLDescription* CreateDefault(tFloat64 fVersion, tInt nCreationLevel, tBool bSorted);
    /// CreateDefault of version 0 (4.0).
    static cDDLDescription* CreateDefault(tInt nCreationLevel, tBool bSorted);

    /// @retval ERR_NOT_INITIALIZED without visiting, without a header
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    /// "DDL".
    const cString& GetName() const override;

    cDDLHeader* GetHeader() const { return m_poHeader; }
    /// When set, replacing the base units, prefixes, data types or
    /// enumerations starts from the predefined objects of the header's
    /// language version.
    tBool GetMergeDefaults() const { return m_bMergeDefaults; }
    tVoid SetMergeDefaults(tBool bMergeDefaults) { m_bMergeDefaults = bMergeDefaults; }

    // Containers. Base units and prefixes are handed out as copies.
    tDDLUnitVec& GetUnits() { return HandOut(m_vecUnits); }
    const tDDLUnitVec& GetUnits() const { return m_vecUnits; }
    tDDLBaseunitVec GetBaseunits() const { return HandOut(m_vecBaseunits); }
    tDDLPrefixVec GetPrefixes() const { return HandOut(m_vecPrefixes); }
    tDDLDTVec& GetDatatypes() { return HandOut(m_vecDataTypes); }
    const tDDLDTVec& GetDatatypes() const { return m_vecDataTypes; }
    tDDLEnumVec& GetEnums() { return HandOut(m_vecEnums); }
    const tDDLEnumVec& GetEnums() const { return m_vecEnums; }
    tDDLComplexVec& GetStructs() { return HandOut(m_vecStructs); }
    const tDDLComplexVec& GetStructs() const { return m_vecStructs; }
    tDDLStreamVec& GetStreams() { return HandOut(m_vecStreams); }
    const tDDLStreamVec& GetStreams() const { return m_vecStreams; }
    tDDLStreamMetaTypeVec& GetStreamMetaTypes() { return m_vecStreamMetaTypes; }
    const tDDLStreamMetaTypeVec& GetStreamMetaTypes() const { return m_vecStreamMetaTypes; }

    // Lookups by name: the container's Find, null when absent.
    cDDLUnit* GetUnitByName(const cString& strName) { return HandOut(m_vecUnits).Find(strName); }
    const cDDLUnit* GetUnitByName(const cString& strName) const { return m_vecUnits.Find(strName); }
    cDDLBaseunit* GetBaseunitByName(const cString& strName) { return HandOut(m_vecBaseunits).Find(strName); }
    const cDDLBaseunit* GetBaseunitByName(const cString& strName) const { return m_vecBaseunits.Find(strName); }
    cDDLPrefix* GetPrefixByName(const cString& strName) { return HandOut(m_vecPrefixes).Find(strName); }
    const cDDLPrefix* GetPrefixByName(const cString& strName) const { return m_vecPrefixes.Find(strName); }
    cDDLDataType* GetDataTypeByName(const cString& strName) { return HandOut(m_vecDataTypes).Find(strName); }
    const cDDLDataType* GetDataTypeByName(const cString& strName) const { return m_vecDataTypes.Find(strName); }
    cDDLEnum* GetEnumByName(const cString& strName) { return HandOut(m_vecEnums).Find(strName); }
    const cDDLEnum* GetEnumByName(const cString& strName) const { return m_vecEnums.Find(strName); }
    cDDLComplex* GetStructByName(const cString& strName) { return HandOut(m_vecStructs).Find(strName); }
    const cDDLComplex* GetStructByName(const cString& strName) const { return m_vecStructs.Find(strName); }
    cDDLStream* GetStreamByName(const cString& strName) { return HandOut(m_vecStreams).Find(strName); }
    const cDDLStream* GetStreamByName(const cString& strName) const { return m_vecStreams.Find(strName); }
    cDDLStreamMetaType* GetStreamMetaTypeByName(const cString& strName)
    {
        return m_vecStreamMetaTypes.Find(strName);
    }
    const cDDLStreamMetaType* GetStreamMetaTypeByName(const cString& strName) const
    {
        return m_vecStreamMetaTypes.Find(strName);
    }

    // Additions: null is ignored; the container's Insert; the description
    // owns the object from then on.
    tVoid AddUnit(cDDLUnit* poUnit, tInt nPos = -1);
    tVoid AddBaseunit(cDDLBaseunit* poBaseunit, tInt nPos = -1);
    tVoid AddPrefix(cDDLPrefix* poPrefix, tInt nPos = -1);
    tVoid AddDatatype(cDDLDataType* poDataType, tInt nPos = -1);
    tVoid AddEnum(cDDLEnum* poEnum, tInt nPos = -1);
    tVoid AddStruct(cDDLComplex* poStruct, tInt nPos = -1);
    tVoid AddStream(cDDLStream* poStream, tInt nPos = -1);
    tVoid AddStreamMetaType(cDDLStreamMetaType* poStreamMetaType, tInt nPos = -1);

    // Removals: the first object of the name is destroyed (a predefined one
    // only taken out) and erased; ERR_NOT_FOUND when there is none.
    tResult RemoveUnit(const cString& strName);
    tResult RemoveBaseunit(const cString& strName);
    tResult RemovePrefix(const cString& strName);
    tResult RemoveDataType(const cString& strName);
    tResult RemoveEnum(const cString& strName);
    tResult RemoveComplexDataType(const cString& strName);
    tResult RemoveStream(const cString& strName);
    tResult RemoveStreamMetaType(const cString& strName);
    /// A data type of the name, else a structure; never an enumeration.
    tResult RemoveType(const cString& strName);

    // Moves (cDDL::MoveChild): ERR_OUT_OF_RANGE for an index outside the
    // list, ERR_NOT_FOUND for an unknown owner name, ERR_POINTER for the ext
    // declarations of a description without header.
    tResult MoveUnit(tInt nFrom, tInt nTo);
    tResult MoveBaseunit(tInt nFrom, tInt nTo);
    tResult MovePrefix(tInt nFrom, tInt nTo);
    tResult MoveDatatype(tInt nFrom, tInt nTo);
    tResult MoveEnum(tInt nFrom, tInt nTo);
    tResult MoveComplexDataType(tInt nFrom, tInt nTo);
    tResult MoveStream(tInt nFrom, tInt nTo);
    tResult MoveHeaderExcDec(tInt nFrom, tInt nTo);
    tResult MoveRefUnit(tInt nFrom, tInt nTo, const cString& strUnitName);
    tResult MoveComplexDataTypeElement(tInt nFrom, tInt nTo, const cString& strStructName);
    /// Moves within a copy of the pairs, which replaces them only on success.
    tResult MoveEnumElement(tInt nFrom, tInt nTo, const cString& strEnumName);

    /// Sets the name of the object of @p strOldName; the container is not
    /// re-sorted. @retval ERR_NOT_FOUND no object of that name
    tResult RenameStream(const cString& strOldName, const cString& strNewName);
    tResult RenameStreamMetaType(const cString& strOldName, const cString& strNewName);

    // Replacement of one kind. Clone: destroys the kind's objects and takes
    // clones of the given ones. Ref: destroys them and takes the given
    // objects themselves; a given object that is not taken (its name is a
    // predefined one's) is destroyed and its slot set to null. While merging
    // defaults, base units, prefixes, data types and enumerations start from
    // the predefined objects, which keep their names.
    tResult CloneUnits(const tDDLUnitVec& vecUnits);
    tResult RefUnits(tDDLUnitVec& vecUnits);
    tResult CloneBaseunits(const tDDLBaseunitVec& vecBaseunits);
    tResult RefBaseunits(tDDLBaseunitVec& vecBaseunits);
    tResult ClonePrefixes(const tDDLPrefixVec& vecPrefixes);
    tResult RefPrefixes(tDDLPrefixVec& vecPrefixes);
    tResult CloneDatatypes(const tDDLDTVec& vecDataTypes);
    tResult RefDatatypes(tDDLDTVec& vecDataTypes);
    tResult CloneEnums(const tDDLEnumVec& vecEnums);
    tResult RefEnums(tDDLEnumVec& vecEnums);
    tResult CloneStructs(const tDDLComplexVec& vecStructs);
    tResult RefStructs(tDDLComplexVec& vecStructs);
    tResult CloneStreams(const tDDLStreamVec& vecStreams);
    tResult RefStreams(tDDLStreamVec& vecStreams);
    tResult CloneStreamMetaTypes(const tDDLStreamMetaTypeVec& vecStreamMetaTypes);
    tResult RefStreamMetaTypes(tDDLStreamMetaTypeVec& vecStreamMetaTypes);

    // Merge of clones of one kind. Mode 0 or 1: an object of the same name
    // and a creation level above 0 is replaced; any other mode only adds new
    // names. A replaced object goes into @p pvecReplaced when given, else it
    // is destroyed after a repair of this description.
    tResult MergeUnits(const tDDLUnitVec& vecUnits, tUInt32 ui32Mode, tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergeBaseunits(const tDDLBaseunitVec& vecBaseunits,
                           tUInt32 ui32Mode,
                           tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergePrefixes(const tDDLPrefixVec& vecPrefixes,
                          tUInt32 ui32Mode,
                          tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergeDatatypes(const tDDLDTVec& vecDataTypes,
                           tUInt32 ui32Mode,
                           tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergeEnums(const tDDLEnumVec& vecEnums, tUInt32 ui32Mode, tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergeStructs(const tDDLComplexVec& vecStructs,
                         tUInt32 ui32Mode,
                         tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergeStreams(const tDDLStreamVec& vecStreams,
                         tUInt32 ui32Mode,
                         tDDLReplacedVec* pvecReplaced = nullptr);
    tResult MergeStreamMetaTypes(const tDDLStreamMetaTypeVec& vecStreamMetaTypes,
                                 tUInt32 ui32Mode,
                                 tDDLReplacedVec* pvecReplaced = nullptr);

    /**
     * Merges clones of the other's base units, prefixes, units, data types,
     * enumerations, structures and streams (not its stream meta types) in
     * the mode of the kind merges, repairs this description, destroys what
     * was replaced and sets the date of change to today. A newer language
     * version of the other is taken over and logged at level info.
     * @retval ERR_POINTER         null other
     * @retval ERR_NOT_INITIALIZED this or the other has no header
     */
    tResult Merge(const cDDLDescription* poOther, tUInt32 ui32Mode = 0);

    /**
     * Takes out the streams, structures, data types, units, prefixes, base
     * units and enumerations of creation level @p nLevel and above (never
     * predefined ones, never stream meta types), repairs the rest, destroys
     * what was taken out and then inspects the description.
     * @return the result of the inspection (cDDLInspector without
     *         automatic correction); what was taken out stays out
     */
    tResult RestoreLevel(tInt nLevel);

private:
    template <typename T, typename SOURCE>
    tVoid MergePart(cDDLContainer<T>& vecDestination,
                    SOURCE& vecSource,
                    tUInt32 ui32Mode,
                    tDDLReplacedVec* pvecReplaced,
                    cDDLDescription* poToRepair,
                    tBool bRef,
                    tBool bDiscard,
                    detail::cMergeLog* poLog = nullptr);
    /// Destroys the kind's objects, fills in @p pvecDefaults when given and
    /// merges @p vecSource over them in mode 1, repairing this description.
    template <typename T, typename SOURCE>
    tVoid ReplaceKind(cDDLContainer<T>& vecDestination,
                      SOURCE& vecSource,
                      typename std::common_type<const cDDLContainer<T>*>::type pvecDefaults,
                      tBool bRef);
    /// The predefined objects of the header's version in the sorted mode of
    /// @p vecOwn, or null while defaults are not merged.
    template <typename T>
    const cDDLContainer<T>* DefaultsFor(const cDDLContainer<T>& vecOwn,
                                        const cDDLContainer<T>& (cDDLDefault::*pfnGetter)()) const;
    tFloat64 GetLanguageVersion() const;

    /// Whatever is handed out may change the objects of the description
    /// behind its back: from then on every merge repairs it in full.
    template <typename CONTAINER>
    CONTAINER& HandOut(CONTAINER& vecObjects) const
    {
        HandOut();
        return vecObjects;
    }
    /// Readers on several threads may all get here: an atomic flag, set once.
    tVoid HandOut() const
    {
        if (!m_bHandedOut.load(std::memory_order_relaxed))
        {
            m_bHandedOut.store(true, std::memory_order_relaxed);
        }
    }
    /// The repair at the end of Merge: over all of the description, or,
    /// while nothing else has changed it since, over what the merge reached.
    tVoid RepairMerged(detail::cMergeLog& oLog);

    cDDLHeader* m_poHeader;
    tDDLUnitVec m_vecUnits;
    tDDLBaseunitVec m_vecBaseunits;
    tDDLPrefixVec m_vecPrefixes;
    tDDLDTVec m_vecDataTypes;
    tDDLEnumVec m_vecEnums;
    tDDLComplexVec m_vecStructs;
    tDDLStreamVec m_vecStreams;
    tDDLStreamMetaTypeVec m_vecStreamMetaTypes;
    tBool m_bInit;
    tBool m_bMergeDefaults;
    /// Whether objects or containers of the description were handed out.
    mutable std::atomic<tBool> m_bHandedOut;
    /// Who refers to which name; kept while nothing was handed out.
    std::unique_ptr<detail::cMergeIndex> m_pMergeIndex;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLDESCRIPTION_H
