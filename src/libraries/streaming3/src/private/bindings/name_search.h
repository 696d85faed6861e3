// How the pin and binding-object registries find an entry by name: a
// requested name is a case-sensitive regular expression that must match an
// entry's current name as a whole; an unregistering caller's name is
// compared exactly. An entry whose name cannot be read matches nothing.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_BINDINGS_NAME_SEARCH_H
#define VEXOSTREAMING3_SRC_PRIVATE_BINDINGS_NAME_SEARCH_H

#include <vexobase/vexo_string.h>

#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/regular_expression.h>

#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

constexpr tSize no_entry = static_cast<tSize>(-1);

/// The current name of @p oObject; false when it cannot be read.
template <typename T>
tBool read_name(const T& oObject, std::string& strName)
{
    strName.clear();
    return oObject.GetName(base::ant::vexo_string<std::string>(&strName)).IsOk();
}

/// The position of the first entry whose name @p strPattern matches as a
/// whole; no_entry when none does or the pattern does not compile.
template <typename POINTER>
tSize find_by_pattern(const std::vector<POINTER>& vecEntries, const tChar* strPattern)
{
    const vexo_util::cRegularExpression oPattern(strPattern, true);
    for (tSize nEntry = 0; nEntry < vecEntries.size(); ++nEntry)
    {
        std::string strName;
        if (read_name(*vecEntries[nEntry], strName) &&
            oPattern.FullMatch(vexo_util::cStringPiece(strName.c_str())))
        {
            return nEntry;
        }
    }
    return no_entry;
}

/// The position of the first entry named exactly @p strName.
template <typename POINTER>
tSize find_by_name(const std::vector<POINTER>& vecEntries, const std::string& strName)
{
    for (tSize nEntry = 0; nEntry < vecEntries.size(); ++nEntry)
    {
        std::string strEntryName;
        if (read_name(*vecEntries[nEntry], strEntryName) && strEntryName == strName)
        {
            return nEntry;
        }
    }
    return no_entry;
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_BINDINGS_NAME_SEARCH_H
