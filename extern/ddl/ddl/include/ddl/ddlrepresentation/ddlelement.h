// Element of a struct: type, position in the serialized form, optional bit
// field, array size (fixed or from another element), byte order, alignment,
// unit and optional values held as text. Points at its type and unit without
// owning them.
//
// A plain class outside the IDDL tree: the walks reach elements through
// their struct.
#ifndef DDL_DDLREPRESENTATION_DDLELEMENT_H
#define DDL_DDLREPRESENTATION_DDLELEMENT_H

#include <ddl/ddl_codes.h>
#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddlbyteorder.h>

#include <cstdint>
#include <string>

namespace ddl
{

class IDDLDataType;
class IDDLUnit;
class IDDLVisitor;
class IDDLChangeVisitor;

class DDLElement
{
public:
    /// Initialised when type is set.
    DDLElement(IDDLDataType* type, const std::string& name, uint32_t byte_pos, uint32_t array_size,
               DDLByteorder::Byteorder byteorder, DDLAlignment::AlignmentType alignment,
               IDDLUnit* unit = nullptr, uint32_t bit_pos = 0, uint32_t num_bits = 0,
               const std::string& description = std::string(),
               const std::string& comment = std::string(),
               const std::string& array_size_source = std::string(),
               const std::string& constant_value = std::string(), bool min_valid = false,
               const std::string& min_value = std::string(), bool max_valid = false,
               const std::string& max_value = std::string(), bool default_valid = false,
               const std::string& default_value = std::string(), bool scale_valid = false,
               const std::string& scale_value = std::string(), bool offset_valid = false,
               const std::string& offset_value = std::string());
    DDLElement(const DDLElement&) = default;
    DDLElement& operator=(const DDLElement&) = default;
    ~DDLElement() = default;

    /// ERR_POINTER for a null type, nothing changed.
    Result create(IDDLDataType* type, const std::string& name, uint32_t byte_pos,
                  uint32_t array_size, DDLByteorder::Byteorder byteorder,
                  DDLAlignment::AlignmentType alignment, IDDLUnit* unit = nullptr,
                  uint32_t bit_pos = 0, uint32_t num_bits = 0,
                  const std::string& description = std::string(),
                  const std::string& comment = std::string(),
                  const std::string& array_size_source = std::string(),
                  const std::string& constant_value = std::string(), bool min_valid = false,
                  const std::string& min_value = std::string(), bool max_valid = false,
                  const std::string& max_value = std::string(), bool default_valid = false,
                  const std::string& default_value = std::string(), bool scale_valid = false,
                  const std::string& scale_value = std::string(), bool offset_valid = false,
                  const std::string& offset_value = std::string());

    /// ERR_NOT_INITIALIZED without calling the visitor when there is no type.
    Result accept(IDDLVisitor* visitor) const;
    Result accept(IDDLChangeVisitor* visitor);

    bool isInitialized() const { return _initialized; }
    bool isPredefined() const { return false; }
    int getCreationLevel() const { return 99; }
    /// The array-size source is set (the array size does not matter).
    bool isDynamic() const { return !_array_size_source.empty(); }

    /// The type's name; empty when not initialised.
    const std::string& getType() const;
    /// Null when not initialised.
    IDDLDataType* getTypeObject() const;
    /// Initialised exactly while a type is set.
    void setType(IDDLDataType* type);

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    uint32_t getBytepos() const { return _byte_pos; }
    void setBytepos(uint32_t byte_pos) { _byte_pos = byte_pos; }
    uint32_t getBitpos() const { return _bit_pos; }
    /// Only 0 to 7 are stored.
    void setBitpos(uint32_t bit_pos);
    uint32_t getNumBits() const { return _num_bits; }
    void setNumBits(uint32_t num_bits) { _num_bits = num_bits; }
    const std::string& getDescription() const { return _description; }
    void setDescription(const std::string& description) { _description = description; }
    uint32_t getArraysize() const { return _array_size; }
    void setArraysize(uint32_t array_size) { _array_size = array_size; }
    const std::string& getArraySizeSource() const { return _array_size_source; }
    void setArraySizeSource(const std::string& source) { _array_size_source = source; }
    const std::string& getConstantValue() const { return _constant_value; }
    void setConstantValue(const std::string& value) { _constant_value = value; }

    /// The unit's name whenever a unit is set.
    const std::string& getUnit() const;
    /// Null when not initialised.
    IDDLUnit* getUnitObject() const;
    void setUnit(IDDLUnit* unit) { _unit = unit; }

    DDLByteorder::Byteorder getByteorder() const { return _byteorder; }
    void setByteorder(DDLByteorder::Byteorder byteorder) { _byteorder = byteorder; }
    DDLAlignment::AlignmentType getAlignment() const { return _alignment; }
    void setAlignment(DDLAlignment::AlignmentType alignment) { _alignment = alignment; }
    const std::string& getComment() const { return _comment; }
    void setComment(const std::string& comment) { _comment = comment; }

    bool isMinValid() const { return _min_valid; }
    void setMinValidity(bool valid) { _min_valid = valid; }
    /// The own minimum when valid, else a valid one of the data type, else
    /// empty.
    const std::string& getMinValue() const;
    Result setMinValue(const std::string& value);
    bool isMaxValid() const { return _max_valid; }
    void setMaxValidity(bool valid) { _max_valid = valid; }
    /// As getMinValue().
    const std::string& getMaxValue() const;
    Result setMaxValue(const std::string& value);
    bool isDefaultValid() const { return _default_valid; }
    void setDefaultValidity(bool valid) { _default_valid = valid; }
    const std::string& getDefaultValue() const { return _default_value; }
    Result setDefaultValue(const std::string& value);
    bool isScaleValid() const { return _scale_valid; }
    void setScaleValidity(bool valid) { _scale_valid = valid; }
    const std::string& getScaleValue() const { return _scale_value; }
    Result setScaleValue(const std::string& value);
    bool isOffsetValid() const { return _offset_valid; }
    void setOffsetValidity(bool valid) { _offset_valid = valid; }
    const std::string& getOffsetValue() const { return _offset_value; }
    Result setOffsetValue(const std::string& value);

private:
    IDDLDataType* _type;
    std::string _name;
    uint32_t _byte_pos;
    uint32_t _bit_pos;
    uint32_t _num_bits;
    std::string _description;
    uint32_t _array_size;
    std::string _array_size_source;
    std::string _constant_value;
    IDDLUnit* _unit;
    DDLByteorder::Byteorder _byteorder;
    DDLAlignment::AlignmentType _alignment;
    std::string _comment;
    bool _initialized;
    bool _min_valid;
    std::string _min_value;
    bool _max_valid;
    std::string _max_value;
    bool _default_valid;
    std::string _default_value;
    bool _scale_valid;
    std::string _scale_value;
    bool _offset_valid;
    std::string _offset_value;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLELEMENT_H
