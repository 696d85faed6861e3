// String map: key order, indexed access, absent keys, join, and the scratch
// string of absent lookups across threads.
#include <vexo_util/core/string_map.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using vexo_util::cString;
using vexo_util::cStringMap;

namespace
{

// Covers a map from string to string that can be read by key and by position in key order. This
// helper collects the keys by calling the indexed Get with rising positions until it returns
// false, which gives tests the order as a plain vector. Reading an absent entry through the
// subscript yields a writable scratch string that is not part of the map, and several tests write
// into it to prove that the map stays as it was. The threaded test repeats this on two maps at
// once.
std::vector<std::string> Keys(const cStringMap& oMap)
{
    std::vector<std::string> lstKeys;
    cString strKey;
    cString strValue;
    for (tInt32 nIdx = 0; oMap.Get(nIdx, strKey, strValue); ++nIdx)
    {
        lstKeys.emplace_back(strKey.GetPtr());
    }
    return lstKeys;
}

TEST(StringMapTest, CompareFuncOrdersByByteValue)
{
    // The function must be a strict "less than": equal strings give false in either order.
    // Upper-case letters come before lower-case ones because "B" is 0x42 and "a" is 0x61, and a
    // prefix comes before the longer string.
    const vexo_util::string_base_compare_func<cStringMap::tStorage, cStringMap::tStorage> oLess;
    EXPECT_TRUE(oLess(cString("B"), cString("a")));
    EXPECT_FALSE(oLess(cString("a"), cString("B")));
    EXPECT_TRUE(oLess(cString("ab"), cString("abc")));
    EXPECT_FALSE(oLess(cString("abc"), cString("abc")));
    EXPECT_TRUE(oLess(cString(""), cString("a")));
}

TEST(StringMapTest, KeysInByteOrder)
{
    cStringMap oMap;
    EXPECT_TRUE(oMap.IsEmpty());
    EXPECT_TRUE(oMap.Set("b", "2"));
    EXPECT_TRUE(oMap.Set("a", "1"));
    EXPECT_TRUE(oMap.Set("B", "3"));
    EXPECT_EQ(3, oMap.GetItemCount());
    EXPECT_FALSE(oMap.IsEmpty());
    // The keys went in as b, a, B and come out sorted, so the order of insertion has no influence.
    EXPECT_EQ((std::vector<std::string>{"B", "a", "b"}), Keys(oMap));

    cString strKey;
    cString strValue;
    ASSERT_TRUE(oMap.Get(1, strKey, strValue));
    EXPECT_STREQ("a", strKey.GetPtr());
    EXPECT_STREQ("1", strValue.GetPtr());
}

TEST(StringMapTest, SetReplacesAndDeleteRemoves)
{
    cStringMap oMap;
    oMap.Set("k", "v1");
    // Setting an existing key counts as success, replaces the value and leaves the item count at
    // 1.
    EXPECT_TRUE(oMap.Set("k", "v2"));
    EXPECT_EQ(1, oMap.GetItemCount());
    EXPECT_STREQ("v2", oMap.Get("k", "none").GetPtr());

    // Deleting an absent key also returns true, so the result does not tell whether an entry was
    // removed.
    EXPECT_TRUE(oMap.Delete("absent"));
    EXPECT_EQ(1, oMap.GetItemCount());
    EXPECT_TRUE(oMap.Delete("k"));
    EXPECT_TRUE(oMap.IsEmpty());
    EXPECT_STREQ("none", oMap.Get("k", "none").GetPtr());

    oMap.Set("x", "1");
    oMap.Set("y", "2");
    oMap.Clear();
    EXPECT_EQ(0, oMap.GetItemCount());
}

TEST(StringMapTest, IndexedGetAtTheEdges)
{
    cStringMap oMap;
    oMap.Set("a", "1");
    oMap.Set("b", "2");

    cString strKey("old key");
    cString strValue("old value");
    // A negative index is not an error; it is treated like 0 and delivers the first entry.
    ASSERT_TRUE(oMap.Get(-1, strKey, strValue));
    EXPECT_STREQ("a", strKey.GetPtr());
    EXPECT_STREQ("1", strValue.GetPtr());

    strKey = "old key";
    strValue = "old value";
    // With two entries, index 2 is the first one past the end. The failed call empties the key but
    // leaves the value as it was, so a caller must look at the return value before using strValue.
    EXPECT_FALSE(oMap.Get(oMap.GetItemCount(), strKey, strValue));
    EXPECT_TRUE(strKey.IsEmpty());
    EXPECT_STREQ("old value", strValue.GetPtr());

    strKey = "old key";
    // In an empty map even index 0 is past the end and follows the same rule.
    EXPECT_FALSE(cStringMap().Get(0, strKey, strValue));
    EXPECT_TRUE(strKey.IsEmpty());
}

TEST(StringMapTest, SubscriptChangesExistingValues)
{
    cStringMap oMap;
    oMap.Set("a", "1");
    oMap.Set("b", "2");
    oMap["a"] = "changed";
    // The integer overload counts in key order, so 1 selects "b" and replaces its "2".
    oMap[1] = "second";
    EXPECT_STREQ("changed", oMap.Get("a", "").GetPtr());
    EXPECT_STREQ("second", oMap.Get("b", "").GetPtr());
    EXPECT_STREQ("changed", oMap[-5].GetPtr()); // negative selects the first
}

TEST(StringMapTest, SubscriptOfAbsentKeyInsertsNothing)
{
    cStringMap oMap;
    oMap.Set("a", "1");

    // Unlike std::map, the subscript does not create the entry. The reference leads to a string
    // outside the map, so the text assigned to it below is not stored under "missing".
    cString& strAbsent = oMap["missing"];
    EXPECT_TRUE(strAbsent.IsEmpty());
    EXPECT_EQ(1, oMap.GetItemCount());
    strAbsent = "x";
    EXPECT_EQ(1, oMap.GetItemCount());
    // The "x" just written to the scratch string must not appear when another absent key is looked
    // up.
    EXPECT_TRUE(oMap["other"].IsEmpty());
    EXPECT_STREQ("", oMap.Get("missing", "").GetPtr());

    // Positions beyond the last entry behave like absent keys. After "y" is written, index 1, the
    // first one past the end, must again give an empty string.
    cString& strPastEnd = oMap[5];
    EXPECT_TRUE(strPastEnd.IsEmpty());
    strPastEnd = "y";
    EXPECT_TRUE(oMap[1].IsEmpty());
    EXPECT_EQ(1, oMap.GetItemCount());
    EXPECT_STREQ("1", oMap.Get("a", "").GetPtr());
}

// Two threads look up absent keys on their own maps at the same time and
// write into the returned scratch strings; neither may see the other's text.
TEST(StringMapTest, AbsentLookupsOfTwoThreadsDoNotShareScratch)
{
    // Many rounds make it likely that the two threads overlap inside the lookups; a single round
    // could pass by luck.
    constexpr int nRounds = 20000;
    std::atomic<int> nReady{0};
    std::atomic<int> nMismatches{0};
    std::atomic<const cString*> aScratch[2] = {{nullptr}, {nullptr}};

    auto fnWorker = [&](int nThread)
    {
        cStringMap oMap;
        oMap.Set("present", "p");
        const std::string strOwn = "thread-" + std::to_string(nThread);
        nReady.fetch_add(1);
        // Each thread waits until the other has started. Without this, the first could finish its
        // rounds before the second begins and nothing would run at the same time.
        while (nReady.load() < 2)
        {
        }
        for (int nRound = 0; nRound < nRounds; ++nRound)
        {
            cString& strByKey = oMap["absent"];
            // From the second round on, the scratch string was last filled with this thread's own
            // text, so an empty string here proves that the lookup clears it.
            if (strByKey.IsNotEmpty())
            {
                nMismatches.fetch_add(1);
            }
            strByKey = strOwn.c_str();
            cString& strByIndex = oMap[7];
            if (strByIndex.IsNotEmpty())
            {
                nMismatches.fetch_add(1);
            }
            strByIndex = strOwn.c_str();
            // Both references were given the same text, so this check holds whether lookups by key
            // and by index use one scratch string or two. Text from the other thread would differ
            // in its number.
            if (strOwn != strByKey.GetPtr() || strOwn != strByIndex.GetPtr())
            {
                nMismatches.fetch_add(1);
            }
            aScratch[nThread].store(&strByKey);
        }
    };
    std::thread oFirst(fnWorker, 0);
    std::thread oSecond(fnWorker, 1);
    oFirst.join();
    oSecond.join();

    EXPECT_EQ(0, nMismatches.load());
    // The threads have ended, so the stored pointers are compared and not dereferenced.
    EXPECT_NE(aScratch[0].load(), aScratch[1].load());
}

TEST(StringMapTest, Join)
{
    cStringMap oMap;
    EXPECT_STREQ("", oMap.Join(";", "=", "").GetPtr());

    oMap.Set("b", "2");
    oMap.Set("a", "1");
    // The first separator goes between entries, the second between a key and its value, and the
    // quote surrounds each key and each value separately. The entries follow key order although
    // "b" was set first.
    const struct
    {
        const tChar* strSeparator;
        const tChar* strSeparator2;
        const tChar* strQuote;
        const tChar* strExpected;
    } aCases[] = {
        {";", "=", "", "a=1;b=2"},
        {";", "=", "*", "*a*=*1*;*b*=*2*"},
        {",", "", "", "a,1,b,2"},
        {"", "", "", "a1b2"},
        {", ", ": ", "\"", "\"a\": \"1\", \"b\": \"2\""},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strExpected);
        EXPECT_STREQ(oCase.strExpected,
                     oMap.Join(oCase.strSeparator, oCase.strSeparator2, oCase.strQuote).GetPtr());
    }
}

