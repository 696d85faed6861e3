// What the property tables of the element model interfaces share: the
// static operations of an interface I from its table I::GetPropertyTable(),
// and the rows of text, signed and unsigned 32-bit, unsigned 64-bit, 64-bit
// float and boolean properties read and written through I's accessors.
//
//   class IVariableModel : public virtual IModel, public ant::cPropertyStatics<IVariableModel>
//   {
//   public:
//       static const ant::cIndexedProperties<IVariableModel>& GetPropertyTable();
//       static std::string GetMetaTypeStatic();
//   };
//   IVariableModel::CountPropertiesStatic(); // 2
//
//   static const ant::cIndexedProperties<IVariableModel> s_oProperties{
//       ant::TextProperty<IVariableModel, &IVariableModel::GetName,
//       &IVariableModel::SetName>("Name")};
#ifndef VEXOXMLBINDING_COMMON_PROPERTY_TABLE_H
#define VEXOXMLBINDING_COMMON_PROPERTY_TABLE_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename I>
class cPropertyStatics
{
public:
    /// One call per property, in index order, with its name and meta default.
    static tVoid GetPropertiesMetaStatic(const IModel::tPropertyMetaCallback& fnCallback)
    {
        I::GetPropertyTable().Meta(fnCallback);
    }

    static tUInt32 CountPropertiesStatic() { return I::GetPropertyTable().Count(); }

protected:
    ~cPropertyStatics() = default;
};

/// A text property with the empty meta default: the getter's text, the
/// setter given the value's text form.
template <typename I, std::string (I::*fnGet)() const, tVoid (I::*fnSet)(const std::string&)>
typename cIndexedProperties<I>::tRow TextProperty(const tChar* strName)
{
    return {strName, &TextDefault,
            // Assigned as text: no variant in between.
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = std_to_vexo_string((oModel.*fnGet)()); },
            [](I& oModel, const vexo_util::cVariant& oValue) { (oModel.*fnSet)(TextOf(oValue)); }};
}

/// The meta default of a signed 32-bit property.
inline vexo_util::cVariant Int32Default()
{
    return vexo_util::cVariant(tInt32(0));
}

/// A signed 32-bit property, meta default @p fnDefault (the signed 0 unless
/// given): the getter's value, the setter given the value's 32-bit
/// conversion.
template <typename I, tInt32 (I::*fnGet)() const, tVoid (I::*fnSet)(const tInt32&)>
typename cIndexedProperties<I>::tRow
Int32Property(const tChar* strName,
              typename cIndexedProperties<I>::tDefault fnDefault = &Int32Default)
{
    return {strName, fnDefault,
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = vexo_util::cVariant(tInt32((oModel.*fnGet)())); },
            [](I& oModel, const vexo_util::cVariant& oValue)
            { (oModel.*fnSet)(oValue.GetInt32()); }};
}

/// A boolean property, meta default @p fnDefault (the empty variant unless
/// given): the getter's value, the setter given the value's boolean
/// conversion.
template <typename I, tBool (I::*fnGet)() const, tVoid (I::*fnSet)(const tBool&)>
typename cIndexedProperties<I>::tRow
BoolProperty(const tChar* strName,
             typename cIndexedProperties<I>::tDefault fnDefault = &EmptyDefault)
{
    return {strName, fnDefault,
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = vexo_util::cVariant((oModel.*fnGet)()); },
            [](I& oModel, const vexo_util::cVariant& oValue)
            { (oModel.*fnSet)(oValue.GetBool()); }};
}

/// An unsigned 32-bit property, meta default @p fnDefault (the empty
/// variant unless given): the getter's value, read back as an unsigned
/// 32-bit variant; the setter given the value's unsigned 32-bit conversion.
template <typename I, tUInt32 (I::*fnGet)() const, tVoid (I::*fnSet)(const tUInt32&)>
typename cIndexedProperties<I>::tRow
UInt32Property(const tChar* strName,
               typename cIndexedProperties<I>::tDefault fnDefault = &EmptyDefault)
{
    return {strName, fnDefault,
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = vexo_util::cVariant(tUInt32((oModel.*fnGet)())); },
            [](I& oModel, const vexo_util::cVariant& oValue)
            { (oModel.*fnSet)(oValue.GetUInt32()); }};
}

/// An unsigned 64-bit property, announced with the signed 32-bit 0: the
/// getter's value, the setter given the value's unsigned 64-bit conversion.
template <typename I, tUInt64 (I::*fnGet)() const, tVoid (I::*fnSet)(const tUInt64&)>
typename cIndexedProperties<I>::tRow UInt64Property(const tChar* strName)
{
    return {strName, &Int32Default,
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = vexo_util::cVariant(tUInt64((oModel.*fnGet)())); },
            [](I& oModel, const vexo_util::cVariant& oValue)
            { (oModel.*fnSet)(oValue.GetUInt64()); }};
}

/// The meta default of a 64-bit float property.
inline vexo_util::cVariant Float64Default()
{
    return vexo_util::cVariant(tFloat64(0.0));
}

/// A 64-bit float property, meta default @p fnDefault (the float 0 unless
/// given): the getter's value, the setter given the value's 64-bit float
/// conversion.
template <typename I, tFloat64 (I::*fnGet)() const, tVoid (I::*fnSet)(const tFloat64&)>
typename cIndexedProperties<I>::tRow
Float64Property(const tChar* strName,
                typename cIndexedProperties<I>::tDefault fnDefault = &Float64Default)
{
    return {strName, fnDefault,
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = vexo_util::cVariant(tFloat64((oModel.*fnGet)())); },
            [](I& oModel, const vexo_util::cVariant& oValue)
            { (oModel.*fnSet)(oValue.GetFloat64()); }};
}

/// The meta default of a boolean that reads true unless set otherwise.
inline vexo_util::cVariant BoolTrueDefault()
{
    return vexo_util::cVariant(true);
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_PROPERTY_TABLE_H
