// The graph, connection and binding interfaces: identifiers, slot orders,
// state and category values, and what the classes made of the mixins
// answer.
#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/graph_intf.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include "support/fake_graph_connection.h"
#include "support/interface_answers.h"
#include "support/mixin_filter.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include <vexo_dava/testing/slot_of.h>
#include "support/test_graphs.h"

#include <vexo_dava/dava_cast.h>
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
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::hollow::IInternalBindingProxy;

/// What GetInterface hands out for @p Interface is the object's part of
/// that interface.
template <typename Interface, typename Object>
void expect_part(Object& oObject)
{
    // Puts the identifier into each failure message, since the same helper runs for many
    // interfaces in a row.
    SCOPED_TRACE(get_iid<Interface>());
    void* pInterface = nullptr;
    // An object can hold several IObject parts, for which a plain conversion would be ambiguous;
    // dava_cast settles on one. A failing ASSERT leaves just this helper, so the caller goes on
    // with its next interface.
    ASSERT_EQ(code(dava_cast<IObject*>(&oObject)->GetInterface(get_iid<Interface>(), pInterface)),
              0);
    // The result travels as void*, and the receiver will treat it as an Interface*. With several
    // bases the parts lie at different addresses, so the cast to Interface* has to come before the
    // one to void*; the address of the whole object would be wrong for the later bases.
    EXPECT_EQ(pInterface, static_cast<void*>(static_cast<Interface*>(&oObject)));
}

} // namespace

TEST(GraphInterfaces, IdentifiersAreTheWholeTexts)
{
    struct tCase
    {
        const char* strInterface;
        const char* strDeclared;
        const char* strExpected;
    };
    // Objects are asked for interfaces by these texts, so the expected side is spelled out as a
    // literal and not built from the interface. Note that the spelling is not uniform:
    // "graphconnection" has no underscore, "streaming_graph" has one, and IInternalBindingProxy
    // sits under hollow instead of ant.
    const tCase aCases[] = {
        {"INamedGraphObject", get_iid<INamedGraphObject>(),
         "namedgraphobject.ant.streaming.vexo.iid"},
        {"IGraph", get_iid<IGraph>(), "graph.ant.streaming.vexo.iid"},
        {"IStreamingGraph", get_iid<IStreamingGraph>(), "streaming_graph.ant.streaming.vexo.iid"},
        {"IFilter", get_iid<IFilter>(), "filter.ant.streaming.vexo.iid"},
        {"IFilterGraph", get_iid<IFilterGraph>(), "filtergraph.ant.streaming.vexo.iid"},
        {"IStreamingService", get_iid<IStreamingService>(),
         "streaming_service.ant.streaming.vexo.iid"},
        {"IStreamingSource", get_iid<IStreamingSource>(),
         "streaming_source.ant.streaming.vexo.iid"},
        {"IStreamingSink", get_iid<IStreamingSink>(), "streaming_sink.ant.streaming.vexo.iid"},
        {"IGraphConnection", get_iid<IGraphConnection>(), "graphconnection.ant.streaming.vexo.iid"},
        {"IFilterGraphConnection", get_iid<IFilterGraphConnection>(),
         "filtergraphconnection.ant.streaming.vexo.iid"},
        {"IDataBinding", get_iid<IDataBinding>(), "data_binding.ant.streaming.vexo.iid"},
        {"IDynamicDataBinding", get_iid<IDynamicDataBinding>(),
         "dynamic_data_binding.ant.streaming.vexo.iid"},
        {"IInterfaceBinding", get_iid<IInterfaceBinding>(),
         "interface_binding.ant.streaming.vexo.iid"},
        {"IDynamicInterfaceBinding", get_iid<IDynamicInterfaceBinding>(),
         "dynamic_interface_binding.ant.streaming.vexo.iid"},
        {"IBindingType", get_iid<IBindingType>(), "bindingtype.ant.streaming.vexo.iid"},
        {"IBindingObject", get_iid<IBindingObject>(), "bindingobject.ant.streaming.vexo.iid"},
        {"IBindingClient", get_iid<IBindingClient>(), "bindingclient.ant.streaming.vexo.iid"},
        {"IBindingServer", get_iid<IBindingServer>(), "bindingserver.ant.streaming.vexo.iid"},
        {"IBindingProxy", get_iid<IBindingProxy>(), "bindingproxy.ant.streaming.vexo.iid"},
        {"IInternalBindingProxy", get_iid<IInternalBindingProxy>(),
         "internal_binding_proxy.hollow.streaming.vexo.iid"},
        {"IRuntimeBehaviour", get_iid<IRuntimeBehaviour>(),
         "runtime_behaviour.ant.streaming.vexo.iid"},
        {"ISampleStreamingSource", get_iid<ISampleStreamingSource>(),
         "sample_streaming_source.ant.streaming.vexo.iid"},
        {"ISampleStreamingSink", get_iid<ISampleStreamingSink>(),
         "sample_streaming_sink.ant.streaming.vexo.iid"},
    };
    std::set<std::string> setSeen;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strInterface);
        // Compares the characters, not the pointers, so it does not matter where the texts are
        // stored.
        EXPECT_STREQ(sCase.strDeclared, sCase.strExpected);
        // The set outlives the loop, and insert reports false for a text it already holds. Two
        // interfaces sharing one identifier would thus fail at the second, even if the table
        // itself had been copied wrongly.
        EXPECT_TRUE(setSeen.insert(sCase.strDeclared).second) << "identifiers are unique";
    }
}

