/*
 * Keeps one value of varying type: m_ui8Type is the tag that says which member of m_uValue is
 * live, or, when it carries the array flag, that m_uValue.pArray points to an owned array of
 * m_nArraySize elements. Constructors and assignments go through the Set overloads, which end in
 * SetScalar or AdoptArray; both free the old array before they change the tag. Getters return the
 * stored member when the type matches and otherwise convert, mostly through AsInt or AsFloat,
 * reporting success through an optional flag. m_strValue is the value itself for VT_String, while
 * for other types it is a text copy that const conversions rewrite, so threads sharing a variant
 * need a lock even for reading text.
 */
#include <vexo_util/core/variant.h>

#include <cfloat>
#include <limits>
#include <new>

namespace vexo_util
{

namespace
{

// An array type is its element type with this bit added, so one tag byte tells both facts.
// ElementType strips the bit and ArrayType adds it; a tag without the bit passes through
// ElementType unchanged.
constexpr tUInt8 ArrayFlag = VT_Array;

tVariantType ElementType(tVariantType eType)
{
    return static_cast<tVariantType>(eType & ~ArrayFlag);
}

tVariantType ArrayType(tVariantType eElementType)
{
    return static_cast<tVariantType>(eElementType | ArrayFlag);
}

// Truncation toward zero without the undefined behaviour of an
// out-of-range cast: saturates at the bounds, NaN gives 0.
template <typename T>
T SaturatingCast(tFloat64 fValue)
{
    // NaN has to be caught first: it fails both bound tests below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(fValue))
    {
        return 0;
    }
    if (fValue <= static_cast<tFloat64>(std::numeric_limits<T>::min()))
    {
        return std::numeric_limits<T>::min();
    }
    // With tInt32, 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647. Testing with >= also
    // covers types whose maximum is rounded up when converted to tFloat64, where the cast at the
    // bound itself would overflow.
    if (fValue >= static_cast<tFloat64>(std::numeric_limits<T>::max()))
    {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(fValue);
}

// IEEE rounding to 32 bits; values beyond the float range round to infinity
// (the plain cast would be undefined there).
tFloat32 NarrowToFloat32(tFloat64 fValue)
{
    // Halfway between FLT_MAX and 2^128: from here on the value rounds away.
    constexpr tFloat64 fOverflow = 0x1.ffffffp127;
    // Between FLT_MAX (about 3.40282347e38) and fOverflow (about 3.40282357e38) the nearest float
    // is still FLT_MAX; from fOverflow on it is infinity, so 1e39 gives infinity. NaN fails this
    // test and the next one and reaches the plain cast, which keeps it NaN.
    if (fValue > FLT_MAX)
    {
        return fValue < fOverflow ? FLT_MAX : std::numeric_limits<tFloat32>::infinity();
    }
    if (fValue < -FLT_MAX)
    {
        return fValue > -fOverflow ? -FLT_MAX : -std::numeric_limits<tFloat32>::infinity();
    }
    return static_cast<tFloat32>(fValue);
}

// Lets callers pass null when they don't care about success, so the conversions can report without
// testing the pointer themselves.
tVoid SetFlag(tBool* pbSuccess, tBool bValue)
{
    if (pbSuccess != nullptr)
    {
        *pbSuccess = bValue;
    }
}

// Decides the success flag for conversions from text. It does not stop the conversion: AsInt,
// AsFloat and GetBool still return what cString makes of the text.
tBool IsNumberText(const cString& strValue)
{
    return strValue.IsInteger() || strValue.IsFloat();
}

// The cast back to T matters, because delete[] on a tVoid pointer is undefined. T must be the type
// the array was created with.
template <typename T>
tVoid DeleteArray(tVoid* pArray)
{
    delete[] static_cast<T*>(pArray);
}

} // namespace

// Built during static initialisation, whose order across translation units is not fixed, so static
// initialisers elsewhere can't count on it being ready.
const cVariant cVariant::vEmpty;

// Construction and storage

cVariant::cVariant() : m_ui8Type(VT_Empty), m_nArraySize(0)
{
    // Clears the full 64 bits, so whichever member is read later starts from zero and pArray
    // starts as null.
    m_uValue.ui64Value = 0;
}

// Delegating to the default constructor first is required here and in the constructors below: Set
// calls ReleaseArray, which reads the tag and the pointer and would act on garbage in raw memory.
// It also means the destructor runs if Set throws.
cVariant::cVariant(const cVariant& oOther) : cVariant()
{
    Set(oOther);
}

cVariant::cVariant(tBool bValue) : cVariant()
{
    Set(bValue);
}

cVariant::cVariant(tInt8 i8Value) : cVariant()
{
    Set(i8Value);
}

cVariant::cVariant(tUInt8 ui8Value) : cVariant()
{
    Set(ui8Value);
}

cVariant::cVariant(tInt16 i16Value) : cVariant()
{
    Set(i16Value);
}

cVariant::cVariant(tUInt16 ui16Value) : cVariant()
{
    Set(ui16Value);
}

cVariant::cVariant(tInt32 i32Value) : cVariant()
{
    Set(i32Value);
}

cVariant::cVariant(tUInt32 ui32Value) : cVariant()
{
    Set(ui32Value);
}

cVariant::cVariant(tInt64 i64Value) : cVariant()
{
    Set(i64Value);
}

cVariant::cVariant(tUInt64 ui64Value) : cVariant()
{
    Set(ui64Value);
}

cVariant::cVariant(tFloat32 f32Value) : cVariant()
{
    Set(f32Value);
}

cVariant::cVariant(tFloat64 f64Value) : cVariant()
{
    Set(f64Value);
}

cVariant::cVariant(const cString& strValue) : cVariant()
{
    Set(strValue);
}

cVariant::cVariant(const tChar* strValue) : cVariant()
{
    Set(strValue);
}

// Only the array needs freeing by hand; m_strValue cleans up after itself.
cVariant::~cVariant()
{
    ReleaseArray();
}

cVariant& cVariant::operator=(const cVariant& oOther)
{
    Set(oOther);
    return *this;
}

// Generates one assignment operator per source type. Each forwards to the Set overload of exactly
// that type, so the variant takes the type of the right-hand side and forgets its former one.
#define VEXO_VARIANT_ASSIGN(_TYPE)                                                                 \
    cVariant& cVariant::operator=(_TYPE oValue)                                                    \
    {                                                                                              \
        Set(oValue);                                                                               \
        return *this;                                                                              \
    }

VEXO_VARIANT_ASSIGN(tBool)
VEXO_VARIANT_ASSIGN(tInt8)
VEXO_VARIANT_ASSIGN(tUInt8)
VEXO_VARIANT_ASSIGN(tInt16)
VEXO_VARIANT_ASSIGN(tUInt16)
VEXO_VARIANT_ASSIGN(tInt32)
VEXO_VARIANT_ASSIGN(tUInt32)
VEXO_VARIANT_ASSIGN(tInt64)
VEXO_VARIANT_ASSIGN(tUInt64)
VEXO_VARIANT_ASSIGN(tFloat32)
VEXO_VARIANT_ASSIGN(tFloat64)
VEXO_VARIANT_ASSIGN(const cString&)
VEXO_VARIANT_ASSIGN(const tChar*)

#undef VEXO_VARIANT_ASSIGN

tVoid cVariant::ReleaseArray()
{
    // The tag is tested before the pointer because for a scalar the same union bytes hold a
    // number: a tInt64 of 5 would otherwise be taken for an address and freed.
    if (!IsArray() || m_uValue.pArray == nullptr)
    {
        return;
    }
    // Freed as the type it was made with.
    switch (ElementType(m_ui8Type))
    {
    case VT_Bool:
        DeleteArray<tBool>(m_uValue.pArray);
        break;
    case VT_Int8:
        DeleteArray<tInt8>(m_uValue.pArray);
        break;
    case VT_UInt8:
        DeleteArray<tUInt8>(m_uValue.pArray);
        break;
    case VT_Int16:
        DeleteArray<tInt16>(m_uValue.pArray);
        break;
    case VT_UInt16:
        DeleteArray<tUInt16>(m_uValue.pArray);
        break;
    case VT_Int32:
        DeleteArray<tInt32>(m_uValue.pArray);
        break;
    case VT_UInt32:
        DeleteArray<tUInt32>(m_uValue.pArray);
        break;
    case VT_Int64:
        DeleteArray<tInt64>(m_uValue.pArray);
        break;
    case VT_UInt64:
        DeleteArray<tUInt64>(m_uValue.pArray);
        break;
    case VT_Float32:
        DeleteArray<tFloat32>(m_uValue.pArray);
        break;
    case VT_Float64:
        DeleteArray<tFloat64>(m_uValue.pArray);
        break;
    default:
        break;
    }
    // Prevents a second delete if the array is released again. The tag and the count still
    // describe an array at this point; SetScalar and AdoptArray overwrite them straight
    // afterwards.
    m_uValue.pArray = nullptr;
}

// Turns the variant into a zeroed scalar of the given type; callers then fill in the member. The
// text in m_strValue is left alone, so whoever needs it changed must do that separately.
tVoid cVariant::SetScalar(tVariantType eType)
{
    // Must come before the tag changes, since ReleaseArray uses the old tag to tell whether there
    // is an array and which element type to delete.
    ReleaseArray();
    m_ui8Type = eType;
    m_nArraySize = 0;
    m_uValue.ui64Value = 0;
}

// Takes ownership of pArray, which must come from new[] with the type that matches eElementType,
// because ReleaseArray later deletes it as that type. Null is allowed, also together with a count
// above zero.
tVoid cVariant::AdoptArray(tVariantType eElementType, tVoid* pArray, tSize nCount)
{
    ReleaseArray();
    m_ui8Type = ArrayType(eElementType);
    m_uValue.pArray = pArray;
    m_nArraySize = nCount;
}

// Copies the caller's elements into a new array and hands it to AdoptArray, so the caller keeps
// its own buffer. A null source or a zero count makes an array variant with no storage; the count
// is passed on as given, and GetArraySize reports 0 for it.
template <typename T>
tVoid cVariant::SetArray(tVariantType eElementType, const T* pValues, tSize nCount)
{
    T* pNew = nullptr;
    if (pValues != nullptr && nCount > 0)
    {
        // Made before the old array goes: the source may be our own elements,
        // and a throwing allocation leaves the variant as it was. A count
        // whose size overflows throws here, as array new should, before
        // any allocation is asked for.
        if (nCount > std::numeric_limits<tSize>::max() / sizeof(T))
        {
            throw std::bad_array_new_length();
        }
        pNew = new T[nCount];
        for (tSize nIdx = 0; nIdx < nCount; ++nIdx)
        {
            pNew[nIdx] = pValues[nIdx];
        }
    }
    // The old array is freed in here, only after the copy is complete.
    AdoptArray(eElementType, pNew, nCount);
}

tVoid cVariant::Set(const cVariant& oOther)
{
    // Without this test, assigning a scalar variant to itself would lose the value: SetScalar
    // zeroes m_uValue before it is copied from oOther, which would be the same object.
    if (&oOther == this)
    {
        return;
    }
    if (oOther.IsArray())
    {
        const tVariantType eElementType = ElementType(oOther.m_ui8Type);
        const tVoid* pSource = oOther.m_uValue.pArray;
        const tSize nCount = oOther.m_nArraySize;
        // The stored pointer has no type, so the tag picks the cast and, through it, the SetArray
        // instance that copies with the right element width. A new element type needs a case here
        // as well as in ReleaseArray.
        switch (eElementType)
        {
        case VT_Bool:
            SetArray(eElementType, static_cast<const tBool*>(pSource), nCount);
            break;
        case VT_Int8:
            SetArray(eElementType, static_cast<const tInt8*>(pSource), nCount);
            break;
        case VT_UInt8:
            SetArray(eElementType, static_cast<const tUInt8*>(pSource), nCount);
            break;
        case VT_Int16:
            SetArray(eElementType, static_cast<const tInt16*>(pSource), nCount);
            break;
        case VT_UInt16:
            SetArray(eElementType, static_cast<const tUInt16*>(pSource), nCount);
            break;
        case VT_Int32:
            SetArray(eElementType, static_cast<const tInt32*>(pSource), nCount);
            break;
        case VT_UInt32:
            SetArray(eElementType, static_cast<const tUInt32*>(pSource), nCount);
            break;
        case VT_Int64:
            SetArray(eElementType, static_cast<const tInt64*>(pSource), nCount);
            break;
        case VT_UInt64:
            SetArray(eElementType, static_cast<const tUInt64*>(pSource), nCount);
            break;
        case VT_Float32:
            SetArray(eElementType, static_cast<const tFloat32*>(pSource), nCount);
            break;
        case VT_Float64:
            SetArray(eElementType, static_cast<const tFloat64*>(pSource), nCount);
            break;
        default:
            // No operation stores arrays of other element types.
            AdoptArray(eElementType, nullptr, nCount);
            break;
        }
    }
    else
    {
        // Sets the type first, because SetScalar clears the union that the next line fills.
        // Copying the whole union avoids a switch over the scalar types.
        SetScalar(oOther.m_ui8Type);
        m_uValue = oOther.m_uValue;
    }
    // Runs for every type: it carries the value of a string variant, and for the others whatever
    // text was last produced.
    m_strValue = oOther.m_strValue;
}

// SetScalar has to run first, since it frees an old array and zeroes the union; a value written
// before it would be wiped out. Members narrower than 64 bits leave the remaining bytes zero.
#define VEXO_VARIANT_SET_SCALAR(_TYPE, _VT, _MEMBER)                                               \
    tVoid cVariant::Set(_TYPE oValue)                                                              \
    {                                                                                              \
        SetScalar(_VT);                                                                            \
        m_uValue._MEMBER = oValue;                                                                 \
    }

VEXO_VARIANT_SET_SCALAR(tBool, VT_Bool, bValue)
VEXO_VARIANT_SET_SCALAR(tInt8, VT_Int8, i8Value)
VEXO_VARIANT_SET_SCALAR(tUInt8, VT_UInt8, ui8Value)
VEXO_VARIANT_SET_SCALAR(tInt16, VT_Int16, i16Value)
VEXO_VARIANT_SET_SCALAR(tUInt16, VT_UInt16, ui16Value)
VEXO_VARIANT_SET_SCALAR(tInt32, VT_Int32, i32Value)
VEXO_VARIANT_SET_SCALAR(tUInt32, VT_UInt32, ui32Value)
VEXO_VARIANT_SET_SCALAR(tInt64, VT_Int64, i64Value)
VEXO_VARIANT_SET_SCALAR(tUInt64, VT_UInt64, ui64Value)
VEXO_VARIANT_SET_SCALAR(tFloat32, VT_Float32, f32Value)
VEXO_VARIANT_SET_SCALAR(tFloat64, VT_Float64, f64Value)

#undef VEXO_VARIANT_SET_SCALAR

tVoid cVariant::Set(const cString& strValue)
{
    // Frees an old array and sets the tag; the text itself goes to m_strValue, outside the union.
    SetScalar(VT_String);
    m_strValue = strValue;
}

tVoid cVariant::Set(const tChar* strValue)
{
    SetScalar(VT_String);
    // A null pointer gives an empty string, not an empty variant: the type is VT_String and
    // IsEmpty returns false. Clearing is needed because m_strValue may still hold earlier text.
    if (strValue != nullptr)
    {
        m_strValue = strValue;
    }
    else
    {
        m_strValue.Clear();
    }
}

// The element type in the tag follows from the pointer type of the argument. The elements are
// copied by SetArray, so the source buffer may be freed after the call.
#define VEXO_VARIANT_SET_ARRAY(_TYPE, _VT)                                                         \
    tVoid cVariant::Set(const _TYPE* pValues, tSize nCount)                                        \
    {                                                                                              \
        SetArray(_VT, pValues, nCount);                                                            \
    }

VEXO_VARIANT_SET_ARRAY(tInt8, VT_Int8)
VEXO_VARIANT_SET_ARRAY(tUInt8, VT_UInt8)
VEXO_VARIANT_SET_ARRAY(tInt16, VT_Int16)
VEXO_VARIANT_SET_ARRAY(tUInt16, VT_UInt16)
VEXO_VARIANT_SET_ARRAY(tInt32, VT_Int32)
VEXO_VARIANT_SET_ARRAY(tUInt32, VT_UInt32)
VEXO_VARIANT_SET_ARRAY(tInt64, VT_Int64)
VEXO_VARIANT_SET_ARRAY(tUInt64, VT_UInt64)
VEXO_VARIANT_SET_ARRAY(tFloat32, VT_Float32)
VEXO_VARIANT_SET_ARRAY(tFloat64, VT_Float64)

#undef VEXO_VARIANT_SET_ARRAY

tVoid cVariant::Clear()
{
    // Resets the type as well as the text, unlike setting an empty string, which leaves a
    // VT_String behind.
    SetScalar(VT_Empty);
    m_strValue.Clear();
}

// Queries

tVariantType cVariant::GetType() const
{
    return m_ui8Type;
}

tBool cVariant::IsEmpty() const
{
    return m_ui8Type == VT_Empty;
}

tBool cVariant::IsBool() const
{
    return m_ui8Type == VT_Bool;
}

tBool cVariant::IsString() const
{
    return m_ui8Type == VT_String;
}

// The range test relies on the enumerators from VT_Int8 to VT_UInt32 being numbered without other
// kinds between them; the 64-bit types are tested by name. Booleans do not count as integers here,
// although IsIntArray accepts boolean elements.
tBool cVariant::IsInt() const
{
    return (m_ui8Type >= VT_Int8 && m_ui8Type <= VT_UInt32) || m_ui8Type == VT_Int64 ||
           m_ui8Type == VT_UInt64;
}

tBool cVariant::IsFloat() const
{
    return m_ui8Type == VT_Float32 || m_ui8Type == VT_Float64;
}

tBool cVariant::IsArray() const
{
    return (m_ui8Type & ArrayFlag) != 0;
}

tBool cVariant::IsIntArray() const
{
    if (!IsArray())
    {
        return false;
    }
    // The flag must be stripped before comparing, as the enumerators name plain element types.
    const tVariantType eElementType = ElementType(m_ui8Type);
    return (eElementType >= VT_Bool && eElementType <= VT_UInt32) || eElementType == VT_Int64 ||
           eElementType == VT_UInt64;
}

tBool cVariant::IsFloatArray() const
{
    if (!IsArray())
    {
        return false;
    }
    const tVariantType eElementType = ElementType(m_ui8Type);
    return eElementType == VT_Float32 || eElementType == VT_Float64;
}

tBool cVariant::IsStringArray() const
{
    return false;
}

tSize cVariant::GetArraySize() const
{
    // A count kept without elements would invite reads through null.
    return IsArray() && m_uValue.pArray != nullptr ? m_nArraySize : 0;
}

// Returns the variant's own storage, not a copy. The pointer dies with the next Set, assignment or
// Clear, and it is null for scalars and for arrays without elements.
const tVoid* cVariant::GetArray() const
{
    return IsIntArray() || IsFloatArray() ? m_uValue.pArray : nullptr;
}

tVoid* cVariant::GetArray()
{
    return IsIntArray() || IsFloatArray() ? m_uValue.pArray : nullptr;
}

// Demands an exact match of type and array flag and gives null otherwise, with no conversion:
// asking for tInt32 elements of a VT_UInt32 array yields null. Being const it can serve both
// getter overloads; the const one adds const back to the result.
template <typename T>
T* cVariant::TypedArray(tVariantType eElementType) const
{
    return m_ui8Type == ArrayType(eElementType) ? static_cast<T*>(m_uValue.pArray) : nullptr;
}

#define VEXO_VARIANT_ARRAY_GETTER(_NAME, _TYPE, _VT)                                               \
    const _TYPE* cVariant::_NAME() const                                                           \
    {                                                                                              \
        return TypedArray<_TYPE>(_VT);                                                             \
    }                                                                                              \
    _TYPE* cVariant::_NAME()                                                                       \
    {                                                                                              \
        return TypedArray<_TYPE>(_VT);                                                             \
    }

// GetIntArray and GetInt32Array accept the same VT_Int32 arrays and return the same storage, and
// GetUIntArray and GetUInt32Array likewise share VT_UInt32.
VEXO_VARIANT_ARRAY_GETTER(GetBoolArray, tBool, VT_Bool)
VEXO_VARIANT_ARRAY_GETTER(GetInt8Array, tInt8, VT_Int8)
VEXO_VARIANT_ARRAY_GETTER(GetUInt8Array, tUInt8, VT_UInt8)
VEXO_VARIANT_ARRAY_GETTER(GetInt16Array, tInt16, VT_Int16)
VEXO_VARIANT_ARRAY_GETTER(GetUInt16Array, tUInt16, VT_UInt16)
VEXO_VARIANT_ARRAY_GETTER(GetInt32Array, tInt32, VT_Int32)
VEXO_VARIANT_ARRAY_GETTER(GetUInt32Array, tUInt32, VT_UInt32)
VEXO_VARIANT_ARRAY_GETTER(GetInt64Array, tInt64, VT_Int64)
VEXO_VARIANT_ARRAY_GETTER(GetUInt64Array, tUInt64, VT_UInt64)
VEXO_VARIANT_ARRAY_GETTER(GetIntArray, tInt, VT_Int32)
VEXO_VARIANT_ARRAY_GETTER(GetUIntArray, tUInt, VT_UInt32)
VEXO_VARIANT_ARRAY_GETTER(GetFloat32Array, tFloat32, VT_Float32)
VEXO_VARIANT_ARRAY_GETTER(GetFloat64Array, tFloat64, VT_Float64)

#undef VEXO_VARIANT_ARRAY_GETTER

// Conversions

tInt32 cVariant::AsInt(tBool* pbSuccess) const
{
    // Success is assumed first, and the cases that can fail overwrite it, so a case without its
    // own SetFlag reports success.
    SetFlag(pbSuccess, true);
    switch (m_ui8Type)
    {
    case VT_Bool:
        return m_uValue.bValue ? 1 : 0;
    case VT_Int8:
        return m_uValue.i8Value;
    case VT_UInt8:
        return m_uValue.ui8Value;
    case VT_Int16:
        return m_uValue.i16Value;
    case VT_UInt16:
        return m_uValue.ui16Value;
    case VT_Int32:
        return m_uValue.i32Value;
    case VT_UInt32:
        return static_cast<tInt32>(m_uValue.ui32Value);
    case VT_Int64:
        // The value is cut to its low 32 bits whatever the flag says: 5000000000 returns 705032704
        // with the flag false.
        SetFlag(pbSuccess, m_uValue.i64Value >= std::numeric_limits<tInt32>::min() &&
                               m_uValue.i64Value <= std::numeric_limits<tInt32>::max());
        return static_cast<tInt32>(m_uValue.i64Value);
    case VT_UInt64:
        SetFlag(pbSuccess, m_uValue.ui64Value <= 0xFFFFFFFFULL);
        return static_cast<tInt32>(m_uValue.ui64Value);
    case VT_Float32:
        return SaturatingCast<tInt32>(m_uValue.f32Value);
    case VT_Float64:
        // Reports values that SaturatingCast has to clamp: 3e9 returns 2147483647 with the flag
        // false. NaN fails both comparisons, so it returns 0 with the flag false.
        SetFlag(pbSuccess, m_uValue.f64Value >= -2147483648.0 && m_uValue.f64Value <= 2147483647.0);
        return SaturatingCast<tInt32>(m_uValue.f64Value);
    case VT_String:
        // The flag tells whether the text looks like a number; the return value comes from cString
        // either way, so check the flag before relying on it.
        SetFlag(pbSuccess, IsNumberText(m_strValue));
        return m_strValue.AsInt32();
    default:
        // Empty, null, unknown types and arrays.
        SetFlag(pbSuccess, false);
        return 0;
    }
}

// Counterpart of AsInt for the floating-point getters, with the same handling of the flag. Empty,
// null and array variants give 0.0 and false.
tFloat64 cVariant::AsFloat(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    switch (m_ui8Type)
    {
    case VT_Bool:
        return m_uValue.bValue ? 1.0 : 0.0;
    case VT_Int8:
        return m_uValue.i8Value;
    case VT_UInt8:
        return m_uValue.ui8Value;
    case VT_Int16:
        return m_uValue.i16Value;
    case VT_UInt16:
        return m_uValue.ui16Value;
    case VT_Int32:
        return m_uValue.i32Value;
    case VT_UInt32:
        return m_uValue.ui32Value;
    case VT_Int64:
        // 64-bit integers beyond 2^53 may be rounded, as tFloat64 has 53 bits of precision:
        // 9007199254740993 becomes 9007199254740992, and the flag stays true.
        return static_cast<tFloat64>(m_uValue.i64Value);
    case VT_UInt64:
        return static_cast<tFloat64>(m_uValue.ui64Value);
    case VT_Float32:
        return m_uValue.f32Value;
    case VT_Float64:
        return m_uValue.f64Value;
    case VT_String:
        SetFlag(pbSuccess, IsNumberText(m_strValue));
        return m_strValue.AsFloat64();
    default:
        SetFlag(pbSuccess, false);
        return 0.0;
    }
}

// Writes the text of the current value into m_strValue, which const methods may change. The text
// is rebuilt on each call instead of being tracked as current, because setting a number leaves the
// older text in place.
tVoid cVariant::UpdateTextForm(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    switch (m_ui8Type)
    {
    case VT_String:
        // The text is already the value, so it must not be touched. An empty string still reports
        // success, unlike an empty result further down.
        return;
    case VT_Bool:
        m_strValue = m_uValue.bValue ? "true" : "false";
        break;
    case VT_Int8:
        // The 8-bit and 16-bit types are widened to tInt32, which holds all their values, so they
        // share one FromType form.
        m_strValue = cString::FromType(static_cast<tInt32>(m_uValue.i8Value));
        break;
    case VT_UInt8:
        m_strValue = cString::FromType(static_cast<tInt32>(m_uValue.ui8Value));
        break;
    case VT_Int16:
        m_strValue = cString::FromType(static_cast<tInt32>(m_uValue.i16Value));
        break;
    case VT_UInt16:
        m_strValue = cString::FromType(static_cast<tInt32>(m_uValue.ui16Value));
        break;
    case VT_Int32:
        m_strValue = cString::FromType(m_uValue.i32Value);
        break;
    case VT_UInt32:
        m_strValue = cString::FromType(m_uValue.ui32Value);
        break;
    case VT_Int64:
        m_strValue = cString::FromType(m_uValue.i64Value);
        break;
    case VT_UInt64:
        m_strValue = cString::FromType(m_uValue.ui64Value);
        break;
    case VT_Float32:
        m_strValue = cString::FromType(m_uValue.f32Value);
        break;
    case VT_Float64:
        m_strValue = cString::FromType(m_uValue.f64Value);
        break;
    default:
        // Empty, null and array variants have no text. Clearing drops what an earlier type may
        // have left, and the test below then reports failure.
        m_strValue.Clear();
        break;
    }
    SetFlag(pbSuccess, m_strValue.IsNotEmpty());
}

// Returns a copy, which stays valid when the variant changes, unlike the pointer from
// GetStringPtr.
cString cVariant::AsString(tBool* pbSuccess) const
{
    UpdateTextForm(pbSuccess);
    return m_strValue;
}

tBool cVariant::GetBool(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_Bool)
    {
        return m_uValue.bValue;
    }
    if (IsInt())
    {
        // The 32-bit view: a 64-bit value with zero low bits reads false.
        return GetInt() != 0;
    }
    // Compared with zero directly, not through AsInt, which would cut 0.5 to 0 and read it as
    // false. NaN reads as true, since it differs from zero.
    if (m_ui8Type == VT_Float32)
    {
        return m_uValue.f32Value != 0.0f;
    }
    if (m_ui8Type == VT_Float64)
    {
        return m_uValue.f64Value != 0.0;
    }
    if (m_ui8Type == VT_String)
    {
        SetFlag(pbSuccess, IsNumberText(m_strValue));
        return m_strValue.AsBool();
    }
    SetFlag(pbSuccess, false);
    return false;
}

// A stored tInt8 is returned as it is; everything else goes through AsInt and is then cut to 8
// bits. The flag needs both steps to succeed: 300 returns 44 with the flag false.
tInt8 cVariant::GetInt8(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_Int8)
    {
        return m_uValue.i8Value;
    }
    tBool bOk = false;
    const tInt32 nValue = AsInt(&bOk);
    SetFlag(pbSuccess, bOk && nValue >= -128 && nValue <= 127);
    return static_cast<tInt8>(nValue);
}

