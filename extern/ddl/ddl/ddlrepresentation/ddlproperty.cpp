/*
 * Keeps a property's name and type and passes it on to visitors. An uninitialized property returns
 * ERR_NOT_INITIALIZED before the visitor is used; otherwise the visitor must not be null.
 */
#include <ddl/ddlrepresentation/ddlproperty.h>

#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace ddl
{

DDLProperty::DDLProperty(const std::string& name, const std::string& type)
    : _name(name), _type(type), _initialized(true)
{
}

Result DDLProperty::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLProperty::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

} // namespace ddl
