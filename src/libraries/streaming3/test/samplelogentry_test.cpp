// Sample log entries: the event texts, the binary form byte for byte with
// its failures, the text forms, equality, and the receive state buffer with
// its slots, its lock and the entry it writes into a log.
#include <vexostreaming3/samplelogentry.h>

#include "failing_allocation.h"
#include "support/byte_streams.h"
#include "support/recording_sample_log.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::streaming::ant::cSampleLogEntry;
using vexo::streaming::ant::cSampleLogEntryTransmitReceiveStateBuffer;
using vexo::streaming::ant::GetStringFromEventCode;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::tSampleLogEntry;
using vexo::streaming::ant::tSampleLogSampleID;
using vexo::streaming::ant::tSampleLogTransmitReceiveState;
using vexo_streaming_test::cByteSink;
using vexo_streaming_test::cByteSource;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSampleLog;
using vexo_streaming_test::trace_of;
using vexo_util::cString;

// Checks log entries in their binary and text forms, and the buffer that collects one receive
// state per creator. Entries come from make_entry, go through ToStream into a byte sink and return
// through FromStream from a byte source; the binary form is a 36-byte header followed by the
// additional data. The state buffer gets its slots through AddEntry while unlocked and is locked
// before SetEntry and LogBuffer, which stores all slots as the additional data of one entry with
// event 5. The text form of that event reads such slots back, and make_state builds the matching
// states.
typedef std::vector<std::uint8_t> tBytes;

// Fixes creator 5, thread 34, process 12 and time 1000, which the expected texts rely on. The
// struct only points to pData, so the bytes must live until a cSampleLogEntry has copied them.
tSampleLogEntry make_entry(tUInt32 ui32Event, const void* pData = nullptr, tSize szSize = 0)
{
    return tSampleLogEntry{ui32Event, 5, 34, 12, 1000, pData, szSize};
}

tSampleLogTransmitReceiveState make_state(tUInt64 ui64Creator, tUInt32 ui32Event)
{
    tSampleLogTransmitReceiveState sState;
    // Clears the whole struct, including bytes that no field below covers, because states are
    // later compared with memcmp.
    std::memset(&sState, 0, sizeof(sState));
    sState.ui64LogCreatorID = ui64Creator;
    sState.tmEntryTime = 77;
    sState.sSampleId.ui64LogCreatorID = 9;
    sState.sSampleId.i32Counter = 3;
    sState.ui32EventID = ui32Event;
    return sState;
}

// An empty separator selects the sentence form, any other the form with separated columns. No
// handle info is passed, so the text holds bare IDs.
std::string text_of(const cSampleLogEntry& oEntry, const char* strSeparator = "")
{
    cString strOut;
    // A non-fatal check, since the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(code(oEntry.ToString("flt", strOut, nullptr, strSeparator)), 0);
    return strOut.GetPtr();
}

// The blanks around each text are part of it, as the entry texts are built from it unchanged.
// Events without a text of their own print their number, unsigned: the largest gives 4294967295,
// not -1.
TEST(SampleLogEntryTest, EventsHaveTheirFixedTexts)
{
    const std::pair<tUInt32, const char*> aTexts[] = {
        {0, "  SomethingEvent  "},
        {1, "  CreateEvent     "},
        {2, "  WriteEvent      "},
        {3, "  ReadEvent       "},
        {4, "    TransmitEvent   "},
        {5, "    TransmitRcvState   "},
        {6, "    TransmitFinishedEvent "},
        {7, "    ReceiveEvent    "},
        {8, "    ReceiveFinishedEvent   "},
        {9, "  Code 9 "},
        {200, "  Code 200 "},
        {4294967295u, "  Code 4294967295 "},
    };
    for (const auto& sText : aTexts)
    {
        SCOPED_TRACE(sText.first);
        EXPECT_STREQ(GetStringFromEventCode(sText.first).GetPtr(), sText.second);
    }
    EXPECT_EQ(ISampleLog::MSLEE_LogUserOffset, 200);
}

