// The sender and receiver templates over transports of the tests: the
// transport's properties nested in the component, the names of the threads,
// the receive loop step by step over a scripted input stream (opening,
// time-outs, failures and their reports, stop and restart), a stop while a
// message is half read, and a start without a kernel.
#include "protocol_test_support.h"
#include "support/scripted_input_stream.h"

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/transport/ipc_sample_sink.h>
#include <vexoipcsdk/transport/ipc_sample_source.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace transport_templates_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_ipc_test::cScriptedInputStream;
typedef cScriptedInputStream::tCounts tCounts;
typedef vexo::streaming::ant::IStreamingService tService;

/// A transport sink with one property of its own; it notes how it is opened.
class cNotingSink : public vexo::ipc::ant::IIPCSink,
                    public vexo::base::ant::configuration<vexo::base::ant::IConfiguration>
{
public:
    // The default 7 differs from the 4711 that the property test sets, so a value that did not
    // reach the transport would show.
    cNotingSink() : m_nPort(7)
    {
        m_nPort.SetDescription("The port of the noting sink.");
        RegisterPropertyVariable("port", m_nPort);
    }
    tResult Open(vexo::ipc::ant::IClientRegistry& oRegistry, const tChar* strName) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The registry is not owned, and Close leaves the pointer as it is; the tests compare it
        // with nullptr and do not call through it.
        m_pRegistry = &oRegistry;
        // The name becomes a std::string here, so it must not be null.
        m_vecOpened.push_back(strName);
        return ERR_NOERROR;
    }
    tResult Close() override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        ++m_nCloses;
        return ERR_NOERROR;
    }
    tUInt32 Port() const { return m_nPort; }
    std::vector<std::string> Opened() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecOpened;
    }
    int Closes() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nCloses;
    }
    vexo::ipc::ant::IClientRegistry* Registry() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_pRegistry;
    }

private:
    vexo::base::hollow::property_variable<tUInt32> m_nPort;
    mutable std::mutex m_oMutex;
    vexo::ipc::ant::IClientRegistry* m_pRegistry = nullptr;
    std::vector<std::string> m_vecOpened;
    int m_nCloses = 0;
};

class cTestSender : public vexo::ipc::ant::ipc_sample_sink<cNotingSink>
{
};

class cTestReceiver : public vexo::ipc::ant::ipc_sample_source<cScriptedInputStream>
{
};

/// A component as the parent that names take.
const vexo::dava::ant::IObject* face_of(const tService& oService)
{
    // The upcast starts from tService, so the parent is the IObject of the component's service
    // side, whatever other interfaces the component has.
    return &oService;
}

/// The warning lines while it lives.
class cWarnings
{
public:
    cWarnings()
    {
        // The logger is global and captures this, so the object must stay where it is until its
        // destructor replaces the logger. A second cWarnings takes the lines over from the first,
        // and its end installs the default logger, not the first one's.
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                // Levels 11 to 20 are kept; 10 and 21 are not.
                if (sEntry.nLogLevel > 10 && sEntry.nLogLevel <= 20)
                {
                    // Lines may come from the receive thread while the test thread calls Lines.
                    std::lock_guard<std::mutex> oLock(m_oMutex);
                    // An entry without text still adds an empty line, so the number of lines
                    // remains the number of warnings.
                    m_vecLines.push_back(sEntry.strMessage != nullptr ? sEntry.strMessage : "");
                }
            });
    }
    ~cWarnings() { vexo_util::log::set_logger(vexo_util::log::default_logger); }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecLines;
};

