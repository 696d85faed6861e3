/*
 * Emits the code of the source's service templates through explicit instantiation and defines the
 * defaulted constructors and destructors of the source classes in ant and catwo.
 */
#include <vexostreaming3/sample_streaming_source.h>

#include "sample_streaming_service_impl.h"

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

const tChar* const tSourceNames::s_strKind = "Streaming Source";
const tChar* const tSourceNames::s_strUnit = __FILE__;

// Member definitions must be visible here for the instantiation to emit them, hence the impl
// header above.
template class sample_streaming_service<ISampleStreamingSource, IStreamingSource, tSourceNames>;
template class binding_streaming_service<cSampleStreamingSource>;

} // namespace detail

cSampleStreamingSource::cSampleStreamingSource() = default;
cSampleStreamingSource::~cSampleStreamingSource() = default;

} // namespace ant

namespace catwo
{

cSampleStreamingSource::cSampleStreamingSource() = default;
cSampleStreamingSource::~cSampleStreamingSource() = default;

} // namespace catwo
} // namespace streaming
} // namespace vexo
