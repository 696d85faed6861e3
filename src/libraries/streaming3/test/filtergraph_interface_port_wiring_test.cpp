// Interface bindings across a subgraph's border, wired with create_connection
// inside and outside in either order: a server outside reaches a filter's
// client inside through a client port, and a server inside reaches a client
// outside through a server port. Once the connections are undone no end
// carries the server object, and nothing keeps it alive.
#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>

#include "support/graph_connect.h"
#include "support/mixin_filter.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/test_graphs.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using namespace vexo::streaming::ant;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;

// Filters, subgraphs, ports and proxies are all handed to Connect as this one type, so a
// connection does not care what kind of object its end is.
typedef object_ptr<INamedGraphObject> tEnd;

/// The two graphs, a providing filter with the server "srv" and a using
/// filter with the client "clock", and what the tests check on them.
class InterfaceWiring : public ::testing::TestWithParam<bool>
{
protected:
    // Only what both tests share is set up here: server and client are registered with their
    // filters, and the subgraph enters the parent. The filters join no graph yet, because each
    // test puts them on opposite sides of the border. The checks use EXPECT, since ASSERT cannot
    // be used in a constructor.
    InterfaceWiring()
    {
        EXPECT_EQ(code(m_pProvider->RegisterBindingObject(object_ptr<IBindingServer>(m_pServer))),
                  0);
        EXPECT_EQ(code(m_pUser->RegisterBindingObject(object_ptr<IBindingClient>(m_pClient))), 0);
        // From here the fixture itself holds a reference to the server object. It is the pointer
        // ExpectServed compares with, and it has to be let go before the object's end can be
        // checked.
        EXPECT_EQ(code(m_pServer->GetServerObject(m_pOffered)), 0);
        EXPECT_EQ(code(m_pParent->AddNamedGraphObject(tEnd(object_ptr<IFilterGraph>(m_pSub)), 0)),
                  0);
    }

    /// As the session adds a port, and the filter graph registers it as one
    /// of its binding objects.
    template <typename BINDING>
    void AddPort(const object_ptr<BINDING>& pPort, const char* strName)
    {
        // The same name serves twice: inside the subgraph it names the end itself, and in the
        // parent it is the connector of "sub". For example, "cp" is a source in the inner
        // connection and the destination connector in the outer one.
        const tEnd pNamed(pPort);
        EXPECT_EQ(code(pNamed->SetName(strName)), 0);
        EXPECT_EQ(code(m_pSub->AddNamedGraphObject(pNamed, 0)), 0);
        EXPECT_EQ(code(m_pSub->RegisterBindingObject(pPort)), 0);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The tests therefore
    // check the size of m_vecConnections after wiring, which stops them if a connection is absent.
    void Connect(cRegistryFilterGraph& oGraph, const char* strName, const char* strSource,
                 const char* strSourceConnector, const tEnd& pSource, const char* strDest,
                 const char* strDestConnector, const tEnd& pDest)
    {
        ASSERT_EQ(code(connect_in_graph(oGraph, strName, strSource, strSourceConnector, pSource,
                                        strDest, strDestConnector, pDest, m_vecConnections)),
                  0);
    }

    // Made when needed, so that nothing of the test holds the provider.
    tEnd Provider() const { return tEnd(object_ptr<IFilter>(m_pProvider)); }
    tEnd Sub() const { return tEnd(object_ptr<IFilterGraph>(m_pSub)); }

    /// The client, and every proxy on the way, carries the server object.
    void ExpectServed(const std::vector<object_ptr<IBindingObject>>& vecPorts)
    {
        // One variable receives every answer, so each call's result is asserted before the pointer
        // is compared; otherwise the answer of the end before could pass for this one's. The
        // comparison is by address: it has to be the very object the server offered.
        object_ptr<IObject> pServed;
        ASSERT_EQ(code(m_pClient->GetServerObject(pServed)), 0);
        EXPECT_EQ(pServed.Get(), m_pOffered.Get());
        for (const auto& pProxy : m_vecProxies)
        {
            ASSERT_EQ(code(pProxy->GetServerObject(pServed)), 0);
            EXPECT_EQ(pServed.Get(), m_pOffered.Get());
        }
        for (const auto& pPort : vecPorts)
        {
            ASSERT_EQ(code(pPort->GetServerObject(pServed)), 0);
            EXPECT_EQ(pServed.Get(), m_pOffered.Get());
        }
    }

    /// Undone: no end carries it, and once the graphs and this test let go,
    /// it is gone.
    void ExpectGoneAfterDisconnecting()
    {
        // The connections are undone while the graphs and all ends still exist, so that the state
        // of each end can be asked before anything is released.
        EXPECT_EQ(code(disconnect_all(m_vecConnections)), 0);
        EXPECT_FALSE(m_pClient->IsBound());
        EXPECT_FALSE(m_pServer->IsBound());
        object_ptr<IObject> pServed;
        for (const auto& pProxy : m_vecProxies)
        {
            EXPECT_EQ(code(pProxy->GetServerObject(pServed)), code(ERR_INVALID_STATE));
        }
        // Taken while m_pOffered still holds the object. It can tell later whether the object
        // lives, without keeping it alive.
        const weak_object_ptr<IObject> pWeak(m_pOffered);
        // Every regular holder is dropped here, but m_pUser and m_pClient are not, and the calling
        // test still has its port and proxies. If one of those kept a reference after
        // disconnecting, the lock below would succeed and the test would fail.
        m_pOffered.Reset();
        m_vecConnections.clear();
        m_vecProxies.clear();
        m_pParent.Reset();
        m_pSub.Reset();
        m_pProvider.Reset();
        m_pServer.Reset();
        EXPECT_FALSE(pWeak.Lock());
    }

    object_ptr<cRegistryFilterGraph> m_pParent = make_object_ptr<cRegistryFilterGraph>("parent");
    object_ptr<cRegistryFilterGraph> m_pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    object_ptr<cMixinFilter> m_pProvider = make_object_ptr<cMixinFilter>("provider");
    object_ptr<cMixinFilter> m_pUser = make_object_ptr<cMixinFilter>("user");
    // The server and the client are made with the same "clock.iid". Their first arguments, "srv"
    // and "clock", are the connector names the connections use.
    object_ptr<cRecordingBindingServer> m_pServer =
        make_object_ptr<cRecordingBindingServer>("srv", "clock.iid", nullptr);
    object_ptr<cRecordingBindingClient> m_pClient =
        make_object_ptr<cRecordingBindingClient>("clock", "clock.iid", nullptr);
    object_ptr<IObject> m_pOffered;
    std::vector<object_ptr<IBindingProxy>> m_vecProxies;
    // In the order the connections were made, which the first test relies on when it compares
    // categories.
    std::vector<object_ptr<IFilterGraphConnection>> m_vecConnections;
};

} // namespace

