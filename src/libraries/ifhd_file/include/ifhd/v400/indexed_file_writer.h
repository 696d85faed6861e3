// The writer for files of version 0x400: the same bytes as its base; the
// caller leaves the version in the header.
#ifndef IFHD_V400_INDEXED_FILE_WRITER_H
#define IFHD_V400_INDEXED_FILE_WRITER_H

#include <ifhd/v201_v301/indexed_file_writer.h>

namespace ifhd
{
namespace v400
{

class IndexedFileWriter : public v201_v301::IndexedFileWriter
{
public:
    ~IndexedFileWriter() override;
};

} // namespace v400
} // namespace ifhd

#endif // IFHD_V400_INDEXED_FILE_WRITER_H
