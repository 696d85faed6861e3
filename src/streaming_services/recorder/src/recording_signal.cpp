#include <vexorecorder/recording_signal.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace recorder
{

using dava::ant::IObject;
using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using services::ant::IKernel;
using vexo_util::cString;

cRecordingSignal::cRecordingSignal(tUInt32 nCode, const cString& strFileName,
                                   const cString& strRecorderName,
                                   const iobject_ptr<IObject>& pObject)
    : m_nCode(nCode), m_strFileName(strFileName), m_strRecorderName(strRecorderName),
      m_pObject(pObject)
{
}

tInt32 cRecordingSignal::GetClass() const
{
    return 1;
}

tInt32 cRecordingSignal::GetCode() const
{
    return static_cast<tInt32>(m_nCode);
}

tResult cRecordingSignal::GetObject(iobject_ptr<IObject>& o_pObject)
{
    return o_pObject.Reset(m_pObject);
}

tResult cRecordingSignal::GetFileName(base::ant::IString&& o_strFileName) const
{
    return o_strFileName.Set(m_strFileName.GetPtr());
}

tResult cRecordingSignal::GetRecorderName(base::ant::IString&& o_strRecorderName) const
{
    return o_strRecorderName.Set(m_strRecorderName.GetPtr());
}

void SendRecordingSignal(tUInt32 nCode, const cString& strFileName, const cString& strRecorderName,
                         const object_ptr<IObject>& pObject)
{
    // Called from the recording file's release and destructor: nothing
    // leaves here.
    try
    {
        if (_runtime == nullptr)
        {
            return;
        }
        object_ptr<IKernel> pKernel;
        if (_runtime->GetObject(pKernel).IsFailed() || !pKernel)
        {
            return;
        }
        const object_ptr<IKernel::ISignal> pSignal = dava::ant::make_object_ptr<cRecordingSignal>(
            nCode, strFileName, strRecorderName, pObject);
        if (pSignal)
        {
            pKernel->SignalSend(pSignal, 0);
        }
    }
    catch (...)
    {
    }
}

} // namespace recorder
} // namespace vexo
