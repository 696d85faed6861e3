// Derived unit: numerator, denominator and offset (held as given) and the
// product of its reference units, which it owns.
#ifndef DDL_DDLREPRESENTATION_DDLUNIT_H
#define DDL_DDLREPRESENTATION_DDLUNIT_H

#include <ddl/ddlrepresentation/ddlunit_intf.h>

#include <string>
#include <vector>

namespace ddl
{

class DDLRefUnit;

typedef std::vector<DDLRefUnit*> DDLRefUnitVec;

class DDLUnit : public IDDLUnit
{
public:
    /// Not initialised, creation level 1.
    DDLUnit() = default;
    /// Initialised; the reference units are copied, the caller keeps its own.
    DDLUnit(const std::string& name, const std::string& numerator, const std::string& denominator,
            double offset, const DDLRefUnitVec& ref_units = DDLRefUnitVec(),
            int creation_level = 1);
    /// Deep copy, always initialised.
    DDLUnit(const DDLUnit& other);
    DDLUnit(DDLUnit&& other) noexcept;
    DDLUnit& operator=(DDLUnit other) noexcept;
    /// Deletes the reference units.
    ~DDLUnit() override;

    /// ERR_INVALID_ARG for an empty name, nothing changed. Replaces the
    /// reference units by copies of the given ones.
    Result create(const std::string& name, const std::string& numerator,
                  const std::string& denominator, double offset,
                  DDLRefUnitVec ref_units = DDLRefUnitVec(), int creation_level = 1);

    /// Visits also when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    bool isPredefined() const override { return _level == -1; }
    bool isOverwriteable() const override { return _level > 0; }
    int getCreationLevel() const override { return _level; }

    const std::string& getName() const override { return _name; }
    void setName(const std::string& name) { _name = name; }
    std::string getNumerator() const { return _numerator; }
    void setNumerator(const std::string& numerator) { _numerator = numerator; }
    std::string getDenominator() const { return _denominator; }
    void setDenominator(const std::string& denominator) { _denominator = denominator; }
    double getOffset() const { return _offset; }
    void setOffset(double offset) { _offset = offset; }

    DDLRefUnitVec& getRefUnits() { return _ref_units; }
    const DDLRefUnitVec& getRefUnits() const { return _ref_units; }
    /// Takes ownership; ignores null. A position at or beyond the end, or
    /// negative, appends.
    void addRefUnit(DDLRefUnit* ref_unit, int position = -1);
    /// Deletes the first reference unit of that unit name (exact case);
    /// ERR_NOT_FOUND when there is none.
    Result removeRefUnit(const std::string& name);
    /// Replaces the reference units by copies of the given ones.
    void cloneRefUnits(DDLRefUnitVec ref_units);
    /// Replaces the reference units by the given ones, which the unit owns
    /// from now on; former ones not among them are deleted.
    void setRefUnits(DDLRefUnitVec ref_units);

    friend void swap(DDLUnit& lhs, DDLUnit& rhs) noexcept;

private:
    std::string _name;
    std::string _numerator;
    std::string _denominator;
    double _offset = 0.0;
    DDLRefUnitVec _ref_units;
    bool _initialized = false;
    int _level = 1;
};

void swap(DDLUnit& lhs, DDLUnit& rhs) noexcept;

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLUNIT_H
