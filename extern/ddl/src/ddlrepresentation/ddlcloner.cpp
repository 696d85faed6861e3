/*
 * Makes a copy of a description whose objects refer to each other and not to the original.
 * CreateNew runs the build steps in a fixed order, and each step looks up by name, in the copy,
 * what earlier steps put there. Objects are first collected in local vectors and handed to m_poDDL
 * at the end of a step, so a step that fails before that frees them itself. SetOriginal has to
 * come first; after a failure the part already built stays in m_poDDL until DestroyDDL.
 */
#include <vexo_ddl/ddlrepresentation/ddlcloner.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include <algorithm>
#include <new>

namespace vexo_ddl
{

namespace
{

/// The base unit of the name among the copy's, else its unit; null when neither.
IDDLUnit* find_unit(cDDLDescription& oCopy, const cString& strName)
{
    // A base unit hides a unit of the same name.
    if (cDDLBaseunit* poBaseunit = oCopy.GetBaseunitByName(strName))
    {
        return poBaseunit;
    }
    return oCopy.GetUnitByName(strName);
}

template <typename T>
tVoid delete_all(std::vector<T*>& vecObjects)
{
    for (T* poObject : vecObjects)
    {
        delete poObject;
    }
    vecObjects.clear();
}

tResult no_class(const cString& strName, const tChar* strKind, const tChar* strFunction)
{
    return tResult(ERR_NO_CLASS,
                   cString::Format("The %s '%s' is not part of the copy", strKind, strName.GetPtr()).GetPtr(),
                   __LINE__, __FILE__, strFunction);
}

/// The unit of @p strName, or null for an empty name.
tResult unit_for(cDDLDescription& oCopy, const cString& strName, IDDLUnit*& poUnit, const tChar* strFunction)
{
    // Null together with success means that no unit was named; a name that cannot be found is an
    // error instead.
    poUnit = nullptr;
    if (strName.IsEmpty())
    {
        return ERR_NOERROR;
    }
    poUnit = find_unit(oCopy, strName);
    return poUnit != nullptr ? tResult(ERR_NOERROR) : no_class(strName, "unit", strFunction);
}

} // namespace

cDDLCloner::cDDLCloner() : m_poDDL(nullptr), m_poOriginal(nullptr) {}

cDDLCloner::~cDDLCloner() = default;

tResult cDDLCloner::SetOriginal(const cDDLDescription* poOriginal)
{
    if (poOriginal == nullptr)
    {
        return ERR_POINTER;
    }
    // Just the pointer is kept, so the original must live until the last build step is done.
    m_poOriginal = poOriginal;
    return ERR_NOERROR;
}

// The number passed in is ignored; the header is copied from the original as it is.
tResult cDDLCloner::CreateNew(tFloat64)
{
    if (m_poOriginal == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    // Only the pointer is reset; an earlier copy is not freed here.
    m_poDDL = nullptr;
    // The order follows the references: data types name units, struct elements name data types,
    // enums and units, and streams name structs. A step moved ahead of one it depends on would not
    // find those names.
    tResult (cDDLCloner::*const aSteps[])() = {&cDDLCloner::BuildHeader,  &cDDLCloner::BuildUnits,
                                               &cDDLCloner::BuildDatatypes, &cDDLCloner::BuildEnums,
                                               &cDDLCloner::BuildStructs, &cDDLCloner::BuildStreams};
    for (auto pfnStep : aSteps)
    {
        const tResult oResult = (this->*pfnStep)();
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

tVoid cDDLCloner::DestroyDDL()
{
    cDDLImporter::DestroyDDL(m_poDDL);
    m_poDDL = nullptr;
}

// Lets a step run only when there is an original and BuildHeader has created the copy.
tResult cDDLCloner::CheckSteps() const
{
    if (m_poOriginal == nullptr || m_poDDL == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildHeader()
{
    if (m_poOriginal == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    cDDLHeader* poHeader = m_poOriginal->GetHeader() != nullptr ? new (std::nothrow) cDDLHeader(*m_poOriginal->GetHeader())
                                                                 : new (std::nothrow) cDDLHeader();
    if (poHeader == nullptr)
    {
        return ERR_MEMORY;
    }
    // An original without a header gets one with empty values, so the new description is always
    // given a header object.
    if (m_poOriginal->GetHeader() == nullptr)
    {
        poHeader->Create(0, cString(), tDate(), tDate(), cString());
    }
    // Starts with empty vectors that take over just the sorted flag of the original's; the later
    // steps fill them.
    m_poDDL = new (std::nothrow) cDDLDescription(
        poHeader, tDDLUnitVec(m_poOriginal->GetUnits().IsSorted()),
        tDDLBaseunitVec(m_poOriginal->GetBaseunits().IsSorted()), tDDLPrefixVec(m_poOriginal->GetPrefixes().IsSorted()),
        tDDLDTVec(m_poOriginal->GetDatatypes().IsSorted()), tDDLComplexVec(m_poOriginal->GetStructs().IsSorted()),
        tDDLStreamVec(m_poOriginal->GetStreams().IsSorted()), tDDLEnumVec(m_poOriginal->GetEnums().IsSorted()), true);
    if (m_poDDL == nullptr)
    {
        // The description that would have taken the header does not exist, so it is still ours to
        // free.
        delete poHeader;
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildUnits()
{
    const tResult oReady = CheckSteps();
    if (oReady.IsFailed())
    {
        return oReady;
    }
    tDDLBaseunitVec vecBaseunits(m_poOriginal->GetBaseunits().IsSorted());
    vecBaseunits.CloneFrom(m_poOriginal->GetBaseunits());
    m_poDDL->RefBaseunits(vecBaseunits);
    tDDLPrefixVec vecPrefixes(m_poOriginal->GetPrefixes().IsSorted());
    vecPrefixes.CloneFrom(m_poOriginal->GetPrefixes());
    // Base units and prefixes must be in the copy by now, because the loop below looks them up
    // through m_poDDL.
    m_poDDL->RefPrefixes(vecPrefixes);

    tDDLUnitVec vecUnits(m_poOriginal->GetUnits().IsSorted());
    vecUnits.CloneFrom(m_poOriginal->GetUnits());
    for (cDDLUnit* poUnit : vecUnits)
    {
        if (poUnit == nullptr || poUnit->IsPredefined())
        {
            continue;
        }
        // The references are built anew from their names, so that they point to the prefixes and
        // units of the copy.
        tDDLRefUnitVec vecRefUnits;
        for (const cDDLRefUnit* poRefUnit : poUnit->GetRefUnits())
        {
            if (poRefUnit == nullptr)
            {
                continue;
            }
            cDDLPrefix* poPrefix = m_poDDL->GetPrefixByName(poRefUnit->GetPrefix());
            IDDLUnit* poReferenced = m_poDDL->GetBaseunitByName(poRefUnit->GetName());
            if (poReferenced == nullptr)
            {
                // A unit may refer to another unit. Those are not in m_poDDL before RefUnits, so
                // they are searched in the local vector, which also finds units listed later.
                poReferenced = vecUnits.Find(poRefUnit->GetName());
            }
            if (poPrefix == nullptr || poReferenced == nullptr)
            {
                const tResult oMissing = no_class(poPrefix == nullptr ? poRefUnit->GetPrefix() : poRefUnit->GetName(),
                                                  poPrefix == nullptr ? "prefix" : "unit", "BuildUnits");
                // These references do not belong to a unit yet, and the units do not belong to the
                // copy yet, so both are freed here.
                delete_all(vecRefUnits);
                vecUnits.Delete();
                return oMissing;
            }
            vecRefUnits.push_back(new cDDLRefUnit(poReferenced, poRefUnit->GetPower(), poPrefix));
        }
        poUnit->RefRefUnits(vecRefUnits);
    }
    m_poDDL->RefUnits(vecUnits);
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildDatatypes()
{
    const tResult oReady = CheckSteps();
    if (oReady.IsFailed())
    {
        return oReady;
    }
    tDDLDTVec vecDataTypes(m_poOriginal->GetDatatypes().IsSorted());
    // Tracks every new object, predefined ones included, so that a failure can free them all.
    std::vector<cDDLDataType*> vecMade;
    std::vector<cDDLDataType*> vecMadePredefined;
    for (const cDDLDataType* poSource : m_poOriginal->GetDatatypes())
    {
        if (poSource == nullptr)
        {
            continue;
        }
        IDDLUnit* poUnit = nullptr;
        const tResult oUnit = unit_for(*m_poDDL, poSource->GetUnit(), poUnit, "BuildDatatypes");
        if (oUnit.IsFailed())
        {
            delete_all(vecMade);
            return oUnit;
        }
        auto* poDataType = new cDDLDataType(
            poSource->GetName(), poSource->GetNumBits(), poUnit, poSource->GetDescription(), poSource->GetAlignment(),
            poSource->GetArraysize(), poSource->GetCreationLevel(), poSource->GetArraySizeSource(),
            poSource->IsMinValid(), poSource->GetMinValue(), poSource->IsMaxValid(), poSource->GetMaxValue());
        // The constructor takes no version, so it is carried over separately.
        poDataType->SetDDLVersion(poSource->GetDDLVersion());
        vecMade.push_back(poDataType);
        if (poDataType->IsPredefined())
        {
            vecMadePredefined.push_back(poDataType);
        }
        vecDataTypes.Insert(poDataType, -1);
    }
    m_poDDL->RefDatatypes(vecDataTypes);
    // A new one of a predefined data type is not taken where the copy's
    // defaults hold that name, and the description never frees predefined
    // objects; what the copy does not hold is freed here.
    const tDDLDTVec& vecTaken = m_poDDL->GetDatatypes();
    for (cDDLDataType* poMade : vecMadePredefined)
    {
        // Compares addresses, not names: an equal name may belong to the object the copy already
        // had.
        if (std::find(vecTaken.begin(), vecTaken.end(), poMade) == vecTaken.end())
        {
            delete poMade;
        }
    }
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildEnums()
{
    const tResult oReady = CheckSteps();
    if (oReady.IsFailed())
    {
        return oReady;
    }
    tDDLEnumVec vecEnums(m_poOriginal->GetEnums().IsSorted());
    vecEnums.CloneFrom(m_poOriginal->GetEnums());
    m_poDDL->RefEnums(vecEnums);
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildStructs()
{
    const tResult oReady = CheckSteps();
    if (oReady.IsFailed())
    {
        return oReady;
    }
    tDDLComplexVec vecStructs(m_poOriginal->GetStructs().IsSorted());
    vecStructs.CloneFrom(m_poOriginal->GetStructs());
    for (cDDLComplex* poStruct : vecStructs)
    {
        if (poStruct == nullptr || poStruct->IsPredefined())
        {
            continue;
        }
        tDDLElementVec vecElements;
        for (const cDDLElement* poSource : poStruct->GetElements())
        {
            if (poSource == nullptr)
            {
                continue;
            }
            // Data types are tried first, then structs, then enums, so the earlier kind wins when
            // names are equal. Structs come from the local vector because m_poDDL gets them only
            // at the end, which lets a struct use one that is listed later.
            IDDLDataType* poType = m_poDDL->GetDataTypeByName(poSource->GetType());
            if (poType == nullptr)
            {
                poType = vecStructs.Find(poSource->GetType());
            }
            if (poType == nullptr)
            {
                poType = m_poDDL->GetEnumByName(poSource->GetType());
            }
            IDDLUnit* poUnit = nullptr;
            // The unit is looked up only when the type was found, so a missing type is the error
            // reported first.
            tResult oResult = poType == nullptr ? no_class(poSource->GetType(), "type", "BuildStructs")
                                                : unit_for(*m_poDDL, poSource->GetUnit(), poUnit, "BuildStructs");
            if (oResult.IsFailed())
            {
                // The new elements are not attached to their struct yet, so deleting the structs
                // would not reach them.
                delete_all(vecElements);
                vecStructs.Delete();
                return oResult;
            }
            vecElements.push_back(new cDDLElement(
                poType, poSource->GetName(), poSource->GetBytepos(), poSource->GetArraysize(), poSource->GetByteorder(),
                poSource->GetAlignment(), poUnit, poSource->GetBitpos(), poSource->GetNumBits(),
                poSource->GetDescription(), poSource->GetComment(), poSource->GetArraySizeSource(),
                poSource->GetConstantValue(), poSource->IsMinValid(), poSource->GetMinValue(), poSource->IsMaxValid(),
                poSource->GetMaxValue(), poSource->IsDefaultValid(), poSource->GetDefaultValue(),
                poSource->IsScaleValid(), poSource->GetScaleValue(), poSource->IsOffsetValid(),
                poSource->GetOffsetValue()));
        }
        // Must wait until the loop is over: poSource walks the elements that poStruct has held so
        // far, and this call replaces them.
        poStruct->RefElements(vecElements);
    }
    m_poDDL->RefStructs(vecStructs);
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildStreams()
{
    const tResult oReady = CheckSteps();
    if (oReady.IsFailed())
    {
        return oReady;
    }
    tDDLStreamVec vecStreams(m_poOriginal->GetStreams().IsSorted());
    for (const cDDLStream* poSource : m_poOriginal->GetStreams())
    {
        if (poSource == nullptr)
        {
            continue;
        }
        // Found through the copy itself, so BuildStructs must have handed over its structs before.
        cDDLComplex* poType = m_poDDL->GetStructByName(poSource->GetType());
        if (poType == nullptr)
        {
            vecStreams.Delete();
            return no_class(poSource->GetType(), "struct", "BuildStreams");
        }
        // The struct list passed here is still the one of the original; RefStructs below replaces
        // it with entries that point into the copy.
        auto* poStream = new cDDLStream(poType, poSource->GetName(), poSource->GetDescription(), poSource->GetStructs(),
                                        poSource->GetCreationLevel());
        poStream->SetDDLVersion(poSource->GetDDLVersion());
        // Inserted before its own structs are built, so that vecStreams.Delete covers this stream
        // too if one of them is missing.
        vecStreams.Insert(poStream, -1);
        tDDLStreamStructVec vecStructs;
        for (const cDDLStreamStruct* poStreamStruct : poSource->GetStructs())
        {
            if (poStreamStruct == nullptr)
            {
                continue;
            }
            cDDLComplex* poStructType = m_poDDL->GetStructByName(poStreamStruct->GetType());
            if (poStructType == nullptr)
            {
                // The entries gathered for the current stream are not attached to it yet and need
                // their own clean-up.
                delete_all(vecStructs);
                vecStreams.Delete();
                return no_class(poStreamStruct->GetType(), "struct", "BuildStreams");
            }
            vecStructs.push_back(
                new cDDLStreamStruct(poStructType, poStreamStruct->GetBytepos(), poStreamStruct->GetOwnName()));
        }
        poStream->RefStructs(vecStructs);
    }
    m_poDDL->RefStreams(vecStreams);
    return ERR_NOERROR;
}

tResult cDDLCloner::BuildStreamMetaTypes()
{
    return ERR_NOT_IMPL;
}

} // namespace vexo_ddl
