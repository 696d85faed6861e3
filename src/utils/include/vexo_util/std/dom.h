// The library's own XML document model: a document (cDOM) owning one root
// element, an element tree (cDOMElement) with names, text, attributes and
// children, a tolerant reader, a writer with optional indentation, path
// queries and include files.
//
//   cDOM oDom;
//   if (oDom.Load("units.xml", false, cFile::OM_Read | cFile::OM_SequentialAccess).IsOk())
//   {
//       cDOMElementRefList lstUnits;
//       oDom.FindNodes("//units/unit", lstUnits);
//   }
//
// Not a validating parser: no namespaces, no numeric character references,
// no DTD processing. Comments, processing instructions, CDATA sections and
// document type declarations are kept as text nodes (elements with an empty
// name whose text is the whole block).
#ifndef VEXO_UTIL_STD_DOM_H
#define VEXO_UTIL_STD_DOM_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/types.h>

#include <list>
#include <map>
#include <string>

namespace vexo_util
{

class cDOM;
class cDOMElement;

/// Byte-wise less-than (as strcmp) of two texts.
struct xml_string_compare_func
{
    tBool operator()(const cString& strLeft, const cString& strRight) const;
};

/// Children of an element, owned, in document order.
typedef std::list<cDOMElement> cDOMElementList;
/// Query results: pointers into a tree, not owning.
typedef std::list<cDOMElement*> cDOMElementRefList;
/// Attributes in byte order of their names.
typedef std::map<cString, cString, xml_string_compare_func> cDOMAttributes;

/**
 * One element of a tree, or a text node (empty name, the whole block as its
 * text). Unsynchronised.
 *
 * The reader nests elements at most cDOMElement::m_nMaxDepth levels deep
 * (the root is level 1); deeper input fails with ERR_OUT_OF_RANGE.
 */
class cDOMElement
{
public:
    /// Deepest nesting of elements the reader and the include step accept.
    static constexpr tSize m_nMaxDepth = 1000;

    /// The parent of an element that has none.
    static const cDOMElement m_oNullElement;
    static const cString m_strEmptyValue;

    cDOMElement();
    /// Deep copy; the copy keeps the source's document and parent pointers,
    /// its children's parent is the copy.
    cDOMElement(const cDOMElement& oElement);
    cDOMElement& operator=(const cDOMElement& oElement);
    virtual ~cDOMElement();

    /// Clears pointers, name, path, text, attributes and children.
    /// @return ERR_NOERROR
    tResult Free();

    const cString& GetName() const;
    /// Sets the name and recomputes the paths (and documents) of the whole
    /// subtree.
    tVoid SetName(const cString& strName);
    /// The parent, or m_oNullElement.
    const cDOMElement& GetParent() const;
    /// May be null.
    cDOM* GetDocument() const;
    const cDOMElementList& GetChildren() const;
    cDOMElementList& GetChildren();
    /// "/" + the names from the topmost ancestor down to this element.
    const cString& GetPath() const;

    /// The text, decoded.
    const cString& GetData() const;
    tVoid SetData(const cString& strData);

    const cDOMAttributes& GetAttributes() const;
    tBool Exists(const cString& strName) const;
    cString GetAttribute(const cString& strName, const cString& strDefault = m_strEmptyValue) const;
    tVoid SetAttribute(const cString& strName, const cString& strValue);
    tVoid EraseAttribute(const cString& strName);
    /// The default when the attribute is absent or empty, else the value
    /// converted like cString does.
    tInt GetAttributeInt(const cString& strName, tInt nDefault = 0) const;
    tUInt32 GetAttributeUInt32(const cString& strName, tUInt32 ui32Default = 0) const;
    tBool GetAttributeBool(const cString& strName, tBool bDefault = false) const;
    tFloat64 GetAttributeFloat64(const cString& strName, tFloat64 f64Default = 0.0) const;

