// The validation manager: validators over trees and repositories, the
// issue limit, the protocols of single models and the cleanup validator.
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

using validation::cValidationManager;

/// A protocol that already holds @p nCount issues.
std::shared_ptr<cValidationProtocolModel> ProtocolWith(tInt nCount)
{
    // Issues are numbered from zero, so ProtocolWith(25) holds "old0" to "old24" and a test can
    // tell which element stands at an index. A count of zero gives an empty protocol.
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    for (tInt n = 0; n < nCount; ++n)
    {
        pProtocol->Reject("old" + std::to_string(n), IValidationElementModel::REJECT_Warning, "OLD", "before");
    }
    return pProtocol;
}

// The three validators share one log, which turns the walk into a single ordered list: four
// models, each put to the validators in the order they were added. The prefix tells the validators
// apart.
TEST(ValidationManager, ValidatesChildrenBeforeParentsAndHonoursSupport)
{
    cValidationManager oManager;
    auto pLog = std::make_shared<std::vector<std::string>>();
    auto pAll = std::make_shared<cCountingValidator>(0, pLog, "all:");
    auto pNone = std::make_shared<cCountingValidator>(0, pLog, "none:");
    // With support refused for every model, no "none:" entry may turn up in the expected log.
    pNone->m_fnSupport = [](const IModel&) { return false; };
    auto pFailing = std::make_shared<cCountingValidator>(0, pLog, "failing:");
    // This error does not reach the caller: ValidateRecursive below still gives ERR_NOERROR. A
    // tResult thrown by a validator does come back from a full validation, as a later test shows.
    pFailing->m_oResult = ERR_FAILED;
    oManager.Add(pFailing);
    oManager.Add(pNone);
    oManager.Add(pAll);
    oManager.Add(pAll);

    tFakeTree oTree;
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    EXPECT_EQ(oManager.ValidateRecursive(*oTree.pRoot, *pProtocol), ERR_NOERROR);
    // A failing validator stops nothing; one registered twice asks twice;
    // the reference "ref" is not entered.
    EXPECT_EQ(*pLog, (std::vector<std::string>{"failing:g", "all:g", "all:g", "failing:c1", "all:c1", "all:c1",
                                               "failing:c2", "all:c2", "all:c2", "failing:root", "all:root",
                                               "all:root"}));
}

// The limit is checked before each model, not after each issue, so a model may push the protocol
// past 20 and the next one meets the limit. With 8 issues a model the counts run 8, 16, 24: 16
// still lets the third model in, 24 stops the fourth.
TEST(ValidationManager, IssueLimitStopsTheWalk)
{
    struct tCase
    {
        tInt nBefore;
        tInt nIssuesPerModel;
        tInt nModels;
        tInt nExpectedCode;
        // Old issues, new ones and the limit element together: 3 * 8 + 1 = 25 in the last case.
        std::size_t nExpectedIssues;
        // Models that reached the validator, the root included.
        std::size_t nValidated;
    };
    const std::vector<tCase> vecCases = {
        {20, 0, 1, 0, 20, 2},       // 20 present: the model (and the root) is validated
        {21, 0, 1, -49, 22, 0},     // 21 present: the limit element, nothing validated
        {0, 8, 5, -49, 25, 3},      // three models of 8 give 24, the fourth adds the limit
    };
    for (std::size_t nCase = 0; nCase < vecCases.size(); ++nCase)
    {
        const tCase& sCase = vecCases[nCase];
        SCOPED_TRACE(nCase);
        cValidationManager oManager;
        auto pCounter = std::make_shared<cCountingValidator>(sCase.nIssuesPerModel);
        oManager.Add(pCounter);
        const std::shared_ptr<cFakeModel> pRoot = FlatTree("root", sCase.nModels);
        const auto pProtocol = ProtocolWith(sCase.nBefore);
        const tResult oResult = oManager.ValidateRecursive(*pRoot, *pProtocol);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nExpectedCode);
        EXPECT_EQ(pProtocol->GetValidationElements()->Count(), sCase.nExpectedIssues);
        EXPECT_EQ(pCounter->m_pLog->size(), sCase.nValidated);
        if (oResult.IsFailed())
        {
            // The limit element is added last, so its index is the expected count less one: 21 in
            // the second case, 24 in the third.
            const auto pLimit = pProtocol->GetValidationElements()->Get(sCase.nExpectedIssues - 1);
            EXPECT_EQ(pLimit->GetName(), "VALIDATION_LIMIT");
            EXPECT_EQ(pLimit->GetCode(), "VALIDATION_LIMIT");
            EXPECT_EQ(static_cast<tInt32>(pLimit->GetRejectType()), 4);
            EXPECT_EQ(pLimit->GetDescription(), "There are more than 20 validation issues.");
        }
    }
}

