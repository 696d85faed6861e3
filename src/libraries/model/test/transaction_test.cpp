// Transactions: their history step (the command list), commit, revert at
// the end, the commit check, only-disconnect mode, the refusals of
// BeginTransaction on one thread, and an end that nothing escapes.
#include "command_test_support.h"
#include "validation_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

using command::cModelCommandList;
using command::ICommand;
using command::IModelTransaction;
// Runs transactions of a command manager against a small world of items and checks the history,
// the items, the log and the calls to the creator. BeginTransaction answers a shared pointer, or
// null when it refuses; commands then go through Execute and take effect at once. The transaction
// ends when its last reference is released. Without a successful Commit or VerifyAndCommit before
// that, its commands are taken back. For this reason many tests hold the pointer in an inner block
// and check the outcome after it.
typedef std::shared_ptr<ICommandOptionsModel> tOptions;

// Has to equal the logged line exactly, as the test compares the whole line.
const char* const g_strRefused = "Failed to start transaction because there is already another one ongoing.";

// With the defaults nothing is suppressed, and a test switches off only what it studies.
// BeginTransaction also accepts nullptr in place of options.
tOptions Options(tBool bSuppressValidation = false, tBool bSuppressLinks = false, const std::string& strDomain = "")
{
    auto pOptions = std::make_shared<cCommandOptionsModel>();
    pOptions->SetSuppressvalidation(bSuppressValidation);
    pOptions->SetSuppressreferencegeneration(bSuppressLinks);
    pOptions->SetCommandDomain(strDomain);
    return pOptions;
}

// The history holds commands of various types, so the cast gives null when the entry is not a
// command list. The index has to name an existing entry.
std::shared_ptr<cModelCommandList> Step(tCommandWorld& oWorld, tUInt nIndex)
{
    return std::dynamic_pointer_cast<cModelCommandList>(oWorld.pManager->GetDoneCommands()->Get(nIndex));
}

TEST(Transaction, CommittedWithoutCommandsLeavesAnEmptyStep)
{
    tCommandWorld oWorld;
    {
        // The three flags are, in this order, only-disconnect, no-wait and reuse.
        auto pTransaction = oWorld.pManager->BeginTransaction(nullptr, false, false, false);
        ASSERT_TRUE(pTransaction);
        EXPECT_EQ(std::dynamic_pointer_cast<command::cModelTransaction>(pTransaction)->GetThreadId(),
                  std::this_thread::get_id());
        EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{2048}));
        EXPECT_EQ(pTransaction->Commit(), ERR_NOERROR);
    }
    EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{2048, 4096}));
    // Even a transaction that executed nothing takes up one entry in the history once it is
    // committed.
    ASSERT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 1u);
    const auto pStep = Step(oWorld, 0);
    ASSERT_TRUE(pStep);
    // Searching backwards from position 0 can match only at the beginning, so this tests for a
    // prefix.
    EXPECT_EQ(pStep->GetName().rfind("CommandList", 0), 0u);
    EXPECT_EQ(pStep->GetName().size(), std::string("CommandList").size() + 36);
    EXPECT_EQ(pStep->GetObjectName(), pStep->GetName());
    // The transaction was begun without options, so no domain was given for the step.
    EXPECT_EQ(pStep->GetCommandDomain(), "UNKNOWN");
    EXPECT_EQ(pStep->GetDescription(), "Command List: []");
    EXPECT_EQ(pStep->GetData(), nullptr);
    // A second list gets a different name, so the part after the prefix tells the steps apart.
    EXPECT_NE(cModelCommandList(oWorld.pManager.get()).GetName(), pStep->GetName());
}

TEST(Transaction, TwoCommandsFormOneStepThatUndoTakesBackAsAWhole)
{
    tCommandWorld oWorld;
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(false, false, "PROJECT_CONFIG"), false, false, false);
        EXPECT_EQ(pTransaction->Execute(oWorld.Add("x")), ERR_NOERROR);
        EXPECT_EQ(pTransaction->Execute(oWorld.Rename("a", "y")), ERR_NOERROR);
        pTransaction->Commit();
    }
    // Adding appends and renaming keeps the place: a, b becomes a, b, x and then y, b, x.
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"y", "b", "x"}));
    ASSERT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 1u);
    const auto pStep = Step(oWorld, 0);
    // Each command's description is followed by a comma and a space, the last one too, which
    // explains the ending before the bracket.
    EXPECT_EQ(pStep->GetDescription(), "Command List: [Add item x, Rename a to y, ]");
    EXPECT_EQ(pStep->GetCommandDomain(), "PROJECT_CONFIG");
    pStep->SetCommandDomain("SESSION_CONFIG");
    // The domain set on the step is passed on to the commands inside it.
    EXPECT_EQ(pStep->GetCommands()[1]->GetCommandDomain(), "SESSION_CONFIG");

    // The argument counts steps of the history, not commands, so 1 takes back both the rename and
    // the addition.
    EXPECT_EQ(oWorld.pManager->Undo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(oWorld.pManager->Redo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"y", "b", "x"}));
}

