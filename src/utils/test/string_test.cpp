// cString: storage and growth, construction, editing, comparison, iteration,
// the text operations and the number members.
#include <vexo_util/core/string.h>
#include <vexo_util/core/filename.h>

#include <vexo_util/core/string_list.h>

#include "result_printer.h"
#include "string_list_helpers.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(VEXO_ADDRESS_SANITIZER)
// Failed allocations are part of what is tested here: let them return null.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer by default ends the process on an oversized request instead of returning
    // null. RefusedAllocationChangesNothing asks for such sizes on purpose, so without this option
    // an instrumented run would stop there and no later test would run.
    return "allocator_may_return_null=1";
}
#endif

using vexo_test::ToVector;
using vexo_util::cString;
using vexo_util::cStringList;

namespace
{

// This one value stands for three things in the tests below: the "not found" or "refused" result,
// a length without limit, and a position outside the text. What it means as a position differs
// between methods, so the tables list it as a case of its own.
constexpr tSize IP = cString::InvalidPos;

} // namespace

// Layout: string vtable pointer, then the storage (vtable pointer, heap
// capacity, heap pointer, 65-byte array).
static_assert(sizeof(cString) == 104, "cString layout");
// Having all bits set makes it the largest tSize, so as a length it exceeds that of a real text
// and can mean "up to the end".
static_assert(cString::InvalidPos == ~tSize(0), "InvalidPos");
// One below InvalidPos. SetBuffer returns either the size or InvalidPos, so a valid size must not
// equal the failure value.
static_assert(cString::GetMaxBufferSize() == 0xFFFFFFFFFFFFFFFEull, "GetMaxBufferSize");

// ---------------------------------------------------------------------------
// Storage and growth

TEST(StringStorageTest, NewStringIsEmptyInTheObject)
{
    cString str;
    EXPECT_EQ(0u, str.GetLength());
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_FALSE(str.IsNotEmpty());
    // The capacity counts characters without the terminator: the array in the object has 65 bytes,
    // 64 for text and one for the closing zero.
    EXPECT_EQ(64u, str.GetBufferSize());
    EXPECT_STREQ("", str.GetPtr());
    // The in-object buffer lies inside the object.
    const char* pObject = reinterpret_cast<const char*>(&str);
    EXPECT_TRUE(str.GetPtr() >= pObject && str.GetPtr() < pObject + sizeof(str));
}

TEST(StringStorageTest, SixtyFourCharactersStayInTheObject)
{
    const std::string str64(64, 'a');
    cString str(str64.c_str());
    EXPECT_EQ(64u, str.GetBufferSize());
    EXPECT_EQ(str64, str.GetPtr());

    // One character more than the object holds. The text moves to the heap, and the capacity
    // becomes 65 + 2 * 65 / 3 = 65 + 43 = 108 in integer arithmetic.
    const std::string str65(65, 'b');
    str = str65.c_str();
    EXPECT_EQ(108u, str.GetBufferSize());
    EXPECT_EQ(str65, str.GetPtr());
}

TEST(StringStorageTest, GrowthRule)
{
    struct tCase
    {
        tSize nNeeded;
        tSize nCapacity;
    };
    // Up to 64 the capacity stays that of the object. Above it, the needed size grows by two
    // thirds, rounded down: 109 + 218 / 3 = 109 + 72 = 181, and 1000 + 2000 / 3 = 1000 + 666 =
    // 1666. The needed sizes 65, 109, 182 and 304 are each one more than the capacity before them.
    const tCase aCases[] = {{64, 64}, {65, 108}, {109, 181}, {182, 303}, {304, 506}, {1000, 1666}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nNeeded);
        cString str;
        // SetBuffer returns the size that was asked for, not the larger capacity it reserved, so
        // the two are checked separately.
        EXPECT_EQ(oCase.nNeeded, str.SetBuffer(oCase.nNeeded));
        EXPECT_EQ(oCase.nCapacity, str.GetBufferSize());
    }
    // Step by step through appending, each growth from the last capacity.
    cString str;
    std::vector<tSize> lstCapacities;
    for (int n = 0; n < 400; ++n)
    {
        str.Append('x');
        // Records a capacity just when it changes, so the list holds one entry per growth.
        // Character 65 gives 108, character 109 gives 181, and so on up to 506, which is enough
        // for all 400.
        if (lstCapacities.empty() || lstCapacities.back() != str.GetBufferSize())
        {
            lstCapacities.push_back(str.GetBufferSize());
        }
    }
    EXPECT_EQ((std::vector<tSize>{64, 108, 181, 303, 506}), lstCapacities);
    EXPECT_EQ(std::string(400, 'x'), str.GetPtr());
}

TEST(StringStorageTest, HeapBufferIsZeroFilled)
{
    cString str("abc");
    str.SetBuffer(100);
    const char* pBuffer = str.GetBuffer();
    EXPECT_STREQ("abc", pBuffer);
    // The bound is inclusive on purpose: index GetBufferSize() is the terminator's byte, which
    // lies beyond the counted capacity. For 100 needed characters the capacity is 166, so bytes 3
    // to 166 are read.
    for (tSize n = 3; n <= str.GetBufferSize(); ++n)
    {
        ASSERT_EQ('\0', pBuffer[n]) << n;
    }
}

TEST(StringStorageTest, ShorterTextsKeepTheHeapBuffer)
{
    cString str(std::string(65, 'a').c_str());
    ASSERT_EQ(108u, str.GetBufferSize());
    // Assigning, clearing and deleting reuse the heap block although ten characters would fit in
    // the object. This saves reallocations when a string is refilled, and the memory stays in use
    // until SetBuffer asks for a small size.
    str = "0123456789";
    EXPECT_EQ(108u, str.GetBufferSize());
    str.Clear();
    EXPECT_EQ(108u, str.GetBufferSize());
    str = "0123456789";
    str.Delete(0, 2);
    EXPECT_EQ(108u, str.GetBufferSize());

    str = "0123456789";
    // An explicit SetBuffer with a size the object can hold is what moves the text back. The
    // capacity then reads 64 again, not 10, because the array in the object has a fixed size.
    EXPECT_EQ(10u, str.SetBuffer(10));
    EXPECT_EQ(64u, str.GetBufferSize());
    EXPECT_STREQ("0123456789", str.GetPtr());
    const char* pObject = reinterpret_cast<const char*>(&str);
    EXPECT_TRUE(str.GetPtr() >= pObject && str.GetPtr() < pObject + sizeof(str));
}

