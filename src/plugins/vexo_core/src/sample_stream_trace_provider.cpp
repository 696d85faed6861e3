/*
 * Keeps one tracer for each sample stream of the current streaming graph and reports their figures
 * to listeners and as JSON. Runtime hooks drive it: at the filter graph level it sets up and tears
 * down its RPC object and tracers, at the running level it resets the figures and sends a last
 * report. The tracers are made only when a listener or a JSON request needs them, together with a
 * timer that calls NotifyTracers. One mutex guards the listeners, the tracers, the timer and the
 * flags, and CreateTracers expects its caller to hold it.
 */
#include <vexocore/sample_stream_trace_provider.h>

#include <vexocore/session.h>

#include <vexosystemsdk/kernel_lookup.h>
#include <vexosystemsdk/rpc_object_server_registry_intf.h>
#include <vexosystemsdk/session_access.h>
#include <vexosystemsdk/session_intf.h>

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/sample_stream_search.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexobase/vexo_runtime.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>

#include <json/json.h>

#include <map>
#include <memory>
#include <shared_mutex>
#include <sstream>
#include <utility>

namespace vexo
{
namespace services
{
namespace bat
{

namespace
{

constexpr tInt32 g_nHookLevelRaising = 16;
constexpr tInt32 g_nHookLevelReached = 17;
constexpr tInt32 g_nHookLevelLeaving = 18;
constexpr tInt32 g_nHookLevelLeft = 19;

typedef dava::ant::object_ptr<streaming::ant::ISampleStream> tStream;
typedef dava::ant::object_ptr<streaming::ant::INamedGraphObject> tWriter;

/// The writer of a connection: the source's output pin of the connector's
/// name when there is one, else the source itself.
tWriter writer_of(const streaming::ant::IGraphConnection& oConnection)
{
    tWriter pSource;
    if (oConnection.GetSource(pSource).IsFailed() || !pSource)
    {
        return tWriter();
    }
    std::string strConnector;
    // The source stays alive through pSource while its binding is used.
    const streaming::ant::IDataBinding* pBinding =
        dava::ant::dava_cast<const streaming::ant::IDataBinding*>(pSource.Get());
    if (pBinding &&
        oConnection.GetSourceConnectorName(base::ant::vexo_string<std::string>(&strConnector))
            .IsOk())
    {
        dava::ant::object_ptr<dava::ant::IObject> pPin;
        if (pBinding->FindPin(strConnector.c_str(), pPin).IsOk() && pPin)
        {
            // A pin that is not itself a named graph object converts to an empty pointer, and the
            // source is used instead.
            const tWriter pPinWriter(pPin);
            if (pPinWriter)
            {
                return pPinWriter;
            }
        }
    }
    return pSource;
}

/// Writes the trace documents: built once, used under its own lock.
std::string write_json(const Json::Value& oValue)
{
    static std::mutex s_oWriterMutex;
    static const std::unique_ptr<Json::StreamWriter> s_pWriter(
        Json::StreamWriterBuilder().newStreamWriter());
    std::ostringstream oText;
    {
        std::lock_guard<std::mutex> oLock(s_oWriterMutex);
        s_pWriter->write(oValue, &oText);
    }
    return oText.str();
}

} // namespace

// The runtime seen at construction is kept, so that the destructor takes the hook off the same
// one.
cSampleStreamTraceProvider::cSampleStreamTraceProvider() : m_pRuntime(_runtime)
{
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->RegisterHook(*this);
    }
}

cSampleStreamTraceProvider::~cSampleStreamTraceProvider()
{
    // The hook goes first, so that no later level change calls into a provider that is being taken
    // down.
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->UnregisterHook(*this);
    }
    // The RPC object refers to this provider: it must not outlive it.
    if (m_bInitialised)
    {
        Shutdown();
    }
    // Init can fail after it has made tracers, and Shutdown is then skipped above. The timer and
    // the tracers still have to go, the timer first because its callback walks the list.
    m_oTimer.Stop();
    m_lstTracers.clear();
}

tResult cSampleStreamTraceProvider::RuntimeHook(const tHookInfo& sHookInfo,
                                                const dava::ant::iobject_ptr<dava::ant::IObject>&)
{
    const tUInt32 nLevel = sHookInfo.ui32Param1;
    switch (sHookInfo.idHook)
    {
    case g_nHookLevelReached:
        if (nLevel == base::ant::RL_FilterGraph)
        {
            VEXO_DAVA_RETURN_IF_FAILED(Init());
        }
        break;
    case g_nHookLevelLeaving:
        if (nLevel == base::ant::RL_FilterGraph)
        {
            VEXO_DAVA_RETURN_IF_FAILED(Shutdown());
        }
        break;
    // The figures are zeroed on the way up to the running level, so they cover one run.
    case g_nHookLevelRaising:
        if (nLevel == base::ant::RL_Running)
        {
            VEXO_DAVA_RETURN_IF_FAILED(ResetTracers());
        }
        break;
    case g_nHookLevelLeft:
        if (nLevel == base::ant::RL_Running)
        {
            // Period 0 sends the final counts without working out new rates.
            NotifyTracers(0);
        }
        break;
    default:
        break;
    }
    return ERR_NOERROR;
}

// The listener is kept by its address and has to unregister before it is destroyed. Listener
// callbacks run while the mutex is held, so they must not call back into this method,
// UnregisterListener or ToJson.
tResult cSampleStreamTraceProvider::RegisterListener(IListener& oListener)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (!m_bCreated && m_bInitialised)
    {
        // Before Init has succeeded the listener is only stored, and Init makes the tracers for
        // it.
        CreateTracers();
    }
    // Inserted after CreateTracers, which hands every listener in the set to the new tracers. In
    // the other order this one would be added twice, and AddListener would answer
    // ERR_RESOURCE_IN_USE.
    m_setListeners.insert(&oListener);
    for (const auto& pTracer : m_lstTracers)
    {
        VEXO_DAVA_RETURN_IF_FAILED(pTracer->AddListener(oListener));
    }
    return ERR_NOERROR;
}

