// The base of streaming sources, the streaming services that feed samples
// into the streaming graph through output pins, made from a timer, a file or
// a hook of their own. It publishes a graph object (pins, binding objects,
// runners, configuration) and the streaming level machine as one component
// object with the streaming-source interfaces:
//
//     class cMySource : public vexo::filter::hollow::cSampleStreamingSource
//     {
//         cMySource() { m_pWriter = CreateOutputPin<flash::cSampleWriter>("out", oType); }
//         tResult StartStreaming() override
//         {
//             const tResult oResult = cSampleStreamingSource::StartStreaming(); // pins first
//             return oResult.IsFailed() ? oResult : StartTimer();
//         }
//         tResult StopStreaming() override
//         {
//             StopTimer();
//             return cSampleStreamingSource::StopStreaming();
//         }
//         ~cMySource() override { SetState(State_Shutdown); }  // own steps down
//     };
//
// The flash source is built on flash::cGraphObject, the hollow source on
// the substream-aware hollow::cGraphObject; they differ in nothing else.
// Dynamic pins are refused unless a derived source offers them. Steps,
// destruction and threads: sample_streaming_service.h.
#ifndef VEXOFILTERSDK_SAMPLE_STREAMING_SOURCE_H
#define VEXOFILTERSDK_SAMPLE_STREAMING_SOURCE_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/sample_streaming_service.h>
#include <vexofiltersdk/substream_graph_object.h>

#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

namespace vexo
{
namespace filter
{
namespace detail
{

extern template class sample_streaming_service<
    streaming::ant::ISampleStreamingSource, streaming::ant::IStreamingSource, flash::cGraphObject>;
extern template class sample_streaming_service<
    streaming::ant::ISampleStreamingSource, streaming::ant::IStreamingSource, hollow::cGraphObject>;

} // namespace detail

namespace flash
{

class cSampleStreamingSource
    : public detail::sample_streaming_service<streaming::ant::ISampleStreamingSource,
                                              streaming::ant::IStreamingSource, cGraphObject>
{
public:
    cSampleStreamingSource();
    ~cSampleStreamingSource() override;
};

} // namespace flash

namespace hollow
{

class cSampleStreamingSource
    : public detail::sample_streaming_service<streaming::ant::ISampleStreamingSource,
                                              streaming::ant::IStreamingSource, cGraphObject>
{
public:
    cSampleStreamingSource();
    ~cSampleStreamingSource() override;
};

} // namespace hollow
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SAMPLE_STREAMING_SOURCE_H
