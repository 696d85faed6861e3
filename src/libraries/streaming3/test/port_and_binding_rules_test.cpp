// The rules of binding objects, proxies and graph ports through the
// registry: whose failures count when connecting and disconnecting, what
// the inner sides of the ports receive, and streaming ports seen as the
// streams and proxies they are.
#include "../src/private/graph_connections/connection_mediators.h"
#include "../src/private/graph_connections/graph_connections.h"

#include "support/connection_checks.h"
#include "support/connection_ends.h"
#include "support/connection_mediators_inspection.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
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

typedef cConnectionEnds::tEnd tEnd;

// Handed to expect_annotated as the expected unit of a refusal. It names a directory and no single
// source file, so the same constant serves the checks for ConnectImpl, DisconnectImpl and Connect.
constexpr const char* g_strUnit = "src/libraries/streaming3/src/private/graph_connections";

// Looks at an end as interface T through dava_cast. The result is a raw pointer that holds no
// reference, so the end has to outlive it. Callers dereference it without a null check, so T must
// be an interface that the object really exposes.
template <typename T>
T* as(const tEnd& pObject)
{
    return dava_cast<T*>(pObject.Get());
}

/// A streaming interface port that is no binding proxy.
template <typename PORT_INTERFACE>
class viewless_proxy_port : public named_graph_object<PORT_INTERFACE>
{
public:
    // The name set here is the one the refusal text quotes, for example "The port vin does not
    // expose ...".
    explicit viewless_proxy_port(const char* strName) { this->SetName(strName); }
    tResult GetPortID(vexo::base::ant::IString&& strPortID) override { return strPortID.Set("p"); }
};

// One line of the failure table: a pair of ends, a way to make one of them refuse, and the codes
// expected afterwards. The table fills it by aggregate initialisation, so the order of the members
// is part of its use.
struct tFailureCase
{
    // The mediator row that the pair has to select. It is checked before connecting, so that a
    // case cannot pass by way of another row's mediator.
    std::size_t nRow;
    tEnd pSource;
    tEnd pDest;
    // Runs in the loop just before connecting, not while the table is built. What it sets stays in
    // force for later cases that use the same object.
    std::function<void()> fnRefuse;
    // Expected result codes of Connect and of the Disconnect that follows it; 0 stands for
    // success.
    tInt32 nConnect;
    tInt32 nDisconnect;
};

class PortAndBindingRules : public ::testing::Test
{
protected:
    // Has to be declared before m_oEnds: members are initialised in the order of their
    // declaration, and m_oEnds takes the journal in its initialiser.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    cConnectionEnds m_oEnds{m_pJournal};
};

} // namespace

