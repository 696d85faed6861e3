// The test logger inside an installed runtime with the logging service:
// recording from other threads, the bounded and unbounded waits, the
// filters and searches, handing the messages over; and a runtime without
// the service or whose service refuses.
#include <vexosystemsdk/testing/test_logger.h>

#include <vexobase/logging_intf.h>
#include <vexobase/vexo_logging.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::system::testing::lucky::cTestLogger;

// Runs the test logger against a logging service registered in a runtime under the name "logging".
// Entries go in through add_entry, reach the logger by way of the service, and come out of
// GetCurrentMessages as a message list that can be filtered and searched by itself. The logger
// registers when constructed and unregisters when destroyed, so it has to be created after the
// service is in place and before the entries it should see. The later tests leave the fixture
// aside and use a bare runtime or a refusing service to reach the error paths of constructor and
// destructor.
class TestLoggerTest : public ::testing::Test
{
protected:
    TestLoggerTest()
        : m_pLogging(make_object_ptr<vexo::base::ant::cLogging>(0, 0, 0, 0, 0, 0, 0,
                                                                &m_oRuntime.Runtime()))
    {
        m_oRuntime.AddObject(m_pLogging, "logging");
    }

    // Declared before m_pLogging because the logging object is constructed with this runtime's
    // address. Members are destroyed in reverse order, so the fixture's reference to the service
    // is released while the runtime still exists.
    cInstalledRuntime m_oRuntime;
    vexo::dava::ant::object_ptr<vexo::base::ant::cLogging> m_pLogging;
};

TEST_F(TestLoggerTest, RecordsEntriesOfOtherThreadsWithLevelTextSourceAndTime)
{
    cTestLogger oLogger;
    // Joining before the next entry fixes the order: the worker's entry is index 0, the one
    // without text index 1.
    std::thread([] { vexo_util::log::add_entry(20, "from a worker", "worker.cpp(12)"); }).join();
    vexo_util::log::add_entry(30, nullptr, nullptr);
    const cTestLogger::tMessages oMessages = oLogger.GetCurrentMessages(false);
    ASSERT_EQ(oMessages.size(), 2u);
    EXPECT_EQ(oMessages[0].nLogLevel, 20);
    EXPECT_EQ(oMessages[0].strText, "from a worker");
    EXPECT_EQ(oMessages[0].strSource, "worker.cpp(12)");
    EXPECT_GT(oMessages[0].nTimeStamp, 0);
    // Without text or source: both empty.
    EXPECT_EQ(oMessages[1].strText, "");
    EXPECT_EQ(oMessages[1].strSource, "");
    // A copy leaves them; taking hands them over once.
    EXPECT_EQ(oLogger.GetCurrentMessages(false).size(), 2u);
    // Passing true still returns both messages but empties the logger, so the call after it finds
    // none.
    EXPECT_EQ(oLogger.GetCurrentMessages(true).size(), 2u);
    EXPECT_TRUE(oLogger.GetCurrentMessages(true).empty());
}

TEST_F(TestLoggerTest, WaitsForAMessageBoundedOrWithoutLimit)
{
    cTestLogger oLogger;
    // With nothing recorded, a zero limit only polls, and 1000 ns runs out; both report false.
    EXPECT_FALSE(oLogger.WaitForMessage(tNanoSeconds(0)));
    EXPECT_FALSE(oLogger.WaitForMessage(tNanoSeconds(1000)));

    // Without limit: returns once the worker has logged.
    std::thread oWorker([] { vexo_util::log::add_entry(10, "late", "worker.cpp(1)"); });
    // A negative limit waits for as long as it takes. The worker may log before or after the wait
    // begins, and either way the answer is true.
    EXPECT_TRUE(oLogger.WaitForMessage(tNanoSeconds(-1)));
    oWorker.join();
    // Recorded already: at once, whatever the limit, the largest too.
    EXPECT_TRUE(oLogger.WaitForMessage(tNanoSeconds(0)));
    // Adding this count to a positive clock reading would exceed the signed 64-bit range, so the
    // case guards against a deadline that wraps into the past.
    EXPECT_TRUE(oLogger.WaitForMessage(tNanoSeconds(std::numeric_limits<std::int64_t>::max())));
    oLogger.GetCurrentMessages(true);
    // The wait asks for messages still held, not for ones that ever arrived: after the list was
    // taken it is false again.
    EXPECT_FALSE(oLogger.WaitForMessage(tNanoSeconds(0)));
}

