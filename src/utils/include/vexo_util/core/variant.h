// cVariant, the tagged value of the library: empty, a boolean, an integer of
// 8 to 64 bits, a 32- or 64-bit float, a text, or an array of one numeric
// kind. Values are often read back in another type than they were stored;
// the getters convert best-effort and report through an optional flag.
//
// The flat byte form (Serialize, Deserialize) records the writer's byte
// order and reads back on hosts of either order:
//   version (1 byte) | byte order (1 byte: 1 little, 2 big endian)
//   | type (8 bytes) | payload
#ifndef VEXO_UTIL_CORE_VARIANT_H
#define VEXO_UTIL_CORE_VARIANT_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cmath>

namespace vexo_util
{

/// The type byte of a variant. VT_Array is a flag added to an element type.
enum tVariantType : tUInt8
{
    VT_Empty = 0,
    VT_Null = 1,
    VT_Bool = 2,
    VT_Int8 = 3,
    VT_UInt8 = 4,
    VT_Int16 = 5,
    VT_UInt16 = 6,
    VT_Int32 = 7,
    VT_UInt32 = 8,
    VT_Float32 = 9,
    VT_Float64 = 10,
    VT_String = 11,
    VT_Int64 = 12,
    VT_UInt64 = 13,
    VT_Array = 128
};

/// Not thread-safe: even the const text getters write the text buffer.
class cVariant
{
public:
    /// A constant empty variant.
    static const cVariant vEmpty;
    /// Version of the byte form.
    static constexpr tUInt8 m_ui8Version = 1;

    cVariant();
    cVariant(const cVariant& oOther);
    cVariant(tBool bValue);
    cVariant(tInt8 i8Value);
    cVariant(tUInt8 ui8Value);
    cVariant(tInt16 i16Value);
    cVariant(tUInt16 ui16Value);
    cVariant(tInt32 i32Value);
    cVariant(tUInt32 ui32Value);
    cVariant(tInt64 i64Value);
    cVariant(tUInt64 ui64Value);
    cVariant(tFloat32 f32Value);
    cVariant(tFloat64 f64Value);
    cVariant(const cString& strValue);
    /// A null pointer gives the empty text.
    cVariant(const tChar* strValue);
    virtual ~cVariant();

    cVariant& operator=(const cVariant& oOther);
    cVariant& operator=(tBool bValue);
    cVariant& operator=(tInt8 i8Value);
    cVariant& operator=(tUInt8 ui8Value);
    cVariant& operator=(tInt16 i16Value);
    cVariant& operator=(tUInt16 ui16Value);
    cVariant& operator=(tInt32 i32Value);
    cVariant& operator=(tUInt32 ui32Value);
    cVariant& operator=(tInt64 i64Value);
    cVariant& operator=(tUInt64 ui64Value);
    cVariant& operator=(tFloat32 f32Value);
    cVariant& operator=(tFloat64 f64Value);
    cVariant& operator=(const cString& strValue);
    cVariant& operator=(const tChar* strValue);

    // Every Set first releases an owned array.

    /// Copies type, value (the elements of an array), text and array size.
    tVoid Set(const cVariant& oOther);
    tVoid Set(tBool bValue);
    tVoid Set(tInt8 i8Value);
    tVoid Set(tUInt8 ui8Value);
    tVoid Set(tInt16 i16Value);
    tVoid Set(tUInt16 ui16Value);
    tVoid Set(tInt32 i32Value);
    tVoid Set(tUInt32 ui32Value);
    tVoid Set(tInt64 i64Value);
    tVoid Set(tUInt64 ui64Value);
    tVoid Set(tFloat32 f32Value);
    tVoid Set(tFloat64 f64Value);
    tVoid Set(const cString& strValue);
    /// A null pointer gives the empty text.
    tVoid Set(const tChar* strValue);