TEST(StringStorageTest, SetBufferCutsOrKeeps)
{
    cString str("abcdef");
    EXPECT_EQ(3u, str.SetBuffer(3));
    EXPECT_STREQ("abc", str.GetPtr());
    EXPECT_EQ(64u, str.GetBufferSize());

    // InvalidPos is refused as a size and handed back as the failure result, with the text left as
    // it was.
    EXPECT_EQ(IP, str.SetBuffer(IP));
    EXPECT_STREQ("abc", str.GetPtr());

    // Heap text cut without reallocation.
    cString strLong(std::string(200, 'z').c_str());
    // 200 characters reserve 200 + 133 = 333. Cutting to 100 keeps that block, since 100 is still
    // too long for the object. The later cut to 5 falls below the limit of 64 and leaves the heap.
    const tSize nCapacity = strLong.GetBufferSize();
    EXPECT_EQ(100u, strLong.SetBuffer(100));
    EXPECT_EQ(nCapacity, strLong.GetBufferSize());
    EXPECT_EQ(std::string(100, 'z'), strLong.GetPtr());

    // Moving back into the object keeps the first characters only.
    EXPECT_EQ(5u, strLong.SetBuffer(5));
    EXPECT_EQ(64u, strLong.GetBufferSize());
    EXPECT_STREQ("zzzzz", strLong.GetPtr());
}

TEST(StringStorageTest, RefusedAllocationChangesNothing)
{
    // The first size is so close to the top of tSize that adding two thirds would pass its range.
    // The other two can be represented even after growth, but are far too large to be granted.
    // Both kinds must end in the same way: InvalidPos is returned, and text and capacity are
    // unchanged.
    for (tSize nSize : {cString::GetMaxBufferSize(), tSize(1) << 62, tSize(1) << 50})
    {
        SCOPED_TRACE(nSize);
        cString str("keep");
        EXPECT_EQ(IP, str.SetBuffer(nSize));
        EXPECT_STREQ("keep", str.GetPtr());
        EXPECT_EQ(64u, str.GetBufferSize());
    }
    cString str("keep");
    // Set has no result to check here, so the kept text is the sign that the fill gave up before
    // touching the old characters.
    str.Set('x', tSize(1) << 50);
    EXPECT_STREQ("keep", str.GetPtr());
}

// ---------------------------------------------------------------------------
// Construction and assignment

TEST(StringConstructionTest, Constructors)
{
    EXPECT_STREQ("", cString().GetPtr());
    EXPECT_STREQ("", cString(static_cast<const char*>(nullptr)).GetPtr());
    EXPECT_STREQ("abc", cString("abc").GetPtr());
    EXPECT_STREQ("ab", cString("abc", 2).GetPtr());
    // The length is an upper limit. A terminator met earlier ends the copy, so 10 or InvalidPos on
    // a text of three characters gives these three and reads no further.
    EXPECT_STREQ("abc", cString("abc", 10).GetPtr());
    EXPECT_STREQ("abc", cString("abc", IP).GetPtr());
    EXPECT_STREQ("", cString("abc", 0).GetPtr());
    // A null pointer makes an empty string even when a length comes with it, so the length must
    // not lead to a read through the pointer.
    EXPECT_STREQ("", cString(nullptr, 3).GetPtr());
    EXPECT_STREQ("x", cString('x').GetPtr());
    EXPECT_STREQ("", cString('\0').GetPtr());

    const cString strSource(std::string(100, 'q').c_str());
    cString strCopy(strSource);
    EXPECT_EQ(std::string(100, 'q'), strCopy.GetPtr());
    // Different addresses prove a deep copy: each string owns its block, so changing or destroying
    // one leaves the other intact.
    EXPECT_NE(strSource.GetPtr(), strCopy.GetPtr());
}

// A length-limited copy reads only the characters asked for, so it may take
// the head of a buffer that has no terminator (ASan sees any over-read).
TEST(StringConstructionTest, LengthLimitedCopyOfAnUnterminatedBuffer)
{
    // The array is exactly five bytes with no zero behind it. The copy of five must therefore stop
    // on its count alone: looking for a terminator at index 5 would already be outside the
    // allocation.
    std::unique_ptr<tChar[]> pBuffer(new tChar[5]{'a', 'b', 'c', 'd', 'e'});
    EXPECT_STREQ("abc", cString(pBuffer.get(), 3).GetPtr());
    EXPECT_STREQ("abcde", cString(pBuffer.get(), 5).GetPtr());
    cString strTarget;
    strTarget.Set(pBuffer.get(), 4);
    EXPECT_STREQ("abcd", strTarget.GetPtr());
}

TEST(StringConstructionTest, MovedFromKeepsItsText)
{
    cString strSource("moved");
    // A move behaves like a copy. The source is read afterwards on purpose, because its text is
    // expected to survive, both for the constructor and for the assignment below.
    cString strTarget(std::move(strSource));
    EXPECT_STREQ("moved", strTarget.GetPtr());
    EXPECT_STREQ("moved", strSource.GetPtr());

    cString strOther;
    strOther = std::move(strTarget);
    EXPECT_STREQ("moved", strOther.GetPtr());
    EXPECT_STREQ("moved", strTarget.GetPtr());
}

TEST(StringConstructionTest, Assignment)
{
    cString str("abc");
    // Null is ignored in an assignment and the old text stays, whereas the constructor turns null
    // into an empty string. Assigning the character '\0' is the way that empties the text here.
    str = static_cast<const char*>(nullptr);
    EXPECT_STREQ("abc", str.GetPtr());
    str = 'z';
    EXPECT_STREQ("z", str.GetPtr());
    str = '\0';
    EXPECT_STREQ("", str.GetPtr());
    str = "hello";
    str = std::as_const(str); // self-assignment
    EXPECT_STREQ("hello", str.GetPtr());
    // The source is the target itself, cut to its first three characters. The text has to stay
    // readable until the copy is done, so it must not be cleared first.
    str.Set(str, 3);
    EXPECT_STREQ("hel", str.GetPtr());
    str.Set("world", 2);
    EXPECT_STREQ("wo", str.GetPtr());
    str.Set(static_cast<const char*>(nullptr), 2);
    EXPECT_STREQ("wo", str.GetPtr());
    str.Set(cString("abcdef"), IP);
    EXPECT_STREQ("abcdef", str.GetPtr());
    // Own characters as the source.
    str.Set(str.GetPtr() + 2, IP);
    EXPECT_STREQ("cdef", str.GetPtr());
}

