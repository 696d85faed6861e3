// The binding-proxy ports docked by the streaming graph: a filter graph's
// in-port under its dotted alias, the default proxy its port id names and
// the connection between them, the same in a subgraph, ports that share a
// port id or name a proxy the streaming graph holds already, and an alias
// that is taken.
#include <vexostreaming3/binding_proxy_ports.h>
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/streaming_graph.h>

#include "support/graph_listing.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::catwo::cBindingProxyInPort;
using vexo::streaming::iron::cFilterGraph;

// Docks a filter graph that holds binding-proxy ports into a streaming graph, then checks the
// outcome by name lookup and by sending a real server object through the proxies. The fixture
// builds both graphs, AddPort fills the filter graph and Dock adds it to the streaming graph.
// Reached then binds a server at one proxy and reports which others carry its object. The tests
// add their ports, subgraphs and any competing proxy before they call Dock, because the docking
// itself is what they examine.
object_ptr<cFilterGraph> make_filter_graph(const char* strName)
{
    auto pGraph = make_object_ptr<cFilterGraph>();
    pGraph->SetName(strName);
    return pGraph;
}

// GoogleTest constructs a new fixture for each test, so both graphs start fresh and a name such as
// "P" taken in one test is free in the next.
class BindingProxyPortDocking : public ::testing::Test
{
protected:
    /// As the session adds the port to its filter graph.
    template <typename PORT>
    object_ptr<IBindingProxy> AddPort(cFilterGraph& oGraph, const char* strName,
                                      const char* strPortID)
    {
        const auto pPort = make_object_ptr<PORT>(strName, strPortID);
        // A non-fatal EXPECT is needed because the method returns a value; the ASSERT macros work
        // only in functions returning void.
        EXPECT_EQ(code(oGraph.AddNamedGraphObject(named(pPort), 0)), 0) << strName;
        return object_ptr<IBindingProxy>(pPort);
    }

    // Hands the result back unchecked, so that one test can inspect a refusal while the others
    // assert success.
    tResult Dock() { return m_pGraph->AddNamedGraphObject(named(m_pFG), 0); }

    /// What a server bound at @p pProxy reaches: true for each of @p vecProxies
    /// that carries its object.
    std::vector<bool> Reached(const object_ptr<IBindingProxy>& pProxy,
                              const std::vector<object_ptr<IBindingProxy>>& vecProxies)
    {
        const auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "test.iid", nullptr);
        EXPECT_EQ(code(pServer->Bind(pProxy)), 0);
        object_ptr<IObject> pOffered;
        pServer->GetServerObject(pOffered);
        std::vector<bool> vecReached;
        for (const auto& pOther : vecProxies)
        {
            object_ptr<IObject> pServed;
            // A proxy that answers with an error counts as false, and so does one that serves some
            // other object, since the addresses are compared.
            vecReached.push_back(pOther->GetServerObject(pServed).IsOk() &&
                                 pServed.Get() == pOffered.Get());
        }
        // Unbinding takes the temporary server off the proxy again before the local pointer to it
        // goes out of scope.
        EXPECT_EQ(code(pServer->Unbind()), 0);
        return vecReached;
    }

    object_ptr<cStreamingGraph> m_pGraph = make_object_ptr<cStreamingGraph>();
    object_ptr<cFilterGraph> m_pFG = make_filter_graph("FG");
};

} // namespace

TEST_F(BindingProxyPortDocking, AnInPortMeetsTheDefaultProxyItsPortIdNames)
{
    const auto pIn = AddPort<cBindingProxyInPort>(*m_pFG.Get(), "IN", "P");
    ASSERT_EQ(code(Dock()), 0);
    // Comparing addresses shows that the alias leads to the port itself and not to a copy or
    // wrapper.
    EXPECT_EQ(find_in<IBindingProxy>(*m_pGraph.Get(), "FG.IN").Get(), pIn.Get());
    const auto pP = find_in<IBindingProxy>(*m_pGraph.Get(), "P");
    ASSERT_TRUE(pP);
    // The failed cast proves that "P" is a separate proxy and not the in-port under a second name.
    EXPECT_FALSE(dava_cast<IBindingProxyInPort*>(pP.Get()));
    // The connection's name puts the port's alias first, "FG.IN" + "-" + "P", although its listed
    // ends begin with "P".
    const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), "FG.IN-P");
    ASSERT_TRUE(pConnection);
    EXPECT_TRUE(pConnection->IsConnected());
    EXPECT_EQ(connection_names(*pConnection.Get()),
              (std::vector<std::string>{"P", "", "FG.IN", ""}));
    // The default proxy routes to the port.
    EXPECT_EQ(Reached(pP, {pIn}), (std::vector<bool>{true}));
}

