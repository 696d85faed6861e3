// The graph registry: names, aliases, order keys, removal together with the
// connections that touch an object, dotted paths, full names and the walk
// over everything below an object.
#include <vexostreaming3/graph.h>

#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream.h>

#include "support/call_journal.h"
#include "support/fake_graph_connection.h"
#include "support/mixin_filter.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/test_graphs.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;

/// A plain named graph object.
class cItem : public named_graph_object<INamedGraphObject>
{
public:
    explicit cItem(const char* strName) { SetName(strName); }
};

/// Cannot tell its name.
class cNameless : public cItem
{
public:
    // The base class does store a name, so a refusal of this object can only come from the failing
    // GetName below, not from an empty name.
    cNameless() : cItem("nameless") {}
    tResult GetName(vexo::base::ant::IString&&) const override { return ERR_FAILED; }
};

/// @p pObject as a named graph object.
template <typename T>
object_ptr<INamedGraphObject> named(const object_ptr<T>& pObject)
{
    // Spells out the target interface, so that an object just made from a concrete class can be
    // passed straight into the graph calls.
    return object_ptr<INamedGraphObject>(pObject);
}

// The result of GetName is dropped on purpose: a null object and one that fails to tell its name
// both come out as an empty string.
std::string name_of(const INamedGraphObject* pObject)
{
    std::string strName;
    if (pObject != nullptr)
    {
        pObject->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

// Keeps the order of the enumeration and adds one entry per object. An object whose cast yields
// null shows up as an empty string instead of dropping out, so a stray object still breaks the
// comparison with an expected list.
template <typename T>
std::vector<std::string> names_of(object_enum<T>& lstObjects)
{
    std::vector<std::string> vecNames;
    for (const auto& pObject : lstObjects)
    {
        vecNames.push_back(name_of(dava_cast<const INamedGraphObject*>(pObject.Get())));
    }
    return vecNames;
}

// The own names of the objects in the graph's ordered list, in that order. A failing enumeration
// is reported but does not end the calling test, which goes on with whatever was collected.
std::vector<std::string> listed(const cGraph& oGraph)
{
    object_enum<INamedGraphObject> lstObjects;
    EXPECT_EQ(code(oGraph.GetNamedGraphObjects(lstObjects)), 0);
    return names_of(lstObjects);
}

// Gives the objects' own names, not the alias names: an object "foreign" registered under the
// alias "zeta" appears here as "foreign".
std::vector<std::string> aliased(const cGraph& oGraph)
{
    object_enum<INamedGraphObject> lstObjects;
    EXPECT_EQ(code(oGraph.GetAliasObjects(lstObjects)), 0);
    return names_of(lstObjects);
}

/// The object found under @p strName, empty when there is none.
object_ptr<INamedGraphObject> found(const cGraph& oGraph, const char* strName)
{
    // The result code of the lookup is ignored, so a name that is missing and any other failure
    // look the same to the caller. Tests that care about the reason call GetNamedGraphObject
    // themselves.
    object_ptr<INamedGraphObject> pObject;
    oGraph.GetNamedGraphObject(strName, pObject);
    return pObject;
}

// Folds a failing GetParent and a null parent into one null answer. The exact code of an object
// without a parent is checked separately, after the removal of "filter".
const IObject* parent_of(const INamedGraphObject& oObject)
{
    const IObject* pParent = nullptr;
    return oObject.GetParent(pParent).IsOk() ? pParent : nullptr;
}

// GoogleTest builds a new fixture for each test, so no names, aliases or journal entries carry
// over from one test to the next.
struct GraphRegistry : ::testing::Test
{
    object_ptr<cRegistryStreamingGraph> m_pGraph = make_object_ptr<cRegistryStreamingGraph>("root");
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();

    // Parents are compared by address, and for a class with several bases the address of its
    // IObject part can depend on the path taken. Going through IGraph fixes that path, so compare
    // with this and not with a cast of your own.
    const IObject* GraphAsParent() const { return static_cast<const IGraph*>(m_pGraph.Get()); }

    // A refused addition is reported under the item's name, but the item is returned all the same;
    // callers may not take a returned pointer as proof that the graph holds it.
    object_ptr<INamedGraphObject> Add(const char* strName, int nOrder = 0)
    {
        object_ptr<INamedGraphObject> pItem = make_object_ptr<cItem>(strName);
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pItem, nOrder)), 0) << strName;
        return pItem;
    }

    // Registers the connection under order key 0 without calling Connect on it. It writes to the
    // fixture's journal, so the tests can read off which connections were called and in what
    // order.
    object_ptr<INamedGraphObject> Connect(const char* strName,
                                          const object_ptr<INamedGraphObject>& pSource,
                                          const object_ptr<INamedGraphObject>& pDestination)
    {
        object_ptr<INamedGraphObject> pConnection = make_object_ptr<cFakeGraphConnection>(
            strName, pSource, "out", pDestination, "in", m_pJournal);
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pConnection, 0)), 0) << strName;
        return pConnection;
    }
};

} // namespace

