// Colours on terminals: a guard switches a stream to a colour and back.
// Only standard output and standard error are coloured, and only when they
// are terminals at the first colour switch of the process; every other
// stream, and a redirected one, gets plain text.
//
//     {
//         cTerminalColor oColor(cTerminalColor::Warning, stdout);
//         fputs("careful", stdout);
//     }   // back to the default colour
#ifndef VEXOBASE_TERMINAL_COLOR_H
#define VEXOBASE_TERMINAL_COLOR_H

#include <vexo_util/core/types.h>

#include <cstdio>

namespace vexo
{
namespace base
{
namespace terminal
{
namespace hollow
{

class cTerminalColor
{
public:
    enum eColor : tInt
    {
        None = 0,
        White = 1,
        Red = 2,
        Green = 3,
        Blue = 4,
        Cyan = 5,
        Yellow = 6,
        Grey = 7,
        Bright = 16,
        BrightWhite = 17,
        BrightRed = 18,
        BrightGreen = 19,
        BrightYellow = 22,
        LightGrey = 23,

        Error = BrightRed,
        Warning = BrightYellow,
        Success = Green,
        Headers = White,
        FileName = LightGrey,
        SecondaryText = LightGrey,
        ResultSuccess = BrightGreen,
        ResultError = BrightRed,
        ResultExpectedFailure = BrightYellow
    };

    cTerminalColor(tInt nColor, FILE* pStream);
    ~cTerminalColor();

    cTerminalColor(const cTerminalColor&) = delete;
    cTerminalColor& operator=(const cTerminalColor&) = delete;

private:
    FILE* m_pStream;
};

/// Writes the escape sequences of one stream, whether or not it is a
/// terminal; set_color decides which streams get one.
class cColorControl
{
public:
    explicit cColorControl(FILE* pStream);

    /// ESC and the colour's text; "[0m" for a value without colour.
    tVoid SetColor(tInt nColor) const;

private:
    FILE* m_pStream;
};

/// Switches @p pStream to the colour when it is standard output or standard
/// error on a terminal; does nothing otherwise.
tVoid set_color(tInt nColor, FILE* pStream);

/// Whether set_color colours @p pStream.
tBool has_colors(FILE* pStream);

/// ESC and the colour's text, as cColorControl::SetColor writes it.
const tChar* color_escape(tInt nColor);

/// fprintf to standard output.
tVoid print(const tChar* strFormat, ...) __attribute__((format(printf, 1, 2)));
/// fprintf to standard output in BrightYellow.
tVoid print_warning(const tChar* strFormat, ...) __attribute__((format(printf, 1, 2)));
/// fprintf to standard error in BrightRed.
tVoid print_error(const tChar* strFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace hollow
} // namespace terminal
} // namespace base

namespace tool
{
namespace ui
{

/// The title, an empty line and the text: level 10 as an error, 20 as a
/// warning, any other plain on standard output. The flag is not used.
tVoid show_message(tBool bGui, const tChar* strTitle, const tChar* strText, tUInt8 nLevel);
tVoid show_error(tBool bGui, const tChar* strTitle, const tChar* strText);
tVoid show_warning(tBool bGui, const tChar* strTitle, const tChar* strText);
tVoid show_info(tBool bGui, const tChar* strTitle, const tChar* strText);
tVoid show_gui_tool_help(const tChar* strTitle, const tChar* strText);
/// 100 characters.
tInt get_desired_gui_tool_help_width();

} // namespace ui
} // namespace tool
} // namespace vexo

#endif // VEXOBASE_TERMINAL_COLOR_H
