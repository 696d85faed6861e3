// The base model: children, repository lookup, hashes and lifetimes.
#include "model_test_support.h"

#include <gtest/gtest.h>

using namespace vexo::model;
using namespace vexo::model::ant;
using vexo::model::test::ChildNames;
using vexo::model::test::cFakeModel;
using vexo::model::test::cRecordingSink;
using vexo::model::test::cTestModelRepository;
using vexo::model::test::NameHash;
using vexo::model::test::Text;

namespace
{

// The tests rely on this shape: root owns c1 and c2, g sits below c1, and ref is a reference held
// by root.
typedef vexo::model::test::tFakeTree tTree;

} // namespace

TEST(ModelBaseModel, ForEachChildVisitsReferencesOnlyWhenAsked)
{
    tTree oTree;
    EXPECT_EQ(ChildNames(*oTree.pRoot, false), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(ChildNames(*oTree.pRoot, true), (std::vector<std::string>{"c1", "c2", "ref"}));
    EXPECT_EQ(oTree.pC1->GetParent(), oTree.pRoot.get());
    // The reference has root as its parent even though the plain listing leaves it out.
    EXPECT_EQ(oTree.pRef->GetParent(), oTree.pRoot.get());
}

TEST(ModelBaseModel, ForEachChildStopsAtTheFirstFailureOrException)
{
    tTree oTree;
    cFakeModel::Child(oTree.pRoot, "c3");
    std::vector<std::string> vecSeen;
    const tResult oResult = oTree.pRoot->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            vecSeen.push_back(pChild->GetObjectName());
            // Four children could be visited here: c1, c2, c3 and ref. Failing on the second must
            // leave c3 and ref unseen.
            return vecSeen.size() == 2 ? tResult(ERR_NOT_FOUND, "second", __LINE__, __FILE__, __func__)
                                       : tResult(ERR_NOERROR);
        },
        true);
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_EQ(Text(oResult), "second");
    // Code and text of the callback's failure survive, but the function named is ForEachChild, not
    // the lambda that created the result.
    EXPECT_EQ(std::string(oResult.GetFunction()), "ForEachChild");
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"c1", "c2"}));

    const tResult oThrown = oTree.pRoot->ForEachChild(
        [](std::shared_ptr<IModel>&) -> tResult { throw std::runtime_error("broken child"); }, false);
    // An exception from the callback does not escape: it comes back as ERR_FAILED with its text
    // behind "exception: ".
    EXPECT_EQ(oThrown, ERR_FAILED);
    EXPECT_EQ(std::string(oThrown.GetDescription()), "exception: broken child");
}

TEST(ModelBaseModel, AChildFindsTheRepositoryOfItsNearestAncestor)
{
    auto pRepository = std::make_shared<cTestModelRepository>();
    tTree oTree;
    // g never gets a repository of its own, so each answer comes from c1 or root. At first neither
    // has one.
    EXPECT_TRUE(oTree.pG->GetRepository().expired());
    oTree.pRoot->SetRepository(std::static_pointer_cast<IModelRepository>(pRepository));
    EXPECT_EQ(oTree.pG->GetRepository().lock().get(), static_cast<IModelRepository*>(pRepository.get()));
    auto pOther = std::make_shared<cTestModelRepository>();
    oTree.pC1->SetRepository(std::static_pointer_cast<IModelRepository>(pOther));
    // c1 is nearer to g than root, so its repository wins although root's is still set.
    EXPECT_EQ(oTree.pG->GetRepository().lock().get(), static_cast<IModelRepository*>(pOther.get()));
    // An expired own pointer counts as none.
    pOther.reset();
    // The test held the only strong pointer to the second repository, so setting it on c1 did not
    // keep it alive, and the lookup goes on to root.
    EXPECT_EQ(oTree.pG->GetRepository().lock().get(), static_cast<IModelRepository*>(pRepository.get()));
}

