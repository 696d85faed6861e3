// The sample stream tracer over a streaming graph of library streams: which
// streams it traces with which writer, the run-level hooks, the counts and
// rates of the reports (driven by the test, and by a kernel timer that the
// test fires), the JSON document of "GetJson" with its null cases, the
// listener rules, the mock's own operations and its reader's lifetime.
#include <vexocore/sample_stream_trace_provider.h>
#include <vexocore/sample_stream_tracer.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streamtype.h>

#include "fake_sample_stream.h"
#include "support/fake_kernel.h"
#include "support/trace_test_support.h"

#include <vexomodelremoteconnect/sampletrace/sampletrace_subrepository.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::ant::RL_FilterGraph;
using vexo::base::ant::RL_Running;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::bat::cSampleStreamMock;
using vexo::services::bat::cSampleStreamTraceProvider;
using vexo::services::bat::cSingleSampleStreamTracer;
using vexo_core_test::cStreamWriter;
using vexo_core_test::cTraceListener;
using vexo_core_test::cTraceWorld;
using vexo_core_test::tNamed;
using vexo_core_test::tStatistics;

std::string Json(cSampleStreamTraceProvider& oProvider)
{
    return oProvider.ToJson();
}

Json::Value Parsed(const std::string& strText)
{
    Json::Value oValue;
    EXPECT_TRUE(vexo_remote_test::parse_json(strText, oValue)) << strText;
    return oValue;
}

/// The element of @p strName in the document.
Json::Value ElementOf(const Json::Value& oDocument, const std::string& strName)
{
    for (const Json::Value& oElement : oDocument)
    {
        // Unwritten streams stand in the array as null, so the element's kind is tested before its
        // name is read.
        if (oElement.isObject() && oElement["name"] == strName)
        {
            return oElement;
        }
    }
    // A function that returns a value cannot use the fatal assertions, so the failure is added and
    // a null value returned; the caller's own checks then run against null.
    ADD_FAILURE() << "no element " << strName << " in " << oDocument.toStyledString();
    return Json::Value();
}

TEST(SampleStreamTracer, WithoutStreamsTheDocumentIsNullAndListenersHearNothing)
{
    cTraceWorld oWorld;
    cTraceListener oListener;
    ASSERT_TRUE(oWorld.pProvider->RegisterListener(oListener).IsOk());
    EXPECT_EQ(Json(*oWorld.pProvider), "null");
    EXPECT_TRUE(oWorld.pRegistry->Paths().empty());
    // Starting makes no difference without streams: the document stays null instead of becoming an
    // empty array, both directly and through the remote object.
    oWorld.Start();
    EXPECT_EQ(Json(*oWorld.pProvider), "null");
    EXPECT_TRUE(oWorld.RemoteJson().isNull());
    oWorld.pProvider->NotifyTracers(1000000);
    EXPECT_TRUE(oListener.Reports().empty());
    EXPECT_TRUE(oListener.Traced().empty());
    // Hook 18 at RL_FilterGraph is the shutdown: it takes the remote object out of the registry.
    // The listener stays registered beyond it and can still be removed.
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
    EXPECT_FALSE(oWorld.pRegistry->Find("samplestreamtrace"));
    EXPECT_TRUE(oWorld.pProvider->UnregisterListener(oListener).IsOk());
}

