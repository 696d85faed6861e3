// A reader on another thread asks for structs while the main thread
// initialises the service over 50 files, and again while it initialises it
// anew: every answer is a whole text of a published description, never a
// half-merged one (run under ThreadSanitizer).
#include "support/media_description_test_support.h"

#include <vexo_dava/interfaces/service_intf.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::dava::ant::IService;

TEST(MediaDescriptionThreadsTest, AReaderDuringAFiftyFileInitialisation)
{
    const cFolder oFolder;
    for (int nFile = 0; nFile < 50; ++nFile)
    {
        std::string strStructs;
        for (int nStruct = 0; nStruct < 20; ++nStruct)
        {
            strStructs += Struct("tS" + std::to_string(nFile) + "_" + std::to_string(nStruct),
                                 Element("a", "tUInt16", 0) + Element("b", "tFloat64", 2));
        }
        oFolder.Write("file" + std::to_string(100 + nFile) + ".description", Ddl(strStructs));
    }
    const object_ptr<cMediaDescriptionService> pService = make_object_ptr<cMediaDescriptionService>();
    ASSERT_EQ(Code(SetFiles(*pService, {oFolder.Path() + "/*.description"})), 0);

    std::atomic<bool> bDone{false};
    std::atomic<int> nAnswers{0};
    std::vector<std::string> vecUnexpected;
    std::thread oReader(
        [&]
        {
            // At least a few rounds, however fast the initialisation is.
            while (!bDone.load() || nAnswers.load() < 10)
            {
                for (const char* strName : {"tS0_0", "tS49_19", "tUInt16"})
                {
                    std::string strText;
                    const tResult oResult = Describe(*pService, strName, strText);
                    // No description yet, or not yet merged so far.
                    if (oResult.IsOk() ? strText.find(strName) == std::string::npos
                                       : Code(oResult) != -4 && Code(oResult) != -20)
                    {
                        vecUnexpected.push_back(std::string(strName) + ": " + oResult.GetDescription());
                    }
                    nAnswers.fetch_add(1);
                }
            }
        });
    EXPECT_EQ(Code(pService->SetState(IService::Initialized)), 0);
    EXPECT_EQ(Code(pService->SetState(IService::Deinitialized)), 0);
    EXPECT_EQ(Code(pService->SetState(IService::Initialized)), 0);
    bDone = true;
    oReader.join();
    EXPECT_EQ(vecUnexpected, std::vector<std::string>{});
    std::string strText;
    EXPECT_EQ(Code(Describe(*pService, "tS49_19", strText)), 0);
}

} // namespace
} // namespace media_description_test
