/*
 * Flattens a struct description into a list of leaf elements with bit offsets for the deserialized
 * and the serialized form. Convert enters AddStruct, which sends each member through AddElement;
 * that expands arrays and calls Add, which descends into AddStruct again or ends in AddPODElement.
 * From the first dynamic array on, elements become templates instead, built by AddDynamicElement
 * through a nested converter with its own offsets and lists. All converters of one pass share the
 * enum map, the element budget and the chain of open structs. cEstimator walks the same
 * descriptions but multiplies by the array size instead of expanding it.
 */
#include "struct_converter.h"

#include <vexo_ddl/ddlrepresentation/ddlinspector.h>

#include <algorithm>
#include <limits>

namespace vexo_ddl
{
namespace detail
{

namespace
{

constexpr tUInt64 s_nMaxBits = std::numeric_limits<tUInt64>::max();

tUInt64 SaturatingMultiply(tUInt64 nLeft, tUInt64 nRight)
{
    // The division detects an overflow before the product is formed. With nLeft = 2^63 and nRight
    // = 2 the bound is 2^63 - 1, so the result stays at the maximum instead of wrapping to 0.
    return nRight != 0 && nLeft > s_nMaxBits / nRight ? s_nMaxBits : nLeft * nRight;
}

cString CopyName(const cString& strBase, tUInt64 nCopies, tUInt64 nCopy)
{
    // A single element keeps its plain name; an array "a" of 3 gives "a[0]", "a[1]" and "a[2]".
    if (nCopies <= 1)
    {
        return strBase;
    }
    return strBase + cString::Format("[%llu]", static_cast<unsigned long long>(nCopy));
}

} // namespace

tSize bits_to_bytes(tUInt64 nBits)
{
    // Rounding up by adding 7 first could wrap near the top of the range. 13 bits give 1 + 1 = 2
    // bytes.
    return static_cast<tSize>(nBits / 8 + (nBits % 8 != 0 ? 1 : 0));
}

tUInt64 saturating_add(tUInt64 nLeft, tUInt64 nRight)
{
    return nLeft > s_nMaxBits - nRight ? s_nMaxBits : nLeft + nRight;
}

// Needs nBitOffset >= nStart, since the unsigned difference would wrap otherwise. For offset 43,
// start 8 and alignment 4, the relative 35 bits become 40, or 5 bytes; 3 more bytes reach 64 bits,
// and the result is 72.
tUInt64 align_bit_offset(tUInt64 nBitOffset, tUInt64 nStart, tUInt64 nAlignment)
{
    const tUInt64 nBytes = nAlignment != 0 ? nAlignment : 1;
    tUInt64 nRelative = nBitOffset - nStart;
    nRelative = nRelative / 8 * 8 + (nRelative % 8 != 0 ? 8 : 0);
    const tUInt64 nRemainder = (nRelative / 8) % nBytes;
    if (nRemainder != 0)
    {
        nRelative += (nBytes - nRemainder) * 8;
    }
    return nStart + nRelative;
}

tResult too_many_elements(const cString& strWhere, tSize nMaxElements)
{
    return tResult(ERR_OUT_OF_RANGE,
                   cString::Format("The element '%s' exceeds the limit of %llu layout elements.", strWhere.GetPtr(),
                                   static_cast<unsigned long long>(nMaxElements))
                       .GetPtr(),
                   __LINE__, __FILE__, "AddElement");
}

tBool cElementBudget::Fits(tUInt64 nCopies, tUInt64 nPerCopy) const
{
    // An overflowing product saturates, so it cannot wrap to a small number that seems to fit. The
    // subtraction relies on m_nUsed not exceeding m_nMax, which Take preserves.
    return SaturatingMultiply(nCopies, nPerCopy) <= m_nMax - m_nUsed;
}

tResult cElementBudget::Take(const cString& strWhere, tUInt64 nCopies, tUInt64 nPerCopy)
{
    if (!Fits(nCopies, nPerCopy))
    {
        return too_many_elements(strWhere, m_nMax);
    }
    m_nUsed += static_cast<tSize>(nCopies * nPerCopy);
    return ERR_NOERROR;
}

// Keeps references only, so the lists, the enum map and the state must outlive the converter.
// Offsets start at 0 and the mode starts static, also for a converter nested in a dynamic one.
cConverter::cConverter(std::vector<tStructLayoutElement>& vecStaticElements,
                       std::vector<tDynamicStructLayoutElement>& vecDynamicElements,
                       std::map<cString, tCodecEnum>& mapEnums,
                       tConverterState& sState)
    : m_sOffsets{0, 0}, m_bDynamic(false), m_vecStaticElements(vecStaticElements),
      m_vecDynamicElements(vecDynamicElements), m_mapEnums(mapEnums), m_sState(sState)
{
}

tResult cConverter::Convert(const cDDLComplex* poStruct)
{
    if (poStruct == nullptr)
    {
        return ERR_POINTER;
    }
    // The member offset is passed by reference, so AddStruct leaves the total serialized size in
    // it. The outermost struct gets tail padding only from version 3.0 on.
    return AddStruct(poStruct, cString(), m_sOffsets.nSerialized, poStruct->GetDDLVersion() >= 3.0);
}

tResult cConverter::AddStruct(const cDDLComplex* poStruct, const cString& strPrefix, tUInt64& nSerialized, tBool bPad)
{
    // Structs that hold each other would recurse without end.
    std::vector<const cDDLComplex*>& vecChain = m_sState.vecChain;
    // The chain holds structs that are open, not those already finished, so using one struct for
    // two neighbouring members is allowed. Nested converters push to the same chain, which also
    // catches a cycle that runs through a dynamic array.
    if (std::find(vecChain.begin(), vecChain.end(), poStruct) != vecChain.end() ||
        vecChain.size() >= cDDLInspector::s_nMaxNestingDepth)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("Unresolvable recursion in struct '%s'.", poStruct->GetName().GetPtr()).GetPtr(),
                       __LINE__, __FILE__, "AddStruct");
    }
    // Members of the outermost struct, and of the struct in a template, get no leading dot: "x"
    // there, but "pos.x" inside a member "pos".
    const cString strElementPrefix = strPrefix.IsEmpty() ? cString() : strPrefix + ".";
    const tBool bWasDynamic = m_bDynamic;
    const tUInt64 nDeserializedStart = m_sOffsets.nDeserialized;
    const tUInt64 nSerializedStart = nSerialized;
    tUInt64 nSerializedEnd = nSerialized;

