#include <vexo_dava/interfaces/stream_intf.h>

#include <vexo_util/core/byteorder.h>

namespace vexo
{
namespace dava
{
namespace ant
{

const tUInt8 IStream::m_ui8PlatformByteOrder = __get_platform_byteorder();

} // namespace ant
} // namespace dava
} // namespace vexo
