// Sample-log entry lists: the byte form byte for byte, long lists, version
// bytes, truncated and over-announced streams, walks that stop at a failing
// callback, lists as callbacks of each other, and the order of the lock-free
// list across walks.
#include <vexostreaming3/samplelogentrylist.h>

#include "failing_allocation.h"
#include "support/byte_streams.h"
#include "support/result_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using vexo::streaming::ant::cSampleLogEntryList;
using vexo::streaming::ant::cSampleLogEntryLockFreeList;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::tSampleLogEntry;
using vexo_streaming_test::cByteSink;
using vexo_streaming_test::cByteSource;
using vexo_streaming_test::code;

// Checks the plain and the lock-free list of sample log entries: the bytes written and read, walks
// with callbacks, copying and reuse. Entries come from make_entry, and list_of builds lists whose
// content follows from their length alone, so two lists can be compared through bytes_of or
// times_of instead of entry by entry. Both list types also serve as callbacks, which lets a walk
// over one fill another. Tests of failing reads start from a list that already has entries, to
// show that these survive.
typedef std::vector<std::uint8_t> tBytes;

// Creator 5, thread 34 and process 12 are fixed, so entries differ only in event, time and data.
// The entry just points to the data; the caller keeps it alive until the entry has been added.
tSampleLogEntry make_entry(tUInt32 ui32Event, tTimeStamp tmTime, const void* pData = nullptr,
                           tSize szSize = 0)
{
    return tSampleLogEntry{ui32Event, 5, 34, 12, tmTime, pData, szSize};
}

/// Keeps the time stamps of the entries it is given; fails at entry
/// m_nFailAt (counted from 1) when set.
class cTimes : public ISampleLog::IGetLogEntryCallback
{
public:
    // The time is kept before the failure check, so the failing entry is included: with m_nFailAt
    // = 3 a walk over 0 to 4 leaves {0, 1, 2}.
    tResult GetIt(const tSampleLogEntry& sEntry) override
    {
        m_vecTimes.push_back(sEntry.tmEntryTime);
        if (m_nFailAt != 0 && m_vecTimes.size() == m_nFailAt)
        {
            return ERR_NOT_FOUND;
        }
        return ERR_NOERROR;
    }

    std::vector<tTimeStamp> m_vecTimes;
    // Zero means that no entry fails, as counting starts at 1.
    std::size_t m_nFailAt = 0;
};

// Works for both list types, since each offers GetLogEntries on a const list. A failed walk is
// reported by the test, and the times gathered so far are still returned.
template <typename LIST>
std::vector<tTimeStamp> times_of(const LIST& oList)
{
    cTimes oTimes;
    EXPECT_TRUE(oList.GetLogEntries(oTimes).IsOk());
    return oTimes.m_vecTimes;
}

cSampleLogEntryList list_of(tSize szCount)
{
    cSampleLogEntryList oList;
    for (tSize szIndex = 0; szIndex < szCount; ++szIndex)
    {
        // The array ends with each pass of the loop while the list is read much later, so AddEntry
        // has to take a copy of the bytes. The last byte wraps: index 299 gives 43.
        const tUInt8 aData[3] = {1, 2, static_cast<tUInt8>(szIndex)};
        // Even entries pass a valid pointer with size 0 and carry no data; odd ones carry three
        // bytes. In byte form that is 36 and 39 bytes, so list_of(2) takes 5 + 36 + 39 = 80.
        oList.AddEntry(make_entry(ISampleLog::MSLEE_WriteEvent, static_cast<tTimeStamp>(szIndex),
                                  aData, szIndex % 2 == 0 ? 0 : sizeof(aData)));
    }
    return oList;
}

tBytes bytes_of(const cSampleLogEntryList& oList)
{
    cByteSink oSink;
    tSize szBytes = 0;
    EXPECT_TRUE(oList.ToStream(oSink, szBytes).IsOk());
    // The counter started at 0, so it must equal what arrived in the sink.
    EXPECT_EQ(szBytes, oSink.m_vecBytes.size());
    return oSink.m_vecBytes;
}