TEST_F(TestLoggerTest, FiltersAndSearchesKeepTheOrderOfArrival)
{
    cTestLogger oLogger;
    // The texts and sources overlap on purpose: "word" is one whole text and part of another, and
    // recorder.cpp occurs twice with an entry in between.
    vexo_util::log::add_entry(10, "open failed: file.dat", "recorder.cpp(10)");
    vexo_util::log::add_entry(20, "word", "player.cpp(20)");
    vexo_util::log::add_entry(30, "a word among others", "recorder.cpp(30)");
    vexo_util::log::add_entry(30, "done", "kernel.cpp(40)");
    const cTestLogger::tMessages oAll = oLogger.GetCurrentMessages(false);

    auto fnTexts = [](const cTestLogger::tMessages& oMessages) {
        std::vector<std::string> vecTexts;
        for (const auto& sMessage : oMessages)
        {
            vecTexts.push_back(sMessage.strText);
        }
        return vecTexts;
    };
    typedef std::vector<std::string> tTexts;
    // The argument's type selects the filter: tUInt8 goes by level, std::string by contained text,
    // std::regex by pattern.
    EXPECT_EQ(fnTexts(oAll.Filter(tUInt8(30))), (tTexts{"a word among others", "done"}));
    EXPECT_EQ(fnTexts(oAll.Filter(std::string("word"))), (tTexts{"word", "a word among others"}));
    // With false the pattern has to cover the whole text, so only "word" passes; with true a match
    // anywhere is enough, which adds "a word among others".
    EXPECT_EQ(fnTexts(oAll.Filter(std::regex("word"), false)), (tTexts{"word"}));
    EXPECT_EQ(fnTexts(oAll.Filter(std::regex("word"), true)), (tTexts{"word", "a word among others"}));
    EXPECT_EQ(fnTexts(oAll.FilterSource("recorder")),
              (tTexts{"open failed: file.dat", "a word among others"}));
    EXPECT_EQ(fnTexts(oAll.FilterSource(std::regex("kernel\\.cpp\\(\\d+\\)"), false)), (tTexts{"done"}));
    // "kernel" covers just the start of "kernel.cpp(40)", so a whole match fails where the full
    // pattern above succeeds.
    EXPECT_TRUE(fnTexts(oAll.FilterSource(std::regex("kernel"), false)).empty());
    // A filter returns another message list, so filters can be chained.
    EXPECT_EQ(fnTexts(oAll.Filter(tUInt8(10)).Filter(std::string("open"))),
              (tTexts{"open failed: file.dat"}));

    EXPECT_TRUE(oAll.ContainsMessage("failed"));
    EXPECT_FALSE(oAll.ContainsMessage("absent"));
    EXPECT_TRUE(oAll.ContainsMessage(std::regex("^open failed"), true));
    EXPECT_FALSE(oAll.ContainsMessage(std::regex("^open failed"), false));
    // Two texts contain "word"; the first to arrive wins, which is the level 20 entry and not the
    // level 30 one.
    EXPECT_EQ(oAll.FindMessage("word").nLogLevel, 20);
    EXPECT_EQ(oAll.FindMessage(std::regex("d.ne"), false).strSource, "kernel.cpp(40)");
}

TEST_F(TestLoggerTest, FindMessageWithoutMatchThrowsNotFound)
{
    cTestLogger oLogger;
    const cTestLogger::tMessages oNone = oLogger.GetCurrentMessages(false);
    struct tCase
    {
        const char* strWhat;
        std::function<void()> fnFind;
        std::string strDescription;
    };
    // The lambdas hold oNone by reference and discard the found message, since only the thrown
    // result matters.
    const tCase aCases[] = {
        {"a string", [&] { oNone.FindMessage("missing"); },
         "no message that contains the string 'missing' found."},
        {"a pattern", [&] { oNone.FindMessage(std::regex("x"), true); },
         "no message that matches the pattern found."},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // Caught by hand because the description is compared as well as the error code. The
        // failure line is reached only if the search returns normally.
        try
        {
            sCase.fnFind();
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const tResult& oResult)
        {
            EXPECT_EQ(oResult, ERR_NOT_FOUND);
            EXPECT_EQ(std::string(oResult.GetDescription()), sCase.strDescription);
        }
    }
}

