// Path queries: slash-separated steps of names with wildcards and attribute
// conditions ("//units/unit", "system[@type='current']").
#include <vexo_util/std/dom.h>

#include <vexo_util/core/string_util.h>
#include <vexo_util/std/parser_helper.h>

#include <cctype>

namespace vexo_util
{
namespace detail
{
namespace
{

// The query flags passed down the search.
constexpr tUInt32 QUERY_FIRST_MATCH = 0x1;
// Marks the element on which a relative query starts. It lets the children be tried for the same
// step and keeps "*" from listing the starting element itself.
constexpr tUInt32 QUERY_CONTEXT = 0x2;
// A step that does not match here is also tried on the levels below.
constexpr tUInt32 QUERY_DESCENDANTS = 0x4;
// Separators after a step: "/" and "//".
constexpr tUInt32 QUERY_SEPARATOR = 16;
// Set together with QUERY_SEPARATOR, which gives the 48 returned by GetPostfix.
constexpr tUInt32 QUERY_SEPARATOR_DESCENDANTS = 32;

tBool IsWhitespace(tChar cChar)
{
    return cStringUtil::IsWhiteChar(cChar);
}

tVoid SkipWhitespace(const tChar*& p)
{
    while (IsWhitespace(*p))
    {
        ++p;
    }
}

/// Reads the prefix and sets its flags; true for an absolute query.
tBool GetPrefix(const tChar*& p, tUInt32& ui32Flags)
{
    if (p[0] == '.')
    {
        // The longer prefix is tested first, because ".//" also begins with "./".
        if (p[1] == '/' && p[2] == '/')
        {
            p += 3;
            ui32Flags |= QUERY_DESCENDANTS;
            return false;
        }
        if (p[1] == '/')
        {
            p += 2;
            return false;
        }
        ++p;
        ui32Flags |= QUERY_CONTEXT;
        return false;
    }
    if (p[0] == '/')
    {
        if (p[1] == '/')
        {
            p += 2;
            ui32Flags |= QUERY_DESCENDANTS;
        }
        else
        {
            ++p;
        }
        return true;
    }
    // A plain name such as "unit" starts below the element asked: an element named unit lists its
    // matching children, not itself.
    ui32Flags |= QUERY_CONTEXT;
    return false;
}

tBool HasWildcard(const tChar* p)
{
    return *p == '*';
}

// Removes the star, so GetNodeName returns an empty name for "*" and the wildcard flag alone
// carries the meaning.
tVoid SkipWildcard(const tChar*& p)
{
    if (HasWildcard(p))
    {
        ++p;
    }
}

// Stops on '[', '/' or the end without consuming it. The name may be empty, as in the step
// "[@type='x']".
cString GetNodeName(const tChar*& p)
{
    const tChar* pBegin = p;
    while (*p != '\0' && *p != '[' && *p != '/')
    {
        ++p;
    }
    return cString(pBegin, static_cast<tSize>(p - pBegin));
}

// The conditions end at a '/' that begins them or directly follows a ']';
// a '/' inside a quoted value does neither.
cString GetNodeAttributes(const tChar*& p)
{
    const tChar* pBegin = p;
    // Keeps p[-1] within the step: past this test at least the first character is not a '/', so
    // the loop looks back only from the second one on. In "[@path='a/b']/x" the slash after a
    // follows no ']' and is passed over; the one after ']' ends the conditions.
    if (*p != '/')
    {
        while (*p != '\0' && !(*p == '/' && p[-1] == ']'))
        {
            ++p;
        }
    }
    return cString(pBegin, static_cast<tSize>(p - pBegin));
}

/// Reads the separator after a step: 0 (last step), 16 or 48.
tUInt32 GetPostfix(const tChar*& p)
{
    if (p[0] != '/')
    {
        return 0;
    }
    if (p[1] == '/')
    {
        p += 2;
        return QUERY_SEPARATOR | QUERY_SEPARATOR_DESCENDANTS;
    }
    ++p;
    return QUERY_SEPARATOR;
}

// An empty step name accepts any element, so a step made of conditions alone filters by attributes
// only.
tBool MatchName(const cString& strElementName, const cString& strStepName, tBool bWildcard)
{
    return bWildcard || strStepName.IsEmpty() || strStepName == "*" ||
           strStepName == strElementName;
}

tUInt32 CreateChildFlags(tUInt32 ui32Flags, tUInt32 ui32Separator)
{
    // Only the first-match flag is taken over unconditionally. The context flag is left out, since
    // it applies to the starting element and not to its children.
    tUInt32 ui32ChildFlags = ui32Flags & QUERY_FIRST_MATCH;
    if ((ui32Flags & QUERY_DESCENDANTS) != 0 || (ui32Separator & QUERY_SEPARATOR_DESCENDANTS) != 0)
    {
        ui32ChildFlags |= QUERY_DESCENDANTS;
    }
    return ui32ChildFlags;
}

// A quoted value; a backslash keeps the next character from ending it, and a
// quote of the other kind opens an inner part in which the outer quote does
// not end it. Both backslashes and inner quotes stay in the value.
cString ReadValue(const tChar*& p)
{
    const tChar cQuote = *p;
    // Without an opening quote nothing is consumed and the value is empty. In [@id=5] the 5 is
    // left standing, and MatchQuery rejects it because it is neither ']' nor '@'.
    if (cQuote != '"' && cQuote != '\'')
    {
        return cString();
    }
    const tChar cInner = cQuote == '"' ? '\'' : '"';
    ++p;
    const tChar* pBegin = p;
    tBool bInner = false;
    while (*p != '\0')
    {
        if (*p == '\\')
        {
            ++p;
            // A backslash may be the last character; the test keeps p from stepping over the
            // terminator.
            if (*p != '\0')
            {
                ++p;
            }
            continue;
        }
        if (*p == cInner)
        {
            bInner = !bInner;
        }
        else if (*p == cQuote && !bInner)
        {
            break;
        }
        ++p;
    }
    cString strValue(pBegin, static_cast<tSize>(p - pBegin));
    // An unterminated value runs to the end of the text, where there is no quote to skip.
    if (*p == cQuote)
    {
        ++p;
    }
    return strValue;
}

// strLowerWord must be in lower case, as only the query's characters are converted. A query that
// ends early compares its terminator with a letter and fails there, so nothing beyond is read. The
// cast is needed because tolower is undefined for negative values.
tBool IsWord(const tChar* p, const tChar* strLowerWord)
{
    for (; *strLowerWord != '\0'; ++p, ++strLowerWord)
    {
        if (std::tolower(static_cast<unsigned char>(*p)) != *strLowerWord)
        {
            return false;
        }
    }
    return true;
}

// None means that no connector follows; MatchQuery treats it like And.
enum tConnector
{
    None,
    Or,
    And
};

// Moves p only over a connector it recognises. White space before and after it is left to
// MatchQuery.
tConnector ReadConnector(const tChar*& p)
{
    if (p[0] == '|' && p[1] == '|')
    {
        p += 2;
        return Or;
    }
    if (p[0] == '&' && p[1] == '&')
    {
        p += 2;
        return And;
    }
    if (IsWord(p, "or"))
    {
        p += 2;
        return Or;
    }
    if (IsWord(p, "and"))
    {
        p += 3;
        return And;
    }
    return None;
}

} // namespace
} // namespace detail

// Gives the first match in search order, where an element is added before the elements below it.
// On failure poElement is null.
tResult cDOMElement::FindNode(const tChar* strQuery, cDOMElement*& poElement)
{
    cDOMElementRefList lstElements;
    const tResult nResult = FindNodes(strQuery, lstElements, detail::QUERY_FIRST_MATCH);
    if (nResult.IsFailed())
    {
        poElement = nullptr;
        return nResult;
    }
    // The list cannot be empty here, since FindNodes reports an empty result as ERR_NOT_FOUND.
    poElement = lstElements.front();
    return ERR_NOERROR;
}

// Fills the list with pointers into the tree, which hold only as long as those elements exist.
// Earlier contents are dropped even when the query is null.
tResult cDOMElement::FindNodes(const tChar* strQuery, cDOMElementRefList& lstElements,
                               tInt32 ui32Flags)
{
    lstElements.clear();
    if (strQuery == nullptr)
    {
        return ERR_POINTER;
    }
    const tChar* p = strQuery;
    tUInt32 ui32QueryFlags = static_cast<tUInt32>(ui32Flags);
    const tBool bAbsolute = detail::GetPrefix(p, ui32QueryFlags);
    if (bAbsolute && m_pParent != nullptr)
    {
        // Without a document (a tree read by cDOMElement::FromString) the
        // topmost ancestor stands in for the document's root.
        cDOMElement* pRoot = m_pDocument != nullptr ? &m_pDocument->m_oRoot : nullptr;
        if (pRoot == nullptr || pRoot->m_pParent != nullptr)
        {
            pRoot = this;
            while (pRoot->m_pParent != nullptr)
            {
                pRoot = pRoot->m_pParent;
            }
        }
        return pRoot->FindNodes(p, lstElements, static_cast<tInt32>(ui32QueryFlags));
    }
    tBool bFinished = false;
    FindNodesImpl(p, lstElements, bFinished, ui32QueryFlags);
    return lstElements.empty() ? tResult(ERR_NOT_FOUND) : tResult(ERR_NOERROR);
}

// Tests this element against the first step of strQuery, then either hands the remaining steps to
// the children or tries the same step further down. bFinished is shared by the whole recursion, so
// one match can stop it everywhere.
tVoid cDOMElement::FindNodesImpl(const tChar* strQuery, cDOMElementRefList& lstElements,
                                 tBool& bFinished, tUInt32 ui32Flags)
{
    if (bFinished)
    {
        return;
    }
    const tChar* p = strQuery;
    const tBool bWildcard = detail::HasWildcard(p);
    detail::SkipWildcard(p);
    const cString strName = detail::GetNodeName(p);
    const cString strConditions = detail::GetNodeAttributes(p);
    const tUInt32 ui32Separator = detail::GetPostfix(p);
    // Points at the next step and is used only if a separator was read. strQuery still points at
    // the current step, for repeating it lower down.
    const tChar* strRest = p;
    const tBool bLastStep = ui32Separator == 0;
    const tBool bMatch =
        detail::MatchName(m_strName, strName, bWildcard) && MatchAttributes(strConditions.GetPtr());
    const tUInt32 ui32ChildFlags = detail::CreateChildFlags(ui32Flags, ui32Separator);

    tBool bAdded = false;
    const auto Add = [&]()
    {
        lstElements.push_back(this);
        bAdded = true;
        if ((ui32Flags & detail::QUERY_FIRST_MATCH) != 0)
        {
            bFinished = true;
        }
    };
    const auto SearchChildren = [&](const tChar* strChildQuery)
    {
        for (cDOMElement& oChild : m_lstChildren)
        {
            if (bFinished)
            {
                return;
            }
            oChild.FindNodesImpl(strChildQuery, lstElements, bFinished, ui32ChildFlags);
        }
    };

    // Handles last steps without a name. With "*" asked of a root, the context flag keeps the root
    // out; its children are called without that flag and are added here.
    if (strName.IsEmpty() && bMatch && bLastStep &&
        (strConditions.IsNotEmpty() || (bWildcard && (ui32Flags & detail::QUERY_CONTEXT) == 0)))
    {
        Add();
        if (bFinished)
        {
            return;
        }
    }
    if (!bLastStep && bMatch)
    {
        // The step is used up. For "units/unit" an element named units passes "unit" to its
        // children.
        SearchChildren(strRest);
    }
    else if ((ui32Flags & detail::QUERY_DESCENDANTS) != 0)
    {
        // An element is listed once even when both rules take it.
        if (bMatch && !bWildcard && !bAdded)
        {
            Add();
        }
        // Passes the unchanged query, so the same step is tried one level deeper, even below an
        // element that was just listed.
        SearchChildren(strQuery);
    }
    else if ((ui32Flags & detail::QUERY_CONTEXT) != 0)
    {
        SearchChildren(strQuery);
    }
    else if (bMatch && !bAdded)
    {
        Add();
    }
}

// A step without conditions gives an empty text; the loop does not run and the element passes on
// its name alone.
tBool cDOMElement::MatchAttributes(const tChar* strConditions) const
{
    const tChar* p = strConditions;
    while (*p == '[')
    {
        ++p;
        tBool bAllHold = false;
        if (!MatchQuery(p, bAllHold))
        {
            return false;
        }
        if (bAllHold)
        {
            return true;
        }
    }
    return true;
}

// Expects p just behind the '['. Conditions are judged from left to right as they are read,
// without a tree of terms.
tBool cDOMElement::MatchQuery(const tChar*& p, tBool& bAllHold) const
{
    // A pass either returns or moves p over an '@', so the loop ends. The terminator is neither
    // ']' nor '@' and counts as a failed condition.
    for (;;)
    {
        detail::SkipWhitespace(p);
        // A condition that does not hold returns false at once unless an "or" follows it, so
        // reaching the bracket means success.
        if (*p == ']')
        {
            ++p;
            return true;
        }
        if (*p != '@')
        {
            return false;
        }
        ++p;
        cString strName;
        cParserHelper::GetNextWord(p, strName, "=]", true);
        detail::SkipWhitespace(p);
        tBool bHolds = false;
        if (*p == '=')
        {
            ++p;
            detail::SkipWhitespace(p);
            const cString strValue = detail::ReadValue(p);
            bHolds = GetAttribute(strName) == strValue;
        }
        else
        {
            // A name without a value asks for presence only, so an attribute with an empty value
            // satisfies it.
            bHolds = Exists(strName);
        }
        detail::SkipWhitespace(p);
        const detail::tConnector eConnector = detail::ReadConnector(p);
        if (eConnector == detail::Or)
        {
            if (bHolds)
            {
                bAllHold = true;
                return true;
            }
        }
        else if (!bHolds)
        {
            // Covers "and" as well as the last condition: in [@a or @b] a missing a is passed
            // over, but a missing b as well ends up here.
            return false;
        }
    }
}

} // namespace vexo_util