// Names are the key of the registry: "a" and "A" live side by side, while a second "a" is refused
// and must leave the list, the lookup and the parent of the refused object as they were.
TEST_F(GraphRegistry, NamesAreCaseSensitiveAndUniqueAndARefusedAdditionChangesNothing)
{
    const object_ptr<INamedGraphObject> pLower = Add("a");
    const object_ptr<INamedGraphObject> pUpper = Add("A");
    EXPECT_EQ(found(*m_pGraph, "a"), pLower);
    EXPECT_EQ(found(*m_pGraph, "A"), pUpper);
    EXPECT_EQ(parent_of(*pLower), GraphAsParent());

    // The weak pointer has to be taken while the strong one still lives. After the refusal pSecond
    // is the only owner the test knows of, so once it is reset a successful Lock would reveal a
    // reference left behind in the graph.
    object_ptr<INamedGraphObject> pSecond = make_object_ptr<cItem>("a");
    weak_object_ptr<INamedGraphObject> pSecondWeak(pSecond);
    const tResult nResult = m_pGraph->AddNamedGraphObject(pSecond, 0);
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nResult), "There is already a graph object with the name 'a'.");
    EXPECT_EQ(listed(*m_pGraph), (std::vector<std::string>{"a", "A"}));
    EXPECT_EQ(found(*m_pGraph, "a"), pLower);
    EXPECT_EQ(parent_of(*pSecond), nullptr);
    // The graph kept no reference to the refused object.
    pSecond.Reset();
    EXPECT_FALSE(pSecondWeak.Lock());

    // CheckName answers with the same code and message as the addition does, but without an
    // object, so a name can be tried beforehand.
    EXPECT_EQ(code(m_pGraph->CheckName("a")), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(m_pGraph->CheckName("a")),
              "There is already a graph object with the name 'a'.");
    EXPECT_EQ(code(m_pGraph->CheckName("b")), 0);
}

TEST_F(GraphRegistry, AdditionsThatAreRefused)
{
    // The name is read at the moment of adding, and an empty one is an argument error, unlike a
    // taken one, which is ERR_RESOURCE_IN_USE.
    const tResult nEmpty = m_pGraph->AddNamedGraphObject(named(make_object_ptr<cItem>("")), 0);
    EXPECT_EQ(code(nEmpty), code(ERR_INVALID_ARG));
    EXPECT_EQ(first_message(nEmpty), "No name set for graph object.");

    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(object_ptr<INamedGraphObject>(), 0)),
              code(ERR_POINTER));

    // A name that cannot be read: the object's own failure.
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cNameless>()), 0)),
              code(ERR_FAILED));

    // A null pointer of another interface is still reported as ERR_POINTER and not as a missing
    // interface. EraseObject differs here: it answers null with ERR_NO_INTERFACE.
    EXPECT_EQ(code(m_pGraph->AddObject(object_ptr<ISampleStream>(), 0)), code(ERR_POINTER));
    EXPECT_TRUE(listed(*m_pGraph).empty());
}