// Runs each case through Connect and then Disconnect, although Connect is expected to fail. A
// refused inner unbind or inner disconnect leaves Disconnect at 0, while a refused unregistering
// at the runner port comes through as ERR_FAILED.
TEST_F(PortAndBindingRules,
       FailuresOfConnectingCountThoseOfDisconnectingOnlyWhereTheyMustBeTakenBack)
{
    const cConnectionEnds& o = m_oEnds;
    // The objects are kept under their concrete types as well as in ends, since RefuseBind and
    // Refuse are called on those types while the mediators receive the ends. Both pointers share
    // one object, so a refusal set through the first is met through the second.
    auto pClientObject =
        make_object_ptr<cRecordingBindingClient>("cli", g_strTestInterface, m_pJournal);
    auto pServerObject =
        make_object_ptr<cRecordingBindingServer>("srv", g_strTestInterface, m_pJournal);
    auto pClientPortObject = make_object_ptr<cRecordingClientPort>("cp", m_pJournal);
    auto pRunnerPortObject = make_object_ptr<cRecordingRunnerPort>("rp", m_pJournal);
    auto pDataOutObject = make_object_ptr<cRecordingDataOutPort>("dop", m_pJournal);
    auto pDataInObject = make_object_ptr<cRecordingDataInPort>("dip", m_pJournal);
    auto pServerPortObject = make_object_ptr<cRecordingServerPort>("sp", m_pJournal);
    const tEnd pClient{pClientObject};
    const tEnd pServer{pServerObject};
    // The port goes into its end through one named interface, which settles from which of its
    // bases the conversion starts. The journal and the refusals still belong to the same port
    // object.
    const tEnd pClientPort{object_ptr<IBindingClient>(pClientPortObject)};
    const tEnd pRunnerPort{object_ptr<IRunner>(pRunnerPortObject)};
    const tEnd pDataOut{object_ptr<IOutPin>(pDataOutObject)};
    const tEnd pDataIn{object_ptr<IInPin>(pDataInObject)};
    const tEnd pServerPort{object_ptr<IBindingServer>(pServerPortObject)};
    const tEnd pBoundProxy = o.Proxy("bound");
    const tEnd pOtherBound = o.Proxy("other");
    // The inner lambda captures by copy because it runs in the loop, long after the parameters of
    // fnPort are gone. The operation name is copied as a bare pointer, which holds because the
    // callers pass string literals. The cases written with [&] refer to locals of the test, which
    // live until its end.
    auto fnPort = [](auto pPort, const char* strOperation, const tResult& nResult)
    { return [=] { pPort->Refuse(strOperation, nResult); }; };
    // Two proxies that carry servers of their own cannot be routed.
    const tEnd pServerA = o.Server("a");
    const tEnd pServerB = o.Server("b");
    // Binds directly at the server rather than through the mediators, so that both proxies already
    // carry a server before the last case of the table, row 33, tries to route one to the other.
    ASSERT_EQ(
        code(as<IBindingServer>(pServerA)->Bind(dava_object_ptr_cast<IBindingProxy>(pBoundProxy))),
        0);
    ASSERT_EQ(
        code(as<IBindingServer>(pServerB)->Bind(dava_object_ptr_cast<IBindingProxy>(pOtherBound))),
        0);

    // The order of the cases matters, because refusals add up on a shared port. In the second case
    // of row 6 just InnerUnbind is newly refused, yet Connect still has to give ERR_INVALID_TYPE:
    // the InnerBind refusal of the case before is still set. Row 7 works the same way: its second
    // case expects ERR_OUT_OF_RANGE from the older refusal and ERR_FAILED from the new one.
    // Swapping the two cases of a pair would break the expected codes.
    const std::vector<tFailureCase> vecCases = {
        {4, o.Proxy(), pClient, [&] { pClientObject->RefuseBind(tResult(ERR_INVALID_TYPE)); },
         code(ERR_INVALID_TYPE), 0},
        {5, pServer, o.Proxy(), [&] { pServerObject->RefuseBind(tResult(ERR_DEVICE_IN_USE)); },
         code(ERR_DEVICE_IN_USE), 0},
        {6, pClientPort, o.Client(),
         fnPort(pClientPortObject, "InnerBind", tResult(ERR_INVALID_TYPE)), code(ERR_INVALID_TYPE),
         0},
        {6, pClientPort, o.Client(), fnPort(pClientPortObject, "InnerUnbind", tResult(ERR_FAILED)),
         code(ERR_INVALID_TYPE), 0},
        {7, pRunnerPort, o.Runner(),
         fnPort(pRunnerPortObject, "InnerRegisterSubItem", tResult(ERR_OUT_OF_RANGE)),
         code(ERR_OUT_OF_RANGE), 0},
        {7, pRunnerPort, o.Runner(),
         fnPort(pRunnerPortObject, "InnerUnregisterSubItem", tResult(ERR_FAILED)),
         code(ERR_OUT_OF_RANGE), code(ERR_FAILED)},
        {13, o.Stream(), pDataOut,
         fnPort(pDataOutObject, "InnerConnect", tResult(ERR_DEVICE_IN_USE)),
         code(ERR_DEVICE_IN_USE), 0},
        {13, o.Stream(), pDataOut, fnPort(pDataOutObject, "InnerDisconnect", tResult(ERR_FAILED)),
         code(ERR_DEVICE_IN_USE), 0},
        {14, pDataIn, o.Stream(), fnPort(pDataInObject, "InnerConnect", tResult(ERR_DEVICE_IN_USE)),
         code(ERR_DEVICE_IN_USE), 0},
        {14, pDataIn, o.Stream(), fnPort(pDataInObject, "InnerDisconnect", tResult(ERR_FAILED)),
         code(ERR_DEVICE_IN_USE), 0},
        {17, o.Proxy(), pServerPort,
         fnPort(pServerPortObject, "InnerBind", tResult(ERR_INVALID_TYPE)), code(ERR_INVALID_TYPE),
         0},
        {17, o.Proxy(), pServerPort, fnPort(pServerPortObject, "InnerUnbind", tResult(ERR_FAILED)),
         code(ERR_INVALID_TYPE), 0},
        // The proxy refuses a second server; detaching what was never
        // attached fails and is not reported.
        {33, pBoundProxy, pOtherBound, [] {}, code(ERR_DEVICE_IN_USE), 0},
    };
    for (const tFailureCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.nRow);
        // An assertion, not an expectation: with the wrong row the codes below would be judged
        // against the wrong rule, so the test stops here.
        ASSERT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), sCase.nRow);
        sCase.fnRefuse();
        const tResult nConnect =
            cConnectionMediators::Connect(sCase.pSource, "", sCase.pDest, "", true);
        EXPECT_EQ(code(nConnect), sCase.nConnect);
        // Guards the text checks, which make sense for an error alone. The result carries two
        // levels: its function is the outer Connect, while ConnectImpl, where the failure arose,
        // is found inside the description.
        if (nConnect.IsFailed())
        {
            EXPECT_STREQ(nConnect.GetFunction(), "Connect");
            EXPECT_NE(std::string(nConnect.GetDescription()).find("[Func: ConnectImpl]"),
                      std::string::npos);
        }
        // Called with the same ends and flag even though nothing was joined. In the first case of
        // row 7 the registering was refused and the unregistering was not, so 0 is expected; once
        // unregistering is refused too, its code is reported.
        EXPECT_EQ(code(cConnectionMediators::Disconnect(sCase.pSource, "", sCase.pDest, "", true)),
                  sCase.nDisconnect);
    }
    // Takes back the two direct binds from before the table; the mediators had no part in them.
    as<IBindingServer>(pServerA)->Unbind();
    as<IBindingServer>(pServerB)->Unbind();
}

