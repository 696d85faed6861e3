/*
 * Implements the description of a whole DDL: a header and one container for each kind of entity,
 * owned by the object. Create or the full constructor fills it, after which entities can be added,
 * removed, moved, replaced or merged by kind. The Clone and Ref methods go through ReplaceKind,
 * which empties a container, puts in the defaults if asked to and calls MergePart; the Merge
 * methods call MergePart directly. Where an entity displaces another of the same name, references
 * to the old one must be repaired before it is destroyed, which dictates the order of many steps.
 */
#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include "ddlmerge_index.h"

#include <vexo_ddl/ddlrepresentation/ddldefault.h>
#include <vexo_ddl/ddlrepresentation/ddlrepair.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <vexo_util/core/datetime.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <type_traits>

namespace vexo_ddl
{

namespace
{

/// Destroys and erases the first object of the name; a predefined one is
/// only taken out.
template <typename T>
tResult RemoveByName(cDDLContainer<T>& vecObjects, const cString& strName)
{
    T** itObject = vecObjects.FindIt(strName);
    if (itObject == vecObjects.end())
    {
        return ERR_NOT_FOUND;
    }
    // Done before erase, which invalidates itObject; the slot goes even if the object itself is
    // kept.
    cDDL::DeleteChild(*itObject);
    vecObjects.erase(itObject);
    return ERR_NOERROR;
}

template <typename T>
tResult RenameByName(cDDLContainer<T>& vecObjects, const cString& strOldName, const cString& strNewName)
{
    T* poObject = vecObjects.Find(strOldName);
    if (poObject == nullptr)
    {
        return ERR_NOT_FOUND;
    }
    poObject->SetName(strNewName);
    return ERR_NOERROR;
}

// A null object is quietly ignored, so the Add methods never put a null into a container. What is
// inserted belongs to the description from then on.
template <typename T>
tVoid AddObject(cDDLContainer<T>& vecObjects, T* poObject, tInt nPos)
{
    if (poObject != nullptr)
    {
        vecObjects.Insert(poObject, nPos);
    }
}

tDate Today()
{
    tDate sToday = {};
    vexo_util::cDate::GetCurrentDate().Get(&sToday);
    return sToday;
}

} // namespace

// Leaves the object without a header; Accept and Merge answer with ERR_NOT_INITIALIZED until
// m_bInit is set, as Create does.
cDDLDescription::cDDLDescription()
    : m_poHeader(nullptr), m_vecUnits(true), m_vecBaseunits(true), m_vecPrefixes(true), m_vecDataTypes(true),
      m_vecEnums(true), m_vecStructs(true), m_vecStreams(true), m_vecStreamMetaTypes(true), m_bInit(false),
      m_bMergeDefaults(false), m_bHandedOut(false)
{
}

// Takes over the header but clones the entities, which remain the caller's. Each container adopts
// the sort setting of the one it is filled from, and without a header the object stays
// uninitialised.
cDDLDescription::cDDLDescription(cDDLHeader* poHeader,
                                 const tDDLUnitVec& vecUnits,
                                 const tDDLBaseunitVec& vecBaseunits,
                                 const tDDLPrefixVec& vecPrefixes,
                                 const tDDLDTVec& vecDataTypes,
                                 const tDDLComplexVec& vecStructs,
                                 const tDDLStreamVec& vecStreams,
                                 const tDDLEnumVec& vecEnums,
                                 tBool bMergeDefaults)
    : m_poHeader(poHeader), m_vecUnits(vecUnits.IsSorted()), m_vecBaseunits(vecBaseunits.IsSorted()),
      m_vecPrefixes(vecPrefixes.IsSorted()), m_vecDataTypes(vecDataTypes.IsSorted()),
      m_vecEnums(vecEnums.IsSorted()), m_vecStructs(vecStructs.IsSorted()), m_vecStreams(vecStreams.IsSorted()),
      m_vecStreamMetaTypes(true), m_bInit(poHeader != nullptr), m_bMergeDefaults(bMergeDefaults),
      m_bHandedOut(false)
{
    // The Clone methods look up the defaults by m_bMergeDefaults and the header's language
    // version, so both must be set before these calls.
    CloneBaseunits(vecBaseunits);
    ClonePrefixes(vecPrefixes);
    CloneUnits(vecUnits);
    CloneDatatypes(vecDataTypes);
    CloneStructs(vecStructs);
    CloneStreams(vecStreams);
    CloneEnums(vecEnums);
    // Only clones so far, of which no one else knows.
    m_bHandedOut.store(false, std::memory_order_relaxed);
}

cDDLDescription::~cDDLDescription()
{
    delete m_poHeader;
    // Nulled too, so that GetLanguageVersion would answer 0.0 instead of reading a destroyed
    // header while the containers are emptied.
    m_poHeader = nullptr;
    m_vecBaseunits.Delete();
    m_vecPrefixes.Delete();
    m_vecUnits.Delete();
    m_vecDataTypes.Delete();
    m_vecStructs.Delete();
    m_vecStreams.Delete();
    m_vecEnums.Delete();
    m_vecStreamMetaTypes.Delete();
}

// On success the description owns poHeader and deletes it in the end, while the entities passed in
// are cloned.
tResult cDDLDescription::Create(cDDLHeader* poHeader,
                                tDDLUnitVec vecUnits,
                                tDDLBaseunitVec vecBaseunits,
                                tDDLPrefixVec vecPrefixes,
                                tDDLDTVec vecDataTypes,
                                tDDLComplexVec vecStructs,
                                tDDLStreamVec vecStreams,
                                tDDLEnumVec vecEnums)
{
    HandOut();
    if (poHeader == nullptr)
    {
        return ERR_POINTER;
    }
    // Passing the current header again is allowed: it is kept, where deleting it first would leave
    // m_poHeader dangling.
    if (poHeader != m_poHeader)
    {
        delete m_poHeader;
        m_poHeader = poHeader;
    }
    // The header is in place by now because the defaults depend on its version. In a first Create
    // m_bInit is still false, so a repair that MergePart asks for through Accept ends at once.
    CloneBaseunits(vecBaseunits);
    ClonePrefixes(vecPrefixes);
    CloneUnits(vecUnits);
    CloneDatatypes(vecDataTypes);
    CloneStructs(vecStructs);
    CloneStreams(vecStreams);
    CloneEnums(vecEnums);
    m_bInit = true;
    return ERR_NOERROR;
}

// An uninitialised description is refused before the visitor is touched; MergePart uses this same
// entry to run its repair.
tResult cDDLDescription::Accept(IDDLVisitor* poVisitor)
{
    HandOut();
    if (!m_bInit)
    {
        return ERR_NOT_INITIALIZED;
    }
    return poVisitor->VisitDDL(this);
}

const cString& cDDLDescription::GetName() const
{
    // Allocated and never freed, so the returned reference stays valid even while static objects
    // are destroyed at exit.
    static const cString* const s_pName = new cString("DDL");
    return *s_pName;
}

tFloat64 cDDLDescription::GetLanguageVersion() const
{
    // Without a header the version is 0.0, for which cDDLDefault::GetInstance picks its 3.0 set.
    return m_poHeader != nullptr ? m_poHeader->GetLanguageVersion() : 0.0;
}

// Additions

tVoid cDDLDescription::AddUnit(cDDLUnit* poUnit, tInt nPos)
{
    HandOut();
    AddObject(m_vecUnits, poUnit, nPos);
}

tVoid cDDLDescription::AddBaseunit(cDDLBaseunit* poBaseunit, tInt nPos)
{
    HandOut();
    AddObject(m_vecBaseunits, poBaseunit, nPos);
}

tVoid cDDLDescription::AddPrefix(cDDLPrefix* poPrefix, tInt nPos)
{
    HandOut();
    AddObject(m_vecPrefixes, poPrefix, nPos);
}

tVoid cDDLDescription::AddDatatype(cDDLDataType* poDataType, tInt nPos)
{
    HandOut();
    AddObject(m_vecDataTypes, poDataType, nPos);
}

tVoid cDDLDescription::AddEnum(cDDLEnum* poEnum, tInt nPos)
{
    HandOut();
    AddObject(m_vecEnums, poEnum, nPos);
}

tVoid cDDLDescription::AddStruct(cDDLComplex* poStruct, tInt nPos)
{
    HandOut();
    AddObject(m_vecStructs, poStruct, nPos);
}

tVoid cDDLDescription::AddStream(cDDLStream* poStream, tInt nPos)
{
    HandOut();
    AddObject(m_vecStreams, poStream, nPos);
}

tVoid cDDLDescription::AddStreamMetaType(cDDLStreamMetaType* poStreamMetaType, tInt nPos)
{
    HandOut();
    AddObject(m_vecStreamMetaTypes, poStreamMetaType, nPos);
}

// Removals

tResult cDDLDescription::RemoveUnit(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecUnits, strName);
}

