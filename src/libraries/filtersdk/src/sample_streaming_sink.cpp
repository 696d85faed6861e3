#include <vexofiltersdk/sample_streaming_sink.h>

namespace vexo
{
namespace filter
{
namespace flash
{

cSampleStreamingSink::cSampleStreamingSink() = default;
cSampleStreamingSink::~cSampleStreamingSink() = default;

} // namespace flash

namespace hollow
{

cSampleStreamingSink::cSampleStreamingSink() = default;
cSampleStreamingSink::~cSampleStreamingSink() = default;

} // namespace hollow
} // namespace filter
} // namespace vexo
