#include <vexobase/properties_helper.h>

namespace vexo
{
namespace base
{
namespace ant
{

bool cPropertiesHelper::Exists(const tChar*) const
{
    return false;
}

tResult cPropertiesHelper::Get(IProperties&) const
{
    return ERR_NOT_IMPL;
}

tResult cPropertiesHelper::Set(const IProperties&)
{
    return ERR_NOT_IMPL;
}

size_t cPropertiesHelper::GetSize() const
{
    return 0;
}

tResult cPropertiesHelper::GetProperty(const tChar*, IProperty&) const
{
    return ERR_NOT_IMPL;
}

tResult cPropertiesHelper::SetPropertyByPath(const tChar*, const IProperty&)
{
    return ERR_NOT_IMPL;
}

tResult cPropertiesHelper::RemoveProperty(const tChar*)
{
    return ERR_NOT_IMPL;
}

tResult cPropertiesHelper::RegisterPropertyObserver(const tChar*, IPropertyObserver&)
{
    return ERR_NOT_IMPL;
}

tResult cPropertiesHelper::UnregisterPropertyObserver(IPropertyObserver&)
{
    return ERR_NOT_IMPL;
}

} // namespace ant
} // namespace base
} // namespace vexo