tResult cDDLDescription::RemoveBaseunit(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecBaseunits, strName);
}

tResult cDDLDescription::RemovePrefix(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecPrefixes, strName);
}

tResult cDDLDescription::RemoveDataType(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecDataTypes, strName);
}

tResult cDDLDescription::RemoveEnum(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecEnums, strName);
}

tResult cDDLDescription::RemoveComplexDataType(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecStructs, strName);
}

tResult cDDLDescription::RemoveStream(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecStreams, strName);
}

tResult cDDLDescription::RemoveStreamMetaType(const cString& strName)
{
    HandOut();
    return RemoveByName(m_vecStreamMetaTypes, strName);
}

// Tries data types first and structs only if none was removed: a name used by both loses just the
// data type, and the struct stays until a further call.
tResult cDDLDescription::RemoveType(const cString& strName)
{
    HandOut();
    if (RemoveDataType(strName).IsOk())
    {
        return ERR_NOERROR;
    }
    return RemoveComplexDataType(strName);
}

// Moves

tResult cDDLDescription::MoveUnit(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecUnits, nFrom, nTo);
}

tResult cDDLDescription::MoveBaseunit(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecBaseunits, nFrom, nTo);
}

tResult cDDLDescription::MovePrefix(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecPrefixes, nFrom, nTo);
}

