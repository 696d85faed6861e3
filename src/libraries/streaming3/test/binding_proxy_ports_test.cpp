// The binding-proxy ports of the streaming graph: their port identifiers
// and names, what they answer, the binding proxy they are, and a server
// object carried by the connection rules from a server through an out-port,
// a proxy of the streaming graph and an in-port to a client.
#include "../src/private/graph_connections/connection_mediator_base.h"
#include "../src/private/graph_connections/connection_mediators.h"

#include <vexostreaming3/binding_proxy_ports.h>
#include <vexostreaming3/filtergraphport.h>

#include "support/connection_checks.h"
#include "support/interface_answers.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using namespace vexo::streaming::ant;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::catwo::cBindingProxyInPort;
using vexo::streaming::private_implementations::cConnectionMediators;
using vexo::streaming::private_implementations::get_trigger_pipe_source_interface;

// Checks the in-port and out-port proxies first on their own and then wired together with other
// graph objects. A table of port classes with factories lets the first two tests run the same
// checks on both kinds. The last test joins a server, the ports, default proxies, a client and a
// server port through the connection mediators, using this typedef as the common type of every
// end. It connects the server last, so the object must travel along links that already stand, and
// later undoes the links in reverse.
typedef object_ptr<INamedGraphObject> tEnd;

// One row per port class: a label for failure traces, the interface identifier the port must
// answer to, and a factory that hides the concrete type.
struct tProxyPortClass
{
    const char* strClass;
    const char* strPortIID;
    std::function<object_ptr<IBindingProxy>(const char*, const char*)> fnMake;
};

template <typename PORT>
object_ptr<IBindingProxy> make_proxy_port(const char* strName, const char* strPortID)
{
    // Returning the interface pointer gives every instantiation the same signature, so each fits
    // the table's fnMake directly.
    return object_ptr<IBindingProxy>(make_object_ptr<PORT>(strName, strPortID));
}

const std::vector<tProxyPortClass>& proxy_port_classes()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for the loops over it.
    static const std::vector<tProxyPortClass> vecClasses = {
        {"catwo::cBindingProxyInPort", "bindingproxy_in_port.catwo.streaming.vexo.iid",
         make_proxy_port<cBindingProxyInPort>},
        {"ant::cBindingProxyOutPort", "bindingproxy_out_port.catwo.streaming.vexo.iid",
         make_proxy_port<cBindingProxyOutPort>},
    };
    return vecClasses;
}

/// Read through the port interface, the only streaming-port one answered.
std::string port_id_of(IObject& oPort)
{
    // The "x" makes a missing write visible: for a port with the id "", a call that wrote nothing
    // would otherwise look correct.
    std::string strID = "x";
    auto* pIn = dava_cast<IBindingProxyInPort*>(&oPort);
    // The object must be an in-port or an out-port, because the pointer chosen here is used
    // without a null check. The static_cast gives both branches the common type IStreamingPort*.
    IStreamingPort* pPort = pIn != nullptr ? static_cast<IStreamingPort*>(pIn)
                                           : dava_cast<IBindingProxyOutPort*>(&oPort);
    EXPECT_EQ(code(pPort->GetPortID(vexo::base::ant::vexo_string<std::string>(&strID))), 0);
    return strID;
}

} // namespace