// Each multi-byte field except the negative thread ID and the size has bytes that all differ, so a
// swapped order or a wrong width shows at once.
TEST(SampleLogEntryTest, BinaryFormIsLittleEndianWithoutPadding)
{
    const std::uint8_t aData[] = {0xAA, 0xBB};
    const tSampleLogEntry sEntry{0x01020304, 0x1112131415161718ull, -2, 0x2122232425262728ull,
                                 0x0102030405060708ll, aData, 2};
    cByteSink oSink;
    // The counters start at 99 to show that the calls set them rather than add to them.
    tSize szWritten = 99;
    ASSERT_EQ(code(cSampleLogEntry(sEntry).ToStream(oSink, szWritten)), 0);
    // The fields take 4 + 8 + 4 + 8 + 8 + 4 = 36 bytes, then come the two data bytes, 38 in all.
    // The thread ID -2 appears as FE FF FF FF, and the size field as 02 00 00 00.
    const tBytes vecExpected = {0x04, 0x03, 0x02, 0x01, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13,
                                0x12, 0x11, 0xFE, 0xFF, 0xFF, 0xFF, 0x28, 0x27, 0x26, 0x25,
                                0x24, 0x23, 0x22, 0x21, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03,
                                0x02, 0x01, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB};
    EXPECT_EQ(oSink.m_vecBytes, vecExpected);
    EXPECT_EQ(szWritten, vecExpected.size());

    cSampleLogEntry oRead;
    cByteSource oSource(vecExpected);
    tSize szRead = 99;
    ASSERT_EQ(code(oRead.FromStream(oSource, szRead)), 0);
    EXPECT_EQ(szRead, vecExpected.size());
    EXPECT_TRUE(oRead == cSampleLogEntry(sEntry));
}

// The sizes cover no data, one byte, as much as the header itself, and 0xFFFFF, the largest size
// that is kept when read back.
TEST(SampleLogEntryTest, EntriesRoundTripUpToTheLargestData)
{
    for (const tSize szData : {tSize(0), tSize(1), tSize(36), tSize(0xFFFFF)})
    {
        SCOPED_TRACE(szData);
        tBytes vecData(szData);
        for (tSize szByte = 0; szByte < szData; ++szByte)
        {
            // Multiplying by 7 makes neighbouring bytes differ and wraps at 256, for example byte
            // 37 becomes 259 - 256 = 3, so shifted data would not compare equal.
            vecData[szByte] = static_cast<std::uint8_t>(szByte * 7);
        }
        const cSampleLogEntry oEntry(make_entry(4, szData ? vecData.data() : nullptr, szData));
        cByteSink oSink;
        tSize szWritten = 0;
        ASSERT_EQ(code(oEntry.ToStream(oSink, szWritten)), 0);
        EXPECT_EQ(szWritten, 36 + szData);
        cSampleLogEntry oRead;
        cByteSource oSource(oSink.m_vecBytes);
        tSize szRead = 0;
        ASSERT_EQ(code(oRead.FromStream(oSource, szRead)), 0);
        EXPECT_EQ(szRead, szWritten);
        EXPECT_TRUE(oRead == oEntry);
        EXPECT_TRUE(oRead.IsEqual(oEntry.GetEntry()));
    }
}

// The limits are the field ends: 4, 12, 16, 24, 32 and 36. With a limit of 36 the header fits and
// the data write fails, so the count reports the fields written completely before the error.
TEST(SampleLogEntryTest, EveryFailingWriteIsReportedAlsoThatOfTheSize)
{
    const std::uint8_t aData[] = {1, 2, 3};
    const cSampleLogEntry oEntry(make_entry(4, aData, 3));
    // The sink fails the first write that passes its limit: one per field.
    const std::pair<std::size_t, tSize> aLimits[] = {
        {0, 0}, {4, 4}, {12, 12}, {16, 16}, {24, 24}, {32, 32}, {36, 36}};
    for (const auto& sLimit : aLimits)
    {
        SCOPED_TRACE(sLimit.first);
        cByteSink oSink(sLimit.first);
        tSize szWritten = 0;
        const tResult oResult = oEntry.ToStream(oSink, szWritten);
        EXPECT_EQ(code(oResult), code(ERR_DEVICE_IO));
        // The last name in the trace must be ToStream, so the error has to be passed on by the
        // method itself and not just returned with the right code.
        EXPECT_EQ(trace_of(oResult).back(), "ToStream");
        EXPECT_EQ(szWritten, sLimit.second);
    }
}