TEST(SampleStreamTracer, WritersAreTheLastConnectionsSourcesOrTheirOutputPins)
{
    cTraceWorld oWorld;
    const auto pVideo = oWorld.AddStream("video");
    const auto pAudio = oWorld.AddStream("audio");
    oWorld.AddStream("lonely");
    tNamed pCamera;
    // The call returns the pin and fills pCamera with the source that owns it, so the two can be
    // told apart as writers below.
    const tNamed pPin = oWorld.AddPinSource("camera", "out", pCamera);
    const tNamed pFirst = oWorld.AddPlain("first");
    const tNamed pSecond = oWorld.AddPlain("second");
    oWorld.Connect("c1", pCamera, "out", pVideo);
    // Two connections into one stream: the later one decides, so second and not first is expected
    // as the writer of audio.
    oWorld.Connect("c2", pFirst, "x", pAudio);
    oWorld.Connect("c3", pSecond, "x", pAudio);
    // A source with pins but none of the connector's name is the writer.
    oWorld.Connect("c4", pCamera, "other", oWorld.AddStream("side"));

    cTraceListener oListener;
    ASSERT_TRUE(oWorld.pProvider->RegisterListener(oListener).IsOk());
    // Nothing is traced before the tracer is initialised.
    EXPECT_TRUE(oListener.Traced().empty());
    ASSERT_TRUE(oWorld.Hook(17, RL_FilterGraph).IsOk());
    std::map<std::string, const vexo::streaming::ant::INamedGraphObject*> mapWriters;
    for (const auto& sTraced : oListener.Traced())
    {
        // emplace reports false for a key already there, which would mean a stream traced twice
        // for one listener.
        EXPECT_TRUE(mapWriters.emplace(sTraced.strStream, sTraced.pWriter).second)
            << sTraced.strStream << " traced twice";
    }
    // The size comes before the lookups because operator[] adds a null entry for a missing key:
    // without this check an untraced lonely stream would pass for one without a writer.
    EXPECT_EQ(mapWriters.size(), 4u);
    EXPECT_EQ(mapWriters["main/video"], pPin.Get());
    EXPECT_EQ(mapWriters["main/audio"], pSecond.Get());
    EXPECT_EQ(mapWriters["main/side"], pCamera.Get());
    EXPECT_EQ(mapWriters["main/lonely"], nullptr);

    // One element per stream; the stream nothing writes into is null.
    const Json::Value oDocument = oWorld.RemoteJson();
    ASSERT_TRUE(oDocument.isArray());
    EXPECT_EQ(oDocument.size(), 4u);
    // Of the four streams, lonely alone has no connection; it is still traced, but its element is
    // null.
    int nNulls = 0;
    for (const Json::Value& oElement : oDocument)
    {
        nNulls += oElement.isNull() ? 1 : 0;
    }
    EXPECT_EQ(nNulls, 1);
    const Json::Value oVideo = ElementOf(oDocument, "main/video");
    // JsonCpp keeps members sorted by name, so the list is alphabetical and not in the order of
    // writing. Comparing the whole list also catches an extra member.
    EXPECT_EQ(oVideo.getMemberNames(),
              (std::vector<std::string>{"bytesPerSecond", "lastSample", "lastTrigger", "name",
                                        "sampleCount", "samplesPerSecond", "triggerCount",
                                        "triggerPerSecond"}));
    EXPECT_TRUE(oVideo["sampleCount"].isUInt64());
    // The times are signed because -1 stands for none yet. isDouble also accepts integers in
    // JsonCpp, so a rate of 0 passes in either form.
    EXPECT_TRUE(oVideo["lastSample"].isInt64());
    EXPECT_TRUE(oVideo["samplesPerSecond"].isDouble());
    EXPECT_TRUE(oVideo["triggerPerSecond"].isDouble());
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
}

TEST(SampleStreamTracer, RatesComeWithTheFourthReportAndTheLastReportKeepsThem)
{
    cTraceWorld oWorld;
    const auto pVideo = oWorld.AddStream("video");
    oWorld.Connect("c", oWorld.AddPlain("camera"), "out", pVideo);
    cTraceListener oListener;
    ASSERT_TRUE(oWorld.pProvider->RegisterListener(oListener).IsOk());
    oWorld.Start();
    cStreamWriter oWriter(*pVideo);
    // Before any report: no sample, no trigger.
    const Json::Value oBefore = ElementOf(Parsed(Json(*oWorld.pProvider)), "main/video");
    EXPECT_EQ(oBefore["lastSample"].asInt64(), -1);
    EXPECT_EQ(oBefore["lastTrigger"].asInt64(), -1);
    EXPECT_EQ(oBefore["sampleCount"].asUInt64(), 0u);

    // A report before the first sample. It publishes zero counts, and its period still enters the
    // window over which the rates are later taken.
    oWorld.pProvider->NotifyTracers(1000000);
    tStatistics sFirst = oListener.Last("main/video");
    EXPECT_EQ(sFirst.nSampleCount, 0u);
    EXPECT_EQ(sFirst.tmLastSample, -1);
    EXPECT_EQ(sFirst.tmLastTrigger, -1);
    // Three samples of 10 bytes and one trigger per second; the first
    // report above counts to the window.
    for (int nSecond = 1; nSecond <= 3; ++nSecond)
    {
        // Times and periods are in microseconds: each pass writes 3 samples of 10 bytes and one
        // trigger at the second's own time, then reports one second.
        oWriter.Round(nSecond * 1000000, 3, 10);
        oWorld.pProvider->NotifyTracers(1000000);
        const tStatistics sReport = oListener.Last("main/video");
        SCOPED_TRACE(nSecond);
        EXPECT_EQ(sReport.nSampleCount, 3u * nSecond);
        EXPECT_EQ(sReport.nTriggerCount, 1u * nSecond);
        EXPECT_EQ(sReport.tmLastSample, nSecond * 1000000);
        EXPECT_EQ(sReport.tmLastTrigger, nSecond * 1000000);
        // With fewer than four reports there is no rate yet, and 0 is published; the third pass
        // makes the fourth report, the one before the loop counted.
        if (nSecond < 3)
        {
            EXPECT_EQ(sReport.fSamplesPerSecond, 0.0);
            EXPECT_EQ(sReport.fBytesPerSecond, 0.0);
            EXPECT_EQ(sReport.fTriggersPerSecond, 0.0);
        }
    }
    // The fourth report covers four periods: 9 samples, 90 bytes, 3 triggers.
    const tStatistics sFourth = oListener.Last("main/video");
    // The silent first period lowers the rates: 0 + 3 + 3 + 3 samples over 4 seconds give 2.25,
    // not 3. The same holds for 90 bytes, giving 22.5, and 3 triggers, giving 0.75.
    EXPECT_DOUBLE_EQ(sFourth.fSamplesPerSecond, 9.0 / 4);
    EXPECT_DOUBLE_EQ(sFourth.fBytesPerSecond, 90.0 / 4);
    EXPECT_DOUBLE_EQ(sFourth.fTriggersPerSecond, 3.0 / 4);
    const Json::Value oElement = ElementOf(Parsed(Json(*oWorld.pProvider)), "main/video");
    EXPECT_EQ(oElement["sampleCount"].asUInt64(), 9u);
    EXPECT_EQ(oElement["triggerCount"].asUInt64(), 3u);
    EXPECT_EQ(oElement["lastSample"].asInt64(), 3000000);
    EXPECT_DOUBLE_EQ(oElement["bytesPerSecond"].asDouble(), 22.5);

    // The report at the end of the run publishes counts, not rates.
    oWriter.Round(5000000, 100, 10);
    ASSERT_TRUE(oWorld.Hook(19, RL_Running).IsOk());
    const tStatistics sLast = oListener.Last("main/video");
    EXPECT_EQ(sLast.nSampleCount, 109u);
    EXPECT_DOUBLE_EQ(sLast.fSamplesPerSecond, 9.0 / 4);
    // The figures are those of the last report, not the live counters.
    oWriter.Round(6000000, 1, 10);
    EXPECT_EQ(ElementOf(Parsed(Json(*oWorld.pProvider)), "main/video")["sampleCount"].asUInt64(),
              109u);

    // Entering RL_Running again resets everything.
    ASSERT_TRUE(oWorld.Hook(16, RL_Running).IsOk());
    oWorld.pProvider->NotifyTracers(1000000);
    const tStatistics sReset = oListener.Last("main/video");
    EXPECT_EQ(sReset.nSampleCount, 0u);
    EXPECT_EQ(sReset.tmLastSample, -1);
    EXPECT_EQ(sReset.fSamplesPerSecond, 0.0);
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
}

