// Names of handles and threads of a sample log: the byte form byte for
// byte, reading into a filled list, lookups and their defaults, and streams
// that end inside a record.
#include <vexostreaming3/samplelogkernelinfolist.h>

#include "support/byte_streams.h"
#include "support/result_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using vexo::streaming::ant::cSampleLogKernelInfoList;
using vexo_streaming_test::cByteSink;
using vexo_streaming_test::cByteSource;
using vexo_streaming_test::code;
using vexo_util::cString;

typedef std::vector<std::uint8_t> tBytes;
typedef cSampleLogKernelInfoList::cNamedHandleInfo cNamedHandleInfo;
typedef cSampleLogKernelInfoList::cThreadIDInfo cThreadIDInfo;

// Handles in these tests are plain numbers cast to the pointer type; they serve as keys and are
// not followed.
tHandle handle(std::uintptr_t nValue)
{
    return reinterpret_cast<tHandle>(nValue);
}

cNamedHandleInfo named(std::uintptr_t nHandle, const char* strName)
{
    cNamedHandleInfo oInfo;
    oInfo.Set(handle(nHandle), strName);
    return oInfo;
}

// Takes the values in the order of Set, with the priority before the thread id. The byte form has
// another order: handle, name, thread id, process id, priority.
cThreadIDInfo thread(std::uintptr_t nHandle, const char* strName, tInt32 nPrio, tInt32 nThread,
                     tUInt64 nProc)
{
    cThreadIDInfo oInfo;
    oInfo.Set(handle(nHandle), strName, nPrio, nThread, nProc);
    return oInfo;
}

// Writes a record or a whole list and returns its bytes. Each use also checks that the count
// reported by ToStream equals the number of bytes that arrived.
template <typename T>
tBytes bytes_of(const T& oObject)
{
    cByteSink oSink;
    tSize szBytes = 0;
    EXPECT_TRUE(oObject.ToStream(oSink, szBytes).IsOk());
    EXPECT_EQ(szBytes, oSink.m_vecBytes.size());
    return oSink.m_vecBytes;
}

