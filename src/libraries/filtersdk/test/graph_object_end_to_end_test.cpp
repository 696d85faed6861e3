// A graph object between a real writer, stock streams and real readers,
// joined with their trigger pipes as a graph joins them: the samples reach
// it in queue order, every writer is flushed once per trigger, the
// forwarding runner triggers both outputs, and the object can go while it
// is still connected.
#include <vexofiltersdk/graph_object.h>

#include "support/graph_object_fixture.h"
#include "support/graph_object_probe.h"
#include "support/recording_graph_object.h"
#include "support/stock_links.h"

#include "support/result_code.h"

#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::stock_core_objects::cFactorySampleStream;
using vexo_streaming_test::code;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

// The object's input and both sinks read through this one reader type, so samples pass the same
// kind of queue on either side of the object.
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;
typedef std::vector<tTimeStamp> tTimes;
typedef cGraphObject::ISampleReader ISampleReader;

/// The stock writer, counting its flushes.
class cCountingWriter : public flash::cSampleWriter
{
public:
    // Counts before forwarding, so a flush that fails is counted too. The stock flush still has to
    // run, or the override would swallow it.
    tResult Flush() override
    {
        ++m_nFlushes;
        return flash::cSampleWriter::Flush();
    }
    int m_nFlushes = 0;
};

/// A reader on an input pin with a runner behind it that reads every
/// sample when triggered.
struct tSink
{
    // The runner's callback captures this, so a sink must stay at its address while the runner is
    // registered. Pin and runner share the sink's name.
    explicit tSink(const char* strName)
        : pPin(make_object_ptr<flash::cInPin>(strName)),
          pRunner(make_object_ptr<flash::cRunner>(strName, [this](cGraphObject::tNanoSeconds)
                                                  { return Read(); }))
    {
        oReader.SetName(strName);
        oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin));
        // As a sub item of the pin, the runner is called when a trigger arrives there, which is
        // how Read() gets control.
        pPin->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(pRunner),
                              ant::ITriggerPipeSource::Normal);
    }
    // Takes the runner off the pin first: both are reference counted and may outlive the sink, and
    // a later trigger would then call Read() on a destroyed object.
    ~tSink()
    {
        pPin->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(pRunner));
        oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    }

    // Drains the reader until it yields no further sample. Three queued samples and one trigger
    // give nTriggers 1 and three times; a trigger with nothing queued still counts.
    tResult Read()
    {
        ++nTriggers;
        object_ptr<const ant::ISample> pSample;
        while (oReader.GetNextSample(pSample).IsOk())
        {
            vecTimes.push_back(pSample->GetTime());
        }
        return ERR_NOERROR;
    }

    object_ptr<flash::cInPin> pPin;
    object_ptr<flash::cRunner> pRunner;
    tReader oReader;
    int nTriggers = 0;
    tTimes vecTimes;
};

// Joins source "src" to the object's "in", and its outputs "a" and "b" to one sink each.
// Everything runs from the source's manual trigger.
class GraphObjectEndToEnd : public ::testing::Test, protected tGraphObjectSetUp
{
protected:
    GraphObjectEndToEnd()
    {
        m_oSource.SetName("src");
        m_oSource.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pSourcePin));
        m_pObject->SetParent(m_pGraph->AsParent());
        // The first flag makes the input data-triggered, the second makes its runner pass the
        // trigger on to the outputs, including those created afterwards.
        m_pObject->CreateInputPin<tReader>("in", true, true);
        m_pA = m_pObject->CreateOutputPin<cCountingWriter>("a");
        m_pB = m_pObject->CreateOutputPin<cCountingWriter>("b");
        // Only "a" is written; both are triggered.
        m_pObject->m_fnSample =
            [this](ISampleReader*, const cRecordingGraphObject::tSampleArg& pSample)
        { return m_pA->Write(pSample); };

        // Linking comes last because find_pin looks the pins up by name and they have to exist by
        // then.
        m_oLinks.Link(object_ptr<ant::IPin>(m_pSourcePin), find_pin(*m_pObject, "in"));
        m_oLinks.Link(find_pin(*m_pObject, "a"), object_ptr<ant::IPin>(m_oSinkA.pPin));
        m_oLinks.Link(find_pin(*m_pObject, "b"), object_ptr<ant::IPin>(m_oSinkB.pPin));
    }

    /// Writes samples at @p vecTimes, flushes them and triggers once.
    void Send(const tTimes& vecTimes, tInt64 nTrigger)
    {
        for (tTimeStamp nTime : vecTimes)
        {
            object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
            pSample->SetTime(nTime);
            m_oSource.Write(object_ptr<const ant::ISample>(pSample));
        }
        // The flush must precede the trigger: the trigger makes the object read at once, and it
        // should find the whole batch.
        m_oSource.Flush();
        EXPECT_EQ(code(ERR_NOERROR),
                  code(m_oSource.ManualTrigger(cGraphObject::tNanoSeconds(nTrigger))));
    }

    object_ptr<flash::cOutPin> m_pSourcePin = make_object_ptr<flash::cOutPin>("src");
    flash::cSampleWriter m_oSource;
    tSink m_oSinkA{"sink_a"};
    tSink m_oSinkB{"sink_b"};
    // Held by pointer so that a test can destroy the object while the links still stand.
    std::unique_ptr<cRecordingGraphObject> m_pObject =
        std::make_unique<cRecordingGraphObject>("flt");
    // Non-owning pointers to the object's writers, usable only while m_pObject is set.
    cCountingWriter* m_pA = nullptr;
    cCountingWriter* m_pB = nullptr;
    // Declared last and so destroyed first, while the pins, the sinks and any remaining object
    // still exist.
    cLinks m_oLinks;
};

