/*
 * Checks when a streaming requests proxy registers its stream type handler with the server it is
 * bound to, and when it takes the handler back. A recording service logs each registration and
 * removal with the handler's address, and the tests compare that log after binding, unbinding and
 * routing. The handler has to be set before the bind, since binding is what registers it; one set
 * later waits for the next bind. The fixture gives each test a fresh service, so the logs start
 * empty.
 */
#include <vexostreaming3/streaming_requests_proxy.h>

#include "support/result_code.h"

#include <vexostreaming3/binding_type.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <vector>

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cBindingType;
using vexo::streaming::ant::IBindingProxy;
using vexo::streaming::ant::IBindingType;
using vexo::streaming::hollow::IStreamingRequest;
using vexo::streaming::hollow::IStreamingRequests;
using vexo::streaming::hollow::IStreamTypeHandler;
using vexo::streaming::private_implementations::cStreamingRequestsProxy;
using vexo_streaming_test::code;

namespace
{

// One log entry: true for a registration, false for a removal. Handlers are compared by address,
// which is what tells the two fixture handlers apart.
struct tEvent
{
    bool bRegister;
    const IStreamTypeHandler* pHandler;
    bool operator==(const tEvent& o) const { return bRegister == o.bRegister && pHandler == o.pHandler; }
};

class cRecordingRequests : public vexo::dava::catwo::object<IStreamingRequests>
{
public:
    tResult RequestSamples(vexo::dava::ant::iobject_ptr<IStreamingRequest>&, tUInt32,
                           const vexo::base::ant::IProperties*) override
    {
        // Requests for samples are refused, as these tests look at handler registration alone.
        return ERR_NOT_SUPPORTED;
    }
    tVoid RegisterStreamTypeHandler(IStreamTypeHandler& oHandler) override
    {
        m_aEvents.push_back({true, &oHandler});
    }
    tVoid UnregisterStreamTypeHandler(IStreamTypeHandler& oHandler) override
    {
        m_aEvents.push_back({false, &oHandler});
    }
    std::vector<tEvent> m_aEvents;
};

// A server that does not offer IStreamingRequests, for binding to an object that cannot take a
// handler.
class cPlainServer : public vexo::dava::catwo::object<>
{
};

// Does nothing when called; the tests need just its address as an identity.
class cHandler : public IStreamTypeHandler
{
public:
    virtual ~cHandler() = default;
    tVoid HandleNewStreamType(
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IStreamType>&) override
    {
    }
};

struct RequestsProxy : ::testing::Test
{
    object_ptr<cRecordingRequests> m_pService = make_object_ptr<cRecordingRequests>();
    // A second reference to the same object, seen as IObject. m_pService has to be declared first,
    // because members are initialized in declaration order.
    object_ptr<IObject> m_pServer = m_pService;
    object_ptr<const IBindingType> m_pType = make_object_ptr<cBindingType>("abc", "");
    cHandler m_oHandler;
    cHandler m_oOtherHandler;
};

} // namespace

TEST_F(RequestsProxy, WithoutHandlerBindsLikeADefaultProxy)
{
    auto pProxy = make_object_ptr<cStreamingRequestsProxy>();
    ASSERT_EQ(code(pProxy->BindServerObject(m_pServer, m_pType)), code(ERR_NOERROR));
    object_ptr<IObject> pGot;
    ASSERT_TRUE(pProxy->GetServerObject(pGot).IsOk());
    EXPECT_EQ(pGot.Get(), m_pServer.Get());
    EXPECT_EQ(code(pProxy->UnbindServerObject(m_pServer)), code(ERR_NOERROR));
    // With no handler set, neither the bind nor the unbind reached the service's registration
    // methods.
    EXPECT_TRUE(m_pService->m_aEvents.empty());

    const tVoid* pInterface = nullptr;
    // The proxy does not answer for the requests interface itself; asking it for that id must
    // fail.
    EXPECT_TRUE(static_cast<const IBindingProxy&>(*pProxy)
                    .GetInterface("streaming_requests.hollow.streaming.vexo.iid", pInterface)
                    .IsFailed());
}

