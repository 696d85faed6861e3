/*
 * Tests the clock tracker against a fake reference clock found through a fake runtime, and a fake
 * recording file that notes the extensions added to it. A test runs Init, then Start, then
 * UpdateClocks for each item, and takes the samples with GetHistoryAndStop, whose result
 * StoreToFile writes out. The fixture gives each clock a time at a fixed distance from the stream
 * time, so a sample shows which clock it came from. The helpers at the top build the expected
 * bytes on their own, without the tracker's code.
 */
#include <vexorecorder/clock_tracker.h>

#include "support/fake_recording_file.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::base::ant::IString;
using vexo::base::ant::tVEXOClockRelation;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cClockTracker;
using vexo_recorder_test::cFakeRecordingFile;
using vexo_recorder_test::tAddedExtension;
using vexo_streaming_test::cFakeNamedClock;
using vexo_streaming_test::cFakeReferenceClock;
using vexo_streaming_test::cFakeRuntime;
typedef cClockTracker::tNanoSeconds tNanoSeconds;
typedef std::vector<unsigned char> tBytes;

constexpr tInt64 nSecond = 1000000000;
const tNanoSeconds tmInterval(5 * nSecond);

// Items are timed in nanoseconds: Ms(4900) is 4900000000, just under the 5 s interval.
tNanoSeconds Ms(tInt64 nMilliseconds)
{
    return tNanoSeconds(nMilliseconds * 1000000);
}

