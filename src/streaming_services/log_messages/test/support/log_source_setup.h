// The log source as a streaming graph holds it, in a runtime of its own
// (installed as the program's runtime while it lives) with a fake reference
// clock and the runtime's logging service, which writes nothing to the
// console; a capture logger registered first stands for the console, and a
// probe reads the source's pin:
//
//     cLogSourceSetUp<> oSetUp;
//     ASSERT_EQ(code(oSetUp.SetState(s3)), 0);
//     oSetUp.Log(30, "started", "test");
//     EXPECT_EQ(oSetUp.Probe().MessagesFrom("test"), (tTexts{"started"}));
//
// The runtime may be told to fail sample allocations (RUNTIME, see
// log_source_sample_failure_test.cpp) and may be stopped before the source.
#ifndef VEXOLOGMESSAGES_TEST_SUPPORT_LOG_SOURCE_SETUP_H
#define VEXOLOGMESSAGES_TEST_SUPPORT_LOG_SOURCE_SETUP_H

#include "support/capture_logger.h"
#include "support/fake_reference_clock.h"
#include "support/log_stream_probe.h"

#include <vexologmessages/log_source.h>

#include <vexostreaming3/streaming_source_intf.h>

#include <vexobase/vexo_logging.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/log.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo_log_messages_test
{

typedef std::vector<std::string> tTexts;
typedef vexo::streaming::ant::IStreamingService::tStreamingState tState;
constexpr tState s0 = vexo::streaming::ant::IStreamingService::State_Shutdown;
constexpr tState s2 = vexo::streaming::ant::IStreamingService::State_Initialized;
constexpr tState s3 = vexo::streaming::ant::IStreamingService::State_Running;

/// The two ways of the runtime's logging service: on the logging thread,
/// and from a thread of its own (the queue period in microseconds).
struct tForwarding
{
    const char* strCase;
    tInt64 nQueuePeriod;
};
constexpr tForwarding g_aForwardings[] = {{"forwarding at once", 0},
                                          {"forwarding from its thread", 1000}};

template <typename RUNTIME = vexo::dava::ant::detail::runtime<5>>
class cLogSourceSetUp
{
public:
    /// @p nQueuePeriod > 0: the logging service forwards from its own thread.
    explicit cLogSourceSetUp(tInt64 nQueuePeriod = 0,
                             vexo::streaming::ant::ISampleStreamAccess::tMode eMode =
                                 vexo::streaming::ant::ISampleStreamAccess::Push)
        : m_pRuntime(new RUNTIME()), m_pPrevious(_runtime)
    {
        _runtime = m_pRuntime.get();
        // No runtime for the service: it outlives a runtime stopped early.
        m_pLogging = vexo::dava::ant::make_object_ptr<vexo::base::ant::cLogging>(
            nQueuePeriod, 0, 0, 0, 0, 0, 0, nullptr);
        m_pLogging->RegisterLogger(m_oConsole);
        m_pRuntime->RegisterObject(m_pClock, "reference_clock", 0, 0);
        m_pRuntime->RegisterObject(m_pLogging, "logging", 0, 0);
        m_pSource = vexo::dava::ant::make_object_ptr<vexo::log_messages::cLogSource>();
        m_pSource->SetName("log_source");
        m_pProbe.reset(new cLogStreamProbe(*m_pSource, eMode));
    }

    ~cLogSourceSetUp()
    {
        m_pProbe.reset();
        m_pSource.Reset();
        StopRuntime();
        if (m_pLogging)
        {
            m_pLogging->UnregisterLogger(m_oConsole);
        }
    }

    cLogSourceSetUp(const cLogSourceSetUp&) = delete;
    cLogSourceSetUp& operator=(const cLogSourceSetUp&) = delete;

    RUNTIME& Runtime() { return *m_pRuntime; }
    vexo_streaming_test::cFakeReferenceClock& Clock() { return *m_pClock; }
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> ClockObject()
    {
        return vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>(m_pClock);
    }
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> LoggingObject()
    {
        return vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>(m_pLogging);
    }
    vexo::base::ant::cLogging& Logging() { return *m_pLogging; }
    cCaptureLogger& Console() { return m_oConsole; }
    cLogStreamProbe& Probe() { return *m_pProbe; }
    vexo::dava::ant::object_ptr<vexo::log_messages::cLogSource>& Source() { return m_pSource; }

    tResult SetState(tState eState) { return Service().SetState(eState); }
    tState GetState() { return Service().GetState(); }

    /// One entry through the logging service, as every log line arrives.
    void Log(tUInt8 nLevel, const char* strMessage, const char* strSource, tTimeStamp nTime = 0)
    {
        m_pLogging->AddEntry(vexo_util::log::tLogEntry{nTime, nLevel, strMessage, strSource});
    }

    /// Unregisters every object and destroys the runtime; no runtime then.
    void StopRuntime()
    {
        if (!m_pRuntime)
        {
            return;
        }
        m_pRuntime.reset();
        _runtime = m_pPrevious;
    }

private:
    vexo::streaming::ant::IStreamingService& Service()
    {
        return static_cast<vexo::streaming::ant::IStreamingService&>(*m_pSource);
    }

    std::unique_ptr<RUNTIME> m_pRuntime;
    vexo::dava::ant::IRuntime* m_pPrevious;
    vexo::dava::ant::object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock =
        vexo_streaming_test::make_fake_reference_clock();
    cCaptureLogger m_oConsole;
    vexo::dava::ant::object_ptr<vexo::base::ant::cLogging> m_pLogging;
    vexo::dava::ant::object_ptr<vexo::log_messages::cLogSource> m_pSource;
    std::unique_ptr<cLogStreamProbe> m_pProbe;
};

} // namespace vexo_log_messages_test

#endif // VEXOLOGMESSAGES_TEST_SUPPORT_LOG_SOURCE_SETUP_H
