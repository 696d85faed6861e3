// The remote object "logging" over a stand-in logging service and a clock
// the test moves: registration for the object's life, buffer ids, the
// lines and their escapes, the end line, time-outs, the bounds on the
// number of buffers and on the text a buffer keeps, and the interface
// definition.
#include <vexocore/rpc_logging_object.h>

#include "support/peak_memory.h"
#include "support/remote_session_test_support.h"
#include "support/rpc_system_test_support.h"

#include <vexobase/logging_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cLoggingRpc;
using vexo_core_test::IsSuccessObject;
using vexo_core_test::Result;

/// Records the loggers registered and unregistered.
class cRecordingLogging : public vexo::dava::catwo::object<vexo::services::ant::ILogging>
{
public:
    // Keeps the bare address and takes no reference, so the pointer is good only between the
    // register and unregister calls. The lock covers the call list and the pointer together.
    tResult RegisterLogger(vexo::dava::ant::ILogger& oLogger) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back("register");
        m_pLogger = &oLogger;
        return ERR_NOERROR;
    }
    tResult UnregisterLogger(vexo::dava::ant::ILogger& oLogger) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The address is compared before it is cleared. A different logger is recorded under its
        // own wording, which makes the exact comparison of the call list in the registration test
        // fail.
        m_vecCalls.push_back(&oLogger == m_pLogger ? "unregister" : "unregister another");
        m_pLogger = nullptr;
        return ERR_NOERROR;
    }

    // Returns a copy made under the lock, so a test can compare it while further calls come in.
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }
    vexo::dava::ant::ILogger* Logger() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_pLogger;
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecCalls;
    // Not owned. Null before the first registration and after an unregistration.
    vexo::dava::ant::ILogger* m_pLogger = nullptr;
};

// Hands both text pointers on as they are, null included, which the "no texts" case below needs.
vexo_util::log::tLogEntry Entry(tTimeStamp nTime, tUInt8 nLevel, const char* strMessage,
                                const char* strSource)
{
    return vexo_util::log::tLogEntry{nTime, nLevel, strMessage, strSource};
}

class RpcLoggingObject : public ::testing::Test
{
protected:
    // The service has to be in the runtime before the object is made, because the first test
    // expects the registration to be done when SetUp returns. The clock reads m_nNow at every
    // call, so a test moves time just by changing that member.
    void SetUp() override
    {
        ASSERT_TRUE(m_oRuntime.AddObject(m_pService, "logging_service").IsOk());
        m_pLogging = make_object_ptr<cLoggingRpc>([this] { return m_nNow.load(); });
    }

    // With the defaults the collected line is "5\t30\t<message>\tsrc.cpp(1)\n", which the
    // expectations below spell out.
    tVoid Log(const char* strMessage, tTimeStamp nTime = 5, tUInt8 nLevel = 30,
              const char* strSource = "src.cpp(1)")
    {
        m_pLogging->AddEntry(Entry(nTime, nLevel, strMessage, strSource));
    }

    // A poll, not a plain look: it takes the collected lines out of the buffer and starts its
    // time-out again. Calling it once more in a test therefore changes what later checks see.
    std::string Content(int nBufferID) { return m_pLogging->GetBufferContent(nBufferID); }

    // Members are destroyed in reverse order: m_pLogging goes first, while the clock it reads, the
    // service it unregisters from and the runtime are still there. Keep the runtime first and
    // m_pLogging last.
    vexo::dava::testing::cInstalledRuntime m_oRuntime;
    object_ptr<cRecordingLogging> m_pService = make_object_ptr<cRecordingLogging>();
    std::atomic<tTimeStamp> m_nNow{1000};
    object_ptr<cLoggingRpc> m_pLogging;
};

// Has the form of an entry with time 0, level 0 and two empty texts, six characters in all. It
// closes each answer for a buffer that exists.
const std::string s_strEnd = "0\t0\t\t\n";

TEST_F(RpcLoggingObject, RegistersAsLoggerForItsWholeLife)
{
    // The service recorded the address of the ILogger base, which may differ from that of the
    // whole object, so the same base is compared.
    EXPECT_EQ(m_pService->Logger(), static_cast<vexo::dava::ant::ILogger*>(m_pLogging.Get()));
    EXPECT_EQ(m_pService->Calls(), std::vector<std::string>{"register"});
    // Gives up the fixture's reference, and the object has to unregister itself while being
    // destroyed.
    m_pLogging.Reset();
    EXPECT_EQ(m_pService->Calls(), (std::vector<std::string>{"register", "unregister"}));
}

