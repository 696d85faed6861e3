// The plug-in's writer with request proxy, alone and end to end: writer,
// stock stream and a newer reader with a synchronous type callback.
#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include "support/recording_sink.h"
#include "support/bound_server.h"
#include "support/result_code.h"

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/property.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::cProperties;
using vexo::base::ant::IProperties;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
namespace stock = vexo::stock_core_objects;

// Exercises cWriterWithRequestProxy against the stock stream, with a reader that asks for samples
// and takes types through a synchronous callback. Types set with SetTypeSynchronous go straight to
// the reader's callback, while ChangeType, Write and Flush use the stream itself. In the other
// direction, a reader's RequestSamples calls the writer's enable callback, and releasing the
// request object calls disable. Recording structs collect both directions, so the tests can check
// what arrived right after each call, in either connection order and after either side has ended.
typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;
typedef object_ptr<const ant::IStreamType> tType;
typedef std::vector<std::string> tCalls;

// Makes a new object on each call. The tests compare types by address, so two results of this
// function count as different types.
tType anonymous_type()
{
    return make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous());
}

/// The writer with callbacks that record what reaches the filter.
struct tWriter
{
    std::unique_ptr<stock::cWriterWithRequestProxy> pWriter =
        std::make_unique<stock::cWriterWithRequestProxy>();
    tCalls vecCalls;
    // Not owned and never dereferenced here; it serves only to compare addresses with the
    // properties the reader passed in.
    const IProperties* pLastProperties = nullptr;

    tWriter()
    {
        pWriter->SetName("out");
        pWriter->SetCallbacks(
            [this](tUInt32 nId, const IProperties* pProperties)
            {
                vecCalls.push_back("enable " + std::to_string(nId));
                pLastProperties = pProperties;
            },
            [this](tUInt32 nId) { vecCalls.push_back("disable " + std::to_string(nId)); });
    }
};

// Notes the address of each type that reaches the reader's synchronous callback. It holds no
// reference to the types, so a test must keep a type alive itself if it wants to compare against
// it.
struct tTypeReader
{
    tReader oReader;
    std::vector<const ant::IStreamType*> vecTypes;

    tTypeReader()
    {
        oReader.SetName("in");
        oReader.SetSynchronousTypeUpdateCallback(
            [this](const iobject_ptr<const ant::IStreamType>& pType)
            {
                vecTypes.push_back(pType.Get());
                // Reports success to whoever delivers the type.
                return tResult(ERR_NOERROR);
            });
    }
};

TEST(WriterWithRequestProxy, AStreamWithoutInternalBindingProxy)
{
    tWriter oWriter;
    // Ending a writer that has never begun is allowed and reports no error.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->EndStreaming())) << "before any begin";
    auto pPort = make_object_ptr<flash::cSampleStreamOutPort>("port", "id");
    // This port lacks the interface the writer needs, so the call must fail with a pointer error
    // and a text that names the interface.
    const tResult oBegin = oWriter.pWriter->BeginStreaming(*pPort);
    EXPECT_EQ(code(ERR_POINTER), code(oBegin));
    EXPECT_STREQ(oBegin.GetDescription(), "Sample Stream does not implement IInternalBindingProxy");
    flash::cSampleWriter oPlain;
    // A plain writer can still begin on the same port, which the test takes as proof that the
    // failed call gave up before it touched the port.
    EXPECT_EQ(code(ERR_NOERROR), code(oPlain.BeginStreaming(*pPort)))
        << "its own BeginStreaming did not run";
}

TEST(WriterWithRequestProxy, ASynchronousTypeBeforeAnyReaderReachesTheReaderAtRegistration)
{
    auto pStream = make_object_ptr<stock::cFactorySampleStream>();
    tWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->BeginStreaming(*pStream)));
    const tType pType = anonymous_type();
    // No reader exists yet, so the writer side has to keep the type until one registers.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->SetTypeSynchronous(pType)));
    tTypeReader oReader;
    ASSERT_EQ(code(ERR_NOERROR), code(oReader.oReader.BeginStreaming(*pStream)));
    // One entry with the same address: BeginStreaming on the reader already ran the callback,
    // without a call to read anything.
    EXPECT_EQ(oReader.vecTypes, (std::vector<const ant::IStreamType*>{pType.Get()}));
    tType pLast;
    oReader.oReader.GetLastType(pLast);
    // The reader's last type stays empty because the type came through the callback and not as an
    // item in the stream.
    EXPECT_FALSE(pLast) << "not written into the stream";
}