tResult cDDLDescription::MoveDatatype(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecDataTypes, nFrom, nTo);
}

tResult cDDLDescription::MoveEnum(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecEnums, nFrom, nTo);
}

tResult cDDLDescription::MoveComplexDataType(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecStructs, nFrom, nTo);
}

tResult cDDLDescription::MoveStream(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(&m_vecStreams, nFrom, nTo);
}

tResult cDDLDescription::MoveHeaderExcDec(tInt nFrom, tInt nTo)
{
    HandOut();
    return MoveChild(m_poHeader != nullptr ? &m_poHeader->GetExtDeclarations() : nullptr, nFrom, nTo);
}

tResult cDDLDescription::MoveRefUnit(tInt nFrom, tInt nTo, const cString& strUnitName)
{
    HandOut();
    cDDLUnit* poUnit = GetUnitByName(strUnitName);
    if (poUnit == nullptr)
    {
        return ERR_NOT_FOUND;
    }
    return MoveChild(&poUnit->GetRefUnits(), nFrom, nTo);
}

tResult cDDLDescription::MoveComplexDataTypeElement(tInt nFrom, tInt nTo, const cString& strStructName)
{
    HandOut();
    cDDLComplex* poStruct = GetStructByName(strStructName);
    if (poStruct == nullptr)
    {
        return ERR_NOT_FOUND;
    }
    return MoveChild(&poStruct->GetElements(), nFrom, nTo);
}