// The path is provider "srv", proxy "p", port "cp", client "clock": two connections in the parent
// and one in the subgraph. The parameter decides which side is wired first, and the outcome must
// be the same.
TEST_P(InterfaceWiring, AServerOutsideReachesAClientInsideThroughAClientPort)
{
    const object_ptr<IFilterGraphInterfaceClientPort> pPort(
        make_object_ptr<vexo::streaming::hollow::cFilterGraphClientPort>());
    AddPort(object_ptr<IBindingClient>(pPort), "cp");
    // The user may be held for the whole test because the client is meant to survive the final
    // check. The provider is not, so Provider() makes a short-lived end at each use.
    const tEnd pUser{object_ptr<IFilter>(m_pUser)};
    EXPECT_EQ(code(m_pSub->AddNamedGraphObject(pUser, 0)), 0);
    const object_ptr<IBindingProxy> pProxy(make_object_ptr<cDefaultBindingProxy>("p"));
    m_vecProxies = {pProxy};
    EXPECT_EQ(code(m_pParent->AddNamedGraphObject(Provider(), 0)), 0);
    const auto fnInside = [&]
    { Connect(*m_pSub.Get(), "cp_user", "cp", "", tEnd(pPort), "user", "clock", pUser); };
    const auto fnOutside = [&]
    {
        Connect(*m_pParent.Get(), "serve", "provider", "srv", Provider(), "p", "", tEnd(pProxy));
        Connect(*m_pParent.Get(), "use", "p", "", tEnd(pProxy), "sub", "cp", Sub());
    };
    // True wires the inside first, as the choice between the expected category lists below shows.
    wire_in_order(GetParam(), fnInside, fnOutside);
    ASSERT_EQ(m_vecConnections.size(), 3u);
    std::vector<tUInt32> vecCategories;
    for (const auto& pConnection : m_vecConnections)
    {
        EXPECT_TRUE(pConnection->IsConnected());
        vecCategories.push_back(pConnection->GetCategory());
    }
    // Inside first gives cp to user (client), provider to p (server), p to sub (client). Outside
    // first moves the inner connection to the end: server, client, client.
    const std::vector<tUInt32> vecInsideFirst = {IFilterGraphConnection::static_client,
                                                 IFilterGraphConnection::static_server,
                                                 IFilterGraphConnection::static_client};
    const std::vector<tUInt32> vecOutsideFirst = {IFilterGraphConnection::static_server,
                                                  IFilterGraphConnection::static_client,
                                                  IFilterGraphConnection::static_client};
    EXPECT_EQ(vecCategories, GetParam() ? vecInsideFirst : vecOutsideFirst);
    ExpectServed({object_ptr<IBindingObject>(pPort)});
    // The port answers with the proxy it is connected to outside, not with a proxy of its own.
    object_ptr<IBindingProxy> pNamed;
    ASSERT_EQ(code(pPort->GetBindingProxy(pNamed)), 0);
    EXPECT_EQ(pNamed.Get(), pProxy.Get());

    ExpectGoneAfterDisconnecting();
    // The port outlives the graphs through the local pointer, so it can still be asked. Without a
    // connection it has neither a proxy nor a binding type to give.
    EXPECT_EQ(code(pPort->GetBindingProxy(pNamed)), code(ERR_NOT_INITIALIZED));
    // The unique_ptr only provides an object for the output parameter to refer to; it lives until
    // the end of the full expression.
    EXPECT_EQ(code(pPort->GetBindingType(*std::make_unique<object_ptr<const IBindingType>>())),
              code(ERR_NOT_INITIALIZED));
}

