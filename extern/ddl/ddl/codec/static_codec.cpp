#include <ddl/codec/static_codec.h>

#include <cstdint>
#include <utility>

namespace ddl
{

using ku_util::variant::Variant;

StaticDecoder::StaticDecoder(std::shared_ptr<const StructLayout> layout, const void* data,
                             size_t data_size, DataRepresentation representation)
    : _layout(std::move(layout)), _data(data), _data_size(data_size),
      _accessor(&getAccessor(representation))
{
}

Result StaticDecoder::isValid() const
{
    const Result layout_result = _layout->isValid();
    if (ku_util::result::isFailed(layout_result))
    {
        return Result(layout_result.getErrorCode());
    }
    if (_data_size < _layout->getStaticBufferSize(getRepresentation()))
    {
        return Result(ERR_INVALID_ARG);
    }
    return Result();
}

size_t StaticDecoder::getElementCount() const
{
    return _layout->getStaticElements().size();
}

const StructLayoutElement* StaticDecoder::getLayoutElement(size_t index) const
{
    const std::vector<StructLayoutElement>& elements = _layout->getStaticElements();
    return index < elements.size() ? &elements[index] : nullptr;
}

Result StaticDecoder::getElement(size_t index, const StructElement*& element) const
{
    element = getLayoutElement(index);
    return element != nullptr ? Result() : Result(ERR_INVALID_INDEX);
}

Result StaticDecoder::getElementValue(size_t index, void* value) const
{
    const StructLayoutElement* element = getLayoutElement(index);
    if (element == nullptr)
    {
        return Result(ERR_INVALID_INDEX);
    }
    return _accessor->getValue(*element, _data, _data_size, value);
}

Result StaticDecoder::getElementValue(size_t index, Variant& value) const
{
    const StructLayoutElement* element = getLayoutElement(index);
    if (element == nullptr)
    {
        return Result(ERR_INVALID_INDEX);
    }
    return _accessor->getValue(*element, _data, _data_size, value);
}

const void* StaticDecoder::getElementAddress(size_t index) const
{
    const StructLayoutElement* element = getLayoutElement(index);
    if (element == nullptr || _data == nullptr)
    {
        return nullptr;
    }
    const BitRange& range =
        getRepresentation() == deserialized ? element->deserialized : element->serialized;
    if (range.bit_offset % 8 != 0)
    {
        return nullptr;
    }
    const uint64_t offset = range.bit_offset / 8;
    const uint64_t size = (range.bit_size + 7) / 8;
    if (offset > _data_size || size > _data_size - offset)
    {
        return nullptr;
    }
    return static_cast<const uint8_t*>(_data) + offset;
}

size_t StaticDecoder::getStaticBufferSize(DataRepresentation representation) const
{
    return _layout->getStaticBufferSize(representation);
}

DataRepresentation StaticDecoder::getRepresentation() const
{
    return _accessor->getRepresentation();
}

Result StaticDecoder::writeElementValue(size_t index, const void* value)
{
    const StructLayoutElement* element = getLayoutElement(index);
    if (element == nullptr)
    {
        return Result(ERR_INVALID_INDEX);
    }
    // Codecs are made over writable buffers only.
    return _accessor->setValue(*element, const_cast<void*>(_data), _data_size, value);
}

Result StaticDecoder::writeElementValue(size_t index, const Variant& value)
{
    const StructLayoutElement* element = getLayoutElement(index);
    if (element == nullptr)
    {
        return Result(ERR_INVALID_INDEX);
    }
    return _accessor->setValue(*element, const_cast<void*>(_data), _data_size, value);
}

Result StaticDecoder::writeConstants()
{
    if (!_layout->hasEnums())
    {
        return Result();
    }
    const size_t count = getElementCount();
    for (size_t index = 0; index < count; ++index)
    {
        const StructLayoutElement* element = getLayoutElement(index);
        if (element->constant == nullptr)
        {
            continue;
        }
        const Result result =
            _accessor->setValue(*element, const_cast<void*>(_data), _data_size, *element->constant);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    return Result();
}

void* StaticDecoder::getWritableElementAddress(size_t index)
{
    return const_cast<void*>(getElementAddress(index));
}

StaticCodec::StaticCodec(std::shared_ptr<const StructLayout> layout, void* data, size_t data_size,
                         DataRepresentation representation)
    : StaticDecoder(std::move(layout), data, data_size, representation)
{
}

Result StaticCodec::setElementValue(size_t index, const void* value)
{
    return writeElementValue(index, value);
}

Result StaticCodec::setElementValue(size_t index, const Variant& value)
{
    return writeElementValue(index, value);
}

Result StaticCodec::setConstants()
{
    return writeConstants();
}

void* StaticCodec::getElementAddress(size_t index)
{
    return getWritableElementAddress(index);
}

} // namespace ddl
