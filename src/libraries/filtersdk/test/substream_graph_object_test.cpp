// The substream graph object: its defaults, its descriptions and the
// requests that reach it through a requestable output over the stock
// writer with request proxy and the stock stream.
#include <vexofiltersdk/substream_graph_object.h>

#include "support/graph_object_fixture.h"
#include "support/graph_object_probe.h"
#include "support/scripted_reader.h"

#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/streamtype.h>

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
using vexo::stock_core_objects::cWriterWithRequestProxy;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;

namespace flash = vexo::streaming::flash;
namespace ant = vexo::streaming::ant;
// Exercises the substream graph object at two levels: a plain object shows the base behaviour and
// the stored descriptions, and a recording object shows which requests arrive. In the fixture a
// request travels from the reader through the stock stream and the connected output pin to the
// writer, which calls the graph object. The fixture therefore has to connect the pin before a test
// requests anything. The recorded calls give the order, and callbacks set by a test decide what
// enabling a substream returns.
typedef std::vector<std::string> tCalls;
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;

// Reads the properties through the configuration base and returns the type and value stored at the
// path, so a test compares both at once.
tStored configuration_at(vexo::filter::flash::cGraphObject& oObject, const char* strPath)
{
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    static_cast<vexo::base::flash::cConfiguration&>(oObject).GetProperties(pProperties);
    return stored(*pProperties, strPath);
}

TEST(SubStreamGraphObject, Defaults)
{
    // The plain class, not the recording one, so the result and its message come from the default
    // implementation.
    vexo::filter::hollow::cGraphObject oObject;
    const tResult oResult = oObject.EnableSubStream(nullptr, 3, nullptr);
    EXPECT_EQ(code(oResult), code(ERR_NOT_IMPL));
    EXPECT_EQ(first_message(oResult), "The 'EnableSubStream' method is not implemented");
    oObject.DisableSubStream(nullptr, 3);

    oObject.SetDescription("Dissects.");
    oObject.SetDescription("input", "The input pin.");
    // A second description for the same item replaces the first; the check below finds only the
    // later text.
    oObject.SetDescription("input", "The one input pin.");
    // The slash becomes a level of the property path: "out/video" is stored under
    // "#__item_descriptions/out/video/#__description".
    oObject.SetDescription("out/video", "Nested.");
    oObject.SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html#section_x");
    EXPECT_EQ(configuration_at(oObject, "#__description"), (tStored{"cString", "Dissects."}));
    EXPECT_EQ(configuration_at(oObject, "#__item_descriptions/input/#__description"),
              (tStored{"cString", "The one input pin."}));
    EXPECT_EQ(configuration_at(oObject, "#__item_descriptions/out/video/#__description"),
              (tStored{"cString", "Nested."}));
    EXPECT_EQ(configuration_at(oObject, "#__help_link"),
              (tStored{"cString",
                       "$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html#section_x"}));
}

/// A requestable output "out" on a stock stream and a reader on it.
class RequestableOutput : public ::testing::Test
{
protected:
    RequestableOutput()
    {
        // A plain pointer that does not keep the writer alive; use it only while m_pObject exists.
        m_pWriter = m_pObject->CreateRequestableOutputPin<cWriterWithRequestProxy>("out", nullptr);
        m_pOut = find_pin(*m_pObject, "out");
        // EXPECT and not ASSERT, since a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_EQ(code(ERR_NOERROR),
                  code(m_pOut->Connect(object_ptr<ant::ISampleStream>(m_pStream))));
        m_oReader.SetName("downstream");
        EXPECT_EQ(code(ERR_NOERROR), code(m_oReader.BeginStreaming(*m_pStream)));
    }

    ~RequestableOutput() override
    {
        m_oReader.EndStreaming();
        // Empty once a test has released the pin itself, as the last test does.
        if (m_pOut)
        {
            m_pOut->Disconnect();
        }
    }

    // Members go in reverse order: the reader first, then the pin pointer and the graph object,
    // and the stream last.
    object_ptr<cFactorySampleStream> m_pStream = make_object_ptr<cFactorySampleStream>();
    std::unique_ptr<cRecordingGraphObject> m_pObject =
        std::make_unique<cRecordingGraphObject>("dissect");
    cWriterWithRequestProxy* m_pWriter = nullptr;
    object_ptr<ant::IPin> m_pOut;
    tReader m_oReader;
};