// A result may come without a description, and a std::string must not be made from a null pointer.
std::string Desc(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

void AppendLittleEndian(tBytes& oBytes, tInt64 nValue)
{
    // The shifts work on the unsigned bit pattern, so negative values come out in two's
    // complement: -2 becomes FE followed by seven FF. Shifting instead of copying memory makes the
    // result the same on any host.
    const std::uint64_t nBits = static_cast<std::uint64_t>(nValue);
    for (int nByte = 0; nByte < 8; ++nByte)
    {
        oBytes.push_back(static_cast<unsigned char>(nBits >> (8 * nByte)));
    }
}

/// Clock extension data: (stream time, clock time) pairs, little-endian.
tBytes Samples(const std::vector<std::pair<tInt64, tInt64>>& vecSamples)
{
    tBytes oBytes;
    for (const auto& oSample : vecSamples)
    {
        AppendLittleEndian(oBytes, oSample.first);
        AppendLittleEndian(oBytes, oSample.second);
    }
    return oBytes;
}

/// The name table: one 256-byte field per name, NUL-padded.
tBytes NameTable(const std::vector<std::string>& vecNames)
{
    tBytes oBytes;
    for (const std::string& strName : vecNames)
    {
        tBytes oField(256, 0);
        // Copies 255 bytes at most, so the last byte of the zero-filled field stays NUL even for a
        // longer name.
        std::memcpy(oField.data(), strName.data(), strName.size() < 255 ? strName.size() : 255);
        oBytes.insert(oBytes.end(), oField.begin(), oField.end());
    }
    return oBytes;
}

// Keeps the order in which the file lists its extensions, so that a test can compare the order as
// well as the names.
std::vector<std::string> ExtensionNames(const cFakeRecordingFile& oFile)
{
    std::vector<std::string> vecNames;
    for (const tAddedExtension& oExtension : oFile.Extensions())
    {
        vecNames.push_back(oExtension.strName);
    }
    return vecNames;
}

// Looks at the byte of the value 1 that lies first in memory: it is 1 on a little-endian host and
// 0 on a big-endian one.
bool HostIsLittleEndian()
{
    const std::uint16_t nProbe = 1;
    unsigned char nFirst = 0;
    std::memcpy(&nFirst, &nProbe, 1);
    return nFirst == 1;
}

/// Fails one of the operations the tracker calls and counts the calls.
class cScriptedReferenceClock : public cFakeReferenceClock
{
public:
    // Name of the operation to refuse. A text that matches none of the three operations, such as
    // "lookup", lets all of them through to the fake.
    std::string m_strFailing;
    // Mutable because the overrides that count are const.
    mutable std::atomic<int> m_nQuestions{0};

    tResult GetMainClock(IString&& strName) const override
    {
        return Answer("GetMainClock") ? cFakeReferenceClock::GetMainClock(std::move(strName))
                                      : Refusal("GetMainClock");
    }
    tResult GetStreamClock(IString&& strName) const override
    {
        return Answer("GetStreamClock") ? cFakeReferenceClock::GetStreamClock(std::move(strName))
                                        : Refusal("GetStreamClock");
    }
    tResult GetClocks(IClockListCallback& oCallback) const override
    {
        return Answer("GetClocks") ? cFakeReferenceClock::GetClocks(oCallback)
                                   : Refusal("GetClocks");
    }

private:
    bool Answer(const std::string& strOperation) const
    {
        // Counted before the decision, so a refused call counts too.
        ++m_nQuestions;
        return m_strFailing != strOperation;
    }
    static tResult Refusal(const std::string& strOperation)
    {
        // The text starts with the operation's name, which lets a test tell which refusal reached
        // it.
        return tResult(ERR_FAILED, (strOperation + " refused").c_str(), __LINE__, __FILE__,
                       __func__);
    }
};

/// A clock that cannot tell its name.
class cNamelessClock
    : public vexo::dava::catwo::object<vexo::services::ant::IReferenceClock::IClock>
{
public:
    // Fails without touching the string, which makes a failure that the scripted reference clock
    // cannot cause itself: it happens on a single clock of the list.
    tResult GetName(IString&&) const override
    {
        return tResult(ERR_FAILED, "GetName refused", __LINE__, __FILE__, __func__);
    }
    tTimeStamp GetTime() const override { return 0; }
};

/// A runtime holding a reference clock with the clocks "system", "vexo"
/// and "vexo_stream", "vexo" the main and "vexo_stream" the stream clock.
class ClockTrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pReferenceClock = make_object_ptr<cScriptedReferenceClock>();
        ASSERT_TRUE(m_pReferenceClock);
        // Listed in name order, whatever the order of registration.
        m_pStream = m_pReferenceClock->AddClock("vexo_stream");
        m_pSystem = m_pReferenceClock->AddClock("system");
        m_pVexo = m_pReferenceClock->AddClock("vexo");
        ASSERT_EQ(m_pReferenceClock->SetMainClock("vexo"), ERR_NOERROR);
        ASSERT_EQ(m_pReferenceClock->SetStreamClock("vexo_stream"), ERR_NOERROR);
        // Registered under the identifier that the tests use for the reference clock; without this
        // step Init with tracing would end with ERR_NOT_FOUND.
        ASSERT_EQ(m_oRuntime.AddObject(m_pReferenceClock, "reference_clock.service.vexo.cid"),
                  ERR_NOERROR);
    }

    /// Processes an item at @p tmItem; the reference clock's stream time is
    /// then @p nStream µs, the clocks' times @p nStream + 1, + 2 and + 3.
    void Item(cClockTracker& oTracker, tNanoSeconds tmItem, tInt64 nStream)
    {
        // All times are set before UpdateClocks, which reads them during the call. The distances
        // 1, 2 and 3 follow the name order "system", "vexo", "vexo_stream", so the clock at index
        // n of a history is expected at stream time + n + 1.
        m_pReferenceClock->SetStreamTime(tTimeStamp(nStream));
        m_pSystem->SetTime(nStream + 1);
        m_pVexo->SetTime(nStream + 2);
        m_pStream->SetTime(nStream + 3);
        EXPECT_EQ(oTracker.UpdateClocks(tmItem), ERR_NOERROR);
    }

    /// An item whose stream time is its item time.
    void Item(cClockTracker& oTracker, tNanoSeconds tmItem)
    {
        // Nanoseconds to microseconds: Ms(5000) holds 5000000000, which gives a stream time of
        // 5000000.
        Item(oTracker, tmItem, tmItem.nCount / 1000);
    }

    // Declared first and so destroyed last, after the fixture's own references to the clocks have
    // gone.
    cFakeRuntime m_oRuntime;
    object_ptr<cScriptedReferenceClock> m_pReferenceClock;
    object_ptr<cFakeNamedClock> m_pSystem;
    object_ptr<cFakeNamedClock> m_pVexo;
    object_ptr<cFakeNamedClock> m_pStream;
};

