// The container writer the file layer writes through, with access to the
// file object and the extension list for extensions whose data the file
// layer writes into the file itself.
#ifndef VEXO_FILE_COMPAT_INDEXED_FILE_WRITER_H
#define VEXO_FILE_COMPAT_INDEXED_FILE_WRITER_H

#include <ifhd/v500/indexed_file_writer.h>

#include <cstdint>

namespace vexo_file
{

class CompatIndexedFileWriter : public ifhd::v500::IndexedFileWriter
{
public:
    /// The container's open file object.
    utils5ext::File& GetFileHandle();
    /// The record appended last to the extension list; it stays where it is
    /// until close. std::logic_error "no extension" when the list is empty.
    ifhd::v201_v301::FileExtension& GetLastExtensionHeader();

    /// Where extension data written into the file directly ends; close
    /// writes the indexes and the extension table behind it.
    int64_t getExtensionDataEnd() const;
    void setExtensionDataEnd(int64_t end);

    void close() override;

private:
    int64_t _extension_data_end = 0;
};

} // namespace vexo_file

#endif // VEXO_FILE_COMPAT_INDEXED_FILE_WRITER_H
