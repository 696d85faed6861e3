// String list: splitting, adding without duplicates, deleting, lookups.
#include <vexo_util/core/string_list.h>

#include <vexo_util/core/result.h>

#include "result_printer.h"
#include "string_list_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo_test::ToVector;
using vexo_util::cString;
using vexo_util::cStringList;

namespace
{

// Builds short lists, applies one group of operations and compares the whole content as a standard
// vector, so that order, duplicates and empty items all count. This helper fills lists through
// Append, which keeps repeated items that the lookup test needs. Positions are zero-based, and
// InvalidPos stands for both "not found" and an index that is out of range. The tests also pin
// down when a result refers to the list's own item and when it does not.
cStringList MakeList(std::initializer_list<const tChar*> lstItems)
{
    cStringList lstList;
    for (const tChar* strItem : lstItems)
    {
        lstList.Append(strItem);
    }
    return lstList;
}

TEST(StringListTest, SplitsAtCommaAndSemicolon)
{
    // Each separator adds one piece, so n separators give n + 1 items, empty ones included: ";;"
    // gives three. The exception is the empty text, which gives no item at all. Blanks around a
    // piece are kept.
    const struct
    {
        const tChar* strText;
        std::vector<std::string> lstExpected;
    } aCases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {",a", {"", "a"}},
        {";;", {"", "", ""}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text '") + oCase.strText + "'");
        const cStringList lstList(cString(oCase.strText));
        EXPECT_EQ(oCase.lstExpected, ToVector(lstList));
        // The count is compared separately because ToVector walks the iterators, and the two must
        // agree.
        EXPECT_EQ(oCase.lstExpected.size(), lstList.GetItemCount());
    }
}

TEST(StringListTest, SplitKeepsLongPieces)
{
    const std::string strLong(200, 'x');
    // The text is 401 characters long and splits into two pieces of 200, so neither piece may be
    // shortened on the way.
    const cStringList lstList(cString((strLong + ";" + strLong).c_str()));
    ASSERT_EQ(2u, lstList.GetItemCount());
    EXPECT_EQ(strLong, lstList[0].GetPtr());
    EXPECT_EQ(strLong, lstList[1].GetPtr());
}

TEST(StringListTest, AppendAddAndDelete)
{
    cStringList lstList;
    EXPECT_EQ(ERR_NOERROR, lstList.Append("x"));
    EXPECT_EQ(ERR_NOERROR, lstList.Append("x")); // Append allows duplicates
    EXPECT_EQ(2u, lstList.GetItemCount());

    lstList.Clear();
    EXPECT_EQ(0u, lstList.GetItemCount());
    EXPECT_EQ(ERR_NOERROR, lstList.Add("x"));
    // Add refuses a string that is already present and leaves the list at one item, where Append
    // above stored it twice.
    EXPECT_EQ(ERR_FAILED, lstList.Add("x"));
    EXPECT_EQ(1u, lstList.GetItemCount());
    EXPECT_EQ(ERR_NOERROR, lstList.Add("X")); // case-sensitive
    EXPECT_EQ(ERR_NOERROR, lstList.Add("y"));
    EXPECT_EQ((std::vector<std::string>{"x", "X", "y"}), ToVector(lstList));

    // With three items, 3 is the first index past the end. A refused Delete changes nothing.
    EXPECT_EQ(ERR_INVALID_INDEX, lstList.Delete(3));
    EXPECT_EQ(ERR_INVALID_INDEX, lstList.Delete(cStringList::InvalidPos));
    EXPECT_EQ(3u, lstList.GetItemCount());
    EXPECT_EQ(ERR_NOERROR, lstList.Delete(1));
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), ToVector(lstList));
    // Items behind a deleted one move up, so index 1, which held "X" a moment ago, now removes
    // "y". Index 0 then removes "x", and the last call meets an empty list.
    EXPECT_EQ(ERR_NOERROR, lstList.Delete(1));
    EXPECT_EQ(ERR_NOERROR, lstList.Delete(0));
    EXPECT_EQ(ERR_INVALID_INDEX, lstList.Delete(0));
}