TEST(StringConstructionTest, RepeatedCharacter)
{
    cString str("abc");
    str.Set('x', 3);
    EXPECT_STREQ("xxx", str.GetPtr());
    // A count of zero leaves the text alone instead of emptying it, and so does InvalidPos. The
    // '\0' character with a count of 5 does empty it, since the first zero ends the text.
    str.Set('y', 0);
    EXPECT_STREQ("xxx", str.GetPtr());
    str.Set('y', IP);
    EXPECT_STREQ("xxx", str.GetPtr());
    str.Set('\0', 5);
    EXPECT_STREQ("", str.GetPtr());
    str.Set('r', 70);
    EXPECT_EQ(std::string(70, 'r'), str.GetPtr());
    EXPECT_EQ(116u, str.GetBufferSize()); // 70 + 2 * 70 / 3
}

TEST(StringConstructionTest, EmptyIsSharedAndEmpty)
{
    EXPECT_TRUE(cString::Empty.IsEmpty());
    EXPECT_EQ(&cString::Empty, &cString::Empty);
}

// ---------------------------------------------------------------------------
// Buffer access and editing

TEST(StringEditTest, GetAtAndSubscript)
{
    cString str("abc");
    EXPECT_EQ('a', str.GetAt(0));
    EXPECT_EQ('c', str.GetAt(2));
    // Index 3 is the terminator and InvalidPos lies far outside. GetAt answers '\0' for both, so a
    // caller can probe past the end without checking the length first.
    EXPECT_EQ('\0', str.GetAt(3));
    EXPECT_EQ('\0', str.GetAt(IP));
    str[1] = 'B';
    EXPECT_STREQ("aBc", str.GetPtr());
    const cString& strConst = str;
    EXPECT_EQ('B', strConst[1]);
    // The implicit conversion hands out the string's own buffer, not a copy. Such a pointer is
    // valid only as long as the string keeps that buffer: growth can move the text elsewhere.
    const char* pText = str;
    EXPECT_EQ(str.GetPtr(), pText);
}

TEST(StringEditTest, Append)
{
    cString str("ab");
    str.Append(cString("cdef"), 2);
    EXPECT_STREQ("abcd", str.GetPtr());
    // A zero character adds nothing. If it were stored and counted, the length would no longer
    // match the position of the terminator.
    str.Append('\0');
    EXPECT_STREQ("abcd", str.GetPtr());
    str.Append('e');
    EXPECT_STREQ("abcde", str.GetPtr());
    str += cString("fg");
    EXPECT_STREQ("abcdefg", str.GetPtr());
    str.Append(cString(""));
    EXPECT_STREQ("abcdefg", str.GetPtr());
    str.Append(cString("xyz"), 0);
    EXPECT_STREQ("abcdefg", str.GetPtr());
}

TEST(StringEditTest, AppendToItselfDoubles)
{
    cString str("ab");
    // Source and target share one buffer, so the number of characters must be fixed before writing
    // starts. A copy that ran until the terminator would overwrite that terminator and chase its
    // own output.
    str.Append(str);
    EXPECT_STREQ("abab", str.GetPtr());

    // Growth into the heap while the source is the string itself.
    const std::string strLong(50, 'k');
    cString strGrow(strLong.c_str());
    // 50 + 50 = 100 characters do not fit in the object, so the text moves to the heap, with room
    // for 166, while it is also the source. The second doubling needs 200 and moves it from one
    // heap block to a larger one. In both cases the old characters must outlive the move.
    strGrow += strGrow;
    EXPECT_EQ(strLong + strLong, strGrow.GetPtr());
    strGrow += strGrow;
    EXPECT_EQ(strLong + strLong + strLong + strLong, strGrow.GetPtr());
}

TEST(StringEditTest, Insert)
{
    struct tCase
    {
        const char* strText;
        const char* strInsert;
        tSize nPos;
        tSize nLength;
        const char* strExpected;
    };
    // A position past the end (9 or InvalidPos on three characters) appends instead of failing.
    // The length limits what is taken from the inserted text, so 1 takes just "X" and 0 changes
    // nothing.
    const tCase aCases[] = {
        {"abc", "XY", 1, IP, "aXYbc"},
        {"abc", "XY", 0, IP, "XYabc"},
        {"abc", "XY", 3, IP, "abcXY"},
        {"abc", "XY", 9, IP, "abcXY"},
        {"abc", "XY", IP, IP, "abcXY"},
        {"abc", "XY", 0, 1, "Xabc"},
        {"abc", "XY", 2, 0, "abc"},
        {"abc", "", 1, IP, "abc"},
        {"", "XY", 0, IP, "XY"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strInsert) + " into " + oCase.strText + " at " +
                     std::to_string(oCase.nPos));
        cString str(oCase.strText);
        str.Insert(cString(oCase.strInsert), oCase.nPos, oCase.nLength);
        EXPECT_STREQ(oCase.strExpected, str.GetPtr());
        // The same row is run again through the overload that takes a plain pointer, since both
        // have to agree in each case.
        cString strFromPointer(oCase.strText);
        strFromPointer.Insert(oCase.strInsert, oCase.nPos, oCase.nLength);
        EXPECT_STREQ(oCase.strExpected, strFromPointer.GetPtr());
    }
    cString str("abc");
    str.Insert(static_cast<const char*>(nullptr), 1);
    EXPECT_STREQ("abc", str.GetPtr());
}

TEST(StringEditTest, InsertFillingTheObjectExactlyKeepsEverything)
{
    const std::string str60(60, 'a');
    // 60 + 4 = 64 fills the object to the last character, with the terminator in the final byte.
    // At positions 57, 58 and 59 the tail to be shifted has three, two or one characters, fewer
    // than the four inserted, and at 60 there is no tail but the terminator.
    for (tSize nPos : {tSize(0), tSize(30), tSize(57), tSize(58), tSize(59), tSize(60)})
    {
        SCOPED_TRACE(nPos);
        cString str(str60.c_str());
        str.Insert("WXYZ", nPos);
        std::string strExpected = str60;
        strExpected.insert(nPos, "WXYZ");
        EXPECT_EQ(strExpected, str.GetPtr());
        EXPECT_EQ(64u, str.GetBufferSize());
    }
}

