// The control interface of a recorder, for filters (through the recorder's
// interface binding server) and for its remote objects. The commands only
// queue what they ask for; what the recorder later makes of it goes to the
// recorder's error handler, not to the caller:
//
//     pRecorder->Start("");                       // the configured file name
//     pRecorder->AddMarker(-1, "lap", "");         // at the current stream time
//     if (pRecorder->GetCurrentState() == ant::IRecorder::Recording) ...
//
// Called across plug-in borders: the slot orders must never change.
#ifndef VEXOSYSTEMSDK_RECORDER_INTF_H
#define VEXOSYSTEMSDK_RECORDER_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class IRecorder : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IRecorder, "recorder.ant.services.vexo.iid");

    /// What GetCurrentState reports.
    enum tState : tUInt32
    {
        Closed = 0,
        Idle = 1,
        Queueing = 2,
        Recording = 3
    };

    /// An empty name takes the recorder's configured file name.
    virtual tResult Start(const tChar* i_strFileName) = 0;
    /// A non-empty name replaces the target name of the ending recording.
    virtual tResult Stop(const tChar* i_strFileName) = 0;
    /// A non-empty name is the target name of the recording that follows.
    virtual tResult Split(const tChar* i_strFileName) = 0;
    /// First and last time of the recording, microseconds.
    virtual tResult GetTimeRange(tInt64& o_nFirst, tInt64& o_nLast) const = 0;
    /// Empty while nothing is recorded.
    virtual tResult GetCurrentFileName(base::ant::IString&& o_strFileName) const = 0;
    virtual tState GetCurrentState() const = 0;

protected:
    ~IRecorder() = default;
};

} // namespace ant

namespace bat
{

class IRecorder : public ant::IRecorder
{
public:
    VEXO_DAVA_IID(IRecorder, "recorder.bat.services.vexo.iid");

    /// @p i_tmTime in microseconds; a negative time takes the current
    /// stream time.
    virtual tResult AddMarker(tTimeStamp i_tmTime, const tChar* i_strName,
                              const tChar* i_strAdditional) = 0;
    /// Drops what the recording mode keeps in its history, if it keeps one.
    virtual tResult DropHistory() = 0;

protected:
    ~IRecorder() = default;
};

} // namespace bat

namespace devil
{

/// Adds nothing.
class IRecorder : public bat::IRecorder
{
public:
    VEXO_DAVA_IID(IRecorder, "recorder.devil.services.vexo.iid");

protected:
    ~IRecorder() = default;
};

} // namespace devil
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_RECORDER_INTF_H
