/*
 * Translates between paths written with $(NAME) macros and plain paths, and makes paths absolute
 * or relative. A macro's value comes first from registered callbacks, then from a top-level
 * resolver, then from values set on the resolver itself. The static functions go through one
 * shared resolver, s_oMacroResolver, which also serves as the top level of the resolvers made by
 * CreateMacroResolver. In the other direction, callback definitions are matched against a resolved
 * path and the deepest directory that contains it is written as the macro. Converted paths are
 * cleaned and use forward slashes.
 */
#include <vexomodel/model_essentials/pathutil.h>

#include <vexomodel/model_essentials/modelpath.h>

#include <vexobase/replace_macros.h>
#include <vexo_util/sys/system.h>

#include <algorithm>
#include <tuple>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

vexo_util::cFilename ForwardSlashes(vexo_util::cFilename strPath)
{
    strPath.Replace('\\', '/');
    return strPath;
}

// An empty set on either side gives false, so a caller that passes no domains gets no macro at all
// from ReplaceWithMacros.
tBool SharesDomain(const std::set<cPathUtil::tDomain>& setFirst, const std::set<cPathUtil::tDomain>& setSecond)
{
    return std::any_of(setFirst.begin(), setFirst.end(),
                       [&](cPathUtil::tDomain eDomain) { return setSecond.count(eDomain) != 0; });
}

} // namespace

cPathUtil::cMacroDefinition::cMacroDefinition(const vexo_util::cString& strName, const vexo_util::cString& strPath,
                                              const std::set<tDomain>& setDomains, tBool bOS)
    : m_strName(strName), m_strPath(strPath), m_setDomains(setDomains), m_bOS(bOS)
{
}

const vexo_util::cString& cPathUtil::cMacroDefinition::GetName() const
{
    return m_strName;
}

// For an OS macro the environment variable of the same name overrides the stored path. It is read
// on each call, so a later change of the environment takes effect without a new definition.
vexo_util::cFilename cPathUtil::cMacroDefinition::GetPath() const
{
    if (m_bOS)
    {
        vexo_util::cString strValue = vexo_util::cSystem::GetEnvVariable(m_strName, "");
        strValue.LeftTrim();
        strValue.RightTrim();
        // A variable that is unset, empty or blank after trimming counts as not given, and the
        // stored path is used.
        if (!strValue.IsEmpty())
        {
            return vexo_util::cFilename(strValue);
        }
    }
    return vexo_util::cFilename(m_strPath);
}

const std::set<cPathUtil::tDomain>& cPathUtil::cMacroDefinition::GetDomains() const
{
    return m_setDomains;
}

tBool cPathUtil::cMacroDefinition::GetOS() const
{
    return m_bOS;
}

cPathUtil::cCEMacroResolver::cCEMacroResolver() : m_pTopLevelResolver(nullptr) {}

// Only a weak pointer is stored: the caller must keep the callback alive for as long as its macros
// shall be known. Letting it go is the way to unregister it.
tVoid cPathUtil::cCEMacroResolver::AddAdditionalMacroResolver(const std::weak_ptr<tAdditionalMacroResolver>& pResolver)
{
    m_vecAdditionalResolvers.push_back(pResolver);
}

std::vector<cPathUtil::cMacroDefinition> cPathUtil::cCEMacroResolver::CollectDefinitions() const
{
    std::vector<cMacroDefinition> vecDefinitions;
    for (const std::weak_ptr<tAdditionalMacroResolver>& pWeak : m_vecAdditionalResolvers)
    {
        // The lock holds the callback while it runs. Expired entries and empty callbacks are
        // passed over, and the rest get the same list in the order of registration.
        const std::shared_ptr<tAdditionalMacroResolver> pResolver = pWeak.lock();
        if (pResolver && *pResolver)
        {
            (*pResolver)(vecDefinitions);
        }
    }
    return vecDefinitions;
}