TEST(SampleLogEntryList, EmptyListIsFiveBytes)
{
    EXPECT_EQ(bytes_of(cSampleLogEntryList()), (tBytes{1, 0, 0, 0, 0}));

    cSampleLogEntryList oList = list_of(2);
    cByteSource oSource(tBytes{1, 0, 0, 0, 0});
    // Not zero on purpose: FromStream adds to the counter instead of setting it, so 3 and the five
    // bytes read give 8.
    tSize szBytes = 3;
    ASSERT_TRUE(oList.FromStream(oSource, szBytes).IsOk());
    EXPECT_EQ(szBytes, 8u);
    EXPECT_EQ(oList.GetSize(), 0u);
}

TEST(SampleLogEntryList, ByteFormOfOneEntry)
{
    cSampleLogEntryList oList;
    const char aData[] = {'a', 'b'};
    // Numbers are written with the lowest byte first: the time 1000 is 3 * 256 + 232, hence 0xE8,
    // 3 and six zeros.
    oList.AddEntry(tSampleLogEntry{2, 5, 34, 12, 1000, aData, 2});
    // clang-format off
    const tBytes oExpected = {1,    1, 0, 0, 0,                          // version, count
                              2,    0, 0, 0,                             // event
                              5,    0, 0, 0, 0, 0, 0, 0,                 // creator
                              34,   0, 0, 0,                             // thread
                              12,   0, 0, 0, 0, 0, 0, 0,                 // process
                              0xE8, 3, 0, 0, 0, 0, 0, 0,                 // time
                              2,    0, 0, 0,   'a', 'b'};                // data
    // clang-format on
    EXPECT_EQ(bytes_of(oList), oExpected);
}

TEST(SampleLogEntryList, LongListsRoundTripAndLeaveTheFollowingBytes)
{
    for (const tSize szCount : {tSize(0), tSize(1), tSize(299), tSize(300), tSize(1000)})
    {
        SCOPED_TRACE(szCount);
        tBytes oBytes = bytes_of(list_of(szCount));
        const tSize szListBytes = oBytes.size();
        // One byte that does not belong to the list. The reader must stop in front of it, so that
        // whatever follows a list in the same stream can still be read.
        oBytes.push_back(0x5A);
        cByteSource oSource(oBytes);
        // Three entries to begin with, which a successful read replaces; they would otherwise show
        // up in the size below.
        cSampleLogEntryList oRead = list_of(3);
        tSize szBytes = 0;
        ASSERT_TRUE(oRead.FromStream(oSource, szBytes).IsOk());
        EXPECT_EQ(szBytes, szListBytes);
        EXPECT_EQ(oSource.Position(), szListBytes);
        EXPECT_EQ(oRead.GetSize(), szCount);
        EXPECT_EQ(bytes_of(oRead), bytes_of(list_of(szCount)));
    }
}

TEST(SampleLogEntryList, AnyVersionByteReadsAsVersionOne)
{
    tBytes oBytes = bytes_of(list_of(4));
    // Only the version byte is changed. The reader accepts it, and writing the list again puts a 1
    // there, which is why the bytes match an untouched list.
    oBytes[0] = 7;
    cByteSource oSource(oBytes);
    cSampleLogEntryList oRead;
    tSize szBytes = 0;
    ASSERT_TRUE(oRead.FromStream(oSource, szBytes).IsOk());
    EXPECT_EQ(bytes_of(oRead), bytes_of(list_of(4)));
}

TEST(SampleLogEntryList, FailedReadsLeaveTheListAsItWas)
{
    const tBytes oFull = bytes_of(list_of(5));
    const tBytes oBefore = bytes_of(list_of(2));
    // The full form has 5 + 3 * 36 + 2 * 39 = 191 bytes. The cuts fall before the version, inside
    // the count, before the first entry, inside that entry, and one byte before the end, within
    // the data size of the last entry.
    for (const tSize szLength : {tSize(0), tSize(3), tSize(5), tSize(20), oFull.size() - 1})
    {
        SCOPED_TRACE(szLength);
        cByteSource oSource(tBytes(oFull.begin(), oFull.begin() + szLength));
        // Even when four of five entries could be read, none of them may appear in the list: the
        // old content is replaced after a complete read or not at all.
        cSampleLogEntryList oList = list_of(2);
        tSize szBytes = 0;
        const tResult oResult = oList.FromStream(oSource, szBytes);
        EXPECT_EQ(code(oResult), code(ERR_END_OF_FILE));
        EXPECT_EQ(bytes_of(oList), oBefore);
    }
}

