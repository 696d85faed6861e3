// Commands, the history lists and the command manager: running commands,
// undo and redo by reload and replay, their events, clearing, waiting
// commands and trial runs.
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

using command::cCommandManager;
using command::ICommand;
using command::ICommandManagerEvent;
typedef std::shared_ptr<ICommandOptionsModel> tOptions;

// The exact event order of one undo. A redo sends the same four codes in the middle and differs in
// the first and last. An undo whose replay fails stops before the last code.
const std::vector<tInt32> g_vecUndoEvents = {8, 2048, 128, 256, 4096, 16};
const std::vector<tInt32> g_vecRedoEvents = {32, 2048, 128, 256, 4096, 64};

// Options that carry just a domain. ExecuteCommand puts it on the command before the preparations
// run.
tOptions Options(const std::string& strDomain = "")
{
    auto pOptions = std::make_shared<cCommandOptionsModel>();
    pOptions->SetCommandDomain(strDomain);
    return pOptions;
}

/// Runs and records the scripted commands of these names.
std::vector<std::shared_ptr<cScriptedCommand>> Record(cCommandManager& oManager, const std::vector<std::string>& vecNames)
{
    std::vector<std::shared_ptr<cScriptedCommand>> vecCommands;
    for (const std::string& strName : vecNames)
    {
        auto pCommand = std::make_shared<cScriptedCommand>(strName);
        tOptions pOptions = Options();
        // The last argument asks for recording. A command that failed here would be missing from
        // the history, and the expected lists of the calling test would no longer fit.
        EXPECT_EQ(oManager.ExecuteCommand(pCommand, pOptions, true), ERR_NOERROR);
        // The caller gets the same objects that the manager recorded, so a test can read their
        // redo counts or change their redo result afterwards.
        vecCommands.push_back(pCommand);
    }
    return vecCommands;
}

/// A command made from an element, for the constructors' refusals.
class cPathCommand final : public command::cModelCommand
{
public:
    using command::cModelCommand::cModelCommand;
    // These overrides just make the class concrete. Its uses in this file expect the inherited
    // constructor to throw.
    tResult Redo() override { return ERR_NOERROR; }
    std::string GetName() override { return "Path"; }
    std::string GetDescription() override { return "Path command"; }
};

// A multi command that counts its runs, to show that handing itself to a transaction executes it.
class cCountingMultiCommand final : public command::cMultiModelCommand
{
public:
    tResult Redo() override { return ++m_nRedos, ERR_NOERROR; }
    std::string GetName() override { return "Multi"; }
    std::string GetDescription() override { return "Multi command"; }
    tInt m_nRedos = 0;
};