// The position of a method in the virtual table is part of the binary contract: a caller compiled
// against the old order would call the wrong method after a move. New methods therefore cannot go
// between existing ones without changing the numbers here.
TEST(GraphInterfaces, SlotOrders)
{
    // The address of an overloaded method has no single type. These typedefs spell out one
    // signature each, and the static_cast in the table uses them to pick the overload.
    typedef tResult (IInterfaceBinding::*tGetObjects)(
        vexo::dava::ant::iobject_enum<IBindingObject>&);
    // Differs from the one before in the const element type and the const at the end. Both are
    // part of the signature, and the two overloads take separate slots.
    typedef tResult (IInterfaceBinding::*tGetConstObjects)(
        vexo::dava::ant::iobject_enum<const IBindingObject>&) const;
    typedef tResult (IInterfaceBinding::*tFind)(const tChar*,
                                                vexo::dava::ant::iobject_ptr<IObject>&);
    typedef tResult (IInterfaceBinding::*tFindConst)(
        const tChar*, vexo::dava::ant::iobject_ptr<const IObject>&) const;
    // The two RequestPin overloads differ just in the last parameter, IInPin here and IOutPin
    // below.
    typedef tResult (IDynamicDataBinding::*tRequestIn)(
        const tChar*, const vexo::dava::ant::iobject_ptr<const IStreamType>&,
        vexo::dava::ant::iobject_ptr<IInPin>&);
    typedef tResult (IDynamicDataBinding::*tRequestOut)(
        const tChar*, const vexo::dava::ant::iobject_ptr<const IStreamType>&,
        vexo::dava::ant::iobject_ptr<IOutPin>&);
    // The same pattern for binding objects: the type of the last parameter, client or server,
    // decides between the overloads.
    typedef tResult (IDynamicInterfaceBinding::*tRequestClient)(
        const tChar*, const vexo::dava::ant::iobject_ptr<const IBindingType>&,
        vexo::dava::ant::iobject_ptr<IBindingClient>&);
    typedef tResult (IDynamicInterfaceBinding::*tRequestServer)(
        const tChar*, const vexo::dava::ant::iobject_ptr<const IBindingType>&,
        vexo::dava::ant::iobject_ptr<IBindingServer>&);

    struct tCase
    {
        const char* strOperation;
        std::ptrdiff_t nSlot;
        std::ptrdiff_t nExpected;
    };
    // Slots count on from the base that an interface continues. IGraphConnection::GetSource is 3 +
    // 4 = 7, its nine methods end at 15, and IFilterGraphConnection goes on at 16. IBindingClient
    // and IBindingServer both have Bind at 11, since both continue IBindingObject, whose last slot
    // is 10. IFilterGraph::AddConnection is 9 because it follows the filter's two state methods,
    // not the graph's table.
    const tCase aCases[] = {
        // After IObject's three.
        {"IGraph::GetNamedGraphObject", slot_of(&IGraph::GetNamedGraphObject), 3},
        {"IGraph::GetNamedGraphObjects", slot_of(&IGraph::GetNamedGraphObjects), 4},
        // IStreamingGraph continues IGraph's table.
        {"IStreamingGraph::SetState", slot_of(&IStreamingGraph::SetState), 5},
        {"IStreamingGraph::GetState", slot_of(&IStreamingGraph::GetState), 6},
        // After IObject's three and INamedGraphObject's four.
        {"IFilter::SetState", slot_of(&IFilter::SetState), 7},
        {"IFilter::GetState", slot_of(&IFilter::GetState), 8},
        {"IFilterGraph::AddConnection", slot_of(&IFilterGraph::AddConnection), 9},
        {"IStreamingService::SetState", slot_of(&IStreamingService::SetState), 7},
        {"IStreamingService::GetState", slot_of(&IStreamingService::GetState), 8},
        {"IGraphConnection::GetSource", slot_of(&IGraphConnection::GetSource), 7},
        {"IGraphConnection::GetSourceName", slot_of(&IGraphConnection::GetSourceName), 8},
        {"IGraphConnection::GetSourceConnectorName",
         slot_of(&IGraphConnection::GetSourceConnectorName), 9},
        {"IGraphConnection::GetDestination", slot_of(&IGraphConnection::GetDestination), 10},
        {"IGraphConnection::GetDestinationName", slot_of(&IGraphConnection::GetDestinationName),
         11},
        {"IGraphConnection::GetDestinationConnectorName",
         slot_of(&IGraphConnection::GetDestinationConnectorName), 12},
        {"IGraphConnection::Connect", slot_of(&IGraphConnection::Connect), 13},
        {"IGraphConnection::Disconnect", slot_of(&IGraphConnection::Disconnect), 14},
        {"IGraphConnection::IsConnected", slot_of(&IGraphConnection::IsConnected), 15},
        {"IFilterGraphConnection::IsSync", slot_of(&IFilterGraphConnection::IsSync), 16},
        {"IFilterGraphConnection::GetCategory", slot_of(&IFilterGraphConnection::GetCategory), 17},
        {"IFilterGraphConnection::Request", slot_of(&IFilterGraphConnection::Request), 18},
        {"IBindingObject::GetBindingType", slot_of(&IBindingObject::GetBindingType), 7},
        {"IBindingObject::GetServerObject", slot_of(&IBindingObject::GetServerObject), 8},
        {"IBindingObject::GetBindingProxy", slot_of(&IBindingObject::GetBindingProxy), 9},
        {"IBindingObject::Unbind", slot_of(&IBindingObject::Unbind), 10},
        {"IBindingClient::Bind", slot_of(&IBindingClient::Bind), 11},
        {"IBindingServer::Bind", slot_of(&IBindingServer::Bind), 11},
        // The interfaces without IObject base start at 0.
        {"IDataBinding::GetPins", slot_of(&IDataBinding::GetPins), 0},
        {"IDataBinding::FindPin", slot_of(&IDataBinding::FindPin), 1},
        {"IDynamicDataBinding::RequestPin(in)",
         slot_of(static_cast<tRequestIn>(&IDynamicDataBinding::RequestPin)), 0},
        {"IDynamicDataBinding::RequestPin(out)",
         slot_of(static_cast<tRequestOut>(&IDynamicDataBinding::RequestPin)), 1},
        {"IInterfaceBinding::GetBindingObjects",
         slot_of(static_cast<tGetObjects>(&IInterfaceBinding::GetBindingObjects)), 0},
        {"IInterfaceBinding::GetBindingObjects const",
         slot_of(static_cast<tGetConstObjects>(&IInterfaceBinding::GetBindingObjects)), 1},
        {"IInterfaceBinding::FindBindingObject",
         slot_of(static_cast<tFind>(&IInterfaceBinding::FindBindingObject)), 2},
        {"IInterfaceBinding::FindBindingObject const",
         slot_of(static_cast<tFindConst>(&IInterfaceBinding::FindBindingObject)), 3},
        {"IDynamicInterfaceBinding::RequestBindingObject(client)",
         slot_of(static_cast<tRequestClient>(&IDynamicInterfaceBinding::RequestBindingObject)), 0},
        {"IDynamicInterfaceBinding::RequestBindingObject(server)",
         slot_of(static_cast<tRequestServer>(&IDynamicInterfaceBinding::RequestBindingObject)), 1},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strOperation);
        EXPECT_EQ(sCase.nSlot, sCase.nExpected);
    }

    // The filter's further bases keep tables of their own, in this order.
    auto pMixinFilter = make_object_ptr<cMixinFilter>("flt");
    // A borrowed pointer; pMixinFilter keeps the object alive for the comparisons. Going through
    // IFilter means the offsets measured are those of the interface's own bases, not of bases the
    // mixin class may add.
    IFilter* const pFilter = pMixinFilter.Get();
    // The addresses are turned into integers because the language does not define an order with <
    // for pointers to unrelated parts.
    const auto nNamed = reinterpret_cast<std::uintptr_t>(static_cast<INamedGraphObject*>(pFilter));
    const auto nData = reinterpret_cast<std::uintptr_t>(static_cast<IDataBinding*>(pFilter));
    const auto nBehaviour =
        reinterpret_cast<std::uintptr_t>(static_cast<IRuntimeBehaviour*>(pFilter));
    const auto nInterface =
        reinterpret_cast<std::uintptr_t>(static_cast<IInterfaceBinding*>(pFilter));
    // The named part comes first and shares its address with the filter. That is why the filter's
    // own methods can continue its table from slot 7.
    EXPECT_EQ(nNamed, reinterpret_cast<std::uintptr_t>(pFilter));
    // Strictly less, so the parts also have to be distinct. Swapping two bases of IFilter would
    // leave the slot numbers above as they are and fail here instead, though it would break
    // compiled callers just as much.
    EXPECT_LT(nNamed, nData);
    EXPECT_LT(nData, nBehaviour);
    EXPECT_LT(nBehaviour, nInterface);
    // No interface has a destructor slot or can be deleted through it.
    static_assert(!std::has_virtual_destructor<IGraph>::value &&
                      !std::is_destructible<IGraph>::value,
                  "IGraph");
    // Not destructible here means that the destructor cannot be reached from outside, so a delete
    // through the interface pointer does not compile. Lifetime has to go through the object
    // pointers.
    static_assert(!std::has_virtual_destructor<IFilter>::value &&
                      !std::is_destructible<IFilter>::value,
                  "IFilter");
    // A virtual destructor would take up room in the table and push the methods after it to higher
    // slots, so it is ruled out for these interfaces as well.
    static_assert(!std::has_virtual_destructor<IFilterGraph>::value, "IFilterGraph");
    static_assert(!std::has_virtual_destructor<IStreamingGraph>::value, "IStreamingGraph");
    static_assert(!std::has_virtual_destructor<IStreamingService>::value, "IStreamingService");
    static_assert(!std::has_virtual_destructor<IGraphConnection>::value, "IGraphConnection");
    static_assert(!std::has_virtual_destructor<IFilterGraphConnection>::value,
                  "IFilterGraphConnection");
    static_assert(!std::has_virtual_destructor<IBindingClient>::value, "IBindingClient");
    static_assert(!std::has_virtual_destructor<IInterfaceBinding>::value, "IInterfaceBinding");
    static_assert(!std::has_virtual_destructor<IDynamicDataBinding>::value, "IDynamicDataBinding");
    static_assert(!std::has_virtual_destructor<ISampleStreamingSource>::value,
                  "ISampleStreamingSource");
}

