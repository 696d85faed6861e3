/*
 * Converts DDL versions between text, number and enum value by searching one table, and checks the
 * version stated in a DOM. The searches return the first match, so the table's order is part of
 * the behavior.
 */
#include <vexo_ddl/ddlrepresentation/ddlversion.h>

#include <vexo_util/std/dom.h>

namespace vexo_ddl
{

namespace
{

struct tVersionEntry
{
    const tChar* strText;
    tFloat64 fNumber;
    tDDLVersion eVersion;
};

constexpr tVersionEntry s_aVersions[] = {
    {"1.00", 1.0, DDL_VERSION_1_0},  {"1.0", 1.0, DDL_VERSION_1_0},   {"1.0+", 1.01, DDL_VERSION_1_01},
    {"1.01", 1.01, DDL_VERSION_1_01}, {"1.02", 1.02, DDL_VERSION_1_02}, {"2.00", 2.0, DDL_VERSION_2_0},
    {"2.0", 2.0, DDL_VERSION_2_0},   {"3.00", 3.0, DDL_VERSION_3_0},   {"3.0", 3.0, DDL_VERSION_3_0},
    {"4.00", 4.0, DDL_VERSION_4_0},  {"4.0", 4.0, DDL_VERSION_4_0},
};

const tVersionEntry* FindText(const cString& strVersion)
{
    for (const tVersionEntry& oEntry : s_aVersions)
    {
        if (strVersion == oEntry.strText)
        {
            return &oEntry;
        }
    }
    return nullptr;
}

const tVersionEntry* FindNumber(tFloat64 fVersion)
{
    for (const tVersionEntry& oEntry : s_aVersions)
    {
        // Exact comparison works for numbers that come from the same literals; a calculated value
        // that is slightly off is not found.
        if (oEntry.fNumber == fVersion)
        {
            return &oEntry;
        }
    }
    return nullptr;
}

} // namespace

tFloat64 cDDLVersionHelper::GetDefaultVersion()
{
    // Eleven rows give index 10, the "4.0" row.
    return s_aVersions[sizeof(s_aVersions) / sizeof(s_aVersions[0]) - 1].fNumber;
}

tBool cDDLVersionHelper::IsKnownVersionString(const cString& strVersion)
{
    return FindText(strVersion) != nullptr;
}

tBool cDDLVersionHelper::IsKnownVersionFloat(tFloat64 fVersion)
{
    return FindNumber(fVersion) != nullptr;
}

tFloat64 cDDLVersionHelper::GetVersionStringAsFloat(const cString& strVersion)
{
    const tVersionEntry* pEntry = FindText(strVersion);
    return pEntry != nullptr ? pEntry->fNumber : -1.0;
}

// Unknown text maps to the 4.0 value, so the result does not reveal whether the text was known;
// IsKnownVersionString does.
tDDLVersion cDDLVersionHelper::GetVersionStringAsEnum(const cString& strVersion)
{
    const tVersionEntry* pEntry = FindText(strVersion);
    return pEntry != nullptr ? pEntry->eVersion : DDL_VERSION_4_0;
}

tDDLVersion cDDLVersionHelper::GetVersionFloatAsEnum(tFloat64 fVersion)
{
    const tVersionEntry* pEntry = FindNumber(fVersion);
    return pEntry != nullptr ? pEntry->eVersion : DDL_VERSION_4_0;
}

cString cDDLVersionHelper::GetVersionFloatAsString(tFloat64 fVersion)
{
    const tVersionEntry* pEntry = FindNumber(fVersion);
    return pEntry != nullptr ? cString(pEntry->strText) : cString();
}

tFloat64 cDDLVersionHelper::GetVersionEnumAsFloat(tInt nVersion)
{
    for (const tVersionEntry& oEntry : s_aVersions)
    {
        if (oEntry.eVersion == nVersion)
        {
            return oEntry.fNumber;
        }
    }
    return -1.0;
}

cString cDDLVersionHelper::GetKnownVersionsString()
{
    // Written by hand, so it must be updated together with the table.
    return "1.0, 1.0+, 1.02, 2.0, 3.0, and 4.0";
}

// Rejects just a version text that is present and unknown, such as "2.5". A missing or empty entry
// passes.
tResult cDDLVersionHelper::CheckForSupportedVersion(vexo_util::cDOM& oDom)
{
    vexo_util::cDOMElement* poVersion = nullptr;
    if (oDom.FindNode("header/language_version", poVersion).IsFailed() || poVersion == nullptr)
    {
        return ERR_NOERROR;
    }
    cString strVersion = poVersion->GetData();
    strVersion.Trim();
    if (strVersion.IsEmpty() || IsKnownVersionString(strVersion))
    {
        return ERR_NOERROR;
    }
    return ERR_INVALID_VERSION;
}

} // namespace vexo_ddl