TEST(StringEditTest, InsertGrowingIntoTheHeap)
{
    const std::string str60(60, 'a');
    cString str(str60.c_str());
    // 60 + 10 = 70 characters outgrow the object, so the head, the new text and the tail all have
    // to arrive in a heap block of 70 + 46 = 116.
    str.Insert("0123456789", 10);
    std::string strExpected = str60;
    strExpected.insert(10, "0123456789");
    EXPECT_EQ(strExpected, str.GetPtr());
    EXPECT_EQ(116u, str.GetBufferSize());
}

TEST(StringEditTest, InsertIntoItselfUsesTheTextBeforeTheCall)
{
    cString str("abc");
    // Expected is "a" + "abc" + "bc". Shifting the tail first would change the characters that are
    // still to be inserted, and the result would then contain parts of the half-edited text.
    str.Insert(str, 1);
    EXPECT_STREQ("aabcbc", str.GetPtr());

    const std::string strLong(40, 'm');
    cString strGrow((strLong + "|").c_str());
    // 41 characters doubled make 82, more than the 64 of the object, so the buffer changes in the
    // middle of the call.
    strGrow.Insert(strGrow, 0); // grows into the heap while reading itself
    EXPECT_EQ(strLong + "|" + strLong + "|", strGrow.GetPtr());

    cString strPart("hello");
    // The pointer leads into the middle of the string's own text, to "lo". Comparing the source
    // with the start of the buffer would miss this overlap, so the whole range of the buffer
    // counts as own text.
    strPart.Insert(strPart.GetPtr() + 3, 0);
    EXPECT_STREQ("lohello", strPart.GetPtr());
}

TEST(StringEditTest, Delete)
{
    struct tCase
    {
        tSize nPos;
        tSize nLength;
        const char* strExpected;
    };
    // Positions at or past the end (6 and 7) delete nothing, and a length that reaches too far is
    // cut to the rest: 4 with 9 removes "ef". InvalidPos as a position acts like 0, unlike in
    // Insert, where it means the end.
    const tCase aCases[] = {
        {1, 2, "adef"},   {0, IP, ""},       {6, 1, "abcdef"}, {7, IP, "abcdef"},
        {IP, 2, "cdef"},  {2, IP, "ab"},     {4, 9, "abcd"},   {0, 0, "abcdef"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.nPos) + " over " + std::to_string(oCase.nLength));
        cString str("abcdef");
        str.Delete(oCase.nPos, oCase.nLength);
        EXPECT_STREQ(oCase.strExpected, str.GetPtr());
    }
    cString strEmpty;
    strEmpty.Delete(0, 1);
    EXPECT_STREQ("", strEmpty.GetPtr());
}

// ---------------------------------------------------------------------------
// Comparison and operators

TEST(StringCompareTest, CompareMembers)
{
    const cString str("abcdef");
    EXPECT_EQ(0, str.Compare(cString("abcdef")));
    EXPECT_EQ(-1, str.Compare(cString("abd")));
    EXPECT_EQ(1, str.Compare("abc"));
    // The start offset applies to both texts, so the differing first characters are skipped on
    // each side. The next line limits the comparison to three characters instead.
    EXPECT_EQ(0, str.Compare("xbcdef", 1));
    EXPECT_EQ(0, str.Compare("abcxyz", 0, 3));
    // Null compares like an empty text: a filled string is greater than it, and an empty one is
    // equal to it.
    EXPECT_EQ(1, str.Compare(static_cast<const char*>(nullptr)));
    EXPECT_EQ(0, cString().Compare(static_cast<const char*>(nullptr)));
    EXPECT_EQ(0, str.CompareNoCase(cString("ABCDEF")));
    EXPECT_TRUE(str.IsEqual("abcdef"));
    EXPECT_TRUE(str.IsEqualNoCase("ABCdef"));
    EXPECT_TRUE(str.IsEqual("xxcdef", 2));
    EXPECT_TRUE(str.IsNotEqual("abcdeF"));
    EXPECT_FALSE(str.IsNotEqualNoCase("abcdeF"));
    EXPECT_TRUE(str.IsNotEqualNoCase("abcde"));
}

TEST(StringCompareTest, Operators)
{
    const cString strAbc("abc");
    EXPECT_TRUE(strAbc == cString("abc"));
    EXPECT_TRUE(strAbc == "abc");
    EXPECT_TRUE("abc" == strAbc);
    EXPECT_FALSE("abd" == strAbc);
    EXPECT_TRUE(strAbc != "abd");
    EXPECT_TRUE("abd" != strAbc);
    EXPECT_FALSE("abc" != strAbc);
    EXPECT_TRUE(strAbc != cString("ABC"));
    EXPECT_TRUE(strAbc < cString("abd"));
    EXPECT_FALSE(cString("abd") < strAbc);
    EXPECT_TRUE(cString("B") < cString("a")); // byte order
    // A text must not be less than itself. Sorting and ordered containers rely on this, and an
    // operator that behaved like <= would break them.
    EXPECT_FALSE(strAbc < strAbc);

    // The typed variable selects the operators that take a character pointer, with null on either
    // side. Null equals an empty string here too.
    const char* pNull = nullptr;
    EXPECT_TRUE(cString() == pNull);
    EXPECT_TRUE(pNull == cString());
    EXPECT_TRUE(strAbc != pNull);
}

TEST(StringCompareTest, Concatenation)
{
    const cString strAb("ab");
    const cString strCd("cd");
    EXPECT_STREQ("abcd", (strAb + "cd").GetPtr());
    EXPECT_STREQ("abcd", ("ab" + strCd).GetPtr());
    EXPECT_STREQ("abcd", (strAb + strCd).GetPtr());
    EXPECT_STREQ("ab", strAb.GetPtr());
    const char* pNull = nullptr;
    // A null operand adds nothing, on the right as well as on the left, so the result is a copy of
    // the other side.
    EXPECT_STREQ("ab", (strAb + pNull).GetPtr());
    EXPECT_STREQ("cd", (pNull + strCd).GetPtr());
    const std::string strLong(70, 'L');
    EXPECT_EQ(strLong + "ab", (cString(strLong.c_str()) + strAb).GetPtr());
}

