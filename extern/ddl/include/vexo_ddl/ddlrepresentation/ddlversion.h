// The DDL language versions: texts, numbers and enumeration values of one
// table of eleven entries. Lookups stop at the first match; texts match
// exactly, numbers by exact floating-point equality.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLVERSION_H
#define VEXO_DDL_DDLREPRESENTATION_DDLVERSION_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_util
{
class cDOM;
} // namespace vexo_util

namespace vexo_ddl
{

enum tDDLVersion
{
    DDL_VERSION_1_0 = 1,
    DDL_VERSION_1_01 = 2,
    DDL_VERSION_1_02 = 3,
    DDL_VERSION_2_0 = 4,
    DDL_VERSION_3_0 = 5,
    DDL_VERSION_4_0 = 6
};

class cDDLVersionHelper
{
public:
    /// 4.0.
    static tFloat64 GetDefaultVersion();
    static tBool IsKnownVersionString(const cString& strVersion);
    static tBool IsKnownVersionFloat(tFloat64 fVersion);
    /// -1.0 for an unknown text.
    static tFloat64 GetVersionStringAsFloat(const cString& strVersion);
    /// DDL_VERSION_4_0 for an unknown text.
    static tDDLVersion GetVersionStringAsEnum(const cString& strVersion);
    /// DDL_VERSION_4_0 for an unknown number.
    static tDDLVersion GetVersionFloatAsEnum(tFloat64 fVersion);
    /// The first text of the number ("1.00" for 1.0, "1.0+" for 1.01); empty
    /// for an unknown number.
    static cString GetVersionFloatAsString(tFloat64 fVersion);
    /// -1.0 for a value outside the enumeration.
    static tFloat64 GetVersionEnumAsFloat(tInt nVersion);
    /// "1.0, 1.0+, 1.02, 2.0, 3.0, and 4.0".
    static cString GetKnownVersionsString();
    /**
     * Checks "header/language_version" of a parsed document; a missing node
     * or an empty text (after trimming) passes.
     * @retval ERR_INVALID_VERSION a text that is not in the table
     */
    static tResult CheckForSupportedVersion(vexo_util::cDOM& oDom);
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLVERSION_H
