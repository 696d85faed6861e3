// The remote interface of the object "samplestreamtrace": the trace of the
// session's sample streams as one JSON text.
#ifndef VEXOREMOTESDK_REMOTE_SAMPLE_STREAM_TRACE_INTF_H
#define VEXOREMOTESDK_REMOTE_SAMPLE_STREAM_TRACE_INTF_H

#include <vexo_dava/vexo_iid.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace ant
{

class ISampleStreamTraceRemote
{
public:
    VEXO_DAVA_IID(ISampleStreamTraceRemote, "samplestreamtrace.ant.remote.vexo");
    static const char* RPCIID() { return "samplestreamtrace.ant.remote.vexo"; }

    /// The trace document: "null", or an array with one element per stream.
    virtual std::string ToJson() = 0;

protected:
    ~ISampleStreamTraceRemote() = default;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SAMPLE_STREAM_TRACE_INTF_H