/// The fake kernel in the fake runtime, and a receiver named "rx" in a
/// parent "graph".
class TransportTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kernel has to be in the runtime before a receiver starts, as the start creates its
        // thread there; WithoutAKernelTheStartFailsAndTheStopReturns has the other case.
        m_oRuntime.AddObject(m_pKernel, "kernel");
        m_pReceiver->SetName("rx");
        m_pParent->SetName("graph");
        m_pReceiver->SetParent(face_of(*m_pParent));
    }
    // Ends the receive thread even when a failed assertion left the test early, before the members
    // it uses are destroyed.
    void TearDown() override { m_pReceiver->SetState(tService::State_Shutdown); }

    cScriptedInputStream& Stream() { return m_pReceiver->GetInputStream(); }

    bool WaitFor(const std::function<bool(const tCounts&)>& fnDone)
    {
        return Stream().WaitFor(fnDone);
    }

    /// Starts the receiver and waits for its first Open.
    void Start()
    {
        // The stream's counts run on over a stop and restart, so a fixed nOpens == 1 would fit
        // just the first start. With 1 open counted before, the condition below waits for a second
        // one that is blocked in Open.
        const int nOpens = Stream().Counts().nOpens;
        ASSERT_EQ(m_pReceiver->SetState(tService::State_Running), ERR_NOERROR);
        ASSERT_TRUE(WaitFor([&](const tCounts& s) { return s.nOpens > nOpens && s.nWaiting == 1; }));
    }

    /// The receiver's stop, which must return.
    void Stop()
    {
        // The state change runs on a second thread, so that the test can report a stop that has
        // not returned within 60 s.
        auto oStopped = std::async(std::launch::async, [this]
                                   { return m_pReceiver->SetState(tService::State_Initialized); });
        ASSERT_EQ(oStopped.wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << "the stop hangs";
        EXPECT_EQ(oStopped.get(), ERR_NOERROR);
    }

    // Members are destroyed in reverse order, so the warnings, declared first, outlive the
    // receiver, and the logger still has its target while the receiver goes.
    cWarnings m_oWarnings;
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<vexo_systemsdk_test::cFakeKernel> m_pKernel =
        make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    object_ptr<cTestReceiver> m_pParent = make_object_ptr<cTestReceiver>();
    object_ptr<cTestReceiver> m_pReceiver = make_object_ptr<cTestReceiver>();
};

// A complete, valid message with an empty list, made by the library's own writer so that the tests
// need not know its layout.
std::vector<std::uint8_t> empty_welcome()
{
    return vexoipcsdk_test::message_of(
        [](vexo::dava::ant::IOutputStream& oStream)
        { return vexo::ipc::ant::detail::write_welcome_message(oStream, {}); });
}

/// A message of an id that no message has.
std::vector<std::uint8_t> unsupported_message()
{
    // The id is 4 bytes wide, and its value comes back in the expected text "Received unsupported
    // message: 99".
    return vexoipcsdk_test::cBytes().U32(99).Get();
}

TEST(TransportTemplateProperties, TheTransportsOwnPropertiesAreNestedUnderSinkOrSource)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pSender = make_object_ptr<cTestSender>();
    auto pReceiver = make_object_ptr<cTestReceiver>();
    // set on the component, read by the transport: the same objects
    ASSERT_EQ(vexo::base::catwo::set_property_by_path<tUInt32>(*pSender, "sink/port", 4711),
              ERR_NOERROR);
    EXPECT_EQ(pSender->GetTransport().Port(), 4711u);
    ASSERT_EQ(vexo::base::catwo::set_property_by_path<vexo_util::cString>(
                  *pReceiver, "source/address", vexo_util::cString("here")),
              ERR_NOERROR);
    EXPECT_EQ(pReceiver->GetInputStream().Address(), "here");
    // the core's own property beside them
    EXPECT_TRUE(vexo::base::catwo::get_property_by_path<tBool>(*pReceiver,
                                                              "synchronize_timestamps", false));
    // The last argument is what a missing property yields. The transport's port is 4711 by now, so
    // 99 shows that the sender has no "port" of its own; the false given for
    // "synchronize_timestamps" above works likewise, since true can then come from the property
    // alone.
    EXPECT_EQ(vexo::base::catwo::get_property_by_path<tUInt32>(*pSender, "port", 99), 99u)
        << "not at the top";
}