tResult cDDLDescription::MoveEnumElement(tInt nFrom, tInt nTo, const cString& strEnumName)
{
    HandOut();
    cDDLEnum* poEnum = GetEnumByName(strEnumName);
    if (poEnum == nullptr)
    {
        return ERR_NOT_FOUND;
    }
    // Works on a copy that goes back through SetValues only after a successful move, so a refused
    // move leaves the enum unchanged.
    tEnumNameValueVec vecNameValues = poEnum->GetValues();
    const tResult oResult = MoveChild(&vecNameValues, nFrom, nTo);
    if (oResult.IsOk())
    {
        poEnum->SetValues(vecNameValues);
    }
    return oResult;
}

tResult cDDLDescription::RenameStream(const cString& strOldName, const cString& strNewName)
{
    HandOut();
    return RenameByName(m_vecStreams, strOldName, strNewName);
}

tResult cDDLDescription::RenameStreamMetaType(const cString& strOldName, const cString& strNewName)
{
    HandOut();
    return RenameByName(m_vecStreamMetaTypes, strOldName, strNewName);
}

// Merging

template <typename T, typename SOURCE>
tVoid cDDLDescription::MergePart(cDDLContainer<T>& vecDestination,
                                 SOURCE& vecSource,
                                 tUInt32 ui32Mode,
                                 tDDLReplacedVec* pvecReplaced,
                                 cDDLDescription* poToRepair,
                                 tBool bRef,
                                 tBool bDiscard,
                                 detail::cMergeLog* poLog)
{
    // SOURCE is deduced apart from T so that it can be const or not; this check keeps it to a
    // container of the same T.
    static_assert(std::is_same<typename std::remove_const<SOURCE>::type, cDDLContainer<T>>::value,
                  "a container of the same kind");
    // A const source must not be written to, so the steps that clear its slots are compiled only
    // for a changeable one.
    constexpr tBool bCanChangeSource = !std::is_const<SOURCE>::value;
    // Nothing can clash in an empty destination, so the whole source is taken at once whatever the
    // mode, and the log learns of each object.
    if (vecDestination.empty())
    {
        if (!vecSource.empty())
        {
            if (bRef)
            {
                vecDestination.CopyFromRef(vecSource);
            }
            else
            {
                vecDestination.CloneFrom(vecSource);
            }
            if (poLog != nullptr)
            {
                for (T* poTaken : vecDestination)
                {
                    poLog->Taken(poTaken);
                }
            }
        }
        return;
    }
    // Modes 0 and 1 both let a source object displace an overwriteable one of the same name; any
    // other mode only adds missing names. With A and B here and B and C in the source, mode 1
    // gives A, the source's B and C, while mode 2 gives A, the old B and C.
    const tBool bOverwrite = ui32Mode == 0 || ui32Mode == 1;
    // By index: the source may be the destination itself.
    for (tUInt32 nSource = 0; nSource < vecSource.size(); ++nSource)
    {
        T* const poSource = vecSource[nSource];
        if (poSource == nullptr)
        {
            // Left by an earlier discard.
            continue;
        }
        T** itFound = vecDestination.FindIt(poSource->GetName());
        if (itFound == vecDestination.end())
        {
            T* const poTaken = bRef ? cDDL::Ref(poSource) : cDDL::Clone(poSource);
            vecDestination.Insert(poTaken, -1);
            if (poLog != nullptr && poTaken != nullptr)
            {
                poLog->Taken(poTaken);
            }
            continue;
        }
        if (!bOverwrite)
        {
            continue;
        }
        T* const poFound = *itFound;
        // The old object decides whether it may be displaced, and poFound keeps hold of it after
        // its slot has been overwritten.
        if (poFound->IsOverwriteable())
        {
            *itFound = bRef ? cDDL::Ref(poSource) : cDDL::Clone(poSource);
            if (poLog != nullptr)
            {
                poLog->Taken(*itFound);
                poLog->Displaced(poFound);
            }
            // With a list the old object is handed over alive, and both repair and destruction
            // become the caller's task.
            if (pvecReplaced != nullptr)
            {
                pvecReplaced->Insert(poFound, -1);
                continue;
            }
            // Without a list the old object is destroyed below, so references to it in poToRepair
            // have to be moved now. The new object is already in its slot at this point.
            if (poToRepair != nullptr)
            {
                cDDLRepair oRepair;
                poToRepair->Accept(&oRepair);
            }
            if constexpr (bCanChangeSource)
            {
                // A replaced object taken from this very source (a second one
                // of the same name) must not stay behind in it once destroyed.
                if (bRef && !poFound->IsPredefined())
                {
                    std::replace(vecSource.begin(), vecSource.end(), poFound, static_cast<T*>(nullptr));
                }
            }
            // Comes last, after the repair and the clearing of the source, both of which still
            // need the old pointer.
            cDDL::DeleteChild(poFound);
        }
        else if (bDiscard)
        {
            // A source object turned down by a fixed one of the same name is destroyed here, and
            // its slot is overwritten so that the source keeps no pointer to it.
            if constexpr (bCanChangeSource)
            {
                vecSource[nSource] = cDDL::DeleteChild(poSource);
            }
        }
    }
}