TEST_F(RequestsProxy, RegistersTheHandlerOncePerBind)
{
    auto pProxy = make_object_ptr<cStreamingRequestsProxy>();
    pProxy->SetHandler(&m_oHandler);
    ASSERT_EQ(code(pProxy->BindServerObject(m_pServer, m_pType)), code(ERR_NOERROR));

    // The second bind is refused although server and type are the same. It must not register the
    // handler again, which the log below confirms.
    const tResult oAgain = pProxy->BindServerObject(m_pServer, m_pType);
    EXPECT_EQ(code(oAgain), code(ERR_DEVICE_IN_USE));
    EXPECT_STREQ(oAgain.GetFunction(), "BindServerObject");
    EXPECT_NE(std::string(oAgain.GetDescription())
                  .find("This binding proxy has already been bound to a server."),
              std::string::npos);

    // A handler changed while bound: the unbind takes back the one the
    // service holds, so it never keeps a handler that may go away.
    pProxy->SetHandler(&m_oOtherHandler);
    EXPECT_EQ(code(pProxy->UnbindServerObject(m_pServer)), code(ERR_NOERROR));
    // One registration and one removal, both of the first handler. m_oOtherHandler is missing
    // because it was set after the bind and replaced before the next one.
    const std::vector<tEvent> aExpected = {{true, &m_oHandler}, {false, &m_oHandler}};
    EXPECT_EQ(m_pService->m_aEvents, aExpected);

    // A null handler switches registration off, so this further bind and unbind leave the log at
    // its two entries.
    pProxy->SetHandler(nullptr);
    ASSERT_TRUE(pProxy->BindServerObject(m_pServer, m_pType).IsOk());
    EXPECT_TRUE(pProxy->UnbindServerObject(m_pServer).IsOk());
    EXPECT_EQ(m_pService->m_aEvents, aExpected);
}

TEST_F(RequestsProxy, PlainServersAndOtherServers)
{
    auto pProxy = make_object_ptr<cStreamingRequestsProxy>();
    pProxy->SetHandler(&m_oHandler);
    object_ptr<IObject> pPlain = make_object_ptr<cPlainServer>();
    // Binding succeeds even though the server cannot take the handler; nothing is registered
    // anywhere.
    ASSERT_EQ(code(pProxy->BindServerObject(pPlain, m_pType)), code(ERR_NOERROR));
    EXPECT_TRUE(m_pService->m_aEvents.empty());

    // The handler is offered for removal to the wrong server all the same.
    EXPECT_EQ(code(pProxy->UnbindServerObject(m_pServer)), code(ERR_INVALID_INTERFACE));
    // A removal without an earlier registration: m_pService was not the bound server, yet it was
    // asked to drop the handler before the unbind failed.
    const std::vector<tEvent> aExpected = {{false, &m_oHandler}};
    EXPECT_EQ(m_pService->m_aEvents, aExpected);
    // The failed unbind left the proxy bound to pPlain, so unbinding the right server still works.
    EXPECT_TRUE(pProxy->UnbindServerObject(pPlain).IsOk());
}

TEST_F(RequestsProxy, RoutedProxiesRegisterFirst)
{
    auto pUpstream = make_object_ptr<cStreamingRequestsProxy>();
    auto pRouted = make_object_ptr<cStreamingRequestsProxy>();
    auto pLate = make_object_ptr<cStreamingRequestsProxy>();
    pUpstream->SetHandler(&m_oHandler);
    pRouted->SetHandler(&m_oOtherHandler);
    cHandler oLateHandler;
    pLate->SetHandler(&oLateHandler);
    // Attached before the bind, so pRouted is bound along with pUpstream.
    ASSERT_TRUE(pUpstream->AttachRouting(object_ptr<IBindingProxy>(pRouted)).IsOk());

    ASSERT_TRUE(pUpstream->BindServerObject(m_pServer, m_pType).IsOk());
    // Attached to a proxy that is already bound, pLate is bound at once and registers its handler
    // last.
    ASSERT_TRUE(pUpstream->AttachRouting(object_ptr<IBindingProxy>(pLate)).IsOk());
    // The routed proxy's handler comes before the upstream's own, and the late one follows at its
    // attachment.
    const std::vector<tEvent> aExpected = {
        {true, &m_oOtherHandler}, {true, &m_oHandler}, {true, &oLateHandler}};
    EXPECT_EQ(m_pService->m_aEvents, aExpected);
    ASSERT_TRUE(pUpstream->UnbindServerObject(m_pServer).IsOk());
    // Three registrations plus three removals: unbinding the upstream proxy also unbinds both
    // routed ones. The order of the removals is left open.
    EXPECT_EQ(m_pService->m_aEvents.size(), 6u);
}
