// Random sequences of editing commands, saves in place, reopened files,
// undos and redos over the editing session, each step checked against the
// session replayed from the files it started from in memory: a new model
// start-up over those files with the done commands run on it in order.
// The seeds and the number of steps are fixed.
#include "editing_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

/// The files of the session that its repositories save.
const std::vector<std::string>& SessionFiles()
{
    // The order matters: ReadFiles() fills its texts in this order and cReplay writes them back by
    // the same index.
    static const std::vector<std::string> vecFiles = {"g.vexograph", "g.vexoconfiglayout",
                                                      "s.vexosession", "sys.vexosystem"};
    return vecFiles;
}

/// One editing command, made again for each session it runs in.
struct tRecipe
{
    // The test draws a number below 5 and casts it to this enum, so the values must run from 0
    // without gaps, and a new kind needs a higher bound there.
    enum eKind
    {
        MoveA,
        MoveAllSelected,
        AddStream,
        Connect,
        RenameInner
    };
    eKind eWhat;
    // Drawn for each recipe, but used by the two move kinds only.
    int nX;
    int nY;
    std::string strName;
    /// The graph RenameInner renames.
    std::string strOldName;

    // Joins all fields, so two recipes share a key only if they make the same command. MoveA by 5
    // and -3 with the names n1 and Inner gives "0:5:-3:n1:Inner;". It is part of the replay's map
    // key and also the text of the step in failure messages.
    std::string Key() const
    {
        return std::to_string(eWhat) + ":" + std::to_string(nX) + ":" + std::to_string(nY) + ":" +
               strName + ":" + strOldName + ";";
    }

    // Looks the targets up in the session passed in, so one recipe can run in the tested session
    // and again in a replay without the two sharing a command object.
    std::shared_ptr<command::ICommand> Make(const cEditingSession& oSession) const
    {
        switch (eWhat)
        {
        case MoveA:
            return std::make_shared<ce::ant::cMoveLayoutCommand>(
                oSession.LayoutSet("graphs/Main/filters/A"), nX, nY);
        case MoveAllSelected:
            return std::make_shared<ce::ant::cMoveAllSelectedCommand>(oSession.Graph("Main"), nX,
                                                                      nY);
        case AddStream:
            return std::make_shared<ce::ant::cAddCommand<ISampleStreamModel>>(
                oSession.Graph("Main")->GetSampleStreams(), strName);
        case Connect:
            return std::make_shared<ce::ant::cCreateConnectionCommand>(
                oSession.Graph("Main"), strName, "B", "out", "A", "in");
        // The graph is found by the name it had when the recipe was drawn. A replay must therefore
        // run the earlier renames first, which the order of the done list ensures.
        case RenameInner:
            return std::make_shared<ce::ant::cRenameCommand<IGraphModel>>(
                oSession.Graph(strOldName), strName);
        }
        // Reached only with a value outside the enum.
        return nullptr;
    }
};

/// The file texts a session starts from.
typedef std::vector<std::string> tStartFiles;

tStartFiles ReadFiles(const cEditingSession& oSession)
{
    tStartFiles vecTexts;
    for (const std::string& strName : SessionFiles())
    {
        // Binary mode keeps the bytes as they are, line ends included. A file that cannot be
        // opened gives an empty text, not an error.
        std::ifstream oFile(oSession.Dir().File(strName), std::ios::binary);
        std::ostringstream oText;
        oText << oFile.rdbuf();
        vecTexts.push_back(oText.str());
    }
    return vecTexts;
}

/// The model replayed in memory: a new session over @p vecStart with the
/// done commands run in order (memoised by start and commands).
class cReplay
{
public:
    cEditingSession::tTexts Texts(const tStartFiles& vecStart, const std::vector<tRecipe>& vecDone)
    {
        // One hash for each start file, then the keys of the done commands in order. After
        // commands a and b and one undo, the key is that of a alone again, so the texts come from
        // the map and no new session is needed.
        std::string strKey;
        for (const std::string& strText : vecStart)
        {
            strKey += std::to_string(std::hash<std::string>()(strText)) + ",";
        }
        for (const tRecipe& sRecipe : vecDone)
        {
            strKey += sRecipe.Key();
        }
        const auto it = m_mapDone.find(strKey);
        if (it != m_mapDone.end())
        {
            return it->second;
        }
        cEditingSession oReplay;
        for (std::size_t n = 0; n < SessionFiles().size(); ++n)
        {
            // The texts must be in place before Start() loads them, or the replay would begin from
            // the files the new session brought along.
            oReplay.Dir().Write(SessionFiles()[n], vecStart[n]);
        }
        oReplay.Start();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(oReplay.LoadResult(), ERR_NOERROR) << Text(oReplay.LoadResult());
        for (const tRecipe& sRecipe : vecDone)
        {
            EXPECT_EQ(oReplay.Execute(sRecipe.Make(oReplay)), ERR_NOERROR) << sRecipe.Key();
        }
        return m_mapDone.emplace(strKey, oReplay.Texts()).first->second;
    }

private:
    std::map<std::string, cEditingSession::tTexts> m_mapDone;
};

