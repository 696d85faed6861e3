// The inspector's struct checks: element types and default values, the
// recursion test, duplicate element names, dynamic arrays and the byte
// layout, with the queries of struct positions.
#include <vexo_ddl/ddlrepresentation/ddlinspector.h>

#include "ddlinspector_helpers.h"

#include <vexo_ddl/ddlrepresentation/ddlautovec.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include <cstring>
#include <stdexcept>

namespace vexo_ddl
{

namespace
{

// Checks a struct in stages: name clashes, element types and default values, recursion, and
// finally the byte layout, whose sizes are kept in m_mapStructInfo. To size a nested struct, the
// layout walk visits that struct with the same checks, so the recursion test has to come first or
// the visits might not end. The work is done on copies of the elements, which replace the
// originals only after a successful check with auto-correct on. The position queries at the end
// repeat the visit for one struct and read the stored sizes.
tBool Contains(const cStringList& lstNames, const cString& strName)
{
    return lstNames.Find(strName) != cStringList::InvalidPos;
}

/// Whether @p strName is one of the comma-separated pieces of @p strPath
/// (empty pieces included), without splitting it into a list: the path
/// grows with the depth and is searched at every step.
tBool PathHolds(const cString& strPath, const cString& strName)
{
    if (strPath.IsEmpty())
    {
        return false;
    }
    const tChar* pPiece = strPath.GetPtr();
    const tSize nLength = strName.GetLength();
    while (true)
    {
        const tChar* pEnd = std::strchr(pPiece, ',');
        const tSize nPiece = pEnd != nullptr ? static_cast<tSize>(pEnd - pPiece) : std::strlen(pPiece);
        // Both length and characters have to match, so "Whe" is not found in "Car,Wheel".
        // Searching for "Wheel" there skips "Car" because 3 is not 5, and then matches the second
        // piece.
        if (nPiece == nLength && std::strncmp(pPiece, strName.GetPtr(), nLength) == 0)
        {
            return true;
        }
        if (pEnd == nullptr)
        {
            return false;
        }
        pPiece = pEnd + 1;
    }
}

// Accepts the text "tTrue" in addition to whatever the string class itself reads as true.
tBool ReadsTrue(const cString& strValue)
{
    return strValue.AsBool() || strValue == "tTrue";
}

} // namespace

// Needs the description set by VisitDDL. It can run several times for one struct, once for each
// use as a nested type and for each query, and its messages are then added again.
tResult cDDLInspector::Visit(cDDLComplex* poStruct)
{
    if (poStruct == nullptr || m_pDDLDesc == nullptr)
    {
        return ERR_POINTER;
    }
    tStructInfo& sInfo = m_mapStructInfo[poStruct];
    // Marked invalid up front, so each early return leaves it that way; only a completed layout
    // walk sets it back. ItemSize relies on this to refuse a nested struct with errors.
    sInfo.bValid = false;
    sInfo.nSize = 0;
    const cString& strName = poStruct->GetName();
    if (Contains(m_lstEnumNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Enum Type) '%s'.", strName.GetPtr()), ERR_INVALID_ARG);
    }
    if (Contains(m_lstDataTypeNames, strName))
    {
        return Fail(cString::Format("Duplicate identifier (Data Type) '%s'.", strName.GetPtr()), ERR_INVALID_ARG);
    }
    if (poStruct->GetElements().empty())
    {
        Warn(cString::Format("No elements defined in complex datatype '%s'.", strName.GetPtr()));
    }

    // The checks read and correct copies; only a complete corrected check
    // hands them to the struct.
    tDDLElementVec vecElements = detail::clone_children(poStruct->GetElements());
    // Frees the copies on each early return, and also at the end when auto-correct is off.
    cDDLAutoVec<cDDLElement> oElementsGuard(&vecElements);

    tResult oResult = CheckStructTypes(vecElements);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // The path begins with the struct itself, so that an element leading back to it is recognised
    // as a repeat.
    cString strPath = strName;
    // Has to pass before the layout walk, because ItemSize visits nested structs and would
    // otherwise follow a cycle without end.
    if (!CheckValidyOfNestedStructs(m_pDDLDesc, strName, strName, strPath, 1))
    {
        return Fail(cString::Format("A complex data type is recursive defined: %s", strPath.GetPtr()),
                    ERR_INVALID_ARG);
    }
    oResult = WalkStructLayout(*poStruct, vecElements, m_mapStructInfo[poStruct]);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    if (m_bAutoCorrect)
    {
        // The guard has to let go before the struct takes the elements, or it would delete them at
        // the end of this method.
        oElementsGuard.Reset();
        poStruct->RefElements(vecElements);
    }
    return ERR_NOERROR;
}

// Each type has to exist in the description as a data type, struct or enum. The description is
// searched, not the name lists, so a struct that comes later is found as well. Default values are
// compared with their limits only for data types.
tResult cDDLInspector::CheckStructTypes(const tDDLElementVec& vecElements)
{
    for (const cDDLElement* poElement : vecElements)
    {
        if (poElement == nullptr)
        {
            continue;
        }
        const cString& strType = poElement->GetType();
        if (m_pDDLDesc->GetDataTypeByName(strType) != nullptr)
        {
            // Null if the type object is not a data type. LessDDL then returns false and the
            // default value is accepted without a range test.
            const cDDLDataType* poType = dynamic_cast<const cDDLDataType*>(poElement->GetTypeObject());
            // Fails if the default is below the minimum or the maximum is below the default. With
            // limits 0 and 10, a default of 12 fails because 10 < 12, while 0 and 10 themselves
            // pass.
            if (poElement->IsDefaultValid() &&
                ((poElement->IsMinValid() &&
                  LessDDL(poElement->GetDefaultValue(), poElement->GetMinValue(), poType)) ||
                 (poElement->IsMaxValid() && LessDDL(poElement->GetMaxValue(), poElement->GetDefaultValue(), poType))))
            {
                return Fail(
                    cString::Format("Default value of element '%s' is out of range.", poElement->GetName().GetPtr()),
                    ERR_INVALID_ARG);
            }
        }
        else if (m_pDDLDesc->GetStructByName(strType) == nullptr && m_pDDLDesc->GetEnumByName(strType) == nullptr)
        {
            return Fail(cString::Format("Type '%s' not found.", strType.GetPtr()), ERR_INVALID_HANDLE);
        }
    }
    return ERR_NOERROR;
}

// Gives the size of one item in bytes; the caller multiplies it by the array size. Names are
// looked up as data type, then enum, then struct, and the first match counts.
tResult cDDLInspector::ItemSize(const cDDLComplex& oStruct, const cDDLElement& oElement, tUInt32& nSize)
{
    const cString& strType = oElement.GetType();
    if (const cDDLDataType* poDataType = m_pDDLDesc->GetDataTypeByName(strType))
    {
        // Bits are turned into bytes by division, so 16 bits give 2.
        nSize = poDataType->GetNumBits() / 8;
        return ERR_NOERROR;
    }
    if (const cDDLEnum* poEnum = m_pDDLDesc->GetEnumByName(strType))
    {
        // An enum over an unknown data type draws its own error in the enum
        // check; here it takes no room.
        const cDDLDataType* poDataType = m_pDDLDesc->GetDataTypeByName(poEnum->GetType());
        nSize = poDataType != nullptr ? poDataType->GetNumBits() / 8 : 0;
        return ERR_NOERROR;
    }
    if (cDDLComplex* poNested = m_pDDLDesc->GetStructByName(strType))
    {
        // This is a full visit of the nested struct: it adds its own messages, may set
        // m_bDynamicArray and, with auto-correct on, also corrects the nested struct.
        const tResult oResult = poNested->Accept(this);
        // Read after the visit, because the visit is what fills in this entry.
        const tStructInfo& sNested = m_mapStructInfo[poNested];
        if (oResult.IsFailed() || !sNested.bValid)
        {
            return Fail(cString::Format("Element (Complex_Datatypes Element Name) '%s.%s' has type '%s' that "
                                        "contains errors.",
                                        oStruct.GetName().GetPtr(), oElement.GetName().GetPtr(), strType.GetPtr()),
                        ERR_INVALID_ARG);
        }
        nSize = sNested.nSize;
        return ERR_NOERROR;
    }
    return Fail(cString::Format("Element (Complex_Datatypes Element Name) '%s.%s' has an unkown type '%s'.",
                                oStruct.GetName().GetPtr(), oElement.GetName().GetPtr(), strType.GetPtr()),
                ERR_NOT_FOUND);
}

// Goes through the elements in order and compares each stored byte position with the one that
// follows from the sizes before it. With auto-correct on, the positions are changed in the given
// elements, which are copies made by the caller. An early return leaves sInfo.bValid false.
tResult cDDLInspector::WalkStructLayout(const cDDLComplex& oStruct, const tDDLElementVec& vecElements,
                                        tStructInfo& sInfo)
{
    const tChar* strStruct = oStruct.GetName().GetPtr();
    // The end of the elements so far if they were packed without gaps, and so the position
    // expected for the next one.
    tUInt32 nExpected = 0;
    tUInt32 nPreviousSize = 0;
    tBool bDynamicHere = false;
    cStringList lstElementNames;
    for (cDDLElement* poElement : vecElements)
    {
        if (poElement == nullptr)
        {
            continue;
        }
        const tChar* strElement = poElement->GetName().GetPtr();
        // The flag may come from an earlier element of this struct or from a struct nested in one.
        // The finding is recorded as an error, but the walk goes on.
        if (m_bDynamicArray && !poElement->IsDynamic())
        {
            AddSuggestion(cString::Format("Please use Dynamic arrays always as last element '%s'.'%s'", strStruct,
                                          strElement),
                          severity_error);
        }
        if (Contains(lstElementNames, poElement->GetName()))
        {
            return Fail(cString::Format("Duplicate identifier (Complex_Datatypes Element Name) '%s' in %s.",
                                        strElement, strStruct),
                        ERR_INVALID_ARG);
        }
        lstElementNames.Append(poElement->GetName());
        if (poElement->IsDynamic() && m_fVersion < 1.02)
        {
            return Fail(cString::Format("Element (Complex_Datatypes) '%s.%s' is a dynamic array and therefore not "
                                        "supported in v%s. ",
                                        strStruct, strElement, detail::version_text(m_fVersion).GetPtr()),
                        ERR_INVALID_ARG);
        }
        if (poElement->GetArraysize() == 0 && poElement->GetArraySizeSource() == "1")
        {
            Warn(cString::Format("Element (Complex_Datatypes Element Name) '%s.%s' has an illegal array size of 0.",
                                 strStruct, strElement));
        }
        tUInt32 nItemSize = 0;
        const tResult oResult = ItemSize(oStruct, *poElement, nItemSize);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        // Compares the size of one item with the whole size of the element before it, array
        // included. A 4-byte item after a single byte draws the warning; after an array of four
        // bytes it does not. The first element has no predecessor and is skipped by the zero test.
        if (nPreviousSize != 0 && nItemSize > nPreviousSize)
        {
            Warn(cString::Format("Please use the biggest elements/types first and than the smaller one "
                                 "(Complex_Datatypes) '%s.%s'.",
                                 strStruct, strElement));
        }
        const tUInt32 nBytepos = poElement->GetBytepos();
        // Take a 1-byte element at 0 and a 4-byte element at 4. The second is expected at 1, so it
        // is moved there with auto-correct on, and otherwise reported as a gap.
        if (nBytepos != nExpected)
        {
            if (m_bAutoCorrect)
            {
                poElement->SetBytepos(nExpected);
                // The first text is for a position that was too low and overlapped earlier
                // elements, the second for one that was too high and left a gap.
                Inform(cString::Format(nBytepos < nExpected
                                           ? "Byte-position of (Complex_Datatypes) '%s.%s' has been modified."
                                           : "Correct the Byte position (Complex_Datatypes) '%s.%s'.",
                                       strStruct, strElement));
            }
            else
            {
                Warn(cString::Format("Gap / Padding element '%s.%s' detected.", strStruct, strElement));
            }
        }
        const tUInt32 nSize = nItemSize * poElement->GetArraysize();
        // Uses the element's own position, after any correction. In the example above it ends at 4
        // + 4 = 8 without auto-correct and at 1 + 4 = 5 with it.
        sInfo.nLastBytePosReal = poElement->GetBytepos() + nSize;
        // Advances by size alone, so a gap in the stored positions does not carry over: the
        // elements after it are still measured against the packed layout.
        nExpected += nSize;
        nPreviousSize = nSize;
        if (poElement->IsDynamic() && !bDynamicHere)
        {
            bDynamicHere = true;
            // Set after the element's own tests, so it affects the elements that follow. VisitDDL
            // reads it too, to detect dynamic arrays in the whole description.
            m_bDynamicArray = true;
        }
    }
    sInfo.nSize = nExpected;
    sInfo.nLastBytePosCorrected = nExpected;
    // Reached only when all elements passed; this is what lets other structs use the size.
    sInfo.bValid = true;
    return ERR_NOERROR;
}

// Tests all structs of a description for recursion without looking at types or layout. Each struct
// that fails gives one error message, whose text is what the recursive overload left in strPath:
// the chain of names or the note about the depth.
tImporterMsgList cDDLInspector::CheckValidyOfNestedStructs(const cDDLDescription* poDescription)
{
    tImporterMsgList lstMessages;
    if (poDescription == nullptr)
    {
        lstMessages.push_back(sImporterMsg{"Description is invalid.", severity_error});
        return lstMessages;
    }
    for (const cDDLComplex* poStruct : poDescription->GetStructs())
    {
        if (poStruct == nullptr)
        {
            continue;
        }
        cString strPath = poStruct->GetName();
        if (!CheckValidyOfNestedStructs(poDescription, poStruct->GetName(), poStruct->GetName(), strPath, 1))
        {
            lstMessages.push_back(sImporterMsg{strPath, severity_error});
        }
    }
    return lstMessages;
}

// Follows the element types downwards, depth first. On success it returns true with an empty path;
// on failure it returns false, and the path explains why. The caller starts with the struct's own
// name as path and a depth of 1.
tBool cDDLInspector::CheckValidyOfNestedStructs(const cDDLDescription* poDescription,
                                                const cString& strRoot,
                                                const cString& strCurrent,
                                                cString& strPath,
                                                int nDepth)
{
    if (poDescription == nullptr)
    {
        strPath = "Description is invalid.";
        return false;
    }
    // Ends the descent even where the path shows no repeat, so the recursion has a fixed bound.
    if (nDepth > static_cast<int>(s_nMaxNestingDepth))
    {
        strPath = cString::Format("The depth of the hierarchy of the complex data type '%s' is higher than %u.",
                                  strRoot.GetPtr(), s_nMaxNestingDepth);
        return false;
    }
    const cDDLComplex* poStruct = poDescription->GetStructByName(strCurrent);
    // A name that is not a struct cannot nest anything, so this is no error here; unknown types
    // are reported by CheckStructTypes.
    if (poStruct == nullptr)
    {
        strPath.Clear();
        return true;
    }
    for (const cDDLElement* poElement : poStruct->GetElements())
    {
        if (poElement == nullptr)
        {
            continue;
        }
        const cString strType = poElement->GetType();
        if (poDescription->GetStructByName(strType) == nullptr)
        {
            continue;
        }
        // Searched before the name is appended, since afterwards it would be found in any case. If
        // A holds just B and B holds A, the path grows from "A" to "A,B"; then A is found in it
        // and the path ends as "A,B,A", which shows the cycle in the message.
        const tBool bRepeated = PathHolds(strPath, strType);
        strPath += cString::Format(",%s", strType.GetPtr());
        if (bRepeated)
        {
            return false;
        }
        if (!CheckValidyOfNestedStructs(poDescription, strRoot, strType, strPath, nDepth + 1))
        {
            return false;
        }
    }
    strPath.Clear();
    return true;
}

// Compares two value texts by the rules of a predefined data type. For a null type, a type that is
// not predefined or an unlisted name it returns false both ways round, so the range test in
// CheckStructTypes finds nothing to report.
tBool cDDLInspector::LessDDL(const cString& strFirst, const cString& strSecond, const cDDLDataType* poType)
{
    if (poType == nullptr || !poType->IsPredefined())
    {
        return false;
    }
    const cString& strType = poType->GetName();
    if (strType == "tBool")
    {
        // False counts as less than true, so a default of false fails against a minimum of true.
        return !ReadsTrue(strFirst) && ReadsTrue(strSecond);
    }
    try
    {
        // Integers are compared as integers because a 64-bit value can exceed the precision of a
        // double: 9007199254740992 and 9007199254740993 would be equal as floating-point numbers.
        if (strType == "tChar" || strType == "tUInt8" || strType == "tUInt16" || strType == "tUInt32" ||
            strType == "tUInt64")
        {
            return strFirst.AsUInt64() < strSecond.AsUInt64();
        }
        if (strType == "tInt8" || strType == "tInt16" || strType == "tInt32" || strType == "tInt64")
        {
            return strFirst.AsInt64() < strSecond.AsInt64();
        }
    }
    catch (const std::out_of_range&)
    {
        // A value beyond the 64-bit range: compared by magnitude.
        return strFirst.AsFloat64() < strSecond.AsFloat64();
    }
    if (strType == "tFloat32" || strType == "tFloat64")
    {
        return strFirst.AsFloat64() < strSecond.AsFloat64();
    }
    return false;
}

// Visits the struct again so that the sizes match its current elements; this adds messages and,
// with auto-correct on, may change the struct. The visit's result is not passed on. Null means
// that no description is set or the name is unknown.
const cDDLInspector::tStructInfo* cDDLInspector::CheckStructByName(const cString& strStructName)
{
    if (m_pDDLDesc == nullptr)
    {
        return nullptr;
    }
    cDDLComplex* poStruct = m_pDDLDesc->GetStructByName(strStructName);
    if (poStruct == nullptr)
    {
        return nullptr;
    }
    Visit(poStruct);
    return &m_mapStructInfo[poStruct];
}

// Gives the end of the struct as if it were packed without gaps, or 0 if CheckStructByName finds
// no struct.
tUInt32 cDDLInspector::GetLastBytePosOfAStructCorrected(const cString& strStructName)
{
    const tStructInfo* pInfo = CheckStructByName(strStructName);
    return pInfo != nullptr ? pInfo->nLastBytePosCorrected : 0;
}

// Gives the end of the last element by its stored position. For a 1-byte element at 0 and a 4-byte
// element at 4 this is 8, while the corrected value is 5; with auto-correct on, both are 5.
tUInt32 cDDLInspector::GetLastBytePosOfAStructReal(const cString& strStructName)
{
    const tStructInfo* pInfo = CheckStructByName(strStructName);
    return pInfo != nullptr ? pInfo->nLastBytePosReal : 0;
}

// Tells whether an item at this offset fits the 4-byte grid. An offset on a multiple of 4 is
// accepted for any size, even one larger than 4.
tBool cDDLInspector::IsAlignable(unsigned long nOffset, unsigned long nSize)
{
    if (nOffset % 4 == 0)
    {
        return true;
    }
    // The item would cross the next 4-byte border: offset 6 with size 4 gives 2 + 4 = 6, which is
    // more than 4.
    if (nOffset % 4 + nSize > 4)
    {
        return false;
    }
    // Within a block the offset has to be a multiple of the size: size 2 fits at offset 6 but not
    // at 5. The zero test comes first because it guards the division.
    return nSize != 0 && nOffset % nSize == 0;
}

} // namespace vexo_ddl
