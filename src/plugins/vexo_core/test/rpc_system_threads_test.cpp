// Event buffers of the remote object "system" fed on the source's thread
// while connection threads create, poll and release buffers. Run under
// ThreadSanitizer.
#include <vexocore/rpc_system_object.h>

#include "support/rpc_system_test_support.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cVEXORPCSystemImpl;
using vexo_core_test::cTestEventSource;

const char s_strDdl[] =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"
    "<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00</language_version>"
    "<author>core</author><date_creation>01.01.2024</date_creation>"
    "<date_change>01.01.2024</date_change><description>events</description></header>"
    "<structs><struct name='tTick' version='1' alignment='4'>"
    "<element name='nCount' type='tUInt32' arraysize='1' bytepos='0' byteorder='LE' "
    "alignment='4'/></struct></structs></vexo:ddl>\n";

TEST(RpcSystemThreadsTest, BuffersFedWhileOthersArePolledAndReleased)
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    const object_ptr<cTestEventSource> pSource = make_object_ptr<cTestEventSource>();
    ASSERT_TRUE(oRuntime.AddObject(pSource, "ticks").IsOk());
    const object_ptr<cVEXORPCSystemImpl> pKept = make_object_ptr<cVEXORPCSystemImpl>("kept");
    const object_ptr<cVEXORPCSystemImpl> pChurned = make_object_ptr<cVEXORPCSystemImpl>("churned");
    const int nKept = pKept->CreateEventBuffer("[ticks]", "tTick", s_strDdl);
    ASSERT_EQ(nKept, 0);

    const std::uint32_t nEvents = 20000;
    std::atomic<bool> bFed{false};
    std::thread oFeeder(
        [&]
        {
            for (std::uint32_t nCount = 0; nCount < nEvents; ++nCount)
            {
                pSource->Fire(&nCount);
            }
            bFed = true;
        });
    std::string strKept;
    std::thread oPoller(
        [&]
        {
            while (!bFed)
            {
                strKept += pKept->RetrieveEvents(nKept);
            }
            strKept += pKept->RetrieveEvents(nKept);
        });
    std::vector<std::thread> vecChurners;
    std::atomic<int> nCreated{0};
    for (int nThread = 0; nThread < 3; ++nThread)
    {
        vecChurners.emplace_back(
            [&, nThread]
            {
                for (int nRound = 0; nRound < 100 || !bFed; ++nRound)
                {
                    const int nBuffer = pChurned->CreateEventBuffer("[ticks]", "tTick", s_strDdl);
                    if (nBuffer >= 0)
                    {
                        ++nCreated;
                    }
                    pChurned->RetrieveEvents(nBuffer);
                    if (nThread == 0 && nRound % 10 == 0)
                    {
                        pChurned->ReleaseAllEventBuffers();
                    }
                    else
                    {
                        pChurned->ReleaseEventBuffer(nBuffer);
                    }
                    if (bFed && nRound >= 100)
                    {
                        break;
                    }
                }
            });
    }
    oFeeder.join();
    oPoller.join();
    for (std::thread& oChurner : vecChurners)
    {
        oChurner.join();
    }
    EXPECT_GE(nCreated.load(), 300);

    // The kept buffer lost nothing and kept the order.
    std::istringstream oLines(strKept);
    std::string strLine;
    std::uint32_t nExpected = 0;
    while (std::getline(oLines, strLine))
    {
        ASSERT_EQ(strLine, "-1:" + std::to_string(nExpected)) << "line " << nExpected;
        ++nExpected;
    }
    EXPECT_EQ(nExpected, nEvents);
}

} // namespace