// Everything in this test is decided at compile time: a changed base stops the build of the test
// program and does not show up as a failed run.
TEST(GraphInterfaces, BasesOfTheInterfaces)
{
    // is_base_of also holds for a base that is present twice or not accessible. It says that the
    // base is there, not that a pointer converts to it without help.
    static_assert(std::is_base_of<IGraph, IStreamingGraph>::value &&
                      std::is_base_of<INamedGraphObject, IStreamingGraph>::value,
                  "IStreamingGraph");
    // A filter joins pins, runtime behaviour and interface bindings with its name. Their order is
    // not visible to these traits; the address comparison in SlotOrders covers it.
    static_assert(std::is_base_of<IDataBinding, IFilter>::value &&
                      std::is_base_of<IRuntimeBehaviour, IFilter>::value &&
                      std::is_base_of<IInterfaceBinding, IFilter>::value &&
                      std::is_base_of<INamedGraphObject, IFilter>::value,
                  "IFilter");
    // A filter graph is a filter and a graph at once. INamedGraphObject comes in through IFilter,
    // and IGraph brings a second IObject, which is why casts to IObject need a fixed route.
    static_assert(std::is_base_of<IFilter, IFilterGraph>::value &&
                      std::is_base_of<IGraph, IFilterGraph>::value,
                  "IFilterGraph");
    // Source and sink share the state methods of IStreamingService and differ as types, so they
    // are told apart by identifier and not by their methods.
    static_assert(std::is_base_of<IStreamingService, IStreamingSource>::value &&
                      std::is_base_of<IStreamingService, IStreamingSink>::value,
                  "directions");
    // A sample streaming source offers the pins it has through IDataBinding and takes requests for
    // new ones through IDynamicDataBinding. The sink below is put together in the same way.
    static_assert(std::is_base_of<IStreamingSource, ISampleStreamingSource>::value &&
                      std::is_base_of<IDataBinding, ISampleStreamingSource>::value &&
                      std::is_base_of<IDynamicDataBinding, ISampleStreamingSource>::value,
                  "ISampleStreamingSource");
    static_assert(std::is_base_of<IStreamingSink, ISampleStreamingSink>::value &&
                      std::is_base_of<IDataBinding, ISampleStreamingSink>::value &&
                      std::is_base_of<IDynamicDataBinding, ISampleStreamingSink>::value,
                  "ISampleStreamingSink");
    // The filter graph's connection extends the plain one, so code that knows just
    // IGraphConnection can handle both.
    static_assert(std::is_base_of<IGraphConnection, IFilterGraphConnection>::value,
                  "IFilterGraphConnection");
    // Client and server are siblings: each is a binding object, and neither follows from the
    // other.
    static_assert(std::is_base_of<IBindingObject, IBindingClient>::value &&
                      std::is_base_of<IBindingObject, IBindingServer>::value,
                  "binding objects");
    // The proxy is a named graph object but no binding object.
    static_assert(std::is_base_of<INamedGraphObject, IBindingProxy>::value &&
                      !std::is_base_of<IBindingObject, IBindingProxy>::value,
                  "IBindingProxy");
    // The bindings have no IObject base at all.
    static_assert(!std::is_base_of<IObject, IDataBinding>::value &&
                      !std::is_base_of<IObject, IDynamicDataBinding>::value &&
                      !std::is_base_of<IObject, IInterfaceBinding>::value &&
                      !std::is_base_of<IObject, IDynamicInterfaceBinding>::value,
                  "bindings");
    // Casts of the two graphs to IObject go through IGraph.
    static_assert(std::is_same<IStreamingGraph::hierarchy_type, IGraph>::value, "IStreamingGraph");
    // Both graphs have to name the same route. With IFilter here, the cast of a filter graph to
    // IObject would land on another address.
    static_assert(std::is_same<IFilterGraph::hierarchy_type, IGraph>::value, "IFilterGraph");
}

