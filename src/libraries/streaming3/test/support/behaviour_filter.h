// A filter stand-in that answers IRuntimeBehaviour by forwarding to its
// registry, as the filters and filter graphs do, and runnables that record
// how a runner called them:
//
//     auto pFilter = make_object_ptr<vexo_streaming_test::cBehaviourFilter>();
//     vexo_streaming_test::cRecordingRunnable oCallback;
//     pFilter->Behaviour().RegisterRunner("process", oCallback);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_BEHAVIOUR_FILTER_H
#define VEXOSTREAMING3_TEST_SUPPORT_BEHAVIOUR_FILTER_H

#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/runtime_behaviour_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vexo_streaming_test
{

class cBehaviourFilter : public vexo::dava::catwo::object<vexo::streaming::ant::IRuntimeBehaviour>
{
public:
    typedef vexo::streaming::ant::IRunner IRunner;
    typedef vexo::streaming::ant::ITriggerPipe ITriggerPipe;

    tResult GetRunners(vexo::dava::ant::iobject_enum<IRunner>& lstRunners) const override
    {
        return m_oBehaviour.GetRunners(lstRunners);
    }
    tResult FindRunner(const tChar* strName,
                       vexo::dava::ant::iobject_ptr<vexo::dava::ant::IObject>& pRunner) const override
    {
        return m_oBehaviour.FindRunner(strName, pRunner);
    }
    tResult GetInnerPipes(vexo::dava::ant::iobject_enum<ITriggerPipe>& lstPipes) const override
    {
        return m_oBehaviour.GetInnerPipes(lstPipes);
    }

    vexo::streaming::ant::cRuntimeBehaviour& Behaviour() { return m_oBehaviour; }

private:
    vexo::streaming::ant::cRuntimeBehaviour m_oBehaviour;
};

/// One call of a recording runnable.
struct tRunnableCall
{
    std::int64_t nTime;  ///< in the unit of the entry called
    bool bNanoseconds;   ///< the newer Run was called
    std::uint32_t nType; ///< activation type
    const void* pvData;
    std::size_t nSize;
    std::thread::id oThread;
};

/// An older runnable only; returns what SetResult gave.
class cRecordingRunnable : public vexo::base::ant::IRunnable
{
public:
    virtual ~cRecordingRunnable() = default;

    tResult Run(tTimeStamp tmTime, tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        Record({tmTime, false, ui32Type, pvData, nSize, std::this_thread::get_id()});
        return m_nResult;
    }

    void SetResult(tResult nResult) { m_nResult = nResult; }

    std::vector<tRunnableCall> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

protected:
    void Record(tRunnableCall sCall)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(sCall);
    }

    tResult m_nResult;

private:
    mutable std::mutex m_oMutex;
    std::vector<tRunnableCall> m_vecCalls;
};

/// Both runnables: the newer one records nanoseconds.
class cRecordingRunnableNs : public cRecordingRunnable, public vexo::base::flash::IRunnable
{
public:
    using cRecordingRunnable::Run;

    tResult Run(vexo::base::flash::tNanoSeconds tmTime, tActivationType ui32Type,
                const tVoid* pvData, tSize nSize) override
    {
        Record({tmTime.nCount, true, ui32Type, pvData, nSize, std::this_thread::get_id()});
        return m_nResult;
    }
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_BEHAVIOUR_FILTER_H