// Keys are signed and need not be unique. With {5, 0, 5, -1} the order is o3 (-1), o1 (0), then o0
// and o2, which share 5 and keep the order in which they were added.
TEST_F(GraphRegistry, OrderKeysListLowerFirstAndEqualKeysInTheOrderOfAdding)
{
    struct tCase
    {
        std::vector<int> vecKeys;
        std::vector<std::string> vecListed;
    };
    // The pair INT_MAX and INT_MIN guards the comparison itself: ordering by the difference of two
    // keys would overflow here, so keys have to be compared directly.
    const tCase aCases[] = {
        {{5, 0, 5, -1}, {"o3", "o1", "o0", "o2"}},
        {{}, {}},
        {{7, 7, 7}, {"o0", "o1", "o2"}},
        {{INT_MAX, INT_MIN, 0}, {"o1", "o2", "o0"}},
        {{3, 1, 2, 1, 3}, {"o1", "o3", "o2", "o0", "o4"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(::testing::PrintToString(sCase.vecKeys));
        // A new graph per case is needed because the names o0, o1 and so on start again each time
        // and would be refused as taken.
        auto pGraph = make_object_ptr<cRegistryStreamingGraph>("g");
        for (std::size_t nObject = 0; nObject < sCase.vecKeys.size(); ++nObject)
        {
            const std::string strName = "o" + std::to_string(nObject);
            ASSERT_EQ(code(pGraph->AddNamedGraphObject(
                          named(make_object_ptr<cItem>(strName.c_str())), sCase.vecKeys[nObject])),
                      0);
        }
        EXPECT_EQ(listed(*pGraph), sCase.vecListed);
    }
}

TEST_F(GraphRegistry, ATypedEnumerationCollectsTheObjectsOfOneKindInOrder)
{
    // The plain item gets key 1, between the filters' keys -2 and 2, so the enumeration has to
    // step over an object of the wrong kind and go on collecting behind it.
    Add("item", 1);
    object_ptr<INamedGraphObject> pSecondFilter = make_object_ptr<cMixinFilter>("second");
    object_ptr<INamedGraphObject> pFirstFilter = make_object_ptr<cMixinFilter>("first");
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pSecondFilter, 2)), 0);
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pFirstFilter, -2)), 0);

    // The second argument keeps the elements usable as named graph objects, which is why name_of
    // takes them below without a cast.
    object_enum<IFilter, INamedGraphObject> lstFilters;
    EXPECT_EQ(code(m_pGraph->GetNamedGraphObjects(lstFilters)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pFilter : lstFilters)
    {
        vecNames.push_back(name_of(pFilter.Get()));
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"first", "second"}));

    // The lookup answers through the caller's kind.
    object_ptr<IFilter> pFilter;
    EXPECT_EQ(code(m_pGraph->GetNamedGraphObject("first", pFilter)), 0);
    EXPECT_EQ(pFilter.Get(), dava_cast<IFilter*>(pFirstFilter.Get()));
    // The pointer still holds "first" from the lookup before. Finding an object of the wrong kind
    // must clear it, so that a caller who reuses a pointer is not left with the previous result.
    EXPECT_EQ(code(m_pGraph->GetNamedGraphObject("item", pFilter)), code(ERR_NO_INTERFACE));
    EXPECT_FALSE(pFilter);
}

// An unknown name, an empty name and a null name are kept apart: the first two are searched for
// and reported as not found, with the name quoted in the message, while null is refused as a
// pointer error.
TEST_F(GraphRegistry, LookupsThatFail)
{
    object_ptr<IObject> pObject;
    const tResult nUnknown = m_pGraph->GetNamedGraphObject("zz", pObject);
    EXPECT_EQ(code(nUnknown), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(nUnknown), "There is no graph object with the name 'zz'.");
    EXPECT_EQ(first_message(m_pGraph->GetNamedGraphObject("", pObject)),
              "There is no graph object with the name ''.");
    EXPECT_EQ(code(m_pGraph->GetNamedGraphObject(nullptr, pObject)), code(ERR_POINTER));
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("zz")), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(m_pGraph->RemoveNamedGraphObject("zz")),
              "There is no graph object with the name 'zz'.");
    // The cast selects the overload that takes a name; the one that takes an object is called with
    // an empty pointer right after it.
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject(static_cast<const char*>(nullptr))),
              code(ERR_POINTER));
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject(object_ptr<INamedGraphObject>())),
              code(ERR_POINTER));
    EXPECT_EQ(code(m_pGraph->RemoveAllConnectionsFrom(nullptr)), code(ERR_POINTER));
    EXPECT_EQ(code(m_pGraph->EraseObject(object_ptr<INamedGraphObject>())), code(ERR_NO_INTERFACE));
}