// Null means that no defaults are wanted. Otherwise the container belongs to a shared instance
// that is never destroyed, so the pointer stays valid; version and sortedness are matched to this
// description.
template <typename T>
const cDDLContainer<T>* cDDLDescription::DefaultsFor(const cDDLContainer<T>& vecOwn,
                                                    const cDDLContainer<T>& (cDDLDefault::*pfnGetter)()) const
{
    if (!m_bMergeDefaults)
    {
        return nullptr;
    }
    return &(cDDLDefault::GetInstance(GetLanguageVersion(), vecOwn.IsSorted())->*pfnGetter)();
}

// The common_type wrapper keeps pvecDefaults out of template deduction: T comes from the
// containers alone, which lets callers pass a plain nullptr.
template <typename T, typename SOURCE>
tVoid cDDLDescription::ReplaceKind(cDDLContainer<T>& vecDestination,
                                   SOURCE& vecSource,
                                   typename std::common_type<const cDDLContainer<T>*>::type pvecDefaults,
                                   tBool bRef)
{
    // Replacing a container by itself would delete the source before it is read.
    if (&vecDestination == &vecSource)
    {
        return;
    }
    vecDestination.Delete();
    if (pvecDefaults != nullptr)
    {
        // The defaults go in first and as clones, so that the objects of the shared instance stay
        // untouched and the source can displace the clones by name.
        vecDestination.CloneFrom(*pvecDefaults);
    }
    // Mode 1 lets the source win over overwriteable defaults. bRef also serves as bDiscard: in
    // reference mode the description takes charge of the source's objects, so those turned down
    // are destroyed rather than left without an owner.
    MergePart(vecDestination, vecSource, 1, nullptr, this, bRef, bRef);
}

// Units have no predefined set, so the container ends up with just the clones, and vecUnits is not
// changed.
tResult cDDLDescription::CloneUnits(const tDDLUnitVec& vecUnits)
{
    HandOut();
    ReplaceKind(m_vecUnits, vecUnits, nullptr, false);
    return ERR_NOERROR;
}

// Takes the objects themselves instead of clones; the description deletes them in the end, so the
// caller must not.
tResult cDDLDescription::RefUnits(tDDLUnitVec& vecUnits)
{
    HandOut();
    ReplaceKind(m_vecUnits, vecUnits, nullptr, true);
    return ERR_NOERROR;
}

// With m_bMergeDefaults set, the result is the predefined base units plus the given ones; a given
// Metre displaces the predefined one only if that is overwriteable.
tResult cDDLDescription::CloneBaseunits(const tDDLBaseunitVec& vecBaseunits)
{
    HandOut();
    ReplaceKind(m_vecBaseunits, vecBaseunits, DefaultsFor(m_vecBaseunits, &cDDLDefault::GetDefaultBaseunits), false);
    return ERR_NOERROR;
}

// vecBaseunits may lose entries: one that a predefined base unit turns down is destroyed and its
// slot overwritten.
tResult cDDLDescription::RefBaseunits(tDDLBaseunitVec& vecBaseunits)
{
    HandOut();
    ReplaceKind(m_vecBaseunits, vecBaseunits, DefaultsFor(m_vecBaseunits, &cDDLDefault::GetDefaultBaseunits), true);
    return ERR_NOERROR;
}

