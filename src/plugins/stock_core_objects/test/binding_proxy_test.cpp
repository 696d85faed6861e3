// The stock binding proxy: its texts and interfaces, and the binding rules
// as a graph meets them through this class.
#include <vexostockcoreobjects/binding_proxy.h>

#include "support/property_reading.h"
#include "support/result_code.h"

#include <vexostreaming3/binding_type.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::IConfiguration;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;
namespace stock = vexo::stock_core_objects;

// Adds nothing to the plain object: the tests only compare its address, to see which server a
// proxy hands out.
class cServer : public vexo::dava::catwo::object<>
{
};

object_ptr<const ant::IBindingType> binding_of(const char* strIid)
{
    return make_object_ptr<ant::cBindingType>(strIid, "");
}

// Reads the texts through the configuration interface, as type name and value, and then looks up
// interfaces by identifier.
TEST(StockBindingProxy, TextsAndInterfacesInLookupOrder)
{
    auto pProxy = make_object_ptr<stock::cBindingProxy>();
    EXPECT_EQ(
        stored(static_cast<IConfiguration&>(*pProxy), "#__description"),
        (tStored{
            "cString",
            "The Default Binding Proxy provides the opportunity to connect an IBindingServer with "
            "an "
            "IBindingClient.\nIt will only check for a matching IBindingType and forward the "
            "ServerObject of the vexo::streaming::ant::IBindingServer::GetServerObject as an "
            "vexo::dava::IObject.\nThe check for compatibility is performed by the "
            "vexo::streaming::ant::IBindingClient or the Filter implementation.\nWe will provide "
            "further BindingProxy implementation to specialize and record the communication "
            "between "
            "the Client/Server calls."}));
    EXPECT_EQ(
        stored(static_cast<IConfiguration&>(*pProxy), "#__help_link"),
        (tStored{"cString", "$(VEXO_DIR)/doc/vexo_html/"
                            "page_stock_core_objects_plugin.html#section_default_binding_proxy"}));
    // The lookup starts from the binding proxy interface rather than the concrete class. The loop
    // checks the result codes alone: that each identifier is answered, not which pointer comes
    // back.
    ant::IBindingProxy& oProxy = *pProxy;
    for (const char* strIid :
         {"bindingproxy.ant.streaming.vexo.iid", "object.ant.dava.vexo.iid",
          "namedgraphobject.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"})
    {
        void* pInterface = nullptr;
        EXPECT_EQ(code(ERR_NOERROR), code(oProxy.GetInterface(strIid, pInterface))) << strIid;
    }
    // The counterpart to the loop: an object that said yes to every identifier would pass above
    // and fail here.
    void* pInterface = nullptr;
    EXPECT_EQ(code(ERR_NO_INTERFACE),
              code(oProxy.GetInterface("samplestream.ant.streaming.vexo.iid", pInterface)));
}

// One sequence in which each step relies on the state left by the one before: unbound, bound with
// a routing attached earlier and one attached later, then detached and unbound again. The steps
// cannot be reordered on their own.
TEST(StockBindingProxy, BindingRules)
{
    auto pProxy = make_object_ptr<stock::cBindingProxy>();
    object_ptr<IObject> pServer;
    object_ptr<const ant::IBindingType> pType;
    // Before a server is bound the two getters fail with different codes: ERR_INVALID_STATE for
    // the server object, ERR_POINTER with a text for the type.
    EXPECT_EQ(code(ERR_INVALID_STATE), code(pProxy->GetServerObject(pServer)));
    const tResult oNoType = pProxy->GetBindingType(pType);
    EXPECT_EQ(code(ERR_POINTER), code(oNoType));
    EXPECT_STREQ(oNoType.GetDescription(), "Binding proxy has not connected to a binding server");

    auto pEarly = make_object_ptr<stock::cBindingProxy>();
    auto pLate = make_object_ptr<stock::cBindingProxy>();
    // Attaching the same proxy again also reports success, and the bind further down still
    // succeeds with it attached twice over.
    ASSERT_EQ(code(ERR_NOERROR),
              code(pProxy->AttachRouting(object_ptr<ant::IBindingProxy>(pEarly))));
    ASSERT_EQ(code(ERR_NOERROR),
              code(pProxy->AttachRouting(object_ptr<ant::IBindingProxy>(pEarly))))
        << "once";

    object_ptr<IObject> pFirst(make_object_ptr<cServer>());
    object_ptr<IObject> pSecond(make_object_ptr<cServer>());
    ASSERT_EQ(code(ERR_NOERROR), code(pProxy->BindServerObject(pFirst, binding_of("a.iid"))));
    // The identifier is the same as in the first bind, so the refusal comes from the proxy being
    // occupied and not from a type that does not match.
    const tResult oTwice = pProxy->BindServerObject(pSecond, binding_of("a.iid"));
    EXPECT_EQ(code(ERR_DEVICE_IN_USE), code(oTwice));
    EXPECT_STREQ(oTwice.GetDescription(), "This binding proxy has already been bound to a server.");
    pEarly->GetServerObject(pServer);
    EXPECT_EQ(pServer.Get(), pFirst.Get())
        << "a proxy attached before gets the server when it is bound";
    ASSERT_EQ(code(ERR_NOERROR),
              code(pProxy->AttachRouting(object_ptr<ant::IBindingProxy>(pLate))));
    pLate->GetServerObject(pServer);
    EXPECT_EQ(pServer.Get(), pFirst.Get()) << "one attached after gets it at once";

    // Only the object that was bound can be unbound. pSecond was refused above, so naming it is an
    // error.
    EXPECT_EQ(code(ERR_INVALID_INTERFACE), code(pProxy->UnbindServerObject(pSecond)));
    pLate->GetServerObject(pServer);
    EXPECT_EQ(pServer.Get(), pFirst.Get()) << "unchanged";

    // Detaching takes the server from pLate alone; pProxy stays bound, as the successful unbind of
    // pFirst further down shows.
    EXPECT_EQ(code(ERR_NOERROR),
              code(pProxy->DetachRouting(object_ptr<ant::IBindingProxy>(pLate))));
    EXPECT_EQ(code(ERR_INVALID_STATE), code(pLate->GetServerObject(pServer)))
        << "unbound on detaching";
    // Detaching is stricter than attaching: a second attach is accepted, a second detach finds no
    // routing and says so.
    EXPECT_EQ(code(ERR_NOT_FOUND),
              code(pProxy->DetachRouting(object_ptr<ant::IBindingProxy>(pLate))));

    // The unbind is called on pProxy only, yet pEarly loses its server too, so unbinding is passed
    // on to attached proxies just as binding is.
    ASSERT_EQ(code(ERR_NOERROR), code(pProxy->UnbindServerObject(pFirst)));
    EXPECT_EQ(code(ERR_INVALID_STATE), code(pEarly->GetServerObject(pServer)));
    // pLate is already off, so this removes the last routing between the proxies before they are
    // released.
    pProxy->DetachRouting(object_ptr<ant::IBindingProxy>(pEarly));
}

} // namespace
