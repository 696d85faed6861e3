/*
 * Writes coloured text to stdout and stderr, but sends escape sequences only to a stream that is a
 * terminal, so redirected output stays plain. A lookup built at first use holds one control per
 * coloured stream, and set_color() does nothing for a stream without one. A cTerminalColor object
 * colours its stream for the length of a scope, which the warning and error printers rely on. The
 * message functions at the end choose a printer by level.
 */
#include <vexobase/terminal_color.h>

#include <unistd.h>

#include <cstdarg>
#include <map>

namespace vexo
{
namespace base
{
namespace terminal
{
namespace hollow
{
namespace
{

/// Which streams get colours; decided once per process.
class cColorSupport
{
public:
    static const cColorSupport& Get()
    {
        // Initialisation of a local static is thread-safe, and the map is not changed afterwards,
        // so lookups need no lock.
        static const cColorSupport s_oSupport;
        return s_oSupport;
    }

    const cColorControl* Find(FILE* pStream) const
    {
        const auto itControl = m_mapControls.find(pStream);
        return itControl != m_mapControls.end() ? &itControl->second : nullptr;
    }

private:
    cColorSupport()
    {
        for (FILE* pStream : {stdout, stderr})
        {
            // Tested only at construction: a stream redirected after the first use keeps the
            // earlier answer.
            if (::isatty(::fileno(pStream)) != 0)
            {
                m_mapControls.emplace(pStream, cColorControl(pStream));
            }
        }
    }

    std::map<FILE*, cColorControl> m_mapControls;
};

} // namespace

const tChar* color_escape(tInt nColor)
{
    switch (nColor)
    {
    case cTerminalColor::Red:
        return "\x1b[0;31m";
    case cTerminalColor::Green:
        return "\x1b[0;32m";
    case cTerminalColor::Blue:
        return "\x1b[0;34m";
    case cTerminalColor::Cyan:
        return "\x1b[0;36m";
    case cTerminalColor::Yellow:
        return "\x1b[0;33m";
    case cTerminalColor::Grey:
        return "\x1b[1;30m";
    case cTerminalColor::BrightWhite:
        return "\x1b[1;37m";
    case cTerminalColor::BrightRed:
        return "\x1b[1;31m";
    case cTerminalColor::BrightGreen:
        return "\x1b[1;32m";
    case cTerminalColor::BrightYellow:
        return "\x1b[1;33m";
    case cTerminalColor::LightGrey:
        return "\x1b[0;37m";
    default:
        // None, White, Bright and every value without a colour.
        return "\x1b[0m";
    }
}

cColorControl::cColorControl(FILE* pStream) : m_pStream(pStream)
{
}

tVoid cColorControl::SetColor(tInt nColor) const
{
    // Writes without checking for a terminal; that check is made in set_color().
    std::fputs(color_escape(nColor), m_pStream);
}

tBool has_colors(FILE* pStream)
{
    return cColorSupport::Get().Find(pStream) != nullptr;
}

tVoid set_color(tInt nColor, FILE* pStream)
{
    const cColorControl* pControl = cColorSupport::Get().Find(pStream);
    if (pControl != nullptr)
    {
        pControl->SetColor(nColor);
    }
}

cTerminalColor::cTerminalColor(tInt nColor, FILE* pStream) : m_pStream(pStream)
{
    set_color(nColor, m_pStream);
}

cTerminalColor::~cTerminalColor()
{
    // Goes back to no colour, not to the colour set before: when scopes nest on one stream, the
    // rest of the outer scope prints uncoloured.
    set_color(None, m_pStream);
}

tVoid print(const tChar* strFormat, ...)
{
    va_list pArgs;
    va_start(pArgs, strFormat);
    std::vfprintf(stdout, strFormat, pArgs);
    va_end(pArgs);
}

tVoid print_warning(const tChar* strFormat, ...)
{
    // Destroyed after the text is written, so the reset follows the last character.
    const cTerminalColor oColor(cTerminalColor::BrightYellow, stdout);
    va_list pArgs;
    va_start(pArgs, strFormat);
    std::vfprintf(stdout, strFormat, pArgs);
    va_end(pArgs);
}

tVoid print_error(const tChar* strFormat, ...)
{
    const cTerminalColor oColor(cTerminalColor::BrightRed, stderr);
    va_list pArgs;
    va_start(pArgs, strFormat);
    std::vfprintf(stderr, strFormat, pArgs);
    va_end(pArgs);
}

} // namespace hollow
} // namespace terminal
} // namespace base

namespace tool
{
namespace ui
{

// The first parameter is ignored, so the bGui values passed in below have no effect: output goes
// to the console either way.
tVoid show_message(tBool, const tChar* strTitle, const tChar* strText, tUInt8 nLevel)
{
    // printf would write "(null)" or crash for a null text.
    const tChar* const strSafeTitle = strTitle != nullptr ? strTitle : "";
    const tChar* const strSafeText = strText != nullptr ? strText : "";
    // Levels are compared for equality, not as ranges: 10 goes to stderr, 20 to stdout in the
    // warning colour, and others, such as 15 or 30, to stdout uncoloured.
    if (nLevel == 10)
    {
        // Title and text are passed as arguments, not as the format, so a '%' in them prints as it
        // is.
        base::terminal::hollow::print_error("%s\n\n%s\n", strSafeTitle, strSafeText);
    }
    else if (nLevel == 20)
    {
        base::terminal::hollow::print_warning("%s\n\n%s\n", strSafeTitle, strSafeText);
    }
    else
    {
        base::terminal::hollow::print("%s\n\n%s\n", strSafeTitle, strSafeText);
    }
}

tVoid show_error(tBool bGui, const tChar* strTitle, const tChar* strText)
{
    show_message(bGui, strTitle, strText, 10);
}

tVoid show_warning(tBool bGui, const tChar* strTitle, const tChar* strText)
{
    show_message(bGui, strTitle, strText, 20);
}

tVoid show_info(tBool bGui, const tChar* strTitle, const tChar* strText)
{
    show_message(bGui, strTitle, strText, 30);
}

tVoid show_gui_tool_help(const tChar* strTitle, const tChar* strText)
{
    show_info(true, strTitle, strText);
}

tInt get_desired_gui_tool_help_width()
{
    return 100;
}

} // namespace ui
} // namespace tool
} // namespace vexo
