/*
 * Holds a named, versioned list of elements that it owns, and keeps a cached flag telling whether
 * at least one of them is dynamic. Construction and copying clone the elements, while moving and
 * assignment exchange the whole state through swap. Every operation that changes the list must
 * also bring the flag up to date: adding can only raise it, and bulk changes and some removals
 * rescan the list.
 */
#include <ddl/ddlrepresentation/ddlcomplex.h>

#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include "owned_list.h"

#include <algorithm>
#include <utility>

namespace ddl
{

DDLComplex::DDLComplex(const std::string& name, uint32_t version, const std::string& comment,
                       DDLAlignment::AlignmentType alignment, DDLElementVec elements,
                       int creation_level, DDLVersion language_version)
    : _ddl_version(language_version), _name(name), _version(version), _comment(comment),
      _alignment(alignment), _elements(detail::cloneList(elements)), _initialized(true),
      _level(creation_level)
{
    updateDynamicFlag();
}

// The dynamic flag is not copied but computed again from the cloned elements, so the copy shares
// no element with other.
DDLComplex::DDLComplex(const DDLComplex& other)
    : _ddl_version(other.getDDLVersion()), _name(other.getName()), _version(other.getVersion()),
      _comment(other.getComment()), _alignment(other.getAlignment()),
      _elements(detail::cloneList(other.getElements())), _initialized(true),
      _level(other.getCreationLevel())
{
    updateDynamicFlag();
}

// Starts from the default state and swaps, so other is left with that state and its destructor has
// none of the moved elements to release.
DDLComplex::DDLComplex(DDLComplex&& other) noexcept : DDLComplex()
{
    swap(*this, other);
}

// The parameter is taken by value, so the copy or move is complete before this object changes, and
// self-assignment works too. The previous elements leave with the parameter and are released when
// it is destroyed.
DDLComplex& DDLComplex::operator=(DDLComplex other) noexcept
{
    swap(*this, other);
    return *this;
}

DDLComplex::~DDLComplex()
{
    detail::deleteOwned(_elements);
}

Result DDLComplex::create(const std::string& name, uint32_t version, const std::string& comment,
                          DDLAlignment::AlignmentType alignment, DDLElementVec elements,
                          int creation_level)
{
    // Tested before the first member is written, so a rejected call leaves the object as it was.
    if (name.empty())
    {
        return Result(ERR_INVALID_ARG);
    }
    _name = name;
    _version = version;
    _comment = comment;
    _alignment = alignment;
    // The elements are cloned, so the caller keeps its own. The list held before is replaced and
    // the dynamic flag recomputed.
    cloneElements(std::move(elements));
    _initialized = true;
    _level = creation_level;
    _ddl_version = DDLVersion::ddl_version_current;
    return Result();
}

Result DDLComplex::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLComplex::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

Result DDLComplex::setDDLVersion(const DDLVersion& version)
{
    _ddl_version = version;
    return Result();
}

// The pointer itself is stored, not a clone, so the caller must not delete it afterwards. A null
// element is ignored without an error.
void DDLComplex::addElement(DDLElement* element, int position)
{
    if (element == nullptr)
    {
        return;
    }
    detail::insertOwned(_elements, element, position);
    // Adding cannot make a dynamic list static, so the new element is asked only while the flag is
    // still false.
    if (!_has_dynamic_elements)
    {
        _has_dynamic_elements = element->isDynamic();
    }
}

Result DDLComplex::removeElement(const std::string& name)
{
    auto found = detail::findOwned(_elements, name);
    if (found == _elements.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    // Must be read before deleteChild, which may destroy the element.
    const bool was_dynamic = (*found)->isDynamic();
    DDL::deleteChild(*found);
    _elements.erase(found);
    // Removing a static element cannot change the flag. After a dynamic one is removed, another
    // may remain, so the list is scanned again.
    if (_has_dynamic_elements && was_dynamic)
    {
        updateDynamicFlag();
    }
    return Result();
}

void DDLComplex::cloneElements(DDLElementVec elements)
{
    detail::cloneOwned(_elements, elements);
    updateDynamicFlag();
}

// Unlike cloneElements, this hands over the given pointers themselves instead of having them
// cloned.
void DDLComplex::setElements(DDLElementVec elements)
{
    detail::replaceOwned(_elements, std::move(elements));
    updateDynamicFlag();
}

void DDLComplex::updateDynamicFlag()
{
    _has_dynamic_elements =
        std::any_of(_elements.begin(), _elements.end(),
                    [](const DDLElement* element) { return element->isDynamic(); });
}

// The move constructor and assignment rely on this function alone, so a member added to the class
// must be swapped here too, or it would silently keep its old value.
void swap(DDLComplex& lhs, DDLComplex& rhs) noexcept
{
    using std::swap;
    swap(lhs._ddl_version, rhs._ddl_version);
    swap(lhs._name, rhs._name);
    swap(lhs._version, rhs._version);
    swap(lhs._comment, rhs._comment);
    swap(lhs._alignment, rhs._alignment);
    swap(lhs._elements, rhs._elements);
    swap(lhs._initialized, rhs._initialized);
    swap(lhs._level, rhs._level);
    swap(lhs._has_dynamic_elements, rhs._has_dynamic_elements);
}

} // namespace ddl
