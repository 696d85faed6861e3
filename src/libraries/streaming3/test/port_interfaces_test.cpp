// The port interfaces of filter graphs and of the streaming graph:
// identifiers, bases and slot orders; and the port stand-ins, which answer
// the interface lists of the port classes and record and refuse calls.
#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/filtergraph_port_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>

#include "support/call_journal.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/interface_answers.h"
#include "support/manual_active_runner.h"
#include "support/recording_ports.h"
#include "support/result_code.h"
#include "support/sample_streaming_services.h"
#include "support/dynamic_filter.h"
#include <vexo_dava/testing/slot_of.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::testing::slot_of;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// These checks run while compiling, so a changed base stops the build before a test starts.
// std::is_base_of also holds for indirect and ambiguous bases; it tells that a base is there, not
// where it lies in the object. The layout is checked by the tests on slots and on the primary
// base.
static_assert(std::is_base_of<IObject, IFilterGraphPort>::value, "a port is an object");
static_assert(std::is_base_of<IFilterGraphPort, IFilterGraphDataPort>::value, "data port");
static_assert(std::is_base_of<IFilterGraphPort, IFilterGraphInterfacePort>::value,
              "interface port");
// The concrete ports join two lines of bases: the port side, which adds the inner calls, and the
// streaming side, here the pin, which a graph uses from outside. Both halves are required, since
// the mediators look at a port from either side.
static_assert(std::is_base_of<IFilterGraphDataPort, IFilterGraphDataInPort>::value &&
                  std::is_base_of<IInPin, IFilterGraphDataInPort>::value,
              "data in-port: a data port and an input pin");
static_assert(std::is_base_of<IFilterGraphDataPort, IFilterGraphDataOutPort>::value &&
                  std::is_base_of<IOutPin, IFilterGraphDataOutPort>::value,
              "data out-port: a data port and an output pin");
static_assert(std::is_base_of<IFilterGraphPort, IFilterGraphRunnerPort>::value &&
                  std::is_base_of<IRunner, IFilterGraphRunnerPort>::value,
              "runner port: a port and a runner");
static_assert(std::is_base_of<IFilterGraphInterfacePort, IFilterGraphInterfaceClientPort>::value &&
                  std::is_base_of<IBindingClient, IFilterGraphInterfaceClientPort>::value,
              "client port: an interface port and a binding client");
static_assert(std::is_base_of<IFilterGraphInterfacePort, IFilterGraphInterfaceServerPort>::value &&
                  std::is_base_of<IBindingServer, IFilterGraphInterfaceServerPort>::value,
              "server port: an interface port and a binding server");
// The negative half matters as much as the positive one. Because the interface itself is no proxy,
// an implementation has to bring IBindingProxy as a further base, and code that holds just the
// port interface has to ask the object for it.
static_assert(std::is_base_of<IStreamingInPort, IBindingProxyInPort>::value &&
                  !std::is_base_of<IBindingProxy, IBindingProxyInPort>::value,
              "proxy in-port: a streaming in-port, no proxy");
static_assert(std::is_base_of<IStreamingOutPort, IBindingProxyOutPort>::value &&
                  !std::is_base_of<IBindingProxy, IBindingProxyOutPort>::value,
              "proxy out-port: a streaming out-port, no proxy");
// Pin and binding object come in at the concrete ports and not at the shared bases. Were IPin a
// base of IFilterGraphDataPort, its methods would take up slots ahead of InnerConnect, and the
// slot numbers expected below would no longer fit.
static_assert(!std::is_base_of<IPin, IFilterGraphDataPort>::value &&
                  !std::is_base_of<IBindingObject, IFilterGraphInterfacePort>::value,
              "the port bases are no pins or binding objects");

// Identifiers that several of the expected interface lists share. They are written out as text and
// not taken from get_iid, so that a changed identifier in a header shows up as a difference.
const std::string g_strNamed = "namedgraphobject.ant.streaming.vexo.iid";
const std::string g_strPort = "filtergraphport.ant.streaming.vexo.iid";
const std::string g_strItem = "trigger_pipe_item.ant.streaming.vexo.iid";
const std::string g_strSource = "trigger_pipe_source.ant.streaming.vexo.iid";
// Two runnable identifiers that differ in one part of the name. The data ports and the runner port
// have to answer both.
const std::string g_strRunnable = "runnable.ant.base.vexo.iid";
const std::string g_strRunnableNs = "runnable.flash.base.vexo.iid";

} // namespace

