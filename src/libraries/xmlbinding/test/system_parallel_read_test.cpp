// Any number of threads read and write system files at once, each with its
// own repository: no per-call set-up of the XML library, nothing shared.
#include "system_test_support.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

TEST(SystemParallelReadTest, ThreadsLoadSaveAndParseAtOnce)
{
    InitXml();
    const std::string strDemo = ReadFile(VEXO_DEMO_SYSTEM_FILE);
    ASSERT_FALSE(strDemo.empty());
    cTempDir oDir;
    constexpr int nThreads = 8;
    constexpr int nRounds = 20;
    std::atomic<int> nMismatches{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]()
            {
                const std::string strTarget =
                    oDir.File("saved_" + std::to_string(nThread) + ".vexosystem");
                for (int nRound = 0; nRound < nRounds; ++nRound)
                {
                    auto pRepository = std::make_shared<cSystemModelRepository>();
                    if (pRepository->Load(VEXO_DEMO_SYSTEM_FILE, false).IsFailed() ||
                        pRepository->Save(strTarget).IsFailed() || ReadFile(strTarget) != strDemo)
                    {
                        ++nMismatches;
                    }
                    if (WriteText(*ParseText(strDemo)) != strDemo)
                    {
                        ++nMismatches;
                    }
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nMismatches.load(), 0);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
