// A reader of the log stream that logs on every sample it gets, on the
// thread that writes the sample: nothing hangs, the console gets every line,
// the stream only the lines logged outside the source. Over the runtime's
// logging service, forwarding at once and from its own thread, and over a
// service that hands every entry back to every logger, where the source's
// own guard is all that ends the chain.
#include <vexologmessages/log_source.h>

#include "support/bounded_run.h"
#include "support/capture_logger.h"
#include "support/forwarding_logging.h"
#include "support/log_source_setup.h"
#include "support/log_stream_probe.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vexo_log_messages_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo_streaming_test::code;
namespace ant = vexo::streaming::ant;

/// The reader's line for a sample: logged while the sample is handed over.
void log_reading(const tLogSample& sSample)
{
    const std::string strLine = "read " + std::to_string(sSample.vecBytes.size()) + " bytes";
    vexo_util::log::add_entry(vexo_util::log::Info, strLine.c_str(), "reader");
}

TEST(LogSourceReentry, AReaderThatLogsOverTheRuntimesService)
{
    for (const tForwarding& sCase : g_aForwardings)
    {
        SCOPED_TRACE(sCase.strCase);
        cLogSourceSetUp<> oSetUp(sCase.nQueuePeriod, ant::ISampleStreamAccess::Push);
        oSetUp.Probe().SetOnSample(&log_reading);
        ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
        run_bounded(sCase.strCase,
                    [&]
                    {
                        vexo_util::log::add_entry(vexo_util::log::Info, "line 1", "test");
                        vexo_util::log::add_entry(vexo_util::log::Warning, "line 2", "test");
                        EXPECT_TRUE(oSetUp.Console().WaitFor("reader", 2));
                    });
        // Samples of each line: 17 + 7 + 5 bytes.
        EXPECT_EQ(oSetUp.Console().MessagesFrom({"test", "reader"}),
                  (tTexts{"line 1", "read 29 bytes", "line 2", "read 29 bytes"}));
        EXPECT_EQ(oSetUp.Probe().MessagesFrom("test"), (tTexts{"line 1", "line 2"}));
        EXPECT_EQ(oSetUp.Probe().SamplesFrom("reader").size(), 0u);
        ASSERT_EQ(code(oSetUp.SetState(s0)), 0);
    }
}

TEST(LogSourceReentry, AReaderThatLogsOverAServiceThatForwardsEverything)
{
    vexo::dava::ant::IRuntime* const pPrevious = _runtime;
    vexo::dava::ant::detail::runtime<5> oRuntime;
    _runtime = &oRuntime;
    auto pLogging = make_object_ptr<cForwardingLogging>();
    cCaptureLogger oConsole;
    pLogging->RegisterLogger(oConsole);
    oRuntime.RegisterObject(vexo_streaming_test::make_fake_reference_clock(), "clock", 0, 0);
    oRuntime.RegisterObject(pLogging, "logging", 0, 0);
    {
        auto pSource = make_object_ptr<vexo::log_messages::cLogSource>();
        cLogStreamProbe oProbe(*pSource, ant::ISampleStreamAccess::Push);
        oProbe.SetOnSample(&log_reading);
        auto& oService = static_cast<ant::IStreamingService&>(*pSource);
        EXPECT_EQ(code(oService.SetState(s3)), 0);
        run_bounded("forwarding everything",
                    [&]
                    {
                        vexo_util::log::add_entry(vexo_util::log::Info, "line 1", "test");
                        vexo_util::log::add_entry(vexo_util::log::Info, "line 2", "test");
                    });
        EXPECT_EQ(oConsole.MessagesFrom({"test", "reader"}),
                  (tTexts{"line 1", "read 29 bytes", "line 2", "read 29 bytes"}));
        EXPECT_EQ(oProbe.MessagesFrom("test"), (tTexts{"line 1", "line 2"}));
        EXPECT_EQ(oProbe.SamplesFrom("reader").size(), 0u);
        // Another thread is not inside the source: its lines are samples.
        std::thread oOther(
            [] { vexo_util::log::add_entry(vexo_util::log::Info, "other thread", "test"); });
        oOther.join();
        EXPECT_EQ(oProbe.MessagesFrom("test"), (tTexts{"line 1", "line 2", "other thread"}));
        EXPECT_EQ(code(oService.SetState(s0)), 0);
    }
    pLogging->UnregisterLogger(oConsole);
    _runtime = pPrevious;
}

} // namespace
} // namespace vexo_log_messages_test
