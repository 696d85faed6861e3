// Named child lists in the model tree: names in paths, parents, walks,
// repositories, and parent links that never dangle.
#include "childlist_test_support.h"

#include <gtest/gtest.h>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// The owner "o" has two lists: items with a, b and c, where a holds the sub x, and spares, which
// starts empty. Model, lists and document sit in separate shared pointers, so a test can release
// them one by one and look at what is left.
class NamedListTest : public ::testing::Test
{
protected:
    NamedListTest()
        : m_pRepository(std::make_shared<cTestOwnerRepository>()),
          m_oOwner("<item name=\"a\"><sub name=\"x\"/></item><item name=\"b\"/><item name=\"c\"/>")
    {
        // Set on the owner alone and only after its lists exist, so lists and items have to find
        // the repository through their parents.
        m_oOwner.pModel->SetRepository(m_pRepository);
    }

    // Gives the list as a plain IModel, the way generic tree code sees it.
    IModel* List() { return m_oOwner.pItems.get(); }

    std::shared_ptr<cTestOwnerRepository> m_pRepository;
    tOwner m_oOwner;
};

TEST_F(NamedListTest, TheListStandsBetweenOwnerAndChildren)
{
    EXPECT_EQ(List()->GetObjectName(), "items");
    EXPECT_EQ(List()->GetParent(), static_cast<IModel*>(m_oOwner.pModel.get()));
    EXPECT_EQ(List()->GetRepository().lock(), m_pRepository);
    EXPECT_EQ(Children(*m_oOwner.pModel, true),
              (std::vector<IModel*>{m_oOwner.pItems.get(), m_oOwner.pSpares.get()}));
    // Adding b to the spares makes a second model for it there and leaves the first in place. The
    // items therefore still count three, and the one created next gets index 3.
    const std::shared_ptr<ITestItemModel> pAdded = m_oOwner.pSpares->Add(m_oOwner.pItems->Get(1));
    m_oOwner.pItems->Create();
    for (const std::shared_ptr<ITestItemModel>& pItem :
         {m_oOwner.pItems->Get(0), m_oOwner.pItems->Get(3), pAdded})
    {
        EXPECT_EQ(pItem->GetRepository().lock(), m_pRepository);
    }
    EXPECT_EQ(m_oOwner.pItems->Get(3)->GetParent(), List());
    EXPECT_EQ(pAdded->GetParent(), static_cast<IModel*>(m_oOwner.pSpares.get()));

    const std::shared_ptr<IModel> pSub = m_oOwner.pItems->Get(0)->GetSubs()->Get(0);
    // List names are path segments of their own, between an owner and its elements. Looking the
    // same path up again must lead back to the same model object.
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pSub).ToString(), "o/items/a/subs/x");
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pAdded).ToString(), "o/spares/b");
    std::shared_ptr<IModel> pFound;
    EXPECT_EQ(ant::cModelUtil::FindObject(m_oOwner.pModel, std::string("o/items/a/subs/x"), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, pSub);
}

TEST_F(NamedListTest, ForEachChildVisitsTheChildrenWithOrWithoutReferences)
{
    const std::vector<IModel*> vecExpected = {m_oOwner.pItems->Get(0).get(), m_oOwner.pItems->Get(1).get(),
                                              m_oOwner.pItems->Get(2).get()};
    // The children are owned and not referenced, so the flag makes no difference.
    EXPECT_EQ(Children(*List(), true), vecExpected);
    EXPECT_EQ(Children(*List(), false), vecExpected);
    tInt nCalls = 0;
    const tResult oFailure(ERR_NOT_FOUND, "stop at b", 1, "f", "g");
    // The error on the second call ends the walk: c is never visited, and the callback's own
    // result comes back with its description.
    const tResult oResult = List()->ForEachChild(
        [&](std::shared_ptr<IModel>&) -> tResult { return ++nCalls == 2 ? oFailure : tResult(ERR_NOERROR); }, true);
    EXPECT_EQ(nCalls, 2);
    EXPECT_EQ(oResult.GetDescription(), oFailure.GetDescription());
}

