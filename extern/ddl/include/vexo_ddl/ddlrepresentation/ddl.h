// cDDL, the default implementation of IDDL, with the helpers that copy,
// share, delete and reorder child objects. Predefined objects belong to the
// library's defaults: the helpers never copy or destroy them.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDL_H
#define VEXO_DDL_DDLREPRESENTATION_DDL_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <algorithm>
#include <vector>

namespace vexo_ddl
{

class cDDL : public IDDL
{
public:
    tBool IsInitialized() const override { return true; }
    tBool IsPredefined() const override { return false; }
    tBool IsOverwriteable() const override { return GetCreationLevel() > 0; }
    tInt GetCreationLevel() const override { return 0; }

    /// False when either is null; else the names compared ignoring case.
    static tBool IsEqual(const IDDL* poLHS, const IDDL* poRHS);
    /// False for a null @p poLHS, true for a null @p poRHS; else whether the
    /// first name sorts before the second (byte order of strcmp).
    static tBool IsSorted(const IDDL* poLHS, const IDDL* poRHS);

    /// Null for null, the object itself when it is predefined, else a new
    /// copy that the caller owns.
    template <typename T>
    static T* Clone(T* poChild)
    {
        if (poChild == nullptr)
        {
            return nullptr;
        }
        if (poChild->IsPredefined())
        {
            return Ref(poChild);
        }
        return new T(*poChild);
    }

    template <typename T>
    static T* Ref(T* poChild)
    {
        return poChild;
    }

    /// Destroys @p poChild unless it is null or predefined; returns what the
    /// slot should hold afterwards (null, or the predefined object).
    template <typename T>
    static T* DeleteChild(T* poChild)
    {
        if (poChild == nullptr || poChild->IsPredefined())
        {
            return poChild;
        }
        delete poChild;
        return nullptr;
    }

    /**
     * Moves the entry at @p nFrom to @p nTo, rotating the entries between;
     * the sort mode of a container is not looked at.
     * @retval ERR_POINTER      null list
     * @retval ERR_OUT_OF_RANGE an index outside the list; nothing changes
     */
    template <typename LIST>
    static tResult MoveChild(LIST* poList, tInt nFrom, tInt nTo)
    {
        if (poList == nullptr)
        {
            return ERR_POINTER;
        }
        const tInt64 nSize = static_cast<tInt64>(poList->size());
        if (nFrom < 0 || nFrom >= nSize || nTo < 0 || nTo >= nSize)
        {
            return ERR_OUT_OF_RANGE;
        }
        auto itBegin = poList->begin();
        if (nFrom < nTo)
        {
            std::rotate(itBegin + nFrom, itBegin + nFrom + 1, itBegin + nTo + 1);
        }
        else if (nFrom > nTo)
        {
            std::rotate(itBegin + nTo, itBegin + nFrom, itBegin + nFrom + 1);
        }
        return ERR_NOERROR;
    }
};

namespace detail
{

/// The creation level kept by base units, units, prefixes, data types,
/// enumerations and structures.
template <typename BASE>
class cDDLCreationLevel : public BASE
{
public:
    tBool IsPredefined() const override { return m_nCreationLevel == -1; }
    tBool IsOverwriteable() const override { return m_nCreationLevel > 0; }
    tInt GetCreationLevel() const override { return m_nCreationLevel; }

protected:
    explicit cDDLCreationLevel(tInt nCreationLevel) : m_nCreationLevel(nCreationLevel) {}

    tInt m_nCreationLevel;
};

/// Accept of the classes that refuse to be visited while not initialized.
template <typename T>
tResult accept_initialized(tBool bInit, IDDLVisitor* poVisitor, T* poObject)
{
    if (!bInit)
    {
        return ERR_NOT_INITIALIZED;
    }
    return poVisitor->Visit(poObject);
}

/// The shared empty text that name getters return by reference.
const cString& empty_text();

/// True for array size 0, or for an array size source that is not empty and
/// not an integer (it names the element that holds the size).
tBool is_dynamic_array(tUInt32 ui32ArraySize, const cString& strArraySizeSource);

/// Inserts before @p nPos when that is an index of the list, else appends;
/// the position is sign-extended, so every negative one appends. Null is
/// ignored.
template <typename T>
tVoid insert_child(std::vector<T*>& vecChildren, T* poChild, tInt nPos)
{
    if (poChild == nullptr)
    {
        return;
    }
    const tSize szPos = static_cast<tSize>(static_cast<tInt64>(nPos));
    if (szPos < vecChildren.size())
    {
        vecChildren.insert(vecChildren.begin() + static_cast<std::ptrdiff_t>(szPos), poChild);
    }
    else
    {
        vecChildren.push_back(poChild);
    }
}

/// Destroys and removes the first child of the name (case-sensitive).
/// @retval ERR_NOT_FOUND no child of that name
template <typename T>
tResult remove_child(std::vector<T*>& vecChildren, const cString& strName)
{
    auto itChild = std::find_if(vecChildren.begin(), vecChildren.end(), [&strName](const T* poChild)
                                { return poChild != nullptr && poChild->GetName() == strName; });
    if (itChild == vecChildren.end())
    {
        return ERR_NOT_FOUND;
    }
    cDDL::DeleteChild(*itChild);
    vecChildren.erase(itChild);
    return ERR_NOERROR;
}

/// Destroys the children (predefined ones stay alive) and empties the list.
template <typename T>
tVoid delete_children(std::vector<T*>& vecChildren)
{
    for (T*& poChild : vecChildren)
    {
        poChild = cDDL::DeleteChild(poChild);
    }
    vecChildren.clear();
}

/// The list becomes @p vecNewChildren; the children held before are
/// destroyed, except those that the new list holds too.
template <typename T>
tVoid replace_children(std::vector<T*>& vecChildren, const std::vector<T*>& vecNewChildren)
{
    for (T* poChild : vecChildren)
    {
        if (std::find(vecNewChildren.begin(), vecNewChildren.end(), poChild) == vecNewChildren.end())
        {
            cDDL::DeleteChild(poChild);
        }
    }
    vecChildren = vecNewChildren;
}

/// Copies of the children, made by cDDL::Clone.
template <typename T>
std::vector<T*> clone_children(const std::vector<T*>& vecChildren)
{
    std::vector<T*> vecClones;
    vecClones.reserve(vecChildren.size());
    for (T* poChild : vecChildren)
    {
        vecClones.push_back(cDDL::Clone(poChild));
    }
    return vecClones;
}

/// The list becomes copies of @p vecSource (which may be the list itself);
/// the children held before are destroyed.
template <typename T>
tVoid clone_children_into(std::vector<T*>& vecChildren, const std::vector<T*>& vecSource)
{
    std::vector<T*> vecClones = clone_children(vecSource);
    delete_children(vecChildren);
    vecChildren.swap(vecClones);
}

} // namespace detail

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDL_H
