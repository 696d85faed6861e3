/*
 * Implements a named, versioned meta type that owns its property list but only points to its
 * parent. Copies clone the properties and share the parent pointer, so the parent must outlive the
 * objects that refer to it. Moving and assigning run through swap, and visitors are turned away
 * while the object is uninitialized.
 */
#include <ddl/ddlrepresentation/ddlstreammetatype.h>

#include <ddl/ddlrepresentation/ddlproperty.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include "owned_list.h"

#include <utility>

namespace ddl
{

// Takes over the property pointers as they are, without cloning; the destructor deletes them, so
// the caller must not.
DDLStreamMetaType::DDLStreamMetaType(const std::string& name, const std::string& version,
                                     const DDLPropertyVec& properties,
                                     const DDLStreamMetaType* parent)
    : _name(name), _version(version), _properties(properties), _parent(parent), _initialized(true)
{
}

DDLStreamMetaType::DDLStreamMetaType(const DDLStreamMetaType& other)
    : _name(other._name), _version(other._version),
      _properties(detail::cloneList(other._properties)), _parent(other._parent), _initialized(true)
{
}

DDLStreamMetaType::DDLStreamMetaType(DDLStreamMetaType&& other) noexcept
    : _parent(nullptr), _initialized(false)
{
    // The source receives the empty state set above, so its accept then returns
    // ERR_NOT_INITIALIZED.
    swap(*this, other);
}

DDLStreamMetaType& DDLStreamMetaType::operator=(DDLStreamMetaType other) noexcept
{
    // The by-value parameter leaves with the former properties and deletes them.
    swap(*this, other);
    return *this;
}

DDLStreamMetaType::~DDLStreamMetaType()
{
    detail::deleteOwned(_properties);
}

Result DDLStreamMetaType::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLStreamMetaType::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

void DDLStreamMetaType::cloneProperties(const DDLPropertyVec& properties)
{
    detail::cloneOwned(_properties, properties);
}

std::string DDLStreamMetaType::getParent() const
{
    return _parent != nullptr ? _parent->getName() : std::string();
}

void swap(DDLStreamMetaType& lhs, DDLStreamMetaType& rhs) noexcept
{
    using std::swap;
    swap(lhs._name, rhs._name);
    swap(lhs._version, rhs._version);
    swap(lhs._properties, rhs._properties);
    swap(lhs._parent, rhs._parent);
    swap(lhs._initialized, rhs._initialized);
}

} // namespace ddl
