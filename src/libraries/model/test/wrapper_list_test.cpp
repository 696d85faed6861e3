// The XML-backed child list: model k on element k, and every change made in
// the list and in the document together.
#include "childlist_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// An owner with the items a, b, c (c with the subs x and y) and the spare s.
class WrapperListTest : public ::testing::Test
{
protected:
    // The first text fills the items and the second the spares. Only c has nested elements, so it
    // is the item used to check that nested models are copied, moved or detached along with their
    // parent.
    WrapperListTest() : m_oOwner("<item name=\"a\"/><item name=\"b\"/><item name=\"c\"><sub name=\"x\"/><sub name=\"y\"/></item>",
                                 "<item name=\"s\"/>")
    {
    }

    tItemSequence& Sequence() { return m_oOwner.ItemSequence(); }
    ant::IEventObjectList<ITestItemModel>& Items() { return *m_oOwner.pItems; }
    // The returned shared pointer keeps a model alive after the list has dropped it, which lets
    // tests inspect removed models.
    std::shared_ptr<ITestItemModel> Item(tUInt ui32Index) { return m_oOwner.pItems->Get(ui32Index); }

    /// Model k is on element k.
    tVoid ExpectBound()
    {
        // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
        // indexing past the end of the sequence.
        ASSERT_EQ(Items().Count(), Sequence().size());
        for (tUInt n = 0; n < Items().Count(); ++n)
        {
            // Addresses are compared, not contents, so a model sitting on an equal copy of its
            // element would fail.
            EXPECT_EQ(Item(n)->GetData(), &Sequence()[n]) << "model " << n;
        }
    }

    // GoogleTest builds a new fixture for every test, so changes to this document do not reach the
    // next one.
    tOwner m_oOwner;
};

TEST_F(WrapperListTest, BindingWrapsEveryElementInDocumentOrder)
{
    std::vector<IModel*> vecParents;
    // The factory notes the parent it is given and then builds the model as the owner does, so the
    // calls made by the list can be checked afterwards.
    const auto fnFactory = [&](xsdtest::Item& oElement, IModel* pParent)
    {
        vecParents.push_back(pParent);
        return cTestOwnerModel::MakeItem(oElement, pParent);
    };
    // This second list is laid over the sequence that the owner's list already wraps. Its own
    // parent is null, which keeps it distinct from the parent handed to the items.
    const auto pList = std::make_shared<tItemList>("copy", nullptr, std::make_shared<tItemCollection>(&Sequence()),
                                                   fnFactory, &cTestOwnerModel::MakeEmptyItem);
    // Construction alone has called the factory three times, and each time the parent was the new
    // list itself.
    EXPECT_EQ(vecParents, std::vector<IModel*>(3, static_cast<IModel*>(pList.get())));
    EXPECT_EQ(Names(*pList), (std::vector<std::string>{"a", "b", "c"}));
    for (tUInt n = 0; n < 3; ++n)
    {
        EXPECT_EQ(pList->Get(n)->GetData(), &Sequence()[n]);
        EXPECT_EQ(pList->Get(n)->GetParent(), static_cast<IModel*>(pList.get()));
    }
    // Binding a second list to the same elements leaves the owner's models where they were.
    ExpectBound();
}

TEST_F(WrapperListTest, UnbindingDetachesTheModelsAndLeavesAnEmptyList)
{
    const auto pList = std::dynamic_pointer_cast<tItemList>(m_oOwner.pItems);
    ASSERT_TRUE(pList);
    // These pointers keep an item and one of its subs alive past the unbinding, to show that
    // detaching reaches nested models too.
    const std::shared_ptr<ITestItemModel> pHeld = Item(2);
    const std::shared_ptr<ITestSubModel> pHeldSub = pHeld->GetSubs()->Get(0);
    pList->SetSource(nullptr);
    EXPECT_EQ(pList->Count(), 0u);
    EXPECT_EQ(pList->GetHash(), 0u);
    EXPECT_FALSE(pList->Get(0));
    EXPECT_EQ(pHeld->GetData(), nullptr);
    EXPECT_EQ(pHeldSub->GetData(), nullptr);
    // A detached model has no name to read, so its object name falls back to "item".
    EXPECT_EQ(pHeld->GetObjectName(), "item");
    // An unbound list creates and adds nothing.
    EXPECT_FALSE(pList->Create());
    EXPECT_FALSE(pList->Add(m_oOwner.pSpares->Get(0)));
    EXPECT_EQ(pList->Count(), 0u);
    // Unbinding differs from Clear: the models lose their elements, but the document keeps all
    // three.
    EXPECT_EQ(Sequence().size(), 3u);
}

