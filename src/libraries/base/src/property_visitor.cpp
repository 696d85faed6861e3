#include <vexobase/property_visitor.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace base
{
namespace lucky
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

void visit_properties(const ant::IProperties& i_oProperties, tPropertyCallback i_fnCallback)
{
    properties_visitor oVisitor(i_fnCallback);
    const tResult oResult = i_oProperties.Get(oVisitor);
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, "visit_properties", "");
    }
}

void visit_sub_properties(const ant::IProperty& i_oProperty, tPropertyCallback i_fnCallback)
{
    dava::ant::object_ptr<const ant::IProperties> pProperties;
    i_oProperty.GetProperties(pProperties);
    if (!pProperties)
    {
        throw tResult(ERR_POINTER, "property has no sub-property container", __LINE__, __FILE__,
                      "visit_sub_properties");
    }
    properties_visitor oVisitor(i_fnCallback);
    const tResult oResult = pProperties->Get(oVisitor);
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, "visit_sub_properties", "");
    }
}

void visit_sub_properties(const ant::IProperties& i_oProperties,
                          const tChar* i_strName,
                          tPropertyCallback i_fnCallback)
{
    property_visitor oVisitor(i_fnCallback);
    const tResult oResult = i_oProperties.GetProperty(i_strName, oVisitor);
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, "visit_sub_properties", "");
    }
}

properties_visitor::properties_visitor(tPropertyCallback& i_fnCallback)
    : m_fnCallback(i_fnCallback)
{
}

tResult properties_visitor::SetProperty(const ant::IProperty& i_oProperty)
{
    try
    {
        m_fnCallback(i_oProperty);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "SetProperty");
    }
    return ERR_NOERROR;
}

property_visitor::property_visitor(tPropertyCallback& i_fnCallback) : m_fnCallback(i_fnCallback) {}

tResult property_visitor::Set(const ant::IProperty& i_oProperty)
{
    try
    {
        tPropertyCallback fnCallback = m_fnCallback;
        visit_sub_properties(i_oProperty, fnCallback);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Set");
    }
    return ERR_NOERROR;
}

} // namespace lucky
} // namespace base
} // namespace vexo
