// Keys of sample-information entries.
#ifndef VEXO_FILE_SAMPLE_INFO_KEYS_H
#define VEXO_FILE_SAMPLE_INFO_KEYS_H

#include <cstdint>
#include <string>

namespace vexo_file
{

/// CityHash32 of the name's characters (up to a zero character).
uint32_t createSampleInfoHashKey(const std::string& name);
/// The key of the older format's entry number @p index: two fixed keys for
/// 0 and 1, the hash of "vexo2_index_<index>" for every other index.
uint32_t createVexo2SampleInfoHashKey(uint32_t index);

} // namespace vexo_file

#endif // VEXO_FILE_SAMPLE_INFO_KEYS_H
