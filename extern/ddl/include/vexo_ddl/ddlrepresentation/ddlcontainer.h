// The pointer lists in which a description keeps each kind of object,
// optionally in name order (the byte order of strcmp) so that Find is a
// binary search. A container holds pointers only: Delete is the one
// operation that destroys elements, CloneFrom the one that creates them, and
// neither touches predefined elements. Equal names may occur in both modes.
//
// The container does not watch its elements: renaming an element, or
// reordering through MoveChild or the slots handed out, can put a sorted
// container out of order; Sort restores it.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLCONTAINER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLCONTAINER_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

namespace vexo_ddl
{

/// The name order of the sorted containers.
template <typename T>
struct LessCompare
{
    tBool operator()(const T* poLHS, const T* poRHS) const { return poLHS->GetName() < poRHS->GetName(); }
    tBool operator()(const T* poLHS, const cString& strName) const { return poLHS->GetName() < strName; }
};

/// True for an element of the kept name; false for null. The name must
/// outlive the functor.
template <typename T>
struct cDDLCompareFunctor
{
    explicit cDDLCompareFunctor(const cString& strName) : m_strName(strName) {}

    tBool operator()(const T* poElement) const
    {
        return poElement != nullptr && poElement->GetName() == m_strName;
    }

    const cString& m_strName;
};

template <typename T>
class cDDLContainerNoClone
{
public:
    typedef T* value_type;
    typedef T** iterator;
    typedef T* const* const_iterator;

    /// An empty container; @p bSorted is the sorted mode for its whole life.
    explicit cDDLContainerNoClone(tBool bSorted) : m_bSorted(bSorted) {}

    /**
     * Sorted: in name order, in front of equal names; @p nPos is ignored.
     * Unsorted: in front of the element at @p nPos when that is an index,
     * else appended. A sorted container refuses null.
     */
    tVoid Insert(T* poElement, tInt nPos = -1)
    {
        if (m_bSorted)
        {
            if (poElement == nullptr)
            {
                return;
            }
            auto itPos = std::lower_bound(m_vecElements.begin(), m_vecElements.end(), poElement,
                                          [](const T* poLHS, const T* poRHS)
                                          { return LessCompare<T>()(poLHS, poRHS); });
            m_vecElements.insert(itPos, poElement);
        }
        else if (nPos >= 0 && static_cast<tSize>(nPos) < m_vecElements.size())
        {
            m_vecElements.insert(m_vecElements.begin() + nPos, poElement);
        }
        else
        {
            m_vecElements.push_back(poElement);
        }
    }

    /// The first element of that name in array order, or null.
    T* Find(const cString& strName) const
    {
        const tSize szPos = FindPos(strName);
        return szPos < m_vecElements.size() ? m_vecElements[szPos] : nullptr;
    }

    /// The slot of the element that Find gives, or end().
    iterator FindIt(const cString& strName)
    {
        return begin() + FindPos(strName);
    }

    /**
     * Makes this container hold the other's pointers; the pointers held
     * before are dropped, not destroyed. A sorted container sorts them
     * unless the other is sorted too, and passes over null entries.
     */
    tVoid CopyFromRef(const cDDLContainerNoClone& oOther)
    {
        if (&oOther == this)
        {
            return;
        }
        if (m_bSorted)
        {
            m_vecElements.clear();
            std::copy_if(oOther.m_vecElements.begin(), oOther.m_vecElements.end(),
                         std::back_inserter(m_vecElements), [](const T* poElement) { return poElement != nullptr; });
            if (!oOther.m_bSorted)
            {
                Sort();
            }
        }
        else
        {
            m_vecElements = oOther.m_vecElements;
        }
    }

    /// Destroys every element that is neither null nor predefined, then
    /// empties the container.
    tVoid Delete()
    {
        for (T* poElement : m_vecElements)
        {
            cDDL::DeleteChild(poElement);
        }
        m_vecElements.clear();
    }

    /// Puts the array in name order (not stable; null entries of an
    /// unsorted container go last); the sorted mode is unchanged.
    tVoid Sort()
    {
        std::sort(m_vecElements.begin(), m_vecElements.end(),
                  [](const T* poLHS, const T* poRHS)
                  { return poLHS != nullptr && (poRHS == nullptr || LessCompare<T>()(poLHS, poRHS)); });
    }

