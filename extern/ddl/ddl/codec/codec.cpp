#include <ddl/codec/codec.h>

#include <ddl/codec/access_element.h>

#include <ku_util/logging/logging.h>
#include <ku_util/strings/strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

namespace ddl
{

using ku_util::variant::Variant;

namespace
{

uint64_t alignUp(uint64_t bits, uint64_t alignment)
{
    if (alignment == 0)
    {
        alignment = 1;
    }
    uint64_t bytes = (bits + 7) / 8;
    const uint64_t remainder = bytes % alignment;
    if (remainder != 0)
    {
        bytes += alignment - remainder;
    }
    return bytes * 8;
}

uint64_t toBytes(uint64_t bits)
{
    return (bits + 7) / 8;
}

/// The number of copies a size element holds. A floating value must be a
/// whole number that a 64-bit count can hold; an empty one throws.
Result readCount(const Variant& value, uint64_t& count)
{
    const ku_util::variant::VariantType type = value.getType();
    if (type == ku_util::variant::VT_Float || type == ku_util::variant::VT_Double)
    {
        const double number = value.asDouble();
        if (!std::isfinite(number) || number < 0 || number >= 18446744073709551616.0)
        {
            return Result(ERR_INVALID_ARG);
        }
        count = static_cast<uint64_t>(number);
        return Result();
    }
    count = value.asUInt64();
    return Result();
}

} // namespace

Decoder::Decoder(std::shared_ptr<const StructLayout> layout, const void* data, size_t data_size,
                 DataRepresentation representation)
    : StaticDecoder(std::move(layout), data, data_size, representation)
{
    _buffer_sizes = getLayout()->getStaticBufferBitSizes();
    calculateDynamicElements();
    _buffer_sizes.deserialized = toBytes(_buffer_sizes.deserialized);
    _buffer_sizes.serialized = toBytes(_buffer_sizes.serialized);
}

Decoder::Decoder(const Decoder& other, const void* data, size_t data_size,
                 DataRepresentation representation)
    : StaticDecoder(other.getLayout(), data, data_size, representation),
      _dynamic_elements(other._dynamic_elements), _buffer_sizes(other._buffer_sizes),
      _dynamic_result(other._dynamic_result)
{
}

void Decoder::calculateDynamicElements()
{
    const StructLayout& layout = *getLayout();
    if (!layout.hasDynamicElements())
    {
        return;
    }
    Result result;
    try
    {
        std::shared_ptr<std::vector<StructLayoutElement>> resolved =
            std::make_shared<std::vector<StructLayoutElement>>();
        // The sizes are read through this decoder, which sees what is
        // resolved.
        _dynamic_elements = resolved;
        for (const DynamicStructLayoutElement& element : layout.getDynamicElements())
        {
            result = addDynamicElement(element, std::string(), _buffer_sizes, *resolved);
            if (ku_util::result::isFailed(result))
            {
                break;
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        result = Result(ERR_FAILED);
    }
    catch (const std::exception&)
    {
        // A size element that could not be read ("Variant is empty!").
        result = Result(ERR_INVALID_ARG);
    }
    if (ku_util::result::isFailed(result))
    {
        _dynamic_result = result;
        try
        {
            ku_util::logging::addEntry(ku_util::logging::Error,
                                       "Failed to calculate dynamic elements",
                                       ku_util::strings::format("codec/codec.cpp(%d)", __LINE__));
        }
        catch (const std::bad_alloc&)
        {
            // Without memory for the log entry the result still tells.
        }
    }
}

Result Decoder::addDynamicElement(const DynamicStructLayoutElement& element,
                                  const std::string& prefix, Offsets& offsets,
                                  std::vector<StructLayoutElement>& resolved)
{
    offsets.deserialized = alignUp(offsets.deserialized, element.alignment);
    if (element.isAlignmentElement())
    {
        return Result();
    }
    uint64_t count = 1;
    if (element.isDynamicArray())
    {
        const Result read = readCount(
            access_element::get_value(*this, prefix + element.size_element_name), count);
        if (ku_util::result::isFailed(read))
        {
            return read;
        }
    }
    const bool in_deserialized = getRepresentation() == deserialized;
    const uint64_t buffer_bits = uint64_t(getDataSize()) * 8;
    const size_t static_count = getLayout()->getStaticElements().size();
    // Checked before the array is expanded.
    const uint64_t per_copy = element.static_elements.size();
    if (per_copy != 0 &&
        count > (max_layout_elements - std::min<uint64_t>(max_layout_elements,
                                                          static_count + resolved.size())) /
                    per_copy)
    {
        return Result(ERR_OUT_OF_RANGE);
    }
    for (uint64_t index = 0; index < count; ++index)
    {
        const std::string copy_name =
            prefix + element.name +
            (element.isDynamicArray()
                 ? ku_util::strings::format("[%llu]", static_cast<unsigned long long>(index))
                 : std::string());
        const Offsets copy_start = offsets;
        const size_t resolved_before = resolved.size();
        for (const StructLayoutElement& child : element.static_elements)
        {
            if (static_count + resolved.size() >= max_layout_elements)
            {
                return Result(ERR_OUT_OF_RANGE);
            }
            StructLayoutElement placed = child;
            placed.name = child.name.empty() ? copy_name : copy_name + "." + child.name;
            placed.deserialized.bit_offset += copy_start.deserialized;
            placed.serialized.bit_offset += copy_start.serialized;
            offsets.deserialized = placed.deserialized.bit_offset + placed.deserialized.bit_size;
            offsets.serialized = placed.serialized.bit_offset + placed.serialized.bit_size;
            const BitRange& own = in_deserialized ? placed.deserialized : placed.serialized;
            if (own.bit_offset > buffer_bits || own.bit_size > buffer_bits - own.bit_offset)
            {
                return Result(ERR_INVALID_ARG);
            }
            resolved.push_back(std::move(placed));
        }
        for (const DynamicStructLayoutElement& child : element.dynamic_elements)
        {
            const Result result = addDynamicElement(child, copy_name + ".", offsets, resolved);
            if (ku_util::result::isFailed(result))
            {
                return result;
            }
        }
        // Every further copy would add nothing either.
        if (resolved.size() == resolved_before && offsets.deserialized == copy_start.deserialized &&
            offsets.serialized == copy_start.serialized)
        {
            break;
        }
    }
    offsets.deserialized = alignUp(offsets.deserialized, element.alignment);
    return Result();
}

Result Decoder::isValid() const
{
    const Result layout_result = getLayout()->isValid();
    if (ku_util::result::isFailed(layout_result))
    {
        return Result(layout_result.getErrorCode());
    }
    if (ku_util::result::isFailed(_dynamic_result))
    {
        return _dynamic_result;
    }
    if (getDataSize() < getBufferSize(getRepresentation()))
    {
        return Result(ERR_INVALID_ARG);
    }
    return Result();
}

size_t Decoder::getElementCount() const
{
    return getLayout()->getStaticElements().size() +
           (_dynamic_elements ? _dynamic_elements->size() : 0);
}

const StructLayoutElement* Decoder::getLayoutElement(size_t index) const
{
    const std::vector<StructLayoutElement>& static_elements = getLayout()->getStaticElements();
    if (index < static_elements.size())
    {
        return &static_elements[index];
    }
    index -= static_elements.size();
    if (_dynamic_elements && index < _dynamic_elements->size())
    {
        return &(*_dynamic_elements)[index];
    }
    return nullptr;
}

size_t Decoder::getBufferSize(DataRepresentation representation) const
{
    return static_cast<size_t>(representation == deserialized ? _buffer_sizes.deserialized
                                                              : _buffer_sizes.serialized);
}

Codec Decoder::makeCodecFor(void* data, size_t data_size, DataRepresentation representation) const
{
    return Codec(*this, data, data_size, representation);
}

Codec::Codec(std::shared_ptr<const StructLayout> layout, void* data, size_t data_size,
             DataRepresentation representation)
    : Decoder(std::move(layout), data, data_size, representation)
{
}

Codec::Codec(const Decoder& other, void* data, size_t data_size,
             DataRepresentation representation)
    : Decoder(other, data, data_size, representation)
{
}

Result Codec::setElementValue(size_t index, const void* value)
{
    return writeElementValue(index, value);
}

Result Codec::setElementValue(size_t index, const Variant& value)
{
    return writeElementValue(index, value);
}

Result Codec::setConstants()
{
    return writeConstants();
}

void* Codec::getElementAddress(size_t index)
{
    return getWritableElementAddress(index);
}

} // namespace ddl