// Two full validations run on one manager, so the numbers of the second hold only if the first
// one's issues were cleared from the manager's own protocol.
TEST(ValidationManager, FullValidationOverRepositories)
{
    cValidationManager oManager;
    auto pLog = std::make_shared<std::vector<std::string>>();
    auto pCounter = std::make_shared<cCountingValidator>(8, pLog);
    oManager.Add(pCounter);
    // None of its models shows up in the log below, and it does not end the validation: the next
    // repository is still walked.
    oManager.AddRepository(std::make_shared<cFixedRootRepository>());
    // Four children at 8 issues each are enough for the limit: 24 after m2, then the limit element
    // makes 25, and m3 and the root "first" are left out.
    oManager.AddRepository(RepositoryOver(FlatTree("first", 4)));
    oManager.AddRepository(RepositoryOver(FlatTree("second", 1)));
    std::vector<std::size_t> vecCallbackCounts;
    oManager.AddCallbackForAdditionalValidationElements(
        [&](IValidationProtocolModel& oProtocol)
        {
            // Counted before the Reject, so this is what the callback finds, the limit element
            // included. Its own "extra" comes on top: 25 + 1 = 26 in the first run.
            vecCallbackCounts.push_back(oProtocol.GetValidationElements()->Count());
            oProtocol.Reject("extra", IValidationElementModel::REJECT_Warning, "EXTRA", "from the callback");
        });

    const std::shared_ptr<IValidationProtocolModel> pOwn = oManager.GetValidationProtocol();
    // Were this issue not cleared, it would stand in front of "m0|COUNTED" and the count would be
    // 27, not 26.
    pOwn->Reject("stale", IValidationElementModel::REJECT_Error, "STALE", "from before");
    const std::size_t nHash = pOwn->GetHash();
    // The limit in the first repository: the second is not validated, the
    // callback still runs, and the full validation succeeds.
    EXPECT_EQ(oManager.ValidateAllRepositories(), ERR_NOERROR);
    EXPECT_EQ(*pLog, (std::vector<std::string>{"m0", "m1", "m2"}));
    EXPECT_EQ(vecCallbackCounts, (std::vector<std::size_t>{25}));
    EXPECT_EQ(pOwn->GetValidationElements()->Count(), 26u);
    EXPECT_EQ(Issues(*pOwn).front(), "m0|COUNTED");
    EXPECT_EQ(Issues(*pOwn).back(), "extra|EXTRA");
    EXPECT_NE(pOwn->GetHash(), nHash);
    // The manager refills the same object instead of replacing it, so a pointer fetched before a
    // full validation shows the new issues afterwards.
    EXPECT_EQ(oManager.GetValidationProtocol(), pOwn);

    // Into a protocol of 25: nothing is validated, all 26 are copied into
    // the cleared own protocol (without value names).
    pLog->clear();
    const auto pGiven = ProtocolWith(25);
    pGiven->GetValidationElements()->Get(0)->SetValueName("value");
    EXPECT_EQ(oManager.ValidateAllRepositories(*pGiven), ERR_NOERROR);
    EXPECT_TRUE(pLog->empty());
    EXPECT_EQ(pGiven->GetValidationElements()->Count(), 26u);
    // The callback works on the own protocol, after the copying: 26 copied issues and "extra" make
    // 27, while the given protocol stays at 26.
    EXPECT_EQ(pOwn->GetValidationElements()->Count(), 27u);
    EXPECT_EQ(pOwn->GetValidationElements()->Get(0)->GetName(), "old0");
    EXPECT_EQ(pOwn->GetValidationElements()->Get(0)->GetValueName(), "");
    EXPECT_EQ(pOwn->GetValidationElements()->Get(25)->GetName(), "VALIDATION_LIMIT");
    EXPECT_EQ(vecCallbackCounts, (std::vector<std::size_t>{25, 26}));
}

