// The type of one sample-information value. The value itself travels in an
// unsigned 64-bit word whose low-order bytes, in host order, hold the
// value's bytes.
#ifndef VEXO_FILE_DATA_TYPE_H
#define VEXO_FILE_DATA_TYPE_H

#include <cstdint>

namespace vexo_file
{

enum class DataType : uint8_t
{
    uint8 = 0,
    int8 = 1,
    uint16 = 2,
    int16 = 3,
    uint32 = 4,
    int32 = 5,
    uint64 = 6,
    int64 = 7,
    float32 = 8,
    float64 = 9
};

} // namespace vexo_file

#endif // VEXO_FILE_DATA_TYPE_H