TEST_F(RequestableOutput, ARequestReachesEnableAndItsEndDisable)
{
    std::vector<const vexo::base::ant::IProperties*> vecProperties;
    std::vector<const flash::ISampleWriter*> vecWriters;
    // The call journal holds only the writer's name and the id, so the callback collects the
    // pointers as well. Returning an empty result stands for success in place of the base's
    // refusal.
    m_pObject->m_fnEnable =
        [&](flash::ISampleWriter* pWriter, tUInt32, const vexo::base::ant::IProperties* pProperties)
    {
        vecWriters.push_back(pWriter);
        vecProperties.push_back(pProperties);
        return tResult();
    };
    vexo::base::ant::cProperties oProperties;
    object_ptr<vexo::streaming::hollow::IStreamingRequest> pRequest;
    EXPECT_EQ(code(ERR_NOERROR), code(m_oReader.RequestSamples(pRequest, 5, &oProperties)));
    EXPECT_EQ(m_pObject->Calls(), (tCalls{"EnableSubStream out 5"}));
    EXPECT_EQ(vecWriters, (std::vector<const flash::ISampleWriter*>{m_pWriter}));
    // Comparing addresses shows that the requester's own property object arrives, not a copy of
    // it.
    EXPECT_EQ(vecProperties, (std::vector<const vexo::base::ant::IProperties*>{&oProperties}));
    // Releasing the request is what ends it; no explicit call to disable is made.
    pRequest.Reset();
    EXPECT_EQ(m_pObject->Calls(), (tCalls{"EnableSubStream out 5", "DisableSubStream out 5"}));
}

TEST_F(RequestableOutput, TheDefaultRefusalDoesNotReachTheRequester)
{
    object_ptr<vexo::streaming::hollow::IStreamingRequest> pRequest;
    // No callback is set, so the graph object answers ERR_NOT_IMPL, yet the reader gets success
    // and a request.
    EXPECT_EQ(code(ERR_NOERROR), code(m_oReader.RequestSamples(pRequest, 2, nullptr)));
    EXPECT_TRUE(pRequest);
    EXPECT_EQ(m_pObject->Calls(), (tCalls{"EnableSubStream out 2"}));
}

// The stream asks for its filter's substream whenever the writer announces
// a type; when the object goes, its writer leaves the stream and that
// request ends, but nothing of the object is called any more.
TEST_F(RequestableOutput, TheObjectGoesWhileTheStreamHoldsARequest)
{
    // Set before the type is announced, because the announcement makes the stream look up "video"
    // and request its id, here 7.
    m_pStream->SetSubStreamFilter("video");
    m_pObject->m_fnEnable = [](flash::ISampleWriter*, tUInt32, const vexo::base::ant::IProperties*)
    { return tResult(); };
    vexo::filter::hollow::cSubStreamTypes oSubStreams;
    oSubStreams.SetSubStream("video", 7, ant::stream_meta_type_anonymous());
    m_pWriter->SetTypeSynchronous(
        vexo::filter::flash::cStreamTypeHelper(oSubStreams).GetStreamType());
    EXPECT_EQ(m_pObject->Calls(), (tCalls{"EnableSubStream out 7"}));
    // The object goes first while m_pOut still holds the pin. Emptying m_pOut afterwards makes the
    // fixture's destructor skip Disconnect.
    m_pObject.reset();
    m_pOut.Reset();
}

} // namespace
