/*
 * Converts versions to and from text and checks them against the supported range.
 */
#include <ddl/ddlrepresentation/ddlversion.h>

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>

#include <vector>

namespace ddl
{

std::string DDLVersion::toString() const
{
    if (*this == ddl_version_11)
    {
        return "1.0+";
    }
    // The minor is padded to two digits, so major 3 with minor 1 gives "3.01".
    return ku_util::strings::format("%u.%02u", _major, _minor);
}

DDLVersion DDLVersion::fromString(const std::string& text)
{
    if (text.empty())
    {
        return ddl_version_invalid;
    }
    const std::vector<std::string> pieces = ku_util::strings::split(text, ".");
    if (pieces.empty() || !ku_util::strings::isUInt32(pieces[0]))
    {
        return ddl_version_invalid;
    }
    const uint32_t major = ku_util::strings::toUInt32(pieces[0]);
    uint32_t minor = 0;
    if (pieces.size() == 2)
    {
        // The plus spelling maps to minor 1, so "1.0+" becomes major 1, minor 1.
        if (pieces[1] == "0+" || pieces[1] == "00+")
        {
            minor = 1;
        }
        else if (ku_util::strings::isUInt32(pieces[1]))
        {
            minor = ku_util::strings::toUInt32(pieces[1]);
        }
    }
    // Without a usable minor it stays 0: "2" and "2.x" both give 2.0.
    return DDLVersion(major, minor);
}

bool DDLVersion::isValidVersion() const
{
    // Both bounds are inclusive.
    return !(*this < ddl_version_10) && !(*this > ddl_version_current);
}

} // namespace ddl