TEST_F(TestLoggerTest, TheLoggerStopsRecordingWhenItGoes)
{
    {
        cTestLogger oLogger;
        vexo_util::log::add_entry(30, "while it lives", "test.cpp(1)");
        EXPECT_EQ(oLogger.GetCurrentMessages(false).size(), 1u);
    }
    // The service calls no logger that has gone.
    vexo_util::log::add_entry(30, "after it went", "test.cpp(2)");
    // A new logger starts empty: entries logged before it registered are not replayed to it.
    cTestLogger oNext;
    EXPECT_TRUE(oNext.GetCurrentMessages(false).empty());
}

/// A logging service that refuses what it is told to.
class cRefusingLogging : public vexo::dava::catwo::object<vexo::services::ant::ILogging>
{
public:
    cRefusingLogging(bool bRefuseRegister, bool bRefuseUnregister)
        : m_bRefuseRegister(bRefuseRegister), m_bRefuseUnregister(bRefuseUnregister)
    {
    }
    // The logger is not kept even when accepted, so this service never delivers an entry; it only
    // decides the results of the two calls.
    tResult RegisterLogger(vexo::dava::ant::ILogger&) override
    {
        return m_bRefuseRegister ? tResult(ERR_NOACCESS, "registration refused", __LINE__, __FILE__, __func__)
                                 : tResult(ERR_NOERROR);
    }
    tResult UnregisterLogger(vexo::dava::ant::ILogger&) override
    {
        return m_bRefuseUnregister ? tResult(ERR_NOACCESS, "unregistration refused", __LINE__, __FILE__, __func__)
                                   : tResult(ERR_NOERROR);
    }

private:
    bool m_bRefuseRegister;
    bool m_bRefuseUnregister;
};

TEST(TestLoggerFailureTest, WithoutServiceOrWithARefusalTheConstructorThrows)
{
    {
        // Nothing is registered as "logging" here, so the constructor has no service to turn to.
        cInstalledRuntime oRuntime;
        EXPECT_THROW(cTestLogger(), tResult);
    }
    {
        cInstalledRuntime oRuntime;
        oRuntime.AddObject(make_object_ptr<cRefusingLogging>(true, false), "logging");
        try
        {
            cTestLogger oLogger;
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const tResult& oResult)
        {
            // The service's own error code comes through the exception unchanged.
            EXPECT_EQ(oResult, ERR_NOACCESS);
        }
    }
}

TEST(TestLoggerFailureTest, ARefusedUnregistrationIsWrittenToStandardErrorAndDropped)
{
    cInstalledRuntime oRuntime;
    // Registration is accepted, so construction succeeds and the refusal first shows in the
    // destructor. The pointer is kept because the same object is named again when it is
    // unregistered below.
    auto pLogging = make_object_ptr<cRefusingLogging>(false, true);
    oRuntime.AddObject(pLogging, "logging");
    auto pLogger = std::make_unique<cTestLogger>();
    ::testing::internal::CaptureStderr();
    // Destroying the logger triggers the refused call. A destructor must not let an exception out,
    // so the error goes to standard error, with the service's description included.
    EXPECT_NO_THROW(pLogger.reset());
    const std::string strError = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(strError.find("could not be unregistered"), std::string::npos) << strError;
    EXPECT_NE(strError.find("unregistration refused"), std::string::npos) << strError;

    // Nor does a service that has gone.
    auto pOrphan = std::make_unique<cTestLogger>();
    // Only the runtime's entry is removed; pLogging keeps the object itself alive. pOrphan had
    // registered before that, so its destructor meets a changed runtime.
    EXPECT_EQ(oRuntime.Runtime().UnregisterObject(pLogging, "logging"), ERR_NOERROR);
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(pOrphan.reset());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not be unregistered"), std::string::npos);
}

} // namespace