tResult cDDLDescription::ClonePrefixes(const tDDLPrefixVec& vecPrefixes)
{
    HandOut();
    ReplaceKind(m_vecPrefixes, vecPrefixes, DefaultsFor(m_vecPrefixes, &cDDLDefault::GetDefaultPrefixes), false);
    return ERR_NOERROR;
}

tResult cDDLDescription::RefPrefixes(tDDLPrefixVec& vecPrefixes)
{
    HandOut();
    ReplaceKind(m_vecPrefixes, vecPrefixes, DefaultsFor(m_vecPrefixes, &cDDLDefault::GetDefaultPrefixes), true);
    return ERR_NOERROR;
}

tResult cDDLDescription::CloneDatatypes(const tDDLDTVec& vecDataTypes)
{
    HandOut();
    ReplaceKind(m_vecDataTypes, vecDataTypes, DefaultsFor(m_vecDataTypes, &cDDLDefault::GetDefaultDTs), false);
    return ERR_NOERROR;
}

tResult cDDLDescription::RefDatatypes(tDDLDTVec& vecDataTypes)
{
    HandOut();
    ReplaceKind(m_vecDataTypes, vecDataTypes, DefaultsFor(m_vecDataTypes, &cDDLDefault::GetDefaultDTs), true);
    return ERR_NOERROR;
}

tResult cDDLDescription::CloneEnums(const tDDLEnumVec& vecEnums)
{
    HandOut();
    ReplaceKind(m_vecEnums, vecEnums, DefaultsFor(m_vecEnums, &cDDLDefault::GetDefaultEnums), false);
    return ERR_NOERROR;
}

tResult cDDLDescription::RefEnums(tDDLEnumVec& vecEnums)
{
    HandOut();
    ReplaceKind(m_vecEnums, vecEnums, DefaultsFor(m_vecEnums, &cDDLDefault::GetDefaultEnums), true);
    return ERR_NOERROR;
}

