// Variants in and out of any hashed value map, and the key of a name:
//
//     const IHashValueMap::tHashKey nKey = create_hash_value_key("Counter");
//     set_hash_value(oMap, nKey, cVariant(tUInt32(7)));
//     const cVariant oValue = get_hash_value(oMap, nKey, cVariant());
//
// Storable are bool, the 8- to 64-bit integers and the two floats; their raw
// bytes in the map are always little endian.
#ifndef VEXOBASE_HASHEDVALUEMAP_VARIANT_H
#define VEXOBASE_HASHEDVALUEMAP_VARIANT_H

#include <vexobase/hashedvaluemap.h>
#include <vexobase/rawmemory_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/variant.h>

namespace vexo
{
namespace base
{
namespace ant
{

/// CityHash32 of the characters of @p i_strName (null: of no characters).
IHashValueMap::tHashKey create_hash_value_key(const tChar* i_strName);

/// The value under @p i_nKey, or @p i_oDefault when there is none or it
/// cannot be converted.
vexo_util::cVariant get_hash_value(const IHashValueMap& i_oMap,
                                   const IHashValueMap::tHashKey& i_nKey,
                                   vexo_util::cVariant i_oDefault);

/// Stores @p i_oValue under @p i_nKey; ERR_INVALID_TYPE, the map untouched,
/// for an empty, null, text or array value.
tResult set_hash_value(IHashValueMap& i_oMap, const IHashValueMap::tHashKey& i_nKey,
                       vexo_util::cVariant i_oValue);

/// Fills a variant from a stored value (the target of GetValue).
class cVariantGetter : public IHashValueMapValue
{
public:
    explicit cVariantGetter(vexo_util::cVariant& o_oTarget);
    ~cVariantGetter() override;

    cVariantGetter(const cVariantGetter&) = delete;
    cVariantGetter& operator=(const cVariantGetter&) = delete;

    tResult FromRaw(const IRawMemory& i_oRawValue) override;
    tResult ToRaw(IRawMemory&& o_oRawValue) const override;
    /// The current type of the target.
    tType GetType() const override;
    /// ERR_INVALID_TYPE for a stored type that names no storable type.
    tResult Set(const IHashValueMapValue& i_oValue) override;

private:
    vexo_util::cVariant* m_poVariant;
};

/// A variant as the value SetValue stores; ValidateAndSwap first.
class cVariantSetter : public vexo_util::cVariant, public IHashValueMapValue
{
public:
    explicit cVariantSetter(const vexo_util::cVariant& i_oValue);
    ~cVariantSetter() override;

    cVariantSetter(const cVariantSetter&) = delete;
    cVariantSetter& operator=(const cVariantSetter&) = delete;

    /// ERR_INVALID_TYPE for a type that cannot be stored; otherwise the
    /// value is held in little-endian order with its raw width.
    tResult ValidateAndSwap();

    tResult FromRaw(const IRawMemory& i_oRawValue) override;
    tResult ToRaw(IRawMemory&& o_oRawValue) const override;
    tType GetType() const override;
    tResult Set(const IHashValueMapValue& i_oValue) override;

private:
    tSize m_szSize;
    tResult m_nValidationResult;
};

/// Raw bytes of one stored value into a variant of type @p T.
template <typename T>
class variant_setter final : public IRawMemory
{
public:
    typedef tResult (*tSwapFunc)(T*);

    variant_setter(vexo_util::cVariant* o_poVariant, tSwapFunc i_fnSwapFunc)
        : m_poVariant(o_poVariant), m_fnSwapFunc(i_fnSwapFunc)
    {
    }

    /// ERR_MEMORY unless exactly sizeof(T) bytes, ERR_POINTER for null.
    tResult Set(const tVoid* i_pvData, tSize i_nSize) override;
    tSize GetSize() const override { return 0; }
    const tVoid* Get() const override { return nullptr; }

private:
    vexo_util::cVariant* m_poVariant;
    tSwapFunc m_fnSwapFunc;
};

// A stored bool is one byte from a file, a peer or a plug-in: any byte but 0
// is true, so no invalid bool is ever made.
template <>
tResult variant_setter<tBool>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tInt8>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tUInt8>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tInt16>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tUInt16>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tInt32>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tUInt32>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tInt64>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tUInt64>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tFloat32>::Set(const tVoid* i_pvData, tSize i_nSize);
template <>
tResult variant_setter<tFloat64>::Set(const tVoid* i_pvData, tSize i_nSize);

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_HASHEDVALUEMAP_VARIANT_H
