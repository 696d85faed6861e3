#include <ddl/serialization/serialization_functions.h>

#include <cassert>
#include <cstdint>

namespace ddl
{
namespace serialization
{

template <typename DECODER, typename ENCODER>
Result transform(const DECODER& decoder, ENCODER& encoder)
{
    const size_t element_count = decoder.getElementCount();
    assert(element_count == encoder.getElementCount());
    for (size_t index = 0; index < element_count; ++index)
    {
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

template Result transform<Decoder, Codec>(const Decoder& decoder, Codec& encoder);

} // namespace serialization
} // namespace ddl
