// Include files: an element named include with a source "file.xml" or
// "file.xml/query" is replaced, while its document is read, by copies of the
// elements of that file; saving can turn the copies back into includes.
#include <vexo_util/std/dom.h>

#include <vexo_util/core/file.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/macro_resolver.h>

#include "dom_private.h"

#include <vector>

namespace vexo_util
{
namespace
{

// The include files being read on this thread, outermost first, headed by
// the file of the document that started it. Nested loads run on the
// caller's thread, so this chain sees every file of one include path.
struct tIncludeChain
{
    // Holds resolved names, since IsInChain compares them as text.
    std::vector<cString> vecFiles;
    // Counts the includes being read, without the heading document: while a.xml reads b.xml, which
    // reads c.xml, vecFiles holds three names and nDepth is 2.
    tSize nDepth = 0;
};

// One chain per thread, so documents read in parallel do not take each other's files for their own
// ancestors.
thread_local tIncludeChain t_sIncludeChain;

class cIncludeChainEntry
{
public:
    // The base flag is worked out before anything is pushed. It is true only for the outermost
    // include of a document that has a file; deeper ones find the chain filled and add just their
    // own file.
    cIncludeChainEntry(const cString& strDocument, const cString& strFile)
        : m_bBase(t_sIncludeChain.vecFiles.empty() && strDocument.IsNotEmpty())
    {
        if (m_bBase)
        {
            t_sIncludeChain.vecFiles.push_back(strDocument);
        }
        t_sIncludeChain.vecFiles.push_back(strFile);
        ++t_sIncludeChain.nDepth;
    }

    // Undoes the constructor in reverse, on failed loads too. The pops take whatever is last, so
    // entries have to end in the opposite order of their creation, as scoped locals do.
    ~cIncludeChainEntry()
    {
        --t_sIncludeChain.nDepth;
        t_sIncludeChain.vecFiles.pop_back();
        if (m_bBase)
        {
            t_sIncludeChain.vecFiles.pop_back();
        }
    }

