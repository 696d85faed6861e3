/*
 * Checks the helper that writes samples into a filter's input pin and the one that collects what
 * leaves an output pin. The filter under test is wired as input pin, runner, output pin: a trigger
 * on the input stream makes the runner read the queued samples, transmit them and then run the
 * output pin. Writing and triggering are therefore separate steps, and the tests look at the state
 * between them. The remaining tests cover errors without a connection, pins that already have a
 * stream, and objects that go away in an unusual order.
 */
#include <vexostreaming3/testing/sample_testers.h>

#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>

#include "support/result_code.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vexo::streaming::ant;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::testing::cPinOutputTester;
using vexo::streaming::testing::cSampleWriterTester;
using vexo_streaming_test::code;

namespace
{

/// A filter with one input pin "in", one output pin "out" and a runner on
/// the input pin that forwards every sample it reads to the output pin.
class cForwardingFilter : public vexo::dava::catwo::object<IDataBinding>
{
public:
    // The runner's callback captures this and uses m_oReader and m_oWriter, which are declared
    // after m_pRunner and so constructed later. That works because the callback runs on a trigger,
    // and the runner is hung on the pin at the end of the constructor.
    cForwardingFilter()
        : m_pIn(make_object_ptr<cInPin>()), m_pOut(make_object_ptr<cOutPin>()),
          m_pRunner(make_object_ptr<vexo::streaming::flash::cRunner>("process", [this](tTimeStamp tmTime) {
              m_vecRunTimes.push_back(tmTime);
              object_ptr<const ISample> pSample;
              // One run drains the reader, so several samples can leave on a single trigger: those
              // written for 10 and 20 both go out in the run at 30. The loop ends at the first
              // answer that is not OK, and the run still reports success.
              while (m_oReader.GetNextSample(pSample).IsOk())
              {
                  m_oWriter.Transmit(pSample);
              }
              return tResult(ERR_NOERROR);
          }))
    {
        m_pIn->SetName("in");
        m_pOut->SetName("out");
        m_oReader.ResetPin(m_pIn);
        m_oWriter.ResetPin(m_pOut);
        m_pIn->RegisterSubItem(object_ptr<ITriggerPipeItem>(m_pRunner), ITriggerPipeSource::Normal);
        // The runner triggers the output pin after it wrote.
        m_pRunner->RegisterSubItem(object_ptr<ITriggerPipeItem>(m_pOut), ITriggerPipeSource::Normal);
    }

    // Undoes the wiring of the constructor. The pin is reference counted and can outlive the
    // filter, while the runner's callback holds a plain this, so the runner has to come off the
    // pin before the filter's members go.
    ~cForwardingFilter() override
    {
        m_pIn->UnregisterSubItem(object_ptr<ITriggerPipeItem>(m_pRunner));
        m_pRunner->UnregisterSubItem(object_ptr<ITriggerPipeItem>(m_pOut));
        m_oReader.ResetPin();
        m_oWriter.ResetPin();
    }

    tResult GetPins(vexo::dava::ant::iobject_enum<IPin>&) const override { return ERR_NOT_IMPL; }

    // Hands out the pin as a plain IObject whatever its direction. A caller that asks for "out"
    // but needs an input pin thus finds an object and fails later with ERR_NO_INTERFACE, not with
    // ERR_NOT_FOUND.
    tResult FindPin(const tChar* strName, vexo::dava::ant::iobject_ptr<IObject>& pPin) const override
    {
        if (std::string(strName) == "in")
        {
            return pPin.Reset(object_ptr<IObject>(object_ptr<IPin>(m_pIn)));
        }
        if (std::string(strName) == "out")
        {
            return pPin.Reset(object_ptr<IObject>(object_ptr<IPin>(m_pOut)));
        }
        return tResult(ERR_NOT_FOUND, "Unable to find pin", __LINE__, __FILE__, __func__);
    }

    object_ptr<cInPin> m_pIn;
    object_ptr<cOutPin> m_pOut;
    object_ptr<vexo::streaming::flash::cRunner> m_pRunner;
    sample_reader<> m_oReader;
    cSampleWriter m_oWriter;
    // The time of each run in microseconds, in call order; it stays empty until a trigger reaches
    // the runner.
    std::vector<tTimeStamp> m_vecRunTimes;
};

// Gives -1 for a null sample, so a missing sample shows up as a failed comparison and not as a
// crash.
tTimeStamp time_of(const object_ptr<const ISample>& pSample)
{
    return pSample ? pSample->GetTime() : -1;
}

} // namespace

