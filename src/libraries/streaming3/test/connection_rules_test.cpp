// The rules of the pairs, through the registry that serves them: labels and
// names for the messages, the trigger-pipe sources, what the runner flag
// does, connector lookup by kind, and the pairs of filters, streaming
// services, binding objects and ports with their refusals.
#include "../src/private/graph_connections/connection_kinds.h"
#include "../src/private/graph_connections/connection_mediator_base.h"
#include "../src/private/graph_connections/connection_mediators.h"

#include "support/connection_checks.h"
#include "support/connection_ends.h"
#include "support/connection_mediators_inspection.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/test_graphs.h"

#include <vexostreaming3/graph_connection_intf.h>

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
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::cConnectionMediators;
using vexo::streaming::private_implementations::cConnectionMediatorsInspection;
using vexo::streaming::private_implementations::get_implementing_object_for_interface;
using vexo::streaming::private_implementations::get_name;
using vexo::streaming::private_implementations::get_trigger_pipe_source_interface;

typedef cConnectionEnds::tEnd tEnd;
// Lets the tables write tCategory::dynamic_in for constants that are declared inside the
// connection interface.
typedef IFilterGraphConnection tCategory;

// The place that failed results are expected to report through GetFile(). It names the directory
// of the rules and not a single source file, so it holds for whichever rule raised the error.
constexpr const char* g_strUnit = "src/libraries/streaming3/src/private/graph_connections";

// For objects that are trigger-pipe sources themselves, such as runners and input pins. For a
// source that sits behind a filter's connector use connector() below. The reference does not keep
// the object alive, so the caller has to hold on to pObject.
ITriggerPipeSource& pipe_of(const tEnd& pObject)
{
    ITriggerPipeSource* pSource = dava_cast<ITriggerPipeSource*>(pObject.Get());
    // An EXPECT and not an ASSERT, since the fatal form can only be used in functions that return
    // void.
    EXPECT_NE(pSource, nullptr);
    return *pSource;
}

// Asks an end for one of its interfaces. The overloads under test are picked by the static pointer
// type, so the tests use this to choose which of them is called.
template <typename T>
object_ptr<T> as(const tEnd& pObject)
{
    return dava_object_ptr_cast<T>(pObject);
}

/// A connector of @p pOwner, found by name and kind.
template <typename T>
object_ptr<T> connector(const tEnd& pOwner, const char* strName)
{
    // Stays empty until one of the three lookups fills it. The results of the Find calls are not
    // looked at; the pointer itself tells whether something was found.
    object_ptr<T> pElement;
    if (IDataBinding* pPins = dava_cast<IDataBinding*>(pOwner.Get()))
    {
        pPins->FindPin(strName, pElement);
    }
    // Runners are tried only if no pin matched, and binding objects only if neither did. An owner
    // that lacks one of these interfaces just skips that lookup, so filters and streaming services
    // can both be passed.
    if (IRuntimeBehaviour* pRunners = dava_cast<IRuntimeBehaviour*>(pOwner.Get());
        !pElement && pRunners)
    {
        pRunners->FindRunner(strName, pElement);
    }
    if (IInterfaceBinding* pObjects = dava_cast<IInterfaceBinding*>(pOwner.Get());
        !pElement && pObjects)
    {
        pObjects->FindBindingObject(strName, pElement);
    }
    // Empty if the owner has no connector of that name and kind, so callers that need one have to
    // check it or know that it exists.
    return pElement;
}

// For pairs that must have a category. A refusal is thrown out of the test body, which fails the
// test; use category_refusal() where the refusal is what is expected.
tUInt32 category(const tEnd& pSource, const char* strSource, const tEnd& pDest, const char* strDest)
{
    return cConnectionMediators::GetCategory(pSource, strSource, pDest, strDest);
}

// Hands the thrown result back as a value, so that its code, message and function can be checked
// one by one.
tResult category_refusal(const tEnd& pSource, const char* strSource, const tEnd& pDest,
                         const char* strDest)
{
    return thrown_by([&]
                     { cConnectionMediators::GetCategory(pSource, strSource, pDest, strDest); });
}

// The journal is shared with the recording objects that m_oEnds creates, which lets a test see the
// calls that reached them and their order.
class ConnectionRules : public ::testing::Test
{
protected:
    cClockRuntime m_oRuntime;
    // Has to stay ahead of m_oEnds, whose initializer uses it; members are initialized in
    // declaration order.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    cConnectionEnds m_oEnds{m_pJournal};
};

} // namespace

