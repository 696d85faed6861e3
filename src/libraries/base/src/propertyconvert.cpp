#include <vexobase/propertyconvert.h>

#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/string_list.h>

#include <cstring>

namespace vexo
{
namespace base
{
namespace ant
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cFilename;
using vexo_util::cFilenameList;
using vexo_util::cFilepath;
using vexo_util::cFilepathList;
using vexo_util::cMemoryBlock;
using vexo_util::cString;
using vexo_util::cStringList;

namespace
{

template <typename F>
struct type_tag
{
    typedef F type;
};

/**
 * Calls @p fnCall with the tag of the numeric type that @p strType names.
 * @return false when the name is none of the ten
 */
template <typename FN>
tBool dispatch_number_type(const cString& strType, FN&& fnCall)
{
    if (strType == "tUInt8")
    {
        fnCall(type_tag<tUInt8>());
    }
    else if (strType == "tInt8")
    {
        fnCall(type_tag<tInt8>());
    }
    else if (strType == "tUInt16")
    {
        fnCall(type_tag<tUInt16>());
    }
    else if (strType == "tInt16")
    {
        fnCall(type_tag<tInt16>());
    }
    else if (strType == "tUInt32")
    {
        fnCall(type_tag<tUInt32>());
    }
    else if (strType == "tInt32")
    {
        fnCall(type_tag<tInt32>());
    }
    else if (strType == "tUInt64")
    {
        fnCall(type_tag<tUInt64>());
    }
    else if (strType == "tInt64")
    {
        fnCall(type_tag<tInt64>());
    }
    else if (strType == "tFloat32")
    {
        fnCall(type_tag<tFloat32>());
    }
    else if (strType == "tFloat64")
    {
        fnCall(type_tag<tFloat64>());
    }
    else
    {
        return false;
    }
    return true;
}

// The raw block of a bool source holds exactly one byte.
tResult ReadBoolByte(const cMemoryBlock& oRaw, tBool& bValue)
{
    if (oRaw.GetPtr() == nullptr || oRaw.GetSize() != 1)
    {
        return ERR_INVALID_ARG;
    }
    bValue = *static_cast<const tUInt8*>(oRaw.GetPtr()) != 0;
    return ERR_NOERROR;
}

} // namespace

/// One numeric cast from the raw bytes of an F.
template <typename F, typename T>
tResult ConvertFromTo(const tVoid* pRawVal, tSize szSizeOfRawVal, T& oValTo)
{
    if (pRawVal == nullptr || szSizeOfRawVal != sizeof(F))
    {
        return ERR_INVALID_ARG;
    }
    // The block's data is only 4-byte aligned.
    F oFrom;
    std::memcpy(&oFrom, pRawVal, sizeof(F));
    oValTo = detail::number_cast<F, T>(oFrom);
    return ERR_NOERROR;
}

/// True when any byte of the F is not 0: -0.0 and every NaN are true.
template <typename F>
tResult ConvertFromToBool(const tVoid* pRawVal, tSize szSizeOfRawVal, tBool& oValTo)
{
    if (pRawVal == nullptr || szSizeOfRawVal != sizeof(F))
    {
        return ERR_INVALID_ARG;
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(pRawVal);
    tUInt8 ui8Combined = 0;
    for (tSize nIdx = 0; nIdx < szSizeOfRawVal; ++nIdx)
    {
        ui8Combined = static_cast<tUInt8>(ui8Combined | pBytes[nIdx]);
    }
    oValTo = ui8Combined != 0;
    return ERR_NOERROR;
}

/// The numeric column of the conversion matrix.
template <typename T>
tResult ConvertTo(const IPropertyValue& oProp, T& oValTo)
{
    try
    {
        cString strType;
        tResult oResult = oProp.GetType(vexo_string<cString>(&strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "ConvertTo", "");
        }
        cMemoryBlock oRaw;
        oResult = oProp.ToRaw(vexo_memory<cMemoryBlock>(&oRaw));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "ConvertTo", "");
        }
        if (strType == "tBool")
        {
            tBool bValue = false;
            oResult = ReadBoolByte(oRaw, bValue);
            if (oResult.IsOk())
            {
                oValTo = bValue ? static_cast<T>(1) : static_cast<T>(0);
            }
            return oResult;
        }
        if (dispatch_number_type(strType,
                                 [&](auto oTag)
                                 {
                                     typedef typename decltype(oTag)::type from_type;
                                     oResult = ConvertFromTo<from_type, T>(oRaw.GetPtr(),
                                                                           oRaw.GetSize(), oValTo);
                                 }))
        {
            return oResult;
        }
        if (strType == "cString")
        {
            cString strText;
            oResult = oProp.ToString(vexo_string<cString>(&strText));
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "ConvertTo", "");
            }
            return cPropertyConvert::FromString(strText, oValTo);
        }
        return ERR_NOT_SUPPORTED;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "ConvertTo");
    }
}