TEST(SampleStreamTracer, OnlyItsFourHooksAtTheirLevelsAct)
{
    struct tCase
    {
        tInt32 nHook;
        tUInt32 nLevel;
        bool bInitialises;
    };
    // Numbers that act at one level are tried at the other, and 20 is tried as one that does
    // nothing. Hook 17 at RL_FilterGraph is the single case that initialises.
    for (const tCase& sCase : {tCase{17, RL_FilterGraph, true}, tCase{17, RL_Running, false},
                               tCase{16, RL_FilterGraph, false}, tCase{20, RL_FilterGraph, false},
                               tCase{19, RL_FilterGraph, false}, tCase{18, RL_Running, false}})
    {
        SCOPED_TRACE(std::to_string(sCase.nHook) + " at " + std::to_string(sCase.nLevel));
        cTraceWorld oWorld;
        // A connected stream is needed for the document to tell the cases apart: without one it
        // would be null even after initialisation. A world of its own for each case keeps one
        // hook's effect out of the next.
        oWorld.Connect("c", oWorld.AddPlain("camera"), "out", oWorld.AddStream("video"));
        // Hooks and levels that are ignored still succeed; an error is not the way to say that
        // nothing was done.
        EXPECT_TRUE(oWorld.Hook(sCase.nHook, sCase.nLevel).IsOk());
        EXPECT_EQ(static_cast<bool>(oWorld.pRegistry->Find("samplestreamtrace")),
                  sCase.bInitialises);
        // Lazy creation only once initialised.
        EXPECT_EQ(Json(*oWorld.pProvider) != "null", sCase.bInitialises);
        if (sCase.bInitialises)
        {
            EXPECT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
            EXPECT_EQ(Json(*oWorld.pProvider), "null");
            EXPECT_FALSE(oWorld.pRegistry->Find("samplestreamtrace"));
        }
    }
}

TEST(SampleStreamTracer, ARefusedRegistrationOfTheRemoteObjectFailsTheHook)
{
    cTraceWorld oWorld;
    oWorld.pRegistry->m_oRefusal = ERR_RESOURCE_IN_USE;
    const tResult oHook = oWorld.Hook(17, RL_FilterGraph);
    // The registry's error comes back unchanged, and the result names a source file, so it is a
    // located error and not a bare code.
    EXPECT_TRUE(oHook == ERR_RESOURCE_IN_USE);
    EXPECT_STRNE(oHook.GetFile(), "");
    EXPECT_EQ(Json(*oWorld.pProvider), "null");
}

