/*
 * Describes a basic data type by its bit size, unit, alignment, array size and optional value
 * limits, the limits being kept as text. An object is filled by the long constructor or by create,
 * and the setters then adjust single properties. The unit is held as a plain pointer and read
 * through it, so it must stay alive as long as the data type is in use.
 */
#include <ddl/ddlrepresentation/ddldatatype.h>

#include <ddl/ddlrepresentation/ddlunit_intf.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <ku_util/strings/strings_convert.h>

namespace ddl
{

// Accepts a null unit, which create refuses; the predefined data types are built this way. The
// language version is not taken as an argument and has to be given through setDDLVersion.
DDLDataType::DDLDataType(const std::string& name, uint32_t num_bits, IDDLUnit* unit,
                         const std::string& description, DDLAlignment::AlignmentType alignment,
                         uint32_t array_size, int creation_level,
                         const std::string& array_size_source, bool min_valid,
                         const std::string& min_value, bool max_valid, const std::string& max_value)
    : _name(name), _num_bits(num_bits), _unit(unit), _description(description),
      _array_size(array_size), _array_size_source(array_size_source), _alignment(alignment),
      _initialized(true), _level(creation_level), _min_valid(min_valid), _min_value(min_value),
      _max_valid(max_valid), _max_value(max_value)
{
}

Result DDLDataType::create(const std::string& name, uint32_t num_bits, IDDLUnit* unit,
                           const std::string& description, DDLAlignment::AlignmentType alignment,
                           uint32_t array_size, int creation_level,
                           const std::string& array_size_source, bool min_valid,
                           const std::string& min_value, bool max_valid,
                           const std::string& max_value)
{
    // Checked before the first assignment, so a failed call changes nothing.
    if (unit == nullptr)
    {
        return Result(ERR_POINTER);
    }
    _name = name;
    _num_bits = num_bits;
    _unit = unit;
    _description = description;
    _array_size = array_size;
    _level = creation_level;
    _alignment = alignment;
    _array_size_source = array_size_source;
    _min_valid = min_valid;
    _min_value = min_value;
    _max_valid = max_valid;
    _max_value = max_value;
    _initialized = true;
    // Filling the object again drops its former language version, so setDDLVersion has to follow
    // create, not precede it.
    _ddl_version = DDLVersion::ddl_version_invalid;
    return Result();
}

Result DDLDataType::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLDataType::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

// A size of 0 is ignored and the old size stays. The constructor and create do store 0, which
// isDynamic then reports as dynamic.
void DDLDataType::setArraysize(uint32_t array_size)
{
    if (array_size != 0)
    {
        _array_size = array_size;
    }
}

// Returns an empty string when there is no unit. Unlike getUnitObject, it does not look at
// _initialized.
std::string DDLDataType::getUnit() const
{
    return _unit != nullptr ? _unit->getName() : std::string();
}

IDDLUnit* DDLDataType::getUnitObject()
{
    return _initialized ? _unit : nullptr;
}

const IDDLUnit* DDLDataType::getUnitObject() const
{
    return _initialized ? _unit : nullptr;
}

Result DDLDataType::setDDLVersion(const DDLVersion& version)
{
    _ddl_version = version;
    return Result();
}

// Replaces the text only: it is not parsed or checked against the bit size, and _min_valid keeps
// its value.
Result DDLDataType::setMinValue(const std::string& min_value)
{
    _min_value = min_value;
    return Result();
}

Result DDLDataType::setMaxValue(const std::string& max_value)
{
    _max_value = max_value;
    return Result();
}

// Tells whether the array length is known only from the data. With size 1 and no source the type
// is static; a source of "8" is a plain number and stays static too; a source such as "count"
// names something else and makes it dynamic. Size 0 is dynamic whatever the source says.
bool DDLDataType::isDynamic() const
{
    if (_array_size == 0)
    {
        return true;
    }
    if (_array_size_source.empty())
    {
        return false;
    }
    return !ku_util::strings::isInt64(_array_size_source);
}

} // namespace ddl
