// Elements: copying, names and paths, attributes and children.
#include <vexo_util/std/dom.h>

namespace vexo_util
{

// Implements one node of a tree in which an element owns its children by value in a list and
// points back at its parent and document without owning them. The stored path repeats the names
// from the top, so renaming or attaching an element ends in UpdateSubtree, which renews path,
// parent and document from the top down. InsertChild and InsertBefore store a copy of what they
// are given and then set its links; the caller's object stays apart from the tree.
// IsSelfOrAncestor and GetLevel walk up the parent pointers, and Delete removes an element through
// its parent's list.
class cDOMElement::cDOMElementPrivate : public d_ptr_impl<cDOMElement, cDOMElementPrivate>
{
};

// Stands in for a missing parent, since GetParent returns a reference and cannot hand out null. It
// has an empty name and no children.
const cDOMElement cDOMElement::m_oNullElement;
const cString cDOMElement::m_strEmptyValue;

cDOMElement::cDOMElement() : m_pDocument(nullptr), m_pParent(nullptr) {}

// Copies the whole subtree, because copying the list copies the children in turn. The parent
// pointer is taken over as well, although that parent's list does not hold the copy; whoever puts
// the copy into a tree has to set its links again.
cDOMElement::cDOMElement(const cDOMElement& oElement)
    : m_pDocument(oElement.m_pDocument), m_pParent(oElement.m_pParent),
      m_lstChildren(oElement.m_lstChildren), m_strName(oElement.m_strName),
      m_strPath(oElement.m_strPath), m_strData(oElement.m_strData),
      m_mapAttributes(oElement.m_mapAttributes)
{
    // List nodes are constructed in place, so each copied child already sits
    // at its final address; only the link up is left to set.
    for (cDOMElement& oChild : m_lstChildren)
    {
        oChild.m_pParent = this;
    }
}

cDOMElement& cDOMElement::operator=(const cDOMElement& oElement)
{
    if (this == &oElement)
    {
        return *this;
    }
    // The source may live in this element's own subtree.
    cDOMElementList lstChildren(oElement.m_lstChildren);
    cDOMAttributes mapAttributes(oElement.m_mapAttributes);
    const cString strName(oElement.m_strName);
    const cString strPath(oElement.m_strPath);
    const cString strData(oElement.m_strData);
    cDOM* pDocument = oElement.m_pDocument;
    cDOMElement* pParent = oElement.m_pParent;

    // Everything was read from the source before this point, so the old children may go. After the
    // swap they sit in the local list and are destroyed when the function returns.
    m_lstChildren.swap(lstChildren);
    m_mapAttributes.swap(mapAttributes);
    m_strName = strName;
    m_strPath = strPath;
    m_strData = strData;
    m_pDocument = pDocument;
    m_pParent = pParent;
    for (cDOMElement& oChild : m_lstChildren)
    {
        oChild.m_pParent = this;
    }
    return *this;
}

cDOMElement::~cDOMElement()
{
    Free();
}

// Empties the element and cuts its links, but does not take it out of its parent's list. Clearing
// the child list runs the children's destructors, which call Free in turn, so the subtree below
// goes too. Code that refills an element has to set document and parent after this call, not
// before.
tResult cDOMElement::Free()
{
    m_pDocument = nullptr;
    m_pParent = nullptr;
    m_strName.Clear();
    m_strPath.Clear();
    m_strData.Clear();
    m_mapAttributes.clear();
    m_lstChildren.clear();
    return ERR_NOERROR;
}

const cString& cDOMElement::GetName() const
{
    return m_strName;
}

tVoid cDOMElement::SetName(const cString& strName)
{
    m_strName = cString(strName);
    // The paths of the descendants contain this name, so a rename costs a walk over the whole
    // subtree.
    UpdateSubtree();
}

// Builds the path from the parent's stored path, which must be right already: under a parent with
// path "/a", an element named "b" gets "/a/b". Without a parent the path is "/b".
tVoid cDOMElement::UpdateSubtree()
{
    if (m_pParent != nullptr)
    {
        m_strPath = m_pParent->m_strPath + "/" + m_strName;
    }
    else
    {
        m_strPath = "/" + m_strName;
    }
    for (cDOMElement& oChild : m_lstChildren)
    {
        // Set before the recursion, because the child passes its own document on and reads its
        // parent's path.
        oChild.m_pDocument = m_pDocument;
        oChild.m_pParent = this;
        oChild.UpdateSubtree();
    }
}

const cDOMElement& cDOMElement::GetParent() const
{
    return m_pParent != nullptr ? *m_pParent : m_oNullElement;
}

cDOM* cDOMElement::GetDocument() const
{
    return m_pDocument;
}

const cDOMElementList& cDOMElement::GetChildren() const
{
    return m_lstChildren;
}

// Gives direct access to the list. Adding to it here does not set parent, document or path;
// InsertChild and InsertBefore do.
cDOMElementList& cDOMElement::GetChildren()
{
    return m_lstChildren;
}

const cString& cDOMElement::GetPath() const
{
    return m_strPath;
}

const cString& cDOMElement::GetData() const
{
    return m_strData;
}

tVoid cDOMElement::SetData(const cString& strData)
{
    m_strData = cString(strData);
}

const cDOMAttributes& cDOMElement::GetAttributes() const
{
    return m_mapAttributes;
}

tBool cDOMElement::Exists(const cString& strName) const
{
    return m_mapAttributes.find(strName) != m_mapAttributes.end();
}

// The default replaces a missing attribute only; one that is present but empty yields the empty
// text. The typed getters below differ in this.
cString cDOMElement::GetAttribute(const cString& strName, const cString& strDefault) const
{
    const cDOMAttributes::const_iterator it = m_mapAttributes.find(strName);
    return it != m_mapAttributes.end() ? it->second : strDefault;
}

tVoid cDOMElement::SetAttribute(const cString& strName, const cString& strValue)
{
    m_mapAttributes[strName] = cString(strValue);
}

tVoid cDOMElement::EraseAttribute(const cString& strName)
{
    m_mapAttributes.erase(strName);
}

// An empty value counts as missing here, so a="" yields nDefault and is not converted.
tInt cDOMElement::GetAttributeInt(const cString& strName, tInt nDefault) const
{
    const cDOMAttributes::const_iterator it = m_mapAttributes.find(strName);
    return it == m_mapAttributes.end() || it->second.IsEmpty() ? nDefault : it->second.AsInt32();
}

tUInt32 cDOMElement::GetAttributeUInt32(const cString& strName, tUInt32 ui32Default) const
{
    const cDOMAttributes::const_iterator it = m_mapAttributes.find(strName);
    return it == m_mapAttributes.end() || it->second.IsEmpty() ? ui32Default
                                                               : it->second.AsUInt32();
}

tBool cDOMElement::GetAttributeBool(const cString& strName, tBool bDefault) const
{
    const cDOMAttributes::const_iterator it = m_mapAttributes.find(strName);
    return it == m_mapAttributes.end() || it->second.IsEmpty() ? bDefault : it->second.AsBool();
}

tFloat64 cDOMElement::GetAttributeFloat64(const cString& strName, tFloat64 f64Default) const
{
    const cDOMAttributes::const_iterator it = m_mapAttributes.find(strName);
    return it == m_mapAttributes.end() || it->second.IsEmpty() ? f64Default
                                                               : it->second.AsFloat64();
}

// Duplicate names are accepted, so this adds a child even if one with that name exists. The
// pointer refers to the copy in the list, not to the local element, and holds until that child is
// removed.
tResult cDOMElement::CreateChild(const cString& strName, cDOMElement*& poChild)
{
    cDOMElement oChild;
    oChild.SetName(strName);
    InsertChild(oChild);
    poChild = &m_lstChildren.back();
    return ERR_NOERROR;
}

// Climbs from this element to the top and compares addresses, so an equal copy elsewhere does not
// count.
tBool cDOMElement::IsSelfOrAncestor(const cDOMElement* pElement) const
{
    for (const cDOMElement* p = this; p != nullptr; p = p->m_pParent)
    {
        if (p == pElement)
        {
            return true;
        }
    }
    return false;
}

tResult cDOMElement::InsertChild(const cDOMElement& oChild)
{
    if (IsSelfOrAncestor(&oChild))
    {
        // Copy first: the source's subtree is the list being extended.
        const cDOMElement oCopy(oChild);
        m_lstChildren.push_back(oCopy);
    }
    else
    {
        m_lstChildren.push_back(oChild);
    }
    cDOMElement& oNew = m_lstChildren.back();
    // Parent and document come first: UpdateSubtree derives the path from the parent and hands
    // this element's document to the children, but sets neither on the element it is called on.
    oNew.m_pParent = this;
    oNew.m_pDocument = m_pDocument;
    oNew.UpdateSubtree();
    return ERR_NOERROR;
}

// The position is given by address and must be a direct child: null gives ERR_POINTER, an element
// from elsewhere ERR_NOT_FOUND, and in both cases the list stays unchanged.
tResult cDOMElement::InsertBefore(const cDOMElement& oChild, cDOMElement* pBefore)
{
    if (pBefore == nullptr)
    {
        return ERR_POINTER;
    }
    cDOMElementList::iterator itBefore = m_lstChildren.begin();
    while (itBefore != m_lstChildren.end() && &*itBefore != pBefore)
    {
        ++itBefore;
    }
    if (itBefore == m_lstChildren.end())
    {
        return ERR_NOT_FOUND;
    }
    cDOMElementList::iterator itNew;
    if (IsSelfOrAncestor(&oChild))
    {
        const cDOMElement oCopy(oChild);
        itNew = m_lstChildren.insert(itBefore, oCopy);
    }
    else
    {
        itNew = m_lstChildren.insert(itBefore, oChild);
    }
    itNew->m_pParent = this;
    itNew->m_pDocument = m_pDocument;
    itNew->UpdateSubtree();
    return ERR_NOERROR;
}

// Looks at direct children only and returns the first with that name, or null if there is none.
cDOMElement* cDOMElement::GetChild(const cString& strName)
{
    for (cDOMElement& oChild : m_lstChildren)
    {
        if (oChild.m_strName == strName)
        {
            return &oChild;
        }
    }
    return nullptr;
}

const cDOMElement* cDOMElement::GetChild(const cString& strName) const
{
    // The cast is sound because the other overload only reads; the result becomes const again on
    // return.
    return const_cast<cDOMElement*>(this)->GetChild(strName);
}

// An element without a parent is in no list, so the call succeeds and changes nothing.
tResult cDOMElement::Delete()
{
    if (m_pParent == nullptr)
    {
        return ERR_NOERROR;
    }
    cDOMElementList& lstSiblings = m_pParent->m_lstChildren;
    for (cDOMElementList::iterator it = lstSiblings.begin(); it != lstSiblings.end(); ++it)
    {
        if (&*it == this)
        {
            // Destroys this element: nothing of it may be touched afterwards.
            lstSiblings.erase(it);
            return ERR_NOERROR;
        }
    }
    // Reached by a copy that took over the parent pointer but is not itself in that parent's list.
    return ERR_NOT_FOUND;
}

// Counts the element itself, so the topmost one is at level 1 and its children at level 2.
tSize cDOMElement::GetLevel() const
{
    tSize nLevel = 0;
    for (const cDOMElement* p = this; p != nullptr; p = p->m_pParent)
    {
        ++nLevel;
    }
    return nLevel;
}

// A leaf has height 1. An element with one leaf and one child that has a leaf of its own gets
// max(1, 2) + 1 = 3.
tSize cDOMElement::GetHeight() const
{
    tSize nHeight = 0;
    for (const cDOMElement& oChild : m_lstChildren)
    {
        const tSize nChild = oChild.GetHeight();
        if (nChild > nHeight)
        {
            nHeight = nChild;
        }
    }
    return nHeight + 1;
}

} // namespace vexo_util