TEST(SampleTesters, UnconnectedWriterTester)
{
    cSampleWriterTester oWriter;
    EXPECT_EQ(code(oWriter.RunTrigger(tTimeStamp(1))), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(code(oWriter.RunTrigger(tNanoSeconds(1))), code(ERR_NOT_INITIALIZED));
    object_ptr<ISampleStream> pStream;
    EXPECT_EQ(code(oWriter.GetSampleStream(pStream)), code(ERR_POINTER));
    EXPECT_EQ(code(oWriter.GetStreamError()), code(ERR_NOT_CONNECTED));
    const int nValue = 1;
    EXPECT_EQ(code(oWriter.Write(tTimeStamp(1), &nValue, sizeof(nValue))), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oWriter.PrintTriggerPipe()), code(ERR_POINTER));
    // Disconnecting without a connection counts as success, unlike the calls above.
    EXPECT_EQ(code(oWriter.Disconnect()), code(ERR_NOERROR));
}

TEST(SampleTesters, DriveOneFilterThroughItsPins)
{
    auto pFilter = make_object_ptr<cForwardingFilter>();
    cSampleWriterTester oWriter;
    // The last argument decides whether a trigger of the stream runs the pin; the second half of
    // this test passes false and sees the pipe end at the stream.
    ASSERT_EQ(code(oWriter.ConnectToPin(*pFilter, "in", true)), code(ERR_NOERROR));
    cPinOutputTester oOutput;
    ASSERT_EQ(code(oOutput.Connect(*pFilter, "out")), code(ERR_NOERROR));

    const char aFirst[] = "first";
    const char aSecond[] = "second";
    // Times can be given in nanoseconds or microseconds: 10000 ns arrives as 10, and the next
    // sample's time stamp of 20 is kept as it is.
    ASSERT_EQ(oWriter.Write(tNanoSeconds(10000), aFirst, sizeof(aFirst)), ERR_NOERROR);
    ASSERT_EQ(oWriter.Write(tTimeStamp(20), aSecond, sizeof(aSecond)), ERR_NOERROR);
    // Written is not delivered: nothing ran yet.
    EXPECT_TRUE(pFilter->m_vecRunTimes.empty());

    // 30999 ns becomes 30 µs: the rest is cut off, since rounding would give 31.
    ASSERT_EQ(oWriter.RunTrigger(tNanoSeconds(30999)), ERR_NOERROR);
    EXPECT_EQ(pFilter->m_vecRunTimes, std::vector<tTimeStamp>{30});
    ASSERT_EQ(oOutput.m_oSamples.size(), 2u);
    EXPECT_EQ(time_of(oOutput.m_oSamples[0]), 10);
    EXPECT_EQ(time_of(oOutput.m_oSamples[1]), 20);
    // The data was copied into the sample.
    vexo::dava::ant::object_ptr_shared_locked<const ISampleBuffer> pLocked;
    ASSERT_EQ(oOutput.m_oSamples[0]->Lock(pLocked), ERR_NOERROR);
    EXPECT_EQ(std::memcmp(pLocked->GetPtr(), aFirst, sizeof(aFirst)), 0);
    pLocked.Reset();
    // The output pin's trigger was caught after its samples.
    EXPECT_EQ(oOutput.m_oTriggers, std::vector<tTimeStamp>{30});

    object_ptr<ISampleStream> pStream;
    ASSERT_EQ(oWriter.GetSampleStream(pStream), ERR_NOERROR);
    std::string strName;
    pStream->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "cSampleWriterTester_stream");
    EXPECT_EQ(code(oWriter.GetStreamError()), code(ERR_NOERROR));
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(oWriter.PrintTriggerPipe(), ERR_NOERROR);
    // The listing follows the trigger's way from the stream through input pin, runner and output
    // pin to the two items the output tester hung there.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "(0) cSampleWriterTester_stream ->\n(1) in ->\n(2) process ->\n(3) out ->\n"
              "(4) test_sample_stream ->\n(5) trigger_catcher ->\n end\n");
    // Without sync the stream does not run the pin.
    ASSERT_EQ(code(oWriter.ConnectToPin(*pFilter, "in", false)), code(ERR_NOERROR));
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(oWriter.PrintTriggerPipe(), ERR_NOERROR);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "(0) cSampleWriterTester_stream ->\n end\n");

    // A name the filter does not know, or of the other direction, leaves the
    // tester unconnected.
    EXPECT_EQ(code(oWriter.ConnectToPin(*pFilter, "nope", true)), code(ERR_NOT_FOUND));
    // The failed attempt also dropped the earlier connection, which is why neither a stream nor a
    // connected pin is left.
    EXPECT_EQ(code(oWriter.GetSampleStream(pStream)), code(ERR_POINTER));
    EXPECT_FALSE(pFilter->m_pIn->IsConnected());
    EXPECT_EQ(code(oWriter.ConnectToPin(*pFilter, "out", true)), code(ERR_NO_INTERFACE));
    EXPECT_EQ(code(oOutput.Connect(*pFilter, "in")), code(ERR_NO_INTERFACE));
}

