/*
 * Runs a receive loop on a thread of its own, which calls Pass over and over: a pass either opens
 * the input stream or waits for data and hands the stream to the reading function. It counts the
 * message as read or failed, and the Wait methods block a test until a count is high enough. The
 * counters, the mutex and the condition variable are what the two sides share while the loop runs.
 */
#include "receive_loop.h"

#include <vexobase/error_handler.h>

#include <vexo_dava/exceptions.h>

namespace vexo_ipc_test
{

cReceiveLoop::cReceiveLoop(const std::string& strName,
                           const vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCInputStream>& pInput,
                           tReadMessage fnReadMessage)
    : m_strName(strName),
      m_pInput(pInput),
      m_fnReadMessage(std::move(fnReadMessage)),
      m_pErrorHandler(vexo::base::elasto::create_error_handler(strName.c_str(), "ipc_error",
                                                               vexo::base::elasto::IErrorHandling::tAction::Log)),
      m_oThread((strName + ".receive_thread").c_str(), &cReceiveLoop::Pass, this)
{
}

cReceiveLoop::~cReceiveLoop()
{
    // Assigning an empty looper ends the thread, and this has to come first: Pass writes m_bOpen
    // without a lock and uses the stream, so the check and the Close below need it gone.
    m_oThread = vexo::system::kernel_thread_looper();
    if (m_bOpen)
    {
        m_pInput->Close();
    }
}

bool cReceiveLoop::Joinable() const
{
    return m_oThread.Joinable();
}

void cReceiveLoop::Pass()
{
    tResult nResult;
    if (!m_bOpen)
    {
        nResult = m_pInput->Open(m_strName.c_str());
        m_bOpen = nResult.IsOk();
    }
    else
    {
        nResult = m_pInput->WaitForData();
        if (nResult.IsOk())
        {
            // A failed read is counted before it is reported and the stream closed, so
            // WaitForFailures can return while both are still to come. ERR_TIMEOUT from the reader
            // counts as a failure too, but leaves the stream open.
            nResult = m_fnReadMessage(*m_pInput);
            // Both sequentially consistent: either the waiter's look at the
            // count comes later and sees this one, or this look sees the
            // waiter, who holds the mutex until its wait lets it go.
            (nResult.IsOk() ? m_nMessages : m_nFailures).fetch_add(1);
            if (m_nWaiters.load() != 0)
            {
                {
                    std::lock_guard<std::mutex> oLock(m_oMutex);
                }
                m_oCounted.notify_all();
            }
        }
    }
    if (nResult.IsFailed() && !nResult.IsEqual(ERR_TIMEOUT))
    {
        if (m_pErrorHandler)
        {
            m_pErrorHandler->Handle(vexo::dava::kiwi::detail::annotate_result(
                nResult, __FILE__, __LINE__, __func__, "Unable to read from input stream."));
        }
        m_pInput->Close();
        m_bOpen = false;
    }
}

bool cReceiveLoop::WaitForMessages(std::size_t nCount, std::chrono::milliseconds tmLimit) const
{
    return WaitForCount(m_nMessages, nCount, tmLimit);
}

bool cReceiveLoop::WaitForFailures(std::size_t nCount, std::chrono::milliseconds tmLimit) const
{
    return WaitForCount(m_nFailures, nCount, tmLimit);
}

bool cReceiveLoop::WaitForCount(const std::atomic<std::size_t>& nCounted, std::size_t nCount,
                                std::chrono::milliseconds tmLimit) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    m_nWaiters.fetch_add(1);
    const bool bReached = m_oCounted.wait_for(oLock, tmLimit, [&] { return nCounted.load() >= nCount; });
    m_nWaiters.fetch_sub(1);
    return bReached;
}

} // namespace vexo_ipc_test
