// The writer that publishes a requests object given to it: bound on the
// stream while streaming, reached by the stream's readers, withdrawn at the
// end, and nothing left bound when beginning fails.
#include <vexostockcoreobjects/request_proxy_writer.h>
#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/stock_filter_reader.h>

#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace hollow = vexo::streaming::hollow;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::stock_core_objects::cFactorySampleStream;
using vexo::stock_core_objects::cRequestProxyWriter;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;

/// Records the substream ids requested of it.
class cRecordingRequests : public vexo::dava::catwo::object<hollow::IStreamingRequests>
{
public:
    // Reports success without touching the request reference, so the ids in vecIds, kept in call
    // order, are the trace a call leaves.
    tResult RequestSamples(iobject_ptr<hollow::IStreamingRequest>&, tUInt32 nId,
                           const vexo::base::ant::IProperties*) override
    {
        vecIds.push_back(nId);
        return ERR_NOERROR;
    }
    tVoid RegisterStreamTypeHandler(hollow::IStreamTypeHandler&) override {}
    tVoid UnregisterStreamTypeHandler(hollow::IStreamTypeHandler&) override {}
    std::vector<tUInt32> vecIds;
};

// The tests compare raw IObject addresses, and an object with several interfaces can hold more
// than one IObject base. Casting through IStreamingRequests picks the one that belongs to the
// published interface.
IObject* as_object(const object_ptr<cRecordingRequests>& pRequests)
{
    return static_cast<hollow::IStreamingRequests*>(pRequests.Get());
}

// The cast result is dereferenced at once, so this may be called just for streams that implement
// IInternalBindingProxy. A failed lookup is recorded as a non-fatal failure and the possibly empty
// pointer is still returned.
object_ptr<ant::IBindingProxy> internal_proxy(const object_ptr<cFactorySampleStream>& pStream)
{
    object_ptr<ant::IBindingProxy> pProxy;
    EXPECT_EQ(code(vexo::dava::ant::dava_cast<hollow::IInternalBindingProxy*>(
                       static_cast<ant::ISampleStream*>(pStream.Get()))
                       ->GetInternalBindingProxy(pProxy)),
              0);
    return pProxy;
}

// The result code of GetServerObject is dropped on purpose of the comparison: an empty pointer
// stands for "nothing bound", which is what the callers check.
object_ptr<IObject> server_of(const object_ptr<ant::IBindingProxy>& pProxy)
{
    object_ptr<IObject> pServer;
    pProxy->GetServerObject(pServer);
    return pServer;
}

object_ptr<const ant::IBindingType> requests_binding()
{
    return make_object_ptr<ant::binding_type<hollow::IStreamingRequests>>();
}

class RequestProxyWriter : public ::testing::Test
{
protected:
    // Runs after the member initialisers, so m_pRequests exists when it is handed over. The name
    // and the object are both set before a test begins streaming.
    RequestProxyWriter()
    {
        m_oWriter.SetName("out");
        m_oWriter.SetRequestsObject(object_ptr<hollow::IStreamingRequests>(m_pRequests));
    }

    object_ptr<cRecordingRequests> m_pRequests = make_object_ptr<cRecordingRequests>();
    object_ptr<cFactorySampleStream> m_pStream = make_object_ptr<cFactorySampleStream>();
    cRequestProxyWriter m_oWriter;
};

