// The binding-object registry: registration with its refusals, lookup by
// whole-name pattern in both forms, exact-name removal, and unbinding on
// release and destruction.
#include <vexostreaming3/interface_binding.h>

#include <vexostreaming3/interface_binding_proxy.h>

#include "support/call_journal.h"
#include "support/mixin_filter.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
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
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;

// Counts the calls that reach the overload for the general binding object. The typed overloads for
// clients and servers stay visible through the using declaration, which is needed because
// overriding one overload hides the others.
class cCountingInterfaceBinding : public cInterfaceBinding
{
public:
    tResult
    RegisterBindingObject(const vexo::dava::ant::iobject_ptr<IBindingObject>& pObject) override
    {
        // Counted before the base class decides, so a refused registration counts too.
        ++m_nRegistered;
        return cInterfaceBinding::RegisterBindingObject(pObject);
    }
    using cInterfaceBinding::RegisterBindingObject;

    int m_nRegistered = 0;
};

// Gives the object's name, or an empty string when the cast shows that it is not a named object or
// is null.
std::string name_of(const IObject* pObject)
{
    std::string strName;
    const INamedGraphObject* pNamed = vexo::dava::ant::dava_cast<const INamedGraphObject*>(pObject);
    if (pNamed != nullptr)
    {
        pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

// Lists the names in the order the registry reports them, which lets tests check registration
// order and content in one comparison. It uses EXPECT because a function that returns a value
// cannot use ASSERT.
std::vector<std::string> objects_of(cInterfaceBinding& oBinding)
{
    object_enum<IBindingObject> lstObjects;
    EXPECT_EQ(code(oBinding.GetBindingObjects(lstObjects)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pObject : lstObjects)
    {
        vecNames.push_back(name_of(pObject.Get()));
    }
    return vecNames;
}

// The journal is shared by all objects made here, so the calls of several objects can be compared
// as one sequence.
struct InterfaceBinding : ::testing::Test
{
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();

    // Every call makes a new object, so two calls with the same name give distinct objects with
    // equal names.
    object_ptr<cRecordingBindingClient> Client(const char* strName)
    {
        return make_object_ptr<cRecordingBindingClient>(strName, "service.iid", m_pJournal);
    }
    object_ptr<cRecordingBindingServer> Server(const char* strName)
    {
        return make_object_ptr<cRecordingBindingServer>(strName, "service.iid", m_pJournal);
    }
};

} // namespace

TEST_F(InterfaceBinding, FindBindingObjectMatchesTheWholeNameAsAPatternInBothForms)
{
    cInterfaceBinding oBinding;
    ASSERT_EQ(
        code(oBinding.RegisterBindingObject(object_ptr<IBindingClient>(Client("service_client")))),
        0);
    ASSERT_EQ(
        code(oBinding.RegisterBindingObject(object_ptr<IBindingServer>(Server("service_server")))),
        0);

    // The searched name is the pattern and the registered name the text. "service_.*" fits both
    // objects and yields the client, which was registered first; "service" covers only part of a
    // name and finds nothing. Case matters, and "(", which is no valid expression, counts as not
    // found.
    struct tCase
    {
        const char* strName;
        const char* strFound; ///< null: not found
    };
    const tCase aCases[] = {
        {"service_client", "service_client"},
        {"service_.*", "service_client"},
        {".*server", "service_server"},
        {"service", nullptr},
        {"SERVICE_client", nullptr},
        {"client", nullptr},
        {"(", nullptr},
        {"", nullptr},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        object_ptr<IObject> pObject;
        const tResult nResult = oBinding.FindBindingObject(sCase.strName, pObject);
        object_ptr<const IObject> pConstObject;
        // The cast selects the const overload, which must give the same result, object and message
        // as the other one.
        const tResult nConst = static_cast<const cInterfaceBinding&>(oBinding).FindBindingObject(
            sCase.strName, pConstObject);
        EXPECT_EQ(code(nResult), code(nConst));
        if (sCase.strFound != nullptr)
        {
            EXPECT_EQ(code(nResult), 0);
            EXPECT_EQ(name_of(pObject.Get()), sCase.strFound);
            EXPECT_EQ(pConstObject.Get(), pObject.Get());
        }
        else
        {
            EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
            // The message repeats the pattern exactly as the caller passed it.
            EXPECT_EQ(first_message(nResult),
                      "Could not find binding object " + std::string(sCase.strName));
            EXPECT_EQ(first_message(nConst),
                      "Could not find binding object " + std::string(sCase.strName));
        }
    }
    // A null name is a pointer error, kept apart from a name that merely matches nothing.
    object_ptr<IObject> pNone;
    EXPECT_EQ(code(oBinding.FindBindingObject(nullptr, pNone)), code(ERR_POINTER));

    // The caller's kind filters the first match.
    object_ptr<IBindingServer> pServer;
    // The search ends at the first name that matches, the client, and does not go on to the server
    // that would have the wanted kind. "service_s.*" fits the server alone and succeeds.
    EXPECT_EQ(code(oBinding.FindBindingObject("service_.*", pServer)), code(ERR_NO_INTERFACE));
    EXPECT_EQ(code(oBinding.FindBindingObject("service_s.*", pServer)), 0);
    EXPECT_TRUE(pServer);
}

TEST_F(InterfaceBinding, RegistrationsThatAreRefused)
{
    struct tCase
    {
        const char* strRegistered;
        const char* strNew;
        bool bAccepted;
    };
    // The new name is the pattern tested against those already registered, so the order matters.
    // "service_.*" matches the existing "service_client" and is refused; the other way round,
    // "service_client" does not match the text "service_.*" and is accepted. "(" is accepted even
    // twice, since an invalid pattern matches nothing.
    const tCase aCases[] = {
        {"service_client", "service_.*", false},
        {"service_.*", "service_client", true},
        {"service_client", "service_client", false},
        {"(", "(", true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strRegistered) + " then " + sCase.strNew);
        // A fresh registry for each row keeps the names and the call count of one case out of the
        // next.
        cCountingInterfaceBinding oBinding;
        ASSERT_EQ(code(oBinding.RegisterBindingObject(
                      object_ptr<IBindingClient>(Client(sCase.strRegistered)))),
                  0);
        // The first object is a client and the second a server, so a refusal shows that both kinds
        // share one set of names.
        const tResult nResult =
            oBinding.RegisterBindingObject(object_ptr<IBindingServer>(Server(sCase.strNew)));
        // The typed forms go through the table.
        EXPECT_EQ(oBinding.m_nRegistered, 2);
        if (sCase.bAccepted)
        {
            EXPECT_EQ(code(nResult), 0);
            EXPECT_EQ(objects_of(oBinding),
                      (std::vector<std::string>{sCase.strRegistered, sCase.strNew}));
        }
        else
        {
            EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
            // The message carries the refused name, not the one it collided with: "service_.*" in
            // the first row.
            EXPECT_EQ(first_message(nResult),
                      "There is already an interface binding object with the name '" +
                          std::string(sCase.strNew) + "' registered.");
            // A refusal must leave the registry as it was.
            EXPECT_EQ(objects_of(oBinding), std::vector<std::string>{sCase.strRegistered});
        }
    }
    // A null pointer is refused with ERR_POINTER in the general and the typed form alike, and also
    // on removal.
    cInterfaceBinding oBinding;
    EXPECT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingObject>())),
              code(ERR_POINTER));
    EXPECT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingClient>())),
              code(ERR_POINTER));
    EXPECT_EQ(code(oBinding.UnregisterBindingObject(object_ptr<const IBindingObject>())),
              code(ERR_POINTER));
}