    vecChain.push_back(poStruct);
    for (const cDDLElement* poElement : poStruct->GetElements())
    {
        if (poElement == nullptr)
        {
            continue;
        }
        // Byte positions count from the start of the struct, not from the previous member, so each
        // member begins again at nSerializedStart.
        tUInt64 nPosition = nSerializedStart;
        const tResult oResult = AddElement(poElement, strElementPrefix, nPosition, nDeserializedStart);
        if (oResult.IsFailed())
        {
            // The chain is shared, so every way out after the push has to remove the entry again.
            vecChain.pop_back();
            return oResult;
        }
        // Members may be listed in any order of position. If one ends at bit 64 and the next at
        // bit 32, the struct still ends at 64.
        nSerializedEnd = std::max(nSerializedEnd, nPosition);
    }
    vecChain.pop_back();

    nSerialized = nSerializedEnd;
    if (bPad)
    {
        // Tail padding touches the deserialized offset alone. A 32-bit and an 8-bit member with a
        // struct alignment of 4 end at bit 40 and are padded to 64.
        MoveOffsetToAlignment(poStruct->GetAlignment(), nDeserializedStart);
    }
    // True for each struct that was entered in static mode and left in dynamic mode, so when an
    // inner struct causes the switch, its enclosing structs in this converter add their entry too,
    // inner before outer.
    if (m_bDynamic && !bWasDynamic)
    {
        m_vecDynamicElements.push_back(tDynamicStructLayoutElement(poStruct->GetAlignment()));
    }
    return ERR_NOERROR;
}