TEST(TransportTemplateSender, StreamingOpensTheTransportWithTheFullNameAndStopClosesIt)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pKernel = make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    oRuntime.AddObject(pKernel, "kernel");
    auto pParent = make_object_ptr<cTestSender>();
    pParent->SetName("graph");
    auto pSender = make_object_ptr<cTestSender>();
    pSender->SetName("tx");
    pSender->SetParent(face_of(*pParent));
    // The transport has several base classes, so its address is converted to the IIPCSink part
    // before the two pointers are compared.
    EXPECT_EQ(&pSender->GetSink(), static_cast<vexo::ipc::ant::IIPCSink*>(&pSender->GetTransport()));

    ASSERT_EQ(pSender->SetState(tService::State_Running), ERR_NOERROR);
    // The sender's transport gets the full name with the parent, unlike the receiver's stream,
    // which is opened as plain "rx".
    EXPECT_EQ(pSender->GetTransport().Opened(), std::vector<std::string>{"graph.tx"});
    EXPECT_NE(pSender->GetTransport().Registry(), nullptr);
    ASSERT_EQ(pSender->SetState(tService::State_Initialized), ERR_NOERROR);
    EXPECT_EQ(pSender->GetTransport().Closes(), 1);
    // The size is asserted first because the next line takes element 0.
    ASSERT_EQ(pKernel->ThreadCreations().size(), 1u);
    EXPECT_EQ(pKernel->ThreadCreations()[0].strName, "graph.tx.transmit_thread");
}

TEST_F(TransportTemplates, TheReceiveThreadIsNamedAfterEachReceiversFullName)
{
    auto pOther = make_object_ptr<cTestReceiver>();
    pOther->SetName("rx2");
    pOther->SetParent(face_of(*m_pParent));
    Start();
    ASSERT_EQ(pOther->SetState(tService::State_Running), ERR_NOERROR);
    // Once the second stream sees its Open, that receiver's thread runs, so both creations are on
    // record.
    ASSERT_TRUE(pOther->GetInputStream().WaitFor([](const tCounts& s) { return s.nOpens == 1; }));
    std::vector<std::string> vecNames;
    for (const auto& sCreation : m_pKernel->ThreadCreations())
    {
        vecNames.push_back(sCreation.strName);
    }
    // The order is that of the starts: Start had already waited for the first receiver's Open
    // before the second one was started.
    EXPECT_EQ(vecNames, (std::vector<std::string>{"graph.rx.receive_thread",
                                                  "graph.rx2.receive_thread"}));
    // Open gets the receiver's own name, without its parents
    EXPECT_EQ(Stream().Counts().vecOpenNames, std::vector<std::string>{"rx"});
    // TearDown shuts down m_pReceiver alone, so this receiver's thread is ended here.
    pOther->SetState(tService::State_Shutdown);
}

TEST_F(TransportTemplates, TheLoopOpensWaitsAndReadsOneMessageAtATime)
{
    Start();
    // time-outs of Open are no failures: Open again
    Stream().PushOpen(ERR_TIMEOUT);
    // The first Open took the time-out, so the second one is the call now waiting. Checking
    // nWaiting too makes sure that the loop has come to rest there before the next answer is
    // pushed.
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nOpens == 2 && s.nWaiting == 1; }));
    Stream().PushOpen(ERR_NOERROR);
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nWaits == 1 && s.nWaiting == 1; }));
    // a time-out of the wait: wait again, read nothing
    Stream().PushWait(ERR_TIMEOUT);
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nWaits == 2 && s.nWaiting == 1; }));
    EXPECT_EQ(Stream().Counts().nReads, 0);
    // data: one message read field by field, then the next wait
    Stream().PushBytes(empty_welcome());
    // The order of bytes and result does not matter here, as Read itself waits for its bytes.
    Stream().PushWait(ERR_NOERROR);
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nWaits == 3 && s.nWaiting == 1; }));
    const tCounts sCounts = Stream().Counts();
    // A lower limit, because the exact number of reads depends on how the reader splits the
    // message into fields.
    EXPECT_GE(sCounts.nReads, 2);
    EXPECT_EQ(sCounts.nOpens, 2);
    // Neither the time-outs nor a message read to its end close the stream.
    EXPECT_EQ(sCounts.nCloses, 0);
    EXPECT_TRUE(m_oWarnings.Lines().empty());
    Stop();
    // the interrupted pass closes, and the stop closes once more
    EXPECT_GE(Stream().Counts().nCloses, 1);
    EXPECT_EQ(Stream().Counts().nWaiting, 0);
    // The streamed text is evaluated only when the expectation fails, and then a first line
    // exists.
    EXPECT_TRUE(m_oWarnings.Lines().empty()) << m_oWarnings.Lines()[0];
}

