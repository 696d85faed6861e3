// The newer sample writer: what it puts into the library's streams, when,
// and where its failures go.
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype.h>

#include "streamtype_test_support.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/recording_sink.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"
#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::sample_at;

// The reader keeps a queue, so samples written earlier in a test are still there when seen()
// fetches them afterwards.
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;

object_ptr<const ant::IStreamType> video()
{
    return make_object_ptr<ant::cStreamType>(streamtype_test::video_type());
}

std::string description_of(const tResult& oResult)
{
    // A result may carry a null description, and building a std::string from null is undefined, so
    // null becomes an empty text.
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

/// What a reader of the stream sees: "T:<meta type>" and "S:<time>".
std::vector<std::string> seen(tReader& oReader)
{
    std::vector<std::string> vecSeen;
    object_ptr<const ant::IStreamType> pLastType;
    object_ptr<const ant::ISample> pSample;
    // Types reach the callback while GetNextSample runs, so a type lands in the list just ahead of
    // the sample that follows it. A type and two samples give "T:test/video", "S:2", "S:3".
    oReader.SetAcceptTypeCallback(
        [&](const vexo::dava::ant::iobject_ptr<const ant::IStreamType>& pType)
        {
            vecSeen.push_back("T:" + streamtype_test::name_of(*pType.Get()));
            return tResult(ERR_NOERROR);
        });
    // The first failed fetch ends the loop, and an emptied queue shows up as such a failure. One
    // call therefore drains whatever has been written so far.
    while (oReader.GetNextSample(pSample).IsOk())
    {
        vecSeen.push_back("S:" + std::to_string(pSample->GetTime()));
    }
    return vecSeen;
}

/// A stream, a reader on it, an output pin that triggers the stream.
struct tStand
{
    // Stream and pin are declared before the reader, so the reader is destroyed first, while the
    // stream it reads from is still held here.
    object_ptr<flash::cSampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    object_ptr<flash::cOutPin> pPin = make_object_ptr<flash::cOutPin>("out");
    tReader oReader;

    // The reader is attached before a writer can exist, so nothing a test writes is missed. EXPECT
    // is used because the ASSERT macros return and cannot stand in a constructor.
    tStand()
    {
        EXPECT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*pStream)));
        // Being a sub-item of the pin is what makes a trigger on the pin run the stream.
        // ManualTriggerTimes puts a second item beside it at priority 10.
        EXPECT_EQ(code(ERR_NOERROR),
                  code(pPin->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(pStream),
                                             static_cast<ant::ITriggerPipeSource::tPriority>(50))));
    }
    ~tStand() { pPin->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(pStream)); }
};

TEST(FlashSampleWriter, SlotOrder)
{
    // The slot numbers are spelled out, so a change that moves either method, or puts another slot
    // between 13 and 14, fails here.
    EXPECT_EQ(vexo::dava::testing::slot_of(&flash::cSampleWriter::ManualTrigger), 13);
    EXPECT_EQ(vexo::dava::testing::slot_of(&flash::cSampleWriter::Transmit), 14);
}

TEST(FlashSampleWriter, TypeBeforeTheConnectionGoesFirstAndSamplesWithoutStreamAreDropped)
{
    // The stand is declared before the writer, so the stream and pin outlive it when the test
    // ends.
    tStand oStand;
    flash::cSampleWriter oWriter;
    oWriter.SetName("w");
    // With no stream to pass the type to, the writer keeps it. GetType returns it below, and the
    // later BeginStreaming hands it to the stream.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.ChangeType(video())));
    // Success is reported although sample 1 goes nowhere: it is missing from the list the reader
    // sees later.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.Write(sample_at(1))));
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.Flush()));
    object_ptr<const ant::IStreamType> pKept;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.GetType(pKept)));
    EXPECT_EQ(streamtype_test::name_of(*pKept), "test/video");

    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*oStand.pStream)));
    oWriter.Write(sample_at(2));
    // Write and Transmit feed the same stream, and their samples must arrive in call order, 2
    // before 3.
    oWriter.Transmit(sample_at(3));
    oWriter.Flush();
    EXPECT_EQ(seen(oStand.oReader), (std::vector<std::string>{"T:test/video", "S:2", "S:3"}));
    EXPECT_EQ(code(ERR_NOERROR), code(oStand.pStream->GetStreamError()))
        << "no error for the dropped sample";
}

