/*
 * Records what a sender does to its output stream: the three stream operations first pass through
 * Enter, which notes the call and then fails it, holds it or lets it go on. Written bytes gather
 * in m_vecOpen, and closing an open message adds them to the finished ones. One mutex guards all
 * of this, and m_oCalled wakes tests that wait for a call or a message.
 */
#include "recording_client.h"

namespace vexo_ipc_test
{

void cLatch::Open()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_bOpen = true;
    m_oOpened.notify_all();
}

bool cLatch::Wait(std::chrono::milliseconds tmLimit) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    return m_oOpened.wait_for(oLock, tmLimit, [this] { return m_bOpen; });
}

tResult cRecordingClient::Enter(tCall eCall)
{
    const cLatch* pLatch = nullptr;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(eCall);
        m_oCalled.notify_all();
        const std::size_t nCall = m_vecCalls.size();
        // Failing goes before blocking, and the call is recorded either way. With m_nFailAt 3,
        // calls 1 and 2 pass while 3, 4 and so on fail; 0 turns this off, as the first call
        // already has number 1.
        if (m_nFailAt != 0 && nCall >= m_nFailAt)
        {
            return tResult(ERR_IO_INCOMPLETE, "client failed", __LINE__, __FILE__, __func__);
        }
        if (nCall == m_nBlockAt)
        {
            pLatch = m_pLatch;
        }
    }
    // The wait happens after m_oMutex is released, so that a test can still use WaitForCall and
    // Messages while the call is held.
    if (pLatch != nullptr)
    {
        pLatch->Wait();
    }
    return ERR_NOERROR;
}

tResult cRecordingClient::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    const tResult nResult = Enter(CallWrite);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    std::lock_guard<std::mutex> oLock(m_oMutex);
    const std::uint8_t* pBytes = static_cast<const std::uint8_t*>(pData);
    m_vecOpen.insert(m_vecOpen.end(), pBytes, pBytes + szSize);
    if (pWritten != nullptr)
    {
        *pWritten = szSize;
    }
    return ERR_NOERROR;
}

tResult cRecordingClient::OpenMessage()
{
    const tResult nResult = Enter(CallOpen);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_vecOpen.clear();
    m_bOpen = true;
    return ERR_NOERROR;
}

tResult cRecordingClient::CloseMessage()
{
    const tResult nResult = Enter(CallClose);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // A close without an open succeeds but adds no message; an open and a close without a write
    // add an empty one.
    if (m_bOpen)
    {
        m_vecMessages.push_back(m_vecOpen);
        m_oCalled.notify_all();
    }
    m_vecOpen.clear();
    m_bOpen = false;
    return ERR_NOERROR;
}

void cRecordingClient::FailAtCall(std::size_t nCall)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_nFailAt = nCall;
}

void cRecordingClient::BlockAtCall(std::size_t nCall, const cLatch& oLatch)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_nBlockAt = nCall;
    m_pLatch = &oLatch;
}

bool cRecordingClient::WaitForCall(std::size_t nCall, std::chrono::milliseconds tmLimit) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    return m_oCalled.wait_for(oLock, tmLimit, [&] { return m_vecCalls.size() >= nCall; });
}

bool cRecordingClient::WaitForMessages(std::size_t nCount, std::chrono::milliseconds tmLimit) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    return m_oCalled.wait_for(oLock, tmLimit, [&] { return m_vecMessages.size() >= nCount; });
}

std::vector<tBytes> cRecordingClient::Messages() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_vecMessages;
}

std::vector<cRecordingClient::tCall> cRecordingClient::Calls() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_vecCalls;
}

} // namespace vexo_ipc_test
