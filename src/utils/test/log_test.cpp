// Logging hook: the default line byte for byte, the replaceable hook and the
// time stamp of new entries.
#include <vexo_util/std/log.h>

#include <vexo_util/core/datetime.h>

#include "log_capture.h"
#include "result_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using vexo_util::cDateTime;

namespace
{

namespace log = vexo_util::log;

// 2000-02-29 12:34:56.789012 on the calendar time-stamp scale.
constexpr tTimeStamp g_tmFixed = 211818630896789012;

// All entries built here share one time stamp, so the expected lines can begin with the same fixed
// text. Null texts are passed on as null, which several cases rely on.
log::tLogEntry Entry(tUInt8 nLevel, const char* strMessage, const char* strSource)
{
    return log::tLogEntry{g_tmFixed, nLevel, strMessage, strSource};
}

// Every test leaves the hook as it found it.
class LogTest : public ::testing::Test
{
private:
    // googletest builds a new fixture object for each test, so the hook is saved before the body
    // runs and put back after it, even when an ASSERT leaves the body early.
    vexo_test::cLoggerRestore m_oRestore;
};

TEST(LogFormatTest, WarningLine)
{
    // The directories of the source are dropped and only "session.cpp(42)" is shown; the message
    // stays as given.
    EXPECT_STREQ("2000-02-29 12:34:56 [WARNING]: Started with no session. [session.cpp(42)]",
                 log::default_format(Entry(log::Warning, "Started with no session.",
                                           "/src/core/session.cpp(42)"))
                     .GetPtr());
}

TEST(LogFormatTest, LevelTags)
{
    struct tLevelCase
    {
        tUInt8 nLevel;
        const char* strTag;
    };
    // Levels need not be one of the named constants: 11 gets the same tag as log::Warning. Debug
    // and All have no tag of their own and read as [DUMP].
    const tLevelCase aCases[] = {
        {0, "[ERROR]"},    {log::Error, "[ERROR]"},     {11, "[WARNING]"}, {log::Warning, "[WARNING]"},
        {21, "[INFO]"},    {log::Info, "[INFO]"},       {31, "[DUMP]"},    {log::Dump, "[DUMP]"},
        {log::Debug, "[DUMP]"}, {log::All, "[DUMP]"},
    };
    for (const tLevelCase& sCase : aCases)
    {
        // Without the cast, the 8-bit level would be printed as a character and not as a number.
        SCOPED_TRACE(static_cast<int>(sCase.nLevel));
        EXPECT_EQ(std::string("2000-02-29 12:34:56 ") + sCase.strTag + ": m",
                  log::default_format(Entry(sCase.nLevel, "m", nullptr)).GetPtr());
    }
}

TEST(LogFormatTest, MessageAndSource)
{
    struct tPartCase
    {
        const char* strMessage;
        const char* strSource;
        const char* strLine;
    };
    // Null and empty differ. A null message drops the ": " and an empty one keeps it; a null
    // source drops the brackets and an empty one leaves "[]". The source is cut after its last
    // slash or backslash, whichever comes later, so "a/b\c.cpp(4)" gives "c.cpp(4)" and "dir/"
    // gives nothing.
    const tPartCase aCases[] = {
        {nullptr, nullptr, "2000-02-29 12:34:56 [INFO]"},
        {nullptr, "a.cpp(1)", "2000-02-29 12:34:56 [INFO] [a.cpp(1)]"},
        {"", nullptr, "2000-02-29 12:34:56 [INFO]: "},
        {"m", "", "2000-02-29 12:34:56 [INFO]: m []"},
        {"m", "plain.cpp(7)", "2000-02-29 12:34:56 [INFO]: m [plain.cpp(7)]"},
        {"m", "C:\\work\\src\\win.cpp(3)", "2000-02-29 12:34:56 [INFO]: m [win.cpp(3)]"},
        {"m", "a/b\\c.cpp(4)", "2000-02-29 12:34:56 [INFO]: m [c.cpp(4)]"},
        {"m", "a\\b/d.cpp(5)", "2000-02-29 12:34:56 [INFO]: m [d.cpp(5)]"},
        {"m", "dir/", "2000-02-29 12:34:56 [INFO]: m []"},
        // The message is taken as it is: no format conversions, no line end.
        {"100% done\nnext", "x.cpp", "2000-02-29 12:34:56 [INFO]: 100% done\nnext [x.cpp]"},
    };
    for (const tPartCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLine);
        EXPECT_STREQ(sCase.strLine,
                     log::default_format(Entry(log::Info, sCase.strMessage, sCase.strSource)).GetPtr());
    }