TEST(ModelBaseModel, EqualityComparesNamesOnly)
{
    cFakeModel oFirst("same");
    // Differs from oFirst in meta type and gets a property as well, yet must compare equal.
    cFakeModel oSecond("same", nullptr, std::weak_ptr<IModelRepository>(), "other_meta");
    oSecond.AddProperty("x", vexo_util::cVariant(tInt32(4)));
    cFakeModel oThird("different");
    EXPECT_TRUE(oFirst == oSecond);
    EXPECT_FALSE(oFirst == oThird);
}

TEST(ModelBaseModel, AModelWithoutPropertiesAnswersNotSupported)
{
    tTree oTree;
    vexo_util::cVariant oValue;
    ant::cBaseModel& oBase = *oTree.pRef;
    // Index 0 of an element with no properties is answered with ERR_NOT_SUPPORTED rather than a
    // range error, for reading and writing alike.
    EXPECT_EQ(oBase.GetProperty(0, oValue), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oBase.SetProperty(0, oValue), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oBase.CountProperties(), 0u);
    EXPECT_FALSE(oTree.pC1->IsReferenceProperty());
}

TEST(ModelBaseModel, AnElementWithoutPropertiesOrChildrenHashesToItsNameHash)
{
    cFakeModel oModel("leaf");
    // The base case for the other hash tests: with nothing to fold in, the name hash comes out
    // unchanged.
    EXPECT_EQ(oModel.GetHash(), NameHash("leaf"));
}

TEST(ModelBaseModel, HashesFollowNamePropertiesAndOwnedChildren)
{
    tTree oTree;
    const std::size_t nStart = oTree.pRoot->GetHash();
    EXPECT_EQ(oTree.pRoot->GetHash(), nStart);

    // A changed child changes every ancestor's hash without their Dirty.
    oTree.pG->AddProperty("count", vexo_util::cVariant(tInt32(1)));
    // g is two levels below root, so the change has to be noticed through c1. The value serves as
    // the reference for the checks that follow.
    const std::size_t nWithProperty = oTree.pRoot->GetHash();
    EXPECT_NE(nWithProperty, nStart);

    // Without Dirty the cached value stays, even though the value changed.
    tTree oOther;
    oOther.pG->AddProperty("count", vexo_util::cVariant(tInt32(1)));
    // A separately built tree with the same names and property gives the same hash, so it depends
    // on content and not on addresses or on earlier GetHash calls.
    EXPECT_EQ(oOther.pRoot->GetHash(), nWithProperty);
    const std::size_t nCached = oOther.pG->GetHash();
    vexo_util::cVariant oTwo(tInt32(2));
    oOther.pG->SetProperty(0, oTwo);
    // SetProperty alone, with no Dirty call in the test, is enough for g and root to give new
    // hashes.
    EXPECT_NE(oOther.pG->GetHash(), nCached);
    EXPECT_NE(oOther.pRoot->GetHash(), nWithProperty);

    // A reference never counts.
    auto pTarget = std::make_shared<cFakeModel>("target");
    oTree.pRef->Set(pTarget);
    // Giving the reference a target leaves root's hash as it was, since only owned children are
    // folded in.
    EXPECT_EQ(oTree.pRoot->GetHash(), nWithProperty);
}

TEST(ModelBaseModel, PropertyTypesFoldDifferently)
{
    // The same text in another type gives another hash.
    const std::vector<vexo_util::cVariant> vecValues = {
        vexo_util::cVariant(true), vexo_util::cVariant(tInt32(1)), vexo_util::cVariant(tFloat64(1.0)),
        vexo_util::cVariant("1"), vexo_util::cVariant(tInt64(7))};
    std::vector<std::size_t> vecHashes;
    for (const vexo_util::cVariant& oValue : vecValues)
    {
        cFakeModel oModel("m");
        oModel.AddProperty("p", oValue);
        vecHashes.push_back(oModel.GetHash());
    }
    for (std::size_t n = 0; n < vecHashes.size(); ++n)
    {
        SCOPED_TRACE(n);
        // A hash equal to the bare name hash would mean that the property was left out.
        EXPECT_NE(vecHashes[n], NameHash("m"));
    }
    // A 32-bit integer folds as its unsigned bits, a text and a 64-bit
    // integer of the same digits as text.
    cFakeModel oSigned("m");
    oSigned.AddProperty("p", vexo_util::cVariant(tInt32(-1)));
    cFakeModel oUnsigned("m");
    oUnsigned.AddProperty("p", vexo_util::cVariant(tUInt32(0xFFFFFFFFu)));
    // -1 as 32 unsigned bits is 0xFFFFFFFF, so both properties fold the same number.
    EXPECT_EQ(oSigned.GetHash(), oUnsigned.GetHash());
    cFakeModel oText("m");
    oText.AddProperty("p", vexo_util::cVariant("7"));
    // Element name and property name are the same in both models, so only the folded value could
    // make a difference.
    EXPECT_EQ(oText.GetHash(), vecHashes[4]);
}

