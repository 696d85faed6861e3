// The log of one sample: identifier and entries, the byte form byte for
// byte, long traces, reading into a trace that holds entries, and failures.
#include <vexostreaming3/samplelogtrace.h>

#include "support/byte_streams.h"
#include "support/result_code.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using vexo::streaming::ant::cSampleLogEntryList;
using vexo::streaming::ant::cSampleLogTrace;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::tSampleLogEntry;
using vexo::streaming::ant::tSampleLogSampleID;
using vexo_streaming_test::cByteSink;
using vexo_streaming_test::cByteSource;
using vexo_streaming_test::code;

typedef std::vector<std::uint8_t> tBytes;

// Entries differ only in their time, so the other tests can identify an entry and its position by
// the time alone.
tSampleLogEntry make_entry(tTimeStamp tmTime)
{
    return tSampleLogEntry{ISampleLog::MSLEE_ReadEvent, 5, 34, 12, tmTime, nullptr, 0};
}

tBytes bytes_of(const cSampleLogTrace& oTrace)
{
    cByteSink oSink;
    tSize szBytes = 0;
    EXPECT_TRUE(oTrace.ToStream(oSink, szBytes).IsOk());
    EXPECT_EQ(szBytes, oSink.m_vecBytes.size());
    return oSink.m_vecBytes;
}

// Lists the times of the entries in their stored order. The trace first hands its entries to a
// list, which then passes them one at a time to the local callback.
std::vector<tTimeStamp> times_of(const cSampleLogTrace& oTrace)
{
    cSampleLogEntryList oList;
    EXPECT_TRUE(oTrace.GetLogEntries(oList).IsOk());
    struct cTimes : ISampleLog::IGetLogEntryCallback
    {
        tResult GetIt(const tSampleLogEntry& sEntry) override
        {
            m_vecTimes.push_back(sEntry.tmEntryTime);
            return ERR_NOERROR;
        }
        std::vector<tTimeStamp> m_vecTimes;
    } oTimes;
    oList.GetLogEntries(oTimes);
    return oTimes.m_vecTimes;
}

// The first 12 bytes are the identifier, 8 for the creator and 4 for the counter. The next 5 are a
// version byte and a 4-byte entry count, and each entry without further data adds 36.
TEST(SampleLogTrace, ANewTraceIsTwelvePlusFiveBytes)
{
    cSampleLogTrace oTrace;
    EXPECT_EQ(oTrace.GetSampleID().ui64LogCreatorID, 0u);
    EXPECT_EQ(oTrace.GetSampleID().i32Counter, 0);
    EXPECT_EQ(bytes_of(oTrace), (tBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    oTrace.SetSampleID(tSampleLogSampleID{0x0102, -2});
    oTrace.AddLogEntry(make_entry(3));
    const tBytes oBytes = bytes_of(oTrace);
    ASSERT_EQ(oBytes.size(), 12u + 5u + 36u);
    // Creator 0x0102 is written low byte first as 2, 1, and counter -2 as 0xFE followed by three
    // 0xFF. After the version byte, the count is 1.
    EXPECT_EQ(tBytes(oBytes.begin(), oBytes.begin() + 17),
              (tBytes{2, 1, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0, 0}));
}

// Reading treats the two parts differently: the identifier is replaced by that of the stream,
// while the entries are added behind those already held. Anyone who wants just the stream's
// content has to start with an empty trace.
TEST(SampleLogTrace, ReadingAppendsToTheEntriesHeld)
{
    cSampleLogTrace oWritten;
    oWritten.SetSampleID(tSampleLogSampleID{12, 3});
    oWritten.AddLogEntry(make_entry(10));
    oWritten.AddLogEntry(make_entry(11));
    const tBytes oBytes = bytes_of(oWritten);

    cSampleLogTrace oRead;
    oRead.AddLogEntry(make_entry(1));
    oRead.AddLogEntry(make_entry(2));
    cByteSource oSource(oBytes);
    tSize szBytes = 0;
    ASSERT_TRUE(oRead.FromStream(oSource, szBytes).IsOk());
    EXPECT_EQ(szBytes, oBytes.size());
    EXPECT_EQ(oRead.GetSampleID().ui64LogCreatorID, 12u);
    EXPECT_EQ(oRead.GetSampleID().i32Counter, 3);
    EXPECT_EQ(times_of(oRead), (std::vector<tTimeStamp>{1, 2, 10, 11}));
}

TEST(SampleLogTrace, LongTracesRoundTrip)
{
    for (const int nCount : {299, 300, 1000})
    {
        SCOPED_TRACE(nCount);
        cSampleLogTrace oWritten;
        for (int nEntry = 0; nEntry < nCount; ++nEntry)
        {
            // The running number is used as the time, so a lost, doubled or swapped entry changes
            // the bytes compared below.
            oWritten.AddLogEntry(make_entry(nEntry));
        }
        cSampleLogTrace oRead;
        cByteSource oSource(bytes_of(oWritten));
        tSize szBytes = 0;
        ASSERT_TRUE(oRead.FromStream(oSource, szBytes).IsOk());
        EXPECT_EQ(bytes_of(oRead), bytes_of(oWritten));
    }
}

// Entries are taken over all or none. Only the second entry is cut short, yet the complete first
// one is not added either, and the entry held before stays.
TEST(SampleLogTrace, AShortStreamFailsAndAddsNoEntries)
{
    cSampleLogTrace oWritten;
    oWritten.AddLogEntry(make_entry(10));
    oWritten.AddLogEntry(make_entry(11));
    tBytes oBytes = bytes_of(oWritten);
    oBytes.pop_back();

    cSampleLogTrace oRead;
    oRead.AddLogEntry(make_entry(1));
    cByteSource oSource(oBytes);
    tSize szBytes = 0;
    EXPECT_EQ(code(oRead.FromStream(oSource, szBytes)), code(ERR_END_OF_FILE));
    // Only the 12 bytes of the identifier are counted; the entry list that failed contributes
    // nothing.
    EXPECT_EQ(szBytes, 12u);
    EXPECT_EQ(times_of(oRead), (std::vector<tTimeStamp>{1}));

    // Three bytes do not even fill the 8-byte creator number, so reading fails within the
    // identifier.
    cByteSource oTooShort(tBytes{1, 2, 3});
    EXPECT_EQ(code(oRead.FromStream(oTooShort, szBytes)), code(ERR_END_OF_FILE));
}

TEST(SampleLogTrace, ClearingForgetsIdentifierAndEntries)
{
    cSampleLogTrace oTrace;
    oTrace.SetSampleID(tSampleLogSampleID{4, 4});
    oTrace.AddLogEntry(make_entry(1));
    EXPECT_TRUE(oTrace.ClearSampleLog().IsOk());
    EXPECT_EQ(oTrace.GetSampleID().ui64LogCreatorID, 0u);
    EXPECT_TRUE(times_of(oTrace).empty());

    // The sink takes 13 bytes: the 12 of the identifier and the version byte. The write of the
    // entry count then fails, and the 13 bytes already written are still reported.
    cByteSink oFull(13);
    tSize szBytes = 0;
    EXPECT_EQ(code(oTrace.ToStream(oFull, szBytes)), code(ERR_DEVICE_IO));
    EXPECT_EQ(szBytes, 13u);
}

} // namespace