// Compares the identifier of each port interface with its literal text. Objects are asked for
// interfaces by this text, so a changed letter would make a lookup fail without any compile error.
TEST(PortInterfaces, Identifiers)
{
    // The identifiers cannot be derived from the type names. IFilterGraphInterfaceClientPort, for
    // instance, has "filtergraphclientport" without the word interface, and the two proxy ports
    // carry "catwo" where the others have "ant". That is why each is spelled out.
    const struct
    {
        const char* strInterface;
        const char* strIID;
        const char* strExpected;
    } aCases[] = {
        {"IFilterGraphPort", get_iid<IFilterGraphPort>(), "filtergraphport.ant.streaming.vexo.iid"},
        {"IFilterGraphDataPort", get_iid<IFilterGraphDataPort>(),
         "filtergraphdataport.ant.streaming.vexo.iid"},
        {"IFilterGraphInterfacePort", get_iid<IFilterGraphInterfacePort>(),
         "filtergraphinterfaceport.ant.streaming.vexo.iid"},
        {"IFilterGraphDataInPort", get_iid<IFilterGraphDataInPort>(),
         "filtergraphdatainport.ant.streaming.vexo.iid"},
        {"IFilterGraphDataOutPort", get_iid<IFilterGraphDataOutPort>(),
         "filtergraphdataoutport.ant.streaming.vexo.iid"},
        {"IFilterGraphRunnerPort", get_iid<IFilterGraphRunnerPort>(),
         "filtergraphrunnerport.ant.streaming.vexo.iid"},
        {"IFilterGraphInterfaceClientPort", get_iid<IFilterGraphInterfaceClientPort>(),
         "filtergraphclientport.ant.streaming.vexo.iid"},
        {"IFilterGraphInterfaceServerPort", get_iid<IFilterGraphInterfaceServerPort>(),
         "filtergraphserverport.ant.streaming.vexo.iid"},
        {"IBindingProxyInPort", get_iid<IBindingProxyInPort>(),
         "bindingproxy_in_port.catwo.streaming.vexo.iid"},
        {"IBindingProxyOutPort", get_iid<IBindingProxyOutPort>(),
         "bindingproxy_out_port.catwo.streaming.vexo.iid"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strInterface);
        // Compares the characters; comparing the two pointers would test where the literals are
        // stored and not what they say.
        EXPECT_STREQ(sCase.strIID, sCase.strExpected);
    }
}

// Pins the position of methods in the virtual function tables. A call through an interface uses
// the position fixed when the caller was compiled, so moving or inserting a virtual method would
// send callers built earlier to another method, without an error from compiler or linker.
TEST(PortInterfaces, SlotOrders)
{
    // Casting &...::InnerBind to this type picks the overload that takes a binding client, and
    // compiles only if a method with this signature can be found. The type for the server port
    // does the same for the overload that takes a proxy.
    typedef tResult (IFilterGraphInterfaceClientPort::*tClientBind)(
        const iobject_ptr<IBindingClient>&);
    typedef tResult (IFilterGraphInterfaceServerPort::*tServerBind)(
        const iobject_ptr<IBindingProxy>&);
    // The expected numbers follow from counting through the primary bases. IObject fills slots 0
    // to 2, so InnerConnect is 3 and InnerDisconnect 4. InnerUnbind is 3 in the interface port, so
    // InnerBind, added by the client and server ports, is 4. In the runner port the two destructor
    // slots take 3 and 4, which leaves 5 and 6 for registering and unregistering.
    const struct
    {
        const char* strOperation;
        std::ptrdiff_t nSlot;
        std::ptrdiff_t nExpected;
    } aCases[] = {
        // After IObject's GetInterface, GetInterface const and Destroy.
        {"IFilterGraphDataPort::InnerConnect", slot_of(&IFilterGraphDataPort::InnerConnect), 3},
        {"IFilterGraphDataPort::InnerDisconnect", slot_of(&IFilterGraphDataPort::InnerDisconnect),
         4},
        {"IFilterGraphInterfacePort::InnerUnbind", slot_of(&IFilterGraphInterfacePort::InnerUnbind),
         3},
        // The two destructor slots come first.
        {"IFilterGraphRunnerPort::InnerRegisterSubItem",
         slot_of(&IFilterGraphRunnerPort::InnerRegisterSubItem), 5},
        {"IFilterGraphRunnerPort::InnerUnregisterSubItem",
         slot_of(&IFilterGraphRunnerPort::InnerUnregisterSubItem), 6},
        {"IFilterGraphInterfaceClientPort::InnerBind",
         slot_of(static_cast<tClientBind>(&IFilterGraphInterfaceClientPort::InnerBind)), 4},
        {"IFilterGraphInterfaceServerPort::InnerBind",
         slot_of(static_cast<tServerBind>(&IFilterGraphInterfaceServerPort::InnerBind)), 4},
        {"IBindingProxyInPort::GetPortID", slot_of(&IBindingProxyInPort::GetPortID), 3},
        {"IBindingProxyOutPort::GetPortID", slot_of(&IBindingProxyOutPort::GetPortID), 3},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strOperation);
        EXPECT_EQ(sCase.nSlot, sCase.nExpected);
    }
}

