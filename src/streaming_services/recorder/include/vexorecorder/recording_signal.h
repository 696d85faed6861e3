// The kernel signal that a recording file sends at the end of its life,
// and the function that sends it to every kernel signal handler of the
// process:
//
//     SendRecordingSignal(1, strTarget, strRecorder, pFileObject);   // released
//     SendRecordingSignal(100, strTarget, strRecorder, pFileObject); // add extensions now
//     SendRecordingSignal(2, strMoved, strRecorder, {});             // closed and moved
//     SendRecordingSignal(3, strTarget, strRecorder, {});            // discarded
//
// The signal answers the identifiers of bat::IRecordingSignal,
// ant::IRecordingSignal, IKernel::ISignal and IObject; its values are fixed
// at construction, so any thread may read it.
#ifndef VEXORECORDER_RECORDING_SIGNAL_H
#define VEXORECORDER_RECORDING_SIGNAL_H

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/recording_signal_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

class cRecordingSignal
    : public dava::catwo::object<services::ant::IKernel::ISignal, services::ant::IRecordingSignal,
                                 services::bat::IRecordingSignal>
{
public:
    cRecordingSignal(tUInt32 nCode, const vexo_util::cString& strFileName,
                     const vexo_util::cString& strRecorderName,
                     const dava::ant::iobject_ptr<dava::ant::IObject>& pObject);

    /// Always 1.
    tInt32 GetClass() const override;
    tInt32 GetCode() const override;
    /// Resets @p o_pObject to the signal's object (empty for codes 2 and 3)
    /// and returns the result of that reset.
    tResult GetObject(dava::ant::iobject_ptr<dava::ant::IObject>& o_pObject) override;
    tResult GetFileName(base::ant::IString&& o_strFileName) const override;
    tResult GetRecorderName(base::ant::IString&& o_strRecorderName) const override;

private:
    const tUInt32 m_nCode;
    const vexo_util::cString m_strFileName;
    const vexo_util::cString m_strRecorderName;
    const dava::ant::object_ptr<dava::ant::IObject> m_pObject;
};

/// Sends a cRecordingSignal synchronously (flags 0) through the runtime's
/// kernel: its handlers run on the calling thread, in registration order,
/// before this returns. Without a kernel nothing is sent; nothing is
/// reported either way.
void SendRecordingSignal(tUInt32 nCode, const vexo_util::cString& strFileName,
                         const vexo_util::cString& strRecorderName,
                         const dava::ant::object_ptr<dava::ant::IObject>& pObject);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_SIGNAL_H
