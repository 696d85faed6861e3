// Undo, redo and the rebuild after a failed command replay the history on
// the state it started from, also after the file was saved in place.
#include "command_test_support.h"

#include <gtest/gtest.h>

#include <functional>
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

typedef std::shared_ptr<ICommandOptionsModel> tOptions;
typedef std::vector<std::string> tItems;

/// Removes the items of a name from the owner at a path.
class cRemoveItemCommand final : public command::cModelCommand
{
public:
    // The path is fixed, so the item's name is the only thing that tells two of these commands
    // apart.
    cRemoveItemCommand(const std::weak_ptr<IModelRepository>& pRepository,
                       const std::string& strName)
        : command::cModelCommand(pRepository, ant::cModelPath("o")), m_strName(strName)
    {
    }

    // The owner is looked up on every run and no pointer is kept between runs, so the command can
    // be replayed on models that have been put back to an earlier state. It has no step of its own
    // for going back.
    tResult Redo() override
    {
        const std::shared_ptr<ITestOwnerModel> pOwner =
            std::dynamic_pointer_cast<ITestOwnerModel>(GetObject());
        if (!pOwner)
        {
            // Reached when there is no object at the path and also when the object there is not an
            // ITestOwnerModel.
            return ERR_NOT_FOUND;
        }
        const std::string strName = m_strName;
        // The predicate passes over empty pointers. When no item has the name, the command still
        // reports success.
        pOwner->GetItems()->Remove([&strName](std::shared_ptr<ITestItemModel>& pItem) -> tBool
                                   { return pItem && pItem->GetObjectName() == strName; });
        return ERR_NOERROR;
    }
    std::string GetName() override { return "RemoveItem"; }
    std::string GetDescription() override { return "Remove item " + m_strName; }

private:
    std::string m_strName;
};

// The command is made by a function and not stored ready-made, because it needs the repository of
// the world it runs in, and each test case builds a new world.
struct tStep
{
    std::string strName;
    std::function<std::shared_ptr<command::ICommand>(tCommandWorld&)> fnMake;
    /// The items after the step, as written by hand.
    tItems vecItems;
    /// The file is saved in place after the step.
    bool bSave;
};

// The list starts as a, b. With the start as point 0, the steps lead to points 1 to 5, and the
// file is saved at points 2, 4 and 5, so points 1 and 3 are never written by these steps. Removing
// x depends on the earlier "add x": a replay that left out or repeated a step would show in the
// items.
std::vector<tStep> Steps()
{
    return {
        {"add x", [](tCommandWorld& oWorld) { return oWorld.Add("x"); }, {"a", "b", "x"}, false},
        {"add y",
         [](tCommandWorld& oWorld) { return oWorld.Add("y"); },
         {"a", "b", "x", "y"},
         true},
        {"rename b",
         [](tCommandWorld& oWorld) { return oWorld.Rename("b", "c"); },
         {"a", "c", "x", "y"},
         false},
        {"remove x",
         [](tCommandWorld& oWorld)
         { return std::make_shared<cRemoveItemCommand>(oWorld.pRepository, "x"); },
         {"a", "c", "y"},
         true},
        {"add z",
         [](tCommandWorld& oWorld) { return oWorld.Add("z"); },
         {"a", "c", "y", "z"},
         true},
    };
}

/// The items the file holds now, read by a repository of its own.
tItems SavedItems(const std::string& strFile)
{
    const auto pRepository = std::make_shared<cTestOwnerRepository>();
    if (pRepository->Load(strFile, false).IsFailed())
    {
        // A text that no item carries makes the comparison in the caller fail with a readable
        // message, instead of ending the test on a null pointer.
        return {"<not loadable>"};
    }
    const auto pOwner = std::dynamic_pointer_cast<ITestOwnerModel>(pRepository->GetModel());
    return pOwner ? Names(*pOwner->GetItems()) : tItems{"<no owner>"};
}

/// Runs the steps, saving where they say; the items by hand at each point,
/// the start first.
std::vector<tItems> RunSteps(tCommandWorld& oWorld)
{
    // Index n holds the items after n commands, so the vector is one longer than the list of
    // steps. The undo and redo loops rely on this numbering.
    std::vector<tItems> vecPoints = {oWorld.Items()};
    tOptions pOptions = std::make_shared<cCommandOptionsModel>();
    for (const tStep& sStep : Steps())
    {
        SCOPED_TRACE(sStep.strName);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a vector.
        EXPECT_EQ(oWorld.pManager->ExecuteCommand(sStep.fnMake(oWorld), pOptions, true),
                  ERR_NOERROR);
        EXPECT_EQ(oWorld.Items(), sStep.vecItems);
        if (sStep.bSave)
        {
            EXPECT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
            EXPECT_EQ(SavedItems(oWorld.strFile), sStep.vecItems);
        }
        // The items written by hand are stored and not those read from the world, so a wrong
        // result in one step cannot become the expected value of a later undo.
        vecPoints.push_back(sStep.vecItems);
    }
    return vecPoints;
}

} // namespace