// The first definition with the name wins, even if its path is empty. An empty value from the
// top-level resolver, in contrast, counts as unknown and the search goes on to the values stored
// by SetValue.
vexo_util::cString cPathUtil::cCEMacroResolver::GetValue(const vexo_util::cString& strName) const
{
    for (const cMacroDefinition& oDefinition : CollectDefinitions())
    {
        if (oDefinition.GetName() == strName)
        {
            return oDefinition.GetPath();
        }
    }
    if (m_pTopLevelResolver != nullptr)
    {
        const vexo_util::cString strValue = m_pTopLevelResolver->GetValue(strName);
        if (!strValue.IsEmpty())
        {
            return strValue;
        }
    }
    return vexo_util::cMacroResolver::GetValue(strName);
}

vexo_util::cString cPathUtil::cCEMacroResolver::Resolve(const vexo_util::cString& strText) const
{
    // GetValue runs for the macro names found, and each run calls the callbacks anew, so they
    // should be cheap and must not resolve text themselves without an end to the recursion.
    const std::string strResolved = base::joker::replace_macros(
        vexo_to_std_string(strText),
        [this](const std::string& strName)
        { return std::make_tuple(vexo_to_std_string(GetValue(std_to_vexo_string(strName))), true); });
    return std_to_vexo_string(strResolved);
}

// Looks only at callback definitions; values stored by SetValue are not candidates. With A=/data
// and B=/data/maps, the input /data/maps/x.txt becomes $(B)/x.txt in whichever order the two are
// listed, because a candidate replaces the best one only if it lies inside it.
tBool cPathUtil::cCEMacroResolver::ReplaceWithMacros(const vexo_util::cString& strInput, vexo_util::cString& strOut,
                                                     const std::set<tDomain>& setDomains) const
{
    // Macros already in the input are expanded first, so that a path written with one macro can
    // come out with a deeper one.
    const vexo_util::cFilename strResolved(Resolve(strInput));
    vexo_util::cFilename strBest;
    for (const cMacroDefinition& oDefinition : CollectDefinitions())
    {
        if (!SharesDomain(oDefinition.GetDomains(), setDomains))
        {
            continue;
        }
        // Macros within a definition's own path are expanded by the shared resolver, not by this
        // instance, since ConvertToAbsolutePath is static.
        vexo_util::cFilename strMacroPath = ConvertToAbsolutePath(oDefinition.GetPath(), ".");
        strMacroPath.CleanPath();
        // A directory counts as its own parent here, so of two macros with the same directory the
        // later one wins.
        if (IsParentPath(strResolved, strMacroPath) && (strBest.IsEmpty() || IsParentPath(strMacroPath, strBest)))
        {
            strOut = ReplacePathWithMacro(strResolved, strMacroPath, oDefinition.GetName());
            strBest = strMacroPath;
        }
    }
    if (!strBest.IsEmpty())
    {
        return true;
    }
    // The top level is asked only if no own definition matched. An own macro for a broad directory
    // therefore beats a deeper one known only up there.
    if (m_pTopLevelResolver != nullptr && m_pTopLevelResolver->ReplaceWithMacros(strResolved, strOut, setDomains))
    {
        return true;
    }
    // Even without a match the output is set: it holds the input with its macros expanded.
    strOut = strResolved;
    return false;
}

tVoid cPathUtil::cCEMacroResolver::SetValue(const vexo_util::cString& strName, const vexo_util::cString& strValue)
{
    vexo_util::cMacroResolver::SetValue(strName, strValue);
}

// The pointer is not owned, so the given resolver must outlive this one. Null cuts the link, and
// both lookups check for that.
tVoid cPathUtil::cCEMacroResolver::SetTopLevelMacroResolver(cCEMacroResolver* pResolver)
{
    m_pTopLevelResolver = pResolver;
}

std::shared_ptr<cPathUtil::cCEMacroResolver> cPathUtil::cCEMacroResolver::CreateNewInstance()
{
    std::shared_ptr<cCEMacroResolver> pResolver = std::make_shared<cCEMacroResolver>();
    pResolver->SetTopLevelMacroResolver(&s_oMacroResolver);
    return pResolver;
}

cPathUtil::cCEMacroResolver cPathUtil::s_oMacroResolver;

