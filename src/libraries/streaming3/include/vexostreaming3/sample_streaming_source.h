// The base of every streaming source: a service of the streaming graph that feeds samples into the graph through output pins.
// A concrete source derives from it, registers its pins and adds its own work
// to the level steps; the streaming graph drives it with SetState.
//
//     class cMySource : public vexo::streaming::catwo::cSampleStreamingSource
//     {
//         tResult StartStreaming() override
//         {
//             const tResult nResult = cSampleStreamingSource::StartStreaming(); // pins first
//             return nResult.IsFailed() ? nResult : StartOwnWork();
//         }
//     };
//
// The ant class has name, parent, pins, runners and configuration; the catwo
// class adds binding servers and clients. Neither runs level steps when it
// is destroyed: its owner brings it to state 0 first. Behaviour and threads:
// sample_streaming_service.h.
#ifndef VEXOSTREAMING3_SAMPLE_STREAMING_SOURCE_H
#define VEXOSTREAMING3_SAMPLE_STREAMING_SOURCE_H

#include <vexostreaming3/sample_streaming_service.h>
#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// What the source bases name in their texts and errors.
struct tSourceNames
{
    static const tChar* const s_strKind;
    static const tChar* const s_strUnit;
};

extern template class sample_streaming_service<ISampleStreamingSource, IStreamingSource, tSourceNames>;

} // namespace detail

class cSampleStreamingSource
    : public detail::sample_streaming_service<ISampleStreamingSource, IStreamingSource, detail::tSourceNames>
{
public:
    cSampleStreamingSource();
    ~cSampleStreamingSource() override;
};

namespace detail
{
extern template class binding_streaming_service<cSampleStreamingSource>;
} // namespace detail

} // namespace ant

namespace catwo
{

class cSampleStreamingSource : public ant::detail::binding_streaming_service<ant::cSampleStreamingSource>
{
public:
    cSampleStreamingSource();
    ~cSampleStreamingSource() override;
};

} // namespace catwo
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAMING_SOURCE_H
