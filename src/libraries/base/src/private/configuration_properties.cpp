#include "configuration_properties.h"

namespace vexo
{
namespace base
{
namespace ant
{
namespace detail
{

cPropertyVariableHelper::cPropertyVariableHelper(const tChar* i_strName,
                                                 const IPropertyValue& i_oValue)
    : m_oValue(i_oValue)
{
    m_strName = i_strName;
}

const IPropertyValue* cPropertyVariableHelper::GetValue() const
{
    return &m_oValue;
}

IPropertyValue* cPropertyVariableHelper::GetValue()
{
    return nullptr;
}

tResult cPropertyVariableHelper::SetValue(const IPropertyValue&)
{
    return ERR_NOT_SUPPORTED;
}

tResult cPropertyVariableHelper::Set(const IProperty&)
{
    return ERR_NOT_SUPPORTED;
}

cRefConfigProperty::cRefConfigProperty(const tChar* i_strName,
                                       const iobject_ptr<IProperties>& i_pProperties)
    : property<property_attached_configuration_type>(vexo_util::cString(i_strName),
                                                     property_attached_configuration_type())
{
    AttachProperties(i_pProperties);
}

} // namespace detail
} // namespace ant
} // namespace base
} // namespace vexo