tResult cSampleStreamTraceProvider::UnregisterListener(IListener& oListener)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    for (const auto& pTracer : m_lstTracers)
    {
        // The result is ignored: a listener that a tracer does not know is no error here.
        pTracer->UnregisterListener(oListener);
    }
    m_setListeners.erase(&oListener);
    return ERR_NOERROR;
}

std::string cSampleStreamTraceProvider::ToJson()
{
    Json::Value oDocument;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The first request may be what makes the tracers; their counts then read 0 and their
        // times -1 until the timer has reported once.
        if (!m_bCreated && m_bInitialised)
        {
            CreateTracers();
        }
        for (const auto& pTracer : m_lstTracers)
        {
            oDocument.append(pTracer->ToJson(s_tmNotificationPeriod));
        }
        // Without tracers the document is still a null value and is written as null, not as an
        // empty list.
        return write_json(oDocument);
    }
}

// Runs on the timer, and once with period 0 when the running level is left. The mutex is held for
// the whole round, so Shutdown cannot take the tracers away in the middle of it.
tVoid cSampleStreamTraceProvider::NotifyTracers(tTimeStamp tmPeriod)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    for (const auto& pTracer : m_lstTracers)
    {
        pTracer->NotifyListeners(tmPeriod);
    }
}

tResult cSampleStreamTraceProvider::Init()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Without a listener the graph is not walked yet; the first listener or JSON request does that
    // later.
    if (!m_bCreated && !m_setListeners.empty())
    {
        VEXO_DAVA_RETURN_IF_FAILED(CreateTracers());
    }
    if (m_pRuntime != nullptr)
    {
        dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> pRegistry;
        if (m_pRuntime->GetObject(pRegistry).IsOk() && pRegistry)
        {
            const dava::ant::object_ptr<remote::ant::IRPCObjectServer> pRemote(
                dava::ant::make_object_ptr<cSampleStreamTraceRemote>(*this));
            VEXO_DAVA_RETURN_IF_FAILED(pRegistry->RegisterRPCObjectServer(s_strRPCName, pRemote));
        }
    }
    m_bInitialised = true;
    return ERR_NOERROR;
}