TEST_F(InterfaceBinding, UnregisteringLeavesTheObjectBoundReleasingUnbindsInRegistrationOrder)
{
    auto pProxy = make_object_ptr<cDefaultBindingProxy>("proxy");
    // The test holds its own references, so the objects can still be asked for their state after
    // the registry has let them go.
    const object_ptr<cRecordingBindingServer> pServer = Server("srv");
    const object_ptr<cRecordingBindingClient> pClient = Client("cli");
    const object_ptr<cRecordingBindingClient> pKept = Client("kept");
    cInterfaceBinding oBinding;
    ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingServer>(pServer))), 0);
    ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingClient>(pKept))), 0);
    ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingClient>(pClient))), 0);
    // Only the server and "kept" are bound; "cli" stays unbound, to show that Unbind is called on
    // it all the same.
    ASSERT_EQ(code(pServer->Bind(object_ptr<IBindingProxy>(pProxy))), 0);
    ASSERT_EQ(code(pKept->Bind(object_ptr<IBindingProxy>(pProxy))), 0);
    // Forgets the Bind calls, so that the journal below holds only what the registry causes.
    m_pJournal->Clear();

    // Exact names only; the removed object stays bound.
    EXPECT_EQ(
        code(oBinding.UnregisterBindingObject(object_ptr<const IBindingObject>(Client("k.*")))),
        code(ERR_NOT_FOUND));
    // Removal goes by name and not by identity: this new client called "kept" takes out the
    // registered pKept, which is why removing pKept itself then fails. As a pattern "k.*" would
    // have matched, yet it was not found.
    EXPECT_EQ(
        code(oBinding.UnregisterBindingObject(object_ptr<const IBindingObject>(Client("kept")))),
        0);
    EXPECT_EQ(code(oBinding.UnregisterBindingObject(object_ptr<const IBindingObject>(pKept))),
              code(ERR_NOT_FOUND));
    EXPECT_TRUE(pKept->IsBound());
    // An empty journal shows that removal did not call Unbind on the object.
    EXPECT_TRUE(m_pJournal->Calls().empty());

    // Unbind keeps the list.
    EXPECT_EQ(code(oBinding.Unbind()), 0);
    // "kept" is missing because it is no longer registered, although it is still bound to the
    // proxy.
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"srv.Unbind", "cli.Unbind"}));
    EXPECT_EQ(objects_of(oBinding), (std::vector<std::string>{"srv", "cli"}));
    object_ptr<IObject> pServed;
    // The proxy lost its server through the Unbind call and has nothing to serve, even with one
    // client still bound.
    EXPECT_EQ(code(pProxy->GetServerObject(pServed)), code(ERR_INVALID_STATE));

    EXPECT_EQ(code(oBinding.ReleaseBindingObjects()), 0);
    // Releasing calls Unbind on every registered object again, whether or not it is bound, and
    // only then is the list found empty.
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"srv.Unbind", "cli.Unbind"}));
    EXPECT_TRUE(objects_of(oBinding).empty());
    EXPECT_TRUE(pKept->IsBound());
}

