/*
 * Turns the help links of the components into doxygen pages, one for each page the links name,
 * whose entries refer to the components' own pages. collect visits the components, lets
 * parse_help_link refuse links of another form and groups the rest by page. Both public listings
 * are built on collect, so the names from help_page_names match the pages of help_pages in content
 * and order.
 */
#include "help_pages.h"

#include "component_pages.h"
#include "dox_commands.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace converter
{

namespace
{

// Compared letter by letter as part of the link; the variable in it is not expanded.
const std::string g_strPrefix = "$(VEXO_DIR)/doc/vexo_html/";
const std::string g_strSuffix = ".html";

// Accepted names go into the page and anchor commands unescaped, so a space or a comment sign must
// not get through. The ranges are spelled out, which keeps the test independent of the locale.
bool is_identifier(const std::string& strName)
{
    return !strName.empty() && std::all_of(strName.begin(), strName.end(),
                                           [](char cChar)
                                           {
                                               return (cChar >= 'a' && cChar <= 'z') ||
                                                      (cChar >= 'A' && cChar <= 'Z') ||
                                                      (cChar >= '0' && cChar <= '9') ||
                                                      cChar == '_' || cChar == '-';
                                           });
}

/// One component that a help page lists.
struct tEntry
{
    // Empty if the link has no '#', meaning the page as a whole.
    std::string strAnchor;
    std::string strLabel;
};

/// The pages in the order of first use, each with its components.
struct tPages
{
    // Needed beside the map, which sorts by name and would lose the order of first use. Both are
    // filled together, so each name here has its entries there.
    std::vector<std::string> vecOrder;
    std::map<std::string, std::vector<tEntry>> mapEntries;
};

tPages collect(const pd::Plugindescription& oDescription)
{
    tPages sPages;
    for_each_component(
        oDescription,
        [&sPages](const auto& oComponent)
        {
            tHelpLink sLink;
            // Presence is tested first, since an absent link has no value to get. A component
            // without a usable link is left out silently.
            if (!oComponent.getHelp_link().present() ||
                !parse_help_link(oComponent.getHelp_link().get(), sLink))
            {
                return;
            }
            auto itPage = sPages.mapEntries.find(sLink.strPage);
            if (itPage == sPages.mapEntries.end())
            {
                sPages.vecOrder.push_back(sLink.strPage);
                itPage = sPages.mapEntries.emplace(sLink.strPage, std::vector<tEntry>()).first;
            }
            itPage->second.push_back({sLink.strAnchor, oComponent.getLabel()});
        });
    return sPages;
}

/// A title inside "\ref" quotes: no quote ends it early.
std::string ref_title(const std::string& strTitle)
{
    std::string strText = strTitle;
    // Label 5" Cam becomes 5' Cam.
    std::replace(strText.begin(), strText.end(), '"', '\'');
    return dox::comment_text(strText);
}

} // namespace

// Splits a link into page and anchor. On false, sLink is left as it was, because the result is
// gathered in a local and copied only after the last test.
// "$(VEXO_DIR)/doc/vexo_html/page_cam.html#setup" gives page "page_cam" and anchor "setup".
bool parse_help_link(const std::string& strLink, tHelpLink& sLink)
{
    // A link shorter than the prefix simply compares unequal, so the substr below never starts
    // beyond the end.
    if (strLink.compare(0, g_strPrefix.size(), g_strPrefix) != 0)
    {
        return false;
    }
    const std::string strRest = strLink.substr(g_strPrefix.size());
    const std::size_t nHash = strRest.find('#');
    // Without a '#', nHash is npos and the whole rest is taken as the file.
    const std::string strFile = strRest.substr(0, nHash);
    // The size test keeps the subtraction after it from wrapping around, and also refuses a bare
    // ".html", which would leave an empty page name.
    if (strFile.size() <= g_strSuffix.size() ||
        strFile.compare(strFile.size() - g_strSuffix.size(), g_strSuffix.size(), g_strSuffix) != 0)
    {
        return false;
    }
    tHelpLink sFound;
    sFound.strPage = strFile.substr(0, strFile.size() - g_strSuffix.size());
    sFound.strAnchor = nHash == std::string::npos ? "" : strRest.substr(nHash + 1);
    // A '#' with nothing behind it is refused, while a link without '#' passes with an empty
    // anchor. A subfolder in the page or a second '#' in the anchor fails as well, since neither
    // '/' nor '#' is allowed in an identifier.
    if (!is_identifier(sFound.strPage) ||
        (nHash != std::string::npos && !is_identifier(sFound.strAnchor)))
    {
        return false;
    }
    sLink = sFound;
    return true;
}

std::vector<std::string> help_page_names(const pd::Plugindescription& oDescription)
{
    return collect(oDescription).vecOrder;
}

std::string help_pages(const pd::Plugindescription& oDescription)
{
    // If no component has a usable link, this is empty and so is the returned text.
    const tPages sPages = collect(oDescription);
    const std::string strPlugin = oDescription.getCache_info().getPlugin_name();
    std::ostringstream oPages;
    for (const std::string& strPage : sPages.vecOrder)
    {
        oPages << "/**\n"
               << "\\page " << strPage << ' ' << dox::comment_text(strPlugin) << "\n\n";
        const std::vector<tEntry>& vecEntries = sPages.mapEntries.at(strPage);
        // Anchors already dealt with on this page, so that none is defined twice.
        std::vector<std::string> vecWritten;
        for (const tEntry& sEntry : vecEntries)
        {
            // Entries with the anchors "a", "b", "a" give two groups: the first and third under
            // "a", then the second under "b". The third is skipped when its own turn comes.
            if (std::find(vecWritten.begin(), vecWritten.end(), sEntry.strAnchor) !=
                vecWritten.end())
            {
                continue;
            }
            vecWritten.push_back(sEntry.strAnchor);
            // Entries without an anchor form a group too, just with no anchor command above it.
            if (!sEntry.strAnchor.empty())
            {
                oPages << dox::anchor(sEntry.strAnchor) << '\n';
            }
            // Every component of this anchor, in document order.
            for (const tEntry& sSame : vecEntries)
            {
                if (sSame.strAnchor != sEntry.strAnchor)
                {
                    continue;
                }
                // The target is joined and converted the same way as the name of the component's
                // page; changing one without the other would break the links. The label is cleaned
                // only for display, as dox_name already replaces quotes and comment signs in the
                // target.
                oPages << dox::par(ref_title(sSame.strLabel)) << '\n'
                       << dox::ref(dox::dox_name(dox::join({strPlugin, sSame.strLabel})),
                                   ref_title(sSame.strLabel))
                       << "\n\n";
            }
        }
        oPages << "*/\n";
    }
    return oPages.str();
}

} // namespace converter
