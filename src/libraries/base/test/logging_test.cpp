// The logging service: log lines and colours, forwarding, the queue and its
// thread, the process-wide hook and the loggers handed to plug-ins.
#include "logging_test_support.h"
#include "own_process.h"
#include "test_plugin_probe_intf.h"

#include <vexobase/terminal_color.h>
#include <vexobase/vexo_logging.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::cLogging;
using vexo::base::ant::colored_output;
using vexo::base::ant::get_message_color;
using vexo::base::terminal::hollow::cColorControl;
using vexo::base::terminal::hollow::cTerminalColor;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_test::cCaptureLogger;
using vexo_test::make_entry;
using vexo_test::run_in_own_process;
using vexo_test::stream_content;

// Deleter for tFile, so that a temporary stream is closed on each way out of a scope, including an
// ASSERT that returns early.
struct tFileCloser
{
    void operator()(FILE* pFile) const { std::fclose(pFile); }
};
typedef std::unique_ptr<FILE, tFileCloser> tFile;

// Writes one colour at a time into a new temporary stream and compares the bytes that arrive.
// SetColor writes its escape although the stream is no terminal, unlike cTerminalColor in the next
// test.
TEST(TerminalColorTest, EscapeTexts)
{
    struct tCase
    {
        tInt nColor;
        const tChar* strEscape;
    };
    // Several names share one escape: Error, ResultError and BrightRed all give 1;31. The plain
    // numbers 8, 20, 24 and -1 have no colour of their own and fall back to the reset text, as
    // None does.
    const tCase aCases[] = {{cTerminalColor::None, "\x1b[0m"},
                            {cTerminalColor::White, "\x1b[0m"},
                            {cTerminalColor::Red, "\x1b[0;31m"},
                            {cTerminalColor::Green, "\x1b[0;32m"},
                            {cTerminalColor::Blue, "\x1b[0;34m"},
                            {cTerminalColor::Cyan, "\x1b[0;36m"},
                            {cTerminalColor::Yellow, "\x1b[0;33m"},
                            {cTerminalColor::Grey, "\x1b[1;30m"},
                            {cTerminalColor::Bright, "\x1b[0m"},
                            {cTerminalColor::BrightWhite, "\x1b[1;37m"},
                            {cTerminalColor::BrightRed, "\x1b[1;31m"},
                            {cTerminalColor::Error, "\x1b[1;31m"},
                            {cTerminalColor::ResultError, "\x1b[1;31m"},
                            {cTerminalColor::BrightGreen, "\x1b[1;32m"},
                            {cTerminalColor::ResultSuccess, "\x1b[1;32m"},
                            {cTerminalColor::BrightYellow, "\x1b[1;33m"},
                            {cTerminalColor::Warning, "\x1b[1;33m"},
                            {cTerminalColor::ResultExpectedFailure, "\x1b[1;33m"},
                            {cTerminalColor::LightGrey, "\x1b[0;37m"},
                            {cTerminalColor::FileName, "\x1b[0;37m"},
                            {cTerminalColor::SecondaryText, "\x1b[0;37m"},
                            {cTerminalColor::Success, "\x1b[0;32m"},
                            {cTerminalColor::Headers, "\x1b[0m"},
                            {8, "\x1b[0m"},
                            {20, "\x1b[0m"},
                            {24, "\x1b[0m"},
                            {-1, "\x1b[0m"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nColor);
        const tFile pFile(std::tmpfile());
        ASSERT_TRUE(pFile);
        cColorControl(pFile.get()).SetColor(sCase.nColor);
        EXPECT_EQ(sCase.strEscape, stream_content(pFile.get()));
    }
}

TEST(TerminalColorTest, OtherStreamsStayPlain)
{
    const tFile pFile(std::tmpfile());
    ASSERT_TRUE(pFile);
    {
        // The inner block ends the colour object before the stream is read, so both an escape in
        // front of the text and a reset behind it would show up in the comparison with the bare
        // text.
        const cTerminalColor oColor(cTerminalColor::BrightRed, pFile.get());
        std::fputs("text", pFile.get());
    }
    EXPECT_EQ("text", stream_content(pFile.get()));
}

// Colours belong to the exact levels 10, 20 and 40. Values in between get none: 15 has no colour,
// although PlainLines expects ranges for the level names, where 11 already counts as WARNING.
TEST(LogLineTest, MessageColors)
{
    struct tCase
    {
        tUInt8 nLevel;
        tInt nColor;
    };
    const tCase aCases[] = {{10, cTerminalColor::BrightRed}, {20, cTerminalColor::BrightYellow},
                            {30, cTerminalColor::None},      {40, cTerminalColor::LightGrey},
                            {0, cTerminalColor::None},       {15, cTerminalColor::None},
                            {25, cTerminalColor::None},      {255, cTerminalColor::None}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(static_cast<int>(sCase.nLevel));
        EXPECT_EQ(sCase.nColor, get_message_color(sCase.nLevel));
    }
}

