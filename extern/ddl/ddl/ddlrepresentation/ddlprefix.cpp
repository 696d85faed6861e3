/*
 * Keeps a prefix's name, symbol, power and level and passes the object on to visitors. Neither
 * accept method looks at the initialized flag, and both need a visitor that is not null.
 */
#include <ddl/ddlrepresentation/ddlprefix.h>

#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace ddl
{

DDLPrefix::DDLPrefix(const std::string& name, const std::string& symbol, int power,
                     int creation_level)
    : _name(name), _symbol(symbol), _power(power), _initialized(true), _level(creation_level)
{
}

// Overwrites every field, so an existing object can be reused.
Result DDLPrefix::create(const std::string& name, const std::string& symbol, int power,
                         int creation_level)
{
    _name = name;
    _symbol = symbol;
    _power = power;
    _level = creation_level;
    _initialized = true;
    return Result();
}

Result DDLPrefix::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLPrefix::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

} // namespace ddl