TEST(GraphInterfaces, StateAndCategoryValues)
{
    // The size of the enumeration is part of the signature of SetState and GetState, so it is
    // fixed along with the slots.
    static_assert(std::is_same<std::underlying_type_t<IFilter::tFilterState>, tUInt8>::value,
                  "one byte");
    // Because the filter's state does not turn into a number by itself, the table below needs a
    // static_cast for it. The states of graph and service are used there without one.
    static_assert(!std::is_convertible<IFilter::tFilterState, int>::value, "scoped");
    static_assert(sizeof(IStreamingGraph::tStreamingState) == 1 &&
                      sizeof(IStreamingService::tStreamingState) == 1,
                  "one byte each");
    // The names and values of the two are the same, yet a service state cannot be passed where a
    // graph state is expected without a cast.
    static_assert(
        !std::is_same<IStreamingGraph::tStreamingState, IStreamingService::tStreamingState>::value,
        "two enumerations");
    // The category is four times as wide as the states, so the two kinds cannot share one storage
    // type.
    static_assert(
        std::is_same<std::underlying_type_t<IFilterGraphConnection::eCategory>, tUInt32>::value,
        "32 bits unsigned");

    struct tCase
    {
        const char* strName;
        unsigned nValue;
        unsigned nExpected;
    };
    // The filter has State_Ready at 3 and so State_Running at 4, while graph and service have
    // State_Running at 3. Passing a filter's number on to a graph would therefore mean another
    // state. The categories contain synonyms: static_out and static_server are both 1, and
    // static_in, static_client and static_runner are all 2. Of the dynamic ones, dynamic_runner
    // has a value of its own, 5. A switch cannot list two synonyms as separate cases.
    const tCase aCases[] = {
        {"State_Shutdown", static_cast<unsigned>(IFilter::tFilterState::State_Shutdown), 0},
        {"State_Constructed", static_cast<unsigned>(IFilter::tFilterState::State_Constructed), 1},
        {"State_Initialized", static_cast<unsigned>(IFilter::tFilterState::State_Initialized), 2},
        {"State_Ready", static_cast<unsigned>(IFilter::tFilterState::State_Ready), 3},
        {"State_Running", static_cast<unsigned>(IFilter::tFilterState::State_Running), 4},
        {"graph State_Shutdown", IStreamingGraph::State_Shutdown, 0},
        {"graph State_Constructed", IStreamingGraph::State_Constructed, 1},
        {"graph State_Initialized", IStreamingGraph::State_Initialized, 2},
        {"graph State_Running", IStreamingGraph::State_Running, 3},
        {"service State_Shutdown", IStreamingService::State_Shutdown, 0},
        {"service State_Constructed", IStreamingService::State_Constructed, 1},
        {"service State_Initialized", IStreamingService::State_Initialized, 2},
        {"service State_Running", IStreamingService::State_Running, 3},
        {"immediate", IFilterGraphConnection::immediate, 0},
        {"static_out", IFilterGraphConnection::static_out, 1},
        {"static_server", IFilterGraphConnection::static_server, 1},
        {"static_in", IFilterGraphConnection::static_in, 2},
        {"static_client", IFilterGraphConnection::static_client, 2},
        {"static_runner", IFilterGraphConnection::static_runner, 2},
        {"dynamic_in", IFilterGraphConnection::dynamic_in, 3},
        {"dynamic_client", IFilterGraphConnection::dynamic_client, 3},
        {"dynamic_out", IFilterGraphConnection::dynamic_out, 4},
        {"dynamic_server", IFilterGraphConnection::dynamic_server, 4},
        {"dynamic_runner", IFilterGraphConnection::dynamic_runner, 5},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(sCase.nValue, sCase.nExpected);
    }
}

