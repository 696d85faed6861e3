// The versions of the remote interface of a recorder's remote objects; bat
// extends ant. On the server side a version only supplies its RPC interface
// id (VEXO_DAVA_IID for the object server template, RPCIID() for client
// pointers); a client implements the operations, one call each. Every
// recorder registers both versions under its full name with "." replaced
// by "_".
#ifndef VEXOREMOTESDK_REMOTE_RECORDER_INTF_H
#define VEXOREMOTESDK_REMOTE_RECORDER_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace ant
{

class IRecorder
{
public:
    VEXO_DAVA_IID(IRecorder, "recorder.ant.remote.vexo");
    static const char* RPCIID() { return "recorder.ant.remote.vexo"; }
    static constexpr const tChar* DEFAULT_NAME = "recorder";

    /// Valid until the next call on the same client.
    virtual const tChar* GetCurrentFileName() const = 0;
    virtual tResult Start(const tChar* strFileName) = 0;
    virtual tResult Stop(const tChar* strFileName) = 0;
    virtual tResult Split(const tChar* strFileName) = 0;
    /// 0 Closed, 1 Idle, 2 Queueing, 3 Recording.
    virtual tInt8 GetCurrentState() const = 0;
    virtual tTimeStamp GetFirstTime() const = 0;
    virtual tTimeStamp GetLastTime() const = 0;

protected:
    ~IRecorder() = default;
};

} // namespace ant

namespace bat
{

class IRecorder : public ant::IRecorder
{
public:
    VEXO_DAVA_IID(IRecorder, "recorder.bat.remote.vexo");
    static const char* RPCIID() { return "recorder.bat.remote.vexo"; }

    /// A negative time takes the recorder's current stream time.
    virtual tResult AddMarker(tTimeStamp tmTimeStamp, const tChar* strName) = 0;
    virtual tResult DropHistory() = 0;

protected:
    ~IRecorder() = default;
};

} // namespace bat
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_RECORDER_INTF_H