TEST(ModelBaseModel, SerializeOfAnEmptyMetaTypeHasTheEmptyKey)
{
    cFakeModel oModel("m");
    // The element's name "m" does not appear in the output. The comparison is exact, down to the
    // four-space indent and the missing final line break.
    EXPECT_EQ(oModel.Serialize({}), "{\n    \"\": {\n        \"MetaType\": \"\"\n    }\n}");
}

TEST(ModelBaseModel, GetThisSharesOwnership)
{
    auto pModel = std::make_shared<cFakeModel>("m");
    std::shared_ptr<IModel> pThis = pModel->GetThis();
    // One count for pModel and one for pThis. A pointer made with a control block of its own would
    // leave the count at 1 and delete the model twice.
    EXPECT_EQ(pModel.use_count(), 2);
    EXPECT_EQ(pThis.get(), static_cast<IModel*>(pModel.get()));
}

TEST(ModelBaseModel, AnElementThatOutlivesItsParentIsDetached)
{
    auto pRepository = std::make_shared<cTestModelRepository>();
    std::shared_ptr<cFakeModel> pKept;
    std::shared_ptr<cFakeModel> pGrandChild;
    {
        tTree oTree;
        oTree.pRoot->SetRepository(std::static_pointer_cast<IModelRepository>(pRepository));
        // These two pointers keep c1 and g alive when the tree goes at the end of the block, while
        // root dies there.
        pKept = oTree.pC1;
        pGrandChild = oTree.pG;
        EXPECT_FALSE(pKept->GetRepository().expired());
    }
    // The parent died: no dead link is followed, no repository reported.
    EXPECT_EQ(pKept->GetParent(), nullptr);
    // pRepository is still alive at this point, so an expired answer can only come from the cut
    // link to root.
    EXPECT_TRUE(pKept->GetRepository().expired());
    EXPECT_TRUE(pGrandChild->GetRepository().expired());
    EXPECT_EQ(pGrandChild->GetParent(), pKept.get());
    // The link between g and c1 is intact, and with root gone the path starts at c1.
    EXPECT_EQ(vexo::model::ant::cModelUtil::GetObjectPath(*pGrandChild).ToString(), "c1/g");
    pKept.reset();
    // c1 had no other owner, so the reset destroys it and g is detached in turn.
    EXPECT_EQ(pGrandChild->GetParent(), nullptr);
}

TEST(ModelBaseModel, AMovedChildIsDetachedOnlyByItsNewParent)
{
    auto pFirst = std::make_shared<cFakeModel>("first");
    auto pSecond = std::make_shared<cFakeModel>("second");
    auto pChild = cFakeModel::Child(pFirst, "child");
    // pSecond learns of the child only through SetParent; the test never adds it there as a child.
    // That must be enough for pSecond to clear the link when it dies.
    pChild->SetParent(pSecond.get());
    pFirst.reset();
    // The dying first parent must leave alone a link that no longer points to it.
    EXPECT_EQ(pChild->GetParent(), pSecond.get());
    pSecond.reset();
    EXPECT_EQ(pChild->GetParent(), nullptr);
}

