// A small graph wired only through create_connection: a writer filter, a
// stream and a reader filter that makes its pins on request, an active
// runner that triggers the stream, and a binding from the writer's server
// to a client the reader makes. Connected category by category, as the
// graphs' state machines do, samples and the server object arrive; taken
// down, or released, nothing stays connected or registered.
#include "../src/private/filter_graph_connections/filter_graph_connection.h"

#include "support/connection_checks.h"
#include "support/connection_ends.h"
#include "support/result_code.h"
#include "support/test_graphs.h"

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/sample.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::create_connection;

// The common pointer type for every end of the graph, so that filters, streams, the proxy and the
// active runner fit in one list and one table.
typedef cConnectionEnds::tEnd tEnd;

// The fixture keeps its own reference to every filter, stream, proxy and runner, so their state
// can still be examined once the graph is gone.
class GraphWiring : public ::testing::Test
{
protected:
    // Gives the writer its pin "out" and server "srv", and the reader its runner "process". The
    // reader's "in", "result" and "clock" are left out on purpose: they have to come into being
    // through requests. EXPECT is used because the ASSERT macros return from the function, which a
    // constructor does not allow.
    GraphWiring()
    {
        EXPECT_TRUE(m_pWriter->AddOutPin("out"));
        EXPECT_EQ(code(m_pWriter->RegisterBindingObject(object_ptr<IBindingServer>(m_pServer))), 0);
        EXPECT_TRUE(m_pReader->AddRunner("process"));
        for (const tEnd& pObject :
             {tEnd(object_ptr<IFilter>(m_pWriter)), tEnd(object_ptr<IFilter>(m_pReader)), m_pStream,
              m_pResults, m_pProxy, m_pActive})
        {
            EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pObject, 0)), 0);
        }
    }

    // Creates the seven connections and checks what each one was classified as, without calling
    // Connect. It returns void because ASSERT_EQ needs that.
    void Wire()
    {
        const tEnd pWriter{object_ptr<IFilter>(m_pWriter)};
        const tEnd pReader{object_ptr<IFilter>(m_pReader)};
        const struct
        {
            const char* strName;
            const char* strSource;
            const char* strSourceConnector;
            tEnd pSource;
            const char* strDest;
            const char* strDestConnector;
            tEnd pDest;
            bool bSync;
            // The expected result only; it is not passed to create_connection, which has to find
            // the category itself. The writer already has "out", so "write" is static_out, while
            // the reader has no "in" yet, so "read" is dynamic_in.
            IFilterGraphConnection::eCategory eCategory;
        } aConnections[] = {
            {"trigger", "ar", "", m_pActive, "s", "", m_pStream, true,
             IFilterGraphConnection::immediate},
            {"write", "writer", "out", pWriter, "s", "", m_pStream, false,
             IFilterGraphConnection::static_out},
            {"process", "s", "", m_pStream, "reader", "process", pReader, false,
             IFilterGraphConnection::static_in},
            {"read", "s", "", m_pStream, "reader", "in", pReader, false,
             IFilterGraphConnection::dynamic_in},
            {"forward", "reader", "result", pReader, "results", "", m_pResults, false,
             IFilterGraphConnection::dynamic_out},
            {"serve", "writer", "srv", pWriter, "p", "", m_pProxy, false,
             IFilterGraphConnection::static_server},
            {"use", "p", "", m_pProxy, "reader", "clock", pReader, false,
             IFilterGraphConnection::dynamic_client},
        };
        for (const auto& sConnection : aConnections)
        {
            SCOPED_TRACE(sConnection.strName);
            ASSERT_EQ(
                code(create_connection(*m_pGraph.Get(), sConnection.strName, sConnection.strSource,
                                       sConnection.strSourceConnector, sConnection.strDest,
                                       sConnection.strDestConnector, sConnection.pSource,
                                       sConnection.pDest, 10, sConnection.bSync)),
                0);
            // Finding the connection under its own name shows that create_connection also
            // registered it in the graph.
            object_ptr<IFilterGraphConnection> pConnection;
            ASSERT_EQ(code(m_pGraph->GetNamedGraphObject(sConnection.strName, pConnection)), 0);
            EXPECT_EQ(pConnection->GetCategory(), sConnection.eCategory);
            // An immediate connection is made on creation: "trigger" must be connected here, while
            // "write" and the other five wait for Connect.
            EXPECT_EQ(pConnection->IsConnected(),
                      sConnection.eCategory == IFilterGraphConnection::immediate);
        }
    }

    // Returns a snapshot that holds a reference to each connection. Callers must let it go before
    // they release the graph, or the connections would outlive it. The ends share the graph's
    // registry with the connections, hence the list typed to the connection interface.
    std::vector<object_ptr<IFilterGraphConnection>> Connections() const
    {
        object_enum<IFilterGraphConnection, INamedGraphObject> lstConnections;
        m_pGraph->GetNamedGraphObjects(lstConnections);
        return std::vector<object_ptr<IFilterGraphConnection>>(lstConnections.begin(),
                                                               lstConnections.end());
    }

    /// Requests the dynamic ones, then connects every connection of
    /// @p eCategory that is not connected yet.
    void ConnectCategory(tUInt32 nCategory)
    {
        for (const auto& pConnection : Connections())
        {
            // Skipping connected ones means that a second call for the same category does nothing
            // to them.
            if (pConnection->GetCategory() != nCategory || pConnection->IsConnected())
            {
                continue;
            }
            // Relies on the order of the enumeration: the static categories lie below dynamic_in,
            // the dynamic ones from there upwards.
            if (nCategory >= IFilterGraphConnection::dynamic_in)
            {
                // The request must come before Connect, because it makes the reader create the
                // connector. For "read" this is the journal entry reader.RequestPin(in:in).
                ASSERT_EQ(code(pConnection->Request()), 0);
            }
            ASSERT_EQ(code(pConnection->Connect()), 0);
        }
    }

    // Disconnects what is connected in one category and passes over the rest. Unlike connecting,
    // it is also used for the immediate category.
    void DisconnectCategory(tUInt32 nCategory)
    {
        for (const auto& pConnection : Connections())
        {
            if (pConnection->GetCategory() == nCategory && pConnection->IsConnected())
            {
                ASSERT_EQ(code(pConnection->Disconnect()), 0);
            }
        }
    }

    // Looks among the reader's pins first and falls back to its binding objects, so "in" is found
    // by the first search and "clock" by the second. Callers use the result without a null check,
    // so the connector must have been requested before.
    template <typename T>
    object_ptr<T> ReaderConnector(const char* strName) const
    {
        object_ptr<T> pConnector;
        if (m_pReader->FindPin(strName, pConnector).IsFailed())
        {
            m_pReader->FindBindingObject(strName, pConnector);
        }
        return pConnector;
    }

    /// Nothing of the wiring is left.
    void ExpectNothingConnected() const
    {
        // Both directions are checked, since a connection leaves traces at its source as well as
        // at its destination.
        object_ptr<IOutPin> pOut;
        ASSERT_EQ(code(m_pWriter->FindPin("out", pOut)), 0);
        EXPECT_FALSE(pOut->IsConnected());
        EXPECT_FALSE(ReaderConnector<IInPin>("in")->IsConnected());
        EXPECT_FALSE(ReaderConnector<IOutPin>("result")->IsConnected());
        // The stream and the active runner must have no trigger pipe left; a remaining name would
        // mean that a connection did not take its pipe back.
        EXPECT_TRUE(sub_item_names(*dava_cast<ITriggerPipeSource*>(m_pStream.Get())).empty());
        EXPECT_TRUE(sub_item_names(*dava_cast<ITriggerPipeSource*>(m_pActive.Get())).empty());
        EXPECT_FALSE(m_pServer->IsBound());
        // IsBound is called on the recording class, so the cast depends on the reader creating
        // that type for "clock".
        EXPECT_FALSE(
            static_cast<cRecordingBindingClient*>(ReaderConnector<IBindingClient>("clock").Get())
                ->IsBound());
        // With the server unbound, the proxy has nothing to hand out and must answer with
        // ERR_INVALID_STATE.
        object_ptr<IObject> pServed;
        EXPECT_EQ(code(dava_cast<IBindingProxy*>(m_pProxy.Get())->GetServerObject(pServed)),
                  code(ERR_INVALID_STATE));
    }

    // Members are built in the order of declaration and destroyed in reverse, so the runtime
    // exists before the graph objects and outlives them.
    cClockRuntime m_oRuntime;
    // Must stay above the members that receive it in their initialisers, otherwise they would copy
    // a pointer that is not yet constructed.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    cConnectionEnds m_oEnds{m_pJournal};
    object_ptr<cMixinFilter> m_pWriter = make_object_ptr<cMixinFilter>("writer", m_pJournal);
    object_ptr<cDynamicFilter> m_pReader = make_object_ptr<cDynamicFilter>("reader", m_pJournal);
    object_ptr<cRecordingBindingServer> m_pServer =
        make_object_ptr<cRecordingBindingServer>("srv", "clock.iid", m_pJournal);
    tEnd m_pStream = m_oEnds.Stream("s");
    tEnd m_pResults = m_oEnds.Stream("results");
    tEnd m_pProxy = m_oEnds.Proxy("p");
    tEnd m_pActive = m_oEnds.ActiveRunner("ar");
    // Declared last and therefore destroyed first, while the ends of its connections still exist.
    object_ptr<cRegistryFilterGraph> m_pGraph = make_object_ptr<cRegistryFilterGraph>("fg");
};

} // namespace

