/*
 * Builds the flat layout of a struct and maps data type names to variant types and in-memory
 * sizes. The constructor runs Calculate, which first lets EstimateLayout count the elements
 * without expanding arrays, then has the converter fill the element lists and the enum map.
 * GetType serves both of those passes, so its table decides which data types a layout can hold.
 */
#include <vexo_ddl/codec/struct_layout.h>

#include "struct_converter.h"

namespace vexo_ddl
{

namespace
{

struct tValueType
{
    const tChar* strName;
    tVariantType eType;
    tUInt64 nDeserializedBits;
};

constexpr tValueType s_aValueTypes[] = {
    {"tBool", vexo_util::VT_Bool, 8},       {"tChar", vexo_util::VT_Int8, 8},
    {"tInt8", vexo_util::VT_Int8, 8},       {"tUInt8", vexo_util::VT_UInt8, 8},
    {"tInt16", vexo_util::VT_Int16, 16},    {"tUInt16", vexo_util::VT_UInt16, 16},
    {"tInt32", vexo_util::VT_Int32, 32},    {"tUInt32", vexo_util::VT_UInt32, 32},
    {"tInt64", vexo_util::VT_Int64, 64},    {"tUInt64", vexo_util::VT_UInt64, 64},
    {"tFloat32", vexo_util::VT_Float32, 32}, {"tFloat64", vexo_util::VT_Float64, 64},
};

} // namespace

tResult GetType(const cString& strDataType, tVariantType& eType, tUInt64& nDeserializedBits)
{
    // The outputs are written on a match only; an unknown name leaves them untouched.
    for (const tValueType& sType : s_aValueTypes)
    {
        if (strDataType == sType.strName)
        {
            eType = sType.eType;
            nDeserializedBits = sType.nDeserializedBits;
            return ERR_NOERROR;
        }
    }
    return tResult(ERR_NOT_SUPPORTED, cString::Format("Unsupported data type: %s", strDataType.GetPtr()).GetPtr(),
                   __LINE__, __FILE__, "GetType");
}

cStructLayout::cStructLayout()
    : m_sStaticBufferBitSizes{0, 0}, m_oResult(ERR_NOT_INITIALIZED), m_nMaxElements(s_nDefaultMaxElements)
{
}

cStructLayout::cStructLayout(const cDDLComplex* poStruct, tSize nMaxElements)
    : m_sStaticBufferBitSizes{0, 0}, m_nMaxElements(nMaxElements)
{
    // A constructor has no return value, so the outcome is kept in m_oResult.
    m_oResult = Calculate(poStruct);
}

tResult EstimateLayout(const cDDLComplex* poStruct, tLayoutEstimate& sEstimate)
{
    detail::cEstimator oEstimator;
    return oEstimator.Estimate(poStruct, sEstimate);
}

tResult cStructLayout::Calculate(const cDDLComplex* poStruct)
{
    // A failed estimate leaves the failure to the converter, which names it.
    tLayoutEstimate sEstimate{0, 0, false};
    if (EstimateLayout(poStruct, sEstimate).IsOk())
    {
        // Refuses a huge array before anything is expanded. The estimate leaves out the entries
        // for dynamic templates, so the converter still counts on its own.
        if (sEstimate.nElements > m_nMaxElements)
        {
            return detail::too_many_elements(poStruct->GetName(), m_nMaxElements);
        }
        // With dynamic parts the count includes elements that end up in template lists, so it
        // would reserve too much here.
        if (!sEstimate.bDynamic)
        {
            m_vecStaticElements.reserve(static_cast<tSize>(sEstimate.nElements));
        }
    }
    detail::tConverterState sState(m_nMaxElements);
    detail::cConverter oConverter(m_vecStaticElements, m_vecDynamicElements, m_mapEnums, sState);
    const tResult oResult = oConverter.Convert(poStruct);
    // After a failure the sizes stay 0, though the lists may hold elements added before it.
    if (oResult.IsOk())
    {
        m_sStaticBufferBitSizes = oConverter.GetStaticBufferBitSizes();
    }
    return oResult;
}

tSize cStructLayout::GetStaticBufferSize(tDataRepresentation eRepresentation) const
{
    return detail::bits_to_bytes(eRepresentation == deserialized ? m_sStaticBufferBitSizes.nDeserialized
                                                       : m_sStaticBufferBitSizes.nSerialized);
}

} // namespace vexo_ddl
