// Conversion of a sample between the two representations: every element is
// read through a decoder and written through a codec, in its native type, so
// bit fields are widened or narrowed and byte orders applied exactly.
#ifndef DDL_SERIALIZATION_SERIALIZATION_FUNCTIONS_H
#define DDL_SERIALIZATION_SERIALIZATION_FUNCTIONS_H

#include <ddl/codec/codec.h>

namespace ddl
{
namespace serialization
{

/// Copies every element of decoder into encoder, in index order. Both must
/// have the same element count (a codec made with makeCodecFor from the
/// decoder has); the first failing read or write is returned as it is, with
/// the elements before it already written.
template <typename DECODER, typename ENCODER>
Result transform(const DECODER& decoder, ENCODER& encoder);

extern template Result transform<Decoder, Codec>(const Decoder& decoder, Codec& encoder);

} // namespace serialization
} // namespace ddl

#endif // DDL_SERIALIZATION_SERIALIZATION_FUNCTIONS_H
