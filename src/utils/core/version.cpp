/*
 * Holds a four-part version number and converts it to and from dotted text. The setters return the
 * object itself, so calls can be chained, and the comparison operators work on the struct that
 * GetVersion hands out.
 */
#include <vexo_util/core/version.h>

#include <vexo_util/core/string_list.h>
#include <vexo_util/core/string_util.h>

#include <cstring>

namespace vexo_util
{

cVersion::cVersion(tVersion i_sVersion) : m_sVersion(i_sVersion)
{
}

cVersion& cVersion::SetMajor(tUInt32 i_ui32Major)
{
    m_sVersion.m_ui32MajorVersion = i_ui32Major;
    return *this;
}

cVersion& cVersion::SetMinor(tUInt32 i_ui32Minor)
{
    m_sVersion.m_ui32MinorVersion = i_ui32Minor;
    return *this;
}

cVersion& cVersion::SetPatch(tUInt32 i_ui32Patch)
{
    m_sVersion.m_ui32PatchVersion = i_ui32Patch;
    return *this;
}

cVersion& cVersion::SetTweak(tUInt32 i_ui32Tweak)
{
    m_sVersion.m_ui32TweakVersion = i_ui32Tweak;
    return *this;
}

tUInt32 cVersion::GetMajor() const
{
    return m_sVersion.m_ui32MajorVersion;
}

tUInt32 cVersion::GetMinor() const
{
    return m_sVersion.m_ui32MinorVersion;
}

tUInt32 cVersion::GetPatch() const
{
    return m_sVersion.m_ui32PatchVersion;
}

tUInt32 cVersion::GetTweak() const
{
    return m_sVersion.m_ui32TweakVersion;
}

const tVersion& cVersion::GetVersion() const
{
    return m_sVersion;
}

cString cVersion::ToString() const
{
    return cString::Format("%u.%u.%u.%u",
                           m_sVersion.m_ui32MajorVersion,
                           m_sVersion.m_ui32MinorVersion,
                           m_sVersion.m_ui32PatchVersion,
                           m_sVersion.m_ui32TweakVersion);
}

// Parses into a local struct that replaces the member only once the whole text has passed, so a
// failed call leaves the old version in place.
tResult cVersion::FromString(const cString& i_strVersion)
{
    cStringList lstPieces;
    i_strVersion.Split(lstPieces, cString("."));
    // A fifth piece would index past the end of aNumbers below.
    if (lstPieces.GetItemCount() > 4)
    {
        return ERR_UNKNOWN_FORMAT;
    }

    // Fewer than four pieces are accepted: "1.2" sets major and minor, while patch and tweak keep
    // their value-initialised numbers.
    tVersion sVersion = tVersion();
    tUInt32* aNumbers[] = {&sVersion.m_ui32MajorVersion,
                           &sVersion.m_ui32MinorVersion,
                           &sVersion.m_ui32PatchVersion,
                           &sVersion.m_ui32TweakVersion};
    tBool bValid = true;
    for (tSize nPiece = 0; nPiece < lstPieces.GetItemCount(); ++nPiece)
    {
        const cString& strPiece = lstPieces[nPiece];
        // One bad piece keeps the flag false, whatever the later pieces hold.
        bValid = cStringUtil::IsInteger(strPiece.GetPtr(), strPiece.GetLength()) && bValid;
        cStringUtil::ToType(strPiece.GetPtr(), *aNumbers[nPiece]);
    }
    if (!bValid)
    {
        return ERR_UNKNOWN_FORMAT;
    }
    m_sVersion = sVersion;
    return ERR_NOERROR;
}

tBool operator==(const cVersion& i_oLHS, const cVersion& i_oRHS)
{
    // Compares the raw bytes of both structs, so a member added to tVersion takes part without a
    // change here.
    return std::memcmp(&i_oLHS.GetVersion(), &i_oRHS.GetVersion(), sizeof(tVersion)) == 0;
}

tBool operator!=(const cVersion& i_oLHS, const cVersion& i_oRHS)
{
    return !(i_oLHS == i_oRHS);
}

} // namespace vexo_util
