// Stand-ins of the sample stream tracer's tests: a streaming graph whose
// streams are written by graph objects through connections, a source with
// an output pin, a listener that records its calls, samples with buffers,
// and the run-level hooks as the runtime sends them.
//
//     cTraceWorld oWorld;                       // runtime, registry, session
//     auto pVideo = oWorld.AddStream("video");
//     oWorld.Connect("c", oWorld.AddPinSource("camera", "out"), "out", pVideo);
//     cTraceListener oListener;
//     oWorld.pProvider->RegisterListener(oListener);
//     oWorld.Hook(17, RL_FilterGraph);
#ifndef VEXOCORE_TEST_TRACE_TEST_SUPPORT_H
#define VEXOCORE_TEST_TRACE_TEST_SUPPORT_H

#include <vexocore/sample_stream_trace_provider.h>

#include "fake_graph_connection.h"
#include "rpc_system_test_support.h"
#include "test_graphs.h"

#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_core_test
{

// The world builds a runtime, a graph and a provider; a test adds streams, sources and connections
// to the graph and sends run-level hooks straight to the provider. A writer then pushes samples
// into a stream and triggers it. What the provider finds comes back by two ways: as calls to a
// registered listener, which stores them under one mutex, or as JSON from the object in the test
// registry. The set-up steps check their own results with gtest macros, so a broken set-up shows
// as a test failure and not as an odd statistic.
typedef vexo::services::bat::tSampleStreamStatistics tStatistics;
typedef vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject> tNamed;

/// A named graph object that is only that.
class cPlainGraphObject
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::INamedGraphObject>
{
public:
    explicit cPlainGraphObject(const char* strName) { SetName(strName); }
};

/// A graph object with data binding whose pins are plain named objects.
class cPinSource
    : public vexo::dava::catwo::object<
          vexo::streaming::ant::named_graph_object<vexo::streaming::ant::INamedGraphObject>,
          vexo::streaming::ant::IDataBinding>
{
public:
    explicit cPinSource(const char* strName) { SetName(strName); }

    // Refuses enumeration, so the pins can be reached through FindPin by name and in no other way.
    tResult GetPins(vexo::dava::ant::iobject_enum<vexo::streaming::ant::IPin>&) const override
    {
        return ERR_NOT_IMPL;
    }
    // Compares the whole name with the keys of m_mapPins. An unknown name gives ERR_NOT_FOUND and
    // leaves pPin as it was. The lookup builds a std::string from strName, which therefore must
    // not be null.
    tResult FindPin(const tChar* strName,
                    vexo::dava::ant::iobject_ptr<vexo::dava::ant::IObject>& pPin) const override
    {
        const auto itPin = m_mapPins.find(strName);
        if (itPin == m_mapPins.end())
        {
            return ERR_NOT_FOUND;
        }
        // The map holds named graph objects while the out parameter is an IObject pointer, hence
        // the converting temporary.
        return pPin.Reset(vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>(itPin->second));
    }

    // The key decides what FindPin returns; the name that the pin object itself carries is not
    // looked at. AddPinSource fills the map after construction, so it is public.
    std::map<std::string, tNamed> m_mapPins;
};

/// Records every call; OnStreamStatistics wakes WaitForReports.
class cTraceListener : public vexo::services::bat::ISampleStreamTracer::IListener
{
public:
    struct tReport
    {
        std::string strStream;
        tStatistics sStatistics;
    };
    struct tTraced
    {
        std::string strStream;
        // A plain pointer that takes no reference: good for comparing with a known object, but it
        // does not keep the writer alive.
        const vexo::streaming::ant::INamedGraphObject* pWriter;
    };

    virtual ~cTraceListener() = default;

    tVoid OnStreamStatistics(const vexo::streaming::ant::ISampleStream& oStream,
                             const tStatistics* pStatistics) override
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            // Stores a copy of the statistics, so the record does not depend on the caller's
            // structure afterwards. pStatistics is read without a check and must not be null.
            m_vecReports.push_back({Name(oStream), *pStatistics});
        }
        // Called after the lock is released, so a woken thread can take the mutex at once.
        m_oReported.notify_all();
    }
    tVoid OnStreamTraced(const vexo::streaming::ant::ISampleStream& oStream,
                         const vexo::streaming::ant::INamedGraphObject* pWriter) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Nothing is notified here: WaitForReports looks at the reports alone, and a test cannot
        // use it to wait for a traced stream.
        m_vecTraced.push_back({Name(oStream), pWriter});
    }

    std::vector<tReport> Reports() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Returns a copy made under the lock, so a test can walk it while further reports arrive.
        return m_vecReports;
    }
    std::vector<tTraced> Traced() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTraced;
    }
    /// Whether @p nCount reports have come within 30 s.
    bool WaitForReports(std::size_t nCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // The count covers all streams since the listener was made, and it is checked before the
        // first wait. With two reports stored, a call for 2 returns at once and a call for 3 waits
        // for one more. The predicate also absorbs spurious wake-ups.
        return m_oReported.wait_for(oLock, std::chrono::seconds(30),
                                    [&] { return m_vecReports.size() >= nCount; });
    }
    /// The last report of @p strStream.
    tStatistics Last(const std::string& strStream) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Reports are appended as they arrive, so the first match from the back is the newest one.
        for (auto itReport = m_vecReports.rbegin(); itReport != m_vecReports.rend(); ++itReport)
        {
            if (itReport->strStream == strStream)
            {
                return itReport->sStatistics;
            }
        }
        // ADD_FAILURE marks the test as failed without leaving the function, so a
        // value-initialised record is returned to let the test go on.
        ADD_FAILURE() << "no report of " << strStream;
        return tStatistics{};
    }

