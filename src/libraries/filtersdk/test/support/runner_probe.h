// Sub-items for the default runners' tests: a newer runnable behind a
// library runner that counts its runs, keeps their times and threads, can
// block its first run until released and can run a function on each run:
//
//     auto pProbe = std::make_shared<cRunProbe>();
//     pRunner->RegisterSubItem(pProbe->Item("sub"), ITriggerPipeSource::Normal);
//     ASSERT_TRUE(pProbe->WaitForRuns(10));
//
// The probe must outlive every run; tests keep it in a shared pointer that
// the item holds too.
#ifndef VEXOFILTERSDK_TEST_SUPPORT_RUNNER_PROBE_H
#define VEXOFILTERSDK_TEST_SUPPORT_RUNNER_PROBE_H

#include <vexostreaming3/runner.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vexo_filtersdk_test
{

class cRunProbe : public vexo::base::flash::IRunnable,
                  public std::enable_shared_from_this<cRunProbe>
{
public:
    typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

    virtual ~cRunProbe() = default;

    /// A library runner named @p strName that runs this probe and keeps it.
    vexo::dava::ant::object_ptr<vexo::streaming::ant::ITriggerPipeItem> Item(const char* strName)
    {
        const std::shared_ptr<cRunProbe> pProbe = shared_from_this();
        auto pRunner = vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cRunner>(
            strName, vexo::streaming::flash::cRunner::tRunFunctionNs(
                         [pProbe](tNanoSeconds tmTime)
                         {
                             return pProbe->Run(tmTime, vexo::base::ant::IRunnable::RUN_TRIGGER,
                                                nullptr, 0);
                         }));
        return vexo::dava::ant::object_ptr<vexo::streaming::ant::ITriggerPipeItem>(pRunner);
    }

    tResult Run(tNanoSeconds tmTime, vexo::base::ant::IRunnable::tActivationType, const tVoid*,
                tSize) override
    {
        std::function<void()> fnOnRun;
        bool bBlock = false;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecTimes.push_back(tmTime.nCount);
            m_vecThreads.push_back(std::this_thread::get_id());
            fnOnRun = m_fnOnRun;
            bBlock = m_bBlockFirst && m_vecTimes.size() == 1;
        }
        m_oChanged.notify_all();
        if (bBlock)
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            m_oChanged.wait(oLock, [this] { return m_bReleased; });
        }
        if (fnOnRun)
        {
            fnOnRun();
        }
        return ERR_NOERROR;
    }

    /// The first run waits for Release.
    void BlockFirstRun()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bBlockFirst = true;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bReleased = true;
        }
        m_oChanged.notify_all();
    }
    void OnRun(std::function<void()> fnOnRun)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_fnOnRun = std::move(fnOnRun);
    }

    /// Whether @p nRuns runs came within a generous bound.
    bool WaitForRuns(std::size_t nRuns)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, std::chrono::seconds(30),
                                   [&] { return m_vecTimes.size() >= nRuns; });
    }

    std::size_t Runs() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTimes.size();
    }
    std::vector<std::int64_t> Times() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTimes;
    }
    std::vector<std::thread::id> Threads() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecThreads;
    }

private:
    mutable std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    std::vector<std::int64_t> m_vecTimes;
    std::vector<std::thread::id> m_vecThreads;
    std::function<void()> m_fnOnRun;
    bool m_bBlockFirst = false;
    bool m_bReleased = false;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_RUNNER_PROBE_H
