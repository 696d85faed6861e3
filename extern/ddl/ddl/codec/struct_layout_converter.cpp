#include "struct_layout_converter.h"

#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include "../ddlrepresentation/ddl_result.h"

#include <ku_util/strings/strings.h>

#include <algorithm>

namespace ddl
{
namespace detail
{

using ku_util::strings::format;
using ku_util::variant::Variant;

namespace
{

const char* const converter_source = "codec/struct_layout_converter.cpp";

Result failure(const Result& code, const std::string& text, int32_t line)
{
    return describeResult(code, text, line, converter_source, "StructLayout");
}

} // namespace

cConverter::cConverter(std::vector<StructLayoutElement>& static_elements,
                       std::vector<DynamicStructLayoutElement>& dynamic_elements, EnumMaps& enums)
    : _static_elements(static_elements), _dynamic_elements(dynamic_elements), _enums(enums),
      _guard(_own_guard)
{
}

cConverter::cConverter(std::vector<StructLayoutElement>& static_elements,
                       std::vector<DynamicStructLayoutElement>& dynamic_elements, EnumMaps& enums,
                       ConversionGuard& guard)
    : _static_elements(static_elements), _dynamic_elements(dynamic_elements), _enums(enums),
      _guard(guard)
{
}

Result cConverter::Convert(const DDLComplex* type)
{
    if (type == nullptr)
    {
        return failure(ERR_POINTER, "There is no struct to lay out.", __LINE__);
    }
    _guard.root_name = type->getName();
    uint64_t serialized = 0;
    const Result result =
        addStruct(*type, std::string(), serialized, type->getDDLVersion() >= DDLVersion::ddl_version_30);
    if (ku_util::result::isOk(result))
    {
        _sizes.deserialized = _deserialized;
        _sizes.serialized = serialized;
    }
    return result;
}

Result cConverter::addStruct(const DDLComplex& type, const std::string& name,
                             uint64_t& serialized, bool pad)
{
    // Cycles through forward references and deep chains would not end, or
    // end in a stack overflow.
    if (std::find(_guard.path.begin(), _guard.path.end(), &type) != _guard.path.end())
    {
        return failure(ERR_INVALID_ARG,
                       format("The struct '%s' holds itself through the element '%s'.",
                              type.getName().c_str(), name.c_str()),
                       __LINE__);
    }
    if (_guard.path.size() >= max_struct_depth)
    {
        return failure(ERR_INVALID_ARG,
                       format("The depth of the hierarchy of the complex data type '%s' is "
                              "higher than %u.",
                              _guard.root_name.c_str(), static_cast<unsigned>(max_struct_depth)),
                       __LINE__);
    }
    _guard.path.push_back(&type);

    const std::string prefix = name.empty() ? std::string() : name + ".";
    const bool was_dynamic = _dynamic;
    const uint64_t start = _deserialized;
    uint64_t end = serialized;
    Result result;
    for (const DDLElement* element : type.getElements())
    {
        uint64_t element_serialized = serialized;
        result = element != nullptr
                     ? addElement(*element, prefix, element_serialized, start)
                     : failure(ERR_INVALID_ARG,
                               format("The struct '%s' holds an empty element.",
                                      type.getName().c_str()),
                               __LINE__);
        if (ku_util::result::isFailed(result))
        {
            break;
        }
        end = std::max(end, element_serialized);
    }
    _guard.path.pop_back();
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    serialized = end;
    if (pad)
    {
        MoveOffsetToAlignment(type.getAlignment(), start);
    }
    if (_dynamic && !was_dynamic)
    {
        const Result counted = countElement();
        if (ku_util::result::isFailed(counted))
        {
            return counted;
        }
        _dynamic_elements.emplace_back(static_cast<uint64_t>(type.getAlignment()));
    }
    return Result();
}

Result cConverter::addElement(const DDLElement& element, const std::string& prefix,
                              uint64_t& serialized, uint64_t start)
{
    if (!_dynamic)
    {
        _dynamic = element.getArraysize() == 0;
    }
    if (!_dynamic)
    {
        MoveOffsetToAlignment(element.getAlignment(), start);
        serialized += uint64_t(element.getBytepos()) * 8 + element.getBitpos();
    }
    const uint64_t copies = std::max<uint64_t>(element.getArraysize(), 1);
    const std::string element_name = prefix + element.getName();
    // Checked before the array is expanded: every copy adds at least one
    // round, and from the first copy on its element count is known.
    if (copies > max_layout_elements - _guard.elements)
    {
        return tooManyElements(element_name, __LINE__);
    }
    for (uint64_t index = 0; index < copies; ++index)
    {
        const std::string copy_name =
            copies > 1 ? format("%s[%llu]", element_name.c_str(),
                                static_cast<unsigned long long>(index))
                       : element_name;
        const uint64_t before = _guard.elements;
        const Result result =
            _dynamic ? addDynamicElement(element, copy_name, prefix)
                     : Add(element.getTypeObject(), copy_name, serialized, element.getByteorder(),
                           element.getNumBits(), element.getConstantValue(), index == copies - 1);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
        const uint64_t per_copy = _guard.elements - before;
        if (index == 0 && per_copy != 0 &&
            copies - 1 > (max_layout_elements - _guard.elements) / per_copy)
        {
            return tooManyElements(element_name, __LINE__);
        }
    }
    return Result();
}

Result cConverter::Add(const IDDLDataType* type, const std::string& name, uint64_t& serialized,
                       uint32_t byte_order, uint32_t bit_count, const std::string& constant,
                       bool last)
{
    const EnumMap* enum_map = nullptr;
    if (const DDLEnum* ddl_enum = dynamic_cast<const DDLEnum*>(type))
    {
        enum_map = GetCodecEnum(*ddl_enum);
        type = ddl_enum->getTypeObject();
    }
    if (const DDLDataType* data_type = dynamic_cast<const DDLDataType*>(type))
    {
        return AddPODElement(*data_type, name, serialized, byte_order, bit_count, enum_map,
                             constant);
    }
    if (const DDLComplex* ddl_struct = dynamic_cast<const DDLComplex*>(type))
    {
        if (enum_map == nullptr)
        {
            // Every copy but the last is padded; the last from 3.0 on.
            return addStruct(*ddl_struct, name, serialized,
                             !last || ddl_struct->getDDLVersion() >= DDLVersion::ddl_version_30);
        }
    }
    return failure(ERR_INVALID_ARG,
                   format("The element '%s' of the struct '%s' has no type that can be laid out.",
                          name.c_str(), _guard.root_name.c_str()),
                   __LINE__);
}

Result cConverter::AddPODElement(const DDLDataType& type, const std::string& name,
                                 uint64_t& serialized, uint32_t byte_order, uint32_t bit_count,
                                 const EnumMap* enum_map, const std::string& constant)
{
    StructLayoutElement element;
    size_t natural_bits = 0;
    if (ku_util::result::isFailed(getType(type.getName(), element.type, natural_bits)))
    {
        return failure(ERR_NOT_SUPPORTED,
                       format("The data type '%s' of the element '%s' cannot be laid out.",
                              type.getName().c_str(), name.c_str()),
                       __LINE__);
    }
    const Result counted = countElement();
    if (ku_util::result::isFailed(counted))
    {
        return counted;
    }
    const uint64_t serialized_bits = bit_count != 0 ? bit_count : type.getNumBits();
    element.name = name;
    element.enums = enum_map;
    element.deserialized.bit_offset = _deserialized;
    element.deserialized.bit_size = natural_bits;
    element.serialized.bit_offset = serialized;
    element.serialized.bit_size = serialized_bits;
    element.byte_order = byte_order;
    element.constant = FindConstant(constant, enum_map);
    _static_elements.push_back(std::move(element));
    _deserialized += natural_bits;
    serialized += serialized_bits;
    return Result();
}

Result cConverter::addDynamicElement(const DDLElement& element, const std::string& name,
                                     const std::string& prefix)
{
    const Result counted = countElement();
    if (ku_util::result::isFailed(counted))
    {
        return counted;
    }
    DynamicStructLayoutElement dynamic_element;
    cConverter type_converter(dynamic_element.static_elements, dynamic_element.dynamic_elements,
                              _enums, _guard);
    uint64_t serialized = 0;
    const Result result = type_converter.Add(element.getTypeObject(), std::string(), serialized,
                                             element.getByteorder(), element.getNumBits(),
                                             element.getConstantValue(), false);
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    dynamic_element.name = name;
    dynamic_element.alignment = element.getAlignment();
    if (element.getArraysize() == 0)
    {
        if (element.getArraySizeSource().empty())
        {
            return failure(ERR_INVALID_ARG,
                           format("The dynamic array '%s' names no element holding its size.",
                                  name.c_str()),
                           __LINE__);
        }
        dynamic_element.size_element_name = prefix + element.getArraySizeSource();
    }
    _dynamic_elements.push_back(std::move(dynamic_element));
    return Result();
}

void cConverter::MoveOffsetToAlignment(uint64_t alignment, uint64_t start)
{
    if (alignment == 0)
    {
        alignment = 1;
    }
    uint64_t relative = (_deserialized - start + 7) / 8 * 8;
    const uint64_t remainder = (relative / 8) % alignment;
    if (remainder != 0)
    {
        relative += (alignment - remainder) * 8;
    }
    _deserialized = start + relative;
}

const Variant* cConverter::FindConstant(const std::string& text, const EnumMap* own) const
{
    if (text.empty())
    {
        return nullptr;
    }
    if (own != nullptr)
    {
        const EnumMap::const_iterator value = own->find(text);
        if (value != own->end())
        {
            return &value->second;
        }
    }
    for (const EnumMaps::value_type& ddl_enum : _enums)
    {
        const EnumMap::const_iterator value = ddl_enum.second.find(text);
        if (value != ddl_enum.second.end())
        {
            return &value->second;
        }
    }
    return nullptr;
}

const EnumMap* cConverter::GetCodecEnum(const DDLEnum& ddl_enum)
{
    const EnumMaps::iterator found = _enums.find(ddl_enum.getName());
    if (found != _enums.end())
    {
        return &found->second;
    }
    EnumMap values;
    for (const std::pair<std::string, std::string>& value : ddl_enum.getValues())
    {
        // The first of two values of one name stays.
        values.emplace(value.first, Variant(value.second.c_str()));
    }
    return &_enums.emplace(ddl_enum.getName(), std::move(values)).first->second;
}

Result cConverter::tooManyElements(const std::string& element_name, int32_t line) const
{
    const unsigned long long cap = max_layout_elements;
    return failure(ERR_OUT_OF_RANGE,
                   element_name.empty()
                       ? format("The struct '%s' has more than %llu elements.",
                                _guard.root_name.c_str(), cap)
                       : format("The struct '%s' has more than %llu elements (at '%s').",
                                _guard.root_name.c_str(), cap, element_name.c_str()),
                   line);
}

Result cConverter::countElement()
{
    if (_guard.elements >= max_layout_elements)
    {
        return tooManyElements(std::string(), __LINE__);
    }
    ++_guard.elements;
    return Result();
}

} // namespace detail
} // namespace ddl
