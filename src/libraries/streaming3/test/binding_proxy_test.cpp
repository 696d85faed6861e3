/*
 * Checks how binding types compare, copy and serialize, and how binding proxies pass a server
 * along their routings and take it back. The type tests build cBindingType objects directly and
 * read their two texts back through iid_of and cid_of. The proxy tests run on a fixture that
 * supplies two servers and two types. They mostly bind or unbind at one proxy and then look at the
 * proxies further along with bound_to and unbound. Order matters there, because each step starts
 * from the state that the step before it left.
 */
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/interface_binding_proxy.h>

#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vexo::base::ant::vexo_string;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cBindingType;
using vexo::streaming::ant::cDefaultBindingProxy;
using vexo::streaming::ant::IBindingProxy;
using vexo::streaming::ant::IBindingType;
using vexo::streaming::ant::INamedGraphObject;
using vexo_streaming_test::code;
using vexo_util::cString;

namespace
{

// Takes the interface and not the class, so it would read any implementation. A null pointer from
// the string becomes "", since a std::string must not be built from null.
std::string iid_of(const IBindingType& oType)
{
    cString strIID;
    oType.GetInterfaceID(vexo_string<cString>(&strIID));
    return strIID.GetPtr() ? strIID.GetPtr() : "";
}

// The getter's result is dropped: only the text that arrived counts. For a binding type without a
// proxy class identifier the tests expect "" here.
std::string cid_of(const IBindingType& oType)
{
    cString strCID;
    oType.GetInterfaceProxyCID(vexo_string<cString>(&strCID));
    return strCID.GetPtr() ? strCID.GetPtr() : "";
}

/// A binding type whose proxy class identifier cannot be read.
class cBrokenType : public vexo::dava::catwo::object<IBindingType>
{
public:
    tResult GetInterfaceID(vexo::base::ant::IString&& o_strIID) const override
    {
        return o_strIID.Set("abc");
    }
    tResult GetInterfaceProxyCID(vexo::base::ant::IString&& o_strCID) const override
    {
        // Writes a text first and fails afterwards, so a reader that ignores the result would pick
        // up "garbage" and be caught by the copy test.
        o_strCID.Set("garbage");
        return ERR_FAILED;
    }
    tBool IsEqual(const IBindingType&) const override { return false; }
};

// Asks for an interface by the text of its identifier. Success with a null pointer does not count
// as an answer, nor does a failure that happens to set the pointer.
template <typename T>
bool answers(const T& oObject, const char* strIID)
{
    const tVoid* pInterface = nullptr;
    return oObject.GetInterface(strIID, pInterface).IsOk() && pInterface != nullptr;
}

// Writes into a memory stream that starts with no room and grows as needed, then copies the bytes
// out so that they outlive the local stream.
std::vector<tUInt8> serialize(const cBindingType& oType)
{
    vexo::dava::ant::cStream oStream(vexo::dava::ant::cStream::OUTPUT_STREAM, 0, 0);
    // EXPECT and not ASSERT, because a fatal assertion leaves with a plain return and so cannot be
    // used in a function that returns a value.
    EXPECT_EQ(code(oType.Serialize(oStream)), code(ERR_NOERROR));
    const tSize szSize = static_cast<tSize>(oStream.GetHighestPosIndex());
    // Goes back to the start, so that GetCurrentPtr() gives the first byte written and not the
    // place behind the last one.
    oStream.Reset();
    const tUInt8* pBytes = static_cast<const tUInt8*>(oStream.GetCurrentPtr());
    return std::vector<tUInt8>(pBytes, pBytes + szSize);
}

} // namespace

TEST(BindingType, EqualityLooksAtInterfaceIdentifiersOnly)
{
    struct tCase
    {
        const char* strIIDA;
        const char* strCIDA;
        const char* strIIDB;
        const char* strCIDB;
        bool bEqual;
    };
    // "abc" with "x" equals "abc" with "", so the proxy class identifier plays no part. "ABC"
    // shows that case counts, and "abcd" that a common beginning is not enough. The last two rows
    // hold an empty identifier, which equals nothing, not even another empty one.
    const tCase aCases[] = {
        {"abc", "x", "abc", "", true},
        {"abc", "", "ABC", "", false},
        {"abc", "", "abcd", "", false},
        {"", "", "", "", false},
        {"abc", "", "", "", false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strIIDA) + " vs " + oCase.strIIDB);
        cBindingType oA(oCase.strIIDA, oCase.strCIDA);
        cBindingType oB(oCase.strIIDB, oCase.strCIDB);
        // Asked in both directions, since equality has to be symmetric.
        EXPECT_EQ(oA.IsEqual(oB), oCase.bEqual);
        EXPECT_EQ(oB.IsEqual(oA), oCase.bEqual);
    }
    // The same object on both sides: a shortcut that compared addresses first would wrongly answer
    // true here.
    cBindingType oEmpty("", "x");
    EXPECT_FALSE(oEmpty.IsEqual(oEmpty));
}

