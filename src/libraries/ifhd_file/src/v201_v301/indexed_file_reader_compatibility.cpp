// Files of the legacy versions 0x100 and 0x110 on a little-endian host.
// They are not read yet: the legacy reader plugs in here, and the reader's
// operations forward to it while _compatibility_mode is set.
#include <ifhd/v201_v301/indexed_file_reader.h>

#include <stdexcept>

namespace ifhd
{
namespace v201_v301
{

void IndexedFileReader::enterCompatibilityMode()
{
    throw std::runtime_error("unsupported file version");
}

} // namespace v201_v301
} // namespace ifhd
