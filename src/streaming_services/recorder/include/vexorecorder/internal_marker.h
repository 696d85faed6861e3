// A marker as the recorder queues it: its name, an additional text and its
// time stamp in microseconds. Immutable: any thread may read it.
//
//     object_ptr<const IObject> pMarker = make_object_ptr<cInternalMarker>("lane change", "",
//     5000);
#ifndef VEXORECORDER_INTERNAL_MARKER_H
#define VEXORECORDER_INTERNAL_MARKER_H

#include <vexorecorder/internal_marker_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

class cInternalMarker : public dava::catwo::object<IInternalMarker>
{
public:
    /// Copies both texts; null gives the empty text.
    cInternalMarker(const tChar* strName, const tChar* strAdditional, tTimeStamp tmTimeStamp);

    const tChar* GetName() const override;
    const tChar* GetAdditional() const override;
    tTimeStamp GetTimeStamp() const override;

private:
    const vexo_util::cString m_strName;
    const vexo_util::cString m_strAdditional;
    const tTimeStamp m_tmTimeStamp;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_INTERNAL_MARKER_H