// Checks both directions: a stream into a data out-port, and a data in-port into a stream. The
// port must hold the very stream it was joined with, and the runner flag may change nothing but
// the sub items.
TEST_F(PortAndBindingRules, InnerSidesOfTheDataPortsJoinTheirStreams)
{
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        const tEnd pStream = m_oEnds.Stream("s");
        const tEnd pOut = m_oEnds.DataOutPort("dop");
        const tEnd pIn = m_oEnds.DataInPort("dip");
        const tEnd pInner = m_oEnds.Stream("inner");
        ASSERT_EQ(code(cConnectionMediators::Connect(pStream, "", pOut, "", bConnectRunner)), 0);
        ASSERT_EQ(code(cConnectionMediators::Connect(pIn, "", pInner, "", bConnectRunner)), 0);
        // Two casts are needed: dava_cast finds the port interface, and static_cast goes down to
        // the recording class, which has InnerStream. The second is unchecked and relies on
        // m_oEnds creating exactly this class.
        EXPECT_EQ(static_cast<cRecordingDataOutPort*>(as<IFilterGraphDataOutPort>(pOut))
                      ->InnerStream()
                      .Get(),
                  as<ISampleStream>(pStream));
        EXPECT_EQ(static_cast<cRecordingDataInPort*>(as<IFilterGraphDataInPort>(pIn))
                      ->InnerStream()
                      .Get(),
                  as<ISampleStream>(pInner));
        // With the runner flag the port runs behind the stream, the inner
        // stream behind the port.
        EXPECT_EQ(sub_item_names(*as<ITriggerPipeSource>(pStream)),
                  bConnectRunner ? std::vector<std::string>{"dop"} : std::vector<std::string>{});
        EXPECT_EQ(sub_item_names(*as<ITriggerPipeSource>(pIn)),
                  bConnectRunner ? std::vector<std::string>{"inner"} : std::vector<std::string>{});
        // Disconnecting uses the flag of the connecting, so that sub items registered in the pass
        // with true are removed again and both lists end up empty.
        ASSERT_EQ(code(cConnectionMediators::Disconnect(pStream, "", pOut, "", bConnectRunner)), 0);
        ASSERT_EQ(code(cConnectionMediators::Disconnect(pIn, "", pInner, "", bConnectRunner)), 0);
        EXPECT_TRUE(sub_item_names(*as<ITriggerPipeSource>(pStream)).empty());
        EXPECT_TRUE(sub_item_names(*as<ITriggerPipeSource>(pIn)).empty());
        // The whole journal is compared, so an additional call would fail as well. The expected
        // list does not depend on the flag, and Take empties the journal, so the second pass
        // starts afresh.
        EXPECT_EQ(m_pJournal->Take(),
                  (std::vector<std::string>{"dop.InnerConnect(s)", "dip.InnerConnect(inner)",
                                            "dop.InnerDisconnect", "dip.InnerDisconnect"}));
    }
}

