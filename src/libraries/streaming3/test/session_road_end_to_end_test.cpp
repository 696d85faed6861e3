// The road of a session through its two graphs: a streaming graph with a
// sample streaming source and sink and a docked filter graph of K filters
// between a stream in-port and a stream out-port, the first filter driven
// by an active runner on its own thread. Built as the session builds it,
// raised to streaming, taken back and released in any state.
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/streaming_graph.h>

#include "support/call_journal.h"
#include "support/connection_checks.h"
#include "support/connection_ends.h"
#include "support/graph_listing.h"
#include "support/mixin_filter.h"
#include "support/result_code.h"
#include "support/sample_streaming_services.h"
#include "support/threaded_active_runner.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;
typedef vexo::streaming::iron::cFilterGraph cIronFilterGraph;
typedef object_ptr<const ISample> tSamplePtr;

// The cast result is dereferenced unchecked, so the object passed in must expose
// ITriggerPipeSource.
template <typename T>
ITriggerPipeSource& pipe_of(const object_ptr<T>& pObject)
{
    return *dava_cast<ITriggerPipeSource*>(pObject.Get());
}

/// The session's two graphs; the test keeps the services, filters, streams
/// and the runner, the graphs keep everything else.
class SessionRoad : public ::testing::TestWithParam<int>
{
protected:
    // Wires nFilters filters, named from f1, into one chain. With 3 filters the samples go video,
    // in, f1, s1, f2, s2, f3, out, result. At least one filter is needed, because the in-port and
    // the runner are connected to f1 by name. The journal and the name strings used here are what
    // the tests look up later.
    void Build(std::size_t nFilters)
    {
        m_pGraph->SetName("session");
        m_pPlayer->AddOutPin("out");
        Add(*m_pGraph.Get(), m_pPlayer, 10);
        Add(*m_pGraph.Get(), m_pRecorder, 20);
        Add(*m_pGraph.Get(), m_pVideo, 0);
        Add(*m_pGraph.Get(), m_pResult, 0);
        // Comes after the four objects are added and before the connections, which refer to those
        // objects by name.
        ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);
        // A stream is addressed with an empty connector name, while a service also needs its pin
        // name: player "out" leads to the stream "video", and "result" leads to recorder "in".
        ASSERT_EQ(code(m_pGraph->AddConnection("play", "player", "out", "video", "", 0, true)), 0);
        ASSERT_EQ(code(m_pGraph->AddConnection("record", "result", "", "recorder", "in", 0, true)),
                  0);

