// A graph object that notes each call of its overridable operations and
// then does what the test put in place, or else what the base does:
//
//     cRecordingGraphObject oObject;
//     oObject.m_fnSample = [](ISampleReader*, const tSamplePtr& p) { return ... ; };
//     ... oObject.m_vecCalls == {"ProcessInput in", "sample in 1", ...}
//
// Calls are noted under a lock of their own, so runs on several threads may
// note them.
#ifndef VEXOFILTERSDK_TEST_SUPPORT_RECORDING_GRAPH_OBJECT_H
#define VEXOFILTERSDK_TEST_SUPPORT_RECORDING_GRAPH_OBJECT_H

#include <vexofiltersdk/substream_graph_object.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_filtersdk_test
{

// Puts a journal and replaceable behaviour in front of a real graph object. An overridden
// operation first notes its name and the main arguments, then runs the test's callback if one is
// set and the base's implementation if not. The journal has its own lock, which is released before
// the callback or the base runs, so either may lead to further notes or read the journal. The
// callbacks are read without that lock and should be in place before other threads start running
// the object.
class cRecordingGraphObject : public vexo::filter::hollow::cGraphObject
{
public:
    typedef vexo::dava::ant::iobject_ptr<const ISample> tSampleArg;
    typedef vexo::dava::ant::iobject_ptr<const IStreamType> tTypeArg;

    explicit cRecordingGraphObject(const char* strName = "flt") { SetName(strName); }

    // Public for the tests.
    using vexo::filter::flash::cGraphObject::GetFullName;
    using vexo::filter::flash::cGraphObject::GetProcessingLock;

    tResult Process(tNanoSeconds tmTime, IRunner* pRunner) override
    {
        Note("Process " + name_of(pRunner));
        // The qualified call goes straight to the base; a plain virtual call would come back here
        // without end.
        return m_fnProcess ? m_fnProcess(tmTime, pRunner) : cGraphObject::Process(tmTime, pRunner);
    }
    tResult ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader) override
    {
        // The overloads leave different words in the journal: "ProcessInput in" for a run of the
        // reader, "sample in 1" for a sample with time 1 and "data in 5000 4" for four bytes at
        // 5000 nanoseconds.
        Note("ProcessInput " + name_of(pReader));
        return m_fnInput ? m_fnInput(tmTime, pReader) : cGraphObject::ProcessInput(tmTime, pReader);
    }
    tResult ProcessInput(ISampleReader* pReader, const tSampleArg& pSample) override
    {
        // Reads the time from the sample unchecked, so the call needs a sample.
        Note("sample " + name_of(pReader) + " " + std::to_string(pSample->GetTime()));
        return m_fnSample ? m_fnSample(pReader, pSample)
                          : cGraphObject::ProcessInput(pReader, pSample);
    }
    tResult ProcessInput(ISampleReader* pReader, tNanoSeconds tmTime, const tVoid* pData,
                         tSize nSize) override
    {
        Note("data " + name_of(pReader) + " " + std::to_string(tmTime.nCount) + " " +
             std::to_string(nSize));
        return m_fnData ? m_fnData(pReader, tmTime, pData, nSize)
                        : cGraphObject::ProcessInput(pReader, tmTime, pData, nSize);
    }
    tResult AcceptType(ISampleReader* pReader, const tTypeArg& pType) override
    {
        // Only the reader is noted; a test that cares about the type has to look at it in
        // m_fnAccept.
        Note("AcceptType " + name_of(pReader));
        return m_fnAccept ? m_fnAccept(pReader, pType) : cGraphObject::AcceptType(pReader, pType);
    }
    tResult RequestDynamicInputPin(const tChar* strName, const tTypeArg& pType) override
    {
        // The name is appended as a C string and must not be null.
        Note(std::string("RequestDynamicInputPin ") + strName);
        return m_fnDynamicInput ? m_fnDynamicInput(strName, pType)
                                : cGraphObject::RequestDynamicInputPin(strName, pType);
    }
    tResult EnableSubStream(ISampleWriter* pWriter, tUInt32 nId,
                            const vexo::base::ant::IProperties* pProperties) override
    {
        Note("EnableSubStream " + name_of(pWriter) + " " + std::to_string(nId));
        return m_fnEnable ? m_fnEnable(pWriter, nId, pProperties)
                          : cGraphObject::EnableSubStream(pWriter, nId, pProperties);
    }
    tVoid DisableSubStream(ISampleWriter* pWriter, tUInt32 nId) override
    {
        Note("DisableSubStream " + name_of(pWriter) + " " + std::to_string(nId));
        // There is no callback for this operation, so the base always runs.
        cGraphObject::DisableSubStream(pWriter, nId);
    }

    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> oLock(m_oCallsLock);
        // Returns a copy made under the lock, so a test can compare it while other threads go on
        // noting.
        return m_vecCalls;
    }
    tVoid ClearCalls()
    {
        std::lock_guard<std::mutex> oLock(m_oCallsLock);
        // Lets a test drop the calls of its set-up and compare only what follows.
        m_vecCalls.clear();
    }

    std::function<tResult(tNanoSeconds, IRunner*)> m_fnProcess;
    std::function<tResult(tNanoSeconds, ISampleReader*)> m_fnInput;
    std::function<tResult(ISampleReader*, const tSampleArg&)> m_fnSample;
    std::function<tResult(ISampleReader*, tNanoSeconds, const tVoid*, tSize)> m_fnData;
    std::function<tResult(ISampleReader*, const tTypeArg&)> m_fnAccept;
    std::function<tResult(const tChar*, const tTypeArg&)> m_fnDynamicInput;
    std::function<tResult(ISampleWriter*, tUInt32, const vexo::base::ant::IProperties*)> m_fnEnable;

private:
    // A null pointer gives an empty name, so a call with a null writer and id 3 is noted as
    // "EnableSubStream", two spaces and "3".
    template <typename T>
    static std::string name_of(T* pNamed)
    {
        std::string strName;
        if (pNamed != nullptr)
        {
            pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        }
        return strName;
    }

    tVoid Note(const std::string& strCall)
    {
        // Held just for the append; the text is already complete when it gets here. The mutex is
        // not recursive, so nothing that notes a call may run under it.
        std::lock_guard<std::mutex> oLock(m_oCallsLock);
        m_vecCalls.push_back(strCall);
    }

    std::mutex m_oCallsLock;
    std::vector<std::string> m_vecCalls;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_RECORDING_GRAPH_OBJECT_H