TEST_F(NamedListTest, WalksAndHashesGoThroughTheLists)
{
    std::vector<std::string> vecVisited;
    ant::cModelUtil::TraversModelTree(
        *m_oOwner.pModel,
        [&](IModel& oModel) -> tResult
        {
            vecVisited.push_back(oModel.GetObjectName());
            return ERR_NOERROR;
        },
        -1);
    // Children come before their parent, so x is first and o is last. Lists without elements are
    // visited too: b and c each contribute an empty "subs", and "spares" appears as well.
    EXPECT_EQ(vecVisited, (std::vector<std::string>{"x", "subs", "a", "subs", "b", "subs", "c", "items", "spares", "o"}));

    const std::size_t nBefore = m_oOwner.pModel->GetHash();
    {
        // The change lies two levels below the owner, in an element of a list. The owner's hash
        // can differ only if the lists take part in it.
        m_oOwner.pSpares->Create()->GetCreateObject()->SetName("new");
    }
    EXPECT_NE(m_oOwner.pModel->GetHash(), nBefore);
}

// A list takes its parent and repository from its owner and has no data, so the setters accept new
// values and drop them.
TEST_F(NamedListTest, IdentitySettersChangeNothing)
{
    EXPECT_EQ(List()->GetData(), nullptr);
    List()->SetData(m_oOwner.pDocument.get());
    List()->SetParent(m_oOwner.pSpares.get());
    List()->SetRepository(std::weak_ptr<IModelRepository>());
    EXPECT_EQ(List()->GetData(), nullptr);
    EXPECT_EQ(List()->GetParent(), static_cast<IModel*>(m_oOwner.pModel.get()));
    EXPECT_EQ(List()->GetRepository().lock(), m_pRepository);
    EXPECT_FALSE(List()->IsReferenceProperty());
    EXPECT_EQ(List()->GetMetaType(), "");
    EXPECT_EQ(List()->CountProperties(), 0u);
    vexo_util::cVariant oValue;
    // Index 0 is already past the end of zero properties, and reading it is still no error.
    EXPECT_EQ(List()->GetProperty(0, oValue), ERR_NOERROR);
}

TEST_F(NamedListTest, AListWithoutOwnerStandsNowhere)
{
    // This list wraps the same item sequence but gets no owner. Its items still name it as their
    // parent, and like the list they have no repository to find.
    const auto pList = std::make_shared<tItemList>("loose", nullptr, std::make_shared<tItemCollection>(&m_oOwner.ItemSequence()),
                                                   &cTestOwnerModel::MakeItem, &cTestOwnerModel::MakeEmptyItem);
    EXPECT_EQ(pList->GetParent(), nullptr);
    EXPECT_TRUE(pList->GetRepository().expired());
    EXPECT_EQ(pList->Get(0)->GetParent(), static_cast<IModel*>(pList.get()));
    EXPECT_TRUE(pList->Get(0)->GetRepository().expired());
    // Building the list does not enter it at the owner of the sequence, whose children remain the
    // two lists.
    EXPECT_EQ(Children(*m_oOwner.pModel, true).size(), 2u);
}

TEST_F(NamedListTest, ListsOverEmptyContainersAreChildrenStill)
{
    tOwner oEmpty("");
    EXPECT_EQ(oEmpty.pItems->Count(), 0u);
    EXPECT_EQ(oEmpty.pItems->GetObjectName(), "items");
    EXPECT_EQ(Children(*oEmpty.pModel, false), (std::vector<IModel*>{oEmpty.pItems.get(), oEmpty.pSpares.get()}));
    // Two lists of one kind under one owner are independent.
    oEmpty.pSpares->Create();
    // The new element went into the spares and their sequence only, although both lists have the
    // same type.
    EXPECT_EQ(oEmpty.pItems->Count(), 0u);
    EXPECT_EQ(oEmpty.pSpares->Count(), 1u);
    EXPECT_EQ(oEmpty.SpareSequence().size(), 1u);
    EXPECT_TRUE(oEmpty.ItemSequence().empty());
}