        // This local reference owns the filter graph until the streaming graph takes it at the end
        // of Build.
        auto pMain = make_object_ptr<cIronFilterGraph>();
        pMain->SetName("main");
        pMain->SetConnectionCreationState(IFilter::tFilterState::State_Ready);
        // The ports carry the names "video" and "result" of the two outer streams, so renaming a
        // stream means changing its port here and its connection above.
        Add(*pMain.Get(),
            make_object_ptr<vexo::streaming::flash::cSampleStreamInPort>("in", "video"), 0);
        Add(*pMain.Get(),
            make_object_ptr<vexo::streaming::flash::cSampleStreamOutPort>("out", "result"), 0);
        Add(*pMain.Get(), m_pRunner, 0);
        for (std::size_t n = 1; n <= nFilters; ++n)
        {
            const std::string strName = "f" + std::to_string(n);
            auto pFilter = make_object_ptr<cMixinFilter>(strName.c_str(), m_pJournal);
            pFilter->AddInPin("in");
            pFilter->AddOutPin("out");
            pFilter->AddRunner("process");
            Add(*pMain.Get(), pFilter, static_cast<int>(n));
            m_vecFilters.push_back(pFilter);
        }
        // K filters need K - 1 streams between them: none for one filter, s1 and s2 for three.
        for (std::size_t n = 1; n < nFilters; ++n)
        {
            const auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>(
                ("s" + std::to_string(n)).c_str());
            Add(*pMain.Get(), pStream, 0);
            m_vecStreams.push_back(named(pStream));
        }
        Connect(*pMain.Get(), "in", "", "f1", "in");
        // Only f1 is run by the active runner. The filters after it have their process runner
        // connected to their own in pin instead, so arriving data sets them off.
        Connect(*pMain.Get(), "ar", "", "f1", "process");
        for (std::size_t n = 1; n <= nFilters; ++n)
        {
            const std::string strFilter = "f" + std::to_string(n);
            // The last filter writes to the out-port instead of a stream. With 2 filters, f1 goes
            // to s1 and f2 goes to "out".
            const std::string strNext = n < nFilters ? "s" + std::to_string(n) : "out";
            if (n > 1)
            {
                Connect(*pMain.Get(), strFilter, "in", strFilter, "process");
            }
            Connect(*pMain.Get(), strFilter, "process", strFilter, "out");
            Connect(*pMain.Get(), strFilter, "out", strNext, "");
            if (n < nFilters)
            {
                Connect(*pMain.Get(), strNext, "", "f" + std::to_string(n + 1), "in");
            }
        }
        // Kept weakly so that the fixture doesn't prolong the filter graph's life; a later Lock
        // tells whether the streaming graph has let it go.
        m_pMain = pMain;
        Add(*m_pGraph.Get(), pMain, 0);
    }

    template <typename GRAPH, typename T>
    void Add(GRAPH& oGraph, const object_ptr<T>& pObject, int nOrder)
    {
        ASSERT_EQ(code(oGraph.AddNamedGraphObject(named(pObject), nOrder)), 0)
            << name_of(named(pObject).Get());
    }

    void Connect(cIronFilterGraph& oGraph, const std::string& strSource,
                 const std::string& strSourceConnector, const std::string& strDestination,
                 const std::string& strDestinationConnector)
    {
        // Builds a name from both ends, such as "f1.process-f1.out", or "in.-f1.in" where the
        // source has no connector. As each pair of ends is wired once, the names stay distinct.
        const std::string strName = strSource + "." + strSourceConnector + "-" + strDestination +
                                    "." + strDestinationConnector;
        ASSERT_EQ(code(oGraph.AddConnection(strName.c_str(), strSource.c_str(),
                                            strSourceConnector.c_str(), strDestination.c_str(),
                                            strDestinationConnector.c_str(), 0, true)),
                  0)
            << strName;
    }

    /// The filter graph's connections and the streaming graph's, by category.
    std::vector<object_ptr<IFilterGraphConnection>> Connections(bool bWithImmediate) const
    {
        // Gathers from both graphs into one list. A graph that is already gone adds nothing, so
        // the list may be empty and a loop over it then checks nothing.
        object_enum<IFilterGraphConnection> lstConnections;
        const auto pMain = m_pMain.Lock();
        if (pMain)
        {
            get_all_items<IFilterGraphConnection>(*pMain.Get(), lstConnections);
        }
        if (m_pGraph)
        {
            object_enum<IFilterGraphConnection, INamedGraphObject> lstOwn;
            m_pGraph->GetNamedGraphObjects(lstOwn);
            for (const auto& pConnection : lstOwn)
            {
                lstConnections.PushObject(pConnection);
            }
        }
        std::vector<object_ptr<IFilterGraphConnection>> vecSelected;
        for (const auto& pConnection : lstConnections)
        {
            // Connections of the immediate category are left out unless asked for; the check after
            // the return to State_Constructed covers only the others.
            if (bWithImmediate || pConnection->GetCategory() != IFilterGraphConnection::immediate)
            {
                vecSelected.push_back(pConnection);
            }
        }
        return vecSelected;
    }

    /// N new samples, written by the player and pushed through its pin.
    std::vector<const ISample*> Play(std::size_t nSamples, bool bTick)
    {
        // Raw addresses are returned so that a test can compare sample identity, not just content.
        // They stay valid and unique because m_vecHeld keeps a reference to each sample until the
        // fixture ends.
        std::vector<const ISample*> vecPlayed;
        for (std::size_t n = 0; n < nSamples; ++n)
        {
            object_ptr<ISample> pSample;
            // Time stamps run on across calls: after Play(3) the next sample gets 4. EXPECT is
            // used because an ASSERT can't return from a function with a result.
            EXPECT_EQ(code(alloc_sample(pSample, static_cast<tTimeStamp>(m_nNextTime++))), 0);
            vecPlayed.push_back(pSample.Get());
            m_vecHeld.push_back(tSamplePtr(pSample));
            // Not connected at state 1 and after the release: then the
            // samples go nowhere, which is what is checked.
            m_pPlayer->Transmit("out", tSamplePtr(pSample));
            // The trigger follows the sample, so that there is something to carry when it arrives.
            m_pPlayer->Trigger("out");
            if (bTick)
            {
                // One tick per sample hands the work to the runner's thread. Its result is
                // ignored, since Play is also used while the runner isn't activated.
                m_pRunner->Tick();
            }
        }
        return vecPlayed;
    }

    std::vector<const ISample*> Recorded()
    {
        std::vector<const ISample*> vecRecorded;
        for (const auto& pSample : m_pRecorder->Received())
        {
            vecRecorded.push_back(pSample.Get());
        }
        return vecRecorded;
    }

    template <typename T>
    bool PinConnected(T& oOwner, const char* strPin)
    {
        object_ptr<IPin> pPin;
        // A pin that isn't found counts as not connected, and the short circuit keeps the null
        // pointer from being used.
        return oOwner.FindPin(strPin, pPin).IsOk() && pPin->IsConnected();
    }

    /// No pin of the filters or services is connected, and no trigger pipe
    /// of the wiring holds anything.
    void ExpectNothingConnected()
    {
        // Looks only at objects the test itself holds, so it works after both graphs are released.
        EXPECT_FALSE(PinConnected(*m_pPlayer.Get(), "out"));
        EXPECT_FALSE(PinConnected(*m_pRecorder.Get(), "in"));
        EXPECT_TRUE(sub_item_names(pipe_of(m_pRunner)).empty());
        for (const auto& pStream : {m_pVideo, m_pResult})
        {
            EXPECT_TRUE(sub_item_names(pipe_of(pStream)).empty()) << name_of(pStream.Get());
        }
        for (const auto& pStream : m_vecStreams)
        {
            EXPECT_TRUE(sub_item_names(pipe_of(pStream)).empty()) << name_of(pStream.Get());
        }
        for (const auto& pFilter : m_vecFilters)
        {
            SCOPED_TRACE(name_of(pFilter.Get()));
            EXPECT_FALSE(PinConnected(*pFilter.Get(), "in"));
            EXPECT_FALSE(PinConnected(*pFilter.Get(), "out"));
            object_ptr<IInPin> pIn;
            ASSERT_EQ(code(pFilter->FindPin("in", pIn)), 0);
            EXPECT_TRUE(sub_item_names(pipe_of(pIn)).empty());
            object_ptr<IRunner> pProcess;
            ASSERT_EQ(code(pFilter->FindRunner("process", pProcess)), 0);
            EXPECT_TRUE(sub_item_names(pipe_of(pProcess)).empty());
        }
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // journal likewise precedes the objects whose initializers use it.
    cClockRuntime m_oRuntime;
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    object_ptr<cSampleStreamingSource> m_pPlayer =
        make_object_ptr<cSampleStreamingSource>("player", m_pJournal);
    object_ptr<cSampleStreamingSink> m_pRecorder =
        make_object_ptr<cSampleStreamingSink>("recorder", m_pJournal);
    object_ptr<INamedGraphObject> m_pVideo =
        named(make_object_ptr<vexo::streaming::flash::cSampleStream>("video"));
    object_ptr<INamedGraphObject> m_pResult =
        named(make_object_ptr<vexo::streaming::flash::cSampleStream>("result"));
    object_ptr<cThreadedActiveRunner> m_pRunner =
        make_object_ptr<cThreadedActiveRunner>("ar", m_pJournal);
    std::vector<object_ptr<cMixinFilter>> m_vecFilters;
    std::vector<object_ptr<INamedGraphObject>> m_vecStreams;
    // Declared after the services, filters, streams and runner, so when a test ends early the
    // graph is released before the fixture's references to them.
    object_ptr<cStreamingGraph> m_pGraph = make_object_ptr<cStreamingGraph>();
    weak_object_ptr<IFilterGraph> m_pMain;
    std::vector<tSamplePtr> m_vecHeld;
    std::size_t m_nNextTime = 1;
};

} // namespace