// Structs, like units and streams, have no defaults to merge, even with m_bMergeDefaults set.
tResult cDDLDescription::CloneStructs(const tDDLComplexVec& vecStructs)
{
    HandOut();
    ReplaceKind(m_vecStructs, vecStructs, nullptr, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::RefStructs(tDDLComplexVec& vecStructs)
{
    HandOut();
    ReplaceKind(m_vecStructs, vecStructs, nullptr, true);
    return ERR_NOERROR;
}

tResult cDDLDescription::CloneStreams(const tDDLStreamVec& vecStreams)
{
    HandOut();
    ReplaceKind(m_vecStreams, vecStreams, nullptr, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::RefStreams(tDDLStreamVec& vecStreams)
{
    HandOut();
    ReplaceKind(m_vecStreams, vecStreams, nullptr, true);
    return ERR_NOERROR;
}

// Neither the full constructor nor Create takes stream meta types, so they have to be brought in
// separately, for instance through this method.
tResult cDDLDescription::CloneStreamMetaTypes(const tDDLStreamMetaTypeVec& vecStreamMetaTypes)
{
    HandOut();
    ReplaceKind(m_vecStreamMetaTypes, vecStreamMetaTypes, nullptr, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::RefStreamMetaTypes(tDDLStreamMetaTypeVec& vecStreamMetaTypes)
{
    HandOut();
    ReplaceKind(m_vecStreamMetaTypes, vecStreamMetaTypes, nullptr, true);
    return ERR_NOERROR;
}

// Adds to the units that are there instead of replacing them all. With pvecReplaced the displaced
// units are handed over alive and no repair runs, so the caller has to see to that before
// destroying them; with null each is repaired and destroyed on the spot.
tResult cDDLDescription::MergeUnits(const tDDLUnitVec& vecUnits, tUInt32 ui32Mode, tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecUnits, vecUnits, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::MergeBaseunits(const tDDLBaseunitVec& vecBaseunits,
                                        tUInt32 ui32Mode,
                                        tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecBaseunits, vecBaseunits, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::MergePrefixes(const tDDLPrefixVec& vecPrefixes,
                                       tUInt32 ui32Mode,
                                       tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecPrefixes, vecPrefixes, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::MergeDatatypes(const tDDLDTVec& vecDataTypes,
                                        tUInt32 ui32Mode,
                                        tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecDataTypes, vecDataTypes, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

// Unlike CloneEnums this brings in no defaults, whatever m_bMergeDefaults says.
tResult cDDLDescription::MergeEnums(const tDDLEnumVec& vecEnums, tUInt32 ui32Mode, tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecEnums, vecEnums, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::MergeStructs(const tDDLComplexVec& vecStructs,
                                      tUInt32 ui32Mode,
                                      tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecStructs, vecStructs, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::MergeStreams(const tDDLStreamVec& vecStreams,
                                      tUInt32 ui32Mode,
                                      tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecStreams, vecStreams, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

tResult cDDLDescription::MergeStreamMetaTypes(const tDDLStreamMetaTypeVec& vecStreamMetaTypes,
                                              tUInt32 ui32Mode,
                                              tDDLReplacedVec* pvecReplaced)
{
    HandOut();
    MergePart(m_vecStreamMetaTypes, vecStreamMetaTypes, ui32Mode, pvecReplaced, this, false, false);
    return ERR_NOERROR;
}

// Takes the other description's entities into this one as clones, with the same modes as
// MergePart. Nothing is changed until all three checks have passed.
tResult cDDLDescription::Merge(const cDDLDescription* poOther, tUInt32 ui32Mode)
{
    if (!m_bInit)
    {
        return ERR_NOT_INITIALIZED;
    }
    if (poOther == nullptr)
    {
        return ERR_POINTER;
    }
    if (poOther->GetHeader() == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    const tFloat64 fOtherVersion = poOther->GetHeader()->GetLanguageVersion();
    const tFloat64 fOwnVersion = m_poHeader->GetLanguageVersion();
    // The version can rise but not fall: 3.0 merged with 4.0 becomes 4.0, while 4.0 merged with
    // 3.0 stays.
    if (fOtherVersion > fOwnVersion)
    {
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            cString::Format("Merge of %f version to %f language version", fOtherVersion, fOwnVersion).GetPtr(),
            cString::Format("%s(%d)", __FILE__, __LINE__).GetPtr());
        m_poHeader->SetLanguageVersion(fOtherVersion);
    }

    // The replaced objects stay alive until the repair has moved every
    // reference away from them.
    tDDLReplacedVec vecReplaced(true);
    detail::cMergeLog oLog;
    // Since the list is not null, MergePart neither repairs nor destroys here. All these kinds
    // share one log, so a single repair at the end can cover them together.
    MergePart(m_vecBaseunits, poOther->m_vecBaseunits, ui32Mode, &vecReplaced, this, false, false, &oLog);
    MergePart(m_vecPrefixes, poOther->m_vecPrefixes, ui32Mode, &vecReplaced, this, false, false, &oLog);
    MergePart(m_vecUnits, poOther->m_vecUnits, ui32Mode, &vecReplaced, this, false, false, &oLog);
    MergePart(m_vecDataTypes, poOther->m_vecDataTypes, ui32Mode, &vecReplaced, this, false, false, &oLog);
    MergePart(m_vecEnums, poOther->m_vecEnums, ui32Mode, &vecReplaced, this, false, false, &oLog);
    MergePart(m_vecStructs, poOther->m_vecStructs, ui32Mode, &vecReplaced, this, false, false, &oLog);
    MergePart(m_vecStreams, poOther->m_vecStreams, ui32Mode, &vecReplaced, this, false, false, &oLog);

    RepairMerged(oLog);
    vecReplaced.Delete();

    // Set even if no entity was taken over.
    m_poHeader->SetDateChange(Today());
    return ERR_NOERROR;
}

} // namespace vexo_ddl
