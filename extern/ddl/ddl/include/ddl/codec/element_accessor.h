// Reading and writing one element of a struct layout in one representation.
//
// Raw values are in the element's native type: bool, signed char, unsigned
// char, short, unsigned short, int, unsigned int, long, unsigned long, float
// or double for the value types 1 to 11 (ERR_NOT_SUPPORTED for any other).
// The deserialized accessor copies whole bytes in the host's order; the
// serialized one reads and writes bit fields in the element's byte order,
// narrowing and sign-extending as the bit serializer does. Neither has
// state: one instance of each serves every decoder and codec on every
// thread. Reads and writes outside the buffer fail and touch nothing.
#ifndef DDL_CODEC_ELEMENT_ACCESSOR_H
#define DDL_CODEC_ELEMENT_ACCESSOR_H

#include <ddl/codec/struct_layout.h>

#include <ku_util/variant/variant.h>

#include <cstddef>

namespace ddl
{

class ElementAccessor
{
public:
    virtual Result getValue(const StructLayoutElement& element, const void* data,
                            size_t data_size, void* value) const = 0;
    virtual Result setValue(const StructLayoutElement& element, void* data, size_t data_size,
                            const void* value) const = 0;
    virtual DataRepresentation getRepresentation() const = 0;

    /// The value converted to a Variant of the element's type; value is
    /// left as it was on failure.
    Result getValue(const StructLayoutElement& element, const void* data, size_t data_size,
                    ku_util::variant::Variant& value) const;
    /// The Variant converted to the element's type (which throws as the
    /// Variant's conversions do, for an empty one), then written.
    Result setValue(const StructLayoutElement& element, void* data, size_t data_size,
                    const ku_util::variant::Variant& value) const;

protected:
    constexpr ElementAccessor() = default;
    ~ElementAccessor() = default;
};

class DeserializedAccessor final : public ElementAccessor
{
public:
    using ElementAccessor::getValue;
    using ElementAccessor::setValue;

    static const DeserializedAccessor& getInstance();

    Result getValue(const StructLayoutElement& element, const void* data, size_t data_size,
                    void* value) const override;
    Result setValue(const StructLayoutElement& element, void* data, size_t data_size,
                    const void* value) const override;
    DataRepresentation getRepresentation() const override { return deserialized; }

private:
    constexpr DeserializedAccessor() = default;
};

class SerializedAccessor final : public ElementAccessor
{
public:
    using ElementAccessor::getValue;
    using ElementAccessor::setValue;

    static const SerializedAccessor& getInstance();

    Result getValue(const StructLayoutElement& element, const void* data, size_t data_size,
                    void* value) const override;
    Result setValue(const StructLayoutElement& element, void* data, size_t data_size,
                    const void* value) const override;
    DataRepresentation getRepresentation() const override { return serialized; }

private:
    constexpr SerializedAccessor() = default;
};

/// The accessor of a representation: deserialized for 1, serialized for any
/// other value.
const ElementAccessor& getAccessor(DataRepresentation representation);

// The typed steps, instantiated for the eleven native types.

template <typename T>
Result get_typed_element_value(const StructLayoutElement& element, const void* data,
                               size_t data_size, ku_util::variant::Variant& value,
                               const ElementAccessor& accessor);
template <typename T>
Result set_typed_element_value(const StructLayoutElement& element, void* data, size_t data_size,
                               const ku_util::variant::Variant& value,
                               const ElementAccessor& accessor);
template <typename T>
Result read_typed_bits(const StructLayoutElement& element, const void* data, size_t data_size,
                       void* value);
template <typename T>
Result write_typed_bits(const StructLayoutElement& element, void* data, size_t data_size,
                        const void* value);

} // namespace ddl

#endif // DDL_CODEC_ELEMENT_ACCESSOR_H