TEST_F(ClockTrackerTest, WithoutTracingNothingIsAskedSampledOrWritten)
{
    cClockTracker oTracker;
    ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), false), ERR_NOERROR);
    // Counts the calls of GetMainClock, GetStreamClock and GetClocks; with tracing off Init must
    // make none of them.
    EXPECT_EQ(m_pReferenceClock->m_nQuestions.load(), 0);

    EXPECT_EQ(oTracker.Start(), ERR_NOERROR);
    // With tracing on, these 13 items would give samples at 0, 5 and 10 s, so an empty history is
    // due to the disabled tracker and not to a lack of items.
    for (tInt64 nMs = 0; nMs <= 12000; nMs += 1000)
    {
        Item(oTracker, Ms(nMs));
    }
    const cClockTracker::cClocksHistory oHistory = oTracker.GetHistoryAndStop();
    EXPECT_TRUE(oHistory.IsEmpty());

    cFakeRecordingFile oFile;
    // Storing an empty history is a success that adds nothing, so a caller need not ask IsEmpty
    // first.
    EXPECT_EQ(oHistory.StoreToFile(oFile), ERR_NOERROR);
    EXPECT_TRUE(oFile.Extensions().empty());
}

// A plain TEST and not one of the fixture, because the fixture registers a reference clock and
// this test needs a runtime without one.
TEST(ClockTrackerNoClockTest, WithoutTracingNoReferenceClockIsNeeded)
{
    cFakeRuntime oRuntime;
    cClockTracker oTracker;
    EXPECT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), false), ERR_NOERROR);
    // With tracing the missing clock is the lookup's failure.
    const tResult oResult = oTracker.Init(tmInterval, tNanoSeconds(0), true);
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_NOT_FOUND.error_code) << Desc(oResult);
}