TEST(BindingType, CopiesMovesAndClassInformation)
{
    cBindingType oSource("abc", "x");
    // Moving must act like copying: both texts are read from oSource again afterwards and have to
    // be still there.
    cBindingType oMoved(std::move(oSource));
    EXPECT_EQ(iid_of(oSource), "abc");
    EXPECT_EQ(cid_of(oSource), "x");
    EXPECT_EQ(iid_of(oMoved), "abc");
    EXPECT_EQ(cid_of(oMoved), "x");

    cBrokenType oBroken;
    // The cast selects construction from the interface, so the texts come through the getters. The
    // identifier that could be read is taken over, while the one whose getter failed ends up
    // empty.
    cBindingType oFromBroken(static_cast<const IBindingType&>(oBroken));
    EXPECT_EQ(iid_of(oFromBroken), "abc");
    EXPECT_EQ(cid_of(oFromBroken), "");

    EXPECT_STREQ(oMoved.GetCID(), "binding_type.streaming.vexo.cid");
    EXPECT_STREQ(oMoved.GetCLabel(), "Binding Type");
    EXPECT_EQ(oMoved.GetCurrentSerializerVersion(), 1);
    // The entries are counted by walking the range, which asks no more of it than that it can be
    // iterated.
    tSize szVersions = 0;
    for (const auto& oVersion : oMoved.GetCVersions())
    {
        (void)oVersion;
        ++szVersions;
    }
    EXPECT_EQ(szVersions, 1u);
    tSize szDependencies = 0;
    for (const auto& oDependency : oMoved.GetCDependencies())
    {
        (void)oDependency;
        ++szDependencies;
    }
    EXPECT_EQ(szDependencies, 0u);

    // Looked up through a reference to IBindingType, so the class information and serialization
    // interfaces must be reachable from there too.
    const IBindingType& oObject = oMoved;
    for (const char* strIID : {"bindingtype.ant.streaming.vexo.iid", "class_info.ant.dava.vexo.iid",
                               "serializable.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        EXPECT_TRUE(answers(oObject, strIID));
    }
}

TEST(BindingType, SerializesToItsByteForm)
{
    // The exact bytes expected for "abc" with an empty proxy class identifier, 13 in all. A change
    // here means that data stored earlier no longer matches what is written.
    const std::vector<tUInt8> aExpected = {0x01, 0x04, 0x00, 0x00, 0x00, 'a', 'b',
                                           'c',  0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(serialize(cBindingType("abc", "")), aExpected);

    // The first byte is set to 1, the version that is written, and to 7. Both must read alike, so
    // a different version number does not make the read fail.
    for (tUInt8 ui8Version : {tUInt8(1), tUInt8(7)})
    {
        SCOPED_TRACE(static_cast<int>(ui8Version));
        std::vector<tUInt8> aBytes = aExpected;
        aBytes[0] = ui8Version;
        vexo::dava::ant::cStream oStream(vexo::dava::ant::cStream::INPUT_STREAM, 0, 0);
        ASSERT_EQ(code(oStream.AttachReference(aBytes.data(), aBytes.size())), code(ERR_NOERROR));
        cBindingType oTarget("def", "g");
        EXPECT_EQ(code(oTarget.Deserialize(oStream)), code(ERR_NOERROR));
        EXPECT_EQ(iid_of(oTarget), "abc");
        // The stored proxy class identifier is empty, and an empty text does not replace the
        // present one: "def" turns into "abc", but "g" stays.
        EXPECT_EQ(cid_of(oTarget), "g");
    }
}

namespace
{

// Needs no behaviour of its own, because the tests tell servers apart by address alone.
class cServer : public vexo::dava::catwo::object<>
{
};

// The test framework builds a new fixture for each test, so no binding carries over from one test
// to the next.
struct ProxyFixture : ::testing::Test
{
    // Hands out the interface pointer, which keeps the tests to what IBindingProxy offers.
    object_ptr<IBindingProxy> make(const char* strName)
    {
        object_ptr<IBindingProxy> pProxy = make_object_ptr<cDefaultBindingProxy>(strName);
        EXPECT_TRUE(pProxy);
        return pProxy;
    }

    // True only if the proxy hands out this very object; another server of the same class does not
    // count.
    static bool bound_to(const IBindingProxy& oProxy, const object_ptr<IObject>& pServer)
    {
        object_ptr<IObject> pGot;
        return oProxy.GetServerObject(pGot).IsOk() && pGot.Get() == pServer.Get();
    }

    // Both queries are needed. A proxy bound to an empty server also gives ERR_INVALID_STATE for
    // the server but still has a type, so only the second query tells it from an unbound one.
    static bool unbound(const IBindingProxy& oProxy)
    {
        object_ptr<IObject> pGot;
        object_ptr<const IBindingType> pType;
        return code(oProxy.GetServerObject(pGot)) == code(ERR_INVALID_STATE) &&
               code(oProxy.GetBindingType(pType)) == code(ERR_POINTER);
    }

    object_ptr<IObject> m_pServer = make_object_ptr<cServer>();
    object_ptr<IObject> m_pOther = make_object_ptr<cServer>();
    // The two types differ in their interface identifiers, "abc" and "def", and are therefore
    // unequal for IsEqual.
    object_ptr<const IBindingType> m_pType = make_object_ptr<cBindingType>("abc", "x");
    object_ptr<const IBindingType> m_pTypeOther = make_object_ptr<cBindingType>("def", "");
};

} // namespace

TEST_F(ProxyFixture, NewProxyIsUnboundAndAnswersItsInterfaces)
{
    auto pProxy = make("p");
    object_ptr<IObject> pGot;
    EXPECT_EQ(code(pProxy->GetServerObject(pGot)), code(ERR_INVALID_STATE));
    object_ptr<const IBindingType> pType;
    const tResult oResult = pProxy->GetBindingType(pType);
    EXPECT_EQ(code(oResult), code(ERR_POINTER));
    EXPECT_STREQ(oResult.GetDescription(), "Binding proxy has not connected to a binding server");

    cString strName;
    pProxy->GetName(vexo_string<cString>(&strName));
    EXPECT_STREQ(strName.GetPtr(), "p");
    const IBindingProxy& oObject = *pProxy;
    EXPECT_TRUE(answers(oObject, "bindingproxy.ant.streaming.vexo.iid"));
    EXPECT_TRUE(answers(oObject, "namedgraphobject.ant.streaming.vexo.iid"));
    // A proxy is not itself a binding object, so it must refuse this identifier.
    EXPECT_FALSE(answers(oObject, "bindingobject.ant.streaming.vexo.iid"));
}

// The routing is a to b to c, so whatever is done at a has to travel two steps to show at c.
TEST_F(ProxyFixture, BindAndUnbindRunDownAChain)
{
    auto pA = make("a");
    auto pB = make("b");
    auto pC = make("c");
    ASSERT_TRUE(pA->AttachRouting(pB).IsOk());
    ASSERT_TRUE(pB->AttachRouting(pC).IsOk());

    ASSERT_EQ(code(pA->BindServerObject(m_pServer, m_pType)), code(ERR_NOERROR));
    for (IBindingProxy* pProxy : {static_cast<IBindingProxy*>(pA.Get()), static_cast<IBindingProxy*>(pB.Get()),
                                  static_cast<IBindingProxy*>(pC.Get())})
    {
        EXPECT_TRUE(bound_to(*pProxy, m_pServer));
        object_ptr<const IBindingType> pType;
        ASSERT_TRUE(pProxy->GetBindingType(pType).IsOk());
        EXPECT_TRUE(pType->IsEqual(*m_pType));
        // The type is equal but sits at another address: a proxy does not hand out the caller's
        // own type object.
        EXPECT_NE(pType.Get(), m_pType.Get());
    }

    // A bound proxy refuses a second server even when the type is the same; it has to be unbound
    // first.
    const tResult oAgain = pA->BindServerObject(m_pOther, m_pType);
    EXPECT_EQ(code(oAgain), code(ERR_DEVICE_IN_USE));
    EXPECT_STREQ(oAgain.GetDescription(), "This binding proxy has already been bound to a server.");

    // Unbinding must name the bound server. The refusal also stops the walk, so c at the end of
    // the chain keeps its server.
    EXPECT_EQ(code(pA->UnbindServerObject(m_pOther)), code(ERR_INVALID_INTERFACE));
    EXPECT_TRUE(bound_to(*pC, m_pServer));

    ASSERT_EQ(code(pA->UnbindServerObject(m_pServer)), code(ERR_NOERROR));
    EXPECT_TRUE(unbound(*pA));
    EXPECT_TRUE(unbound(*pB));
    EXPECT_TRUE(unbound(*pC));

    // The routings stay: a later binding reaches them again.
    ASSERT_TRUE(pA->BindServerObject(m_pOther, m_pType).IsOk());
    EXPECT_TRUE(bound_to(*pC, m_pOther));
}

TEST_F(ProxyFixture, AttachAndDetachOnABoundProxy)
{
    auto pA = make("a");
    auto pC = make("c");
    auto pForeign = make("foreign");
    ASSERT_TRUE(pA->BindServerObject(m_pServer, m_pType).IsOk());

    ASSERT_EQ(code(pA->AttachRouting(pC)), code(ERR_NOERROR));
    // A proxy attached to a bound one receives the server at once and does not wait for the next
    // binding.
    EXPECT_TRUE(bound_to(*pC, m_pServer));
    // Attaching the same proxy again succeeds, although c already holds the server by now.
    EXPECT_EQ(code(pA->AttachRouting(pC)), code(ERR_NOERROR));

    ASSERT_TRUE(pForeign->BindServerObject(m_pOther, m_pType).IsOk());
    // The foreign proxy holds another server, so passing on the binding fails. The refused routing
    // is not kept either, which is why detaching it next gives ERR_NOT_FOUND.
    EXPECT_EQ(code(pA->AttachRouting(pForeign)), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(code(pA->DetachRouting(pForeign)), code(ERR_NOT_FOUND));

    ASSERT_EQ(code(pA->DetachRouting(pC)), code(ERR_NOERROR));
    // Detaching takes the server back from c, while pA itself stays bound.
    EXPECT_TRUE(unbound(*pC));
    EXPECT_EQ(code(pA->DetachRouting(pC)), code(ERR_NOT_FOUND));
    // Detached proxies are no longer reached.
    ASSERT_TRUE(pA->UnbindServerObject(m_pServer).IsOk());
    ASSERT_TRUE(pA->BindServerObject(m_pOther, m_pType).IsOk());
    EXPECT_TRUE(unbound(*pC));
    EXPECT_TRUE(bound_to(*pForeign, m_pOther));
}

// The routing a to b to c leads back to a. Binding at a must succeed although the walk meets a
// again, when it is already bound.
TEST_F(ProxyFixture, CyclesEndOnBindAndOnUnbind)
{
    auto pA = make("a");
    auto pB = make("b");
    auto pC = make("c");
    ASSERT_TRUE(pA->AttachRouting(pB).IsOk());
    ASSERT_TRUE(pB->AttachRouting(pC).IsOk());
    ASSERT_TRUE(pC->AttachRouting(pA).IsOk());

    EXPECT_EQ(code(pA->BindServerObject(m_pServer, m_pType)), code(ERR_NOERROR));
    EXPECT_TRUE(bound_to(*pB, m_pServer));
    EXPECT_TRUE(bound_to(*pC, m_pServer));

    // Each proxy clears its server before it forwards, so the unbinding that
    // comes back to A no longer matches and the walk ends.
    EXPECT_EQ(code(pB->UnbindServerObject(m_pServer)), code(ERR_NOERROR));
    EXPECT_TRUE(unbound(*pA));
    EXPECT_TRUE(unbound(*pB));
    EXPECT_TRUE(unbound(*pC));

    // An empty server matches an unbound proxy: forwarding it round the
    // cycle must end too.
    EXPECT_EQ(code(pA->BindServerObject(object_ptr<IObject>(), m_pType)), code(ERR_NOERROR));
    EXPECT_EQ(code(pA->UnbindServerObject(object_ptr<IObject>())), code(ERR_NOERROR));
    EXPECT_TRUE(unbound(*pA));

    // Break the cycle so the proxies can be freed.
    EXPECT_TRUE(pC->DetachRouting(pA).IsOk());
}

// An empty server leaves a proxy between two states: asking for the server fails as if nothing
// were bound, yet the type is kept and handed out.
TEST_F(ProxyFixture, EmptyServerKeepsTheTypeButStaysUnbound)
{
    auto pA = make("a");
    auto pB = make("b");
    ASSERT_TRUE(pA->AttachRouting(pB).IsOk());
    ASSERT_EQ(code(pA->BindServerObject(object_ptr<IObject>(), m_pType)), code(ERR_NOERROR));

    object_ptr<IObject> pGot;
    EXPECT_EQ(code(pA->GetServerObject(pGot)), code(ERR_INVALID_STATE));
    object_ptr<const IBindingType> pType;
    ASSERT_TRUE(pA->GetBindingType(pType).IsOk());
    EXPECT_EQ(iid_of(*pType), "abc");
    // The type has also travelled to b, so forwarding does not depend on there being a server.
    ASSERT_TRUE(pB->GetBindingType(pType).IsOk());
    EXPECT_EQ(iid_of(*pType), "abc");

    // The type kept from the empty binding is still in force: "def" does not equal "abc", so even
    // a proper server is refused.
    EXPECT_EQ(code(pA->BindServerObject(m_pServer, m_pTypeOther)), code(ERR_INVALID_TYPE));
    EXPECT_EQ(code(pA->BindServerObject(object_ptr<IObject>(), object_ptr<const IBindingType>())),
              code(ERR_POINTER));
    // The empty server matches the empty one held, so this unbinding succeeds and clears the type
    // on both proxies.
    EXPECT_EQ(code(pA->UnbindServerObject(object_ptr<IObject>())), code(ERR_NOERROR));
    EXPECT_TRUE(unbound(*pA));
    EXPECT_TRUE(unbound(*pB));
}