tUInt8 cVariant::GetUInt8(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_UInt8)
    {
        return m_uValue.ui8Value;
    }
    tBool bOk = false;
    const tInt32 nValue = AsInt(&bOk);
    SetFlag(pbSuccess, bOk && nValue >= 1 && nValue <= 255);
    return static_cast<tUInt8>(nValue);
}

tInt16 cVariant::GetInt16(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_Int16)
    {
        return m_uValue.i16Value;
    }
    // The local bOk keeps AsInt's verdict so it can be combined with the 16-bit range; pbSuccess
    // may be null and can't serve for that. A tUInt16 of 40000 returns -25536 with the flag false.
    tBool bOk = false;
    const tInt32 nValue = AsInt(&bOk);
    SetFlag(pbSuccess, bOk && nValue >= -32768 && nValue <= 32767);
    return static_cast<tInt16>(nValue);
}

tUInt16 cVariant::GetUInt16(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_UInt16)
    {
        return m_uValue.ui16Value;
    }
    tBool bOk = false;
    const tInt32 nValue = AsInt(&bOk);
    SetFlag(pbSuccess, bOk && nValue >= 1 && nValue <= 65535);
    return static_cast<tUInt16>(nValue);
}

tInt32 cVariant::GetInt32(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_Int32)
    {
        return m_uValue.i32Value;
    }
    // AsInt sets the flag itself, so its verdict replaces the one written above.
    return AsInt(pbSuccess);
}

