/*
 * Runs the same tests against the input port and the output port, which share their behaviour as a
 * stream, as a trigger source with sub-items and as a named object. A traits type supplies the
 * interfaces and identifiers in which they differ. Most tests open readers and a writer on a port,
 * write, and then call Run with RUN_TRIGGER, because written items wait in the port until a
 * trigger flushes them. Recording sinks and a run journal keep what arrived and in which order, so
 * the tests can compare it.
 */
#include <vexostreaming3/samplestream_ports.h>

#include <vexostreaming3/pin.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/streamtype.h>

#include "support/fake_sample_stream.h"
#include "support/log_capture.h"
#include "support/recording_sink.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::flash::cSampleStreamInPort;
using vexo::streaming::flash::cSampleStreamOutPort;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSink;
using vexo_streaming_test::cRunJournal;
using vexo_streaming_test::sample_at;

// The identifiers are spelled out here instead of being taken from the interfaces, so a changed
// identifier in a header makes the lookups below fail.
constexpr const char* s_strInPortIID = "samplestream_in_port.ant.streaming.vexo.iid";
constexpr const char* s_strOutPortIID = "samplestream_out_port.ant.streaming.vexo.iid";
constexpr const char* s_strStreamingInIID = "streaming_in_port.ant.streaming.vexo.iid";
constexpr const char* s_strStreamingOutIID = "streaming_out_port.ant.streaming.vexo.iid";

/// What tells the two port classes apart.
template <typename T>
struct port_traits;

// The order within the arrays matters: entry 0 is the identifier of the direction interface and
// entry 1 that of the port interface. The test of the interfaces pairs them by index with
// tDirection and tPortInterface.
template <>
struct port_traits<cSampleStreamInPort>
{
    typedef ISampleStreamInPort tPortInterface;
    typedef IStreamingInPort tDirection;
    static constexpr const char* s_aOwn[2] = {s_strStreamingInIID, s_strInPortIID};
    static constexpr const char* s_aOther[2] = {s_strStreamingOutIID, s_strOutPortIID};
};

// Mirrors the input port: what is own there is refused here, and the other way round.
template <>
struct port_traits<cSampleStreamOutPort>
{
    typedef ISampleStreamOutPort tPortInterface;
    typedef IStreamingOutPort tDirection;
    static constexpr const char* s_aOwn[2] = {s_strStreamingOutIID, s_strOutPortIID};
    static constexpr const char* s_aOther[2] = {s_strStreamingInIID, s_strInPortIID};
};

/// A reader end on a stream, with the sink that records what it reads.
struct tReader
{
    // The stream is given a plain pointer to this sink. Declared before pEnd, the sink is
    // destroyed after it, so the reader end is released while its sink still exists. For the same
    // reason a tReader must stay in place once it is open.
    cRecordingSink oSink;
    object_ptr<ISampleInStream> pEnd;

    tResult Open(ISampleStream& oStream)
    {
        ISampleStream::IPushReadEventSink* pSink = &oSink;
        const tResult oResult =
            oStream.Open("reader", pEnd, object_ptr<const IStreamType>(), pSink, ISampleStreamAccess::PushRead, 0);
        // The end exists only after Open, so the sink learns of it here. The pointer is not
        // counted; pEnd keeps the ownership.
        oSink.m_pEnd = pEnd.Get();
        return oResult;
    }
};

/// A string whose Set always fails.
class cRefusingString : public vexo::base::ant::IString
{
public:
    virtual ~cRefusingString() = default;
    tResult Set(const tChar*) override { return ERR_ACCESS_DENIED; }
    const tChar* Get() const override { return ""; }
    tSize GetLength() const override { return 0; }
};

