// Error handler and error checker: the exact log lines of each action, the
// run-level requests they make of the runtime, and where handlers come from.
#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using vexo::base::elasto::cErrorHandler;
using vexo::base::elasto::create_error_handler;
using vexo::base::elasto::handle_error;
using vexo::base::elasto::IErrorHandling;
using vexo::base::flash::cErrorChecker;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_enum;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IRuntime;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

namespace
{

typedef IErrorHandling::tAction tAction;
typedef IErrorHandling::IErrorHandler IErrorHandler;

// The numbers are part of the binary interface: a plug-in built with other values would ask for a
// different action. A changed order or width stops the build here, and new actions have to take
// new numbers.
static_assert(std::is_same<std::underlying_type_t<tAction>, tUInt32>::value, "unsigned 32-bit");
static_assert(static_cast<tUInt32>(tAction::Ignore) == 0 &&
                  static_cast<tUInt32>(tAction::Log) == 1 &&
                  static_cast<tUInt32>(tAction::Stop) == 2 &&
                  static_cast<tUInt32>(tAction::Shutdown) == 3 &&
                  static_cast<tUInt32>(tAction::Abort) == 4,
              "actions cross plug-in borders");

// A copy of a log entry with strings of its own, so it can be compared after the logging call has
// returned.
struct tEntry
{
    tUInt8 nLevel;
    std::string strText;
    std::string strSource;
};

// The source is left out, since it contains a line number that changes with each edit of the
// handler. Expected entries therefore leave it empty, and a separate check looks at its form.
bool operator==(const tEntry& sLHS, const tEntry& sRHS)
{
    return sLHS.nLevel == sRHS.nLevel && sLHS.strText == sRHS.strText;
}

// Lets gtest print entries when a comparison fails. The cast to int keeps the 8-bit level from
// being written as a character.
std::ostream& operator<<(std::ostream& oStream, const tEntry& sEntry)
{
    return oStream << int(sEntry.nLevel) << " \"" << sEntry.strText << "\"";
}

/// Records the run-level requests; every other operation is refused.
class cFakeRuntime : public vexo::dava::catwo::object<IRuntime>
{
public:
    struct tRequest
    {
        tInt8 nLevel;
        tBool bSynchronous;
    };