TEST_F(TransportTemplates, AFailureIsReportedOnceTheStreamClosedAndOpenedAgain)
{
    const struct
    {
        const char* strCase;
        /// Brings the loop from waiting in Open to the failure.
        std::function<void(cScriptedInputStream&)> fnFail;
        // A piece of the failure's own text that the warning has to contain.
        const char* strCause;
    } aCases[] = {
        {"Open fails", [](cScriptedInputStream& o)
         { o.PushOpen(tResult(ERR_OPEN_FAILED, "no peer", __LINE__, __FILE__, "Open")); },
         "no peer"},
        {"WaitForData fails",
         [](cScriptedInputStream& o)
         {
             o.PushOpen(ERR_NOERROR);
             o.PushWait(tResult(ERR_DEVICE_IO, "peer gone", __LINE__, __FILE__, "WaitForData"));
         },
         "peer gone"},
        {"ReadMessage fails",
         [](cScriptedInputStream& o)
         {
             // A valid message comes first, so the failure hits a stream that has already
             // delivered one. The loop reads one message per successful wait, hence the two
             // results; the second is pushed last, so all bytes are queued before the failing pass
             // can close the stream and drop them.
             o.PushOpen(ERR_NOERROR);
             o.PushBytes(empty_welcome());
             o.PushWait(ERR_NOERROR);
             o.PushBytes(unsupported_message());
             o.PushWait(ERR_NOERROR);
         },
         "Received unsupported message: 99"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A collector per case starts with no lines and takes over from the fixture's, so the
        // expected number is 1 each time.
        cWarnings oWarnings;
        Start();
        // The cases share one stream whose counts keep growing, so the checks below compare with
        // this snapshot.
        const tCounts sBefore = Stream().Counts();
        sCase.fnFail(Stream());
        // When the next Open waits, the failing pass is over, so its close and its warning can be
        // checked without further waiting.
        ASSERT_TRUE(WaitFor([&](const tCounts& s)
                            { return s.nOpens == sBefore.nOpens + 1 && s.nWaiting == 1; }));
        EXPECT_EQ(Stream().Counts().nCloses, sBefore.nCloses + 1);
        const std::vector<std::string> vecLines = oWarnings.Lines();
        ASSERT_EQ(vecLines.size(), 1u);
        // rfind with position 0 can match at the very start only, which makes this a test of the
        // prefix.
        EXPECT_EQ(vecLines[0].rfind("error occured in 'graph.rx' (category: 'ipc_error'): ", 0), 0u)
            << vecLines[0];
        EXPECT_NE(vecLines[0].find(sCase.strCause), std::string::npos) << vecLines[0];
        EXPECT_NE(vecLines[0].find("Unable to read from input stream."), std::string::npos)
            << vecLines[0];
        Stop();
        // The stop makes the waiting Open fail with "interrupted", and that failure must not add a
        // second line.
        EXPECT_EQ(oWarnings.Lines().size(), 1u) << "a stop reports nothing";
    }
}

TEST_F(TransportTemplates, TheSameFailureIsReportedOncePerPeriodWithItsRepeats)
{
    // Atomic because the receive thread may read this clock while the test moves it. Time stands
    // still until the test sets it, so the periods do not depend on how fast the test runs.
    std::atomic<std::int64_t> nNow{0};
    m_pReceiver->ConfigureReportThrottle(std::chrono::seconds(5),
                                         [&] { return std::chrono::nanoseconds(nNow.load()); });
    Start();
    const tResult nRefused(ERR_OPEN_FAILED, "connection refused", __LINE__, __FILE__, "Open");
    // Start leaves nOpens at 1, and each refused Open leads to another: 2 after the first pass, 5
    // after the fourth. The clock shows 0 throughout, so the first failure is reported and the
    // other three are held back.
    for (int nPass = 1; nPass <= 4; ++nPass)
    {
        Stream().PushOpen(nRefused);
        ASSERT_TRUE(WaitFor([&](const tCounts& s) { return s.nOpens == nPass + 1 && s.nWaiting == 1; }));
    }
    ASSERT_EQ(m_oWarnings.Lines().size(), 1u);
    EXPECT_EQ(m_oWarnings.Lines()[0].find("repeated"), std::string::npos);

    // 5 s later the same failure again: reported with the three in between
    nNow = std::chrono::nanoseconds(std::chrono::seconds(5)).count();
    Stream().PushOpen(nRefused);
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nOpens == 6 && s.nWaiting == 1; }));
    // Of five refusals, the first and the fifth made a line; the fifth carries the 3 between them.
    ASSERT_EQ(m_oWarnings.Lines().size(), 2u);
    EXPECT_NE(m_oWarnings.Lines()[1].find("connection refused"), std::string::npos);
    EXPECT_NE(m_oWarnings.Lines()[1].find("(repeated 3 times since the last report)"),
              std::string::npos)
        << m_oWarnings.Lines()[1];

    // another failure is reported at once; the stop tells the untold repeat
    Stream().PushOpen(nRefused);
    // The refusal before this one falls into the period that began at 5 s, so it is counted but
    // not written. The two answers bring nOpens from 6 to 8, with one new line for the new cause.
    Stream().PushOpen(tResult(ERR_NOT_FOUND, "no such host", __LINE__, __FILE__, "Open"));
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nOpens == 8 && s.nWaiting == 1; }));
    ASSERT_EQ(m_oWarnings.Lines().size(), 3u);
    EXPECT_NE(m_oWarnings.Lines()[2].find("no such host"), std::string::npos);
    Stop();
    // The fourth line comes from the stop itself, which writes out the one refusal still held
    // back.
    ASSERT_EQ(m_oWarnings.Lines().size(), 4u);
    EXPECT_NE(m_oWarnings.Lines()[3].find("connection refused"), std::string::npos);
    EXPECT_NE(m_oWarnings.Lines()[3].find("(repeated 1 times since the last report)"),
              std::string::npos)
        << m_oWarnings.Lines()[3];
}

