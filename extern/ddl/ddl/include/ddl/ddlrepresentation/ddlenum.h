// Enumeration: named values (as text) over an underlying data type. Points
// at its type and unit without owning them.
#ifndef DDL_DDLREPRESENTATION_DDLENUM_H
#define DDL_DDLREPRESENTATION_DDLENUM_H

#include <ddl/ddlrepresentation/ddldatatype_intf.h>
#include <ddl/ddlrepresentation/ddlenumname.h>

#include <string>

namespace ddl
{

class IDDLUnit;

class DDLEnum : public IDDLDataType
{
public:
    /// Not initialised, creation level 1.
    DDLEnum() = default;
    /// Initialised, whatever the pointers.
    DDLEnum(IDDLDataType* type, const std::string& name, const EnumNameValueVec& values,
            IDDLUnit* unit = nullptr, int creation_level = 1);
    DDLEnum(const DDLEnum&) = default;
    DDLEnum& operator=(const DDLEnum&) = default;
    ~DDLEnum() override = default;

    /// ERR_POINTER when unit or type is null, nothing changed.
    Result create(IDDLDataType* type, const std::string& name, const EnumNameValueVec& values,
                  IDDLUnit* unit, int creation_level = 1);

    /// Visits also when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    bool isPredefined() const override { return _level == -1; }
    bool isOverwriteable() const override { return _level > 0; }
    int getCreationLevel() const override { return _level; }
    bool isComplex() const override { return false; }

    const std::string& getName() const override { return _name; }
    void setName(const std::string& name) { _name = name; }

    const EnumNameValueVec& getValues() const { return _values; }
    void setValues(const EnumNameValueVec& values) { _values = values; }

    /// The underlying type's name, empty without one.
    std::string getType() const;
    /// As stored, whether initialised or not.
    IDDLDataType* getTypeObject() const { return _type; }
    void setType(IDDLDataType* type) { _type = type; }

    /// The unit's name, empty without one.
    std::string getUnit() const;
    /// Null when not initialised.
    IDDLUnit* getUnitObject() const;
    void setUnit(IDDLUnit* unit) { _unit = unit; }

    /// The lookups below take the first pair that matches exactly and answer
    /// ERR_NOT_FOUND, changing nothing, when none does.
    Result getValue(const std::string& name, std::string& value) const;
    Result setValue(const std::string& name, const std::string& value);
    /// Compares the value texts, so "1" and "01" differ.
    Result getNameForValue(const std::string& value, std::string& name) const;
    Result removeElement(const std::string& name);

private:
    std::string _name;
    EnumNameValueVec _values;
    IDDLUnit* _unit = nullptr;
    IDDLDataType* _type = nullptr;
    bool _initialized = false;
    int _level = 1;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLENUM_H
