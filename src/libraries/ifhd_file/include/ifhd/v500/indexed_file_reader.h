// The reader of every version from 0x200 to 0x500; 0x500 counts time
// stamps in nanoseconds. The file layer reads through this one.
#ifndef IFHD_V500_INDEXED_FILE_READER_H
#define IFHD_V500_INDEXED_FILE_READER_H

#include <ifhd/v400/indexed_file_reader.h>

#include <cstdint>
#include <set>

namespace ifhd
{
namespace v500
{

class IndexedFileReader : public v400::IndexedFileReader
{
public:
    ~IndexedFileReader() override;
    /// 0x200, 0x201, 0x300, 0x301, 0x400 and 0x500.
    std::set<uint32_t> getSupportedVersions() const override;
};

} // namespace v500
} // namespace ifhd

#endif // IFHD_V500_INDEXED_FILE_READER_H
