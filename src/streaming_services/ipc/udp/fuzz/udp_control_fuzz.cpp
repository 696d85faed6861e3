// Fuzzes the unicast sink's handling of one control datagram: records of any
// length from one of several sources at times moving on by what the input
// says, over a registry that keeps or drops the streams it is given. The
// sink must keep at most 64 clients and let in at most 10 new ones a
// second, whatever arrives.
#include "fuzz_datagrams.h"

#include <vexoipcudp/udp_sink.h>

#include <vexo_util/std/log.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace
{

class cKeepingRegistry : public vexo::ipc::ant::IClientRegistry
{
public:
    tResult AddClient(
        const vexo::dava::ant::iobject_ptr<vexo::ipc::ant::IIPCOutputStream>& pClient) override
    {
        ++m_nAdded;
        m_vecClients.emplace_back(pClient);
        return ERR_NOERROR;
    }
    void DropAll() { m_vecClients.clear(); }
    std::size_t m_nAdded = 0;

private:
    std::vector<vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream>> m_vecClients;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;
    cKeepingRegistry oRegistry;
    vexo::ipc::udp::cUDPSink oSink;
    if (oSink.Prepare(oRegistry).IsFailed())
    {
        std::abort();
    }
    vexo_udp_fuzz::cRecords oRecords(pData, szSize);
    auto tmNow = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
    auto tmWindow = tmNow;
    std::size_t nAddedInWindow = 0;
    const std::uint8_t* pRecord = nullptr;
    std::size_t szRecord = 0;
    for (;;)
    {
        const std::uint8_t nSource = oRecords.Byte();
        const std::uint8_t nStep = oRecords.Byte();
        if (!oRecords.Next(pRecord, szRecord))
        {
            break;
        }
        if ((nSource & 0x80) != 0)
        {
            oRegistry.DropAll();
        }
        tmNow += std::chrono::milliseconds(nStep * 20);
        const vexo::ipc::udp::tUDPClient sSource{
            0x0100007FU + (static_cast<tUInt32>(nSource & 0x0F) << 24),
            static_cast<tUInt16>(40000 + ((nSource >> 4) & 0x07))};
        const std::size_t nBefore = oRegistry.m_nAdded;
        const tUInt64 nSubscriptionsBefore = oSink.GetStatistics().nSubscriptions;
        oSink.HandleDatagram(pRecord, szRecord, sSource, tmNow);
        if (oSink.GetClientCount() > vexo::ipc::udp::cUDPSink::s_nMaxClients)
        {
            std::abort();
        }
        if (oRegistry.m_nAdded > nBefore + 1)
        {
            std::abort();
        }
        // Any two seconds hold at most three of the sink's one-second windows.
        if (tmNow - tmWindow >= std::chrono::seconds(2))
        {
            tmWindow = tmNow;
            nAddedInWindow = 0;
        }
        nAddedInWindow += oSink.GetStatistics().nSubscriptions - nSubscriptionsBefore;
        if (nAddedInWindow > 3 * vexo::ipc::udp::cUDPSink::s_nMaxNewClientsPerSecond)
        {
            std::abort();
        }
    }
    const auto sStatistics = oSink.GetStatistics();
    if (sStatistics.nSubscriptions > oRegistry.m_nAdded)
    {
        std::abort();
    }
    return 0;
}