// Each case breaks one step of Init: finding the reference clock, asking for the main clock, the
// stream clock and the list, and asking a listed clock for its name. In each of them the failure
// must come out of Init and the tracker must behave as if tracing were off.
TEST_F(ClockTrackerTest, AFailingQuestionEndsInitAndLeavesTheTrackerDisabled)
{
    struct tCase
    {
        const char* strFailing;
        const char* strText;
    };
    const tCase aCases[] = {{"lookup", "No object with the requested interface found"},
                            {"GetMainClock", "GetMainClock refused"},
                            {"GetStreamClock", "GetStreamClock refused"},
                            {"GetClocks", "GetClocks refused"},
                            {"GetName", "GetName refused"}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strFailing);
        // Each case has a runtime and a reference clock of its own, so that the clock registered
        // by the fixture does not answer the lookup.
        cFakeRuntime oRuntime;
        auto pReferenceClock = make_object_ptr<cScriptedReferenceClock>();
        ASSERT_TRUE(pReferenceClock);
        pReferenceClock->AddClock("system");
        pReferenceClock->m_strFailing = oCase.strFailing;
        // This case is made by a clock that refuses its name; m_strFailing has no effect here, as
        // none of the scripted operations is called "GetName".
        if (oCase.strFailing == std::string("GetName"))
        {
            pReferenceClock->AddClock("vexo", make_object_ptr<cNamelessClock>());
        }
        // For "lookup" the clock is left unregistered, so there is nothing to find.
        if (oCase.strFailing != std::string("lookup"))
        {
            ASSERT_EQ(oRuntime.AddObject(pReferenceClock, "reference_clock.service.vexo.cid"),
                      ERR_NOERROR);
        }

        cClockTracker oTracker;
        const tResult oResult = oTracker.Init(tmInterval, tNanoSeconds(0), true);
        EXPECT_TRUE(oResult.IsFailed());
        const tInt32 nExpected = oCase.strFailing == std::string("lookup")
                                     ? ERR_NOT_FOUND.error_code
                                     : ERR_FAILED.error_code;
        EXPECT_EQ(oResult.GetErrorCode().value, nExpected);
        // Searches for the text instead of comparing the whole, so that additions to the
        // description do not matter.
        EXPECT_NE(Desc(oResult).find(oCase.strText), std::string::npos) << Desc(oResult);
        // The function and file must be the tracker's own and not those of the fake that refused,
        // whose results name "Refusal" or "GetName".
        EXPECT_STREQ(oResult.GetFunction(), "Init");
        EXPECT_NE(oResult.GetFile(), nullptr);
        EXPECT_NE(std::string(oResult.GetFile()).find("clock_tracker.cpp"), std::string::npos);

        // Disabled: nothing is sampled or written.
        EXPECT_EQ(oTracker.Start(), ERR_NOERROR);
        EXPECT_EQ(oTracker.UpdateClocks(tNanoSeconds(0)), ERR_NOERROR);
        const cClockTracker::cClocksHistory oHistory = oTracker.GetHistoryAndStop();
        EXPECT_TRUE(oHistory.IsEmpty());
        cFakeRecordingFile oFile;
        EXPECT_EQ(oHistory.StoreToFile(oFile), ERR_NOERROR);
        EXPECT_TRUE(oFile.Extensions().empty());
    }
}

