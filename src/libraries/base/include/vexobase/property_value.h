// property_value<T>: the IPropertyValue of one property type. It owns one
// T and does everything else through the type's conversion policy.
//
// Taking over another value (Set) goes by the source's type name: the same
// name copies the raw bytes (or, for types without a raw form, the text);
// a "cString" source is parsed; every other pair is the policy's Convert.
// Nothing thrown inside leaves an interface operation: exceptions become
// results at this border.
#ifndef VEXOBASE_PROPERTY_VALUE_H
#define VEXOBASE_PROPERTY_VALUE_H

#include <vexobase/property_intf.h>
#include <vexobase/property_types.h>
#include <vexobase/rawmemory_intf.h>
#include <vexobase/string_intf.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <utility>

namespace vexo
{
namespace base
{
namespace ant
{

template <typename T>
class property_value : public IPropertyValue
{
public:
    typedef T value_type;
    typedef typename property_type_traits<T>::conversion_type conversion_type;

    property_value() : m_oValue() {}

    property_value(const T& oValue) : m_oValue(oValue) {}

    property_value(const property_value& oOther) = default;
    property_value(property_value&& oOther) = default;
    property_value& operator=(const property_value& oOther) = default;
    property_value& operator=(property_value&& oOther) = default;

    ~property_value() override = default;

    property_value& operator=(const T& oValue)
    {
        m_oValue = oValue;
        return *this;
    }

    const T& GetValue() const { return m_oValue; }

    tResult FromRaw(const IRawMemory& oRawValue) override
    {
        return conversion_type::FromRaw(oRawValue, &m_oValue, sizeof(T));
    }

    tResult ToRaw(IRawMemory&& oRawValue) const override
    {
        return conversion_type::ToRaw(&m_oValue, sizeof(T), oRawValue);
    }

    tResult GetType(IString&& strType) const override
    {
        return strType.Set(property_type_traits<T>::name);
    }

    tResult Set(const IPropertyValue& oValue) override
    {
        using dava::kiwi::detail::annotate_result;
        using dava::kiwi::detail::current_exception_to_result;

        vexo_util::cString strSourceType;
        try
        {
            if (oValue.GetType(vexo_string<vexo_util::cString>(&strSourceType)).IsFailed())
            {
                return ERR_INVALID_TYPE;
            }
        }
        catch (...)
        {
            // Not even a source that throws here may throw across the border.
            return current_exception_to_result(__FILE__, __LINE__, "Set");
        }
        vexo_util::cString strOwnType;
        GetType(vexo_string<vexo_util::cString>(&strOwnType));

        tResult oResult;
        try
        {
            // Asked for every source, also where the bytes go unused.
            vexo_util::cMemoryBlock oRaw;
            oResult = oValue.ToRaw(vexo_memory<vexo_util::cMemoryBlock>(&oRaw));
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "Set", "");
            }
            if (strSourceType == strOwnType)
            {
                if (oRaw.GetSize() != 0)
                {
                    oResult = FromRaw(vexo_memory<vexo_util::cMemoryBlock>(&oRaw));
                }
                else
                {
                    // Types without a raw form travel as text.
                    oResult = TakeText(oValue);
                }
            }
            else if (strSourceType == property_type_traits<vexo_util::cString>::name)
            {
                oResult = TakeText(oValue);
            }
            else
            {
                oResult = conversion_type::Convert(oValue, m_oValue);
            }
        }
        catch (...)
        {
            return current_exception_to_result(__FILE__, __LINE__, "Set");
        }
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "Set", "");
        }
        return ERR_NOERROR;
    }

    /// Parse failures come back as results, also those that the policy
    /// throws ("stoll", "stoull"): nothing may be thrown across the border.
    tResult FromString(const IString& strValue) override
    {
        try
        {
            const vexo_util::cString strText(strValue.Get());
            return conversion_type::FromString(strText, m_oValue);
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                   "FromString");
        }
    }

    tResult ToString(IString&& strValue) const override
    {
        using dava::kiwi::detail::annotate_result;
        using dava::kiwi::detail::current_exception_to_result;

        try
        {
            vexo_util::cString strText;
            tResult oResult = conversion_type::ToString(m_oValue, strText);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "ToString", "");
            }
            oResult = strValue.Set(strText.GetPtr());
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "ToString", "");
            }
        }
        catch (...)
        {
            return current_exception_to_result(__FILE__, __LINE__, "ToString");
        }
        return ERR_NOERROR;
    }

private:
    // The source's text, parsed by the policy; the caller's guard catches
    // what the parser throws.
    tResult TakeText(const IPropertyValue& oValue)
    {
        vexo_util::cString strText;
        tResult oResult = oValue.ToString(vexo_string<vexo_util::cString>(&strText));
        if (oResult.IsFailed())
        {
            return oResult;
        }
        return conversion_type::FromString(strText, m_oValue);
    }

    T m_oValue;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_VALUE_H