TEST(ValidationManager, AFailingWalkEndsTheFullValidationWithoutCallbacks)
{
    cValidationManager oManager;
    auto pThrowing = std::make_shared<cCountingValidator>();
    pThrowing->m_fnSupport = [](const IModel& oModel)
    {
        if (const_cast<IModel&>(oModel).GetObjectName() == "m0")
        {
            throw tResult(ERR_UNEXPECTED, "validator broke", 1, "v.cpp", "Support");
        }
        return true;
    };
    oManager.Add(pThrowing);
    oManager.AddRepository(RepositoryOver(FlatTree("root", 2)));
    tBool bCalled = false;
    oManager.AddCallbackForAdditionalValidationElements([&](IValidationProtocolModel&) { bCalled = true; });
    const tResult oResult = oManager.ValidateAllRepositories();
    // The thrown tResult is turned into the return value and keeps its code. A walk stopped by the
    // issue limit differs: there the full validation succeeds and the callbacks run.
    EXPECT_EQ(oResult, ERR_UNEXPECTED);
    EXPECT_FALSE(bCalled);
}

TEST(ValidationManager, ProtocolsOfModelsLiveUntilTheNextFullValidation)
{
    cValidationManager oManager;
    std::vector<std::shared_ptr<cValidateableFakeModel>> vecModels;
    // The third argument receives the children as validateable models. The root is a plain model,
    // which the next checks use.
    const std::shared_ptr<cFakeModel> pRoot = FlatTree("graph", 2, &vecModels);
    oManager.AddRepository(RepositoryOver(pRoot));

    EXPECT_EQ(oManager.GetOrCreate(nullptr), nullptr);
    // A model that cannot carry a protocol is answered like a null pointer, and neither call
    // counts as a creation.
    EXPECT_EQ(oManager.GetOrCreate(pRoot.get()), nullptr);
    EXPECT_EQ(oManager.GetStatistics().ui64CreatedProtocols, 0u);

    const std::shared_ptr<IValidationProtocolModel> pFirst = oManager.GetOrCreate(vecModels[0].get());
    ASSERT_TRUE(pFirst);
    // The name joins those of the parent and the model and adds a suffix: "graph", "m0",
    // "_validationProtocol".
    EXPECT_EQ(pFirst->GetName(), "graph_m0_validationProtocol");
    EXPECT_EQ(vecModels[0]->GetValidationProtocol(), pFirst);
    EXPECT_EQ(oManager.GetOrCreate(vecModels[0].get()), pFirst);
    EXPECT_EQ(oManager.GetStatistics().ui64CreatedProtocols, 1u);
    // Held weakly, unlike pFirst, so that after the full validation the pointer tells whether
    // everyone else has let go of the protocol of m1.
    std::weak_ptr<IValidationProtocolModel> pWeakSecond = oManager.GetOrCreate(vecModels[1].get());

    // A full validation with the cleanup validator and one that makes the
    // protocol of m1 again: m0's protocol lives on only where it is held.
    oManager.Add(std::make_shared<validation::cCleanupValidator>());
    auto pMaker = std::make_shared<cCountingValidator>();
    pMaker->m_fnSupport = [&](const IModel& oModel) { return &oModel == vecModels[1].get(); };
    oManager.Add(pMaker);
    EXPECT_EQ(oManager.ValidateAllRepositories(), ERR_NOERROR);
    EXPECT_EQ(vecModels[0]->GetValidationProtocol(), nullptr);
    EXPECT_TRUE(pWeakSecond.expired());
    EXPECT_EQ(oManager.GetStatistics().ui64CreatedProtocols, 0u);
    EXPECT_TRUE(oManager.GetStatistics().mapDurations.empty());
    const std::shared_ptr<IValidationProtocolModel> pNew = oManager.GetOrCreate(vecModels[0].get());
    // pFirst is still held, so its address cannot have been used again and unequal pointers do
    // prove a new object.
    EXPECT_NE(pNew, pFirst);
    EXPECT_EQ(pFirst->GetName(), "graph_m0_validationProtocol");
}