TEST(SampleStreamTracer, ListenersAreAttachedOnceAndDetachedSilently)
{
    cTraceWorld oWorld;
    oWorld.Connect("c", oWorld.AddPlain("camera"), "out", oWorld.AddStream("video"));
    oWorld.Start();
    cTraceListener oListener;
    cTraceListener oOther;
    // Registering creates the tracers lazily and attaches at once.
    ASSERT_TRUE(oWorld.pProvider->RegisterListener(oListener).IsOk());
    EXPECT_EQ(oListener.Traced().size(), 1u);
    // The second registration is refused and must not attach the listener again; otherwise one
    // notification would bring two reports.
    const tResult oAgain = oWorld.pProvider->RegisterListener(oListener);
    EXPECT_TRUE(oAgain == ERR_RESOURCE_IN_USE);
    EXPECT_EQ(oListener.Traced().size(), 1u);
    oWorld.pProvider->NotifyTracers(1000000);
    EXPECT_EQ(oListener.Reports().size(), 1u);

    // At the provider, removing a listener that was not registered is no error. The single tracer
    // further down answers the same request with ERR_NOT_FOUND.
    EXPECT_TRUE(oWorld.pProvider->UnregisterListener(oOther).IsOk());
    EXPECT_TRUE(oWorld.pProvider->UnregisterListener(oListener).IsOk());
    oWorld.pProvider->NotifyTracers(1000000);
    EXPECT_EQ(oListener.Reports().size(), 1u);

    // Listeners outlive a shutdown and are attached again next time.
    ASSERT_TRUE(oWorld.pProvider->RegisterListener(oOther).IsOk());
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
    ASSERT_TRUE(oWorld.Hook(17, RL_FilterGraph).IsOk());
    // One attachment from registering while initialised and one from the next initialisation make
    // two.
    EXPECT_EQ(oOther.Traced().size(), 2u);
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());

    cSingleSampleStreamTracer oTracer;
    // A tracer can be set up without stream and writer. It keeps its listener rules, but has no
    // element to show and gives null.
    ASSERT_TRUE(oTracer.Init(object_ptr<vexo::streaming::ant::ISampleStream>(), tNamed()).IsOk());
    EXPECT_EQ(oTracer.UnregisterListener(oListener), ERR_NOT_FOUND);
    EXPECT_TRUE(oTracer.AddListener(oListener).IsOk());
    EXPECT_EQ(oTracer.AddListener(oListener), ERR_RESOURCE_IN_USE);
    EXPECT_TRUE(oTracer.UnregisterListener(oListener).IsOk());
    EXPECT_TRUE(oTracer.ToJson(1000000).isNull());
}

TEST(SampleStreamTracer, TheKernelTimerReportsEverySecond)
{
    cTraceWorld oWorld;
    const auto pKernel = make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    ASSERT_TRUE(oWorld.oRuntime.AddObject(pKernel, "kernel").IsOk());
    oWorld.Connect("c", oWorld.AddPlain("camera"), "out", oWorld.AddStream("video"));
    cTraceListener oListener;
    ASSERT_TRUE(oWorld.pProvider->RegisterListener(oListener).IsOk());
    oWorld.Start();
    const auto vecTimers = pKernel->TimerCreations();
    ASSERT_EQ(vecTimers.size(), 1u);
    EXPECT_EQ(vecTimers[0].strName, "sample_stream_tracer_notify_timer");
    // One second as period and as delay, in microseconds: the first report comes after a full
    // second and not at once.
    EXPECT_EQ(vecTimers[0].nPeriod, 1000000);
    EXPECT_EQ(vecTimers[0].nDelay, 1000000);
    EXPECT_EQ(vecTimers[0].eClock, vexo::services::ant::IKernel::tTimerClock::VEXO);
    // Each tick is one report; the fourth brings the rates.
    for (std::size_t nTick = 1; nTick <= 4; ++nTick)
    {
        EXPECT_EQ(pKernel->FireTimers(), 1);
        // The report is waited for, since the return of FireTimers is not taken to mean that the
        // listener has heard of it.
        EXPECT_TRUE(oListener.WaitForReports(nTick));
    }
    EXPECT_EQ(oListener.Reports().size(), 4u);
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
    // Stopped at shutdown.
    EXPECT_EQ(pKernel->FireTimers(), 0);
    EXPECT_EQ(oListener.Reports().size(), 4u);
}

TEST(SampleStreamTracer, TheRemoteModelReadsTheAnswer)
{
    cTraceWorld oWorld;
    const auto pVideo = oWorld.AddStream("video");
    oWorld.Connect("c", oWorld.AddPlain("camera"), "out", pVideo);
    oWorld.Start();
    cStreamWriter oWriter(*pVideo);
    oWriter.Round(1000, 2, 4);
    oWorld.pProvider->NotifyTracers(1000000);
    const auto pServer = oWorld.pRegistry->Find("samplestreamtrace");
    ASSERT_TRUE(pServer);
    vexo::model::remote::cRemoteSampleTraceSubRepository oRepository;
    // Standard output is captured around TakeAnswer alone; the model must accept the answer
    // without printing a word.
    testing::internal::CaptureStdout();
    oRepository.TakeAnswer(vexo_core_test::Result(*pServer, "GetJson"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string strDefinition;
    ASSERT_TRUE(
        pServer->GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strDefinition)).IsOk());
    EXPECT_EQ(strDefinition, "samplestreamtrace.ant.remote.vexo");
    ASSERT_TRUE(oWorld.Hook(18, RL_FilterGraph).IsOk());
}