// Aliases and own names share one set of names, so either kind blocks the other, but only objects
// added to the graph itself are listed. "foreign" is never added, which makes it reachable solely
// through its aliases.
TEST_F(GraphRegistry, AliasesShareTheNameSpaceAndAreFoundButNotListed)
{
    const object_ptr<INamedGraphObject> pOwn = Add("own");
    const object_ptr<INamedGraphObject> pForeign = make_object_ptr<cItem>("foreign");

    EXPECT_EQ(code(m_pGraph->AddAlias("zeta", pForeign)), 0);
    EXPECT_EQ(code(m_pGraph->AddAlias("alpha", pForeign)), 0);
    EXPECT_EQ(code(m_pGraph->AddAlias("mid", pOwn)), 0);
    EXPECT_EQ(found(*m_pGraph, "zeta"), pForeign);
    EXPECT_EQ(found(*m_pGraph, "mid"), pOwn);
    EXPECT_EQ(listed(*m_pGraph), std::vector<std::string>{"own"});
    // In name order; the foreign object once per alias, the own one not.
    EXPECT_EQ(aliased(*m_pGraph), (std::vector<std::string>{"foreign", "foreign"}));
    // An alias neither parents nor adopts.
    EXPECT_EQ(parent_of(*pForeign), nullptr);

    struct tCase
    {
        const char* strAlias;
        tInt32 nCode;
        const char* strMessage;
    };
    const tCase aRefused[] = {
        {"own", code(ERR_RESOURCE_IN_USE), "There is already a graph object with the name 'own'."},
        {"zeta", code(ERR_RESOURCE_IN_USE),
         "There is already a graph object with the name 'zeta'."},
        {"", code(ERR_INVALID_ARG), "No alias name set for graph object."},
        {nullptr, code(ERR_INVALID_ARG), "No alias name set for graph object."},
    };
    // A null alias counts as an empty one and gives ERR_INVALID_ARG, whereas a null name in a
    // lookup gives ERR_POINTER. The same object may have several aliases, but registering it again
    // under "zeta" is refused even though the entry already points to it.
    for (const tCase& sCase : aRefused)
    {
        SCOPED_TRACE(sCase.strAlias ? sCase.strAlias : "(null)");
        const tResult nResult = m_pGraph->AddAlias(sCase.strAlias, pForeign);
        EXPECT_EQ(code(nResult), sCase.nCode);
        EXPECT_EQ(first_message(nResult), sCase.strMessage);
    }
    EXPECT_EQ(code(m_pGraph->AddAlias("empty", object_ptr<INamedGraphObject>())),
              code(ERR_POINTER));

    // An own name may not take an alias's place either.
    const tResult nTaken = m_pGraph->AddNamedGraphObject(named(make_object_ptr<cItem>("alpha")), 0);
    EXPECT_EQ(code(nTaken), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nTaken), "There is already a graph object with the name 'alpha'.");
    EXPECT_EQ(aliased(*m_pGraph), (std::vector<std::string>{"foreign", "foreign"}));
    EXPECT_EQ(listed(*m_pGraph), std::vector<std::string>{"own"});
}

// One object can be held by several name entries, and one removal takes away just one of them.
// Here "a", "m" and "z" all lead to the same item.
TEST_F(GraphRegistry, RemovalErasesTheFirstNameEntryInNameOrderOnly)
{
    object_ptr<INamedGraphObject> pItem = Add("m");
    ASSERT_EQ(code(m_pGraph->AddAlias("a", pItem)), 0);
    ASSERT_EQ(code(m_pGraph->AddAlias("z", pItem)), 0);

    // The name passed in only selects the object. The entry erased is the first in name order that
    // leads to it, so asking for "m" takes "a" away and leaves "m" in place.
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("m")), 0);
    // "a" went, "m" and "z" stay and keep the object alive.
    EXPECT_FALSE(found(*m_pGraph, "a"));
    EXPECT_EQ(found(*m_pGraph, "m"), pItem);
    EXPECT_EQ(found(*m_pGraph, "z"), pItem);
    // The first removal already takes the object out of the ordered list and clears its parent.
    // Its remaining names "m" and "z" then behave like aliases, which is why it is reported twice
    // by the alias enumeration.
    EXPECT_TRUE(listed(*m_pGraph).empty());
    EXPECT_EQ(parent_of(*pItem), nullptr);
    EXPECT_EQ(aliased(*m_pGraph), (std::vector<std::string>{"m", "m"}));

    // From here on the graph's name entries are the only owners, so the weak pointer shows when
    // the last of them goes.
    weak_object_ptr<INamedGraphObject> pWeak(pItem);
    pItem.Reset();
    EXPECT_TRUE(pWeak.Lock());
    // Both calls say "z", yet the first erases "m", which sorts before it, and the second erases
    // "z". Only then is the item released.
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("z")), 0);
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("z")), 0);
    EXPECT_FALSE(pWeak.Lock());
}

