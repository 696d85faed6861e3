// The add-element commands over the sample streams and binding proxies of
// a filter graph and the streaming graph, and the register-plug-in command,
// through the command manager of the model start-up over real files: what
// each run adds, that undo and redo give the saved files of the first run
// again, that a command whose list has gone succeeds and changes nothing,
// the created element before and after a replay, and the names and
// descriptions.
#include "command_replay.h"
#include "model_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

const char* const g_strStreamClass = "default_sample_stream.streaming.vexo.cid";
const char* const g_strProxyClass = "default_binding_proxy.streaming.vexo.cid";

/// Exactly one element named @p strName in @p pList, of the class @p strClassId.
template <typename T>
void ExpectOne(const std::shared_ptr<ant::IEventObjectList<T>>& pList, const std::string& strName,
               const std::string& strClassId)
{
    ASSERT_TRUE(pList);
    const auto vecFound = Named(pList, strName);
    ASSERT_EQ(vecFound.size(), 1u) << strName;
    EXPECT_EQ(vecFound.front()->GetClassId(), strClassId);
    EXPECT_EQ(pList->Count(), 1u);
}

const std::vector<tCommandCase>& CommandCases()
{
    static const std::vector<tCommandCase> vecCases = {
        {"add a sample stream to a filter graph",
         [](const cEditingSession& oSession)
         {
             return std::make_shared<ce::ant::cAddCommand<ISampleStreamModel>>(
                 oSession.Graph("Main")->GetSampleStreams(), "S");
         },
         [](const cEditingSession& oSession)
         {
             ExpectOne(oSession.Graph("Main")->GetSampleStreams(), "S", "");
             EXPECT_EQ(oSession.Graph("Inner")->GetSampleStreams()->Count(), 0u);
             EXPECT_EQ(oSession.StreamingGraph("Streaming")->GetSampleStreams()->Count(), 0u);
         },
         WithoutMain()},
        {"add a binding proxy of a class to a filter graph",
         [](const cEditingSession& oSession)
         {
             return std::make_shared<ce::ant::cAddWithClassIdCommand<IBindingProxyModel>>(
                 oSession.Graph("Main")->GetBindingProxys(), "P", g_strProxyClass);
         },
         [](const cEditingSession& oSession)
         {
             ExpectOne(oSession.Graph("Main")->GetBindingProxys(), "P", g_strProxyClass);
             EXPECT_EQ(oSession.Graph("Main")->GetSampleStreams()->Count(), 0u);
         },
         WithoutMain()},
        {"add a sample stream of a class to the streaming graph",
         [](const cEditingSession& oSession)
         {
             return std::make_shared<ce::ant::cAddWithClassIdCommand<ISampleStreamModel>>(
                 oSession.StreamingGraph("Streaming")->GetSampleStreams(), "S2", g_strStreamClass);
         },
         [](const cEditingSession& oSession)
         {
             ExpectOne(oSession.StreamingGraph("Streaming")->GetSampleStreams(), "S2", g_strStreamClass);
             EXPECT_EQ(oSession.Graph("Main")->GetSampleStreams()->Count(), 0u);
         },
         WithoutStreaming()},
        {"add a binding proxy to the streaming graph",
         [](const cEditingSession& oSession)
         {
             return std::make_shared<ce::ant::cAddCommand<IBindingProxyModel>>(
                 oSession.StreamingGraph("Streaming")->GetBindingProxys(), "P2");
         },
         [](const cEditingSession& oSession)
         { ExpectOne(oSession.StreamingGraph("Streaming")->GetBindingProxys(), "P2", ""); },
         WithoutStreaming()},
    };
    return vecCases;
}

} // namespace

TEST(AddCommandsTest, UndoAndRedoReplayTheFirstRunsFiles)
{
    // fnCheck also sees exactly one element of that name, not a second beside it.
    for (const tCommandCase& sCase : CommandCases())
    {
        ExpectReplayGivesTheFirstRunsFiles(sCase);
    }
}

