// Cursor-based scanning over C strings: white space, words with quotes and
// backslash escapes, and seeking characters or texts outside quoted stretches.
// Used by the command-line parser and the XML reader.
#ifndef VEXO_UTIL_STD_PARSER_HELPER_H
#define VEXO_UTIL_STD_PARSER_HELPER_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/**
 * Stateless scanning operations. Each one moves the caller's cursor forward.
 * White characters are blank, tab, carriage return and line feed.
 *
 * Escapes: a backslash escapes the next character unless the backslash itself
 * directly follows a backslash; backslashes are never removed from a text.
 */
class cParserHelper
{
public:
    cParserHelper() = default;
    ~cParserHelper() = default;

    /// Moves @p p over white characters and over the characters of
    /// @p pAdditionalWhitechars (when not null). A null cursor is left alone.
    static tVoid SkipWhitespace(const tChar*& p, const tChar* pAdditionalWhitechars = nullptr);

    /**
     * Cuts the next word into @p strDest.
     * A word in '"' or '\'' runs to the same unescaped quote, without the quotes.
     * Without @p pAdditionalSeparator a word runs to the next white character;
     * quotes inside it open stretches that may hold white characters and stay
     * in the word. With separators it also ends at any of them (quotes inside
     * mean nothing); on a separator the word is empty and the cursor stays.
     * Escapes count only with @p bUseEscape and only inside quotes.
     * @return false for a null cursor (@p strDest untouched) or when only
     *         white characters are left.
     */
    static tBool GetNextWord(const tChar*& pSrc, cString& strDest,
                             const tChar* pAdditionalSeparator = nullptr, tBool bUseEscape = true);

    /// Moves @p p to the first unescaped character of @p pChars outside quoted
    /// stretches (anywhere with @p bIgnoreQuotes), else to the terminator.
    static tVoid SeekChars(const tChar*& p, const tChar* pChars, tBool bIgnoreQuotes = false);

    /**
     * Moves @p p to the first unescaped occurrence of @p pString outside quoted
     * stretches (anywhere with @p bIgnoreQuotes), else to the terminator.
     * @p ptrComment (may be null) receives exactly the characters passed over;
     * a string output instead of a raw buffer, so no length can overrun it.
     */
    static tVoid SeekString(const tChar*& p, const tChar* pString, cString* ptrComment = nullptr,
                            tBool bIgnoreQuotes = false);
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_PARSER_HELPER_H