// Feeds item times to the tracker and compares the samples that remain. A sample is due at the
// first item and then at an item at least 5 s after the last sample. The limits in the cases with
// a history fit window / interval + 2: 10 s gives 10 / 5 + 2 = 4, and 1 ms gives 0 + 2 = 2. A
// history of 0 means no limit.
TEST_F(ClockTrackerTest, SamplesFollowTheIntervalAndTheHistoryWindow)
{
    struct tCase
    {
        const char* strName;
        tNanoSeconds tmHistory;
        std::vector<tInt64> vecItemsMs;
        /// The stream times (ms) of the samples each clock keeps.
        std::vector<tInt64> vecKeptMs;
    };
    // 121 items, 100 ms apart, of which only those at 0, 5000 and 10000 ms fall due.
    std::vector<tInt64> vecDense12s;
    for (tInt64 nMs = 0; nMs <= 12000; nMs += 100)
    {
        vecDense12s.push_back(nMs);
    }
    // 13 items, each exactly one interval after the one before, so that each is sampled and only
    // the window decides what is kept.
    std::vector<tInt64> vecEvery5s;
    for (tInt64 nMs = 0; nMs <= 60000; nMs += 5000)
    {
        vecEvery5s.push_back(nMs);
    }
    // In the late start the interval runs from the first item and not from 0: 9000 is only 1700 ms
    // after 7300 and is skipped, while 12300 is exactly 5000 ms after it.
    const tCase aCases[] = {
        {"4.9 s apart: one sample", tNanoSeconds(0), {0, 4900}, {0}},
        {"exactly 5 s apart: two samples", tNanoSeconds(0), {0, 5000}, {0, 5000}},
        {"12 s of dense items", tNanoSeconds(0), vecDense12s, {0, 5000, 10000}},
        {"the first item is sampled late in the time line",
         tNanoSeconds(0),
         {7300, 9000, 12300},
         {7300, 12300}},
        {"history 0 keeps every sample",
         tNanoSeconds(0),
         vecEvery5s,
         {0, 5000, 10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 55000, 60000}},
        {"history 10 s keeps at most 4", Ms(10000), vecEvery5s, {45000, 50000, 55000, 60000}},
        {"history 10 s, 4 samples", Ms(10000), {0, 5000, 10000, 15000}, {0, 5000, 10000, 15000}},
        {"history 10 s, the 5th drops the oldest",
         Ms(10000),
         {0, 5000, 10000, 15000, 20000},
         {5000, 10000, 15000, 20000}},
        {"a short window still keeps two", Ms(1), {0, 5000, 10000}, {5000, 10000}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cClockTracker oTracker;
        ASSERT_EQ(oTracker.Init(tmInterval, oCase.tmHistory, true), ERR_NOERROR);
        ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
        for (tInt64 nMs : oCase.vecItemsMs)
        {
            Item(oTracker, Ms(nMs));
        }
        const cClockTracker::cClocksHistory oHistory = oTracker.GetHistoryAndStop();
        // An ASSERT, because the loop below indexes the three clocks.
        ASSERT_EQ(oHistory.GetClocks().size(), 3u);
        for (tSize nClock = 0; nClock < 3; ++nClock)
        {
            std::vector<tInt64> vecKept;
            for (const tVEXOClockRelation& oSample : oHistory.GetClocks()[nClock].oSamples)
            {
                // Sample times are in microseconds and the cases in milliseconds.
                vecKept.push_back(oSample.nStreamTime / 1000);
                // Shows that each sample was stored with the right clock: index 0 is 1 ahead of
                // the stream time, index 2 is 3 ahead.
                EXPECT_EQ(oSample.nClockTime, oSample.nStreamTime + tInt64(nClock) + 1);
            }
            EXPECT_EQ(vecKept, oCase.vecKeptMs) << "clock " << nClock;
        }
    }
}

TEST_F(ClockTrackerTest, ExtensionsHoldTheSamplesAndTheNameTableByteForByte)
{
    if (!HostIsLittleEndian())
    {
        GTEST_SKIP() << "the expected bytes are those of a little-endian host";
    }
    cClockTracker oTracker;
    ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), true), ERR_NOERROR);
    ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
    // 12 s of dense items: samples at the first item, 5 s and 10 s later.
    for (tInt64 nMs = 0; nMs <= 12000; nMs += 100)
    {
        // The first value has six different bytes, so a wrong byte order would show, and -2 checks
        // the sign. The item at 10000 ms keeps its plain time of 10000000. The sample at -2 is
        // still taken, as the item time decides when one is due and not the stream time.
        const tInt64 nStream = nMs == 0 ? 0x010203040506 : (nMs == 5000 ? -2 : nMs * 1000);
        Item(oTracker, Ms(nMs), nStream);
    }
    cFakeRecordingFile oFile;
    ASSERT_EQ(oTracker.GetHistoryAndStop().StoreToFile(oFile), ERR_NOERROR);

    const std::vector<std::string> vecExpectedNames = {
        "vexo_clock_ext_system", "vexo_clock_ext_vexo", "vexo_clock_ext_vexo_stream",
        "vexo_clock_ext"};
    // The clocks come first in name order and the table "vexo_clock_ext" last. An ASSERT, since
    // the lines below index the extensions.
    ASSERT_EQ(ExtensionNames(oFile), vecExpectedNames);
    const std::vector<tAddedExtension> vecExtensions = oFile.Extensions();
    for (tSize nClock = 0; nClock < 3; ++nClock)
    {
        SCOPED_TRACE(vecExtensions[nClock].strName);
        const tInt64 nOffset = tInt64(nClock) + 1;
        EXPECT_EQ(vecExtensions[nClock].oData, Samples({{0x010203040506, 0x010203040506 + nOffset},
                                                        {-2, -2 + nOffset},
                                                        {10000000, 10000000 + nOffset}}));
        // Three samples of two 8-byte values: 3 * 16 = 48.
        EXPECT_EQ(vecExtensions[nClock].oData.size(), 48u);
    }
    // The first sample of "system", spelled out.
    const tBytes oFirst = {0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00,
                           0x07, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00};
    EXPECT_EQ(tBytes(vecExtensions[0].oData.begin(), vecExtensions[0].oData.begin() + 16), oFirst);
    // -2 and its clock time -1.
    EXPECT_EQ(tBytes(vecExtensions[0].oData.begin() + 16, vecExtensions[0].oData.begin() + 32),
              tBytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF}));

    const tBytes& oTable = vecExtensions[3].oData;
    // Five fields of 256 bytes: the main clock, the stream clock and the three listed clocks.
    ASSERT_EQ(oTable.size(), 1280u);
    // The main and stream clocks stand in the first two fields and again at their places in the
    // list, so a reader can tell their roles without a flag.
    EXPECT_EQ(oTable, NameTable({"vexo", "vexo_stream", "system", "vexo", "vexo_stream"}));
    for (const tAddedExtension& oExtension : vecExtensions)
    {
        EXPECT_EQ(oExtension.nUserValue1, 0u);
        EXPECT_EQ(oExtension.nUserValue2, 0u);
        EXPECT_EQ(oExtension.nUserValue3, 0u);
    }
}

