// A description load whose model build fails to allocate (for each size the
// model build allocates, the load's last allocation of that size), with
// std::bad_alloc and with an exception of no standard type: the load answers
// ERR_OPEN_FAILED with the exception's text ("unknown exception" for the
// latter), and the document and root model held before stay. A file that
// grows past the cap after its size was checked is cut at the cap.
#include "plugindescription_test_support.h"

#include "counted_failing_allocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

/// Fails each model build allocation in turn with the given kind of exception.
void ExpectEveryFailingBuildAllocationRefused(bool bStandard, const std::string& strText)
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
            const vexo_test::cFailAllocation oFail(nSize, vecLoad[nSize] - 1, bStandard);
            oResult = pRepository->LoadModel(strPath, pSlot);
            ASSERT_TRUE(oFail.HasFailed());
        }
        ++nRefused;
        EXPECT_EQ(oResult, ERR_OPEN_FAILED);
        EXPECT_EQ(std::string(oResult.GetDescription()), strText);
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

TEST(PlugindescriptionLoadAllocationTest, AFailingAllocationFailsTheLoadAndKeepsTheDocument)
{
    ExpectEveryFailingBuildAllocationRefused(true, "std::bad_alloc");
}

TEST(PlugindescriptionLoadAllocationTest, AnExceptionOfNoStandardTypeIsAnUnknownException)
{
    ExpectEveryFailingBuildAllocationRefused(false, "unknown exception");
}

TEST(PlugindescriptionLoadAllocationTest, AFileGrowingPastTheCapWhileReadIsCutThere)
{
    InitXml();
    const cTempDir oDir;
    const std::string strPath = oDir.File("demo.plugindescription");
    std::filesystem::copy_file(PlugindescriptionFile("demo.plugindescription"), strPath);
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    const std::shared_ptr<IModel> pHeldRoot = pRepository->GetModel();
    const void* pHeldNow = pHeldRoot->GetData();

    // Blanks after the root keep the document well-formed up to the cap; the
    // last line break is the line the read reaches.
    const std::string strDemo = ReadFile(strPath);
    const std::string strGrowth =
        "\n" + std::string(cPlugindescriptionModelRepository::GetMaximumFileSize(), ' ');
    const std::size_t nLine =
        static_cast<std::size_t>(std::count(strDemo.begin(), strDemo.end(), '\n')) + 2;
    // The read buffer is the first large allocation after the size check:
    // the file grows between the check and the read.
    tResult oResult;
    {
        const vexo_test::cRunAtLargeAllocation oGrow(
            64 * 1024,
            [&]()
            {
                std::ofstream oFile(strPath, std::ios::binary | std::ios::app);
                oFile << strGrowth;
            });
        oResult = pRepository->Reload();
        EXPECT_TRUE(oGrow.HasRun());
    }
    EXPECT_GT(std::filesystem::file_size(strPath),
              cPlugindescriptionModelRepository::GetMaximumFileSize());
    EXPECT_EQ(oResult, ERR_OPEN_FAILED);
    // Reload adds its place to the text.
    const std::string strCut =
        strPath + ": a plug-in description may have at most 67108864 bytes (cut at line " +
        std::to_string(nLine) + ")";
    EXPECT_EQ(std::string(oResult.GetDescription()).rfind(strCut, 0), 0u)
        << oResult.GetDescription();
    EXPECT_EQ(pRepository->GetModel(), pHeldRoot);
    EXPECT_EQ(pHeldRoot->GetData(), pHeldNow);
    EXPECT_EQ(std::dynamic_pointer_cast<cPlugindescriptionModel>(pHeldRoot)->GetName(),
              "demo_decoder");
}

TEST(PlugindescriptionLoadAllocationTest, AFileGrowingPastTheCapWhileItsVersionIsReadIsCutThere)
{
    InitXml();
    const cTempDir oDir;
    const std::string strPath = oDir.File("unversioned.plugindescription");
    // Without a file version the version read gives way to the binding's
    // read, which names the file and line.
    std::string strText = ReadFile(PlugindescriptionFile("demo.plugindescription"));
    const std::size_t nFrom = strText.find("  <file_version>");
    const std::size_t nTo = strText.find("</file_version>\n");
    ASSERT_NE(nFrom, std::string::npos);
    ASSERT_NE(nTo, std::string::npos);
    strText.erase(nFrom, nTo + std::string("</file_version>\n").size() - nFrom);
    WriteFile(strPath, strText);
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    const tResult oUnchanged = pRepository->Load(strPath, false);
    EXPECT_EQ(oUnchanged, ERR_OPEN_FAILED);
    EXPECT_NE(std::string(oUnchanged.GetDescription())
                  .find("expected element 'vexo/xsd/plugindescription#file_version'"),
              std::string::npos)
        << oUnchanged.GetDescription();

    const std::string strGrowth =
        "\n" + std::string(cPlugindescriptionModelRepository::GetMaximumFileSize(), ' ');
    const std::size_t nLine =
        static_cast<std::size_t>(std::count(strText.begin(), strText.end(), '\n')) + 2;
    tResult oResult;
    {
        // Grows at the first large allocation after the size check: in the
        // version read or at the binding's read buffer, before that read.
        const vexo_test::cRunAtLargeAllocation oGrow(
            64 * 1024,
            [&]()
            {
                std::ofstream oFile(strPath, std::ios::binary | std::ios::app);
                oFile << strGrowth;
            });
        oResult = pRepository->Load(strPath, false);
        EXPECT_TRUE(oGrow.HasRun());
    }
    EXPECT_EQ(oResult, ERR_OPEN_FAILED);
    const std::string strCut = strPath +
                               ": a plug-in description may have at most 67108864 bytes (cut at "
                               "line " +
                               std::to_string(nLine) + ")";
    EXPECT_EQ(std::string(oResult.GetDescription()).rfind(strCut, 0), 0u)
        << oResult.GetDescription();
    EXPECT_FALSE(pRepository->GetModel());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
