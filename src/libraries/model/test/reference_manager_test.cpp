// The reference manager: its walks over registered repositories, the
// creators and deleters, and the guard against a deleter that claims a
// removal it did not make.
#include "childlist_test_support.h"
#include "validation_test_support.h"

#include <vexomodel_testing/command_test_doubles.h>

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

using ant::cReferenceManager;

// Runs a cReferenceManager over small repositories and checks which models its walks visit, in
// what order, and when they stop. The recording creators built here append a tag and an action to
// a log shared with the test, and the named deleters list the models they were asked about, so a
// test reads the path of a walk from these vectors. The linking tests use fake trees held in
// memory. The deletion tests load an owner document from a temporary directory and then compare
// the item names left in its model.
std::shared_ptr<cRecordingReferenceCreator> AnyModelCreator(const std::string& strTag,
                                                             const std::shared_ptr<std::vector<std::string>>& pLog)
{
    auto pCreator = std::make_shared<cRecordingReferenceCreator>(strTag, pLog);
    // Accepts every model, so the log shows the whole walk. A test that needs a selective or a
    // throwing creator replaces this predicate before it starts a walk.
    pCreator->m_fnSupport = [](IModel&) { return true; };
    return pCreator;
}

/// An owner file with the items given, loaded from text.
std::shared_ptr<cTestOwnerRepository> OwnerRepository(const std::vector<std::string>& vecItems,
                                                      cTemporaryDirectory& oDirectory)
{
    const std::string strFile = oDirectory.File("owner.vexotest");
    WriteTextFile(strFile, OwnerDocumentText("o", ItemsText(vecItems)));
    auto pRepository = std::make_shared<cTestOwnerRepository>();
    // A failed load is only reported and the repository is still returned, because the fatal
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(pRepository->Load(strFile, false), ERR_NOERROR);
    return pRepository;
}

// Reads the names from the live model on each call, so a call after a deletion shows the changed
// tree. The root has to be an ITestOwnerModel, as it is for OwnerRepository.
std::vector<std::string> ItemNames(IModelRepository& oRepository)
{
    return Names(*std::dynamic_pointer_cast<ITestOwnerModel>(oRepository.GetModel())->GetItems());
}

TEST(ReferenceManager, NothingRegisteredOrNoRootCallsNothing)
{
    cReferenceManager oEmpty;
    EXPECT_EQ(oEmpty.LinkAll(), ERR_NOERROR);
    EXPECT_EQ(oEmpty.UnlinkAll(), ERR_NOERROR);
    EXPECT_EQ(oEmpty.DeleteAllInvalidModels(), ERR_NOERROR);
    tInt nCalls = 0;
    // The comma expression counts the call and yields ERR_NOERROR; the explicit return type turns
    // that into a tResult.
    EXPECT_EQ(oEmpty.ForAllRepositories([&](std::shared_ptr<IModel>) -> tResult { return ++nCalls, ERR_NOERROR; }),
              ERR_NOERROR);

    cReferenceManager oManager(std::make_shared<validation::cValidationManager>());
    auto pLog = std::make_shared<std::vector<std::string>>();
    auto pDeleter = std::make_shared<cNamedChildDeleter>("x");
    // This repository has a creator and a deleter registered, so the silence checked below comes
    // from the lack of a root model and not from a lack of anyone to call.
    oManager.AddRepository(std::make_shared<cFixedRootRepository>(), {AnyModelCreator("", pLog)}, {pDeleter});
    EXPECT_EQ(oManager.LinkAll(), ERR_NOERROR);
    EXPECT_EQ(oManager.UnlinkAll(), ERR_NOERROR);
    EXPECT_EQ(oManager.DeleteAllInvalidModels(), ERR_NOERROR);
    EXPECT_EQ(oManager.LinkAll(AnyModelCreator("", pLog)), ERR_NOERROR);
    oManager.ForAllRepositories([&](std::shared_ptr<IModel>) -> tResult { return ++nCalls, ERR_NOERROR; });
    // The counter is shared by the walk over the empty manager and the one over the repository
    // without a root, so this check covers both.
    EXPECT_EQ(nCalls, 0);
    EXPECT_TRUE(pLog->empty());
    EXPECT_TRUE(pDeleter->m_vecAsked.empty());
}