// Builds the chain sip, s, sop. Here the ports are themselves the streams that get connected, so
// there is no inner side to look at; the evidence is the sub items and the results of Disconnect.
TEST_F(PortAndBindingRules, StreamPortsConnectAsTheStreamsTheyAre)
{
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        const tEnd pInPort = m_oEnds.StreamInPort("sip");
        const tEnd pOutPort = m_oEnds.StreamOutPort("sop");
        const tEnd pStream = m_oEnds.Stream("s");
        ASSERT_EQ(code(cConnectionMediators::Connect(pInPort, "", pStream, "", bConnectRunner)), 0);
        ASSERT_EQ(code(cConnectionMediators::Connect(pStream, "", pOutPort, "", bConnectRunner)),
                  0);
        // With the flag each source runs its successor: s hangs behind sip, and sop behind s.
        // Without it both lists stay empty although the streams are connected.
        EXPECT_EQ(sub_item_names(*as<ITriggerPipeSource>(pInPort)),
                  bConnectRunner ? std::vector<std::string>{"s"} : std::vector<std::string>{});
        EXPECT_EQ(sub_item_names(*as<ITriggerPipeSource>(pStream)),
                  bConnectRunner ? std::vector<std::string>{"sop"} : std::vector<std::string>{});
        // The routings were attached: taking them down works once, and a
        // second time finds nothing.
        EXPECT_EQ(code(cConnectionMediators::Disconnect(pInPort, "", pStream, "", bConnectRunner)),
                  0);
        EXPECT_EQ(code(cConnectionMediators::Disconnect(pStream, "", pOutPort, "", bConnectRunner)),
                  0);
        // Repeats the first Disconnect with the same arguments. ERR_NOT_FOUND shows that the
        // earlier 0 came from a routing that was really there and is now gone.
        EXPECT_EQ(code(cConnectionMediators::Disconnect(pInPort, "", pStream, "", bConnectRunner)),
                  code(ERR_NOT_FOUND));
        EXPECT_TRUE(sub_item_names(*as<ITriggerPipeSource>(pInPort)).empty());
        EXPECT_TRUE(sub_item_names(*as<ITriggerPipeSource>(pStream)).empty());
    }
}