/// The history as the test expects it.
struct tModelHistory
{
    // Stays the same over a save in place, since undo can still go back past the save; a load
    // replaces it.
    tStartFiles vecStart;
    std::vector<tRecipe> vecDone;
    // The command to redo next is at the back.
    std::vector<tRecipe> vecRedo;
    // Counts on through undos and loads, so no name is handed out twice within a seed.
    int nNames = 0;

    // Goes through the done commands from the oldest, so the last rename wins: with renames to n2
    // and n5 done it gives n5, and n2 once the second is undone.
    std::string InnerName() const
    {
        std::string strName = "Inner";
        for (const tRecipe& sRecipe : vecDone)
        {
            if (sRecipe.eWhat == tRecipe::RenameInner)
            {
                strName = sRecipe.strName;
            }
        }
        return strName;
    }

    // Moves from end to end, which turns the order round: two steps from a, b, c leave a and give
    // c, b, and two steps back restore a, b, c. It stops at an empty list, so asking for more
    // steps than there are moves what is there. Undo and redo use it with the lists swapped.
    static tVoid Move(std::vector<tRecipe>& vecFrom, std::vector<tRecipe>& vecTo, int nSteps)
    {
        for (int n = 0; n < nSteps && !vecFrom.empty(); ++n)
        {
            vecTo.push_back(vecFrom.back());
            vecFrom.pop_back();
        }
    }
};

// Touches the session only. The expected history stays as it is, so the checks after a save step
// also show that saving drops neither done nor redo commands.
tVoid SaveAll(const cEditingSession& oSession)
{
    const auto& pInit = oSession.Init();
    for (const auto& pRepository : std::vector<std::shared_ptr<ant::cBaseModelRepository>>{
             pInit->m_pGraphRepository, pInit->m_pLayoutRepository, pInit->m_pSessionRepository,
             pInit->m_pSystemRepository})
    {
        EXPECT_EQ(pRepository->Save(""), ERR_NOERROR) << pRepository->GetUrl();
    }
}

/// Empty when equal, else the first line that differs in both texts.
std::string FirstDifference(const std::string& strActual, const std::string& strExpected)
{
    std::istringstream oActual(strActual);
    std::istringstream oExpected(strExpected);
    std::string strLeft;
    std::string strRight;
    for (int nLine = 1;; ++nLine)
    {
        const bool bLeft = static_cast<bool>(std::getline(oActual, strLeft));
        const bool bRight = static_cast<bool>(std::getline(oExpected, strRight));
        if (!bLeft && !bRight)
        {
            return std::string();
        }
        // The flags are needed beside the strings: if one text has an extra empty line at its end,
        // both strings can be empty and only the flags differ.
        if (bLeft != bRight || strLeft != strRight)
        {
            return "line " + std::to_string(nLine) + ": \"" + (bLeft ? strLeft : "<end>") +
                   "\" instead of \"" + (bRight ? strRight : "<end>") + "\"";
        }
    }
}

// Expecting an empty difference makes a failure print one line instead of two whole files. The
// four checks are not fatal, so one step can report several files.
tVoid ExpectSame(const cEditingSession::tTexts& sActual, const cEditingSession::tTexts& sExpected)
{
    EXPECT_EQ(FirstDifference(sActual.strGraph, sExpected.strGraph), "") << "graph file";
    EXPECT_EQ(FirstDifference(sActual.strLayout, sExpected.strLayout), "") << "layout file";
    EXPECT_EQ(FirstDifference(sActual.strSession, sExpected.strSession), "") << "session file";
    EXPECT_EQ(FirstDifference(sActual.strSystem, sExpected.strSystem), "") << "system file";
}

} // namespace

