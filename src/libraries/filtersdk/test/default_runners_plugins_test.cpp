// End to end on the kernel and clock plug-ins: a first-version filter
// between a writer and a reader over stock streams, driven first by the
// default thread runner and then by the default timer runner on the
// framework clock. The samples carry recording logs: each arrives with its
// receive and transmit entries, and the filter's receive state of its input
// names the very sample and its receive event.
#include <vexofiltersdk/default_thread_runner.h>
#include <vexofiltersdk/default_timer_runner.h>
#include <vexofiltersdk/filter.h>

#include "support/graph_object_probe.h"
#include "support/stock_links.h"

#include "support/clock_and_kernel.h"
#include "support/fake_runtime.h"
#include "support/logging_pins.h"
#include "support/recording_sample_log.h"
#include "support/result_code.h"

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSampleLog;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

// Samples go from the writer "src" over a link into the relay filter, whose runner moves them from
// its reader to its writer, and over a second link into the sink, which stores them. The fixture
// builds and starts this chain for both tests, but the relay's runner is attached to a driver by
// the test itself. Each test activates its driver, sends, waits on the sink's count and
// deactivates before it looks at the logs. The logs are shared: Send keeps a reference to those it
// gives to the samples, and ExpectLinkedLogs reads them afterwards.
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;
typedef vexo_streaming_test::logging_pin<flash::cInPin> cLoggingInPin;
typedef vexo_streaming_test::logging_pin<flash::cOutPin> cLoggingOutPin;

/// Relays every sample of "in" to "out" when its runner "relay" runs,
/// logging the receive and the transmit on its pins.
class cRelayFilter : public vexo::filter::ant::cFilter
{
public:
    // The pins are made by their member initialisers, so they exist when this body binds the
    // reader and writer to them. The reader and writer are bound first, then the pins are
    // registered, then the runner.
    cRelayFilter()
    {
        SetName("relay");
        m_oReader.SetName("in");
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pIn));
        m_oWriter.SetName("out");
        m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pOut));
        RegisterPin(object_ptr<ant::IInPin>(m_pIn));
        RegisterPin(object_ptr<ant::IOutPin>(m_pOut));
        RegisterRunner("relay", m_oRelay);
        // Both arguments are plain names: "relay" is the one given to RegisterRunner and "out" the
        // one m_pOut is created with. A rename there has to be repeated here.
        ConfigureDataOutTrigger("relay", "out");
    }
    ~cRelayFilter() override
    {
        // Shutting down belongs in this destructor: the runner, reader and writer are members of
        // this class and are already destroyed when the base class destructor runs.
        SetState(tFilterState::State_Shutdown);
        // The pins are reference counted and can outlive the filter, so the reader and writer are
        // taken off them while both still exist.
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>());
        m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    }

    // Public because the fixture links these pins and compares their creator ids with the log
    // entries.
    object_ptr<cLoggingInPin> m_pIn = make_object_ptr<cLoggingInPin>("in", nullptr);
    object_ptr<cLoggingOutPin> m_pOut = make_object_ptr<cLoggingOutPin>("out", nullptr);

private:
    class cRelay : public vexo::base::ant::IRunnable
    {
    public:
        explicit cRelay(cRelayFilter& oFilter) : m_oFilter(oFilter) {}
        virtual ~cRelay() = default;
        // Drains the reader, so one run may relay no sample, one or many. All four arguments are
        // ignored, which lets a thread or a timer drive it alike. The mutex keeps overlapping runs
        // from mixing their reads and writes.
        tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            object_ptr<const ant::ISample> pSample;
            while (m_oFilter.m_oReader.GetNextSample(pSample).IsOk())
            {
                // One log pointer serves both calls. The receive is logged before the transmit,
                // and ExpectLinkedLogs relies on that order: it looks for the input's id in entry
                // 1 and the output's in entry 2.
                object_ptr<ant::ISampleLog> pLog;
                m_oFilter.m_pIn->LogReceive(*pSample, pLog);
                m_oFilter.m_pOut->LogTransmit(*pSample, pLog);
                m_oFilter.m_oWriter.Write(pSample);
            }
            // Flushes once for the whole batch, also when nothing was read. An empty reader merely
            // ends the loop, so the result of the run is that of the flush.
            return m_oFilter.m_oWriter.Flush();
        }

    private:
        cRelayFilter& m_oFilter;
        std::mutex m_oMutex;
    };

    tReader m_oReader;
    flash::cSampleWriter m_oWriter;
    // Declared last and therefore destroyed first, before the reader and writer it reaches through
    // its reference to the filter.
    cRelay m_oRelay{*this};
};

