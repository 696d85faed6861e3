// The document: load, save, parse entry, comment-like blocks and errors.
#include <vexo_util/std/dom.h>

#include <vexo_util/core/config_file_size_limit.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/log.h>
#include <vexo_util/std/parser_helper.h>

#include "dom_private.h"

#include <cstring>

namespace vexo_util
{

class cDOM::cDOMPrivate : public d_ptr_impl<cDOM, cDOMPrivate>
{
};

// Orders strings by strcmp, so case matters. Equal texts give false both ways round, as an ordered
// container requires of its comparison.
tBool xml_string_compare_func::operator()(const cString& strLeft, const cString& strRight) const
{
    return std::strcmp(strLeft.GetPtr(), strRight.GetPtr()) < 0;
}

namespace detail
{

// Appends to strOut without clearing it. Both quote kinds are escaped, so the result fits in an
// attribute value whichever quote encloses it. An ampersand is escaped even when it already begins
// an entity: "&lt;" becomes "&amp;lt;", which DOMDecodeAppend turns back into "&lt;".
tVoid DOMEscapeAppend(std::string& strOut, const tChar* pText, tSize szLength)
{
    for (tSize nIdx = 0; nIdx < szLength; ++nIdx)
    {
        const tChar cChar = pText[nIdx];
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
}

namespace
{

struct tEntity
{
    const tChar* strName;
    // Length without the terminating zero, so that memcmp compares only the entity's own
    // characters.
    tSize szLength;
    tChar cChar;
};

constexpr tEntity s_aEntities[] = {
    {"&gt;", 4, '>'}, {"&lt;", 4, '<'}, {"&quot;", 6, '"'}, {"&amp;", 5, '&'}, {"&apos;", 6, '\''}};

} // namespace

// Decodes in a single pass and never rereads its output, so "&amp;lt;" yields "&lt;" and not "<".
// Only the five entities of the table are known; a numeric reference such as "&#65;" stays as it
// is.
tVoid DOMDecodeAppend(std::string& strOut, const tChar* pText, tSize szLength)
{
    tSize nIdx = 0;
    while (nIdx < szLength)
    {
        // The run is bounded by szLength and need not end in a zero, hence memchr instead of a
        // string search.
        const tChar* pAmp =
            static_cast<const tChar*>(std::memchr(pText + nIdx, '&', szLength - nIdx));
        if (pAmp == nullptr)
        {
            strOut.append(pText + nIdx, szLength - nIdx);
            return;
        }
        const tSize nAmp = static_cast<tSize>(pAmp - pText);
        strOut.append(pText + nIdx, nAmp - nIdx);
        nIdx = nAmp;
        // Only whole entities within the run count; the rest of a partial
        // one is read as plain text.
        tBool bDecoded = false;
        for (const tEntity& sEntity : s_aEntities)
        {
            // The length test comes first so that memcmp stays within the run. With only "&am"
            // left, every entry is too long and the ampersand is taken literally.
            if (sEntity.szLength <= szLength - nIdx &&
                std::memcmp(pText + nIdx, sEntity.strName, sEntity.szLength) == 0)
            {
                strOut += sEntity.cChar;
                nIdx += sEntity.szLength;
                bDecoded = true;
                break;
            }
        }
        if (!bDecoded)
        {
            // Stepping over just the ampersand guarantees progress and leaves the characters
            // behind it to the next pass.
            strOut += '&';
            ++nIdx;
        }
    }
}

} // namespace detail

// Parses a minimal text so that a new document already has a root element.
cDOM::cDOM() : m_bIgnoreIncludesEnabled(false)
{
    FromString("<xml/>", false);
}

cDOM::cDOM(const cDOM& oDOM)
    : m_strFilePath(oDOM.m_strFilePath), m_oRoot(oDOM.m_oRoot),
      m_lstPreRootSibling(oDOM.m_lstPreRootSibling),
      m_lstPostRootSibling(oDOM.m_lstPostRootSibling), m_lstIncludedFile(oDOM.m_lstIncludedFile),
      m_bIgnoreIncludesEnabled(oDOM.m_bIgnoreIncludesEnabled)
{
    // The copied root has to name this object as its document, not the source. The last error text
    // is not copied.
    AttachRoot();
}

cDOM& cDOM::operator=(const cDOM& oDOM)
{
    if (this != &oDOM)
    {
        m_strFilePath = oDOM.m_strFilePath;
        m_oRoot = oDOM.m_oRoot;
        m_lstPreRootSibling = oDOM.m_lstPreRootSibling;
        m_lstPostRootSibling = oDOM.m_lstPostRootSibling;
        m_lstIncludedFile = oDOM.m_lstIncludedFile;
        m_bIgnoreIncludesEnabled = oDOM.m_bIgnoreIncludesEnabled;
        AttachRoot();
    }
    // Cleared even on self-assignment, where everything else stays as it was.
    m_strLastErrorDescription.Clear();
    return *this;
}

cDOM::~cDOM() {}

// Makes m_oRoot the parentless top of this document. It has to run after each wholesale
// replacement of the root, as in copying, assignment and SetRoot.
tVoid cDOM::AttachRoot()
{
    m_oRoot.m_pParent = nullptr;
    m_oRoot.m_pDocument = this;
    m_oRoot.UpdateSubtree();
}

tResult cDOM::Load(const tChar* strFilename, const tBool& bIgnoreIncludes,
                   const tUInt32& ui32OpenMode)
{
    if (strFilename == nullptr || *strFilename == '\0')
    {
        m_strLastErrorDescription = "Open failed. Filename is empty!";
        return ERR_INVALID_ARG;
    }
    // Runs before the file is read, so a refused file costs no read. Up to the call of FromString
    // a failure changes only the error text; the present tree and path remain.
    const tResult oCap = CheckConfigFileSize(strFilename);
    if (oCap.IsFailed())
    {
        m_strLastErrorDescription = oCap.GetDescription();
        return oCap;
    }
    cString strText;
    if (cFileSystem::ReadTextFile(cFilename(strFilename), strText, ui32OpenMode).IsFailed())
    {
        // With the usual mode the message blames the file; with any other mode it points to the
        // mode as the likely cause. The result code is the same.
        constexpr tUInt32 ui32UsualMode = cFile::OM_Read | cFile::OM_SequentialAccess;
        m_strLastErrorDescription =
            ui32OpenMode == ui32UsualMode
                ? cString::Format("Open failed. Can not open file %s", strFilename)
                : cString::Format("Open failed. Check open mode for Load function for open file %s",
                                  strFilename);
        return ERR_OPEN_FAILED;
    }
    // Set before parsing, so the path is already known while the parse runs. It also stays set if
    // the parse then fails.
    m_strFilePath = strFilename;
    return FromString(strText.GetPtr(), bIgnoreIncludes);
}

tResult cDOM::Save(const tChar* strFilename, const tBool& bKeepIncludes) const
{
    const cString strText = m_oRoot.ToStringImpl(detail::DOM_WRITE_INDENT, 0);
    if (bKeepIncludes)
    {
        if (cFileSystem::WriteTextFile(cFilename(strFilename), strText).IsFailed())
        {
            return ERR_FAILED;
        }
        return ERR_NOERROR;
    }
    // Includes are dropped from a reparsed temporary, because this method is const and must leave
    // its own tree alone. The nested Save passes true and so takes the direct branch above, which
    // ends the recursion after one level.
    cDOM oWritten;
    if (oWritten.FromString(strText.GetPtr(), false).IsFailed())
    {
        return ERR_FAILED;
    }
    oWritten.DropIncludes(nullptr);
    return oWritten.Save(strFilename, true);
}

tResult cDOM::FromString(const tChar* ptrXML, const tBool& bIgnoreIncludes)
{
    if (ptrXML == nullptr)
    {
        return ERR_POINTER;
    }
    // The old content goes before the new text is parsed, so a failed parse does not bring it
    // back. A null pointer is rejected earlier and leaves the document intact.
    Free();
    m_bIgnoreIncludesEnabled = bIgnoreIncludes;
    const tChar* ptr = ptrXML;
    // Skips a UTF-8 byte order mark. The tests stop at the first mismatch, so a text shorter than
    // three bytes is not read past its terminator.
    if (static_cast<tUInt8>(ptr[0]) == 0xEF && static_cast<tUInt8>(ptr[1]) == 0xBB &&
        static_cast<tUInt8>(ptr[2]) == 0xBF)
    {
        ptr += 3;
    }
    return m_oRoot.Create(ptr, nullptr, this, ptr, 1);
}

cString cDOM::ToString() const
{
    return m_oRoot.ToString();
}

// Empties the tree, the root's siblings and the list of included files. The file path, the include
// setting and the last error are kept, which lets Load set the path before FromString calls this.
tResult cDOM::Free()
{
    m_oRoot.Free();
    // The emptied root still belongs to this document.
    m_oRoot.m_pDocument = this;
    m_lstPreRootSibling.clear();
    m_lstPostRootSibling.clear();
    m_lstIncludedFile.Clear();
    return ERR_NOERROR;
}

cDOMElement& cDOM::GetRoot()
{
    return m_oRoot;
}

const cDOMElement& cDOM::GetRoot() const
{
    return m_oRoot;
}

// Takes a copy, so the caller's element stays separate from the document.
tVoid cDOM::SetRoot(const cDOMElement& oNewRoot)
{
    m_oRoot = oNewRoot;
    AttachRoot();
}

const cDOMElementList& cDOM::GetPreRootSibling() const
{
    return m_lstPreRootSibling;
}

const cDOMElementList& cDOM::GetPostRootSibling() const
{
    return m_lstPostRootSibling;
}

// Stores a copy behind the siblings added earlier; the list keeps the order of the calls.
tVoid cDOM::AddPreRootSibling(const cDOMElement& oSibling)
{
    m_lstPreRootSibling.push_back(oSibling);
}

tVoid cDOM::AddPostRootSibling(const cDOMElement& oSibling)
{
    m_lstPostRootSibling.push_back(oSibling);
}

tResult cDOM::FindNode(const tChar* strQuery, cDOMElement*& poElement)
{
    return m_oRoot.FindNode(strQuery, poElement);
}

tResult cDOM::FindNodes(const tChar* strQuery, cDOMElementRefList& lstElements)
{
    return m_oRoot.FindNodes(strQuery, lstElements, 0);
}

cString cDOM::GetFilePath() const
{
    return m_strFilePath;
}

cString cDOM::GetLastDOMError() const
{
    return m_strLastErrorDescription;
}

tVoid cDOM::SetDOMError(const cString& strError)
{
    m_strLastErrorDescription = strError;
}

tBool cDOM::IsIgnoreIncludesEnabled() const
{
    return m_bIgnoreIncludesEnabled;
}

// Reports an error as line and column, both counted from 1, when both pointers are given. They
// must point into the same text. The message goes into pDom, replacing the one there, or to the
// log when pDom is null.
tVoid cDOM::DOMError(cDOM* pDom, const tChar* pStart, const tChar* pCur, const tChar* pMsg)
{
    cString strError;
    if (pStart != nullptr && pCur != nullptr)
    {
        tInt nLine = 1;
        tInt nColumn = 1;
        for (const tChar* p = pStart; p < pCur; ++p)
        {
            if (*p == '\n')
            {
                ++nLine;
                nColumn = 1;
            }
            else
            {
                ++nColumn;
            }
        }
        strError = cString::Format("DOM error at %d:%d: %s", nLine, nColumn, pMsg);
    }
    else
    {
        strError = cString::Format("DOM error: %s", pMsg);
    }
    if (pDom != nullptr)
    {
        pDom->SetDOMError(strError);
    }
    else
    {
        log::add_entry(log::Error, strError.GetPtr(), VEXO_DOM_SOURCE);
    }
}

namespace
{

tBool StartsWith(const tChar* p, const tChar* strPrefix, tSize szPrefix)
{
    // strncmp stops at a terminator, so a text shorter than the prefix simply does not match.
    return std::strncmp(p, strPrefix, szPrefix) == 0;
}

// Moves @p p to the next @p strMarker (escaped ones are not taken); false
// when there is none.
tBool SeekMarker(const tChar*& p, const tChar* strMarker)
{
    cParserHelper::SeekString(p, strMarker, nullptr, true);
    // Resting on the terminator means not found. On success p stands on the first character of the
    // marker, so callers add the marker's length themselves.
    return *p != '\0';
}

// The first '[' before @p pEnd that no single backslash escapes, or null;
// the same escape rule as SeekMarker, but bounded so that a declaration
// without internal subset does not scan the rest of the text.
const tChar* FindBracket(const tChar* p, const tChar* pEnd)
{
    tChar cPrev = '\0';
    tChar cPrevPrev = '\0';
    for (; p < pEnd; ++p)
    {
        // Two previous characters are needed to tell the cases apart: in "\[" the bracket is
        // escaped and skipped, while in "\\[" the backslash itself is escaped and the bracket
        // counts.
        if (*p == '[' && !(cPrev == '\\' && cPrevPrev != '\\'))
        {
            return p;
        }
        cPrevPrev = cPrev;
        cPrev = *p;
    }
    return nullptr;
}

} // namespace

// Steps over consecutive comments, processing instructions, CDATA and DOCTYPE blocks, and collects
// each one verbatim in lstComment. On an unterminated block ptr is left at its start, and the list
// holds the blocks completed before it.
tResult cDOM::SkipComment(cDOM* pDom, const tChar*& ptr, cStringList& lstComment,
                          const tChar* pStart)
{
    lstComment.Clear();
    for (;;)
    {
        cParserHelper::SkipWhitespace(ptr);
        const tChar* pBlock = ptr;
        const tChar* p = nullptr;
        if (StartsWith(ptr, "<!--", 4))
        {
            // Searching starts behind the opening mark so that its dashes cannot serve as part of
            // the end: "<!-->" alone is unterminated.
            p = ptr + 4;
            if (!SeekMarker(p, "-->"))
            {
                DOMError(pDom, pStart, pBlock, "unterminated comment block.");
                return ERR_UNEXPECTED;
            }
            p += 3;
        }
        else if (StartsWith(ptr, "<?", 2))
        {
            p = ptr + 2;
            if (!SeekMarker(p, "?>"))
            {
                DOMError(pDom, pStart, pBlock, "unterminated comment '<?' block.");
                return ERR_UNEXPECTED;
            }
            p += 2;
        }
        else if (StartsWith(ptr, "<![CDATA[", 9))
        {
            p = ptr + 9;
            if (!SeekMarker(p, "]]>"))
            {
                DOMError(pDom, pStart, pBlock, "unterminated CDATA block.");
                return ERR_UNEXPECTED;
            }
            // Only a warning: the block is stored like a comment and scanning goes on, so its
            // content does not become element text.
            log::add_entry(log::Warning, "CDATA tags currently not supported!", VEXO_DOM_SOURCE);
            p += 3;
        }
        else if (StartsWith(ptr, "<!DOCTYPE", 9))
        {
            const tChar* pEnd = ptr + 9;
            if (!SeekMarker(pEnd, ">"))
            {
                DOMError(pDom, pStart, pBlock, "unterminated <!DOCTYPE block.");
                return ERR_UNEXPECTED;
            }
            // The first '>' may belong to a declaration inside the internal subset, as in
            // "<!DOCTYPE a [<!ELEMENT a ANY>]>". A '[' before it reveals this, and the real end is
            // then sought behind the ']'. In "<!DOCTYPE a><b>[x]</b>" the bracket lies after the
            // '>' and is ignored.
            const tChar* pBracket = FindBracket(ptr + 9, pEnd);
            if (pBracket != nullptr)
            {
                const tChar* pClose = pBracket + 1;
                if (!SeekMarker(pClose, "]"))
                {
                    DOMError(pDom, pStart, pBracket, "unterminated DTD block.");
                    return ERR_UNEXPECTED;
                }
                pEnd = pClose + 1;
                if (!SeekMarker(pEnd, ">"))
                {
                    DOMError(pDom, pStart, pClose, "unterminated <!DOCTYPE block.");
                    return ERR_UNEXPECTED;
                }
            }
            p = pEnd + 1;
        }
        else
        {
            // The only successful exit, reached at the first text that opens none of these blocks,
            // the end of the input included.
            return ERR_NOERROR;
        }
        // The stored text keeps its opening and closing marks; white space between blocks is not
        // recorded.
        lstComment.Append(cString(pBlock, static_cast<tSize>(p - pBlock)));
        ptr = p;
    }
}

} // namespace vexo_util
