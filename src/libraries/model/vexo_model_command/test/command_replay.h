// The two runs every command test table plays over the editing session:
// undo and redo give the first run's files again, and a command whose
// target has gone from the files succeeds and changes nothing.
#ifndef VEXOMODELCOMMAND_TEST_COMMAND_REPLAY_H
#define VEXOMODELCOMMAND_TEST_COMMAND_REPLAY_H

#include "editing_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

struct tCommandCase
{
    std::string strName;
    std::function<std::shared_ptr<command::ICommand>(const cEditingSession&)> fnMake;
    /// What the first run changed.
    std::function<void(const cEditingSession&)> fnCheck;
    /// What a session lacks in which the target has gone.
    tLeftOut sGone;
};

/// Runs the case's command, then Undo(1) and Redo(1): the files before, then the first run's.
inline void ExpectReplayGivesTheFirstRunsFiles(const tCommandCase& sCase)
{
    SCOPED_TRACE(sCase.strName);
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const cEditingSession::tTexts sBefore = oSession.Texts();
    const tResult oRun = oSession.Execute(sCase.fnMake(oSession));
    ASSERT_EQ(oRun, ERR_NOERROR) << Text(oRun);
    sCase.fnCheck(oSession);
    const cEditingSession::tTexts sFirstRun = oSession.Texts();
    EXPECT_FALSE(sFirstRun == sBefore);

    const auto& pManager = oSession.Init()->m_pCommandManager;
    ASSERT_EQ(pManager->Undo(1), ERR_NOERROR);
    EXPECT_TRUE(oSession.Texts() == sBefore);
    ASSERT_EQ(pManager->Redo(1), ERR_NOERROR);
    sCase.fnCheck(oSession);
    const cEditingSession::tTexts sReplay = oSession.Texts();
    EXPECT_EQ(sReplay.strGraph, sFirstRun.strGraph);
    EXPECT_EQ(sReplay.strLayout, sFirstRun.strLayout);
    EXPECT_EQ(sReplay.strSession, sFirstRun.strSession);
    EXPECT_EQ(sReplay.strSystem, sFirstRun.strSystem);
}

/**
 * Makes the case's command, rewrites the files without its target, reloads
 * them as an undo does and runs it: success, the same files, one command
 * done. @p fnAroundRun gets the command and the run (a log capture may
 * wrap it); it must call the run once.
 */
inline void ExpectGoneTargetChangesNothing(
    const tCommandCase& sCase,
    const std::function<void(const std::shared_ptr<command::ICommand>&, const std::function<void()>&)>&
        fnAroundRun = {})
{
    SCOPED_TRACE(sCase.strName);
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const std::shared_ptr<command::ICommand> pCommand = sCase.fnMake(oSession);
    oSession.Write(sCase.sGone);
    ASSERT_EQ(oSession.Init()->m_pCommandManager->Load(""), ERR_NOERROR);
    const cEditingSession::tTexts sBefore = oSession.Texts();
    const std::function<void()> fnRun = [&] { EXPECT_EQ(oSession.Execute(pCommand), ERR_NOERROR); };
    if (fnAroundRun)
    {
        fnAroundRun(pCommand, fnRun);
    }
    else
    {
        fnRun();
    }
    const cEditingSession::tTexts sAfter = oSession.Texts();
    EXPECT_EQ(sAfter.strGraph, sBefore.strGraph);
    EXPECT_EQ(sAfter.strLayout, sBefore.strLayout);
    EXPECT_EQ(sAfter.strSession, sBefore.strSession);
    EXPECT_EQ(sAfter.strSystem, sBefore.strSystem);
    EXPECT_EQ(oSession.Init()->m_pCommandManager->GetDoneCommands()->Count(), 1u);
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_TEST_COMMAND_REPLAY_H