    // Messages longer than a string's inner buffer, and microseconds never shown.
    const std::string strLong(300, 'x');
    log::tLogEntry sEntry = Entry(log::Error, strLong.c_str(), "f.cpp");
    // The fraction goes from 789012 to 790011 microseconds, still within second 56, so the line
    // must not change.
    sEntry.nTimeStamp += 999;
    EXPECT_EQ("2000-02-29 12:34:56 [ERROR]: " + strLong + " [f.cpp]",
              log::default_format(sEntry).GetPtr());
}

TEST_F(LogTest, DefaultLoggerPrintsOneLine)
{
    testing::internal::CaptureStdout();
    log::default_logger(Entry(log::Error, "disk full", "/x/writer.cpp(9)"));
    // The line end comes from default_logger; the texts of default_format above have none.
    EXPECT_EQ("2000-02-29 12:34:56 [ERROR]: disk full [writer.cpp(9)]\n",
              testing::internal::GetCapturedStdout());

    // Until replaced, the hook is the default logger.
    const log::logger oHook = log::get_logger();
    // Stops the test here if the hook is empty, before it is called below.
    ASSERT_TRUE(static_cast<bool>(oHook));
    testing::internal::CaptureStdout();
    oHook(Entry(log::Info, "through the hook", nullptr));
    // Calling the hook directly and going through add_entry have to print the same form of line,
    // in the order of the calls.
    log::add_entry(Entry(log::Dump, "through add_entry", "d.cpp"));
    EXPECT_EQ("2000-02-29 12:34:56 [INFO]: through the hook\n"
              "2000-02-29 12:34:56 [DUMP]: through add_entry [d.cpp]\n",
              testing::internal::GetCapturedStdout());
}

TEST_F(LogTest, ReplacedHookReceivesEntries)
{
    const vexo_test::cLogCapture oLog;
    // A reference to the live list, so entries logged later appear in vecSeen without asking
    // again.
    const std::vector<vexo_test::cLogCapture::tEntry>& vecSeen = oLog.Entries();

    testing::internal::CaptureStdout();
    log::add_entry(Entry(log::Warning, "given", "g.cpp(1)"));
    // The two clock readings enclose the call, so the stamp can be checked as a range. The
    // comparisons below allow equality because the clock may not have moved on between the
    // readings.
    const tTimeStamp tmBefore = cDateTime::GetCurrentDateTime().ToTimeStamp();
    log::add_entry(log::Info, "stamped", "/s/s.cpp(2)");
    const tTimeStamp tmAfter = cDateTime::GetCurrentDateTime().ToTimeStamp();
    // A level without a name and two null texts must still reach the hook; the capture turns the
    // nulls into "<null>".
    log::add_entry(200, nullptr, nullptr);
    // With the hook replaced, nothing may reach standard output as well.
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    // An ASSERT, because the lines below index the entries and would read past the end if one were
    // missing.
    ASSERT_EQ(3u, vecSeen.size());
    EXPECT_EQ(g_tmFixed, vecSeen[0].nTimeStamp);
    EXPECT_EQ(log::Warning, vecSeen[0].nLevel);
    EXPECT_EQ("given", vecSeen[0].strMessage);
    EXPECT_EQ("g.cpp(1)", vecSeen[0].strSource);

    // The three-argument form stamps the local wall-clock time.
    EXPECT_LE(tmBefore, vecSeen[1].nTimeStamp);
    EXPECT_GE(tmAfter, vecSeen[1].nTimeStamp);
    EXPECT_EQ(log::Info, vecSeen[1].nLevel);
    EXPECT_EQ("stamped", vecSeen[1].strMessage);
    // The hook gets the full path: shortening it to the file name is the work of default_format,
    // not of add_entry.
    EXPECT_EQ("/s/s.cpp(2)", vecSeen[1].strSource);

    EXPECT_EQ(200, vecSeen[2].nLevel);
    EXPECT_EQ("<null>", vecSeen[2].strMessage);
    EXPECT_EQ("<null>", vecSeen[2].strSource);

    // get_logger hands out a copy of the replaced hook.
    log::get_logger()(Entry(log::Error, "copy", "c.cpp"));
    // The copy adds to the same list because the hook holds a pointer to oLog. For the same reason
    // such a copy must not be called once oLog is gone.
    ASSERT_EQ(4u, vecSeen.size());
    EXPECT_EQ("copy", vecSeen[3].strMessage);
}

