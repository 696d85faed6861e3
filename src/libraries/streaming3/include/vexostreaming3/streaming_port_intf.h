// The ports of the streaming graph: objects through which a filter graph's
// streams and bindings meet those of the streaming graph. Each carries a
// port identifier, the name of the streaming-graph object it belongs to.
// The in and out interfaces only tell the direction.
//
// The slot orders are called across deliverables and must never change:
// GetInterface, GetInterface const, Destroy, GetPortID.
#ifndef VEXOSTREAMING3_STREAMING_PORT_INTF_H
#define VEXOSTREAMING3_STREAMING_PORT_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IStreamingPort : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IStreamingPort, "streaming_port.ant.streaming.vexo.iid");

    /// Hands the port identifier to @p strPortID; the result of its Set.
    virtual tResult GetPortID(base::ant::IString&& strPortID) = 0;

protected:
    ~IStreamingPort() = default;
};

class IStreamingInPort : public IStreamingPort
{
public:
    VEXO_DAVA_IID(IStreamingInPort, "streaming_in_port.ant.streaming.vexo.iid");

protected:
    ~IStreamingInPort() = default;
};

class IStreamingOutPort : public IStreamingPort
{
public:
    VEXO_DAVA_IID(IStreamingOutPort, "streaming_out_port.ant.streaming.vexo.iid");

protected:
    ~IStreamingOutPort() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_PORT_INTF_H
