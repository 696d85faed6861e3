/*
 * Replaces the macros that stand for an object's own name, its parent and both joined by a dot,
 * editing the text in place.
 */
#include <vexocore/this_object_macro_resolver.h>

namespace vexo
{
namespace services
{
namespace ant
{

cThisObjectMacroResolver::cThisObjectMacroResolver(const vexo_util::cString& strParent,
                                                   const vexo_util::cString& strName)
    : m_strParent(strParent), m_strName(strName)
{
}

tVoid cThisObjectMacroResolver::Resolve(vexo_util::cString& strText) const
{
    // Text without the common prefix skips the six replacements.
    if (strText.Find("THIS_OBJECT_") == vexo_util::cString::InvalidPos)
    {
        return;
    }
    Replace(strText, "THIS_OBJECT_NAME", m_strName);
    Replace(strText, "THIS_OBJECT_PARENT", m_strParent);
    // Parent Streaming.Main and name f1 give Streaming.Main.f1.
    Replace(strText, "THIS_OBJECT_FULL_NAME", m_strParent + "." + m_strName);
}

tVoid cThisObjectMacroResolver::Replace(vexo_util::cString& strText,
                                        const vexo_util::cString& strMacro,
                                        const vexo_util::cString& strValue) const
{
    // Both spellings are accepted, $NAME$ and $(NAME); the delimiters keep longer names from
    // matching in part.
    strText.Replace("$" + strMacro + "$", strValue);
    strText.Replace("$(" + strMacro + ")", strValue);
}

} // namespace ant
} // namespace services
} // namespace vexo
