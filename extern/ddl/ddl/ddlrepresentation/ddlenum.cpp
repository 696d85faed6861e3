#include <ddl/ddlrepresentation/ddlenum.h>

#include <ddl/ddlrepresentation/ddlunit_intf.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <algorithm>

namespace ddl
{

DDLEnum::DDLEnum(IDDLDataType* type, const std::string& name, const EnumNameValueVec& values,
                 IDDLUnit* unit, int creation_level)
    : _name(name), _values(values), _unit(unit), _type(type), _initialized(true),
      _level(creation_level)
{
}

Result DDLEnum::create(IDDLDataType* type, const std::string& name, const EnumNameValueVec& values,
                       IDDLUnit* unit, int creation_level)
{
    if (unit == nullptr || type == nullptr)
    {
        return Result(ERR_POINTER);
    }
    _name = name;
    _unit = unit;
    _level = creation_level;
    _values = values;
    _type = type;
    _initialized = true;
    return Result();
}

Result DDLEnum::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLEnum::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

std::string DDLEnum::getType() const
{
    return _type != nullptr ? _type->getName() : std::string();
}

std::string DDLEnum::getUnit() const
{
    return _unit != nullptr ? _unit->getName() : std::string();
}

IDDLUnit* DDLEnum::getUnitObject() const
{
    return _initialized ? _unit : nullptr;
}

Result DDLEnum::getValue(const std::string& name, std::string& value) const
{
    auto found = std::find_if(_values.begin(), _values.end(), tEnumName(name));
    if (found == _values.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    value = found->second;
    return Result();
}

Result DDLEnum::setValue(const std::string& name, const std::string& value)
{
    auto found = std::find_if(_values.begin(), _values.end(), tEnumName(name));
    if (found == _values.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    found->second = value;
    return Result();
}

Result DDLEnum::getNameForValue(const std::string& value, std::string& name) const
{
    auto found = std::find_if(_values.begin(), _values.end(),
                              [&value](const EnumNameValueVec::value_type& name_value)
                              { return name_value.second == value; });
    if (found == _values.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    name = found->first;
    return Result();
}

Result DDLEnum::removeElement(const std::string& name)
{
    auto found = std::find_if(_values.begin(), _values.end(), tEnumName(name));
    if (found == _values.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    _values.erase(found);
    return Result();
}

} // namespace ddl
