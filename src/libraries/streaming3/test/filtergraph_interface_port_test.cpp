// The interface ports of filter graphs, each on its own: what the client
// ports of both generations and the server port answer, how the client
// ports bind their inner clients to the outer proxy in either order and
// where the two generations differ, their refusals with nothing stored,
// and the server port's routing between its inner and outer proxy.
#include "../src/private/graph_connections/graph_connections.h"

#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/interface_binding_proxy.h>

#include "support/call_journal.h"
#include "support/connection_checks.h"
#include "support/interface_answers.h"
#include "support/port_classes.h"
#include "support/recording_binding_objects.h"
#include "support/recording_routing.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using namespace vexo::streaming::ant;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::connect;
using vexo::streaming::private_implementations::disconnect;
using vexo::streaming::private_implementations::get_trigger_pipe_source_interface;
namespace hollow = vexo::streaming::hollow;

/// The place the client ports' failures name.
const std::string g_strPortUnit = "src/libraries/streaming3/src/filtergraphport";

// Gives the outward side of a port, where Bind, Unbind and the queries are called, while InnerBind
// and InnerUnbind go through the port pointer itself. The reference holds nothing, so the caller's
// pointer has to outlive it.
IBindingClient& outer(const object_ptr<IFilterGraphInterfaceClientPort>& pPort)
{
    return *pPort.Get();
}

// InnerBind takes the interface pointer. The caller keeps its own typed pointer to the same object
// and can still ask it IsBound or change how it answers.
object_ptr<IBindingClient> as_client(const object_ptr<cRecordingBindingClient>& pClient)
{
    return object_ptr<IBindingClient>(pClient);
}

// The interface writes its text through a string adapter that wraps the address of strIID. The
// adapter is a temporary that lasts until the call is over, and the local string then holds the
// text.
std::string iid_of(const IBindingType& oType)
{
    std::string strIID;
    oType.GetInterfaceID(vexo::base::ant::vexo_string<std::string>(&strIID));
    return strIID;
}

/// A proxy bound to a server's object of the interface "test.iid".
struct tServedProxy
{
    explicit tServedProxy(const char* strName)
        : pProxy(make_object_ptr<cDefaultBindingProxy>(strName)),
          pServer(make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr))
    {
        // EXPECT rather than ASSERT, because the fatal form returns from the function, which a
        // constructor does not allow.
        EXPECT_EQ(code(pServer->Bind(pProxy)), 0);
    }

    // Fetches the object from the server itself, not through the proxy, so a test can compare what
    // arrived at the other end with its source by address.
    object_ptr<IObject> Served() const
    {
        object_ptr<IObject> pServed;
        pServer->GetServerObject(pServed);
        return pServed;
    }

    object_ptr<IBindingProxy> pProxy;
    object_ptr<cRecordingBindingServer> pServer;
};

} // namespace

TEST(InterfacePortInterfaces, ClientAndServerPortsAnswerTheirSidesAndNoMore)
{
    cFilterGraphClientPort oAnt;
    hollow::cFilterGraphClientPort oHollow;
    cFilterGraphServerPort oServer;
    // What both sides answer. The client and server sets each add two identifiers of their own, so
    // neither set contains those of the opposite side.
    const std::set<std::string> setShared = {g_strObject, "namedgraphobject.ant.streaming.vexo.iid",
                                             "filtergraphinterfaceport.ant.streaming.vexo.iid",
                                             "filtergraphport.ant.streaming.vexo.iid",
                                             "bindingobject.ant.streaming.vexo.iid"};
    std::set<std::string> setClient = setShared;
    setClient.insert(
        {"filtergraphclientport.ant.streaming.vexo.iid", "bindingclient.ant.streaming.vexo.iid"});
    std::set<std::string> setServer = setShared;
    setServer.insert(
        {"filtergraphserverport.ant.streaming.vexo.iid", "bindingserver.ant.streaming.vexo.iid"});
    // The cases refer to the ports and sets above by reference, so these must stay declared before
    // the table. Each sub-object pairs an identifier with the address expected for it. With
    // several base classes these addresses can differ, hence the cast to exactly the named
    // interface.
    const struct
    {
        const char* strClass;
        IObject& oObject;
        const std::set<std::string>& setExpected;
        std::vector<std::pair<const char*, const void*>> vecSubObjects;
    } aCases[] = {
        {"ant client",
         static_cast<IFilterGraphPort&>(oAnt),
         setClient,
         {{"filtergraphclientport.ant.streaming.vexo.iid",
           static_cast<IFilterGraphInterfaceClientPort*>(&oAnt)},
          {"bindingclient.ant.streaming.vexo.iid", static_cast<IBindingClient*>(&oAnt)},
          {"filtergraphinterfaceport.ant.streaming.vexo.iid",
           static_cast<IFilterGraphInterfacePort*>(&oAnt)}}},
        {"hollow client",
         static_cast<IFilterGraphPort&>(oHollow),
         setClient,
         {{"filtergraphclientport.ant.streaming.vexo.iid",
           static_cast<IFilterGraphInterfaceClientPort*>(&oHollow)},
          {"bindingclient.ant.streaming.vexo.iid", static_cast<IBindingClient*>(&oHollow)},
          {"bindingobject.ant.streaming.vexo.iid", static_cast<IBindingObject*>(&oHollow)}}},
        {"server",
         static_cast<IFilterGraphPort&>(oServer),
         setServer,
         {{"filtergraphserverport.ant.streaming.vexo.iid",
           static_cast<IFilterGraphInterfaceServerPort*>(&oServer)},
          {"bindingserver.ant.streaming.vexo.iid", static_cast<IBindingServer*>(&oServer)},
          {"bindingobject.ant.streaming.vexo.iid", static_cast<IBindingObject*>(&oServer)}}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strClass);
        expect_answers(sCase.oObject, sCase.setExpected, sCase.vecSubObjects);
    }
    // No trigger source: a client port connection registers nothing.
    for (const auto& sClass : client_port_classes())
    {
        EXPECT_EQ(
            get_trigger_pipe_source_interface<IFilterGraphInterfaceClientPort>(sClass.fnMake("cp")),
            nullptr);
    }
}