// The same name is used in two ways with different limits: whole in the extension's name, cut to
// 255 characters in the table. The bounds are 368, where 15 + 368 = 383 still fits, and 369, which
// makes 384 and is refused.
TEST_F(ClockTrackerTest, LongClockNamesAreWholeInTheExtensionNameAndCutInTheTable)
{
    struct tCase
    {
        tSize szName;
        bool bFits;
    };
    // The container holds extension names of up to 383 characters, and the
    // prefix "vexo_clock_ext_" takes 15 of them.
    const tCase aCases[] = {{300, true}, {368, true}, {369, false}, {400, false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        cFakeRuntime oRuntime;
        auto pReferenceClock = vexo_streaming_test::make_fake_reference_clock();
        const std::string strLong(oCase.szName, 'c');
        // Sorts before the long name, which starts with 'c', so it is the extension that would
        // already be in the file if the names were not checked before the writing.
        pReferenceClock->AddClock("a_first");
        pReferenceClock->AddClock(strLong);
        ASSERT_EQ(pReferenceClock->SetMainClock(strLong.c_str()), ERR_NOERROR);
        ASSERT_EQ(oRuntime.AddObject(pReferenceClock, "reference_clock.service.vexo.cid"),
                  ERR_NOERROR);

        cClockTracker oTracker;
        ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), true), ERR_NOERROR);
        ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
        ASSERT_EQ(oTracker.UpdateClocks(tNanoSeconds(0)), ERR_NOERROR);
        cFakeRecordingFile oFile;
        const tResult oResult = oTracker.GetHistoryAndStop().StoreToFile(oFile);
        if (oCase.bFits)
        {
            ASSERT_EQ(oResult, ERR_NOERROR) << Desc(oResult);
            const std::vector<std::string> vecExpected = {
                "vexo_clock_ext_a_first", "vexo_clock_ext_" + strLong, "vexo_clock_ext"};
            EXPECT_EQ(ExtensionNames(oFile), vecExpected);
            // No stream clock was set here, so the second field is all zeros. The field is kept,
            // so that the list still begins at the third one.
            EXPECT_EQ(oFile.ExtensionData("vexo_clock_ext"),
                      NameTable({strLong, "", "a_first", strLong}));
            // The cut name fills 255 bytes and keeps its terminator.
            const tBytes oTable = oFile.ExtensionData("vexo_clock_ext");
            EXPECT_EQ(oTable[254], 'c');
            EXPECT_EQ(oTable[255], 0);
        }
        else
        {
            EXPECT_EQ(oResult.GetErrorCode().value, ERR_INVALID_ARG.error_code);
            // The quotes around the name make sure that the message holds it uncut.
            EXPECT_NE(Desc(oResult).find("'vexo_clock_ext_" + strLong + "'"), std::string::npos)
                << Desc(oResult);
            // Not even the clock before it: no clock extension without its table.
            EXPECT_TRUE(oFile.Extensions().empty());
        }
    }
}

