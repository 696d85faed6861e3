// A streaming source that feeds samples into the streaming graph through
// output pins, which it may create on request. No operation of its own.
#ifndef VEXOSTREAMING3_SAMPLE_STREAMING_SOURCE_INTF_H
#define VEXOSTREAMING3_SAMPLE_STREAMING_SOURCE_INTF_H

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ISampleStreamingSource : public IStreamingSource,
                               public IDataBinding,
                               public IDynamicDataBinding
{
public:
    VEXO_DAVA_IID(ISampleStreamingSource, "sample_streaming_source.ant.streaming.vexo.iid");

protected:
    ~ISampleStreamingSource() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLE_STREAMING_SOURCE_INTF_H