// ---------------------------------------------------------------------------
// Iteration

TEST(StringIteratorTest, ForwardAndReverse)
{
    cString str("abcd");
    EXPECT_EQ(4, std::distance(str.begin(), str.end()));
    EXPECT_EQ("abcd", std::string(str.begin(), str.end()));
    EXPECT_EQ("dcba", std::string(str.rbegin(), str.rend()));

    // std::reverse and std::sort write through the iterators, straight into the string's buffer.
    // The length stays the same, so the terminator needs no update.
    std::reverse(str.begin(), str.end());
    EXPECT_STREQ("dcba", str.GetPtr());
    std::sort(str.begin(), str.end());
    EXPECT_STREQ("abcd", str.GetPtr());

    cString::iterator it = str.begin();
    EXPECT_EQ('a', *it++);
    EXPECT_EQ('b', *it);
    EXPECT_EQ('c', *++it);
    EXPECT_EQ('b', *--it);
    // The iterator stands on 'b' here, so + 2 reaches 'd' and - 1 reaches 'a'. Neither moves the
    // iterator itself, which the comparisons below depend on.
    EXPECT_EQ('d', *(it + 2));
    EXPECT_EQ('a', *(it - 1));
    EXPECT_TRUE(it != str.begin());
    EXPECT_TRUE(it - 1 == str.begin());

    const cString& strConst = str;
    EXPECT_EQ(2, std::count_if(strConst.begin(), strConst.end(), [](char c) { return c > 'b'; }));

    cString strEmpty;
    EXPECT_TRUE(strEmpty.begin() == strEmpty.end());
    EXPECT_TRUE(strEmpty.rbegin() == strEmpty.rend());
}

// ---------------------------------------------------------------------------
// Searching

TEST(StringFindTest, Find)
{
    struct tCase
    {
        const char* strText;
        const char* strFind;
        tSize nStart;
        bool bNoCase;
        tSize nExpected;
    };
    // InvalidPos as the start searches from the beginning, while 7, past the end of six
    // characters, finds nothing. An empty search text is found at the start position itself, up to
    // and including the length: 6 gives 6, 7 gives InvalidPos.
    const tCase aCases[] = {
        {"abcabc", "b", 0, false, 1},
        {"abcabc", "b", 2, false, 4},
        {"abcabc", "b", 6, false, IP},
        {"abcabc", "b", 7, false, IP},
        {"abcabc", "b", IP, false, 1},
        {"abcabc", "", 3, false, 3},
        {"abcabc", "", 6, false, 6},
        {"abcabc", "", 7, false, IP},
        {"abcabc", "cab", 0, false, 2},
        {"abcabc", "abcd", 0, false, IP},
        {"aaab", "aab", 0, false, 1}, // the search resumes one past a failed match
        {"abc", "BC", 0, true, 1},
        {"abc", "BC", 0, false, IP},
        {"ABC", "bc", 0, true, 1},
        {"", "a", 0, false, IP},
        {"", "", 0, false, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strFind) + " in " + oCase.strText + " from " +
                     std::to_string(oCase.nStart));
        const cString str(oCase.strText);
        EXPECT_EQ(oCase.nExpected, str.Find(cString(oCase.strFind), oCase.nStart, oCase.bNoCase));
        // The text must be the same after the search, also when case is ignored, so folding may
        // not happen in the string's own buffer.
        EXPECT_STREQ(oCase.strText, str.GetPtr());
    }
    const cString str("abcabc");
    EXPECT_EQ(2u, str.Find('c'));
    EXPECT_EQ(5u, str.Find('c', 3));
    EXPECT_EQ(IP, str.Find('z'));
    EXPECT_EQ(4u, str.Find('\0', 4)); // the empty text
}

TEST(StringFindTest, RFind)
{
    const cString str("a/b/c");
    struct tCase
    {
        tSize nStart;
        tSize nExpected;
    };
    // The start counts from the end, while the result counts from the front. The slashes are at 1
    // and 3 in five characters. Start 2 begins at 5 - 2 = 3 and hits that slash, start 3 begins at
    // 2 and finds 1, and start 5 begins at 0, where nothing is left to find.
    const tCase aCases[] = {
        {0, 3}, {1, 3}, {2, 3}, {3, 1}, {4, 1}, {5, IP}, {6, 3}, {7, IP}, {IP, IP},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nStart);
        EXPECT_EQ(oCase.nExpected, str.RFind('/', oCase.nStart));
    }
    EXPECT_EQ(0u, cString("/x").RFind('/'));
    EXPECT_EQ(IP, cString().RFind('/'));
    EXPECT_EQ(IP, str.RFind('z'));
}

TEST(StringFindTest, FindTokenAndCountString)
{
    // The argument is a set of characters, not a text: the first character that is one of them
    // counts. The ';' at 1 wins although ',' is listed first.
    EXPECT_EQ(1u, cString("a;b,c").FindToken(",;"));
    EXPECT_EQ(3u, cString("a;b,c").FindToken(",;", 2));
    EXPECT_EQ(IP, cString("abc").FindToken(",;"));
    EXPECT_EQ(IP, cString().FindToken(",;"));

    struct tCase
    {
        const char* strText;
        const char* strFind;
        tSize nStart;
        tSize nExpected;
    };
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times. An empty text on either
    // side gives InvalidPos, which differs from a count of 0, and an InvalidPos start counts
    // nothing instead of starting at the front as Find does.
    const tCase aCases[] = {
        {"ababab", "ab", 0, 3}, {"aaaa", "aa", 0, 2}, {"ababab", "ab", 1, 2}, {"ababab", "x", 0, 0},
        {"ababab", "", 0, IP},  {"", "ab", 0, IP},    {"ababab", "ab", IP, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strFind) + " in " + oCase.strText);
        EXPECT_EQ(oCase.nExpected, cString(oCase.strText).CountString(oCase.strFind, oCase.nStart));
    }
}