TEST_F(WrapperListTest, CreateAppendsADefaultElementAndItsModel)
{
    const std::shared_ptr<ant::ICreationResult<ITestItemModel>> pResult = Items().Create();
    ASSERT_TRUE(pResult);
    ASSERT_EQ(Items().Count(), 4u);
    // The result object carries the very model that was put in the list, not a second wrapper of
    // the element.
    EXPECT_EQ(pResult->GetCreateObject(), Item(3));
    EXPECT_EQ(Item(3)->GetData(), &Sequence()[3]);
    // The new element has no name attribute at all, and the object name "item" is the substitute
    // for it.
    EXPECT_FALSE(Sequence()[3].name().present());
    EXPECT_EQ(Item(3)->GetObjectName(), "item");
    ExpectBound();
}

TEST_F(WrapperListTest, AddAppendsADeepCopyOfTheOtherModelsElement)
{
    const std::shared_ptr<ITestItemModel> pOther = Items().Get(2);
    // Add does not take over the model passed in. It copies that model's element into the spares
    // and returns a new model wrapped around the copy.
    const std::shared_ptr<ITestItemModel> pAdded = m_oOwner.pSpares->Add(pOther);
    ASSERT_TRUE(pAdded);
    EXPECT_NE(pAdded, pOther);
    EXPECT_EQ(Names(*m_oOwner.pSpares), (std::vector<std::string>{"s", "c"}));
    EXPECT_EQ(pAdded->GetData(), &m_oOwner.SpareSequence()[1]);
    EXPECT_NE(pAdded->GetData(), pOther->GetData());
    EXPECT_EQ(pAdded->GetParent(), static_cast<IModel*>(m_oOwner.pSpares.get()));
    EXPECT_EQ(Names(*pAdded->GetSubs()), (std::vector<std::string>{"x", "y"}));
    // The source list and its element are as they were.
    EXPECT_EQ(Names(Items()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pOther->GetData(), &Sequence()[2]);
    EXPECT_EQ(ElementNames(Sequence()[2].sub()), (std::vector<std::string>{"x", "y"}));
    // Renaming the copy and finding "c" still on the source shows that the two share no data.
    pAdded->SetName("copy");
    EXPECT_EQ(pOther->GetName(), "c");
}

TEST_F(WrapperListTest, AddRefusesWhatHasNoElementOfTheList)
{
    // Removal leaves this model alive but without an element, so Add has nothing to copy from it.
    std::shared_ptr<ITestItemModel> pRemoved = Item(0);
    ASSERT_TRUE(Items().Remove(pRemoved));
    ASSERT_EQ(pRemoved->GetData(), nullptr);
    // After a is gone, index 1 is c, the only item with subs.
    const std::shared_ptr<IModel> pSub = Item(1)->GetSubs()->Get(0);
    struct tCase
    {
        const char* strWhat;
        // Each function returns true when the add was refused, that is when it gave back an empty
        // pointer.
        std::function<tBool()> fnAdd;
    };
    const std::vector<tCase> vecCases = {
        {"removed model", [&]() { return !m_oOwner.pSpares->Add(pRemoved); }},
        {"removed model untyped", [&]() { return !m_oOwner.pSpares->AddModel(pRemoved); }},
        {"empty pointer", [&]() { return !m_oOwner.pSpares->Add(nullptr); }},
        {"empty pointer untyped", [&]() { return !m_oOwner.pSpares->AddModel(nullptr); }},
        {"model of another interface", [&]() { return !m_oOwner.pSpares->AddModel(pSub); }},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        EXPECT_TRUE(sCase.fnAdd());
        // No row may change the spares, which is why all rows can share one owner.
        EXPECT_EQ(Names(*m_oOwner.pSpares), (std::vector<std::string>{"s"}));
        EXPECT_EQ(ElementNames(m_oOwner.SpareSequence()), (std::vector<std::string>{"s"}));
    }
}

TEST_F(WrapperListTest, GetPastTheEndIsEmpty)
{
    // The list holds indices 0 to 2, so 3 is the first one past the end. Both the typed and the
    // untyped getter answer with an empty pointer instead of throwing.
    EXPECT_FALSE(Items().Get(3));
    EXPECT_FALSE(Items().GetModel(3));
    EXPECT_EQ(Items().GetModel(1), std::shared_ptr<IModel>(Item(1)));
}

TEST_F(WrapperListTest, RemoveTakesTheModelAndItsElementAndDetachesIt)
{
    std::shared_ptr<ITestItemModel> pSecond = Item(1);
    const std::shared_ptr<ITestItemModel> pThird = Item(2);
    EXPECT_TRUE(Items().Remove(pSecond));
    EXPECT_EQ(Names(Items()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"a", "c"}));
    // The later model moves up from index 2 to 1 and remains the same object; it is not wrapped
    // anew.
    EXPECT_EQ(Item(1), pThird);
    ExpectBound();
    EXPECT_EQ(pSecond->GetData(), nullptr);
    // The parent pointer survives removal, so null data, not a null parent, is what marks a model
    // as detached.
    EXPECT_EQ(pSecond->GetParent(), static_cast<IModel*>(m_oOwner.pItems.get()));
    EXPECT_FALSE(Items().Remove(pSecond));
}

