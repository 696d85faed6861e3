// Fuzzes the unicast input stream's handling of received datagrams from its
// sink and from other sources: each step takes one byte that names the
// source (bit 0: another source; bit 1: another host at the sink's port,
// else the sink's host at another port) and one record, the datagram. A
// datagram of another source is refused and counted, never taken; each
// completed message is read back field by field.
#include "fuzz_datagrams.h"

#include <vexoipcudp/udp_input_stream.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/socket.h>

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;
    // Stands in for the sink: it takes the subscriptions and is never read.
    static vexo_util::cDatagramSocket s_oSink;
    static const bool s_bSinkOpen =
        s_oSink.Open(0, 0, vexo_util::cSocket::AddressToUInt32("127.0.0.1")).IsOk();
    if (!s_bSinkOpen)
    {
        std::abort();
    }
    const tUInt32 nSinkAddress = vexo_util::cSocket::AddressToUInt32("127.0.0.1");
    const tUInt16 nSinkPort = static_cast<tUInt16>(s_oSink.GetPort());
    const tUInt32 nOtherHost = vexo_util::cSocket::AddressToUInt32("192.0.2.7");

    auto pInput = vexo::dava::ant::make_object_ptr<vexo::ipc::udp::cUDPInputStream>();
    vexo::base::ant::set_property<vexo_util::cString>(*pInput, "host",
                                                      vexo_util::cString("127.0.0.1"));
    vexo::base::ant::set_property<tUInt32>(*pInput, "port", nSinkPort);
    if (pInput->Open("receiver").IsFailed())
    {
        std::abort();
    }
    vexo_udp_fuzz::cRecords oRecords(pData, szSize);
    const std::uint8_t* pRecord = nullptr;
    std::size_t szRecord = 0;
    std::vector<std::uint8_t> vecField(256);
    for (;;)
    {
        const std::uint8_t nSource = oRecords.Byte();
        if (!oRecords.Next(pRecord, szRecord))
        {
            break;
        }
        const bool bStranger = (nSource & 1U) != 0;
        const tUInt32 nAddress = bStranger && (nSource & 2U) != 0 ? nOtherHost : nSinkAddress;
        const tUInt16 nPort =
            bStranger && (nSource & 2U) == 0 ? static_cast<tUInt16>(nSinkPort + 1) : nSinkPort;
        const auto nRefusedBefore = pInput->GetStatistics().nDatagramsRefused;
        const tResult nTaken = pInput->TakeDatagram(pRecord, szRecord, nAddress, nPort);
        if (bStranger &&
            (nTaken.IsOk() || pInput->GetStatistics().nDatagramsRefused != nRefusedBefore + 1))
        {
            std::abort();
        }
        if (nTaken.IsFailed())
        {
            continue;
        }
        std::uint32_t nId = 0;
        if (pInput->Read(&nId, 4, nullptr).IsFailed())
        {
            continue;
        }
        for (;;)
        {
            std::uint8_t nField = 0;
            if (pInput->Read(&nField, 1, nullptr).IsFailed() ||
                pInput->Read(vecField.data(), nField, nullptr).IsFailed())
            {
                break;
            }
        }
    }
    pInput->Close();
    return 0;
}
