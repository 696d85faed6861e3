// The remote object "logging" with log entries on several threads while
// other threads create, poll and release buffers: every poll answers whole
// lines and the end line, and a buffer polled to the end has every line
// once. Run under ThreadSanitizer.
#include <vexocore/rpc_logging_object.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cLoggingRpc;

// Counts the end line too, so the callers subtract one. They do so only for the kept buffer, whose
// answers have at least that line.
std::size_t lines_in(const std::string& strText)
{
    std::size_t nLines = 0;
    for (const char cChar : strText)
    {
        nLines += cChar == '\n' ? 1 : 0;
    }
    return nLines;
}

TEST(RpcLoggingThreadsTest, EntriesPollsAndBuffersOnSeveralThreads)
{
    const vexo::dava::testing::cInstalledRuntime oRuntime;
    const object_ptr<cLoggingRpc> pLogging = make_object_ptr<cLoggingRpc>();
    // Made before any writer starts, so that it receives every entry. The long time-out keeps it
    // alive between polls.
    const int nKept = pLogging->CreateLogBuffer(2000000000);
    constexpr int s_nWriters = 3;
    constexpr int s_nEntries = 2000;
    std::atomic<int> nBadPolls{0};
    std::atomic<bool> bWritten{false};
    std::vector<std::thread> vecThreads;
    for (int nWriter = 0; nWriter < s_nWriters; ++nWriter)
    {
        vecThreads.emplace_back(
            [&, nWriter]
            {
                const std::string strMessage = "writer " + std::to_string(nWriter);
                for (int nEntry = 0; nEntry < s_nEntries; ++nEntry)
                {
                    pLogging->AddEntry(
                        vexo_util::log::tLogEntry{nEntry, 30, strMessage.c_str(), "w.cpp"});
                }
            });
    }
    // Needs no atomic: only the poller changes it until the join, and this thread afterwards.
    std::size_t nKeptLines = 0;
    std::thread oPoller(
        [&]
        {
            do
            {
                const int nTemporary = pLogging->CreateLogBuffer(2000000000);
                const std::string strTemporary = pLogging->GetBufferContent(nTemporary);
                // Released in each round, so temporary buffers don't pile up to the limit on live
                // ones.
                pLogging->ReleaseLogBuffer(nTemporary);
                const std::string strKept = pLogging->GetBufferContent(nKept);
                for (const std::string* pText : {&strTemporary, &strKept})
                {
                    // The size is tested first, since size() - 6 would wrap for a shorter text and
                    // compare would throw.
                    if (pText->size() < 6 || pText->compare(pText->size() - 6, 6, "0\t0\t\t\n") != 0)
                    {
                        ++nBadPolls;
                    }
                }
                nKeptLines += lines_in(strKept) - 1;
            } while (!bWritten);
        });
    for (std::thread& oWriter : vecThreads)
    {
        oWriter.join();
    }
    // Set only when all writers are joined. The loop tests it after polling, so at least one round
    // runs.
    bWritten = true;
    oPoller.join();
    // Entries may arrive between the poller's last poll and its look at the flag. This poll
    // collects them.
    nKeptLines += lines_in(pLogging->GetBufferContent(nKept)) - 1;
    EXPECT_EQ(nBadPolls, 0);
    // 3 * 2000 = 6000 lines: fewer would mean a lost line, more a line handed out twice.
    EXPECT_EQ(nKeptLines, static_cast<std::size_t>(s_nWriters * s_nEntries));
}

} // namespace