vexo_util::cString cPathUtil::ResolveMacros(const vexo_util::cString& strText)
{
    return s_oMacroResolver.Resolve(strText);
}

vexo_util::cFilename cPathUtil::ConvertToAbsolutePath(const vexo_util::cFilename& strPath,
                                                      const vexo_util::cFilename& strBase)
{
    const vexo_util::cFilename strBaseResolved(ResolveMacros(strBase));
    vexo_util::cFilename strResult = vexo_util::cFilename(ResolveMacros(strPath)).CreateAbsolutePath(strBaseResolved);
    strResult.CleanPath();
    return ForwardSlashes(strResult);
}

vexo_util::cFilename cPathUtil::ConvertToRelativePath(const vexo_util::cFilename& strPath,
                                                      const vexo_util::cFilename& strBase)
{
    const vexo_util::cFilename strBaseResolved(ResolveMacros(strBase));
    vexo_util::cFilename strResult = vexo_util::cFilename(ResolveMacros(strPath)).CreateRelativePath(strBaseResolved);
    strResult.CleanPath();
    return ForwardSlashes(strResult);
}

// Two bases are needed when a path is stored against one directory and wanted against another:
// x/a.txt with the absolute base /p/q names /p/q/x/a.txt, which seen from /p is q/x/a.txt.
vexo_util::cFilename cPathUtil::ConvertToRelativePath(const vexo_util::cFilename& strPath,
                                                      const vexo_util::cFilename& strAbsoluteBase,
                                                      const vexo_util::cFilename& strRelativeBase)
{
    const vexo_util::cFilename strAbsolute(ResolveMacros(strAbsoluteBase));
    const vexo_util::cFilename strRelative(ResolveMacros(strRelativeBase));
    vexo_util::cFilename strResult =
        vexo_util::cFilename(ResolveMacros(strPath)).CreateAbsolutePath(strAbsolute).CreateRelativePath(strRelative);
    strResult.CleanPath();
    return ForwardSlashes(strResult);
}

vexo_util::cFilename cPathUtil::ConvertToRelativeMacroPath(const vexo_util::cFilename& strPath,
                                                           const vexo_util::cFilename& strBase,
                                                           const std::set<tDomain>& setDomains)
{
    vexo_util::cString strOut;
    if (!s_oMacroResolver.ReplaceWithMacros(strPath, strOut, setDomains))
    {
        return ForwardSlashes(ConvertToRelativePath(strPath, strBase));
    }
    // Another macro of the base's own directory can win the tie (the file
    // macros of one folder); a base given as a macro is then written instead.
    const std::string strText = strOut.GetPtr();
    const std::string strBaseText = strBase.GetPtr();
    const std::string::size_type nEnd = strText.find(')');
    // The prefix test comes before back(), which must not be called on an empty string. Take the
    // base $(B) and the text $(A)/x.txt, both macros for /data: nEnd is 3, the leading macro $(A)
    // differs from the base, the directories are equal, and the result is $(B)/x.txt.
    if (strBaseText.rfind("$(", 0) == 0 && strBaseText.back() == ')' && strText.rfind("$(", 0) == 0 &&
        nEnd != std::string::npos && strText.compare(0, nEnd + 1, strBaseText) != 0)
    {
        const vexo_util::cString strBasePath = ResolveMacros(strBase);
        vexo_util::cFilename strBaseDir = ConvertToAbsolutePath(vexo_util::cFilename(strBasePath), "/");
        vexo_util::cFilename strChosenDir =
            ConvertToAbsolutePath(vexo_util::cFilename(strText.substr(0, nEnd + 1).c_str()), "/");
        // Without this, /data/ and /data would compare as different directories.
        strBaseDir.RemoveTrailingSlash();
        strChosenDir.RemoveTrailingSlash();
        if (!strBasePath.IsEmpty() && strChosenDir == strBaseDir)
        {
            strOut = (strBaseText + strText.substr(nEnd + 1)).c_str();
        }
    }
    return ForwardSlashes(vexo_util::cFilename(strOut));
}

