// Private part of the container reader.
#ifndef IFHD_V201_V301_INDEXED_FILE_READER_IMPL_H
#define IFHD_V201_V301_INDEXED_FILE_READER_IMPL_H

#include <ifhd/v110/indexed_file_reader_v110.h>
#include <ifhd/v201_v301/indexed_file_reader.h>

#include <map>
#include <memory>
#include <string>

namespace ifhd
{
namespace v201_v301
{

struct IndexedFileReader::IndexedFileReaderImpl
{
    /// The file object was just moved (or the history check jumped), so the
    /// header in the buffer is not the predecessor of the next one.
    bool just_repositioned = true;

    /// Compatibility mode: the reader of a 0x110 or 0x100 file, and its
    /// extension records converted once, one per legacy record.
    std::unique_ptr<v110::IndexedFileReaderV110> legacy;
    std::map<const v110::IndexedFileV110::TagFileExtension*, FileExtension> legacy_extensions;
};

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_INDEXED_FILE_READER_IMPL_H
