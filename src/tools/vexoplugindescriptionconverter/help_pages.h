// The pages that the components' help links open. A help link
// "$(VEXO_DIR)/doc/vexo_html/<page>.html#<anchor>" names doxygen's HTML of
// "\page <page>" at "\anchor <anchor>": for each page that the description's
// help links name, a page titled with the plug-in name, with each
// component's anchor, its label and a link to the component's own page.
//
//     const auto pDescription = converter::parse_description(strFile);
//     std::ofstream("help_pages.dox") << converter::help_pages(*pDescription);
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_HELP_PAGES_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_HELP_PAGES_H

#include "run_state.h"

#include <string>
#include <vector>

namespace converter
{

/// Where a help link points: the page identifier and the anchor on it
/// (empty for the top of the page).
struct tHelpLink
{
    std::string strPage;
    std::string strAnchor;
};

/**
 * The page and anchor of @p strLink. False for a link that does not name
 * an HTML page of "$(VEXO_DIR)/doc/vexo_html/", or whose page or anchor is
 * no identifier (letters, digits, '_' and '-').
 */
bool parse_help_link(const std::string& strLink, tHelpLink& sLink);

/// The identifiers of the help pages of @p oDescription, in the order of
/// first use.
std::vector<std::string> help_page_names(const pd::Plugindescription& oDescription);

/// The help pages of @p oDescription, each framed as a doxygen comment of
/// its own (the comment start and end on lines of their own); the empty
/// text when no component has a help link into doc/vexo_html/. An anchor
/// that two components name is written once, with both.
std::string help_pages(const pd::Plugindescription& oDescription);

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_HELP_PAGES_H