TEST(StringListTest, FindAndFindNoCase)
{
    const cStringList lstList = MakeList({"abc", "def", "ABC", "def"});
    EXPECT_EQ(0u, lstList.Find("abc"));
    // The exact search passes over "abc" at index 0 and stops at index 2.
    EXPECT_EQ(2u, lstList.Find("ABC"));
    EXPECT_EQ(1u, lstList.Find("def")); // the first of equal strings
    // An item must match as a whole: "ab" is a mere prefix of "abc" and is not found.
    EXPECT_EQ(cStringList::InvalidPos, lstList.Find("ab"));
    EXPECT_EQ(cStringList::InvalidPos, lstList.Find(""));

    const cStringList lstLower = MakeList({"x", "abc"});
    EXPECT_EQ(cStringList::InvalidPos, lstLower.Find("ABC"));
    EXPECT_EQ(1u, lstLower.FindNoCase("ABC"));
    EXPECT_EQ(cStringList::InvalidPos, lstLower.FindNoCase("ABCD"));
    EXPECT_EQ(cStringList::InvalidPos, cStringList().Find("x"));
}

TEST(StringListTest, GetReturnsDefaultItselfOutOfRange)
{
    cStringList lstList = MakeList({"a", "b", "c"});
    const cString strDefault("default");
    // Addresses are compared, not texts: Get hands back the caller's own default object, so that
    // object must live as long as the returned reference is used.
    EXPECT_EQ(&strDefault, &lstList.Get(5, strDefault));
    EXPECT_EQ(&strDefault, &lstList.Get(3, strDefault));
    EXPECT_EQ(&strDefault, &lstList.Get(cStringList::InvalidPos, strDefault));
    EXPECT_STREQ("c", lstList.Get(2, strDefault).GetPtr());
    // Within range Get refers to the same object as the subscript, which is why the assignment to
    // lstList[1] shows up in the next Get.
    EXPECT_EQ(&lstList[2], &lstList.Get(2, strDefault));

    lstList[1] = "changed";
    EXPECT_STREQ("changed", lstList.Get(1, strDefault).GetPtr());
}

TEST(StringListTest, CopiesAreIndependent)
{
    cStringList lstSource = MakeList({"a", "b"});
    cStringList lstCopy(lstSource);
    // The copy is changed in both ways, by overwriting an item and by growing, and neither may
    // reach the source.
    lstCopy[0] = "z";
    lstCopy.Append("c");
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), ToVector(lstSource));

    cStringList lstAssigned = MakeList({"old"});
    // The target already holds "old", so this also shows that assignment replaces the content and
    // does not append to it.
    lstAssigned = lstSource;
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), ToVector(lstAssigned));

    cStringList lstCopied;
    lstCopied.Copy(lstCopy);
    EXPECT_EQ((std::vector<std::string>{"z", "b", "c"}), ToVector(lstCopied));

    // Copying a list onto itself leaves it unchanged.
    cStringList& lstSelf = lstSource;
    // Clearing the target before reading the source would lose both items here, since they are the
    // same object.
    lstSource = lstSelf;
    lstSource.Copy(lstSelf);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), ToVector(lstSource));
}

TEST(StringListTest, IteratesInListOrder)
{
    cStringList lstList = MakeList({"c", "a", "b"});
    std::string strJoined;
    for (cStringList::const_iterator it = lstList.cbegin(); it != lstList.cend(); ++it)
    {
        strJoined += it->GetPtr();
    }
    EXPECT_EQ("cab", strJoined);
    // Iterating a list that is not const yields references to the stored items, so assigning to
    // strItem changes the list itself.
    for (cString& strItem : lstList)
    {
        strItem = "x";
    }
    EXPECT_EQ((std::vector<std::string>{"x", "x", "x"}), ToVector(lstList));
}

} // namespace