    tBool IsSorted() const { return m_bSorted; }

    iterator begin() { return m_vecElements.data(); }
    iterator end() { return m_vecElements.data() + m_vecElements.size(); }
    const_iterator begin() const { return m_vecElements.data(); }
    const_iterator end() const { return m_vecElements.data() + m_vecElements.size(); }

    /// Destroys no element.
    tVoid clear() { m_vecElements.clear(); }

    /// Removes the pointer of the slot; returns the slot of the following
    /// element. Destroys no element.
    iterator erase(iterator itPos)
    {
        const std::ptrdiff_t nIndex = itPos - begin();
        m_vecElements.erase(m_vecElements.begin() + nIndex);
        return begin() + nIndex;
    }

    /// Removes the pointers of [@p itFirst, @p itLast). Destroys no element.
    iterator erase(iterator itFirst, iterator itLast)
    {
        const std::ptrdiff_t nFirst = itFirst - begin();
        const std::ptrdiff_t nLast = itLast - begin();
        m_vecElements.erase(m_vecElements.begin() + nFirst, m_vecElements.begin() + nLast);
        return begin() + nFirst;
    }

    tBool empty() const { return m_vecElements.empty(); }
    tUInt32 size() const { return static_cast<tUInt32>(m_vecElements.size()); }

    /// Unchecked.
    T*& operator[](tUInt32 nIndex) { return m_vecElements[nIndex]; }
    T* const& operator[](tUInt32 nIndex) const { return m_vecElements[nIndex]; }
    /// @throw std::out_of_range for an index not below size()
    T*& at(tUInt32 nIndex) { return m_vecElements.at(nIndex); }
    T* const& at(tUInt32 nIndex) const { return m_vecElements.at(nIndex); }

protected:
    /// The index that Find means, or size().
    tSize FindPos(const cString& strName) const
    {
        if (m_bSorted)
        {
            const tSize szPos = LowerBound(strName.GetPtr());
            if (szPos < m_vecElements.size() && std::strcmp(m_vecElements[szPos]->GetName().GetPtr(), strName.GetPtr()) == 0)
            {
                return szPos;
            }
            return m_vecElements.size();
        }
        const cDDLCompareFunctor<IDDL> oIsNamed(strName);
        auto itPos = std::find_if(m_vecElements.begin(), m_vecElements.end(),
                                  [&oIsNamed](const T* poElement) { return oIsNamed(poElement); });
        return static_cast<tSize>(itPos - m_vecElements.begin());
    }

    /// The first slot whose name does not order before @p strName, in the
    /// order of LessCompare (that of strcmp), compared in line.
    tSize LowerBound(const tChar* strName) const
    {
        auto itPos = std::lower_bound(m_vecElements.begin(), m_vecElements.end(), strName,
                                      [](const T* poElement, const tChar* strValue)
                                      { return std::strcmp(poElement->GetName().GetPtr(), strValue) < 0; });
        return static_cast<tSize>(itPos - m_vecElements.begin());
    }

    std::vector<T*> m_vecElements;
    tBool m_bSorted;
};

/// A container that can also make deep copies of another's elements.
template <typename T>
class cDDLContainer : public cDDLContainerNoClone<T>
{
public:
    explicit cDDLContainer(tBool bSorted) : cDDLContainerNoClone<T>(bSorted) {}

    /**
     * Makes this container hold copies of the other's elements (cDDL::Clone:
     * predefined ones are shared), inserted in the other's order at the end
     * or, when sorted, in name order. The elements held before are dropped,
     * not destroyed; null entries of the other are passed over.
     */
    tVoid CloneFrom(const cDDLContainer& oOther)
    {
        if (&oOther == this)
        {
            return;
        }
        this->m_vecElements.clear();
        this->m_vecElements.reserve(oOther.m_vecElements.size());
        for (T* poElement : oOther.m_vecElements)
        {
            if (poElement != nullptr)
            {
                this->Insert(cDDL::Clone(poElement), -1);
            }
        }
    }
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLCONTAINER_H