TEST_F(WrapperListTest, RemoveByModelTakesOnlyThatModel)
{
    // Unnamed items share one substitute name; so do two "d".
    struct tCase
    {
        const char* strWhat;
        std::vector<std::string> vecItems;
        tUInt ui32Remove;
        std::vector<std::string> vecLeft;
    };
    // In the first row, going by name would take the first unnamed item and leave {"a", ""};
    // removing the model at index 2 leaves {"", "a"}.
    const std::vector<tCase> vecCases = {
        {"unnamed siblings", {"", "a", ""}, 2, {"", "a"}},
        {"equal names", {"d", "d", "e"}, 0, {"d", "e"}},
        {"distinct names", {"a", "b", "c"}, 1, {"a", "c"}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        tOwner oOwner(ItemsText(sCase.vecItems));
        std::shared_ptr<ITestItemModel> pTarget = oOwner.pItems->Get(sCase.ui32Remove);
        EXPECT_TRUE(oOwner.pItems->Remove(pTarget));
        EXPECT_EQ(ElementNames(oOwner.ItemSequence()), sCase.vecLeft);
        EXPECT_EQ(oOwner.pItems->Count(), sCase.vecLeft.size());
        // For the two "d" the remaining names look alike whichever one went, so the null data of
        // the target proves that the right one was taken.
        EXPECT_EQ(pTarget->GetData(), nullptr);
    }
}

TEST_F(WrapperListTest, AModelNotInTheListRemovesTheOneListedModelOfItsName)
{
    // These models belong to another owner, so the list can match them by name only.
    tOwner oOther("<item name=\"b\"/><item name=\"z\"/>");
    std::shared_ptr<ITestItemModel> pB = oOther.pItems->Get(0);
    std::shared_ptr<ITestItemModel> pZ = oOther.pItems->Get(1);
    EXPECT_FALSE(Items().Remove(pZ));
    EXPECT_TRUE(Items().Remove(pB));
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"a", "c"}));
    // The listed b was removed, while the foreign b passed in keeps its element in its own
    // document.
    EXPECT_NE(pB->GetData(), nullptr);

    tOwner oTwins("<item name=\"b\"/><item name=\"b\"/>");
    // Two listed models share the name, so the match is ambiguous and neither is removed.
    EXPECT_FALSE(oTwins.pItems->Remove(pB));
    EXPECT_EQ(oTwins.pItems->Count(), 2u);
}

TEST_F(WrapperListTest, RemoveByPredicate)
{
    // Reading the hash first fills the cache. The rename does not refresh it, so an unchanged hash
    // after the fruitless removal shows that the list was not marked dirty.
    const std::size_t nHash = Items().GetHash();
    Item(0)->SetName("renamed");
    EXPECT_FALSE(Items().Remove([](std::shared_ptr<ITestItemModel>&) { return false; }));
    EXPECT_EQ(Items().GetHash(), nHash);

    // The log records the order of questions: "renamed" is removed, the new scan keeps "b" and
    // removes "c", and the last scan asks "b" again. A predicate can therefore see the same model
    // more than once.
    std::vector<std::string> vecAsked;
    EXPECT_TRUE(Items().Remove(
        [&](std::shared_ptr<ITestItemModel>& pItem)
        {
            vecAsked.push_back(pItem->GetName());
            return pItem->GetName() != "b";
        }));
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"b"}));
    // Every removal starts the scan again.
    EXPECT_EQ(vecAsked, (std::vector<std::string>{"renamed", "b", "c", "b"}));
    ExpectBound();
    EXPECT_EQ(Items().GetHash(), NamesHash({"b"}));

    // The untyped variant takes everything that matches as well, from the list and from the
    // document.
    EXPECT_TRUE(Items().RemoveModel([](const std::shared_ptr<IModel>&) { return true; }));
    EXPECT_EQ(Items().Count(), 0u);
    EXPECT_TRUE(Sequence().empty());
}