TEST(InterfacePortQueries, WhatANewPortAnswers)
{
    // Held as IBindingObject, the interface both kinds of port share, so that one loop can put the
    // same questions to them. The ports get no name here, which the check for "" relies on.
    std::vector<std::pair<std::string, object_ptr<IBindingObject>>> vecPorts;
    for (const auto& sClass : client_port_classes())
    {
        vecPorts.emplace_back(sClass.strClass, object_ptr<IBindingObject>(sClass.fnMake("")));
    }
    vecPorts.emplace_back("server",
                          object_ptr<IBindingObject>(make_object_ptr<cFilterGraphServerPort>()));
    for (const auto& sPort : vecPorts)
    {
        SCOPED_TRACE(sPort.first);
        IBindingObject& oPort = *sPort.second.Get();
        object_ptr<const IBindingType> pType;
        object_ptr<IObject> pServed;
        object_ptr<IBindingProxy> pProxy;
        // The type and the server object come from what is bound inside. With nothing there, the
        // port answers ERR_NOT_INITIALIZED itself.
        EXPECT_EQ(code(oPort.GetBindingType(pType)), code(ERR_NOT_INITIALIZED));
        EXPECT_EQ(code(oPort.GetServerObject(pServed)), code(ERR_NOT_INITIALIZED));
        // The server port alone answers -4 here.
        EXPECT_EQ(
            code(oPort.GetBindingProxy(pProxy)),
            code(sPort.first == "server" ? tResult(ERR_POINTER) : tResult(ERR_NOT_INITIALIZED)));
        const IObject* pParent = nullptr;
        EXPECT_EQ(code(oPort.GetParent(pParent)), code(ERR_NOT_INITIALIZED));
        EXPECT_EQ(graph_object_name(oPort), "");
        // Undoing nothing succeeds.
        EXPECT_EQ(code(oPort.Unbind()), 0);
        // InnerUnbind does not belong to IBindingObject, so the port is asked for its other
        // interface first.
        EXPECT_EQ(code(dava_cast<IFilterGraphInterfacePort*>(&oPort)->InnerUnbind()), 0);
    }
    // Each port is a temporary that lasts until its statement ends, long enough for the name to be
    // read.
    EXPECT_EQ(graph_object_name(*make_object_ptr<cFilterGraphClientPort>("a").Get()), "a");
    EXPECT_EQ(graph_object_name(*make_object_ptr<hollow::cFilterGraphClientPort>("h").Get()), "h");
    EXPECT_EQ(graph_object_name(*make_object_ptr<cFilterGraphServerPort>("s").Get()), "s");
}