// These labels are the building blocks of the refusal lists checked in the registry test, so
// changing one changes those messages too. Similar kinds have labels of their own: a binding
// server covers "Pins or Ports", an interface server port just "Ports".
TEST(ConnectionKinds, LabelsOfEveryKind)
{
    const struct
    {
        const char* strKind;
        const char* strLabel;
        const char* strExpected;
    } aCases[] = {
        {"ISampleStream", get_implementing_object_for_interface<ISampleStream>(), "Sample Streams"},
        {"IOutPin", get_implementing_object_for_interface<IOutPin>(), "Output Pins"},
        {"IInPin", get_implementing_object_for_interface<IInPin>(), "Input Pins"},
        {"IBindingProxy", get_implementing_object_for_interface<IBindingProxy>(), "Binding Proxys"},
        {"IBindingClient", get_implementing_object_for_interface<IBindingClient>(),
         "Interface Client Pins or Ports"},
        {"IBindingServer", get_implementing_object_for_interface<IBindingServer>(),
         "Interface Server Pins or Ports"},
        {"IFilterGraphInterfaceClientPort",
         get_implementing_object_for_interface<IFilterGraphInterfaceClientPort>(),
         "Interface Client Ports"},
        {"IFilterGraphInterfaceServerPort",
         get_implementing_object_for_interface<IFilterGraphInterfaceServerPort>(),
         "Interface Server Ports"},
        {"IFilterGraphRunnerPort", get_implementing_object_for_interface<IFilterGraphRunnerPort>(),
         "Runner Ports"},
        {"IActiveRunner", get_implementing_object_for_interface<IActiveRunner>(), "Active Runners"},
        {"IRunner", get_implementing_object_for_interface<IRunner>(), "Runner Pins"},
        {"IFilterGraphDataInPort", get_implementing_object_for_interface<IFilterGraphDataInPort>(),
         "Data In Ports"},
        {"IFilterGraphDataOutPort",
         get_implementing_object_for_interface<IFilterGraphDataOutPort>(), "Data Out Ports"},
        {"IFilter", get_implementing_object_for_interface<IFilter>(), "Filters or Subgraphs"},
        {"ISampleStreamingSource", get_implementing_object_for_interface<ISampleStreamingSource>(),
         "Streaming Sources"},
        {"ISampleStreamingSink", get_implementing_object_for_interface<ISampleStreamingSink>(),
         "Streaming Sinks"},
        {"IStreamingService", get_implementing_object_for_interface<IStreamingService>(),
         "Streaming Sources and Sinks"},
        {"ISampleStreamInPort", get_implementing_object_for_interface<ISampleStreamInPort>(),
         "Streaming Data In Ports"},
        {"ISampleStreamOutPort", get_implementing_object_for_interface<ISampleStreamOutPort>(),
         "Streaming Data Out Ports"},
        {"IBindingProxyInPort", get_implementing_object_for_interface<IBindingProxyInPort>(),
         "Streaming Interface In Ports"},
        {"IBindingProxyOutPort", get_implementing_object_for_interface<IBindingProxyOutPort>(),
         "Streaming Interface Out Ports"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strKind);
        // Compares the characters, because two equal labels need not have the same address.
        EXPECT_STREQ(sCase.strLabel, sCase.strExpected);
    }
}

// A filter inside a graph has a longer, dotted name. The messages of the rules use the short one,
// as in "a.out with b.run".
TEST(ConnectionKinds, TheNameIsTheObjectsOwnNotTheDottedOne)
{
    auto pGraph = make_object_ptr<cRegistryFilterGraph>("fg");
    const cConnectionEnds oEnds;
    const tEnd pFilter = oEnds.Filter("flt");
    ASSERT_EQ(code(pGraph->AddNamedGraphObject(pFilter, 0)), 0);
    // Makes sure that the dotted name really differs from the short one. If the filter were not
    // inside the graph, the checks below would pass without proving anything.
    ASSERT_EQ(std::string(get_named_graph_object_full_name(*pFilter.Get()).GetPtr()), "fg.flt");
    EXPECT_EQ(get_name(as<IFilter>(pFilter)), "flt");
    // The same object through the general pointer type has to give the same name as through
    // IFilter.
    EXPECT_EQ(get_name(pFilter), "flt");
    EXPECT_EQ(get_name(as<IStreamingService>(oEnds.Source("src"))), "src");
    // A null pointer gives an empty name and no error, for typed pointers of different kinds.
    EXPECT_EQ(get_name(object_ptr<IFilter>()), "");
    EXPECT_EQ(get_name(object_ptr<IStreamingService>()), "");
}

