// Drives one filter without a graph: a writer tester feeds one of its input
// pins and triggers it, an output tester records what one of its output pins
// emits.
//
//     testing::cSampleWriterTester oWriter;
//     oWriter.ConnectToPin(oFilter, "in", true);
//     testing::cPinOutputTester oOutput;
//     oOutput.Connect(oFilter, "out");
//     oWriter.Write(tNanoSeconds(1000), &nValue, sizeof(nValue));
//     oWriter.RunTrigger(tNanoSeconds(1000));   // the filter runs on this thread
//     ASSERT_EQ(oOutput.m_oSamples.size(), 1u);
//
// Everything runs on the caller's thread; read the output tester's records
// only while no trigger runs.
#ifndef VEXOSTREAMING3_TESTING_SAMPLE_TESTERS_H
#define VEXOSTREAMING3_TESTING_SAMPLE_TESTERS_H

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/testing/connect_pins.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

/// The upstream side of a filter's input pin: writes samples into the pin's
/// stream (one it makes when the pin has none) and triggers it.
class cSampleWriterTester : public streaming::ant::cSampleWriter
{
public:
    cSampleWriterTester() = default;
    cSampleWriterTester(const cSampleWriterTester&) = delete;
    cSampleWriterTester& operator=(const cSampleWriterTester&) = delete;
    ~cSampleWriterTester() override;

    /// Leaves the previous pin first; with @p bSync a trigger of the stream
    /// runs the pin.
    tResult ConnectToPin(streaming::ant::IDataBinding& oDataBinding, const tChar* strPinName, tBool bSync);
    tResult Disconnect();
    /// Queues a new sample with a copy of the data; it reaches the pin with
    /// the next RunTrigger.
    tResult Write(tTimeStamp tmTime, const tVoid* pData, std::size_t szData);
    /// ERR_NOT_INITIALIZED before ConnectToPin.
    tResult RunTrigger(tTimeStamp tmTime);
    /// ERR_POINTER before ConnectToPin.
    tResult GetSampleStream(dava::ant::object_ptr<streaming::ant::ISampleStream>& pSampleStream);
    /// Prints the trigger pipe below the stream to standard output.
    tResult PrintTriggerPipe();
    /// The last error of the library's own stream; ERR_NOT_CONNECTED without.
    tResult GetStreamError();

protected:
    /// The newer runnable of the stream, asked for once at ConnectToPin
    /// (null without one); asked for anew for a stream set otherwise.
    base::flash::IRunnable* NewerRunnable() const;

    dava::ant::object_ptr<streaming::ant::ISampleStream> m_pSampleStream;
    dava::ant::object_ptr<streaming::ant::IInPin> m_pInPin;

private:
    // The pin runs as the stream's sub-item: taken off again at Disconnect,
    // also when an active pin refuses to disconnect (else pin and stream
    // would hold each other).
    tBool m_bPinOnStream = false;
    const streaming::ant::ISampleStream* m_pRunnableOf = nullptr;
    base::flash::IRunnable* m_pNewerRunnable = nullptr;
};

/// The downstream side of a filter's output pin: records every sample,
/// stream type and trigger of the pin. The records only grow.
class cPinOutputTester
    : private streaming::ant::sample_reader<streaming::ant::cDynamicSampleReaderQueue, true,
                                            streaming::ant::ISampleStreamAccess::PushRead>
{
public:
    cPinOutputTester() = default;
    cPinOutputTester(const cPinOutputTester&) = delete;
    cPinOutputTester& operator=(const cPinOutputTester&) = delete;
    ~cPinOutputTester() override;

    tResult Connect(streaming::ant::IDataBinding& oDataBinding, const tChar* strPinName);
    /// Uses the pin's stream, or connects the pin to a new one that the pin
    /// triggers; the trigger catcher runs after the stream.
    tResult Connect(const dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin);

    /// Called by the stream while it flushes; records instead of queueing.
    tResult Push(const streaming::ant::IStreamItem& oItem, tTimeStamp tsTime) override;

    std::vector<dava::ant::object_ptr<const streaming::ant::ISample>> m_oSamples;
    std::vector<dava::ant::object_ptr<const streaming::ant::IStreamType>> m_oTypes;
    std::vector<tTimeStamp> m_oTriggers;

private:
    dava::ant::object_ptr<streaming::ant::ISampleStream> m_pSampleStream;
    // Taken off the pin again at destruction: a later trigger of the pin
    // must not reach this tester.
    dava::ant::object_ptr<streaming::ant::IOutPin> m_pPin;
    dava::ant::object_ptr<streaming::ant::ITriggerPipeItem> m_pCatcher;
};

} // namespace ant

namespace flash
{

/// The writer tester with nanosecond times.
class cSampleWriterTester : public ant::cSampleWriterTester
{
public:
    using ant::cSampleWriterTester::RunTrigger;
    using ant::cSampleWriterTester::Write;

    tResult Write(base::flash::tNanoSeconds tmTime, const tVoid* pData, std::size_t szData);
    /// Through the stream's newer runnable when it has one, else at the time
    /// truncated to microseconds.
    tResult RunTrigger(base::flash::tNanoSeconds tmTime);
};

} // namespace flash

using ant::cPinOutputTester;
using flash::cSampleWriterTester;

} // namespace testing
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TESTING_SAMPLE_TESTERS_H