TEST(StringFindTest, StartsWithAndEndsWith)
{
    const cString strAbc("abc");
    EXPECT_TRUE(strAbc.StartsWith("ab"));
    EXPECT_TRUE(strAbc.StartsWith("abc"));
    EXPECT_FALSE(strAbc.StartsWith("abcd"));
    // The two ends treat an empty text differently: StartsWith refuses it, while EndsWith accepts
    // it unless the string itself is empty. Callers that pass a computed prefix or suffix must
    // know this.
    EXPECT_FALSE(strAbc.StartsWith(""));
    EXPECT_FALSE(strAbc.StartsWith("AB"));
    EXPECT_TRUE(strAbc.StartsWith("AB", true));

    EXPECT_TRUE(strAbc.EndsWith("bc"));
    EXPECT_TRUE(strAbc.EndsWith(""));
    EXPECT_FALSE(cString().EndsWith(""));
    EXPECT_FALSE(strAbc.EndsWith("xabc"));
    EXPECT_FALSE(cString("a.xml").EndsWith(".XML"));
    EXPECT_TRUE(cString("a.xml").EndsWith(".XML", true));
}

// ---------------------------------------------------------------------------
// Substrings

TEST(StringSubStringTest, SubStringMidLeftRight)
{
    const cString str("abcdef");
    EXPECT_STREQ("def", str.SubString(3, 10).GetPtr());
    EXPECT_STREQ("de", str.SubString(3, 2).GetPtr());
    EXPECT_STREQ("cdef", str.SubString(2).GetPtr());
    // A start at or past the end gives an empty string, not an error, and a length that is too
    // large is cut to what is left.
    EXPECT_STREQ("", str.SubString(6, 1).GetPtr());
    EXPECT_STREQ("", str.SubString(7, 1).GetPtr());
    EXPECT_STREQ("", str.SubString(IP, 1).GetPtr());

    EXPECT_STREQ("bc", str.Mid(1, 2).GetPtr());
    EXPECT_STREQ("bcdef", str.Mid(1).GetPtr());
    EXPECT_STREQ("", str.Mid(IP, 1).GetPtr());
    EXPECT_STREQ("", str.Mid(6).GetPtr());
    EXPECT_STREQ("", cString().Mid(0).GetPtr());

    const cString strAbc("abc");
    EXPECT_STREQ("abc", strAbc.Left(10).GetPtr());
    EXPECT_STREQ("ab", strAbc.Left(2).GetPtr());
    EXPECT_STREQ("", strAbc.Left(0).GetPtr());
    EXPECT_STREQ("bc", strAbc.Right(2).GetPtr());
    EXPECT_STREQ("abc", strAbc.Right(10).GetPtr());
    EXPECT_STREQ("", strAbc.Right(0).GetPtr());
    EXPECT_STREQ("abc", strAbc.Right(IP).GetPtr());
}

// ---------------------------------------------------------------------------
// Splitting

TEST(StringSplitTest, Split)
{
    struct tCase
    {
        const char* strText;
        const char* strToken;
        std::vector<std::string> lstExpected;
    };
    // Each separator ends a piece, so empty pieces are kept at the front, in the middle and at the
    // end: "," gives two of them. The scan runs from the left without overlap, so ":::" splits at
    // its first two colons and leaves one. An empty text gives no piece at all, while an empty
    // separator gives a single empty one.
    const tCase aCases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {",a", ",", {"", "a"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"a::b", "::", {"a", "b"}},
        {"a:::b", "::", {"a", ":b"}},
        {"", ",", {}},
        {"abc", "", {""}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("'") + oCase.strText + "' by '" + oCase.strToken + "'");
        cStringList lstResult;
        // The old entry must be gone afterwards, even for the empty text that adds nothing. It
        // proves that the list is replaced, not extended.
        lstResult.Append("stale");
        cString(oCase.strText).Split(lstResult, cString(oCase.strToken));
        EXPECT_EQ(oCase.lstExpected, ToVector(lstResult));
    }
    cStringList lstResult;
    cString("x;y").Split(lstResult, ';');
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), ToVector(lstResult));
}

TEST(StringSplitTest, SplitToken)
{
    struct tCase
    {
        const char* strText;
        const char* strTokens;
        std::vector<std::string> lstExpected;
    };
    // Here the separators are a set of characters and empty pieces are dropped, so runs of
    // separators count as one and those at the ends vanish. With an empty set the whole text is
    // one piece.
    const tCase aCases[] = {
        {" a  b ", " ", {"a", "b"}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {",,a,,", ",", {"a"}},
        {"abc", "", {"abc"}},
        {"", ",", {}},
        {",,,", ",", {}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("'") + oCase.strText + "' by '" + oCase.strTokens + "'");
        cStringList lstResult;
        lstResult.Append("stale");
        cString(oCase.strText).SplitToken(lstResult, cString(oCase.strTokens));
        EXPECT_EQ(oCase.lstExpected, ToVector(lstResult));
    }
}

TEST(StringSplitTest, SplitByToken)
{
    struct tCase
    {
        const char* strText;
        char cToken;
        bool bFromRight;
        tSize nExpected;
        const char* strLeft;
        const char* strRight;
    };
    const tCase aCases[] = {
        {"key=value", '=', false, 3, "key", "value"},
        {"=x", '=', false, 0, "", "x"},
        {"x=", '=', false, 1, "x", ""},
        {"a=b=c", '=', false, 1, "a", "b=c"},
        {"a.b.c", '.', true, 3, "a.b", "c"},
        {"novalue", '=', false, IP, "L", "R"},
        {"novalue", '=', true, IP, "L", "R"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        // Both outputs start with marks that are not in the input. When the character is missing,
        // they must still hold them: the result is InvalidPos and neither output is written.
        cString strLeft("L");
        cString strRight("R");
        const cString str(oCase.strText);
        const tSize nPos = oCase.bFromRight ? str.RSplitByToken(oCase.cToken, strLeft, strRight)
                                            : str.SplitByToken(oCase.cToken, strLeft, strRight);
        EXPECT_EQ(oCase.nExpected, nPos);
        EXPECT_STREQ(oCase.strLeft, strLeft.GetPtr());
        EXPECT_STREQ(oCase.strRight, strRight.GetPtr());
    }
    // The string itself as one of the outputs.
    cString strSelf("key=value");
    cString strRight;
    // The left part goes back into the string that is being split. The right part must be taken,
    // or the text copied, before that happens, or "value" would be lost.
    strSelf.SplitByToken('=', strSelf, strRight);
    EXPECT_STREQ("key", strSelf.GetPtr());
    EXPECT_STREQ("value", strRight.GetPtr());
}

// ---------------------------------------------------------------------------
// Replacing, trimming, case and escaping

TEST(StringReplaceTest, ReplaceText)
{
    struct tCase
    {
        const char* strText;
        const char* strOld;
        const char* strNew;
        bool bAll;
        tSize nCount;
        const char* strExpected;
    };
    // The result is the number of replacements. In "aaaa" the search for "aa" resumes behind each
    // match, so it finds two and gives "aa". An empty search text replaces nothing, which also
    // avoids a search that makes no progress.
    const tCase aCases[] = {
        {"aaa", "a", "b", false, 1, "baa"},
        {"aaa", "a", "b", true, 3, "bbb"},
        {"aaaa", "aa", "a", true, 2, "aa"},
        {"abcabc", "bc", "XYZ", true, 2, "aXYZaXYZ"},
        {"abc", "b", "", true, 1, "ac"},
        {"abc", "x", "y", true, 0, "abc"},
        {"abc", "", "y", true, 0, "abc"},
        {"", "x", "y", true, 0, ""},
        {"aa", "a", "aa", true, 2, "aaaa"}, // the replacement is not searched again
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strOld) + " -> " + oCase.strNew + " in " + oCase.strText);
        cString str(oCase.strText);
        EXPECT_EQ(oCase.nCount, str.Replace(cString(oCase.strOld), cString(oCase.strNew), oCase.bAll));
        EXPECT_STREQ(oCase.strExpected, str.GetPtr());
    }
    const std::string strLong(100, '-');
    cString str(strLong.c_str());
    // Without the third argument all matches are replaced. The text doubles from 100 to 200
    // characters, more than the 166 reserved for the original, so the result needs a larger
    // buffer.
    EXPECT_EQ(100u, str.Replace("-", "=+"));
    std::string strExpected;
    for (int n = 0; n < 100; ++n)
    {
        strExpected += "=+";
    }
    EXPECT_EQ(strExpected, str.GetPtr());
}

