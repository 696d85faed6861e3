// The output stream that writes the data of one extension straight into the
// file, behind the chunk data, while the writer that handed it out is in
// extension mode.
#ifndef VEXO_FILE_EXTENSION_STREAM_H
#define VEXO_FILE_EXTENSION_STREAM_H

#include <vexo_file/compat_indexed_file_writer.h>
#include <vexo_file/streams.h>
#include <vexo_file/writer_finished.h>

#include <memory>

namespace vexo_file
{

class ExtensionStream : public OutputStream
{
public:
    /// @p record is an entry of @p container's extension list.
    ExtensionStream(const std::shared_ptr<CompatIndexedFileWriter>& container,
                    ifhd::v201_v301::FileExtension& record);

    /// The first write sets the record's data position; every write grows
    /// its data size. WriterFinished once the writer has finished the file.
    void write(const void* data, size_t size) override;

private:
    std::weak_ptr<CompatIndexedFileWriter> _container;
    ifhd::v201_v301::FileExtension* _record;
    bool _started = false;
};

} // namespace vexo_file

#endif // VEXO_FILE_EXTENSION_STREAM_H
