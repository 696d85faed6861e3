/*
 * Converts alignments between text and enumerators whose numeric value is the alignment itself;
 * e_invalid stands for unusable text and is written as an empty string.
 */
#include <ddl/ddlrepresentation/ddlalignment.h>

#include <ku_util/strings/strings_convert.h>

#include <cstdint>

namespace ddl
{

DDLAlignment::AlignmentType DDLAlignment::fromString(const std::string& text)
{
    int32_t value = 0;
    if (!ku_util::strings::toInt32(text, value))
    {
        return e_invalid;
    }
    // Zero and negative numbers count as e1, not as invalid: "0" and "-4" both give e1.
    if (value <= 0)
    {
        return e1;
    }
    switch (value)
    {
    case e1:
    case e2:
    case e4:
    case e8:
    case e16:
    case e32:
    case e64:
        return static_cast<AlignmentType>(value);
    default:
        return e_invalid;
    }
}

std::string DDLAlignment::toString(AlignmentType alignment)
{
    if (alignment == e_invalid)
    {
        return std::string();
    }
    return ku_util::strings::toString(static_cast<int32_t>(alignment));
}

} // namespace ddl
