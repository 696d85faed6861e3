#include <vexobase/property_dom_convert.h>

#include "private/create_type_for.h"

#include <vexobase/anonymous_property.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>

#include <memory>

namespace vexo
{
namespace base
{
namespace ant
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cDOMElement;
using vexo_util::cString;

const cString cPropertyDOMConvert::m_strTagName("property");
const cString cPropertiesDOMConvert::m_strTagName("properties");

namespace
{

const cString g_strNameAttribute("name");
const cString g_strTypeAttribute("type");

tResult wrong_element(const cDOMElement& oElement, const cString& strExpected, tInt32 nLine,
                      const tChar* strFunction)
{
    return tResult(
        ERR_INVALID_ARG,
        cString::Format("element '%s' is not a '%s' element", oElement.GetName(), strExpected)
            .GetPtr(),
        nLine, __FILE__, strFunction);
}

} // namespace

tResult cPropertyDOMConvert::InstanceToDOM(cDOMElement& oElement, const IProperty& oProperty)
{
    try
    {
        oElement.SetName(m_strTagName);

        cString strName;
        tResult oResult = oProperty.GetName(vexo_string<cString>(&strName));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "InstanceToDOM", "");
        }
        const IPropertyValue* pValue = oProperty.GetValue();
        if (pValue == nullptr)
        {
            return tResult(ERR_POINTER,
                           cString::Format("property '%s' has no value", strName).GetPtr(),
                           __LINE__, __FILE__, "InstanceToDOM");
        }
        cString strType;
        oResult = pValue->GetType(vexo_string<cString>(&strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "InstanceToDOM", "");
        }
        cString strText;
        oResult = pValue->ToString(vexo_string<cString>(&strText));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "InstanceToDOM", "");
        }

        oElement.SetData(strText);
        oElement.SetAttribute(g_strNameAttribute, strName);
        oElement.SetAttribute(g_strTypeAttribute, strType);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "InstanceToDOM");
    }
    return ERR_NOERROR;
}

tResult cPropertyDOMConvert::DOMCreateInstance(const cDOMElement& oElement, IProperty** ppProperty)
{
    if (ppProperty == nullptr)
    {
        return tResult(ERR_POINTER, "no place for the new property", __LINE__, __FILE__,
                       "DOMCreateInstance");
    }
    if (oElement.GetName() != m_strTagName)
    {
        return wrong_element(oElement, m_strTagName, __LINE__, "DOMCreateInstance");
    }
    try
    {
        const cString strName = oElement.GetAttribute(g_strNameAttribute, cString::Empty);
        const cString strType = oElement.GetAttribute(g_strTypeAttribute, cString::Empty);
        const cString& strText = oElement.GetData();

        std::unique_ptr<IProperty> pProperty(create_type_for(strType));
        if (!pProperty)
        {
            // No property type: name, type and text are kept as they are.
            *ppProperty = new cAnonymousProperty(strName, strType, strText);
            return ERR_NOERROR;
        }
        tResult oResult = pProperty->SetName(vexo_string<const tChar>(strName.GetPtr()));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "DOMCreateInstance", "");
        }
        IPropertyValue* pValue = pProperty->GetValue();
        if (pValue == nullptr)
        {
            return ERR_POINTER;
        }
        oResult = pValue->FromString(vexo_string<const tChar>(strText.GetPtr()));
        if (oResult.IsFailed())
        {
            return annotate_result(
                oResult, __FILE__, __LINE__, "DOMCreateInstance",
                cString::Format("cannot read the text '%s' of property '%s' as %s", strText,
                                strName, strType)
                    .GetPtr());
        }
        *ppProperty = pProperty.release();
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "DOMCreateInstance");
    }
    return ERR_NOERROR;
}

tResult cPropertiesDOMConvert::InstanceToDOM(cDOMElement& oElement, const IProperties& oProperties)
{
    try
    {
        oElement.SetName(m_strTagName);
        cPropertiesDOMConvertHelper oHelper(&oElement);
        const tResult oResult = oProperties.Get(oHelper);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "InstanceToDOM", "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "InstanceToDOM");
    }
    return ERR_NOERROR;
}

tResult cPropertiesDOMConvert::DOMToInstance(const cDOMElement& oElement, IProperties& oProperties)
{
    if (oElement.GetName() != m_strTagName)
    {
        return wrong_element(oElement, m_strTagName, __LINE__, "DOMToInstance");
    }
    for (const cDOMElement& oChild : oElement.GetChildren())
    {
        try
        {
            IProperty* pNew = nullptr;
            if (cPropertyDOMConvert::DOMCreateInstance(oChild, &pNew).IsFailed())
            {
                continue;
            }
            const std::unique_ptr<IProperty> pProperty(pNew);
            oProperties.SetProperty(*pProperty);
        }
        catch (...)
        {
            // A child that cannot be read or stored is passed over.
        }
    }
    return ERR_NOERROR;
}

cPropertiesDOMConvertHelper::cPropertiesDOMConvertHelper(cDOMElement* pElement)
    : m_pElement(pElement)
{
}

cPropertiesDOMConvertHelper::~cPropertiesDOMConvertHelper() = default;

tResult cPropertiesDOMConvertHelper::SetProperty(const IProperty& oProperty)
{
    if (m_pElement == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "no element to write the property into", __LINE__,
                       __FILE__, "SetProperty");
    }
    try
    {
        cDOMElement* pChild = nullptr;
        tResult oResult = m_pElement->CreateChild(cPropertyDOMConvert::m_strTagName, pChild);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "SetProperty", "");
        }
        if (pChild == nullptr)
        {
            return ERR_POINTER;
        }
        oResult = cPropertyDOMConvert::InstanceToDOM(*pChild, oProperty);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "SetProperty", "");
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "SetProperty");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace base
} // namespace vexo