// A model command finds its element by path at the time it runs. That lets it work again after a
// reload has replaced the model objects, but it also ties it to the name the element had when the
// command was made.
TEST(ModelCommand, KeepsThePathAndRepositoryOfItsElement)
{
    tCommandWorld oWorld;
    const auto pRename = oWorld.Rename("a", "z");
    EXPECT_EQ(pRename->GetObjectPath().ToString(), "o/items/a");
    EXPECT_EQ(pRename->GetModelRepository().lock(), oWorld.pRepository);
    EXPECT_EQ(pRename->GetObject(), std::shared_ptr<IModel>(oWorld.Item("a")));
    EXPECT_EQ(pRename->GetObject(ant::cModelPath("o/items/b")), std::shared_ptr<IModel>(oWorld.Item("b")));
    EXPECT_EQ(pRename->GetObjectName(), "RenameItem");
    EXPECT_NE(pRename->GetData(), nullptr);
    // This is a different property from GetModelRepository, which was set by the constructor; here
    // it is still empty.
    EXPECT_EQ(pRename->GetRepository().lock(), nullptr);
    pRename->SetCommandDomain("PROJECT_CONFIG");
    EXPECT_EQ(pRename->GetCommandDomain(), "PROJECT_CONFIG");
    // Execute is the replay.
    EXPECT_EQ(pRename->Execute(), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"z", "b"}));
    // The first run renamed a to z, so the stored path o/items/a leads nowhere. The second run
    // reports that instead of renaming another item.
    EXPECT_EQ(pRename->Execute(), ERR_NOT_FOUND);

    // Without a repository there is nothing to search, so even the path that resolved above gives
    // null.
    pRename->SetModelRepository(std::weak_ptr<IModelRepository>());
    EXPECT_EQ(pRename->GetObject(ant::cModelPath("o/items/b")), nullptr);

    const auto pLoose = std::make_shared<cFakeModel>("loose");
    // Elements can be handed over by reference or by shared pointer, and both ways refuse a model
    // without repository with -40. An empty pointer has a code and text of its own, -4, so callers
    // can tell the two mistakes apart.
    const std::vector<std::pair<std::function<tVoid()>, std::pair<tInt32, std::string>>> vecRefusals = {
        {[&]() { std::make_shared<cPathCommand>(*pLoose); }, {-40, "Model not connected to repository"}},
        {[&]() { std::make_shared<cPathCommand>(std::shared_ptr<IModel>(pLoose)); },
         {-40, "Model not connected to repository"}},
        {[&]() { std::make_shared<cPathCommand>(std::shared_ptr<IModel>()); }, {-4, "Model is empty"}}};
    for (const auto& oCase : vecRefusals)
    {
        SCOPED_TRACE(oCase.second.second);
        try
        {
            oCase.first();
            ADD_FAILURE() << "no exception";
        }
        catch (const tResult& oError)
        {
            EXPECT_EQ(oError.GetErrorCode().value, oCase.second.first);
            EXPECT_EQ(Text(oError), oCase.second.second);
        }
    }
}

// Uses a history list on its own, without a manager. Successful changes send one event per call,
// while a pop from an empty list and a removal that matches nothing send none.
TEST(HistoryList, AddPopClearAndRemoveWithTheirEvents)
{
    cCommandManager::tHistoryList oList;
    auto pSink = std::make_shared<cRecordingSink>("", nullptr, false);
    oList.RegisterEventSink(pSink);
    const auto pA = std::make_shared<cScriptedCommand>("A");
    const auto pB = std::make_shared<cScriptedCommand>("B");
    const auto pC = std::make_shared<cScriptedCommand>("C");
    for (const auto& pCommand : {pA, pB, pC})
    {
        EXPECT_EQ(oList.Add(pCommand), std::shared_ptr<ICommand>(pCommand));
    }
    EXPECT_EQ(oList.Count(), 3u);
    EXPECT_EQ(oList.Get(0), std::shared_ptr<ICommand>(pA));
    EXPECT_EQ(oList.Get(2), std::shared_ptr<ICommand>(pC));
    // With three entries, index 3 is the first one past the end; it gives null rather than an
    // error.
    EXPECT_EQ(oList.Get(3), nullptr);
    EXPECT_EQ(pSink->m_vecRecords.size(), 3u);

    std::shared_ptr<ICommand> pOut;
    for (const auto& pExpected : {pC, pB, pA})
    {
        ASSERT_EQ(oList.PopBack(pOut), ERR_NOERROR);
        EXPECT_EQ(pOut, std::shared_ptr<ICommand>(pExpected));
    }
    // Popping an empty list reports ERR_END_OF_FILE and leaves the output pointer on A, the
    // command taken last. Callers must therefore test the result and not the pointer.
    const tResult oEmpty = oList.PopBack(pOut);
    EXPECT_EQ(oEmpty, ERR_END_OF_FILE);
    EXPECT_STREQ(oEmpty.GetDescription(), "");
    EXPECT_EQ(pOut, std::shared_ptr<ICommand>(pA));
    EXPECT_EQ(pSink->m_vecRecords.size(), 6u);
    // Three adds and three pops made six events, and the failed pop added none. Clearing sends the
    // seventh although the list is already empty.
    oList.Clear();
    EXPECT_EQ(pSink->m_vecRecords.size(), 7u);

    // A goes in twice on purpose: the list accepts duplicates, and the removal by command further
    // down has to deal with both.
    for (const auto& pCommand : {pA, pB, pC, pA})
    {
        oList.Add(pCommand);
    }
    pSink->m_vecRecords.clear();
    EXPECT_FALSE(oList.Remove(cCommandManager::tHistoryList::tPredicate([](std::shared_ptr<ICommand>&) { return false; })));
    EXPECT_TRUE(pSink->m_vecRecords.empty());
    EXPECT_TRUE(oList.Remove(cCommandManager::tHistoryList::tPredicate(
        [&](std::shared_ptr<ICommand>& pEntry) { return pEntry == std::shared_ptr<ICommand>(pB); })));
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"A", "C", "A"}));
    EXPECT_EQ(pSink->m_vecRecords.size(), 1u);
    std::shared_ptr<ICommand> pRemoved = pA;
    // Removal by command takes out all equal entries, so A, C, A becomes C, not C, A.
    EXPECT_TRUE(oList.Remove(pRemoved));
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"C"}));

    // Through the general model calls the list refuses an object that is not a command and cannot
    // create one. Both answer null and leave the count at 1.
    EXPECT_EQ(oList.AddModel(std::make_shared<cFakeModel>("no command")), nullptr);
    EXPECT_EQ(oList.CreateModel(), nullptr);
    EXPECT_EQ(oList.Count(), 1u);
}