// Builds the chain server, pip, p, pop and follows the server object from one end to the other.
TEST_F(PortAndBindingRules, ProxyPortsRouteTheServerObjectAsTheProxiesTheyAre)
{
    const tEnd pServer = m_oEnds.Server();
    const tEnd pInPort = m_oEnds.ProxyInPort("pip");
    const tEnd pProxy = m_oEnds.Proxy("p");
    const tEnd pOutPort = m_oEnds.ProxyOutPort("pop");
    ASSERT_EQ(code(cConnectionMediators::Connect(pServer, "", pInPort, "", true)), 0);
    ASSERT_EQ(code(cConnectionMediators::Connect(pInPort, "", pProxy, "", true)), 0);
    ASSERT_EQ(code(cConnectionMediators::Connect(pProxy, "", pOutPort, "", true)), 0);
    object_ptr<IObject> pOffered;
    object_ptr<IObject> pArrived;
    ASSERT_EQ(code(as<IBindingServer>(pServer)->GetServerObject(pOffered)), 0);
    ASSERT_EQ(code(as<IBindingProxy>(pOutPort)->GetServerObject(pArrived)), 0);
    // Compares addresses: the far port must hand out the same object the server offers, not a
    // similar one.
    EXPECT_EQ(pArrived.Get(), pOffered.Get());

    // Taken down from the far end while the server stays bound to pip. The proxies p and pop have
    // then lost their supply and must answer ERR_INVALID_STATE, which shows that they do not keep
    // the server object they passed on.
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pProxy, "", pOutPort, "", true)), 0);
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pInPort, "", pProxy, "", true)), 0);
    EXPECT_EQ(code(as<IBindingProxy>(pOutPort)->GetServerObject(pArrived)),
              code(ERR_INVALID_STATE));
    EXPECT_EQ(code(as<IBindingProxy>(pProxy)->GetServerObject(pArrived)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(cConnectionMediators::Disconnect(pServer, "", pInPort, "", true)), 0);
}