TEST(SampleStreamMock, RefusesSubItemsAndOtherActivations)
{
    cSingleSampleStreamTracer oTracer;
    const auto pMock = make_object_ptr<cSampleStreamMock>(oTracer);
    const object_ptr<vexo::streaming::ant::ITriggerPipeItem> pItem(pMock);
    EXPECT_EQ(pMock->RegisterSubItem(pItem, vexo::streaming::ant::ITriggerPipeSource::Lower),
              ERR_NOT_SUPPORTED);
    EXPECT_EQ(pMock->UnregisterSubItem(pItem), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pMock->ChangePriority(pItem, vexo::streaming::ant::ITriggerPipeSource::Lower),
              ERR_NOT_SUPPORTED);
    vexo::dava::ant::object_enum<const vexo::streaming::ant::ITriggerPipeItem> lstItems;
    EXPECT_EQ(pMock->GetSubItems(lstItems), ERR_NOT_SUPPORTED);
    EXPECT_TRUE(pMock->Reset().IsOk());
    vexo::base::ant::IRunnable& oRunnable = *pItem;
    // Timer runs are refused, while trigger and push runs succeed even though no streaming has
    // begun and there is no reader.
    EXPECT_EQ(oRunnable.Run(1, vexo::base::ant::IRunnable::RUN_TIMER, nullptr, 0),
              ERR_NOT_SUPPORTED);
    EXPECT_TRUE(oRunnable.Run(1, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0).IsOk());
    EXPECT_TRUE(oRunnable.Run(2, vexo::base::ant::IRunnable::RUN_PUSH, nullptr, 0).IsOk());
    // Trigger pipes use the newer entry where an item offers it.
    vexo::base::flash::IRunnable& oNewer = *pMock;
    // This entry takes nanoseconds: 3000 ns are the 3 us that appear as the last trigger below.
    EXPECT_TRUE(oNewer
                    .Run(vexo::base::flash::tNanoSeconds(3000),
                         vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0)
                    .IsOk());
    EXPECT_EQ(oNewer.Run(vexo::base::flash::tNanoSeconds(1), vexo::base::ant::IRunnable::RUN_TIMER,
                         nullptr, 0),
              ERR_NOT_SUPPORTED);
    // NotifyListeners publishes the counters into the statistics, so it must come first. The two
    // accepted trigger runs count, one from each entry; the push and the refused timer runs do
    // not.
    oTracer.NotifyListeners(0);
    EXPECT_EQ(oTracer.GetStatistics().nTriggerCount, 2u);
    EXPECT_EQ(oTracer.GetStatistics().tmLastTrigger, 3);
    tVoid* pvInterface = nullptr;
    vexo::dava::ant::IObject& oObject = *pItem;
    EXPECT_TRUE(
        oObject.GetInterface("trigger_pipe_item.ant.streaming.vexo.iid", pvInterface).IsOk());
    EXPECT_EQ(pvInterface, pItem.Get());
    EXPECT_TRUE(oObject.GetInterface("runnable.ant.base.vexo.iid", pvInterface).IsOk());
    EXPECT_TRUE(oObject.GetInterface("runnable.flash.base.vexo.iid", pvInterface).IsOk());
}

/// A reader whose first read waits until the test lets it go, noting
/// whether it was released meanwhile.
class cHeldReader : public vexo::dava::catwo::object<vexo::streaming::ant::ISampleInStream>
{
public:
    // State shared by the reader, the stream and the test's threads, guarded by oMutex. It must
    // outlive the reader, whose destructor still writes to it.
    struct tShared
    {
        std::mutex oMutex;
        std::condition_variable oChanged;
        bool bReading = false;
        bool bEnded = false;
        bool bReleased = false;
        bool bReleasedDuringRead = false;
    };

    explicit cHeldReader(tShared& oShared) : m_oShared(oShared) {}
    ~cHeldReader() override
    {
        // Taking the lock here lets the release be noted while Read waits, because waiting gives
        // the lock up; the notification ends that wait at once.
        std::lock_guard<std::mutex> oLock(m_oShared.oMutex);
        m_oShared.bReleased = true;
        m_oShared.oChanged.notify_all();
    }

    vexo::streaming::ant::ISampleStreamAccess::tMode GetMode() const override
    {
        return vexo::streaming::ant::ISampleStreamAccess::PushRead;
    }
    tResult SetStreamError(const tResult&) override { return ERR_NOERROR; }
    tResult Read(vexo::streaming::ant::IStreamItem&, tTimeStamp) const override
    {
        std::unique_lock<std::mutex> oLock(m_oShared.oMutex);
        m_oShared.bReading = true;
        m_oShared.oChanged.notify_all();
        // EndStreaming must wait for this read: were it to go on, the
        // reader would be released in the meantime.
        m_oShared.oChanged.wait_for(oLock, std::chrono::milliseconds(300),
                                    [&] { return m_oShared.bEnded || m_oShared.bReleased; });
        // When EndStreaming holds back as it must, nobody sets either flag during the wait, so it
        // ends by its 300 ms bound and this stays false. A release in the meantime would wake it
        // early and be recorded here.
        m_oShared.bReleasedDuringRead = m_oShared.bReleased;
        return ERR_END_OF_FILE;
    }

private:
    tShared& m_oShared;
};