TEST(SampleLogEntryTest, AStreamEndingInsideAnEntryFailsKeepingTheFieldsRead)
{
    const std::uint8_t aData[] = {1, 2, 3};
    cByteSink oSink;
    tSize szWritten = 0;
    ASSERT_EQ(code(cSampleLogEntry(make_entry(4, aData, 3)).ToStream(oSink, szWritten)), 0);
    // Tries every proper prefix of the 39 bytes; the full length is left out because it would
    // succeed.
    for (std::size_t szCut = 0; szCut < oSink.m_vecBytes.size(); ++szCut)
    {
        SCOPED_TRACE(szCut);
        cSampleLogEntry oRead;
        cByteSource oSource(tBytes(oSink.m_vecBytes.begin(), oSink.m_vecBytes.begin() + szCut));
        tSize szRead = 0;
        const tResult oResult = oRead.FromStream(oSource, szRead);
        EXPECT_EQ(code(oResult), code(ERR_END_OF_FILE));
        EXPECT_EQ(trace_of(oResult).back(), "FromStream");
        // A field keeps its initial zero until all its bytes are there: the event ID needs 4
        // bytes, the time, which ends at 4 + 8 + 4 + 8 + 8, needs 32.
        EXPECT_EQ(oRead.GetEntry().ui32EventID, szCut >= 4 ? 4u : 0u);
        EXPECT_EQ(oRead.GetEntry().tmEntryTime, szCut >= 32 ? 1000 : 0);
        // Even when the size was read and only data bytes are missing, the entry must not announce
        // data it does not hold.
        EXPECT_EQ(oRead.GetEntry().pAdditionalDataRef, nullptr);
        EXPECT_EQ(oRead.GetEntry().szAdditionalDataSize, 0u);
    }
}

TEST(SampleLogEntryTest, AnnouncedDataOfOneMebibyteOrMoreAreReadThroughAndDropped)
{
    cByteSink oSink;
    tSize szWritten = 0;
    ASSERT_EQ(code(cSampleLogEntry(make_entry(5)).ToStream(oSink, szWritten)), 0);
    tBytes vecBytes = oSink.m_vecBytes;
    // Bytes 32 to 35 hold the data size, lowest byte first. Byte 35 is already zero, so 00 00 10
    // 00 gives 0x100000, one more than the largest size kept.
    vecBytes[32] = 0x00;
    vecBytes[33] = 0x00;
    vecBytes[34] = 0x10; // 0x100000
    vecBytes.resize(36 + 0x100000, 0x5A);
    // A second entry directly behind the filler makes the stream position visible: had the dropped
    // data not been consumed, the next read would start inside the 0x5A bytes.
    cByteSink oSecond;
    ASSERT_EQ(code(cSampleLogEntry(make_entry(7)).ToStream(oSecond, szWritten)), 0);
    vecBytes.insert(vecBytes.end(), oSecond.m_vecBytes.begin(), oSecond.m_vecBytes.end());

    cByteSource oSource(vecBytes);
    cSampleLogEntry oRead;
    tSize szRead = 0;
    ASSERT_EQ(code(oRead.FromStream(oSource, szRead)), 0);
    // Dropped data still count as read, so the counter matches the distance moved in the stream.
    EXPECT_EQ(szRead, 36u + 0x100000);
    EXPECT_EQ(oRead.GetEntry().pAdditionalDataRef, nullptr);
    EXPECT_EQ(oRead.GetEntry().szAdditionalDataSize, 0u);
    // The next entry is read from its own start.
    ASSERT_EQ(code(oRead.FromStream(oSource, szRead)), 0);
    EXPECT_EQ(oRead.GetEntry().ui32EventID, 7u);

    // Announced, but the stream ends first.
    vecBytes.resize(36 + 1000);
    // The header still announces 0x100000 bytes while only 1000 follow.
    cByteSource oShort(vecBytes);
    EXPECT_EQ(code(oRead.FromStream(oShort, szRead)), code(ERR_END_OF_FILE));
    // The bytes passed before the end are counted despite the failure: 36 + 1000 = 1036.
    EXPECT_EQ(szRead, 36u + 1000);
}

