/*
 * Builds the small pieces of text that pages are made of, each function returning a new string.
 * Page names and stream-type anchors are put through dox_name, so a definition and its references
 * agree when they start from the same name. The anchor and ref commands take their name unchanged,
 * and titles are inserted as they are, so callers clean both first. Only stream_type_anchor looks
 * beyond its arguments: it reads the plug-in name from the loaded description.
 */
#include "dox_commands.h"

#include "run_state.h"

#include <vexo_util/core/string.h>

#include <cctype>

namespace string_util
{

std::string to_lower(const std::string& str)
{
    std::string strResult(str);
    for (char& c : strResult)
    {
        // tolower is undefined for negative values, which a plain char above 127 can have; hence
        // the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return strResult;
}

std::string quoted(const std::string& str)
{
    return "\"" + str + "\"";
}

std::string join(const std::vector<std::string>& names, const std::string& delimiter)
{
    std::string strResult;
    for (const std::string& strName : names)
    {
        // Tests the text so far, not the position: {"", "a", "b"} with "_" gives "a_b", but {"a",
        // "", "b"} gives "a__b".
        if (!strResult.empty())
        {
            strResult += delimiter;
        }
        strResult += strName;
    }
    return strResult;
}

std::string replace_all(const std::string& text, const std::string& find,
                        const std::string& replace)
{
    vexo_util::cString strText(text.c_str());
    const vexo_util::cString strFind(find.c_str());
    const vexo_util::cString strReplace(replace.c_str());
    // A replacement that brings its own pattern back would never end.
    const bool bOnePass = replace.find(find) != std::string::npos;
    // The replacement stands first in the condition, so one pass runs even when bOnePass is set.
    // An empty pattern is found in any replacement and so also gets a single pass.
    while (strText.Replace(strFind, strReplace) > 0 && !bOnePass)
    {
    }
    return std::string(strText.GetPtr(), strText.GetLength());
}

std::string html_escape(std::string text)
{
    text = replace_all(text, "&lt;", "<");
    text = replace_all(text, "&gt;", ">");
    // Has to come before the empty lines are removed: CR LF CR LF holds no two neighbouring line
    // feeds until the carriage returns are gone.
    text = replace_all(text, "\r\n", "\n");
    return replace_all(text, "\n\n", "\n");
}

} // namespace string_util

namespace dox
{

// Works byte by byte, so "Cam-2 RGB" becomes "cam_2_rgb" and a two-byte UTF-8 letter becomes "__".
// A name that is already an identifier comes back unchanged, so applying it twice does no harm.
std::string dox_name(const std::string& name)
{
    std::string strResult(name);
    for (char& c : strResult)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            c = '_';
        }
    }
    return string_util::to_lower(strResult);
}

std::string join(const std::vector<std::string>& names)
{
    return string_util::join(names, "_");
}

std::string page(const std::string& name, const std::string& title)
{
    return "\\page " + dox_name(name) + " " + title;
}

// Converts the name just as page does; if only one of them did, the entry would point to a page
// that does not exist.
std::string subpage(const std::string& name, const std::string& title)
{
    return "\\subpage " + dox_name(name) + " " + title;
}

std::string par(const std::string& title)
{
    return "\\par " + string_util::quoted(title);
}

std::string anchor(const std::string& name)
{
    return "\\anchor " + name;
}

// A double quote inside the title would end it early, so callers replace quotes beforehand.
std::string ref(const std::string& name, const std::string& title)
{
    return "\\ref " + name + " " + string_util::quoted(title);
}

std::string comment_text(const std::string& text)
{
    return string_util::replace_all(string_util::replace_all(text, "*/", "*<!-- -->/"), "/*",
                                    "/<!-- -->*");
}

std::string comment_code(const std::string& text)
{
    return string_util::replace_all(string_util::replace_all(text, "*/", "* /"), "/*", "/ *");
}

} // namespace dox

namespace html
{

std::string homepage(const std::string& url)
{
    return "<a href=\"" + url + "\">" + url + "</a>";
}

std::string mailto(const std::string& email, const std::string& title)
{
    const std::string strText = title.empty() ? email : title + ", " + email;
    return "<a href=\"mailto:" + email + "\">" + strText + "</a>";
}

} // namespace html

invalid_anchor_exception::invalid_anchor_exception(const std::string& query)
    : message("can't create anchor for query: '" + query + "'")
{
}

const char* invalid_anchor_exception::what() const noexcept
{
    // The text was built in the constructor, so nothing is allocated here and the pointer is valid
    // as long as the exception object.
    return message.c_str();
}

std::string stream_type_anchor(const std::string& pin_name, const std::string& component_name)
{
    std::string strPluginName;
    // Without a loaded description the name stays empty, which leads to the exception below and
    // not to an access through nothing.
    if (converter::plugin_description)
    {
        strPluginName = converter::plugin_description->getCache_info().getPlugin_name();
    }
    // Checked before joining, because join drops a leading empty part silently: without a plug-in
    // name, "Cam" and "out" would give the plausible but wrong "cam_out".
    if (pin_name.empty() || component_name.empty() || strPluginName.empty())
    {
        // Each part carries its caption, so the message shows all three and which of them is
        // empty.
        throw invalid_anchor_exception(
            string_util::join({"pin_name: " + pin_name, "component_name: " + component_name,
                               "plugin_name: " + strPluginName},
                              ", "));
    }
    // Plug-in "Demo", component "Cam 1" and pin "out" give "demo_cam_1_out".
    return dox::dox_name(dox::join({strPluginName, component_name, pin_name}));
}