TEST(Transaction, ReleasedWithoutCommitItIsReverted)
{
    tCommandWorld oWorld;
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        pTransaction->Execute(oWorld.Add("x"));
        // The item is visible before any commit; committing only decides whether it stays.
        EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x"}));
    }
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(oWorld.Done().empty());
    // The reverted step is not lost: it waits among the redo commands, and Redo applies it again.
    ASSERT_EQ(oWorld.pManager->GetRedoCommands()->Count(), 1u);
    EXPECT_EQ(oWorld.pManager->Redo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x"}));
}

TEST(Transaction, AFailingCommandLeavesTheEarlierOnesApplied)
{
    tCommandWorld oWorld;
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        pTransaction->Execute(oWorld.Add("x"));
        // The path "gone" leads to no model in the tree, so the command fails without changing
        // anything.
        const auto pMissing = std::make_shared<cAddItemCommand>(oWorld.pRepository, ant::cModelPath("gone"), "y");
        EXPECT_EQ(pTransaction->Execute(pMissing), ERR_NOT_FOUND);
        EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x"}));
        EXPECT_EQ(pTransaction->Execute(oWorld.Add("z")), ERR_NOERROR);
        pTransaction->Commit();
    }
    // Three commands were executed, but the failed one is not kept, so the step counts x and z
    // only.
    EXPECT_EQ(Step(oWorld, 0)->CountCommands(), 2u);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x", "z"}));
}

TEST(Transaction, VerifyAndCommitRefusesNewBlockingIssues)
{
    struct tCase
    {
        std::string strItem;
        tBool bSuppressValidation;
        tInt32 nExpected;
    };
    // Suppressing validation lets "bad" through but not "fatal", which is refused in both
    // settings.
    const std::vector<tCase> vecCases = {{"ok", false, 0},   {"bad", false, -40}, {"bad", true, 0},
                                         {"fatal", true, -40}, {"fatal", false, -40}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strItem + (sCase.bSuppressValidation ? " suppressed" : ""));
        // A fresh world for each case keeps items and issues of one case out of the next.
        tCommandWorld oWorld;
        const auto pProtocol = std::make_shared<cValidationProtocolModel>();
        {
            auto pTransaction = oWorld.pManager->BeginTransaction(Options(sCase.bSuppressValidation), false, false, false);
            pTransaction->Execute(oWorld.Add(sCase.strItem));
            const tResult oResult = pTransaction->VerifyAndCommit(*pProtocol);
            EXPECT_EQ(oResult.GetErrorCode().value, sCase.nExpected);
            // A refusal has an empty description; its reason is found in the protocol.
            EXPECT_STREQ(oResult.GetDescription(), sCase.nExpected == 0 ? "No error occurred" : "");
        }
        // A refused transaction is reverted at its end; the protocol keeps
        // the new issues for the caller.
        EXPECT_EQ(oWorld.Items(), sCase.nExpected == 0 ? (std::vector<std::string>{"a", "b", sCase.strItem})
                                                       : (std::vector<std::string>{"a", "b"}));
        // Suppression changes the verdict and not the record: "bad" with suppressed validation is
        // committed, yet its issue is still counted here.
        EXPECT_EQ(pProtocol->GetValidationElements()->Count(), sCase.strItem == "ok" ? 0u : 1u);
    }
}

TEST(Transaction, IssuesKnownBeforeNeverBlockAndDuplicatesGo)
{
    tCommandWorld oWorld({"a", "bad"});
    oWorld.pRefusing->m_setNames.insert("worse");
    // Each refused model now reports its issue twice, which gives the removal of duplicates
    // something to do.
    oWorld.pRefusing->m_nIssuesPerModel = 2;
    // Fills the manager's own protocol with the issues that count as known. It has to run before
    // the transaction, or those of "bad" would be new ones.
    ASSERT_EQ(oWorld.pManager->GlobalModelVerification(), ERR_NOERROR);
    ASSERT_EQ(oWorld.pValidation->GetValidationProtocol()->GetValidationElements()->Count(), 2u);
    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        pTransaction->Execute(oWorld.Add("worse"));
        EXPECT_EQ(pTransaction->VerifyAndCommit(*pProtocol), ERR_INVALID_STATE);
    }
    // Only the new issue is left, once.
    EXPECT_EQ(Issues(*pProtocol), (std::vector<std::string>{"NAME_REFUSED o/items/worse|NAME_REFUSED"}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "bad"}));

    const auto pSecond = std::make_shared<cValidationProtocolModel>();
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        pTransaction->Execute(oWorld.Add("c"));
        // The issues of "bad" still exist, but the transaction did not bring them in, so it may
        // commit.
        EXPECT_EQ(pTransaction->VerifyAndCommit(*pSecond), ERR_NOERROR);
    }
    EXPECT_TRUE(Issues(*pSecond).empty());
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "bad", "c"}));
}

