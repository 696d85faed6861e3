#include <ddl/codec/struct_layout.h>

#include <ddl/ddlrepresentation/ddlcomplex.h>

#include "../ddlrepresentation/ddl_result.h"
#include "struct_layout_converter.h"

#include <cstring>
#include <new>

namespace ddl
{

using ku_util::variant::VariantType;

StructLayout::StructLayout() : _result(ERR_NOT_INITIALIZED)
{
}

StructLayout::StructLayout(const DDLComplex* type)
{
    try
    {
        detail::cConverter converter(_static_elements, _dynamic_elements, _enums);
        _result = converter.Convert(type);
        if (ku_util::result::isOk(_result))
        {
            _static_bit_sizes = converter.getStaticBufferBitSizes();
            findRuns();
        }
    }
    catch (const std::bad_alloc&)
    {
        _static_elements = std::vector<StructLayoutElement>();
        _dynamic_elements = std::vector<DynamicStructLayoutElement>();
        _static_runs = std::vector<uint32_t>();
        _enums.clear();
        _static_bit_sizes = Offsets();
        _result = detail::describeOutOfMemory("Not enough memory to lay out the struct.", __LINE__,
                                              "codec/struct_layout.cpp", "StructLayout");
    }
}

namespace
{

/// A whole value of one byte or more, starting on a byte in both
/// representations; bools are excluded (their bytes are normalised).
bool isBlockElement(const StructLayoutElement& element)
{
    return element.type != ku_util::variant::VT_Bool &&
           element.serialized.bit_size == element.deserialized.bit_size &&
           element.serialized.bit_size % 8 == 0 && element.serialized.bit_size != 0 &&
           element.serialized.bit_offset % 8 == 0;
}

bool continues(const StructLayoutElement& previous, const StructLayoutElement& next)
{
    return next.type == previous.type && next.byte_order == previous.byte_order &&
           next.serialized.bit_size == previous.serialized.bit_size &&
           next.serialized.bit_offset ==
               previous.serialized.bit_offset + previous.serialized.bit_size &&
           next.deserialized.bit_offset ==
               previous.deserialized.bit_offset + previous.deserialized.bit_size;
}

} // namespace

void StructLayout::findRuns()
{
    _static_runs.assign(_static_elements.size(), 1);
    for (size_t index = _static_elements.size(); index-- > 0;)
    {
        const StructLayoutElement& element = _static_elements[index];
        if (!isBlockElement(element))
        {
            _static_runs[index] = 0;
        }
        else if (index + 1 < _static_elements.size() && _static_runs[index + 1] != 0 &&
                 continues(element, _static_elements[index + 1]))
        {
            _static_runs[index] = _static_runs[index + 1] + 1;
        }
    }
}

size_t StructLayout::getStaticBufferSize(DataRepresentation representation) const
{
    const uint64_t bits = representation == deserialized ? _static_bit_sizes.deserialized
                                                         : _static_bit_sizes.serialized;
    return static_cast<size_t>((bits + 7) / 8);
}

Result getType(const std::string& type_name, VariantType& type, size_t& bit_size)
{
    struct Entry
    {
        const char* name;
        VariantType type;
        size_t bits;
    };
    static const Entry entries[] = {
        {"tBool", ku_util::variant::VT_Bool, 8},     {"tChar", ku_util::variant::VT_Int8, 8},
        {"tInt8", ku_util::variant::VT_Int8, 8},     {"tUInt8", ku_util::variant::VT_UInt8, 8},
        {"tInt16", ku_util::variant::VT_Int16, 16},  {"tUInt16", ku_util::variant::VT_UInt16, 16},
        {"tInt32", ku_util::variant::VT_Int32, 32},  {"tUInt32", ku_util::variant::VT_UInt32, 32},
        {"tInt64", ku_util::variant::VT_Int64, 64},  {"tUInt64", ku_util::variant::VT_UInt64, 64},
        {"tFloat32", ku_util::variant::VT_Float, 32}, {"tFloat64", ku_util::variant::VT_Double, 64},
    };
    for (const Entry& entry : entries)
    {
        if (type_name == entry.name)
        {
            type = entry.type;
            bit_size = entry.bits;
            return Result();
        }
    }
    return Result(ERR_NOT_SUPPORTED);
}

} // namespace ddl