TEST(FlashSampleWriter, FailuresGoToTheStreamAndOnlyChangeTypeReturnsThem)
{
    tStand oStand;
    flash::cSampleWriter oWriter;
    // Without a stream there is no place to put the error, so the call itself has to fail.
    EXPECT_EQ(code(ERR_INVALID_STATE), code(oWriter.SetStreamError(ERR_FAILED))) << "not streaming";
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*oStand.pStream)));

    flash::cSampleWriter oSecond;
    // A stream takes one writer at a time. The refusal must not disturb the first writer, which
    // goes on being used below.
    const tResult oSecondOpen = oSecond.BeginStreaming(*oStand.pStream);
    EXPECT_EQ(code(ERR_DEVICE_IN_USE), code(oSecondOpen));
    EXPECT_NE(description_of(oSecondOpen).find("Only one output Pin or Port can be connected"),
              std::string::npos);
    EXPECT_STREQ(oSecondOpen.GetFunction(), "BeginStreaming") << "annotated";

    // Write answers success even for an empty sample. The failure is found only by asking the
    // stream, which now holds ERR_POINTER.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.Write(object_ptr<const ant::ISample>())));
    EXPECT_EQ(code(ERR_POINTER), code(oStand.pStream->GetStreamError()));
    EXPECT_EQ(code(ERR_POINTER), code(oWriter.ChangeType(object_ptr<const ant::IStreamType>())));
    // The returned code tells whether the error could be delivered, not which error it was. The
    // delivered ERR_TIMEOUT replaces the ERR_POINTER left by the calls above.
    EXPECT_EQ(code(ERR_NOERROR),
              code(oWriter.SetStreamError(tResult(ERR_TIMEOUT, "late", 1, "f", "g"))));
    EXPECT_EQ(code(ERR_TIMEOUT), code(oStand.pStream->GetStreamError()));

    // Ending puts the writer back into its state before the begin: samples are dropped with
    // success, errors have no place to go and a type is kept.
    oWriter.EndStreaming();
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.Write(sample_at(1))));
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.Flush()));
    EXPECT_EQ(code(ERR_INVALID_STATE), code(oWriter.SetStreamError(ERR_FAILED)));
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.ChangeType(video()))) << "stored for the next begin";
    // This is the writer that was refused above, so a failed begin leaves it usable for another
    // try.
    EXPECT_EQ(code(ERR_NOERROR), code(oSecond.BeginStreaming(*oStand.pStream)))
        << "the writer slot is free";
}