TEST(StringMapTest, CopiesAreIndependent)
{
    cStringMap oSource;
    oSource.Set("a", "1");
    cStringMap oCopy(oSource);
    // The same key is changed and a new one added in the copy; the source must keep one entry with
    // its old value.
    oCopy.Set("a", "changed");
    oCopy.Set("b", "2");
    EXPECT_EQ(1, oSource.GetItemCount());
    EXPECT_STREQ("1", oSource.Get("a", "").GetPtr());

    cStringMap oAssigned;
    oAssigned.Set("old", "x");
    // The former entry "old" has to disappear, since assignment replaces the content and does not
    // merge it.
    oAssigned = oCopy;
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Keys(oAssigned));

    cStringMap oCopied;
    EXPECT_TRUE(oCopied.Copy(oSource));
    EXPECT_EQ((std::vector<std::string>{"a"}), Keys(oCopied));

    cStringMap& oSelf = oSource;
    // Assigning and copying the map to itself must not empty it before its entries have been read.
    oSource = oSelf;
    EXPECT_TRUE(oSource.Copy(oSelf));
    EXPECT_STREQ("1", oSource.Get("a", "").GetPtr());
}

TEST(StringMapTest, LongKeysAndValues)
{
    cStringMap oMap;
    const std::string strKey(150, 'k');
    const std::string strValue(300, 'v');
    oMap.Set(strKey.c_str(), strValue.c_str());
    // Key and value must both come through at full length: a shortened value fails the comparison,
    // and the subscript has to find the same entry as Get.
    EXPECT_EQ(strValue, oMap.Get(strKey.c_str(), "").GetPtr());
    EXPECT_EQ(strValue, oMap[strKey.c_str()].GetPtr());
}

} // namespace