TEST(SampleLogEntryTest, TextFormsShowTheEntryAndItsStates)
{
    // The number after TID is the process ID followed directly by the thread ID, 12 and 34, and
    // CID5 is the creator.
    EXPECT_EQ(text_of(cSampleLogEntry(make_entry(1))), "  CreateEvent      by TID1234 in CID5 ");
    EXPECT_EQ(text_of(cSampleLogEntry(make_entry(1)), ";"),
              "1000;flt;  CreateEvent     ;TID1234;CID5");

    const tSampleLogTransmitReceiveState aStates[] = {make_state(21, 7), make_state(22, 8)};
    const cSampleLogEntry oStates(make_entry(5, aStates, sizeof(aStates)));
    // State lines are indented by the length of the event text plus one, here 23 + 1 = 24 blanks.
    const std::string strIndent(std::string("    TransmitRcvState   ").size() + 1, ' ');
    EXPECT_EQ(text_of(oStates),
              "    TransmitRcvState    by TID1234 in CID5 \n" + strIndent +
                  " SID9-3 on CID21 with state Receive     - time 77\n" + strIndent +
                  " SID9-3 on CID22 with state Received    - time 77");
    // In the separated form each state becomes a full line that repeats the entry's columns, so
    // every line can be read alone. The entry's time 1000 comes first, the state's own time 77
    // follows the creator.
    EXPECT_EQ(text_of(oStates, "|"),
              "1000|flt|    TransmitRcvState   |TID1234|CID5|77|CID21|SID9-3|    ReceiveEvent    "
              "\n1000|flt|    TransmitRcvState   |TID1234|CID5|77|CID22|SID9-3|"
              "    ReceiveFinishedEvent   ");

    // 40 bytes are not a whole number of 36-byte states, so the text reports an error instead of
    // reading a partial state. An entry with no data gets a different message.
    const std::uint8_t aForty[40] = {};
    EXPECT_EQ(text_of(cSampleLogEntry(make_entry(5, aForty, 40))),
              "    TransmitRcvState    by TID1234 in CID5  -- error while retrieving additional "
              "state info ---");
    EXPECT_EQ(text_of(cSampleLogEntry(make_entry(5)), "|"),
              "1000|flt|    TransmitRcvState   |TID1234|CID5| -- no additional state info found ---");

    // Text appended after what is there, the indent counting it.
    cString strOut("ab");
    // A size of 36 covers only the first of the two states.
    const cSampleLogEntry oOne(make_entry(5, aStates, 36));
    oOne.ToString("flt", strOut, nullptr, "");
    // The two characters already in the string widen the indent from 24 to 26, which keeps the
    // state line aligned below the entry.
    EXPECT_EQ(std::string(strOut.GetPtr()),
              "ab    TransmitRcvState    by TID1234 in CID5 \n" + strIndent + "   " +
                  "SID9-3 on CID21 with state Receive     - time 77");
}

// Only events 6, 7 and 8 name a state. Event 4 has a text as an event but counts as undefined
// here, like 0. The state names are padded to one width so that the times line up.
TEST(SampleLogEntryTest, StateTextsNameTheirEvent)
{
    const std::pair<tUInt32, const char*> aStates[] = {
        {7, " with state Receive    "},
        {6, " with state Transmited "},
        {8, " with state Received   "},
        {0, " with state Undefined  "},
        {4, " with state Undefined  "},
    };
    for (const auto& sState : aStates)
    {
        SCOPED_TRACE(sState.first);
        cString strOut;
        // Called without a buffer object, as the formatting depends only on the state passed in.
        cSampleLogEntryTransmitReceiveStateBuffer::ToString(make_state(21, sState.first), strOut,
                                                            nullptr, "");
        EXPECT_EQ(std::string(strOut.GetPtr()),
                  std::string(" SID9-3 on CID21") + sState.second + " - time 77");
    }
}

// Builds each name from the arguments it receives, so the resulting text reveals which fields of
// the entry were handed over.
class cNames : public cSampleLogEntry::IHandleInfo
{
public:
    virtual ~cNames() = default;
    cString GetThreadName(tUInt64 ui64Process, tInt32 i32Thread) const override
    {
        // The casts match the format specifiers, since a variable argument list does not convert
        // to the expected width.
        return cString::Format("p%llu/t%d", static_cast<unsigned long long>(ui64Process),
                               static_cast<int>(i32Thread));
    }
    cString GetHandleName(tVoid* pHandle) const override
    {
        // Turns the pointer back into a number, so a creator ID passed as a handle can be
        // recognised in the text.
        return cString::Format("h%llu", static_cast<unsigned long long>(
                                            reinterpret_cast<std::uintptr_t>(pHandle)));
    }
};

TEST(SampleLogEntryTest, HandleInfoNamesThreadsAndCreators)
{
    cNames oNames;
    cString strOut;
    cSampleLogEntry(make_entry(4)).ToString("flt", strOut, &oNames, "");
    // Process 12 and thread 34 appear as p12/t34 and creator 5 as h5, each in parentheses after
    // the bare ID.
    EXPECT_STREQ(strOut.GetPtr(),
                 "    TransmitEvent    by TID1234 (p12/t34)  in CID5 (h5)  ");
}

