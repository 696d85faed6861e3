// The reader that also accepts files of version 0x400 (time stamps in
// microseconds, layout of 0x301).
#ifndef IFHD_V400_INDEXED_FILE_READER_H
#define IFHD_V400_INDEXED_FILE_READER_H

#include <ifhd/v201_v301/indexed_file_reader.h>

#include <cstdint>
#include <set>

namespace ifhd
{
namespace v400
{

class IndexedFileReader : public v201_v301::IndexedFileReader
{
public:
    ~IndexedFileReader() override;
    /// 0x200, 0x201, 0x300, 0x301 and 0x400.
    std::set<uint32_t> getSupportedVersions() const override;
};

} // namespace v400
} // namespace ifhd

#endif // IFHD_V400_INDEXED_FILE_READER_H