tResult cConverter::AddElement(const cDDLElement* poElement,
                               const cString& strPrefix,
                               tUInt64& nSerialized,
                               tUInt64 nStructStart)
{
    // The switch is never taken back within this converter: whatever follows an array of unknown
    // length has no fixed offset, so even plain members behind it go to the dynamic list.
    if (!m_bDynamic && poElement->GetArraysize() == 0)
    {
        m_bDynamic = true;
    }
    if (!m_bDynamic)
    {
        // Aligned once per member, before its copies; the copies then follow one another from
        // there. In dynamic mode neither offset moves here.
        MoveOffsetToAlignment(poElement->GetAlignment(), nStructStart);
        // nSerialized arrives as the start of the struct. Byte position 2 with bit position 3
        // places the member 19 bits behind it.
        nSerialized =
            saturating_add(nSerialized, static_cast<tUInt64>(poElement->GetBytepos()) * 8 + poElement->GetBitpos());
    }
    // A dynamic array has size 0 but still needs one pass to build its template.
    const tUInt64 nCopies = std::max<tUInt64>(poElement->GetArraysize(), 1);
    const IDDLDataType* poType = poElement->GetTypeObject();
    const tBool bStructType = dynamic_cast<const cDDLComplex*>(poType) != nullptr;
    const cString strBase = strPrefix + poElement->GetName();
    // Checked before the array is expanded: each copy of a data type or enum
    // adds at least one element. The lists grow by the vector's own steps:
    // a reserve per array would copy them once per array.
    if (!bStructType && !m_sState.oBudget.Fits(nCopies))
    {
        return too_many_elements(strBase, m_sState.oBudget.GetMax());
    }
    for (tUInt64 nCopy = 0; nCopy < nCopies; ++nCopy)
    {
        const cString strName = CopyName(strBase, nCopies, nCopy);
        const tSize nUsedBefore = m_sState.oBudget.GetUsed();
        const tUInt64 nSerializedBefore = nSerialized;
        const tResult oResult =
            m_bDynamic ? AddDynamicElement(poElement, strName, strPrefix)
                       : Add(poType, strName, nSerialized, poElement->GetByteorder(), poElement->GetNumBits(),
                             poElement->GetConstantValue(), nCopy == nCopies - 1);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        // Only the first copy of a struct array goes on from here: it shows what one copy costs,
        // so the remaining copies can be checked before they are expanded.
        if (nCopy != 0 || nCopies == 1 || !bStructType)
        {
            continue;
        }
        const tSize nAdded = m_sState.oBudget.GetUsed() - nUsedBefore;
        // The deserialized offset needs no correction in this case. Without leaves each copy stays
        // at its own start, and a relative offset of 0 is aligned already.
        if (nAdded == 0 && !m_bDynamic)
        {
            // Copies of a struct without leaf elements add nothing; each
            // only moves the serialized position by the same distance.
            nSerialized = saturating_add(
                nSerialized, SaturatingMultiply(nSerialized - nSerializedBefore, nCopies - 1));
            break;
        }
        // If the first of 1000 copies took 3 elements, another 999 * 3 = 2997 must fit. In dynamic
        // mode the check asks for just the one entry that each copy takes for itself.
        if (!m_sState.oBudget.Fits(nCopies - 1, m_bDynamic ? 1 : nAdded))
        {
            return too_many_elements(strBase, m_sState.oBudget.GetMax());
        }
    }
    return ERR_NOERROR;
}

// Chooses by the runtime type of poType; a null or unknown type matches no cast and ends in
// ERR_INVALID_ARG.
tResult cConverter::Add(const IDDLDataType* poType,
                        const cString& strName,
                        tUInt64& nSerialized,
                        tInt nByteOrder,
                        tUInt32 nNumBits,
                        const cString& strConstant,
                        tBool bLastCopy)
{
    if (const cDDLDataType* poDataType = dynamic_cast<const cDDLDataType*>(poType))
    {
        return AddPODElement(poDataType, strName, nSerialized, nByteOrder, nNumBits, nullptr, strConstant);
    }
    if (const cDDLEnum* poEnum = dynamic_cast<const cDDLEnum*>(poType))
    {
        const tCodecEnum* pEnum = GetCodecEnum(poEnum);
        const cDDLDataType* poDataType = dynamic_cast<const cDDLDataType*>(poEnum->GetTypeObject());
        if (poDataType == nullptr)
        {
            return ERR_INVALID_ARG;
        }
        // An enum is laid out as its underlying data type; pEnum only attaches the names and
        // values.
        return AddPODElement(poDataType, strName, nSerialized, nByteOrder, nNumBits, pEnum, strConstant);
    }
    if (const cDDLComplex* poStruct = dynamic_cast<const cDDLComplex*>(poType))
    {
        // Before version 3.0 the last copy, or a single struct, stays unpadded, while earlier
        // copies are padded so that the next one starts aligned. Two copies of 40 bits with
        // alignment 4 end at 64 + 40 = 104 bits, and at 128 from version 3.0 on.
        return AddStruct(poStruct, strName, nSerialized, !(bLastCopy && poStruct->GetDDLVersion() < 3.0));
    }
    return ERR_INVALID_ARG;
}