TEST_F(GraphWiring, SamplesAndTheServerArriveAndNothingStaysAfterDisconnecting)
{
    Wire();
    // Drops whatever the wiring logged, so that the requests counted below come from connecting
    // alone.
    m_pJournal->Clear();
    // Runs upwards from static_out, so static connections are in place before dynamic ones are
    // requested. The immediate category is left out because it is connected already.
    for (tUInt32 nCategory = IFilterGraphConnection::static_out;
         nCategory <= IFilterGraphConnection::dynamic_runner; ++nCategory)
    {
        SCOPED_TRACE(nCategory);
        ConnectCategory(nCategory);
    }
    const std::vector<std::string> vecCalls = m_pJournal->Take();
    const std::vector<std::string> vecRequests = {"reader.RequestPin(in:in)",
                                                  "reader.RequestBindingObject(client:clock)",
                                                  "reader.RequestPin(out:result)"};
    // Each request must appear exactly once; their order among the other calls is not checked.
    for (const std::string& strRequest : vecRequests)
    {
        EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), strRequest), 1) << strRequest;
    }
    for (const auto& pConnection : Connections())
    {
        EXPECT_TRUE(pConnection->IsConnected());
    }

    // Addresses are kept and compared, not contents, so the test passes only if the very samples
    // written arrive, in the same order.
    std::vector<const ISample*> vecWritten;
    for (tTimeStamp tmSample : {tTimeStamp(10), tTimeStamp(20), tTimeStamp(30)})
    {
        object_ptr<ISample> pSample;
        ASSERT_EQ(code(alloc_sample(pSample, tmSample)), 0);
        vecWritten.push_back(pSample.Get());
        ASSERT_EQ(code(m_pWriter->Transmit("out", object_ptr<const ISample>(pSample))), 0);
    }
    // One trigger follows three transmitted samples: the reader must then hold all three, while
    // "process" has run once and not once per sample.
    static_cast<cManualActiveRunner*>(dava_cast<IActiveRunner*>(m_pActive.Get()))->Fire();
    std::vector<const ISample*> vecReceived;
    for (const auto& pSample : m_pReader->Received())
    {
        vecReceived.push_back(pSample.Get());
    }
    EXPECT_EQ(vecReceived, vecWritten);
    EXPECT_EQ(m_pReader->Runs("process"), 1u);
    // Compares the object the writer's server offers with the one the reader's client obtains
    // through the proxy; both must be the same instance.
    object_ptr<IObject> pOffered;
    object_ptr<IObject> pServed;
    ASSERT_EQ(code(m_pServer->GetServerObject(pOffered)), 0);
    ASSERT_EQ(code(ReaderConnector<IBindingClient>("clock")->GetServerObject(pServed)), 0);
    EXPECT_EQ(pServed.Get(), pOffered.Get());

    // Goes through the categories in the reverse of the connecting order. The counter is unsigned,
    // so a condition of >= 0 would never end; the loop stops at zero and the immediate category
    // follows by itself.
    for (tUInt32 nCategory = IFilterGraphConnection::dynamic_runner; nCategory > 0; --nCategory)
    {
        DisconnectCategory(nCategory);
    }
    DisconnectCategory(IFilterGraphConnection::immediate);
    ExpectNothingConnected();
}

// Disconnect is not called here, so the release of the connections has to undo the wiring at both
// ends.
TEST_F(GraphWiring, ReleasingTheConnectionsLeavesNothingConnected)
{
    Wire();
    for (tUInt32 nCategory = IFilterGraphConnection::static_out;
         nCategory <= IFilterGraphConnection::dynamic_runner; ++nCategory)
    {
        ConnectCategory(nCategory);
    }
    // The graph goes, and with it the last reference to each connection.
    m_pGraph.Reset();
    ExpectNothingConnected();
}