TEST_F(LogTest, EmptyHookSilences)
{
    // An empty logger is kept as it is and not exchanged for the default one, so both forms of
    // add_entry have to return quietly without calling it.
    log::set_logger(log::logger());
    EXPECT_FALSE(static_cast<bool>(log::get_logger()));
    testing::internal::CaptureStdout();
    log::add_entry(log::Error, "dropped", "e.cpp");
    log::add_entry(Entry(log::Error, "dropped", "e.cpp"));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    // Putting the default back restores the line.
    log::set_logger(log::default_logger);
    testing::internal::CaptureStdout();
    log::add_entry(Entry(log::Info, "back", nullptr));
    EXPECT_EQ("2000-02-29 12:34:56 [INFO]: back\n", testing::internal::GetCapturedStdout());
}

TEST_F(LogTest, LoggerExceptionReachesCaller)
{
    // The throwing hook does not outlast this test, since the fixture puts the earlier one back.
    log::set_logger([](const log::tLogEntry&) { throw std::runtime_error("logger failed"); });
    EXPECT_THROW(log::add_entry(log::Error, "m", "s"), std::runtime_error);
}

TEST_F(LogTest, LinesOfSeveralThreadsDoNotMix)
{
    constexpr int nThreads = 8;
    constexpr int nLines = 200;
    // Set explicitly, so the test does not depend on the hook it finds.
    log::set_logger(log::default_logger);

    // The capture starts before the first thread and is read after the last join, so it holds all
    // 1600 lines.
    testing::internal::CaptureStdout();
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        vecThreads.emplace_back([nThread]() {
            const std::string strMessage = "thread " + std::to_string(nThread) + std::string(100, '.');
            for (int nLine = 0; nLine < nLines; ++nLine)
            {
                log::add_entry(Entry(log::Info, strMessage.c_str(), "t.cpp"));
            }
        });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    std::istringstream oOutput(testing::internal::GetCapturedStdout());

    std::vector<int> vecCount(nThreads, 0);
    std::string strLine;
    while (std::getline(oOutput, strLine))
    {
        bool bKnown = false;
        for (int nThread = 0; nThread < nThreads; ++nThread)
        {
            // Whole lines are compared. One pieced together from two threads matches none of the
            // eight texts, leaves bKnown false and is printed with the failure.
            if (strLine == "2000-02-29 12:34:56 [INFO]: thread " + std::to_string(nThread) +
                               std::string(100, '.') + " [t.cpp]")
            {
                ++vecCount[nThread];
                bKnown = true;
            }
        }
        EXPECT_TRUE(bKnown) << strLine;
    }
    // Eight counters of 200 each; a lost or repeated line shows here even when every line read was
    // whole.
    EXPECT_EQ(std::vector<int>(nThreads, nLines), vecCount);
}

} // namespace

TEST(LogHook, InstallingAHookWhileOtherThreadsLog)
{
    // This test has no fixture, so it saves the hook itself and puts it back at the end.
    const vexo_util::log::logger fnBefore = vexo_util::log::get_logger();
    std::atomic<int> nSeen{0};
    std::atomic<bool> bStop{false};
    std::vector<std::thread> vecLoggers;
    for (int n = 0; n < 3; ++n)
    {
        vecLoggers.emplace_back([&] {
            while (!bStop)
            {
                // Until the first replacement below, these calls still go to the earlier hook and
                // are not counted in nSeen.
                vexo_util::log::add_entry(vexo_util::log::Info, "from a worker", nullptr);
            }
        });
    }
    for (int n = 0; n < 2000; ++n)
    {
        // Each round replaces the hook while three workers may be calling it. The lambdas refer to
        // the local nSeen, so none may stay installed after this function returns.
        vexo_util::log::set_logger([&nSeen](const vexo_util::log::tLogEntry&) { ++nSeen; });
    }
    // The workers may not have logged yet (optimised builds install the hooks fast).
    const auto tDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline keeps a hook that is never called from blocking the run; the last check then
    // fails instead.
    while (nSeen.load() == 0 && std::chrono::steady_clock::now() < tDeadline)
    {
        std::this_thread::yield();
    }
    bStop = true;
    for (std::thread& oThread : vecLoggers)
    {
        oThread.join();
    }
    // Done only after the joins, so no worker logs through the restored hook.
    vexo_util::log::set_logger(fnBefore);
    // How many calls are counted depends on thread timing, so only the fact that some arrived can
    // be checked.
    EXPECT_GT(nSeen.load(), 0);
}