tResult cConverter::AddPODElement(const cDDLDataType* poDataType,
                                  const cString& strName,
                                  tUInt64& nSerialized,
                                  tInt nByteOrder,
                                  tUInt32 nNumBits,
                                  const tCodecEnum* pEnum,
                                  const cString& strConstant)
{
    tStructLayoutElement sElement;
    // Looked up before the budget is charged, so an unsupported type takes nothing from it.
    tResult oResult = GetType(poDataType->GetName(), sElement.eType, sElement.sDeserialized.nBitSize);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    oResult = m_sState.oBudget.Take(strName, 1);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    sElement.strName = strName;
    sElement.pEnum = pEnum;
    sElement.sDeserialized.nBitOffset = m_sOffsets.nDeserialized;
    sElement.sSerialized.nBitOffset = nSerialized;
    // The member's own bit count wins, and 0 means the full width of the data type. A tUInt16 with
    // 12 bits takes 12 bits serialized but 16 deserialized.
    sElement.sSerialized.nBitSize = nNumBits != 0 ? nNumBits : poDataType->GetNumBits();
    sElement.nByteOrder = nByteOrder;
    sElement.pConstant = FindConstant(strConstant, pEnum);
    m_sOffsets.nDeserialized += sElement.sDeserialized.nBitSize;
    nSerialized = saturating_add(nSerialized, sElement.sSerialized.nBitSize);
    m_vecStaticElements.push_back(std::move(sElement));
    return ERR_NOERROR;
}

tResult cConverter::AddDynamicElement(const cDDLElement* poElement, const cString& strName, const cString& strPrefix)
{
    tDynamicStructLayoutElement sTemplate;
    // The template's lists are filled with offsets counted from 0 at the start of one array entry.
    // Sharing m_sState makes the nested elements count against the same limit.
    cConverter oNested(sTemplate.vecStaticElements, sTemplate.vecDynamicElements, m_mapEnums, m_sState);
    tUInt64 nPosition = 0;
    // The empty name keeps the array's name out of the template's members. Passing false for
    // bLastCopy pads a struct here in every version.
    tResult oResult = oNested.Add(poElement->GetTypeObject(), cString(), nPosition, poElement->GetByteorder(),
                                  poElement->GetNumBits(), poElement->GetConstantValue(), false);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    sTemplate.strName = strName;
    sTemplate.nAlignment = poElement->GetAlignment();
    // Members of fixed size that merely follow a dynamic array come here too; they keep
    // strSizeElement as it was constructed.
    if (poElement->GetArraysize() == 0)
    {
        if (poElement->GetArraySizeSource().IsEmpty())
        {
            return tResult(ERR_INVALID_ARG,
                           cString::Format("The dynamic array '%s' names no element for its size.", strName.GetPtr())
                               .GetPtr(),
                           __LINE__, __FILE__, "AddDynamicElement");
        }
        // The size element is looked for beside the array: strPrefix already ends in a dot, so
        // "pos." and "count" give "pos.count".
        sTemplate.strSizeElement = strPrefix + poElement->GetArraySizeSource();
    }
    // This one is for the template itself, on top of what the nested converter took for its
    // leaves.
    oResult = m_sState.oBudget.Take(strName, 1);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    m_vecDynamicElements.push_back(std::move(sTemplate));
    return ERR_NOERROR;
}

tVoid cConverter::MoveOffsetToAlignment(tUInt64 nAlignment, tUInt64 nStructStart)
{
    m_sOffsets.nDeserialized = align_bit_offset(m_sOffsets.nDeserialized, nStructStart, nAlignment);
}

// Converts an enum on first use and finds it by name afterwards. Elements keep the returned
// pointer, which stays valid because std::map does not move its entries when others are added.
const tCodecEnum* cConverter::GetCodecEnum(const cDDLEnum* poEnum)
{
    auto itEnum = m_mapEnums.find(poEnum->GetName());
    if (itEnum == m_mapEnums.end())
    {
        tCodecEnum mapEnumerators;
        for (const tEnumNameValue& oPair : poEnum->GetValues())
        {
            mapEnumerators.emplace(oPair.first, cVariant(oPair.second));
        }
        itEnum = m_mapEnums.emplace(poEnum->GetName(), std::move(mapEnumerators)).first;
    }
    return &itEnum->second;
}