tUInt32 cVariant::GetUInt32(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    // Needs its own branch: AsInt would carry 3000000000 as -1294967296, and the sign test below
    // would then report failure.
    if (m_ui8Type == VT_UInt32)
    {
        return m_uValue.ui32Value;
    }
    tBool bOk = false;
    const tInt32 nValue = AsInt(&bOk);
    SetFlag(pbSuccess, bOk && nValue > 0);
    return static_cast<tUInt32>(nValue);
}

tInt64 cVariant::GetInt64(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    switch (m_ui8Type)
    {
    case VT_Int64:
        return m_uValue.i64Value;
    case VT_UInt64:
        // Values above 9223372036854775807 come out negative, with the flag false.
        SetFlag(pbSuccess,
                m_uValue.ui64Value <= static_cast<tUInt64>(std::numeric_limits<tInt64>::max()));
        return static_cast<tInt64>(m_uValue.ui64Value);
    case VT_UInt32:
        // Read directly because the detour through AsInt would turn values from 2147483648 up into
        // negative numbers.
        return m_uValue.ui32Value;
    default:
        // The remaining types are limited to the 32-bit range of AsInt: a tFloat64 of 1e10 gives
        // 2147483647 with the flag false.
        return AsInt(pbSuccess);
    }
}

tUInt64 cVariant::GetUInt64(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_UInt64)
    {
        return m_uValue.ui64Value;
    }
    if (m_ui8Type == VT_Int64)
    {
        SetFlag(pbSuccess, m_uValue.i64Value > 0);
        return static_cast<tUInt64>(m_uValue.i64Value);
    }
    tBool bOk = false;
    const tInt32 nValue = AsInt(&bOk);
    // AsInt returns a tUInt32 of 4294967295 as -1. Casting to tUInt32 first restores the value,
    // where going through tInt64 would extend the sign and give 18446744073709551615. The signed
    // types do take the tInt64 way.
    const tUInt64 nResult = m_ui8Type == VT_UInt32
                                ? static_cast<tUInt64>(static_cast<tUInt32>(nValue))
                                : static_cast<tUInt64>(static_cast<tInt64>(nValue));
    SetFlag(pbSuccess, bOk && static_cast<tInt64>(nResult) > 0);
    return nResult;
}

