// The multi-file plug-in description repository as far as it is built: which
// files it accepts, and the refusal to read a description.
#include "system_test_support.h"

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <memory>
#include <fstream>
#include <string>

using namespace vexo::model;
using vexo::model::test::cTempDir;
using vexo::model::test::WriteFile;

namespace
{

typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tDescriptions;

} // namespace

TEST(PlugindescriptionRepositoryTest, AcceptsDescriptionsAndPluginsBesideOne)
{
    cTempDir oDir;
    WriteFile(oDir.File("a.plugindescription"), "<plugindescription/>");
    WriteFile(oDir.File("a.vexoplugin"), "");
    WriteFile(oDir.File("b.vexoplugin"), "");
    tDescriptions oDescriptions;
    struct tCase
    {
        std::string strFile;
        bool bSupported;
    };
    const tCase aCases[] = {{oDir.File("x.vexoplugindescription"), true},
                            {oDir.File("x.plugindescription"), true},
                            {oDir.File("a.vexoplugin"), true},
                            {oDir.File("b.vexoplugin"), false},
                            {oDir.File("a.description"), false},
                            {oDir.File("a.PLUGINDESCRIPTION"), false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strFile);
        EXPECT_EQ(oDescriptions.IsFileSupported(oCase.strFile.c_str()), oCase.bSupported);
    }
    EXPECT_EQ(oDescriptions.GetFileExtension(), "plugindescription");
    EXPECT_EQ(oDescriptions.GetUrl(), "");
    EXPECT_TRUE(std::dynamic_pointer_cast<IPlugindescriptionlistModel>(oDescriptions.GetModel()));
}

TEST(PlugindescriptionRepositoryTest, AddFileRefusesToReadAndNamesTheFile)
{
    cTempDir oDir;
    const std::string strFile = oDir.File("a.plugindescription");
    WriteFile(strFile, "<plugindescription><file_version><major>1</major><minor>0</minor></file_version>"
                       "</plugindescription>");
    WriteFile(oDir.File("c.txt"), "");
    auto pDescriptions = std::make_shared<tDescriptions>();
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    pDescriptions->SetValidationProtocol(pProtocol);
    EXPECT_EQ(pDescriptions->GetValidationProtocol(), pProtocol);

    const tResult oRefused = pDescriptions->AddFile(strFile.c_str());
    EXPECT_EQ(oRefused, ERR_NOT_IMPL);
    EXPECT_NE(std::string(oRefused.GetDescription())
                  .find("Loading plug-in descriptions is not implemented: " + strFile),
              std::string::npos)
        << oRefused.GetDescription();
    EXPECT_EQ(pDescriptions->CountRepository(), 0u);

    EXPECT_EQ(pDescriptions->AddFile(oDir.File("gone.plugindescription").c_str()), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(pDescriptions->AddFile(oDir.File("c.txt").c_str()), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pDescriptions->Clear(), ERR_NOERROR);
}

TEST(PlugindescriptionRepositoryTest, OneDescriptionRepositoryReadsNothing)
{
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    EXPECT_EQ(pRepository->Clear(), ERR_NOERROR);
    auto pModel = std::dynamic_pointer_cast<IPlugindescriptionModel>(pRepository->GetModel());
    ASSERT_TRUE(pModel);
    EXPECT_EQ(pModel->GetName(), "");
    std::ofstream oStream;
    EXPECT_EQ(pRepository->SaveModel(oStream), ERR_NOT_IMPL);
}