tResult cSampleStreamTraceProvider::Shutdown()
{
    // No remote call runs once this returns; the RPC object refers to this.
    if (m_pRuntime != nullptr)
    {
        dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> pRegistry;
        if (m_pRuntime->GetObject(pRegistry).IsOk() && pRegistry)
        {
            pRegistry->UnregisterRPCObjectServer(s_strRPCName);
        }
    }
    // The timer leaves under the mutex (a listener call may make tracers
    // and a timer at any time) and stops outside it, so that a running
    // report can finish.
    system::kernel_timer oTimer;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // With the flag cleared, a listener or JSON request that gets the mutex between this block
        // and the next cannot make new tracers.
        m_bInitialised = false;
        oTimer.Swap(m_oTimer);
    }
    oTimer.Stop();
    std::list<std::unique_ptr<cSingleSampleStreamTracer>> lstTracers;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        lstTracers.swap(m_lstTracers);
        // Lets the tracers be made anew for the next graph. The listeners stay in their set and
        // are handed to those tracers.
        m_bCreated = false;
    }
    // Destroyed outside the mutex: a tracer's reader waits for a running
    // flush of its stream, whose push may wait for nothing of ours.
    lstTracers.clear();
    return ERR_NOERROR;
}

tResult cSampleStreamTraceProvider::ResetTracers()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    for (const auto& pTracer : m_lstTracers)
    {
        pTracer->Reset();
    }
    return ERR_NOERROR;
}

tResult cSampleStreamTraceProvider::CreateTracers()
{
    // Keyed by the stream's address, so a stream found by both searches below gets a single
    // tracer. The counted pointers in the value keep stream and writer alive after the walk lock
    // is gone.
    std::map<streaming::ant::ISampleStream*, std::pair<tStream, tWriter>> mapStreams;
    {
        dava::ant::object_ptr<services::ant::ISession> pSession;
        dava::ant::object_ptr<streaming::ant::IStreamingGraph> pGraph;
        // Declared after the session and the graph, so it is released before their references are.
        std::shared_lock<services::ant::cGraphWalkLock> oWalk;
        if (services::ant::get_session(pSession).IsOk() && pSession)
        {
            // The graph cannot be built or released during the walk.
            oWalk = services::ant::lock_graphs_for_walk(*pSession);
            pSession->GetCurrentStreamingGraph(pGraph);
        }
        const dava::ant::object_ptr<const streaming::ant::IGraph> pRoot(pGraph);
        if (pRoot)
        {
            for (const auto& pStream : streaming::flash::find_sample_streams(*pRoot))
            {
                // A stream that no connection leads to keeps this empty writer, and its tracer's
                // JSON element is null.
                mapStreams.emplace(pStream.Get(), std::make_pair(pStream, tWriter()));
            }
            for (const auto& pConnection :
                 streaming::flash::find_connections_to_sample_streams(*pRoot))
            {
                tWriter pDestination;
                pConnection->GetDestination(pDestination);
                // A destination that is not a sample stream converts to an empty pointer and is
                // passed over.
                const tStream pStream(pDestination);
                if (!pStream)
                {
                    continue;
                }
                // This also adds a stream that the first search did not return. When several
                // connections lead to one stream, the writer of the last one visited is kept.
                auto& oEntry = mapStreams[pStream.Get()];
                oEntry.first = pStream;
                oEntry.second = writer_of(*pConnection);
            }
        }
    }
    // Made aside: a failed creation leaves no tracers behind.
    std::list<std::unique_ptr<cSingleSampleStreamTracer>> lstTracers;
    for (const auto& oEntry : mapStreams)
    {
        std::unique_ptr<cSingleSampleStreamTracer> pTracer(new cSingleSampleStreamTracer());
        VEXO_DAVA_RETURN_IF_FAILED(pTracer->Init(oEntry.second.first, oEntry.second.second));
        for (IListener* pListener : m_setListeners)
        {
            VEXO_DAVA_RETURN_IF_FAILED(pTracer->AddListener(*pListener));
        }
        lstTracers.push_back(std::move(pTracer));
    }
    m_lstTracers.splice(m_lstTracers.end(), lstTracers);
    m_bCreated = true;
    // The timer starts last. A callback that comes at once waits for the mutex, which the caller
    // still holds, so it finds the finished list.
    m_oTimer = system::kernel_timer(
        services::ant::IKernel::tTimerClock::VEXO, system::detail::default_scheduling(),
        s_strTimerName, s_tmNotificationPeriod, s_tmNotificationPeriod,
        &cSampleStreamTraceProvider::NotifyTracers, this, s_tmNotificationPeriod);
    return ERR_NOERROR;
}

} // namespace bat
} // namespace services
} // namespace vexo
