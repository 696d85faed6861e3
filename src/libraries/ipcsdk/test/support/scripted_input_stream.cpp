/*
 * Lets a test drive a receive loop call by call: Open, WaitForData and Read count themselves and
 * then block in Await until the test has pushed an answer or interrupts. Queues, counts and the
 * interruption flag are under one mutex, and one condition variable serves both the stream's calls
 * and the test's WaitFor. After Interrupt the stream needs a Close before its calls take answers
 * again.
 */
#include "scripted_input_stream.h"

#include <algorithm>
#include <cstring>

namespace vexo_ipc_test
{

cScriptedInputStream::cScriptedInputStream() : m_strAddress(vexo_util::cString())
{
    m_strAddress.SetDescription("Where the scripted stream reads from.");
    RegisterPropertyVariable("address", m_strAddress);
}

cScriptedInputStream::~cScriptedInputStream() = default;

tResult cScriptedInputStream::Interrupted()
{
    return tResult(ERR_IO_INCOMPLETE, "interrupted", __LINE__, __FILE__, __func__);
}

bool cScriptedInputStream::Await(std::unique_lock<std::mutex>& oLock,
                                 const std::function<bool()>& fnReady) const
{
    // A call whose answer is already queued keeps the lock throughout, so others see nWaiting
    // raised for calls that really block. It stays raised until the woken call has the lock again,
    // so a test looks at the call's own count as well, as in nOpens == 2 && nWaiting == 1.
    ++m_sCounts.nWaiting;
    m_oChanged.notify_all();
    m_oChanged.wait(oLock, [&] { return m_bInterrupted || fnReady(); });
    --m_sCounts.nWaiting;
    // An interruption wins over a queued answer, which then stays in its queue.
    return !m_bInterrupted;
}

tResult cScriptedInputStream::Open(const tChar* strName)
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    ++m_sCounts.nOpens;
    m_sCounts.vecOpenNames.push_back(strName != nullptr ? strName : "(null)");
    if (!Await(oLock, [this] { return !m_dqOpens.empty(); }))
    {
        return Interrupted();
    }
    const tResult nResult = m_dqOpens.front();
    m_dqOpens.pop_front();
    m_oChanged.notify_all();
    return nResult;
}

tResult cScriptedInputStream::WaitForData() const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    ++m_sCounts.nWaits;
    if (!Await(oLock, [this] { return !m_dqWaits.empty(); }))
    {
        return Interrupted();
    }
    const tResult nResult = m_dqWaits.front();
    m_dqWaits.pop_front();
    m_oChanged.notify_all();
    return nResult;
}

tResult cScriptedInputStream::Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    ++m_sCounts.nReads;
    // There are no short reads: with 2 bytes queued, a read of 4 takes nothing and goes on
    // waiting.
    if (!Await(oLock, [&] { return m_dqBytes.size() >= szSize; }))
    {
        return Interrupted();
    }
    auto* pBytes = static_cast<std::uint8_t*>(pBuffer);
    std::copy(m_dqBytes.begin(), m_dqBytes.begin() + static_cast<std::ptrdiff_t>(szSize), pBytes);
    m_dqBytes.erase(m_dqBytes.begin(), m_dqBytes.begin() + static_cast<std::ptrdiff_t>(szSize));
    if (pRead != nullptr)
    {
        *pRead = szSize;
    }
    m_oChanged.notify_all();
    return ERR_NOERROR;
}

tResult cScriptedInputStream::Close()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    ++m_sCounts.nCloses;
    m_bInterrupted = false;
    // The rest of a half-read message goes, so that the next reading starts at a message's first
    // byte. Queued results for Open and WaitForData stay.
    m_dqBytes.clear();
    m_oChanged.notify_all();
    return ERR_NOERROR;
}

tVoid cScriptedInputStream::Interrupt()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    ++m_sCounts.nInterrupts;
    m_bInterrupted = true;
    m_oChanged.notify_all();
}

tVoid cScriptedInputStream::PushOpen(const tResult& nResult)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_dqOpens.push_back(nResult);
    m_oChanged.notify_all();
}

tVoid cScriptedInputStream::PushWait(const tResult& nResult)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_dqWaits.push_back(nResult);
    m_oChanged.notify_all();
}

tVoid cScriptedInputStream::PushBytes(const std::vector<std::uint8_t>& vecBytes)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_dqBytes.insert(m_dqBytes.end(), vecBytes.begin(), vecBytes.end());
    m_oChanged.notify_all();
}

cScriptedInputStream::tCounts cScriptedInputStream::Counts() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_sCounts;
}

bool cScriptedInputStream::WaitFor(const std::function<bool(const tCounts&)>& fnDone,
                                   std::chrono::milliseconds tmLimit) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    // The condition runs under m_oMutex, so it must not call methods such as Counts, which lock
    // the same mutex.
    return m_oChanged.wait_for(oLock, tmLimit, [&] { return fnDone(m_sCounts); });
}

std::string cScriptedInputStream::Address() const
{
    const vexo_util::cString strAddress = m_strAddress;
    return strAddress.GetPtr();
}

} // namespace vexo_ipc_test
