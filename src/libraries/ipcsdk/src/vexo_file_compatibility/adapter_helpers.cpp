/*
 * Bridges between the property and value interfaces of the streaming side and the strings,
 * callbacks and 64-bit words that vexo_file works with. Small wrappers stand in for string, raw
 * memory and map value arguments, so data is passed on during the call. The property visitor uses
 * the string wrapper to read a property, reports it to the callback and then descends into its
 * sub-properties with a longer prefix.
 */
#include <vexoipcsdk/vexo_file_compatibility/adapter_helpers.h>

#include "compatibility_source.h"

#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <array>
#include <utility>

namespace vexo
{
namespace vexo_file_compatibility
{

namespace
{

using base::ant::IHashValueMapValue;

// Pairs the type of the map value with the number of bytes it takes from the 64-bit word.
struct tTypeEntry
{
    IHashValueMapValue::tType eType;
    tSize szBytes;
};

// Indexed by vexo_file::DataType.
constexpr std::array<tTypeEntry, 10> s_oTypeMap = {{{IHashValueMapValue::HVT_UInt8, 1},
                                                    {IHashValueMapValue::HVT_Int8, 1},
                                                    {IHashValueMapValue::HVT_UInt16, 2},
                                                    {IHashValueMapValue::HVT_Int16, 2},
                                                    {IHashValueMapValue::HVT_UInt32, 4},
                                                    {IHashValueMapValue::HVT_Int32, 4},
                                                    {IHashValueMapValue::HVT_UInt64, 8},
                                                    {IHashValueMapValue::HVT_Int64, 8},
                                                    {IHashValueMapValue::HVT_Float32, 4},
                                                    {IHashValueMapValue::HVT_Float64, 8}}};

// Returns null for a type beyond the table, which callers must check. Index 8, for instance, gives
// HVT_Float32 with 4 bytes, while 10 gives null.
const tTypeEntry* find_type(vexo_file::DataType eType)
{
    const auto nIndex = static_cast<tSize>(eType);
    return nIndex < s_oTypeMap.size() ? &s_oTypeMap[nIndex] : nullptr;
}

// The lines the visitor's results name, one per step.
constexpr tInt32 s_nNameLine = 259;
constexpr tInt32 s_nValueLine = 261;
constexpr tInt32 s_nTypeLine = 263;

tResult annotated(const tResult& oResult, tInt32 nLine)
{
    return dava::kiwi::detail::annotate_result(oResult, detail::s_strSource, nLine, "SetProperty",
                                               "");
}

} // namespace

tResult std_string_intf::Set(const tChar* i_strValue)
{
    try
    {
        // A null text is stored as an empty string. The assignment may allocate, so an exception
        // is turned into a result here.
        m_strTarget.assign(i_strValue != nullptr ? i_strValue : "");
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(detail::s_strSource, __LINE__,
                                                               "Set");
    }
    return ERR_NOERROR;
}

const tChar* std_string_intf::Get() const
{
    return m_strTarget.c_str();
}

tSize std_string_intf::GetLength() const
{
    return m_strTarget.size();
}

// Hands the memory straight to the callback, together with the layout version given at
// construction. Nothing is kept, which is why GetSize returns 0 and Get returns null.
tResult cRawMemoryWrapper::Set(const tVoid* i_pvData, tSize i_nSize)
{
    m_fnCallback(i_pvData, i_nSize, m_ui8Version);
    return ERR_NOERROR;
}

tSize cRawMemoryWrapper::GetSize() const
{
    return 0;
}

const tVoid* cRawMemoryWrapper::Get() const
{
    return nullptr;
}

// The wrapper only gives out the value it was constructed with; both ways of changing it, this one
// and Set, are refused.
tResult cInfoValueWrapper::FromRaw(const base::ant::IRawMemory&)
{
    return ERR_NOT_SUPPORTED;
}

// Passes as many bytes of the word as the type is wide. For a 2-byte type and the word 0x1234
// these are 0x34 and 0x12. A type without a table entry fails before the target is touched.
tResult cInfoValueWrapper::ToRaw(base::ant::IRawMemory&& o_oRawValue) const
{
    const tTypeEntry* pEntry = find_type(m_eDataType);
    if (pEntry == nullptr)
    {
        return ERR_INVALID_TYPE;
    }
    // The low-order bytes of the word on this little-endian host.
    return o_oRawValue.Set(&m_ui64Value, pEntry->szBytes);
}

base::ant::IHashValueMapValue::tType cInfoValueWrapper::GetType() const
{
    const tTypeEntry* pEntry = find_type(m_eDataType);
    return pEntry != nullptr ? pEntry->eType : HVT_Invalid;
}

tResult cInfoValueWrapper::Set(const base::ant::IHashValueMapValue&)
{
    return ERR_NOT_SUPPORTED;
}

cPropertyVisitor::cPropertyVisitor(
    const vexo_file::PropertyStreamType::PropertyCallback& i_fnCallback, std::string i_strPrefix)
    : m_fnCallback(i_fnCallback), m_strPrefix(std::move(i_strPrefix))
{
}

cPropertyVisitor::~cPropertyVisitor() = default;

// Reports one property and then everything below it, parents first. With an empty prefix, a
// property "a" with a sub-property "b" leads to callbacks for "a" and "a/b". A name, value or type
// that cannot be read ends the visit before the callback is called.
tResult cPropertyVisitor::SetProperty(const base::ant::IProperty& i_oProperty)
{
    std::string strName;
    std::string strValue;
    std::string strType;
    try
    {
        tResult oResult = i_oProperty.GetName(std_string_intf(strName));
        if (oResult.IsFailed())
        {
            return annotated(oResult, s_nNameLine);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(detail::s_strSource, s_nNameLine,
                                                               "SetProperty");
    }
    try
    {
        const base::ant::IPropertyValue* pValue = i_oProperty.GetValue();
        if (pValue == nullptr)
        {
            // A property without a value object is a failure, not an empty value.
            return annotated(ERR_POINTER, s_nValueLine);
        }
        tResult oResult = pValue->ToString(std_string_intf(strValue));
        if (oResult.IsFailed())
        {
            return annotated(oResult, s_nValueLine);
        }
        oResult = pValue->GetType(std_string_intf(strType));
        if (oResult.IsFailed())
        {
            return annotated(oResult, s_nTypeLine);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(detail::s_strSource, s_nValueLine,
                                                               "SetProperty");
    }
    const std::string strPath = m_strPrefix + strName;
    // The callback runs outside the try blocks, so what it throws reaches the caller. The three
    // pointers refer to local strings and are valid only during the call.
    m_fnCallback(strPath.c_str(), strType.c_str(), strValue.c_str());

    dava::ant::object_ptr<const base::ant::IProperties> pSubProperties;
    // Having no sub-properties is no error; the visit simply ends here.
    if (i_oProperty.GetProperties(pSubProperties).IsOk() && pSubProperties)
    {
        cPropertyVisitor oSubVisitor(m_fnCallback, strPath + "/");
        pSubProperties->Get(oSubVisitor);
    }
    return ERR_NOERROR;
}

} // namespace vexo_file_compatibility
} // namespace vexo
