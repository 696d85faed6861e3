// Streaming services: the sources and sinks of the streaming graph, which
// other plug-ins implement (recorders, players, transports). The streaming
// graph moves them through four streaming states: constructed on the step
// from 0 to 1, initialised from 1 to 2, streaming from 2 to 3, and back.
//
// Slot order: IObject's three, INamedGraphObject's four, SetState,
// GetState. IStreamingSource adds nothing: it only tells the direction.
#ifndef VEXOSTREAMING3_STREAMING_SOURCE_INTF_H
#define VEXOSTREAMING3_STREAMING_SOURCE_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IStreamingService : public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IStreamingService, "streaming_service.ant.streaming.vexo.iid");

    /// One byte; the same values as, but another type than, the states of
    /// IStreamingGraph.
    enum tStreamingState : tUInt8
    {
        State_Shutdown = 0,
        State_Constructed = 1,
        State_Initialized = 2,
        State_Running = 3
    };

    virtual tResult SetState(tStreamingState eState) = 0;
    virtual tStreamingState GetState() = 0;

protected:
    ~IStreamingService() = default;
};

class IStreamingSource : public IStreamingService
{
public:
    VEXO_DAVA_IID(IStreamingSource, "streaming_source.ant.streaming.vexo.iid");

protected:
    ~IStreamingSource() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_SOURCE_INTF_H
