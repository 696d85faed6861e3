/*
 * Keeps the state of an opened v100 file, lends out its header extension and drops everything on
 * close.
 */
#include <ifhd/v100/indexed_file_v100.h>

namespace ifhd
{
namespace v100
{

IndexedFileV100::IndexedFileV100() : _file(nullptr), _file_pos(0) {}

IndexedFileV100::~IndexedFileV100() = default;

void IndexedFileV100::getHeaderExtension(void** data, uint64_t* size) const
{
    if (data != nullptr)
    {
        *data =
            _header_extension.empty() ? nullptr : const_cast<uint8_t*>(_header_extension.data());
    }
    if (size != nullptr)
    {
        *size = _header_extension.size();
    }
}

void IndexedFileV100::close()
{
    _file = nullptr;
    _file_pos = 0;
    _header.reset();
    // Assigning new vectors gives the memory back, which clear() would not do; pointers from
    // getHeaderExtension become invalid here.
    _header_extension = std::vector<uint8_t>();
    _index = std::vector<TagChunkHeader>();
    _buffer = std::vector<uint8_t>();
}

} // namespace v100
} // namespace ifhd
