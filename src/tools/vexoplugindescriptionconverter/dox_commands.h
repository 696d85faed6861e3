// The vocabulary of the documentation pages: string helpers, the texts of
// doxygen commands and HTML links, and the identifiers that name pages,
// page files and stream-type anchors. Pure text work; nothing here writes.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_DOX_COMMANDS_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_DOX_COMMANDS_H

#include <exception>
#include <string>
#include <vector>

namespace string_util
{

/// Every byte lowered by tolower in the "C" locale.
std::string to_lower(const std::string& str);
/// @p str between two double quotes, nothing escaped.
std::string quoted(const std::string& str);
/// The names joined with @p delimiter; an empty text so far takes no delimiter.
std::string join(const std::vector<std::string>& names, const std::string& delimiter);
/// @p find replaced by @p replace, pass after pass until a pass finds none
/// (one pass only when @p replace holds @p find itself).
std::string replace_all(const std::string& text, const std::string& find,
                        const std::string& replace);
/// "&lt;" and "&gt;" back to brackets, CR LF to LF, no empty lines.
std::string html_escape(std::string text);

} // namespace string_util

namespace dox
{

/// A doxygen identifier: every byte that is no ASCII letter or digit
/// becomes '_', then lower case; as many bytes as @p name.
std::string dox_name(const std::string& name);
/// The names joined with "_" (see string_util::join).
std::string join(const std::vector<std::string>& names);
/// "\page <dox_name(name)> <title>"
std::string page(const std::string& name, const std::string& title);
/// "\subpage <dox_name(name)> <title>"
std::string subpage(const std::string& name, const std::string& title);
/// "\par "<title>""
std::string par(const std::string& title);
/// "\anchor <name>"; @p name must be an identifier already.
std::string anchor(const std::string& name);
/// "\ref <name> "<title>""
std::string ref(const std::string& name, const std::string& title);

/// A text for a page inside a C comment: every comment end as
/// "*<!-- -->/" and every comment start as "/<!-- -->*", which doxygen
/// shows as they were without ending or nesting the comment.
std::string comment_text(const std::string& text);
/// The same inside a code block, where doxygen shows HTML comments: "* /"
/// and "/ *".
std::string comment_code(const std::string& text);

} // namespace dox

namespace html
{

/// <a href="url">url</a>
std::string homepage(const std::string& url);
/// <a href="mailto:email">email</a>, or with "title, email" as link text.
std::string mailto(const std::string& email, const std::string& title);

} // namespace html

/// Thrown when a stream-type anchor lacks one of its parts.
class invalid_anchor_exception : public std::exception
{
public:
    explicit invalid_anchor_exception(const std::string& query);
    const char* what() const noexcept override;

    std::string message;
};

/**
 * The anchor of a pin's stream type: dox_name of plug-in name, component
 * name and pin name joined with "_".
 * @throw invalid_anchor_exception when one of the three is empty
 */
std::string stream_type_anchor(const std::string& pin_name, const std::string& component_name);

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_DOX_COMMANDS_H