TEST_F(ClockTrackerTest, AFailingExtensionEndsTheWritingWithoutTheNameTable)
{
    cClockTracker oTracker;
    ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), true), ERR_NOERROR);
    ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
    Item(oTracker, tNanoSeconds(0));
    // One history serves all the cases, because storing it does not change it.
    const cClockTracker::cClocksHistory oHistory = oTracker.GetHistoryAndStop();

    struct tCase
    {
        // Index from 0 of the first call that the file refuses: 0 refuses the first clock, 3 lets
        // the three clocks through and refuses the name table.
        std::size_t nFailingCall;
        std::vector<std::string> vecWritten;
    };
    const tCase aCases[] = {
        {0, {}},
        {1, {"vexo_clock_ext_system"}},
        {3, {"vexo_clock_ext_system", "vexo_clock_ext_vexo", "vexo_clock_ext_vexo_stream"}}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nFailingCall);
        cFakeRecordingFile oFile;
        oFile.FailExtensionsFrom(oCase.nFailingCall);
        const tResult oResult = oHistory.StoreToFile(oFile);
        EXPECT_EQ(oResult.GetErrorCode().value, ERR_FAILED.error_code);
        EXPECT_NE(Desc(oResult).find("refused"), std::string::npos) << Desc(oResult);
        // What was added before the failure stays in the file's list, and nothing is added after
        // it.
        EXPECT_EQ(ExtensionNames(oFile), oCase.vecWritten);
    }
}

// The list of clocks is fixed by Init, and Start does not renew it. Two files are written to show
// that the later clock does not appear in the second one either.
TEST_F(ClockTrackerTest, AClockRegisteredAfterInitIsNeverWritten)
{
    cClockTracker oTracker;
    ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), true), ERR_NOERROR);
    m_pReferenceClock->AddClock("late");
    for (int nFile = 0; nFile < 2; ++nFile)
    {
        SCOPED_TRACE(nFile);
        ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
        Item(oTracker, Ms(nFile * 1000));
        cFakeRecordingFile oFile;
        ASSERT_EQ(oTracker.GetHistoryAndStop().StoreToFile(oFile), ERR_NOERROR);
        const std::vector<std::string> vecExpected = {
            "vexo_clock_ext_system", "vexo_clock_ext_vexo", "vexo_clock_ext_vexo_stream",
            "vexo_clock_ext"};
        EXPECT_EQ(ExtensionNames(oFile), vecExpected);
        // Five fields as without the new clock; a sixth would belong to "late".
        EXPECT_EQ(oFile.ExtensionData("vexo_clock_ext").size(), 5u * 256u);
    }
}