    tResult SetRunLevel(tInt8 i_nRunLevel, tBool i_bSynchronous) override
    {
        // The request is recorded even when the answer is a refusal, and m_nRunLevel does not
        // follow it. A test that needs another level has to set it itself.
        m_oRequests.push_back({i_nRunLevel, i_bSynchronous});
        return m_oSetRunLevelResult;
    }
    tInt8 GetRunLevel() const override { return m_nRunLevel; }
    tResult RegisterClassFactory(const iobject_ptr<const vexo::dava::ant::IClassFactory>&,
                                 tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult
    UnregisterClassFactory(const iobject_ptr<const vexo::dava::ant::IClassFactory>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetClasses(iobject_enum<const vexo::dava::ant::IClassInfo>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetClassFactories(iobject_enum<const vexo::dava::ant::IClassFactory>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult RegisterObject(const iobject_ptr<IObject>&, const tChar*, tInt8, tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterObject(const iobject_ptr<IObject>&, const tChar*) override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetObjects(iobject_enum<IObject>&) const override { return ERR_NOT_IMPL; }
    tResult RegisterPlugin(const tChar*, tInt8, iobject_ptr<vexo::dava::ant::IPluginInfo>&,
                           tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterPlugin(const iobject_ptr<vexo::dava::ant::IPluginInfo>&, tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult UnregisterAllPlugins(tInt8, tUInt32) override { return ERR_NOT_IMPL; }
    tResult GetPlugins(iobject_enum<const vexo::dava::ant::IPluginInfo>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult RegisterHook(vexo::dava::ant::IRuntimeHook&) override { return ERR_NOT_IMPL; }
    tResult UnregisterHook(vexo::dava::ant::IRuntimeHook&) override { return ERR_NOT_IMPL; }
    tResult GetObject(iobject_ptr<IObject>&, const tChar*) const override { return ERR_NOT_IMPL; }

    /// The one registered object, if any.
    tResult GetObject(iobject_ptr<IObject>& o_pObject) const override
    {
        // Counted before the answer is chosen, so failed searches count as well. The counter is
        // mutable because the method is const.
        ++m_nGetObjectCalls;
        if (!m_pObject)
        {
            return tResult(ERR_NOT_FOUND, "No object with the requested interface found:", 1,
                           "fake", "GetObject");
        }
        // Hands out the object without looking at its interface; the caller has to find out
        // whether it fits.
        return o_pObject.Reset(m_pObject);
    }

    tResult CreateInstance(const tChar*, iobject_ptr<IObject>&, const tChar*) const override
    {
        return ERR_NOT_IMPL;
    }

    tInt8 m_nRunLevel = 0;
    // Keeps its default value, a success, unless a test puts a refusal here.
    tResult m_oSetRunLevelResult;
    std::vector<tRequest> m_oRequests;
    // Null stands for a runtime in which no service is registered.
    object_ptr<IObject> m_pObject;
    mutable int m_nGetObjectCalls = 0;
};

/// A handler that keeps what it was given.
class cRecordingHandler : public vexo::dava::catwo::object<IErrorHandler>
{
public:
    // Keeps successes as well as errors, so tests can see what was passed on unfiltered.
    tVoid Handle(tResult oResult) override { m_oResults.push_back(oResult); }

    std::vector<tResult> m_oResults;
};

/// An error handling service with a chosen answer.
class cFakeErrorHandling : public vexo::dava::catwo::object<IErrorHandling>
{
public:
    // The arguments are stored before anything is answered, so they can be checked for failing
    // calls too. Handing out a handler and the returned result are set independently, which allows
    // a failure that still fills in the pointer.
    tResult CreateErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                               tAction eAction, iobject_ptr<IErrorHandler>& pHandler) override
    {
        m_strSource = strErrorSource;
        m_strCategory = strErrorCategory;
        m_eAction = eAction;
        if (m_bHandOut)
        {
            pHandler.Reset(object_ptr<IErrorHandler>(m_pHandler));
        }
        return m_oResult;
    }

    // Held by the service as well, so its results can be read after the caller has let go of the
    // handler.
    object_ptr<cRecordingHandler> m_pHandler = make_object_ptr<cRecordingHandler>();
    tBool m_bHandOut = true;
    tResult m_oResult;
    std::string m_strSource;
    std::string m_strCategory;
    tAction m_eAction = tAction::Ignore;
};

// Replaces two things that the whole process shares, the logger and the _runtime pointer. While a
// test runs, its log lines go to m_oEntries, and there is no runtime until the test sets one.
class ErrorHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old logger must be put back at the end, because the new one captures this and would
        // otherwise write into a fixture that no longer exists.
        m_oOldLogger = vexo_util::log::get_logger();
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                // The logger may be given null texts, and a std::string must not be built from
                // null, so they are stored as empty.
                m_oEntries.push_back({sEntry.nLogLevel, sEntry.strMessage ? sEntry.strMessage : "",
                                      sEntry.strSource ? sEntry.strSource : ""});
            });
        _runtime = nullptr;
    }

    void TearDown() override
    {
        // Cleared before the members go, since _runtime may point to m_oRuntime, which ends with
        // the fixture.
        _runtime = nullptr;
        vexo_util::log::set_logger(m_oOldLogger);
    }

    vexo_util::log::logger m_oOldLogger;
    std::vector<tEntry> m_oEntries;
    cFakeRuntime m_oRuntime;
};

// Message() spells out this text and the category, so a change here needs the same change there.
const tChar* const s_strSource = "graph.filter1.runner";
const tChar* const s_strCategory = "runner_pipe_error";

// Builds the same error on each call, so the expected text can be made apart from the result that
// is handled.
tResult Failure()
{
    return tResult(ERR_NOT_FOUND, "no pin 'in'", 42, "filter.cpp", "Connect");
}

// Uses the library's own formatting. The tests thereby fix what the handler puts around a result,
// but not how a result itself is written.
std::string ResultText(const tResult& oResult)
{
    return vexo_util::to_string(oResult).GetPtr();
}

// The line that the Log action writes. The other actions put their own words in front of it, and
// the comparison is letter by letter.
std::string Message()
{
    return std::string(
               "error occured in 'graph.filter1.runner' (category: 'runner_pipe_error'): ") +
           ResultText(Failure());
}

TEST_F(ErrorHandlerTest, Identifiers)
{
    EXPECT_STREQ(get_iid<IErrorHandling>(), "error_handling.elasto.services.vexo.iid");
    EXPECT_STREQ(get_iid<IErrorHandler>(), "error_handler.error_handling.elasto.services.vexo.iid");

    // Created with plain new and owned by no pointer object, so the test has to end it by calling
    // Destroy() at the bottom.
    cErrorHandler* pHandler = new cErrorHandler("a", "b", tAction::Log);
    // The queries go through the base interface, as they would for a caller that knows nothing of
    // the class.
    IObject* pObject = static_cast<IErrorHandler*>(pHandler);
    tVoid* pFound = nullptr;
    EXPECT_EQ(pObject->GetInterface(get_iid<IErrorHandler>(), pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, static_cast<IErrorHandler*>(pHandler));
    EXPECT_EQ(pObject->GetInterface(get_iid<IObject>(), pFound), ERR_NOERROR);
    // pFound still holds the address from the query before, so the null checked next shows that a
    // refused query clears it.
    EXPECT_EQ(pObject->GetInterface(get_iid<IErrorHandling>(), pFound), ERR_NO_INTERFACE);
    EXPECT_EQ(pFound, nullptr);
    pObject->Destroy();
}

// What each action writes and requests, line by line.
TEST_F(ErrorHandlerTest, ActionsWriteTheirLinesAndRequests)
{
    // What the runtime answers in the refused cases. The handler cannot return it to anyone, so it
    // has to appear as a second log line.
    const tResult oRefusal(ERR_INVALID_STATE, "synchronous change during a change", 9, "rt.cpp",
                           "SetRunLevel");
    // One row gives the surroundings of a call, then the log lines and the run levels that must
    // come of it, both in their order.
    struct tCase
    {
        const char* strName;
        tAction eAction;
        tBool bRuntime;
        tInt8 nRunLevel;
        tBool bRefuse;
        std::vector<tEntry> oEntries;
        std::vector<tInt8> oRequests;
    };
    const std::string strStop = "Stopping session, " + Message();
    const std::string strShutdown = "Shutting down, " + Message();
    // Stop asks for level 4 only when the level is 5; at 4 and below the session is already
    // stopped and only the line is written. Shutdown asks for 0 from both levels tried. Log writes
    // with level 20, the others that write with level 10. The value 7 is no action: it is reported
    // with its number and requests nothing.
    const tCase aCases[] = {
        {"ignore", tAction::Ignore, false, 0, false, {}, {}},
        {"ignore while running", tAction::Ignore, true, 5, false, {}, {}},
        {"log", tAction::Log, false, 0, false, {{20, Message(), ""}}, {}},
        {"log while running", tAction::Log, true, 5, false, {{20, Message(), ""}}, {}},
        {"stop without runtime",
         tAction::Stop,
         false,
         0,
         false,
         {{10, strStop, ""}, {10, "No runtime available.", ""}},
         {}},
        {"stop at shutdown", tAction::Stop, true, 0, false, {{10, strStop, ""}}, {}},
        {"stop at system", tAction::Stop, true, 1, false, {{10, strStop, ""}}, {}},
        {"stop at session", tAction::Stop, true, 2, false, {{10, strStop, ""}}, {}},
        {"stop at streaming graph", tAction::Stop, true, 3, false, {{10, strStop, ""}}, {}},
        {"stop at filter graph", tAction::Stop, true, 4, false, {{10, strStop, ""}}, {}},
        {"stop while running", tAction::Stop, true, 5, false, {{10, strStop, ""}}, {4}},
        {"stop refused",
         tAction::Stop,
         true,
         5,
         true,
         {{10, strStop, ""}, {10, ResultText(oRefusal), ""}},
         {4}},
        {"shutdown without runtime",
         tAction::Shutdown,
         false,
         0,
         false,
         {{10, strShutdown, ""}, {10, "No runtime available.", ""}},
         {}},
        {"shutdown at session", tAction::Shutdown, true, 2, false, {{10, strShutdown, ""}}, {0}},
        {"shutdown while running", tAction::Shutdown, true, 5, false, {{10, strShutdown, ""}}, {0}},
        {"shutdown refused",
         tAction::Shutdown,
         true,
         5,
         true,
         {{10, strShutdown, ""}, {10, ResultText(oRefusal), ""}},
         {0}},
        {"unknown action",
         static_cast<tAction>(7),
         true,
         5,
         false,
         {{10, "Unsupported error handling action 7: " + Message(), ""}},
         {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The entries belong to the fixture and would pile up over the cases, while the runtime is
        // new in each round.
        m_oEntries.clear();
        cFakeRuntime oRuntime;
        oRuntime.m_nRunLevel = sCase.nRunLevel;
        if (sCase.bRefuse)
        {
            oRuntime.m_oSetRunLevelResult = oRefusal;
        }
        // The handler looks at this pointer when it handles an error, so it has to be set before
        // Handle.
        _runtime = sCase.bRuntime ? &oRuntime : nullptr;

        object_ptr<cErrorHandler> pHandler =
            make_object_ptr<cErrorHandler>(s_strSource, s_strCategory, sCase.eAction);
        pHandler->Handle(Failure());
        // Cleared at once, because oRuntime ends with this round and the next one must not find
        // its address.
        _runtime = nullptr;

        // Compares number, order, level and text of the lines; a missing or an additional line
        // fails as well.
        EXPECT_EQ(m_oEntries, sCase.oEntries);
        std::vector<tInt8> oLevels;
        for (const cFakeRuntime::tRequest& sRequest : oRuntime.m_oRequests)
        {
            oLevels.push_back(sRequest.nLevel);
            // The change is only requested and not waited for, so the thread that reports an error
            // is not held up by it.
            EXPECT_FALSE(sRequest.bSynchronous);
        }
        EXPECT_EQ(oLevels, sCase.oRequests);
        // Checks the part that the comparison of entries leaves out.
        for (const tEntry& sEntry : m_oEntries)
        {
            // The writing code position: file name, then the line in parentheses.
            EXPECT_NE(sEntry.strSource.find("error_handler.cpp("), std::string::npos);
            EXPECT_EQ(sEntry.strSource.back(), ')');
        }
    }
}

// The handler keeps no note of an earlier request. The fake runtime stays at level 5 whatever is
// asked, so three errors make three requests for level 4 and three lines.
TEST_F(ErrorHandlerTest, EveryErrorRequestsTheChangeAgain)
{
    m_oRuntime.m_nRunLevel = 5;
    _runtime = &m_oRuntime;
    cErrorHandler oHandler(s_strSource, s_strCategory, tAction::Stop);
    for (int n = 0; n < 3; ++n)
    {
        oHandler.Handle(Failure());
    }
    ASSERT_EQ(m_oRuntime.m_oRequests.size(), 3u);
    for (const cFakeRuntime::tRequest& sRequest : m_oRuntime.m_oRequests)
    {
        EXPECT_EQ(sRequest.nLevel, 4);
    }
    EXPECT_EQ(m_oEntries.size(), 3u);
}

// Source, category and description contain printf placeholders. If one of them were used as a
// format string, "%s" would read an argument that was never passed and "%n" would even write to
// memory.
TEST_F(ErrorHandlerTest, TextsAreWrittenAsTheyAre)
{
    // A success is reported like an error.
    cErrorHandler oHandler("a%sb%d", "%s%n", tAction::Log);
    oHandler.Handle(ERR_NOERROR);
    const tResult oPercent(ERR_FAILED, "100%s done %d%%", 1, "f%s.cpp", "F%d");
    oHandler.Handle(oPercent);
    // The new action applies from the next error on, with the same source and category. No runtime
    // is set in this test, so Stop adds its second line.
    oHandler.SetAction(tAction::Stop);
    oHandler.Handle(oPercent);

    const std::string strPrefix = "error occured in 'a%sb%d' (category: '%s%n'): ";
    const std::vector<tEntry> oExpected = {
        {20, strPrefix + ResultText(ERR_NOERROR), ""},
        {20, strPrefix + ResultText(oPercent), ""},
        {10, "Stopping session, " + strPrefix + ResultText(oPercent), ""},
        {10, "No runtime available.", ""},
    };
    EXPECT_EQ(m_oEntries, oExpected);
    // The expected lines are made with ResultText as well, so a change made by that formatting
    // would go unnoticed above. This looks for the raw description in its output.
    EXPECT_NE(ResultText(oPercent).find("100%s done %d%%"), std::string::npos);
}

TEST_F(ErrorHandlerTest, SourceCategoryAndAction)
{
    // A writable array, so that the text can be changed behind the handler's back. Both names have
    // nine characters and fit the same array.
    char aSource[] = "graph.one";
    cErrorHandler oHandler(aSource, s_strCategory, tAction::Ignore);
    // Copied at construction.
    std::strcpy(aSource, "graph.two");
    EXPECT_STREQ(oHandler.GetErrorSource(), "graph.one");
    EXPECT_STREQ(oHandler.GetErrorCategory(), "runner_pipe_error");
    EXPECT_EQ(oHandler.GetAction(), tAction::Ignore);

    oHandler.Handle(Failure());
    // Ignore writes nothing at all, and the same handler starts to write once its action is
    // changed.
    EXPECT_TRUE(m_oEntries.empty());
    oHandler.SetAction(tAction::Log);
    EXPECT_EQ(oHandler.GetAction(), tAction::Log);
    oHandler.Handle(Failure());
    EXPECT_EQ(m_oEntries.size(), 1u);

    // Null texts are not allowed; they read as empty rather than crash.
    cErrorHandler oNull(nullptr, nullptr, tAction::Log);
    // The texts are replaced when the handler is built, so the getter and the log line, with its
    // empty quotes, agree.
    EXPECT_STREQ(oNull.GetErrorSource(), "");
    oNull.Handle(Failure());
    ASSERT_EQ(m_oEntries.size(), 2u);
    EXPECT_EQ(m_oEntries[1].strText,
              "error occured in '' (category: ''): " + ResultText(Failure()));
}

TEST_F(ErrorHandlerTest, AbortEndsTheProcessAfterItsLine)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The statement runs in a child process whose m_oEntries the test cannot see, so a logger that
    // prints to stderr is set there; gtest matches the pattern against that output. Brackets and
    // parentheses are escaped because the pattern is a regular expression. If Handle came back,
    // the child would not die and the test would fail.
    EXPECT_DEATH(
        {
            vexo_util::log::set_logger(
                [](const vexo_util::log::tLogEntry& sEntry)
                { std::fprintf(stderr, "[%d] %s\n", sEntry.nLogLevel, sEntry.strMessage); });
            cErrorHandler oHandler(s_strSource, s_strCategory, tAction::Abort);
            oHandler.Handle(Failure());
            std::fprintf(stderr, "returned\n");
        },
        "\\[10\\] Aborting, error occured in 'graph.filter1.runner' \\(category: "
        "'runner_pipe_error'\\): ");
}

// The service of the runtime is preferred, and a cErrorHandler made on the spot takes its place
// whenever the service gives no usable answer. The caller gets a handler in each of the cases.
TEST_F(ErrorHandlerTest, WhereHandlersComeFrom)
{
    struct tCase
    {
        const char* strName;
        tBool bRuntime;
        tBool bService;
        tBool bHandOut;
        tBool bFail;
        tBool bFromService;
    };
    // In "service fails" a handler is filled in and an error returned with it, and that handler
    // must not be used. In "service succeeds without handler" the result is good but the pointer
    // is empty, so checking the result alone would not be enough.
    const tCase aCases[] = {
        {"no runtime", false, false, false, false, false},
        {"runtime without service", true, false, false, false, false},
        {"service", true, true, true, false, true},
        {"service fails", true, true, true, true, false},
        {"service succeeds without handler", true, true, false, false, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cFakeRuntime oRuntime;
        object_ptr<cFakeErrorHandling> pService = make_object_ptr<cFakeErrorHandling>();
        pService->m_bHandOut = sCase.bHandOut;
        if (sCase.bFail)
        {
            pService->m_oResult = ERR_NOT_SUPPORTED;
        }
        if (sCase.bService)
        {
            // Only now is the service visible to the search; in the other cases it exists but is
            // never found.
            oRuntime.m_pObject = pService;
        }
        _runtime = sCase.bRuntime ? &oRuntime : nullptr;

        object_ptr<IErrorHandler> pHandler =
            create_error_handler("stream.a", "stream_error", tAction::Shutdown);
        // Cleared before the checks, as a failed assertion leaves the test at once while oRuntime
        // is about to end.
        _runtime = nullptr;
        ASSERT_TRUE(pHandler.Get() != nullptr);
        // The runtime is searched once, without a second try after a failure.
        EXPECT_EQ(oRuntime.m_nGetObjectCalls, sCase.bRuntime ? 1 : 0);
        if (sCase.bService)
        {
            // Checked for the failing cases too: the service was asked with the caller's own
            // values before the replacement was made.
            EXPECT_EQ(pService->m_strSource, "stream.a");
            EXPECT_EQ(pService->m_strCategory, "stream_error");
            EXPECT_EQ(pService->m_eAction, tAction::Shutdown);
        }
        if (sCase.bFromService)
        {
            EXPECT_EQ(pHandler.Get(), static_cast<IErrorHandler*>(pService->m_pHandler.Get()));
        }
        else
        {
            // The cast succeeds only for the library's own class, which tells the replacement from
            // the recording handler. It has to carry the same source, category and action that the
            // service was asked for.
            const cErrorHandler* pLocal = dynamic_cast<const cErrorHandler*>(pHandler.Get());
            ASSERT_TRUE(pLocal != nullptr);
            EXPECT_STREQ(pLocal->GetErrorSource(), "stream.a");
            EXPECT_STREQ(pLocal->GetErrorCategory(), "stream_error");
            EXPECT_EQ(pLocal->GetAction(), tAction::Shutdown);
        }
    }
    // Falling back is no error and leaves no line in the log.
    EXPECT_TRUE(m_oEntries.empty());
}

// The first call finds no runtime and logs by itself; the later ones go to the service's handler.
// Nothing is filtered on the way, so a success arrives as well.
TEST_F(ErrorHandlerTest, HandleErrorPassesEveryResultOn)
{
    handle_error(s_strSource, s_strCategory, tAction::Log, Failure());
    ASSERT_EQ(m_oEntries, (std::vector<tEntry>{{20, Message(), ""}}));

    object_ptr<cFakeErrorHandling> pService = make_object_ptr<cFakeErrorHandling>();
    m_oRuntime.m_pObject = pService;
    _runtime = &m_oRuntime;
    // Ignore does not keep the result from the service. What becomes of it is up to the handler
    // that the service hands out.
    handle_error(s_strSource, s_strCategory, tAction::Ignore, Failure());
    handle_error(s_strSource, s_strCategory, tAction::Ignore, ERR_NOERROR);
    ASSERT_EQ(pService->m_pHandler->m_oResults.size(), 2u);
    EXPECT_EQ(pService->m_pHandler->m_oResults[0], ERR_NOT_FOUND);
    // The whole result is passed on with its description, not just the code.
    EXPECT_STREQ(pService->m_pHandler->m_oResults[0].GetDescription(), "no pin 'in'");
    EXPECT_EQ(pService->m_pHandler->m_oResults[1], ERR_NOERROR);
    // Still the one line from the first call, because the service's handler only records.
    EXPECT_EQ(m_oEntries.size(), 1u);
}

// The checker holds one handler and sends failures to it. Unlike handle_error it drops successes,
// and it looks for the handler when it is set up and not for each result.
TEST_F(ErrorHandlerTest, CheckerHandsOnFailuresOnly)
{
    cErrorChecker oChecker;
    // Without Create nothing happens.
    oChecker.Check(Failure());
    EXPECT_TRUE(m_oEntries.empty());

    // No runtime is set yet, so this gives a local handler whose lines can be read in m_oEntries.
    oChecker.Create(s_strSource, s_strCategory, tAction::Log);
    oChecker.Check(ERR_NOERROR);
    EXPECT_TRUE(m_oEntries.empty());
    oChecker.Check(Failure());
    EXPECT_EQ(m_oEntries, (std::vector<tEntry>{{20, Message(), ""}}));

    // A new name replaces the handler.
    oChecker.Create("graph.renamed", s_strCategory, tAction::Log);
    oChecker.Check(Failure());
    ASSERT_EQ(m_oEntries.size(), 2u);
    EXPECT_EQ(m_oEntries[1].strText, "error occured in 'graph.renamed' (category: "
                                     "'runner_pipe_error'): " +
                                         ResultText(Failure()));

    // Moving hands the handler over.
    cErrorChecker oMoved(s_strSource, s_strCategory, tAction::Ignore);
    // The target had a handler with Ignore. A third line after the move proves that it now uses
    // the one that logs, and that its old handler is gone.
    oMoved = std::move(oChecker);
    oMoved.Check(Failure());
    EXPECT_EQ(m_oEntries.size(), 3u);

    // The checker asks the service once, at Create, not per Check.
    object_ptr<cFakeErrorHandling> pService = make_object_ptr<cFakeErrorHandling>();
    m_oRuntime.m_pObject = pService;
    _runtime = &m_oRuntime;
    // The constructor with arguments does the work of Create, so the runtime must be in place
    // before this line.
    cErrorChecker oServiced(s_strSource, s_strCategory, tAction::Stop);
    oServiced.Check(Failure());
    oServiced.Check(Failure());
    // Two failures were checked but the runtime was asked once. A service registered later would
    // therefore not be noticed by a checker that already has its handler.
    EXPECT_EQ(m_oRuntime.m_nGetObjectCalls, 1);
    EXPECT_EQ(pService->m_pHandler->m_oResults.size(), 2u);
}

} // namespace