TEST(ValidationManager, ValidateOneModelWithItsOwnProtocol)
{
    cValidationManager oManager;
    oManager.Add(std::make_shared<cCountingValidator>(2));
    auto pModel = std::make_shared<cValidateableFakeModel>("m");
    EXPECT_EQ(oManager.Validate(*pModel), ERR_NOERROR);
    // Validate with the model alone does not create a protocol; it succeeds and the issues are not
    // kept. Whoever wants them has to call GetOrCreate first.
    EXPECT_EQ(pModel->GetValidationProtocol(), nullptr);
    const auto pProtocol = oManager.GetOrCreate(pModel.get());
    EXPECT_EQ(oManager.Validate(*pModel), ERR_NOERROR);
    // Two and not four: the issues of the first call, made before the protocol existed, are not
    // added later.
    EXPECT_EQ(pProtocol->GetValidationElements()->Count(), 2u);
    cFakeModel oPlain("plain");
    EXPECT_EQ(oManager.Validate(oPlain), ERR_NOERROR);
}

TEST(ValidationManager, OnePassPerWalkWithWhatValidatorsKeep)
{
    using validation::cValidationPass;
    cValidationManager oManager;
    // The address is the key, not the value. Static storage keeps that address unique for the
    // whole run.
    static const tChar s_cTag = 0;
    std::vector<std::string> vecSeen;
    std::vector<const cValidationPass*> vecPasses;
    // Its Support serves as a probe: it is called for each model and answers false, so no issue
    // arises and the limit cannot cut a walk short.
    auto pProbe = std::make_shared<cCountingValidator>();
    // Counts the models of each pass in what the pass keeps under one tag.
    pProbe->m_fnSupport = [&](const IModel& oModel)
    {
        cValidationPass* pPass = cValidationPass::Current();
        vecPasses.push_back(pPass);
        if (pPass == nullptr)
        {
            vecSeen.push_back("none");
            return false;
        }
        // The reference matters: assigning to pKept fills the slot inside the pass, where the next
        // model finds it. With a copy of the pointer the slot would stay empty and every count
        // would be 1.
        std::shared_ptr<tVoid>& pKept = pPass->Kept(&s_cTag, nullptr);
        if (!pKept)
        {
            pKept = std::make_shared<tInt>(0);
        }
        // The slot is untyped, so the cast has to name the very type created above, tInt.
        const tInt nCount = ++*std::static_pointer_cast<tInt>(pKept);
        vecSeen.push_back(const_cast<IModel&>(oModel).GetObjectName() + ":" + std::to_string(nCount));
        // Another owner, or another subject, keeps apart.
        EXPECT_FALSE(pPass->Kept(&vecSeen, nullptr));
        EXPECT_FALSE(pPass->Kept(&s_cTag, &oModel));
        return false;
    };
    oManager.Add(pProbe);
    EXPECT_EQ(cValidationPass::Current(), nullptr);

    const std::shared_ptr<cFakeModel> pRoot = FlatTree("root", 2);
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oManager.ValidateRecursive(*pRoot, oProtocol), ERR_NOERROR);
    EXPECT_EQ(cValidationPass::Current(), nullptr);
    EXPECT_EQ(oManager.ValidateRecursive(*pRoot, oProtocol), ERR_NOERROR);
    // Each walk is a pass of its own, starting with nothing kept.
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"m0:1", "m1:2", "root:3", "m0:1", "m1:2", "root:3"}));
    ASSERT_EQ(vecPasses.size(), 6u);
    // Pointers are compared within one walk only. A later pass may get the address of an ended
    // one, so a new pass is recognised by its counts starting at 1 again.
    EXPECT_EQ(vecPasses[0], vecPasses[2]);

    // Validate on its own is no walk.
    vecSeen.clear();
    EXPECT_EQ(oManager.Validate(*pRoot, oProtocol), ERR_NOERROR);
    // Just the model passed in is asked, not its children.
    EXPECT_EQ(vecSeen, std::vector<std::string>{"none"});

    // A full validation is one pass over all repositories.
    vecSeen.clear();
    oManager.AddRepository(RepositoryOver(FlatTree("first", 1)));
    oManager.AddRepository(RepositoryOver(FlatTree("second", 1)));
    EXPECT_EQ(oManager.ValidateAllRepositories(), ERR_NOERROR);
    // The counter goes on from 2 to 3 between the repositories, so what a validator keeps for the
    // first is still there for the second.
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"m0:1", "first:2", "m0:3", "second:4"}));
    EXPECT_EQ(cValidationPass::Current(), nullptr);
}