// Finds the object that a destination is registered with. Some source kinds are a trigger-pipe
// source by their type, others have to be asked at run time and may answer with null.
TEST_F(ConnectionRules, TriggerPipeSourcesOfTheSourceKinds)
{
    const cConnectionEnds& o = m_oEnds;
    // These four are held in variables because the checks compare addresses, so both sides must
    // start from the same object.
    const tEnd pActive = o.ActiveRunner();
    const tEnd pRunnerPort = o.RunnerPort();
    const tEnd pDataIn = o.DataInPort();
    const tEnd pStreamIn = o.StreamInPort();
    // Kinds that are their own trigger-pipe source.
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IActiveRunner>(pActive)), &pipe_of(pActive));
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IFilterGraphRunnerPort>(pRunnerPort)),
              &pipe_of(pRunnerPort));
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IFilterGraphDataInPort>(pDataIn)),
              &pipe_of(pDataIn));
    EXPECT_EQ(get_trigger_pipe_source_interface(as<ISampleStreamInPort>(pStreamIn)),
              &pipe_of(pStreamIn));
    // A null port has to come back as null, without being dereferenced on the way.
    EXPECT_EQ(get_trigger_pipe_source_interface(object_ptr<IFilterGraphRunnerPort>()), nullptr);
    // Kinds that are asked, and none of these objects is one.
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IFilter>(o.Filter())), nullptr);
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IBindingProxy>(o.Proxy())), nullptr);
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IBindingServer>(o.Server())), nullptr);
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IBindingProxyInPort>(o.ProxyInPort())), nullptr);
    EXPECT_EQ(
        get_trigger_pipe_source_interface(as<IFilterGraphInterfaceClientPort>(o.ClientPort())),
        nullptr);
    EXPECT_EQ(get_trigger_pipe_source_interface(as<ISampleStreamingSource>(o.Source())), nullptr);
    // The sink as a whole is no trigger-pipe source, although its input pin is one. A pair with
    // such an object therefore has to look at the connector.
    EXPECT_EQ(get_trigger_pipe_source_interface(as<IStreamingService>(o.Sink())), nullptr);
    EXPECT_EQ(get_trigger_pipe_source_interface(object_ptr<IFilter>()), nullptr);
}

// For these six rules the trigger pipe is all there is to connect, so Connect without the runner
// flag would have nothing to do and is refused. With the flag the destination becomes a sub-item
// of the source.
TEST_F(ConnectionRules, TriggerOnlyPairsNeedTheRunnerFlagAndRegisterAtNormal)
{
    const cConnectionEnds& o = m_oEnds;
    const struct
    {
        std::size_t nRow;
        tEnd pSource;
        tEnd pDest;
        // The name under which the destination has to appear among the sub-items. The message
        // checked below contains both names, which is why the ends are called "source" and
        // "destination".
        const char* strDest;
    } aCases[] = {
        {8, o.ActiveRunner("source"), o.Runner("destination"), "destination"},
        {9, o.Runner("source"), o.Runner("destination"), "destination"},
        {10, o.Runner("source"), o.OutPin("destination"), "destination"},
        {11, o.InPin("source"), o.Runner("destination"), "destination"},
        {21, o.RunnerPort("source"), o.Stream("destination"), "destination"},
        {34, o.ActiveRunner("source"), o.Stream("destination"), "destination"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nRow);
        ASSERT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), sCase.nRow);
        ITriggerPipeSource& oPipe = pipe_of(sCase.pSource);
        cRunJournal oRuns;
        // Two neighbours at priorities 51 and 49 leave 50 as the one value between them. The
        // destination is registered last and still has to show up in the middle, so its place
        // comes from its priority and not from the order of registration.
        ASSERT_EQ(code(oPipe.RegisterSubItem(as_item(make_recording_item("above", &oRuns)),
                                             static_cast<ITriggerPipeSource::tPriority>(51))),
                  0);
        ASSERT_EQ(code(oPipe.RegisterSubItem(as_item(make_recording_item("below", &oRuns)),
                                             static_cast<ITriggerPipeSource::tPriority>(49))),
                  0);

        const tResult nRefused =
            cConnectionMediators::Connect(sCase.pSource, "", sCase.pDest, "", false);
        EXPECT_EQ(code(nRefused), code(ERR_NOT_SUPPORTED));
        EXPECT_EQ(std::string(nRefused.GetDescription()),
                  "Connections between source and destination always adds the destination to the "
                  "trigger pipe.");
        // This refusal is reported by Connect. Errors found further inside a rule name ConnectImpl
        // instead, as later tests show.
        EXPECT_STREQ(nRefused.GetFunction(), "Connect");
        EXPECT_STREQ(nRefused.GetFile(), g_strUnit);
        // The refused call must leave the pipe as it was.
        EXPECT_EQ(sub_item_names(oPipe), (std::vector<std::string>{"above", "below"}));

        EXPECT_EQ(code(cConnectionMediators::Connect(sCase.pSource, "", sCase.pDest, "", true)), 0);
        EXPECT_EQ(sub_item_names(oPipe),
                  (std::vector<std::string>{"above", sCase.strDest, "below"}));
        // Disconnecting without the flag succeeds but does not touch the trigger pipe, so all
        // three items remain. To undo a connection made with the flag, the flag has to be passed
        // again.
        EXPECT_EQ(code(cConnectionMediators::Disconnect(sCase.pSource, "", sCase.pDest, "", false)),
                  0);
        EXPECT_EQ(sub_item_names(oPipe).size(), 3u);
        EXPECT_EQ(code(cConnectionMediators::Disconnect(sCase.pSource, "", sCase.pDest, "", true)),
                  0);
        EXPECT_EQ(sub_item_names(oPipe), (std::vector<std::string>{"above", "below"}));
    }
}