TEST_F(ClockTrackerTest, EveryFileStartsAfreshAndTheTrackerKeepsNoHistory)
{
    cClockTracker oTracker;
    // Disabled after construction: nothing happens before Init.
    EXPECT_EQ(oTracker.Start(), ERR_NOERROR);
    EXPECT_EQ(oTracker.UpdateClocks(tNanoSeconds(0)), ERR_NOERROR);
    EXPECT_TRUE(oTracker.GetHistoryAndStop().IsEmpty());

    ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), true), ERR_NOERROR);
    // Not started: no sample.
    Item(oTracker, Ms(0));
    ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
    Item(oTracker, Ms(1000));
    // Exactly 5 s after the item before, so it gives the second sample.
    Item(oTracker, Ms(6000));
    cClockTracker::cClocksHistory oFirst = oTracker.GetHistoryAndStop();
    ASSERT_EQ(oFirst.GetClocks().size(), 3u);
    EXPECT_EQ(oFirst.GetClocks()[0].oSamples.size(), 2u);
    EXPECT_EQ(oFirst.GetMainClockName(), "vexo");
    EXPECT_EQ(oFirst.GetStreamClockName(), "vexo_stream");
    // Handed over: a second call gets nothing, stopped takes no sample.
    EXPECT_TRUE(oTracker.GetHistoryAndStop().IsEmpty());
    // 14 s after the last sample, so the interval alone would not hold this item back; only the
    // stop does.
    Item(oTracker, Ms(20000));

    // The next file's first item is sampled at once, 1 s after the last.
    ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
    Item(oTracker, Ms(7000));
    cClockTracker::cClocksHistory oSecond = oTracker.GetHistoryAndStop();
    ASSERT_EQ(oSecond.GetClocks().size(), 3u);
    ASSERT_EQ(oSecond.GetClocks()[0].oSamples.size(), 1u);
    // The item at 7000 ms, in microseconds.
    EXPECT_EQ(oSecond.GetClocks()[0].oSamples[0].nStreamTime, 7000000);
    // The first file's history is its own.
    EXPECT_EQ(oFirst.GetClocks()[0].oSamples.size(), 2u);

    // A clock without samples gets an empty extension.
    ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
    cFakeRecordingFile oEmptyFile;
    ASSERT_EQ(oTracker.GetHistoryAndStop().StoreToFile(oEmptyFile), ERR_NOERROR);
    // A started tracker without items still hands over its clocks: three extensions without data
    // and the full name table. Only a disabled or stopped tracker gives a history that writes
    // nothing.
    ASSERT_EQ(oEmptyFile.Extensions().size(), 4u);
    EXPECT_TRUE(oEmptyFile.Extensions()[0].oData.empty());
    EXPECT_EQ(oEmptyFile.Extensions()[3].oData.size(), 1280u);
}

// The tests of IsEmpty after a move are deliberate: a history that was moved from must be empty,
// which is more than the usual valid but unspecified state. Copies must leave their source as it
// was.
TEST_F(ClockTrackerTest, HistoriesCopyAndMoveWithTheSourceEmptyAfterAMove)
{
    cClockTracker oTracker;
    ASSERT_EQ(oTracker.Init(tmInterval, tNanoSeconds(0), true), ERR_NOERROR);
    ASSERT_EQ(oTracker.Start(), ERR_NOERROR);
    Item(oTracker, Ms(0));
    cClockTracker::cClocksHistory oHistory = oTracker.GetHistoryAndStop();

    const cClockTracker::cClocksHistory oCopy(oHistory);
    EXPECT_EQ(oCopy.GetMainClockName(), "vexo");
    ASSERT_EQ(oCopy.GetClocks().size(), 3u);
    EXPECT_EQ(oCopy.GetClocks()[2].strName, "vexo_stream");
    EXPECT_EQ(oCopy.GetClocks()[2].oSamples.size(), 1u);
    EXPECT_FALSE(oHistory.IsEmpty());

    cClockTracker::cClocksHistory oMoved(std::move(oHistory));
    EXPECT_TRUE(oHistory.IsEmpty());
    EXPECT_EQ(oMoved.GetStreamClockName(), "vexo_stream");
    EXPECT_EQ(oMoved.GetClocks().size(), 3u);

    cClockTracker::cClocksHistory oAssigned;
    oAssigned = std::move(oMoved);
    EXPECT_TRUE(oMoved.IsEmpty());
    EXPECT_EQ(oAssigned.GetClocks().size(), 3u);
    // Assigned over a history that already holds three clocks: the size stays 3, so the old ones
    // are replaced and not added to.
    oAssigned = oCopy;
    EXPECT_EQ(oAssigned.GetClocks().size(), 3u);
    EXPECT_EQ(oCopy.GetClocks().size(), 3u);

    cFakeRecordingFile oFile;
    // oHistory was moved from above, and storing it succeeds without adding an extension.
    EXPECT_EQ(oHistory.StoreToFile(oFile), ERR_NOERROR);
    EXPECT_TRUE(oFile.Extensions().empty());
}

} // namespace