TEST(ReferenceManager, LinksEveryModelChildrenFirstWithEveryCreatorInOrder)
{
    cReferenceManager oManager;
    auto pLog = std::make_shared<std::vector<std::string>>();
    auto pFailing = AnyModelCreator("first:", pLog);
    // A link that answers ERR_FAILED must neither end the walk nor keep the second creator from
    // the same model, and LinkAll still answers ERR_NOERROR.
    pFailing->m_oLink = ERR_FAILED;
    auto pSecond = AnyModelCreator("second:", pLog);
    auto pNever = AnyModelCreator("never:", pLog);
    // Stands between the two supporting creators, so the expected log also shows that a creator
    // without support is passed over without disturbing the order.
    pNever->m_fnSupport = [](IModel&) { return false; };
    tFakeTree oTree;
    oManager.AddRepository(RepositoryOver(oTree.pRoot), {pFailing, pNever, pSecond}, {});

    EXPECT_EQ(oManager.LinkAll(), ERR_NOERROR);
    // For each model the creators run in registration order before the walk moves on. The model g
    // comes before c1, and the root comes last.
    EXPECT_EQ(*pLog, (std::vector<std::string>{"first:Link g", "second:Link g", "first:Link c1", "second:Link c1",
                                               "first:Link c2", "second:Link c2", "first:Link root",
                                               "second:Link root"}));
    pLog->clear();
    EXPECT_EQ(oManager.UnlinkAll(), ERR_NOERROR);
    // Four models times two supporting creators gives eight entries.
    EXPECT_EQ(pLog->size(), 8u);
    EXPECT_EQ(pLog->front(), "first:Unlink g");

    // A creator appended to the container takes part in the next walk.
    pLog->clear();
    const auto pContainer = oManager.GetRepositoryContainer(oManager.GetRepositoryContainers()[0]->GetRepository());
    ASSERT_TRUE(pContainer);
    // The container hands out its own creator list by reference, which is why the push_back
    // reaches the manager.
    pContainer->GetReferenceCreators().push_back(AnyModelCreator("late:", pLog));
    const auto pProtocol = std::make_shared<cValidationProtocolModel>();
    EXPECT_EQ(oManager.LinkAll(*pProtocol), ERR_NOERROR);
    // For the model g, index 0 is "first:" and index 1 is "second:", while "never:" logs nothing,
    // so the appended creator is found at index 2.
    EXPECT_EQ(pLog->at(2), "late:Link g");
    // The first creator still answers ERR_FAILED here, yet the failed link leaves no entry in the
    // protocol passed to LinkAll.
    EXPECT_EQ(pProtocol->GetValidationElements()->Count(), 0u);
}

TEST(ReferenceManager, OneCreatorReachesEveryRepository)
{
    cReferenceManager oManager;
    auto pLog = std::make_shared<std::vector<std::string>>();
    auto pOwn = AnyModelCreator("own:", pLog);
    oManager.AddRepository(RepositoryOver(FlatTree("one", 1)), {pOwn}, {});
    oManager.AddRepository(RepositoryOver(FlatTree("two", 0)), {}, {});
    EXPECT_EQ(oManager.LinkAll(AnyModelCreator("extra:", pLog)), ERR_NOERROR);
    // No "own:" entry appears: the overload with a creator runs that one instead of the registered
    // ones. It also reaches the second repository, which has no creators of its own.
    EXPECT_EQ(*pLog, (std::vector<std::string>{"extra:Link m0", "extra:Link one", "extra:Link two"}));
}

TEST(ReferenceManager, WalksStopAtFailuresAsEachOperationSays)
{
    cReferenceManager oManager;
    auto pLog = std::make_shared<std::vector<std::string>>();
    auto pThrowing = AnyModelCreator("", pLog);
    pThrowing->m_fnSupport = [](IModel& oModel)
    {
        if (oModel.GetObjectName() == "m0")
        {
            // Thrown while the creator is asked for support, before any link is made, and at the
            // first child the walk reaches. The code of the thrown tResult becomes the result of
            // LinkAll.
            throw tResult(ERR_UNEXPECTED, "creator broke", 1, "c.cpp", "Support");
        }
        return true;
    };
    oManager.AddRepository(RepositoryOver(FlatTree("one", 2)), {pThrowing}, {});
    auto pLater = AnyModelCreator("later:", pLog);
    oManager.AddRepository(RepositoryOver(FlatTree("two", 0)), {pLater}, {});
    // The exception ends the manager at the first container.
    EXPECT_EQ(oManager.LinkAll(), ERR_UNEXPECTED);
    // Empty also for "later:", which shows that the second repository was not reached.
    EXPECT_TRUE(pLog->empty());
    EXPECT_EQ(oManager.UnlinkAll(), ERR_UNEXPECTED);

    // ForAllRepositories: a failing callback ends one repository's walk only.
    std::vector<std::string> vecSeen;
    EXPECT_EQ(oManager.ForAllRepositories(
                  [&](std::shared_ptr<IModel> pModel) -> tResult
                  {
                      vecSeen.push_back(pModel->GetObjectName());
                      return pModel->GetObjectName() == "m0" ? tResult(ERR_FAILED) : tResult(ERR_NOERROR);
                  }),
              ERR_NOERROR);
    // The failure at m0 skips m1 and the root "one", but the next repository is still walked and
    // adds "two". The overall result stays ERR_NOERROR.
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"m0", "two"}));
}