TEST(StringReplaceTest, ReplaceCharacter)
{
    cString str("a.b.c");
    EXPECT_EQ(2u, str.Replace('.', '/'));
    EXPECT_STREQ("a/b/c", str.GetPtr());
    EXPECT_EQ(1u, str.Replace('/', '.', false));
    EXPECT_STREQ("a.b/c", str.GetPtr());
    EXPECT_EQ(0u, str.Replace('x', 'y'));
    cString strEmpty;
    EXPECT_EQ(0u, strEmpty.Replace('x', 'y'));
}

TEST(StringTrimTest, Trims)
{
    struct tCase
    {
        const char* strText;
        int nKind; // 0 Trim, 1 LeftTrim, 2 LeftTrim(true), 3 RightTrim
        const char* strExpected;
    };
    // Blank, tab, carriage return and line feed are trimmed, while vertical tab and form feed
    // stay. Kind 2 also strips leading zeros but keeps one in front of a decimal point or comma:
    // "000.5" becomes "0.5". A text of nothing but zeros becomes empty, not "0".
    const tCase aCases[] = {
        {"  a b \t\r\n", 0, "a b"},
        {" \t\r\n", 0, ""},
        {"\va\f", 0, "\va\f"},
        {"  ab  ", 1, "ab  "},
        {"  ab  ", 3, "  ab"},
        {" 007", 2, "7"},
        {"000.5", 2, "0.5"},
        {"0,5", 2, "0,5"},
        {"000", 2, ""},
        {" 007", 1, "007"},
        {"", 0, ""},
        {"", 2, ""},
        {"x", 0, "x"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("'") + oCase.strText + "' kind " + std::to_string(oCase.nKind));
        cString str(oCase.strText);
        switch (oCase.nKind)
        {
        case 0:
            str.Trim();
            break;
        case 1:
            str.LeftTrim();
            break;
        case 2:
            str.LeftTrim(true);
            break;
        default:
            str.RightTrim();
            break;
        }
        EXPECT_STREQ(oCase.strExpected, str.GetPtr());
    }
}

TEST(StringCaseTest, LowerAndUpper)
{
    // The last byte lies outside ASCII and must pass through both conversions unchanged, as must
    // the digits, the blank and the underscore.
    cString str("MiXeD 123_\xe4");
    str.ToLower();
    EXPECT_STREQ("mixed 123_\xe4", str.GetPtr());
    str.ToUpper();
    EXPECT_STREQ("MIXED 123_\xe4", str.GetPtr());
    cString strEmpty;
    strEmpty.ToUpper();
    EXPECT_STREQ("", strEmpty.GetPtr());
}

