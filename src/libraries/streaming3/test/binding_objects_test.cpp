// The strong and weak binding servers and the binding client against the
// library's proxy, scripted where a proxy must refuse or throw: every
// failure with its exact code and messages, the type check, the client's
// cache, who tells the proxy what on unbinding and destruction, and the
// creation of a weak server in an owner's interface binding.
#include <vexostreaming3/binding_client.h>
#include <vexostreaming3/binding_object_base.h>
#include <vexostreaming3/binding_server.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/weak_binding_server.h>

#include "support/result_code.h"
#include "support/result_text.h"
#include "support/scripted_binding_proxy.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cBindingClient;
using vexo::streaming::ant::cBindingObjectBase;
using vexo::streaming::ant::cBindingServer;
using vexo::streaming::ant::cBindingType;
using vexo::streaming::ant::cDefaultBindingProxy;
using vexo::streaming::ant::IBindingClient;
using vexo::streaming::ant::IBindingObject;
using vexo::streaming::ant::IBindingProxy;
using vexo::streaming::ant::IBindingServer;
using vexo::streaming::ant::IBindingType;
using vexo::streaming::elasto::cWeakBindingServer;
using vexo_streaming_test::code;
using vexo_streaming_test::cScriptedBindingProxy;
using vexo_streaming_test::message_levels;

// Compared whole with message_levels(), so both the number and the order of the levels matter.
// {""} stands for one level with an empty text, not for no message at all.
typedef std::vector<std::string> tLevels;

// The same text as the identifier of IService below. Types built from it match each other, while
// "other.test.vexo.iid" is the foreign type of these tests.
constexpr const char* g_strIID = "service.test.vexo.iid";

// Needed for create_weak_binding_server<IService>, which is given no identifier: the last test
// reads this one back from the server it made.
class IService : public IObject
{
public:
    VEXO_DAVA_IID(IService, "service.test.vexo.iid");

protected:
    ~IService() = default;
};

class cService : public vexo::dava::catwo::object<IService>
{
};

/// What the servers offer.
class cServed : public vexo::dava::catwo::object<>
{
public:
    // The counter is borrowed and must outlive the object, because the destructor still writes to
    // it. Without a counter the destruction goes uncounted.
    explicit cServed(int* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
    ~cServed() override
    {
        if (m_pDestroyed != nullptr)
        {
            ++*m_pDestroyed;
        }
    }

private:
    int* m_pDestroyed;
};

/// A client that hears of every server object and can refuse or throw.
class cListeningClient : public cBindingClient
{
public:
    using cBindingClient::cBindingClient;

    // Notes the call before it can refuse or throw, so m_vecHeard also holds the attempts that
    // failed. m_bThrow is looked at first and wins if both failures are set.
    tResult SetServerObject(const iobject_ptr<IObject>& pServer) override
    {
        m_vecHeard.push_back(pServer.Get());
        if (m_bThrow)
        {
            throw std::runtime_error("client threw");
        }
        if (m_oRefusal.IsFailed())
        {
            return m_oRefusal;
        }
        // The base does the storing. Without this call the client would hear of the server object
        // but have nothing cached to return from GetServerObject.
        return cBindingClient::SetServerObject(pServer);
    }