// Checks that the port base lies at the start of each concrete port interface, ahead of the pin,
// runner or binding base. The slot numbers above count from that base, so swapping the order of
// the bases would shift them.
TEST(PortInterfaces, ThePrimaryBaseIsThePortBase)
{
    // The null journal is enough here, because just addresses are compared and no recorded call is
    // made.
    auto pIn = make_object_ptr<cRecordingDataInPort>("in", nullptr);
    IFilterGraphDataInPort* pDataIn = pIn.Get();
    // Both sides are turned into void pointers on purpose. Compared as typed pointers, the derived
    // one would first be converted to the base, and the two would be equal wherever the base lies.
    // As void pointers they are equal only if the base has offset zero.
    EXPECT_EQ(static_cast<void*>(pDataIn),
              static_cast<void*>(static_cast<IFilterGraphDataPort*>(pDataIn)));
    auto pRunner = make_object_ptr<cRecordingRunnerPort>("run", nullptr);
    IFilterGraphRunnerPort* pRunnerPort = pRunner.Get();
    EXPECT_EQ(static_cast<void*>(pRunnerPort),
              static_cast<void*>(static_cast<IFilterGraphPort*>(pRunnerPort)));
    // For the client port the primary base is the interface port and not IFilterGraphPort
    // directly, since InnerUnbind, which sits in slot 3, is declared there.
    auto pClient = make_object_ptr<cRecordingClientPort>("cli", nullptr);
    IFilterGraphInterfaceClientPort* pClientPort = pClient.Get();
    EXPECT_EQ(static_cast<void*>(pClientPort),
              static_cast<void*>(static_cast<IFilterGraphInterfacePort*>(pClientPort)));
}