// Removing an object may not leave connections behind that still point to it. Those that have it
// as source or destination are disconnected and removed along with it, while others stay
// registered.
TEST_F(GraphRegistry, RemovalTakesTheTouchingConnectionsFirstAndDisconnectsEach)
{
    const object_ptr<INamedGraphObject> pWriter = Add("writer");
    const object_ptr<INamedGraphObject> pFilter = Add("filter");
    const object_ptr<INamedGraphObject> pReader = Add("reader");
    // Added out of name order: the removal walks names, not keys.
    const object_ptr<INamedGraphObject> pOut = Connect("c_out", pFilter, pReader);
    const object_ptr<INamedGraphObject> pIn = Connect("b_in", pWriter, pFilter);
    // Runs past the filter from writer to reader, so it has to survive the removal with its parent
    // intact.
    const object_ptr<INamedGraphObject> pAround = Connect("a_around", pWriter, pReader);
    // Only c_out is ever connected. The journal below lists b_in.Disconnect as well, so Disconnect
    // is called without asking for the state first.
    ASSERT_EQ(code(dava_cast<IGraphConnection*>(pOut.Get())->Connect()), 0);
    // Drops what was recorded during the setup, so that the next Take shows the calls made by the
    // removal alone.
    m_pJournal->Clear();

    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject(pFilter)), 0);
    // Name order gives b_in before c_out, although c_out was added first and both have key 0. Take
    // also empties the journal; the later check for a_around depends on that.
    EXPECT_EQ(m_pJournal->Take(),
              (std::vector<std::string>{"b_in.Disconnect", "c_out.Disconnect"}));
    EXPECT_EQ(listed(*m_pGraph), (std::vector<std::string>{"writer", "reader", "a_around"}));
    EXPECT_FALSE(found(*m_pGraph, "filter"));
    EXPECT_FALSE(found(*m_pGraph, "b_in"));
    EXPECT_FALSE(found(*m_pGraph, "c_out"));
    EXPECT_FALSE(dava_cast<IGraphConnection*>(pOut.Get())->IsConnected());
    const IObject* pParent = nullptr;
    // Asks for the code directly, because parent_of would hide whether the call failed or returned
    // a null parent.
    EXPECT_EQ(code(pFilter->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(parent_of(*pIn), nullptr);
    EXPECT_EQ(parent_of(*pAround), GraphAsParent());

    // Removing a connection itself disconnects it too.
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("a_around")), 0);
    EXPECT_EQ(m_pJournal->Take(), std::vector<std::string>{"a_around.Disconnect"});
}

// To know what touches an object the graph has to ask its connections for both ends. If one answer
// fails, the removal returns that error and changes nothing, since a half-done removal could leave
// a dangling connection.
TEST_F(GraphRegistry, AConnectionThatCannotTellItsEndsStopsTheRemoval)
{
    const object_ptr<INamedGraphObject> pSource = Add("source");
    const object_ptr<INamedGraphObject> pOther = Add("other");
    // The connection leads from "other" to "other" and has nothing to do with "source". It stops
    // the removal nevertheless, because that cannot be known without its answer.
    const object_ptr<INamedGraphObject> pConnection = Connect("c", pOther, pOther);
    auto* pFake = dava_cast<IGraphConnection*>(pConnection.Get());

    struct tCase
    {
        const char* strEnd;
        bool bSource;
    };
    for (const tCase& sCase : {tCase{"source", true}, tCase{"destination", false}})
    {
        SCOPED_TRACE(sCase.strEnd);
        // Valid only because Connect creates objects of exactly this class; an IGraphConnection of
        // another class must not be cast this way.
        auto* pRefusing = static_cast<cFakeGraphConnection*>(pFake);
        // Both ends are set in each pass: one refuses and the other is put back to a default
        // result, which means success. Without the reset the second case would fail because of the
        // source again and prove nothing about the destination.
        pRefusing->RefuseSource(sCase.bSource ? tResult(ERR_INVALID_STATE) : tResult());
        pRefusing->RefuseDestination(sCase.bSource ? tResult() : tResult(ERR_INVALID_STATE));
        EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("source")), code(ERR_INVALID_STATE));
        EXPECT_EQ(found(*m_pGraph, "source"), pSource);
        EXPECT_EQ(listed(*m_pGraph), (std::vector<std::string>{"source", "other", "c"}));
    }
    // The refusal comes before any Disconnect, so the connection is untouched too.
    EXPECT_TRUE(m_pJournal->Calls().empty());
}

