// A manual runner: a test thread that calls a filter's runner over and over
// until stopped, as a cyclic thread runner would, without its timing.
//
//     cBranchLoop oBranch(find_runner(*pFilter, "processor_0"));
//     ...
//     oBranch.Stop();   // after the current call
#ifndef STOCK_CORE_OBJECTS_TEST_SUPPORT_BRANCH_LOOP_H
#define STOCK_CORE_OBJECTS_TEST_SUPPORT_BRANCH_LOOP_H

#include "support/graph_object_probe.h"

#include <vexostreaming3/runner_intf.h>

#include <vexo_dava/object_ptr.h>

#include <atomic>
#include <thread>

namespace stock_test
{

class cBranchLoop
{
public:
    explicit cBranchLoop(vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner> pRunner)
        : m_pRunner(std::move(pRunner)), m_oThread([this] { Loop(); })
    {
    }
    ~cBranchLoop() { Stop(); }

    tVoid Stop()
    {
        m_bStop = true;
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }

    /// Valid until stopped.
    std::thread::id Id() const { return m_oThread.get_id(); }
    std::size_t Calls() const { return m_nCalls.load(); }

private:
    tVoid Loop()
    {
        while (!m_bStop)
        {
            vexo_filtersdk_test::trigger(m_pRunner, 0);
            ++m_nCalls;
        }
    }

    vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner> m_pRunner;
    std::atomic<bool> m_bStop{false};
    std::atomic<std::size_t> m_nCalls{0};
    std::thread m_oThread;
};

} // namespace stock_test

#endif // STOCK_CORE_OBJECTS_TEST_SUPPORT_BRANCH_LOOP_H