TEST(BindingProxyPorts, PortIdentifierNameAndWhatTheyAnswer)
{
    EXPECT_STREQ(get_iid<IBindingProxyInPort>(), "bindingproxy_in_port.catwo.streaming.vexo.iid");
    EXPECT_STREQ(get_iid<IBindingProxyOutPort>(), "bindingproxy_out_port.catwo.streaming.vexo.iid");
    for (const tProxyPortClass& sClass : proxy_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        // The empty string is tried as well, since a port must accept it as its id and return it
        // unchanged.
        for (const char* strPortID : {"clock", ""})
        {
            const object_ptr<IBindingProxy> pPort = sClass.fnMake("clock_in", strPortID);
            ASSERT_TRUE(pPort);
            EXPECT_EQ(port_id_of(*pPort.Get()), strPortID);
            EXPECT_EQ(graph_object_name(*pPort.Get()), "clock_in");
            const IObject* pParent = nullptr;
            // The port was never added to a graph, so it has no parent to report and must say so
            // with an error.
            EXPECT_EQ(code(pPort->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
        }
        const object_ptr<IBindingProxy> pPort = sClass.fnMake("p", "id");
        expect_answers(
            *pPort.Get(),
            {sClass.strPortIID, "bindingproxy.ant.streaming.vexo.iid", g_strObject,
             "namedgraphobject.ant.streaming.vexo.iid"},
            {{"bindingproxy.ant.streaming.vexo.iid", static_cast<IBindingProxy*>(pPort.Get())}});
    }
    // No trigger source: the in-port's connections register nothing.
    const object_ptr<IBindingProxyInPort> pIn(make_object_ptr<cBindingProxyInPort>("in", "P"));
    EXPECT_EQ(get_trigger_pipe_source_interface<IBindingProxyInPort>(pIn), nullptr);
}

TEST(BindingProxyPorts, TheyAreBindingProxiesWithTheirErrorsAndHandOnAtAttachRouting)
{
    for (const tProxyPortClass& sClass : proxy_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        const object_ptr<IBindingProxy> pPort = sClass.fnMake("port", "P");
        object_ptr<const IBindingType> pType;
        const tResult nType = pPort->GetBindingType(pType);
        // An unbound port fails differently for the two questions: ERR_POINTER for the binding
        // type, ERR_INVALID_STATE for the server object.
        EXPECT_EQ(code(nType), code(ERR_POINTER));
        EXPECT_EQ(first_message(nType), "Binding proxy has not connected to a binding server");
        object_ptr<IObject> pServed;
        EXPECT_EQ(code(pPort->GetServerObject(pServed)), code(ERR_INVALID_STATE));

        const auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr);
        object_ptr<IObject> pOffered;
        ASSERT_EQ(code(pServer->GetServerObject(pOffered)), 0);
        ASSERT_EQ(code(pServer->Bind(pPort)), 0);
        ASSERT_EQ(code(pPort->GetServerObject(pServed)), 0);
        EXPECT_EQ(pServed.Get(), pOffered.Get());
        // Even the object already bound is refused, so what counts is that the port is occupied,
        // not which object is offered.
        const tResult nSecond = pPort->BindServerObject(pOffered, pType);
        EXPECT_EQ(code(nSecond), code(ERR_DEVICE_IN_USE));
        EXPECT_EQ(first_message(nSecond), "This binding proxy has already been bound to a server.");

        // A proxy routed from the bound port has the server object at once.
        const object_ptr<IBindingProxy> pRouted(make_object_ptr<cDefaultBindingProxy>("routed"));
        ASSERT_EQ(code(pPort->AttachRouting(pRouted)), 0);
        object_ptr<IObject> pRoutedServed;
        ASSERT_EQ(code(pRouted->GetServerObject(pRoutedServed)), 0);
        EXPECT_EQ(pRoutedServed.Get(), pOffered.Get());
        ASSERT_EQ(code(pPort->DetachRouting(pRouted)), 0);
        // Detaching takes the object from the routed proxy at once, although the port is still
        // bound to its server.
        EXPECT_EQ(code(pRouted->GetServerObject(pRoutedServed)), code(ERR_INVALID_STATE));
        // One detach ends one attach; repeating it finds no such routing and reports that instead
        // of succeeding silently.
        EXPECT_EQ(code(pPort->DetachRouting(pRouted)), code(ERR_NOT_FOUND));
        ASSERT_EQ(code(pServer->Unbind()), 0);
    }
}

TEST(BindingProxyPorts, AServerObjectTravelsOutThroughTheDockAndInToTheClients)
{
    const auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr);
    const auto pClient = make_object_ptr<cRecordingBindingClient>("cli", "test.iid", nullptr);
    const auto pLateClient = make_object_ptr<cRecordingBindingClient>("late", "test.iid", nullptr);
    const object_ptr<IBindingProxy> pOut = make_proxy_port<cBindingProxyOutPort>("out", "P");
    const object_ptr<IBindingProxy> pIn = make_proxy_port<cBindingProxyInPort>("in", "P");
    const object_ptr<IBindingProxy> pDock(make_object_ptr<cDefaultBindingProxy>("P"));
    const object_ptr<IBindingProxy> pInside(make_object_ptr<cDefaultBindingProxy>("inside"));
    const auto pServerPort = make_object_ptr<cFilterGraphServerPort>("sp");
    const tEnd pOutEnd(pOut), pInEnd(pIn), pDockEnd(pDock), pInsideEnd(pInside);
    const tEnd pServerEnd{object_ptr<IBindingServer>(pServer)};
    const tEnd pClientEnd{object_ptr<IBindingClient>(pClient)};
    const tEnd pServerPortEnd{object_ptr<IFilterGraphInterfaceServerPort>(pServerPort)};
    // The order of the rows matters. With "srv-out" last, the object enters at the out-port when
    // the other five links exist and must run from out to P to in, then on to the client, the
    // inside proxy and the server port.
    const struct
    {
        const char* strName;
        tEnd pSource, pDest;
    } aLinks[] = {
        // The dock first, as the streaming graph makes it.
        {"out-P", pOutEnd, pDockEnd},      {"P-in", pDockEnd, pInEnd},
        {"in-cli", pInEnd, pClientEnd},    {"in-inside", pInEnd, pInsideEnd},
        {"in-sp", pInEnd, pServerPortEnd}, {"srv-out", pServerEnd, pOutEnd},
    };
    for (const auto& sLink : aLinks)
    {
        SCOPED_TRACE(sLink.strName);
        // A fatal check, because with one link missing the later checks would fail for the wrong
        // reason.
        ASSERT_EQ(code(cConnectionMediators::Connect(sLink.pSource, "", sLink.pDest, "", true)), 0);
    }
    object_ptr<IObject> pOffered;
    ASSERT_EQ(code(pServer->GetServerObject(pOffered)), 0);
    for (const object_ptr<IBindingProxy>& pProxy : {pOut, pDock, pIn, pInside})
    {
        // Declared inside the loop, so an object found at one proxy cannot pass for the answer of
        // the next.
        object_ptr<IObject> pServed;
        ASSERT_EQ(code(pProxy->GetServerObject(pServed)), 0) << graph_object_name(*pProxy.Get());
        EXPECT_EQ(pServed.Get(), pOffered.Get());
    }
    object_ptr<IObject> pServed;
    ASSERT_EQ(code(pClient->GetServerObject(pServed)), 0);
    EXPECT_EQ(pServed.Get(), pOffered.Get());
    ASSERT_EQ(code(pServerPort->GetServerObject(pServed)), 0);
    EXPECT_EQ(pServed.Get(), pOffered.Get());
    // A client bound to the in-port later gets it within its Bind.
    ASSERT_EQ(code(pLateClient->Bind(pIn)), 0);
    ASSERT_EQ(code(pLateClient->GetServerObject(pServed)), 0);
    EXPECT_EQ(pServed.Get(), pOffered.Get());
    ASSERT_EQ(code(pLateClient->Unbind()), 0);

    // Undone in reverse; then nothing carries the server object.
    for (auto itLink = std::rbegin(aLinks); itLink != std::rend(aLinks); ++itLink)
    {
        SCOPED_TRACE(itLink->strName);
        // Going backwards, "srv-out" is undone first, which withdraws the object while the routes
        // behind it still stand. EXPECT lets the remaining links be undone even if one of them
        // fails.
        EXPECT_EQ(
            code(cConnectionMediators::Disconnect(itLink->pSource, "", itLink->pDest, "", true)),
            0);
    }
    for (const object_ptr<IBindingProxy>& pProxy : {pOut, pDock, pIn, pInside})
    {
        // The result code is what tells here, since pServed was last filled with the live object.
        EXPECT_EQ(code(pProxy->GetServerObject(pServed)), code(ERR_INVALID_STATE))
            << graph_object_name(*pProxy.Get());
    }
    EXPECT_FALSE(pClient->IsBound());
    // The server port reports its unconnected state with ERR_NOT_INITIALIZED, where the proxies
    // use ERR_INVALID_STATE.
    EXPECT_EQ(code(pServerPort->GetServerObject(pServed)), code(ERR_NOT_INITIALIZED));
}
