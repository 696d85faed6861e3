// Byte order of a struct element and its DDL text.
#ifndef DDL_DDLREPRESENTATION_DDLBYTEORDER_H
#define DDL_DDLREPRESENTATION_DDLBYTEORDER_H

#include <string>

namespace ddl
{

class DDLByteorder
{
public:
    enum Byteorder
    {
        e_le = 1,
        e_be = 2
    };

    /// "BE" and "Motorola" are big endian; every other text (case matters)
    /// is little endian.
    static Byteorder fromString(const std::string& text);
    /// "LE", "BE", or the empty text for any other value.
    static std::string toString(Byteorder byteorder);
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLBYTEORDER_H