namespace
{

/// interface_binding over the bare interface, as a streaming source that
/// adds binding objects uses it.
class cBareInterfaceBinding : public interface_binding<IInterfaceBinding>
{
};

/// The pin registry over an interface that already derives from
/// IDataBinding, as the sample streaming sources are made.
class cMixinSource : public data_binding<named_graph_object<ISampleStreamingSource>>
{
public:
    // Takes whichever state it is given and keeps none of it, so GetState goes on answering
    // State_Shutdown. The class is there for its make-up, not for running a stream.
    tResult SetState(tStreamingState) override { return ERR_NOERROR; }
    tStreamingState GetState() override { return State_Shutdown; }
    // Requests for pins are turned down for both directions, and the pointer passed in is left as
    // it was.
    tResult RequestPin(const tChar*, const vexo::dava::ant::iobject_ptr<const IStreamType>&,
                       vexo::dava::ant::iobject_ptr<IInPin>&) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult RequestPin(const tChar*, const vexo::dava::ant::iobject_ptr<const IStreamType>&,
                       vexo::dava::ant::iobject_ptr<IOutPin>&) override
    {
        return ERR_NOT_SUPPORTED;
    }
};

// One object and the full set of identifiers it should answer to.
struct tClassCase
{
    const char* strClass;
    // Holds a reference, so the objects live as long as the table. The type is IObject because the
    // classes in the table have no other base in common: cBareInterfaceBinding is not a named
    // graph object.
    object_ptr<IObject> pObject;
    // The order does not matter, and a text listed twice counts once.
    std::set<std::string> setExpected;
};

} // namespace