TEST(SampleLogKernelInfoList, GoldenBytes)
{
    // An empty list takes 9 bytes: one version byte and two 4-byte counts, for handles and for
    // threads.
    EXPECT_EQ(bytes_of(cSampleLogKernelInfoList()), (tBytes{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Numbers are written with the low byte first, so 0x0102 becomes 2, 1. An empty name is just a
    // length of 0, without a terminating zero, which gives 8 + 4 = 12 bytes.
    EXPECT_EQ(bytes_of(named(0x0102, "")), (tBytes{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The length of a non-empty name includes the terminating zero: "ab" is written as length 3
    // followed by three bytes.
    EXPECT_EQ(bytes_of(named(5, "ab")), (tBytes{5, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0}));
    // clang-format off
    EXPECT_EQ(bytes_of(thread(9, "t", -2, 7, 0x0A0B)),
              (tBytes{9, 0,   0, 0, 0, 0, 0, 0,                // handle
                      2, 0,   0, 0, 't', 0,                    // name
                      7, 0,   0, 0,                            // thread id
                      0x0B, 0x0A, 0, 0, 0, 0, 0, 0,            // process id
                      0xFE, 0xFF, 0xFF, 0xFF}));               // priority
    // clang-format on

    cSampleLogKernelInfoList oList;
    // Handle 2 is added before handle 1, yet the expected bytes start with 1: records are written
    // in order of their handle, not in order of arrival.
    oList.AddKernelInfoEntry(named(2, "b"));
    oList.AddKernelInfoEntry(named(1, "a"));
    oList.AddKernelInfoEntry(thread(3, "", 0, 1, 1));
    // clang-format off
    const tBytes oExpected = {1,                                       // version
                              2, 0, 0, 0,                              // handles
                              1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 0,
                              2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'b', 0,
                              1, 0, 0, 0,                              // threads
                              3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // clang-format on
    EXPECT_EQ(bytes_of(oList), oExpected);
}

// Reading merges into what the list already holds. A handle present on both sides takes the name
// from the stream (5), and one known only to the reader stays (4).
TEST(SampleLogKernelInfoList, RoundTripAndTheStreamsRecordWins)
{
    cSampleLogKernelInfoList oWritten;
    oWritten.AddKernelInfoEntry(named(5, "from the stream"));
    oWritten.AddKernelInfoEntry(named(6, "six"));
    oWritten.AddKernelInfoEntry(thread(10, "worker", 3, 7, 1));
    tBytes oBytes = bytes_of(oWritten);
    // The writer puts 1 here; reading counts the byte but accepts another value.
    oBytes[0] = 7; // any version byte

    cSampleLogKernelInfoList oRead;
    oRead.AddKernelInfoEntry(named(5, "old"));
    oRead.AddKernelInfoEntry(named(4, "kept"));
    cByteSource oSource(oBytes);
    tSize szBytes = 0;
    ASSERT_TRUE(oRead.FromStream(oSource, szBytes).IsOk());
    // The whole stream is used up, the version byte included.
    EXPECT_EQ(szBytes, oBytes.size());
    EXPECT_EQ(std::string(oRead.FindHandleByID(handle(5)).GetName().GetPtr()), "from the stream");
    EXPECT_EQ(std::string(oRead.FindHandleByID(handle(4)).GetName().GetPtr()), "kept");
    const cThreadIDInfo oThread = oRead.FindThreadByID(7);
    EXPECT_EQ(oThread.GetHandle(), handle(10));
    EXPECT_EQ(oThread.GetPrio(), 3);
    EXPECT_EQ(oThread.GetProcId(), 1u);
    EXPECT_EQ(std::string(oThread.GetName().GetPtr()), "worker");
}

TEST(SampleLogKernelInfoList, LookupsAndTheirDefaults)
{
    cSampleLogKernelInfoList oList;
    // A failed lookup returns a default record, not an error. Callers recognize it by the thread
    // id -1 or the null handle, since a priority of 0 and an empty name also occur in real
    // records.
    const cThreadIDInfo oNone = oList.FindThreadByID(7);
    EXPECT_EQ(oNone.GetThreadId(), -1);
    EXPECT_EQ(oNone.GetProcId(), ~tUInt64(0));
    EXPECT_EQ(oNone.GetPrio(), 0);
    EXPECT_TRUE(oNone.GetName().IsEmpty());
    EXPECT_EQ(oNone.GetHandle(), nullptr);
    EXPECT_EQ(oList.FindHandleByID(handle(3)).GetHandle(), nullptr);

    // Records are keyed by handle, so the second record for handle 10 replaces the first. A search
    // by thread number alone returns the match with the lowest handle: 10 comes before 20,
    // although 20 was added first.
    oList.AddKernelInfoEntry(thread(20, "second", 0, 7, 2));
    oList.AddKernelInfoEntry(thread(10, "first", 0, 7, 1));
    oList.AddKernelInfoEntry(thread(10, "first again", 0, 7, 1));
    EXPECT_EQ(std::string(oList.FindThreadByID(7).GetName().GetPtr()), "first again");
    EXPECT_EQ(std::string(oList.FindThreadByProcessAndID(2, 7).GetName().GetPtr()), "second");
    EXPECT_EQ(std::string(oList.FindThreadByProcessAndID(1, 7).GetName().GetPtr()), "first again");
    EXPECT_EQ(oList.FindThreadByProcessAndID(3, 7).GetThreadId(), -1);

    // Handles are ordered as unsigned numbers.
    oList.AddKernelInfoEntry(thread(~std::uintptr_t(0), "top", 0, 8, 1));
    // Compared as signed numbers, the handle with all bits set would be -1 and come before 1, and
    // "top" would be found instead.
    oList.AddKernelInfoEntry(thread(1, "bottom", 0, 8, 1));
    EXPECT_EQ(std::string(oList.FindThreadByID(8).GetName().GetPtr()), "bottom");

    EXPECT_TRUE(oList.Clear().IsOk());
    EXPECT_EQ(oList.FindThreadByID(7).GetThreadId(), -1);
}

// Records enter the list one by one as they are read, so a failure does not undo the earlier ones.
// Callers that see an error may hold a partly filled list.
TEST(SampleLogKernelInfoList, AStreamEndingInsideTheThreadsKeepsWhatWasRead)
{
    cSampleLogKernelInfoList oWritten;
    oWritten.AddKernelInfoEntry(named(1, "handle"));
    oWritten.AddKernelInfoEntry(thread(2, "one", 0, 11, 1));
    oWritten.AddKernelInfoEntry(thread(3, "two", 0, 12, 1));
    const tBytes oBytes = bytes_of(oWritten);

    cSampleLogKernelInfoList oRead;
    // The last field of a thread record is its 4-byte priority. Cutting 3 bytes leaves one of
    // them, so the record of thread 12 is incomplete and is not added.
    cByteSource oSource(tBytes(oBytes.begin(), oBytes.end() - 3));
    tSize szBytes = 0;
    EXPECT_EQ(code(oRead.FromStream(oSource, szBytes)), code(ERR_END_OF_FILE));
    EXPECT_EQ(std::string(oRead.FindHandleByID(handle(1)).GetName().GetPtr()), "handle");
    EXPECT_EQ(std::string(oRead.FindThreadByID(11).GetName().GetPtr()), "one");
    EXPECT_EQ(oRead.FindThreadByID(12).GetThreadId(), -1);

    // An announced count far beyond the bytes fails at the first record.
    cByteSource oHuge(tBytes{1, 0xFF, 0xFF, 0xFF, 0xFF, 1});
    EXPECT_EQ(code(oRead.FromStream(oHuge, szBytes)), code(ERR_END_OF_FILE));
}

TEST(SampleLogKernelInfoList, WritingStopsAtTheFirstFailingWrite)
{
    cSampleLogKernelInfoList oList;
    oList.AddKernelInfoEntry(named(1, "handle"));
    oList.AddKernelInfoEntry(thread(2, "one", 0, 11, 1));
    // The full list takes 9 + 19 + 32 = 60 bytes, so each limit stops the writing somewhere else:
    // before the version byte, inside the handle count, inside the handle value, inside its name,
    // and just before the thread's name.
    for (const tSize szLimit : {tSize(0), tSize(3), tSize(9), tSize(20), tSize(40)})
    {
        SCOPED_TRACE(szLimit);
        cByteSink oSink(szLimit);
        tSize szBytes = 0;
        EXPECT_EQ(code(oList.ToStream(oSink, szBytes)), code(ERR_DEVICE_IO));
        // The count must be right after a failure too, so that it tells how much the sink has
        // taken.
        EXPECT_EQ(szBytes, oSink.m_vecBytes.size());
    }
}

// Copies are compared through their byte form, which contains each field of a record, so a field
// forgotten in a copy constructor or an assignment shows up as different bytes.
TEST(SampleLogKernelInfoList, RecordsCopyWhole)
{
    const cThreadIDInfo oSource = thread(4, "name", 5, 6, 7);
    cThreadIDInfo oCopy(oSource);
    EXPECT_EQ(bytes_of(oCopy), bytes_of(oSource));
    cThreadIDInfo oAssigned;
    oAssigned = oSource;
    EXPECT_EQ(bytes_of(oAssigned), bytes_of(oSource));
    cNamedHandleInfo oNamed;
    oNamed = named(3, "x");
    EXPECT_EQ(bytes_of(oNamed), bytes_of(named(3, "x")));
}

} // namespace