// Whichever of the two arrives first is only stored. The second one triggers the binding, so the
// client sees exactly one Bind in both orders.
TEST(ClientPort, TheInnerClientIsBoundOnceInEitherOrderAndReachesTheServer)
{
    for (const auto& sClass : client_port_classes())
    {
        for (const bool bInnerFirst : {true, false})
        {
            SCOPED_TRACE(std::string(sClass.strClass) +
                         (bInnerFirst ? " inner first" : " outer first"));
            const tCallJournal pJournal = std::make_shared<cCallJournal>();
            // The proxy's name "p" is what appears in the journal as "cli.Bind(p)".
            const tServedProxy sServed("p");
            const object_ptr<IFilterGraphInterfaceClientPort> pPort = sClass.fnMake("cp");
            const auto pClient =
                make_object_ptr<cRecordingBindingClient>("cli", "test.iid", pJournal);
            if (bInnerFirst)
            {
                ASSERT_EQ(code(pPort->InnerBind(as_client(pClient))), 0);
                // Without a proxy there is nothing to bind to, so the client is stored and not
                // called yet.
                EXPECT_TRUE(pJournal->Calls().empty());
                ASSERT_EQ(code(outer(pPort).Bind(sServed.pProxy)), 0);
            }
            else
            {
                ASSERT_EQ(code(outer(pPort).Bind(sServed.pProxy)), 0);
                // The proxy is held, but there is no client to pass it to. The call follows in
                // InnerBind.
                EXPECT_TRUE(pJournal->Calls().empty());
                ASSERT_EQ(code(pPort->InnerBind(as_client(pClient))), 0);
            }
            // Take returns the calls and empties the journal, so the later checks see only what
            // happened after this point.
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"cli.Bind(p)"}));
            object_ptr<IObject> pServed;
            ASSERT_EQ(code(pClient->GetServerObject(pServed)), 0);
            // The same address shows that the client reached the server's own object.
            EXPECT_EQ(pServed.Get(), sServed.Served().Get());
            // The port answers with its inner client.
            object_ptr<IObject> pPortServed;
            ASSERT_EQ(code(outer(pPort).GetServerObject(pPortServed)), 0);
            EXPECT_EQ(pPortServed.Get(), pServed.Get());
            object_ptr<const IBindingType> pType;
            ASSERT_EQ(code(outer(pPort).GetBindingType(pType)), 0);
            EXPECT_EQ(iid_of(*pType.Get()), "test.iid");
            object_ptr<IBindingProxy> pProxy;
            ASSERT_EQ(code(outer(pPort).GetBindingProxy(pProxy)), 0);
            EXPECT_EQ(pProxy.Get(), sServed.pProxy.Get());

            // A second proxy is refused, also the same one.
            EXPECT_EQ(code(outer(pPort).Bind(sServed.pProxy)), code(ERR_DEVICE_IN_USE));
            EXPECT_EQ(code(outer(pPort).Bind(
                          object_ptr<IBindingProxy>(make_object_ptr<cDefaultBindingProxy>("q")))),
                      code(ERR_DEVICE_IN_USE));
            // The refusal comes from the port itself, so the client is not called a second time.
            EXPECT_TRUE(pJournal->Calls().empty());

            // Whichever side goes first unbinds the client.
            if (bInnerFirst)
            {
                // Here the outer side goes first and unbinds the client. InnerUnbind then finds it
                // unbound and must not call it again. The other branch runs the same steps the
                // other way round.
                ASSERT_EQ(code(outer(pPort).Unbind()), 0);
                ASSERT_EQ(code(pPort->InnerUnbind()), 0);
            }
            else
            {
                ASSERT_EQ(code(pPort->InnerUnbind()), 0);
                ASSERT_EQ(code(outer(pPort).Unbind()), 0);
            }
            // One entry for two calls: a second "cli.Unbind" would mean that the later side had
            // unbound the client once more.
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"cli.Unbind"}));
            EXPECT_FALSE(pClient->IsBound());
        }
    }
}