// AddObject and EraseObject accept pointers of other interfaces and work on the named graph object
// behind them, so the rules for names, keys and parents stay the same.
TEST_F(GraphRegistry, ObjectsOfOtherInterfacesAreAddedAsNamedGraphObjects)
{
    object_ptr<ISampleStream> pStream =
        make_object_ptr<vexo::streaming::flash::cSampleStream>("stream");
    object_ptr<IBindingProxy> pProxy = make_object_ptr<cDefaultBindingProxy>("proxy");
    EXPECT_EQ(code(m_pGraph->AddObject(pStream, 0)), 0);
    EXPECT_EQ(code(m_pGraph->AddObject(pProxy, -1)), 0);
    EXPECT_EQ(listed(*m_pGraph), (std::vector<std::string>{"proxy", "stream"}));
    // Through the graph's own addition: the graph is the parent.
    EXPECT_EQ(parent_of(*pStream), GraphAsParent());
    // The stream collides with its own entry: the name is taken, no matter that the same object
    // holds it.
    EXPECT_EQ(code(m_pGraph->AddObject(pStream, 0)), code(ERR_RESOURCE_IN_USE));

    EXPECT_EQ(code(m_pGraph->EraseObject(pProxy)), 0);
    EXPECT_EQ(listed(*m_pGraph), std::vector<std::string>{"stream"});
    EXPECT_EQ(parent_of(*pProxy), nullptr);
}

// Destruction differs from removal: the references are let go, but no Disconnect is called, as the
// empty journal shows.
TEST_F(GraphRegistry, DestroyingAGraphReleasesItsObjectsWithoutCallingThem)
{
    // Declared outside the block so that they outlive the strong pointers and the graph. The
    // connection is given the item as both ends, so the item can only go once the connection has
    // let go of it as well.
    weak_object_ptr<INamedGraphObject> pItemWeak;
    weak_object_ptr<INamedGraphObject> pConnectionWeak;
    {
        auto pGraph = make_object_ptr<cRegistryStreamingGraph>("g");
        object_ptr<INamedGraphObject> pItem = make_object_ptr<cItem>("item");
        object_ptr<INamedGraphObject> pConnection =
            make_object_ptr<cFakeGraphConnection>("c", pItem, "a", pItem, "b", m_pJournal);
        ASSERT_EQ(code(pGraph->AddNamedGraphObject(pItem, 0)), 0);
        ASSERT_EQ(code(pGraph->AddNamedGraphObject(pConnection, 0)), 0);
        ASSERT_EQ(code(pGraph->AddAlias("alias", pItem)), 0);
        pItemWeak = pItem;
        pConnectionWeak = pConnection;
    }
    EXPECT_FALSE(pItemWeak.Lock());
    EXPECT_FALSE(pConnectionWeak.Lock());
    EXPECT_TRUE(m_pJournal->Calls().empty());
}

