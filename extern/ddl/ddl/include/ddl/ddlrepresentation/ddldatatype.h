// Basic data type: a named bit width, optionally an array, with an optional
// unit, limits held as text and a description. Points at its unit without
// owning it.
#ifndef DDL_DDLREPRESENTATION_DDLDATATYPE_H
#define DDL_DDLREPRESENTATION_DDLDATATYPE_H

#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddldatatype_intf.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include <cstdint>
#include <string>

namespace ddl
{

class IDDLUnit;

class DDLDataType : public IDDLDataType
{
public:
    /// Not initialised, creation level 1, alignment 0, array size 0.
    DDLDataType() = default;
    /// Initialised, whatever the unit; DDL version 0.0.
    DDLDataType(const std::string& name, uint32_t num_bits, IDDLUnit* unit = nullptr,
                const std::string& description = std::string(),
                DDLAlignment::AlignmentType alignment = DDLAlignment::e1, uint32_t array_size = 1,
                int creation_level = 1, const std::string& array_size_source = std::string(),
                bool min_valid = false, const std::string& min_value = std::string(),
                bool max_valid = false, const std::string& max_value = std::string());
    DDLDataType(const DDLDataType&) = default;
    DDLDataType& operator=(const DDLDataType&) = default;
    ~DDLDataType() override = default;

    /// ERR_POINTER for a null unit, nothing changed. Sets the DDL version
    /// back to 0.0.
    Result create(const std::string& name, uint32_t num_bits, IDDLUnit* unit,
                  const std::string& description = std::string(),
                  DDLAlignment::AlignmentType alignment = DDLAlignment::e1, uint32_t array_size = 1,
                  int creation_level = 1, const std::string& array_size_source = std::string(),
                  bool min_valid = false, const std::string& min_value = std::string(),
                  bool max_valid = false, const std::string& max_value = std::string());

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
    uint32_t getNumBits() const { return _num_bits; }
    void setNumBits(uint32_t num_bits) { _num_bits = num_bits; }
    std::string getDescription() const { return _description; }
    void setDescription(const std::string& description) { _description = description; }
    uint32_t getArraysize() const { return _array_size; }
    /// 0 is ignored.
    void setArraysize(uint32_t array_size);
    std::string getArraySizeSource() const { return _array_size_source; }
    void setArraySizeSource(const std::string& source) { _array_size_source = source; }

    /// The unit's name whenever a unit is set.
    std::string getUnit() const;
    /// Null when not initialised.
    IDDLUnit* getUnitObject();
    const IDDLUnit* getUnitObject() const;
    void setUnit(IDDLUnit* unit) { _unit = unit; }

    DDLAlignment::AlignmentType getAlignment() const { return _alignment; }
    void setAlignment(DDLAlignment::AlignmentType alignment) { _alignment = alignment; }

    DDLVersion getDDLVersion() const { return _ddl_version; }
    Result setDDLVersion(const DDLVersion& version);

    const std::string& getMinValue() const { return _min_value; }
    Result setMinValue(const std::string& min_value);
    void setMinValidity(bool valid) { _min_valid = valid; }
    bool isMinValid() const { return _min_valid; }
    const std::string& getMaxValue() const { return _max_value; }
    Result setMaxValue(const std::string& max_value);
    void setMaxValidity(bool valid) { _max_valid = valid; }
    bool isMaxValid() const { return _max_valid; }

    /// Array size 0, or an array-size source that is not a whole number.
    bool isDynamic() const;

private:
    DDLVersion _ddl_version = DDLVersion::ddl_version_invalid;
    std::string _name;
    uint32_t _num_bits = 0;
    IDDLUnit* _unit = nullptr;
    std::string _description;
    uint32_t _array_size = 0;
    std::string _array_size_source;
    DDLAlignment::AlignmentType _alignment = static_cast<DDLAlignment::AlignmentType>(0);
    bool _initialized = false;
    int _level = 1;
    bool _min_valid = false;
    std::string _min_value;
    bool _max_valid = false;
    std::string _max_value;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLDATATYPE_H