TEST(ClientPort, OneInnerClientOrManyAndWhoNamesTheProxy)
{
    for (const auto& sClass : client_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        const tCallJournal pJournal = std::make_shared<cCallJournal>();
        const tServedProxy sServed("p");
        const object_ptr<IFilterGraphInterfaceClientPort> pPort = sClass.fnMake("cp");
        const auto pFirst = make_object_ptr<cRecordingBindingClient>("a", "test.iid", pJournal);
        const auto pSecond = make_object_ptr<cRecordingBindingClient>("b", "test.iid", pJournal);

        // Bound outside only: the hollow port names its proxy, the older one
        // asks a client it does not have.
        ASSERT_EQ(code(outer(pPort).Bind(sServed.pProxy)), 0);
        object_ptr<IBindingProxy> pProxy;
        const tResult nProxy = outer(pPort).GetBindingProxy(pProxy);
        // The newer port keeps the proxy itself and can name it at once. The older one passes the
        // question to its inner client, so before InnerBind it has no answer and leaves the
        // pointer empty.
        EXPECT_EQ(code(nProxy),
                  code(sClass.bNewer ? tResult(ERR_NOERROR) : tResult(ERR_NOT_INITIALIZED)));
        EXPECT_EQ(pProxy.Get(), sClass.bNewer ? sServed.pProxy.Get() : nullptr);

        // The proxy is already held, so each InnerBind that is accepted binds its client at once.
        ASSERT_EQ(code(pPort->InnerBind(as_client(pFirst))), 0);
        const tResult nSecond = pPort->InnerBind(as_client(pSecond));
        if (!sClass.bNewer)
        {
            // One client only, also the same one again; no text.
            EXPECT_EQ(code(nSecond), code(ERR_DEVICE_IN_USE));
            EXPECT_EQ(first_message(nSecond), "");
            EXPECT_EQ(code(pPort->InnerBind(as_client(pFirst))), code(ERR_DEVICE_IN_USE));
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"a.Bind(p)"}));
            // The refused client was not touched: the journal shows only the call to "a".
            EXPECT_FALSE(pSecond->IsBound());
            ASSERT_EQ(code(pPort->InnerUnbind()), 0);
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"a.Unbind"}));
            // The rest needs two clients held at the same time, which the older port does not
            // allow.
            continue;
        }
        EXPECT_EQ(code(nSecond), 0);
        // A client held already is bound once more and stays once.
        ASSERT_EQ(code(pPort->InnerBind(as_client(pFirst))), 0);
        // The third entry comes from handing in "a" again: the port calls Bind once more, although
        // it holds that client already.
        EXPECT_EQ(pJournal->Take(),
                  (std::vector<std::string>{"a.Bind(p)", "b.Bind(p)", "a.Bind(p)"}));
        EXPECT_TRUE(pFirst->IsBound());
        EXPECT_TRUE(pSecond->IsBound());
        // One InnerUnbind takes all of them, a second does nothing.
        ASSERT_EQ(code(pPort->InnerUnbind()), 0);
        // The order in which the clients are unbound is not fixed, so the calls are sorted before
        // comparing. Just one "a.Unbind" shows that "a" was stored once despite its two Binds.
        std::vector<std::string> vecUnbinds = pJournal->Take();
        std::sort(vecUnbinds.begin(), vecUnbinds.end());
        EXPECT_EQ(vecUnbinds, (std::vector<std::string>{"a.Unbind", "b.Unbind"}));
        ASSERT_EQ(code(pPort->InnerUnbind()), 0);
        EXPECT_TRUE(pJournal->Calls().empty());
        // The query needs a modifiable pointer to write to. make_unique provides one inside the
        // expression, and it lasts until the statement ends. The proxy is still held here, but
        // without a client the port has no type to give.
        EXPECT_EQ(
            code(outer(pPort).GetBindingType(*std::make_unique<object_ptr<const IBindingType>>())),
            code(ERR_NOT_INITIALIZED));

        // Inner clients that come back are bound by the next proxy.
        ASSERT_EQ(code(outer(pPort).Unbind()), 0);
        // Unbind has released the proxy, so both clients are only stored, and the journal stays
        // empty until the next Bind.
        ASSERT_EQ(code(pPort->InnerBind(as_client(pFirst))), 0);
        ASSERT_EQ(code(pPort->InnerBind(as_client(pSecond))), 0);
        EXPECT_TRUE(pJournal->Calls().empty());
        ASSERT_EQ(code(outer(pPort).Bind(sServed.pProxy)), 0);
        // Only the number of calls is checked, since the order between the two clients may vary.
        EXPECT_EQ(pJournal->Take().size(), 2u);
        ASSERT_EQ(code(outer(pPort).Unbind()), 0);
        EXPECT_EQ(pJournal->Take().size(), 2u);
        EXPECT_FALSE(pFirst->IsBound());
        EXPECT_FALSE(pSecond->IsBound());
    }
}