// Follows one command through the manager: its domain is set, the preparations run, it executes,
// it is recorded, and the models are linked.
TEST(CommandManager, ExecuteCommandSetsTheDomainPreparesRecordsAndLinks)
{
    tCommandWorld oWorld;
    std::vector<std::string> vecPrepared;
    // Preparations run in the order they were added. One returns an error and the other throws,
    // yet neither stops the command. The first also writes down the domain, which proves that it
    // was set beforehand.
    oWorld.pManager->AddCommandPreperation(
        [&](std::shared_ptr<ICommand>& pCommand) -> tResult
        {
            vecPrepared.push_back("first " + pCommand->GetName() + " " + pCommand->GetCommandDomain());
            return ERR_FAILED;
        });
    oWorld.pManager->AddCommandPreperation(
        [&](std::shared_ptr<ICommand>& pCommand) -> tResult
        {
            vecPrepared.push_back("second " + pCommand->GetName());
            throw tResult(ERR_UNEXPECTED, "preparation broke", 1, "p.cpp", "Prepare");
        });
    EXPECT_EQ(oWorld.pManager->GetCommandPreperatorList().size(), 2u);
    const auto pAdd = oWorld.Add("x");
    tOptions pOptions = Options("SESSION_CONFIG");
    oWorld.pCreator->m_pLog->clear();
    EXPECT_EQ(oWorld.pManager->ExecuteCommand(pAdd, pOptions, true), ERR_NOERROR);
    EXPECT_EQ(vecPrepared, (std::vector<std::string>{"first AddItem SESSION_CONFIG", "second AddItem"}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"AddItem"}));
    // Linking comes after execution, since x is already part of it, and there is one pass, since a
    // and b appear once.
    EXPECT_EQ(*oWorld.pCreator->m_pLog, (std::vector<std::string>{"Link a", "Link b", "Link x"}));

    // Not recorded; without options the domain stays and a line is logged.
    cLogCapture oLog;
    const auto pRename = oWorld.Rename("x", "y");
    pRename->SetCommandDomain("KEPT");
    tOptions pNone;
    // Null options skip the setting of the domain and nothing else. With false as the last
    // argument the rename changes the models but not the history, so a later rebuild from file and
    // history would not bring it back.
    EXPECT_EQ(oWorld.pManager->ExecuteCommand(pRename, pNone, false), ERR_NOERROR);
    EXPECT_EQ(pRename->GetCommandDomain(), "KEPT");
    EXPECT_EQ(oLog.At(vexo_util::log::Dump), (std::vector<std::string>{"Error command without commandoptions"}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "y"}));
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"AddItem"}));
    EXPECT_EQ(oWorld.pManager->ExecuteCommand(nullptr, pOptions, true), ERR_POINTER);
}

