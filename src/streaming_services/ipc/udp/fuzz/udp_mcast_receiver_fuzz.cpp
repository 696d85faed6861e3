// Fuzzes the multicast input stream's handling of received datagrams: a
// sequence of datagrams of any length, each completed message read back
// field by field. Before the first welcome message nothing but a welcome
// message (id 0) may be delivered.
#include "fuzz_datagrams.h"

#include <vexoipcudp/udp_multicast_input_stream.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;
    auto pInput = vexo::dava::ant::make_object_ptr<vexo::ipc::udp::cUDPMulticastInputStream>();
    vexo_udp_fuzz::cRecords oRecords(pData, szSize);
    const std::uint8_t* pRecord = nullptr;
    std::size_t szRecord = 0;
    std::vector<std::uint8_t> vecField(256);
    while (oRecords.Next(pRecord, szRecord))
    {
        const bool bWelcomed = pInput->HasSeenWelcome();
        if (pInput->TakeDatagram(pRecord, szRecord).IsFailed())
        {
            continue;
        }
        // After the welcome message a message of any length may come.
        std::uint32_t nId = 1;
        const bool bHasId = pInput->Read(&nId, 4, nullptr).IsOk();
        if (!bWelcomed && (!bHasId || nId != 0))
        {
            std::abort();
        }
        // The rest in fields of the sizes the message's bytes name.
        for (;;)
        {
            std::uint8_t nField = 0;
            if (pInput->Read(&nField, 1, nullptr).IsFailed())
            {
                break;
            }
            if (pInput->Read(vecField.data(), nField, nullptr).IsFailed())
            {
                break;
            }
        }
    }
    return 0;
}
