// A marker that a user or a remote client puts into a running recording:
// the recorder queues an object offering this interface like a sample, and
// the marker tracker of the recording mode collects it for the file.
//
// The slots follow those of IObject in this order and must never change.
#ifndef VEXORECORDER_INTERNAL_MARKER_INTF_H
#define VEXORECORDER_INTERNAL_MARKER_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

class IInternalMarker : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IInternalMarker, "iid.recorder.internal_marker");

    /// NUL-terminated; lives as long as the marker.
    virtual const tChar* GetName() const = 0;
    /// The additional text, NUL-terminated; lives as long as the marker.
    virtual const tChar* GetAdditional() const = 0;
    /// Microseconds on the recording's time line.
    virtual tTimeStamp GetTimeStamp() const = 0;

protected:
    ~IInternalMarker() = default;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_INTERNAL_MARKER_INTF_H