    /// Appends a new element named @p strName; @p poChild points to it.
    /// @return ERR_NOERROR
    tResult CreateChild(const cString& strName, cDOMElement*& poChild);
    /// Appends a copy that belongs to this element and its document.
    /// @return ERR_NOERROR
    tResult InsertChild(const cDOMElement& oChild);
    /// @return ERR_POINTER for null @p pBefore, ERR_NOT_FOUND when it is no
    ///         child of this element
    tResult InsertBefore(const cDOMElement& oChild, cDOMElement* pBefore);
    /// The first child of that name (case-sensitive), or null.
    cDOMElement* GetChild(const cString& strName);
    const cDOMElement* GetChild(const cString& strName) const;
    /// Removes this element from its parent, which destroys it. An element
    /// without parent is left alone.
    /// @return ERR_NOERROR, or ERR_NOT_FOUND when the parent does not hold it
    tResult Delete();

    /// Parses @p strXML into this element, which then belongs to no
    /// document. Errors are logged; include elements are left as they are.
    /// @return ERR_POINTER, ERR_UNEXPECTED or ERR_OUT_OF_RANGE
    tResult FromString(const tChar* strXML);
    /// Written without indentation.
    cString ToString() const;

    /**
     * Fills @p lstElements with the elements matching @p strQuery, in
     * document order. Flag 1 stops at the first match.
     * @return ERR_NOT_FOUND when nothing matched, ERR_POINTER for a null query
     */
    tResult FindNodes(const tChar* strQuery, cDOMElementRefList& lstElements, tInt32 ui32Flags = 0);
    /// The first match; null on failure.
    tResult FindNode(const tChar* strQuery, cDOMElement*& poElement);

    /**
     * The include step for @p oIncludeNode, the last child of this element:
     * replaces it by copies of the elements the include names (source
     * "file.xml" followed by one separator character and a query, "*" when
     * there is none).
     * @return ERR_INVALID_ARG when it is no include element or the file is
     *         missing, the failure of loading or querying the file, or
     *         ERR_OUT_OF_RANGE (the document's error text says why) for an
     *         include cycle, include files nested more than
     *         cDOM::m_nMaxIncludeDepth levels or a tree that would grow
     *         deeper than m_nMaxDepth; the reader fails on the last kind.
     */
    tResult MergeIncludeNode(cDOMElement& oIncludeNode);
    /// Makes this element a deep copy of @p oFromElement placed under
    /// @p pParent in @p pDocument, with path @p strPath + "/" + name.
    tVoid Copy(const cDOMElement& oFromElement, cDOMElement* pParent, cDOM* pDocument,
               const cString& strPath);

private:
    friend class cDOM;

    class cDOMElementPrivate;
    d_ptr<cDOMElement, cDOMElementPrivate> _d;

    cDOM* m_pDocument;
    cDOMElement* m_pParent;
    cDOMElementList m_lstChildren;
    cString m_strName;
    cString m_strPath;
    cString m_strData;
    cDOMAttributes m_mapAttributes;

    // Reader
    tResult Create(const tChar*& ptr, cDOMElement* pParent, cDOM* pDocument, const tChar* pStart,
                   tSize nDepth);
    tResult ReadAttributes(const tChar*& ptr);
    /// Appends the next text run to @p strText, after a blank unless empty.
    tVoid ReadData(const tChar*& ptr, std::string& strText);
    tResult ReadEndTag(const tChar*& ptr, const tChar* pStart);
    /// Comment-like blocks outside any element's content; only a document
    /// keeps them (in @p pSiblings).
    static tResult SkipSiblings(cDOM* pDocument, const tChar*& ptr, const tChar* pStart,
                                cDOMElementList* pSiblings);
    /// Appends one text node per block.
    tVoid CreateChild(const cStringList& lstComments);

    // Writer
    cString ToStringImpl(tUInt32 ui32Flags, tInt nIndentLevel) const;
    tVoid ToStringImpl(std::string& strOut, tUInt32 ui32Flags, tInt nIndentLevel) const;

    // Queries
    tVoid FindNodesImpl(const tChar* strQuery, cDOMElementRefList& lstElements, tBool& bFinished,
                        tUInt32 ui32Flags);
    tBool MatchAttributes(const tChar* strConditions) const;
    tBool MatchQuery(const tChar*& ptr, tBool& bAllHold) const;

