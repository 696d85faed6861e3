/*
 * Checks how log entries are formatted, stamped and handed to the logger that is currently set for
 * the process. Entries are built by makeEntry with a fixed stamp, or by addEntry from a level,
 * message and source. They then reach either the default logger, whose line is caught from
 * standard output, or recordingLogger, which stores them in the list behind received(). That list
 * and the logger hook are shared by the tests, so the fixture clears the one and restores the
 * other around each test. The fixed time zone keeps local times independent of the machine.
 */
#include <ku_util/logging/logging.h>

#include "fixed_time_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ku_util::datetime::DateTime;
using ku_util::datetime::MicroSecondsSinceJulianDateOrigin;
using ku_util::logging::LogEntry;
using ku_util::logging::Logger;

// 2026-12-17 08:05:09.123456 in the local wall-clock time.
const ku_util::datetime::timestamp_t fixed_stamp =
    DateTime(2026, 12, 17, 8, 5, 9, 123456).toTimestamp(MicroSecondsSinceJulianDateOrigin);

// Takes the level as a raw number, so tests can use values between and beyond the named levels,
// such as 11 or 255. The stamp is the same each time, which lets the expected lines be written out
// in full; its 123456 microseconds do not show in them.
LogEntry makeEntry(uint8_t level, const std::string& message, const std::string& source)
{
    LogEntry entry;
    entry.time_stamp = fixed_stamp;
    entry.log_level = level;
    entry.message = message;
    entry.source = source;
    return entry;
}

// recordingLogger is a plain function without an object to store into, so the list lives here as a
// static and has to be cleared between tests.
std::vector<LogEntry>& received()
{
    static std::vector<LogEntry> entries;
    return entries;
}

// Stores a copy, because the reference need not outlive the call.
void recordingLogger(const LogEntry& entry)
{
    received().push_back(entry);
}

class Logging : public FixedTimeZoneTest
{
protected:
    void SetUp() override { received().clear(); }

    // The hook is process-wide. Without this reset, the recording or empty logger of one test
    // would stay in place for the next, and HookStartsWithTheDefaultLogger would depend on the
    // order of the tests.
    void TearDown() override
    {
        ku_util::logging::setLogger(Logger(&ku_util::logging::defaultLogger));
        received().clear();
    }
};

TEST_F(Logging, DefaultFormatOfLevelsMessagesAndSources)
{
    struct Case
    {
        unsigned level;
        const char* message;
        const char* source;
        const char* expected;
    };
    // A level takes the name of the first bound it does not exceed: up to 10 ERROR, up to 20
    // WARNING, up to 30 INFO, and DUMP for the rest up to 255. An empty message drops its ": " and
    // an empty source drops its brackets. Of a source only the last path element is shown, with
    // "/" and "\\" both taken as separators and a trailing one ignored, so "src/dir/" gives [dir].
    const Case cases[] = {
        {0, "", "", "2026-12-17 08:05:09 [ERROR]"},
        {10, "", "", "2026-12-17 08:05:09 [ERROR]"},
        {11, "", "", "2026-12-17 08:05:09 [WARNING]"},
        {20, "", "", "2026-12-17 08:05:09 [WARNING]"},
        {21, "", "", "2026-12-17 08:05:09 [INFO]"},
        {30, "", "", "2026-12-17 08:05:09 [INFO]"},
        {31, "", "", "2026-12-17 08:05:09 [DUMP]"},
        {40, "", "", "2026-12-17 08:05:09 [DUMP]"},
        {255, "", "", "2026-12-17 08:05:09 [DUMP]"},
        {20, "Started with no session.", "/work/src/session/session_manager.cpp(120)",
         "2026-12-17 08:05:09 [WARNING]: Started with no session. [session_manager.cpp(120)]"},
        {10, "failed", "", "2026-12-17 08:05:09 [ERROR]: failed"},
        {30, "", "main.cpp(7)", "2026-12-17 08:05:09 [INFO] [main.cpp(7)]"},
        {30, "x", "C:\\src\\win\\file.cpp(3)", "2026-12-17 08:05:09 [INFO]: x [file.cpp(3)]"},
        {30, "x", "src/dir/", "2026-12-17 08:05:09 [INFO]: x [dir]"},
        // Path rules: "/" has no last element.
        {30, "x", "/", "2026-12-17 08:05:09 [INFO]: x []"},
        {40, "a: b [c]", "a/b", "2026-12-17 08:05:09 [DUMP]: a: b [c] [b]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ku_util::logging::defaultFormat(
                      makeEntry(static_cast<uint8_t>(c.level), c.message, c.source)),
                  c.expected);
    }
}

