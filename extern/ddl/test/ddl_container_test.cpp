// The sorted and unsorted pointer lists of a description.
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Exercises the pointer list of a description in its sorted and unsorted modes. The lists are
// filled with data types that the fixture owns, so the tests can watch which list calls merely
// move pointers and which destroy objects. The mode given to the constructor decides how Insert
// places an entry, what a null entry means and how far copying keeps the source's order. Each
// fixture test ends in a live-object count, which fails when a list call has left an object
// behind.
typedef std::vector<std::string> tNames;

/// Data types of the given names, owned by the fixture.
class DDLContainerTest : public testing::Test
{
protected:
    // Gives the raw pointer to the list while the fixture keeps ownership. A level of -1 makes the
    // type a predefined one, which Delete and CloneFrom treat differently.
    cDDLDataType* Make(const char* strName, tInt nLevel = 1)
    {
        m_vecOwned.emplace_back(new cCountedDataType(strName, 8, nullptr, "", cDDLAlignment::e1, 1, nLevel));
        return m_vecOwned.back().get();
    }

    // The fixture's members are still alive during TearDown, so the owned types must be released
    // by hand before the count. Whatever then remains was created by a list and never freed.
    void TearDown() override
    {
        m_vecOwned.clear();
        EXPECT_EQ(LiveObjects(), 0);
    }

    // Holding each type through its own pointer keeps the addresses given out by Make valid when
    // this vector grows.
    std::vector<std::unique_ptr<cDDLDataType>> m_vecOwned;
};

// In sorted mode the name alone decides the place. Position 5 lies past the end and -1 is
// negative, yet both calls land where the order wants them.
TEST_F(DDLContainerTest, SortedInsertIgnoresThePosition)
{
    tDDLDTVec vecTypes(true);
    vecTypes.Insert(Make("b"), 0);
    vecTypes.Insert(Make("a"), 5);
    vecTypes.Insert(Make("c"), -1);
    EXPECT_EQ(NamesOf(vecTypes), (tNames{"a", "b", "c"}));
}

// Upper case sorts before lower case and a prefix before the longer name, so "Z" precedes "a" and
// "a" precedes "aa". A locale-aware or case-blind comparison would break this.
TEST_F(DDLContainerTest, SortedOrderIsTheByteOrder)
{
    tDDLDTVec vecTypes(true);
    for (const char* strName : {"aa", "a", "Z", "", "b", "B"})
    {
        vecTypes.Insert(Make(strName), -1);
    }
    EXPECT_EQ(NamesOf(vecTypes), (tNames{"", "B", "Z", "a", "aa", "b"}));
}

// An equal name is inserted before those already there. The list grows from y to x y, then w x y,
// and the newer x lands at index 1, pushing the older to index 2. Find and FindIt return the first
// match and so the newer one.
TEST_F(DDLContainerTest, SortedKeepsDuplicatesNewestFirst)
{
    tDDLDTVec vecTypes(true);
    cDDLDataType* poOlder = Make("x");
    cDDLDataType* poNewer = Make("x");
    vecTypes.Insert(Make("y"), -1);
    vecTypes.Insert(poOlder, -1);
    vecTypes.Insert(Make("w"), -1);
    vecTypes.Insert(poNewer, -1);
    EXPECT_EQ(NamesOf(vecTypes), (tNames{"w", "x", "x", "y"}));
    EXPECT_EQ(vecTypes.Find("x"), poNewer);
    EXPECT_EQ(*vecTypes.FindIt("x"), poNewer);
    EXPECT_EQ(vecTypes[2], poOlder);
}