TEST(CommandHistoryStart, UndoAndRedoReachEveryPointAfterSavesInPlace)
{
    struct tCase
    {
        std::string strName;
        /// Saves after every undo and redo too.
        bool bSaveOnEveryStep;
    };
    for (const tCase& sCase :
         {tCase{"saves between the commands", false}, tCase{"saves after every move too", true}})
    {
        SCOPED_TRACE(sCase.strName);
        // Each case needs a world of its own, since the saves and the history of the first would
        // otherwise carry over into the second.
        tCommandWorld oWorld;
        const std::vector<tItems> vecPoints = RunSteps(oWorld);
        const std::size_t nLast = vecPoints.size() - 1;
        // n runs from 5 down to 1 and each undo leads to point n - 1. Testing n > 0 ends the loop
        // before the unsigned index could wrap around.
        for (std::size_t n = nLast; n > 0; --n)
        {
            SCOPED_TRACE("undo to " + std::to_string(n - 1));
            // ASSERT ends the test here, because after a failed move the points and the history
            // would no longer run side by side.
            ASSERT_EQ(oWorld.pManager->Undo(1), ERR_NOERROR);
            EXPECT_EQ(oWorld.Items(), vecPoints[n - 1]);
            if (sCase.bSaveOnEveryStep)
            {
                // By the end of this loop the file holds just a and b, yet the redo loop must
                // still reach all five later points. The history therefore cannot depend on what
                // was saved last.
                ASSERT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
                EXPECT_EQ(SavedItems(oWorld.strFile), vecPoints[n - 1]);
            }
        }
        for (std::size_t n = 1; n <= nLast; ++n)
        {
            SCOPED_TRACE("redo to " + std::to_string(n));
            ASSERT_EQ(oWorld.pManager->Redo(1), ERR_NOERROR);
            EXPECT_EQ(oWorld.Items(), vecPoints[n]);
            if (sCase.bSaveOnEveryStep)
            {
                ASSERT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
            }
        }
        // Jumps over several points at once.
        ASSERT_EQ(oWorld.pManager->Undo(static_cast<tInt>(nLast)), ERR_NOERROR);
        EXPECT_EQ(oWorld.Items(), vecPoints[0]);
        ASSERT_EQ(oWorld.pManager->Redo(2), ERR_NOERROR);
        EXPECT_EQ(oWorld.Items(), vecPoints[2]);
        ASSERT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
        EXPECT_EQ(SavedItems(oWorld.strFile), vecPoints[2]);
    }
}

TEST(CommandHistoryStart, AFailedCommandAfterASaveRestoresTheModelsOnce)
{
    tCommandWorld oWorld;
    tOptions pOptions = std::make_shared<cCommandOptionsModel>();
    ASSERT_EQ(oWorld.pManager->ExecuteCommand(oWorld.Add("x"), pOptions, true), ERR_NOERROR);
    ASSERT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
    const auto pFailing = std::make_shared<cScriptedCommand>("broken", tResult(ERR_FAILED));
    EXPECT_EQ(oWorld.pManager->ExecuteCommand(pFailing, pOptions, true), ERR_FAILED);
    // The file already holds x when the rebuild takes place. Replaying "add x" on the saved state,
    // and not on the state the history started from, would give a, b, x, x.
    EXPECT_EQ(oWorld.Items(), (tItems{"a", "b", "x"}));
    // The failed command is not listed as done, so it leaves no trace in the items or in the
    // history.
    EXPECT_EQ(oWorld.Done(), (tItems{"AddItem"}));
}

TEST(CommandHistoryStart, ATrialRunAfterASaveRestoresTheModelsOnce)
{
    tCommandWorld oWorld;
    tOptions pOptions = std::make_shared<cCommandOptionsModel>();
    ASSERT_EQ(oWorld.pManager->ExecuteCommand(oWorld.Add("x"), pOptions, true), ERR_NOERROR);
    ASSERT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    // The trial adds y to the models at most for its own duration. Afterwards y must be gone, and
    // x must be there once although the save came after it was added.
    oWorld.pManager->VerifyCommand(oWorld.Add("y"), *pProtocol, pOptions);
    EXPECT_EQ(oWorld.Items(), (tItems{"a", "b", "x"}));
}

TEST(CommandHistoryStart, ClearingTheHistoryStartsItAgainFromTheModelsAsTheyAre)
{
    tCommandWorld oWorld;
    tOptions pOptions = std::make_shared<cCommandOptionsModel>();
    ASSERT_EQ(oWorld.pManager->ExecuteCommand(oWorld.Add("x"), pOptions, true), ERR_NOERROR);
    // From here on the history begins at a, b, x, and the command that added x can no longer be
    // undone.
    ASSERT_EQ(oWorld.pManager->Clear(), ERR_NOERROR);
    ASSERT_EQ(oWorld.pManager->ExecuteCommand(oWorld.Add("y"), pOptions, true), ERR_NOERROR);
    ASSERT_EQ(oWorld.pRepository->Save(""), ERR_NOERROR);
    // Takes back y alone. The file saved just before holds y as well, so the items must come from
    // the new start of the history and not from the file.
    ASSERT_EQ(oWorld.pManager->Undo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (tItems{"a", "b", "x"}));
    ASSERT_EQ(oWorld.pManager->Redo(1), ERR_NOERROR);
    EXPECT_EQ(oWorld.Items(), (tItems{"a", "b", "x", "y"}));
}

} // namespace test
} // namespace model
} // namespace vexo
