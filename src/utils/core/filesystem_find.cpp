// Wildcard search over several directory levels, one pattern component at a
// time, with EnumDirectory at every level.
#include <vexo_util/core/filesystem.h>

#include "filesystem_private.h"

#include <vector>

#include <fnmatch.h>

namespace vexo_util
{

namespace
{

constexpr tSize s_nNotFound = cStringUtil::InvalidPos;

using detail::ContainsDirectoryId;
using detail::GetDirectoryId;
using detail::tDirectoryId;

// The directories that a "**" search is inside of, outermost first. A link
// back to one of them would make the descent endless.
typedef std::vector<tDirectoryId> tDescentChain;

// The directories that match the last component of @p strHead, listed in the
// head's directory. That directory is taken literally, and a head that names
// an existing directory is still a pattern: names may hold '*'.
tVoid ListMatchingDirectories(const cString& strHead, cStringList& lstDirectories)
{
    const cFilename strHeadName(strHead);
    cFilename strDirectory = strHeadName.GetPath();
    if (strDirectory.IsEmpty())
    {
        strDirectory = ".";
    }
    const cString strComponent = strHeadName.GetName();
    cStringList lstAll;
    cFileSystem::EnumDirectory(strDirectory, lstAll, cFileSystem::ED_DIRECTORIES);
    for (const cString& strName : lstAll)
    {
        if (::fnmatch(strComponent.GetPtr(), strName.GetPtr(), 0) == 0)
        {
            lstDirectories.Append(strName);
        }
    }
}

// The first separator of the pattern; a leading '/' belongs to the first
// component.
tSize FindSeparator(const cString& strPattern)
{
    tSize nPos = strPattern.Find('/');
    if (nPos == 0)
    {
        nPos = strPattern.Find('/', 1);
    }
    return nPos;
}

tResult FindFilesRec(const cString& strBase,
                     const cString& strPattern,
                     cStringList& lstFiles,
                     tDescentChain& vecChain)
{
    tResult nResult = ERR_NOT_FOUND;
    if (strPattern.IsEmpty())
    {
        return nResult;
    }

    const tSize nSeparator = FindSeparator(strPattern);
    if (nSeparator == s_nNotFound)
    {
        const cFilename strLast(strBase + strPattern);
        // A directory named by the last component is no file; listing its
        // content would join the names to the wrong directory.
        if (cFileSystem::IsDirectory(strLast))
        {
            return nResult;
        }
        cStringList lstNames;
        cFileSystem::EnumDirectory(strLast, lstNames, cFileSystem::ED_FILES);
        for (const cString& strName : lstNames)
        {
            lstFiles.Append(strBase + strName);
            nResult = ERR_NOERROR;
        }
        return nResult;
    }

    // Only the component decides: a directory found before may hold '*'.
    const cString strComponent = strPattern.Left(nSeparator);
    const cString strHead = strBase + strComponent;
    const cString strRest = strPattern.Mid(nSeparator + 1);
    if (strComponent.Find('*') == s_nNotFound)
    {
        return FindFilesRec(strHead + "/", strRest, lstFiles, vecChain);
    }

    const tBool bAnyDepth = strComponent.Find("**") != s_nNotFound;
    tBool bPushed = false;
    if (bAnyDepth)
    {
        tDirectoryId oBaseId;
        if (GetDirectoryId(strBase, oBaseId) && !ContainsDirectoryId(vecChain, oBaseId))
        {
            vecChain.push_back(oBaseId);
            bPushed = true;
        }
        // Zero levels.
        if (FindFilesRec(strBase, strRest, lstFiles, vecChain).IsOk())
        {
            nResult = ERR_NOERROR;
        }
    }

    cStringList lstDirectories;
    ListMatchingDirectories(strHead, lstDirectories);
    for (const cString& strDirectory : lstDirectories)
    {
        const cString strSubBase = strBase + strDirectory + "/";
        tResult nSubResult;
        if (bAnyDepth)
        {
            tDirectoryId oId;
            if (GetDirectoryId(strBase + strDirectory, oId) && ContainsDirectoryId(vecChain, oId))
            {
                continue;
            }
            nSubResult = FindFilesRec(strSubBase, cString("**/") + strRest, lstFiles, vecChain);
        }
        else
        {
            nSubResult = FindFilesRec(strSubBase, strRest, lstFiles, vecChain);
        }
        if (nSubResult.IsOk())
        {
            nResult = ERR_NOERROR;
        }
    }
    if (bPushed)
    {
        vecChain.pop_back();
    }
    return nResult;
}

tResult FindFoldersRec(const cString& strBase, const cString& strPattern, cStringList& lstFolders)
{
    if (strPattern.IsEmpty())
    {
        if (strBase.IsEmpty())
        {
            return ERR_NOT_FOUND;
        }
        cFilename strFolder(strBase);
        strFolder.RemoveTrailingSlash();
        if (!cFileSystem::Exists(strFolder))
        {
            return ERR_NOT_FOUND;
        }
        lstFolders.Append(strFolder);
        return ERR_NOERROR;
    }

    const tSize nSeparator = FindSeparator(strPattern);
    const cString strComponent =
        nSeparator == s_nNotFound ? strPattern : strPattern.Left(nSeparator);
    const cString strHead = strBase + strComponent;
    const cString strRest = nSeparator == s_nNotFound ? cString() : strPattern.Mid(nSeparator + 1);
    if (strComponent.Find('*') == s_nNotFound)
    {
        return FindFoldersRec(strHead + "/", strRest, lstFolders);
    }

    cStringList lstDirectories;
    ListMatchingDirectories(strHead, lstDirectories);
    tResult nResult = ERR_NOT_FOUND;
    for (const cString& strDirectory : lstDirectories)
    {
        if (FindFoldersRec(strBase + strDirectory + "/", strRest, lstFolders).IsOk())
        {
            nResult = ERR_NOERROR;
        }
    }
    return nResult;
}

} // namespace

tResult cFileSystem::FindFiles(const cString& strPattern, cStringList& lstFiles)
{
    cString strSlashed(strPattern);
    strSlashed.Replace('\\', '/');
    tDescentChain vecChain;
    return FindFilesRec(cString(), strSlashed, lstFiles, vecChain);
}

tResult cFileSystem::FindFolders(const cString& strPattern, cStringList& lstFolders)
{
    return FindFoldersRec(cString(), strPattern, lstFolders);
}

tBool NameEqualsWildcardList(const cFilename& strName, const cStringList& lstPieces)
{
    if (strName.IsEmpty())
    {
        return false;
    }
    if (lstPieces.GetItemCount() == 0)
    {
        return true;
    }
    tSize nPos = 0;
    for (const cString& strPiece : lstPieces)
    {
        nPos = strName.Find(strPiece, nPos);
        if (nPos == s_nNotFound)
        {
            return false;
        }
    }
    // The position is where the last piece begins.
    const cString& strLast = lstPieces[lstPieces.GetItemCount() - 1];
    return nPos + strLast.GetLength() == strName.GetLength();
}

} // namespace vexo_util