const cVariant* cConverter::FindConstant(const cString& strConstant, const tCodecEnum* pOwnEnum) const
{
    if (strConstant.IsEmpty())
    {
        return nullptr;
    }
    // The element's own enum first: another enum may use the same
    // enumerator name for another value.
    if (pOwnEnum != nullptr)
    {
        auto itEnumerator = pOwnEnum->find(strConstant);
        if (itEnumerator != pOwnEnum->end())
        {
            return &itEnumerator->second;
        }
    }
    // The map holds the enums entered so far, ordered by name, so the first enum in that order
    // which knows the enumerator decides. A text that is no known enumerator gives null.
    for (const auto& oEnum : m_mapEnums)
    {
        auto itEnumerator = oEnum.second.find(strConstant);
        if (itEnumerator != oEnum.second.end())
        {
            return &itEnumerator->second;
        }
    }
    return nullptr;
}

tResult cEstimator::Estimate(const cDDLComplex* poStruct, tLayoutEstimate& sEstimate)
{
    if (poStruct == nullptr)
    {
        return ERR_POINTER;
    }
    const tLayoutEstimate* pEstimate = EstimateStruct(poStruct, 0);
    if (pEstimate == nullptr)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("Unresolvable recursion in struct '%s'.", poStruct->GetName().GetPtr()).GetPtr(),
                       __LINE__, __FILE__, "EstimateLayout");
    }
    sEstimate = *pEstimate;
    return ERR_NOERROR;
}

// Each struct is walked once and then answered from m_mapStructs, so the cost follows the number
// of descriptions and not the array sizes. The bool in the entry tells a finished estimate from
// one still open.
const tLayoutEstimate* cEstimator::EstimateStruct(const cDDLComplex* poStruct, tSize nDepth)
{
    const auto itKnown = m_mapStructs.find(poStruct);
    if (itKnown != m_mapStructs.end())
    {
        // A struct still being estimated holds itself.
        return itKnown->second.first ? &itKnown->second.second : nullptr;
    }
    if (nDepth >= cDDLInspector::s_nMaxNestingDepth)
    {
        return nullptr;
    }
    // Entered as unfinished before descending, so that a member leading back here is recognised as
    // a cycle.
    m_mapStructs[poStruct] = std::make_pair(false, tLayoutEstimate{0, 0, false});
    tLayoutEstimate sStruct{0, 0, false};
    for (const cDDLElement* poElement : poStruct->GetElements())
    {
        if (poElement == nullptr)
        {
            continue;
        }
        // A dynamic array counts as one copy, as its template does.
        const tUInt64 nCopies = std::max<tUInt64>(poElement->GetArraysize(), 1);
        sStruct.bDynamic = sStruct.bDynamic || poElement->GetArraysize() == 0;
        // Stands for a data type or enum: one element, its bits filled in below. A struct replaces
        // it with its own estimate, which may have 0 elements.
        tLayoutEstimate sCopy{1, 0, false};
        const IDDLDataType* poType = poElement->GetTypeObject();
        if (const cDDLEnum* poEnum = dynamic_cast<const cDDLEnum*>(poType))
        {
            poType = poEnum->GetTypeObject();
        }
        if (const cDDLComplex* poInner = dynamic_cast<const cDDLComplex*>(poType))
        {
            const tLayoutEstimate* pInner = EstimateStruct(poInner, nDepth + 1);
            if (pInner == nullptr)
            {
                return nullptr;
            }
            sCopy = *pInner;
        }
        else if (const cDDLDataType* poDataType = dynamic_cast<const cDDLDataType*>(poType))
        {
            tVariantType eType = vexo_util::VT_Empty;
            // An unsupported type does not fail the estimate; it counts as one element of 0 bits.
            if (GetType(poDataType->GetName(), eType, sCopy.nDeserializedBits).IsFailed())
            {
                sCopy.nDeserializedBits = 0;
            }
        }
        // A struct of 3 leaves in an array of 10 adds 30. Both steps saturate, so deeply nested
        // arrays cannot wrap to a small count.
        sStruct.nElements = saturating_add(sStruct.nElements, SaturatingMultiply(sCopy.nElements, nCopies));
        // Sums the plain sizes of the elements; alignment padding is not part of it.
        sStruct.nDeserializedBits =
            saturating_add(sStruct.nDeserializedBits, SaturatingMultiply(sCopy.nDeserializedBits, nCopies));
        sStruct.bDynamic = sStruct.bDynamic || sCopy.bDynamic;
    }
    std::pair<tBool, tLayoutEstimate>& oEntry = m_mapStructs[poStruct];
    oEntry = std::make_pair(true, sStruct);
    return &oEntry.second;
}

} // namespace detail
} // namespace vexo_ddl
