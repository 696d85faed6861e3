/*
 * Holds one string value fixed at construction, with null stored as the empty string.
 */
#include <vexorecorder/internal_string.h>

namespace vexo
{
namespace recorder
{

cInternalString::cInternalString(const tChar* strValue)
    : m_strValue(strValue != nullptr ? strValue : "")
{
}

const tChar* cInternalString::GetValue() const
{
    return m_strValue.GetPtr();
}

} // namespace recorder
} // namespace vexo