TEST(ModelBaseModel, AParentWithFewOrManyChildrenDetachesOnlyThoseThatOutliveIt)
{
    // Of every three children one is kept, one moves to another parent and
    // one dies with the parent; a parent keeps few links apart from many.
    for (const int nChildren : {1, 2, 3, 16, 17, 18, 50})
    {
        SCOPED_TRACE(nChildren);
        auto pParent = std::make_shared<cFakeModel>("parent");
        auto pOther = std::make_shared<cFakeModel>("other");
        std::vector<std::shared_ptr<cFakeModel>> vecKept;
        std::vector<std::shared_ptr<cFakeModel>> vecMoved;
        for (int nIndex = 0; nIndex < nChildren; ++nIndex)
        {
            auto pChild = cFakeModel::Child(pParent, "c" + std::to_string(nIndex));
            if (nIndex % 3 == 0)
            {
                vecKept.push_back(pChild);
            }
            else if (nIndex % 3 == 1)
            {
                // Children with a remainder of 2 reach neither branch: the test drops its pointer
                // to them at the end of the round, which leaves them to the parent.
                pChild->SetParent(pOther.get());
                vecMoved.push_back(pChild);
            }
        }
        pParent.reset();
        for (const auto& pKept : vecKept)
        {
            EXPECT_EQ(pKept->GetParent(), nullptr);
            EXPECT_EQ(pKept->GetRepository().lock(), nullptr);
        }
        for (const auto& pMoved : vecMoved)
        {
            EXPECT_EQ(pMoved->GetParent(), pOther.get());
        }
        // The moved children now lose their second parent too, so their links must be cleared by
        // pOther, whatever number of them it received.
        pOther.reset();
        for (const auto& pMoved : vecMoved)
        {
            EXPECT_EQ(pMoved->GetParent(), nullptr);
        }
    }
}

TEST(ModelBaseModel, AChildThatDiesFirstIsNotTouchedByItsParent)
{
    // The pattern of named children: the owner holds them in a member and
    // lists them through an entry that owns nothing, so they die before the
    // owner's base part.
    struct cOwner final : public cFakeModel
    {
        cOwner() : cFakeModel("owner")
        {
            m_pNamed = std::make_shared<cFakeModel>("named", this);
            // The deleter does nothing, so this entry does not keep the child alive; m_pNamed is
            // its only owner.
            AddChild(std::shared_ptr<IModel>(static_cast<IModel*>(m_pNamed.get()), [](IModel*) {}));
        }
        // A member of the derived struct is destroyed before the base classes. When the base part
        // is torn down, the child entry points to an object that is gone and must not be followed.
        std::shared_ptr<cFakeModel> m_pNamed;
    };
    auto pOwner = std::make_shared<cOwner>();
    EXPECT_EQ(ChildNames(*pOwner, false), (std::vector<std::string>{"named"}));
    pOwner.reset();
    // Getting here without a crash is the check; there is no state left to compare after the
    // reset.
    SUCCEED();
}

TEST(ModelBaseModel, DyingElementsUnregisterFromALiveRepository)
{
    auto pRepository = std::make_shared<cTestModelRepository>();
    auto pSink = std::make_shared<cRecordingSink>();
    pRepository->RegisterEventSink(pSink);
    {
        tTree oTree;
        oTree.pRoot->SetRepository(std::static_pointer_cast<IModelRepository>(pRepository));
        // Only root is registered and only root was given the repository, yet the four elements
        // below it unregister as well.
        pRepository->RegisterModel(oTree.pRoot);
    }
    // root, c1, g, c2 and the reference: one unregistration each, all empty.
    std::vector<tInt32> vecExpected{8, 16, 16, 16, 16, 16};
    EXPECT_EQ(pSink->Codes(), vecExpected);
    // Starts at 1 to skip the registration. The others carry no model, so a sink is not handed a
    // pointer to an element that is being destroyed.
    for (std::size_t n = 1; n < pSink->m_vecRecords.size(); ++n)
    {
        EXPECT_EQ(pSink->m_vecRecords[n].pModel, nullptr);
    }
}
