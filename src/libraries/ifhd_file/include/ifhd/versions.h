// The values of a DAT file header's version_id, one namespace per format
// generation. 0x100 and 0x110 have layouts of their own; the rest share the
// records of ifhd::v201_v301.
#ifndef IFHD_VERSIONS_H
#define IFHD_VERSIONS_H

#include <cstdint>

namespace ifhd
{
namespace v100
{
constexpr uint32_t version_id = 0x100;
} // namespace v100

namespace v110
{
constexpr uint32_t version_id = 0x110;
} // namespace v110

namespace v201_v301
{
/// The history fields at 82, 90 and 98 are not valid.
constexpr uint32_t version_id_beta = 0x200;
/// As the beta; written by the file layer for its target version 2.
constexpr uint32_t version_id = 0x201;
/// first_chunk_offset and ring_end_offset valid, history_end_offset not.
constexpr uint32_t version_id_with_history = 0x300;
/// All three history fields valid; the version of a newly created file.
constexpr uint32_t version_id_with_history_end_offset = 0x301;
} // namespace v201_v301

namespace v400
{
/// Layout of 0x301; time stamps in microseconds.
constexpr uint32_t version_id = 0x400;
} // namespace v400

namespace v500
{
/// Layout of 0x301; time stamps in nanoseconds.
constexpr uint32_t version_id = 0x500;
} // namespace v500

namespace v201_v301
{
/// The versions of this layout, 0x200 to 0x500: their dates count seconds.
constexpr bool isLayoutVersion(uint32_t version)
{
    return version == version_id_beta || version == version_id ||
           version == version_id_with_history || version == version_id_with_history_end_offset ||
           version == v400::version_id || version == v500::version_id;
}
} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_VERSIONS_H