/// A reader behind an input pin that reads every sample when triggered.
class cSink
{
public:
    cSink()
    {
        m_oReader.SetName("sink");
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
        // Makes the pin's trigger call Read through m_pRunner, so the sink needs no thread of its
        // own.
        m_pPin->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pRunner),
                                ant::ITriggerPipeSource::Normal);
    }
    ~cSink()
    {
        // The runner's function holds a raw pointer to this sink, while the pin can be kept alive
        // by others. Unregistering first means a later trigger at the pin no longer leads to Read.
        m_pPin->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pRunner));
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    }

    // Counts all samples since construction, not those since the last call: after a wait for 3 and
    // two more samples, the next wait is for 5. Returns at once if they are already there, and
    // false after 30 seconds.
    bool WaitFor(std::size_t nSamples)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, std::chrono::seconds(30),
                                   [&] { return m_vecSamples.size() >= nSamples; });
    }
    // Returns a copy made under the lock, so the caller can look at it while Read goes on adding.
    std::vector<object_ptr<const ant::ISample>> Samples()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecSamples;
    }

    object_ptr<flash::cInPin> m_pPin = make_object_ptr<flash::cInPin>("sink");

private:
    // Runs on the thread that triggers the pin, while the test thread waits in WaitFor. The lock
    // is taken per sample and only around the store, not while reading. Finding no further sample
    // is the normal end and counts as success.
    tResult Read()
    {
        object_ptr<const ant::ISample> pSample;
        while (m_oReader.GetNextSample(pSample).IsOk())
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecSamples.push_back(pSample);
            m_oChanged.notify_all();
        }
        return ERR_NOERROR;
    }

    tReader m_oReader;
    // Captures this, which is sound because the mutex member already rules out copying or moving a
    // sink. The members declared below are not built yet at this point, but Read cannot be called
    // before the constructor body registers the runner.
    object_ptr<flash::cRunner> m_pRunner = make_object_ptr<flash::cRunner>(
        "sink", flash::cRunner::tRunFunctionNs([this](vexo::base::flash::tNanoSeconds) { return Read(); }));
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    std::vector<object_ptr<const ant::ISample>> m_vecSamples;
};

/// The receive states of the transmit-state entry of @p oLog.
struct tState
{
    tUInt64 ui64Creator;
    tUInt64 ui64SampleCreator;
    tInt32 i32Counter;
    tUInt32 ui32Event;
};