    // Raw pointers, so that listening does not prolong the life of a server object. Use them to
    // compare identity or to count calls, not to reach the object.
    std::vector<const IObject*> m_vecHeard;
    tResult m_oRefusal;
    bool m_bThrow = false;
};

// Makes a new object on every call. Two results for the same text are therefore different pointers
// and have to be compared with IsEqual.
object_ptr<const IBindingType> type_of(const char* strIID, const char* strProxy = "")
{
    return make_object_ptr<cBindingType>(strIID, strProxy);
}

// Gives the empty string both for an object without a type and for a type whose identifier is
// empty, as the code of GetBindingType is dropped. A test that must tell the two apart needs
// GetBindingType itself.
std::string iid_of(const IBindingObject& oObject)
{
    object_ptr<const IBindingType> pType;
    oObject.GetBindingType(pType);
    vexo_util::cString strIID;
    if (pType)
    {
        // The wrapper takes the address of strIID, so the callee writes its text straight into the
        // local string.
        pType->GetInterfaceID(vexo::base::ant::vexo_string<vexo_util::cString>(&strIID));
    }
    // Building a std::string from a null pointer is undefined, and GetPtr is null-checked for that
    // reason.
    return strIID.GetPtr() != nullptr ? strIID.GetPtr() : "";
}

// Drops the code on purpose of comparison: unbound objects answer ERR_POINTER or, in the weak
// server, ERR_NOT_CONNECTED, but the empty pointer is common to all three kinds. The reference
// taken here ends on return, so the result is good for comparing while somebody else holds the
// proxy.
const IBindingProxy* bound_proxy(const IBindingObject& oObject)
{
    object_ptr<IBindingProxy> pProxy;
    oObject.GetBindingProxy(pProxy);
    return pProxy.Get();
}

/// Two scripted proxies, the served object and one binding object of each
/// kind, named "srv", "cli" and "weak", all of the one test type.
struct tBindings
{
    // Members are initialised in the order of declaration, and the binding objects below take
    // pServed and pType in their initialisers. These two must stay ahead of them.
    object_ptr<cServed> pServed = make_object_ptr<cServed>();
    object_ptr<const IBindingType> pType = type_of(g_strIID);
    object_ptr<cScriptedBindingProxy> pScripted = make_object_ptr<cScriptedBindingProxy>("proxy");
    // The same object as pScripted, seen through its interface. pScripted is used to set scripts
    // and count calls, pProxy to bind.
    object_ptr<IBindingProxy> pProxy = pScripted;
    object_ptr<IBindingProxy> pOther = make_object_ptr<cScriptedBindingProxy>("other");
    // Holds a strong reference to pServed. To let the served object die, a test has to reset both
    // pServed and pServer.
    object_ptr<cBindingServer> pServer =
        make_object_ptr<cBindingServer>("srv", pType, object_ptr<IObject>(pServed));
    object_ptr<cListeningClient> pClient = make_object_ptr<cListeningClient>("cli", pType);
    object_ptr<cWeakBindingServer> pWeak =
        make_object_ptr<cWeakBindingServer>("weak", pType, object_ptr<IObject>(pServed));