// Chains the pairs so that a server object travels from the server through two proxies to the
// client. Rule 7 runs along with them because it too leaves the registration to the port instead
// of adding a sub-item by itself.
TEST_F(ConnectionRules, BindingPairsAndTheRunnerPortPairNeverRegisterWhateverTheFlag)
{
    const cConnectionEnds& o = m_oEnds;
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        // Each object is fetched once and then shared by the cases below, otherwise the pairs
        // would not form a chain.
        const tEnd pProxy = o.Proxy();
        const tEnd pServer = o.Server();
        const tEnd pClient = o.Client();
        const tEnd pClientPort = o.ClientPort();
        const tEnd pServerPort = o.ServerPort();
        const tEnd pRunnerPort = o.RunnerPort();
        const tEnd pRunner = o.Runner();
        const tEnd pRouted = o.Proxy("routed");
        // The order matters for the binding chain: the server feeds the first proxy (5), that one
        // feeds the second (33), and the second serves the client (4).
        const struct
        {
            std::size_t nRow;
            tEnd pSource;
            tEnd pDest;
        } aCases[] = {
            {5, pServer, pProxy},      {33, pProxy, pRouted},     {4, pRouted, pClient},
            {6, pClientPort, pClient}, {17, pProxy, pServerPort}, {7, pRunnerPort, pRunner},
        };
        // Starts the pass with an empty journal, so the exact comparison below sees the calls of
        // this pass alone.
        m_pJournal->Clear();
        for (const auto& sCase : aCases)
        {
            SCOPED_TRACE(sCase.nRow);
            ASSERT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), sCase.nRow);
            const tResult nResult =
                cConnectionMediators::Connect(sCase.pSource, "", sCase.pDest, "", bConnectRunner);
            // Row 7 refuses without the flag; the others need no trigger-pipe
            // source at all, so none is asked for.
            EXPECT_EQ(code(nResult),
                      sCase.nRow == 7 && !bConnectRunner ? code(ERR_NOT_SUPPORTED) : 0);
        }
        // The server object reached the client through the routed proxies.
        object_ptr<IObject> pServed;
        object_ptr<IObject> pOffered;
        EXPECT_EQ(code(as<IBindingClient>(pClient)->GetServerObject(pServed)), 0);
        EXPECT_EQ(code(as<IBindingServer>(pServer)->GetServerObject(pOffered)), 0);
        // The same address at both ends shows that the proxies pass the object on and do not put
        // one of their own in its place.
        EXPECT_EQ(pServed.Get(), pOffered.Get());
        // Five binding pairs leave four entries, in the order of the cases. The pair of two
        // proxies (33) has none, as neither end of it writes to the journal.
        std::vector<std::string> vecExpected = {"srv.Bind(p)", "cli.Bind(routed)",
                                                "cp.InnerBind(cli)", "sp.InnerBind(p)"};
        // Without the flag rule 7 is refused before the port is called, so no entry is expected
        // for it.
        if (bConnectRunner)
        {
            vecExpected.push_back("rp.InnerRegisterSubItem(run)");
        }
        EXPECT_EQ(m_pJournal->Take(), vecExpected);
        // The runner port holds its inner runner; the template added none.
        EXPECT_EQ(sub_item_names(pipe_of(pRunnerPort)),
                  bConnectRunner ? std::vector<std::string>{"run"} : std::vector<std::string>{});

        // Disconnects in the same order as above, from the server's side on. Rule 7 also succeeds
        // in the pass where its Connect was refused.
        for (const auto& sCase : aCases)
        {
            EXPECT_EQ(code(cConnectionMediators::Disconnect(sCase.pSource, "", sCase.pDest, "",
                                                            bConnectRunner)),
                      0);
        }
        // The list is the same for both values of the flag: the runner port is asked to unregister
        // its runner even if nothing had been registered.
        EXPECT_EQ(m_pJournal->Take(),
                  (std::vector<std::string>{"srv.Unbind", "cli.Unbind", "cp.InnerUnbind",
                                            "sp.InnerUnbind", "rp.InnerUnregisterSubItem(run)"}));
        EXPECT_TRUE(sub_item_names(pipe_of(pRunnerPort)).empty());
        // The cast to the recording class gives access to IsBound(), which shows that the client
        // itself let go of the proxy and not just that a call was made.
        EXPECT_FALSE(
            static_cast<cRecordingBindingClient*>(as<IBindingClient>(pClient).Get())->IsBound());
    }
}

