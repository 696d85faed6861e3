// The sample information block that sample payloads carry after their
// buffer: an 8-bit layout version, a 32-bit length L and L bytes; layout
// version 1 holds 16-byte records of the base library's hash value map.
#ifndef VEXO_FILE_SAMPLE_INFO_BLOCK_H
#define VEXO_FILE_SAMPLE_INFO_BLOCK_H

#include <vexo_file/read_sample.h>
#include <vexo_file/streams.h>
#include <vexo_file/write_sample.h>

namespace vexo_file
{
namespace vexo3
{

/// Raw view: raw information of non-zero size; else at least one item.
bool hasSampleInfo(const WriteSample& sample);
/// std::out_of_range for a data type without a type code.
void serializeSampleInfo(const WriteSample& sample, OutputStream& stream);
/// L is checked against the bytes left before it is allocated
/// (std::runtime_error "not enough data"). std::out_of_range for a type
/// code without a data type.
void deserializeSampleInfo(ReadSample& sample, InputStream& stream);

} // namespace vexo3
} // namespace vexo_file

#endif // VEXO_FILE_SAMPLE_INFO_BLOCK_H
