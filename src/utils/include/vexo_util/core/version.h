// Four-part version numbers (major.minor.patch.tweak) with their dotted text
// form and equality. Versions have no order.
#ifndef VEXO_UTIL_CORE_VERSION_H
#define VEXO_UTIL_CORE_VERSION_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// The four numbers as stored and passed around.
struct tVersion
{
    typedef tUInt32 value_type;
    value_type m_ui32MajorVersion;
    tUInt32 m_ui32MinorVersion;
    tUInt32 m_ui32PatchVersion;
    tUInt32 m_ui32TweakVersion;
};

class cVersion
{
public:
    cVersion(tVersion i_sVersion = tVersion());

    cVersion& SetMajor(tUInt32 i_ui32Major);
    cVersion& SetMinor(tUInt32 i_ui32Minor);
    cVersion& SetPatch(tUInt32 i_ui32Patch);
    cVersion& SetTweak(tUInt32 i_ui32Tweak);

    tUInt32 GetMajor() const;
    tUInt32 GetMinor() const;
    tUInt32 GetPatch() const;
    tUInt32 GetTweak() const;

    const tVersion& GetVersion() const;

    /// Always all four numbers: "major.minor.patch.tweak".
    cString ToString() const;
    /**
     * Reads up to four integer pieces separated by "."; missing trailing
     * numbers become 0 and the empty text gives 0.0.0.0.
     * @return ERR_UNKNOWN_FORMAT for more than four pieces or a piece that is
     *         not an integer; the version is then unchanged
     */
    tResult FromString(const cString& i_strVersion);

private:
    tVersion m_sVersion;
};

tBool operator==(const cVersion& i_oLHS, const cVersion& i_oRHS);
tBool operator!=(const cVersion& i_oLHS, const cVersion& i_oRHS);

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_VERSION_H
