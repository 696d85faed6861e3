// page_transform: copies an HTML page with every "$include(<file>)" replaced
// by that file's text, escaped so that it shows as text in the page.
//
//     page_transform::transform("page.html", "out/page.html", "includes");
//
// A directive's file name runs from its opening parenthesis to the last
// closing parenthesis on the same line; included texts are not scanned
// again. Failures are std::runtime_error (std::exception) with fixed texts.
#ifndef PAGE_TRANSFORM_PAGE_TRANSFORM_H
#define PAGE_TRANSFORM_PAGE_TRANSFORM_H

#include <ku_util/filesystem/path.h>

#include <functional>
#include <regex>
#include <string>

namespace page_transform
{

/**
 * Reads @p oSource, expands its directives (relative names against
 * @p oParentPath) and writes the result to @p oDestination. The destination
 * is replaced only by a complete page; it may be the source.
 * @throw std::exception "unable to open file: <path>" for a source, include
 *        or destination that cannot be opened, "unable to write file:
 *        <path>" when the page cannot be written (the destination keeps its
 *        bytes then), the path class's text for an empty name
 */
void transform(const ku_util::filesystem::Path& oSource,
               const ku_util::filesystem::Path& oDestination,
               const ku_util::filesystem::Path& oParentPath);

/// The escaped content of @p oInclude, resolved against @p oCurrentFolder
/// when relative. Throws as transform does.
std::string html_escape(ku_util::filesystem::Path oInclude, const ku_util::filesystem::Path& oCurrentFolder);

namespace extensions
{

/// Replaces '"', '&', '\'', '<' and '>' by their entity references.
void encode(std::string& strText);

typedef std::function<std::string(const std::smatch&)> tMatchCallback;

/// Every non-overlapping match of @p oExpression replaced by the callback's
/// text for it.
std::string regex_replace(const std::string& strText, const std::regex& oExpression, const tMatchCallback& fnCallback);
std::string regex_replace(std::string::const_iterator itFirst,
                          std::string::const_iterator itLast,
                          const std::regex& oExpression,
                          const tMatchCallback& fnCallback);

typedef std::function<std::string(const std::string&)> tIncludeCallback;

/// Every directive replaced by the callback's text for its file name, in
/// one pass over the text (no recursion, whatever the line length).
std::string replace_includes(const std::string& strText, const tIncludeCallback& fnInclude);

/// The pattern of a directive as a regular expression (ECMAScript):
/// "\$include\((.*)\)", group 1 the file name.
const std::regex& include_expression();

} // namespace extensions

} // namespace page_transform

#endif // PAGE_TRANSFORM_PAGE_TRANSFORM_H
