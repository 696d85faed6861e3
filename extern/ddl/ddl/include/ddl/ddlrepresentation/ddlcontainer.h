// Named-object lists of a description: kept sorted by name (binary search)
// or in insertion order (linear search).
//
// Ownership: a container never deletes an object by itself; copies and
// assignments are shallow. Whoever calls deleteAll owns the objects, and
// predefined objects survive it. cloneFrom copies deeply, sharing the
// predefined objects. A container that is looked up must not hold null
// entries (the unsorted lookups pass over them).
//
// A sorted container falls out of order when its objects are renamed or its
// entries moved; the non-const find re-sorts it when the binary search
// misses and the linear fallback finds the name, so it counts as a write.
#ifndef DDL_DDLREPRESENTATION_DDLCONTAINER_H
#define DDL_DDLREPRESENTATION_DDLCONTAINER_H

#include <ddl/ddlrepresentation/ddl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ddl
{

/// Order of sorted containers: plain byte-wise order of the names.
template <typename T>
struct LessCompare
{
    bool operator()(const T* lhs, const T* rhs) const { return lhs->getName() < rhs->getName(); }
    bool operator()(const T* lhs, const std::string& name) const { return lhs->getName() < name; }
};

/// Matches an object by its whole name, case-sensitive. Keeps a reference to
/// the name: the string must outlive the functor.
template <typename T>
class DDLCompareFunctor
{
public:
    explicit DDLCompareFunctor(const std::string& name) : _name(name) {}

    bool operator()(const T* object) const
    {
        return object != nullptr && object->getName() == _name;
    }

private:
    const std::string& _name;
};

template <typename T>
class DDLContainerNoClone
{
public:
    typedef T* value_type;
    typedef T** iterator;
    typedef T* const* const_iterator;

    explicit DDLContainerNoClone(bool sorted = true) : _sorted(sorted) {}
    DDLContainerNoClone(const DDLContainerNoClone&) = default;
    DDLContainerNoClone(DDLContainerNoClone&&) = default;
    DDLContainerNoClone& operator=(const DDLContainerNoClone&) = default;
    DDLContainerNoClone& operator=(DDLContainerNoClone&&) = default;
    /// Deletes no object.
    ~DDLContainerNoClone() = default;

    /// Sorted: in front of the first entry whose name is not less, position
    /// ignored. Unsorted: at position, appended when it is negative or at or
    /// beyond the end. The object must not be null.
    void insert(T* object, int position = -1)
    {
        if (_sorted)
        {
            T** place = std::lower_bound(begin(), end(), object->getName(), LessCompare<T>());
            _pointers.insert(_pointers.begin() + (place - begin()), object);
            return;
        }
        const uint64_t index = static_cast<uint64_t>(static_cast<int64_t>(position));
        if (index < _pointers.size())
        {
            _pointers.insert(_pointers.begin() + static_cast<std::ptrdiff_t>(index), object);
        }
        else
        {
            _pointers.push_back(object);
        }
    }

    T* find(const std::string& name) { return _sorted ? find_sorted(name) : find_unsorted(name); }
    const T* find(const std::string& name) const
    {
        return _sorted ? find_sorted(name) : find_unsorted(name);
    }

    /// Binary search, then a linear fallback that re-sorts the container
    /// when it finds the name.
    T* find_sorted(const std::string& name)
    {
        T** place = lowerBound(name);
        if (place != end() && (*place)->getName() == name)
        {
            return *place;
        }
        T* found = find_unsorted(name);
        if (found != nullptr)
        {
            sort();
        }
        return found;
    }
    /// As the non-const form, without re-sorting.
    const T* find_sorted(const std::string& name) const
    {
        T* const* place = std::lower_bound(begin(), end(), name, LessCompare<T>());
        if (place != end() && (*place)->getName() == name)
        {
            return *place;
        }
        return find_unsorted(name);
    }

    /// The first entry of that name from the front; null entries never match.
    T* find_unsorted(const std::string& name)
    {
        T** found = std::find_if(begin(), end(), DDLCompareFunctor<IDDL>(name));
        return found != end() ? *found : nullptr;
    }
    const T* find_unsorted(const std::string& name) const
    {
        T* const* found = std::find_if(begin(), end(), DDLCompareFunctor<IDDL>(name));
        return found != end() ? *found : nullptr;
    }

    /// The entry of that name, or end(). Sorted containers search binary
    /// only, so an entry out of order is not found.
    T** findIt(const std::string& name)
    {
        if (_sorted)
        {
            T** place = lowerBound(name);
            return place != end() && (*place)->getName() == name ? place : end();
        }
        return std::find_if(begin(), end(), DDLCompareFunctor<IDDL>(name));
    }

    /// Takes other's pointers in other's order, dropping the own ones without
    /// deleting them; a sorted container sorts what it took from an unsorted
    /// one. The sorted flag stays.
    void copyFromRef(DDLContainerNoClone& other)
    {
        _pointers = other._pointers;
        if (_sorted && !other._sorted)
        {
            sort();
        }
    }

    /// Deletes every entry that is not predefined and empties the container.
    void deleteAll()
    {
        for (T* object : _pointers)
        {
            DDL::deleteChild(object);
        }
        clear();
    }

    /// Name order; not stable. Leaves the sorted flag alone.
    void sort() { std::sort(begin(), end(), LessCompare<T>()); }
    bool isSorted() const { return _sorted; }

    T** begin() { return _pointers.data(); }
    T* const* begin() const { return _pointers.data(); }
    T** end() { return _pointers.data() + _pointers.size(); }
    T* const* end() const { return _pointers.data() + _pointers.size(); }

    /// Removes every entry, deleting none.
    void clear() { _pointers.clear(); }
    /// Removes the entry without deleting it; answers the position of the
    /// entry that followed it.
    T** erase(T** position)
    {
        const std::ptrdiff_t index = position - begin();
        _pointers.erase(_pointers.begin() + index);
        return begin() + index;
    }
    /// Removes [first, last) without deleting; end() for an empty range.
    T** erase(T** first, T** last)
    {
        if (first == last)
        {
            return end();
        }
        const std::ptrdiff_t index = first - begin();
        _pointers.erase(_pointers.begin() + index, _pointers.begin() + (last - begin()));
        return begin() + index;
    }

    bool empty() const { return _pointers.empty(); }
    uint32_t size() const { return static_cast<uint32_t>(_pointers.size()); }

    /// Unchecked.
    T*& operator[](uint32_t index) { return _pointers[index]; }
    T* const& operator[](uint32_t index) const { return _pointers[index]; }
    /// Throws std::out_of_range at or beyond the end.
    T*& at(uint32_t index) { return _pointers.at(index); }
    T* const& at(uint32_t index) const { return _pointers.at(index); }

private:
    T** lowerBound(const std::string& name)
    {
        return std::lower_bound(begin(), end(), name, LessCompare<T>());
    }

    std::vector<T*> _pointers;
    bool _sorted;
};

template <typename T>
class DDLContainer : public DDLContainerNoClone<T>
{
public:
    explicit DDLContainer(bool sorted = true) : DDLContainerNoClone<T>(sorted) {}
    DDLContainer(const DDLContainer&) = default;
    DDLContainer(DDLContainer&&) = default;
    DDLContainer& operator=(const DDLContainer&) = default;
    DDLContainer& operator=(DDLContainer&&) = default;
    ~DDLContainer() = default;

    /// Drops the own entries without deleting them, then inserts a copy of
    /// each of other's objects in other's order (predefined ones shared).
    void cloneFrom(const DDLContainer& other)
    {
        this->clear();
        for (T* object : other)
        {
            this->insert(DDL::clone(object), -1);
        }
    }
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLCONTAINER_H
