// The writer. Output is gathered in one growing buffer and turned into a
// string once.
#include <vexo_util/std/dom.h>

#include "dom_private.h"

namespace vexo_util
{
namespace
{

// Sibling data is written raw, without escaping and without a tag around it, in list order.
tVoid WriteSiblings(std::string& strOut, const cDOMElementList& lstSiblings, tBool bIndent)
{
    for (const cDOMElement& oSibling : lstSiblings)
    {
        strOut.append(oSibling.GetData().GetPtr(), oSibling.GetData().GetLength());
        if (bIndent)
        {
            strOut += '\n';
        }
    }
}

} // namespace

cString cDOMElement::ToString() const
{
    return ToStringImpl(0, 0);
}

cString cDOMElement::ToStringImpl(tUInt32 ui32Flags, tInt nIndentLevel) const
{
    // The recursive overload appends to this one string, so nested elements are not built
    // separately and then copied upwards.
    std::string strOut;
    ToStringImpl(strOut, ui32Flags, nIndentLevel);
    return detail::DOMToString(strOut);
}

tVoid cDOMElement::ToStringImpl(std::string& strOut, tUInt32 ui32Flags, tInt nIndentLevel) const
{
    const tBool bIndent = (ui32Flags & detail::DOM_WRITE_INDENT) != 0;
    // Level 2 gives 2 * m_nTABSIZE spaces. Without the indent flag, or at level 0, the width is 0
    // and the appends of szIndent below add nothing.
    const tSize szIndent =
        bIndent && nIndentLevel > 0 ? static_cast<tSize>(nIndentLevel * cDOM::m_nTABSIZE) : 0;
    // Only the root of a document carries its siblings; a child written on
    // its own does not.
    const cDOM* pDocument = nIndentLevel == 0 && m_pParent == nullptr ? m_pDocument : nullptr;

    if (pDocument != nullptr)
    {
        WriteSiblings(strOut, pDocument->m_lstPreRootSibling, bIndent);
    }
    strOut.append(szIndent, ' ');
    strOut += '<';
    strOut.append(m_strName.GetPtr(), m_strName.GetLength());
    for (const cDOMAttributes::value_type& oAttribute : m_mapAttributes)
    {
        strOut += ' ';
        // Marks where the name begins, so the loop changes spaces in this name only: "my key"
        // becomes my_key. The value is appended after the loop and keeps its spaces.
        const tSize szName = strOut.size();
        strOut.append(oAttribute.first.GetPtr(), oAttribute.first.GetLength());
        for (tSize nIdx = szName; nIdx < strOut.size(); ++nIdx)
        {
            if (strOut[nIdx] == ' ')
            {
                strOut[nIdx] = '_';
            }
        }
        strOut += "=\"";
        detail::DOMEscapeAppend(strOut, oAttribute.second.GetPtr(), oAttribute.second.GetLength());
        strOut += '"';
    }
    // Unnamed children count here too, so an element that holds nothing but such a child still
    // gets separate opening and closing tags.
    if (m_strData.IsEmpty() && m_lstChildren.empty())
    {
        strOut += " />";
        if (bIndent)
        {
            strOut += '\n';
        }
        return;
    }
    strOut += '>';
    // With text present the data has to follow '>' directly, because a line break here would
    // become part of it.
    if (bIndent && m_strData.IsEmpty())
    {
        strOut += '\n';
    }
    detail::DOMEscapeAppend(strOut, m_strData.GetPtr(), m_strData.GetLength());
    for (const cDOMElement& oChild : m_lstChildren)
    {
        // A child with an empty name stands for plain content: its data goes out raw, while the
        // m_strData of a named element is escaped. If Exists(DOM_INCLUDE_MARK) holds for it,
        // nothing is written.
        if (oChild.m_strName.IsNotEmpty())
        {
            oChild.ToStringImpl(strOut, ui32Flags, nIndentLevel + 1);
        }
        else if (!oChild.Exists(detail::DOM_INCLUDE_MARK))
        {
            if (bIndent)
            {
                strOut.append(static_cast<tSize>((nIndentLevel + 1) * cDOM::m_nTABSIZE), ' ');
            }
            strOut.append(oChild.m_strData.GetPtr(), oChild.m_strData.GetLength());
            strOut += '\n';
        }
    }
    // An element with text gets no indentation before its closing tag, which would add spaces
    // behind the data.
    if (m_strData.IsEmpty())
    {
        strOut.append(szIndent, ' ');
    }
    strOut += "</";
    strOut.append(m_strName.GetPtr(), m_strName.GetLength());
    strOut += '>';
    if (bIndent)
    {
        strOut += '\n';
    }
    if (pDocument != nullptr)
    {
        WriteSiblings(strOut, pDocument->m_lstPostRootSibling, bIndent);
    }
}

} // namespace vexo_util