// The runtime holds no logging service and the object is made without a clock of its own.
// Construction must still succeed, and ids and polls work as usual.
TEST(RpcLoggingObjectAlone, WithoutLoggingServiceItWorksButCollectsOnlyWhatItIsHanded)
{
    const vexo::dava::testing::cInstalledRuntime oRuntime;
    const object_ptr<cLoggingRpc> pLogging = make_object_ptr<cLoggingRpc>();
    const int nBuffer = pLogging->CreateLogBuffer(1000000);
    EXPECT_EQ(nBuffer, 1);
    EXPECT_EQ(pLogging->GetBufferContent(nBuffer), s_strEnd);
}

TEST_F(RpcLoggingObject, IdsCountFromOneAndAFreshBufferAnswersTheEndLine)
{
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 1);
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 2);
    EXPECT_EQ(Content(1), s_strEnd);
    // Spelled out once as a literal, so that a change to s_strEnd alone can't go unnoticed.
    EXPECT_EQ(Content(1), "0\t0\t\t\n");
    // An unknown id answers an empty text, without even the end line. That is how a caller tells a
    // buffer that is gone from one that has nothing new.
    EXPECT_EQ(Content(3), "");
    // Releasing an id that was not handed out counts as success, just like a real release.
    EXPECT_TRUE(IsSuccessObject(m_pLogging->ReleaseLogBuffer(77)));
    EXPECT_TRUE(IsSuccessObject(m_pLogging->ReleaseLogBuffer(1)));
    EXPECT_EQ(Content(1), "");
    // Ids are not reused.
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 3);
}

TEST_F(RpcLoggingObject, EachEntryIsOneLineWithEscapedFields)
{
    struct tCase
    {
        const char* strCase;
        vexo_util::log::tLogEntry sEntry;
        std::string strLine;
    };
    // A doubled backslash in the expected text is one backslash in the answer: the tab in "a\tb"
    // comes out as the two characters backslash and t. Raw tabs thus only separate fields and raw
    // line feeds only end lines. Null texts give empty fields, and time and level are written as
    // decimal numbers, negative times included.
    const tCase aCases[] = {
        {"plain", Entry(1234567, 30, "started", "a.cpp(3)"), "1234567\t30\tstarted\ta.cpp(3)\n"},
        {"tab in the message", Entry(1, 20, "a\tb", "s"), "1\t20\ta\\tb\ts\n"},
        {"line feed and return", Entry(2, 40, "one\ntwo\r", "x\ny"), "2\t40\tone\\ntwo\\r\tx\\ny\n"},
        {"quotes, question mark, backslash", Entry(3, 10, "\"it's\"?\\", ""),
         "3\t10\t\\\"it\\'s\\\"\\?\\\\\t\n"},
        {"bell to form feed", Entry(4, 0, "\a\b\v\f", "s"), "4\t0\t\\a\\b\\v\\f\ts\n"},
        {"no texts", Entry(-5, 255, nullptr, nullptr), "-5\t255\t\t\n"},
        {"largest time", Entry(9223372036854775807LL, 1, "m", "s"),
         "9223372036854775807\t1\tm\ts\n"},
    };
    const int nBuffer = m_pLogging->CreateLogBuffer(1000000);
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        m_pLogging->AddEntry(sCase.sEntry);
        // The poll also empties the buffer, so the next case finds its own line alone.
        EXPECT_EQ(Content(nBuffer), sCase.strLine + s_strEnd);
    }
}

TEST_F(RpcLoggingObject, APollHandsOutWhatCameSinceTheLastOneToEveryBuffer)
{
    const int nFirst = m_pLogging->CreateLogBuffer(1000000);
    // Logged while only the first buffer exists. The second one collects from its creation on and
    // must not show this line.
    Log("before the second");
    const int nSecond = m_pLogging->CreateLogBuffer(1000000);
    EXPECT_EQ(Content(nFirst), "5\t30\tbefore the second\tsrc.cpp(1)\n" + s_strEnd);
    Log("one");
    Log("two");
    EXPECT_EQ(Content(nFirst), "5\t30\tone\tsrc.cpp(1)\n5\t30\ttwo\tsrc.cpp(1)\n" + s_strEnd);
    // The first buffer has just been polled, yet the second still has both lines: a poll takes
    // text from its own buffer only.
    EXPECT_EQ(Content(nSecond), "5\t30\tone\tsrc.cpp(1)\n5\t30\ttwo\tsrc.cpp(1)\n" + s_strEnd);
    EXPECT_EQ(Content(nFirst), s_strEnd);
    Log("three");
    EXPECT_EQ(Content(nFirst), "5\t30\tthree\tsrc.cpp(1)\n" + s_strEnd);
}