// These ports implement a proxy port interface without IBindingProxy. Their row is still selected,
// so the refusal has to come from the mediator when it asks the port for its proxy view.
TEST_F(PortAndBindingRules, AProxyPortThatIsNoProxyIsRefused)
{
    const tEnd pProxy = m_oEnds.Proxy("p");
    const tEnd pInPort{make_object_ptr<viewless_proxy_port<IBindingProxyInPort>>("vin")};
    const tEnd pOutPort{make_object_ptr<viewless_proxy_port<IBindingProxyOutPort>>("vout")};
    const struct
    {
        const char* strCase;
        tEnd pSource;
        tEnd pDest;
        std::size_t nRow;
        // The name given to the port at its creation, from which the expected refusal text is put
        // together.
        const char* strPort;
    } aCases[] = {
        {"in-port as source", pInPort, pProxy, 30, "vin"},
        {"out-port as destination", pProxy, pOutPort, 31, "vout"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ASSERT_EQ(cConnectionMediatorsInspection::Row(sCase.pSource, sCase.pDest), sCase.nRow);
        const std::string strRefusal =
            "The port " + std::string(sCase.strPort) +
            " does not expose the interface 'bindingproxy.ant.streaming.vexo.iid'";
        const tResult nConnect =
            cConnectionMediators::Connect(sCase.pSource, "", sCase.pDest, "", true);
        EXPECT_EQ(code(nConnect), code(ERR_NO_INTERFACE));
        expect_annotated(nConnect, strRefusal, g_strUnit, "ConnectImpl");
        // Nothing was connected, yet the expected code is ERR_NO_INTERFACE and not ERR_NOT_FOUND:
        // the missing interface is noticed before a routing is looked for. The text is the same as
        // for Connect, just the function differs.
        const tResult nDisconnect =
            cConnectionMediators::Disconnect(sCase.pSource, "", sCase.pDest, "", true);
        EXPECT_EQ(code(nDisconnect), code(ERR_NO_INTERFACE));
        expect_annotated(nDisconnect, strRefusal, g_strUnit, "DisconnectImpl");
    }
}

// Calls the connect and disconnect functions directly instead of going through the mediators. They
// report failures by throwing, and thrown_by turns that into a result, with code 0 where nothing
// was thrown.
TEST_F(PortAndBindingRules, ConnectAndDisconnectOfTheRunnerPortAndTheClientPort)
{
    namespace connections = vexo::streaming::private_implementations;
    auto pRunnerPort = make_object_ptr<cRecordingRunnerPort>("rp", m_pJournal);
    const object_ptr<IFilterGraphRunnerPort> pPort(pRunnerPort);
    const object_ptr<IRunner> pRunner = dava_object_ptr_cast<IRunner>(m_oEnds.Runner("run"));

    // Without the runner flag: refused, and the port is not asked.
    const tResult nRefused =
        thrown_by([&] { connections::connect(pPort, "", pRunner, "run", false); });
    EXPECT_EQ(code(nRefused), code(ERR_NOT_SUPPORTED));
    expect_annotated(
        nRefused, "Connections between rp and run always adds the destination to the trigger pipe.",
        g_strUnit, "Connect");
    EXPECT_STREQ(nRefused.GetFunction(), "connect");
    EXPECT_TRUE(m_pJournal->Take().empty());
    EXPECT_EQ(code(thrown_by([&] { connections::connect(pPort, "", pRunner, "run", true); })), 0);
    EXPECT_EQ(sub_item_names(*pPort.Get()), std::vector<std::string>{"run"});
    // Taken down without the flag as well.
    EXPECT_EQ(code(thrown_by([&] { connections::disconnect(pPort, "", pRunner, "run", false); })),
              0);
    EXPECT_TRUE(sub_item_names(*pPort.Get()).empty());
    // The runner has already been removed at this point. The port is asked to unregister it all
    // the same, so the refusal reaches the caller as ERR_FAILED.
    pRunnerPort->Refuse("InnerUnregisterSubItem", tResult(ERR_FAILED));
    const tResult nUnregister =
        thrown_by([&] { connections::disconnect(pPort, "", pRunner, "run", true); });
    EXPECT_EQ(code(nUnregister), code(ERR_FAILED));
    EXPECT_STREQ(nUnregister.GetFunction(), "disconnect");
    // The refused unregistering is recorded too, hence two such entries after one registering. The
    // very first connect left no trace, as the empty journal above showed.
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"rp.InnerRegisterSubItem(run)",
                                                            "rp.InnerUnregisterSubItem(run)",
                                                            "rp.InnerUnregisterSubItem(run)"}));

    // The client port binds its inner client whatever the flag and is no
    // trigger-pipe source.
    auto pClientPort = make_object_ptr<cRecordingClientPort>("cp", m_pJournal);
    const object_ptr<IFilterGraphInterfaceClientPort> pInterfacePort(pClientPort);
    const object_ptr<IBindingClient> pClient =
        dava_object_ptr_cast<IBindingClient>(m_oEnds.Client("cli"));
    for (const bool bConnectRunner : {false, true})
    {
        SCOPED_TRACE(bConnectRunner);
        EXPECT_EQ(
            code(thrown_by(
                [&] { connections::connect(pInterfacePort, "", pClient, "cli", bConnectRunner); })),
            0);
        EXPECT_EQ(pClientPort->InnerClient().Get(), pClient.Get());
        EXPECT_EQ(
            code(thrown_by(
                [&]
                { connections::disconnect(pInterfacePort, "", pClient, "cli", bConnectRunner); })),
            0);
        // Checked in each pass, so the second one starts with a port that holds no client, and its
        // InnerBind is really what puts the client there.
        EXPECT_FALSE(pClientPort->InnerClient());
    }
    pClientPort->Refuse("InnerBind", tResult(ERR_INVALID_TYPE));
    const tResult nBind =
        thrown_by([&] { connections::connect(pInterfacePort, "", pClient, "cli", true); });
    EXPECT_EQ(code(nBind), code(ERR_INVALID_TYPE));
    EXPECT_STREQ(nBind.GetFunction(), "connect");
    // Two passes of bind and unbind, then the refused bind. No InnerUnbind follows the refusal:
    // connect does not try to undo a bind that failed.
    EXPECT_EQ(m_pJournal->Take(),
              (std::vector<std::string>{"cp.InnerBind(cli)", "cp.InnerUnbind", "cp.InnerBind(cli)",
                                        "cp.InnerUnbind", "cp.InnerBind(cli)"}));
}