// Here the server object passes two proxies: provider "srv", "ip" and port "sp" inside, then "p"
// and the client outside. That makes two connections on each side, four in all.
TEST_P(InterfaceWiring, AServerInsideReachesAClientOutsideThroughAServerPort)
{
    const object_ptr<IFilterGraphInterfaceServerPort> pPort(
        make_object_ptr<cFilterGraphServerPort>());
    AddPort(object_ptr<IBindingServer>(pPort), "sp");
    EXPECT_EQ(code(m_pSub->AddNamedGraphObject(Provider(), 0)), 0);
    const object_ptr<IBindingProxy> pInner(make_object_ptr<cDefaultBindingProxy>("ip"));
    const object_ptr<IBindingProxy> pOuter(make_object_ptr<cDefaultBindingProxy>("p"));
    m_vecProxies = {pInner, pOuter};
    const tEnd pUser{object_ptr<IFilter>(m_pUser)};
    const auto fnInside = [&]
    {
        Connect(*m_pSub.Get(), "serve", "provider", "srv", Provider(), "ip", "", tEnd(pInner));
        Connect(*m_pSub.Get(), "ip_sp", "ip", "", tEnd(pInner), "sp", "", tEnd(pPort));
    };
    const auto fnOutside = [&]
    {
        // The parent knows the port only as connector "sp" of "sub", the name AddPort gave it.
        Connect(*m_pParent.Get(), "offer", "sub", "sp", Sub(), "p", "", tEnd(pOuter));
        Connect(*m_pParent.Get(), "use", "p", "", tEnd(pOuter), "user", "clock", pUser);
    };
    wire_in_order(GetParam(), fnInside, fnOutside);
    ASSERT_EQ(m_vecConnections.size(), 4u);
    for (const auto& pConnection : m_vecConnections)
    {
        EXPECT_TRUE(pConnection->IsConnected());
    }
    ExpectServed({object_ptr<IBindingObject>(pPort)});
    // The port has a proxy on either side. It names the outer one, "p", and not "ip", from which
    // it gets the server object.
    object_ptr<IBindingProxy> pNamed;
    ASSERT_EQ(code(pPort->GetBindingProxy(pNamed)), 0);
    EXPECT_EQ(pNamed.Get(), pOuter.Get());

    ExpectGoneAfterDisconnecting();
    // Unlike the client port, which answers ERR_NOT_INITIALIZED here, the server port reports its
    // absent proxy as ERR_POINTER. Callers that tell the codes apart depend on this difference.
    EXPECT_EQ(code(pPort->GetBindingProxy(pNamed)), code(ERR_POINTER));
    EXPECT_EQ(code(pPort->GetServerObject(*std::make_unique<object_ptr<IObject>>())),
              code(ERR_NOT_INITIALIZED));
}

// Bool() supplies false and true, so each test runs once per wiring order.
INSTANTIATE_TEST_SUITE_P(InsideFirstOrOutsideFirst, InterfaceWiring, ::testing::Bool());
