/*
 * Ties a unit to a power and a prefix through plain pointers that are stored as given and not
 * deleted here. The object counts as initialized while both pointers are set; the constructor,
 * create and the two setters keep that flag in step, and accept turns a visitor away when it is
 * false.
 */
#include <ddl/ddlrepresentation/ddlrefunit.h>

#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlunit_intf.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <ku_util/strings/strings.h>

namespace ddl
{

DDLRefUnit::DDLRefUnit(IDDLUnit* unit, int power, DDLPrefix* prefix)
    : _unit(unit), _power(power), _prefix(prefix),
      _initialized(unit != nullptr && prefix != nullptr)
{
}

// A null argument is refused before anything is assigned, so the earlier state survives.
Result DDLRefUnit::create(IDDLUnit* unit, int power, DDLPrefix* prefix)
{
    if (unit == nullptr || prefix == nullptr)
    {
        return Result(ERR_POINTER);
    }
    _unit = unit;
    _power = power;
    _prefix = prefix;
    _initialized = true;
    return Result();
}

Result DDLRefUnit::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLRefUnit::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

// Tests the unit itself and not the flag, so the name stays readable while the prefix is missing.
const std::string& DDLRefUnit::getName() const
{
    return _unit != nullptr ? _unit->getName() : ku_util::strings::empty_string;
}

IDDLUnit* DDLRefUnit::getUnitObject() const
{
    return _initialized ? _unit : nullptr;
}

DDLPrefix* DDLRefUnit::getPrefixObject() const
{
    return _initialized ? _prefix : nullptr;
}

std::string DDLRefUnit::getPrefix() const
{
    return _initialized ? _prefix->getName() : std::string();
}

void DDLRefUnit::setUnitObject(IDDLUnit* unit)
{
    _unit = unit;
    _initialized = _unit != nullptr && _prefix != nullptr;
}

void DDLRefUnit::setPrefixObject(DDLPrefix* prefix)
{
    _prefix = prefix;
    _initialized = _unit != nullptr && _prefix != nullptr;
}

} // namespace ddl
