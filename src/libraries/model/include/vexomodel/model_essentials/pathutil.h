// Paths in configuration files that start with a macro, "$(VEXO_SYSTEM_DIR)"
// for instance: made absolute or relative, and an absolute path written back
// as the deepest fitting macro followed by a relative rest.
//
// The macros come from one process-wide resolver, s_oMacroResolver, which
// asks the extra resolvers that the model start-up registers for their
// current definitions before it falls back on the utility library's table,
// built-in names and the environment.
//
//   auto pDefinitions = std::make_shared<cPathUtil::tAdditionalMacroResolver>(
//       [](std::vector<cPathUtil::cMacroDefinition>& vecOut) { vecOut.push_back(...); return tResult(ERR_NOERROR); });
//   cPathUtil::AddAdditionalMacroResolver(pDefinitions);   // kept alive by the caller
//   cFilename strPlugin = cPathUtil::ConvertToRelativeMacroPath(strAbsolute, strBase, {cPathUtil::DOMAIN_SYSTEM});
//
// No locks: used from the thread that loads and edits the configuration.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_PATHUTIL_H
#define VEXOMODEL_MODEL_ESSENTIALS_PATHUTIL_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/macro_resolver.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cPathUtil
{
public:
    /// Where a macro may be used.
    enum tDomain
    {
        DOMAIN_GENERAL = 0,
        DOMAIN_ENVIRONMENT = 1,
        DOMAIN_PROPERTIES = 2,
        DOMAIN_LAYOUT = 3,
        DOMAIN_SETTINGS = 4,
        DOMAIN_SESSION = 5,
        DOMAIN_SYSTEM = 6,
        DOMAIN_GRAPH = 7
    };

    class cMacroDefinition
    {
    public:
        cMacroDefinition(const vexo_util::cString& strName, const vexo_util::cString& strPath,
                         const std::set<tDomain>& setDomains, tBool bOS);

        const vexo_util::cString& GetName() const;
        /// With the OS flag the environment variable of the macro's name,
        /// trimmed, when it is set and not empty; else the stored path.
        vexo_util::cFilename GetPath() const;
        const std::set<tDomain>& GetDomains() const;
        tBool GetOS() const;

    private:
        vexo_util::cString m_strName;
        vexo_util::cString m_strPath;
        std::set<tDomain> m_setDomains;
        tBool m_bOS;
    };

    /// Appends its current definitions; its owner keeps it alive.
    typedef std::function<tResult(std::vector<cMacroDefinition>&)> tAdditionalMacroResolver;

    class cCEMacroResolver : public vexo_util::cMacroResolver
    {
    public:
        cCEMacroResolver();

        /// Only added, never removed; one whose owner has gone is skipped.
        tVoid AddAdditionalMacroResolver(const std::weak_ptr<tAdditionalMacroResolver>& pResolver);
        /// The first extra definition of @p strName, else the top-level
        /// resolver's value, else the inherited table, built-in names and
        /// environment; empty when nothing defines it.
        vexo_util::cString GetValue(const vexo_util::cString& strName) const;
        /// Every macro replaced, to any depth; a macro that refers to itself
        /// stops after a bounded number of passes.
        vexo_util::cString Resolve(const vexo_util::cString& strText) const;
        /**
         * @p strOut receives the resolved @p strInput written with the
         * deepest macro directory that contains it, among the definitions
         * that share a domain with @p setDomains (the later one of equal
         * paths); else the top-level resolver's answer.
         * @return false, with the resolved path in @p strOut, when no macro fits
         */
        tBool ReplaceWithMacros(const vexo_util::cString& strInput, vexo_util::cString& strOut,
                                const std::set<tDomain>& setDomains) const;
        tVoid SetValue(const vexo_util::cString& strName, const vexo_util::cString& strValue);
        tVoid SetTopLevelMacroResolver(cCEMacroResolver* pResolver);
        /// A resolver whose top-level resolver is the process-wide one.
        static std::shared_ptr<cCEMacroResolver> CreateNewInstance();

    private:
        std::vector<cMacroDefinition> CollectDefinitions() const;

        std::vector<std::weak_ptr<tAdditionalMacroResolver>> m_vecAdditionalResolvers;
        cCEMacroResolver* m_pTopLevelResolver;
    };

    static cCEMacroResolver s_oMacroResolver;

    static vexo_util::cString ResolveMacros(const vexo_util::cString& strText);
    /// Resolved, made absolute against @p strBase, cleaned, with '/'.
    static vexo_util::cFilename ConvertToAbsolutePath(const vexo_util::cFilename& strPath,
                                                      const vexo_util::cFilename& strBase);
    /// Resolved, made relative to @p strBase, cleaned, with '/'.
    static vexo_util::cFilename ConvertToRelativePath(const vexo_util::cFilename& strPath,
                                                      const vexo_util::cFilename& strBase);
    /// Absolute against @p strAbsoluteBase, then relative to @p strRelativeBase.
    static vexo_util::cFilename ConvertToRelativePath(const vexo_util::cFilename& strPath,
                                                      const vexo_util::cFilename& strAbsoluteBase,
                                                      const vexo_util::cFilename& strRelativeBase);
    /// The macro form when a macro fits, else relative to @p strBase. A base
    /// given as a macro ("$(NAME)") is written in front when the fitting
    /// macro names the same directory.
    static vexo_util::cFilename ConvertToRelativeMacroPath(const vexo_util::cFilename& strPath,
                                                           const vexo_util::cFilename& strBase,
                                                           const std::set<tDomain>& setDomains);
    static tBool ReplaceWithMacros(const vexo_util::cFilename& strInput, vexo_util::cFilename& strOut,
                                   const std::set<tDomain>& setDomains);
    /// "$(NAME)/" and @p strPath relative to @p strMacroPath; "$(NAME)/." for
    /// the macro directory itself.
    static vexo_util::cFilename ReplacePathWithMacro(const vexo_util::cFilename& strPath,
                                                     const vexo_util::cFilename& strMacroPath,
                                                     const vexo_util::cString& strMacroName);
    /// A plain text prefix of the absolute forms; false for an empty parent.
    static tBool IsParentPath(const vexo_util::cFilename& strPath, const vexo_util::cFilename& strParent);
    /// GetPath applied @p nCount times.
    static vexo_util::cFilename GetParent(const vexo_util::cFilename& strPath, tUInt nCount);
    static tBool ComparePaths(const vexo_util::cString& strFirst, const vexo_util::cString& strSecond,
                              const vexo_util::cString& strFirstBase, const vexo_util::cString& strSecondBase);
    /// The names after the last separator are equal (case-sensitive).
    static tBool CompareFilenames(const vexo_util::cString& strFirst, const vexo_util::cString& strSecond);
    static tVoid AddAdditionalMacroResolver(const std::weak_ptr<tAdditionalMacroResolver>& pResolver);
    static std::shared_ptr<cCEMacroResolver> CreateMacroResolver();
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_PATHUTIL_H
