/*
 * Turns a semicolon-separated list of wildcards into regular expressions and tests stream names
 * against them. A lone * sets m_bAcceptAll, which Accept checks before the patterns; otherwise one
 * full match is enough. Two such lists, built side by side, form the allow and block lists.
 */
#include <vexomediadescriptionservice/stream_filter_list.h>

#include <vexo_util/core/string_list.h>

namespace vexo
{
namespace services
{
namespace ant
{

cStreamFilterList::cStreamFilterList(const vexo_util::cString& strList) : m_bAcceptAll(false)
{
    vexo_util::cStringList lstItems;
    strList.Split(lstItems, ';');
    for (tSize szIndex = 0; szIndex < lstItems.GetItemCount(); ++szIndex)
    {
        vexo_util::cString strItem = lstItems[szIndex];
        strItem.Trim();
        if (strItem == "*")
        {
            m_bAcceptAll = true;
            return;
        }
        strItem.Replace('.', '/', true);
        strItem.Replace("*", "(.*)", true);
        m_vecPatterns.emplace_back(strItem.GetPtr(), true);
    }
}

tBool cStreamFilterList::Accept(const vexo_util::cString& strName) const
{
    if (m_bAcceptAll)
    {
        return true;
    }
    for (const vexo_util::cRegularExpression& oPattern : m_vecPatterns)
    {
        if (oPattern.FullMatch(strName.GetPtr()))
        {
            return true;
        }
    }
    return false;
}

sAllowBlockList::sAllowBlockList(const vexo_util::cString& strAllowList, const vexo_util::cString& strBlockList)
    : m_oAllowList(strAllowList), m_oBlockList(strBlockList)
{
}

} // namespace ant
} // namespace services
} // namespace vexo
