// The reader: one element at a time, recursively, over a zero-terminated
// text. It never reads past the terminator and nests at most m_nMaxDepth
// levels, so no input can exhaust the stack.
#include <vexo_util/std/dom.h>

#include <vexo_util/core/string_util.h>
#include <vexo_util/std/parser_helper.h>

#include "dom_private.h"

namespace vexo_util
{
namespace
{

// Parses XML text into a tree by recursive descent. Create reads an opening tag, takes its
// attributes through ReadAttributes, then alternates between comments, text and child elements
// until ReadEndTag checks the closing tag. The reference ptr is shared by the whole recursion and
// moves through the text, while pStart stays at the beginning for error messages. With a document,
// comments are kept as nameless elements that carry their text as data, and includes are merged as
// soon as their element has been read; without one, both steps are left out. A failure returns at
// once through the callers, and what was read until then stays in the tree.
tVoid AppendComments(cDOMElementList& lstTarget, const cStringList& lstComments)
{
    for (const cString& strComment : lstComments)
    {
        lstTarget.emplace_back();
        lstTarget.back().SetData(strComment);
    }
}

// The text of an element while its content is read; stored on leaving.
class cTextRuns
{
public:
    // Keeps a reference, so the target string has to outlive this object. In Create it is a member
    // of the element being read.
    explicit cTextRuns(cString& strData) : m_strData(strData)
    {
    }

    ~cTextRuns()
    {
        // Without any text the target is left alone, which in Create means empty, since Free has
        // cleared it.
        if (!m_strText.empty())
        {
            m_strData = detail::DOMToString(m_strText);
        }
    }

    // A copy would store into the same string a second time when it is destroyed.
    cTextRuns(const cTextRuns&) = delete;
    cTextRuns& operator=(const cTextRuns&) = delete;