// Three behaviours meet here. A stream registers a runner whatever the flag says, a pin or stream
// is registered only with the flag, and a pair handed over from a filter's connector to another
// rule must not register the same item a second time.
TEST_F(ConnectionRules, AStreamAlwaysRegistersARunnerAndAHandOverRegistersOnce)
{
    const cConnectionEnds& o = m_oEnds;
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        // The last case needs the same filter at both ends, so it is fetched once for the pass.
        const tEnd pFilter = o.Filter();
        const struct
        {
            const char* strPair;
            tEnd pSource;
            const char* strSource;
            tEnd pDest;
            const char* strDest;
            bool bTriggerOnly; // handed over to a pair that needs the flag
            // Names of the items that Connect has to add to the pipe, in order. An empty list
            // means that the connection is made without touching the pipe.
            std::vector<std::string> vecRegistered;
        } aCases[] = {
            {"stream -> runner: always", o.Stream(), "", o.Runner(), "", false, {"run"}},
            {"stream -> filter.run: always", o.Stream(), "", pFilter, "run", false, {"run"}},
            {"stream -> filter.in: the pin, with the flag", o.Stream(), "", o.Filter(), "in", false,
             bConnectRunner ? std::vector<std::string>{"in"} : std::vector<std::string>{}},
            {"filter.out -> stream: the stream behind the pin", o.Filter(), "out", o.Stream("s"),
             "", false,
             bConnectRunner ? std::vector<std::string>{"s"} : std::vector<std::string>{}},
            {"stream -> sink.in", o.Stream(), "", o.Sink(), "in", false,
             bConnectRunner ? std::vector<std::string>{"in"} : std::vector<std::string>{}},
            {"source.out -> stream", o.Source(), "out", o.Stream("s"), "", false,
             bConnectRunner ? std::vector<std::string>{"s"} : std::vector<std::string>{}},
            {"active runner -> filter.run", o.ActiveRunner(), "", o.Filter(), "run", true, {"run"}},
            {"filter.in -> filter.run", pFilter, "in", pFilter, "run", true, {"run"}},
        };
        for (const auto& sCase : aCases)
        {
            SCOPED_TRACE(sCase.strPair);
            // The pipe is that of the source, or of the source's connector.
            const object_ptr<ITriggerPipeSource> pPipe =
                dava_object_ptr_cast<ITriggerPipeSource>(sCase.pSource)
                    ? dava_object_ptr_cast<ITriggerPipeSource>(sCase.pSource)
                    : connector<ITriggerPipeSource>(sCase.pSource, sCase.strSource);
            // A filter or a streaming source is no trigger-pipe source itself, so its pipe comes
            // from the connector lookup. A wrong name in the table would end up here as an empty
            // pointer.
            ASSERT_TRUE(pPipe);
            const std::vector<std::string> vecBefore = sub_item_names(*pPipe.Get());
            const std::size_t nReading = vecBefore.size(); // a sink's own reading runner, say
            const tResult nConnect = cConnectionMediators::Connect(
                sCase.pSource, sCase.strSource, sCase.pDest, sCase.strDest, bConnectRunner);
            // The pair behind the connector needs the flag, and the hand-over must not hide that.
            // The pipe is unchanged and there is nothing to disconnect, so the case ends here.
            if (sCase.bTriggerOnly && !bConnectRunner)
            {
                EXPECT_EQ(code(nConnect), code(ERR_NOT_SUPPORTED));
                EXPECT_EQ(sub_item_names(*pPipe.Get()), vecBefore);
                continue;
            }
            ASSERT_EQ(code(nConnect), 0);
            std::vector<std::string> vecAdded = sub_item_names(*pPipe.Get());
            // Cuts off the items that were there before. With {"x"} before and {"x", "in"} after,
            // nReading is 1 and {"in"} remains. This relies on new items being listed behind the
            // existing ones.
            vecAdded.erase(vecAdded.begin(),
                           vecAdded.begin() + static_cast<std::ptrdiff_t>(nReading));
            EXPECT_EQ(vecAdded, sCase.vecRegistered);
            ASSERT_EQ(
                code(cConnectionMediators::Disconnect(sCase.pSource, sCase.strSource, sCase.pDest,
                                                      sCase.strDest, bConnectRunner)),
                0);
            // Disconnecting with the same flag has to remove what was added and leave earlier
            // items alone.
            EXPECT_EQ(sub_item_names(*pPipe.Get()), vecBefore);
        }
    }
}

