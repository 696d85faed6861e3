/*
 * Holds a marker's name, additional text and time stamp, fixed at construction.
 */
#include <vexorecorder/internal_marker.h>

namespace vexo
{
namespace recorder
{

// Null texts are stored as empty strings. The getters return pointers into the members, so these
// must not be used after the marker is gone.
cInternalMarker::cInternalMarker(const tChar* strName, const tChar* strAdditional,
                                 tTimeStamp tmTimeStamp)
    : m_strName(strName != nullptr ? strName : ""),
      m_strAdditional(strAdditional != nullptr ? strAdditional : ""), m_tmTimeStamp(tmTimeStamp)
{
}

const tChar* cInternalMarker::GetName() const
{
    return m_strName.GetPtr();
}

const tChar* cInternalMarker::GetAdditional() const
{
    return m_strAdditional.GetPtr();
}

tTimeStamp cInternalMarker::GetTimeStamp() const
{
    return m_tmTimeStamp;
}

} // namespace recorder
} // namespace vexo