private:
    static std::string Name(const vexo::streaming::ant::ISampleStream& oStream)
    {
        // The records carry the full name with "/" between its parts; a test has to pass this form
        // to Last, not just the name it gave to the stream.
        return vexo::streaming::ant::get_named_graph_object_full_name(oStream, "/").GetPtr();
    }

    // Mutable, like the condition variable, because the const readers lock and wait too.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oReported;
    std::vector<tReport> m_vecReports;
    std::vector<tTraced> m_vecTraced;
};

/// A sample of @p nSize bytes at @p tmTime microseconds.
inline vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample> sample_of(tTimeStamp tmTime,
                                                                                  tSize nSize)
{
    auto pSample = vexo::dava::ant::make_object_ptr<vexo::streaming::ant::cSample>();
    pSample->SetTime(tmTime);
    // With a size of 0 no buffer is requested, and the sample carries its time stamp alone.
    if (nSize > 0)
    {
        // The locked pointer lives in this block only, so it is gone before the sample is handed
        // out as const.
        vexo::dava::ant::object_ptr_locked<vexo::streaming::ant::ISampleBuffer> pBuffer;
        EXPECT_TRUE(pSample->WriteLock(pBuffer, nSize).IsOk());
    }
    return vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample>(pSample);
}

/// The runtime with the test registry, a session manager over the graph
/// "main" and the provider.
struct cTraceWorld
{
    // The session wraps the same pGraph that the Add methods use, so a stream added later belongs
    // to the graph the session manager was given. Registry and session manager enter the runtime
    // before the provider is made, so both are there from its first call on.
    cTraceWorld()
    {
        EXPECT_TRUE(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo").IsOk());
        pGraph->SetName("main");
        const vexo::dava::ant::object_ptr<vexo::services::ant::ISession> pSession(
            vexo::dava::ant::make_object_ptr<cGraphSession>(
                vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingGraph>(pGraph)));
        EXPECT_TRUE(oRuntime
                        .AddObject(vexo::dava::ant::make_object_ptr<cGraphSessionManager>(pSession),
                                   "session_manager")
                        .IsOk());
        pProvider =
            vexo::dava::ant::make_object_ptr<vexo::services::bat::cSampleStreamTraceProvider>();
    }

    // Returns the concrete stream type, because cStreamWriter needs an ISampleStream and Connect
    // accepts a pointer to either type.
    vexo::dava::ant::object_ptr<vexo::streaming::flash::cSampleStream>
    AddStream(const char* strName)
    {
        auto pStream = vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStream>();
        pStream->SetName(strName);
        EXPECT_TRUE(pGraph->AddNamedGraphObject(tNamed(pStream), 0).IsOk());
        return pStream;
    }
    // The object has no data binding, so as the source of a connection it cannot be asked for a
    // pin.
    tNamed AddPlain(const char* strName)
    {
        const tNamed pObject(vexo::dava::ant::make_object_ptr<cPlainGraphObject>(strName));
        EXPECT_TRUE(pGraph->AddNamedGraphObject(pObject, 0).IsOk());
        return pObject;
    }
    /// A source with the pin @p strPin, which it returns.
    tNamed AddPinSource(const char* strName, const char* strPin, tNamed& pSource)
    {
        // Only the source is added to the graph; the pin is known to the source's map alone. Both
        // are handed back, the source through pSource and the pin as the result, so that a test
        // can compare a traced writer with either.
        auto pWithPins = vexo::dava::ant::make_object_ptr<cPinSource>(strName);
        const tNamed pPin(vexo::dava::ant::make_object_ptr<cPlainGraphObject>(strPin));
        pWithPins->m_mapPins[strPin] = pPin;
        pSource = tNamed(pWithPins);
        EXPECT_TRUE(pGraph->AddNamedGraphObject(pSource, 0).IsOk());
        return pPin;
    }
    // A template so that a stream pointer and a tNamed both fit as destination. strConnector
    // belongs to the source; the destination's connector is fixed to "in".
    template <typename T>
    tVoid Connect(const char* strName, const tNamed& pSource, const char* strConnector,
                  const vexo::dava::ant::object_ptr<T>& pDestination)
    {
        EXPECT_TRUE(
            pGraph
                ->AddNamedGraphObject(
                    tNamed(
                        vexo::dava::ant::make_object_ptr<vexo_streaming_test::cFakeGraphConnection>(
                            strName, pSource, strConnector, tNamed(pDestination), "in")),
                    1)
                .IsOk());
    }

    // Calls the provider directly and bypasses the runtime, so the runtime's own level stays as it
    // is and the test alone decides which hooks come in which order.
    tResult Hook(tInt32 nHook, tUInt32 nLevel)
    {
        const vexo::dava::ant::IRuntimeHook::tHookInfo sInfo{nHook, nLevel, 0, nullptr, 0};
        return pProvider->RuntimeHook(sInfo,
                                      vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>());
    }
    /// Up to RL_Running: initialise and reset.
    tVoid Start()
    {
        // ASSERT_TRUE returns from this function only: if the first hook fails, the second is
        // skipped, but the calling test goes on with the failure recorded.
        ASSERT_TRUE(Hook(17, 4).IsOk());
        ASSERT_TRUE(Hook(16, 5).IsOk());
    }

    /// The registry's "GetJson" answer, parsed.
    Json::Value RemoteJson() const
    {
        const auto pServer = pRegistry->Find("samplestreamtrace");
        if (!pServer)
        {
            ADD_FAILURE() << "no samplestreamtrace";
            return Json::Value();
        }
        // The answer is decoded in two steps: the call yields a JSON string, and the text in that
        // string is itself a document that still has to be parsed.
        const Json::Value oText = Result(*pServer, "GetJson");
        EXPECT_TRUE(oText.isString());
        Json::Value oDocument;
        EXPECT_TRUE(vexo_remote_test::parse_json(oText.asString(), oDocument)) << oText;
        return oDocument;
    }

    // Members are destroyed in reverse order, so the provider, the graph and the registry release
    // their references while the runtime still exists. Keep the runtime first.
    vexo::dava::testing::cInstalledRuntime oRuntime;
    vexo::dava::ant::object_ptr<vexo_remote_test::cTestRPCObjectRegistry> pRegistry =
        vexo::dava::ant::make_object_ptr<vexo_remote_test::cTestRPCObjectRegistry>();
    // Takes graph objects of any kind.
    vexo::dava::ant::object_ptr<vexo_streaming_test::cRegistryStreamingGraph> pGraph =
        vexo::dava::ant::make_object_ptr<vexo_streaming_test::cRegistryStreamingGraph>();
    vexo::dava::ant::object_ptr<vexo::services::bat::cSampleStreamTraceProvider> pProvider;
};

/// Writes samples into a stream and triggers it, as a filter's pin does.
class cStreamWriter
{
public:
    // Open fills m_pOut, through which Round writes. The stream is held by reference and must
    // outlive the writer.
    explicit cStreamWriter(vexo::streaming::ant::ISampleStream& oStream) : m_oStream(oStream)
    {
        EXPECT_TRUE(
            oStream.Open("writer", m_pOut, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0)
                .IsOk());
    }
    /// @p nSamples samples of @p nSize bytes, then one trigger at @p tmTime.
    tVoid Round(tTimeStamp tmTime, int nSamples, tSize nSize)
    {
        // The samples of a round share one time stamp. Round(1000, 3, 64) writes three samples of
        // 64 bytes at 1000 and then triggers once at 1000; with nSamples 0 the stream is triggered
        // without new data.
        for (int nSample = 0; nSample < nSamples; ++nSample)
        {
            // A failed write leaves Round here, so no trigger follows an incomplete round.
            ASSERT_TRUE(m_pOut->Write(sample_of(tmTime, nSize)).IsOk());
        }
        ASSERT_TRUE(
            m_oStream.Run(tmTime, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0).IsOk());
    }

private:
    vexo::streaming::ant::ISampleStream& m_oStream;
    vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleOutStream> m_pOut;
};

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_TRACE_TEST_SUPPORT_H
