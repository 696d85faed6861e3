// The writer that publishes its request broker on the streams it writes:
// bound while streaming, and never left bound when beginning fails or the
// writer goes.
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/requestable_writer.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/samplewriter_flash.h>

#include "support/bound_server.h"
#include "support/result_code.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace vexo::streaming;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

typedef hollow::writer_with_request_broker<flash::cSampleWriter> tWriter;

// Stands for a foreign server that already holds the stream's binding; it offers no streaming
// requests.
class cOtherServer : public vexo::dava::catwo::object<>
{
};

/// A writer over a broker of its own, as the plug-in's writer is.
struct tBrokerWriter
{
    // Must come before pBroker, whose initializer takes this writer's address. The broker gets a
    // plain pointer while the writer is given the broker through SetBroker, so the two know each
    // other.
    std::unique_ptr<tWriter> pWriter = std::make_unique<tWriter>();
    object_ptr<hollow::cRequestBroker> pBroker =
        make_object_ptr<hollow::cRequestBroker>(pWriter.get());

    tBrokerWriter() { pWriter->SetBroker(object_ptr<hollow::IStreamingRequests>(pBroker)); }
};

TEST(RequestableWriter, BoundWhileStreamingOnly)
{
    // Declared before the writer, so it outlives it; the test ends while the writer is still
    // streaming.
    auto pStream = make_object_ptr<flash::cSampleStream>("s");
    tBrokerWriter oWriter;
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->EndStreaming())) << "nothing to unbind";
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->BeginStreaming(*pStream)));
    // Both sides are compared as IObject pointers, since pointers to different interfaces of one
    // object may have different addresses.
    EXPECT_EQ(vexo_streaming_test::bound_server(*pStream).Get(),
              object_ptr<IObject>(object_ptr<hollow::IStreamingRequests>(oWriter.pBroker)).Get());
    object_ptr<ant::IBindingProxy> pProxy;
    pStream->GetInternalBindingProxy(pProxy);
    object_ptr<const ant::IBindingType> pType;
    ASSERT_EQ(code(ERR_NOERROR), code(pProxy->GetBindingType(pType)));
    // The broker is published under the type of the requests interface and not under that of its
    // own class.
    EXPECT_TRUE(pType->IsEqual(ant::binding_type<hollow::IStreamingRequests>()));
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->EndStreaming()));
    EXPECT_FALSE(vexo_streaming_test::bound_server(*pStream));
    // Ending twice is harmless: the second call finds nothing bound and still reports success.
    EXPECT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->EndStreaming()));
    // Published again on the next begin.
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.pWriter->BeginStreaming(*pStream)));
    EXPECT_TRUE(vexo_streaming_test::bound_server(*pStream));
}

TEST(RequestableWriter, AStreamWithoutInternalBindingProxyIsRefusedBeforeTheWriterBegins)
{
    auto pPort = make_object_ptr<flash::cSampleStreamOutPort>("port", "id");
    tBrokerWriter oWriter;
    const tResult oBegin = oWriter.pWriter->BeginStreaming(*pPort);
    // The binding proxy is looked for first. A begin that took the port and failed afterwards
    // would leave it occupied, and the plain writer below could not begin.
    EXPECT_EQ(code(ERR_POINTER), code(oBegin));
    EXPECT_STREQ(oBegin.GetDescription(), "Sample Stream does not implement IInternalBindingProxy");
    flash::cSampleWriter oPlain;
    EXPECT_EQ(code(ERR_NOERROR), code(oPlain.BeginStreaming(*pPort)))
        << "the port's writer slot was never taken";
}

TEST(RequestableWriter, AFailedBindLeavesTheOtherServerAndTheWriterUnbegun)
{
    auto pStream = make_object_ptr<flash::cSampleStream>("s");
    object_ptr<ant::IBindingProxy> pProxy;
    pStream->GetInternalBindingProxy(pProxy);
    auto pOther = make_object_ptr<cOtherServer>();
    // Occupies the binding with the same binding type the writer uses, so the writer's own bind is
    // bound to fail.
    ASSERT_EQ(code(ERR_NOERROR),
              code(pProxy->BindServerObject(
                  object_ptr<IObject>(pOther),
                  object_ptr<const ant::IBindingType>(
                      make_object_ptr<ant::binding_type<hollow::IStreamingRequests>>()))));
    tBrokerWriter oWriter;
    const tResult oBegin = oWriter.pWriter->BeginStreaming(*pStream);
    // A stream that already has a writer answers with this same code, so the code alone does not
    // tell which step failed. That a plain writer can begin afterwards shows it was the bind.
    EXPECT_EQ(code(ERR_DEVICE_IN_USE), code(oBegin));
    EXPECT_STREQ(oBegin.GetFunction(), "BeginStreaming");
    flash::cSampleWriter oPlain;
    EXPECT_EQ(code(ERR_NOERROR), code(oPlain.BeginStreaming(*pStream)))
        << "the writer did not begin";
    // A writer whose begin failed must remember that it bound nothing; otherwise this call would
    // remove the other server.
    oWriter.pWriter->EndStreaming();
    EXPECT_EQ(vexo_streaming_test::bound_server(*pStream).Get(), object_ptr<IObject>(pOther).Get())
        << "not unbound by the writer";
}

TEST(RequestableWriter, AWriterThatCannotBeginUnbindsItsBrokerAgain)
{
    auto pStream = make_object_ptr<flash::cSampleStream>("s");
    // Takes the stream's writer place but publishes no broker. The second writer's bind therefore
    // succeeds and only its begin fails, which is the case where the bind has to be undone.
    flash::cSampleWriter oFirst;
    ASSERT_EQ(code(ERR_NOERROR), code(oFirst.BeginStreaming(*pStream)));
    tBrokerWriter oWriter;
    EXPECT_EQ(code(ERR_DEVICE_IN_USE), code(oWriter.pWriter->BeginStreaming(*pStream)));
    EXPECT_FALSE(vexo_streaming_test::bound_server(*pStream)) << "the broker must not stay bound";
}

TEST(RequestableWriter, AWriterGoneFromItsConnectedPinLeavesNoBrokerBound)
{
    auto pStream = make_object_ptr<flash::cSampleStream>("s");
    auto pPin = make_object_ptr<flash::cOutPin>("out");
    ASSERT_EQ(code(ERR_NOERROR), code(pPin->Connect(object_ptr<ant::ISampleStream>(pStream))));
    {
        tBrokerWriter oWriter;
        // There is no BeginStreaming call here: setting a pin that is already connected is enough
        // to start streaming and bind the broker.
        oWriter.pWriter->SetStreamerPin(object_ptr<flash::IStreamerPin>(pPin));
        ASSERT_TRUE(vexo_streaming_test::bound_server(*pStream));
        // Destroys the writer alone. The broker, the pin and the stream live on, so the binding
        // can only have been removed by the writer's own end.
        oWriter.pWriter.reset();
        EXPECT_FALSE(vexo_streaming_test::bound_server(*pStream))
            << "unbound while the writer's own part existed";
    }
    // The writer place must be free again too, not just the binding.
    flash::cSampleWriter oNext;
    EXPECT_EQ(code(ERR_NOERROR), code(oNext.BeginStreaming(*pStream)));
    pPin->Disconnect();
}

} // namespace
