// Text for the hand-written XML of the core's remote answers.
#ifndef VEXOCORE_SRC_XML_TEXT_H
#define VEXOCORE_SRC_XML_TEXT_H

#include <string>

namespace vexo
{
namespace services
{
namespace ant
{
namespace detail
{

/// @p i_strText with the five XML special characters as entities.
inline std::string xml_escape(const std::string& i_strText)
{
    std::string strOut;
    strOut.reserve(i_strText.size());
    for (const char cChar : i_strText)
    {
        switch (cChar)
        {
        case '&':
            strOut += "&amp;";
            break;
        case '<':
            strOut += "&lt;";
            break;
        case '>':
            strOut += "&gt;";
            break;
        case '"':
            strOut += "&quot;";
            break;
        case '\'':
            strOut += "&apos;";
            break;
        default:
            strOut += cChar;
            break;
        }
    }
    return strOut;
}

inline std::string xml_escape(const char* i_strText)
{
    return xml_escape(std::string(i_strText != nullptr ? i_strText : ""));
}

} // namespace detail
} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SRC_XML_TEXT_H
