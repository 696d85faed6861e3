/*
 * Records how a sender uses its transport and lets a test act as the accepting side. A successful
 * Open stores the registry, AddClient forwards clients to it, and a successful Close forgets it.
 * One mutex guards all the state, so test and sender may run on different threads.
 */
#include "fake_ipc_sink.h"

namespace vexo_ipc_test
{

tResult cFakeIPCSink::Open(vexo::ipc::ant::IClientRegistry& oRegistry, const tChar* strName)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    ++m_nOpens;
    if (m_nFailOpen.IsFailed())
    {
        // Copied before it is cleared, so a planned failure strikes once and the next Open
        // succeeds. The attempt is still counted.
        tResult nResult = m_nFailOpen;
        m_nFailOpen = ERR_NOERROR;
        return nResult;
    }
    m_pRegistry = &oRegistry;
    m_strName = strName != nullptr ? strName : "";
    return ERR_NOERROR;
}

tResult cFakeIPCSink::Close()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    ++m_nCloses;
    if (m_nFailClose.IsFailed())
    {
        // Returns before the registry is dropped, so after a failed Close the sink still counts as
        // open.
        tResult nResult = m_nFailClose;
        m_nFailClose = ERR_NOERROR;
        return nResult;
    }
    m_pRegistry = nullptr;
    return ERR_NOERROR;
}

void cFakeIPCSink::FailOpen(const tResult& nResult)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_nFailOpen = nResult;
}

void cFakeIPCSink::FailClose(const tResult& nResult)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_nFailClose = nResult;
}

tResult cFakeIPCSink::AddClient(const vexo::dava::ant::iobject_ptr<vexo::ipc::ant::IIPCOutputStream>& pClient)
{
    // The pointer is copied under the lock and used after it, so a registry that calls back into
    // the sink doesn't deadlock on the mutex.
    vexo::ipc::ant::IClientRegistry* pRegistry = nullptr;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        pRegistry = m_pRegistry;
    }
    if (pRegistry == nullptr)
    {
        return tResult(ERR_NOT_READY, "the sink is not open", __LINE__, __FILE__, __func__);
    }
    // Outside the lock, as from an accept thread.
    return pRegistry->AddClient(pClient);
}

bool cFakeIPCSink::IsOpen() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_pRegistry != nullptr;
}

std::string cFakeIPCSink::Name() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_strName;
}

int cFakeIPCSink::OpenCount() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_nOpens;
}

int cFakeIPCSink::CloseCount() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_nCloses;
}

} // namespace vexo_ipc_test