TEST(AddCommandsTest, AGoneListSucceedsAndChangesNothing)
{
    for (const tCommandCase& sCase : CommandCases())
    {
        ExpectGoneTargetChangesNothing(sCase);
    }
}

TEST(AddCommandsTest, TheCreatedElementIsEmptyBeforeTheFirstRunAndFollowsTheReplay)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pAdd = std::make_shared<ce::ant::cAddWithClassIdCommand<ISampleStreamModel>>(
        oSession.Graph("Main")->GetSampleStreams(), "S", g_strStreamClass);
    EXPECT_FALSE(pAdd->GetCreatedModel().lock());
    EXPECT_FALSE(pAdd->GetResult().lock());

    ASSERT_EQ(oSession.Execute(pAdd), ERR_NOERROR);
    auto vecFirst = Named(oSession.Graph("Main")->GetSampleStreams(), "S");
    ASSERT_EQ(vecFirst.size(), 1u);
    EXPECT_EQ(pAdd->GetCreatedModel().lock(), vecFirst.front());
    EXPECT_EQ(pAdd->GetResult().lock(), std::dynamic_pointer_cast<IModel>(vecFirst.front()));
    const std::weak_ptr<ISampleStreamModel> pFirst = vecFirst.front();
    vecFirst.clear();

    const auto& pManager = oSession.Init()->m_pCommandManager;
    ASSERT_EQ(pManager->Undo(1), ERR_NOERROR);
    ASSERT_EQ(pManager->Redo(1), ERR_NOERROR);
    const auto vecReplayed = Named(oSession.Graph("Main")->GetSampleStreams(), "S");
    ASSERT_EQ(vecReplayed.size(), 1u);
    // The element of the reloaded model, not the first run's.
    EXPECT_TRUE(pFirst.expired());
    EXPECT_EQ(pAdd->GetCreatedModel().lock(), vecReplayed.front());
    EXPECT_EQ(pAdd->GetResult().lock(), std::dynamic_pointer_cast<IModel>(vecReplayed.front()));
}

TEST(AddCommandsTest, NamesAndDescriptions)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pMain = oSession.Graph("Main");
    const auto pStreaming = oSession.StreamingGraph("Streaming");
    struct tCase
    {
        std::shared_ptr<command::ICommand> pCommand;
        std::string strName;
        std::string strDescription;
    };
    const std::vector<tCase> vecCases = {
        {std::make_shared<ce::ant::cAddCommand<ISampleStreamModel>>(pMain->GetSampleStreams(), "S"), "Add S",
         "Add S F/graphs/Main/sample_streams"},
        {std::make_shared<ce::ant::cAddWithClassIdCommand<IBindingProxyModel>>(pMain->GetBindingProxys(), "A.out",
                                                                             g_strProxyClass),
         "Add A.out", "Add A.out F/graphs/Main/binding_proxys"},
        {std::make_shared<ce::ant::cAddCommand<IBindingProxyModel>>(pStreaming->GetBindingProxys(), ""), "Add ",
         "Add  F/streaming_graphs/Streaming/binding_proxys"},
        {std::make_shared<ce::ant::cRegisterPlugin>(g_strStreamClass), "Autofill Plugins", "Autofill Plugins () "},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(sCase.pCommand->GetName(), sCase.strName);
        EXPECT_EQ(sCase.pCommand->GetDescription(), sCase.strDescription);
    }
}

TEST(AddCommandsTest, AListThatIsNotInARepositoryCannotBeGiven)
{
    std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>> pNoList;
    EXPECT_THROW((ce::ant::cAddCommand<ISampleStreamModel>(pNoList, "S")), tResult);
}

TEST(RegisterPluginCommandTest, WithoutAReferenceCreatorNothingChanges)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const cEditingSession::tTexts sBefore = oSession.Texts();
    // Run without the command manager, whose preparation step would hand it one.
    ce::ant::cRegisterPlugin oRegister(g_strStreamClass);
    EXPECT_EQ(oRegister.Execute(), ERR_NOERROR);
    EXPECT_EQ(oRegister.Redo(), ERR_NOERROR);
    EXPECT_TRUE(oSession.Texts() == sBefore);
}