TEST_F(RpcLoggingObject, ABufferNotPolledWithinItsTimeoutGoesAtTheNextEntry)
{
    // All three start at clock 1000. The first is not polled until the end, the second is polled
    // once after its limit, and the third has a time-out of 0.
    const int nExpiring = m_pLogging->CreateLogBuffer(1000000);
    const int nRenewed = m_pLogging->CreateLogBuffer(1000000);
    const int nZero = m_pLogging->CreateLogBuffer(0);
    // No time passed: a time-out of 0 still holds.
    Log("at once");
    EXPECT_EQ(Content(nZero), "5\t30\tat once\tsrc.cpp(1)\n" + s_strEnd);
    // The clock is now 1001, one past the last poll of the zero buffer. That exceeds 0, so the
    // next entry removes it.
    m_nNow += 1;
    Log("later");
    EXPECT_EQ(Content(nZero), "");

    // Brings the clock to 1001000, which is 1000000 after the creation of the two remaining
    // buffers. A buffer goes only when more than its time-out has passed.
    m_nNow += 1000000 - 1;
    // Exactly the time-out since creation: kept.
    Log("at the limit");
    // Now 1000002 have passed, but expiry is applied by the next entry and not by the clock alone.
    // The poll below comes first and restarts the time-out at 1001002.
    m_nNow += 2;
    // After the time-out, a poll before the next entry still finds it.
    EXPECT_EQ(Content(nRenewed), "5\t30\tat once\tsrc.cpp(1)\n5\t30\tlater\tsrc.cpp(1)\n"
                                 "5\t30\tat the limit\tsrc.cpp(1)\n" +
                                     s_strEnd);
    // Removes the buffer that was not polled and keeps the renewed one, although both were made at
    // the same time.
    Log("after the limit");
    EXPECT_EQ(Content(nExpiring), "");
    EXPECT_EQ(Content(nRenewed), "5\t30\tafter the limit\tsrc.cpp(1)\n" + s_strEnd);
}

TEST_F(RpcLoggingObject, AtMostTwoHundredFiftySixBuffersLiveAndZeroAnswersBeyond)
{
    for (int nBuffer = 1; nBuffer <= 256; ++nBuffer)
    {
        ASSERT_EQ(m_pLogging->CreateLogBuffer(1000000), nBuffer);
    }
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 0);
    // The 0 given for a refused creation is not a usable id: polling it is like polling an unknown
    // one.
    EXPECT_EQ(Content(0), "");
    // Frees one place. The new buffer gets id 257 and not 17, and with it 256 are alive again, so
    // the creation after it is refused.
    m_pLogging->ReleaseLogBuffer(17);
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 257);
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 0);
    // Buffers past their time-out make room without a log entry.
    m_nNow += 1000001;
    // Renews buffer 1 at the moved clock. Without this poll it would be removed together with the
    // others by the next creation.
    Content(1);
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 258);
    EXPECT_EQ(Content(1), s_strEnd);
    EXPECT_EQ(Content(2), "");
    EXPECT_EQ(m_pLogging->CreateLogBuffer(1000000), 259);
}

/// The lines of a poll without the end line.
tSize LineCount(const std::string& strContent)
{
    // Line feeds inside a text are escaped, so each raw one ends a line. Two entries and the end
    // line give 3, and the result is 2.
    const tSize nLines = static_cast<tSize>(std::count(strContent.begin(), strContent.end(), '\n'));
    // The answer for an unknown buffer has no line at all. Subtracting one from 0 would wrap to a
    // huge unsigned number.
    return nLines != 0 ? nLines - 1 : 0;
}