/// Refuses every item whose name begins with "dup", each with its own
/// finding but all with the same code and text.
class cSameTextValidator final : public validation::cValidator
{
public:
    // Limits the validator to items, so the owner and the item list are not checked.
    tBool Support(const IModel& oModel) override { return dynamic_cast<const ITestItemModel*>(&oModel) != nullptr; }
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override
    {
        if (oModel.GetObjectName().rfind("dup", 0) == 0)
        {
            // The unique name is built from the code and the model, so two findings differ in it
            // although their code and text are equal.
            oProtocol.Reject(validation::cValidationUtils::CreateUniqueName("NAME_NOT_UNIQUE", &oModel),
                             IValidationElementModel::REJECT_Error, "NAME_NOT_UNIQUE",
                             "The name 'dup' is not unique.");
        }
        // The finding is reported through the protocol; the result says only that the check itself
        // ran.
        return ERR_NOERROR;
    }
    std::string GetName() override { return "SameTextValidator"; }
};

TEST(Transaction, ANewBlockingIssueWithTheTextOfAKnownOneIsRefused)
{
    // The new finding comes first in the protocol, the known one after it.
    tCommandWorld oWorld({"a", "dupB"});
    oWorld.pValidation->Add(std::make_shared<cSameTextValidator>());
    ASSERT_EQ(oWorld.pManager->GlobalModelVerification(), ERR_NOERROR);
    ASSERT_EQ(oWorld.pValidation->GetValidationProtocol()->GetValidationElements()->Count(), 1u);
    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        // The renamed item keeps its place before dupB, which puts its finding first. Were known
        // issues recognised by code and text alone, the new finding would pass as known and the
        // commit would go through.
        pTransaction->Execute(oWorld.Rename("a", "dupA"));
        EXPECT_EQ(pTransaction->VerifyAndCommit(*pProtocol), ERR_INVALID_STATE);
    }
    // The known finding for dupB has been dropped, so only the one for dupA remains.
    EXPECT_EQ(Issues(*pProtocol).size(), 1u);
    for (const std::string& strIssue : Issues(*pProtocol))
    {
        EXPECT_NE(strIssue.find("dupA"), std::string::npos) << strIssue;
    }
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "dupB"}));
}

TEST(Transaction, SuppressedReferenceGenerationVerifiesWithoutLinking)
{
    for (tBool bSuppress : {false, true})
    {
        SCOPED_TRACE(bSuppress);
        tCommandWorld oWorld;
        {
            auto pTransaction = oWorld.pManager->BeginTransaction(Options(false, bSuppress), false, false, false);
            pTransaction->Execute(oWorld.Add("x"));
            // Cleared after the command, so only links made by the verification itself are
            // counted.
            oWorld.pCreator->m_pLog->clear();
            const auto pProtocol = std::make_shared<cValidationProtocolModel>();
            EXPECT_EQ(pTransaction->VerifyAndCommit(*pProtocol), ERR_NOERROR);
            // Three entries stand for the items a, b and x, each linked once.
            EXPECT_EQ(oWorld.pCreator->m_pLog->size(), bSuppress ? 0u : 3u);
        }
        // A verified transaction neither links nor validates at its end.
        EXPECT_EQ(oWorld.pCreator->m_pLog->size(), bSuppress ? 0u : 3u);
    }
}