class RunnersOnThePlugins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper would only leave the helper. The macro passes it on,
        // so SetUp stops before it builds pins and a filter without clock and kernel.
        ASSERT_NO_FATAL_FAILURE(vexo_filtersdk_test::start_clock_and_kernel(
            m_oRuntime, VEXO_CLOCK_PLUGIN, VEXO_KERNEL_PLUGIN));

        m_pSourcePin = make_object_ptr<flash::cOutPin>("src");
        m_oSource.SetName("src");
        m_oSource.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pSourcePin));
        m_pFilter = make_object_ptr<cRelayFilter>();
        m_pLinks.reset(new vexo_filtersdk_test::cLinks());
        m_pLinks->Link(object_ptr<ant::IPin>(m_pSourcePin),
                       object_ptr<ant::IPin>(object_ptr<ant::IInPin>(m_pFilter->m_pIn)));
        m_pLinks->Link(object_ptr<ant::IPin>(object_ptr<ant::IOutPin>(m_pFilter->m_pOut)),
                       object_ptr<ant::IPin>(m_oSink.m_pPin));
        // Started last, when both of its pins are linked.
        ASSERT_EQ(code(m_pFilter->SetState(ant::IFilter::tFilterState::State_Running)), 0);
    }

    void TearDown() override
    {
        // Takes the chain apart before the runtime: links first, then the filter, then the
        // source's pin, and only then the run level drops to 0.
        m_pLinks.reset();
        m_pFilter.Reset();
        m_oSource.SetStreamerPin(object_ptr<flash::IStreamerPin>());
        m_oRuntime.Runtime().ChangeRunLevel(0);
    }

    /// Writes @p nCount logged samples into the source.
    void Send(int nCount)
    {
        for (int nSample = 0; nSample < nCount; ++nSample)
        {
            auto pLog = make_object_ptr<cRecordingSampleLog>();
            auto pSample = make_object_ptr<vexo_streaming_test::cLoggedSample>(
                object_ptr<ant::ISampleLog>(pLog));
            // Kept under its concrete type, since the sample takes it as a plain ISampleLog and
            // the test later needs Events and Entries. The list grows over several calls: 3 and
            // then 2 samples leave 5 logs to check.
            m_vecLogs.push_back(pLog);
            m_oSource.Write(object_ptr<const ant::ISample>(pSample));
        }
        m_oSource.Flush();
    }

    object_ptr<ant::ITriggerPipeItem> RelayRunner()
    {
        return object_ptr<ant::ITriggerPipeItem>(
            vexo_filtersdk_test::find_runner(*m_pFilter, "relay"));
    }

    /// Each sent log: created and received at the filter's input, sent at
    /// its output, and the filter's state of the input names the sample.
    void ExpectLinkedLogs()
    {
        const tUInt64 ui64In = m_pFilter->m_pIn->GetCreatorId();
        const tUInt64 ui64Out = m_pFilter->m_pOut->GetCreatorId();
        for (const auto& pLog : m_vecLogs)
        {
            EXPECT_EQ(pLog->Events(), (std::vector<tUInt32>{1, 7, 4, 5}));
            const auto vecEntries = pLog->Entries();
            // The expectation above records a failure but does not stop, so a log of another
            // length is skipped before entries 1 to 3 are indexed.
            if (vecEntries.size() != 4)
            {
                continue;
            }
            EXPECT_EQ(vecEntries[1].GetEntry().ui64LogCreatorID, ui64In);
            EXPECT_EQ(vecEntries[2].GetEntry().ui64LogCreatorID, ui64Out);
            const tSampleLogEntry& sStates = vecEntries[3].GetEntry();
            // The entry with the receive states comes from neither pin but carries a third creator
            // id.
            EXPECT_NE(sStates.ui64LogCreatorID, ui64In);
            EXPECT_NE(sStates.ui64LogCreatorID, ui64Out);
            // Confirms the size before 36 bytes are copied. A mismatch leaves the whole method, so
            // the remaining logs go unchecked.
            ASSERT_EQ(sStates.szAdditionalDataSize, 36u);
            ant::tSampleLogTransmitReceiveState sState;
            std::memcpy(&sState, sStates.pAdditionalDataRef, 36);
            // EXPECT_EQ takes its arguments by reference. The fields are copied into locals first,
            // so no reference into sState is formed.
            const tUInt64 ui64Creator = sState.ui64LogCreatorID;
            const tUInt64 ui64SampleCreator = sState.sSampleId.ui64LogCreatorID;
            const tInt32 i32Counter = sState.sSampleId.i32Counter;
            const tUInt32 ui32Event = sState.ui32EventID;
            EXPECT_EQ(ui64Creator, ui64In);
            EXPECT_EQ(ui64SampleCreator, pLog->GetSampleID().ui64LogCreatorID);
            EXPECT_EQ(i32Counter, pLog->GetSampleID().i32Counter);
            EXPECT_EQ(ui32Event, static_cast<tUInt32>(ant::ISampleLog::MSLEE_ReceiveEvent));
        }
    }

    typedef ant::tSampleLogEntry tSampleLogEntry;

    // Declared first and so destroyed last, after the pins, the filter and the sink.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<flash::cOutPin> m_pSourcePin;
    flash::cSampleWriter m_oSource;
    cSink m_oSink;
    object_ptr<cRelayFilter> m_pFilter;
    std::unique_ptr<vexo_filtersdk_test::cLinks> m_pLinks;
    std::vector<object_ptr<cRecordingSampleLog>> m_vecLogs;
};

TEST_F(RunnersOnThePlugins, TheThreadRunnerDrivesTheFilter)
{
    auto pRunner = make_object_ptr<vexo::filter::ant::cDefaultThreadRunner>("driver");
    ASSERT_EQ(code(pRunner->RegisterSubItem(RelayRunner(), ant::ITriggerPipeSource::Normal)), 0);
    ASSERT_EQ(code(pRunner->Activate()), 0);
    Send(3);
    ASSERT_TRUE(m_oSink.WaitFor(3));
    // The second batch shows that the driver goes on running the relay after the first batch has
    // been drained.
    Send(2);
    ASSERT_TRUE(m_oSink.WaitFor(5));
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    // WaitFor is content with more samples than asked for. This exact count, taken once the driver
    // is stopped, would reveal a sample delivered twice.
    EXPECT_EQ(m_oSink.Samples().size(), 5u);
    ExpectLinkedLogs();
    pRunner->UnregisterSubItem(RelayRunner());
}

TEST_F(RunnersOnThePlugins, TheTimerRunnerDrivesTheFilterOnTheFrameworkClock)
{
    auto pRunner = make_object_ptr<vexo::filter::ant::cDefaultTimerRunner>("ticker", 1000);
    ASSERT_EQ(code(pRunner->RegisterSubItem(RelayRunner(), ant::ITriggerPipeSource::Normal)), 0);
    ASSERT_EQ(code(pRunner->Activate()), 0);
    // The timer is already active here. A tick that finds no sample does no harm, because the
    // relay then just flushes.
    Send(3);
    ASSERT_TRUE(m_oSink.WaitFor(3));
    ASSERT_EQ(code(pRunner->Deactivate()), 0);
    EXPECT_EQ(m_oSink.Samples().size(), 3u);
    ExpectLinkedLogs();
    pRunner->UnregisterSubItem(RelayRunner());
}

} // namespace
