/*
 * Converts a sample by walking the decoder's elements in index order and writing each to the same
 * index of the encoder. When both objects are exactly Decoder and Codec over one layout object, a
 * Mover works on the raw buffers: runs of static elements go as whole blocks where possible, the
 * rest one at a time, and the dynamic elements follow. Any other pairing goes through the element
 * access of the two objects. The first failure ends the walk, and what was written before it stays
 * in the target.
 */
#include <ddl/serialization/serialization_functions.h>

#include "../codec/typed_access.h"

#include <ku_util/memory/bit_serializer.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace ddl
{
namespace serialization
{

namespace
{

/// The element's value in its native type, as the accessors of its
/// representation read and write it, without their virtual calls: the
/// results are the same.
class Mover
{
public:
    // Borrows both buffers without owning them, so they must outlive the Mover. The
    // representations are read once here and decide which offsets and which read or write function
    // each side uses.
    Mover(const Decoder& decoder, Codec& encoder)
        : _from(static_cast<const uint8_t*>(decoder.getData())),
          _from_size(decoder.getDataSize()),
          _from_deserialized(decoder.getRepresentation() == deserialized),
          // A codec is made over a writable buffer.
          _to(static_cast<uint8_t*>(const_cast<void*>(encoder.getData()))),
          _to_size(encoder.getDataSize()),
          _to_deserialized(encoder.getRepresentation() == deserialized)
    {
    }

    // Passes one value through an 8-byte staging area. Reading and writing are chosen
    // independently, which covers all four pairings of representations, and a failed read returns
    // before the target is touched.
    Result move(const StructLayoutElement& from_element, const StructLayoutElement& to_element)
    {
        uint64_t value = 0;
        Result result = _from_deserialized ? readBytes(from_element, &value)
                                           : readBits(from_element, &value);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
        return _to_deserialized ? writeBytes(to_element, &value) : writeBits(to_element, &value);
    }

    /// Converts count copies as one block; false (nothing written) when the
    /// block does not fit both buffers.
    bool moveBlock(const StructLayoutElement& from_first, const StructLayoutElement& to_first,
                   size_t count)
    {
        // The native size serves both sides, so a run handed in here must hold copies that lie
        // back to back on byte boundaries and are equally wide in both representations.
        const uint64_t size = from_first.deserialized.bit_size / 8;
        const uint64_t bytes = size * count;
        const uint64_t from_offset =
            (_from_deserialized ? from_first.deserialized : from_first.serialized).bit_offset / 8;
        const uint64_t to_offset =
            (_to_deserialized ? to_first.deserialized : to_first.serialized).bit_offset / 8;
        // Each offset is checked before it is subtracted, so the unsigned difference cannot wrap.
        // With a 16-byte buffer, offset 14 and 4 bytes, 4 > 2 refuses the block.
        if (_from == nullptr || _to == nullptr || from_offset > _from_size ||
            bytes > _from_size - from_offset || to_offset > _to_size ||
            bytes > _to_size - to_offset)
        {
            return false;
        }
        const uint8_t* source = _from + from_offset;
        uint8_t* target = _to + to_offset;
        // Big endian differs from the host's order only between the
        // representations.
        const bool swap = _from_deserialized != _to_deserialized &&
                          from_first.byte_order == ku_util::memory::BigEndian && size > 1;
        if (!swap)
        {
            // memmove, unlike memcpy, allows the two ranges to overlap.
            std::memmove(target, source, bytes);
            return true;
        }
        // Only the widths with a byte swap are handled; another size returns false before anything
        // is written, and the caller then moves the elements singly.
        switch (size)
        {
        case 2:
            swapAll<uint16_t>(source, target, count, [](uint16_t v) { return __builtin_bswap16(v); });
            return true;
        case 4:
            swapAll<uint32_t>(source, target, count, [](uint32_t v) { return __builtin_bswap32(v); });
            return true;
        case 8:
            swapAll<uint64_t>(source, target, count, [](uint64_t v) { return __builtin_bswap64(v); });
            return true;
        default:
            return false;
        }
    }

private:
    template <typename T, typename Swap>
    static void swapAll(const uint8_t* source, uint8_t* target, size_t count, Swap swap)
    {
        // Goes through memcpy because serialized positions need not be aligned for T. On a little
        // endian host the bytes 12 34 load as 0x3412 and are stored back as 34 12.
        for (size_t index = 0; index < count; ++index)
        {
            T value;
            std::memcpy(&value, source + index * sizeof(T), sizeof(T));
            value = swap(value);
            std::memcpy(target + index * sizeof(T), &value, sizeof(T));
        }
    }

    Result readBytes(const StructLayoutElement& element, uint64_t* value) const
    {
        const uint64_t offset = element.deserialized.bit_offset / 8;
        const uint64_t count = element.deserialized.bit_size / 8;
        // The last condition keeps the copy within the 8-byte value. An element of 4 bytes at
        // offset 1 in a 4-byte buffer fails the second one, as 4 > 3.
        if (offset > _from_size || count > _from_size - offset || count > sizeof(*value))
        {
            return Result(ERR_INVALID_ARG);
        }
        if (_from == nullptr)
        {
            return Result(ERR_POINTER);
        }
        std::memcpy(value, _from + offset, count);
        return Result();
    }

    Result writeBytes(const StructLayoutElement& element, const uint64_t* value) const
    {
        const uint64_t offset = element.deserialized.bit_offset / 8;
        const uint64_t count = element.deserialized.bit_size / 8;
        if (offset > _to_size || count > _to_size - offset || count > sizeof(*value))
        {
            return Result(ERR_INVALID_ARG);
        }
        if (_to == nullptr)
        {
            return Result(ERR_POINTER);
        }
        std::memcpy(_to + offset, value, count);
        return Result();
    }

    Result readBits(const StructLayoutElement& element, uint64_t* value) const
    {
        // The element's type selects the native type at run time; the bit position and byte order
        // come from the element itself.
        return detail::dispatch(element.type, detail::ReadBits{element, _from, _from_size, value});
    }

    Result writeBits(const StructLayoutElement& element, const uint64_t* value) const
    {
        return detail::dispatch(element.type, detail::WriteBits{element, _to, _to_size, value});
    }

    const uint8_t* _from;
    size_t _from_size;
    bool _from_deserialized;
    uint8_t* _to;
    size_t _to_size;
    bool _to_deserialized;
};

/// The generic road, through the virtual element access of both sides.
template <typename DECODER, typename ENCODER>
Result transformEach(const DECODER& decoder, ENCODER& encoder, size_t element_count)
{
    for (size_t index = 0; index < element_count; ++index)
    {
        // Zeroed for each element, so a narrow value carries no bytes of the one before it.
        uint64_t value = 0;
        Result result = decoder.getElementValue(index, &value);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
        result = encoder.setElementValue(index, &value);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    return Result();
}

} // namespace

template <typename DECODER, typename ENCODER>
Result transform(const DECODER& decoder, ENCODER& encoder)
{
    const size_t element_count = decoder.getElementCount();
    // Checked in debug builds only; the loops below run on the decoder's count in any build.
    assert(element_count == encoder.getElementCount());
    // Subclasses may answer their elements differently: they take the
    // generic road. So do decoders of two layouts.
    if (typeid(decoder) != typeid(Decoder) || typeid(encoder) != typeid(Codec) ||
        decoder.getLayout() != encoder.getLayout())
    {
        return transformEach(decoder, encoder, element_count);
    }
    // The layouts were compared by identity, so one list of static elements describes both sides
    // and each side just picks its own offsets from it.
    const StructLayout& layout = *decoder.getLayout();
    const std::vector<StructLayoutElement>& static_elements = layout.getStaticElements();
    const size_t static_count = std::min(static_elements.size(), element_count);
    Mover mover(decoder, encoder);
    size_t index = 0;
    while (index < static_count)
    {
        const size_t run = std::min(layout.getStaticRunLength(index), static_count - index);
        if (run > 1 && mover.moveBlock(static_elements[index], static_elements[index], run))
        {
            index += run;
            continue;
        }
        // One by one, so that a failure names its element.
        const size_t end = index + (run > 1 ? run : 1);
        // Also reached when moveBlock refused a run: the elements that still fit are written
        // before the first failing one returns its error.
        for (; index < end; ++index)
        {
            const Result result = mover.move(static_elements[index], static_elements[index]);
            if (ku_util::result::isFailed(result))
            {
                return result;
            }
        }
    }
    for (; index < element_count; ++index)
    {
        // Dynamic elements are looked up on each side, because each object holds its own resolved
        // positions. A missing one on either side ends the conversion with ERR_INVALID_INDEX.
        const StructLayoutElement* from = decoder.Decoder::getLayoutElement(index);
        const StructLayoutElement* to = encoder.Decoder::getLayoutElement(index);
        if (from == nullptr || to == nullptr)
        {
            return Result(ERR_INVALID_INDEX);
        }
        const Result result = mover.move(*from, *to);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    return Result();
}

// The template body is visible only in this file, so the extern declaration in the header links
// against this instantiation. Another pair of types needs its own line here.
template Result transform<Decoder, Codec>(const Decoder& decoder, Codec& encoder);

} // namespace serialization
} // namespace ddl