/// Clears the list and appends one item per non-empty piece between ','
/// and ';'.
template <typename L>
tResult file_x_list_from_string(const cString& strValue, L& oValue)
{
    oValue.clear();
    cStringList lstPieces;
    strValue.SplitToken(lstPieces, ",;");
    for (const cString& strPiece : lstPieces)
    {
        oValue.push_back(typename L::value_type(strPiece));
    }
    return ERR_NOERROR;
}

/// Appends the items joined by ";".
template <typename L>
tResult file_x_list_to_string(const L& oValue, cString& strValue)
{
    tBool bFirst = true;
    for (const auto& strItem : oValue)
    {
        if (!bFirst)
        {
            strValue.Append(cString(";"));
        }
        strValue.Append(strItem);
        bFirst = false;
    }
    return ERR_NOERROR;
}

/// The list column of the conversion matrix: file names and lists through
/// their text.
template <typename L>
tResult try_to_convert_property_to_list(const IPropertyValue& oProp, L& oValue)
{
    try
    {
        cString strType;
        tResult oResult = oProp.GetType(vexo_string<cString>(&strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "try_to_convert_property_to_list",
                                   "");
        }
        if (strType != "cString" && strType != "cFilename" && strType != "cFilepath" &&
            strType != "cFilenameList" && strType != "cFilepathList")
        {
            return ERR_NOT_SUPPORTED;
        }
        cString strText;
        oResult = oProp.ToString(vexo_string<cString>(&strText));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "try_to_convert_property_to_list",
                                   "");
        }
        return file_x_list_from_string(strText, oValue);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "try_to_convert_property_to_list");
    }
}

// cPropertyConvert

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tBool& oValue)
{
    try
    {
        cString strType;
        tResult oResult = oProp.GetType(vexo_string<cString>(&strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        cMemoryBlock oRaw;
        oResult = oProp.ToRaw(vexo_memory<cMemoryBlock>(&oRaw));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        if (strType == "tBool")
        {
            return ReadBoolByte(oRaw, oValue);
        }
        if (dispatch_number_type(strType,
                                 [&](auto oTag)
                                 {
                                     typedef typename decltype(oTag)::type from_type;
                                     oResult = ConvertFromToBool<from_type>(oRaw.GetPtr(),
                                                                            oRaw.GetSize(), oValue);
                                 }))
        {
            return oResult;
        }
        if (strType == "cString")
        {
            cString strText;
            oResult = oProp.ToString(vexo_string<cString>(&strText));
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
            }
            return FromString(strText, oValue);
        }
        return ERR_NOT_SUPPORTED;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Convert");
    }
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tUInt64& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tInt64& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tUInt32& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tInt32& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tUInt16& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tInt16& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tUInt8& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tInt8& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tFloat32& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::Convert(const IPropertyValue& oProp, tFloat64& oValue)
{
    return ConvertTo(oProp, oValue);
}

tResult cPropertyConvert::FromString(const cString& strValue, tBool& bValue)
{
    strValue.ToType(bValue);
    return ERR_NOERROR;
}

tResult cPropertyConvert::ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem)
{
    return oToMem.Set(pData, szSizeOfData);
}

tResult cPropertyConvert::FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData)
{
    // A block that claims the width but has no data is as unusable as one
    // of the wrong size.
    if (oFromMem.GetSize() != szSizeOfData || oFromMem.Get() == nullptr)
    {
        return ERR_MEMORY;
    }
    cMemoryBlock::MemCopy(pData, oFromMem.Get(), szSizeOfData);
    return ERR_NOERROR;
}

// cPropertyStringConversion

