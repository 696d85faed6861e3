#include <vexo_file/compat_indexed_file_writer.h>

#include <stdexcept>

namespace vexo_file
{

utils5ext::File& CompatIndexedFileWriter::GetFileHandle()
{
    return _file;
}

ifhd::v201_v301::FileExtension& CompatIndexedFileWriter::GetLastExtensionHeader()
{
    if (_extensions.empty())
    {
        throw std::logic_error("no extension");
    }
    return _extensions.back().record;
}

int64_t CompatIndexedFileWriter::getExtensionDataEnd() const
{
    return _extension_data_end;
}

void CompatIndexedFileWriter::setExtensionDataEnd(int64_t end)
{
    _extension_data_end = end;
}

void CompatIndexedFileWriter::close()
{
    // The container writes its extensions from the end of the chunk data
    // on; data written there directly would be overwritten.
    if (_extension_data_end > _file_pos)
    {
        _file_pos = _extension_data_end;
    }
    _extension_data_end = 0;
    ifhd::v500::IndexedFileWriter::close();
}

} // namespace vexo_file
