/*
 * Implements a unit defined by numerator, denominator and offset, together with the reference
 * units it owns. The list helpers do the cloning, inserting and deleting, so ownership stays in
 * one place. Copies are deep, while moving and assigning exchange contents through swap.
 */
#include <ddl/ddlrepresentation/ddlunit.h>

#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include "owned_list.h"

#include <utility>

namespace ddl
{

// Clones the reference units, so the caller keeps ownership of those passed in.
DDLUnit::DDLUnit(const std::string& name, const std::string& numerator,
                 const std::string& denominator, double offset, const DDLRefUnitVec& ref_units,
                 int creation_level)
    : _name(name), _numerator(numerator), _denominator(denominator), _offset(offset),
      _ref_units(detail::cloneList(ref_units)), _initialized(true), _level(creation_level)
{
}

DDLUnit::DDLUnit(const DDLUnit& other)
    : _name(other.getName()), _numerator(other.getNumerator()),
      _denominator(other.getDenominator()), _offset(other.getOffset()),
      _ref_units(detail::cloneList(other.getRefUnits())), _initialized(true),
      _level(other.getCreationLevel())
{
}

DDLUnit::DDLUnit(DDLUnit&& other) noexcept : DDLUnit()
{
    swap(*this, other);
}

DDLUnit& DDLUnit::operator=(DDLUnit other) noexcept
{
    // The parameter is already a separate object, so self-assignment works, and its destructor
    // frees the former reference units.
    swap(*this, other);
    return *this;
}

DDLUnit::~DDLUnit()
{
    detail::deleteOwned(_ref_units);
}

Result DDLUnit::create(const std::string& name, const std::string& numerator,
                       const std::string& denominator, double offset, DDLRefUnitVec ref_units,
                       int creation_level)
{
    // An empty name is refused before any field or reference unit changes.
    if (name.empty())
    {
        return Result(ERR_INVALID_ARG);
    }
    _name = name;
    _numerator = numerator;
    _denominator = denominator;
    _offset = offset;
    detail::cloneOwned(_ref_units, ref_units);
    _initialized = true;
    _level = creation_level;
    return Result();
}

Result DDLUnit::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLUnit::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

void DDLUnit::addRefUnit(DDLRefUnit* ref_unit, int position)
{
    // With two units held, position 0 inserts in front, while 2 or -1 appends.
    detail::insertOwned(_ref_units, ref_unit, position);
}

Result DDLUnit::removeRefUnit(const std::string& name)
{
    // The unit is deleted, not just unlinked, so pointers to it kept elsewhere dangle.
    return detail::removeOwned(_ref_units, name);
}

void DDLUnit::cloneRefUnits(DDLRefUnitVec ref_units)
{
    detail::cloneOwned(_ref_units, ref_units);
}

void DDLUnit::setRefUnits(DDLRefUnitVec ref_units)
{
    // Adopts the pointers themselves, unlike cloneRefUnits; a unit in both the old and the new
    // list survives.
    detail::replaceOwned(_ref_units, std::move(ref_units));
}

void swap(DDLUnit& lhs, DDLUnit& rhs) noexcept
{
    using std::swap;
    // A new field must be swapped here too, or moves and assignment would lose it.
    swap(lhs._ref_units, rhs._ref_units);
    swap(lhs._denominator, rhs._denominator);
    swap(lhs._initialized, rhs._initialized);
    swap(lhs._level, rhs._level);
    swap(lhs._name, rhs._name);
    swap(lhs._numerator, rhs._numerator);
    swap(lhs._offset, rhs._offset);
}

} // namespace ddl
