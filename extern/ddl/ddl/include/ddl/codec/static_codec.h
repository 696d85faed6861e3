// Element access to the static part of a struct in a caller's buffer.
//
// A decoder reads, a codec also writes, the elements of one struct layout in
// one buffer, by index, raw (in the element's native type, see
// element_accessor.h) or as Variant. They never own the buffer: the caller
// keeps it alive and unchanged in size while they use it. They hold the
// layout through a shared pointer and have no lock: one decoder or codec is
// used by one thread at a time, any number of them share a layout.
// Results are bare codes.
#ifndef DDL_CODEC_STATIC_CODEC_H
#define DDL_CODEC_STATIC_CODEC_H

#include <ddl/codec/element_accessor.h>
#include <ddl/codec/struct_layout.h>

#include <ku_util/variant/variant.h>

#include <cstddef>
#include <memory>

namespace ddl
{

class StaticDecoder
{
public:
    StaticDecoder(std::shared_ptr<const StructLayout> layout, const void* data, size_t data_size,
                  DataRepresentation representation = deserialized);
    virtual ~StaticDecoder() = default;
    StaticDecoder(const StaticDecoder&) = default;
    StaticDecoder& operator=(const StaticDecoder&) = default;

    /// The layout's failure; else ERR_INVALID_ARG when the buffer is smaller
    /// than the static part in its representation.
    virtual Result isValid() const;
    virtual size_t getElementCount() const;
    /// Null at or past the end.
    virtual const StructLayoutElement* getLayoutElement(size_t index) const;

    /// ERR_INVALID_INDEX (element null) past the end.
    Result getElement(size_t index, const StructElement*& element) const;
    Result getElementValue(size_t index, void* value) const;
    Result getElementValue(size_t index, ku_util::variant::Variant& value) const;
    /// Null past the end, for an element that does not start on a whole
    /// byte in this representation and for one that reaches past the buffer.
    const void* getElementAddress(size_t index) const;

    size_t getStaticBufferSize(DataRepresentation representation = deserialized) const;
    DataRepresentation getRepresentation() const;
    const std::shared_ptr<const StructLayout>& getLayout() const { return _layout; }
    const void* getData() const { return _data; }
    size_t getDataSize() const { return _data_size; }

protected:
    // The writing operations of the codecs.
    Result writeElementValue(size_t index, const void* value);
    Result writeElementValue(size_t index, const ku_util::variant::Variant& value);
    /// Writes every element's enum constant; the first failure ends it.
    Result writeConstants();
    void* getWritableElementAddress(size_t index);

private:
    std::shared_ptr<const StructLayout> _layout;
    const void* _data;
    size_t _data_size;
    const ElementAccessor* _accessor;
};

class StaticCodec : public StaticDecoder
{
public:
    StaticCodec(std::shared_ptr<const StructLayout> layout, void* data, size_t data_size,
                DataRepresentation representation = deserialized);

    Result setElementValue(size_t index, const void* value);
    Result setElementValue(size_t index, const ku_util::variant::Variant& value);
    /// Writes each element's enum constant, where it has one.
    Result setConstants();
    using StaticDecoder::getElementAddress;
    void* getElementAddress(size_t index);
};

} // namespace ddl

#endif // DDL_CODEC_STATIC_CODEC_H
