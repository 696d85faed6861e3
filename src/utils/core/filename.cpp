/*
 * Treats a path as plain text: takes it apart, joins it, and turns it into relative, absolute or
 * cleaned form. A cFilename is a cString with path rules; the editing methods change the object
 * and return it for chaining, while the getters and Create methods return new values.
 * FindLastSlash decides where directory and name part, and CreateAbsolutePath goes through
 * AppendPath and CleanPath into ResolveParents. Apart from asking for the working directory
 * nothing here consults the disk, so links are not followed and ".." is resolved by text alone.
 */
#include <vexo_util/core/filename.h>

#include <unistd.h>

#include <vector>

namespace vexo_util
{

namespace
{

constexpr tSize s_nNotFound = cStringUtil::InvalidPos;

// Position of the last slash or backslash, or InvalidPos.
tSize FindLastSlash(const cString& strText)
{
    const tChar* pText = strText.GetPtr();
    // nPos stays one ahead of the character tested, so the loop can end at 0 without an index
    // below zero. For "/a/b" it starts at 4, stops at 3 and returns 2.
    for (tSize nPos = strText.GetLength(); nPos > 0; --nPos)
    {
        if (cFilename::IsSlash(pText[nPos - 1]))
        {
            return nPos - 1;
        }
    }
    return s_nNotFound;
}

// Tells a dot in the name from one in a directory: the extension methods pass the text behind the
// last dot, and in "/x.d/file" that is "d/file", so the file has no extension.
tBool HasSlash(const tChar* pText)
{
    for (; *pText != '\0'; ++pText)
    {
        if (cFilename::IsSlash(*pText))
        {
            return true;
        }
    }
    return false;
}

// The working directory with a trailing slash, or the empty name.
cFilename GetWorkingDirectory()
{
    tChar aBuffer[1024];
    if (::getcwd(aBuffer, sizeof(aBuffer)) == nullptr)
    {
        return cFilename();
    }
    cFilename strDirectory(aBuffer);
    strDirectory.AppendTrailingSlash();
    return strDirectory;
}

// Resolves ".." components of an absolute text with single slashes only.
// Each one drops the component before it; at the root there is none to drop.
cString ResolveParents(const cString& strPath)
{
    const tChar* pText = strPath.GetPtr();
    const tSize nLen = strPath.GetLength();
    // (start, length) of every component kept; the text begins with '/'.
    std::vector<std::pair<tSize, tSize>> vecKept;
    tSize nStart = 1;
    // For "/a/b/../c" the pieces a and b are kept, ".." drops b, and c follows, which gives
    // "/a/c". The bound includes nLen so that a text ending in '/' yields one more, empty piece.
    while (nStart <= nLen)
    {
        tSize nEnd = nStart;
        while (nEnd < nLen && pText[nEnd] != '/')
        {
            ++nEnd;
        }
        const tSize nCount = nEnd - nStart;
        if (nCount == 2 && pText[nStart] == '.' && pText[nStart + 1] == '.')
        {
            if (!vecKept.empty())
            {
                vecKept.pop_back();
            }
        }
        else if (nCount > 0 || nEnd == nLen)
        {
            // The empty piece behind a final slash keeps that slash.
            vecKept.emplace_back(nStart, nCount);
        }
        nStart = nEnd + 1;
    }
    cString strResult;
    for (const auto& oPart : vecKept)
    {
        strResult.Append('/');
        strResult.Append(cString(pText + oPart.first, oPart.second));
    }
    // Nothing is kept when the components cancel out, as in "/a/..", and the result must still be
    // absolute.
    if (strResult.IsEmpty())
    {
        strResult = "/";
    }
    return strResult;
}

} // namespace

// Constructed during static initialisation, so initialisers in other translation units cannot
// count on it being ready.
const cFilename cFilename::Empty;

cFilename::cFilename() {}

cFilename::cFilename(const cFilename& strFilename) : cString(strFilename) {}

cFilename::cFilename(cFilename&& strFilename) : cString(strFilename) {}

cFilename::cFilename(const cString& strFilename) : cString(strFilename) {}

cFilename::cFilename(const tChar* strFilename) : cString(strFilename) {}

cFilename::cFilename(tChar cChar) : cString(cChar) {}

cFilename::~cFilename() {}

cFilename& cFilename::operator=(const cFilename& strFilename)
{
    if (this != &strFilename)
    {
        Set(strFilename);
    }
    return *this;
}

cFilename& cFilename::operator=(cFilename&& strFilename)
{
    if (this != &strFilename)
    {
        Set(strFilename);
    }
    return *this;
}

cFilename& cFilename::operator=(tChar cChar)
{
    Clear();
    Append(cChar);
    return *this;
}

cFilename& cFilename::operator=(const tChar* strFilename)
{
    // A null pointer empties the name instead of being passed on to Set.
    if (strFilename == nullptr)
    {
        Clear();
    }
    else
    {
        Set(strFilename);
    }
    return *this;
}

cFilename& cFilename::operator=(const cString& strFilename)
{
    Set(strFilename);
    return *this;
}

cFilename cFilename::GetRoot() const
{
    return IsEmpty() ? Empty : cFilename(NATIVE_SLASH);
}

cFilename cFilename::GetPath() const
{
    const tSize nPos = FindLastSlash(*this);
    // The root needs its own case: cutting "/a" before its slash would leave nothing, and an
    // absolute name would lose its directory.
    if (nPos == 0)
    {
        return cFilename(NATIVE_SLASH);
    }
    if (nPos != s_nNotFound)
    {
        // The slash itself is cut off, so "/a/b" gives "/a" and "/a/b/" gives "/a/b".
        return cFilename(Left(nPos));
    }
    // A bare ".." is a directory although it has no slash; other names without one give the empty
    // name.
    if (IsEqual(".."))
    {
        return cFilename("..");
    }
    return Empty;
}

cString cFilename::GetName() const
{
    const tSize nPos = FindLastSlash(*this);
    if (nPos == s_nNotFound)
    {
        return *this;
    }
    return Mid(nPos + 1);
}

cString cFilename::GetNameWithoutExtension() const
{
    // Searching the name alone keeps dots in directories out. Only the last dot counts: "a.tar.gz"
    // gives "a.tar", and ".profile" gives the empty string.
    const cString strName = GetName();
    const tSize nDot = strName.RFind('.');
    if (nDot == s_nNotFound)
    {
        return strName;
    }
    return strName.Left(nDot);
}

cString cFilename::GetExtension() const
{
    const tSize nDot = RFind('.');
    if (nDot == s_nNotFound || HasSlash(GetPtr() + nDot + 1))
    {
        return cString();
    }
    return Mid(nDot + 1);
}

cString cFilename::GetDrive() const
{
    return IsEmpty() ? cString() : cString(NATIVE_SLASH);
}

tChar cFilename::GetDriveLetter() const
{
    // The empty name answers with the digit '0', not with a terminator, so a test against zero
    // does not detect it.
    return IsEmpty() ? '0' : NATIVE_SLASH;
}

tBool cFilename::IsAbsolute() const
{
    return IsSlash(GetPtr()[0]);
}

tBool cFilename::IsRelative() const
{
    // Not the opposite of IsAbsolute: the empty name and a name with a colon, such as "c:x", are
    // neither absolute nor relative.
    return IsNotEmpty() && !IsSlash(GetPtr()[0]) && Find(':') == s_nNotFound;
}

tVoid cFilename::SplitPath(cStringList& lstParts) const
{
    SplitToken(lstParts, "/\\");
}

// Skips the leading components both names share, writes one ".." for each base component left and
// appends the rest of this name. "/a/b/c" seen from "/a/d" becomes "../b/c". Components are
// compared as text, so a "." or ".." inside them is not resolved.
cFilename cFilename::CreateRelativePath(const cFilename& strBase) const
{
    if (&strBase == this || !strBase.IsAbsolute())
    {
        return *this;
    }

    const tChar* pThis = GetPtr();
    const tChar* pBase = strBase.GetPtr();
    const tSize nThisLen = GetLength();
    const tSize nBaseLen = strBase.GetLength();
    if (nThisLen > 0 && nBaseLen > 0 && pThis[0] == pBase[0] && pThis[0] == '/')
    {
        // The first directory must be shared, or no relative form is made.
        for (tSize nPos = 1; nPos < nThisLen - 1 && nPos < nBaseLen - 1; ++nPos)
        {
            // "/usr/x" against "/home/y" differs before the first inner slash and comes back
            // unchanged.
            if (pThis[nPos] != pBase[nPos])
            {
                return *this;
            }
            if (pThis[nPos] == '/')
            {
                break;
            }
        }
    }

    cFilename strThisNative(*this);
    cFilename strBaseNative(strBase);
    strThisNative.MakeNativeSlashes();
    strBaseNative.MakeNativeSlashes();
    cStringList lstThis;
    cStringList lstBase;
    strThisNative.Split(lstThis, NATIVE_SLASH);
    strBaseNative.Split(lstBase, NATIVE_SLASH);

    const tSize nThisCount = lstThis.GetItemCount();
    const tSize nBaseCount = lstBase.GetItemCount();
    tSize nEqual = 0;
    // Get supplies the empty string once this name has run out of components, so a longer base
    // ends the loop without an index check.
    while (nEqual < nBaseCount && lstBase[nEqual].IsEqual(lstThis.Get(nEqual, cString::Empty)))
    {
        ++nEqual;
    }

    cFilename strResult;
    if (nEqual == nBaseCount)
    {
        // The whole base matched: "/a/b" seen from "/a" becomes "./b", and equal names give ".".
        strResult = ".";
    }
    else
    {
        for (tSize nIdx = nEqual; nIdx < nBaseCount; ++nIdx)
        {
            if (nIdx > nEqual)
            {
                strResult.Append(NATIVE_SLASH);
            }
            strResult.Append("..");
        }
    }
    for (tSize nIdx = nEqual; nIdx < nThisCount; ++nIdx)
    {
        if (strResult.IsNotEmpty())
        {
            strResult.Append(NATIVE_SLASH);
        }
        strResult.Append(lstThis[nIdx]);
    }
    return strResult;
}

// Puts the base in front and cleans the result: "../x.txt" with base "/a/b" becomes
// "/a/b/../x.txt" and then "/a/x.txt".
cFilename cFilename::CreateAbsolutePath(const cFilename& strBase) const
{
    if (IsAbsolute() || &strBase == this)
    {
        return *this;
    }
    cFilename strDirectory(strBase);
    if (strBase.IsEmpty() || strBase.IsEqual(".") || strBase.IsEqual("./"))
    {
        strDirectory = GetWorkingDirectory();
    }
    if (strDirectory.IsRelative())
    {
        // The empty base makes the inner call start at the working directory, so a relative base
        // is completed before this name is added.
        strDirectory = strDirectory.CreateAbsolutePath(Empty);
    }
    strDirectory.AppendPath(*this);
    strDirectory.CleanPath();
    return strDirectory;
}

// The dot stays and only the text behind it is replaced, so "a.txt" with "md" becomes "a.md". Pass
// the extension without a dot, in the form GetExtension returns it.
cFilename& cFilename::SetExtension(const cString& strExtension)
{
    const tSize nDot = RFind('.');
    if (nDot == s_nNotFound || HasSlash(GetPtr() + nDot + 1))
    {
        Append('.');
    }
    else
    {
        Delete(nDot + 1);
    }
    Append(strExtension);
    return *this;
}

cFilename& cFilename::AppendTrailingSlash()
{
    const tSize nLen = GetLength();
    // An empty name becomes "/" here, which turns it into the root.
    if (nLen == 0 || !IsSlash(GetPtr()[nLen - 1]))
    {
        Append(NATIVE_SLASH);
    }
    return *this;
}

cFilename& cFilename::RemoveTrailingSlash()
{
    const tSize nLen = GetLength();
    // Takes off a single slash, so "a//" keeps one and "/" becomes empty.
    if (nLen > 0 && IsSlash(GetPtr()[nLen - 1]))
    {
        Delete(nLen - 1);
    }
    return *this;
}

cFilename& cFilename::MakeForwardSlashes()
{
    Replace(WINDOWS_SLASH, UNIX_SLASH);
    return *this;
}

cFilename& cFilename::MakeBackwardSlashes()
{
    Replace(UNIX_SLASH, WINDOWS_SLASH);
    return *this;
}

cFilename& cFilename::MakeNativeSlashes()
{
    return MakeForwardSlashes();
}

// Joins with one slash at the seam: "a/" and "/b" give "a/b". A right side that starts with a
// slash is still appended and does not replace the left one, unless the left one is empty.
cFilename& cFilename::AppendPath(const cFilename& strPath)
{
    if (strPath.IsEmpty())
    {
        return *this;
    }
    if (IsEmpty())
    {
        Set(strPath);
        return *this;
    }
    const tBool bEndsWithSlash = IsSlash(GetPtr()[GetLength() - 1]);
    const tBool bStartsWithSlash = IsSlash(strPath.GetPtr()[0]);
    if (bEndsWithSlash && bStartsWithSlash)
    {
        Append(strPath.Mid(1));
    }
    else if (bEndsWithSlash || bStartsWithSlash)
    {
        Append(strPath);
    }
    else
    {
        Append(NATIVE_SLASH);
        Append(strPath);
    }
    return *this;
}

cFilename& cFilename::CleanPath()
{
    // A relative name is left alone, since its leading ".." components depend on a directory not
    // known here.
    if (!IsAbsolute())
    {
        return *this;
    }
    MakeForwardSlashes();
    // Noted before the slashes are collapsed, because a leading pair is put back at the end:
    // "//srv//x/../y" becomes "//srv/y".
    const tBool bDoubleSlash = StartsWith(UNIX_DOUBLE_SLASH);
    // Repeated until no match is left, because the two matches in "/././" share a slash.
    while (Find("/./") != s_nNotFound)
    {
        Replace("/./", "/");
    }
    while (Find(UNIX_DOUBLE_SLASH) != s_nNotFound)
    {
        Replace(UNIX_DOUBLE_SLASH, "/");
    }
    if (EndsWith("/."))
    {
        // Only the dot goes, so "/a/." becomes "/a/" and keeps its slash.
        Delete(GetLength() - 1);
    }
    cString strResolved = ResolveParents(*this);
    if (bDoubleSlash)
    {
        strResolved.Insert("/", 0);
    }
    Set(strResolved);
    return *this;
}

tBool cFilename::IsSlash(tChar cChar)
{
    // A backslash separates components too, although POSIX allows it inside a name.
    return cChar == UNIX_SLASH || cChar == WINDOWS_SLASH;
}

cFilename cFilename::JoinPath(const cFilename& strLeft, const cFilename& strRight)
{
    cFilename strResult(strLeft);
    strResult.AppendPath(strRight);
    return strResult;
}

} // namespace vexo_util
