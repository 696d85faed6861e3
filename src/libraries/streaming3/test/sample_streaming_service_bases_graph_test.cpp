// Streaming services on the sink and source bases inside a streaming graph:
// a player (catwo source) and a recorder (catwo sink) joined by a sample
// stream pass samples exactly while the graph streams; and a recorder fed
// from another thread while the graph's thread starts and stops it.
#include <vexostreaming3/sample.h>
#include <vexostreaming3/sample_streaming_sink.h>
#include <vexostreaming3/sample_streaming_source.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph.h>

#include "support/graph_listing.h"
#include "support/journal_pins.h"
#include "support/pin_streamers.h"
#include "support/recording_streaming_service.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace ant = vexo::streaming::ant;
namespace catwo = vexo::streaming::catwo;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::cJournalInPin;
using vexo_streaming_test::cJournalOutPin;
using vexo_streaming_test::recording_streaming_service;
// Samples are handled as const on both ends: Play allocates a writable one, stamps it with its
// time and converts it to this type before handing it to the writer.
typedef object_ptr<const ant::ISample> tSamplePtr;

/// A source with one output pin "out" and its writer; it plays only while
/// its own work runs, started after the base's start and stopped before
/// the base's stop.
class cPlayer : public recording_streaming_service<catwo::cSampleStreamingSource>
{
public:
    explicit cPlayer(vexo_streaming_test::tCallJournal pJournal)
        : recording_streaming_service("player", std::move(pJournal))
    {
        // The pin gets no journal, so the call lists compared in the tests hold the steps of the
        // two services and no pin calls.
        m_pPin = make_object_ptr<cJournalOutPin>("out", nullptr);
        RegisterPin(object_ptr<ant::IOutPin>(m_pPin));
        // Play transmits under this same name; the two strings have to stay equal.
        m_oStreamers.AddWriter("out", m_pPin);
    }

    tResult StartStreaming() override
    {
        // The flag follows the base's result, so a start that fails leaves Play doing nothing.
        // Setting it before the base has started would let samples out too early.
        const tResult nResult = recording_streaming_service::StartStreaming();
        m_bPlaying.store(nResult.IsOk());
        return nResult;
    }

    tResult StopStreaming() override
    {
        // Cleared before the base stops, so a Play that begins from here on returns at its first
        // check.
        m_bPlaying.store(false);
        return recording_streaming_service::StopStreaming();
    }

    /// While playing, a new sample at @p tmTime written and triggered.
    void Play(tTimeStamp tmTime)
    {
        // Returning quietly lets the tests call Play before the start and after the stop and then
        // check that nothing arrived.
        if (!m_bPlaying.load())
        {
            return;
        }
        object_ptr<ant::ISample> pSample;
        // An ASSERT in a void helper leaves Play alone: the test is marked as failed but goes on
        // running.
        ASSERT_EQ(code(ant::alloc_sample(pSample, tmTime)), 0);
        // The sample is written before the run is triggered, so that this run has it to pass on.
        m_oStreamers.Transmit("out", tSamplePtr(pSample));
        m_pPin->Run(tmTime, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
    }

private:
    // Atomic because Play may read it on a feeder thread, while StartStreaming and StopStreaming
    // write it on the thread that changes the state.
    std::atomic<bool> m_bPlaying{false};
    object_ptr<cJournalOutPin> m_pPin;
    vexo_streaming_test::cPinStreamers m_oStreamers;
};

/// A sink with one input pin "in" whose reader keeps what arrives.
class cRecorder : public recording_streaming_service<catwo::cSampleStreamingSink>
{
public:
    explicit cRecorder(vexo_streaming_test::tCallJournal pJournal)
        : recording_streaming_service("recorder", std::move(pJournal))
    {
        m_pPin = make_object_ptr<cJournalInPin>("in", nullptr);
        RegisterPin(object_ptr<ant::IInPin>(m_pPin));
        m_oStreamers.AddReader(m_pPin);
    }

    /// The times of the samples that arrived since the last call.
    std::vector<tTimeStamp> Recorded()
    {
        std::vector<tTimeStamp> vecTimes;
        // Arrival order is kept, so Play(2) and Play(3) read back as {2, 3}. Since reading takes
        // the samples out, an empty result means that nothing came since the previous call.
        for (const tSamplePtr& pSample : m_oStreamers.ReadAll())
        {
            vecTimes.push_back(pSample->GetTime());
        }
        return vecTimes;
    }