TEST_F(GraphObjectEndToEnd, SamplesInQueueOrderOneFlushPerTriggerBothOutputsTriggered)
{
    Send({1, 2, 3}, 5000);
    EXPECT_EQ(m_pObject->Calls(), (std::vector<std::string>{"ProcessInput in", "sample in 1",
                                                            "sample in 2", "sample in 3"}));
    EXPECT_EQ(m_pA->m_nFlushes, 1);
    EXPECT_EQ(m_pB->m_nFlushes, 1);
    EXPECT_EQ(m_oSinkA.vecTimes, (tTimes{1, 2, 3}));
    EXPECT_EQ(m_oSinkA.nTriggers, 1);
    EXPECT_EQ(m_oSinkB.nTriggers, 1) << "triggered though nothing was written";
    EXPECT_EQ(m_oSinkB.vecTimes, tTimes{});

    // Flush counts, trigger counts and times accumulate over both rounds: one more sample and
    // trigger turn 1 flush into 2 and append 4 to the times.
    Send({4}, 6000);
    EXPECT_EQ(m_pA->m_nFlushes, 2);
    EXPECT_EQ(m_oSinkA.vecTimes, (tTimes{1, 2, 3, 4}));
    EXPECT_EQ(m_oSinkB.nTriggers, 2);
    EXPECT_EQ(Reported(), tReports{});
}

TEST_F(GraphObjectEndToEnd, ANewTypeReachesAcceptTypeBeforeTheSamples)
{
    // The type is queued ahead of the sample, so the object's reader meets it first and asks
    // AcceptType within the same ProcessInput run.
    m_oSource.ChangeType(object_ptr<const ant::IStreamType>(
        make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous())));
    Send({1}, 5000);
    EXPECT_EQ(m_pObject->Calls(),
              (std::vector<std::string>{"ProcessInput in", "AcceptType in", "sample in 1"}));
    EXPECT_EQ(m_oSinkA.vecTimes, (tTimes{1}));
}

TEST_F(GraphObjectEndToEnd, TheObjectGoesWhileConnected)
{
    Send({1}, 5000);
    // The pins are fetched beforehand, since they can no longer be looked up through the object
    // once it is reset.
    const object_ptr<ant::IPin> pIn = find_pin(*m_pObject, "in");
    const object_ptr<ant::IPin> pA = find_pin(*m_pObject, "a");
    m_pObject.reset();

    // The streams still hold its pins; their triggers reach nothing of it.
    Send({2, 3}, 6000);
    // Without the object the pins lose the prefix of its name view and keep just their own names,
    // and the input pin has lost its runner.
    EXPECT_EQ(full_name(*pIn), "in");
    EXPECT_EQ(full_name(*pA), "a");
    EXPECT_EQ(sub_items(*pIn), tNames{});
    EXPECT_EQ(sub_items(*pA), (tNames{""})) << "only the stream, which is unnamed";
    // Samples 2 and 3 were written and triggered after the reset, yet the sink still shows only
    // sample 1 and one trigger.
    EXPECT_EQ(m_oSinkA.vecTimes, (tTimes{1}));
    EXPECT_EQ(m_oSinkA.nTriggers, 1);
    EXPECT_EQ(Reported(), tReports{});
}

} // namespace
