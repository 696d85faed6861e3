// The writer for files of version 0x500 (time stamps in nanoseconds): the
// same bytes as its base; the caller leaves the version in the header.
#ifndef IFHD_V500_INDEXED_FILE_WRITER_H
#define IFHD_V500_INDEXED_FILE_WRITER_H

#include <ifhd/v400/indexed_file_writer.h>

namespace ifhd
{
namespace v500
{

class IndexedFileWriter : public v400::IndexedFileWriter
{
public:
    ~IndexedFileWriter() override;
};

} // namespace v500
} // namespace ifhd

#endif // IFHD_V500_INDEXED_FILE_WRITER_H