    // Arrays: a copy of @p nCount elements. A null pointer or a count of 0
    // stores no elements (the type and the count are still set). Throws
    // std::bad_alloc when the heap refuses; the variant is then unchanged.
    tVoid Set(const tInt8* pValues, tSize nCount);
    tVoid Set(const tUInt8* pValues, tSize nCount);
    tVoid Set(const tInt16* pValues, tSize nCount);
    tVoid Set(const tUInt16* pValues, tSize nCount);
    tVoid Set(const tInt32* pValues, tSize nCount);
    tVoid Set(const tUInt32* pValues, tSize nCount);
    tVoid Set(const tInt64* pValues, tSize nCount);
    tVoid Set(const tUInt64* pValues, tSize nCount);
    tVoid Set(const tFloat32* pValues, tSize nCount);
    tVoid Set(const tFloat64* pValues, tSize nCount);

    /// Releases an owned array, clears the text; type VT_Empty.
    tVoid Clear();

    // Queries

    tVariantType GetType() const;
    /// VT_Null is not empty.
    tBool IsEmpty() const;
    tBool IsBool() const;
    tBool IsString() const;
    /// One of the eight integer types (not VT_Bool).
    tBool IsInt() const;
    tBool IsFloat() const;
    tBool IsArray() const;
    /// An array of VT_Bool or of an integer type.
    tBool IsIntArray() const;
    tBool IsFloatArray() const;
    /// Always false: there are no text arrays.
    tBool IsStringArray() const;

    /// Number of elements that can be read; 0 for non-arrays and for arrays
    /// stored from a null pointer.
    tSize GetArraySize() const;
    /// The elements of an array, else null.
    const tVoid* GetArray() const;
    tVoid* GetArray();

    // The elements typed as the name says; null unless the variant is an
    // array of exactly that element type (GetBoolArray is therefore always
    // null: no variant holds a boolean array).
    const tBool* GetBoolArray() const;
    const tInt8* GetInt8Array() const;
    const tUInt8* GetUInt8Array() const;
    const tInt16* GetInt16Array() const;
    const tUInt16* GetUInt16Array() const;
    const tInt32* GetInt32Array() const;
    const tUInt32* GetUInt32Array() const;
    const tInt64* GetInt64Array() const;
    const tUInt64* GetUInt64Array() const;
    const tInt* GetIntArray() const;
    const tUInt* GetUIntArray() const;
    const tFloat32* GetFloat32Array() const;
    const tFloat64* GetFloat64Array() const;
    tBool* GetBoolArray();
    tInt8* GetInt8Array();
    tUInt8* GetUInt8Array();
    tInt16* GetInt16Array();
    tUInt16* GetUInt16Array();
    tInt32* GetInt32Array();
    tUInt32* GetUInt32Array();
    tInt64* GetInt64Array();
    tUInt64* GetUInt64Array();
    tInt* GetIntArray();
    tUInt* GetUIntArray();
    tFloat32* GetFloat32Array();
    tFloat64* GetFloat64Array();

    // Value getters. @p pbSuccess (may be null) receives whether the stored
    // value converted without loss of meaning; a failed conversion still
    // returns a best-effort value.

    tInt32 AsInt(tBool* pbSuccess = nullptr) const;
    tFloat64 AsFloat(tBool* pbSuccess = nullptr) const;
    /// Also stores the text form in the variant's text buffer.
    cString AsString(tBool* pbSuccess = nullptr) const;

    tBool GetBool(tBool* pbSuccess = nullptr) const;
    tInt8 GetInt8(tBool* pbSuccess = nullptr) const;
    tUInt8 GetUInt8(tBool* pbSuccess = nullptr) const;
    tInt16 GetInt16(tBool* pbSuccess = nullptr) const;
    tUInt16 GetUInt16(tBool* pbSuccess = nullptr) const;
    tInt32 GetInt32(tBool* pbSuccess = nullptr) const;
    tUInt32 GetUInt32(tBool* pbSuccess = nullptr) const;
    tInt64 GetInt64(tBool* pbSuccess = nullptr) const;
    tUInt64 GetUInt64(tBool* pbSuccess = nullptr) const;
    tInt GetInt(tBool* pbSuccess = nullptr) const;
    tUInt GetUInt(tBool* pbSuccess = nullptr) const;
    tFloat32 GetFloat32(tBool* pbSuccess = nullptr) const;
    tFloat64 GetFloat64(tBool* pbSuccess = nullptr) const;
    tFloat64 GetFloat(tBool* pbSuccess = nullptr) const;
    cString GetString(tBool* pbSuccess = nullptr) const;
    /// The text form; valid until the variant changes or the next text
    /// conversion. The flag is always true.
    const tChar* GetStringPtr(tBool* pbSuccess = nullptr) const;