    /// Recomputes the path of this element and, below it, the parents,
    /// documents and paths of the whole subtree.
    tVoid UpdateSubtree();
    tBool IsSelfOrAncestor(const cDOMElement* pElement) const;
    tSize GetLevel() const;
    tSize GetHeight() const;
};

/**
 * A document: one root element (after construction "xml"), the text nodes
 * before and after it, and the include files merged into it. Unsynchronised.
 */
class cDOM
{
public:
    /// One indentation step in blanks.
    static constexpr tInt m_nTABSIZE = 1;
    /// Deepest chain of include files that include further files.
    static constexpr tSize m_nMaxIncludeDepth = 32;

    /// The document of "<xml/>".
    cDOM();
    /// Copies everything but the last error text; the copied tree belongs to
    /// the copy.
    cDOM(const cDOM& oDOM);
    cDOM& operator=(const cDOM& oDOM);
    virtual ~cDOM();

    /**
     * Reads and parses a file (open mode usually OM_Read | OM_SequentialAccess).
     * @return ERR_INVALID_ARG for an empty name, ERR_OPEN_FAILED, or the
     *         result of FromString
     */
    tResult Load(const tChar* strFilename, const tBool& bIgnoreIncludes,
                 const tUInt32& ui32OpenMode);
    /**
     * Writes the root indented. Without @p bKeepIncludes the merged elements
     * are written back as include elements.
     * @return ERR_FAILED when writing fails
     */
    tResult Save(const tChar* strFilename, const tBool& bKeepIncludes) const;
    /**
     * Parses text into this document; a UTF-8 byte-order mark at the start
     * is skipped. A failed parse keeps what was read up to the failure.
     * @return ERR_POINTER, ERR_UNEXPECTED or ERR_OUT_OF_RANGE, with the
     *         error text in GetLastDOMError
     */
    tResult FromString(const tChar* ptrXML, const tBool& bIgnoreIncludes);
    /// The root written without indentation.
    cString ToString() const;
    /// Empties the root, the sibling lists and the included files.
    /// @return ERR_NOERROR
    tResult Free();

    cDOMElement& GetRoot();
    const cDOMElement& GetRoot() const;
    /// The root becomes a copy of @p oNewRoot belonging to this document.
    tVoid SetRoot(const cDOMElement& oNewRoot);

    const cDOMElementList& GetPreRootSibling() const;
    const cDOMElementList& GetPostRootSibling() const;
    tVoid AddPreRootSibling(const cDOMElement& oSibling);
    tVoid AddPostRootSibling(const cDOMElement& oSibling);

    tResult FindNode(const tChar* strQuery, cDOMElement*& poElement);
    tResult FindNodes(const tChar* strQuery, cDOMElementRefList& lstElements);

    /// The file name of the last successful Load, as passed.
    cString GetFilePath() const;
    cStringList GetIncludedFiles() const;
    /// Appends unless an equal name (ignoring case) is listed.
    tVoid AddIncludedFile(const cString& i_strIncludedFile);
    /// Replaces the merged elements below @p pElement (the root when null)
    /// by include elements, one per source among siblings.
    /// @return ERR_NOERROR
    tResult DropIncludes(cDOMElement* pElement);

    /// Text of the last load or parse error.
    cString GetLastDOMError() const;

private:
    friend class cDOMElement;

    class cDOMPrivate;
    d_ptr<cDOM, cDOMPrivate> _d;

    cFilename m_strFilePath;
    cDOMElement m_oRoot;
    cDOMElementList m_lstPreRootSibling;
    cDOMElementList m_lstPostRootSibling;
    cStringList m_lstIncludedFile;
    tBool m_bIgnoreIncludesEnabled;
    cString m_strLastErrorDescription;

    /// Collects the comment-like blocks at @p ptr into @p lstComment.
    /// @return ERR_UNEXPECTED for an unterminated block
    static tResult SkipComment(cDOM* pDom, const tChar*& ptr, cStringList& lstComment,
                               const tChar* pStart);
    /// Stores (or, without document, logs) "DOM error at line:column: msg".
    static tVoid DOMError(cDOM* pDom, const tChar* pStart, const tChar* pCur, const tChar* pMsg);
    tVoid SetDOMError(const cString& strError);
    tBool IsIgnoreIncludesEnabled() const;
    tVoid AttachRoot();
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_DOM_H