TEST(CommandManager, AFailedCommandIsNotRecordedAndTheModelsAreRebuilt)
{
    tCommandWorld oWorld;
    tOptions pOptions = Options();
    ASSERT_EQ(oWorld.pManager->ExecuteCommand(oWorld.Add("x"), pOptions, true), ERR_NOERROR);
    auto pBroken = std::make_shared<cScriptedCommand>("Broken", tResult(ERR_FAILED, "half done", 1, "b.cpp", "Execute"));
    // The action alters a model although the command reports a failure. This tells a real rebuild
    // from a plain return: the file still has a, and replaying the recorded AddItem restores x.
    pBroken->m_fnAction = [&]() { oWorld.Item("a")->SetName("changed"); };
    const tResult oResult = oWorld.pManager->ExecuteCommand(pBroken, pOptions, true);
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_EQ(Text(oResult), "half done");
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"AddItem"}));
    // Reloaded from the file, with the history replayed.
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "x"}));
    // The rebuild replays recorded commands, and this one was not recorded, so its redo is not
    // called.
    EXPECT_EQ(pBroken->m_nRedos, 0);

    auto pThrowing = std::make_shared<cScriptedCommand>("Throwing");
    // A standard exception does not leave ExecuteCommand. It comes back as ERR_FAILED, and the
    // history stays as it was.
    pThrowing->m_fnAction = []() { throw std::runtime_error("command threw"); };
    EXPECT_EQ(oWorld.pManager->ExecuteCommand(pThrowing, pOptions, true), ERR_FAILED);
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"AddItem"}));
}