class cHeldStream : public vexo_streaming_test::cFakeSampleStream
{
public:
    explicit cHeldStream(cHeldReader::tShared& oShared) : m_oShared(oShared) {}
    using cFakeSampleStream::Open;
    // The overload that hands out a reader together with a push sink. The sink is not kept, so
    // pushes come from the test's own call of Run. The using declaration keeps the base's other
    // overloads visible, which this one would hide.
    tResult Open(const tChar*,
                 vexo::dava::ant::iobject_ptr<vexo::streaming::ant::ISampleInStream>& pIn,
                 const vexo::dava::ant::iobject_ptr<const IStreamType>&, IPushReadEventSink*&,
                 vexo::streaming::ant::ISampleStreamAccess::tMode, std::size_t) override
    {
        return pIn.Reset(object_ptr<vexo::streaming::ant::ISampleInStream>(
            make_object_ptr<cHeldReader>(m_oShared)));
    }

private:
    cHeldReader::tShared& m_oShared;
};

TEST(SampleStreamMock, EndStreamingWaitsForAReadThatRuns)
{
    cHeldReader::tShared oShared;
    cHeldStream oStream(oShared);
    cSingleSampleStreamTracer oTracer;
    const auto pMock = make_object_ptr<cSampleStreamMock>(oTracer);
    ASSERT_TRUE(pMock->BeginStreaming(oStream).IsOk());
    std::thread oPush([&] { pMock->Run(1, vexo::base::ant::IRunnable::RUN_PUSH, nullptr, 0); });
    {
        // EndStreaming must be started while the read is under way, so the test waits for the
        // reader's own signal instead of sleeping.
        std::unique_lock<std::mutex> oLock(oShared.oMutex);
        oShared.oChanged.wait(oLock, [&] { return oShared.bReading; });
    }
    std::thread oEnd(
        [&]
        {
            // bEnded is set after EndStreaming has returned; set before, it would let the read go
            // early and prove nothing.
            pMock->EndStreaming();
            std::lock_guard<std::mutex> oLock(oShared.oMutex);
            oShared.bEnded = true;
            oShared.oChanged.notify_all();
        });
    oPush.join();
    oEnd.join();
    // The lock, declared last, is given up first at the end of the test, before the mock and the
    // shared state are destroyed.
    std::lock_guard<std::mutex> oLock(oShared.oMutex);
    EXPECT_FALSE(oShared.bReleasedDuringRead);
    EXPECT_TRUE(oShared.bReleased);
}

/// A sample of a class of its own, so that its size is read through Lock;
/// notes its end.
class cNotedSample : public vexo::streaming::ant::cSample
{
public:
    explicit cNotedSample(bool& bGone) : m_bGone(bGone) {}
    ~cNotedSample() override { m_bGone = true; }

private:
    bool& m_bGone;
};

TEST(SampleStreamMock, CountsSamplesOfAnyClassWithTheirSizesAndKeepsNoneAfterAPush)
{
    const auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("video");
    cSingleSampleStreamTracer oTracer;
    ASSERT_TRUE(oTracer
                    .Init(object_ptr<vexo::streaming::ant::ISampleStream>(pStream),
                          object_ptr<vexo::streaming::ant::INamedGraphObject>(pStream))
                    .IsOk());
    object_ptr<vexo::streaming::ant::ISampleOutStream> pOut;
    ASSERT_TRUE(
        pStream->Open("writer", pOut, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0)
            .IsOk());
    ASSERT_TRUE(pOut->Write(vexo_core_test::sample_of(5, 10)).IsOk());
    bool bGone = false;
    {
        // The block drops the test's own reference, so the sample lives on through the stream and
        // its readers alone and bGone tells when they let it go.
        const auto pNoted = make_object_ptr<cNotedSample>(bGone);
        const std::vector<tUInt8> vecBytes(7, 0x11);
        ASSERT_TRUE(pNoted->Set(5, vecBytes.data(), vecBytes.size(), 0).IsOk());
        ASSERT_TRUE(pOut->Write(object_ptr<const vexo::streaming::ant::ISample>(pNoted)).IsOk());
    }
    // A stream type travels with the samples but is no sample: the count below stays at 2.
    ASSERT_TRUE(pOut->Write(object_ptr<const vexo::streaming::ant::IStreamType>(
                                make_object_ptr<vexo::streaming::ant::cStreamType>()))
                    .IsOk());
    // The trigger at 6 flushes the written items to the mock. It is also the time noted for the
    // last sample, although both samples carry 5.
    ASSERT_TRUE(pStream->Run(6, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0).IsOk());
    // The mock, the only reader, let every sample go with its push.
    EXPECT_TRUE(bGone);
    // Rates need four reports. 10 + 7 bytes over 4 seconds give 4.25.
    for (int nReport = 0; nReport < 4; ++nReport)
    {
        oTracer.NotifyListeners(1000000);
    }
    const auto& sStatistics = oTracer.GetStatistics();
    EXPECT_EQ(sStatistics.nSampleCount, 2u);
    EXPECT_EQ(sStatistics.tmLastSample, 6);
    EXPECT_EQ(sStatistics.nTriggerCount, 1u);
    EXPECT_DOUBLE_EQ(sStatistics.fBytesPerSecond, 17.0 / 4);
    pOut.Reset();
}

