#include <vexobase/hashedvaluemap_variant.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/byteorder.h>
#include <vexo_util/core/string_util.h>

#include <algorithm>
#include <cstring>

namespace vexo
{
namespace base
{
namespace ant
{

using vexo_util::cVariant;

namespace
{

tBool host_is_big_endian()
{
    return __get_platform_byteorder() == 2;
}

/// Reverses the bytes of one value in place.
template <typename T>
tResult swap_bytes(T* io_pValue)
{
    tUInt8 aui8Bytes[sizeof(T)];
    std::memcpy(aui8Bytes, io_pValue, sizeof(T));
    std::reverse(aui8Bytes, aui8Bytes + sizeof(T));
    std::memcpy(io_pValue, aui8Bytes, sizeof(T));
    return ERR_NOERROR;
}

template <typename T>
tResult no_swap(T*)
{
    return ERR_NOERROR;
}

/// Raw width of a storable type, 0 for any other.
tSize raw_width(vexo_util::tVariantType eType)
{
    switch (eType)
    {
    case vexo_util::VT_Bool:
    case vexo_util::VT_Int8:
    case vexo_util::VT_UInt8:
        return 1;
    case vexo_util::VT_Int16:
    case vexo_util::VT_UInt16:
        return 2;
    case vexo_util::VT_Int32:
    case vexo_util::VT_UInt32:
    case vexo_util::VT_Float32:
        return 4;
    case vexo_util::VT_Int64:
    case vexo_util::VT_UInt64:
    case vexo_util::VT_Float64:
        return 8;
    default:
        return 0;
    }
}

template <typename T>
tResult fill_variant(cVariant* o_poVariant, tResult (*i_fnSwap)(T*), const tVoid* i_pvData,
                     tSize i_nSize)
{
    if (i_nSize != sizeof(T))
    {
        return ERR_MEMORY;
    }
    if (i_pvData == nullptr)
    {
        return ERR_POINTER;
    }
    T oValue;
    std::memcpy(&oValue, i_pvData, sizeof(T));
    if (host_is_big_endian() && i_fnSwap != nullptr)
    {
        i_fnSwap(&oValue);
    }
    o_poVariant->Set(oValue);
    return ERR_NOERROR;
}

template <typename T>
tResult read_stored(cVariant& o_oTarget, const IHashValueMapValue& i_oValue,
                    tResult (*i_fnSwap)(T*))
{
    return i_oValue.ToRaw(variant_setter<T>(&o_oTarget, i_fnSwap));
}

} // namespace

template <>
tResult variant_setter<tBool>::Set(const tVoid* i_pvData, tSize i_nSize)
{
    if (i_nSize != sizeof(tUInt8))
    {
        return ERR_MEMORY;
    }
    if (i_pvData == nullptr)
    {
        return ERR_POINTER;
    }
    tUInt8 ui8Byte;
    std::memcpy(&ui8Byte, i_pvData, sizeof(ui8Byte));
    m_poVariant->Set(static_cast<tBool>(ui8Byte != 0));
    return ERR_NOERROR;
}

#define VEXOBASE_VARIANT_SETTER_SET(TYPE)                                                          \
    template <>                                                                                    \
    tResult variant_setter<TYPE>::Set(const tVoid* i_pvData, tSize i_nSize)                        \
    {                                                                                              \
        return fill_variant<TYPE>(m_poVariant, m_fnSwapFunc, i_pvData, i_nSize);                   \
    }

VEXOBASE_VARIANT_SETTER_SET(tInt8)
VEXOBASE_VARIANT_SETTER_SET(tUInt8)
VEXOBASE_VARIANT_SETTER_SET(tInt16)
VEXOBASE_VARIANT_SETTER_SET(tUInt16)
VEXOBASE_VARIANT_SETTER_SET(tInt32)
VEXOBASE_VARIANT_SETTER_SET(tUInt32)
VEXOBASE_VARIANT_SETTER_SET(tInt64)
VEXOBASE_VARIANT_SETTER_SET(tUInt64)
VEXOBASE_VARIANT_SETTER_SET(tFloat32)
VEXOBASE_VARIANT_SETTER_SET(tFloat64)

#undef VEXOBASE_VARIANT_SETTER_SET

IHashValueMap::tHashKey create_hash_value_key(const tChar* i_strName)
{
    return vexo_util::cStringUtil::GetHash32(i_strName != nullptr ? i_strName : "");
}

cVariant get_hash_value(const IHashValueMap& i_oMap, const IHashValueMap::tHashKey& i_nKey,
                        cVariant i_oDefault)
{
    cVariant oValue;
    cVariantGetter oGetter(oValue);
    if (i_oMap.GetValue(i_nKey, oGetter).IsFailed())
    {
        return i_oDefault;
    }
    return oValue;
}

tResult set_hash_value(IHashValueMap& i_oMap, const IHashValueMap::tHashKey& i_nKey,
                       cVariant i_oValue)
{
    cVariantSetter oSetter(i_oValue);
    VEXO_DAVA_RETURN_IF_FAILED(oSetter.ValidateAndSwap());
    return i_oMap.SetValue(i_nKey, oSetter);
}

cVariantGetter::cVariantGetter(cVariant& o_oTarget) : m_poVariant(&o_oTarget) {}

cVariantGetter::~cVariantGetter() = default;

tResult cVariantGetter::FromRaw(const IRawMemory&)
{
    return ERR_NOT_SUPPORTED;
}

tResult cVariantGetter::ToRaw(IRawMemory&&) const
{
    return ERR_NOT_SUPPORTED;
}

IHashValueMapValue::tType cVariantGetter::GetType() const
{
    return static_cast<tType>(m_poVariant->GetType());
}

tResult cVariantGetter::Set(const IHashValueMapValue& i_oValue)
{
    cVariant& oTarget = *m_poVariant;
    switch (i_oValue.GetType())
    {
    case HVT_Bool:
        return read_stored<tBool>(oTarget, i_oValue, &no_swap<tBool>);
    case HVT_Int8:
        return read_stored<tInt8>(oTarget, i_oValue, &no_swap<tInt8>);
    case HVT_UInt8:
        return read_stored<tUInt8>(oTarget, i_oValue, &no_swap<tUInt8>);
    case HVT_Int16:
        return read_stored<tInt16>(oTarget, i_oValue, &swap_bytes<tInt16>);
    case HVT_UInt16:
        return read_stored<tUInt16>(oTarget, i_oValue, &swap_bytes<tUInt16>);
    case HVT_Int32:
        return read_stored<tInt32>(oTarget, i_oValue, &swap_bytes<tInt32>);
    case HVT_UInt32:
        return read_stored<tUInt32>(oTarget, i_oValue, &swap_bytes<tUInt32>);
    case HVT_Float32:
        return read_stored<tFloat32>(oTarget, i_oValue, &swap_bytes<tFloat32>);
    case HVT_Float64:
        return read_stored<tFloat64>(oTarget, i_oValue, &swap_bytes<tFloat64>);
    case HVT_Int64:
        return read_stored<tInt64>(oTarget, i_oValue, &swap_bytes<tInt64>);
    case HVT_UInt64:
        return read_stored<tUInt64>(oTarget, i_oValue, &swap_bytes<tUInt64>);
    default:
        return ERR_INVALID_TYPE;
    }
}

cVariantSetter::cVariantSetter(const cVariant& i_oValue)
    : cVariant(i_oValue), m_szSize(0), m_nValidationResult(ERR_INVALID_TYPE)
{
}

cVariantSetter::~cVariantSetter() = default;

tResult cVariantSetter::ValidateAndSwap()
{
    try
    {
        m_szSize = 0;
        const tSize szWidth = raw_width(cVariant::GetType());
        if (szWidth == 0)
        {
            m_nValidationResult = ERR_INVALID_TYPE;
            return m_nValidationResult;
        }
        if (host_is_big_endian() && szWidth > 1)
        {
            switch (cVariant::GetType())
            {
            case vexo_util::VT_Int16:
            {
                tInt16 oValue = GetInt16();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_UInt16:
            {
                tUInt16 oValue = GetUInt16();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_Int32:
            {
                tInt32 oValue = GetInt32();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_UInt32:
            {
                tUInt32 oValue = GetUInt32();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_Float32:
            {
                tFloat32 oValue = GetFloat32();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_Int64:
            {
                tInt64 oValue = GetInt64();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_UInt64:
            {
                tUInt64 oValue = GetUInt64();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            case vexo_util::VT_Float64:
            {
                tFloat64 oValue = GetFloat64();
                swap_bytes(&oValue);
                cVariant::Set(oValue);
                break;
            }
            default:
                break;
            }
        }
        m_szSize = szWidth;
        m_nValidationResult = ERR_NOERROR;
        return m_nValidationResult;
    }
    catch (...)
    {
        m_nValidationResult =
            dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ValidateAndSwap");
        return m_nValidationResult;
    }
}

tResult cVariantSetter::FromRaw(const IRawMemory&)
{
    return ERR_NOT_SUPPORTED;
}

tResult cVariantSetter::ToRaw(IRawMemory&& o_oRawValue) const
{
    if (m_nValidationResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(m_nValidationResult, __FILE__, __LINE__, "ToRaw",
                                                   "");
    }
    // The scalar's own bytes, at most eight, read through its getters so no
    // union member is read that was not written.
    tUInt8 aui8Bytes[8] = {};
    switch (cVariant::GetType())
    {
    case vexo_util::VT_Bool:
        aui8Bytes[0] = GetBool() ? 1 : 0;
        break;
    case vexo_util::VT_Int8:
    {
        const tInt8 oValue = GetInt8();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_UInt8:
        aui8Bytes[0] = GetUInt8();
        break;
    case vexo_util::VT_Int16:
    {
        const tInt16 oValue = GetInt16();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_UInt16:
    {
        const tUInt16 oValue = GetUInt16();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_Int32:
    {
        const tInt32 oValue = GetInt32();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_UInt32:
    {
        const tUInt32 oValue = GetUInt32();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_Float32:
    {
        const tFloat32 oValue = GetFloat32();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_Int64:
    {
        const tInt64 oValue = GetInt64();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_UInt64:
    {
        const tUInt64 oValue = GetUInt64();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    case vexo_util::VT_Float64:
    {
        const tFloat64 oValue = GetFloat64();
        std::memcpy(aui8Bytes, &oValue, sizeof(oValue));
        break;
    }
    default:
        return ERR_INVALID_TYPE;
    }
    return o_oRawValue.Set(aui8Bytes, m_szSize);
}

IHashValueMapValue::tType cVariantSetter::GetType() const
{
    return static_cast<tType>(cVariant::GetType());
}

tResult cVariantSetter::Set(const IHashValueMapValue&)
{
    return ERR_NOT_SUPPORTED;
}

} // namespace ant
} // namespace base
} // namespace vexo