// Positions from 0 up to the size are honoured, with 3 meaning append in a list of three. Larger
// and negative positions append as well and raise no error.
TEST_F(DDLContainerTest, UnsortedInsertPositions)
{
    struct tCase
    {
        int nPos;
        tNames vecNames;
    };
    const tCase aCases[] = {
        {0, {"new", "a", "b", "c"}}, {2, {"a", "b", "new", "c"}}, {3, {"a", "b", "c", "new"}},
        {7, {"a", "b", "c", "new"}}, {-1, {"a", "b", "c", "new"}}, {-5, {"a", "b", "c", "new"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nPos);
        tDDLDTVec vecTypes(false);
        vecTypes.Insert(Make("a"), -1);
        vecTypes.Insert(Make("b"), -1);
        vecTypes.Insert(Make("c"), -1);
        vecTypes.Insert(Make("new"), oCase.nPos);
        EXPECT_EQ(NamesOf(vecTypes), oCase.vecNames);
    }
}

// Runs the same lookups through the binary and the linear search, which must agree. Names match by
// case, so "B" does not find "b".
TEST_F(DDLContainerTest, FindInBothModes)
{
    struct tCase
    {
        tBool bSorted;
        const char* strName;
        const char* strFound;
    };
    const tCase aCases[] = {
        {true, "b", "b"},   {true, "B", nullptr},  {true, "", nullptr}, {true, "zz", nullptr},
        {false, "b", "b"},  {false, "B", nullptr}, {false, "c", "c"},   {false, "d", nullptr},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.bSorted << " " << oCase.strName);
        tDDLDTVec vecTypes(oCase.bSorted);
        vecTypes.Insert(Make("c"), -1);
        vecTypes.Insert(Make("a"), -1);
        vecTypes.Insert(Make("b"), -1);
        const tDDLDTVec& vecConst = vecTypes;
        cDDLDataType* poFound = vecConst.Find(oCase.strName);
        if (oCase.strFound == nullptr)
        {
            // A miss is reported in two ways, as null from Find and as end() from FindIt. A caller
            // must test for end() before dereferencing.
            EXPECT_EQ(poFound, nullptr);
            EXPECT_EQ(vecTypes.FindIt(oCase.strName), vecTypes.end());
        }
        else
        {
            ASSERT_NE(poFound, nullptr);
            EXPECT_STREQ(poFound->GetName().GetPtr(), oCase.strFound);
            EXPECT_EQ(*vecTypes.FindIt(oCase.strName), poFound);
        }
    }
    tDDLDTVec vecEmpty(true);
    EXPECT_EQ(vecEmpty.Find("a"), nullptr);
    EXPECT_EQ(vecEmpty.FindIt("a"), vecEmpty.end());
    EXPECT_EQ(vecEmpty.begin(), vecEmpty.end());
    EXPECT_TRUE(vecEmpty.empty());
}

// An unsorted list accepts null entries. With null at index 0 the first x stands at index 1, and
// the search must step over the null slot without reading a name from it. The null slot does not
// count as a match for the empty name either.
TEST_F(DDLContainerTest, UnsortedFindTakesTheEarlierAndPassesOverNull)
{
    tDDLDTVec vecTypes(false);
    cDDLDataType* poFirst = Make("x");
    vecTypes.Insert(nullptr, -1);
    vecTypes.Insert(poFirst, -1);
    vecTypes.Insert(Make("x"), -1);
    EXPECT_EQ(vecTypes.Find("x"), poFirst);
    EXPECT_EQ(vecTypes.FindIt("x"), vecTypes.begin() + 1);
    EXPECT_EQ(vecTypes.Find(""), nullptr);
}

// A null has no name to be ordered by, so the sorted list drops it silently. Callers cannot rely
// on the size growing with each Insert.
TEST_F(DDLContainerTest, SortedRefusesNull)
{
    tDDLDTVec vecTypes(true);
    vecTypes.Insert(nullptr, -1);
    EXPECT_TRUE(vecTypes.empty());
}

TEST_F(DDLContainerTest, EraseAndAt)
{
    tDDLDTVec vecTypes(true);
    cDDLDataType* poLast = Make("c");
    vecTypes.Insert(Make("a"), -1);
    vecTypes.Insert(Make("b"), -1);
    vecTypes.Insert(poLast, -1);
    EXPECT_EQ(vecTypes.at(vecTypes.size() - 1), poLast);
    // An index equal to the size is already out of range for at, which throws and leaves the list
    // as it was.
    EXPECT_THROW(vecTypes.at(vecTypes.size()), std::out_of_range);
    EXPECT_EQ(vecTypes.size(), 3u);

    // Iterators are plain pointers into the list, and erase returns the place after the removed
    // entry, here the new end. The object itself lives on, as the read of its name shows.
    cDDLDataType** itAfterLast = vecTypes.erase(vecTypes.begin() + 2);
    EXPECT_EQ(itAfterLast, vecTypes.end());
    EXPECT_STREQ(poLast->GetName().GetPtr(), "c");
    cDDLDataType** itNext = vecTypes.erase(vecTypes.begin());
    EXPECT_STREQ((*itNext)->GetName().GetPtr(), "b");
    vecTypes.Insert(Make("d"), -1);
    vecTypes.Insert(Make("e"), -1);
    // The list is now b, d, e. An empty range removes nothing and returns its own position.
    cDDLDataType** itSame = vecTypes.erase(vecTypes.begin() + 1, vecTypes.begin() + 1);
    EXPECT_EQ(itSame, vecTypes.begin() + 1);
    // The range is half open, so indexes 0 and 1 go and e, formerly at index 2, becomes the first
    // entry.
    itNext = vecTypes.erase(vecTypes.begin(), vecTypes.begin() + 2);
    EXPECT_STREQ((*itNext)->GetName().GetPtr(), "e");
    EXPECT_EQ(NamesOf(vecTypes), (tNames{"e"}));
    EXPECT_TRUE(vecTypes.IsSorted());
    vecTypes.clear();
    EXPECT_TRUE(vecTypes.empty());
    EXPECT_TRUE(vecTypes.IsSorted());
    // Five types were made, a to e, and all are still alive: neither erase nor clear destroys
    // anything.
    EXPECT_EQ(LiveObjects(), 5);
}

