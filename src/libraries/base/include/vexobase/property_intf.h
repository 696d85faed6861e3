// The value interfaces of properties. A value crosses plug-in borders only
// through these virtual slots: their order must never change.
//
// IRawValue is also the base of the hashed value maps; IPropertyValue adds a
// type name, a text form and taking over any other property value.
#ifndef VEXOBASE_PROPERTY_INTF_H
#define VEXOBASE_PROPERTY_INTF_H

#include <vexobase/rawmemory_intf.h>
#include <vexobase/string_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{

/// A value with a raw byte form.
class IRawValue
{
protected:
    // Never destroyed through this interface. Declared first: its slots
    // come before those of the operations.
    virtual ~IRawValue() = default;

public:
    /// Takes the value from the bytes of @p i_oRawValue.
    virtual tResult FromRaw(const IRawMemory& i_oRawValue) = 0;
    /// Hands the value's bytes to one Set of @p o_oRawValue.
    virtual tResult ToRaw(IRawMemory&& o_oRawValue) const = 0;
};

/// A typed value of a property.
class IPropertyValue : public IRawValue
{
public:
    virtual ~IPropertyValue() = default;

    tResult FromRaw(const IRawMemory& i_oRawValue) override = 0;
    tResult ToRaw(IRawMemory&& o_oRawValue) const override = 0;

    /// Writes the type name ("tBool", "cString", ...).
    virtual tResult GetType(IString&& o_strType) const = 0;
    /// Takes over the value of @p i_oValue, of this type or another.
    virtual tResult Set(const IPropertyValue& i_oValue) = 0;
    /// Parses the text form.
    virtual tResult FromString(const IString& i_strValue) = 0;
    /// Writes the text form.
    virtual tResult ToString(IString&& o_strValue) const = 0;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_INTF_H