tBool cPathUtil::ReplaceWithMacros(const vexo_util::cFilename& strInput, vexo_util::cFilename& strOut,
                                   const std::set<tDomain>& setDomains)
{
    vexo_util::cString strResult;
    const tBool bFound = s_oMacroResolver.ReplaceWithMacros(strInput, strResult, setDomains);
    // Assigned whether or not a macro was found, so the caller gets the expanded path along with
    // false.
    strOut = strResult;
    return bFound;
}

// Expects strPath to lie inside strMacroPath, which the resolver checks with IsParentPath before
// the call.
vexo_util::cFilename cPathUtil::ReplacePathWithMacro(const vexo_util::cFilename& strPath,
                                                     const vexo_util::cFilename& strMacroPath,
                                                     const vexo_util::cString& strMacroName)
{
    const vexo_util::cString strMacro = vexo_util::cString::Format("$(%s)", strMacroName.GetPtr());
    const vexo_util::cFilename strAbsolute = ConvertToAbsolutePath(strPath, ".");
    vexo_util::cFilename strBase = strMacroPath;
    strBase.RemoveTrailingSlash();
    vexo_util::cFilename strResult(strMacro + "/" + strAbsolute.CreateRelativePath(strBase));
    strResult.CleanPath();
    // If the relative part starts with ./ the joined text reads $(B)/./x.txt, which becomes
    // $(B)/x.txt.
    strResult.Replace("/./", "/");
    strResult.CleanPath();
    return ForwardSlashes(strResult);
}

tBool cPathUtil::IsParentPath(const vexo_util::cFilename& strPath, const vexo_util::cFilename& strParent)
{
    // An empty parent would be a prefix of every path, hence this check and the one after the
    // conversion.
    if (strParent.IsEmpty())
    {
        return false;
    }
    const vexo_util::cFilename strAbsolutePath = ConvertToAbsolutePath(strPath, ".");
    const vexo_util::cFilename strAbsoluteParent = ConvertToAbsolutePath(strParent, ".");
    if (strAbsoluteParent.IsEmpty())
    {
        return false;
    }
    // The length is compared first because std::equal would otherwise read past the end of a
    // shorter path.
    return strAbsolutePath.GetLength() >= strAbsoluteParent.GetLength() &&
           std::equal(strAbsoluteParent.GetPtr(), strAbsoluteParent.GetPtr() + strAbsoluteParent.GetLength(),
                      strAbsolutePath.GetPtr());
}

// A count of 0 returns the path unchanged.
vexo_util::cFilename cPathUtil::GetParent(const vexo_util::cFilename& strPath, tUInt nCount)
{
    vexo_util::cFilename strResult = strPath;
    for (tUInt n = 0; n < nCount; ++n)
    {
        strResult = strResult.GetPath();
    }
    return strResult;
}

// Each side has its own base: x.txt from /a equals a/x.txt from /.
tBool cPathUtil::ComparePaths(const vexo_util::cString& strFirst, const vexo_util::cString& strSecond,
                              const vexo_util::cString& strFirstBase, const vexo_util::cString& strSecondBase)
{
    return ConvertToAbsolutePath(strFirst, strFirstBase) == ConvertToAbsolutePath(strSecond, strSecondBase);
}

// Directories are ignored and macros are not expanded, so /a/x.txt and /b/x.txt are equal here.
tBool cPathUtil::CompareFilenames(const vexo_util::cString& strFirst, const vexo_util::cString& strSecond)
{
    return vexo_util::cFilename(strFirst).GetName() == vexo_util::cFilename(strSecond).GetName();
}

// Registers with the shared resolver, which makes the macros visible to the resolvers from
// CreateMacroResolver as well, through their top level.
tVoid cPathUtil::AddAdditionalMacroResolver(const std::weak_ptr<tAdditionalMacroResolver>& pResolver)
{
    s_oMacroResolver.AddAdditionalMacroResolver(pResolver);
}

std::shared_ptr<cPathUtil::cCEMacroResolver> cPathUtil::CreateMacroResolver()
{
    return cCEMacroResolver::CreateNewInstance();
}

} // namespace ant
} // namespace model
} // namespace vexo
