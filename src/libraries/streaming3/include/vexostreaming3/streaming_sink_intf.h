// The streaming service that takes samples out of the streaming graph. It
// adds nothing to IStreamingService: it only tells the direction, which the
// streaming graph looks at when it changes state.
#ifndef VEXOSTREAMING3_STREAMING_SINK_INTF_H
#define VEXOSTREAMING3_STREAMING_SINK_INTF_H

#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IStreamingSink : public IStreamingService
{
public:
    VEXO_DAVA_IID(IStreamingSink, "streaming_sink.ant.streaming.vexo.iid");

protected:
    ~IStreamingSink() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_SINK_INTF_H