// A result without a description returns null, from which a std::string must not be built.
std::string description_of(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

// Reads the port id through the string interface. The starting text shows whether GetPortID wrote
// at all: an empty id gives "", while a call that sets nothing leaves "untouched".
std::string port_id_of(IStreamingPort& oPort, tResult* pResult = nullptr)
{
    std::string strId = "untouched";
    const tResult oResult = oPort.GetPortID(vexo::base::ant::vexo_string<std::string>(&strId));
    if (pResult)
    {
        *pResult = oResult;
    }
    return strId;
}

std::string name_of(const INamedGraphObject& oObject)
{
    std::string strName;
    oObject.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

template <typename T>
class SampleStreamPort : public ::testing::Test
{
protected:
    typedef port_traits<T> tTraits;

    // The default name and id differ, so a mix-up of the two arguments cannot go unnoticed in the
    // checks.
    static object_ptr<T> MakePort(const char* strName = "port", const char* strId = "id")
    {
        return make_object_ptr<T>(strName, strId);
    }

    static ISampleStream& Stream(T& oPort) { return oPort; }

    // Opens the port for writing. On failure the returned pointer is empty, and the reason is
    // available only if the caller passes pResult.
    static object_ptr<ISampleOutStream> OpenWriter(T& oPort, tResult* pResult = nullptr)
    {
        object_ptr<ISampleOutStream> pWriter;
        const tResult oResult = oPort.Open("writer", pWriter, ISampleStreamAccess::PushRead, 0);
        if (pResult)
        {
            *pResult = oResult;
        }
        return pWriter;
    }
};

typedef ::testing::Types<cSampleStreamInPort, cSampleStreamOutPort> tPortTypes;
// Instantiates each TYPED_TEST below once per port class, with TypeParam as the class under test.
TYPED_TEST_SUITE(SampleStreamPort, tPortTypes);

TYPED_TEST(SampleStreamPort, AnswersExactlyItsInterfaces)
{
    typedef typename TestFixture::tTraits tTraits;
    typedef typename tTraits::tPortInterface tPortInterface;
    auto pPort = TestFixture::MakePort();
    TypeParam& oPort = *pPort;

    // Pairs an identifier with the address it must lead to. A port has many bases at possibly
    // different addresses, so a non-null answer alone would not show that the right one came back.
    struct tAnswered
    {
        const char* strIID;
        const void* pExpected; ///< null: any non-null pointer
    };
    const tAnswered aAnswered[] = {
        {"runnable.ant.base.vexo.iid", static_cast<IRunnable*>(&oPort)},
        {"trigger_pipe_source.ant.streaming.vexo.iid", static_cast<ITriggerPipeSource*>(&oPort)},
        {"trigger_pipe_item.ant.streaming.vexo.iid", static_cast<ITriggerPipeItem*>(&oPort)},
        {"namedgraphobject.ant.streaming.vexo.iid", static_cast<INamedGraphObject*>(&oPort)},
        {"samplestream.ant.streaming.vexo.iid", static_cast<ISampleStream*>(&oPort)},
        {"streaming_port.ant.streaming.vexo.iid", static_cast<IStreamingPort*>(&oPort)},
        {tTraits::s_aOwn[0], static_cast<typename tTraits::tDirection*>(&oPort)},
        {tTraits::s_aOwn[1], static_cast<tPortInterface*>(&oPort)},
        {"runnable.flash.base.vexo.iid", static_cast<vexo::base::flash::IRunnable*>(&oPort)},
        {"object.ant.dava.vexo.iid", nullptr},
    };
    for (const tAnswered& sCase : aAnswered)
    {
        SCOPED_TRACE(sCase.strIID);
        void* pInterface = nullptr;
        // Each identifier is asked twice, through two different bases and once as const, and both
        // answers must be the same address. Code may therefore query from whichever interface it
        // happens to hold.
        ASSERT_EQ(code(static_cast<ITriggerPipeItem&>(oPort).GetInterface(sCase.strIID, pInterface)), code(ERR_NOERROR));
        const void* pConstInterface = nullptr;
        ASSERT_EQ(code(static_cast<const IStreamingPort&>(oPort).GetInterface(sCase.strIID, pConstInterface)),
                  code(ERR_NOERROR));
        EXPECT_EQ(pConstInterface, pInterface);
        if (sCase.pExpected)
        {
            EXPECT_EQ(pInterface, sCase.pExpected);
        }
        else
        {
            EXPECT_NE(pInterface, nullptr);
        }
    }

    // The other direction's identifiers and the plain stream's binding proxy
    // are refused, as is anything unknown.
    const char* aRefused[] = {tTraits::s_aOther[0], tTraits::s_aOther[1],
                              "internal_binding_proxy.hollow.streaming.vexo.iid", "pin.ant.streaming.vexo.iid",
                              "samplestream.ant.streaming.vexo", ""};
    for (const char* strIID : aRefused)
    {
        SCOPED_TRACE(strIID);
        // Starts with a valid pointer, so the check for null below proves that a refused query
        // clears the output instead of leaving it alone.
        void* pInterface = &oPort;
        EXPECT_EQ(code(static_cast<ITriggerPipeItem&>(oPort).GetInterface(strIID, pInterface)), code(ERR_NO_INTERFACE));
        EXPECT_EQ(pInterface, nullptr);
    }

    // Seen as IObject, a port is the IObject of its port base.
    const IObject* pExpectedObject = static_cast<const IObject*>(static_cast<const IStreamingPort*>(&oPort));
    // The cast is tried from the port interface and from the class itself; both must end at one
    // address, because objects are compared by their IObject pointer. The way through
    // IStreamingPort fixes which address is expected.
    EXPECT_EQ(vexo::dava::ant::dava_cast<const IObject*>(static_cast<const tPortInterface*>(&oPort)),
              pExpectedObject);
    EXPECT_EQ(vexo::dava::ant::dava_cast<const IObject*>(&oPort), pExpectedObject);
    EXPECT_EQ(static_cast<IRunnable&>(oPort).GetActivationType(), IRunnable::RUN_UNSPECIFIED);
}

TYPED_TEST(SampleStreamPort, ReportsThePortIdGivenAtConstruction)
{
    struct tCase
    {
        const char* strGiven;
        const char* strReported;
    };
    // The text is taken over as given, with dots, dashes and blanks. A null id is accepted and
    // reported as an empty one.
    const tCase aCases[] = {{"video", "video"}, {"", ""}, {"a.b-c d", "a.b-c d"}, {nullptr, ""}};
    for (const tCase& sCase : aCases)
    {
        // Names the case by the expected text, since the given one can be null.
        SCOPED_TRACE(sCase.strReported);
        auto pPort = TestFixture::MakePort("port", sCase.strGiven);
        ASSERT_TRUE(pPort);
        tResult oResult;
        EXPECT_EQ(port_id_of(*pPort, &oResult), sCase.strReported);
        EXPECT_EQ(code(oResult), code(ERR_NOERROR));
        // The port id is not the name.
        EXPECT_EQ(name_of(*pPort), "port");
    }

    // The result of the string's Set comes back.
    auto pPort = TestFixture::MakePort("port", "video");
    EXPECT_EQ(code(pPort->GetPortID(cRefusingString())), code(ERR_ACCESS_DENIED));

    // Ports keep no registry of identifiers.
    auto pTwin = TestFixture::MakePort("twin", "video");
    // A second port with the same id can be created, and both go on reporting it.
    EXPECT_EQ(port_id_of(*pTwin), "video");
    EXPECT_EQ(port_id_of(*pPort), "video");
}

TYPED_TEST(SampleStreamPort, DeliversWrittenItemsOnTriggerToEveryReader)
{
    auto pPort = TestFixture::MakePort();
    ISampleStream& oStream = TestFixture::Stream(*pPort);
    tReader oFirst;
    tReader oSecond;
    ASSERT_EQ(code(oFirst.Open(oStream)), code(ERR_NOERROR));
    ASSERT_EQ(code(oSecond.Open(oStream)), code(ERR_NOERROR));
    auto pWriter = TestFixture::OpenWriter(*pPort);
    ASSERT_TRUE(pWriter);

    const auto pA = sample_at(10);
    const object_ptr<const IStreamType> pType = make_object_ptr<cStreamType>();
    ASSERT_EQ(pWriter->Write(pA), ERR_NOERROR);
    ASSERT_EQ(pWriter->Write(pType), ERR_NOERROR);
    // Writing only queues the items; the sinks stay empty until the port is triggered.
    EXPECT_TRUE(oFirst.oSink.m_vecSeen.empty());
    // Written but not yet flushed: type and time are the port's already.
    object_ptr<const IStreamType> pGot;
    ASSERT_EQ(pPort->GetType(pGot), ERR_NOERROR);
    EXPECT_EQ(pGot.Get(), pType.Get());
    EXPECT_EQ(pPort->GetTime(), 10);

    // 1999 ns reach the readers as 1 microsecond.
    ASSERT_EQ(code(static_cast<vexo::base::flash::IRunnable&>(*pPort).Run(tNanoSeconds(1999), IRunnable::RUN_TRIGGER,
                                                                           nullptr, 0)),
              code(ERR_NOERROR));
    // Both readers get the very objects that were written, not copies, and in the order of
    // writing: first the sample, then the type. The recorded tmTime is the time of the trigger,
    // not the sample's own time of 10.
    for (tReader* pReader : {&oFirst, &oSecond})
    {
        ASSERT_EQ(pReader->oSink.m_vecSeen.size(), 2u);
        EXPECT_EQ(pReader->oSink.m_vecSeen[0].pObject, static_cast<const IObject*>(pA.Get()));
        EXPECT_EQ(pReader->oSink.m_vecSeen[1].pObject, static_cast<const IObject*>(pType.Get()));
        EXPECT_EQ(pReader->oSink.m_vecSeen[0].tmTime, 1);
    }
    ASSERT_EQ(pWriter->Write(sample_at(20)), ERR_NOERROR);
    // This Run takes microseconds, so 7 arrives as 7. The size grows from 2 to 3, which shows that
    // the first trigger emptied the queue and nothing is delivered twice.
    ASSERT_EQ(code(oStream.Run(7, IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    ASSERT_EQ(oFirst.oSink.m_vecSeen.size(), 3u);
    EXPECT_EQ(oFirst.oSink.m_vecSeen[2].tmTime, 7);
    EXPECT_EQ(oFirst.oSink.m_vecSeen[2].tmSample, 20);

    // The ends name the port, as the IObject of its port base, as parent.
    const IObject* pPortObject = static_cast<const IObject*>(static_cast<const IStreamingPort*>(pPort.Get()));
    // Checks the reader end and the writer end alike, each through its own named-object interface.
    for (const IObject* pEnd : {static_cast<const IObject*>(static_cast<const ISampleInStream*>(oFirst.pEnd.Get())),
                                static_cast<const IObject*>(static_cast<const ISampleOutStream*>(pWriter.Get()))})
    {
        const IObject* pParent = nullptr;
        const auto* pNamed = vexo::dava::ant::dava_cast<const INamedGraphObject*>(pEnd);
        ASSERT_NE(pNamed, nullptr);
        ASSERT_EQ(code(pNamed->GetParent(pParent)), code(ERR_NOERROR));
        EXPECT_EQ(pParent, pPortObject);
    }

    // One writer at a time.
    tResult oSecondWriter;
    // The first writer is still held by pWriter, so the second Open must fail and hand out no end.
    EXPECT_FALSE(TestFixture::OpenWriter(*pPort, &oSecondWriter));
    EXPECT_EQ(code(oSecondWriter), code(ERR_DEVICE_IN_USE));
    // Searches for the sentence within the description, so additional text around it does not
    // matter.
    EXPECT_NE(description_of(oSecondWriter)
                  .find("The Sample Stream/Port has already been opened for writing. Only one output Pin or Port "
                        "can be connected to a Sample Stream."),
              std::string::npos);
    // Dropping the last reference to the writer end frees the place, and a new writer can be
    // opened without touching the port.
    pWriter.Reset();
    EXPECT_TRUE(TestFixture::OpenWriter(*pPort));
}

TYPED_TEST(SampleStreamPort, RunsItsSubItemsOnEveryTrigger)
{
    cRunJournal oJournal;
    auto pPort = TestFixture::MakePort();
    struct tSub
    {
        const char* strName;
        ITriggerPipeSource::tPriority ePriority;
    };
    // Registered as low, normal1, high, normal2 and expected to run as high, normal1, normal2,
    // low: priority decides first, and items of equal priority keep their order of registration.
    const tSub aSubs[] = {{"low", ITriggerPipeSource::Lower},
                          {"normal1", ITriggerPipeSource::Normal},
                          {"high", ITriggerPipeSource::Higher},
                          {"normal2", ITriggerPipeSource::Normal}};
    std::vector<object_ptr<ITriggerPipeItem>> vecSubs;
    for (const tSub& sSub : aSubs)
    {
        // The vector holds on to the items, since the same pointers are needed again for the
        // second registration and for unregistering.
        vecSubs.push_back(vexo_streaming_test::as_item(vexo_streaming_test::make_recording_item_ns(sSub.strName, &oJournal)));
        ASSERT_EQ(code(pPort->RegisterSubItem(vecSubs.back(), sSub.ePriority)), code(ERR_NOERROR));
    }
    // A second registration keeps the entry with its first priority.
    ASSERT_EQ(code(pPort->RegisterSubItem(vecSubs[0], ITriggerPipeSource::Highest)), code(ERR_NOERROR));
    vexo::dava::ant::object_enum<const ITriggerPipeItem> lstSubs;
    ASSERT_EQ(pPort->GetSubItems(lstSubs), ERR_NOERROR);
    // Still four entries after five calls: registering an item again succeeds but adds nothing.
    EXPECT_EQ(std::distance(lstSubs.begin(), lstSubs.end()), 4);

    // No writer and nothing written: every trigger still runs every sub-item,
    // in priority order, with the time passed on in nanoseconds.
    const std::vector<std::string> vecOrder = {"high", "normal1", "normal2", "low"};
    ASSERT_EQ(code(pPort->Run(tTimeStamp(5), IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    EXPECT_EQ(oJournal.Names(), vecOrder);
    // The trigger time of 5 microseconds reaches the sub-items as 5000 nanoseconds.
    EXPECT_EQ(oJournal.Records().front().nTime, 5000);
    EXPECT_TRUE(oJournal.Records().front().bNanoseconds);
    oJournal.Clear();
    tReader oReader;
    ASSERT_EQ(oReader.Open(*pPort), ERR_NOERROR);
    auto pWriter = TestFixture::OpenWriter(*pPort);
    ASSERT_EQ(pWriter->Write(sample_at(1)), ERR_NOERROR);
    ASSERT_EQ(code(pPort->Run(tTimeStamp(0), IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    ASSERT_EQ(code(pPort->Run(tTimeStamp(0), IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    // Two triggers run four sub-items each, which gives 8 records. The one sample is delivered by
    // the first trigger and not repeated by the second.
    EXPECT_EQ(oJournal.Names().size(), 8u);
    EXPECT_EQ(oReader.oSink.m_vecSeen.size(), 1u);

    // Any other activation fails before anything is flushed or run.
    oJournal.Clear();
    // This sample stays queued through all the rejected calls below; the last trigger of this test
    // finally delivers it.
    ASSERT_EQ(pWriter->Write(sample_at(2)), ERR_NOERROR);
    for (IRunnable::tActivationType eType : {IRunnable::RUN_PUSH, IRunnable::RUN_TIMER, IRunnable::RUN_UNSPECIFIED})
    {
        SCOPED_TRACE(eType);
        const tResult oResult = pPort->Run(tTimeStamp(0), eType, nullptr, 0);
        EXPECT_EQ(code(oResult), code(ERR_INVALID_ARG));
        // The description ends with the numeric value of the activation type.
        EXPECT_EQ(description_of(oResult), "invalid activation type: " + std::to_string(eType));
        // The nanosecond variant of Run is a separate entry point and must refuse the same types.
        const tResult oResultNs =
            static_cast<vexo::base::flash::IRunnable&>(*pPort).Run(tNanoSeconds(0), eType, nullptr, 0);
        EXPECT_EQ(code(oResultNs), code(ERR_INVALID_ARG));
    }
    EXPECT_TRUE(oJournal.Names().empty());
    // The count is still 1, so the rejected calls have not flushed the waiting sample.
    EXPECT_EQ(oReader.oSink.m_vecSeen.size(), 1u);

    // Unregistered items no longer run.
    for (const auto& pSub : vecSubs)
    {
        ASSERT_EQ(pPort->UnregisterSubItem(pSub), ERR_NOERROR);
    }
    ASSERT_EQ(code(pPort->Run(tTimeStamp(0), IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    EXPECT_TRUE(oJournal.Names().empty());
    // The trigger works without sub-items as well and now delivers the sample that was held back,
    // which makes 2.
    EXPECT_EQ(oReader.oSink.m_vecSeen.size(), 2u);
}

TYPED_TEST(SampleStreamPort, NameAndParentLeaveTheStreamUnnamed)
{
    // The capture is set up before the port, so the warnings logged further down are recorded.
    vexo_streaming_test::cLogCapture oLog;
    auto pPort = TestFixture::MakePort("first", "id");
    EXPECT_EQ(name_of(*pPort), "first");
    // A value no parent has: the failing GetParent leaves it as it is.
    const int nSentinel = 0;
    // The address of a local number serves as a recognizable value. It is only compared and not
    // used as an object.
    const IObject* const pSentinel = static_cast<const IObject*>(static_cast<const void*>(&nSentinel));
    const IObject* pParent = pSentinel;
    EXPECT_EQ(code(pPort->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(pParent, pSentinel);

    ASSERT_EQ(code(pPort->SetName("renamed")), code(ERR_NOERROR));
    EXPECT_EQ(name_of(*pPort), "renamed");
    // Renaming changes neither the parent, which is still unset, nor the port id.
    EXPECT_EQ(code(pPort->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(port_id_of(*pPort), "id");

    auto pGraph = make_object_ptr<vexo_streaming_test::cFakeSampleStream>("graph");
    // The route through ITriggerPipeItem picks one IObject address of the graph object. GetParent
    // has to return exactly this pointer.
    const IObject* pGraphObject = static_cast<const ITriggerPipeItem*>(pGraph.Get());
    ASSERT_EQ(code(pPort->SetParent(pGraphObject)), code(ERR_NOERROR));
    ASSERT_EQ(code(pPort->GetParent(pParent)), code(ERR_NOERROR));
    EXPECT_EQ(pParent, pGraphObject);

    // Stream errors are reported under the stream's own (unset) name.
    ASSERT_EQ(pPort->SetStreamError(tResult(ERR_FAILED, "broken", __LINE__, __FILE__, "")), ERR_NOERROR);
    EXPECT_EQ(code(pPort->GetStreamError()), code(ERR_FAILED));
    EXPECT_TRUE(oLog.Contains(vexo_util::log::Warning, "'unnamed_sample_stream'"));
    EXPECT_FALSE(oLog.Contains(vexo_util::log::Warning, "renamed"));
}

TYPED_TEST(SampleStreamPort, CarriesSamplesBetweenPinsAndStreams)
{
    using vexo::streaming::flash::cSampleStream;
    auto pPort = TestFixture::MakePort();
    // Pins and streams take the port as an ISampleStream, so this one pointer is used for
    // connecting and for routing.
    const object_ptr<ISampleStream> pPortStream(pPort);

    // A writer's pin upstream, a reader's pin on the port itself.
    auto pOutPin = make_object_ptr<cOutPin>("out");
    cSampleWriter oWriter;
    oWriter.ResetPin(pOutPin);
    auto pInPin = make_object_ptr<cInPin>("in");
    sample_reader<> oReader;
    oReader.ResetPin(pInPin);
    // Connecting the output pin opens the port for writing and so takes its only writer place. It
    // has to be disconnected before another stream can route into the port.
    ASSERT_EQ(code(pOutPin->Connect(pPortStream)), code(ERR_NOERROR));
    ASSERT_EQ(code(pInPin->Connect(pPortStream)), code(ERR_NOERROR));

    // The port routes on into a stream and is routed into from another.
    auto pDownstream = make_object_ptr<cSampleStream>("down");
    tReader oDownReader;
    // This reader sits on the downstream stream and sees a sample only if the routing passes it
    // on.
    ASSERT_EQ(oDownReader.Open(*pDownstream), ERR_NOERROR);
    ASSERT_EQ(code(pPort->AttachRouting(object_ptr<ISampleStream>(pDownstream))), code(ERR_NOERROR));

    const auto pSample = sample_at(42);
    oWriter << pSample;
    // Only the port is triggered, not the downstream stream. That one call serves the reader
    // behind the input pin and the routed stream.
    ASSERT_EQ(code(pPort->Run(tTimeStamp(0), IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    object_ptr<const ISample> pGot;
    ASSERT_EQ(code(oReader.GetNextSample(pGot)), code(ERR_NOERROR));
    EXPECT_EQ(pGot.Get(), pSample.Get());
    ASSERT_EQ(oDownReader.oSink.m_vecSeen.size(), 1u);
    EXPECT_EQ(oDownReader.oSink.m_vecSeen[0].pObject, static_cast<const IObject*>(pSample.Get()));
    // Detached before the second half, so the next sample travels just from the upstream stream
    // through the port to the pin.
    ASSERT_EQ(code(pPort->DetachRouting(object_ptr<ISampleStream>(pDownstream))), code(ERR_NOERROR));

    // A stream routes into the port once the port's own writer is gone: the
    // port has no binding proxy, the routing still carries the samples.
    ASSERT_EQ(pOutPin->Disconnect(), ERR_NOERROR);
    auto pUpstream = make_object_ptr<cSampleStream>("up");
    ASSERT_EQ(code(pUpstream->AttachRouting(pPortStream)), code(ERR_NOERROR));
    object_ptr<ISampleOutStream> pUpWriter;
    ASSERT_EQ(pUpstream->Open("w", pUpWriter, ISampleStreamAccess::PushRead, 0), ERR_NOERROR);
    const auto pRouted = sample_at(43);
    ASSERT_EQ(pUpWriter->Write(pRouted), ERR_NOERROR);
    // Here the upstream stream is triggered and the port is not, yet the sample reaches the reader
    // on the port's pin.
    ASSERT_EQ(code(pUpstream->Run(tTimeStamp(0), IRunnable::RUN_TRIGGER, nullptr, 0)), code(ERR_NOERROR));
    // Cleared first, so the sample from the first half cannot pass for the new one.
    pGot.Reset();
    ASSERT_EQ(code(oReader.GetNextSample(pGot)), code(ERR_NOERROR));
    EXPECT_EQ(pGot.Get(), pRouted.Get());
    ASSERT_EQ(pUpstream->DetachRouting(pPortStream), ERR_NOERROR);
    ASSERT_EQ(pInPin->Disconnect(), ERR_NOERROR);
}

TEST(SampleStreamPortLifetime, EndsOutliveThePort)
{
    // Reader and writer are declared outside the inner block, so they still exist when the port is
    // gone.
    tReader oReader;
    object_ptr<ISampleOutStream> pWriter;
    {
        // Leaving the block drops the test's reference to the port, while the two opened ends
        // remain in use.
        auto pPort = make_object_ptr<cSampleStreamOutPort>("port", "id");
        ASSERT_EQ(oReader.Open(*pPort), ERR_NOERROR);
        ASSERT_EQ(pPort->Open("writer", pWriter, ISampleStreamAccess::PushRead, 0), ERR_NOERROR);
    }
    // The stream resource is still there for the ends; nobody flushes it.
    EXPECT_EQ(code(pWriter->Write(sample_at(1))), code(ERR_NOERROR));
    // Writing still succeeds, but with the port gone no trigger flushes the queue, so the reader
    // receives nothing.
    EXPECT_TRUE(oReader.oSink.m_vecSeen.empty());
}

} // namespace