    operator tBool() const;
    operator tInt8() const;
    operator tUInt8() const;
    operator tInt16() const;
    operator tUInt16() const;
    operator tInt32() const;
    operator tUInt32() const;
    operator tInt64() const;
    operator tUInt64() const;
    operator tFloat32() const;
    operator tFloat64() const;
    operator cString() const;
    operator const tChar*() const;

    // Byte form

    /// Writes the byte form of @p oVariant. @p pnSize (may be null) receives
    /// the size the form needs, which is also the number of bytes written.
    /// @return ERR_POINTER for a null buffer, ERR_MEMORY when the form does
    ///         not fit (nothing written)
    static tResult Serialize(cVariant& oVariant, tVoid* pBuffer, tSize nBufferSize, tSize* pnSize);
    /// Reads one byte form into @p oVariant; on success @p pnSize (may be
    /// null) receives the number of bytes consumed. @p oVariant changes only
    /// on success. A boolean array is read and checked but not stored.
    /// @return ERR_POINTER for a null buffer, ERR_MEMORY when the form passes
    ///         the end of the buffer (or its elements cannot be allocated),
    ///         ERR_INVALID_ARG for an unsupported type or an array count of 0
    static tResult Deserialize(cVariant& oVariant, tVoid* pBuffer, tSize nBufferSize,
                               tSize* pnSize);

private:
    friend tBool operator==(const cVariant& oLHS, const cVariant& oRHS);

    union tValue
    {
        tBool bValue;
        tInt8 i8Value;
        tUInt8 ui8Value;
        tInt16 i16Value;
        tUInt16 ui16Value;
        tInt32 i32Value;
        tUInt32 ui32Value;
        tInt64 i64Value;
        tUInt64 ui64Value;
        tFloat32 f32Value;
        tFloat64 f64Value;
        tVoid* pArray;
    };

    tVoid ReleaseArray();
    tVoid SetScalar(tVariantType eType);
    template <typename T>
    tVoid SetArray(tVariantType eElementType, const T* pValues, tSize nCount);
    /// Takes ownership of @p pArray, made with new T[nCount].
    tVoid AdoptArray(tVariantType eElementType, tVoid* pArray, tSize nCount);
    /// Builds the text form into m_strValue (left alone for a text value).
    tVoid UpdateTextForm(tBool* pbSuccess) const;
    template <typename T>
    T* TypedArray(tVariantType eElementType) const;

    tVariantType m_ui8Type;
    tValue m_uValue;
    /// The value of a text; for other types the last text form.
    mutable cString m_strValue;
    tSize m_nArraySize;
};

tBool operator==(const cVariant& oLHS, const cVariant& oRHS);
tBool operator!=(const cVariant& oLHS, const cVariant& oRHS);

/// Plain equality, except that two floating-point NaNs compare equal.
template <typename T>
tBool compareNanSafe(const T& oLHS, const T& oRHS)
{
    return oLHS == oRHS;
}

template <>
inline tBool compareNanSafe<tFloat32>(const tFloat32& oLHS, const tFloat32& oRHS)
{
    return oLHS == oRHS || (std::isnan(oLHS) && std::isnan(oRHS));
}

template <>
inline tBool compareNanSafe<tFloat64>(const tFloat64& oLHS, const tFloat64& oRHS)
{
    return oLHS == oRHS || (std::isnan(oLHS) && std::isnan(oRHS));
}

} // namespace vexo_util

extern "C" tBool isnan_wrap(tFloat32 fValue);

#endif // VEXO_UTIL_CORE_VARIANT_H