tResult cPropertyStringConversion::Convert(const IPropertyValue& oPropertyType, cString& oToValue)
{
    try
    {
        cString strType;
        tResult oResult = oPropertyType.GetType(vexo_string<cString>(&strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        cMemoryBlock oRaw;
        oResult = oPropertyType.ToRaw(vexo_memory<cMemoryBlock>(&oRaw));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        if (strType == "tBool")
        {
            tBool bValue = false;
            oResult = ReadBoolByte(oRaw, bValue);
            if (oResult.IsFailed())
            {
                return oResult;
            }
            return cPropertyConvert::ToString(bValue, oToValue);
        }
        // The 8- and 16-bit integers have no text here.
        tBool bKnown = false;
        dispatch_number_type(strType,
                             [&](auto oTag)
                             {
                                 typedef typename decltype(oTag)::type from_type;
                                 if (sizeof(from_type) < 4)
                                 {
                                     return;
                                 }
                                 bKnown = true;
                                 // The width that the name states is checked: a shorter block is
                                 // never read past its end.
                                 if (oRaw.GetPtr() == nullptr ||
                                     oRaw.GetSize() != sizeof(from_type))
                                 {
                                     oResult = ERR_INVALID_ARG;
                                     return;
                                 }
                                 from_type oFrom;
                                 std::memcpy(&oFrom, oRaw.GetPtr(), sizeof(from_type));
                                 oResult = cPropertyConvert::ToString(oFrom, oToValue);
                             });
        if (bKnown)
        {
            return oResult;
        }
        return ERR_NOT_SUPPORTED;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Convert");
    }
}

tResult cPropertyStringConversion::ToString(const cString& oValue, cString& strValue)
{
    strValue = oValue;
    return ERR_NOERROR;
}

tResult cPropertyStringConversion::FromString(const cString& strValue, cString& oValue)
{
    oValue = strValue;
    return ERR_NOERROR;
}

tResult cPropertyStringConversion::ToRaw(const tVoid* pData, tSize, IRawMemory& oToMem)
{
    const cString& strValue = *static_cast<const cString*>(pData);
    return oToMem.Set(strValue.GetPtr(), strValue.GetLength() + 1);
}

tResult cPropertyStringConversion::FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize)
{
    const tChar* pText = static_cast<const tChar*>(oFromMem.Get());
    if (pText == nullptr)
    {
        return ERR_NOERROR;
    }
    // Bounded by the block: up to the first zero byte, or the whole block
    // when it holds none; 0 bytes give the empty text.
    static_cast<cString*>(pData)->Set(pText, oFromMem.GetSize());
    return ERR_NOERROR;
}

// cFilenameConversion

tResult cFilenameConversion::Convert(const IPropertyValue& oPropertyType, cFilename& oToValue)
{
    try
    {
        cString strType;
        tResult oResult = oPropertyType.GetType(vexo_string<cString>(&strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        cMemoryBlock oRaw;
        oResult = oPropertyType.ToRaw(vexo_memory<cMemoryBlock>(&oRaw));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        if (strType != "cString")
        {
            return ERR_NOT_SUPPORTED;
        }
        oResult = oPropertyType.ToString(vexo_string<cFilename>(&oToValue));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Convert");
    }
}

tResult cFilenameConversion::FromString(const cString& strValue, cFilename& oValue)
{
    oValue = strValue;
    return ERR_NOERROR;
}

tResult cFilenameConversion::ToString(const cFilename& oValue, cString& strValue)
{
    strValue = oValue;
    return ERR_NOERROR;
}

tResult cFilenameConversion::ToRaw(const tVoid* pData, tSize szSizeOfData, IRawMemory& oToMem)
{
    // A cFilename is the cString it derives from.
    const cString* pText = static_cast<const cFilename*>(pData);
    return cPropertyStringConversion::ToRaw(pText, szSizeOfData, oToMem);
}

tResult cFilenameConversion::FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize szSizeOfData)
{
    cString* pText = static_cast<cFilename*>(pData);
    return cPropertyStringConversion::FromRaw(oFromMem, pText, szSizeOfData);
}

// cFilenameListConversion

tResult cFilenameListConversion::Convert(const IPropertyValue& oPropertyType,
                                         cFilenameList& oToValue)
{
    return try_to_convert_property_to_list(oPropertyType, oToValue);
}

tResult cFilenameListConversion::FromString(const cString& strValue, cFilenameList& oValue)
{
    return file_x_list_from_string(strValue, oValue);
}

tResult cFilenameListConversion::ToString(const cFilenameList& oValue, cString& strValue)
{
    return file_x_list_to_string(oValue, strValue);
}

tResult cFilenameListConversion::Convert(const IPropertyValue& oPropertyType,
                                         cFilepathList& oToValue)
{
    return try_to_convert_property_to_list(oPropertyType, oToValue);
}

tResult cFilenameListConversion::FromString(const cString& strValue, cFilepathList& oValue)
{
    return file_x_list_from_string(strValue, oValue);
}

tResult cFilenameListConversion::ToString(const cFilepathList& oValue, cString& strValue)
{
    return file_x_list_to_string(oValue, strValue);
}

tResult cFilenameListConversion::ToRaw(const tVoid*, tSize, IRawMemory&)
{
    return ERR_NOERROR;
}

tResult cFilenameListConversion::FromRaw(const IRawMemory&, tVoid*, tSize)
{
    return ERR_NOERROR;
}

} // namespace ant

namespace flash
{

using ant::IPropertyValue;
using ant::IRawMemory;
using vexo_util::cString;

// cPropertyNanoSecondsConversion

tResult cPropertyNanoSecondsConversion::Convert(const IPropertyValue& oPropertyType,
                                                tNanoSeconds& oToValue)
{
    return ant::cPropertyConvert::Convert(oPropertyType, oToValue.nCount);
}

tResult cPropertyNanoSecondsConversion::ToString(const tNanoSeconds& oValue, cString& strValue)
{
    return ant::cPropertyConvert::ToString(oValue.nCount, strValue);
}

tResult cPropertyNanoSecondsConversion::FromString(const cString& strValue, tNanoSeconds& oValue)
{
    tInt64 nCount = 0;
    strValue.ToType(nCount);
    oValue.nCount = nCount;
    return ERR_NOERROR;
}

tResult cPropertyNanoSecondsConversion::ToRaw(const tVoid* pData, tSize szSizeOfData,
                                              IRawMemory& oToMem)
{
    return ant::cPropertyConvert::ToRaw(pData, szSizeOfData, oToMem);
}

tResult cPropertyNanoSecondsConversion::FromRaw(const IRawMemory& oFromMem, tVoid* pData,
                                                tSize szSizeOfData)
{
    return ant::cPropertyConvert::FromRaw(oFromMem, pData, szSizeOfData);
}

// cPropertyStdStringConversion

tResult cPropertyStdStringConversion::Convert(const IPropertyValue& oPropertyType,
                                              std::string& oToValue)
{
    cString strValue;
    const tResult oResult = ant::cPropertyStringConversion::Convert(oPropertyType, strValue);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "Convert", "");
    }
    oToValue.assign(strValue.GetPtr());
    return ERR_NOERROR;
}

