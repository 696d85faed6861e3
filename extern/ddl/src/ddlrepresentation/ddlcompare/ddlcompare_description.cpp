// The comparison of whole descriptions: the header with its ext
// declarations and the kinds that the description flags select, entities
// matched by name.
#include <vexo_ddl/ddlrepresentation/ddlcompare.h>

#include "ddlcompare_items.h"

#include <vexo_ddl/ddlrepresentation/ddlextdeclaration.h>

#include <algorithm>

namespace vexo_ddl
{
namespace
{

tResult Fail(const tResult& oCode, const cString& strMessage, tInt32 nLine)
{
    return detail::CompareFailure(oCode, strMessage, nLine, __FILE__, "IsEqual");
}

tBool Has(unsigned int uiFlags, unsigned int uiFlag)
{
    return (uiFlags & uiFlag) != 0;
}

unsigned int ItemFlags(unsigned int uiFlags)
{
    unsigned int uiItemFlags = cDDLCompare::ICMP_Alignment | cDDLCompare::ICMP_Positions | cDDLCompare::ICMP_Names;
    static const struct
    {
        unsigned int uiDescriptionFlag;
        unsigned int uiItemFlag;
    } s_aSwitches[] = {
        {cDDLCompare::DCMP_Versions, cDDLCompare::ICMP_Versions},
        {cDDLCompare::DCMP_Descriptions, cDDLCompare::ICMP_Descriptions},
        {cDDLCompare::DCMP_Comments, cDDLCompare::ICMP_Comments},
        {cDDLCompare::DCMP_Units, cDDLCompare::ICMP_Units},
        {cDDLCompare::DCMP_BaseUnits, cDDLCompare::ICMP_Units},
        {cDDLCompare::DCMP_ValueAttributes, cDDLCompare::ICMP_ValueAttributes},
        {cDDLCompare::DCMP_NoEnumValues, cDDLCompare::ICMP_NoEnumValues},
        {cDDLCompare::DCMP_NoRecursion, cDDLCompare::ICMP_NoRecursion},
    };
    for (const auto& sSwitch : s_aSwitches)
    {
        if (Has(uiFlags, sSwitch.uiDescriptionFlag))
        {
            uiItemFlags |= sSwitch.uiItemFlag;
        }
    }
    return uiItemFlags;
}

/// Field by field, day first; no normalisation.
tBool DatesDiffer(const tDate& sFirst, const tDate& sSecond)
{
    return sFirst.ui16Day != sSecond.ui16Day || sFirst.ui16Month != sSecond.ui16Month ||
           sFirst.ui16Year != sSecond.ui16Year;
}

tResult CompareHeaders(const cDDLHeader* poFirst, const cDDLHeader* poSecond, unsigned int uiFlags)
{
    if (poFirst == nullptr || poSecond == nullptr)
    {
        return poFirst == poSecond ? tResult(ERR_NOERROR) : Fail(ERR_FAILED, "The headers are different.", __LINE__);
    }
    if (poFirst->GetAuthor() != poSecond->GetAuthor() ||
        DatesDiffer(poFirst->GetDateChange(), poSecond->GetDateChange()) ||
        DatesDiffer(poFirst->GetDateCreation(), poSecond->GetDateCreation()) ||
        (Has(uiFlags, cDDLCompare::DCMP_Descriptions) && poFirst->GetDescription() != poSecond->GetDescription()) ||
        (Has(uiFlags, cDDLCompare::DCMP_Versions) && poFirst->GetLanguageVersion() != poSecond->GetLanguageVersion()))
    {
        return Fail(ERR_FAILED, "The headers are different.", __LINE__);
    }
    const tDDLExtDeclarationVec& vecFirst = poFirst->GetExtDeclarations();
    const tDDLExtDeclarationVec& vecSecond = poSecond->GetExtDeclarations();
    const tResult oSizes = CompareSizes(vecFirst, vecSecond, uiFlags, "external declarations", cDDLCompare::DCMP_Subset);
    if (oSizes.IsFailed())
    {
        return oSizes;
    }
    for (const cDDLExtDeclaration* poDeclaration : vecFirst)
    {
        if (poDeclaration == nullptr)
        {
            continue;
        }
        const auto itMatch = std::find_if(vecSecond.begin(), vecSecond.end(),
                                          cDDLCompareFunctor<cDDLExtDeclaration>(poDeclaration->GetName()));
        if (itMatch == vecSecond.end())
        {
            return Fail(ERR_NOT_FOUND,
                        cString::Format("The external declaration '%s' is not available in the second description.",
                                        poDeclaration->GetName().GetPtr()),
                        __LINE__);
        }
        // Found by its key: only the values can differ.
        const tResult oCompared = cDDLCompare::IsEqual(poDeclaration, *itMatch, 0);
        if (oCompared.IsFailed())
        {
            return oCompared;
        }
    }
    return ERR_NOERROR;
}

/// One kind: the sizes, then each entity of the first looked up by name in
/// the second and compared.
template <typename T, typename LOOKUP, typename COMPARE>
tResult CompareKind(const cDDLContainer<T>& vecFirst, const cDDLContainer<T>& vecSecond, unsigned int uiFlags,
                    const tChar* strWhat, const tChar* strMissing, LOOKUP fnLookup, COMPARE fnCompare)
{
    const tResult oSizes = CompareSizes(vecFirst, vecSecond, uiFlags, strWhat, cDDLCompare::DCMP_Subset);
    if (oSizes.IsFailed())
    {
        return oSizes;
    }
    for (const T* poEntity : vecFirst)
    {
        if (poEntity == nullptr)
        {
            continue;
        }
        const T* poMatch = fnLookup(poEntity->GetName());
        if (poMatch == nullptr)
        {
            return Fail(ERR_NOT_FOUND, cString::Format(strMissing, poEntity->GetName().GetPtr()), __LINE__);
        }
        const tResult oCompared = fnCompare(poEntity, poMatch);
        if (oCompared.IsFailed())
        {
            return oCompared;
        }
    }
    return ERR_NOERROR;
}

} // namespace

tResult cDDLCompare::IsEqual(const cDDLDescription* poFirst, const cDDLDescription* poSecond, unsigned int uiFlags)
{
    if (poFirst == nullptr || poSecond == nullptr)
    {
        return poFirst == poSecond ? tResult(ERR_NOERROR)
                                   : Fail(ERR_FAILED,
                                          cString::Format("The %s description to compare is missing.",
                                                          poFirst == nullptr ? "first" : "second"),
                                          __LINE__);
    }
    if (uiFlags == 0)
    {
        uiFlags = 0xFFFF;
    }
    const unsigned int uiItemFlags = ItemFlags(uiFlags);
    if (Has(uiFlags, DCMP_Header))
    {
        const tResult oHeaders = CompareHeaders(poFirst->GetHeader(), poSecond->GetHeader(), uiFlags);
        if (oHeaders.IsFailed())
        {
            return oHeaders;
        }
    }
    const auto fnTypes = [uiItemFlags](const IDDLDataType* poOne, const IDDLDataType* poOther)
    { return IsEqual(poOne, poOther, uiItemFlags); };
    const cDDLDescription& oSecond = *poSecond;
    tResult oResult;
    if (Has(uiFlags, DCMP_DataTypes))
    {
        oResult = CompareKind(poFirst->GetDatatypes(), oSecond.GetDatatypes(), uiFlags, "datatypes",
                              "The data type '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetDataTypeByName(strName); },
                              fnTypes);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (Has(uiFlags, DCMP_Enums))
    {
        oResult = CompareKind(poFirst->GetEnums(), oSecond.GetEnums(), uiFlags, "enums",
                              "The enum '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetEnumByName(strName); }, fnTypes);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (Has(uiFlags, DCMP_BaseUnits))
    {
        oResult = CompareKind(poFirst->GetBaseunits(), oSecond.GetBaseunits(), uiFlags, "baseunits",
                              "The baseunit '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetBaseunitByName(strName); },
                              [uiItemFlags](const cDDLBaseunit* poOne, const cDDLBaseunit* poOther)
                              { return CompareBaseUnits(poOne, poOther, uiItemFlags); });
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (Has(uiFlags, DCMP_Units))
    {
        const unsigned int uiUnitFlags = Has(uiFlags, DCMP_Subset) ? uiItemFlags | ICMP_Subset : uiItemFlags;
        oResult = CompareKind(poFirst->GetUnits(), oSecond.GetUnits(), uiFlags, "units",
                              "The unit '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetUnitByName(strName); },
                              [uiUnitFlags](const IDDLUnit* poOne, const IDDLUnit* poOther)
                              { return IsEqual(poOne, poOther, uiUnitFlags); });
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (Has(uiFlags, DCMP_Prefixes))
    {
        oResult = CompareKind(poFirst->GetPrefixes(), oSecond.GetPrefixes(), uiFlags, "prefixes",
                              "The prefix '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetPrefixByName(strName); },
                              [uiItemFlags](const cDDLPrefix* poOne, const cDDLPrefix* poOther)
                              { return IsEqual(poOne, poOther, uiItemFlags); });
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (Has(uiFlags, DCMP_Structs))
    {
        oResult = CompareKind(poFirst->GetStructs(), oSecond.GetStructs(), uiFlags, "structs",
                              "The struct '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetStructByName(strName); }, fnTypes);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (Has(uiFlags, DCMP_Streams))
    {
        oResult = CompareKind(poFirst->GetStreams(), oSecond.GetStreams(), uiFlags, "streams",
                              "The stream '%s' is not available in the second description.",
                              [&oSecond](const cString& strName) { return oSecond.GetStreamByName(strName); },
                              [uiItemFlags](const cDDLStream* poOne, const cDDLStream* poOther)
                              { return IsEqual(poOne, poOther, uiItemFlags); });
    }
    return oResult;
}

tResult cDDLCompare::IsEqual(const cString& strFirst, const cString& strSecond, unsigned int uiFlags)
{
    const detail::cImportedPair oImported(strFirst, strSecond, false);
    if (oImported.Result().IsFailed())
    {
        return oImported.Result();
    }
    return IsEqual(oImported.First(), oImported.Second(), uiFlags);
}

} // namespace vexo_ddl
