// Event buffers of the remote object "system" fed on the source's thread
// while connection threads create, poll and release buffers, and while the
// source and a reference clock come and go in the runtime. Run under
// ThreadSanitizer, whose lock-order check sees a cycle among the buffers',
// the sources' and the runtime's locks even when it does not hang.
#include <vexocore/rpc_system_object.h>

#include "support/rpc_system_test_support.h"

#include "fake_reference_clock.h"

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

// One struct with a single tUInt32 at byte 0, little endian and 4 bytes in all, so the address of
// a uint32 counter is a complete event for Fire. The struct's name is the one CreateEventBuffer is
// asked for.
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
    // Two system objects over the same source: the churning threads also release all buffers of
    // theirs, which would take the kept buffer along if they shared one object.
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
            // Set after the last event, so whoever sees it true knows that nothing more will be
            // fired.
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
            // One more poll after the flag: events fired between the last poll of the loop and the
            // flag would otherwise be missing from the text. strKept needs no lock, since the main
            // thread reads it after the join.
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
                    // Every tenth round the first thread releases all buffers, those of the other
                    // two included, so their poll and release may meet a handle that is already
                    // gone; both calls must cope with that.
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
    // Three threads of at least 100 rounds each make 300 creations even if the feeding ends early.
    EXPECT_GE(nCreated.load(), 300);

    // The kept buffer lost nothing and kept the order.
    std::istringstream oLines(strKept);
    std::string strLine;
    std::uint32_t nExpected = 0;
    while (std::getline(oLines, strLine))
    {
        // No clock is registered here, so the time before the colon is -1; the counts must run 0,
        // 1, 2 without a gap or a repeat. The number of lines is checked afterwards because this
        // loop alone would accept a text that stops early.
        ASSERT_EQ(strLine, "-1:" + std::to_string(nExpected)) << "line " << nExpected;
        ++nExpected;
    }
    EXPECT_EQ(nExpected, nEvents);
}

TEST(RpcSystemThreadsTest, SourcesAndClocksComeAndGoWhileBuffersAttachDetachAndAreFed)
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    const object_ptr<cTestEventSource> pSource = make_object_ptr<cTestEventSource>();
    ASSERT_TRUE(oRuntime.AddObject(pSource, "ticks").IsOk());
    const object_ptr<vexo_streaming_test::cFakeReferenceClock> pClock =
        vexo_streaming_test::make_fake_reference_clock();
    pClock->SetStreamTime(4711);
    const object_ptr<cVEXORPCSystemImpl> pSystem = make_object_ptr<cVEXORPCSystemImpl>("system");

    // The runtime calls the buffers' hooks under its registry lock, the
    // source calls them under its own; the buffers attach and detach.
    const int nRounds = 200;
    std::atomic<int> nChurnersDone{0};
    std::atomic<int> nCreated{0};
    std::thread oRegistrar(
        [&]
        {
            // Each round ends by putting the source back and taking the clock out, which is the
            // state the checks after the joins start from. The loop goes on until both churners
            // are done, so they work against a changing registry throughout.
            for (int nRound = 0; nRound < nRounds || nChurnersDone < 2; ++nRound)
            {
                oRuntime.Runtime().UnregisterObject(pSource, "ticks");
                oRuntime.AddObject(pClock, "clock");
                oRuntime.AddObject(pSource, "ticks");
                oRuntime.Runtime().UnregisterObject(pClock, "clock");
            }
        });
    std::thread oFeeder(
        [&]
        {
            for (std::uint32_t nCount = 0; nChurnersDone < 2 || nCount < 1000; ++nCount)
            {
                pSource->Fire(&nCount);
            }
        });
    std::vector<std::thread> vecChurners;
    for (int nThread = 0; nThread < 2; ++nThread)
    {
        vecChurners.emplace_back(
            [&]
            {
                for (int nRound = 0; nRound < nRounds; ++nRound)
                {
                    // How many creations succeed depends on how the threads interleave, so results
                    // are not checked one by one; a single success is asked for at the end.
                    const int nBuffer = pSystem->CreateEventBuffer("[ticks]", "tTick", s_strDdl);
                    if (nBuffer >= 0)
                    {
                        ++nCreated;
                    }
                    pSystem->RetrieveEvents(nBuffer);
                    pSystem->ReleaseEventBuffer(nBuffer);
                }
                ++nChurnersDone;
            });
    }
    for (std::thread& oChurner : vecChurners)
    {
        oChurner.join();
    }
    oFeeder.join();
    oRegistrar.join();
    EXPECT_GT(nCreated.load(), 0);

    // Afterwards a buffer reads the clock that is registered, and none once
    // it is gone.
    const int nBuffer = pSystem->CreateEventBuffer("[ticks]", "tTick", s_strDdl);
    ASSERT_GE(nBuffer, 0);
    std::uint32_t nCount = 7;
    pSource->Fire(&nCount);
    ASSERT_TRUE(oRuntime.AddObject(pClock, "clock").IsOk());
    pSource->Fire(&nCount);
    ASSERT_TRUE(oRuntime.Runtime().UnregisterObject(pClock, "clock").IsOk());
    pSource->Fire(&nCount);
    // The time is taken when the event is fired, not when it is retrieved: the second line still
    // shows 4711 although the clock is gone by then. The events before the clock's registration
    // and after its removal carry -1.
    EXPECT_EQ(pSystem->RetrieveEvents(nBuffer), "-1:7\n4711:7\n-1:7\n");
    ASSERT_TRUE(oRuntime.Runtime().UnregisterObject(pSource, "ticks").IsOk());
    // pSource keeps the object alive after it has left the runtime, and it still fires, but the
    // buffer must have detached and so stays empty; its handle remains usable.
    pSource->Fire(&nCount);
    EXPECT_EQ(pSystem->RetrieveEvents(nBuffer), "");
}

} // namespace
