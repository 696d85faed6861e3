// Binary equality of two structs: their deserialized layouts, element by
// element. The failures carry their message but leave the last DDL error
// alone.
#include <vexo_ddl/ddlrepresentation/ddlcompare.h>

#include "ddlcompare_items.h"

#include <vexo_ddl/codec/struct_layout.h>

#include <vector>

namespace vexo_ddl
{
namespace
{

tResult Fail(const tResult& oCode, const cString& strMessage, tInt32 nLine, const tChar* strFunction)
{
    return tResult(oCode, strMessage.GetPtr(), nLine, __FILE__, strFunction);
}

/// Each expects @p vecSecond to hold at least as many entries as @p vecFirst.
tResult CompareStaticElements(const std::vector<tStructLayoutElement>& vecFirst,
                              const std::vector<tStructLayoutElement>& vecSecond)
{
    for (tSize szIndex = 0; szIndex < vecFirst.size() && szIndex < vecSecond.size(); ++szIndex)
    {
        const tStructLayoutElement& sFirst = vecFirst[szIndex];
        const tStructLayoutElement& sSecond = vecSecond[szIndex];
        if (sFirst.sDeserialized.nBitOffset != sSecond.sDeserialized.nBitOffset ||
            sFirst.sDeserialized.nBitSize != sSecond.sDeserialized.nBitSize)
        {
            return Fail(ERR_FAILED,
                        cString::Format("The elements '%s' and '%s' differ in size or address.",
                                        sFirst.strName.GetPtr(), sSecond.strName.GetPtr()),
                        __LINE__, "CompareStaticElements");
        }
        if (sFirst.eType != sSecond.eType)
        {
            return Fail(ERR_FAILED,
                        cString::Format("The elements '%s' and '%s' have different types.", sFirst.strName.GetPtr(),
                                        sSecond.strName.GetPtr()),
                        __LINE__, "CompareStaticElements");
        }
    }
    return ERR_NOERROR;
}

tResult CompareDynamicElements(const std::vector<tDynamicStructLayoutElement>& vecFirst,
                               const std::vector<tDynamicStructLayoutElement>& vecSecond)
{
    for (tSize szIndex = 0; szIndex < vecFirst.size() && szIndex < vecSecond.size(); ++szIndex)
    {
        const tDynamicStructLayoutElement& sFirst = vecFirst[szIndex];
        const tDynamicStructLayoutElement& sSecond = vecSecond[szIndex];
        const auto fnFail = [&sFirst, &sSecond](const tChar* strMessage, tInt32 nLine)
        {
            return Fail(ERR_FAILED, cString::Format(strMessage, sFirst.strName.GetPtr(), sSecond.strName.GetPtr()),
                        nLine, "CompareDynamicElements");
        };
        if (sFirst.nAlignment != sSecond.nAlignment)
        {
            return fnFail("The elements '%s' and '%s' have different alignment.", __LINE__);
        }
        if (sFirst.vecStaticElements.size() != sSecond.vecStaticElements.size())
        {
            return fnFail("The elements '%s' and '%s' have different amounts of child elements.", __LINE__);
        }
        const tResult oStatic = CompareStaticElements(sFirst.vecStaticElements, sSecond.vecStaticElements);
        if (oStatic.IsFailed())
        {
            return oStatic;
        }
        if (sFirst.vecDynamicElements.size() != sSecond.vecDynamicElements.size())
        {
            return fnFail("The elements '%s' and '%s' have different amounts of dynamic elements.", __LINE__);
        }
        const tResult oDynamic = CompareDynamicElements(sFirst.vecDynamicElements, sSecond.vecDynamicElements);
        if (oDynamic.IsFailed())
        {
            return oDynamic;
        }
    }
    return ERR_NOERROR;
}

} // namespace

tResult cDDLCompare::IsBinaryEqual(const cString& strFirstStruct, const cDDLDescription* poFirst,
                                   const cString& strSecondStruct, const cDDLDescription* poSecond, tBool bSubset)
{
    const cDDLComplex* poFirstStruct = poFirst != nullptr ? poFirst->GetStructByName(strFirstStruct) : nullptr;
    if (poFirstStruct == nullptr)
    {
        return Fail(ERR_NOT_FOUND, "Unable to find definitions for struct " + strFirstStruct, __LINE__,
                    "IsBinaryEqual");
    }
    const cDDLComplex* poSecondStruct = poSecond != nullptr ? poSecond->GetStructByName(strSecondStruct) : nullptr;
    if (poSecondStruct == nullptr)
    {
        return Fail(ERR_NOT_FOUND, "Unable to find definitions for struct " + strSecondStruct, __LINE__,
                    "IsBinaryEqual");
    }
    const cStructLayout oFirst(poFirstStruct);
    if (oFirst.IsValid().IsFailed())
    {
        return oFirst.IsValid();
    }
    const cStructLayout oSecond(poSecondStruct);
    if (oSecond.IsValid().IsFailed())
    {
        return oSecond.IsValid();
    }
    const tChar* strFirst = strFirstStruct.GetPtr();
    const tChar* strSecond = strSecondStruct.GetPtr();
    const std::vector<tStructLayoutElement>& vecFirstStatic = oFirst.GetStaticElements();
    const std::vector<tStructLayoutElement>& vecSecondStatic = oSecond.GetStaticElements();
    if (bSubset)
    {
        if (vecFirstStatic.size() > vecSecondStatic.size())
        {
            return Fail(ERR_FAILED, cString::Format("The struct '%s' has more elements than '%s'.", strFirst, strSecond),
                        __LINE__, "IsBinaryEqual");
        }
    }
    else if (vecFirstStatic.size() != vecSecondStatic.size())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The structs '%s' and '%s' have different amounts of elements.", strFirst,
                                    strSecond),
                    __LINE__, "IsBinaryEqual");
    }
    const tResult oStatic = CompareStaticElements(vecFirstStatic, vecSecondStatic);
    if (oStatic.IsFailed())
    {
        return oStatic;
    }
    if (oFirst.GetDynamicElements().size() != oSecond.GetDynamicElements().size())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The structs '%s' and '%s' have different amounts of dynamic elements.", strFirst,
                                    strSecond),
                    __LINE__, "IsBinaryEqual");
    }
    return CompareDynamicElements(oFirst.GetDynamicElements(), oSecond.GetDynamicElements());
}

tResult cDDLCompare::IsBinaryEqual(const cString& strFirstStruct, const cString& strFirstDDL,
                                   const cString& strSecondStruct, const cString& strSecondDDL, tBool bSubset)
{
    const detail::cImportedPair oImported(strFirstDDL, strSecondDDL, true);
    if (oImported.Result().IsFailed())
    {
        return oImported.Result();
    }
    return IsBinaryEqual(strFirstStruct, oImported.First(), strSecondStruct, oImported.Second(), bSubset);
}

} // namespace vexo_ddl
