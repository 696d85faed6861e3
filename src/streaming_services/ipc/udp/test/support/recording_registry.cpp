/*
 * Provides test messages with a fixed layout and a registry that records the output streams handed
 * to it. Messages are built in memory, written to a stream in pieces and read back field by field.
 * The registry's client list and counters share one mutex, which is also held during the writes,
 * so adding, broadcasting and dropping clients never overlap. Tests on other threads can block
 * until enough streams have been added.
 */
#include "recording_registry.h"

#include <cstring>
#include <thread>

namespace vexo_udp_test
{

// The id and length are copied in the host's byte order, and read_message reads them the same way,
// so both ends need the same endianness.
tBytes message(std::uint32_t nId, const tBytes& vecPayload)
{
    tBytes vecMessage(8 + vecPayload.size());
    const std::uint32_t nLength = static_cast<std::uint32_t>(vecPayload.size());
    std::memcpy(vecMessage.data(), &nId, 4);
    std::memcpy(vecMessage.data() + 4, &nLength, 4);
    if (!vecPayload.empty())
    {
        std::memcpy(vecMessage.data() + 8, vecPayload.data(), vecPayload.size());
    }
    return vecMessage;
}

tBytes payload(std::size_t szSize, std::uint8_t nSeed)
{
    tBytes vecPayload(szSize);
    for (std::size_t nIndex = 0; nIndex < szSize; ++nIndex)
    {
        // Steps by 7 and adds the number of the 256-byte block, so byte 0 is nSeed, byte 1 is
        // nSeed + 7 and byte 256 is nSeed + 1. Without the shifted term every block would be
        // identical and swapped blocks would go unnoticed. The pattern repeats after 65536 bytes.
        vecPayload[nIndex] = static_cast<std::uint8_t>(nSeed + nIndex * 7 + (nIndex >> 8));
    }
    return vecPayload;
}

tBytes welcome_message()
{
    return message(0, {'w', 'e', 'l', 'c', 'o', 'm', 'e'});
}

tResult read_message(const vexo::dava::ant::IInputStream& oInput, std::uint32_t& nId,
                     tBytes& vecPayload)
{
    std::uint32_t nLength = 0;
    tResult nResult = oInput.Read(&nId, 4, nullptr);
    if (nResult.IsOk())
    {
        nResult = oInput.Read(&nLength, 4, nullptr);
    }
    if (nResult.IsOk())
    {
        // Checked before the buffer is sized, so a garbled length cannot trigger a huge
        // allocation. Exactly 2^28 bytes still passes.
        if (nLength > (1U << 28))
        {
            return ERR_OUT_OF_RANGE;
        }
        vecPayload.assign(nLength, 0);
        if (nLength != 0)
        {
            nResult = oInput.Read(vecPayload.data(), nLength, nullptr);
        }
    }
    return nResult;
}

bool wait_until(const std::function<bool()>& fnDone, std::chrono::milliseconds tmLimit)
{
    const auto tmEnd = std::chrono::steady_clock::now() + tmLimit;
    while (!fnDone())
    {
        if (std::chrono::steady_clock::now() > tmEnd)
        {
            // Asks once more after the deadline, since the condition may have come true during the
            // last sleep.
            return fnDone();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Stops at the first failing step, so after a failed write the message is left open and
// CloseMessage is not called.
tResult cRecordingRegistry::WriteTo(vexo::ipc::ant::IIPCOutputStream& oStream,
                                    const tBytes& vecMessage)
{
    tResult nResult = oStream.OpenMessage();
    // The sender writes a message in several pieces.
    const std::size_t szFirst = vecMessage.size() < 4 ? vecMessage.size() : 4;
    if (nResult.IsOk())
    {
        nResult = oStream.Write(vecMessage.data(), szFirst, nullptr);
    }
    if (nResult.IsOk() && vecMessage.size() > szFirst)
    {
        nResult = oStream.Write(vecMessage.data() + szFirst, vecMessage.size() - szFirst, nullptr);
    }
    if (nResult.IsOk())
    {
        nResult = oStream.CloseMessage();
    }
    return nResult;
}

// Reports success even when the pointer is null or the welcome fails; only the counters and the
// client list show the difference. Holding the lock during the welcome keeps a broadcast from
// reaching the client first.
tResult cRecordingRegistry::AddClient(
    const vexo::dava::ant::iobject_ptr<vexo::ipc::ant::IIPCOutputStream>& pClient)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    ++m_nAddCalls;
    if (pClient.Get() != nullptr && WriteTo(*pClient.Get(), welcome_message()).IsOk())
    {
        m_vecClients.push_back(tClient(pClient));
        ++m_nWelcomed;
    }
    m_oChanged.notify_all();
    return ERR_NOERROR;
}

std::size_t cRecordingRegistry::Broadcast(const tBytes& vecMessage)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    for (auto itClient = m_vecClients.begin(); itClient != m_vecClients.end();)
    {
        if (WriteTo(**itClient, vecMessage).IsFailed())
        {
            // erase returns the next client, so the iterator must not be advanced again on this
            // path.
            itClient = m_vecClients.erase(itClient);
        }
        else
        {
            ++itClient;
        }
    }
    m_oChanged.notify_all();
    return m_vecClients.size();
}

// The counters are kept, so AddCalls() and Welcomed() still include dropped clients.
void cRecordingRegistry::DropAll()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_vecClients.clear();
}

std::size_t cRecordingRegistry::ClientCount() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_vecClients.size();
}

std::size_t cRecordingRegistry::AddCalls() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_nAddCalls;
}

std::size_t cRecordingRegistry::Welcomed() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_nWelcomed;
}

bool cRecordingRegistry::WaitForAddCalls(std::size_t nCount,
                                         std::chrono::milliseconds tmLimit) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    // The predicate is tested under the lock before waiting, so calls made earlier count and no
    // wake-up is lost.
    return m_oChanged.wait_for(oLock, tmLimit, [&] { return m_nAddCalls >= nCount; });
}

// Returns a copy of the list, which later broadcasts or drops do not shorten.
std::vector<tClient> cRecordingRegistry::Clients() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_vecClients;
}

} // namespace vexo_udp_test