TEST(SampleTesters, WriterTesterUsesAStreamThePinHasAlready)
{
    auto pFilter = make_object_ptr<cForwardingFilter>();
    auto pExisting = make_object_ptr<vexo::streaming::flash::cSampleStream>("existing");
    ASSERT_EQ(pFilter->m_pIn->Connect(object_ptr<ISampleStream>(pExisting)), ERR_NOERROR);
    cSampleWriterTester oWriter;
    ASSERT_EQ(code(oWriter.ConnectToPin(*pFilter, "in", true)), code(ERR_NOERROR));
    object_ptr<ISampleStream> pStream;
    ASSERT_EQ(oWriter.GetSampleStream(pStream), ERR_NOERROR);
    // The two pointers have different static types, so both are converted to a common base before
    // their addresses are compared.
    EXPECT_EQ(static_cast<ITriggerPipeItem*>(pStream.Get()), static_cast<ITriggerPipeItem*>(pExisting.Get()));

    const int nValue = 7;
    ASSERT_EQ(oWriter.Write(tTimeStamp(5), &nValue, sizeof(nValue)), ERR_NOERROR);
    ASSERT_EQ(oWriter.RunTrigger(tTimeStamp(6)), ERR_NOERROR);
    EXPECT_EQ(pFilter->m_vecRunTimes, std::vector<tTimeStamp>{6});
    EXPECT_EQ(oWriter.Disconnect(), ERR_NOERROR);
    // Disconnected: the stream no longer runs the pin.
    ASSERT_EQ(pExisting->Run(tTimeStamp(7), vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(pFilter->m_vecRunTimes, std::vector<tTimeStamp>{6});
    vexo::dava::ant::object_enum<const ITriggerPipeItem> lstSubItems;
    pExisting->GetSubItems(lstSubItems);
    // The pin was registered at the existing stream by the tester, and Disconnect has to take it
    // off again.
    EXPECT_EQ(lstSubItems.GetSize(), 0u);
}

TEST(SampleTesters, WriterTesterDestroyedWhileThePinIsActiveLeavesNoCycle)
{
    // A weak pointer does not keep the stream alive, so a failing Lock at the end proves that the
    // last strong reference is gone.
    vexo::dava::ant::weak_object_ptr<ISampleStream> pWeakStream;
    {
        auto pFilter = make_object_ptr<cForwardingFilter>();
        {
            cSampleWriterTester oWriter;
            ASSERT_EQ(code(oWriter.ConnectToPin(*pFilter, "in", true)), code(ERR_NOERROR));
            object_ptr<ISampleStream> pStream;
            ASSERT_EQ(oWriter.GetSampleStream(pStream), ERR_NOERROR);
            pWeakStream = pStream;
            ASSERT_EQ(pFilter->m_pIn->SetActive(), ERR_NOERROR); // the filter runs
        }                                                        // the tester goes first
        // The pin is stopped after the tester has been destroyed, so it must cope with the
        // tester's writer having gone first.
        ASSERT_EQ(pFilter->m_pIn->SetInactive(), ERR_NOERROR);
    }
    // Pin and stream did not keep each other alive.
    EXPECT_FALSE(pWeakStream.Lock());
}

TEST(SampleTesters, OutputTesterOnAPinWithAStreamSeesTriggersThroughTheCatcher)
{
    auto pOutPin = make_object_ptr<cOutPin>();
    auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("s");
    // The pin gets its stream before the tester connects, so the tester has to collect samples
    // from a stream it did not create.
    ASSERT_EQ(pOutPin->Connect(object_ptr<ISampleStream>(pStream)), ERR_NOERROR);
    cSampleWriter oWriter;
    oWriter.ResetPin(pOutPin);
    {
        cPinOutputTester oOutput;
        ASSERT_EQ(code(oOutput.Connect(object_ptr<IOutPin>(pOutPin))), code(ERR_NOERROR));
        oWriter << object_ptr<const ISample>(make_object_ptr<cSample>());
        ASSERT_EQ(pOutPin->Run(tTimeStamp(3), vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
        // The stream is not on the pin's trigger pipe: only the catcher ran.
        EXPECT_EQ(oOutput.m_oTriggers, std::vector<tTimeStamp>{3});
        EXPECT_TRUE(oOutput.m_oSamples.empty());
        // The sample was already queued in the stream by the writer; running the stream is what
        // delivers it to the tester.
        ASSERT_EQ(pStream->Run(tTimeStamp(4), vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
        EXPECT_EQ(oOutput.m_oSamples.size(), 1u);
    }
    // The tester is gone: a trigger of the pin must not reach it.
    EXPECT_EQ(pOutPin->Run(tTimeStamp(5), vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
    oWriter.ResetPin();
}