// The names used here do exist, but on connectors of the wrong kind. GetCategory treats them like
// absent ones and reports a dynamic category, while Connect has to fail.
TEST_F(ConnectionRules, ConnectorsAreLookedUpByKind)
{
    const cConnectionEnds& o = m_oEnds;
    const struct
    {
        const char* strCase;
        tEnd pSource;
        const char* strSource;
        tEnd pDest;
        const char* strDest;
        tUInt32 nCategory;
        // The expected code depends on the lookup that failed. A wrong kind is reported as
        // ERR_NO_INTERFACE by some pairs and as ERR_NOT_FOUND by others; "srv" asked for as a
        // client gives the former, "out" asked for as a runner the latter.
        tInt32 nConnect;
    } aCases[] = {
        {"stream -> filter's output pin", o.Stream(), "", o.Filter(), "out", tCategory::dynamic_in,
         code(ERR_NOT_FOUND)},
        {"stream -> filter's client", o.Stream(), "", o.Filter(), "cli", tCategory::dynamic_in,
         code(ERR_NOT_FOUND)},
        {"filter's input pin -> stream", o.Filter(), "in", o.Stream(), "", tCategory::dynamic_out,
         code(ERR_NO_INTERFACE)},
        {"proxy -> filter's server", o.Proxy(), "", o.Filter(), "srv", tCategory::dynamic_client,
         code(ERR_NO_INTERFACE)},
        {"filter's client -> proxy", o.Filter(), "cli", o.Proxy(), "", tCategory::dynamic_server,
         code(ERR_NO_INTERFACE)},
        {"client port -> filter's server", o.ClientPort(), "", o.Filter(), "srv",
         tCategory::dynamic_client, code(ERR_NO_INTERFACE)},
        {"runner port -> filter's input pin", o.RunnerPort(), "", o.Filter(), "in",
         tCategory::dynamic_runner, code(ERR_NOT_FOUND)},
        {"active runner -> filter's output pin", o.ActiveRunner(), "", o.Filter(), "out",
         tCategory::dynamic_runner, code(ERR_NOT_FOUND)},
        {"source's server -> stream", o.Source(), "srv", o.Stream(), "", tCategory::dynamic_out,
         code(ERR_NOT_FOUND)},
        {"stream -> sink's client", o.Stream(), "", o.Sink(), "cli", tCategory::dynamic_in,
         code(ERR_NOT_FOUND)},
        {"source's output pin -> proxy", o.Source(), "out", o.Proxy(), "",
         tCategory::dynamic_server, code(ERR_NOT_FOUND)},
        {"proxy -> sink's input pin", o.Proxy(), "", o.Sink(), "in", tCategory::dynamic_client,
         code(ERR_NOT_FOUND)},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        EXPECT_EQ(category(sCase.pSource, sCase.strSource, sCase.pDest, sCase.strDest),
                  sCase.nCategory);
        // The flag is set so that the pairs which insist on it cannot fail for that reason and
        // cover up the failed lookup.
        const tResult nConnect = cConnectionMediators::Connect(sCase.pSource, sCase.strSource,
                                                               sCase.pDest, sCase.strDest, true);
        EXPECT_EQ(code(nConnect), sCase.nConnect);
        // Both codes have to be reported by Connect, whichever pair raised them.
        EXPECT_EQ(std::string(nConnect.GetFunction()), "Connect");
    }
}

// One filter is queried before and after a pin is added, which shows that the connector is looked
// up at each call and that no earlier answer is kept.
TEST_F(ConnectionRules, AStreamReachesAFiltersInputPinOrElseItsRunner)
{
    const tEnd pStream = m_oEnds.Stream();
    // Kept as the concrete class because AddRunner() and AddInPin() are called on it. pEnd below
    // refers to the same object in the form that the registry takes.
    auto pFilter = make_object_ptr<cDynamicFilter>("flt", m_pJournal);
    const tEnd pEnd{object_ptr<IFilter>(pFilter)};
    ASSERT_TRUE(pFilter->AddRunner("run"));

    // Before the pin exists: dynamic, refused; the runner: static.
    EXPECT_EQ(category(pStream, "", pEnd, "video"), tCategory::dynamic_in);
    const tResult nMissing = cConnectionMediators::Connect(pStream, "", pEnd, "video", false);
    EXPECT_EQ(code(nMissing), code(ERR_NOT_FOUND));
    // The message speaks of both kinds, since a runner of that name would have been accepted as
    // well.
    expect_annotated(nMissing, "There is no input pin or runner with name video", g_strUnit,
                     "ConnectImpl");
    const tResult nUndone = cConnectionMediators::Disconnect(pStream, "", pEnd, "video", false);
    EXPECT_EQ(code(nUndone), code(ERR_NOT_FOUND));
    // Disconnect fails with the same code but must not carry the message that belongs to Connect.
    EXPECT_NE(first_message(nUndone), "There is no input pin or runner with name video");
    // The category follows the rule for a stream and a filter, so a runner found there gives
    // static_in and not static_runner.
    EXPECT_EQ(category(pStream, "", pEnd, "run"), tCategory::static_in);

    const object_ptr<IInPin> pPin(pFilter->AddInPin("video"));
    // The same question gave dynamic_in a few lines above; the pin added in between makes it
    // static_in.
    EXPECT_EQ(category(pStream, "", pEnd, "video"), tCategory::static_in);
    // The flag governs the trigger pipe and not the data connection, so the pin is connected to
    // the stream even with false.
    ASSERT_EQ(code(cConnectionMediators::Connect(pStream, "", pEnd, "video", false)), 0);
    object_ptr<ISampleStream> pConnected;
    pPin->GetSampleStream(pConnected);
    EXPECT_EQ(pConnected.Get(), as<ISampleStream>(pStream).Get());
    ASSERT_EQ(code(cConnectionMediators::Disconnect(pStream, "", pEnd, "video", false)), 0);
    EXPECT_FALSE(pPin->IsConnected());
}