TEST(CommandHistoryProperty, RandomEditsSavesLoadsUndosAndRedosMatchTheReplayFromTheStart)
{
    const std::vector<std::uint32_t> vecSeeds = {1, 7, 42, 2026};
    const int nSteps = 24;
    // Shared by the seeds, so a start and command list met under one seed need not be replayed
    // under another.
    cReplay oReplay;
    for (const std::uint32_t nSeed : vecSeeds)
    {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        std::mt19937 oRandom(nSeed);
        // The standard fixes the numbers of mt19937, and a plain remainder keeps them the same on
        // each platform; the results of the library's distributions may differ between
        // implementations.
        const auto fnBelow = [&oRandom](std::uint32_t nBound)
        { return static_cast<int>(oRandom() % nBound); };
        cEditingSession oSession;
        ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
        tModelHistory sHistory;
        sHistory.vecStart = ReadFiles(oSession);
        // Asks the session each time, because a load step starts it again and later steps must use
        // the manager of that start-up.
        const auto& fnManager = [&oSession]() { return oSession.Init()->m_pCommandManager; };
        std::string strSteps;
        for (int nStep = 0; nStep < nSteps; ++nStep)
        {
            // Of ten values, 0 to 4 run a command, 5 saves, 6 loads, 7 and 8 undo, and 9 redoes.
            const int nChoice = fnBelow(10);
            std::string strStep;
            if (nChoice < 5)
            {
                // A braced list is evaluated from left to right, so kind, x and y are drawn in a
                // fixed order. The offsets lie between -100 and 99.
                tRecipe sRecipe{static_cast<tRecipe::eKind>(fnBelow(5)), fnBelow(200) - 100,
                                fnBelow(200) - 100, "", ""};
                sRecipe.strName = "n" + std::to_string(++sHistory.nNames);
                sRecipe.strOldName = sHistory.InnerName();
                strStep = "command " + sRecipe.Key();
                ASSERT_EQ(oSession.Execute(sRecipe.Make(oSession)), ERR_NOERROR)
                    << strSteps << strStep;
                sHistory.vecDone.push_back(sRecipe);
                // A new command ends the chance to redo; the count check below expects the same of
                // the manager.
                sHistory.vecRedo.clear();
            }
            else if (nChoice == 5)
            {
                strStep = "save";
                SaveAll(oSession);
            }
            else if (nChoice == 6)
            {
                // The saved files opened again: a new history starts from them.
                strStep = "load";
                oSession.Start();
                ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
                // Read from disk again, because replays from here on must begin with what the
                // files hold now.
                sHistory.vecStart = ReadFiles(oSession);
                sHistory.vecDone.clear();
                sHistory.vecRedo.clear();
            }
            else if (nChoice < 9)
            {
                // One or two steps, which may be more than the list holds; the manager must still
                // report success.
                const int nMoves = 1 + fnBelow(2);
                strStep = "undo " + std::to_string(nMoves);
                ASSERT_EQ(fnManager()->Undo(nMoves), ERR_NOERROR) << strSteps << strStep;
                tModelHistory::Move(sHistory.vecDone, sHistory.vecRedo, nMoves);
            }
            else
            {
                const int nMoves = 1 + fnBelow(2);
                strStep = "redo " + std::to_string(nMoves);
                ASSERT_EQ(fnManager()->Redo(nMoves), ERR_NOERROR) << strSteps << strStep;
                tModelHistory::Move(sHistory.vecRedo, sHistory.vecDone, nMoves);
            }
            strSteps += strStep + "\n";
            // Holds all steps of this seed so far, so a failure shows the whole way to it.
            SCOPED_TRACE(strSteps);
            ASSERT_EQ(fnManager()->GetDoneCommands()->Count(), sHistory.vecDone.size());
            ASSERT_EQ(fnManager()->GetRedoCommands()->Count(), sHistory.vecRedo.size());
            ExpectSame(oSession.Texts(), oReplay.Texts(sHistory.vecStart, sHistory.vecDone));
            // ExpectSame() does not stop the test by itself. Going on would only repeat the same
            // difference at later steps, so the remaining seeds are left out too.
            if (HasFailure())
            {
                return;
            }
        }
    }
}
