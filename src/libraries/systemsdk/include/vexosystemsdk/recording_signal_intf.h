// The kernel signal with which a recording file announces the end of its
// life: released (codes 1 and 100, the file object with it), closed under
// its final name (2) or discarded (3). Every recording signal has class 1.
// A handler looks for the newer interface and compares the recorder name
// with its own recorder's:
//
//     object_ptr<bat::IRecordingSignal> pRecording =
//         dava_object_ptr_cast<bat::IRecordingSignal>(pSignal);
//     cString strRecorder;
//     if (pRecording && pRecording->GetCode() == 100 &&
//         pRecording->GetRecorderName(vexo_string<cString>(&strRecorder)).IsOk()) ...
//
// Called across plug-in borders: the slot orders must never change.
#ifndef VEXOSYSTEMSDK_RECORDING_SIGNAL_INTF_H
#define VEXOSYSTEMSDK_RECORDING_SIGNAL_INTF_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// GetClass, GetCode and GetObject come from the kernel's signal; the
/// object is the recording file for codes 1 and 100, empty otherwise.
class IRecordingSignal : public IKernel::ISignal
{
public:
    VEXO_DAVA_IID(IRecordingSignal, "recording_signal.ant.system.vexo.iid");

    /// The file's target name; for code 2 the name it was moved to.
    virtual tResult GetFileName(base::ant::IString&& o_strFileName) const = 0;

protected:
    ~IRecordingSignal() = default;
};

} // namespace ant

namespace bat
{

class IRecordingSignal : public ant::IRecordingSignal
{
public:
    VEXO_DAVA_IID(IRecordingSignal, "recording_signal.bat.system.vexo.iid");

    /// The full (dotted) name of the recorder that wrote the file.
    virtual tResult GetRecorderName(base::ant::IString&& o_strRecorderName) const = 0;

protected:
    ~IRecordingSignal() = default;
};

} // namespace bat
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_RECORDING_SIGNAL_INTF_H