TEST_F(Logging, DefaultFormatShowsStampsBeforeAndAfter1970)
{
    struct Case
    {
        DateTime value;
        const char* expected;
    };
    // The first stamp lies one microsecond before 1970 and must be cut to 23:59:59, not rounded up
    // into the new year. The last is one second past 03:14:07, where a signed 32-bit count of
    // seconds from 1970 ends.
    const Case cases[] = {
        {DateTime(1969, 12, 31, 23, 59, 59, 999999), "1969-12-31 23:59:59 [INFO]"},
        {DateTime(1970, 1, 1, 0, 0, 0, 0), "1970-01-01 00:00:00 [INFO]"},
        {DateTime(2038, 1, 19, 3, 14, 8, 0), "2038-01-19 03:14:08 [INFO]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        LogEntry entry = makeEntry(30, "", "");
        entry.time_stamp = c.value.toTimestamp(MicroSecondsSinceJulianDateOrigin);
        EXPECT_EQ(ku_util::logging::defaultFormat(entry), c.expected);
    }
}

TEST_F(Logging, DefaultLoggerWritesOneLineToStandardOutput)
{
    testing::internal::CaptureStdout();
    // The "%s" has to come out literally: message text is data and must not be used as a format
    // string.
    ku_util::logging::defaultLogger(makeEntry(20, "disk %s full", "/a/b/c.cpp(1)"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "2026-12-17 08:05:09 [WARNING]: disk %s full [c.cpp(1)]\n");
}

TEST_F(Logging, HookStartsWithTheDefaultLogger)
{
    const Logger logger = ku_util::logging::getLogger();
    ASSERT_TRUE(static_cast<bool>(logger));

    testing::internal::CaptureStdout();
    // The logger obtained from getLogger and the hook behind addEntry must write to the same
    // place, so both lines show up in one capture, in call order.
    logger(makeEntry(30, "via copy", "x.cpp(2)"));
    ku_util::logging::addEntry(makeEntry(10, "via hook", ""));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "2026-12-17 08:05:09 [INFO]: via copy [x.cpp(2)]\n"
              "2026-12-17 08:05:09 [ERROR]: via hook\n");
}

TEST_F(Logging, AddEntryStampsWithTheLocalTimeAndCopiesTexts)
{
    ku_util::logging::setLogger(Logger(&recordingLogger));

    // Reads the same local clock in the same unit as the entry's stamp, so the two readings can
    // bracket it. This relies on the clock not being set back during the test.
    const auto now = []
    {
        return ku_util::datetime::getCurrentLocalDateTime().toTimestamp(
            MicroSecondsSinceJulianDateOrigin);
    };
    const auto before = now();
    {
        std::string message = "message";
        std::string source = "/src/file.cpp(42)";
        ku_util::logging::addEntry(ku_util::logging::Warning, message, source);
        // Changes the caller's strings after the call; the recorded entry must still hold the old
        // texts.
        message.assign("changed");
        source.clear();
    }
    const auto after = now();

    ASSERT_EQ(received().size(), 1u);
    const LogEntry& entry = received().front();
    EXPECT_GE(entry.time_stamp, before);
    EXPECT_LE(entry.time_stamp, after);
    EXPECT_EQ(entry.log_level, 20);
    EXPECT_EQ(entry.message, "message");
    EXPECT_EQ(entry.source, "/src/file.cpp(42)");
}

TEST_F(Logging, AddEntryPassesTheEntryUnchanged)
{
    ku_util::logging::setLogger(Logger(&recordingLogger));
    // An entry that is handed in complete keeps its own stamp instead of getting the current time,
    // and its level of 255 is not clamped to a named one.
    ku_util::logging::addEntry(makeEntry(255, "m", "s"));

    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received().front().time_stamp, fixed_stamp);
    EXPECT_EQ(received().front().log_level, 255);
    EXPECT_EQ(received().front().message, "m");
    EXPECT_EQ(received().front().source, "s");
    EXPECT_TRUE(static_cast<bool>(ku_util::logging::getLogger()));
}

TEST_F(Logging, EmptyLoggerSilencesLogging)
{
    // An empty logger is a valid setting that means "drop the entry": addEntry must neither call
    // it nor fall back to standard output.
    ku_util::logging::setLogger(Logger(nullptr));
    EXPECT_FALSE(static_cast<bool>(ku_util::logging::getLogger()));

    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(ku_util::logging::addEntry(ku_util::logging::Error, "dropped", "x.cpp(1)"));
    EXPECT_NO_THROW(ku_util::logging::addEntry(makeEntry(10, "dropped", "")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // A replaced logger takes effect again.
    ku_util::logging::setLogger(Logger(&recordingLogger));
    ku_util::logging::addEntry(makeEntry(10, "kept", ""));
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(Logging, LoggerHandedInMayBeDestroyedAfterwards)
{
    {
        // The logger is gone when the block ends, so setLogger has to keep its own copy. Holding a
        // reference would make the addEntry below use a destroyed object.
        const Logger logger(&recordingLogger);
        ku_util::logging::setLogger(logger);
    }
    ku_util::logging::addEntry(makeEntry(30, "after", ""));
    EXPECT_EQ(received().size(), 1u);
}

} // namespace