TEST(SampleLogEntryTest, EqualityComparesTheAdditionalBytes)
{
    const std::uint8_t aFirst[] = {1, 2, 3};
    const std::uint8_t aSecond[] = {1, 2, 4};
    const cSampleLogEntry oFirst(make_entry(4, aFirst, 3));
    EXPECT_TRUE(oFirst == cSampleLogEntry(make_entry(4, aFirst, 3)));
    EXPECT_FALSE(oFirst == cSampleLogEntry(make_entry(4, aSecond, 3)));
    // A null pointer with size 3 must compare unequal to three real bytes, without being read.
    EXPECT_FALSE(oFirst == make_entry(4, nullptr, 3));
    EXPECT_FALSE(cSampleLogEntry(make_entry(4)) == make_entry(4, aFirst, 3));
    EXPECT_TRUE(cSampleLogEntry(make_entry(4)) == make_entry(4));
    tSampleLogEntry sOther = make_entry(4);
    // The plain fields count too: time 1 differs from the 1000 set by make_entry.
    sOther.tmEntryTime = 1;
    EXPECT_FALSE(cSampleLogEntry(make_entry(4)) == sOther);

    // The entry owns its copy; copies and moves keep the bytes.
    std::uint8_t aMutable[] = {1, 2, 3};
    cSampleLogEntry oOwn(make_entry(4, aMutable, 3));
    // Changing the caller's array after construction must not reach the entry.
    aMutable[0] = 9;
    EXPECT_TRUE(oOwn == oFirst);
    cSampleLogEntry oCopy(oOwn);
    // A copy needs its own block. A shared address would tie both entries to the same memory.
    EXPECT_NE(oCopy.GetEntry().pAdditionalDataRef, oOwn.GetEntry().pAdditionalDataRef);
    const cSampleLogEntry oMoved(std::move(oCopy));
    EXPECT_TRUE(oMoved == oFirst);
    EXPECT_TRUE(cSampleLogEntry::IsEqualSampleID(cSampleLogEntry::GetEmptySampleID(),
                                                 tSampleLogSampleID{0, 0}));
    EXPECT_FALSE(cSampleLogEntry::IsEqualSampleID(tSampleLogSampleID{1, 0},
                                                  tSampleLogSampleID{0, 0}));
}

// The lock freezes the set of slots: while it is held, AddEntry and Clear fail with
// ERR_INVALID_STATE and change nothing.
TEST(SampleLogStateBufferTest, SlotsAreAddedOncePerCreatorWhileUnlocked)
{
    cSampleLogEntryTransmitReceiveStateBuffer oBuffer;
    EXPECT_EQ(code(oBuffer.AddEntry(21)), 0);
    EXPECT_EQ(code(oBuffer.AddEntry(22)), 0);
    // Adding a known creator again succeeds without a new slot, so callers need not check first.
    EXPECT_EQ(code(oBuffer.AddEntry(21)), 0);
    EXPECT_EQ(oBuffer.GetSize(), 2u);

    oBuffer.MemoryLock(true);
    EXPECT_EQ(code(oBuffer.AddEntry(23)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oBuffer.Clear()), code(ERR_INVALID_STATE));
    EXPECT_EQ(oBuffer.GetSize(), 2u);
    oBuffer.MemoryLock(false);
    EXPECT_EQ(code(oBuffer.Clear()), 0);
    EXPECT_EQ(oBuffer.GetSize(), 0u);
}

