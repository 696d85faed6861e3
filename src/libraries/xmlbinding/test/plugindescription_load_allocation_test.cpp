// A description load whose model build fails to allocate (for each size the
// model build allocates, the load's last allocation of that size): the load
// answers ERR_OPEN_FAILED with the exception's text, and the document and
// root model held before stay.
#include "plugindescription_test_support.h"

#include "counted_failing_allocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

TEST(PlugindescriptionLoadAllocationTest, AFailingAllocationFailsTheLoadAndKeepsTheDocument)
{
    InitXml();
    const cTempDir oDir;
    const std::string strPath = oDir.File("demo.plugindescription");
    std::filesystem::copy_file(PlugindescriptionFile("demo.plugindescription"), strPath);
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);

    // The sizes a model build allocates, and how often a whole load does.
    std::vector<std::size_t> vecBuild;
    {
        const auto pParsed = xsdpd::parsePlugindescription(strPath, ant::g_nBindingReadFlags);
        const vexo_test::cCountAllocations oCount;
        std::make_shared<cPlugindescriptionModel>(pParsed.get());
        vecBuild = oCount.Counts();
    }
    std::vector<std::size_t> vecLoad;
    std::shared_ptr<IModel> pHeldRoot;
    {
        const vexo_test::cCountAllocations oCount;
        ASSERT_EQ(pRepository->LoadModel(strPath, pHeldRoot), ERR_NOERROR);
        vecLoad = oCount.Counts();
    }
    const void* pHeldNow = pHeldRoot->GetData();
    std::size_t nRefused = 0;
    for (std::size_t nSize = 1; nSize < vecBuild.size(); ++nSize)
    {
        if (vecBuild[nSize] == 0 || vecLoad[nSize] < vecBuild[nSize])
        {
            continue;
        }
        SCOPED_TRACE(nSize);
        std::shared_ptr<IModel> pSlot;
        tResult oResult;
        {
            const vexo_test::cFailAllocation oFail(nSize, vecLoad[nSize] - 1);
            oResult = pRepository->LoadModel(strPath, pSlot);
            ASSERT_TRUE(oFail.HasFailed());
        }
        ++nRefused;
        EXPECT_EQ(oResult, ERR_OPEN_FAILED);
        EXPECT_EQ(std::string(oResult.GetDescription()), "std::bad_alloc");
        EXPECT_FALSE(pSlot);
        // The document and root held before are untouched.
        const auto pRoot = std::dynamic_pointer_cast<cPlugindescriptionModel>(pHeldRoot);
        ASSERT_TRUE(pRoot);
        EXPECT_EQ(pRoot->GetData(), pHeldNow);
        EXPECT_EQ(pRoot->GetName(), "demo_decoder");
    }
    EXPECT_GT(nRefused, 0u);
    EXPECT_EQ(pRepository->Reload(), ERR_NOERROR);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
