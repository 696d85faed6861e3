// Element access to a whole struct in a caller's buffer, dynamic arrays
// included.
//
// A Decoder made from a layout reads the sizes of the dynamic arrays from its
// buffer, once, when it is constructed, and computes the positions of every
// element after the first dynamic array; writing other sizes into the buffer
// later moves nothing. A decoder or codec made from another decoder shares
// those positions (and the buffer sizes) for a buffer of its own: that is how
// a sample is converted into the other representation.
//
// The construction itself never fails: when the dynamic elements cannot be
// computed (a size outside the buffer or not readable, a copy outside the
// buffer, more elements than the layout's cap) "Failed to calculate dynamic
// elements" is logged and isValid() fails.
#ifndef DDL_CODEC_CODEC_H
#define DDL_CODEC_CODEC_H

#include <ddl/codec/static_codec.h>

#include <memory>
#include <vector>

namespace ddl
{

class Codec;

class Decoder : public StaticDecoder
{
public:
    Decoder(std::shared_ptr<const StructLayout> layout, const void* data, size_t data_size,
            DataRepresentation representation = deserialized);
    /// Another buffer with other's dynamic elements and buffer sizes.
    Decoder(const Decoder& other, const void* data, size_t data_size,
            DataRepresentation representation = deserialized);
    Decoder(const Decoder&) = default;
    Decoder& operator=(const Decoder&) = default;

    /// The layout's failure; ERR_INVALID_ARG (or ERR_OUT_OF_RANGE beyond the
    /// cap) when the dynamic elements could not be computed; else
    /// ERR_INVALID_ARG when the buffer is smaller than getBufferSize of its
    /// representation.
    Result isValid() const override;
    /// Static and dynamic elements.
    size_t getElementCount() const override;
    /// The static elements first, then the dynamic ones; null past the end.
    const StructLayoutElement* getLayoutElement(size_t index) const override;

    /// Bytes the whole struct takes in that representation.
    size_t getBufferSize(DataRepresentation representation = deserialized) const;

    /// A codec over another buffer with this decoder's element positions.
    Codec makeCodecFor(void* data, size_t data_size, DataRepresentation representation) const;

private:
    void calculateDynamicElements();
    Result addDynamicElement(const DynamicStructLayoutElement& element, const std::string& prefix,
                             Offsets& offsets, std::vector<StructLayoutElement>& resolved);

    std::shared_ptr<const std::vector<StructLayoutElement>> _dynamic_elements;
    /// Bytes, deserialized first.
    Offsets _buffer_sizes;
    Result _dynamic_result;
};

class Codec : public Decoder
{
public:
    Codec(std::shared_ptr<const StructLayout> layout, void* data, size_t data_size,
          DataRepresentation representation = deserialized);
    Codec(const Decoder& other, void* data, size_t data_size,
          DataRepresentation representation = deserialized);

    Result setElementValue(size_t index, const void* value);
    Result setElementValue(size_t index, const ku_util::variant::Variant& value);
    /// Writes each element's enum constant, where it has one.
    Result setConstants();
    using Decoder::getElementAddress;
    void* getElementAddress(size_t index);
};

} // namespace ddl

#endif // DDL_CODEC_CODEC_H