// LogBuffer needs both the lock and at least one slot. The three calls before the valid one miss
// one or both conditions and must be refused.
TEST(SampleLogStateBufferTest, TheLoggedEntryCarriesEverySlotWithZeroPadding)
{
    cSampleLogEntryTransmitReceiveStateBuffer oBuffer;
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    EXPECT_EQ(code(oBuffer.LogBuffer(5, 10, *pLog)), code(ERR_INVALID_STATE)); // unlocked, empty
    oBuffer.MemoryLock(true);
    EXPECT_EQ(code(oBuffer.LogBuffer(5, 10, *pLog)), code(ERR_INVALID_STATE)); // empty
    oBuffer.MemoryLock(false);
    oBuffer.AddEntry(21);
    oBuffer.AddEntry(22);
    EXPECT_EQ(code(oBuffer.LogBuffer(5, 10, *pLog)), code(ERR_INVALID_STATE)); // unlocked
    oBuffer.MemoryLock(true);

    // The slot is found by its creator ID, not by position; creator 23 has none and gives
    // ERR_INVALID_INDEX.
    EXPECT_EQ(code(oBuffer.SetEntry(22, 7, 77, tSampleLogSampleID{9, 3})), 0);
    EXPECT_EQ(code(oBuffer.SetEntry(23, 7, 1, tSampleLogSampleID{1, 1})),
              code(ERR_INVALID_INDEX));
    ASSERT_EQ(code(oBuffer.LogBuffer(5, 10, *pLog)), 0);

    const std::vector<cSampleLogEntry> vecEntries = pLog->Entries();
    // Exactly one entry also shows that the refused calls wrote nothing to the log.
    ASSERT_EQ(vecEntries.size(), 1u);
    const tSampleLogEntry& sEntry = vecEntries[0].GetEntry();
    EXPECT_EQ(sEntry.ui32EventID, 5u);
    EXPECT_EQ(sEntry.ui64LogCreatorID, 5u);
    EXPECT_EQ(sEntry.tmEntryTime, 10);
    // Thread and process are not arguments of LogBuffer; they have to be those of the calling
    // thread.
    EXPECT_EQ(sEntry.i32ThreadID, vexo_util::cSystem::GetCurrentThreadId());
    EXPECT_EQ(sEntry.ui64ProcID, vexo_util::cSystem::GetCurrentProcessId());
    // Two slots of 36 bytes each, whether or not they were set.
    ASSERT_EQ(sEntry.szAdditionalDataSize, 72u);
    tSampleLogTransmitReceiveState aStates[2];
    std::memcpy(aStates, sEntry.pAdditionalDataRef, 72);
    const tSampleLogTransmitReceiveState sFirst = make_state(21, 0);
    // Creator 21 got a slot but no SetEntry, so all of its slot except the creator ID must be
    // zero.
    tSampleLogTransmitReceiveState sEmpty = sFirst;
    sEmpty.tmEntryTime = 0;
    sEmpty.sSampleId.ui64LogCreatorID = 0;
    sEmpty.sSampleId.i32Counter = 0;
    EXPECT_EQ(std::memcmp(&aStates[0], &sEmpty, sizeof(sEmpty)), 0);
    const tSampleLogTransmitReceiveState sExpected = make_state(22, 7);
    // The bytewise comparison includes the bytes between the fields, which must be zero as in
    // make_state.
    EXPECT_EQ(std::memcmp(&aStates[1], &sExpected, sizeof(sExpected)), 0);
    oBuffer.MemoryLock(false);
}

// After a failed AddEntry the buffer must hold neither a new slot nor a trace of one, and must
// still work normally.
TEST(SampleLogStateBufferTest, AFailedAllocationLeavesTheBufferAsItWas)
{
    cSampleLogEntryTransmitReceiveStateBuffer oBuffer;
    oBuffer.AddEntry(21);
    {
        // The inner scope limits the failing allocation to this one call, so the later steps can
        // allocate again.
        vexo_test::cFailNothrowAllocation oFail(0);
        EXPECT_EQ(code(oBuffer.AddEntry(22)), code(ERR_MEMORY));
        // Confirms that an allocation really was refused, so the error has the intended cause.
        EXPECT_TRUE(oFail.HasFailed());
    }
    EXPECT_EQ(oBuffer.GetSize(), 1u);
    oBuffer.MemoryLock(true);
    // Creator 22 must be unknown, which shows that no half-added slot was left behind.
    EXPECT_EQ(code(oBuffer.SetEntry(22, 7, 1, tSampleLogSampleID{1, 1})), code(ERR_INVALID_INDEX));
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    ASSERT_EQ(code(oBuffer.LogBuffer(5, 10, *pLog)), 0);
    // The log gets a single slot, that of creator 21.
    EXPECT_EQ(pLog->Entries()[0].GetEntry().szAdditionalDataSize, 36u);
    oBuffer.MemoryLock(false);
    // The same call succeeds once memory is available, so the failure left no lasting state.
    EXPECT_EQ(code(oBuffer.AddEntry(22)), 0);
    EXPECT_EQ(oBuffer.GetSize(), 2u);
}

} // namespace