TEST(Transaction, OnlyDisconnectRunsNoCommandsAndRevertsNothing)
{
    tCommandWorld oWorld;
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        pTransaction->Execute(oWorld.Add("x"));
        pTransaction->Commit();
    }
    // Kept to compare the root by identity afterwards: a reload would give another object even if
    // its contents were equal.
    const std::shared_ptr<IModel> pRoot = oWorld.pRepository->GetModel();
    oWorld.pCreator->m_pLog->clear();
    {
        // The first flag is set, which makes this an only-disconnect transaction; it refuses
        // Execute and Revert alike with ERR_INVALID_STATE.
        auto pTransaction = oWorld.pManager->BeginTransaction(nullptr, true, false, false);
        const auto pRename = oWorld.Rename("a", "z");
        const tResult oExecute = pTransaction->Execute(pRename);
        EXPECT_EQ(oExecute, ERR_INVALID_STATE);
        EXPECT_EQ(Text(oExecute), "The IModelTransaction is started with OnlyDisconnect so no commands supported");
        const tResult oRevert = pTransaction->Revert();
        EXPECT_EQ(oRevert, ERR_INVALID_STATE);
        EXPECT_EQ(Text(oRevert), "The IModelTransaction is started with OnlyDisconnect so it has nothing to revert");
    }
    // Nothing reloaded, moved or renamed; the end still linked.
    EXPECT_EQ(oWorld.pRepository->GetModel(), pRoot);
    // The one step comes from the first transaction; the only-disconnect one adds no entry to
    // either list.
    EXPECT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 1u);
    EXPECT_EQ(oWorld.pManager->GetRedoCommands()->Count(), 0u);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(*oWorld.pCreator->m_pLog, (std::vector<std::string>{"Link a", "Link b", "Link x"}));
}

TEST(Transaction, BeginTransactionOnTheThreadThatHoldsOne)
{
    tCommandWorld oWorld;
    cLogCapture oLog;
    auto pOpen = oWorld.pManager->BeginTransaction(Options(), false, false, false);
    ASSERT_TRUE(pOpen);
    struct tCase
    {
        tBool bNoWait;
        tBool bReuse;
        tBool bShared;
    };
    // With reuse and no-wait the owner gets its transaction back; otherwise
    // it is refused, also when it would wait for itself.
    for (const tCase& sCase : std::vector<tCase>{{true, true, true}, {true, false, false}, {false, false, false},
                                                 {false, true, false}})
    {
        SCOPED_TRACE(std::to_string(sCase.bNoWait) + std::to_string(sCase.bReuse));
        const std::size_t nLines = oLog.At(vexo_util::log::Error).size();
        const auto pAsked = oWorld.pManager->BeginTransaction(nullptr, true, sCase.bNoWait, sCase.bReuse);
        EXPECT_EQ(pAsked, sCase.bShared ? pOpen : nullptr);
        // A refusal adds exactly one error line, while handing back the open transaction adds
        // none.
        EXPECT_EQ(oLog.At(vexo_util::log::Error).size(), nLines + (sCase.bShared ? 0 : 1));
    }
    EXPECT_EQ(oLog.At(vexo_util::log::Error).back(), g_strRefused);
    // Undo and ClearModel are refused as well while a transaction is open, even on the thread that
    // owns it.
    EXPECT_EQ(oWorld.pManager->Undo(1), ERR_INVALID_STATE);
    EXPECT_EQ(oWorld.pManager->ClearModel(), ERR_INVALID_STATE);
    // Idle keeps its command for later.
    auto pWaiting = std::make_shared<cScriptedCommand>("waiting");
    oWorld.pManager->AddWaitingCommand(pWaiting, nullptr);
    oWorld.pManager->Idle();
    EXPECT_EQ(pWaiting->m_nExecutes, 0);
    pOpen->Commit();
    // This pointer lives in no inner block, so it is released by hand; the next Idle then finds no
    // open transaction and runs the waiting command once.
    pOpen.reset();
    oWorld.pManager->Idle();
    EXPECT_EQ(pWaiting->m_nExecutes, 1);
}

TEST(Transaction, NothingThrownAtTheEndEscapesAndTheLockIsReleased)
{
    tCommandWorld oWorld;
    cLogCapture oLog;
    oWorld.pSink->m_bThrow = true;
    oWorld.pCreator->m_fnSupport = [](IModel& oModel) -> tBool
    {
        // Only items make the creator throw. The exception is a std::runtime_error and not a
        // tResult, so the end has to cope with foreign exception types too.
        if (dynamic_cast<ITestItemModel*>(&oModel) != nullptr)
        {
            throw std::runtime_error("creator broke");
        }
        return false;
    };
    oWorld.pRefusing->m_setNames.insert("a");
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        ASSERT_TRUE(pTransaction);
        // There is no commit, so closing the block makes the end revert, link and notify. An
        // exception that left the release of the last shared pointer would terminate the whole
        // test program.
        pTransaction->Execute(oWorld.Add("x"));
    }
    // The end reverted, failed to link and told a sink that threw: all
    // logged, and the next transaction begins without waiting.
    EXPECT_GE(oLog.At(vexo_util::log::Error).size(), 2u);
    // The revert was completed in spite of the failures around it.
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    // Asked with no-wait, so a lock that was still held would show as a null pointer here instead
    // of blocking the test.
    auto pNext = oWorld.pManager->BeginTransaction(nullptr, true, true, false);
    EXPECT_TRUE(pNext);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
