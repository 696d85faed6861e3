// The object-local macros of the one object being configured:
// THIS_OBJECT_NAME, THIS_OBJECT_PARENT and THIS_OBJECT_FULL_NAME, written as
// $(NAME) or $NAME$. Made on the stack for one object; it refers to the two
// texts it is given, which must outlive it.
//
//     cThisObjectMacroResolver oResolver(strGraphName, strFilterName);
//     oResolver.Resolve(strValue);
#ifndef VEXOCORE_THIS_OBJECT_MACRO_RESOLVER_H
#define VEXOCORE_THIS_OBJECT_MACRO_RESOLVER_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class cThisObjectMacroResolver
{
public:
    /// @p strParent is the dotted full name of the receiving graph, or empty
    /// for a service.
    cThisObjectMacroResolver(const vexo_util::cString& strParent,
                             const vexo_util::cString& strName);

    /// Replaces the three macros, case-sensitively; the full name is
    /// parent "." name, the dot also for an empty parent. Other macros stay.
    tVoid Resolve(vexo_util::cString& strText) const;
    /// Replaces every $MACRO$, then every $(MACRO), by @p strValue.
    tVoid Replace(vexo_util::cString& strText, const vexo_util::cString& strMacro,
                  const vexo_util::cString& strValue) const;

private:
    const vexo_util::cString& m_strParent;
    const vexo_util::cString& m_strName;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_THIS_OBJECT_MACRO_RESOLVER_H
