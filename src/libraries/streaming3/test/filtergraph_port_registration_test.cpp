// The runner, interface and binding-proxy ports added to a real filter
// graph, as the session adds them: the graph finds the runner ports among
// its runners and the interface ports among its binding objects, each of
// its own kind, and keeps the binding-proxy ports as named objects only.
#include <vexostreaming3/binding_proxy_ports.h>
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/filtergraphport.h>

#include "support/connection_checks.h"
#include "support/graph_listing.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace vs = vexo::streaming;

} // namespace

// The ports are added without any separate registration call, then looked up through the runner,
// binding-object and named-object queries. The error codes show whether a name is unknown or
// belongs to another kind.
TEST(FilterGraphPortRegistration, RunnerAndInterfacePortsAreFoundByKindProxyPortsAreNamedOnly)
{
    const auto pGraph = make_object_ptr<vs::iron::cFilterGraph>();
    ASSERT_EQ(code(pGraph->SetName("fg")), 0);
    // Stored as plain named objects, so the graph is not told the kind of a port and has to find
    // it out from the object when it is added.
    const std::vector<object_ptr<INamedGraphObject>> vecPorts = {
        named(make_object_ptr<vs::flash::cFilterGraphRunnerPort>("frp")),
        named(make_object_ptr<vs::ant::cFilterGraphRunnerPort>("arp")),
        named(make_object_ptr<vs::hollow::cFilterGraphClientPort>("hcp")),
        named(make_object_ptr<vs::ant::cFilterGraphClientPort>("acp")),
        named(make_object_ptr<vs::ant::cFilterGraphServerPort>("sp")),
        named(make_object_ptr<vs::catwo::cBindingProxyInPort>("pip", "P")),
        named(make_object_ptr<vs::ant::cBindingProxyOutPort>("pop", "P"))};
    for (const auto& pPort : vecPorts)
    {
        // An ASSERT, because every lookup below needs all the ports to be in the graph.
        ASSERT_EQ(code(pGraph->AddNamedGraphObject(pPort, 0)), 0)
            << graph_object_name(*pPort.Get());
    }
    for (const char* strRunner : {"frp", "arp"})
    {
        object_ptr<IObject> pRunner;
        EXPECT_EQ(code(pGraph->FindRunner(strRunner, pRunner)), 0) << strRunner;
    }
    // An interface port is in the graph under its name, yet the runner lookup does not know it.
    object_ptr<IObject> pRunner;
    EXPECT_EQ(code(pGraph->FindRunner("sp", pRunner)), code(ERR_NOT_FOUND));
    for (const char* strClient : {"hcp", "acp"})
    {
        object_ptr<IBindingClient> pClient;
        EXPECT_EQ(code(pGraph->FindBindingObject(strClient, pClient)), 0) << strClient;
        // ERR_NO_INTERFACE rather than ERR_NOT_FOUND: the name is registered, but the object
        // behind it is a client and not a server.
        object_ptr<IBindingServer> pServer;
        EXPECT_EQ(code(pGraph->FindBindingObject(strClient, pServer)), code(ERR_NO_INTERFACE));
    }
    object_ptr<IBindingServer> pServer;
    EXPECT_EQ(code(pGraph->FindBindingObject("sp", pServer)), 0);
    // Asked for as the general IBindingObject, so ERR_NOT_FOUND means the port is not registered
    // as a binding object of either kind. The named lookup then shows that adding it did succeed.
    for (const char* strProxyPort : {"pip", "pop"})
    {
        object_ptr<IBindingObject> pObject;
        EXPECT_EQ(code(pGraph->FindBindingObject(strProxyPort, pObject)), code(ERR_NOT_FOUND));
        object_ptr<IObject> pNamed;
        EXPECT_EQ(code(pGraph->GetNamedGraphObject(strProxyPort, pNamed)), 0);
    }
}