TEST(SampleLogEntryList, AnOverAnnouncedCountFailsAtOnce)
{
    cSampleLogEntryList oList = list_of(2);
    // Announces 4294967295 entries. The count is refused after the five header bytes, before any
    // entry is read, hence the 5 in szBytes.
    cByteSource oSource(tBytes{1, 0xFF, 0xFF, 0xFF, 0xFF});
    tSize szBytes = 0;
    EXPECT_EQ(code(oList.FromStream(oSource, szBytes)), code(ERR_OUT_OF_RANGE));
    EXPECT_EQ(szBytes, 5u);
    EXPECT_EQ(oList.GetSize(), 2u);

    // The largest count allowed is read until the stream ends.
    const tUInt32 ui32Max = cSampleLogEntryList::m_ui32MaxSerializedEntries;
    tBytes oAtLimit = {1, 0, 0, 0, 0};
    std::memcpy(oAtLimit.data() + 1, &ui32Max, sizeof(ui32Max));
    cByteSource oLimit(oAtLimit);
    // The end of the stream is reported here, not the range, which shows that the limit itself is
    // still a permitted count.
    EXPECT_EQ(code(oList.FromStream(oLimit, szBytes)), code(ERR_END_OF_FILE));
    EXPECT_EQ(oList.GetSize(), 2u);
}

TEST(SampleLogEntryList, WritingStopsAtTheFirstFailingWrite)
{
    // Of the 80 bytes of list_of(2) the sink takes none, the version, the whole header, part of
    // the first entry (bytes 5 to 40) or part of the second. In each case the counter must agree
    // with what the sink holds.
    for (const tSize szLimit : {tSize(0), tSize(1), tSize(5), tSize(30), tSize(45)})
    {
        SCOPED_TRACE(szLimit);
        cByteSink oSink(szLimit);
        tSize szBytes = 0;
        EXPECT_TRUE(list_of(2).ToStream(oSink, szBytes).IsFailed());
        EXPECT_EQ(szBytes, oSink.m_vecBytes.size());
    }
}

TEST(SampleLogEntryList, AWalkEndsAtTheFirstFailingCallback)
{
    cSampleLogEntryList oList = list_of(5);
    cTimes oTimes;
    oTimes.m_nFailAt = 3;
    // The callback's own code comes back from the walk unchanged.
    EXPECT_EQ(code(oList.GetLogEntries(oTimes)), code(ERR_NOT_FOUND));
    EXPECT_EQ(oTimes.m_vecTimes, (std::vector<tTimeStamp>{0, 1, 2}));

    cSampleLogEntryLockFreeList oLockFree;
    for (tTimeStamp tmTime = 0; tmTime < 5; ++tmTime)
    {
        ASSERT_TRUE(oLockFree.AddEntry(make_entry(1, tmTime)).IsOk());
    }
    cTimes oLockFreeTimes;
    oLockFreeTimes.m_nFailAt = 3;
    EXPECT_EQ(code(oLockFree.GetLogEntries(oLockFreeTimes)), code(ERR_NOT_FOUND));
    EXPECT_EQ(oLockFreeTimes.m_vecTimes.size(), 3u);
    // The walk that was broken off lost nothing: the entries not yet passed on are still there, in
    // their order.
    EXPECT_EQ(times_of(oLockFree), (std::vector<tTimeStamp>{0, 1, 2, 3, 4}));
}

TEST(SampleLogEntryList, ListsFillEachOther)
{
    cSampleLogEntryList oTarget = list_of(1);
    // The list is itself a callback that appends what it is given, so the new entries follow the 0
    // it already had.
    ASSERT_TRUE(list_of(3).GetLogEntries(oTarget).IsOk());
    EXPECT_EQ(times_of(oTarget), (std::vector<tTimeStamp>{0, 0, 1, 2}));

    // A list walked into itself appends one copy of each entry it had.
    ASSERT_TRUE(oTarget.GetLogEntries(oTarget).IsOk());
    EXPECT_EQ(oTarget.GetSize(), 8u);

    cSampleLogEntryLockFreeList oLockFree;
    // Comparing the bytes after the way there and back covers the data and each field, not just
    // the times.
    ASSERT_TRUE(list_of(2).GetLogEntries(oLockFree).IsOk());
    cSampleLogEntryList oBack;
    ASSERT_TRUE(oLockFree.GetLogEntries(oBack).IsOk());
    EXPECT_EQ(bytes_of(oBack), bytes_of(list_of(2)));
}