TEST_F(RpcLoggingObject, ABufferKeepsAtMostSixteenMiBDroppingItsOldestWholeLines)
{
    // In place before the first drop, so that the warning looked for below is among its entries.
    const vexo_core_test::cLogEntries oLog;
    const int nBuffer = m_pLogging->CreateLogBuffer(1000000);
    const std::string strPayload(1000, 'x');
    // Each line has the same length: 17 characters of fields and separators, 1000 of payload and 6
    // digits, 1023 in all. The sums below depend on that.
    const tSize nLine = std::string("5\t30\t\tsrc.cpp(1)\n").size() + 1000 + 6;
    // With a limit of 16 MiB this is 16400 + 50 lines, so the text alone is past the limit and
    // something has to be dropped.
    const tSize nLines = cLoggingRpc::s_nMaxCollectedSize / nLine + 50;
    for (tSize nIndex = 0; nIndex < nLines; ++nIndex)
    {
        char aNumber[24];
        // Zero padding keeps the number at six digits, which holds the line length constant and
        // shows later which lines were kept.
        std::snprintf(aNumber, sizeof(aNumber), "%06zu", nIndex);
        Log((aNumber + strPayload).c_str());
    }
    // Read before the poll, which brings the held size down to 0. The buffer is the first one
    // made, hence id 1.
    EXPECT_LE(m_pLogging->GetHeldSize(1), cLoggingRpc::s_nMaxCollectedSize);
    const std::string strContent = Content(nBuffer);
    const tSize nKept = LineCount(strContent);
    // Every line logged is either in the answer or counted as dropped. The count outlives the poll
    // that emptied the buffer.
    EXPECT_EQ(m_pLogging->GetDroppedLineCount(1), nLines - nKept);
    // Holds only if no line was cut: the answer is a whole number of equal lines and the end line.
    EXPECT_EQ(strContent.size(), nKept * nLine + s_strEnd.size());
    // Lines go a block at a time, with the blocks' overhead counted.
    EXPECT_GE(nKept * nLine, cLoggingRpc::s_nMaxCollectedSize - 3 * cLoggingRpc::s_nBlockSize);
    char aFirst[24];
    // If 100 lines were dropped, the first one kept must carry 000100, because the oldest go
    // first. The 11 characters compared are the 5 of time, level and tabs and the 6 digits.
    std::snprintf(aFirst, sizeof(aFirst), "%06zu", nLines - nKept);
    EXPECT_EQ(strContent.compare(0, 11, std::string("5\t30\t") + aFirst), 0)
        << strContent.substr(0, 20);
    EXPECT_EQ(m_pLogging->GetHeldSize(1), 0u);
    // The drop is logged once for the buffer.
    for (int nMore = 0; nMore < 3; ++nMore)
    {
        // With its other fields each line is a little over half the limit, so two don't fit
        // together. The second and third force more drops, which must not bring more warnings.
        Log(std::string(cLoggingRpc::s_nMaxCollectedSize / 2, 'y').c_str());
    }
    int nWarnings = 0;
    for (const auto& sEntry : oLog.Entries())
    {
        // The space after the 1 keeps warnings about ids such as 10 out of the count.
        if (sEntry.first == 20 && sEntry.second.find("Log buffer 1 ") == 0)
        {
            ++nWarnings;
        }
    }
    EXPECT_EQ(nWarnings, 1);
    // A line above the whole limit is the one dropped.
    Content(nBuffer);
    // Doesn't fit even into an empty buffer. It must be dropped itself and leave nothing held.
    Log(std::string(cLoggingRpc::s_nMaxCollectedSize + 1, 'z').c_str());
    EXPECT_EQ(Content(nBuffer), s_strEnd);
    EXPECT_EQ(m_pLogging->GetTotalHeldSize(), 0u);
}

// The memory of full buffers is what their limit says, not the text's size
// with a string's spare room and the lines already dropped.
TEST_F(RpcLoggingObject, FullBuffersTakeNoMoreMemoryThanTheirLimit)
{
    const tSize nBuffers = 8;
    for (tSize nBuffer = 0; nBuffer < nBuffers; ++nBuffer)
    {
        ASSERT_GT(m_pLogging->CreateLogBuffer(1000000), 0);
    }
    // Allocated before the first measurement, so it doesn't count as growth.
    const std::string strMessage(8000, 'm');
    const std::size_t nHeapBefore = vexo_core_test::LiveHeapBytes();
    const std::size_t nBefore = vexo_core_test::LiveResidentBytes();
    // 40 MiB of lines through each buffer.
    const tSize nEntries = (tSize{40} << 20) / strMessage.size();
    for (tSize nEntry = 0; nEntry < nEntries; ++nEntry)
    {
        Log(strMessage.c_str());
    }
    const std::size_t nHeapAfter = vexo_core_test::LiveHeapBytes();
    const std::size_t nAfter = vexo_core_test::LiveResidentBytes();
    const std::size_t nLimit = nBuffers * cLoggingRpc::s_nMaxCollectedSize;
    EXPECT_LE(m_pLogging->GetTotalHeldSize(), nLimit);
    // What the heap counts, and what the system counts with the allocator's
    // own overhead (under AddressSanitizer its shadow and size classes).
    EXPECT_LE(nHeapAfter > nHeapBefore ? nHeapAfter - nHeapBefore : 0, nLimit)
        << "heap before " << nHeapBefore << ", after " << nHeapAfter;
    EXPECT_LT(nAfter > nBefore ? nAfter - nBefore : 0, vexo_core_test::ResidentBoundFor(nLimit))
        << "resident before " << nBefore << ", after " << nAfter;
    for (tSize nBuffer = 1; nBuffer <= nBuffers; ++nBuffer)
    {
        // Shows that each buffer really overflowed. Otherwise the memory bounds above could hold
        // merely because little was stored.
        EXPECT_GT(m_pLogging->GetDroppedLineCount(nBuffer), 0u);
    }
}