TEST_F(BindingProxyPortDocking, ASubgraphsPortDocksUnderItsPath)
{
    auto pSub = make_filter_graph("SUB");
    const auto pIn = AddPort<cBindingProxyInPort>(*pSub.Get(), "IN", "P");
    // Nesting is finished before docking: IN sits in SUB, SUB in FG, and only then does FG enter
    // the streaming graph.
    ASSERT_EQ(code(m_pFG->AddNamedGraphObject(named(pSub), 0)), 0);
    ASSERT_EQ(code(Dock()), 0);
    EXPECT_EQ(find_in<IBindingProxy>(*m_pGraph.Get(), "FG.SUB.IN").Get(), pIn.Get());
    // Only the port's side carries the path; the proxy stays plain "P" however deep the port lies.
    const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), "FG.SUB.IN-P");
    ASSERT_TRUE(pConnection);
    EXPECT_EQ(connection_names(*pConnection.Get()),
              (std::vector<std::string>{"P", "", "FG.SUB.IN", ""}));
}

TEST_F(BindingProxyPortDocking, PortsOfOnePortIdShareOneProxyAndAServerReachesAllInPorts)
{
    const auto pOut = AddPort<cBindingProxyOutPort>(*m_pFG.Get(), "OUT", "P");
    const auto pFirst = AddPort<cBindingProxyInPort>(*m_pFG.Get(), "IN1", "P");
    const auto pSecond = AddPort<cBindingProxyInPort>(*m_pFG.Get(), "IN2", "P");
    ASSERT_EQ(code(Dock()), 0);
    // One default proxy; the ports are aliases only.
    EXPECT_EQ(names_of_kind<IBindingProxy>(*m_pGraph.Get()), (std::vector<std::string>{"P"}));
    const auto pP = find_in<IBindingProxy>(*m_pGraph.Get(), "P");
    ASSERT_TRUE(pP);
    // The server binds at OUT, so its object has to pass from OUT to P and from there to both IN1
    // and IN2.
    EXPECT_EQ(Reached(pOut, {pP, pFirst, pSecond}), (std::vector<bool>{true, true, true}));
}

TEST_F(BindingProxyPortDocking, AProxyTheStreamingGraphHoldsIsConnectedNotMadeAgain)
{
    const object_ptr<IBindingProxy> pHeld(make_object_ptr<cDefaultBindingProxy>("P"));
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pHeld), 0)), 0);
    const auto pIn = AddPort<cBindingProxyInPort>(*m_pFG.Get(), "IN", "P");
    ASSERT_EQ(code(Dock()), 0);
    // The same address as before docking shows that the existing proxy was neither replaced nor
    // duplicated.
    EXPECT_EQ(find_in<IBindingProxy>(*m_pGraph.Get(), "P").Get(), pHeld.Get());
    EXPECT_EQ(Reached(pHeld, {pIn}), (std::vector<bool>{true}));
}

TEST_F(BindingProxyPortDocking, AnAliasThatIsTakenRefusesTheFilterGraph)
{
    // This proxy's own name equals the alias that port IN of graph FG would get, "FG" + "." +
    // "IN".
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                  named(make_object_ptr<cDefaultBindingProxy>("FG.IN")), 0)),
              0);
    AddPort<cBindingProxyInPort>(*m_pFG.Get(), "IN", "P");
    const tResult nResult = Dock();
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nResult), "There is already a graph object with the name 'FG.IN'.");
    // The refusal leaves no entry for the filter graph itself, so a failed docking is not visible
    // under "FG".
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "FG"));
}
