/*
 * Emits the code of the sink's service templates through explicit instantiation and defines the
 * constructors and destructors of the sink classes in ant and catwo.
 */
#include <vexostreaming3/sample_streaming_sink.h>

#include "sample_streaming_service_impl.h"

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

const tChar* const tSinkNames::s_strKind = "Streaming Sink";
const tChar* const tSinkNames::s_strUnit = __FILE__;

// An explicit instantiation emits just those members whose definitions are visible at this point,
// so the impl header has to be included above.
template class sample_streaming_service<ISampleStreamingSink, IStreamingSink, tSinkNames>;
template class binding_streaming_service<cSampleStreamingSink>;

} // namespace detail

cSampleStreamingSink::cSampleStreamingSink() = default;
cSampleStreamingSink::cSampleStreamingSink(const tChar* strName) : sample_streaming_service(strName) {}
cSampleStreamingSink::~cSampleStreamingSink() = default;

} // namespace ant

namespace catwo
{

cSampleStreamingSink::cSampleStreamingSink() = default;
cSampleStreamingSink::~cSampleStreamingSink() = default;

} // namespace catwo
} // namespace streaming
} // namespace vexo
