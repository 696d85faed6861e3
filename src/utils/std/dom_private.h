// Helpers shared by the sources of the XML document model.
#ifndef VEXO_UTIL_STD_DOM_PRIVATE_H
#define VEXO_UTIL_STD_DOM_PRIVATE_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <string>

#define VEXO_DOM_STRINGIFY_IMPL(x) #x
#define VEXO_DOM_STRINGIFY(x) VEXO_DOM_STRINGIFY_IMPL(x)
/// Source location of a log entry: file path and line in parentheses.
#define VEXO_DOM_SOURCE __FILE__ "(" VEXO_DOM_STRINGIFY(__LINE__) ")"

namespace vexo_util
{
namespace detail
{

/// Writer flag: indent and end lines.
constexpr tUInt32 DOM_WRITE_INDENT = 0x1;

/// Attribute of the elements copied in from an include file: the source
/// text of the include element.
constexpr const tChar* DOM_INCLUDE_MARK = "xml_include";

/// Appends @p szLength characters of @p pText with the five entities
/// escaped.
tVoid DOMEscapeAppend(std::string& strOut, const tChar* pText, tSize szLength);

/// Appends @p szLength characters of @p pText with complete predefined
/// entities decoded; anything else after '&' stays as it is. Reads no
/// character beyond @p szLength.
tVoid DOMDecodeAppend(std::string& strOut, const tChar* pText, tSize szLength);

/// The whole of @p strText as a cString (the reader's texts hold no zero byte).
inline cString DOMToString(const std::string& strText)
{
    return cString(strText.c_str(), strText.size());
}

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_STD_DOM_PRIVATE_H
