#include <ddl/ddlrepresentation/ddlelement.h>

#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlunit_intf.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <ku_util/strings/strings.h>

namespace ddl
{

DDLElement::DDLElement(IDDLDataType* type, const std::string& name, uint32_t byte_pos,
                       uint32_t array_size, DDLByteorder::Byteorder byteorder,
                       DDLAlignment::AlignmentType alignment, IDDLUnit* unit, uint32_t bit_pos,
                       uint32_t num_bits, const std::string& description,
                       const std::string& comment, const std::string& array_size_source,
                       const std::string& constant_value, bool min_valid,
                       const std::string& min_value, bool max_valid, const std::string& max_value,
                       bool default_valid, const std::string& default_value, bool scale_valid,
                       const std::string& scale_value, bool offset_valid,
                       const std::string& offset_value)
    : _type(type), _name(name), _byte_pos(byte_pos), _bit_pos(bit_pos), _num_bits(num_bits),
      _description(description), _array_size(array_size), _array_size_source(array_size_source),
      _constant_value(constant_value), _unit(unit), _byteorder(byteorder), _alignment(alignment),
      _comment(comment), _initialized(type != nullptr), _min_valid(min_valid),
      _min_value(min_value), _max_valid(max_valid), _max_value(max_value),
      _default_valid(default_valid), _default_value(default_value), _scale_valid(scale_valid),
      _scale_value(scale_value), _offset_valid(offset_valid), _offset_value(offset_value)
{
}

Result DDLElement::create(
    IDDLDataType* type, const std::string& name, uint32_t byte_pos, uint32_t array_size,
    DDLByteorder::Byteorder byteorder, DDLAlignment::AlignmentType alignment, IDDLUnit* unit,
    uint32_t bit_pos, uint32_t num_bits, const std::string& description, const std::string& comment,
    const std::string& array_size_source, const std::string& constant_value, bool min_valid,
    const std::string& min_value, bool max_valid, const std::string& max_value, bool default_valid,
    const std::string& default_value, bool scale_valid, const std::string& scale_value,
    bool offset_valid, const std::string& offset_value)
{
    if (type == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *this = DDLElement(type, name, byte_pos, array_size, byteorder, alignment, unit, bit_pos,
                       num_bits, description, comment, array_size_source, constant_value, min_valid,
                       min_value, max_valid, max_value, default_valid, default_value, scale_valid,
                       scale_value, offset_valid, offset_value);
    return Result();
}

Result DDLElement::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

Result DDLElement::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visit(this);
}

const std::string& DDLElement::getType() const
{
    return _initialized ? _type->getName() : ku_util::strings::empty_string;
}

IDDLDataType* DDLElement::getTypeObject() const
{
    return _initialized ? _type : nullptr;
}

void DDLElement::setType(IDDLDataType* type)
{
    _type = type;
    _initialized = type != nullptr;
}

void DDLElement::setBitpos(uint32_t bit_pos)
{
    if (bit_pos <= 7)
    {
        _bit_pos = bit_pos;
    }
}

const std::string& DDLElement::getUnit() const
{
    return _unit != nullptr ? _unit->getName() : ku_util::strings::empty_string;
}

IDDLUnit* DDLElement::getUnitObject() const
{
    return _initialized ? _unit : nullptr;
}

namespace
{
/// The element's type as a data type when it is one.
const DDLDataType* dataTypeOf(const IDDLDataType* type)
{
    return dynamic_cast<const DDLDataType*>(type);
}
} // namespace

const std::string& DDLElement::getMinValue() const
{
    if (_min_valid)
    {
        return _min_value;
    }
    const DDLDataType* data_type = dataTypeOf(getTypeObject());
    if (data_type != nullptr && data_type->isMinValid())
    {
        return data_type->getMinValue();
    }
    return ku_util::strings::empty_string;
}

const std::string& DDLElement::getMaxValue() const
{
    if (_max_valid)
    {
        return _max_value;
    }
    const DDLDataType* data_type = dataTypeOf(getTypeObject());
    if (data_type != nullptr && data_type->isMaxValid())
    {
        return data_type->getMaxValue();
    }
    return ku_util::strings::empty_string;
}

Result DDLElement::setMinValue(const std::string& value)
{
    _min_value = value;
    return Result();
}

Result DDLElement::setMaxValue(const std::string& value)
{
    _max_value = value;
    return Result();
}

Result DDLElement::setDefaultValue(const std::string& value)
{
    _default_value = value;
    return Result();
}

Result DDLElement::setScaleValue(const std::string& value)
{
    _scale_value = value;
    return Result();
}

Result DDLElement::setOffsetValue(const std::string& value)
{
    _offset_value = value;
    return Result();
}

} // namespace ddl
