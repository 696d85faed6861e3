#include <vexo_ddl/ddlrepresentation/ddlbyteorder.h>

namespace vexo_ddl
{

cString cDDLByteorder::ToString(eByteorder eOrder)
{
    switch (eOrder)
    {
    case e_le:
        return "LE";
    case e_be:
        return "BE";
    default:
        return cString();
    }
}

cDDLByteorder::eByteorder cDDLByteorder::FromString(const cString& strOrder)
{
    if (strOrder == "LE")
    {
        return e_le;
    }
    if (strOrder == "BE" || strOrder == "Motorola")
    {
        return e_be;
    }
    // "Intel" and every unknown text, the empty one included.
    return e_le;
}

} // namespace vexo_ddl
