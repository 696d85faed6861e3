// Cursor-based text scanning.
#include <vexo_util/std/parser_helper.h>

#include <vexo_util/core/string_util.h>

#include <cstring>

namespace vexo_util
{
namespace
{

tBool IsQuote(tChar cChar)
{
    return cChar == '"' || cChar == '\'';
}

// Escape state of a scan: a character is escaped when a backslash precedes
// it that does not itself follow a backslash.
class cEscapeTracker
{
public:
    // Answers for the character about to be passed to Step, so a scan must ask first and step
    // afterwards.
    tBool IsEscaped() const { return m_cPrev == '\\' && m_cPrevPrev != '\\'; }

    tVoid Step(tChar cChar)
    {
        m_cPrevPrev = m_cPrev;
        m_cPrev = cChar;
    }

private:
    tChar m_cPrev = '\0';
    tChar m_cPrevPrev = '\0';
};

// Quoted stretches: a quote opens one, the same quote closes it, and the
// other quote kind inside starts a new stretch ending at that kind.
class cQuoteTracker
{
public:
    tBool IsInside() const { return m_cQuote != '\0'; }

    tVoid Step(tChar cChar, tBool bEscaped)
    {
        if (!bEscaped && IsQuote(cChar))
        {
            // Only one quote kind is remembered, so stretches do not nest: after "a'b' the state
            // is outside again, although the double quote had no partner.
            m_cQuote = (m_cQuote == cChar) ? '\0' : cChar;
        }
    }

private:
    tChar m_cQuote = '\0';
};

// Returns the position of the next unescaped @p cQuote, or the terminator.
const tChar* FindClosingQuote(const tChar* p, tChar cQuote, tBool bUseEscape)
{
    // Starts without history, so a backslash in front of p does not escape the first character.
    cEscapeTracker oEscape;
    for (; *p != '\0'; ++p)
    {
        // For the text a\"b" the scan stops at index 4 with bUseEscape and at index 2 without it.
        if (*p == cQuote && !(bUseEscape && oEscape.IsEscaped()))
        {
            break;
        }
        oEscape.Step(*p);
    }
    return p;
}

} // namespace

tVoid cParserHelper::SkipWhitespace(const tChar*& p, const tChar* pAdditionalWhitechars)
{
    if (p == nullptr)
    {
        return;
    }
    // There is no test for the terminator here; the loop relies on both helpers answering false
    // for it.
    while (cStringUtil::IsWhiteChar(*p) || cStringUtil::IsOneOf(*p, pAdditionalWhitechars))
    {
        ++p;
    }
}

// False means a null cursor or nothing but white space left. An empty quoted word still gives true
// with strDest empty. So does a cursor that stands on a separator, which is not skipped: after
// reading "a" from "a,b" the caller must step over the ',' before the next call.
tBool cParserHelper::GetNextWord(const tChar*& pSrc, cString& strDest,
                                 const tChar* pAdditionalSeparator, tBool bUseEscape)
{
    if (pSrc == nullptr)
    {
        return false;
    }
    strDest.Clear();
    SkipWhitespace(pSrc, nullptr);
    if (*pSrc == '\0')
    {
        return false;
    }

    const tChar* pBegin = pSrc;
    const tChar* pEnd = pSrc;
    if (IsQuote(*pSrc))
    {
        pBegin = pSrc + 1;
        // *pSrc still holds the opening quote here, so the cursor may move only afterwards.
        // Without a closing quote the word runs to the end, and the cursor stays on the terminator
        // instead of passing it.
        pEnd = FindClosingQuote(pBegin, *pSrc, bUseEscape);
        pSrc = (*pEnd != '\0') ? pEnd + 1 : pEnd;
    }
    else if (pAdditionalSeparator == nullptr)
    {
        // For k="x y" z the word is k="x y" in one piece, since white space inside quotes does not
        // end it.
        while (*pEnd != '\0' && !cStringUtil::IsWhiteChar(*pEnd))
        {
            if (IsQuote(*pEnd))
            {
                // The stretch and its quotes stay part of the word.
                pEnd = FindClosingQuote(pEnd + 1, *pEnd, bUseEscape);
                if (*pEnd == '\0')
                {
                    break;
                }
            }
            ++pEnd;
        }
        pSrc = pEnd;
    }
    else
    {
        // With separators given, a quote counts only at the start of a word; further in it is an
        // ordinary character.
        while (*pEnd != '\0' && !cStringUtil::IsWhiteChar(*pEnd) &&
               !cStringUtil::IsOneOf(*pEnd, pAdditionalSeparator))
        {
            ++pEnd;
        }
        pSrc = pEnd;
    }

    if (pEnd > pBegin)
    {
        strDest.Set(pBegin, static_cast<tSize>(pEnd - pBegin));
    }
    return true;
}

tVoid cParserHelper::SeekChars(const tChar*& p, const tChar* pChars, tBool bIgnoreQuotes)
{
    if (p == nullptr || pChars == nullptr)
    {
        return;
    }
    cEscapeTracker oEscape;
    cQuoteTracker oQuote;
    for (; *p != '\0'; ++p)
    {
        const tBool bEscaped = oEscape.IsEscaped();
        // The hit is tested before the quote state takes in the same character, so a quote listed
        // in pChars is found where it opens a stretch. Without a hit p ends on the terminator.
        if (!bEscaped && (bIgnoreQuotes || !oQuote.IsInside()) && cStringUtil::IsOneOf(*p, pChars))
        {
            return;
        }
        if (!bIgnoreQuotes)
        {
            oQuote.Step(*p, bEscaped);
        }
        oEscape.Step(*p);
    }
}

tVoid cParserHelper::SeekString(const tChar*& p, const tChar* pString, cString* ptrComment,
                                tBool bIgnoreQuotes)
{
    if (p == nullptr || pString == nullptr)
    {
        return;
    }
    const tChar* pStart = p;
    const tSize szLength = std::strlen(pString);
    cEscapeTracker oEscape;
    cQuoteTracker oQuote;
    for (; *p != '\0'; ++p)
    {
        const tBool bEscaped = oEscape.IsEscaped();
        // An empty pString matches nowhere, because *p is not the terminator inside the loop; the
        // scan then runs to the end.
        if (!bEscaped && (bIgnoreQuotes || !oQuote.IsInside()) && *p == *pString &&
            std::strncmp(p, pString, szLength) == 0)
        {
            break;
        }
        if (!bIgnoreQuotes)
        {
            oQuote.Step(*p, bEscaped);
        }
        oEscape.Step(*p);
    }
    if (ptrComment != nullptr)
    {
        ptrComment->Clear();
        if (p > pStart)
        {
            // Holds the text passed over without pString itself, or the whole rest if there was no
            // match.
            ptrComment->Set(pStart, static_cast<tSize>(p - pStart));
        }
    }
}

} // namespace vexo_util
