#include <ddl/ddlrepresentation/ddlextdeclaration.h>

#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace ddl
{

DDLExtDeclaration::DDLExtDeclaration(const std::string& key, const std::string& value)
    : _key(key), _value(value), _initialized(true)
{
}

Result DDLExtDeclaration::create(const std::string& key, const std::string& value)
{
    if (key.empty())
    {
        return Result(ERR_INVALID_ARG);
    }
    _key = key;
    _value = value;
    _initialized = true;
    return Result();
}

Result DDLExtDeclaration::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLExtDeclaration::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

} // namespace ddl