TEST(GraphInterfaces, ClassesMadeOfTheMixinsAnswerExactlyTheirLists)
{
    // Identifiers that several rows share. They are written as literals again, so that a wrong
    // identifier in a header cannot confirm itself.
    const std::string strNamed = "namedgraphobject.ant.streaming.vexo.iid";
    const std::string strData = "data_binding.ant.streaming.vexo.iid";
    const std::string strInterface = "interface_binding.ant.streaming.vexo.iid";
    const std::string strBehaviour = "runtime_behaviour.ant.streaming.vexo.iid";
    const std::string strGraph = "graph.ant.streaming.vexo.iid";
    const std::string strFilter = "filter.ant.streaming.vexo.iid";

    // One journal is enough for the client and the server, since this test does not look at what
    // they record.
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    // Serves as source and destination of the fake connection at once. The connection merely needs
    // two ends to be constructed.
    object_ptr<INamedGraphObject> pEnd = make_object_ptr<cMixinFilter>("end");
    // The lists follow the bases. A filter graph answers all that the filter does, plus graph and
    // filtergraph, whereas the streaming graph has no data or interface binding.
    // cBareInterfaceBinding has no name and answers just two identifiers. cMixinSource leaves out
    // the dynamic data binding and the streaming source identifier, although it derives from both
    // interfaces, so being a base does not by itself mean being answered.
    const std::vector<tClassCase> vecCases = {
        {"filter of the mixins",
         object_ptr<IObject>(make_object_ptr<cMixinFilter>("flt")),
         {g_strObject, strNamed, strFilter, strData, strInterface, strBehaviour}},
        {"streaming graph make-up",
         object_ptr<IObject>(make_object_ptr<cRegistryStreamingGraph>("sg")),
         {g_strObject, strNamed, strGraph, "streaming_graph.ant.streaming.vexo.iid"}},
        {"filter graph make-up",
         object_ptr<IObject>(make_object_ptr<cRegistryFilterGraph>("fg")),
         {g_strObject, strNamed, strGraph, strFilter, strData, strInterface, strBehaviour,
          "filtergraph.ant.streaming.vexo.iid"}},
        {"binding client",
         object_ptr<IObject>(make_object_ptr<cRecordingBindingClient>("c", "x.iid", pJournal)),
         {g_strObject, strNamed, "bindingobject.ant.streaming.vexo.iid",
          "bindingclient.ant.streaming.vexo.iid"}},
        {"binding server",
         object_ptr<IObject>(make_object_ptr<cRecordingBindingServer>("s", "x.iid", pJournal)),
         {g_strObject, strNamed, "bindingobject.ant.streaming.vexo.iid",
          "bindingserver.ant.streaming.vexo.iid"}},
        {"fake connection",
         object_ptr<IObject>(make_object_ptr<cFakeGraphConnection>("c", pEnd, "a", pEnd, "b")),
         {g_strObject, strNamed, "graphconnection.ant.streaming.vexo.iid"}},
        {"binding proxy",
         object_ptr<IObject>(make_object_ptr<cDefaultBindingProxy>("p")),
         {g_strObject, strNamed, "bindingproxy.ant.streaming.vexo.iid"}},
        {"sample streaming source of the mixins",
         object_ptr<IObject>(make_object_ptr<cMixinSource>()),
         {g_strObject, strNamed, strData, "sample_streaming_source.ant.streaming.vexo.iid"}},
        {"interface binding alone",
         object_ptr<IObject>(make_object_ptr<cBareInterfaceBinding>()),
         {g_strObject, strInterface}},
    };
    for (const tClassCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strClass);
        // An ASSERT, because the pointer is dereferenced on the next line. It ends the whole test,
        // including the rows still to come.
        ASSERT_TRUE(sCase.pObject);
        const std::set<std::string> setAnswered = answered(*sCase.pObject.Get());
        // The sets must be equal, so an interface answered in excess fails as well as one left
        // out. A class that gains an interface needs its row extended.
        EXPECT_EQ(setAnswered, sCase.setExpected);
        // Works with what the object really answered, not with the expected list. It still makes
        // sense when the comparison above has failed, since EXPECT lets the loop go on.
        expect_only_whole_identifiers(*sCase.pObject.Get(), setAnswered);
    }
}