TEST(FlashSampleWriter, ManualTriggerTimes)
{
    // The catcher records into this journal through a plain pointer, so the journal is declared
    // first and destroyed last.
    vexo_streaming_test::cRunJournal oJournal;
    auto pCatcher = vexo_streaming_test::make_recording_item_ns("catcher", &oJournal);
    tStand oStand;
    // The catcher hangs on the same pin as the stream, so each trigger leaves one record with the
    // time the pin was run with.
    ASSERT_EQ(code(ERR_NOERROR), code(oStand.pPin->RegisterSubItem(
                                     object_ptr<ant::ITriggerPipeItem>(pCatcher),
                                     static_cast<ant::ITriggerPipeSource::tPriority>(10))));

    flash::cSampleWriter oWriter;
    // The writer is not told to begin streaming here. Connecting its pin does that, as the arrival
    // of sample 7 shows, so the pin must be set before Connect.
    oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(oStand.pPin));
    ASSERT_EQ(code(ERR_NOERROR),
              code(oStand.pPin->Connect(object_ptr<ant::ISampleStream>(oStand.pStream))));
    oWriter.Write(sample_at(7));
    // A time that is not negative is passed on unchanged and becomes record 0.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.ManualTrigger(tNanoSeconds(123456))));
    EXPECT_EQ(seen(oStand.oReader), (std::vector<std::string>{"S:7"})) << "the pin ran the stream";

    // Without a clock: the monotonic time in microseconds, times 1000.
    const tInt64 nBefore = vexo_util::cSystem::GetTime() * 1000;
    // A time of -1 leaves the choice to the writer. The two readings around the call bracket the
    // value it may pick.
    oWriter.ManualTrigger(tNanoSeconds(-1));
    const tInt64 nAfter = vexo_util::cSystem::GetTime() * 1000;

    // With a clock that is there when streaming begins: its stream time.
    {
        vexo_streaming_test::cFakeRuntime oRuntime;
        auto pClock = make_object_ptr<vexo_streaming_test::cFakeReferenceClock>();
        pClock->SetStreamTime(tNanoSeconds(987654321));
        oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
        // The clock is picked up when streaming begins, so it is registered first and the pin is
        // then reconnected. Without the reconnection the writer would go on as it began, with no
        // clock.
        oStand.pPin->Disconnect();
        ASSERT_EQ(code(ERR_NOERROR),
                  code(oStand.pPin->Connect(object_ptr<ant::ISampleStream>(oStand.pStream))));
        oWriter.ManualTrigger(tNanoSeconds(-1));
        oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    }
    const auto vecRecords = oJournal.Records();
    // Three manual triggers make three records. ASSERT stops the test here, since the lines below
    // index into the vector.
    ASSERT_EQ(vecRecords.size(), 3u);
    EXPECT_EQ(vecRecords[0].nTime, 123456);
    EXPECT_TRUE(vecRecords[0].bNanoseconds);
    EXPECT_EQ(vecRecords[0].nType, IRunnable::RUN_TRIGGER);
    EXPECT_GE(vecRecords[1].nTime, nBefore);
    EXPECT_LE(vecRecords[1].nTime, nAfter);
    // Microseconds times 1000 leave no remainder, which shows that the value came from the
    // fallback.
    EXPECT_EQ(vecRecords[1].nTime % 1000, 0);
    EXPECT_EQ(vecRecords[2].nTime, 987654321);
    oStand.pPin->Disconnect();
}

TEST(FlashSampleWriter, ManualTriggerWithoutPinIsReportedAndReturned)
{
    tStand oStand;
    flash::cSampleWriter oWriter;
    EXPECT_EQ(code(ERR_NOT_INITIALIZED), code(oWriter.ManualTrigger(tNanoSeconds(1))));
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*oStand.pStream)));
    // Unlike Write, ManualTrigger returns its failure as well as storing it in the stream. The
    // call before the begin could only return it.
    EXPECT_EQ(code(ERR_NOT_INITIALIZED), code(oWriter.ManualTrigger(tNanoSeconds(1))));
    EXPECT_EQ(code(ERR_NOT_INITIALIZED), code(oStand.pStream->GetStreamError()));
}

TEST(FlashSampleWriter, LeavesItsConnectedPinWhenItGoes)
{
    tStand oStand;
    {
        // The writer is destroyed at the end of this block while its pin is still connected, so
        // its destructor has to give up the stream by itself.
        flash::cSampleWriter oWriter;
        oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(oStand.pPin));
        ASSERT_EQ(code(ERR_NOERROR),
                  code(oStand.pPin->Connect(object_ptr<ant::ISampleStream>(oStand.pStream))));
    }
    // If the destroyed writer still held the stream, this begin would be refused with
    // ERR_DEVICE_IN_USE.
    flash::cSampleWriter oNext;
    EXPECT_EQ(code(ERR_NOERROR), code(oNext.BeginStreaming(*oStand.pStream)))
        << "the writer slot is free";
    // The pin is disconnected after its writer has gone, so it must not reach for that writer any
    // more.
    oStand.pPin->Disconnect();
}

} // namespace