TEST(ClientPort, ARefusingOrThrowingClientIsAnnotatedAndNothingIsStored)
{
    for (const auto& sClass : client_port_classes())
    {
        for (const bool bThrow : {false, true})
        {
            SCOPED_TRACE(std::string(sClass.strClass) + (bThrow ? " throwing" : " refusing"));
            const tCallJournal pJournal = std::make_shared<cCallJournal>();
            const tServedProxy sServed("p");
            const auto pClient =
                make_object_ptr<cRecordingBindingClient>("cli", "test.iid", pJournal);
            if (bThrow)
            {
                // The throwing client shows that an exception does not leave the port: the caller
                // gets it as a result with ERR_FAILED and a text that starts with "exception: ".
                pClient->ThrowOnBind();
            }
            else
            {
                // The refusal carries its own text and place. That makes one level, to which the
                // port adds the second one checked below.
                pClient->RefuseBind(tResult(ERR_INVALID_TYPE, "wrong type", 1, "client", "Bind"));
            }
            const std::string strMessage = bThrow ? "exception: bind broke" : "wrong type";
            const tResult nCode = bThrow ? tResult(ERR_FAILED) : tResult(ERR_INVALID_TYPE);

            // Inside, with the proxy held: the client is not stored.
            const object_ptr<IFilterGraphInterfaceClientPort> pInnerLast = sClass.fnMake("cp");
            ASSERT_EQ(code(outer(pInnerLast).Bind(sServed.pProxy)), 0);
            const tResult nInner = pInnerLast->InnerBind(as_client(pClient));
            // The port passes on the client's code and text unchanged. Only the place, file and
            // function, is its own.
            EXPECT_EQ(code(nInner), code(nCode));
            EXPECT_EQ(first_message(nInner), strMessage);
            // The port's place is added.
            EXPECT_EQ(message_levels(nInner).size(), 2u);
            EXPECT_EQ(std::string(nInner.GetFile()), g_strPortUnit);
            EXPECT_STREQ(nInner.GetFunction(), "InnerBind");
            // Had the client been stored, the port would pass the question on to it.
            // ERR_NOT_INITIALIZED shows that the port has none.
            EXPECT_EQ(
                code(outer(pInnerLast).GetServerObject(*std::make_unique<object_ptr<IObject>>())),
                code(ERR_NOT_INITIALIZED));
            ASSERT_EQ(code(outer(pInnerLast).Unbind()), 0);
            // Exactly one failed Bind and no Unbind: a client that did not get bound is not
            // unbound, neither on the failure nor by the port's own Unbind.
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"cli.Bind(p)"}));

            // Outside, with the client held: the proxy is not stored.
            const object_ptr<IFilterGraphInterfaceClientPort> pOuterLast = sClass.fnMake("cp");
            // This succeeds although the client would refuse, because without a proxy its Bind is
            // not called yet. The failure shows only in the outer Bind that follows.
            ASSERT_EQ(code(pOuterLast->InnerBind(as_client(pClient))), 0);
            const tResult nOuter = outer(pOuterLast).Bind(sServed.pProxy);
            EXPECT_EQ(code(nOuter), code(nCode));
            EXPECT_EQ(first_message(nOuter), strMessage);
            EXPECT_EQ(message_levels(nOuter).size(), 2u);
            EXPECT_EQ(std::string(nOuter.GetFile()), g_strPortUnit);
            EXPECT_STREQ(nOuter.GetFunction(), "Bind");
            // The hollow port holds no proxy; the older one answers with its
            // client, which has none either.
            object_ptr<IBindingProxy> pProxy;
            // The two codes tell who answered: ERR_NOT_INITIALIZED is the newer port's own,
            // ERR_NOT_CONNECTED comes from the client that the older port still holds.
            EXPECT_EQ(
                code(outer(pOuterLast).GetBindingProxy(pProxy)),
                code(sClass.bNewer ? tResult(ERR_NOT_INITIALIZED) : tResult(ERR_NOT_CONNECTED)));
            // Nothing held outside: the next proxy is taken.
            pClient->RefuseBind(tResult());
            const tServedProxy sOther("q");
            // The result without an error has just lifted the refusal, so the retry is made for
            // the refusing client only.
            if (!bThrow)
            {
                // If "p" had stayed stored, this would be ERR_DEVICE_IN_USE. The client is bound
                // without another InnerBind, so the failure did not cost it its place in the port.
                EXPECT_EQ(code(outer(pOuterLast).Bind(sOther.pProxy)), 0);
                EXPECT_TRUE(pClient->IsBound());
                ASSERT_EQ(code(outer(pOuterLast).Unbind()), 0);
            }
        }
    }
}

TEST(ClientPort, AnEmptyClientIsRefusedAndNothingIsStored)
{
    for (const auto& sClass : client_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        const tCallJournal pJournal = std::make_shared<cCallJournal>();
        const tServedProxy sServed("p");
        const object_ptr<IFilterGraphInterfaceClientPort> pPort = sClass.fnMake("cp");
        // Both passes use the same port: first with nothing outside, then with a proxy. The proxy
        // stays bound after the loop, and the last part builds on that.
        for (const bool bWithProxy : {false, true})
        {
            if (bWithProxy)
            {
                ASSERT_EQ(code(outer(pPort).Bind(sServed.pProxy)), 0);
            }
            const tResult nEmpty = pPort->InnerBind(object_ptr<IBindingClient>());
            // The empty pointer is refused at once in both passes, not only when a proxy is there
            // to bind.
            EXPECT_EQ(code(nEmpty), code(ERR_POINTER));
            EXPECT_EQ(first_message(nEmpty), "No binding client given");
            EXPECT_EQ(code(outer(pPort).GetBindingType(
                          *std::make_unique<object_ptr<const IBindingType>>())),
                      code(ERR_NOT_INITIALIZED));
        }
        // The older port still takes its one client.
        const auto pClient = make_object_ptr<cRecordingBindingClient>("cli", "test.iid", pJournal);
        // An empty entry left behind would make the older port answer ERR_DEVICE_IN_USE here. The
        // proxy of the second pass is still held, so the client is bound by this very call.
        ASSERT_EQ(code(pPort->InnerBind(as_client(pClient))), 0);
        EXPECT_TRUE(pClient->IsBound());
        ASSERT_EQ(code(outer(pPort).Unbind()), 0);
    }
}