TEST(ReferenceManager, AddRepositoryRefusesNoneAndFindsTheFirstContainer)
{
    cReferenceManager oManager;
    try
    {
        oManager.AddRepository(nullptr, {}, {});
        ADD_FAILURE() << "no exception";
    }
    catch (const tResult& oError)
    {
        EXPECT_EQ(oError, ERR_INVALID_ARG);
        EXPECT_EQ(Text(oError), "Adding nullptr repository");
    }
    // The refused call has left no half-made container behind.
    EXPECT_TRUE(oManager.GetRepositoryContainers().empty());
    const auto pRepository = RepositoryOver(FlatTree("one", 0));
    EXPECT_EQ(oManager.GetRepositoryContainer(pRepository), nullptr);
    oManager.AddRepository(pRepository, {}, {});
    // Registering the same repository twice is accepted and makes two containers; the lookup by
    // repository then answers the first.
    oManager.AddRepository(pRepository, {}, {});
    ASSERT_EQ(oManager.GetRepositoryContainers().size(), 2u);
    EXPECT_EQ(oManager.GetRepositoryContainer(pRepository), oManager.GetRepositoryContainers()[0]);
    EXPECT_EQ(oManager.GetRepositoryContainers()[1]->GetOwner(), &oManager);
}

TEST(ReferenceManager, DeletesInvalidModelsOneWalkPerRemoval)
{
    cTemporaryDirectory oDirectory;
    const auto pRepository = OwnerRepository({"a", "bad1", "c", "bad2"}, oDirectory);
    auto pFirst = std::make_shared<cNamedChildDeleter>("bad1");
    auto pSecond = std::make_shared<cNamedChildDeleter>("bad2");
    auto pUnsupported = std::make_shared<cNamedChildDeleter>("a");
    cReferenceManager oManager;
    oManager.AddRepository(pRepository, {}, {pFirst, pSecond});
    EXPECT_EQ(oManager.DeleteAllInvalidModels(), ERR_NOERROR);
    EXPECT_EQ(ItemNames(*pRepository), (std::vector<std::string>{"a", "c"}));
    // Three walks: to the first removal, to the second, and one in full.
    EXPECT_EQ(pFirst->m_vecAsked, (std::vector<std::string>{"a", "bad1", "a", "c", "bad2", "a", "c"}));
    // The second deleter is not asked about bad1, because the first one had already removed it and
    // the walk began again. It is asked about bad2 after the first deleter had passed on it.
    EXPECT_EQ(pSecond->m_vecAsked, (std::vector<std::string>{"a", "a", "c", "bad2", "a", "c"}));
}

TEST(ReferenceManager, ADeleterThatKeepsWhatItCalledRemovedStopsTheDeletion)
{
    cTemporaryDirectory oDirectory;
    const auto pRepository = OwnerRepository({"a", "bad", "c"}, oDirectory);
    // With true as second argument the deleter claims the removal of "bad" but leaves it in the
    // tree.
    auto pLiar = std::make_shared<cNamedChildDeleter>("bad", true);
    cReferenceManager oManager;
    oManager.AddRepository(pRepository, {}, {pLiar});
    cLogCapture oLog;
    const tResult oResult = oManager.DeleteAllInvalidModels();
    EXPECT_EQ(oResult, ERR_INVALID_STATE);
    const std::string strMessage = "An invalid-object deleter answered that it removed the model 'o/items/bad', "
                                   "which is still in the tree; the deletion of invalid models stops";
    // Only the beginning is compared here, so the result may carry further text after the message;
    // the log line has to match in full.
    EXPECT_EQ(Text(oResult).substr(0, strMessage.size()), strMessage);
    EXPECT_EQ(oLog.At(vexo_util::log::Error), (std::vector<std::string>{strMessage}));
    // The claimed removal starts a second walk, which asks about "a" again and ends at "bad"
    // before the deleter is asked a second time. Without this stop each claim would start yet
    // another walk.
    EXPECT_EQ(pLiar->m_vecAsked, (std::vector<std::string>{"a", "bad", "a"}));
    EXPECT_EQ(ItemNames(*pRepository), (std::vector<std::string>{"a", "bad", "c"}));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