// Writer, stock stream and reader connected through their pins, in both
// orders: the type arrives on attach, a request reaches the filter with its
// properties, its release ends it, and nothing stays registered after
// either side ends.
TEST(WriterWithRequestProxy, EndToEnd)
{
    // Everything is built anew for each order, so no registration carries over from the first pass
    // to the second.
    for (const bool bWriterFirst : {true, false})
    {
        SCOPED_TRACE(bWriterFirst ? "writer first" : "reader first");
        auto pStream = make_object_ptr<stock::cFactorySampleStream>();
        auto pOutPin = make_object_ptr<flash::cOutPin>("out");
        auto pInPin = make_object_ptr<flash::cInPin>("in");
        tWriter oWriter;
        tTypeReader oReader;
        // From here on, connecting and disconnecting the pins begins and ends streaming; the test
        // doesn't call BeginStreaming itself.
        oWriter.pWriter->SetStreamerPin(object_ptr<flash::IStreamerPin>(pOutPin));
        oReader.oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(pInPin));
        const tType pType = anonymous_type();
        // Set before either pin is connected, so in both orders the type must be delivered later,
        // when the second side attaches.
        oWriter.pWriter->SetTypeSynchronous(pType);
        const object_ptr<ant::ISampleStream> pAsStream(pStream);
        if (bWriterFirst)
        {
            ASSERT_EQ(code(ERR_NOERROR), code(pOutPin->Connect(pAsStream)));
            EXPECT_TRUE(oReader.vecTypes.empty());
            ASSERT_EQ(code(ERR_NOERROR), code(pInPin->Connect(pAsStream)));
        }
        else
        {
            ASSERT_EQ(code(ERR_NOERROR), code(pInPin->Connect(pAsStream)));
            // The reader is attached, but the writer with the type is not, so nothing can have
            // arrived yet.
            EXPECT_TRUE(oReader.vecTypes.empty());
            ASSERT_EQ(code(ERR_NOERROR), code(pOutPin->Connect(pAsStream)));
        }
        // Exactly one delivery, whichever side came second.
        EXPECT_EQ(oReader.vecTypes, (std::vector<const ant::IStreamType*>{pType.Get()}));

        cProperties oProperties;
        object_ptr<hollow::IStreamingRequest> pRequest;
        ASSERT_EQ(code(ERR_NOERROR),
                  code(oReader.oReader.RequestSamples(pRequest, 5, &oProperties)));
        // Checked straight after the request: the writer's callback runs within RequestSamples and
        // receives the reader's id 5.
        EXPECT_EQ(oWriter.vecCalls, (tCalls{"enable 5"}));
        // The address of the reader's own properties object arrives, not that of a copy.
        EXPECT_EQ(oWriter.pLastProperties, &oProperties);
        // Dropping the request object is what ends the request; there is no separate cancel call.
        pRequest.Reset();
        EXPECT_EQ(oWriter.vecCalls, (tCalls{"enable 5", "disable 5"}));

        // The samples travel as usual.
        oWriter.pWriter->ChangeType(pType);
        oWriter.pWriter->Write(vexo_streaming_test::sample_at(3));
        oWriter.pWriter->Flush();
        object_ptr<const ant::ISample> pSample;
        ASSERT_EQ(code(ERR_NOERROR), code(oReader.oReader.GetNextSample(pSample)));
        EXPECT_EQ(pSample->GetTime(), 3);

        if (bWriterFirst)
        {
            // The reader ends first: the writer's types reach it no more.
            pInPin->Disconnect();
            oWriter.pWriter->SetTypeSynchronous(anonymous_type());
            // Still the single entry from attaching: neither ChangeType above nor the new type set
            // after the disconnect has reached the callback.
            EXPECT_EQ(oReader.vecTypes.size(), 1u);
            pOutPin->Disconnect();
            // Once the writer has left as well, the stream must have no server bound to it.
            EXPECT_FALSE(vexo_streaming_test::bound_server(*pStream));
        }
        else
        {
            // The writer ends first: its broker leaves the stream and the
            // reader's request path.
            pOutPin->Disconnect();
            EXPECT_FALSE(vexo_streaming_test::bound_server(*pStream));
            oWriter.pWriter->SetTypeSynchronous(anonymous_type());
            EXPECT_EQ(oReader.vecTypes.size(), 1u);
            // Asking without a writer still succeeds and yields a request, but no callback runs:
            // the list keeps "enable 5" and "disable 5" and gains no "enable 6".
            ASSERT_EQ(code(ERR_NOERROR),
                      code(oReader.oReader.RequestSamples(pRequest, 6, nullptr)));
            EXPECT_EQ(oWriter.vecCalls.size(), 2u) << "an inert request";
            pInPin->Disconnect();
        }
    }
}

TEST(WriterWithRequestProxy, AGoneWriterIsNeverCalledBackByRequestsStillHeld)
{
    auto pStream = make_object_ptr<stock::cFactorySampleStream>();
    // Declared before the writer whose callbacks refer to it, so it outlives that writer.
    tCalls vecCalls;
    auto pWriter = std::make_unique<stock::cWriterWithRequestProxy>();
    pWriter->SetCallbacks([&](tUInt32 nId, const IProperties*)
                          { vecCalls.push_back("enable " + std::to_string(nId)); },
                          [&](tUInt32 nId)
                          { vecCalls.push_back("disable " + std::to_string(nId)); });
    ASSERT_EQ(code(ERR_NOERROR), code(pWriter->BeginStreaming(*pStream)));
    tReader oReader;
    ASSERT_EQ(code(ERR_NOERROR), code(oReader.BeginStreaming(*pStream)));
    object_ptr<hollow::IStreamingRequest> pRequest;
    ASSERT_EQ(code(ERR_NOERROR), code(oReader.RequestSamples(pRequest, 2, nullptr)));
    // Destroys the writer without ending streaming first, while the reader's request is still
    // held. The destructor itself must take the server off the stream.
    pWriter.reset();
    EXPECT_FALSE(vexo_streaming_test::bound_server(*pStream));
    // Releasing a request normally runs the disable callback. With the writer gone it must not, so
    // "enable 2" stays the only entry; the destruction of the writer adds no "disable 2" either.
    pRequest.Reset();
    EXPECT_EQ(vecCalls, (tCalls{"enable 2"}));
}

} // namespace