    /// A proxy that a server of another interface has been bound to.
    object_ptr<IBindingProxy> ForeignProxy()
    {
        auto pForeign = make_object_ptr<cDefaultBindingProxy>("foreign");
        // The proxy takes on the type of the server bound to it. That makes it refuse objects of
        // g_strIID with ERR_INVALID_TYPE, where a fresh proxy would accept them.
        pForeign->BindServerObject(object_ptr<IObject>(make_object_ptr<cServed>()),
                                   type_of("other.test.vexo.iid"));
        return pForeign;
    }
};

// Runs a table of failures, each on its own tBindings, and checks three things per case: the code,
// the full list of messages and which proxy the object holds afterwards.
TEST(BindingObjectsTest, EveryFailureGivesItsCodeAndMessagesAndChangesNothing)
{
    // Picks the object whose proxy is checked after the call. It need not be the one that failed:
    // "server without server object" calls a separate bare server and then looks at the untouched
    // pServer.
    enum tWho
    {
        Server,
        Client,
        Weak
    };
    struct tCase
    {
        const char* strName;
        tWho eWho;
        /// Puts the failure in place and makes the failing call.
        std::function<tResult(tBindings&)> fnCall;
        tInt32 nCode;
        // The innermost message comes first. {"refused", "Unable to bind server to binding
        // proxy."} is the text of the proxy followed by what the server added to it.
        tLevels vecLevels;
        /// Whether the object is still bound to "proxy" afterwards.
        bool bBoundToProxy;
    };
    auto bind = [](IBindingServer& o, const object_ptr<IBindingProxy>& p) { return o.Bind(p); };
    // Captured by reference in the cases, like the bind lambda above, so both have to live until
    // the table has been run.
    const object_ptr<IBindingProxy> pNoProxy;
    const tCase aCases[] = {
        {"server, empty proxy", Server, [&](tBindings& b) { return b.pServer->Bind(pNoProxy); },
         code(ERR_POINTER), {""}, false},
        {"client, empty proxy", Client, [&](tBindings& b) { return b.pClient->Bind(pNoProxy); },
         code(ERR_POINTER), {""}, false},
        {"weak server, empty proxy", Weak, [&](tBindings& b) { return b.pWeak->Bind(pNoProxy); },
         code(ERR_POINTER), {""}, false},
        {"server, already bound", Server,
         [&](tBindings& b)
         {
             // EXPECT and not ASSERT, because a fatal assertion returns void and would not compile
             // in a lambda that returns tResult.
             EXPECT_EQ(code(bind(*b.pServer, b.pProxy)), 0);
             // The second proxy is a different one, so that the check for "proxy" afterwards
             // proves that the first binding was kept and not replaced.
             return bind(*b.pServer, b.pOther);
         },
         code(ERR_DEVICE_IN_USE), {""}, true},
        {"client, already bound", Client,
         [](tBindings& b)
         {
             EXPECT_EQ(code(b.pClient->Bind(b.pProxy)), 0);
             return b.pClient->Bind(b.pOther);
         },
         code(ERR_DEVICE_IN_USE), {""}, true},
        {"weak server, already bound", Weak,
         [&](tBindings& b)
         {
             EXPECT_EQ(code(bind(*b.pWeak, b.pProxy)), 0);
             return bind(*b.pWeak, b.pOther);
         },
         code(ERR_DEVICE_IN_USE), {"weak is already bound."}, true},
        {"server, proxy of another type", Server,
         [](tBindings& b) { return b.pServer->Bind(b.ForeignProxy()); }, code(ERR_INVALID_TYPE),
         {"Type is not accepted!"}, false},
        {"client, proxy of another type", Client,
         [](tBindings& b) { return b.pClient->Bind(b.ForeignProxy()); }, code(ERR_INVALID_TYPE),
         {"Type is not accepted!"}, false},
        {"weak server, proxy of another type", Weak,
         [](tBindings& b) { return b.pWeak->Bind(b.ForeignProxy()); }, code(ERR_INVALID_TYPE),
         {"weak: Type is not accepted!"}, false},
        {"weak server, server object gone", Weak,
         [](tBindings& b)
         {
             // pServer keeps the served object alive, so both references have to go before the
             // weak server finds its object missing. The fixture's pServer is empty from here on,
             // which is fine as this case checks pWeak.
             b.pServer.Reset();
             b.pServed.Reset();
             return b.pWeak->Bind(b.pProxy);
         },
         code(ERR_INVALID_STATE), {"Server Object of weak is no longer available"}, false},
        {"server, proxy refuses the server", Server,
         [](tBindings& b)
         {
             b.pScripted->Script(cScriptedBindingProxy::OnBindServerObject,
                              tResult(ERR_NOT_SUPPORTED, "refused", 1, "proxy.cpp", "Bind"));
             return b.pServer->Bind(b.pProxy);
         },
         code(ERR_NOT_SUPPORTED), {"refused", "Unable to bind server to binding proxy."}, false},
        {"server, proxy throws", Server,
         [](tBindings& b)
         {
             // An exception of the proxy does not leave Bind. It arrives as ERR_FAILED with its
             // text as the first level, and the strong server adds its own message just as for a
             // refusal.
             b.pScripted->Script(cScriptedBindingProxy::OnBindServerObject,
                              cScriptedBindingProxy::Throw());
             return b.pServer->Bind(b.pProxy);
         },
         code(ERR_FAILED), {"exception: proxy threw", "Unable to bind server to binding proxy."},
         false},
        {"weak server, proxy refuses the server", Weak,
         [](tBindings& b)
         {
             b.pScripted->Script(cScriptedBindingProxy::OnBindServerObject,
                              tResult(ERR_NOT_SUPPORTED, "refused", 1, "proxy.cpp", "Bind"));
             // The weak server adds a level without text to a refusal, but no level to an
             // exception, as the next case shows.
             return b.pWeak->Bind(b.pProxy);
         },
         code(ERR_NOT_SUPPORTED), {"refused", ""}, false},
        {"weak server, proxy throws", Weak,
         [](tBindings& b)
         {
             b.pScripted->Script(cScriptedBindingProxy::OnBindServerObject,
                              cScriptedBindingProxy::Throw());
             return b.pWeak->Bind(b.pProxy);
         },
         code(ERR_FAILED), {"exception: proxy threw"}, false},
        {"client, own SetServerObject refuses", Client,
         [](tBindings& b)
         {
             // The server has to be bound first. Otherwise the proxy has no object to hand over,
             // the client's Bind does not reach SetServerObject, and the refusal would go
             // unnoticed.
             EXPECT_EQ(code(b.pServer->Bind(b.pProxy)), 0);
             b.pClient->m_oRefusal = tResult(ERR_MEMORY, "full", 1, "client.cpp", "Set");
             return b.pClient->Bind(b.pProxy);
         },
         code(ERR_MEMORY), {"full", ""}, false},
        {"client, own SetServerObject throws", Client,
         [](tBindings& b)
         {
             EXPECT_EQ(code(b.pServer->Bind(b.pProxy)), 0);
             // Set after the server is bound and before the client is, so the exception comes from
             // within the client's Bind and has to be caught there.
             b.pClient->m_bThrow = true;
             return b.pClient->Bind(b.pProxy);
         },
         code(ERR_FAILED), {"exception: client threw"}, false},
        {"server without server object", Server,
         [](tBindings&)
         {
             object_ptr<IObject> pServer;
             auto pBare = make_object_ptr<cBindingServer>("bare");
             return pBare->GetServerObject(pServer);
         },
         code(ERR_NOT_CONNECTED), {""}, false},
        {"client, nothing cached and unbound", Client,
         [](tBindings& b)
         {
             object_ptr<IObject> pServer;
             // With neither a cached object nor a proxy to ask, the answer is ERR_NOT_CONNECTED.
             // Once bound to a proxy that has no server, it is ERR_INVALID_STATE, as in the next
             // case.
             return b.pClient->GetServerObject(pServer);
         },
         code(ERR_NOT_CONNECTED), {""}, false},
        {"client, proxy has no server object", Client,
         [](tBindings& b)
         {
             EXPECT_EQ(code(b.pClient->Bind(b.pProxy)), 0);
             object_ptr<IObject> pServer;
             return b.pClient->GetServerObject(pServer);
         },
         code(ERR_INVALID_STATE), {"", "Server object not set"}, true},
        {"client, proxy throws for the server object", Client,
         [](tBindings& b)
         {
             EXPECT_EQ(code(b.pClient->Bind(b.pProxy)), 0);
             // Scripted after Bind, so that only the later GetServerObject meets the exception.
             // The binding itself survives the failure.
             b.pScripted->Script(cScriptedBindingProxy::OnGetServerObject,
                              cScriptedBindingProxy::Throw());
             object_ptr<IObject> pServer;
             return b.pClient->GetServerObject(pServer);
         },
         code(ERR_FAILED), {"exception: proxy threw", "Server object not set"}, true},
        {"weak server, server object gone", Weak,
         [](tBindings& b)
         {
             b.pServer.Reset();
             b.pServed.Reset();
             object_ptr<IObject> pServer;
             // No proxy is involved here. The expected text has a small "object" where the message
             // of Bind has "Object", and the comparison is exact.
             return b.pWeak->GetServerObject(pServer);
         },
         code(ERR_INVALID_STATE), {"Server object of weak is no longer available"}, false},
        {"server, no proxy", Server,
         [](tBindings& b)
         {
             object_ptr<IBindingProxy> pProxy;
             return b.pServer->GetBindingProxy(pProxy);
         },
         code(ERR_POINTER), {""}, false},
        {"client, no proxy", Client,
         [](tBindings& b)
         {
             object_ptr<IBindingProxy> pProxy;
             return b.pClient->GetBindingProxy(pProxy);
         },
         code(ERR_POINTER), {""}, false},
        {"weak server, no proxy", Weak,
         [](tBindings& b)
         {
             object_ptr<IBindingProxy> pProxy;
             // The weak server differs from the other two in both code and text: ERR_NOT_CONNECTED
             // with its name, where they give ERR_POINTER without a message.
             return b.pWeak->GetBindingProxy(pProxy);
         },
         code(ERR_NOT_CONNECTED), {"No binding proxy set at weak."}, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Made anew for each case, so that scripts, bindings and released objects do not carry
        // over to the next one.
        tBindings oBindings;
        const tResult oResult = sCase.fnCall(oBindings);
        EXPECT_EQ(code(oResult), sCase.nCode);
        EXPECT_EQ(message_levels(oResult), sCase.vecLevels) << oResult.GetDescription();
        // The three branches are cast to the common base because the conditional operator needs a
        // single type.
        const IBindingObject* pObject =
            sCase.eWho == Server ? static_cast<const IBindingObject*>(oBindings.pServer.Get())
            : sCase.eWho == Client ? static_cast<const IBindingObject*>(oBindings.pClient.Get())
                                   : static_cast<const IBindingObject*>(oBindings.pWeak.Get());
        // In the false cases the expected proxy is null, so an object left bound to "other" would
        // fail as well.
        EXPECT_EQ(bound_proxy(*pObject), sCase.bBoundToProxy ? oBindings.pProxy.Get() : nullptr);
    }
}

TEST(BindingObjectsTest, ServerAndClientMeetThroughTheProxy)
{
    tBindings oBindings;
    // The server goes first, so the proxy already has the object when the client binds and can
    // pass it on at once.
    ASSERT_EQ(code(oBindings.pServer->Bind(oBindings.pProxy)), 0);
    ASSERT_EQ(code(oBindings.pClient->Bind(oBindings.pProxy)), 0);

    object_ptr<IObject> pServer;
    ASSERT_EQ(code(oBindings.pClient->GetServerObject(pServer)), 0);
    // The cast gives the IObject part of the served object, which is the address the client hands
    // out.
    EXPECT_EQ(pServer.Get(), static_cast<IObject*>(oBindings.pServed.Get()));
    // The server object came at Bind, through the overridable setter.
    EXPECT_EQ(oBindings.pClient->m_vecHeard,
              (std::vector<const IObject*>{static_cast<IObject*>(oBindings.pServed.Get())}));
    EXPECT_EQ(bound_proxy(*oBindings.pServer), oBindings.pProxy.Get());
    EXPECT_EQ(bound_proxy(*oBindings.pClient), oBindings.pProxy.Get());
    object_ptr<const IBindingType> pProxyType;
    ASSERT_EQ(code(oBindings.pProxy->GetBindingType(pProxyType)), 0);
    EXPECT_TRUE(pProxyType->IsEqual(*oBindings.pType));
}

// Objects made without a type have an empty interface identifier. They bind to a proxy that has no
// type yet and are refused by one that has any.
TEST(BindingObjectsTest, TheDefaultTypeBindsOnlyToAProxyWithoutType)
{
    const object_ptr<IBindingProxy> pFresh = make_object_ptr<cDefaultBindingProxy>("fresh");
    auto pServer = make_object_ptr<cBindingServer>("srv");
    auto pClient = make_object_ptr<cBindingClient>();
    EXPECT_EQ(iid_of(*pServer), "");
    EXPECT_EQ(code(pClient->Bind(pFresh)), 0);

    // Of any type, its own included: an empty interface identifier equals
    // no type.
    for (const char* strIID : {g_strIID, ""})
    {
        SCOPED_TRACE(strIID);
        tBindings oOther;
        // Called on the proxy directly, to give it a type without involving a binding server. In
        // the second round that type is as empty as the one of pServer, and Bind still has to
        // refuse it.
        ASSERT_EQ(code(oOther.pProxy->BindServerObject(object_ptr<IObject>(oOther.pServed),
                                                       type_of(strIID))),
                  0);
        // The same server serves both rounds, because a refused Bind leaves it unbound.
        EXPECT_EQ(code(pServer->Bind(oOther.pProxy)), code(ERR_INVALID_TYPE));
        // A new client each time: pClient is bound to pFresh already and would fail with
        // ERR_DEVICE_IN_USE before showing anything about types.
        EXPECT_EQ(code(make_object_ptr<cBindingClient>()->Bind(oOther.pProxy)),
                  code(ERR_INVALID_TYPE));
    }
}

// The strong server compares whatever type the proxy handed out, even next to a failure code. The
// client and the weak server take a failed GetBindingType as no type and bind.
TEST(BindingObjectsTest, TheTypeCheckTrustsOnlyASuccessfulAnswerExceptInTheStrongServer)
{
    // A proxy whose GetBindingType fails but still hands out a foreign type.
    class cLyingProxy : public cScriptedBindingProxy
    {
    public:
        using cScriptedBindingProxy::cScriptedBindingProxy;
        tResult GetBindingType(iobject_ptr<const IBindingType>& pType) const override
        {
            pType.Reset(type_of("other.test.vexo.iid"));
            return ERR_FAILED;
        }
    };
    tBindings oBindings;
    const object_ptr<IBindingProxy> pLying = make_object_ptr<cLyingProxy>("lying");
    EXPECT_EQ(code(oBindings.pServer->Bind(pLying)), code(ERR_INVALID_TYPE));
    EXPECT_EQ(code(oBindings.pClient->Bind(pLying)), 0);
    EXPECT_EQ(code(oBindings.pWeak->Bind(pLying)), 0);
}

TEST(BindingObjectsTest, AClientBoundBeforeItsServerCachesTheServerObjectOnce)
{
    tBindings oBindings;
    ASSERT_EQ(code(oBindings.pClient->Bind(oBindings.pProxy)), 0);
    // Binding to a proxy without a server object succeeds and does not call the setter with an
    // empty pointer.
    EXPECT_TRUE(oBindings.pClient->m_vecHeard.empty());
    object_ptr<IObject> pServer;
    EXPECT_EQ(code(oBindings.pClient->GetServerObject(pServer)), code(ERR_INVALID_STATE));
    EXPECT_FALSE(pServer);

    ASSERT_EQ(code(oBindings.pServer->Bind(oBindings.pProxy)), 0);
    // A baseline, since the calls above may already have asked the proxy. Three reads below must
    // add exactly one: the first fetches and caches, the other two are answered from the cache.
    const int nAsked = oBindings.pScripted->Calls(cScriptedBindingProxy::OnGetServerObject);
    for (int nCall = 0; nCall < 3; ++nCall)
    {
        ASSERT_EQ(code(oBindings.pClient->GetServerObject(pServer)), 0);
        EXPECT_EQ(pServer.Get(), static_cast<IObject*>(oBindings.pServed.Get()));
    }
    EXPECT_EQ(oBindings.pScripted->Calls(cScriptedBindingProxy::OnGetServerObject), nAsked + 1);
    EXPECT_EQ(oBindings.pClient->m_vecHeard.size(), 1u);

    // The cache outlives the server's unbinding, not the client's own.
    ASSERT_EQ(code(oBindings.pServer->Unbind()), 0);
    // Emptied first, so that the next check sees what this call delivers and not the pointer left
    // from the loop.
    pServer.Reset();
    EXPECT_EQ(code(oBindings.pClient->GetServerObject(pServer)), 0);
    EXPECT_EQ(pServer.Get(), static_cast<IObject*>(oBindings.pServed.Get()));
    ASSERT_EQ(code(oBindings.pClient->Unbind()), 0);
    EXPECT_EQ(code(oBindings.pClient->GetServerObject(pServer)), code(ERR_NOT_CONNECTED));
    // Unbinding went past the overridable setter.
    EXPECT_EQ(oBindings.pClient->m_vecHeard.size(), 1u);
}

// nUnbinds is the running total of UnbindServerObject calls expected so far, compared with the
// proxy's own count. Any new call to the proxy in this test has to be added to it.
TEST(BindingObjectsTest, UnbindingTellsTheProxyOnlyWhatTheServerKindPromises)
{
    tBindings oBindings;
    int nUnbinds = 0;
    auto unbinds = [&] { return oBindings.pScripted->Calls(cScriptedBindingProxy::OnUnbindServerObject); };

    // Unbound: nobody is called.
    for (IBindingObject* pObject : std::vector<IBindingObject*>{
             oBindings.pServer.Get(), oBindings.pClient.Get(), oBindings.pWeak.Get()})
    {
        EXPECT_EQ(code(pObject->Unbind()), 0);
    }
    EXPECT_EQ(unbinds(), 0);

    // The client never calls the proxy to unbind.
    ASSERT_EQ(code(oBindings.pClient->Bind(oBindings.pProxy)), 0);
    ASSERT_EQ(code(oBindings.pClient->Unbind()), 0);
    EXPECT_EQ(unbinds(), nUnbinds);

    // A proxy refusing UnbindServerObject (or throwing) still lets the
    // servers go; they can bind again.
    for (const cScriptedBindingProxy::tScript& sRefusal :
         {cScriptedBindingProxy::Throw(), [] {
              cScriptedBindingProxy::tScript s;
              s.bActive = true;
              s.oResult = ERR_INVALID_INTERFACE;
              return s;
          }()})
    {
        for (IBindingServer* pServer :
             std::vector<IBindingServer*>{oBindings.pServer.Get(), oBindings.pWeak.Get()})
        {
            oBindings.pScripted->Unscript(cScriptedBindingProxy::OnUnbindServerObject);
            ASSERT_EQ(code(pServer->Bind(oBindings.pProxy)), 0);
            // Scripted after Bind, just before Unbind, which must return success and forget the
            // proxy although the proxy refuses or throws.
            oBindings.pScripted->Script(cScriptedBindingProxy::OnUnbindServerObject, sRefusal);
            EXPECT_EQ(code(pServer->Unbind()), 0);
            EXPECT_EQ(unbinds(), ++nUnbinds);
            EXPECT_EQ(oBindings.pScripted->LastUnbound(),
                      static_cast<IObject*>(oBindings.pServed.Get()));
            EXPECT_EQ(bound_proxy(*pServer), nullptr);
            // The refusal kept the server object in the proxy: drop it.
            oBindings.pScripted->Unscript(cScriptedBindingProxy::OnUnbindServerObject);
            // This direct call is counted by the proxy too, hence the second increment. Two
            // refusals times two servers times two calls make 8 by the end of the loops.
            oBindings.pProxy->UnbindServerObject(object_ptr<IObject>(oBindings.pServed));
            ++nUnbinds;
        }
    }

    // Destroying a bound strong server takes its object back from the
    // proxy; destroying a bound weak server calls nothing.
    ASSERT_EQ(code(oBindings.pServer->Bind(oBindings.pProxy)), 0);
    // Drops the reference that keeps the server alive, so its destructor runs here and raises the
    // count from 8 to 9.
    oBindings.pServer.Reset();
    EXPECT_EQ(unbinds(), ++nUnbinds);
    EXPECT_EQ(oBindings.pScripted->LastUnbound(), static_cast<IObject*>(oBindings.pServed.Get()));
    // Possible only because the destroyed strong server has cleared the proxy. Destroying the weak
    // one leaves the count at 9 and the object in the proxy, where GetServerObject still finds it.
    ASSERT_EQ(code(oBindings.pWeak->Bind(oBindings.pProxy)), 0);
    oBindings.pWeak.Reset();
    EXPECT_EQ(unbinds(), nUnbinds);
    object_ptr<IObject> pStill;
    EXPECT_EQ(code(oBindings.pProxy->GetServerObject(pStill)), 0);
}

TEST(BindingObjectsTest, AFailedBindLeavesTheServerFreeForAnotherProxy)
{
    tBindings oBindings;
    oBindings.pScripted->Script(cScriptedBindingProxy::OnBindServerObject, ERR_FAILED);
    EXPECT_EQ(code(oBindings.pServer->Bind(oBindings.pProxy)), code(ERR_FAILED));
    // Had the failed Bind kept its proxy, this one would give ERR_DEVICE_IN_USE.
    EXPECT_EQ(code(oBindings.pServer->Bind(oBindings.pOther)), 0);
    EXPECT_EQ(bound_proxy(*oBindings.pServer), oBindings.pOther.Get());
}

TEST(BindingObjectsTest, StrongObjectsHoldACopyOfTheirTypeTheWeakServerTheVeryObject)
{
    tBindings oBindings;
    // Differs from the fixture's type in both the identifier and the proxy class, so the checks
    // below prove that each of the two was copied.
    const object_ptr<const IBindingType> pGiven = type_of("copied.test.vexo.iid", "proxy.cid");
    for (IBindingObject* pObject :
         std::vector<IBindingObject*>{oBindings.pServer.Get(), oBindings.pClient.Get()})
    {
        const tResult oSet = pObject == oBindings.pServer.Get()
                                 ? oBindings.pServer->SetBindingType(pGiven)
                                 : oBindings.pClient->SetBindingType(pGiven);
        ASSERT_EQ(code(oSet), 0);
        object_ptr<const IBindingType> pHeld;
        ASSERT_EQ(code(pObject->GetBindingType(pHeld)), 0);
        // A different object with the same contents: the setter copies. The weak server is
        // expected to return the very pointer it was constructed with.
        EXPECT_NE(pHeld.Get(), pGiven.Get());
        EXPECT_EQ(iid_of(*pObject), "copied.test.vexo.iid");
        vexo_util::cString strProxy;
        pHeld->GetInterfaceProxyCID(vexo::base::ant::vexo_string<vexo_util::cString>(&strProxy));
        EXPECT_STREQ(strProxy.GetPtr(), "proxy.cid");
    }
    object_ptr<const IBindingType> pWeakType;
    ASSERT_EQ(code(oBindings.pWeak->GetBindingType(pWeakType)), 0);
    EXPECT_EQ(pWeakType.Get(), oBindings.pType.Get());
}

TEST(BindingObjectsTest, AnEmptyTypeIsRefusedAndTheHeldOneKept)
{
    cBindingObjectBase oBase;
    ASSERT_EQ(code(oBase.SetBindingType(type_of(g_strIID))), 0);
    const tResult oRefused = oBase.SetBindingType(object_ptr<const IBindingType>());
    EXPECT_EQ(code(oRefused), code(ERR_POINTER));
    EXPECT_EQ(vexo_streaming_test::first_message(oRefused), "No binding type given");
    object_ptr<const IBindingType> pHeld;
    ASSERT_EQ(code(oBase.GetBindingType(pHeld)), 0);
    // Compared by value with a newly made type, since the base holds a copy.
    EXPECT_TRUE(pHeld->IsEqual(*type_of(g_strIID)));

    tBindings oBindings;
    EXPECT_EQ(code(oBindings.pServer->SetBindingType(object_ptr<const IBindingType>())),
              code(ERR_POINTER));
    EXPECT_EQ(code(oBindings.pClient->SetBindingType(object_ptr<const IBindingType>())),
              code(ERR_POINTER));
    EXPECT_EQ(iid_of(*oBindings.pServer), g_strIID);
    EXPECT_EQ(iid_of(*oBindings.pClient), g_strIID);
}

TEST(BindingObjectsTest, TheBaseHoldsTheServerObjectAnEmptyOneClears)
{
    cBindingObjectBase oBase;
    object_ptr<IObject> pOut;
    EXPECT_EQ(code(oBase.GetServerObject(pOut)), code(ERR_NOT_CONNECTED));
    const object_ptr<IObject> pServed = make_object_ptr<cServed>();
    ASSERT_EQ(code(oBase.SetServerObject(pServed)), 0);
    ASSERT_EQ(code(oBase.GetServerObject(pOut)), 0);
    EXPECT_EQ(pOut, pServed);
    // Clearing is a success, unlike an empty binding type, which is refused. Afterwards the base
    // answers as if no server object had ever been set.
    ASSERT_EQ(code(oBase.SetServerObject(object_ptr<IObject>())), 0);
    EXPECT_EQ(code(oBase.GetServerObject(pOut)), code(ERR_NOT_CONNECTED));
}

TEST(BindingObjectsTest, AWeakServerDoesNotKeepItsObjectButABoundProxyDoes)
{
    // Declared before the pointers, so that it outlives the objects that count their destruction
    // in it.
    int nDestroyed = 0;
    object_ptr<IObject> pServed = make_object_ptr<cServed>(&nDestroyed);
    auto pWeak = make_object_ptr<cWeakBindingServer>("weak", type_of(g_strIID), pServed);
    EXPECT_EQ(pWeak->GetServerObjectName(), vexo_util::cString("weak"));
    object_ptr<IObject> pOut;
    ASSERT_EQ(code(pWeak->GetServerObject(pOut)), 0);
    EXPECT_EQ(pOut, pServed);
    // pOut is a strong reference as well and would keep the object alive through the checks below.
    pOut.Reset();

    const object_ptr<IBindingProxy> pProxy = make_object_ptr<cScriptedBindingProxy>("proxy");
    ASSERT_EQ(code(pWeak->Bind(pProxy)), 0);
    // The test's last reference. The object now lives through the bound proxy alone, and Unbind
    // takes the count from 0 to 1.
    pServed.Reset();
    EXPECT_EQ(nDestroyed, 0);
    ASSERT_EQ(code(pWeak->Unbind()), 0);
    EXPECT_EQ(nDestroyed, 1);
    EXPECT_EQ(code(pWeak->GetServerObject(pOut)), code(ERR_INVALID_STATE));

    // Unbinding after the object went hands the proxy an empty pointer.
    object_ptr<IObject> pSecond = make_object_ptr<cServed>(&nDestroyed);
    auto pLater = make_object_ptr<cWeakBindingServer>("later", type_of(g_strIID), pSecond);
    auto pRefusing = make_object_ptr<cScriptedBindingProxy>("refusing");
    // The scripted success stands in for the real binding, so the proxy reports that it bound the
    // object without keeping it. That is why resetting pSecond destroys it while pLater is still
    // bound.
    pRefusing->Script(cScriptedBindingProxy::OnBindServerObject, ERR_NOERROR);
    ASSERT_EQ(code(pLater->Bind(object_ptr<IBindingProxy>(pRefusing))), 0);
    pSecond.Reset();
    EXPECT_EQ(nDestroyed, 2);
    ASSERT_EQ(code(pLater->Unbind()), 0);
    EXPECT_EQ(pRefusing->Calls(cScriptedBindingProxy::OnUnbindServerObject), 1);
    EXPECT_EQ(pRefusing->LastUnbound(), nullptr);
}

TEST(BindingObjectsTest, CreateWeakBindingServerRegistersWithTheOwner)
{
    // Outlives the inner block, so the registered server can still be found after the service has
    // gone.
    vexo::streaming::ant::cInterfaceBinding oOwner;
    {
        const object_ptr<IService> pService = make_object_ptr<cService>();
        ASSERT_EQ(code(vexo::streaming::elasto::create_weak_binding_server<IService>(
                      oOwner, "service", pService)),
                  0);
        object_ptr<IBindingServer> pFound;
        ASSERT_EQ(code(oOwner.FindBindingObject("service", pFound)), 0);
        EXPECT_NE(dynamic_cast<cWeakBindingServer*>(pFound.Get()), nullptr);
        // The identifier comes from the template argument: the call passes only the owner, the
        // name and the service.
        EXPECT_EQ(iid_of(*pFound), "service.test.vexo.iid");
        object_ptr<IObject> pServer;
        ASSERT_EQ(code(pFound->GetServerObject(pServer)), 0);
        EXPECT_EQ(pServer.Get(), static_cast<IObject*>(pService.Get()));
        // A second one of the name is the registry's refusal.
        EXPECT_EQ(code(vexo::streaming::elasto::create_weak_binding_server<IService>(
                      oOwner, "service", pService)),
                  code(ERR_RESOURCE_IN_USE));
    }
    // The registered weak server did not keep the service.
    object_ptr<IBindingServer> pFound;
    // The registration stays when the service dies. Finding the server still succeeds, and only
    // asking it for its object fails.
    ASSERT_EQ(code(oOwner.FindBindingObject("service", pFound)), 0);
    object_ptr<IObject> pServer;
    EXPECT_EQ(code(pFound->GetServerObject(pServer)), code(ERR_INVALID_STATE));
}

} // namespace