/// A push sink that reads every item of each flush and notes its kind and
/// its sample's time.
class cNotingSink : public vexo::streaming::ant::ISampleStream::IPushReadEventSink
{
public:
    virtual ~cNotingSink() = default;
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        // The item is local to the run, so a sample it still holds is let go when the flush ends;
        // kept as a member it could outlast the flush.
        vexo::streaming::ant::cStreamItem oItem;
        while (m_pEnd->Read(oItem, 0).IsOk())
        {
            object_ptr<const vexo::streaming::ant::ISample> pSample;
            // Items that are no samples are noted as -1, which keeps their place in the order.
            m_vecRead.push_back(oItem.GetSample(pSample).IsOk() && pSample ? pSample->GetTime()
                                                                           : -1);
        }
        return ERR_NOERROR;
    }
    tResult Reset() override { return ERR_NOERROR; }

    object_ptr<vexo::streaming::ant::ISampleInStream> m_pEnd;
    std::vector<tTimeStamp> m_vecRead;
};

TEST(SampleStreamMock, BesideOtherReadersCountsWhatTheyAllRead)
{
    // The mock looks at a flush's items where they lie: the readers opened
    // before and after it still read each of them, and each sample is let
    // go with the flush.
    struct tCase
    {
        const char* strName;
        int nReadersBefore;
        int nReadersAfter;
    };
    const tCase aCases[] = {{"a reader before the mock", 1, 0},
                            {"a reader after the mock", 0, 1},
                            {"readers on both sides", 1, 1}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("video");
        // The stream is handed raw pointers to the sinks. Holding them through unique_ptr keeps
        // their addresses valid when the vector grows.
        std::vector<std::unique_ptr<cNotingSink>> vecSinks;
        const auto fnOpenReaders = [&](int nReaders)
        {
            for (int nReader = 0; nReader < nReaders; ++nReader)
            {
                vecSinks.push_back(std::make_unique<cNotingSink>());
                vexo::streaming::ant::ISampleStream::IPushReadEventSink* pSink =
                    vecSinks.back().get();
                ASSERT_TRUE(pStream
                                ->Open("reader", vecSinks.back()->m_pEnd,
                                       object_ptr<const vexo::streaming::ant::IStreamType>(), pSink,
                                       vexo::streaming::ant::ISampleStreamAccess::PushRead, 0)
                                .IsOk());
            }
        };
        // The mock opens its reader in Init, so opening readers before and after that call puts
        // them on both sides of it.
        fnOpenReaders(sCase.nReadersBefore);
        cSingleSampleStreamTracer oTracer;
        ASSERT_TRUE(oTracer
                        .Init(object_ptr<vexo::streaming::ant::ISampleStream>(pStream),
                              object_ptr<vexo::streaming::ant::INamedGraphObject>(pStream))
                        .IsOk());
        fnOpenReaders(sCase.nReadersAfter);
        object_ptr<vexo::streaming::ant::ISampleOutStream> pOut;
        ASSERT_TRUE(
            pStream->Open("writer", pOut, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0)
                .IsOk());
        ASSERT_TRUE(pOut->Write(vexo_core_test::sample_of(5, 10)).IsOk());
        bool bGone = false;
        {
            const auto pNoted = make_object_ptr<cNotedSample>(bGone);
            const std::vector<tUInt8> vecBytes(7, 0x11);
            ASSERT_TRUE(pNoted->Set(8, vecBytes.data(), vecBytes.size(), 0).IsOk());
            ASSERT_TRUE(
                pOut->Write(object_ptr<const vexo::streaming::ant::ISample>(pNoted)).IsOk());
        }
        ASSERT_TRUE(pOut->Write(object_ptr<const vexo::streaming::ant::IStreamType>(
                                    make_object_ptr<vexo::streaming::ant::cStreamType>()))
                        .IsOk());
        ASSERT_TRUE(pStream->Run(9, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0).IsOk());
        for (const auto& pSink : vecSinks)
        {
            // Each reader gets the full flush: the samples at 5 and 8, then the stream type as -1.
            // A mock that took items away would shorten the list.
            EXPECT_EQ(pSink->m_vecRead, (std::vector<tTimeStamp>{5, 8, -1}));
        }
        EXPECT_TRUE(bGone);
        for (int nReport = 0; nReport < 4; ++nReport)
        {
            oTracer.NotifyListeners(1000000);
        }
        const auto& sStatistics = oTracer.GetStatistics();
        // The same counts and rate as with the mock alone: other readers do not make an item count
        // twice. The last sample's time is again the flush's, 9, and not the sample's 8.
        EXPECT_EQ(sStatistics.nSampleCount, 2u);
        EXPECT_EQ(sStatistics.tmLastSample, 9);
        EXPECT_EQ(sStatistics.nTriggerCount, 1u);
        EXPECT_DOUBLE_EQ(sStatistics.fBytesPerSecond, 17.0 / 4);
        pOut.Reset();
        for (const auto& pSink : vecSinks)
        {
            // The reading ends are closed while stream and sinks still exist; the sinks, declared
            // after the stream, are destroyed before it.
            pSink->m_pEnd.Reset();
        }
    }
}