// CopyFromRef replaces the target's content with the source's pointers but keeps the target's own
// sort mode. Only a sorted target reorders an unsorted source. A sorted source is already a, b, c
// by the time an unsorted target takes it over.
TEST_F(DDLContainerTest, CopyFromRef)
{
    struct tCase
    {
        const char* strName;
        tBool bTargetSorted;
        tBool bSourceSorted;
        tNames vecNames;
    };
    const tCase aCases[] = {
        {"unsorted into sorted", true, false, {"a", "b", "c"}},
        {"sorted into unsorted", false, true, {"a", "b", "c"}},
        {"unsorted into unsorted", false, false, {"b", "c", "a"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        tDDLDTVec vecSource(oCase.bSourceSorted);
        for (const char* strName : {"b", "c", "a"})
        {
            vecSource.Insert(Make(strName), -1);
        }
        tDDLDTVec vecTarget(oCase.bTargetSorted);
        // This entry leaves the target when the copy overwrites it, but is not destroyed, so its
        // owner may go on using it.
        cDDLDataType* poDropped = Make("dropped");
        vecTarget.Insert(poDropped, -1);
        vecTarget.CopyFromRef(vecSource);
        EXPECT_EQ(NamesOf(vecTarget), oCase.vecNames);
        EXPECT_EQ(vecTarget.IsSorted(), oCase.bTargetSorted);
        EXPECT_EQ(vecTarget.Find("a"), vecSource.Find("a"));
        EXPECT_STREQ(poDropped->GetName().GetPtr(), "dropped");
    }
    // Both sorted: the source's order stays, also when a rename spoilt it.
    tDDLDTVec vecSource(true);
    vecSource.Insert(Make("a"), -1);
    vecSource.Insert(Make("b"), -1);
    // SetName does not tell the list, so the entry stays at index 0 and the list is out of order
    // until Sort is called.
    vecSource[0]->SetName("z");
    tDDLDTVec vecTarget(true);
    vecTarget.CopyFromRef(vecSource);
    EXPECT_EQ(NamesOf(vecTarget), (tNames{"z", "b"}));
    vecTarget.Sort();
    EXPECT_EQ(NamesOf(vecTarget), (tNames{"b", "z"}));
}

// Null entries are lost on the way into a sorted list but kept in place in an unsorted one.
TEST_F(DDLContainerTest, CopyFromRefIntoSortedPassesOverNull)
{
    tDDLDTVec vecSource(false);
    vecSource.Insert(Make("b"), -1);
    vecSource.Insert(nullptr, -1);
    vecSource.Insert(Make("a"), -1);
    tDDLDTVec vecSorted(true);
    vecSorted.CopyFromRef(vecSource);
    EXPECT_EQ(NamesOf(vecSorted), (tNames{"a", "b"}));
    tDDLDTVec vecUnsorted(false);
    vecUnsorted.CopyFromRef(vecSource);
    EXPECT_EQ(NamesOf(vecUnsorted), (tNames{"b", "<null>", "a"}));
    // Sort works on an unsorted list as well and moves null entries behind the named ones.
    vecUnsorted.Sort();
    EXPECT_EQ(NamesOf(vecUnsorted), (tNames{"a", "b", "<null>"}));
    // Copying a list onto itself must keep its entries, so the target cannot simply be cleared
    // before the source is read.
    vecSorted.CopyFromRef(vecSorted);
    EXPECT_EQ(NamesOf(vecSorted), (tNames{"a", "b"}));
}

// CloneFrom shares the entry of level -1, duplicates the other and skips the null. Three source
// slots therefore give two target entries, ordered by the target's mode.
TEST_F(DDLContainerTest, CloneFromSharesPredefinedAndCopiesTheRest)
{
    for (const tBool bTargetSorted : {true, false})
    {
        SCOPED_TRACE(bTargetSorted);
        tDDLDTVec vecSource(false);
        cDDLDataType* poPredefined = Make("z_predefined", -1);
        cDDLDataType* poOwn = Make("a_own");
        vecSource.Insert(poPredefined, -1);
        vecSource.Insert(nullptr, -1);
        vecSource.Insert(poOwn, -1);
        tDDLDTVec vecTarget(bTargetSorted);
        vecTarget.CloneFrom(vecSource);
        ASSERT_EQ(vecTarget.size(), 2u);
        EXPECT_EQ(vecTarget.Find("z_predefined"), poPredefined);
        cDDLDataType* poCopy = vecTarget.Find("a_own");
        ASSERT_NE(poCopy, nullptr);
        EXPECT_NE(poCopy, poOwn);
        EXPECT_EQ(NamesOf(vecTarget),
                  bTargetSorted ? (tNames{"a_own", "z_predefined"}) : (tNames{"z_predefined", "a_own"}));
        EXPECT_EQ(vecSource.size(), 3u);
        // The copy belongs to no fixture and the list's destructor frees nothing, so it is
        // destroyed here. The shared predefined type must survive this.
        vecTarget.Delete();
        EXPECT_STREQ(poPredefined->GetName().GetPtr(), "z_predefined");
    }
}

// Delete empties the list and destroys its entries except those of level -1. Level 0 is not
// predefined, so own2 goes too and the count falls from three to one.
TEST_F(DDLContainerTest, DeleteDestroysOnlyWhatIsNotPredefined)
{
    tDDLDTVec vecTypes(false);
    cDDLDataType* poPredefined = Make("p", -1);
    vecTypes.Insert(poPredefined, -1);
    vecTypes.Insert(nullptr, -1);
    vecTypes.Insert(new cCountedDataType("own", 8), -1);
    vecTypes.Insert(new cCountedDataType("own2", 8, nullptr, "", cDDLAlignment::e1, 1, 0), -1);
    EXPECT_EQ(LiveObjects(), 3);
    vecTypes.Delete();
    EXPECT_TRUE(vecTypes.empty());
    EXPECT_EQ(LiveObjects(), 1);
}

// Unlike CopyFromRef, assignment also takes over the source's sort mode. The inner scope ends the
// life of four lists holding the same pointer, and the one object must remain.
TEST_F(DDLContainerTest, CopiesAndAssignmentsShareAndDestroyNothing)
{
    {
        tDDLDTVec vecTypes(true);
        vecTypes.Insert(Make("a"), -1);
        tDDLDTVec vecCopy(vecTypes);
        EXPECT_TRUE(vecCopy.IsSorted());
        EXPECT_EQ(vecCopy[0], vecTypes[0]);
        tDDLDTVec vecAssigned(false);
        vecAssigned = vecTypes;
        EXPECT_TRUE(vecAssigned.IsSorted());
        tDDLDTVec vecMoved(false);
        vecMoved = std::move(vecCopy);
        EXPECT_TRUE(vecMoved.IsSorted());
        EXPECT_EQ(vecMoved.Find("a"), vecTypes[0]);
    }
    EXPECT_EQ(LiveObjects(), 1);
}

// The compare functor matches a name exactly and answers false for null. The less functor orders
// by byte value, with "B" before "a", and is false for equal names, as a strict ordering must be.
// It takes either an object or a bare name on the right, which suits a binary search by name.
TEST(DDLContainerFunctorTest, CompareAndLess)
{
    const cDDLDataType oA("a", 8);
    const cDDLDataType oB("B", 8);
    const cString strName("a");
    EXPECT_TRUE(cDDLCompareFunctor<IDDL>(strName)(&oA));
    EXPECT_FALSE(cDDLCompareFunctor<IDDL>(strName)(&oB));
    EXPECT_FALSE(cDDLCompareFunctor<IDDL>(strName)(nullptr));
    cDDLElement oElement;
    oElement.SetName("a");
    EXPECT_TRUE(cDDLCompareFunctor<cDDLElement>(strName)(&oElement));
    EXPECT_TRUE(LessCompare<cDDLDataType>()(&oB, &oA));
    EXPECT_FALSE(LessCompare<cDDLDataType>()(&oA, &oB));
    EXPECT_TRUE(LessCompare<cDDLDataType>()(&oB, cString("a")));
    EXPECT_FALSE(LessCompare<cDDLDataType>()(&oA, cString("a")));
}

} // namespace
} // namespace vexo_ddl_test
