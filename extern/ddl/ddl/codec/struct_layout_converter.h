// The builder of a struct layout: walks a struct depth first and appends its
// flattened elements. A second converter over a dynamic element's own
// vectors lays out that element's type; both share the enum maps and the
// guard that bounds nesting and element count.
#ifndef DDL_CODEC_STRUCT_LAYOUT_CONVERTER_H
#define DDL_CODEC_STRUCT_LAYOUT_CONVERTER_H

#include <ddl/codec/struct_layout.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ddl
{

class DDLComplex;
class DDLDataType;
class DDLElement;
class DDLEnum;
class IDDLDataType;

namespace detail
{

/// What all converters of one computation share.
struct ConversionGuard
{
    /// The top struct's name, for the messages.
    std::string root_name;
    /// The structs being laid out, outermost first.
    std::vector<const DDLComplex*> path;
    /// Flattened elements so far, static and dynamic.
    uint64_t elements = 0;
};

class cConverter
{
public:
    cConverter(std::vector<StructLayoutElement>& static_elements,
               std::vector<DynamicStructLayoutElement>& dynamic_elements, EnumMaps& enums);
    cConverter(const cConverter&) = delete;
    cConverter& operator=(const cConverter&) = delete;

    Result Convert(const DDLComplex* type);
    /// (deserialized, serialized) after Convert.
    Offsets getStaticBufferBitSizes() const { return _sizes; }

private:
    cConverter(std::vector<StructLayoutElement>& static_elements,
               std::vector<DynamicStructLayoutElement>& dynamic_elements, EnumMaps& enums,
               ConversionGuard& guard);

    Result Add(const IDDLDataType* type, const std::string& name, uint64_t& serialized,
               uint32_t byte_order, uint32_t bit_count, const std::string& constant, bool last);
    Result AddPODElement(const DDLDataType& type, const std::string& name, uint64_t& serialized,
                         uint32_t byte_order, uint32_t bit_count, const EnumMap* enum_map,
                         const std::string& constant);
    Result addStruct(const DDLComplex& type, const std::string& name, uint64_t& serialized,
                     bool pad);
    Result addElement(const DDLElement& element, const std::string& prefix, uint64_t& serialized,
                      uint64_t start);
    Result addDynamicElement(const DDLElement& element, const std::string& name,
                             const std::string& prefix);
    /// Aligns the deserialized position relative to start; 0 counts as 1.
    void MoveOffsetToAlignment(uint64_t alignment, uint64_t start);
    /// The value of that name in the element's own enum, else in the first
    /// enum met (by name) that has it; null for an empty text or no hit.
    const ku_util::variant::Variant* FindConstant(const std::string& text,
                                                  const EnumMap* own) const;
    const EnumMap* GetCodecEnum(const DDLEnum& ddl_enum);
    /// Counts one more flattened element.
    Result countElement();
    /// ERR_OUT_OF_RANGE naming the top struct and, when given, the element.
    Result tooManyElements(const std::string& element_name, int32_t line) const;

    std::vector<StructLayoutElement>& _static_elements;
    std::vector<DynamicStructLayoutElement>& _dynamic_elements;
    EnumMaps& _enums;
    ConversionGuard _own_guard;
    ConversionGuard& _guard;
    uint64_t _deserialized = 0;
    bool _dynamic = false;
    Offsets _sizes;
};

} // namespace detail
} // namespace ddl

#endif // DDL_CODEC_STRUCT_LAYOUT_CONVERTER_H
