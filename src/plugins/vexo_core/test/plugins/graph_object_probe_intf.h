// What the test graph objects plug-in tells a test: the lines its objects
// wrote, process-wide and in order.
//
//     add <full name>              the object was added to a graph, followed
//       <path> (<type>) = <value>  (configurable objects only) by one line per
//                                  property it held then, in name order
#ifndef VEXOCORE_TEST_PLUGINS_GRAPH_OBJECT_PROBE_INTF_H
#define VEXOCORE_TEST_PLUGINS_GRAPH_OBJECT_PROBE_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo_core_test
{

class IGraphObjectProbe : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IGraphObjectProbe, "graph_object_probe.ant.vexocore_test.vexo.iid");

    /// Valid until the next call.
    virtual const tChar* GetCallLog() const = 0;

protected:
    ~IGraphObjectProbe() = default;
};

} // namespace vexo_core_test

/// A configurable filter with "rate" (tInt32, 10), "log" (cFilename,
/// "$(THIS_OBJECT_NAME).log") and "limits/max" (tInt32, 5); it records the
/// properties it holds when it is added to a graph.
#define VEXOCORE_TEST_RECORDING_FILTER_CID "test_recording.filter.vexo.cid"
/// A filter without configuration.
#define VEXOCORE_TEST_PLAIN_FILTER_CID "test_plain.filter.vexo.cid"
/// The streaming library's sample stream, recording when it is added.
#define VEXOCORE_TEST_SAMPLE_STREAM_CID "test_recording.sample_stream.vexo.cid"

#endif // VEXOCORE_TEST_PLUGINS_GRAPH_OBJECT_PROBE_INTF_H
