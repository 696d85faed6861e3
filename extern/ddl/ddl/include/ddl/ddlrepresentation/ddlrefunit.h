// One factor of a derived unit: a base unit (or unit) to a power, with a
// prefix. Points at both without owning them.
#ifndef DDL_DDLREPRESENTATION_DDLREFUNIT_H
#define DDL_DDLREPRESENTATION_DDLREFUNIT_H

#include <ddl/ddlrepresentation/ddl.h>

#include <string>

namespace ddl
{

class IDDLUnit;
class DDLPrefix;

class DDLRefUnit : public DDL
{
public:
    /// Initialised when both unit and prefix are set.
    DDLRefUnit(IDDLUnit* unit, int power, DDLPrefix* prefix);
    DDLRefUnit(const DDLRefUnit&) = default;
    DDLRefUnit& operator=(const DDLRefUnit&) = default;
    ~DDLRefUnit() override = default;

    /// ERR_POINTER when unit or prefix is null, nothing changed.
    Result create(IDDLUnit* unit, int power, DDLPrefix* prefix);

    /// ERR_NOT_INITIALIZED without calling the visitor when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }

    /// The referenced unit's name, empty without a unit.
    const std::string& getName() const override;

    /// Null when not initialised.
    IDDLUnit* getUnitObject() const;
    DDLPrefix* getPrefixObject() const;
    /// The prefix's name; empty when not initialised.
    std::string getPrefix() const;
    void setUnitObject(IDDLUnit* unit);
    void setPrefixObject(DDLPrefix* prefix);

    int getPower() const { return _power; }
    void setPower(int power) { _power = power; }

private:
    IDDLUnit* _unit;
    int _power;
    DDLPrefix* _prefix;
    bool _initialized;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLREFUNIT_H
