// Expansion of macros in a text: "$(NAME)" or "$NAME$". Values come from the
// owner's table, then from built-in names (directories, date, time, build
// settings), then from the process environment. One pass: values are
// inserted as they are, never expanded again.
//
//   cMacroResolver oResolver;
//   oResolver.SetValue("VEXO_DIR", "/opt/vexo");
//   cString strPath = oResolver.Resolve("$(VEXO_DIR)/doc");  // "/opt/vexo/doc"
#ifndef VEXO_UTIL_STD_MACRO_RESOLVER_H
#define VEXO_UTIL_STD_MACRO_RESOLVER_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_map.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Unsynchronised: resolving on several threads is safe only while nobody
/// changes the table.
class cMacroResolver
{
public:
    cMacroResolver();
    virtual ~cMacroResolver();

    cMacroResolver(const cMacroResolver&) = delete;
    cMacroResolver& operator=(const cMacroResolver&) = delete;

    /// The table becomes a copy of @p mapValues. Always ERR_NOERROR.
    tResult SetValues(const cStringMap& mapValues);
    /// Sets or replaces one entry. Always ERR_NOERROR.
    tResult SetValue(const cString& strKey, const cString& strValue);

    /// The table's value when it is not empty; else a built-in name (without
    /// regard to case); else the environment variable; else empty.
    cString GetValue(const cString& strKey) const;
    /// @p strSource with every macro replaced; "$$" is a literal '$' and an
    /// unterminated macro stays as written.
    cString Resolve(const cString& strSource) const;

private:
    // Declared for the layout shared by the library's classes; stays empty.
    class cMacroResolverPrivate;
    d_ptr<cMacroResolver, cMacroResolverPrivate> _d;

    cStringMap m_mapValues;
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_MACRO_RESOLVER_H