TEST(GraphInterfaces, PinsStreamsAndProxiesHaveNoBindings)
{
    // The objects take an intermediate step on the way to IObject, pins through IPin and the
    // stream through INamedGraphObject; the proxy converts directly. The vector owns them until
    // the test ends.
    const std::vector<std::pair<const char*, object_ptr<IObject>>> vecObjects = {
        {"input pin", object_ptr<IObject>(object_ptr<IPin>(make_object_ptr<cInPin>("in")))},
        {"output pin", object_ptr<IObject>(object_ptr<IPin>(make_object_ptr<cOutPin>("out")))},
        {"sample stream", object_ptr<IObject>(object_ptr<INamedGraphObject>(
                              make_object_ptr<vexo::streaming::flash::cSampleStream>("s")))},
        {"binding proxy", object_ptr<IObject>(make_object_ptr<cDefaultBindingProxy>("p"))},
    };
    for (const auto& oObject : vecObjects)
    {
        SCOPED_TRACE(oObject.first);
        ASSERT_TRUE(oObject.second);
        const std::set<std::string> setAnswered = answered(*oObject.second.Get());
        // Just the absence of these three is fixed. The objects may gain other identifiers without
        // failing here, in contrast to the exact lists of the test before.
        for (const char* strIID :
             {"data_binding.ant.streaming.vexo.iid", "interface_binding.ant.streaming.vexo.iid",
              "bindingobject.ant.streaming.vexo.iid"})
        {
            // count on a set gives 0 or 1. The identifier goes into the message, because the trace
            // names the object alone.
            EXPECT_EQ(setAnswered.count(strIID), 0u) << strIID;
        }
    }
}

// The exact lists above show that an identifier is answered. This test adds that the pointer
// handed out is the matching part: a class that returned its first base for each identifier would
// pass there and fail here.
TEST(GraphInterfaces, InterfacePartsOfTheMixinClasses)
{
    auto pFilter = make_object_ptr<cMixinFilter>("flt");
    expect_part<IFilter>(*pFilter.Get());
    // The named part lies at the same address as IFilter, so this check could not tell the two
    // apart. The data, interface and behaviour parts that follow have addresses of their own and
    // do show a mix-up.
    expect_part<INamedGraphObject>(*pFilter.Get());
    expect_part<IDataBinding>(*pFilter.Get());
    expect_part<IInterfaceBinding>(*pFilter.Get());
    expect_part<IRuntimeBehaviour>(*pFilter.Get());

    // IFilter and IGraph are separate branches of a filter graph, so both are asked for, along
    // with IDataBinding, which is reached through the filter branch.
    auto pFilterGraph = make_object_ptr<cRegistryFilterGraph>("fg");
    expect_part<IFilterGraph>(*pFilterGraph.Get());
    expect_part<IFilter>(*pFilterGraph.Get());
    expect_part<IGraph>(*pFilterGraph.Get());
    expect_part<IDataBinding>(*pFilterGraph.Get());

    // For the streaming graph the named part is a branch beside IGraph and not below it.
    auto pStreamingGraph = make_object_ptr<cRegistryStreamingGraph>("sg");
    expect_part<IStreamingGraph>(*pStreamingGraph.Get());
    expect_part<IGraph>(*pStreamingGraph.Get());
    expect_part<INamedGraphObject>(*pStreamingGraph.Get());

    // No journal is handed over, as the client is neither bound nor unbound here and is just asked
    // for its interfaces.
    auto pClient = make_object_ptr<cRecordingBindingClient>("c", "x.iid", nullptr);
    expect_part<IBindingObject>(*pClient.Get());
    expect_part<IBindingClient>(*pClient.Get());
}

