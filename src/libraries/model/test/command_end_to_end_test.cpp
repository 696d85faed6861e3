// End to end over two files on disk: a verified transaction of two commands
// in both, undone and redone by reloading and replaying, saved, and a
// transaction that validation refuses, reverted at its end.
#include "command_test_support.h"
#include "validation_test_support.h"

#include <gtest/gtest.h>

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

TEST(CommandEndToEnd, VerifiedStepsUndoRedoAndARefusedStep)
{
    tCommandWorld oWorld({"a", "b"});
    // A second file in the same configuration.
    const std::string strSecondFile = oWorld.oDirectory.File("second.vexotest");
    WriteTextFile(strSecondFile, OwnerDocumentText("p", ItemsText({"m", "n"})));
    auto pSecond = std::make_shared<cTestOwnerRepository>();
    ASSERT_EQ(pSecond->Load(strSecondFile, false), ERR_NOERROR);
    oWorld.pValidation->AddRepository(pSecond);
    oWorld.pReferences->AddRepository(pSecond, {oWorld.pCreator}, {});
    oWorld.pManager->GetRepositories().push_back(pSecond);
    validation::cValidationUtils::s_pValidationManager = oWorld.pValidation;
    const auto SecondItems = [&]() { return Names(*std::dynamic_pointer_cast<ITestOwnerModel>(pSecond->GetModel())->GetItems()); };
    const std::string strFirstText = ReadTextFile(oWorld.strFile);

    // One step of two commands, verified and committed.
    oWorld.pSink->Reset();
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(nullptr, false, false, false);
        ASSERT_TRUE(pTransaction);
        ASSERT_EQ(pTransaction->Execute(oWorld.Add("camera")), ERR_NOERROR);
        std::shared_ptr<ITestItemModel> pN;
        ASSERT_TRUE(ant::cModelUtil::Find<ITestItemModel>(
            *std::dynamic_pointer_cast<ITestOwnerModel>(pSecond->GetModel())->GetItems(), pN, "n"));
        ASSERT_EQ(pTransaction->Execute(std::make_shared<cRenameItemCommand>(*pN, "lidar")), ERR_NOERROR);
        const auto pProtocol = std::make_shared<cValidationProtocolModel>();
        EXPECT_EQ(pTransaction->VerifyAndCommit(*pProtocol), ERR_NOERROR);
        EXPECT_EQ(pProtocol->GetValidationElements()->Count(), 0u);
    }
    EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{2048, 4096}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "camera"}));
    EXPECT_EQ(SecondItems(), (std::vector<std::string>{"m", "lidar"}));
    ASSERT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 1u);

    // Undo takes both back from the files; redo applies both again.
    ASSERT_EQ(oWorld.pManager->Undo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SecondItems(), (std::vector<std::string>{"m", "n"}));
    EXPECT_EQ(ReadTextFile(oWorld.strFile), strFirstText);
    ASSERT_EQ(oWorld.pManager->Redo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "camera"}));
    EXPECT_EQ(SecondItems(), (std::vector<std::string>{"m", "lidar"}));

    // Validation refuses the next step: it is reverted when it ends, the
    // caller's protocol names the issue, and the refused item had a
    // protocol of its own while it existed.
    const auto pRefused = std::make_shared<cValidationProtocolModel>();
    std::weak_ptr<IValidationProtocolModel> pItemProtocol;
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(nullptr, false, false, false);
        ASSERT_EQ(pTransaction->Execute(oWorld.Add("bad")), ERR_NOERROR);
        EXPECT_EQ(pTransaction->VerifyAndCommit(*pRefused), ERR_INVALID_STATE);
        const auto pBad = std::dynamic_pointer_cast<validation::IValidateableModel>(oWorld.Item("bad"));
        ASSERT_TRUE(pBad);
        const auto pOwn = pBad->GetValidationProtocol();
        ASSERT_TRUE(pOwn);
        EXPECT_EQ(pOwn->GetName(), "o_items_bad_validationProtocol");
        EXPECT_EQ(Issues(*pOwn), (std::vector<std::string>{"NAME_REFUSED o/items/bad|NAME_REFUSED"}));
        pItemProtocol = pOwn;
    }
    EXPECT_EQ(Issues(*pRefused), (std::vector<std::string>{"NAME_REFUSED o/items/bad|NAME_REFUSED"}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "camera"}));
    EXPECT_EQ(SecondItems(), (std::vector<std::string>{"m", "lidar"}));
    EXPECT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 1u);
    EXPECT_EQ(oWorld.pManager->GetRedoCommands()->Count(), 1u);
    // The end's replay validated again: no protocol of the gone item is kept.
    EXPECT_TRUE(pItemProtocol.expired());

    // Saved, the second file holds the renamed item.
    ASSERT_EQ(pSecond->Save(""), ERR_NOERROR);
    EXPECT_NE(ReadTextFile(strSecondFile).find("<item name=\"lidar\"/>"), std::string::npos);
    validation::cValidationUtils::s_pValidationManager.reset();
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