// A path is resolved one name at a time, and each name before the last dot must lead to a graph in
// which the next one is looked up.
TEST_F(GraphRegistry, DottedPaths)
{
    auto pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    auto pInner = make_object_ptr<cRegistryFilterGraph>("inner");
    object_ptr<INamedGraphObject> pFilter = make_object_ptr<cMixinFilter>("flt");
    object_ptr<INamedGraphObject> pDeep = make_object_ptr<cItem>("deep");
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pSub), 0)), 0);
    // A second "flt" directly in the root has the same name as the one in "sub". Comparing names
    // could not tell them apart, so the address is compared after the table.
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cMixinFilter>("flt")), 0)),
              0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(pFilter, 0)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(named(pInner), 0)), 0);
    ASSERT_EQ(code(pInner->AddNamedGraphObject(pDeep, 0)), 0);

    struct tCase
    {
        const char* strPath;
        tInt32 nCode;
        const char* strFound;
        const char* strMessage;
    };
    // A trailing dot stops at the graph before it, so "sub." finds "sub", but an empty name
    // elsewhere is looked up and not found. Messages quote only the part still to be resolved:
    // "sub.inner.deep.x.y" gets as far as "deep" and reports "deep.x.y".
    const tCase aCases[] = {
        {"sub.flt", 0, "flt", ""},
        {"sub", 0, "sub", ""},
        {"sub.", 0, "sub", ""},
        {"sub.inner.deep", 0, "deep", ""},
        {"sub.inner.", 0, "inner", ""},
        {"flt.x", code(ERR_INVALID_TYPE), "", "Item flt is not a graph in the name to find flt.x"},
        {"sub.flt.x", code(ERR_INVALID_TYPE), "",
         "Item flt is not a graph in the name to find flt.x"},
        {"sub.inner.deep.x.y", code(ERR_INVALID_TYPE), "",
         "Item deep is not a graph in the name to find deep.x.y"},
        {"sub..x", code(ERR_NOT_FOUND), "", "There is no graph object with the name ''."},
        {".sub", code(ERR_NOT_FOUND), "", "There is no graph object with the name ''."},
        {"", code(ERR_NOT_FOUND), "", "There is no graph object with the name ''."},
        {"sub.none", code(ERR_NOT_FOUND), "", "There is no graph object with the name 'none'."},
        {"Sub.flt", code(ERR_NOT_FOUND), "", "There is no graph object with the name 'Sub'."},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPath);
        object_ptr<IObject> pObject;
        const tResult nResult =
            get_named_graph_object_from_graph(*m_pGraph, sCase.strPath, pObject);
        EXPECT_EQ(code(nResult), sCase.nCode);
        if (sCase.nCode == 0)
        {
            EXPECT_EQ(name_of(dava_cast<const INamedGraphObject*>(pObject.Get())), sCase.strFound);
        }
        else
        {
            EXPECT_EQ(first_message(nResult), sCase.strMessage);
            EXPECT_FALSE(pObject);
        }
    }
    object_ptr<IObject> pFound;
    ASSERT_EQ(code(get_named_graph_object_from_graph(*m_pGraph, "sub.flt", pFound)), 0);
    EXPECT_EQ(pFound.Get(), dava_cast<IObject*>(pFilter.Get()));

    // The caller's kind acts as a filter at the end of the path.
    object_ptr<IGraph> pGraph;
    EXPECT_EQ(code(get_named_graph_object_from_graph(*m_pGraph, "sub.inner", pGraph)), 0);
    EXPECT_EQ(pGraph.Get(), static_cast<IGraph*>(pInner.Get()));
    EXPECT_EQ(code(get_named_graph_object_from_graph(*m_pGraph, "sub.flt", pGraph)),
              code(ERR_NO_INTERFACE));
    EXPECT_EQ(code(get_named_graph_object_from_graph(*m_pGraph, nullptr, pFound)),
              code(ERR_POINTER));
}

// The alias leads from the graph back to itself, so a path of any length stays valid. This one has
// 100001 names; a resolver that called itself for each of them would need as many stack frames.
TEST_F(GraphRegistry, APathThroughAGraphThatNamesItselfDoesNotExhaustTheStack)
{
    ASSERT_EQ(code(m_pGraph->AddAlias("g", object_ptr<INamedGraphObject>(m_pGraph))), 0);
    std::string strPath = "g";
    for (int nStep = 0; nStep < 100000; ++nStep)
    {
        strPath += ".g";
    }
    object_ptr<IObject> pFound;
    EXPECT_EQ(code(get_named_graph_object_from_graph(*m_pGraph, strPath.c_str(), pFound)), 0);
    EXPECT_EQ(dava_cast<IStreamingGraph*>(pFound.Get()),
              static_cast<IStreamingGraph*>(m_pGraph.Get()));
    pFound.Reset();
    // The alias held the graph itself.
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject("g")), 0);
}

// The full name is built by climbing from the object through its parents, so it depends on the
// parent that adding sets and removal clears, not on any stored path.
TEST_F(GraphRegistry, FullNamesFollowTheParentsTheGraphsSet)
{
    auto pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    object_ptr<INamedGraphObject> pFilter = make_object_ptr<cMixinFilter>("flt");
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(named(pSub), 0)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(pFilter, 0)), 0);
    EXPECT_EQ(std::string(get_named_graph_object_full_name(*pFilter).GetPtr()), "root.sub.flt");
    EXPECT_EQ(std::string(get_named_graph_object_full_name(*pFilter, "/").GetPtr()),
              "root/sub/flt");

    // pFilter keeps the object alive past its removal. With the parent gone the climb ends at once
    // and only its own name is left.
    ASSERT_EQ(code(pSub->RemoveNamedGraphObject("flt")), 0);
    EXPECT_EQ(std::string(get_named_graph_object_full_name(*pFilter).GetPtr()), "flt");
}

