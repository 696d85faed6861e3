// The input pin of one stream of the IPC sample sink. Its property
// "sample_serialization_cid" names the sample serialization with which the
// sink writes the stream's samples: read when the sink initialises (to build
// the serializer) and at every welcome (to tell the client).
#ifndef VEXOIPCSDK_IPC_SAMPLE_SINK_SERIALIZATION_PIN_H
#define VEXOIPCSDK_IPC_SAMPLE_SINK_SERIALIZATION_PIN_H

#include <vexostreaming3/configurable_pin.h>

#include <vexo_util/core/types.h>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

/// The property's name and its default.
constexpr const tChar* s_strSampleSerializationProperty = "sample_serialization_cid";
constexpr const tChar* s_strDefaultSampleSerialization = "sample_copy_serialization.serialization.vexo.cid";

class cSerializationInPin : public streaming::flash::cConfigurableInPin
{
public:
    explicit cSerializationInPin(const tChar* strName);
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_SAMPLE_SINK_SERIALIZATION_PIN_H
