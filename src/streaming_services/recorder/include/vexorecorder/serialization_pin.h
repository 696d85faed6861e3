// The recorder's input pin: an older configurable input pin whose property
// "sample_serialization_cid" names the sample serializer of its stream
// (default "sample_copy_serialization_ns.serialization.vexo.cid"). The
// recorder reads it once per streaming start.
//
//     auto pPin = make_object_ptr<cSerializationInPin>("video");
//     pPin->SetRunnable(oRecordingStream);   // every trigger runs the stream
#ifndef VEXORECORDER_SERIALIZATION_PIN_H
#define VEXORECORDER_SERIALIZATION_PIN_H

#include <vexostreaming3/configurable_pin.h>

#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

/// The property's name and its default.
constexpr const tChar* s_strSampleSerializationProperty = "sample_serialization_cid";
constexpr const tChar* s_strDefaultSampleSerialization =
    "sample_copy_serialization_ns.serialization.vexo.cid";

class cSerializationInPin : public streaming::ant::cConfigurableInPin
{
public:
    /// The property set to its default.
    explicit cSerializationInPin(const tChar* strName);
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_SERIALIZATION_PIN_H
