// The collection over a sequence of the generated binding.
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

// Checks a collection that works directly on the item sequence of a parsed owner document. The
// fixture parses a document with the given names and hands the address of its sequence to the
// collection. Tests change items through the collection, then check the result from outside it, by
// the names in the sequence or by the text of the written document.
class SequenceCollectionTest : public ::testing::Test
{
protected:
    // The default argument makes this the default constructor that TEST_F needs; a derived fixture
    // passes other names.
    explicit SequenceCollectionTest(const std::vector<std::string>& vecNames = {"a", "b", "c"})
        : m_pDocument(ParseOwnerDocument(OwnerDocumentText("o", ItemsText(vecNames)))),
          m_oCollection(&m_pDocument->items().item())
    {
    }

    // Reaches the sequence without the collection, so a check does not depend on the code under
    // test.
    tItemSequence& Sequence() { return m_pDocument->items().item(); }
    std::string Written() { return WriteOwnerDocument(*m_pDocument); }

    // Has to stay declared before m_oCollection, whose initialiser takes the address of a sequence
    // inside this document; members are initialised in the order of their declaration.
    std::shared_ptr<xsdtest::Owner> m_pDocument;
    tItemCollection m_oCollection;
};

// A fixture of its own, because TEST_F constructs the fixture without arguments and a test cannot
// choose the names itself.
class EmptySequenceCollectionTest : public SequenceCollectionTest
{
protected:
    EmptySequenceCollectionTest() : SequenceCollectionTest({}) {}
};

TEST_F(EmptySequenceCollectionTest, AddStoresACopyThatGetReturns)
{
    EXPECT_EQ(m_oCollection.Count(), 0);
    xsdtest::Item oArgument;
    oArgument.name("new");
    m_oCollection.Add(oArgument);
    ASSERT_EQ(m_oCollection.Count(), 1);
    EXPECT_NE(&m_oCollection.Get(0), &oArgument);
    EXPECT_EQ(m_oCollection.Get(0).name().get(), "new");
    oArgument.name("changed");
    EXPECT_EQ(m_oCollection.Get(0).name().get(), "new");
    // The written text shows that the item went into the document and not merely into the
    // collection.
    EXPECT_NE(Written().find("<item name=\"new\"/>"), std::string::npos);
}

TEST_F(EmptySequenceCollectionTest, ClearOfNothingDoesNothing)
{
    m_oCollection.Clear();
    EXPECT_EQ(m_oCollection.Count(), 0);
}

TEST_F(SequenceCollectionTest, ElementsKeepTheirAddressWhenOthersAreAddedOrRemoved)
{
    xsdtest::Item& oSecond = m_oCollection.Get(1);
    xsdtest::Item& oThird = m_oCollection.Get(2);
    // So many additions would make a store that holds its items by value move them, and the
    // references taken above would dangle.
    for (int n = 0; n < 100; ++n)
    {
        m_oCollection.Add(xsdtest::Item());
    }
    EXPECT_EQ(&m_oCollection.Get(1), &oSecond);
    EXPECT_EQ(oSecond.name().get(), "b");
    EXPECT_TRUE(m_oCollection.Remove(0));
    // The element formerly at index 1 now answers at index 0, still at its old address.
    EXPECT_EQ(&m_oCollection.Get(0), &oSecond);
    EXPECT_EQ(&m_oCollection.Get(1), &oThird);
}

TEST_F(SequenceCollectionTest, RemoveMovesTheFollowingElementsForward)
{
    EXPECT_TRUE(m_oCollection.Remove(0));
    EXPECT_EQ(m_oCollection.Count(), 2);
    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"b", "c"}));
}

TEST_F(SequenceCollectionTest, SwapMovesTheElementsWithTheirNestedElements)
{
    // The third element carries nested elements; exchanging contents by
    // assignment would destroy them under the references taken here.
    xsdtest::Sub oSub;
    oSub.name("x");
    m_oCollection.Get(2).sub().push_back(oSub);
    xsdtest::Item& oFirst = m_oCollection.Get(0);
    xsdtest::Item& oThird = m_oCollection.Get(2);
    // Taken from the stored element, since push_back keeps a copy and oSub itself is not part of
    // the document.
    xsdtest::Sub& oNested = oThird.sub()[0];

    m_oCollection.Swap(0, 2);

    EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"c", "b", "a"}));
    // Comparing addresses shows that the elements themselves changed places; equal names alone
    // would also result from exchanged contents.
    EXPECT_EQ(&m_oCollection.Get(0), &oThird);
    EXPECT_EQ(&m_oCollection.Get(2), &oFirst);
    EXPECT_EQ(oFirst.name().get(), "a");
    EXPECT_EQ(oThird.name().get(), "c");
    EXPECT_EQ(&oThird.sub()[0], &oNested);
    EXPECT_EQ(oNested.name().get(), "x");
    const std::string strWritten = Written();
    EXPECT_NE(strWritten.find("<item name=\"c\">"), std::string::npos) << strWritten;
    EXPECT_LT(strWritten.find("name=\"c\""), strWritten.find("name=\"a\""));
    // The nested x now stands before b, so it travelled with c to the front of the document.
    EXPECT_LT(strWritten.find("name=\"x\""), strWritten.find("name=\"b\""));
}

TEST_F(SequenceCollectionTest, IndexesOutsideTheSequenceChangeNothing)
{
    struct tCase
    {
        const char* strWhat;
        std::function<tVoid(tItemCollection&)> fnCall;
        tBool bRemoveResult;
    };
    // The sequence has three items, so 3 is the first index past the end. The last case uses a
    // valid index twice and must have no effect either.
    const std::vector<tCase> vecCases = {
        {"remove -1", [](tItemCollection& o) { EXPECT_FALSE(o.Remove(-1)); }, false},
        {"remove count", [](tItemCollection& o) { EXPECT_FALSE(o.Remove(3)); }, false},
        {"swap with count", [](tItemCollection& o) { o.Swap(0, 3); }, false},
        {"swap -1", [](tItemCollection& o) { o.Swap(-1, 1); }, false},
        {"swap with itself", [](tItemCollection& o) { o.Swap(1, 1); }, false},
    };
    // The cases share one collection, so each has to leave it as it found it for the next.
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        sCase.fnCall(m_oCollection);
        EXPECT_EQ(ElementNames(Sequence()), (std::vector<std::string>{"a", "b", "c"}));
    }
    // Get throws for a bad index, whereas Remove answers false and Swap returns silently.
    EXPECT_THROW(m_oCollection.Get(3), std::out_of_range);
    EXPECT_THROW(m_oCollection.Get(-1), std::out_of_range);
}

TEST_F(SequenceCollectionTest, ClearRemovesTheElementsFromTheDocument)
{
    ASSERT_NE(Written().find("name=\"b\""), std::string::npos);
    m_oCollection.Clear();
    EXPECT_EQ(m_oCollection.Count(), 0);
    const std::string strWritten = Written();
    EXPECT_NE(strWritten.find("<items/>"), std::string::npos) << strWritten;
    // The space after "item" matters: without it the search would match the "<items/>" that is
    // expected to remain.
    EXPECT_EQ(strWritten.find("<item "), std::string::npos) << strWritten;
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