TEST(ValidationManager, AWalkInsideAWalkSharesItsPass)
{
    using validation::cValidationPass;
    cValidationManager oManager;
    const std::shared_ptr<cFakeModel> pInner = FlatTree("inner", 1);
    std::vector<const cValidationPass*> vecPasses;
    auto pProbe = std::make_shared<cCountingValidator>();
    pProbe->m_fnSupport = [&](const IModel& oModel)
    {
        vecPasses.push_back(cValidationPass::Current());
        // Without this test the models of the inner walk would start inner walks too, without end.
        if (const_cast<IModel&>(oModel).GetObjectName() == "outer")
        {
            cValidationProtocolModel oInner;
            oManager.ValidateRecursive(*pInner, oInner);
            // Looked up again because the end of the inner walk must not clear or replace the pass
            // of the outer one.
            vecPasses.push_back(cValidationPass::Current());
        }
        return false;
    };
    oManager.Add(pProbe);
    const std::shared_ptr<cFakeModel> pOuter = FlatTree("outer", 0);
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oManager.ValidateRecursive(*pOuter, oProtocol), ERR_NOERROR);
    // The four are "outer" on entry, "m0" and "inner" from the inner walk, and "outer" once more
    // after it.
    ASSERT_EQ(vecPasses.size(), 4u);
    EXPECT_NE(vecPasses[0], nullptr);
    for (const cValidationPass* pPass : vecPasses)
    {
        EXPECT_EQ(pPass, vecPasses[0]);
    }
    EXPECT_EQ(cValidationPass::Current(), nullptr);
}

TEST(CleanupValidator, DetachesTheProtocolOfValidateableModels)
{
    validation::cCleanupValidator oCleanup;
    EXPECT_EQ(oCleanup.GetName(), "CleanupValidator");
    auto pModel = std::make_shared<cValidateableFakeModel>("m");
    cFakeModel oPlain("plain");
    EXPECT_TRUE(oCleanup.Support(*pModel));
    EXPECT_FALSE(oCleanup.Support(oPlain));
    const auto pAttached = std::make_shared<cValidationProtocolModel>();
    pModel->SetValidationProtocol(pAttached);
    // Separate from the attached protocol and not empty, so the last check can show that Validate
    // changes the model and neither clears nor fills the protocol it is handed.
    auto pHanded = ProtocolWith(1);
    EXPECT_EQ(oCleanup.Validate(*pModel, *pHanded), ERR_NOERROR);
    EXPECT_EQ(pModel->GetValidationProtocol(), nullptr);
    EXPECT_EQ(pHanded->GetValidationElements()->Count(), 1u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
