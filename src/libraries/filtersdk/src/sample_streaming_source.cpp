/*
 * Defines the defaulted constructors and destructors of the two source classes out of line, so
 * that they are compiled in one place.
 */
#include <vexofiltersdk/sample_streaming_source.h>

namespace vexo
{
namespace filter
{
namespace flash
{

cSampleStreamingSource::cSampleStreamingSource() = default;
cSampleStreamingSource::~cSampleStreamingSource() = default;

} // namespace flash

namespace hollow
{

cSampleStreamingSource::cSampleStreamingSource() = default;
cSampleStreamingSource::~cSampleStreamingSource() = default;

} // namespace hollow
} // namespace filter
} // namespace vexo