// A single rule, number 23, serves two filters as well as one filter with itself. Between two
// filters, pins and binding objects are refused; within one filter, an input pin may lead to a
// runner and a runner to an output pin.
TEST_F(ConnectionRules, RunnersOfFiltersAndTheirRefusals)
{
    const tEnd pFilter = m_oEnds.Filter("a");
    const tEnd pOther = m_oEnds.Filter("b");
    const std::string strPinToPin =
        "Pin-to-Pin connections are not possible, please use a Sample Stream between.";
    const std::string strBinding = "Binding Objects must be connected via Binding Proxy.";
    const struct
    {
        const char* strCase;
        tEnd pDest;
        const char* strSource;
        const char* strDest;
        // Compared only when strRefusal is empty. The cases that expect a refusal carry 0 here
        // because no category is returned.
        tUInt32 nCategory;
        // The part of the message after "Can not create connection ", made of both full connector
        // names and the reason. An empty string marks a case that must have a category.
        std::string strRefusal;
    } aCases[] = {
        {"in -> run of one filter", pFilter, "in", "run", tCategory::static_runner, ""},
        {"run -> out of one filter", pFilter, "run", "out", tCategory::static_runner, ""},
        {"run -> run of one filter", pFilter, "run", "run", tCategory::dynamic_runner, ""},
        {"in -> out of one filter", pFilter, "in", "out", tCategory::dynamic_runner, ""},
        {"run -> run of two filters", pOther, "run", "run", tCategory::dynamic_runner, ""},
        {"unknown names of two filters", pOther, "x", "y", tCategory::dynamic_runner, ""},
        {"a pin at the source", pOther, "out", "run", 0, "a.out with b.run, " + strPinToPin},
        {"a pin at the destination", pOther, "run", "in", 0, "a.run with b.in, " + strPinToPin},
        {"a pin comes before a binding object", pOther, "out", "cli", 0,
         "a.out with b.cli, " + strPinToPin},
        {"a binding object at the source", pOther, "srv", "run", 0,
         "a.srv with b.run, " + strBinding},
        {"a binding object at the destination", pOther, "run", "cli", 0,
         "a.run with b.cli, " + strBinding},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Whether the destination is the same filter or another one makes no difference to the
        // choice of rule, only to what that rule decides.
        ASSERT_EQ(cConnectionMediatorsInspection::Row(pFilter, sCase.pDest), 23u);
        if (sCase.strRefusal.empty())
        {
            EXPECT_EQ(category(pFilter, sCase.strSource, sCase.pDest, sCase.strDest),
                      sCase.nCategory);
            continue;
        }
        const tResult nRefusal =
            category_refusal(pFilter, sCase.strSource, sCase.pDest, sCase.strDest);
        EXPECT_EQ(code(nRefusal), code(ERR_NOT_SUPPORTED));
        EXPECT_EQ(first_message(nRefusal), "Can not create connection " + sCase.strRefusal);
        // The refusal is raised inside the rule and not by the registry, which does support two
        // filters. Its text therefore gives the reason and not just the two names.
        EXPECT_STREQ(nRefusal.GetFunction(), "GetCategoryImpl");
    }

    // What is connected: the runner behind the input pin, the output pin or
    // the runner behind the runner.
    const struct
    {
        const char* strCase;
        tEnd pDest;
        const char* strSource;
        const char* strDest;
        // The connector of pFilter whose trigger pipe receives the item; strRegistered is the name
        // the item has there.
        const char* strPipe;
        const char* strRegistered;
    } aLinks[] = {
        {"in -> run", pFilter, "in", "run", "in", "run"},
        {"run -> out", pFilter, "run", "out", "run", "out"},
        {"run -> run of another filter", pOther, "run", "run", "run", "run"},
    };
    // Each link is removed again before the next one is made. The second and third share the pipe
    // of "run", so a leftover item would spoil the exact comparison. The third also shows that a
    // pair with a dynamic category can be connected.
    for (const auto& sLink : aLinks)
    {
        SCOPED_TRACE(sLink.strCase);
        ITriggerPipeSource& oPipe = *connector<ITriggerPipeSource>(pFilter, sLink.strPipe).Get();
        ASSERT_EQ(code(cConnectionMediators::Connect(pFilter, sLink.strSource, sLink.pDest,
                                                     sLink.strDest, true)),
                  0);
        EXPECT_EQ(sub_item_names(oPipe), std::vector<std::string>{sLink.strRegistered});
        ASSERT_EQ(code(cConnectionMediators::Disconnect(pFilter, sLink.strSource, sLink.pDest,
                                                        sLink.strDest, true)),
                  0);
        EXPECT_TRUE(sub_item_names(oPipe).empty());
    }

    // No runner connection from an output pin, or to what is not there.
    for (const auto& oNames :
         std::vector<std::pair<const char*, const char*>>{{"out", "run"}, {"run", "x"}})
    {
        SCOPED_TRACE(oNames.first);
        const tResult nNoPipe =
            cConnectionMediators::Connect(pFilter, oNames.first, pFilter, oNames.second, true);
        EXPECT_EQ(code(nNoPipe), code(ERR_INVALID_ARG));
        // For the first pair the text is "Connection Pipe from 'out' to 'run' is not possible." An
        // output pin cannot drive a runner, and "x" does not exist, yet both end in the same
        // message.
        expect_annotated(nNoPipe,
                         "Connection Pipe from '" + std::string(oNames.first) + "' to '" +
                             oNames.second + "' is not possible.",
                         g_strUnit, "ConnectImpl");
        // Undoing a link that could not be made counts as success here, since there is nothing to
        // remove.
        EXPECT_EQ(code(cConnectionMediators::Disconnect(pFilter, oNames.first, pFilter,
                                                        oNames.second, true)),
                  0);
    }
    // The runner behind an input pin must be there.
    EXPECT_EQ(code(cConnectionMediators::Connect(pFilter, "in", pFilter, "x", true)),
              code(ERR_NOT_FOUND));
    // From an input pin the result differs from the pairs above: the runner is looked up by name
    // first, and a failed lookup is an error for Disconnect too.
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pFilter, "in", pFilter, "x", true)),
              code(ERR_NOT_FOUND));
}