TEST_F(NamedListTest, AListHeldBeyondItsOwnerForgetsIt)
{
    // This pointer keeps the list alive after the owner is released. The document stays too, which
    // is why the item can still read its name "a".
    const std::shared_ptr<ant::IEventObjectList<ITestItemModel>> pItems = m_oOwner.pItems;
    const std::shared_ptr<ITestItemModel> pItem = pItems->Get(0);
    m_oOwner.pItems.reset();
    m_oOwner.pSpares.reset();
    m_oOwner.pModel.reset();
    EXPECT_EQ(pItems->GetParent(), nullptr);
    EXPECT_TRUE(pItems->GetRepository().expired());
    EXPECT_TRUE(pItem->GetRepository().expired());
    // The path now starts at the list, the topmost parent left: items/a instead of o/items/a.
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pItem).ToString(), "items/a");
}

TEST_F(NamedListTest, ModelsHeldBeyondTheirListAreDetachedAndParentless)
{
    // Three models are kept: one removed from its list, one still listed, and one nested a level
    // deeper.
    std::shared_ptr<ITestItemModel> pRemoved = m_oOwner.pItems->Get(1);
    ASSERT_TRUE(m_oOwner.pItems->Remove(pRemoved));
    const std::shared_ptr<ITestItemModel> pListed = m_oOwner.pItems->Get(0);
    const std::shared_ptr<ITestSubModel> pSub = pListed->GetSubs()->Get(0);
    // Removing alone does not cut the parent link. It turns null when the list itself is
    // destroyed.
    EXPECT_EQ(pRemoved->GetParent(), List());
    m_oOwner.pItems.reset();
    m_oOwner.pSpares.reset();
    m_oOwner.pModel.reset();
    // The elements are freed here, so the held models must have let go of them by now, or GetData
    // would return a dangling pointer.
    m_oOwner.pDocument.reset();
    EXPECT_EQ(pRemoved->GetParent(), nullptr);
    EXPECT_EQ(pListed->GetParent(), nullptr);
    EXPECT_EQ(pListed->GetData(), nullptr);
    EXPECT_EQ(pSub->GetData(), nullptr);
    // Without an element the names fall back to "item" and "sub". The held item keeps its own subs
    // list alive, so the path of the sub still leads up to it.
    EXPECT_EQ(pListed->GetObjectName(), "item");
    EXPECT_EQ(ant::cModelUtil::GetObjectPath(pSub).ToString(), "item/subs/sub");
}

TEST_F(NamedListTest, UnbindingAnElementModelUnbindsItsNestedLists)
{
    const std::shared_ptr<ITestItemModel> pItem = m_oOwner.pItems->Get(0);
    const std::shared_ptr<ITestSubModel> pSub = pItem->GetSubs()->Get(0);
    // Taking the element away reaches down to the nested list: it becomes empty, its models lose
    // their data, and it can no longer create anything.
    pItem->SetData(nullptr);
    EXPECT_EQ(pItem->GetSubs()->Count(), 0u);
    EXPECT_EQ(pSub->GetData(), nullptr);
    EXPECT_FALSE(pItem->GetSubs()->Create());
    // Binding it again wraps the element's subs anew.
    pItem->SetData(&m_oOwner.ItemSequence()[0]);
    EXPECT_EQ(Names(*pItem->GetSubs()), (std::vector<std::string>{"x"}));
    const std::shared_ptr<ITestSubModel> pSubAgain = pItem->GetSubs()->Get(0);
    // Binding the element that is already bound keeps the existing models, so pointers to them
    // stay valid. Only a real change of data builds new ones.
    pItem->SetData(&m_oOwner.ItemSequence()[0]);
    EXPECT_EQ(pItem->GetSubs()->Get(0), pSubAgain);
}

TEST_F(NamedListTest, TheJsonExportWritesTheListsAsArrays)
{
    const std::string strJson = iron::cModelSerializationUtils::ModelToJsonHelper(*m_oOwner.pModel, {});
    // Each list appears under its own name. An empty one is written as an empty array and not left
    // out, and finding "test_sub" proves that the export went down through items and a to x.
    EXPECT_NE(strJson.find("\"items\": ["), std::string::npos) << strJson;
    EXPECT_NE(strJson.find("\"spares\": []"), std::string::npos) << strJson;
    EXPECT_NE(strJson.find("\"MetaType\": \"test_sub\""), std::string::npos) << strJson;
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
