// The properties that configurations make for one call only: the stand-in
// of a property variable during its registration and the reference to
// another configuration's container during an attachment. The container
// keeps copies of its own of both.
#ifndef VEXOBASE_PRIVATE_CONFIGURATION_PROPERTIES_H
#define VEXOBASE_PRIVATE_CONFIGURATION_PROPERTIES_H

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_intf.h>
#include <vexobase/property_types.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{
namespace detail
{

/**
 * A property whose value is a variable's own value object, not a copy. It
 * is only read (by the container that stores a copy of it): setting it is
 * refused.
 */
class cPropertyVariableHelper : public cPropertyBase
{
public:
    cPropertyVariableHelper(const tChar* i_strName, const IPropertyValue& i_oValue);

    const IPropertyValue* GetValue() const override;
    /// Null: the variable's value is not changed through this property.
    IPropertyValue* GetValue() override;
    /// ERR_NOT_SUPPORTED.
    tResult SetValue(const IPropertyValue& i_oValue) override;
    /// ERR_NOT_SUPPORTED.
    tResult Set(const IProperty& i_oProperty) override;

private:
    const IPropertyValue& m_oValue;
};

/// The "attached_config" property that leads to another configuration's
/// container, shared and not copied.
class cRefConfigProperty : public property<property_attached_configuration_type>
{
public:
    cRefConfigProperty(const tChar* i_strName, const iobject_ptr<IProperties>& i_pProperties);
};

} // namespace detail
} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PRIVATE_CONFIGURATION_PROPERTIES_H