TEST(RpcLoggingObjectLimits, AllBuffersTogetherKeepOneLimitAndTheFullestGivesWay)
{
    const vexo::dava::testing::cInstalledRuntime oRuntime;
    // 1 MiB for one buffer and 4 MiB for all. Eight full buffers would need 8 MiB, so here the
    // common limit decides, with a share of 512 KiB each.
    const cLoggingRpc::tLimits sLimits = {tSize{1} << 20, tSize{4} << 20};
    const object_ptr<cLoggingRpc> pLogging =
        make_object_ptr<cLoggingRpc>([] { return tTimeStamp{1000}; }, sLimits);
    const std::string strMessage(1000, 'l');
    const auto fnLog = [&](tSize nEntries)
    {
        for (tSize nEntry = 0; nEntry < nEntries; ++nEntry)
        {
            pLogging->AddEntry(Entry(5, 30, strMessage.c_str(), "s"));
        }
    };
    for (int nBuffer = 1; nBuffer <= 8; ++nBuffer)
    {
        ASSERT_EQ(pLogging->CreateLogBuffer(1000000), nBuffer);
    }
    // A line is 1008 characters, so about 2 MB go to each buffer, more than either its own limit
    // or its share.
    fnLog(2048);
    EXPECT_LE(pLogging->GetTotalHeldSize(), sLimits.nMaxTotalSize);
    tSize nHeld = 0;
    for (tUInt64 nBuffer = 1; nBuffer <= 8; ++nBuffer)
    {
        SCOPED_TRACE(nBuffer);
        EXPECT_LE(pLogging->GetHeldSize(nBuffer), sLimits.nMaxBufferSize);
        // The lower bound is what shows fairness: no buffer may be emptied in favour of the
        // others. Two blocks are allowed for, as lines are dropped a block at a time.
        EXPECT_GE(pLogging->GetHeldSize(nBuffer), sLimits.nMaxTotalSize / 8 - 2 * cLoggingRpc::s_nBlockSize);
        EXPECT_GT(pLogging->GetDroppedLineCount(nBuffer), 0u);
        nHeld += pLogging->GetHeldSize(nBuffer);
    }
    EXPECT_EQ(nHeld, pLogging->GetTotalHeldSize());
    // A buffer made while the others are full gets its share from them.
    ASSERT_EQ(pLogging->CreateLogBuffer(1000000), 9);
    fnLog(1024);
    EXPECT_LE(pLogging->GetTotalHeldSize(), sLimits.nMaxTotalSize);
    // With nine buffers the share falls to 4194304 / 9, about 466033 bytes. The newcomer must
    // reach it although the total was used up before it was made.
    EXPECT_GE(pLogging->GetHeldSize(9), sLimits.nMaxTotalSize / 9 - 2 * cLoggingRpc::s_nBlockSize);
    const std::string strNinth = pLogging->GetBufferContent(9);
    // Only the 1024 entries since its creation count for this buffer; the 2048 before are neither
    // kept nor dropped by it.
    EXPECT_EQ(pLogging->GetDroppedLineCount(9), 1024u - LineCount(strNinth));
    EXPECT_EQ(pLogging->GetHeldSize(9), 0u);
    // A released buffer gives its memory back to all.
    const tSize nFirst = pLogging->GetHeldSize(1);
    // Both sizes are read before the release, so the total can be checked to fall by exactly what
    // buffer 1 held.
    const tSize nTotal = pLogging->GetTotalHeldSize();
    EXPECT_GT(nFirst, 0u);
    EXPECT_TRUE(IsSuccessObject(pLogging->ReleaseLogBuffer(1)));
    EXPECT_EQ(pLogging->GetTotalHeldSize(), nTotal - nFirst);
}

