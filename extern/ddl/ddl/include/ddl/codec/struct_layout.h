// The memory layout of one struct in its two representations:
//
// - serialized: bit-packed; each element at the byte and bit position the
//   description gives it (relative to the struct that holds it), with its
//   own bit count and byte order, nothing aligned;
// - deserialized: the natural in-memory form; each element a whole value of
//   its type, aligned by its alignment, in the host's byte order.
//
// The elements up to the first dynamic array are flattened into static
// elements with fixed positions; the first dynamic array and everything
// after it become a tree of dynamic elements that a decoder resolves
// against one buffer. A layout is computed once in its constructor and only
// read afterwards: decoders and codecs share it through a shared pointer to
// const, on any number of threads. It is never copied, since its elements
// point into its own enum maps.
#ifndef DDL_CODEC_STRUCT_LAYOUT_H
#define DDL_CODEC_STRUCT_LAYOUT_H

#include <ddl/ddl_codes.h>

#include <ku_util/variant/variant.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ddl
{

class DDLComplex;

enum DataRepresentation
{
    serialized = 0,
    deserialized = 1
};

/// Value name to the value's text (held as a string variant).
typedef std::map<std::string, ku_util::variant::Variant> EnumMap;
/// Enum name to its values, ordered by the byte-wise order of the names.
typedef std::map<std::string, EnumMap> EnumMaps;

/// What callers see of an element.
struct StructElement
{
    /// The dotted path of element names from the top struct, with "[i]"
    /// after the copies of arrays.
    std::string name;
    ku_util::variant::VariantType type = ku_util::variant::VT_Empty;
    /// The element's enum, when its type is one; points into the layout.
    const EnumMap* enums = nullptr;
};

/// Position and size in bits.
struct BitRange
{
    uint64_t bit_offset = 0;
    uint64_t bit_size = 0;
};

struct StructLayoutElement : StructElement
{
    /// Always whole bytes.
    BitRange deserialized;
    BitRange serialized;
    /// 1 little endian, 2 big endian: the order of the serialized bits.
    uint32_t byte_order = 1;
    /// The value that setConstants writes; points into the layout.
    const ku_util::variant::Variant* constant = nullptr;
};

/// One element whose position is known only at run time, or the end of a
/// struct that turned dynamic inside (an alignment element, without name).
struct DynamicStructLayoutElement
{
    DynamicStructLayoutElement() = default;
    /// An alignment element.
    explicit DynamicStructLayoutElement(uint64_t alignment) : alignment(alignment) {}

    bool isAlignmentElement() const { return name.empty(); }
    bool isDynamicArray() const { return !size_element_name.empty(); }

    std::string name;
    /// In bytes; for an alignment element that of the struct ending there.
    uint64_t alignment = 1;
    /// Full name of the element holding the number of copies.
    std::string size_element_name;
    /// The static elements of one copy of the element's type, relative to
    /// the copy's start (one unnamed element for a plain data type).
    std::vector<StructLayoutElement> static_elements;
    /// The dynamic elements inside the type, named relative to it.
    std::vector<DynamicStructLayoutElement> dynamic_elements;
};

/// Two bit positions or sizes, deserialized first.
struct Offsets
{
    uint64_t deserialized = 0;
    uint64_t serialized = 0;
};

/// More flattened elements than this (static and dynamic, and per decoder
/// the resolved dynamic ones) fail with ERR_OUT_OF_RANGE.
constexpr uint64_t max_layout_elements = uint64_t(1) << 24;
/// Structs nested deeper than this (the top struct at depth 1) fail with
/// ERR_INVALID_ARG, as do structs that hold themselves.
constexpr size_t max_struct_depth = 100;

class StructLayout
{
public:
    /// No elements, sizes 0, result ERR_NOT_INITIALIZED.
    StructLayout();
    /// Computes the layout; the outcome is in isValid(). Never throws: a
    /// failure (with a text naming the struct or element) keeps the elements
    /// computed before it and static sizes of 0.
    explicit StructLayout(const DDLComplex* type);
    StructLayout(const StructLayout&) = delete;
    StructLayout& operator=(const StructLayout&) = delete;

    Result isValid() const { return _result; }
    const std::vector<StructLayoutElement>& getStaticElements() const { return _static_elements; }
    const std::vector<DynamicStructLayoutElement>& getDynamicElements() const
    {
        return _dynamic_elements;
    }
    bool hasDynamicElements() const { return !_dynamic_elements.empty(); }
    bool hasEnums() const { return !_enums.empty(); }
    Offsets getStaticBufferBitSizes() const { return _static_bit_sizes; }
    /// Bytes of the static part, rounded up.
    size_t getStaticBufferSize(DataRepresentation representation) const;
    /// How many static elements from index on, itself included, are copies
    /// of one type other than bool that fill whole bytes, start on a byte and
    /// follow one another without gaps in both representations: such a run
    /// converts as one block. 0 for an element that is no such copy and past
    /// the end.
    size_t getStaticRunLength(size_t index) const
    {
        return index < _static_runs.size() ? _static_runs[index] : 0;
    }

private:
    void findRuns();

    std::vector<StructLayoutElement> _static_elements;
    std::vector<DynamicStructLayoutElement> _dynamic_elements;
    EnumMaps _enums;
    Offsets _static_bit_sizes;
    Result _result;
    std::vector<uint32_t> _static_runs;
};

/// The value type and deserialized size of the data types "tBool", "tChar",
/// "tInt8" to "tUInt64", "tFloat32" and "tFloat64"; ERR_NOT_SUPPORTED,
/// outputs untouched, for any other name.
Result getType(const std::string& type_name, ku_util::variant::VariantType& type,
               size_t& bit_size);

} // namespace ddl

#endif // DDL_CODEC_STRUCT_LAYOUT_H