TEST_F(TransportTemplates, AStopWhileAMessageIsHalfReadReturnsAndReportsNothing)
{
    Start();
    Stream().PushOpen(ERR_NOERROR);
    // the sender stopped after two bytes of the message id
    Stream().PushBytes({1, 0});
    Stream().PushWait(ERR_NOERROR);
    // The reader asks for the 4 bytes of the id while 2 are queued, so its first Read blocks; this
    // is the state the stop has to end.
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nReads == 1 && s.nWaiting == 1; }));
    Stop();
    const tCounts sCounts = Stream().Counts();
    // The stop has to interrupt the stream, since nothing else would wake a Read whose bytes do
    // not come.
    EXPECT_EQ(sCounts.nInterrupts, 1);
    EXPECT_EQ(sCounts.nWaiting, 0);
    EXPECT_TRUE(m_oWarnings.Lines().empty()) << m_oWarnings.Lines()[0];

    // a restart opens anew and reads again
    Start();
    Stream().PushOpen(ERR_NOERROR);
    // The close during the stop dropped the two old bytes. Had they stayed, the reader would take
    // them as the start of this message's id.
    Stream().PushBytes(empty_welcome());
    Stream().PushWait(ERR_NOERROR);
    // The first run made one wait. The restart adds the one answered here and the one that follows
    // the message, which makes 3.
    ASSERT_TRUE(WaitFor([](const tCounts& s) { return s.nWaits == 3 && s.nWaiting == 1; }));
    EXPECT_EQ(Stream().Counts().vecOpenNames, (std::vector<std::string>{"rx", "rx"}));
    EXPECT_TRUE(m_oWarnings.Lines().empty()) << m_oWarnings.Lines()[0];
}

TEST(TransportTemplateReceiver, WithoutAKernelTheStartFailsAndTheStopReturns)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pReceiver = make_object_ptr<cTestReceiver>();
    pReceiver->SetName("rx");
    const tResult nStarted = pReceiver->SetState(tService::State_Running);
    // Just the code is compared, as the result also carries a description, which is checked on its
    // own below.
    EXPECT_EQ(nStarted.GetErrorCode().value, ERR_UNEXPECTED.error_code);
    EXPECT_NE(std::string(nStarted.GetDescription()).find("Unable to create read kernel thread"),
              std::string::npos)
        << nStarted.GetDescription();
    // Open is called from the receive thread, and without a kernel there is none, so the stream
    // stays untouched.
    EXPECT_EQ(pReceiver->GetInputStream().Counts().nOpens, 0);
    // A shutdown after the failed start has to succeed although there is no thread to end.
    EXPECT_EQ(pReceiver->SetState(tService::State_Shutdown), ERR_NOERROR);
}

} // namespace
} // namespace transport_templates_test