TEST(SampleLogEntryList, CopiesOwnTheirEntriesAndMovesTakeThem)
{
    cSampleLogEntryList oSource = list_of(3);
    cSampleLogEntryList oCopy(oSource);
    // Emptying the source must not reach the copy, so the two cannot share their entries.
    oSource.Clear();
    EXPECT_EQ(bytes_of(oCopy), bytes_of(list_of(3)));

    cSampleLogEntryList oMoved(std::move(oCopy));
    EXPECT_EQ(oMoved.GetSize(), 3u);
    cSampleLogEntryList oAssigned = list_of(1);
    // Both assignments replace the single entry of their target: the size is 3, not 4.
    oAssigned = oMoved;
    EXPECT_EQ(oAssigned.GetSize(), 3u);
    cSampleLogEntryList oSwapped = list_of(1);
    oSwapped = std::move(oAssigned);
    EXPECT_EQ(oSwapped.GetSize(), 3u);
}

/// Adds one entry to a list while it is being walked, as another thread may.
class cAddingDuringWalk : public ISampleLog::IGetLogEntryCallback
{
public:
    explicit cAddingDuringWalk(cSampleLogEntryLockFreeList& oList) : m_oList(oList) {}

    tResult GetIt(const tSampleLogEntry& sEntry) override
    {
        // Acts on one entry only, so a walk adds once. The new entry has time 100 and would not
        // trigger another, even if the walk came to it.
        if (sEntry.tmEntryTime == 0)
        {
            // A failed add becomes the result of the callback and so ends the walk with that code.
            return m_oList.AddEntry(make_entry(1, 100));
        }
        return ERR_NOERROR;
    }

private:
    cSampleLogEntryLockFreeList& m_oList;
};

TEST(SampleLogEntryLockFreeList, EntriesAddedDuringAWalkFollowTheWalkedOnes)
{
    cSampleLogEntryLockFreeList oList;
    for (tTimeStamp tmTime = 0; tmTime < 3; ++tmTime)
    {
        ASSERT_TRUE(oList.AddEntry(make_entry(1, tmTime)).IsOk());
    }
    cAddingDuringWalk oAdding(oList);
    ASSERT_TRUE(oList.GetLogEntries(oAdding).IsOk());
    // The entry was added while 1 and 2 were still to be visited, yet it stands behind them. The
    // next one added goes behind it in turn.
    EXPECT_EQ(times_of(oList), (std::vector<tTimeStamp>{0, 1, 2, 100}));
    ASSERT_TRUE(oList.AddEntry(make_entry(1, 101)).IsOk());
    EXPECT_EQ(times_of(oList), (std::vector<tTimeStamp>{0, 1, 2, 100, 101}));
}

TEST(SampleLogEntryLockFreeList, ClearEmptiesAndTheListIsReused)
{
    cSampleLogEntryLockFreeList oList;
    const char aData[64] = {7};
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        for (tTimeStamp tmTime = 0; tmTime < 50; ++tmTime)
        {
            // GetIt adds just as AddEntry does; this is the way another list's walk would fill
            // this one.
            ASSERT_TRUE(oList.GetIt(make_entry(1, tmTime, aData, sizeof(aData))).IsOk());
        }
        // Exactly 50 in every round: entries left over from an earlier one would raise the number.
        EXPECT_EQ(times_of(oList).size(), 50u);
        EXPECT_TRUE(oList.Clear().IsOk());
        EXPECT_TRUE(times_of(oList).empty());
    }
}

TEST(SampleLogEntryLockFreeList, AnEntryThatCannotBeAllocatedIsRefused)
{
    cSampleLogEntryLockFreeList oList;
    {
        // The block limits this object's lifetime to the one add under test. HasFailed confirms
        // that an allocation was really refused, so the code returned has that cause.
        vexo_test::cFailNothrowAllocation oFail(0);
        EXPECT_EQ(code(oList.AddEntry(make_entry(1, 1))), code(ERR_POINTER));
        EXPECT_TRUE(oFail.HasFailed());
    }
    EXPECT_TRUE(times_of(oList).empty());
}

} // namespace
