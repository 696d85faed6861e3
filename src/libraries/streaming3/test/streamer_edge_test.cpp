// Null names everywhere, and one end-to-end run of types, samples and a
// refused type through real pins and a stream.
#include <vexostreaming3/configurable_pin.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/streamtype.h>

#include "support/counting_objects.h"
#include "support/result_code.h"

#include <vexobase/vexo_string.h>
#include <vexo_dava/object_ptr.h>
#include <gtest/gtest.h>

namespace
{
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
using vexo_streaming_test::code;

TEST(StreamerEdges, NullNamesAreSafe)
{
    auto p1 = make_object_ptr<ant::cInPin>(nullptr);
    auto p2 = make_object_ptr<flash::cOutPin>(nullptr);
    auto p3 = make_object_ptr<ant::cConfigurableOutPin>(nullptr);
    auto p4 = make_object_ptr<flash::cConfigurableInPin>(nullptr);
    std::string s;
    // Only success is checked, so what text a null name turns into is left open.
    EXPECT_TRUE(p1->GetName(vexo::base::ant::vexo_string<std::string>(&s)).IsOk());
    ant::sample_reader<> oReader;
    oReader.SetName(nullptr);
    // The writer also gets an empty type, so beginning to stream must work with neither a name nor
    // a type.
    ant::cSampleWriter oWriter(nullptr, object_ptr<const ant::IStreamType>());
    object_ptr<ant::ISampleStream> pStream = make_object_ptr<flash::cSampleStream>(nullptr);
    EXPECT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*pStream)));
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*pStream)));
    oReader.EndStreaming();
    oWriter.EndStreaming();
}

// The two kinds have no properties and differ only in their meta type name, so the name alone
// decides whether one is accepted for the other.
struct video { static constexpr const tChar* MetaTypeName = "v"; static tVoid SetProperties(const vexo::dava::ant::iobject_ptr<vexo::base::ant::IProperties>&) {} };
struct audio { static constexpr const tChar* MetaTypeName = "a"; static tVoid SetProperties(const vexo::dava::ant::iobject_ptr<vexo::base::ant::IProperties>&) {} };
TEST(StreamerEdges, EndToEndTypesSamplesAndRefusal)
{
    object_ptr<ant::ISampleStream> pStream = make_object_ptr<flash::cSampleStream>("s");
    auto pOut = make_object_ptr<ant::cOutPin>("out");
    auto pIn = make_object_ptr<ant::cInPin>("in");
    ant::cSampleWriter oWriter;
    // Both ends are given the same type before they join their pins, so the connection itself must
    // succeed and the only refusal comes from the audio type sent later.
    oWriter.SetType(object_ptr<const ant::IStreamType>(make_object_ptr<ant::cStreamType>(video())));
    ant::sample_reader<> oReader;
    oReader.SetType(object_ptr<const ant::IStreamType>(make_object_ptr<ant::cStreamType>(video())));
    oWriter.ResetPin(pOut);
    oReader.ResetPin(pIn);
    ASSERT_EQ(code(ERR_NOERROR), code(pOut->Connect(pStream)));
    ASSERT_EQ(code(ERR_NOERROR), code(pIn->Connect(pStream)));
    // The time serves as the identity of a sample, so the times read back tell which samples got
    // through.
    auto fnSample = [](tTimeStamp t) { auto p = make_object_ptr<vexo_streaming_test::cCountingSample>(); p->SetTime(t); return object_ptr<const ant::ISample>(p); };
    // the type announced at Connect reached the reader? reader connected after writer: no.
    oWriter << fnSample(1) << object_ptr<const ant::IStreamType>(make_object_ptr<ant::cStreamType>(audio())) << fnSample(2)
            << object_ptr<const ant::IStreamType>(make_object_ptr<ant::cStreamType>(video())) << fnSample(3) << ant::flush<ant::cSampleWriter>;
    object_ptr<const ant::ISample> pSample;
    std::vector<tTimeStamp> vec;
    while (oReader.ReadNextSample(pSample).IsOk()) vec.push_back(pSample->GetTime());
    // Sample 1 arrives under the video type. The audio type does not fit the reader, so sample 2,
    // which follows it, is withheld. The second video type fits again and sample 3 arrives. One
    // flush carries all of this, so types and samples must keep their order in the queue.
    EXPECT_EQ((std::vector<tTimeStamp>{1, 3}), vec);
    // The error outlasts its cause: the stream still reports the refusal after a fitting type was
    // sent and sample 3 was read. The cast is needed because pStream is held as the interface,
    // while GetStreamError is called on the concrete class.
    EXPECT_TRUE(dynamic_cast<flash::cSampleStream*>(pStream.Get())->GetStreamError().IsFailed());
    pIn->Disconnect();
    pOut->Disconnect();
}
} // namespace
