// A property whose value type the container does not know: it is its own
// value and keeps the type name, the raw bytes and the text of whatever
// value is stored into it, so that it takes the type of that value.
//
// It sets a property whose type is known only by name, and reads a stored
// property back whatever its type:
//
//     oProperties.SetProperty(cAnonymousProperty(cString("rate"), cString("tInt32"),
//                                                cString("25")));
//     cAnonymousProperty oRead(cString(), cString(), cString());
//     oProperties.GetProperty("rate", oRead);   // type "tInt32", text "25"
#ifndef VEXOBASE_ANONYMOUS_PROPERTY_H
#define VEXOBASE_ANONYMOUS_PROPERTY_H

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_intf.h>

#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{

class cAnonymousProperty : public IPropertyValue, public cPropertyBase
{
public:
    /// Stores name, value and sub-properties of @p i_oProperty.
    explicit cAnonymousProperty(const IProperty& i_oProperty);
    cAnonymousProperty(const tChar* i_strName, const IPropertyValue& i_oValue);
    /// Type and text only, no raw value (a type that is no property type).
    cAnonymousProperty(const vexo_util::cString& i_strName, const vexo_util::cString& i_strType,
                       const vexo_util::cString& i_strText);
    ~cAnonymousProperty() override;

    /// Whether a raw value is held.
    bool MemoryIsSet() const;

    // IPropertyValue
    tResult FromRaw(const IRawMemory& i_oRawValue) override;
    tResult ToRaw(IRawMemory&& o_oRawValue) const override;
    tResult GetType(IString&& o_strType) const override;
    tResult Set(const IPropertyValue& i_oValue) override;
    tResult FromString(const IString& i_strValue) override;
    tResult ToString(IString&& o_strValue) const override;

    // IProperty
    const IPropertyValue* GetValue() const override;
    IPropertyValue* GetValue() override;
    tResult SetValue(const IPropertyValue& i_oValue) override;
    tResult Set(const IProperty& i_oProperty) override;

private:
    tResult Store(const IPropertyValue& i_oValue);
    tResult Store(const IProperty& i_oProperty);
    tResult Store(const vexo_util::cString& i_strName, const IPropertyValue& i_oValue);

    vexo_util::cString m_strType;
    vexo_util::cMemoryBlock m_oRawValue;
    vexo_util::cString m_strTextValue;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_ANONYMOUS_PROPERTY_H
