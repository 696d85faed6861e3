// The base of streaming sinks, the streaming services that take samples out
// of the streaming graph through input pins. It publishes a graph object
// (pins, binding objects, runners, configuration) and the streaming level
// machine as one component object with the streaming-sink interfaces:
//
//     class cMyRecorder : public vexo::filter::hollow::cSampleStreamingSink
//     {
//         tResult StartStreaming() override
//         {
//             ... own start ...
//             return cSampleStreamingSink::StartStreaming();   // activates the pins
//         }
//         ~cMyRecorder() override { SetState(State_Shutdown); }  // own steps down
//     };
//
// The flash sink is built on flash::cGraphObject, the hollow sink on the
// substream-aware hollow::cGraphObject; they differ in nothing else. Steps,
// destruction and threads: sample_streaming_service.h.
#ifndef VEXOFILTERSDK_SAMPLE_STREAMING_SINK_H
#define VEXOFILTERSDK_SAMPLE_STREAMING_SINK_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/sample_streaming_service.h>
#include <vexofiltersdk/substream_graph_object.h>

#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>

namespace vexo
{
namespace filter
{
namespace detail
{

extern template class sample_streaming_service<streaming::ant::ISampleStreamingSink,
                                               streaming::ant::IStreamingSink, flash::cGraphObject>;
extern template class sample_streaming_service<streaming::ant::ISampleStreamingSink,
                                               streaming::ant::IStreamingSink, hollow::cGraphObject>;

} // namespace detail

namespace flash
{

class cSampleStreamingSink
    : public detail::sample_streaming_service<streaming::ant::ISampleStreamingSink,
                                              streaming::ant::IStreamingSink, cGraphObject>
{
public:
    cSampleStreamingSink();
    ~cSampleStreamingSink() override;
};

} // namespace flash

namespace hollow
{

class cSampleStreamingSink
    : public detail::sample_streaming_service<streaming::ant::ISampleStreamingSink,
                                              streaming::ant::IStreamingSink, cGraphObject>
{
public:
    cSampleStreamingSink();
    ~cSampleStreamingSink() override;
};

} // namespace hollow
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SAMPLE_STREAMING_SINK_H
