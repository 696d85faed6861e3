// The base of every streaming sink: a service of the streaming graph that takes samples out of the graph through input pins.
// A concrete sink derives from it, registers its pins and adds its own work
// to the level steps; the streaming graph drives it with SetState.
//
//     class cMySink : public vexo::streaming::catwo::cSampleStreamingSink
//     {
//         tResult StartStreaming() override
//         {
//             const tResult nResult = cSampleStreamingSink::StartStreaming(); // pins first
//             return nResult.IsFailed() ? nResult : StartOwnWork();
//         }
//     };
//
// The ant class has name, parent, pins, runners and configuration; the catwo
// class adds binding servers and clients. Neither runs level steps when it
// is destroyed: its owner brings it to state 0 first. Behaviour and threads:
// sample_streaming_service.h.
#ifndef VEXOSTREAMING3_SAMPLE_STREAMING_SINK_H
#define VEXOSTREAMING3_SAMPLE_STREAMING_SINK_H

#include <vexostreaming3/sample_streaming_service.h>
#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>

#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// What the sink bases name in their texts and errors.
struct tSinkNames
{
    static const tChar* const s_strKind;
    static const tChar* const s_strUnit;
};

extern template class sample_streaming_service<ISampleStreamingSink, IStreamingSink, tSinkNames>;

} // namespace detail

class cSampleStreamingSink
    : public detail::sample_streaming_service<ISampleStreamingSink, IStreamingSink, detail::tSinkNames>
{
public:
    cSampleStreamingSink();
    /// Named @p strName.
    explicit cSampleStreamingSink(const tChar* strName);
    ~cSampleStreamingSink() override;
};

namespace detail
{
extern template class binding_streaming_service<cSampleStreamingSink>;
} // namespace detail

} // namespace ant

namespace catwo
{

class cSampleStreamingSink : public ant::detail::binding_streaming_service<ant::cSampleStreamingSink>
{
public:
    cSampleStreamingSink();
    ~cSampleStreamingSink() override;
};

} // namespace catwo
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAMING_SINK_H