TEST(StringEscapeTest, Escape)
{
    struct tCase
    {
        std::string strText;
        std::string strExpected;
    };
    // A backslash in the source is doubled, but one that was just written as part of an escape is
    // not. The text therefore has to be handled in a single pass, where a tab becomes exactly two
    // characters.
    const tCase aCases[] = {
        {"plain text", "plain text"},
        {"a\tb\"c\\", "a\\tb\\\"c\\\\"},
        {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"'?\"", "\\'\\?\\\""},
        {"\x01\x7f\xe4", "\x01\x7f\xe4"}, // other bytes stay
        {"", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        cString str(oCase.strText.c_str());
        // Escape changes the string in place and returns a reference to it, so calls can be
        // chained. The address check rules out a returned copy.
        EXPECT_EQ(&str, &str.Escape());
        EXPECT_EQ(oCase.strExpected, str.GetPtr());
    }
    // Every character doubled: the work buffer of 2 * L + 1 is enough.
    const std::string strQuotes(100, '"');
    cString str(strQuotes.c_str());
    str.Escape();
    std::string strExpected;
    for (int n = 0; n < 100; ++n)
    {
        strExpected += "\\\"";
    }
    EXPECT_EQ(strExpected, str.GetPtr());
}

// ---------------------------------------------------------------------------
// Number members (the conversion rules themselves are tested with cStringUtil)

TEST(StringNumberTest, ToTypeForwards)
{
    // The check and the conversion do not accept the same texts: "0x10" is not an integer for
    // IsInteger, yet the conversions below read hexadecimal, with "0x1A" giving 26. A failed check
    // therefore does not mean that converting gives nothing useful.
    EXPECT_TRUE(cString(" 12 ").IsInteger());
    EXPECT_FALSE(cString("0x10").IsInteger());
    EXPECT_TRUE(cString("2.5E-3").IsFloat());
    EXPECT_FALSE(cString("1.5e").IsFloat());

    EXPECT_EQ(42, cString("42abc").AsInt32());
    EXPECT_EQ(26, cString("0x1A").AsInt32());
    // A negative text wraps around in the unsigned type: -1 becomes 2^32 - 1 instead of being
    // refused.
    EXPECT_EQ(4294967295u, cString("-1").AsUInt32());
    EXPECT_EQ(1000, cString("1e3").AsInt64());
    EXPECT_EQ(16u, cString("0x10").AsUInt64());
    EXPECT_DOUBLE_EQ(1.5, cString("1,5").AsFloat64());
    EXPECT_TRUE(cString("YES").AsBool());
    EXPECT_FALSE(cString("0.0").AsBool());

    // Starts at a value other than 0, so the check shows that an empty text really writes 0 and
    // does not leave the variable alone.
    tInt32 nValue = 7;
    cString().ToType(nValue);
    EXPECT_EQ(0, nValue);
    tBool bValue = false;
    cString("on").ToType(bValue);
    EXPECT_TRUE(bValue);
    tFloat64 fValue = 0;
    cString("-2.5e2").ToType(fValue);
    EXPECT_DOUBLE_EQ(-250.0, fValue);
}

TEST(StringNumberTest, SixtyFourBitConversionsThrow)
{
    // The 64-bit conversions report failure by exceptions, so callers have to catch them or check
    // the text first. The second value has twenty digits, above the signed 64-bit maximum of about
    // 9.2e18.
    EXPECT_THROW(cString("abc").AsInt64(), std::invalid_argument);
    EXPECT_THROW(cString("99999999999999999999").AsInt64(), std::out_of_range);
    EXPECT_THROW(cString("abc").AsUInt64(), std::invalid_argument);
}

TEST(StringNumberTest, FromType)
{
    EXPECT_STREQ("42", cString::FromType(tInt32(42)).GetPtr());
    EXPECT_STREQ("00042", cString::FromType(tInt32(42), "%05d").GetPtr());
    EXPECT_STREQ("4294967295", cString::FromType(tUInt32(4294967295u)).GetPtr());
    EXPECT_STREQ("-9000000000", cString::FromType(tInt64(-9000000000LL)).GetPtr());
    EXPECT_STREQ("18446744073709551615", cString::FromType(~tUInt64(0)).GetPtr());
    EXPECT_STREQ("1.500000", cString::FromType(tFloat64(1.5)).GetPtr());
    EXPECT_STREQ("0.250000", cString::FromType(tFloat32(0.25f)).GetPtr());
    EXPECT_STREQ("true", cString::FromType(true).GetPtr());
    // For a bool the format is ignored: "%d" still gives the word. An empty format, as in the next
    // line, falls back to the default of the type.
    EXPECT_STREQ("false", cString::FromType(false, "%d").GetPtr());
    EXPECT_STREQ("7", cString::FromType(tInt32(7), "").GetPtr());

    // The text is cut to the 63 characters of the in-object buffer.
    const cString strHuge = cString::FromType(tFloat64(1e300));
    // Printed in full, 1e300 has 301 digits plus a point and six decimals, 308 characters in all.
    // The capacity of 64 below shows that FromType does not move to the heap for it, so long
    // results lose their end without notice.
    EXPECT_EQ(63u, strHuge.GetLength());
    EXPECT_EQ(64u, strHuge.GetBufferSize());
    // The digits behind the row of zeros belong to the double nearest to 1e300, which is not
    // exactly that power of ten. The literal is one digit longer than the 63 that are compared.
    EXPECT_EQ(0, std::strncmp("1000000000000000052504760255204420248704468581108159154915854115", strHuge.GetPtr(), 63));
}

TEST(StringNumberTest, Format)
{
    EXPECT_STREQ("5-x-y", cString::Format("%d-%s-%s", 5, "x", std::string("y")).GetPtr());
    EXPECT_STREQ("plain", cString::Format("plain").GetPtr());
    // A string argument is passed as its characters.
    const cString strArgument("text");
    EXPECT_STREQ("[text]", cString::Format("[%s]", strArgument).GetPtr());
    // So is one of a type derived from the string.
    const vexo_util::cFilename strFile("dir/name.txt");
    EXPECT_STREQ("[dir/name.txt]", cString::Format("[%s]", strFile).GetPtr());

    struct tCase
    {
        tSize nLength;
        tSize nCapacity;
    };
    // Attempts at capacities 64, 140, 280, ...: each takes two fewer characters.
    const tCase aCases[] = {{0, 64}, {62, 64}, {63, 140}, {100, 140}, {138, 140}, {139, 280}, {1000, 1120}};
    for (const tCase& oCase : aCases)
    {
        // The edges show the rule: 62 characters fit at 64, but 63 need the next step, and 138 fit
        // at 140, but 139 do not. A length of 1000 fails at 64, 140, 280 and 560 and succeeds at
        // 1120.
        SCOPED_TRACE(oCase.nLength);
        const std::string strArgument(oCase.nLength, 'f');
        const cString str = cString::Format("%s", strArgument.c_str());
        EXPECT_EQ(strArgument, str.GetPtr());
        EXPECT_EQ(oCase.nCapacity, str.GetBufferSize());
    }
}

TEST(StringNumberTest, FormatStopsWhenTheFormatterFails)
{
    // A null format and a wide character the C locale cannot encode both fail
    // for another reason than room; the attempts must end.
    const cString strNull = cString::Format(nullptr);
    // The capacity is still that of the object, so the first failure ended the attempts without
    // growth. The text is left unchecked.
    EXPECT_EQ(64u, strNull.GetBufferSize());
    const wchar_t aWide[] = {0x20AC, 0};
    const cString strWide = cString::Format("%ls", aWide);
    // The limit allows for one retry at the second capacity, 140, but no more. A loop that took
    // each failure for lack of room would keep doubling the buffer without getting a result.
    EXPECT_LE(strWide.GetBufferSize(), 140u);
}
