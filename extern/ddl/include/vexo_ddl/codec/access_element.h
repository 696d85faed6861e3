// Element access by full name ("inner.values[2].x") and as text, over any
// decoder, codec or codec factory.
//
//     cVariant oSpeed = access_element::get_value(oDecoder, "wheels[1].speed");
//     cString strGear = access_element::get_value_as_string(oDecoder, "status.gear");
#ifndef VEXO_DDL_CODEC_ACCESS_ELEMENT_H
#define VEXO_DDL_CODEC_ACCESS_ELEMENT_H

#include <vexo_ddl/codec/codec_factory.h>

#include <exception>

namespace vexo_ddl
{
namespace access_element
{
namespace detail
{

/// The element list of a decoder or codec.
template <typename T>
class dispatcher
{
public:
    static tSize GetElementCount(const T& oAccess) { return oAccess.GetElementCount(); }
    static tResult GetElement(const T& oAccess, tSize nIndex, const tStructElement*& pElement)
    {
        return oAccess.GetElement(nIndex, pElement);
    }
};

/// A factory's elements are its static ones.
template <>
class dispatcher<cCodecFactory>
{
public:
    static tSize GetElementCount(const cCodecFactory& oFactory) { return oFactory.GetStaticElementCount(); }
    static tResult GetElement(const cCodecFactory& oFactory, tSize nIndex, const tStructElement*& pElement)
    {
        return oFactory.GetStaticElement(nIndex, pElement);
    }
};

/// The first index whose element name passes @p fnMatches.
template <typename T, typename MATCH>
tResult find_first(const T& oAccess, tSize& nIndex, MATCH fnMatches)
{
    const tSize nCount = dispatcher<T>::GetElementCount(oAccess);
    for (tSize nCandidate = 0; nCandidate < nCount; ++nCandidate)
    {
        const tStructElement* pElement = nullptr;
        if (dispatcher<T>::GetElement(oAccess, nCandidate, pElement).IsOk() && fnMatches(pElement->strName))
        {
            nIndex = nCandidate;
            return ERR_NOERROR;
        }
    }
    return ERR_NOT_FOUND;
}

/// The first index of an element that lies within @p strName and whose name
/// goes on with @p cSeparator; an empty name gives index 0.
template <typename T>
tResult find_member_index(const T& oAccess, const cString& strName, tChar cSeparator, tSize& nIndex)
{
    if (strName.IsEmpty())
    {
        nIndex = 0;
        return ERR_NOERROR;
    }
    const tSize nLength = strName.GetLength();
    return find_first(oAccess, nIndex,
                      [&strName, nLength, cSeparator](const cString& strCandidate)
                      {
                          return strCandidate.GetLength() > nLength && strCandidate.GetAt(nLength) == cSeparator &&
                                 strCandidate.IsEqual(strName, 0, nLength);
                      });
}

/// One past the elements from @p nFirst on whose names begin with
/// @p strName followed by @p cSeparator; 0 when they reach to the end.
template <typename T>
tResult find_member_end_index(const T& oAccess, const cString& strName, tChar cSeparator, tSize nFirst, tSize& nEnd)
{
    const tSize nLength = strName.GetLength();
    const tSize nCount = dispatcher<T>::GetElementCount(oAccess);
    for (tSize nCandidate = nFirst + 1; nCandidate < nCount; ++nCandidate)
    {
        const tStructElement* pElement = nullptr;
        if (dispatcher<T>::GetElement(oAccess, nCandidate, pElement).IsFailed())
        {
            return ERR_INVALID_INDEX;
        }
        const cString& strCandidate = pElement->strName;
        if (!(strCandidate.GetLength() > nLength && strCandidate.GetAt(nLength) == cSeparator &&
              strCandidate.IsEqual(strName, 0, nLength)))
        {
            nEnd = nCandidate;
            return ERR_NOERROR;
        }
    }
    nEnd = 0;
    return ERR_NOERROR;
}

/// Compared with the getter of @p eType.
inline tBool same_value(const cVariant& oLHS, const cVariant& oRHS, tVariantType eType)
{
    switch (eType)
    {
    case vexo_util::VT_Bool:
        return oLHS.GetBool() == oRHS.GetBool();
    case vexo_util::VT_Int8:
        return oLHS.GetInt8() == oRHS.GetInt8();
    case vexo_util::VT_UInt8:
        return oLHS.GetUInt8() == oRHS.GetUInt8();
    case vexo_util::VT_Int16:
        return oLHS.GetInt16() == oRHS.GetInt16();
    case vexo_util::VT_UInt16:
        return oLHS.GetUInt16() == oRHS.GetUInt16();
    case vexo_util::VT_Int32:
        return oLHS.GetInt32() == oRHS.GetInt32();
    case vexo_util::VT_UInt32:
        return oLHS.GetUInt32() == oRHS.GetUInt32();
    case vexo_util::VT_Int64:
        return oLHS.GetInt64() == oRHS.GetInt64();
    case vexo_util::VT_UInt64:
        return oLHS.GetUInt64() == oRHS.GetUInt64();
    case vexo_util::VT_Float32:
        return oLHS.GetFloat32() == oRHS.GetFloat32();
    case vexo_util::VT_Float64:
        return oLHS.GetFloat64() == oRHS.GetFloat64();
    default:
        return false;
    }
}

} // namespace detail

/// The first index whose element name is @p strName exactly.
/// @retval ERR_NOT_FOUND none; @p nIndex unchanged
template <typename T>
tResult find_index(const T& oAccess, const cString& strName, tSize& nIndex)
{
    return detail::find_first(oAccess, nIndex, [&strName](const cString& strCandidate) { return strCandidate == strName; });
}

/// The first element of the array @p strName ("x" finds "x[0]").
template <typename T>
tResult find_array_index(const T& oAccess, const cString& strName, tSize& nIndex)
{
    return detail::find_member_index(oAccess, strName, '[', nIndex);
}

/// One past the last element of the array @p strName that begins at
/// @p nFirst (its find_array_index): the first index after @p nFirst whose
/// name does not begin with @p strName and "[", or 0 when every element
/// after it does.
/// @retval ERR_INVALID_INDEX an element on the way cannot be read
template <typename T>
tResult find_array_end_index(const T& oAccess, const cString& strName, tSize nFirst, tSize& nEnd)
{
    return detail::find_member_end_index(oAccess, strName, '[', nFirst, nEnd);
}

/// The same for the members of the struct @p strName (names going on
/// with ".").
template <typename T>
tResult find_struct_end_index(const T& oAccess, const cString& strName, tSize nFirst, tSize& nEnd)
{
    return detail::find_member_end_index(oAccess, strName, '.', nFirst, nEnd);
}

/// The first element of the struct @p strName ("inner" finds "inner.a").
template <typename T>
tResult find_struct_index(const T& oAccess, const cString& strName, tSize& nIndex)
{
    return detail::find_member_index(oAccess, strName, '.', nIndex);
}

/// The value of the element, or a variant holding the 32-bit integer 0
/// when it cannot be read.
template <typename T>
cVariant get_value(const T& oDecoder, tSize nIndex)
{
    cVariant oValue;
    if (oDecoder.GetElementValue(nIndex, oValue).IsFailed())
    {
        return cVariant(tInt32(0));
    }
    return oValue;
}

/// The value of the element of that name; empty when there is none or it
/// cannot be read.
template <typename T>
cVariant get_value(const T& oDecoder, const cString& strName)
{
    tSize nIndex = 0;
    cVariant oValue;
    if (find_index(oDecoder, strName, nIndex).IsFailed() || oDecoder.GetElementValue(nIndex, oValue).IsFailed())
    {
        return cVariant();
    }
    return oValue;
}

/// The value as text; for an enum element the name of the first enumerator
/// (by name) of that value. Empty text when the element is not there.
template <typename T>
cString get_value_as_string(const T& oDecoder, tSize nIndex)
{
    const tStructElement* pElement = nullptr;
    if (detail::dispatcher<T>::GetElement(oDecoder, nIndex, pElement).IsFailed())
    {
        return cVariant().GetString();
    }
    cVariant oValue;
    const tBool bRead = oDecoder.GetElementValue(nIndex, oValue).IsOk();
    if (!bRead)
    {
        oValue = tInt32(0);
    }
    if (bRead && pElement->pEnum != nullptr)
    {
        for (const auto& oEnumerator : *pElement->pEnum)
        {
            if (detail::same_value(oValue, oEnumerator.second, pElement->eType))
            {
                return oEnumerator.first;
            }
        }
    }
    return oValue.GetString();
}

template <typename T>
cString get_value_as_string(const T& oDecoder, const cString& strName)
{
    tSize nIndex = 0;
    if (find_index(oDecoder, strName, nIndex).IsFailed())
    {
        return cString();
    }
    return get_value_as_string(oDecoder, nIndex);
}

/// Writes the value into the element of that name.
/// @retval ERR_NOT_FOUND no element of that name
template <typename T>
tResult set_value(T& oCodec, const cString& strName, const cVariant& oValue)
{
    try
    {
        tSize nIndex = 0;
        const tResult oFound = find_index(oCodec, strName, nIndex);
        if (oFound.IsFailed())
        {
            return tResult(oFound, "", __LINE__, __FILE__, "set_value");
        }
        return oCodec.SetElementValue(nIndex, oValue);
    }
    catch (const tResult& oThrown)
    {
        return oThrown;
    }
    catch (const std::exception& oError)
    {
        return tResult(ERR_FAILED, oError.what(), __LINE__, __FILE__, "set_value");
    }
    catch (...)
    {
        return tResult(ERR_FAILED, "unknown exception", __LINE__, __FILE__, "set_value");
    }
}

} // namespace access_element
} // namespace vexo_ddl

#endif // VEXO_DDL_CODEC_ACCESS_ELEMENT_H