TEST_F(RequestProxyWriter, PublishesTheObjectWhileStreaming)
{
    EXPECT_EQ(code(m_oWriter.EndStreaming()), 0) << "before any begin";
    ASSERT_EQ(code(m_oWriter.BeginStreaming(*m_pStream)), 0);
    // Kept beyond EndStreaming, so that the same proxy can be asked again whether its server has
    // gone.
    const object_ptr<ant::IBindingProxy> pProxy = internal_proxy(m_pStream);
    EXPECT_EQ(server_of(pProxy).Get(), as_object(m_pRequests));

    vexo::stock_core_objects::tStockFilterReader oReader;
    oReader.SetName("in");
    ASSERT_EQ(code(oReader.BeginStreaming(*m_pStream)), 0);
    object_ptr<hollow::IStreamingRequest> pRequest;
    // Id 4 asked of the reader must turn up as the one entry of vecIds, which shows that the
    // reader got to the published object by way of the stream.
    EXPECT_EQ(code(oReader.RequestSamples(pRequest, 4, nullptr)), 0);
    EXPECT_EQ(m_pRequests->vecIds, (std::vector<tUInt32>{4}));
    oReader.EndStreaming();

    EXPECT_EQ(code(m_oWriter.EndStreaming()), 0);
    EXPECT_FALSE(server_of(pProxy));
    EXPECT_EQ(code(m_oWriter.EndStreaming()), 0) << "unbinds nothing a second time";
}

TEST_F(RequestProxyWriter, AFailedBeginLeavesNothingBound)
{
    const auto pOther = make_object_ptr<cRecordingRequests>();
    flash::cSampleWriter oOtherWriter;
    // The lambdas capture by reference and read m_pStream when they are called, so they prepare
    // the stream created in the current round of the loop, not the fixture's first one.
    const struct
    {
        const char* strCase;
        std::function<void()> fnPrepare;
        tInt32 nCode;
        const char* strMessage;
        // A plain, non-owning address; pOther keeps the object behind it alive for the whole test.
        IObject* pServerAfter;
    } aCases[] = {
        {"another server is bound",
         [&] { internal_proxy(m_pStream)->BindServerObject(object_ptr<IObject>(pOther), requests_binding()); },
         code(ERR_DEVICE_IN_USE), "This binding proxy has already been bound to a server.",
         as_object(pOther)},
        {"the stream has a writer", [&] { oOtherWriter.BeginStreaming(*m_pStream); },
         code(ERR_DEVICE_IN_USE),
         "The Sample Stream/Port has already been opened for writing. Only one output Pin or "
         "Port can be connected to a Sample Stream.",
         nullptr},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A fresh stream for each case, because a server or writer left from the round before
        // would change which error comes first.
        m_pStream = make_object_ptr<cFactorySampleStream>();
        sCase.fnPrepare();
        const tResult oResult = m_oWriter.BeginStreaming(*m_pStream);
        EXPECT_EQ(code(oResult), sCase.nCode);
        EXPECT_EQ(first_message(oResult), sCase.strMessage);
        // In the first case the foreign server has to survive the refusal. In the second the proxy
        // was free, so a binding made before the writer was refused must have been taken back.
        EXPECT_EQ(server_of(internal_proxy(m_pStream)).Get(), sCase.pServerAfter);
        // Ending after a failed begin succeeds and must not unbind a server that somebody else
        // bound, hence the second look at the proxy.
        EXPECT_EQ(code(m_oWriter.EndStreaming()), 0);
        EXPECT_EQ(server_of(internal_proxy(m_pStream)).Get(), sCase.pServerAfter);
        // Called in both rounds although the other writer is started in the second one alone.
        oOtherWriter.EndStreaming();
    }
}

TEST_F(RequestProxyWriter, AStreamWithoutAnInternalBindingProxyIsRefused)
{
    auto pPort = make_object_ptr<flash::cSampleStreamOutPort>("port", "id");
    const tResult oResult = m_oWriter.BeginStreaming(*pPort);
    EXPECT_EQ(code(oResult), code(ERR_POINTER));
    EXPECT_EQ(first_message(oResult), "Sample Stream does not implement IInternalBindingProxy");
    flash::cSampleWriter oPlain;
    // A port accepts one writer at a time, so this begin would be refused if the failed one had
    // left the port open for writing.
    EXPECT_EQ(code(oPlain.BeginStreaming(*pPort)), 0) << "the writer did not start";
    EXPECT_EQ(code(m_oWriter.EndStreaming()), 0);
}

} // namespace