    // Filled by ReadData, run after run.
    std::string m_strText;

private:
    cString& m_strData;
};

tBool IsQuote(tChar cChar)
{
    return cChar == '"' || cChar == '\'';
}

} // namespace

tResult cDOMElement::SkipSiblings(cDOM* pDocument, const tChar*& ptr, const tChar* pStart,
                                  cDOMElementList* pSiblings)
{
    cStringList lstComments;
    const tResult nResult = cDOM::SkipComment(pDocument, ptr, lstComments, pStart);
    // Comments gathered before an error are stored as well, as the result is looked at only by the
    // caller. Without a list they are dropped.
    if (pSiblings != nullptr)
    {
        AppendComments(*pSiblings, lstComments);
    }
    return nResult;
}

tVoid cDOMElement::CreateChild(const cStringList& lstComments)
{
    AppendComments(m_lstChildren, lstComments);
}

// Reads without a document, so comments are dropped and include elements stay unresolved. The
// depth starts at 1, matching GetLevel for a topmost element.
tResult cDOMElement::FromString(const tChar* strXML)
{
    if (strXML == nullptr)
    {
        return ERR_POINTER;
    }
    const tChar* ptr = strXML;
    return Create(ptr, nullptr, nullptr, strXML, 1);
}

// Fills this element from the text at ptr and leaves ptr behind what was read. The element must
// already be at its final address, because the children store it as their parent. nDepth is the
// level of this element within the text being read.
tResult cDOMElement::Create(const tChar*& ptr, cDOMElement* pParent, cDOM* pDocument,
                            const tChar* pStart, tSize nDepth)
{
    // Has to come before the two assignments below, as it resets both pointers.
    Free();
    m_pDocument = pDocument;
    m_pParent = pParent;
    // Without a document there is no file to resolve includes against, so
    // such include elements stay as they are.
    const tBool bMergeIncludes = pDocument != nullptr && !pDocument->IsIgnoreIncludesEnabled();
    cDOMElementList* pPreRoot = pDocument != nullptr ? &pDocument->m_lstPreRootSibling : nullptr;

    tResult nResult = SkipSiblings(pDocument, ptr, nullptr, pPreRoot);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    cParserHelper::SkipWhitespace(ptr);
    // Text that is empty or holds only white space fails here too, on the terminator.
    if (*ptr != '<')
    {
        cDOM::DOMError(pDocument, pStart, ptr, "no valid xml tag, expected '<'.");
        return ERR_UNEXPECTED;
    }
    // Checked before any child is read, which is what bounds the recursion. An element at level
    // m_nMaxDepth is still accepted and the next one down is refused. When this happens within an
    // include file, the same code also stops the including document.
    if (nDepth > m_nMaxDepth)
    {
        const cString strMessage = cString::Format("elements nested deeper than %d levels.",
                                                   static_cast<tInt>(m_nMaxDepth));
        cDOM::DOMError(pDocument, pStart, ptr, strMessage.GetPtr());
        return ERR_OUT_OF_RANGE;
    }
    ++ptr;
    SkipSiblings(pDocument, ptr, pStart, pPreRoot);

    cString strName;
    cParserHelper::GetNextWord(ptr, strName, "/>", true);
    // Needs the parent pointer set above, since the path is built from the parent's path. The
    // parent named itself before it began reading children, so its path is ready.
    SetName(strName);

    nResult = ReadAttributes(ptr);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // An empty element such as <a/> has no content and no closing tag, so the reading ends here.
    if (*ptr == '/')
    {
        ++ptr;
        cParserHelper::SkipWhitespace(ptr);
        if (*ptr != '>')
        {
            cDOM::DOMError(pDocument, pStart, ptr, "missing '>'.");
            return ERR_UNEXPECTED;
        }
        ++ptr;
        return ERR_NOERROR;
    }
    // ReadAttributes stops only on '/' or '>'.
    ++ptr;

    // The runs are joined here and stored however the loop ends, so that
    // many runs cost no more than one.
    cTextRuns oText(m_strData);
    cStringList lstComments;
    // Ends at a closing tag or at the end of the text. In the second case ReadEndTag finds no "</"
    // and reports the missing tag.
    while (*ptr != '\0')
    {
        nResult = cDOM::SkipComment(pDocument, ptr, lstComments, pStart);
        if (pDocument != nullptr)
        {
            CreateChild(lstComments);
        }
        if (nResult.IsFailed())
        {
            return nResult;
        }
        ReadData(ptr, oText.m_strText);
        nResult = cDOM::SkipComment(pDocument, ptr, lstComments, pStart);
        if (pDocument != nullptr)
        {
            CreateChild(lstComments);
        }
        if (nResult.IsFailed())
        {
            return nResult;
        }
        if (*ptr == '<')
        {
            // Any closing tag ends this element's content; whether it is the right one is left to
            // ReadEndTag.
            if (ptr[1] == '/')
            {
                break;
            }
            // Created in the list first and read in place. Reading into a local and copying it
            // afterwards would mean setting the parent pointers again.
            m_lstChildren.emplace_back();
            cDOMElement& oChild = m_lstChildren.back();
            nResult = oChild.Create(ptr, this, pDocument, pStart, nDepth + 1);
            if (nResult.IsFailed())
            {
                // The partly read child stays in the list.
                return nResult;
            }
            // A merge that succeeds destroys oChild, so the reference must not be used after this
            // block. Children that are no includes are turned down by MergeIncludeNode, and that
            // result is ignored.
            if (bMergeIncludes)
            {
                // Only the bounds on includes fail the parse; any other failed
                // include leaves the include element in the tree.
                nResult = MergeIncludeNode(oChild);
                if (nResult == ERR_OUT_OF_RANGE)
                {
                    return nResult;
                }
            }
        }
        nResult = cDOM::SkipComment(pDocument, ptr, lstComments, pStart);
        if (pDocument != nullptr)
        {
            CreateChild(lstComments);
        }
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }

    nResult = ReadEndTag(ptr, pStart);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // Only a topmost element reads on behind its closing tag. For a child, what follows belongs to
    // the loop of its parent.
    if (pParent == nullptr && *ptr != '\0')
    {
        return SkipSiblings(pDocument, ptr, pStart,
                            pDocument != nullptr ? &pDocument->m_lstPostRootSibling : nullptr);
    }
    return ERR_NOERROR;
}

tResult cDOMElement::ReadEndTag(const tChar*& ptr, const tChar* pStart)
{
    // The order matters at the end of the text: if ptr[0] is the terminator, ptr[1] is not read.
    if (ptr[0] != '<' || ptr[1] != '/')
    {
        const cString strMessage = cString::Format("missing closing tag '</%s>'.", m_strName);
        cDOM::DOMError(m_pDocument, pStart, ptr, strMessage.GetPtr());
        return ERR_UNEXPECTED;
    }
    ptr += 2;
    cString strEndName;
    cParserHelper::GetNextWord(ptr, strEndName, ">", true);
    if (strEndName != m_strName)
    {
        const cString strMessage = cString::Format(
            "closing tag '%s' does not match opening tag '%s'.", strEndName, m_strName);
        cDOM::DOMError(m_pDocument, pStart, ptr, strMessage.GetPtr());
        return ERR_UNEXPECTED;
    }
    // Allows white space before the bracket, as in "</a >".
    cParserHelper::SkipWhitespace(ptr);
    if (*ptr != '>')
    {
        cDOM::DOMError(m_pDocument, pStart, ptr, "missing '>'.");
        return ERR_UNEXPECTED;
    }
    ++ptr;
    return ERR_NOERROR;
}

// Runs through the tag with three states and succeeds only on a '/' or '>' met while no attribute
// is half read, leaving ptr on that character. For id = "5" the name begins at i, the blank ends
// it, '=' switches to ExpectValue, and the quoted 5 is stored before the state returns to
// ExpectName. Failures give ERR_UNEXPECTED without a message.
tResult cDOMElement::ReadAttributes(const tChar*& ptr)
{
    enum tState
    {
        ExpectName,
        InName,
        ExpectValue
    };
    tState eState = ExpectName;
    const tChar* pNameBegin = nullptr;
    // Null while the end of the current name has not been met; a white character or '=' sets it.
    const tChar* pNameEnd = nullptr;
    for (;;)
    {
        const tChar cChar = *ptr;
        if (cChar == '\0')
        {
            // The text ended inside the tag.
            return ERR_UNEXPECTED;
        }
        if (cStringUtil::IsWhiteChar(cChar))
        {
            // A name ends at its first white character.
            if (eState == InName && pNameEnd == nullptr)
            {
                pNameEnd = ptr;
            }
            ++ptr;
        }
        else if (IsQuote(cChar))
        {
            // A quote is valid only after '=', which also ensures that both name pointers are set
            // when they are used below.
            if (eState != ExpectValue)
            {
                return ERR_UNEXPECTED;
            }
            const tChar* pValue = ++ptr;
            while (*ptr != '\0' && !IsQuote(*ptr))
            {
                ++ptr;
            }
            if (*ptr != cChar)
            {
                return ERR_UNEXPECTED;
            }
            std::string strValue;
            // Entities are decoded after the closing quote has been found, so an escaped quote
            // cannot end the value.
            detail::DOMDecodeAppend(strValue, pValue, static_cast<tSize>(ptr - pValue));
            const cString strName(pNameBegin, static_cast<tSize>(pNameEnd - pNameBegin));
            const cString strDecoded = detail::DOMToString(strValue);
            const std::pair<cDOMAttributes::iterator, bool> oInserted =
                m_mapAttributes.insert(std::make_pair(strName, strDecoded));
            // The insert does not overwrite, so the first value stands. Repeating id="5" is
            // accepted, whereas id="5" followed by id="6" fails.
            if (!oInserted.second && oInserted.first->second != strDecoded)
            {
                return ERR_UNEXPECTED;
            }
            ++ptr;
            eState = ExpectName;
        }
        else if (cChar == '=')
        {
            if (eState != InName)
            {
                return ERR_UNEXPECTED;
            }
            // In id="5" no white space ends the name, so '=' has to do it.
            if (pNameEnd == nullptr)
            {
                pNameEnd = ptr;
            }
            ++ptr;
            eState = ExpectValue;
        }
        else if (cChar == '/' || cChar == '>')
        {
            if (eState == ExpectName)
            {
                return ERR_NOERROR;
            }
            if (eState == InName || cChar == '>')
            {
                return ERR_UNEXPECTED;
            }
            ++ptr;
        }
        else if (eState == ExpectName)
        {
            pNameBegin = ptr;
            pNameEnd = nullptr;
            // Stops on the delimiter without consuming it; the next pass of the outer loop decides
            // what it means. The first character is none of these, so the name has at least one
            // character.
            while (*ptr != '\0' && !cStringUtil::IsWhiteChar(*ptr) && *ptr != '=' && *ptr != '/' &&
                   *ptr != '>')
            {
                ++ptr;
            }
            eState = InName;
        }
        else if (eState == ExpectValue)
        {
            // Values must be quoted.
            return ERR_UNEXPECTED;
        }
        else
        {
            ++ptr;
        }
    }
}

// Appends the text up to the next '<' to strText. White space at the start of a run is dropped,
// while that at its end stays.
tVoid cDOMElement::ReadData(const tChar*& ptr, std::string& strText)
{
    cParserHelper::SkipWhitespace(ptr);
    const tChar* pRun = ptr;
    while (*ptr != '\0' && *ptr != '<')
    {
        ++ptr;
    }
    // White space alone, such as the indentation between tags, adds nothing, not even a joining
    // blank.
    if (ptr == pRun)
    {
        return;
    }
    if (!strText.empty())
    {
        // Text on both sides of a child is joined by a blank: <a>one<b/>two</a> gives "one two".
        strText += ' ';
    }
    // Decoding follows the search for '<', so an escaped one ends up as text and does not open a
    // tag.
    detail::DOMDecodeAppend(strText, pRun, static_cast<tSize>(ptr - pRun));
}

} // namespace vexo_util
