#include <ddl/codec/struct_layout.h>

#include <ddl/ddlrepresentation/ddlcomplex.h>

#include "../ddlrepresentation/ddl_result.h"
#include "struct_layout_converter.h"

#include <ku_util/strings/strings.h>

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
        }
    }
    catch (const std::bad_alloc&)
    {
        _static_elements = std::vector<StructLayoutElement>();
        _dynamic_elements = std::vector<DynamicStructLayoutElement>();
        _result = detail::describeResult(
            Result(ERR_FAILED),
            ku_util::strings::format("Not enough memory to lay out the struct '%s'.",
                                     type != nullptr ? type->getName().c_str() : ""),
            __LINE__, "codec/struct_layout.cpp", "StructLayout");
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