TEST(GraphInterfaces, CastsOfTheGraphsToIObjectGoThroughIGraph)
{
    auto pStreamingGraph = make_object_ptr<cRegistryStreamingGraph>("sg");
    // The reference for the comparisons below. Once the cast to IGraph has picked the branch, the
    // conversion to IObject is unambiguous.
    const IObject* pThroughGraph = static_cast<const IGraph*>(pStreamingGraph.Get());
    // Starting from the class or from its interface must lead to the same address. Otherwise one
    // object would appear as two when IObject pointers are compared.
    EXPECT_EQ(dava_cast<const IObject*>(pStreamingGraph.Get()), pThroughGraph);
    EXPECT_EQ(dava_cast<const IObject*>(static_cast<const IStreamingGraph*>(pStreamingGraph.Get())),
              pThroughGraph);
    // Shows that the choice matters: through the named part one arrives at a second IObject at
    // another address. A cast of the streaming graph that took this route would still compile and
    // work, but would no longer compare equal.
    EXPECT_NE(
        static_cast<const IObject*>(static_cast<const INamedGraphObject*>(pStreamingGraph.Get())),
        pThroughGraph);
    // The smart pointer has to take the same route when it converts, so that raw and owned
    // pointers to one graph can be compared.
    EXPECT_EQ(object_ptr<IObject>(object_ptr<IStreamingGraph>(pStreamingGraph)).Get(),
              pThroughGraph);

    auto pFilterGraph = make_object_ptr<cRegistryFilterGraph>("fg");
    // The same for the filter graph, whose second route to IObject leads through IFilter.
    const IObject* pFilterThroughGraph = static_cast<const IGraph*>(pFilterGraph.Get());
    EXPECT_EQ(dava_cast<const IObject*>(pFilterGraph.Get()), pFilterThroughGraph);
    EXPECT_EQ(dava_cast<const IObject*>(static_cast<const IFilterGraph*>(pFilterGraph.Get())),
              pFilterThroughGraph);
    // Code that holds the graph as an IFilter and converts that pointer directly gets this other
    // address. Identity should therefore be compared after a dava_cast from the graph's own type.
    EXPECT_NE(static_cast<const IObject*>(static_cast<const IFilter*>(pFilterGraph.Get())),
              pFilterThroughGraph);
    EXPECT_EQ(object_ptr<IObject>(object_ptr<IFilterGraph>(pFilterGraph)).Get(),
              pFilterThroughGraph);

    // Found as a named graph object, each casts back to its graph interface.
    object_ptr<INamedGraphObject> pNamed(pFilterGraph);
    // The way back: from the named part dava_cast finds the filter graph interface and gives the
    // same address as a static_cast from the class.
    EXPECT_EQ(dava_cast<IFilterGraph*>(pNamed.Get()),
              static_cast<IFilterGraph*>(pFilterGraph.Get()));
    // IGraph is no base of INamedGraphObject and does not derive from it either, so a static_cast
    // could not go this way. The cast has to ask the object itself.
    EXPECT_EQ(dava_cast<IGraph*>(pNamed.Get()), static_cast<IGraph*>(pFilterGraph.Get()));
    // A filter graph is no streaming graph. The cast answers nullptr for an interface the object
    // does not have, so the result needs a check before use.
    EXPECT_EQ(dava_cast<IStreamingGraph*>(pNamed.Get()), nullptr);
}

// Connections are kept and found by name, as INamedGraphObject, so the way from that part to the
// connection interface has to work.
TEST(GraphInterfaces, ConnectionsCastToTheirInterfacesFromTheirNamedPart)
{
    object_ptr<INamedGraphObject> pEnd = make_object_ptr<cMixinFilter>("end");
    // The pointer keeps the named part alone. What the casts below find comes from asking the
    // object, not from the static type.
    object_ptr<INamedGraphObject> pConnection =
        make_object_ptr<cFakeGraphConnection>("c", pEnd, "a", pEnd, "b");
    // Here it is enough that the cast succeeds; the address is not compared as it was for the
    // graphs.
    EXPECT_NE(dava_cast<IGraphConnection*>(pConnection.Get()), nullptr);
    // The fake implements the plain IGraphConnection. A null result is thus the way to tell it
    // from a filter graph connection, which would also offer IsSync, GetCategory and Request.
    EXPECT_EQ(dava_cast<IFilterGraphConnection*>(pConnection.Get()), nullptr);
}
