// A streaming sink that takes samples out of the streaming graph through
// input pins, which it may create on request. No operation of its own.
#ifndef VEXOSTREAMING3_SAMPLE_STREAMING_SINK_INTF_H
#define VEXOSTREAMING3_SAMPLE_STREAMING_SINK_INTF_H

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ISampleStreamingSink : public IStreamingSink, public IDataBinding, public IDynamicDataBinding
{
public:
    VEXO_DAVA_IID(ISampleStreamingSink, "sample_streaming_sink.ant.streaming.vexo.iid");

protected:
    ~ISampleStreamingSink() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAMING_SINK_INTF_H