namespace
{

/// A filter with pins, a binding object and a runner, each named
/// "<filter>.<what>" so the walk's order can be read off the names.
object_ptr<cMixinFilter> make_full_filter(const char* strName)
{
    // The runner is added before the binding object, while the walk lists them the other way
    // round. The order seen in the results therefore comes from the walk and not from the order of
    // these calls.
    auto pFilter = make_object_ptr<cMixinFilter>(strName);
    const std::string strPrefix = std::string(strName) + ".";
    pFilter->AddInPin((strPrefix + "in").c_str());
    pFilter->AddOutPin((strPrefix + "out").c_str());
    pFilter->AddRunner((strPrefix + "run").c_str());
    pFilter->RegisterBindingObject(
        object_ptr<IBindingClient>(make_object_ptr<cRecordingBindingClient>(
            (strPrefix + "client").c_str(), "x.iid", nullptr)));
    return pFilter;
}

// The names come in the order of the walk. Objects that have no name would show up as empty
// strings, which is why the helpers above name even the binding client.
std::vector<std::string> walked(INamedGraphObject& oObject)
{
    object_enum<IObject> lstObjects;
    vexo::streaming::hollow::get_child_objects(oObject, lstObjects);
    return names_of(lstObjects);
}

} // namespace

// The content follows the order keys: "sub" has key 0 and comes with everything below it before
// "f1" with key 1, although "f1" was added first, and "last" with key 2 closes the list.
TEST(GraphChildWalk, DepthFirstEachObjectBeforeItsChildren)
{
    auto pRoot = make_object_ptr<cRegistryFilterGraph>("root");
    auto pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    ASSERT_EQ(code(pRoot->RegisterPin(object_ptr<IInPin>(make_object_ptr<cInPin>("root.port")))),
              0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(make_full_filter("f1")), 1)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(pSub), 0)), 0);
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(make_object_ptr<cItem>("last")), 2)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(named(make_full_filter("f2")), 0)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(
                  named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s")), 0)),
              0);

    // The start is not listed; its own pins come first, then its content.
    EXPECT_EQ(walked(*pRoot), (std::vector<std::string>{"root.port", "sub", "f2", "f2.in", "f2.out",
                                                        "f2.client", "f2.run", "s", "f1", "f1.in",
                                                        "f1.out", "f1.client", "f1.run", "last"}));
    // Pins, binding objects, runners, in this order, for a filter alone.
    auto pFilter = make_full_filter("f");
    EXPECT_EQ(walked(*pFilter), (std::vector<std::string>{"f.in", "f.out", "f.client", "f.run"}));
    // An object below nothing contributes nothing.
    auto pItem = make_object_ptr<cItem>("item");
    EXPECT_TRUE(walked(*pItem).empty());

    // A null start is allowed for the single collectors and adds nothing. They share one list, so
    // a single size check covers the four calls.
    object_enum<IObject> lstObjects;
    vexo::streaming::hollow::get_graph_objects(nullptr, lstObjects);
    vexo::streaming::hollow::get_data_binding_objects(nullptr, lstObjects);
    vexo::streaming::hollow::get_interface_binding_objects(nullptr, lstObjects);
    vexo::streaming::hollow::get_runner_objects(nullptr, lstObjects);
    EXPECT_EQ(lstObjects.GetSize(), 0u);
}

// The root contains "sub" and "sub" contains the root. The walk has to remember where it has been,
// or it would go round this loop without end.
TEST(GraphChildWalk, AGraphThatHoldsItselfIsListedButNotWalkedAgain)
{
    auto pRoot = make_object_ptr<cRegistryFilterGraph>("root");
    auto pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    ASSERT_EQ(code(pRoot->AddNamedGraphObject(named(pSub), 0)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(named(make_object_ptr<cItem>("item")), 0)), 0);
    ASSERT_EQ(code(pSub->AddNamedGraphObject(named(pRoot), 1)), 0);

    // "root" is listed once, as a child of "sub", because only the start itself is left out; its
    // children are not listed a second time.
    EXPECT_EQ(walked(*pRoot), (std::vector<std::string>{"sub", "item", "root"}));
    // The loop of references is broken again.
    EXPECT_EQ(code(pSub->RemoveNamedGraphObject("root")), 0);
}
