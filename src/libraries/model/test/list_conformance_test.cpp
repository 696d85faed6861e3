// One suite over every implementation of IEventObjectList: what any list
// does the same, whether it mirrors a document sequence, holds models or
// refers to them.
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

typedef ant::IEventObjectList<ITestItemModel> tList;

/// The source of the entries: items a, b, c and z of another document.
struct tListFixtureBase
{
    // Items a, b and c get added to the list under test, while z is held back to serve as the
    // entry the list does not know.
    tListFixtureBase() : oSource(ItemsText({"a", "b", "c", "z"})), oTarget("") {}

    tOwner oSource;
    tOwner oTarget;
};

struct tXmlBacked : tListFixtureBase
{
    // This list already belongs to the target document, while the other two kinds build a new list
    // for the target's model.
    std::shared_ptr<tList> MakeList() { return oTarget.pItems; }
};

struct tPlainModels : tListFixtureBase
{
    std::shared_ptr<tList> MakeList()
    {
        // The list gets a plain pointer to the model. It stays valid because oTarget lives in the
        // same object as this function, which the fixture holds longer than the list.
        return std::make_shared<ant::cModelPropertyList<ITestItemModel>>("plain", oTarget.pModel.get());
    }
};

struct tReferences : tListFixtureBase
{
    std::shared_ptr<tList> MakeList()
    {
        return std::make_shared<cRefModelPropertyList<ITestItemModel>>("references", oTarget.pModel.get());
    }
};

template <typename TKind>
class ListConformanceTest : public ::testing::Test
{
protected:
    ListConformanceTest() : m_pList(m_oKind.MakeList())
    {
        for (tUInt n = 0; n < 3; ++n)
        {
            // The answer of Add is kept because it may be another object than the one passed in.
            // The tests go on with these pointers and not with the items of the source.
            m_vecEntries.push_back(m_pList->Add(m_oKind.oSource.pItems->Get(n)));
        }
    }

    std::shared_ptr<ITestItemModel> Stranger() { return m_oKind.oSource.pItems->Get(3); }

    // Must stand before m_pList: the constructor calls MakeList on it, and members are built in
    // this order and destroyed in reverse.
    TKind m_oKind;
    std::shared_ptr<tList> m_pList;
    /// What the list answered for a, b and c.
    std::vector<std::shared_ptr<ITestItemModel>> m_vecEntries;
};

// Every test below runs once for each kind. Another list joins by a struct with MakeList and an
// oSource, which tListFixtureBase supplies.
typedef ::testing::Types<tXmlBacked, tPlainModels, tReferences> tListKinds;
TYPED_TEST_SUITE(ListConformanceTest, tListKinds);

TYPED_TEST(ListConformanceTest, EntriesStandInTheOrderAdded)
{
    // Members are reached through this because the base class depends on the template parameter.
    tList& oList = *this->m_pList;
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(oList.Count(), 3u);
    for (tUInt n = 0; n < 3; ++n)
    {
        ASSERT_TRUE(this->m_vecEntries[n]);
        EXPECT_EQ(oList.Get(n), this->m_vecEntries[n]);
        EXPECT_EQ(oList.GetModel(n), std::shared_ptr<IModel>(this->m_vecEntries[n]));
    }
    // Index 3 is the first one past the end and answers an empty pointer, not an error.
    EXPECT_FALSE(oList.Get(3));
    EXPECT_FALSE(oList.GetModel(3));
}

TYPED_TEST(ListConformanceTest, ModelsOfAnotherInterfaceAreRefused)
{
    tList& oList = *this->m_pList;
    // The stranger is given the same "a" as the first entry, so it must be refused for its
    // interface and not for an unknown name.
    std::shared_ptr<IModel> pSub = std::make_shared<cFakeModel>("a");
    EXPECT_FALSE(oList.AddModel(pSub));
    EXPECT_FALSE(oList.RemoveModel(pSub));
    // A swap returns nothing, so the unchanged order below is the proof that it was refused.
    oList.SwapModel(pSub, this->m_vecEntries[0]);
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"a", "b", "c"}));
}

TYPED_TEST(ListConformanceTest, RemoveSwapAndClear)
{
    tList& oList = *this->m_pList;
    oList.Swap(this->m_vecEntries[0], this->m_vecEntries[2]);
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"c", "b", "a"}));
    // One of the two is not in the list, so neither may move.
    oList.Swap(this->m_vecEntries[0], this->Stranger());
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(oList.Remove(this->m_vecEntries[1]));
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(oList.RemoveModel([](const std::shared_ptr<IModel>& p) { return p->GetObjectName() == "c"; }));
    EXPECT_EQ(Names(oList), (std::vector<std::string>{"a"}));
    oList.Clear();
    EXPECT_EQ(oList.Count(), 0u);
    EXPECT_EQ(oList.GetHash(), 0u);
}

TYPED_TEST(ListConformanceTest, ForEachStopsAtTheFirstFailure)
{
    const tResult oFailure(ERR_NOT_FOUND, "no further", 1, "f", "g");
    std::vector<std::string> vecVisited;
    const tResult oResult = this->m_pList->ForEachModel(
        [&](const std::shared_ptr<IModel>& pEntry) -> tResult
        {
            vecVisited.push_back(pEntry->GetObjectName());
            // The second visit fails, so c is never visited. Comparing the descriptions shows that
            // the callback's own result comes back, not just a code.
            return vecVisited.size() == 2 ? oFailure : tResult(ERR_NOERROR);
        });
    EXPECT_EQ(vecVisited, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(oResult.GetDescription(), oFailure.GetDescription());
    EXPECT_EQ(this->m_pList->ForEach([](std::shared_ptr<ITestItemModel>&) -> tResult { return ERR_NOERROR; }),
              ERR_NOERROR);
}

TYPED_TEST(ListConformanceTest, TheHashFoldsTheNamesFromZeroAndFollowsEveryChange)
{
    std::size_t nExpected = 0;
    for (const char* strName : {"a", "b", "c"})
    {
        // Folds each name into nExpected in place, so the order matters. The explicit std::string
        // makes it the text that is hashed and not a pointer.
        ant::hash_combine<std::string>(nExpected, strName);
    }
    EXPECT_EQ(this->m_pList->GetHash(), nExpected);
    this->m_pList->Add(this->Stranger());
    // Appending an entry equals one more fold on the old value, so there is no need to begin again
    // from zero.
    ant::hash_combine<std::string>(nExpected, "z");
    EXPECT_EQ(this->m_pList->GetHash(), nExpected);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