tInt cVariant::GetInt(tBool* pbSuccess) const
{
    return GetInt32(pbSuccess);
}

tUInt cVariant::GetUInt(tBool* pbSuccess) const
{
    return GetUInt32(pbSuccess);
}

tFloat32 cVariant::GetFloat32(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_Float32)
    {
        return m_uValue.f32Value;
    }
    // AsFloat decides the flag and NarrowToFloat32 only shapes the result, so loss of precision is
    // not reported.
    return NarrowToFloat32(AsFloat(pbSuccess));
}

tFloat64 cVariant::GetFloat64(tBool* pbSuccess) const
{
    SetFlag(pbSuccess, true);
    if (m_ui8Type == VT_Float64)
    {
        return m_uValue.f64Value;
    }
    return AsFloat(pbSuccess);
}

tFloat64 cVariant::GetFloat(tBool* pbSuccess) const
{
    return GetFloat64(pbSuccess);
}

cString cVariant::GetString(tBool* pbSuccess) const
{
    return AsString(pbSuccess);
}

// Hands out a pointer into m_strValue, so it is valid only while the variant lives and its text is
// not rewritten; for a non-string, another text conversion rewrites it. The flag is true even when
// there is no text.
const tChar* cVariant::GetStringPtr(tBool* pbSuccess) const
{
    UpdateTextForm(nullptr);
    SetFlag(pbSuccess, true);
    return m_strValue.GetPtr();
}

// The conversion operators from here on drop the success flag, so a failed conversion can't be
// told from a real zero or false. Call the getter with a flag where that matters.
cVariant::operator tBool() const
{
    return GetBool();
}

cVariant::operator tInt8() const
{
    return GetInt8();
}

cVariant::operator tUInt8() const
{
    return GetUInt8();
}

cVariant::operator tInt16() const
{
    return GetInt16();
}

cVariant::operator tUInt16() const
{
    return GetUInt16();
}

cVariant::operator tInt32() const
{
    return GetInt32();
}

cVariant::operator tUInt32() const
{
    return GetUInt32();
}

cVariant::operator tInt64() const
{
    return GetInt64();
}

cVariant::operator tUInt64() const
{
    return GetUInt64();
}

cVariant::operator tFloat32() const
{
    return NarrowToFloat32(AsFloat());
}

cVariant::operator tFloat64() const
{
    return AsFloat();
}

cVariant::operator cString() const
{
    return AsString();
}

// Same lifetime as GetStringPtr: a pointer taken from a temporary variant dangles once the full
// expression ends.
cVariant::operator const tChar*() const
{
    return GetStringPtr();
}

} // namespace vexo_util