TEST_F(WrapperListTest, SwapReordersListAndDocumentAndEachModelKeepsItsData)
{
    const std::shared_ptr<ITestItemModel> pFirst = Item(0);
    const std::shared_ptr<ITestItemModel> pLast = Item(2);
    const std::shared_ptr<ITestSubModel> pSub = pLast->GetSubs()->Get(1);
    // The elements trade places in the document too, so each model has to end up pointing at its
    // element's new position, which ExpectBound checks.
    Items().Swap(pFirst, pLast);
    EXPECT_EQ(Names(Items()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(Item(0), pLast);
    ExpectBound();
    EXPECT_EQ(pFirst->GetName(), "a");
    EXPECT_EQ(pLast->GetName(), "c");
    // The nested elements and their models moved with the element.
    EXPECT_EQ(pLast->GetSubs()->Get(1), pSub);
    EXPECT_EQ(pSub->GetName(), "y");
    // The element of y is now reached through index 0, since c has moved there with its subs.
    EXPECT_EQ(pSub->GetData(), &Sequence()[0].sub()[1]);
    EXPECT_EQ(ElementNames(Sequence()[0].sub()), (std::vector<std::string>{"x", "y"}));
    const std::string strWritten = WriteOwnerDocument(*m_oOwner.pDocument);
    // In the written text y stood after b while c was last; now that c comes first, y has to
    // precede b.
    EXPECT_LT(strWritten.find("name=\"y\""), strWritten.find("name=\"b\""));
}

TEST_F(WrapperListTest, SwapWithAModelOutsideTheListChangesNothing)
{
    tOwner oOther("<item name=\"a\"/>");
    // The hash is cached before the rename, so it would come out different if one of the refused
    // swaps marked the list dirty.
    const std::size_t nHash = Items().GetHash();
    Item(1)->SetName("renamed");
    // The stranger has the same name as item 0. Unlike Remove, Swap does not fall back to matching
    // by name.
    const std::shared_ptr<ITestItemModel> pStranger = oOther.pItems->Get(0);
    const std::shared_ptr<IModel> pSub = Item(2)->GetSubs()->Get(0);
    Items().Swap(Item(0), pStranger);
    Items().Swap(pStranger, Item(0));
    Items().SwapModel(Item(0), pSub);
    Items().Swap(Item(0), nullptr);
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"a", "renamed", "c"}));
    ExpectBound();
    EXPECT_EQ(Items().GetHash(), nHash);

    // A model swapped with itself stays, and the list is marked dirty.
    Items().Swap(Item(1), Item(1));
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"a", "renamed", "c"}));
    // The cached hash was dropped by the swap, so the earlier rename shows up only now.
    EXPECT_EQ(Items().GetHash(), NamesHash({"a", "renamed", "c"}));
}

TEST_F(WrapperListTest, ClearEmptiesListAndDocumentAndDetachesTheModels)
{
    const std::shared_ptr<ITestItemModel> pHeld = Item(2);
    const std::shared_ptr<ITestSubModel> pSub = pHeld->GetSubs()->Get(0);
    // This call fills the cache, so the zero hash below shows that Clear discards it.
    Items().GetHash();
    Items().Clear();
    EXPECT_EQ(Items().Count(), 0u);
    EXPECT_TRUE(Sequence().empty());
    EXPECT_EQ(Items().GetHash(), 0u);
    EXPECT_EQ(pHeld->GetData(), nullptr);
    EXPECT_EQ(pHeld->GetSubs()->Count(), 0u);
    EXPECT_EQ(pSub->GetData(), nullptr);
    EXPECT_EQ(pSub->GetObjectName(), "sub");
    // Setting a name on a detached model is silently ignored. GetName then yields an empty string,
    // while GetObjectName yields a substitute.
    pHeld->SetName("ignored");
    EXPECT_EQ(pHeld->GetName(), "");
}