TEST(ClientPort, AHollowBindThatFailsPartWayUnbindsTheClientsItBound)
{
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    const tServedProxy sServed("p");
    const object_ptr<IFilterGraphInterfaceClientPort> pPort =
        make_port_named<IFilterGraphInterfaceClientPort, hollow::cFilterGraphClientPort>("cp");
    // Which client comes first is the pointers' business: with the refusing
    // one in the middle of three, some are bound before it in every order.
    std::vector<object_ptr<cRecordingBindingClient>> vecClients;
    for (const char* strName : {"a", "b", "c"})
    {
        vecClients.push_back(
            make_object_ptr<cRecordingBindingClient>(strName, "test.iid", pJournal));
        // No proxy is held yet, so the three clients are only stored, and the one Bind below has
        // to go through them all.
        ASSERT_EQ(code(pPort->InnerBind(as_client(vecClients.back()))), 0);
    }
    // Set only after storing. "b" alone refuses, and its code is the one the port's Bind returns.
    vecClients[1]->RefuseBind(tResult(ERR_INVALID_TYPE));
    EXPECT_EQ(code(outer(pPort).Bind(sServed.pProxy)), code(ERR_INVALID_TYPE));
    for (const auto& pClient : vecClients)
    {
        EXPECT_FALSE(pClient->IsBound()) << graph_object_name(*pClient.Get());
    }
    // Every client bound before the failure was unbound, after it.
    const std::vector<std::string> vecCalls = pJournal->Take();
    // With the order c, a, b the journal reads c.Bind(p), a.Bind(p), b.Bind(p), c.Unbind,
    // a.Unbind. The failed call splits it into what was bound and what was undone.
    const auto itFailed = std::find(vecCalls.begin(), vecCalls.end(), "b.Bind(p)");
    // Must be fatal: the ranges below start from this position, and one past the end iterator
    // would be undefined.
    ASSERT_NE(itFailed, vecCalls.end());
    std::vector<std::string> vecBoundBefore(vecCalls.begin(), itFailed);
    std::vector<std::string> vecUndone(itFailed + 1, vecCalls.end());
    for (std::string& strCall : vecBoundBefore)
    {
        // Relies on the one-letter names: "a.Bind(p)" becomes "a.Unbind".
        strCall = strCall.substr(0, 1) + ".Unbind";
    }
    // Equality checks more than the number: the clients are unbound in the order they were bound,
    // "b" itself is not unbound, and no further client is tried after it.
    EXPECT_EQ(vecUndone, vecBoundBefore);
    object_ptr<IBindingProxy> pProxy;
    // The proxy is stored only when the whole Bind succeeds, so the port can take another one
    // afterwards.
    EXPECT_EQ(code(outer(pPort).GetBindingProxy(pProxy)), code(ERR_NOT_INITIALIZED));
}

// The runner flag asks for a trigger registration as well. A client port offers no trigger source,
// so both values must give the same calls.
TEST(ClientPortRules, ConnectBindsTheClientInsideAndRegistersNothingEitherWay)
{
    for (const auto& sClass : client_port_classes())
    {
        for (const bool bConnectRunner : {false, true})
        {
            SCOPED_TRACE(std::string(sClass.strClass) +
                         (bConnectRunner ? " with runner flag" : ""));
            const tCallJournal pJournal = std::make_shared<cCallJournal>();
            const tServedProxy sServed("p");
            const object_ptr<IFilterGraphInterfaceClientPort> pPort = sClass.fnMake("cp");
            // Typed as the interface, since connect and disconnect are instantiated for exactly
            // this pair of pointer types.
            const object_ptr<IBindingClient> pClient(
                make_object_ptr<cRecordingBindingClient>("cli", "test.iid", pJournal));
            ASSERT_EQ(code(outer(pPort).Bind(sServed.pProxy)), 0);
            // connect reports failure by throwing. thrown_by runs the call and gives back the
            // result that was thrown, or 0 when there was none.
            ASSERT_EQ(code(thrown_by(
                          [&]
                          {
                              connect<IFilterGraphInterfaceClientPort, IBindingClient>(
                                  pPort, "", pClient, "", bConnectRunner);
                          })),
                      0);
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"cli.Bind(p)"}));
            // The port's refusal of an empty client comes out of connect as an exception with the
            // same code.
            const tResult nEmpty = thrown_by(
                [&]
                {
                    connect<IFilterGraphInterfaceClientPort, IBindingClient>(
                        pPort, "", object_ptr<IBindingClient>(), "", bConnectRunner);
                });
            EXPECT_EQ(code(nEmpty), code(ERR_POINTER));
            ASSERT_EQ(code(thrown_by(
                          [&]
                          {
                              disconnect<IFilterGraphInterfaceClientPort, IBindingClient>(
                                  pPort, "", pClient, "", bConnectRunner);
                          })),
                      0);
            // Only the inner side was disconnected. The port's outer proxy is left as it was, and
            // the client sees a single Unbind.
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"cli.Unbind"}));
        }
    }
}