/// A reader that hands out one sample, then holds its next read until the
/// test's reset is done (or a bound passes), noting whether it was done
/// meanwhile.
class cResetHeldReader : public vexo::dava::catwo::object<vexo::streaming::ant::ISampleInStream>
{
public:
    struct tShared
    {
        std::mutex oMutex;
        std::condition_variable oChanged;
        bool bHolding = false;
        bool bResetDone = false;
        bool bResetDuringRead = false;
    };

    explicit cResetHeldReader(tShared& oShared) : m_oShared(oShared) {}

    vexo::streaming::ant::ISampleStreamAccess::tMode GetMode() const override
    {
        return vexo::streaming::ant::ISampleStreamAccess::PushRead;
    }
    tResult SetStreamError(const tResult&) override { return ERR_NOERROR; }
    tResult Read(vexo::streaming::ant::IStreamItem& oItem, tTimeStamp) const override
    {
        // The first read hands out a sample without touching the lock, so the push has something
        // to count by the time the second read holds it.
        if (m_nReads++ == 0)
        {
            return oItem.SetSample(vexo_core_test::sample_of(1, 4));
        }
        std::unique_lock<std::mutex> oLock(m_oShared.oMutex);
        m_oShared.bHolding = true;
        m_oShared.oChanged.notify_all();
        // The reset must wait for this push: were it to go on, it would be
        // done in the meantime.
        m_oShared.oChanged.wait_for(oLock, std::chrono::milliseconds(300),
                                    [&] { return m_oShared.bResetDone; });
        // Without an early reset the wait runs out after 300 ms and this stays false; the read
        // then ends with ERR_EMPTY and no item.
        m_oShared.bResetDuringRead = m_oShared.bResetDone;
        return ERR_EMPTY;
    }

private:
    tShared& m_oShared;
    mutable int m_nReads = 0;
};

class cResetHeldStream : public vexo_streaming_test::cFakeSampleStream
{
public:
    explicit cResetHeldStream(cResetHeldReader::tShared& oShared) : m_oShared(oShared) {}
    using cFakeSampleStream::Open;
    // Gives the tracer's mock the holding reader in place of the fake stream's own; the sink is
    // ignored, as the test starts the push itself.
    tResult Open(const tChar*,
                 vexo::dava::ant::iobject_ptr<vexo::streaming::ant::ISampleInStream>& pIn,
                 const vexo::dava::ant::iobject_ptr<const IStreamType>&, IPushReadEventSink*&,
                 vexo::streaming::ant::ISampleStreamAccess::tMode, std::size_t) override
    {
        return pIn.Reset(object_ptr<vexo::streaming::ant::ISampleInStream>(
            make_object_ptr<cResetHeldReader>(m_oShared)));
    }

private:
    cResetHeldReader::tShared& m_oShared;
};

TEST(SampleStreamMock, AResetWaitsForAPushThatCounts)
{
    cResetHeldReader::tShared oShared;
    const auto pStream = make_object_ptr<cResetHeldStream>(oShared);
    cSingleSampleStreamTracer oTracer;
    ASSERT_TRUE(oTracer
                    .Init(object_ptr<vexo::streaming::ant::ISampleStream>(pStream),
                          object_ptr<vexo::streaming::ant::INamedGraphObject>())
                    .IsOk());
    // Init with a stream registers the mock as a sub item even when there is no writer, and that
    // is how the test gets hold of it.
    ASSERT_EQ(pStream->m_oSubItems.size(), 1u);
    // The mock, which the tracer keeps.
    auto* pMock = const_cast<vexo::streaming::ant::ITriggerPipeItem*>(pStream->m_oSubItems[0]);
    std::thread oPush([&] { pMock->Run(1, vexo::base::ant::IRunnable::RUN_PUSH, nullptr, 0); });
    {
        std::unique_lock<std::mutex> oLock(oShared.oMutex);
        oShared.oChanged.wait(oLock, [&] { return oShared.bHolding; });
    }
    std::thread oReset(
        [&]
        {
            // The reset starts while the push is held in its second read, with one sample already
            // handed out.
            oTracer.Reset();
            std::lock_guard<std::mutex> oLock(oShared.oMutex);
            oShared.bResetDone = true;
            oShared.oChanged.notify_all();
        });
    oPush.join();
    oReset.join();
    EXPECT_FALSE(oShared.bResetDuringRead);
    // The push counted before the reset, which then cleared its count.
    oTracer.NotifyListeners(0);
    // Had the reset gone ahead of the held push, a sample counted after it would leave 1 here
    // instead of 0.
    EXPECT_EQ(oTracer.GetStatistics().nSampleCount, 0u);
    EXPECT_EQ(oTracer.GetStatistics().tmLastSample, -1);
}

} // namespace