// The parameter is the number of filters here. The graph goes from constructed to initialized, to
// running and back to constructed, with samples sent in the two middle states.
TEST_P(SessionRoad, SamplesReachTheSinkOnlyWhileStreamingAndEverythingComesBack)
{
    Build(static_cast<std::size_t>(GetParam()));
    EXPECT_TRUE(m_pJournal->Take().size() > 0);

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    const std::vector<std::string> vecInit = m_pJournal->Take();
    EXPECT_NE(std::find(vecInit.begin(), vecInit.end(), "recorder.RequestPin(in:in)"),
              vecInit.end());
    for (const auto& pConnection : Connections(true))
    {
        EXPECT_TRUE(pConnection->IsConnected()) << name_of(pConnection.Get());
    }
    // Connected, but the runner does not run yet: the samples wait at f1.
    const std::vector<const ISample*> vecEarly = Play(3, true);
    // These three samples aren't lost: they are put in front of the expected list below and must
    // arrive once the graph runs.
    EXPECT_TRUE(Recorded().empty());
    EXPECT_FALSE(m_pRunner->IsActivated());

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    const std::vector<std::string> vecStart = m_pJournal->Take();
    // Gives the position of a call in the journal. An absent call yields the list's size, so a
    // comparison with it on the left fails.
    const auto fnAt = [&vecStart](const std::string& strCall)
    { return std::find(vecStart.begin(), vecStart.end(), strCall) - vecStart.begin(); };
    // The checked order is sink, filter, runner, source: the receiving side is up before anything
    // starts to send.
    EXPECT_LT(fnAt("recorder.SetState(3)"), fnAt("f1.SetState(4)"));
    EXPECT_LT(fnAt("f1.SetState(4)"), fnAt("ar.Activate"));
    EXPECT_LT(fnAt("ar.Activate"), fnAt("player.SetState(3)"));
    ASSERT_TRUE(m_pRunner->IsActivated());

    // The player writes on this thread while the runner's thread carries.
    std::vector<const ISample*> vecPlayed = vecEarly;
    const std::vector<const ISample*> vecLater = Play(200, true);
    vecPlayed.insert(vecPlayed.end(), vecLater.begin(), vecLater.end());
    // One more tick after the last write, then a wait, so that the runner's thread has had a turn
    // with all samples in place before the recorder is read.
    ASSERT_TRUE(m_pRunner->Tick());
    ASSERT_TRUE(m_pRunner->WaitForTicks());
    // Compares addresses in order, so a lost, doubled, copied or reordered sample fails: 3 early
    // and 200 later ones make 203.
    EXPECT_EQ(Recorded(), vecPlayed);

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);
    EXPECT_FALSE(m_pRunner->IsActivated());
    for (const auto& pConnection : Connections(false))
    {
        EXPECT_FALSE(pConnection->IsConnected()) << name_of(pConnection.Get());
    }
    // A tick is refused once the runner is deactivated, whereas the same call had to succeed while
    // running.
    EXPECT_FALSE(m_pRunner->Tick());
}