    cIncludeChainEntry(const cIncludeChainEntry&) = delete;
    cIncludeChainEntry& operator=(const cIncludeChainEntry&) = delete;

private:
    const tBool m_bBase;
};

tBool IsInChain(const cString& strFile)
{
    for (const cString& strEntry : t_sIncludeChain.vecFiles)
    {
        if (strEntry == strFile)
        {
            return true;
        }
    }
    return false;
}

// Macros resolved, native slashes, absolute and cleaned.
cFilename ResolveName(const cMacroResolver& oResolver, const cString& strName,
                      const cFilename& strBase)
{
    // Macros are resolved first, as their values may bring in slashes or an absolute path that the
    // later steps have to see. The result is one spelling per file, on which the comparisons for
    // self-inclusion rely.
    cFilename strResolved(oResolver.Resolve(strName));
    strResolved.MakeNativeSlashes();
    strResolved = strResolved.CreateAbsolutePath(strBase);
    strResolved.CleanPath();
    return strResolved;
}

} // namespace

// Replaces oIncludeNode, which must be a direct child of this element. The list is changed only
// after every check has passed, so a failure leaves the include element in place. Create stops
// parsing on ERR_OUT_OF_RANGE and carries on after other failures. On success oIncludeNode has
// been destroyed and may not be used.
tResult cDOMElement::MergeIncludeNode(cDOMElement& oIncludeNode)
{
    if (!oIncludeNode.m_strName.IsEqualNoCase("include"))
    {
        return ERR_INVALID_ARG;
    }
    const cString strSource = oIncludeNode.GetAttribute("source");
    if (strSource.IsEmpty())
    {
        return ERR_INVALID_ARG;
    }
    // Splits the source at the first ".xml". For "units.xml/unit" nXml is 5, so Left(9) gives
    // "units.xml" and the query starts at 10 with "unit". For "units.xml" the length 9 is not
    // above 10, and the query becomes "*", the children of the file's root.
    const tSize nXml = strSource.Find(".xml");
    if (nXml == cStringUtil::InvalidPos)
    {
        return ERR_INVALID_ARG;
    }
    // The file is found relative to the including document's file.
    if (m_pDocument == nullptr)
    {
        return ERR_INVALID_ARG;
    }
    cDOMElementList::iterator itInclude = m_lstChildren.begin();
    while (itInclude != m_lstChildren.end() && &*itInclude != &oIncludeNode)
    {
        ++itInclude;
    }
    if (itInclude == m_lstChildren.end())
    {
        return ERR_INVALID_ARG;
    }

    const cMacroResolver oResolver;
    const cString strDocument =
        m_pDocument->m_strFilePath.IsEmpty()
            ? cString()
            : ResolveName(oResolver, m_pDocument->m_strFilePath, cFilename());
    // A document without a file of its own resolves its includes against the current directory.
    const cFilename strBase =
        strDocument.IsEmpty() ? cFileSystem::GetCurDirectory() : cFilename(strDocument).GetPath();
    const cFilename strFile = ResolveName(oResolver, strSource.Left(nXml + 4), strBase);
    if (!cFileSystem::Exists(strFile))
    {
        return ERR_INVALID_ARG;
    }
    const tSize nQuery = nXml + 5;
    const cString strQuery = strSource.GetLength() > nQuery ? strSource.Mid(nQuery) : cString("*");

    // The first test is needed for the outermost include, when the chain is still empty and does
    // not yet hold the document.
    if (strFile == strDocument || IsInChain(strFile))
    {
        const cString strMessage =
            cString::Format("include file '%s' includes itself.", strFile.GetPtr());
        cDOM::DOMError(m_pDocument, nullptr, nullptr, strMessage.GetPtr());
        return ERR_OUT_OF_RANGE;
    }
    if (t_sIncludeChain.nDepth >= cDOM::m_nMaxIncludeDepth)
    {
        const cString strMessage = cString::Format("include files nested deeper than %d levels.",
                                                   static_cast<tInt>(cDOM::m_nMaxIncludeDepth));
        cDOM::DOMError(m_pDocument, nullptr, nullptr, strMessage.GetPtr());
        return ERR_OUT_OF_RANGE;
    }

    cDOM oIncluded;
    cDOMElementRefList lstFound;
    {
        // The entry covers the load alone, because nested includes are read inside it. The braces
        // take the file off the chain before the query runs.
        const cIncludeChainEntry oEntry(strDocument, strFile);
        const tResult nLoad =
            oIncluded.Load(strFile.GetPtr(), false, cFile::OM_Read | cFile::OM_SequentialAccess);
        if (nLoad.IsFailed())
        {
            // The bounds end the outer parse as well, so the inner message is passed up. Every
            // level adds its file, and the final text shows the path of includes.
            if (nLoad == ERR_OUT_OF_RANGE)
            {
                m_pDocument->SetDOMError(cString::Format(
                    "%s (in include file '%s')", oIncluded.GetLastDOMError(), strFile.GetPtr()));
            }
            return nLoad;
        }
    }
    // A query without a match is a failure too and keeps the include element. The pointers in
    // lstFound refer to elements of oIncluded, which lives until the return.
    const tResult nFind = oIncluded.GetRoot().FindNodes(strQuery.GetPtr(), lstFound, 0);
    if (nFind.IsFailed())
    {
        return nFind;
    }
    // The included file was read with its depth counted from 1, so the limit is checked again for
    // the place of insertion. At level 3 an element of height 2 fills levels 4 and 5, which is 3 +
    // 2.
    const tSize nLevel = GetLevel();
    for (const cDOMElement* pFound : lstFound)
    {
        if (nLevel + pFound->GetHeight() > m_nMaxDepth)
        {
            const cString strMessage = cString::Format("elements nested deeper than %d levels.",
                                                       static_cast<tInt>(m_nMaxDepth));
            cDOM::DOMError(m_pDocument, nullptr, nullptr, strMessage.GetPtr());
            return ERR_OUT_OF_RANGE;
        }
    }

    // The copies go to the end of the list. When Create calls this right after reading the
    // include, that is the place the include held.
    m_lstChildren.erase(itInclude);
    for (cDOMElement* pFound : lstFound)
    {
        // Set on the loaded element so that Copy carries it over. It overwrites a mark from a
        // deeper include, so DropIncludes restores the source that this document named.
        pFound->SetAttribute(detail::DOM_INCLUDE_MARK, strSource);
        m_lstChildren.emplace_back();
        m_lstChildren.back().Copy(*pFound, this, m_pDocument, m_strPath);
    }
    m_pDocument->AddIncludedFile(strFile);
    // Files included further down are handed up, so the outermost document ends up listing the
    // nested ones as well.
    for (const cString& strNested : oIncluded.m_lstIncludedFile)
    {
        m_pDocument->AddIncludedFile(strNested);
    }
    return ERR_NOERROR;
}

tVoid cDOMElement::Copy(const cDOMElement& oFromElement, cDOMElement* pParent, cDOM* pDocument,
                        const cString& strPath)
{
    if (oFromElement.IsSelfOrAncestor(this) || IsSelfOrAncestor(&oFromElement))
    {
        // The source lives in the subtree about to be replaced, or holds this
        // element and would grow while being read.
        const cDOMElement oSource(oFromElement);
        const cString strBasePath(strPath);
        Copy(oSource, pParent, pDocument, strBasePath);
        return;
    }
    // Free clears m_strPath, and strPath may refer to that very string.
    const cString strBasePath(strPath);
    Free();
    m_pDocument = pDocument;
    m_pParent = pParent;
    m_strName = oFromElement.m_strName;
    m_mapAttributes = oFromElement.m_mapAttributes;
    m_strData = oFromElement.m_strData;
    m_strPath = strBasePath + "/" + m_strName;
    for (const cDOMElement& oChild : oFromElement.m_lstChildren)
    {
        m_lstChildren.emplace_back();
        // The child is created in the list first and filled there, because its own children will
        // keep its address as their parent.
        m_lstChildren.back().Copy(oChild, this, pDocument, m_strPath);
    }
}

cStringList cDOM::GetIncludedFiles() const
{
    return m_lstIncludedFile;
}

tVoid cDOM::AddIncludedFile(const cString& i_strIncludedFile)
{
    // Names that differ only in case count as one file, and the first spelling is kept.
    if (m_lstIncludedFile.FindNoCase(i_strIncludedFile) == cStringList::InvalidPos)
    {
        m_lstIncludedFile.Append(i_strIncludedFile);
    }
}

// Works on the children of pElement, or of the root for null, and goes down into unmarked ones.
// Marked elements are removed with their subtrees, so changes made to them are not kept in the
// tree.
tResult cDOM::DropIncludes(cDOMElement* pElement)
{
    cDOMElement* pParent = pElement != nullptr ? pElement : &m_oRoot;
    cDOMElementRefList lstChildren;
    // The pointers are collected beforehand, so children can be inserted and deleted during the
    // loop. A childless element gives an empty list, and the failure returned for it needs no
    // handling.
    pParent->FindNodes("*", lstChildren, 0);
    cStringList lstInserted;
    for (cDOMElement* pChild : lstChildren)
    {
        const cString strSource = pChild->GetAttribute(detail::DOM_INCLUDE_MARK);
        if (strSource.IsEmpty())
        {
            DropIncludes(pChild);
            continue;
        }
        // Three copies marked "u.xml" yield one include, placed before the first of them; the
        // other two are just deleted.
        if (lstInserted.FindNoCase(strSource) == cStringList::InvalidPos)
        {
            cDOMElement oInclude;
            oInclude.SetName("include");
            oInclude.SetAttribute("source", strSource);
            pParent->InsertBefore(oInclude, pChild);
            lstInserted.Append(strSource);
        }
        // Comes after InsertBefore, which needs pChild as its position.
        pChild->Delete();
    }
    return ERR_NOERROR;
}

} // namespace vexo_util