// The level name comes from ranges: up to 10 ERROR, 11 to 20 WARNING, 21 to 30 INFO and above that
// DUMP. The source loses everything up to its last slash or backslash, so /x/y/writer is shown as
// [writer].
TEST(LogLineTest, PlainLines)
{
    struct tCase
    {
        const tChar* strName;
        tUInt8 nLevel;
        const tChar* strMessage;
        const tChar* strSource;
        const tChar* strLine;
    };
    // A null source leaves out the brackets, an empty one leaves []. A null message counts as
    // empty, so the two blanks around it meet before [a.cpp(3)]. Location marks and line breaks
    // inside a message pass unchanged, and %s stays as it is because the texts are not used as
    // formats.
    const tCase aCases[] = {
        {"example", 20, "disk almost full", "/x/y/writer",
         "2020-03-04 05:06:07 [WARNING]: disk almost full [writer]\n"},
        {"level 0", 0, "m", nullptr, "2020-03-04 05:06:07 [ERROR]: m\n"},
        {"level 10", 10, "m", nullptr, "2020-03-04 05:06:07 [ERROR]: m\n"},
        {"level 11", 11, "m", nullptr, "2020-03-04 05:06:07 [WARNING]: m\n"},
        {"level 21", 21, "m", nullptr, "2020-03-04 05:06:07 [INFO]: m\n"},
        {"level 25", 25, "m", nullptr, "2020-03-04 05:06:07 [INFO]: m\n"},
        {"level 30", 30, "m", nullptr, "2020-03-04 05:06:07 [INFO]: m\n"},
        {"level 31", 31, "m", nullptr, "2020-03-04 05:06:07 [DUMP]: m\n"},
        {"level 200", 200, "m", nullptr, "2020-03-04 05:06:07 [DUMP]: m\n"},
        {"level 255", 255, "m", nullptr, "2020-03-04 05:06:07 [DUMP]: m\n"},
        {"null message", 30, nullptr, "src/a.cpp(3)", "2020-03-04 05:06:07 [INFO]:  [a.cpp(3)]\n"},
        {"nothing", 30, nullptr, nullptr, "2020-03-04 05:06:07 [INFO]: \n"},
        {"empty source", 30, "m", "", "2020-03-04 05:06:07 [INFO]: m []\n"},
        {"backslashes", 30, "m", "C:\\dir\\file.cpp(9)",
         "2020-03-04 05:06:07 [INFO]: m [file.cpp(9)]\n"},
        {"source without folder", 30, "m", "file.cpp(9)",
         "2020-03-04 05:06:07 [INFO]: m [file.cpp(9)]\n"},
        {"annotated", 10, "failed [File: a.cpp] [Line: 3] [Func: f]\nmore", "b.cpp(1)",
         "2020-03-04 05:06:07 [ERROR]: failed [File: a.cpp] [Line: 3] [Func: f]\nmore [b.cpp(1)]\n"},
        {"cut location", 10, "bad [File: x] [Line: 3", nullptr,
         "2020-03-04 05:06:07 [ERROR]: bad [File: x] [Line: 3\n"},
        {"percent", 30, "100% %s %d", "%s.cpp", "2020-03-04 05:06:07 [INFO]: 100% %s %d [%s.cpp]\n"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tFile pFile(std::tmpfile());
        ASSERT_TRUE(pFile);
        // A temporary file is no terminal, so even level 10, which has a colour, must give a line
        // without escapes.
        colored_output(make_entry(sCase.nLevel, sCase.strMessage, sCase.strSource), pFile.get());
        EXPECT_EQ(sCase.strLine, stream_content(pFile.get()));
    }
}

/// A service without built-in loggers that forwards to @p oLogger.
object_ptr<cLogging> make_service(cCaptureLogger& oLogger, tInt64 nQueuePeriod = 0,
                                  vexo::dava::ant::IRuntime* pRuntime = nullptr)
{
    // A period of 0 makes the service forward directly in AddEntry; a positive one, in
    // microseconds, gives it a queue with its own thread.
    const object_ptr<cLogging> pService =
        make_object_ptr<cLogging>(nQueuePeriod, 0, 0, 0, 0, 0, 0, pRuntime);
    // EXPECT instead of ASSERT, since ASSERT returns without a value and this function must return
    // one. The condition below then keeps a null service from being used.
    EXPECT_TRUE(pService);
    if (pService)
    {
        // The logger contains a mutex and cannot be copied, so the service calls the caller's own
        // object. The callers declare their loggers before the service, so that the service is
        // destroyed first.
        EXPECT_TRUE(pService->RegisterLogger(oLogger).IsOk());
    }
    return pService;
}

TEST(LoggingServiceTest, BecomesTheLoggingHookAndPutsTheFormerBack)
{
    // The body changes the logging hook of the whole process, so it goes to run_in_own_process
    // instead of running directly in the test.
    run_in_own_process(
        []
        {
            cCaptureLogger oFormer;
            // Must be set before the service exists: the service puts back the hook that it found
            // when it was created.
            vexo_util::log::set_logger([&oFormer](const vexo_util::log::tLogEntry& sEntry)
                                       { oFormer.AddEntry(sEntry); });
            cCaptureLogger oLogger;
            object_ptr<cLogging> pService = make_service(oLogger);
            vexo_util::log::add_entry(30, "to the service", "a.cpp(1)");
            // Drops the one reference, which destroys the service and gives the hook back, while
            // both loggers are still there to be read.
            pService = object_ptr<cLogging>();
            vexo_util::log::add_entry(30, "to the former hook", "a.cpp(2)");

            EXPECT_EQ(std::vector<std::string>{"to the service"}, oLogger.Messages());
            EXPECT_EQ(std::vector<std::string>{"to the former hook"}, oFormer.Messages());
            const std::vector<vexo_test::tCaptured> vecEntries = oLogger.Entries();
            ASSERT_EQ(1u, vecEntries.size());
            EXPECT_EQ(30, vecEntries[0].nLevel);
            EXPECT_EQ("a.cpp(1)", vecEntries[0].strSource);
            // Without a queue the entry is forwarded on the calling thread.
            EXPECT_EQ(std::this_thread::get_id(), vecEntries[0].oThread);
        });
}

// Both loggers append their names to the shared vecOrder. Each locks just its own mutex, which is
// enough here because without a queue the calls all come from this thread.
TEST(LoggingServiceTest, ForwardsToLoggersInRegistrationOrder)
{
    run_in_own_process(
        []
        {
            std::vector<std::string> vecOrder;
            cCaptureLogger oFirst("first", &vecOrder);
            cCaptureLogger oSecond("second", &vecOrder);
            const object_ptr<cLogging> pService = make_service(oFirst);
            EXPECT_TRUE(pService->RegisterLogger(oSecond).IsOk());
            // A second registration of the same logger is accepted and not merged: an entry then
            // reaches oFirst twice, at both of its places in the order.
            EXPECT_TRUE(pService->RegisterLogger(oFirst).IsOk());

            pService->AddEntry(make_entry(20, "one", nullptr));
            EXPECT_EQ((std::vector<std::string>{"first", "second", "first"}), vecOrder);

            vecOrder.clear();
            // One call for each of the two registrations. Afterwards no place of oFirst is left,
            // and oSecond alone receives the entry.
            EXPECT_TRUE(pService->UnregisterLogger(oFirst).IsOk());
            EXPECT_TRUE(pService->UnregisterLogger(oFirst).IsOk());
            pService->AddEntry(make_entry(20, "two", nullptr));
            EXPECT_EQ(std::vector<std::string>{"second"}, vecOrder);
            // A null source stays null without a queue.
            const std::vector<vexo_test::tCaptured> vecEntries = oSecond.Entries();
            ASSERT_EQ(2u, vecEntries.size());
            EXPECT_EQ("<null>", vecEntries[1].strSource);
        });
}

TEST(LoggingServiceTest, QueueForwardsOnItsOwnThread)
{
    run_in_own_process(
        []
        {
            cCaptureLogger oLogger;
            const object_ptr<cLogging> pService = make_service(oLogger, 1000);
            pService->AddEntry(make_entry(30, "first", "x/a.cpp(1)"));
            pService->AddEntry(make_entry(40, nullptr, nullptr));
            pService->AddEntry(make_entry(10, "third", "b.cpp(3)"));
            // The entries arrive later and on another thread; reading them without this wait would
            // race with the delivery.
            oLogger.WaitFor(3);

            const std::vector<vexo_test::tCaptured> vecEntries = oLogger.Entries();
            ASSERT_EQ(3u, vecEntries.size());
            // cCaptureLogger would record a null message as <null>, so the empty text shows that
            // the queue turned null into an empty string.
            EXPECT_EQ((std::vector<std::string>{"first", "", "third"}), oLogger.Messages());
            EXPECT_EQ("x/a.cpp(1)", vecEntries[0].strSource);
            // The queued copy of a null source is an empty text.
            EXPECT_EQ("", vecEntries[1].strSource);
            EXPECT_EQ(40, vecEntries[1].nLevel);
            for (const vexo_test::tCaptured& sEntry : vecEntries)
            {
                EXPECT_NE(std::this_thread::get_id(), sEntry.oThread);
            }
        });
}

TEST(LoggingServiceTest, QueuedEntriesAreWrittenAtShutdown)
{
    run_in_own_process(
        []
        {
            cCaptureLogger oLogger;
            std::vector<std::string> vecExpected;
            {
                // The thread's next round would come after an hour.
                const object_ptr<cLogging> pService = make_service(oLogger, 3600000000LL);
                // The thread's first round may run before or after this entry:
                // either way it must arrive, in order with the rest.
                pService->AddEntry(make_entry(30, "first round", nullptr));
                vecExpected.push_back("first round");
                for (int nEntry = 0; nEntry < 100; ++nEntry)
                {
                    // The expected text is stored first and then logged through its own pointer. A
                    // later push_back may move the strings, so the service has to keep a copy of
                    // each queued text.
                    vecExpected.push_back("queued " + std::to_string(nEntry));
                    pService->AddEntry(make_entry(30, vecExpected.back().c_str(), "q.cpp(1)"));
                }
            }
            // The block has ended the service, and its destruction delivers what is still queued.
            // All 101 messages must be there, in the order they were added.
            EXPECT_EQ(vecExpected, oLogger.Messages());
        });
}

TEST(LoggingServiceTest, OtherHooksAndObjectsAreIgnored)
{
    run_in_own_process(
        []
        {
            cCaptureLogger oLogger;
            const object_ptr<cLogging> pService = make_service(oLogger);
            vexo::dava::ant::IRuntimeHook::tHookInfo sInfo{8, 1, 0, nullptr, 0};
            // Hook 8 with an object that is no plug-in information.
            const object_ptr<vexo::dava::ant::IObject> pNotInfo(pService);
            // The service itself is passed as the object: it is an IObject but no plug-in
            // information, and the call still has to report success.
            EXPECT_TRUE(pService->RuntimeHook(sInfo, pNotInfo).IsOk());
            EXPECT_TRUE(pService->RuntimeHook(sInfo, object_ptr<vexo::dava::ant::IObject>()).IsOk());
            for (tInt32 idHook : {0, 4, 9, 10, 21})
            {
                sInfo.idHook = idHook;
                EXPECT_TRUE(pService->RuntimeHook(sInfo, pNotInfo).IsOk());
            }
        });
}

TEST(LoggingServiceTest, PluginsLogIntoTheServiceAndNeverIntoAGoneOne)
{
    run_in_own_process(
        []
        {
            cCaptureLogger oFormer;
            vexo_util::log::set_logger([&oFormer](const vexo_util::log::tLogEntry& sEntry)
                                       { oFormer.AddEntry(sEntry); });
            vexo::base::ant::cVEXORuntime oRuntime;
            cCaptureLogger oLogger;
            object_ptr<cLogging> pService = make_service(oLogger, 0, &oRuntime);

            object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
            ASSERT_TRUE(
                oRuntime.RegisterPlugin(VEXO_DAVA_TEST_PLUGIN_GOOD, 1, pInfo, 0).IsOk());
            object_ptr<vexo_test::ITestPluginProbe> pProbe;
            ASSERT_TRUE(
                oRuntime.CreateInstance("test_probe.test.vexo.cid", pProbe, nullptr).IsOk());
            pProbe->Log(20, "from the plug-in");

            std::vector<vexo_test::tCaptured> vecFromPlugin;
            // Other entries may arrive while the plug-in is registered, so those with the probe's
            // text are picked out first. Exactly one match also rules out a double delivery.
            for (const vexo_test::tCaptured& sEntry : oLogger.Entries())
            {
                if (sEntry.strMessage == "from the plug-in")
                {
                    vecFromPlugin.push_back(sEntry);
                }
            }
            ASSERT_EQ(1u, vecFromPlugin.size());
            EXPECT_EQ(20, vecFromPlugin[0].nLevel);
            EXPECT_EQ("test_plugin_good.cpp(35)", vecFromPlugin[0].strSource);

            // The plug-in outlives the service: its entries go to the hook that
            // the service put back.
            pService = object_ptr<cLogging>();
            pProbe->Log(30, "after the service");
            const std::vector<std::string> vecFormer = oFormer.Messages();
            // Searches instead of comparing the whole list, since the former hook may also have
            // received other entries.
            EXPECT_NE(vecFormer.end(),
                      std::find(vecFormer.begin(), vecFormer.end(), "after the service"));

            // The probe's code lies in the plug-in, so the object has to be released before the
            // plug-in is unregistered.
            pProbe = object_ptr<vexo_test::ITestPluginProbe>();
            EXPECT_TRUE(oRuntime.UnregisterPlugin(pInfo, 0).IsOk());
        });
}

} // namespace