TEST(CommandManager, ModelsRebuiltWithoutHistoryAreLinked)
{
    // A failed command and a trial run both rebuild the models; with nothing
    // to replay they must still come back linked, as after a load.
    tCommandWorld oWorld;
    tOptions pOptions = Options();
    auto pBroken = std::make_shared<cScriptedCommand>("Broken", tResult(ERR_FAILED, "broken", 1, "b.cpp", "Execute"));
    oWorld.pCreator->m_pLog->clear();
    EXPECT_EQ(oWorld.pManager->ExecuteCommand(pBroken, pOptions, true), ERR_FAILED);
    EXPECT_TRUE(oWorld.Done().empty());
    EXPECT_EQ(*oWorld.pCreator->m_pLog, (std::vector<std::string>{"Link a", "Link b"}));

    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    oWorld.pCreator->m_pLog->clear();
    EXPECT_EQ(oWorld.pManager->VerifyCommand(oWorld.Add("x"), *pProtocol, nullptr), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    // The trial may link too, so just the end of the log is compared. A pass over a, b and x would
    // end with Link x; the tail Link a, Link b shows that linking ran again after x was gone.
    const std::vector<std::string>& vecLog = *oWorld.pCreator->m_pLog;
    // The iterator arithmetic below needs two entries, so a shorter log has to end the test here.
    ASSERT_GE(vecLog.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(vecLog.end() - 2, vecLog.end()), (std::vector<std::string>{"Link a", "Link b"}));
}

TEST(CommandManager, AFinalCommandEndsTheHistory)
{
    tCommandWorld oWorld;
    Record(*oWorld.pManager, {"A", "B"});
    // Leaves one command done and one undone, so that the clearing of both lists can be observed.
    oWorld.pManager->Undo(1);
    ASSERT_EQ(oWorld.Undone(), (std::vector<std::string>{"B"}));
    // The result given here is the one ExecuteCommand hands back, text included, although the
    // command itself was executed.
    auto pFinal = std::make_shared<cTestFinalCommand>(tResult(ERR_CANCELED, "finalized", 1, "f.cpp", "Finalize"));
    // The count cannot reach 99 in this test, so a callback that was not called would show up.
    std::size_t nHistoryAtFinalize = 99;
    pFinal->m_fnOnFinalize = [&]() { nHistoryAtFinalize = oWorld.pManager->GetDoneCommands()->Count(); };
    tOptions pOptions = Options();
    const tResult oResult = oWorld.pManager->ExecuteCommand(pFinal, pOptions, true);
    EXPECT_EQ(oResult, ERR_CANCELED);
    EXPECT_EQ(Text(oResult), "finalized");
    EXPECT_EQ(pFinal->m_nExecutes, 1);
    EXPECT_EQ(pFinal->m_nFinalizes, 1);
    // Recorded alone after the first clearing, then cleared again.
    EXPECT_EQ(nHistoryAtFinalize, 1u);
    EXPECT_TRUE(oWorld.Done().empty());
    EXPECT_TRUE(oWorld.Undone().empty());
}

TEST(CommandManager, UndoAndRedoMoveCommandsAndReplayTheHistory)
{
    tCommandWorld oWorld;
    const auto vecCommands = Record(*oWorld.pManager, {"A", "B", "C"});
    oWorld.pSink->Reset();
    // Undo takes C and then B from the end of the history, so the undone list reads C, B and its
    // last entry is the next to redo. The models are rebuilt by replaying what is still done: A
    // runs once, B does not.
    EXPECT_EQ(oWorld.pManager->Undo(2), ERR_NOERROR);
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(oWorld.Undone(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(oWorld.pSink->Codes(), g_vecUndoEvents);
    EXPECT_EQ(vecCommands[0]->m_nRedos, 1);
    EXPECT_EQ(vecCommands[1]->m_nRedos, 0);

    oWorld.pSink->Reset();
    // Redo moves B back and replays the whole history, not just B. A therefore reaches two redos
    // while B gets its first.
    EXPECT_EQ(oWorld.pManager->Redo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(oWorld.Undone(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(oWorld.pSink->Codes(), g_vecRedoEvents);
    EXPECT_EQ(vecCommands[0]->m_nRedos, 2);
    EXPECT_EQ(vecCommands[1]->m_nRedos, 1);

    struct tCase
    {
        tBool bUndo;
        tInt nSteps;
        std::vector<std::string> vecDone;
        std::vector<std::string> vecUndone;
    };
    // The rows build on each other, each starting from the lists the row before left. Zero and
    // negative counts move nothing, and too large counts stop at the end of the list: Undo(5) with
    // A and B done moves both and gives C, B, A.
    const std::vector<tCase> vecCases = {{true, 0, {"A", "B"}, {"C"}},  {true, -3, {"A", "B"}, {"C"}},
                                         {false, 0, {"A", "B"}, {"C"}}, {true, 5, {}, {"C", "B", "A"}},
                                         {false, 2, {"A", "B"}, {"C"}}, {false, 4, {"A", "B", "C"}, {}},
                                         {false, 1, {"A", "B", "C"}, {}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE((sCase.bUndo ? "Undo " : "Redo ") + std::to_string(sCase.nSteps));
        oWorld.pSink->Reset();
        const tInt nRedosOfA = vecCommands[0]->m_nRedos;
        EXPECT_EQ(sCase.bUndo ? oWorld.pManager->Undo(sCase.nSteps) : oWorld.pManager->Redo(sCase.nSteps), ERR_NOERROR);
        EXPECT_EQ(oWorld.Done(), sCase.vecDone);
        EXPECT_EQ(oWorld.Undone(), sCase.vecUndone);
        // Calls that move nothing still send the full event sequence.
        EXPECT_EQ(oWorld.pSink->Codes(), sCase.bUndo ? g_vecUndoEvents : g_vecRedoEvents);
        // Each call replays the remaining history once, so A gains one redo, except after Undo(5),
        // which leaves nothing to replay.
        EXPECT_EQ(vecCommands[0]->m_nRedos, nRedosOfA + (sCase.vecDone.empty() ? 0 : 1));
    }

    // Recording after an undo drops what was undone.
    oWorld.pManager->Undo(1);
    Record(*oWorld.pManager, {"D"});
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_TRUE(oWorld.Undone().empty());
}

TEST(CommandManager, AFailingReplayEndsUndoWithoutItsFinishEvent)
{
    tCommandWorld oWorld;
    const auto vecCommands = Record(*oWorld.pManager, {"A", "B", "C"});
    // Set after recording, because the first run goes through Execute and the replay through Redo.
    // A is the first command replayed, so the failure comes before B.
    vecCommands[0]->m_oRedo = tResult(ERR_FAILED, "replay broke", 1, "a.cpp", "Redo");
    oWorld.pSink->Reset();
    const tResult oResult = oWorld.pManager->Undo(1);
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_EQ(Text(oResult), "replay broke");
    EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{8, 2048, 128, 256, 4096}));
    // A failed replay does not move the undone command back: C stays in the undone list although
    // Undo reports the error. B was not reached.
    EXPECT_EQ(oWorld.Undone(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(vecCommands[1]->m_nRedos, 0);
}

TEST(CommandManager, ClearByDomainLoadAndClearModel)
{
    tCommandWorld oWorld;
    for (const auto& oCommand : std::vector<std::pair<std::string, std::string>>{
             {"A", "FILTERGRAPH_CONFIG"}, {"B", "SYSTEM_CONFIG"}, {"C", "PROPERTY_CONFIG"}, {"D", "SYSTEM_CONFIG"}})
    {
        tOptions pOptions = Options(oCommand.second);
        oWorld.pManager->ExecuteCommand(std::make_shared<cScriptedCommand>(oCommand.first), pOptions, true);
    }
    oWorld.pManager->Undo(1);
    // Clearing by domain works on the done commands: B and C go, A has another domain. D stays in
    // the undone list although its domain is named. A domain that no command carries, like SYSTEM
    // here, is accepted.
    EXPECT_EQ(oWorld.pManager->Clear(std::vector<std::string>{"SYSTEM_CONFIG", "PROPERTY_CONFIG", "SYSTEM"}),
              ERR_NOERROR);
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(oWorld.Undone(), (std::vector<std::string>{"D"}));

    // Load reloads from the repository's own file, whatever the path.
    oWorld.Item("a")->SetName("edited");
    oWorld.pSink->Reset();
    oWorld.pCreator->m_pLog->clear();
    EXPECT_EQ(oWorld.pManager->Load("/no/such/file.vexotest"), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    // A plain load sends the inner pair of the undo sequence, without the codes that surround it
    // there.
    EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{128, 256}));
    EXPECT_EQ(*oWorld.pCreator->m_pLog, (std::vector<std::string>{"Link a", "Link b"}));

    oWorld.pSink->Reset();
    EXPECT_EQ(oWorld.pManager->ClearModel(), ERR_NOERROR);
    EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{512, 2048, 4096, 1024}));
    EXPECT_EQ(oWorld.Owner()->GetItems()->Count(), 0u);
    // ClearModel empties the models and keeps the history.
    EXPECT_EQ(oWorld.Done(), (std::vector<std::string>{"A"}));

    // Without domains, Clear empties the undone list too, so D goes as well.
    EXPECT_EQ(oWorld.pManager->Clear(), ERR_NOERROR);
    EXPECT_TRUE(oWorld.Done().empty());
    EXPECT_TRUE(oWorld.Undone().empty());
}

TEST(CommandManager, ARepositoryThatDoesNotLoadIsCleared)
{
    tCommandWorld oWorld;
    // The file is damaged after the world has loaded it, so the reload is what meets the error.
    WriteTextFile(oWorld.strFile, "<broken");
    // Load still reports success; the repository that failed ends up empty instead of keeping its
    // earlier models.
    EXPECT_EQ(oWorld.pManager->Load(""), ERR_NOERROR);
    EXPECT_EQ(oWorld.Owner()->GetItems()->Count(), 0u);
    EXPECT_EQ(oWorld.pRepository->GetUrl(), "");
}

TEST(CommandManager, GetInstanceAnswersTheRegisteredManagerElseANewOne)
{
    // The registered manager is a static weak pointer shared by all tests of the process. One left
    // alive by another test would be returned below in place of a new one.
    ASSERT_TRUE(cCommandManager::s_pUndoRedoManager.expired());
    const auto pFirst = cCommandManager::GetInstance();
    const auto pSecond = cCommandManager::GetInstance();
    // With nothing registered, GetInstance makes a new manager and does not register it, so two
    // calls give two separate histories.
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetDoneCommands()->Count(), 0u);
    EXPECT_EQ(pFirst->GetRedoCommands()->Count(), 0u);
    EXPECT_TRUE(pFirst->GetRepositories().empty());
    cCommandManager::s_pUndoRedoManager = pFirst;
    EXPECT_EQ(cCommandManager::GetInstance(), pFirst);
    cCommandManager::s_pUndoRedoManager.reset();

    // Without managers nothing links or verifies, and nothing crashes.
    const auto pBare = std::make_shared<cCommandManager>();
    EXPECT_EQ(pBare->LinkAllModels(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(pBare->GlobalModelVerification(), ERR_NOT_INITIALIZED);
    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    EXPECT_EQ(pBare->VerifyModel(*pProtocol), ERR_NOT_INITIALIZED);
    cLogCapture oLog;
    // Undo succeeds on the bare manager, unlike the three direct calls above, which report the
    // missing managers.
    EXPECT_EQ(pBare->Undo(0), ERR_NOERROR);
    EXPECT_EQ(pBare->GetObjectName(), "");
    EXPECT_EQ(pBare->GetData(), nullptr);
}

TEST(CommandManager, IdleRunsTheWaitingCommandsNewestFirst)
{
    tCommandWorld oWorld;
    std::vector<std::string> vecRun;
    for (const char* strName : {"A", "B", "C"})
    {
        auto pCommand = std::make_shared<cScriptedCommand>(strName);
        // The name is captured by value because the loop variable is gone when Idle runs the
        // action. It points to a string literal, which stays valid.
        pCommand->m_fnAction = [&vecRun, strName]() { vecRun.push_back(strName); };
        oWorld.pManager->AddWaitingCommand(pCommand, Options("SYSTEM_CONFIG"));
    }
    // A refused name does not stop a waiting command: no validation.
    oWorld.pManager->AddWaitingCommand(oWorld.Add("bad"), nullptr);
    oWorld.pSink->Reset();
    oWorld.pManager->Idle();
    EXPECT_EQ(vecRun, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b", "bad"}));
    ASSERT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 4u);
    // Waiting commands are not merged into one step. Each of the four becomes a history entry of
    // its own, a list with a single command, and brings its own pair of events, so each can be
    // undone separately.
    for (tUInt n = 0; n < 4; ++n)
    {
        const auto pList = std::dynamic_pointer_cast<command::cModelCommandList>(oWorld.pManager->GetDoneCommands()->Get(n));
        ASSERT_TRUE(pList);
        EXPECT_EQ(pList->CountCommands(), 1u);
    }
    EXPECT_EQ(oWorld.pSink->Codes(), (std::vector<tInt32>{2048, 4096, 2048, 4096, 2048, 4096, 2048, 4096}));
    // The first call emptied the queue, so a second one must not run or record anything again.
    oWorld.pManager->Idle();
    EXPECT_EQ(oWorld.pManager->GetDoneCommands()->Count(), 4u);
}

TEST(CommandManager, VerifyCommandIsATrialRun)
{
    tCommandWorld oWorld;
    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    // The result says that the trial could be carried out, not that the model would be valid. The
    // refused name still gives ERR_NOERROR, and the finding is in the protocol, so callers have to
    // read both.
    EXPECT_EQ(oWorld.pManager->VerifyCommand(oWorld.Add("bad"), *pProtocol, nullptr), ERR_NOERROR);
    EXPECT_EQ(Issues(*pProtocol), (std::vector<std::string>{"NAME_REFUSED o/items/bad|NAME_REFUSED"}));
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(oWorld.Done().empty());
    // This command cannot run because its path resolves to nothing. Here its own error does come
    // back, and the items are unchanged afterwards.
    const auto pMissing = std::make_shared<cAddItemCommand>(oWorld.pRepository, ant::cModelPath("nowhere"), "x");
    EXPECT_EQ(oWorld.pManager->VerifyCommand(pMissing, *pProtocol, nullptr), ERR_NOT_FOUND);
    EXPECT_EQ(oWorld.Items(), (std::vector<std::string>{"a", "b"}));
}

TEST(CommandManager, StatisticsAreWholeMillisecondsAndTheTreeCanBePrinted)
{
    tCommandWorld oWorld;
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        pTransaction->Execute(oWorld.Add("x"));
        const auto pProtocol = std::make_shared<cValidationProtocolModel>();
        pTransaction->VerifyAndCommit(*pProtocol);
    }
    const cCommandManager::tStatistics sStatistics = oWorld.pManager->GetStatistics();
    for (tInt64 i64Duration : {sStatistics.i64LinkAllDuration, sStatistics.i64VerifyDuration,
                               sStatistics.i64DeleteInvalidDuration, sStatistics.i64TransactionStartedEventDuration,
                               sStatistics.i64TransactionFinishedEventDuration})
    {
        EXPECT_GE(i64Duration, 0);
        // A duration must be a multiple of 1000. Zero passes as well, so a quick run does not fail
        // the test.
        EXPECT_EQ(i64Duration % 1000, 0);
    }
    EXPECT_EQ(oWorld.pManager->UpdateAllRepositories(), ERR_NOERROR);
    testing::internal::CaptureStdout();
    // A fatal assertion between the two capture calls would return with the standard output still
    // captured, so the check here must let the test continue.
    EXPECT_EQ(oWorld.pManager->PrintModel(), ERR_NOERROR);
    const std::string strPrinted = testing::internal::GetCapturedStdout();
    // The blank before the path and the line break after it pin the whole path at the end of a
    // line; o/items/x2 would not match.
    EXPECT_NE(strPrinted.find(" o/items/x\n"), std::string::npos) << strPrinted;
}

TEST(UnlinkCommand, RegeneratesLinksThroughTheReferenceManager)
{
    tCommandWorld oWorld;
    const auto pRename = oWorld.Rename("a", "z");
    // The reference manager has to be set on the command itself; that the world owns one is not
    // enough.
    EXPECT_EQ(pRename->RegenerateAllLinks(), ERR_NOT_INITIALIZED);
    pRename->SetReferenceManager(oWorld.pReferences);
    oWorld.pCreator->m_pLog->clear();
    EXPECT_EQ(pRename->RegenerateAllLinks(), ERR_NOERROR);
    // The creator sees one Unlink per item and no Link during this call.
    EXPECT_EQ(*oWorld.pCreator->m_pLog, (std::vector<std::string>{"Unlink a", "Unlink b"}));
}

TEST(MultiModelCommand, ExecutesItselfThroughTheTransaction)
{
    tCommandWorld oWorld;
    const auto pMulti = std::make_shared<cCountingMultiCommand>();
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(Options(), false, false, false);
        // The command passes itself to the transaction, which runs it once; for this class that
        // run arrives in Redo, where it is counted.
        EXPECT_EQ(pMulti->CreateCommandsAndExecute(*pTransaction), ERR_NOERROR);
        pTransaction->Commit();
    }
    EXPECT_EQ(pMulti->m_nRedos, 1);
    const auto pList = std::dynamic_pointer_cast<command::cModelCommandList>(oWorld.pManager->GetDoneCommands()->Get(0));
    ASSERT_TRUE(pList);
    ASSERT_EQ(pList->CountCommands(), 1u);
    // The history entry is the transaction's list, and it holds this very object rather than a
    // copy, so a later replay would run the same command.
    EXPECT_EQ(pList->GetCommands()[0], std::shared_ptr<ICommand>(pMulti));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