tResult cPropertyStdStringConversion::ToString(const std::string& oValue, cString& strValue)
{
    strValue = oValue.c_str();
    return ERR_NOERROR;
}

tResult cPropertyStdStringConversion::FromString(const cString& strValue, std::string& oValue)
{
    oValue.assign(strValue.GetPtr());
    return ERR_NOERROR;
}

tResult cPropertyStdStringConversion::ToRaw(const tVoid* pData, tSize, IRawMemory& oToMem)
{
    const std::string& strValue = *static_cast<const std::string*>(pData);
    return oToMem.Set(strValue.c_str(), strValue.size() + 1);
}

tResult cPropertyStdStringConversion::FromRaw(const IRawMemory& oFromMem, tVoid* pData, tSize)
{
    std::string& strValue = *static_cast<std::string*>(pData);
    const tSize szBlock = oFromMem.GetSize();
    // 0 bytes hold no terminating zero to drop: the empty text.
    if (szBlock == 0)
    {
        strValue.clear();
        return ERR_NOERROR;
    }
    const tChar* pText = static_cast<const tChar*>(oFromMem.Get());
    if (pText == nullptr)
    {
        return ERR_NOERROR;
    }
    strValue.assign(pText, szBlock - 1);
    return ERR_NOERROR;
}

} // namespace flash
} // namespace base
} // namespace vexo
