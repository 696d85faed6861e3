// Alignment in bytes and its DDL text.
#ifndef DDL_DDLREPRESENTATION_DDLALIGNMENT_H
#define DDL_DDLREPRESENTATION_DDLALIGNMENT_H

#include <string>

namespace ddl
{

class DDLAlignment
{
public:
    enum AlignmentType
    {
        e1 = 1,
        e2 = 2,
        e4 = 4,
        e8 = 8,
        e16 = 16,
        e32 = 32,
        e64 = 64,
        e_invalid = 255
    };

    /// Zero and negative numbers give 1, a power of two up to 64 itself,
    /// anything else (no number included) e_invalid.
    static AlignmentType fromString(const std::string& text);
    /// The empty text for e_invalid, else the decimal number.
    static std::string toString(AlignmentType alignment);
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLALIGNMENT_H
