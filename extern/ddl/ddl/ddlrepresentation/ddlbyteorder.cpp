/*
 * Converts byte orders to and from text; "BE" and "Motorola", matched with case, give big endian,
 * other text little endian.
 */
#include <ddl/ddlrepresentation/ddlbyteorder.h>

namespace ddl
{

DDLByteorder::Byteorder DDLByteorder::fromString(const std::string& text)
{
    if (text == "BE" || text == "Motorola")
    {
        return e_be;
    }
    return e_le;
}

std::string DDLByteorder::toString(Byteorder byteorder)
{
    switch (byteorder)
    {
    case e_le:
        return "LE";
    case e_be:
        return "BE";
    }
    return std::string();
}

} // namespace ddl