// The registry accepts a streaming service and a proxy by their kinds. Whether the service can
// bind at all is found out later, inside the rule, and this test follows both outcomes.
TEST_F(ConnectionRules, StreamingServicesBindOnlyWithInterfaceBinding)
{
    const tEnd pBare = m_oEnds.BareService("bare");
    const tEnd pProxy = m_oEnds.Proxy();
    const struct
    {
        const char* strCase;
        tEnd pSource;
        tEnd pDest;
        std::size_t nRow;
    } aBare[] = {
        {"service -> proxy", pBare, pProxy, 26},
        {"proxy -> service", pProxy, pBare, 27},
    };
    for (const auto& sCase : aBare)
    {
        SCOPED_TRACE(sCase.strCase);
        // The pair is still taken by rule 26 or 27, so the refusals checked next come from that
        // rule and not from a failed search in the registry.
        ASSERT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), sCase.nRow);
        const tResult nCategory = category_refusal(sCase.pSource, "x", sCase.pDest, "x");
        EXPECT_EQ(code(nCategory), code(ERR_NOT_SUPPORTED));
        // GetCategory reports ERR_NOT_SUPPORTED with a general text, whereas Connect and
        // Disconnect below return ERR_NO_INTERFACE and name the service.
        EXPECT_EQ(first_message(nCategory), "Streaming service does not support Interface Binding");
        // Connect goes first and Disconnect second. Disconnect does not pass quietly even though
        // nothing was connected.
        for (const bool bConnect : {true, false})
        {
            const tResult nResult =
                bConnect
                    ? cConnectionMediators::Connect(sCase.pSource, "x", sCase.pDest, "x", true)
                    : cConnectionMediators::Disconnect(sCase.pSource, "x", sCase.pDest, "x", true);
            EXPECT_EQ(code(nResult), code(ERR_NO_INTERFACE));
            // The adjacent literals join into one text, which starts with the name given to the
            // service above. Only the reported function differs between the two operations.
            expect_annotated(nResult,
                             "bare dosn't provide the interface IInterfaceBinding which is "
                             "necessary for interface "
                             "binding",
                             g_strUnit, bConnect ? "ConnectImpl" : "DisconnectImpl");
        }
    }

    // With interface binding: the source's server binds to the proxy, and
    // the proxy's server object reaches the sink's client.
    const tEnd pSource = m_oEnds.Source();
    const tEnd pSink = m_oEnds.Sink();
    // The source's side is connected first, so the proxy already has a server object to pass on
    // when the sink's client is connected.
    ASSERT_EQ(code(cConnectionMediators::Connect(pSource, "srv", pProxy, "", true)), 0);
    ASSERT_EQ(code(cConnectionMediators::Connect(pProxy, "", pSink, "cli", true)), 0);
    object_ptr<IObject> pOffered;
    object_ptr<IObject> pServed;
    ASSERT_EQ(code(connector<IBindingServer>(pSource, "srv")->GetServerObject(pOffered)), 0);
    ASSERT_EQ(code(connector<IBindingClient>(pSink, "cli")->GetServerObject(pServed)), 0);
    // Source and sink are different objects; the equal addresses show that the server object
    // itself went through the proxy.
    EXPECT_EQ(pServed.Get(), pOffered.Get());
    // Taken down in reverse order, the client before the server that feeds it.
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pProxy, "", pSink, "cli", true)), 0);
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pSource, "srv", pProxy, "", true)), 0);
    object_ptr<IObject> pGone;
    // Once its server is gone the proxy has to answer ERR_INVALID_STATE and must not go on handing
    // out the old object.
    EXPECT_EQ(code(as<IBindingProxy>(pProxy)->GetServerObject(pGone)), code(ERR_INVALID_STATE));
}
