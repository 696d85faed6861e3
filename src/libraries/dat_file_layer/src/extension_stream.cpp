#include <vexo_file/extension_stream.h>

#include <stdexcept>

namespace vexo_file
{

ExtensionStream::ExtensionStream(const std::shared_ptr<CompatIndexedFileWriter>& container,
                                 ifhd::v201_v301::FileExtension& record)
    : _container(container), _record(&record)
{
}

void ExtensionStream::write(const void* data, size_t size)
{
    // The record lives in the container's extension list until close, and
    // the writer lets the container go when it finishes.
    const std::shared_ptr<CompatIndexedFileWriter> container = _container.lock();
    if (!container)
    {
        throw WriterFinished();
    }
    if (size == 0)
    {
        return;
    }
    if (!_started)
    {
        _record->data_position = static_cast<uint64_t>(container->getExtensionDataEnd());
        _started = true;
    }
    // At the end of the data written so far, wherever the file object was
    // left: a write that failed part-way is written over by the next one.
    const int64_t position = static_cast<int64_t>(_record->data_position + _record->data_size);
    utils5ext::File& file = container->GetFileHandle();
    file.setFilePos(position, utils5ext::File::FP_Begin);
    file.writeAll(data, size);
    _record->data_size += size;
    container->setExtensionDataEnd(position + static_cast<int64_t>(size));
}

} // namespace vexo_file
