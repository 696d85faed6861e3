// Streamers that re-enter their pin while it connects, and a reader end
// handed out past its reader.
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_core.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/streamtype.h>

#include "support/counting_objects.h"
#include "support/fake_sample_stream.h"
#include "support/recording_streamer.h"
#include "support/recording_sink.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
using vexo_streaming_test::code;

using vexo_streaming_test::sample_at;

// A reader end handed out by GetSampleInStream outlives its reader and
// keeps a plain pointer to the destroyed reader's sink.
TEST(ReaderLifetime, HandedOutReaderEndOutlivesTheReader)
{
    object_ptr<ant::ISampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    ant::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*pStream)));
    object_ptr<ant::ISampleInStream> pEnd;
    {
        auto pReader = std::make_unique<ant::sample_reader<>>();
        ASSERT_EQ(code(ERR_NOERROR), code(pReader->BeginStreaming(*pStream)));
        ASSERT_EQ(code(ERR_NOERROR), code(pReader->GetSampleInStream(pEnd)));
    } // reader destroyed, the end is still in the stream's reader list
    oWriter.Transmit(sample_at(1));
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.Flush())); // runs the dead reader's sink
    oWriter.EndStreaming();
}

// A streamer registered (by another streamer's BeginStreaming) while the
// pin connects is left in the list without having begun, on a connected pin.
TEST(PinConnectReentry, StreamerRegisteredDuringConnectIsNeverBegun)
{
    vexo_streaming_test::cStreamerJournal oJournal;
    vexo_streaming_test::cRecordingStreamer oFirst("a", oJournal);
    vexo_streaming_test::cRecordingStreamer oLate("late", oJournal);
    auto pPin = make_object_ptr<flash::cInPin>("in");
    oFirst.m_fnOnBegin = [&] { pPin->RegisterStreamer(oLate); };
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->RegisterStreamer(oFirst)));
    object_ptr<ant::ISampleStream> pStream = make_object_ptr<vexo_streaming_test::cFakeSampleStream>("s1");
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->Connect(pStream)));
    EXPECT_TRUE(pPin->IsConnected());
    EXPECT_EQ(1, oLate.m_nStreaming) << "registered on a connected pin but never begun";
    oFirst.m_fnOnBegin = nullptr;
    pPin->UnregisterStreamer(oLate);
    pPin->UnregisterStreamer(oFirst);
}

// A streamer that leaves the pin during Connect after having begun is
// never ended: a writer keeps the stream's one writer slot for good.
TEST(PinConnectReentry, StreamerUnregisteredDuringConnectStaysStreaming)
{
    object_ptr<ant::ISampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    auto pPin = make_object_ptr<ant::cOutPin>("out");
    ant::cSampleWriter oWriter;
    vexo_streaming_test::cStreamerJournal oJournal;
    vexo_streaming_test::cRecordingWriter oSecond("b", oJournal);
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->RegisterStreamer(oWriter)));
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->RegisterStreamer(oSecond)));
    oSecond.m_fnOnBegin = [&] { pPin->UnregisterStreamer(oWriter); };
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->Connect(pStream)));
    oSecond.m_fnOnBegin = nullptr;
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->Disconnect()));
    ant::cSampleWriter oOther;
    EXPECT_EQ(code(ERR_NOERROR), code(oOther.BeginStreaming(*pStream))) << "slot still held by a writer that left the pin";
    oOther.EndStreaming();
    oWriter.EndStreaming();
    pPin->UnregisterStreamer(oSecond);
}

} // namespace
