#include <vexobase/anonymous_property.h>

#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace base
{
namespace ant
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

cAnonymousProperty::cAnonymousProperty(const IProperty& i_oProperty)
{
    // A value that cannot be read leaves what was stored so far.
    Store(i_oProperty);
}

cAnonymousProperty::cAnonymousProperty(const tChar* i_strName, const IPropertyValue& i_oValue)
{
    Store(vexo_util::cString(i_strName != nullptr ? i_strName : ""), i_oValue);
}

cAnonymousProperty::cAnonymousProperty(const vexo_util::cString& i_strName,
                                       const vexo_util::cString& i_strType,
                                       const vexo_util::cString& i_strText)
    : m_strType(i_strType), m_strTextValue(i_strText)
{
    m_strName = i_strName;
}

cAnonymousProperty::~cAnonymousProperty() = default;

bool cAnonymousProperty::MemoryIsSet() const
{
    return m_oRawValue.GetSize() != 0;
}

tResult cAnonymousProperty::FromRaw(const IRawMemory& i_oRawValue)
{
    return m_oRawValue.Set(i_oRawValue.Get(), i_oRawValue.GetSize());
}

tResult cAnonymousProperty::ToRaw(IRawMemory&& o_oRawValue) const
{
    // Zero bytes are handed over from a valid address.
    static const tUInt8 s_nNothing = 0;
    const tVoid* pData = m_oRawValue.GetSize() != 0 ? m_oRawValue.GetPtr() : &s_nNothing;
    o_oRawValue.Set(pData, m_oRawValue.GetSize());
    return ERR_NOERROR;
}

tResult cAnonymousProperty::GetType(IString&& o_strType) const
{
    return o_strType.Set(m_strType.GetPtr());
}

tResult cAnonymousProperty::Set(const IPropertyValue& i_oValue)
{
    return Store(i_oValue);
}

tResult cAnonymousProperty::FromString(const IString& i_strValue)
{
    const tChar* strText = i_strValue.Get();
    m_strTextValue = strText != nullptr ? strText : "";
    return ERR_NOERROR;
}

tResult cAnonymousProperty::ToString(IString&& o_strValue) const
{
    return o_strValue.Set(m_strTextValue.GetPtr());
}

const IPropertyValue* cAnonymousProperty::GetValue() const
{
    return this;
}

IPropertyValue* cAnonymousProperty::GetValue()
{
    return this;
}

tResult cAnonymousProperty::SetValue(const IPropertyValue& i_oValue)
{
    return Store(i_oValue);
}

tResult cAnonymousProperty::Set(const IProperty& i_oProperty)
{
    return Store(i_oProperty);
}

tResult cAnonymousProperty::Store(const IPropertyValue& i_oValue)
{
    if (&i_oValue == static_cast<const IPropertyValue*>(this))
    {
        return ERR_NOERROR;
    }
    try
    {
        m_oRawValue.Free();
        tResult oResult = i_oValue.GetType(vexo_string<vexo_util::cString>(&m_strType));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Store", "");
        }
        oResult = i_oValue.ToString(vexo_string<vexo_util::cString>(&m_strTextValue));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Store", "");
        }
        // A value without a raw form leaves the raw value empty.
        i_oValue.ToRaw(vexo_memory<vexo_util::cMemoryBlock>(&m_oRawValue));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Store");
    }
    return ERR_NOERROR;
}

tResult cAnonymousProperty::Store(const IProperty& i_oProperty)
{
    if (&i_oProperty == static_cast<const IProperty*>(this))
    {
        return ERR_NOERROR;
    }
    try
    {
        tResult oResult = i_oProperty.GetName(vexo_string<vexo_util::cString>(&m_strName));
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Store", "");
        }
        const IPropertyValue* pValue = i_oProperty.GetValue();
        if (pValue == nullptr)
        {
            return ERR_POINTER;
        }
        oResult = Store(*pValue);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Store", "");
        }
        TakeSubProperties(i_oProperty);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Store");
    }
    return ERR_NOERROR;
}

tResult cAnonymousProperty::Store(const vexo_util::cString& i_strName,
                                  const IPropertyValue& i_oValue)
{
    m_strName = i_strName;
    return Store(i_oValue);
}

} // namespace ant
} // namespace base
} // namespace vexo
