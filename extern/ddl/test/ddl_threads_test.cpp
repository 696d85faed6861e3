// What the library shares between threads: the last DDL error and the
// first filling of a set of defaults.
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Runs threads against state they share and judges the results after joining them. A cStartLine
// releases them together to make overlapping calls likely, and its count must equal the number of
// threads or they wait forever. Workers write to their own slot of a vector sized beforehand,
// which needs no lock. In the first test the threads store errors and read them back; in the
// second they race to fill a fresh set of defaults.
TEST(DDLErrorThreadsTest, StoresAndReadsFromEightThreads)
{
    constexpr int nThreads = 8;
    constexpr int nRounds = 2000;
    cStartLine oStart(nThreads);
    std::vector<std::string> vecProblems(nThreads);
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // The thread number is captured by value because the loop changes it; the rest is captured
        // by reference and lives until the joins.
        vecThreads.emplace_back(
            [&, nThread]
            {
                oStart.ArriveAndWait();
                for (int nRound = 0; nRound < nRounds; ++nRound)
                {
                    // Long enough to live on the heap, so a freed text shows.
                    const cString strText = cString::Format(
                        "Error reading description: thread %d round %d of a text longer than the inline buffer",
                        nThread, nRound);
                    // Codes alternate by 2 and empty texts come by 3, so six rounds cover all four
                    // pairings of code and text.
                    cDDLError::SetLastDDLError(nRound % 2 == 0 ? tResult(ERR_UNKNOWN_FORMAT) : tResult(ERR_FAILED),
                                               nRound % 3 == 0 ? cString() : strText);
                    const std::string strRead = cDDLError::GetLastDDLErrorDescription();
                    const tInt32 nCode = Code(cDDLError::GetLastDDLErrorCode());
                    // Another thread may have stored in between, so any thread's text or an empty
                    // one is accepted. For the same reason text and code are not checked against
                    // each other.
                    if (strRead.rfind("Error reading description: thread ", 0) != 0 && !strRead.empty())
                    {
                        vecProblems[nThread] = "text: " + strRead;
                    }
                    if (nCode != -36 && nCode != -38)
                    {
                        vecProblems[nThread] = "code: " + std::to_string(nCode);
                    }
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        EXPECT_EQ(vecProblems[nThread], "") << "thread " << nThread;
    }
}

TEST(DDLDefaultThreadsTest, TwoFirstCallsSeeTwelveUniqueDataTypes)
{
    for (const tBool bSorted : {false, true})
    {
        SCOPED_TRACE(bSorted);
        // A new object for each pass, so that its first filling happens inside the threads.
        cDDLDefault oDefaults(2.0, bSorted);
        cStartLine oStart(2);
        std::vector<std::vector<std::string>> vecSeen(2);
        std::vector<std::thread> vecThreads;
        for (int nThread = 0; nThread < 2; ++nThread)
        {
            vecThreads.emplace_back(
                [&, nThread]
                {
                    oStart.ArriveAndWait();
                    vecSeen[nThread] = NamesOf(oDefaults.GetDefaultDTs());
                });
        }
        for (std::thread& oThread : vecThreads)
        {
            oThread.join();
        }
        for (const std::vector<std::string>& vecNames : vecSeen)
        {
            EXPECT_EQ(vecNames.size(), 12u);
            // A double filling would show as more than 12 names or as repeated ones.
            EXPECT_EQ(std::set<std::string>(vecNames.begin(), vecNames.end()).size(), 12u);
            EXPECT_EQ(vecNames, vecSeen[0]);
        }
        EXPECT_EQ(oDefaults.GetDefaultEnums().size(), 1u);
    }
}

} // namespace
} // namespace vexo_ddl_test
