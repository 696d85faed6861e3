/*
 * Ties a struct type to a byte position and an optional name. The type is borrowed: nothing here
 * deletes it, so it must outlive its use by this object. The initialized flag follows whether a
 * type is set, and accept and the type getters test it before using the pointer.
 */
#include <ddl/ddlrepresentation/ddlstreamstruct.h>

#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <ku_util/strings/strings.h>

namespace ddl
{

DDLStreamStruct::DDLStreamStruct(DDLComplex* type, uint32_t byte_pos, const std::string& name)
    : _type(type), _byte_pos(byte_pos), _name(name), _initialized(type != nullptr)
{
}

Result DDLStreamStruct::create(DDLComplex* type, uint32_t byte_pos, const std::string& name)
{
    // Checked before any assignment, so a failed create leaves the former state in place.
    if (type == nullptr)
    {
        return Result(ERR_POINTER);
    }
    _type = type;
    _byte_pos = byte_pos;
    _name = name;
    _initialized = true;
    return Result();
}

Result DDLStreamStruct::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLStreamStruct::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

const std::string& DDLStreamStruct::getName() const
{
    // The fallback returns a reference into the type object, valid only as long as that object.
    return _name.empty() ? getType() : _name;
}

const std::string& DDLStreamStruct::getType() const
{
    return _initialized ? _type->getName() : ku_util::strings::empty_string;
}

DDLComplex* DDLStreamStruct::getTypeObject() const
{
    return _initialized ? _type : nullptr;
}

void DDLStreamStruct::setType(DDLComplex* type)
{
    // Null is accepted here, unlike in create, and makes the object uninitialized.
    _type = type;
    _initialized = type != nullptr;
}

} // namespace ddl
