// Private part of the container reader.
#ifndef IFHD_V201_V301_INDEXED_FILE_READER_IMPL_H
#define IFHD_V201_V301_INDEXED_FILE_READER_IMPL_H

#include <ifhd/v201_v301/indexed_file_reader.h>

namespace ifhd
{
namespace v201_v301
{

struct IndexedFileReader::IndexedFileReaderImpl
{
    /// The file object was just moved (or the history check jumped), so the
    /// header in the buffer is not the predecessor of the next one.
    bool just_repositioned = true;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_READER_IMPL_H
