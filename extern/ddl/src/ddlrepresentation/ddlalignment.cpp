#include <vexo_ddl/ddlrepresentation/ddlalignment.h>

#include <vexo_util/core/string_compat.h>

#include <cstdlib>

namespace vexo_ddl
{

cString cDDLAlignment::ToString(eDDLAlignment eAlignment)
{
    if (eAlignment == eNoAlignment)
    {
        return cString();
    }
    return KU_UTILS_COMPAT::cString::FromType(eAlignment);
}

cDDLAlignment::eDDLAlignment cDDLAlignment::FromString(const cString& strAlignment)
{
    if (!strAlignment.IsInteger())
    {
        return eNoAlignment;
    }
    // The integer syntax of the format (automatic base), read in 64 bits so
    // that a large number does not wrap onto a valid alignment.
    const long long nAlignment = std::strtoll(strAlignment.GetPtr(), nullptr, 0);
    if (nAlignment <= 0)
    {
        return e1;
    }
    switch (nAlignment)
    {
    case e1:
    case e2:
    case e4:
    case e8:
    case e16:
    case e32:
    case e64:
        return static_cast<eDDLAlignment>(nAlignment);
    default:
        return eNoAlignment;
    }
}

} // namespace vexo_ddl