TEST(PortStandIns, AnswerTheInterfaceListsOfThePortClasses)
{
    cFakeRuntime oRuntime;
    ASSERT_EQ(
        code(oRuntime.AddObject(make_fake_reference_clock(), "reference_clock.service.vexo.cid")),
        0);
    const std::string strPin = "pin.ant.streaming.vexo.iid";
    const std::string strBindingObject = "bindingobject.ant.streaming.vexo.iid";
    const std::string strInterfacePort = "filtergraphinterfaceport.ant.streaming.vexo.iid";
    const std::string strProxy = "bindingproxy.ant.streaming.vexo.iid";
    const std::string strService = "streaming_service.ant.streaming.vexo.iid";
    const std::string strData = "data_binding.ant.streaming.vexo.iid";
    const std::string strDynamicData = "dynamic_data_binding.ant.streaming.vexo.iid";
    const std::string strInterfaceBinding = "interface_binding.ant.streaming.vexo.iid";
    // The lists show what sets the kinds apart. Data ports and the runner port answer the trigger
    // pipe source and item; the client and server ports answer neither and have the binding object
    // instead. The bare streaming service lacks the data and interface bindings that the sample
    // source and sink have.
    const struct
    {
        const char* strClass;
        object_ptr<IObject> pObject;
        // A set, so neither the order of the entries nor a repeated one plays a part.
        std::set<std::string> setExpected;
    } aCases[] = {
        {"data in-port",
         object_ptr<IObject>(
             object_ptr<IFilterGraphPort>(make_object_ptr<cRecordingDataInPort>("p", nullptr))),
         {g_strObject, g_strRunnable, g_strSource, g_strItem, g_strNamed, strPin,
          "inpin.ant.streaming.vexo.iid", g_strPort, "filtergraphdataport.ant.streaming.vexo.iid",
          "filtergraphdatainport.ant.streaming.vexo.iid", g_strRunnableNs}},
        {"data out-port",
         object_ptr<IObject>(
             object_ptr<IFilterGraphPort>(make_object_ptr<cRecordingDataOutPort>("p", nullptr))),
         {g_strObject, g_strRunnable, g_strSource, g_strItem, g_strNamed, strPin,
          "outpin.ant.streaming.vexo", g_strPort, "filtergraphdataport.ant.streaming.vexo.iid",
          "filtergraphdataoutport.ant.streaming.vexo.iid", g_strRunnableNs}},
        {"runner port",
         object_ptr<IObject>(
             object_ptr<IFilterGraphPort>(make_object_ptr<cRecordingRunnerPort>("p", nullptr))),
         {g_strObject, g_strRunnable, g_strSource, g_strItem, g_strNamed,
          "runner.ant.streaming.vexo.iid", g_strPort,
          "filtergraphrunnerport.ant.streaming.vexo.iid", g_strRunnableNs}},
        {"client port",
         object_ptr<IObject>(
             object_ptr<IFilterGraphPort>(make_object_ptr<cRecordingClientPort>("p", nullptr))),
         {g_strObject, strBindingObject, "bindingclient.ant.streaming.vexo.iid", g_strPort,
          strInterfacePort, g_strNamed, "filtergraphclientport.ant.streaming.vexo.iid"}},
        {"server port",
         object_ptr<IObject>(
             object_ptr<IFilterGraphPort>(make_object_ptr<cRecordingServerPort>("p", nullptr))),
         {g_strObject, strBindingObject, "bindingserver.ant.streaming.vexo.iid", g_strPort,
          strInterfacePort, g_strNamed, "filtergraphserverport.ant.streaming.vexo.iid"}},
        {"binding-proxy in-port",
         object_ptr<IObject>(
             object_ptr<IBindingProxy>(make_object_ptr<cStandInBindingProxyInPort>("p", "id"))),
         {g_strObject, "bindingproxy_in_port.catwo.streaming.vexo.iid", g_strNamed, strProxy}},
        {"binding-proxy out-port",
         object_ptr<IObject>(
             object_ptr<IBindingProxy>(make_object_ptr<cStandInBindingProxyOutPort>("p", "id"))),
         {g_strObject, "bindingproxy_out_port.catwo.streaming.vexo.iid", g_strNamed, strProxy}},
        {"sample streaming source",
         object_ptr<IObject>(
             object_ptr<IStreamingService>(make_object_ptr<cSampleStreamingSource>("s", nullptr))),
         {g_strObject, strService, "streaming_source.ant.streaming.vexo.iid", strDynamicData,
          strInterfaceBinding, strData, g_strNamed,
          "sample_streaming_source.ant.streaming.vexo.iid"}},
        {"sample streaming sink",
         object_ptr<IObject>(
             object_ptr<IStreamingService>(make_object_ptr<cSampleStreamingSink>("s", nullptr))),
         {g_strObject, strService, "streaming_sink.ant.streaming.vexo.iid", strDynamicData,
          strInterfaceBinding, strData, g_strNamed,
          "sample_streaming_sink.ant.streaming.vexo.iid"}},
        {"bare streaming service",
         object_ptr<IObject>(
             object_ptr<IStreamingService>(make_object_ptr<cBareStreamingService>("s", nullptr))),
         {g_strObject, strService, "streaming_source.ant.streaming.vexo.iid", g_strNamed}},
        {"dynamic filter",
         object_ptr<IObject>(object_ptr<IFilter>(make_object_ptr<cDynamicFilter>("f", nullptr))),
         {g_strObject, g_strNamed, "filter.ant.streaming.vexo.iid", strData, strInterfaceBinding,
          "runtime_behaviour.ant.streaming.vexo.iid", strDynamicData,
          "dynamic_interface_binding.ant.streaming.vexo.iid"}},
        {"manual active runner",
         object_ptr<IObject>(
             object_ptr<IActiveRunner>(make_object_ptr<cManualActiveRunner>("ar", nullptr))),
         {g_strObject, "class_info.ant.dava.vexo.iid", g_strNamed, g_strSource,
          "active_runner.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strClass);
        // The object is dereferenced below, so an empty pointer has to end the test here.
        ASSERT_TRUE(sCase.pObject);
        const std::set<std::string> setAnswered = answered(*sCase.pObject.Get());
        EXPECT_EQ(setAnswered, sCase.setExpected);
        expect_only_whole_identifiers(*sCase.pObject.Get(), setAnswered);
    }
}

// Tests the test support itself: calls have to appear in the journal in the order they were made,
// and a refusal has to return the given code without hiding the call. Other tests draw conclusions
// from exactly these two properties.
TEST(PortStandIns, RecordEveryCallAndRefuseWhatTheyAreTold)
{
    // One journal shared by the four ports below, so that the order of calls across different
    // objects can be checked and not just the calls of one port.
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    const object_ptr<ISampleStream> pStream(
        make_object_ptr<vexo::streaming::flash::cSampleStream>("s"));
    const object_ptr<IRunner> pRunner(make_object_ptr<vexo::streaming::flash::cRunner>("r"));
    const object_ptr<IBindingProxy> pProxy(make_object_ptr<cDefaultBindingProxy>("p"));
    // This client gets no journal of its own. Whatever the ports do with it, the entries compared
    // below come from the ports alone.
    const object_ptr<IBindingClient> pClient(
        make_object_ptr<cRecordingBindingClient>("c", "x.iid", nullptr));

    auto pIn = make_object_ptr<cRecordingDataInPort>("in", pJournal);
    auto pRunnerPort = make_object_ptr<cRecordingRunnerPort>("rp", pJournal);
    auto pClientPort = make_object_ptr<cRecordingClientPort>("cp", pJournal);
    auto pServerPort = make_object_ptr<cRecordingServerPort>("sp", pJournal);
    // The inner and the outer side of a port are separate. InnerConnect sets what InnerStream
    // returns, while Connect makes IsConnected true, and each has its own entry in the journal.
    EXPECT_EQ(code(pIn->InnerConnect(pStream)), 0);
    EXPECT_EQ(pIn->InnerStream().Get(), pStream.Get());
    EXPECT_EQ(code(pIn->Connect(pStream)), 0);
    EXPECT_TRUE(pIn->IsConnected());
    EXPECT_EQ(code(pIn->InnerDisconnect()), 0);
    EXPECT_EQ(code(pRunnerPort->InnerRegisterSubItem(pRunner)), 0);
    EXPECT_EQ(code(pClientPort->InnerBind(pClient)), 0);
    EXPECT_EQ(code(pClientPort->Bind(pProxy)), 0);
    EXPECT_EQ(code(pServerPort->InnerBind(pProxy)), 0);
    // An entry consists of the port's name, the operation and, where there is one, the name of the
    // argument in brackets: "in.InnerConnect(s)" is port in joined with stream s. The queries
    // InnerStream and IsConnected leave no entry.
    EXPECT_EQ(pJournal->Take(),
              (std::vector<std::string>{"in.InnerConnect(s)", "in.Connect(s)", "in.InnerDisconnect",
                                        "rp.InnerRegisterSubItem(r)", "cp.InnerBind(c)",
                                        "cp.Bind(p)", "sp.InnerBind(p)"}));

    // A refusal belongs to one operation of one object and is named by the text of the method. It
    // takes effect from the next call on; the successful calls above were made before it was set.
    pIn->Refuse("InnerConnect", tResult(ERR_DEVICE_IN_USE));
    pRunnerPort->Refuse("InnerRegisterSubItem", tResult(ERR_OUT_OF_RANGE));
    pClientPort->Refuse("InnerBind", tResult(ERR_INVALID_TYPE));
    pServerPort->Refuse("InnerBind", tResult(ERR_FAILED));
    EXPECT_EQ(code(pIn->InnerConnect(pStream)), code(ERR_DEVICE_IN_USE));
    // The earlier inner stream was released by InnerDisconnect, so an empty pointer here means
    // that the refused InnerConnect stored nothing.
    EXPECT_FALSE(pIn->InnerStream());
    EXPECT_EQ(code(pRunnerPort->InnerRegisterSubItem(pRunner)), code(ERR_OUT_OF_RANGE));
    EXPECT_EQ(code(pClientPort->InnerBind(pClient)), code(ERR_INVALID_TYPE));
    EXPECT_EQ(code(pServerPort->InnerBind(pProxy)), code(ERR_FAILED));
    // Refused calls are recorded like successful ones. The list holds just the four calls made
    // since the previous Take, which emptied the journal.
    EXPECT_EQ(pJournal->Take(),
              (std::vector<std::string>{"in.InnerConnect(s)", "rp.InnerRegisterSubItem(r)",
                                        "cp.InnerBind(c)", "sp.InnerBind(p)"}));

    // The vexo_string wraps the address of this string, so GetPortID writes its answer straight
    // into it. The wrapper is a temporary, and the result is read from strPortID once the call is
    // over.
    std::string strPortID;
    auto pProxyPort = make_object_ptr<cStandInBindingProxyInPort>("pp", "video");
    EXPECT_EQ(code(pProxyPort->GetPortID(vexo::base::ant::vexo_string<std::string>(&strPortID))),
              0);
    EXPECT_EQ(strPortID, "video");
    // Ends the outer connection made by Connect further up. It succeeds although InnerConnect is
    // still refused, since the refusal covers that one operation.
    EXPECT_EQ(code(pIn->Disconnect()), 0);
}