// The parameter is the state to release from here, and the chain is fixed at three filters.
TEST_P(SessionRoad, ReleasedInAnyStateNothingStaysConnected)
{
    Build(3);
    const auto eState = static_cast<IStreamingGraph::tStreamingState>(GetParam());
    ASSERT_EQ(code(m_pGraph->SetState(eState)), 0);
    // Atomic because this thread writes it while the ticker reads it. Between the thread's start
    // and its join nothing may return early: destroying a joinable std::thread ends the program.
    std::atomic<bool> bStop{false};
    // A timer that keeps firing while the graphs go.
    std::thread oTicker(
        [this, &bStop]
        {
            while (!bStop.load())
            {
                m_pRunner->Tick();
                std::this_thread::yield();
            }
        });
    // No ticks from Play, as the other thread supplies them.
    Play(20, false);
    // Released while ticks still come in. The runner itself outlives this through m_pRunner, so
    // the ticker keeps a valid object to call.
    m_pGraph.Reset();
    // Set after the release, so that ticks can fall anywhere in it, and before the join, which
    // would otherwise not return.
    bStop = true;
    oTicker.join();
    EXPECT_FALSE(m_pMain.Lock()) << "the filter graph went with the streaming graph";
    EXPECT_FALSE(m_pRunner->IsActivated());
    ExpectNothingConnected();
    // What the player still sends reaches nothing.
    const std::size_t nRecorded = Recorded().size();
    // Compared with the count taken just before, not with zero, since samples may have reached the
    // recorder before the release.
    Play(2, true);
    EXPECT_EQ(Recorded().size(), nRecorded);
}

// The same numbers serve one test as filter counts and the other as state values, so a value added
// here must make sense as both.
INSTANTIATE_TEST_SUITE_P(FiltersOrStates, SessionRoad, ::testing::Values(1, 2, 3));
