// Byte orders of DDL elements and their text.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLBYTEORDER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLBYTEORDER_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{

class cDDLByteorder
{
public:
    enum eByteorder
    {
        e_le = 1,
        e_be = 2
    };

    /// "LE", "BE", or the empty text for any other value.
    static cString ToString(eByteorder eOrder);
    /// "LE" and "Intel" give e_le, "BE" and "Motorola" e_be (case-sensitive);
    /// every other text, the empty one included, gives e_le.
    static eByteorder FromString(const cString& strOrder);
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLBYTEORDER_H