TEST_F(RpcLoggingObject, OverJsonRpcIdsAreIntegersAndAnIdBeyondThirtyTwoBitsFindsNothing)
{
    EXPECT_EQ(Result(*m_pLogging, "CreateLogBuffer", R"({"nTimeout": 1000000})"), 1);
    Log("over json");
    EXPECT_EQ(Result(*m_pLogging, "GetBufferContent", R"({"nBufferID": 1})"),
              "5\t30\tover json\tsrc.cpp(1)\n" + s_strEnd);
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. Buffer 1 is alive here and
    // would answer the end line, so the empty text shows that the id was not cut.
    EXPECT_EQ(Result(*m_pLogging, "GetBufferContent", R"({"nBufferID": 4294967297})"), "");
    EXPECT_TRUE(IsSuccessObject(Result(*m_pLogging, "ReleaseLogBuffer", R"({"nBufferID": 1})")));
    EXPECT_EQ(Result(*m_pLogging, "GetBufferContent", R"({"nBufferID": 1})"), "");
    // A time-out beyond 32 bits is the largest one.
    EXPECT_EQ(Result(*m_pLogging, "CreateLogBuffer", R"({"nTimeout": 99999999999})"), 2);
    // Moves the clock by exactly the largest 32-bit time-out, which still holds. If 99999999999
    // had been cut to its low 32 bits it would be 1215752191, and the buffer would go at the next
    // entry.
    m_nNow += 2147483647;
    Log("kept");
    EXPECT_EQ(Result(*m_pLogging, "GetBufferContent", R"({"nBufferID": 2})"),
              "5\t30\tkept\tsrc.cpp(1)\n" + s_strEnd);
    const Json::Value oWrong = vexo_core_test::Call(*m_pLogging, "CreateLogBuffer",
                                                    R"({"nTimeout": "1"})");
    // The JSON-RPC code for invalid parameters: a number written as a string is refused and not
    // converted.
    EXPECT_EQ(oWrong["error"]["code"].asInt(), -32602);
}

TEST(RpcLoggingDefinitionTest, CommentsStandOnTheirOwnLinesIndentedLikeTheirMember)
{
    const std::string strText =
        vexo::remote::rpc_stubs::cLoggingServerStub::GetInterfaceDefinitionText();
    std::istringstream oLines(strText);
    std::string strLine;
    std::vector<std::string> vecComments;
    std::string strKept;
    while (std::getline(oLines, strLine))
    {
        // Takes the whole line when the marks stand anywhere in it. A comment behind a member
        // would bring the member's text into the list and fail the comparison.
        if (strLine.find("//") != std::string::npos)
        {
            vecComments.push_back(strLine);
        }
        else
        {
            // getline strips the line feed, so it is put back for the parser.
            strKept += strLine + "\n";
        }
    }
    // The leading spaces are part of the comparison: 4 for a method, 8 for its result and 12 for a
    // parameter. The order counts as well.
    EXPECT_EQ(vecComments,
              (std::vector<std::string>{
                  "    // creates a new log buffer",
                  "            // if the buffer is not retrieved within this timeout, then the "
                  "buffer",
                  "            // is destroyed",
                  "        // a buffer id",
                  "    // releases a log buffer",
                  "            // the id of the buffer",
                  "        // standard result",
                  "    // returns the content of a log buffer",
                  "            // the id of the buffer",
                  "        // the content",
              }));
    Json::Value oDefinition;
    // What is left without the comment lines must be valid JSON by itself.
    ASSERT_TRUE(vexo_remote_test::parse_json(strKept, oDefinition)) << strText;
    ASSERT_EQ(oDefinition.size(), 3u);
    EXPECT_EQ(oDefinition[0]["name"], "CreateLogBuffer");
    EXPECT_EQ(oDefinition[0]["params"]["nTimeout"], 1234);
    EXPECT_EQ(oDefinition[0]["returns"], 1234);
    EXPECT_EQ(oDefinition[1]["name"], "ReleaseLogBuffer");
    EXPECT_EQ(oDefinition[1]["params"]["nBufferID"], 1234);
    EXPECT_EQ(oDefinition[1]["returns"]["Description"], "no error");
    EXPECT_EQ(oDefinition[2]["name"], "GetBufferContent");
    EXPECT_EQ(oDefinition[2]["returns"], "content");
}

} // namespace