TEST_F(InterfaceBinding, DestructionUnbindsEveryObjectStillRegisteredInRegistrationOrder)
{
    auto pProxy = make_object_ptr<cDefaultBindingProxy>("proxy");
    // The names sort the other way round from the registration order, so the expected sequence
    // cannot come from sorting.
    const object_ptr<cRecordingBindingServer> pServer = Server("b_srv");
    const object_ptr<cRecordingBindingClient> pClient = Client("a_cli");
    {
        // The inner scope destroys the registry while the test still holds both objects and the
        // proxy.
        cInterfaceBinding oBinding;
        ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingServer>(pServer))), 0);
        ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingClient>(pClient))), 0);
        ASSERT_EQ(code(pServer->Bind(object_ptr<IBindingProxy>(pProxy))), 0);
        ASSERT_EQ(code(pClient->Bind(object_ptr<IBindingProxy>(pProxy))), 0);
        m_pJournal->Clear();
    }
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"b_srv.Unbind", "a_cli.Unbind"}));
    EXPECT_FALSE(pServer->IsBound());
    EXPECT_FALSE(pClient->IsBound());

    // Through a filter made of the mixins as well.
    {
        // The filter's only reference ends with this scope. Neither object is bound this time, yet
        // both must receive Unbind, in the order of registration.
        auto pFilter = make_object_ptr<cMixinFilter>("flt", m_pJournal);
        ASSERT_EQ(code(pFilter->RegisterBindingObject(object_ptr<IBindingServer>(pServer))), 0);
        ASSERT_EQ(code(pFilter->RegisterBindingObject(object_ptr<IBindingClient>(pClient))), 0);
    }
    EXPECT_EQ(m_pJournal->Take(), (std::vector<std::string>{"b_srv.Unbind", "a_cli.Unbind"}));
}

TEST_F(InterfaceBinding, BindingObjectsAreListedBehindWhatTheListHeldInBothForms)
{
    cInterfaceBinding oBinding;
    // "z" goes in before "a" so that a sorted listing would fail the comparison.
    ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingServer>(Server("z")))), 0);
    ASSERT_EQ(code(oBinding.RegisterBindingObject(object_ptr<IBindingClient>(Client("a")))), 0);

    object_enum<IBindingObject> lstObjects;
    // This entry is never registered; it stands for content the caller's list already had. It must
    // survive and stay in front, giving before, z, a.
    lstObjects.PushObject(object_ptr<IBindingObject>(Client("before")));
    EXPECT_EQ(code(oBinding.GetBindingObjects(lstObjects)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pObject : lstObjects)
    {
        vecNames.push_back(name_of(pObject.Get()));
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"before", "z", "a"}));

    // The const form gets a list that starts empty, so only the two registered objects may appear.
    object_enum<const IBindingObject> lstConst;
    EXPECT_EQ(code(static_cast<const cInterfaceBinding&>(oBinding).GetBindingObjects(lstConst)), 0);
    vecNames.clear();
    for (const auto& pObject : lstConst)
    {
        vecNames.push_back(name_of(pObject.Get()));
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"z", "a"}));
}
