/*
 * Fills a base unit and passes it to visitors, which are refused with ERR_NOT_INITIALIZED until
 * the unit has been filled by the value constructor or create().
 */
#include <ddl/ddlrepresentation/ddlbaseunit.h>

#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace ddl
{

// Unlike create(), this accepts an empty name and marks the unit initialized.
DDLBaseunit::DDLBaseunit(const std::string& name, const std::string& symbol,
                         const std::string& description, int creation_level)
    : _name(name), _symbol(symbol), _description(description), _initialized(true),
      _level(creation_level)
{
}

Result DDLBaseunit::create(const std::string& name, const std::string& symbol,
                           const std::string& description, int creation_level)
{
    // Checked before any member is assigned, so a refused call leaves the earlier values in place.
    if (name.empty())
    {
        return Result(ERR_INVALID_ARG);
    }
    _name = name;
    _symbol = symbol;
    _description = description;
    _level = creation_level;
    _initialized = true;
    return Result();
}

Result DDLBaseunit::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLBaseunit::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

} // namespace ddl
