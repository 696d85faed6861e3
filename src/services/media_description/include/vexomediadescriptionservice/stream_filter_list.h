// Which sample streams and substreams become signal sources: semicolon
// separated lists of wildcard patterns over their names.
//
//     const sAllowBlockList sLists("*", "*nested_struct*; *substreams*");
//     if (!sLists.m_oBlockList.Accept(strStream) && sLists.m_oAllowList.Accept(strProvider)) { ... }
//
// In a pattern "*" stands for any text and "." for the separator "/" of
// provider names; every other character keeps its meaning in a regular
// expression. A pattern matches the whole name, case-sensitively. Fixed at
// construction; read by any number of threads at once.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_STREAM_FILTER_LIST_H
#define VEXOMEDIADESCRIPTIONSERVICE_STREAM_FILTER_LIST_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/regular_expression.h>

#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

class cStreamFilterList
{
public:
    /// An item "*" accepts every name; the items after it are not read. An
    /// empty text accepts no name; empty items accept the empty name.
    explicit cStreamFilterList(const vexo_util::cString& strList);

    /// A pattern that did not compile matches nothing.
    tBool Accept(const vexo_util::cString& strName) const;

private:
    std::vector<vexo_util::cRegularExpression> m_vecPatterns;
    tBool m_bAcceptAll;
};

/// The allow list and the block list of one creation of the signal
/// providers; the block list wins.
struct sAllowBlockList
{
    sAllowBlockList(const vexo_util::cString& strAllowList, const vexo_util::cString& strBlockList);

    cStreamFilterList m_oAllowList;
    cStreamFilterList m_oBlockList;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_STREAM_FILTER_LIST_H