// Two independent orders are crossed: which proxy the port gets first, and whether the server is
// bound to the inner proxy before or after the routing exists. The outer proxy has to end up with
// the server's object in each of the four cases.
TEST(ServerPort, EitherOrderRoutesTheInnerProxysServerObjectOutward)
{
    for (const bool bInnerFirst : {true, false})
    {
        for (const bool bServedEarly : {true, false})
        {
            SCOPED_TRACE(std::string(bInnerFirst ? "inner first" : "outer first") +
                         (bServedEarly ? ", served before" : ", served after"));
            const tCallJournal pJournal = std::make_shared<cCallJournal>();
            const auto pInner = make_object_ptr<cRoutingRecordingProxy>("inner", pJournal);
            const auto pOuter = make_object_ptr<cDefaultBindingProxy>("outer");
            // This server gets no journal, so the entries checked below are routing calls only.
            const auto pServer =
                make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr);
            object_ptr<IObject> pServed;
            // The server hands out its object before it is bound to a proxy. This gives the
            // address that the other ends are compared with.
            ASSERT_EQ(code(pServer->GetServerObject(pServed)), 0);
            const auto pPort = make_object_ptr<cFilterGraphServerPort>("sp");
            if (bServedEarly)
            {
                ASSERT_EQ(code(pServer->Bind(object_ptr<IBindingProxy>(pInner))), 0);
            }
            const object_ptr<IBindingProxy> pInnerProxy(pInner);
            const object_ptr<IBindingProxy> pOuterProxy(pOuter);
            if (bInnerFirst)
            {
                ASSERT_EQ(code(pPort->InnerBind(pInnerProxy)), 0);
                // One proxy alone gives nothing to route. The attach waits for the other side, as
                // in the other branch.
                EXPECT_TRUE(pJournal->Calls().empty());
                ASSERT_EQ(code(pPort->Bind(pOuterProxy)), 0);
            }
            else
            {
                ASSERT_EQ(code(pPort->Bind(pOuterProxy)), 0);
                EXPECT_TRUE(pJournal->Calls().empty());
                ASSERT_EQ(code(pPort->InnerBind(pInnerProxy)), 0);
            }
            // The port attaches the outer proxy to the inner one, not the reverse, and does it
            // once.
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"inner.AttachRouting(outer)"}));
            if (!bServedEarly)
            {
                // The routing stands already, so the object has to travel on to the outer proxy at
                // the moment the server is bound.
                ASSERT_EQ(code(pServer->Bind(pInnerProxy)), 0);
            }
            object_ptr<IObject> pOuterServed;
            ASSERT_EQ(code(pOuter->GetServerObject(pOuterServed)), 0);
            EXPECT_EQ(pOuterServed.Get(), pServed.Get());
            // The port shows the inner proxy's binding and names the outer one.
            object_ptr<IObject> pPortServed;
            // The two queries go to different sides: the object comes from the inner proxy, while
            // GetBindingProxy names the outer one.
            ASSERT_EQ(code(pPort->GetServerObject(pPortServed)), 0);
            EXPECT_EQ(pPortServed.Get(), pServed.Get());
            object_ptr<IBindingProxy> pProxy;
            ASSERT_EQ(code(pPort->GetBindingProxy(pProxy)), 0);
            EXPECT_EQ(pProxy.Get(), pOuterProxy.Get());

            // The same inner proxy again is no second attach.
            EXPECT_EQ(code(pPort->InnerBind(pInnerProxy)), 0);
            // The check for the same pointer matters, since attaching the outer proxy twice would
            // show up as a second entry here.
            EXPECT_TRUE(pJournal->Calls().empty());
            // Taking down either side unbinds the outer proxy.
            if (bInnerFirst)
            {
                ASSERT_EQ(code(pPort->Unbind()), 0);
            }
            else
            {
                ASSERT_EQ(code(pPort->InnerUnbind()), 0);
            }
            EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"inner.DetachRouting(outer)"}));
            // Detaching also takes the object away from the outer proxy, which then answers like
            // one that was never bound.
            EXPECT_EQ(code(pOuter->GetServerObject(pOuterServed)), code(ERR_INVALID_STATE));
            // Taking down the port did not touch the binding between server and inner proxy, so it
            // is undone here on its own.
            pServer->Unbind();
        }
    }
}