TEST_F(WrapperListTest, ForEachHandsBackTheFirstFailureUnchanged)
{
    const tResult oFailure(ERR_INVALID_ARG, "second refused", 7, "file", "func");
    tInt nVisited = 0;
    const tResult oResult = Items().ForEach(
        [&](std::shared_ptr<ITestItemModel>&) -> tResult { return ++nVisited == 2 ? oFailure : tResult(ERR_NOERROR); });
    EXPECT_EQ(nVisited, 2);
    EXPECT_EQ(oResult, ERR_INVALID_ARG);
    // Comparing with the code alone would miss a result rebuilt on the way out, so the description
    // is compared too.
    EXPECT_EQ(oResult.GetDescription(), oFailure.GetDescription());

    // The counter starts over because the untyped loop uses the same rule of failing on the second
    // visit.
    nVisited = 0;
    const tResult oUntyped = Items().ForEachModel(
        [&](const std::shared_ptr<IModel>&) -> tResult { return ++nVisited == 2 ? oFailure : tResult(ERR_NOERROR); });
    EXPECT_EQ(nVisited, 2);
    EXPECT_EQ(oUntyped.GetDescription(), oFailure.GetDescription());

    // A callback cannot reset the list's own entries.
    Items().ForEach([](std::shared_ptr<ITestItemModel>& pEntry) -> tResult {
        pEntry.reset();
        return ERR_NOERROR;
    });
    ExpectBound();
}

TEST_F(WrapperListTest, TheHashFoldsTheChildrensNamesAndIsCachedUntilDirty)
{
    EXPECT_EQ(Items().GetHash(), NamesHash({"a", "b", "c"}));
    Items().Swap(Item(0), Item(1));
    EXPECT_EQ(Items().GetHash(), NamesHash({"b", "a", "c"}));
    // The order of the names counts in the hash; otherwise the check after the swap could not tell
    // a fresh value from a stale one.
    EXPECT_NE(NamesHash({"b", "a", "c"}), NamesHash({"a", "b", "c"}));
    Item(0)->SetName("z");
    // Renaming a child does not mark the list dirty, so the old value stays until Dirty is called.
    EXPECT_EQ(Items().GetHash(), NamesHash({"b", "a", "c"}));
    Items().Dirty();
    EXPECT_EQ(Items().GetHash(), NamesHash({"z", "a", "c"}));
    // The comparison is false even for a list and itself, so it cannot be used to recognise the
    // same list.
    EXPECT_FALSE(Items() == Items());
}

TEST_F(WrapperListTest, AThrowingFactoryLeavesNoElementBehind)
{
    // The flag is off while the list is constructed, so its first binding succeeds. The factory
    // captures it by reference and begins to throw as soon as it is set.
    tBool bThrow = false;
    const auto fnFactory = [&](xsdtest::Item& oElement, IModel* pParent)
    {
        if (bThrow)
        {
            throw std::runtime_error("factory failed");
        }
        return cTestOwnerModel::MakeItem(oElement, pParent);
    };
    const auto pList = std::make_shared<tItemList>("copy", nullptr, std::make_shared<tItemCollection>(&Sequence()),
                                                   fnFactory, &cTestOwnerModel::MakeEmptyItem);
    bThrow = true;
    EXPECT_THROW(pList->Create(), std::runtime_error);
    EXPECT_THROW(pList->Add(m_oOwner.pSpares->Get(0)), std::runtime_error);
    // Neither Create nor Add may leave an element without a model, so the document still has its
    // three original items after both failures.
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pList->Count(), 3u);
    // A binding that fails leaves the list unbound.
    const std::shared_ptr<ITestItemModel> pHeld = pList->Get(0);
    // Binding again calls the factory, which throws. The old models have been let go by then, so
    // the list ends up empty rather than back on its former source.
    EXPECT_THROW(pList->SetSource(std::make_shared<tItemCollection>(&Sequence())), std::runtime_error);
    EXPECT_EQ(pList->Count(), 0u);
    EXPECT_EQ(pHeld->GetData(), nullptr);
    // The flag is still set, yet nothing is thrown: an unbound list returns an empty result
    // without calling the factory.
    EXPECT_FALSE(pList->Create());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