    const object_ptr<cJournalInPin>& Pin() const { return m_pPin; }

private:
    object_ptr<cJournalInPin> m_pPin;
    vexo_streaming_test::cPinStreamers m_oStreamers;
};

// Builds the chain player, "video", recorder and leaves it at Initialized. Each test starts the
// streaming itself and reads the order of steps from the one journal that both services share.
class StreamingServiceBasesInAGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pGraph->SetName("session");
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(vexo_streaming_test::named(m_pPlayer), 10)), 0);
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(vexo_streaming_test::named(m_pRecorder), 20)), 0);
        ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                      vexo_streaming_test::named(make_object_ptr<vexo::streaming::flash::cSampleStream>("video")),
                      0)),
                  0);
        // Objects are added before this step and connections after it but before Initialized. The
        // connections refer to objects and pins by name; the pins are already there because the
        // service constructors register them.
        ASSERT_EQ(code(m_pGraph->SetState(ant::IStreamingGraph::State_Constructed)), 0);
        ASSERT_EQ(code(m_pGraph->AddConnection("play", "player", "out", "video", "", 0, true)), 0);
        ASSERT_EQ(code(m_pGraph->AddConnection("record", "video", "", "recorder", "in", 0, true)), 0);
        ASSERT_EQ(code(m_pGraph->SetState(ant::IStreamingGraph::State_Initialized)), 0);
    }

    // Brings the graph down from wherever a test left it: Initialized after the first test,
    // Running after the second.
    void TearDown() override { m_pGraph->SetState(ant::IStreamingGraph::State_Shutdown); }

    object_ptr<ant::cStreamingGraph> m_pGraph = make_object_ptr<ant::cStreamingGraph>();
    // Has to stay declared above the player and the recorder: members are initialised in
    // declaration order, and both initialisers take this pointer.
    vexo_streaming_test::tCallJournal m_pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    object_ptr<cPlayer> m_pPlayer = make_object_ptr<cPlayer>(m_pJournal);
    object_ptr<cRecorder> m_pRecorder = make_object_ptr<cRecorder>(m_pJournal);
};

TEST_F(StreamingServiceBasesInAGraph, SamplesFlowWhileTheGraphStreamsAndStopWithTheStop)
{
    m_pPlayer->Play(1);
    EXPECT_TRUE(m_pRecorder->Recorded().empty());

    // Drops what SetUp recorded on the way to Initialized, so the next Take holds the start steps
    // alone.
    m_pJournal->Clear();
    ASSERT_EQ(code(m_pGraph->SetState(ant::IStreamingGraph::State_Running)), 0);
    // The receiving end starts first and, below, stops last, so the recorder is up for as long as
    // the player sends.
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"recorder.StartStreaming", "player.StartStreaming"}));
    EXPECT_EQ(m_pPlayer->GetState(), ant::IStreamingService::State_Running);
    EXPECT_EQ(m_pRecorder->GetState(), ant::IStreamingService::State_Running);
    m_pPlayer->Play(2);
    m_pPlayer->Play(3);
    // The sample with time 1 must be missing here too: it was dropped before the start, not kept
    // for later.
    EXPECT_EQ(m_pRecorder->Recorded(), (std::vector<tTimeStamp>{2, 3}));

    ASSERT_EQ(code(m_pGraph->SetState(ant::IStreamingGraph::State_Initialized)), 0);
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"player.StopStreaming", "recorder.StopStreaming"}));
    EXPECT_EQ(m_pPlayer->GetState(), ant::IStreamingService::State_Initialized);
    EXPECT_EQ(m_pRecorder->GetState(), ant::IStreamingService::State_Initialized);
    m_pPlayer->Play(4);
    EXPECT_TRUE(m_pRecorder->Recorded().empty());
}

TEST_F(StreamingServiceBasesInAGraph, ARecorderFedFromAnotherThreadIsStartedAndStopped)
{
    ASSERT_EQ(code(m_pGraph->SetState(ant::IStreamingGraph::State_Running)), 0);
    std::atomic<bool> bFeeding{true};
    std::atomic<int> nPlayed{0};
    std::thread oFeeder(
        [&]
        {
            // Times rise by one with each call, which lets the check at the end notice both a
            // swapped and a repeated sample.
            for (tTimeStamp tmTime = 1; bFeeding.load(); ++tmTime)
            {
                m_pPlayer->Play(tmTime);
                nPlayed.fetch_add(1);
            }
        });
    ant::IStreamingService& oRecorder = *m_pRecorder;
    for (int nRound = 0; nRound < 200; ++nRound)
    {
        // The recorder is switched directly while graph and player keep running, so samples arrive
        // during its stops and starts. EXPECT is used because an ASSERT would leave the test with
        // the thread unjoined, and destroying a joinable std::thread ends the program.
        EXPECT_EQ(code(oRecorder.SetState(ant::IStreamingService::State_Initialized)), 0);
        EXPECT_EQ(code(oRecorder.SetState(ant::IStreamingService::State_Running)), 0);
    }
    // At least one sample after the last start, however the threads ran.
    const int nBefore = nPlayed.load();
    // Waiting for one more would not be enough. With nBefore at 50, the call that makes it 51 may
    // have begun before the last start; the call that makes it 52 began after 51 was counted, and
    // so after that start.
    while (nPlayed.load() < nBefore + 2)
    {
        std::this_thread::yield();
    }
    bFeeding.store(false);
    // Joined before reading, so no Play runs during Recorded, and the locals captured by reference
    // outlive the thread.
    oFeeder.join();
    const std::vector<tTimeStamp> vecRecorded = m_pRecorder->Recorded();
    ASSERT_FALSE(vecRecorded.empty());
    // Gaps are accepted, since the recorder was stopped again and again: times 3, 4, 9 pass, while
    // 3, 3 or 4, 3 fail.
    for (std::size_t n = 1; n < vecRecorded.size(); ++n)
    {
        EXPECT_LT(vecRecorded[n - 1], vecRecorded[n]);
    }
    EXPECT_EQ(oRecorder.GetState(), ant::IStreamingService::State_Running);
}

} // namespace