TEST(ServerPort, AnotherInnerProxyIsRefusedTheOuterOneIsReplacedEmptyMeansUnbind)
{
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    const auto pInner = make_object_ptr<cRoutingRecordingProxy>("inner", pJournal);
    const auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr);
    ASSERT_EQ(code(pServer->Bind(object_ptr<IBindingProxy>(pInner))), 0);
    const object_ptr<IBindingProxy> pFirst(make_object_ptr<cDefaultBindingProxy>("first"));
    const object_ptr<IBindingProxy> pSecond(make_object_ptr<cDefaultBindingProxy>("second"));
    const auto pPort = make_object_ptr<cFilterGraphServerPort>("sp");
    ASSERT_EQ(code(pPort->InnerBind(object_ptr<IBindingProxy>(pInner))), 0);
    ASSERT_EQ(code(pPort->Bind(pFirst)), 0);
    // Drops the attach of "first", so that the journal starts empty for the refusal.
    pJournal->Clear();

    const tResult nOther =
        pPort->InnerBind(object_ptr<IBindingProxy>(make_object_ptr<cDefaultBindingProxy>("x")));
    // The inner side takes one proxy until it is released, whereas the outer side below can be
    // swapped directly. The refused proxy leaves the existing routing alone.
    EXPECT_EQ(code(nOther), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(first_message(nOther),
              "This port is already connected to a sample stream / binding proxy.");
    EXPECT_TRUE(pJournal->Calls().empty());

    // A new outer proxy replaces the old one, which loses the server object.
    ASSERT_EQ(code(pPort->Bind(pSecond)), 0);
    // The old proxy is detached before the new one is attached, so the two are not served by this
    // port at the same time.
    EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"inner.DetachRouting(first)",
                                                          "inner.AttachRouting(second)"}));
    object_ptr<IObject> pServed;
    EXPECT_EQ(code(pFirst->GetServerObject(pServed)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(pSecond->GetServerObject(pServed)), 0);

    // Bind with nothing is Unbind; the binding is still the inner proxy's.
    ASSERT_EQ(code(pPort->Bind(object_ptr<IBindingProxy>())), 0);
    EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"inner.DetachRouting(second)"}));
    object_ptr<IBindingProxy> pProxy;
    // With no outer proxy the server port answers ERR_POINTER, even while an inner proxy is held.
    EXPECT_EQ(code(pPort->GetBindingProxy(pProxy)), code(ERR_POINTER));
    object_ptr<const IBindingType> pType;
    ASSERT_EQ(code(pPort->GetBindingType(pType)), 0);
    EXPECT_EQ(iid_of(*pType.Get()), "test.iid");
    // InnerBind with nothing is InnerUnbind: another inner proxy is taken.
    ASSERT_EQ(code(pPort->InnerBind(object_ptr<IBindingProxy>())), 0);
    // Unlike the Unbind above, this removes the source of the binding type, so the port has none
    // to show.
    EXPECT_EQ(code(pPort->GetBindingType(pType)), code(ERR_NOT_INITIALIZED));
    const auto pOtherInner = make_object_ptr<cDefaultBindingProxy>("other");
    // This would be ERR_DEVICE_IN_USE if the first inner proxy were still stored.
    EXPECT_EQ(code(pPort->InnerBind(object_ptr<IBindingProxy>(pOtherInner))), 0);
    // Its binding is its own: none yet.
    EXPECT_EQ(code(pPort->GetServerObject(pServed)), code(ERR_INVALID_STATE));
}

TEST(ServerPort, AFailedAttachIsReturnedAndTheProxyStaysStored)
{
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    const auto pInner = make_object_ptr<cDefaultBindingProxy>("inner");
    const auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr);
    ASSERT_EQ(code(pServer->Bind(object_ptr<IBindingProxy>(pInner))), 0);
    // The outer proxy holds a server object of its own already.
    const auto pOuter = make_object_ptr<cDefaultBindingProxy>("outer");
    const auto pOtherServer =
        make_object_ptr<cRecordingBindingServer>("other", "test.iid", nullptr);
    // This makes the attach fail: the outer proxy is already bound, so it cannot take the object
    // of "srv" as well.
    ASSERT_EQ(code(pOtherServer->Bind(object_ptr<IBindingProxy>(pOuter))), 0);
    const auto pPort = make_object_ptr<cFilterGraphServerPort>("sp");
    ASSERT_EQ(code(pPort->InnerBind(object_ptr<IBindingProxy>(pInner))), 0);
    const tResult nAttach = pPort->Bind(object_ptr<IBindingProxy>(pOuter));
    // The outer proxy's own code and text reach the caller of Bind through the inner proxy and the
    // port.
    EXPECT_EQ(code(nAttach), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(first_message(nAttach), "This binding proxy has already been bound to a server.");
    object_ptr<IBindingProxy> pProxy;
    ASSERT_EQ(code(pPort->GetBindingProxy(pProxy)), 0);
    // Unlike a client port, which drops the proxy after a failed Bind, the server port keeps it.
    // The cast brings both pointers to the same interface before they are compared.
    EXPECT_EQ(pProxy.Get(), static_cast<IBindingProxy*>(pOuter.Get()));
    // The port still holds the proxy, so a caller has to release it, and that succeeds although
    // the attach never came about.
    EXPECT_EQ(code(pPort->Unbind()), 0);
}
