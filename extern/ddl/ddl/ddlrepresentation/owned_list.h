// The child lists that description objects own (reference units, elements,
// stream structs, properties, ext declarations), changed only through the
// object helpers of DDL.
//
// Replacing a list first makes the copies or checks the new pointers, then
// deletes the former children: a new list built from the old one (the same
// pointers, or copies of them) stays valid.
#ifndef DDL_DDLREPRESENTATION_OWNED_LIST_H
#define DDL_DDLREPRESENTATION_OWNED_LIST_H

#include <ddl/ddlrepresentation/ddl.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ddl
{
namespace detail
{

template <typename T>
void deleteOwned(std::vector<T*>& owned)
{
    for (T* child : owned)
    {
        DDL::deleteChild(child);
    }
    owned.clear();
}

/// Copies of the given children in order; null entries are left out.
template <typename T>
std::vector<T*> cloneList(const std::vector<T*>& children)
{
    std::vector<T*> copies;
    copies.reserve(children.size());
    for (T* child : children)
    {
        if (child != nullptr)
        {
            copies.push_back(DDL::clone(child));
        }
    }
    return copies;
}

/// The owned list becomes copies of the given children.
template <typename T>
void cloneOwned(std::vector<T*>& owned, const std::vector<T*>& children)
{
    std::vector<T*> copies = cloneList(children);
    deleteOwned(owned);
    owned = std::move(copies);
}

/// The owned list becomes the given children; former children that are not
/// among them are deleted.
template <typename T>
void replaceOwned(std::vector<T*>& owned, std::vector<T*> children)
{
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
    std::vector<T*> kept = children;
    std::sort(kept.begin(), kept.end());
    for (T* former : owned)
    {
        if (!std::binary_search(kept.begin(), kept.end(), former))
        {
            DDL::deleteChild(former);
        }
    }
    owned = std::move(children);
}

/// Takes ownership of child at position; a position at or beyond the end,
/// or negative, appends. Null is ignored.
template <typename T>
void insertOwned(std::vector<T*>& owned, T* child, int position)
{
    if (child == nullptr)
    {
        return;
    }
    const uint64_t index = static_cast<uint64_t>(static_cast<int64_t>(position));
    if (index < owned.size())
    {
        owned.insert(owned.begin() + static_cast<std::ptrdiff_t>(index), child);
    }
    else
    {
        owned.push_back(child);
    }
}

/// The first child of that name (exact case), or end.
template <typename T>
typename std::vector<T*>::iterator findOwned(std::vector<T*>& owned, const std::string& name)
{
    return std::find_if(owned.begin(), owned.end(), DDLCompareFunctor<T>(name));
}

/// Deletes and removes the first child of that name; ERR_NOT_FOUND when
/// there is none.
template <typename T>
Result removeOwned(std::vector<T*>& owned, const std::string& name)
{
    auto found = findOwned(owned, name);
    if (found == owned.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    DDL::deleteChild(*found);
    owned.erase(found);
    return Result();
}

} // namespace detail
} // namespace ddl

#endif // DDL_DDLREPRESENTATION_OWNED_LIST_H
