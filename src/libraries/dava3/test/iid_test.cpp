// The root interface, identifier declaration and comparison, and the static
// resolution along declared hierarchies.
#include <vexo_dava/vexo_iid.h>

#include "probe_interfaces.h"

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/testing/slot_of.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using namespace dava_test;
using vexo::dava::ant::get_iid;
using vexo::dava::catwo::object;
using vexo::dava::testing::slot_of;
namespace ant_detail = vexo::dava::ant::detail;

namespace
{

// The protected, non-virtual destructor keeps the interface from being deleted through a pointer
// and adds no entry to the virtual table, so First comes directly after the inherited operations.
class IDerived : public IObject
{
public:
    VEXO_DAVA_IID(IDerived, "derived.ant.test.vexo.iid");
    virtual tInt First() = 0;

protected:
    ~IDerived() = default;
};

// An interface that does not declare an identifier of its own.
class IUndeclared : public IDerived
{
protected:
    ~IUndeclared() = default;
};

TEST(IObjectTest, SlotOrderIsBindingAndThereIsNoDestructorSlot)
{
    // GetInterface is overloaded on const, so its address alone is ambiguous. The two typedefs
    // select the mutable and the const form.
    typedef tResult (IObject::*tGetMutable)(const tChar*, tVoid*&);
    typedef tResult (IObject::*tGetConst)(const tChar*, const tVoid*&) const;
    EXPECT_EQ(slot_of(static_cast<tGetMutable>(&IObject::GetInterface)), 0u);
    EXPECT_EQ(slot_of(static_cast<tGetConst>(&IObject::GetInterface)), 1u);
    // Callers built separately reach operations by slot number. Reordering the declarations, or
    // adding a virtual destructor to IObject, would shift these numbers and make such callers run
    // the wrong function.
    EXPECT_EQ(slot_of(&IObject::Destroy), 2u);
    // A derived interface places its own operations behind the three.
    EXPECT_EQ(slot_of(&IDerived::First), 3u);

    static_assert(std::is_abstract<IObject>::value, "only pure operations");
    static_assert(sizeof(IObject) == sizeof(void*), "no data besides the table pointer");
    static_assert(!std::has_virtual_destructor<IObject>::value, "no destructor slot");
    static_assert(!std::is_destructible<IObject>::value, "not deletable through the interface");
    static_assert(std::is_same<IObject::interface_type, IObject>::value, "interface_type");
}

TEST(IObjectTest, IdentifierDeclarationAndGetIID)
{
    EXPECT_STREQ(IObject::interface_info<>::IID(), "object.ant.dava.vexo.iid");
    EXPECT_STREQ(get_iid<IDerived>(), "derived.ant.test.vexo.iid");

    // Within one deliverable every form gives the same constant text.
    const tChar* strIID = get_iid<IObject>();
    // EXPECT_EQ on character pointers compares addresses, unlike EXPECT_STREQ above. Const and
    // pointer forms must all lead to the one constant, not just to equal text.
    EXPECT_EQ(get_iid<const IObject>(), strIID);
    EXPECT_EQ(get_iid<IObject*>(), strIID);
    EXPECT_EQ(get_iid<const IObject*>(), strIID);
    EXPECT_EQ(IObject::interface_info<>::IID(), strIID);
    EXPECT_EQ(IObject::interface_info<nullptr>::IID(), strIID);

    // Settled at compile time.
    static_assert(get_iid<const IObject*>()[0] == 'o', "constant");
    static_assert(std::is_same<decltype(get_iid<IObject>()), const tChar*>::value, "type");

    // An interface that declares nothing still reports its base's text, but
    // it is not its own identifier.
    EXPECT_STREQ(get_iid<IUndeclared>(), "derived.ant.test.vexo.iid");
    // interface_type is inherited along with the identifier and still names IDerived. Comparing it
    // with the class itself is how a missing declaration can be told from a real one.
    static_assert(!std::is_same<IUndeclared::interface_type, IUndeclared>::value, "inherited");
}

TEST(IidComparisonTest, ComparesWholeTextsByContent)
{
    // Joined at run time so that the text lies in a buffer of its own and cannot share the address
    // of the literal.
    const std::string strObject = std::string("object.") + "ant.dava.vexo.iid";
    struct tCase
    {
        const char* strWhat;
        std::string strRequested;
        bool bEqual;
    };
    const tCase aCases[] = {
        {"copy in another buffer", strObject, true},
        {"first letter upper case", "Object.ant.dava.vexo.iid", false},
        {"all upper case", "OBJECT.ANT.DAVA.VEXO.IID", false},
        {"without dot and ending", "object.ant.dava.vexo", false},
        {"without ending", "object.ant.dava.vexo.", false},
        {"blank appended", strObject + " ", false},
        {"blank in front", " " + strObject, false},
        {"empty", "", false},
        {"other interface", "class_info.ant.dava.vexo.iid", false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strWhat);
        // Confirms that the addresses differ, so a match in the next check can only come from
        // comparing the content.
        EXPECT_NE(oCase.strRequested.c_str(), get_iid<IObject>());
        EXPECT_EQ(ant_detail::is_equal_iid(get_iid<IObject>(), oCase.strRequested.c_str()),
                  oCase.bEqual);
    }
    // A null identifier matches nothing rather than crashing.
    EXPECT_FALSE(ant_detail::is_equal_iid(get_iid<IObject>(), nullptr));
}

class ResolveTest : public ::testing::Test
{
protected:
    void SetUp() override { reset_probes(); }
};

// An implementation class and a class built on it, as the shared locked
// object and the sample buffer derived from it.
class cSharedLockedObject : public object<ISharedLockedObject>
{
};
// This class contains IObject twice, once through cSharedLockedObject and once through
// ISampleBuffer. A direct conversion to IObject would be ambiguous, which is why a designated path
// is needed.
class cSampleBufferDefaultNew : public object<cSharedLockedObject, ISampleBuffer>
{
};
// The remote servers: their IRPCObjectServer does not start the object.
class cRemoteSessionServer : public object<IAnonymous, IRPCObjectServer>
{
};
class cPinLike : public object<IInPin>
{
};

TEST_F(ResolveTest, IObjectIsReachedThroughTheDesignatedIntermediate)
{
    // Created with new because it is ended through Destroy at the end of the test, as is pBuffer.
    // oPin below lives on the stack and must not be destroyed that way.
    cRemoteSessionServer* pServer = new cRemoteSessionServer;
    IObject* pServerObject = ant_detail::dava_resolve<IObject>(pServer);
    EXPECT_EQ(pServerObject, static_cast<IObject*>(static_cast<IRPCObjectServer*>(pServer)));
    // The IObject part does not lie at the start of the server, so merely reinterpreting the
    // object's address would give a wrong pointer.
    EXPECT_NE(static_cast<void*>(pServerObject), static_cast<void*>(pServer));

    cPinLike oPin;
    const IPin* pPin = &oPin;
    const IObject* pPinObject = ant_detail::dava_resolve<const IObject>(pPin);
    // IPin reaches IObject through both INamedGraphObject and ITriggerPipeItem. Resolution has to
    // settle on the first; the next check makes sure that the two really are different
    // sub-objects.
    EXPECT_EQ(pPinObject, static_cast<const IObject*>(static_cast<const INamedGraphObject*>(pPin)));
    EXPECT_NE(pPinObject, static_cast<const IObject*>(static_cast<const ITriggerPipeItem*>(pPin)));
    // The const target from a mutable source gives the same sub-object.
    EXPECT_EQ(ant_detail::dava_resolve<const IObject>(static_cast<IPin*>(&oPin)), pPinObject);
    // A derived interface inherits the hierarchy.
    EXPECT_EQ(ant_detail::dava_resolve<IObject>(static_cast<IInPin*>(&oPin)),
              static_cast<IObject*>(static_cast<INamedGraphObject*>(&oPin)));

    // The intermediate's own hierarchy is followed.
    cSampleBufferDefaultNew* pBuffer = new cSampleBufferDefaultNew;
    // The path takes two steps: from the buffer to its implementation class, then along that
    // class's own hierarchy to ISharedLockedObject. The last conversion to IObject is implicit and
    // unambiguous from there.
    IObject* pExpected =
        static_cast<ISharedLockedObject*>(static_cast<cSharedLockedObject*>(pBuffer));
    EXPECT_EQ(ant_detail::dava_resolve<IObject>(pBuffer), pExpected);
    EXPECT_EQ(ant_detail::dava_resolve<const IObject>(
                  static_cast<const cSampleBufferDefaultNew*>(pBuffer)),
              pExpected);
    EXPECT_NE(ant_detail::dava_resolve<IObject>(pBuffer),
              static_cast<IObject*>(static_cast<ISampleBuffer*>(pBuffer)));

    // Comes after all comparisons, because both objects are gone afterwards. The calls go through
    // the resolved IObject pointers, so they also exercise the addresses found above.
    pServerObject->Destroy();
    pExpected->Destroy();
}

// Only IObject needs a designated path. For other targets the result is what static_cast gives,
// and constness of the source is carried over to the target even if the caller did not ask for a
// const type.
TEST_F(ResolveTest, OtherTargetsAreThePlainConversionAndNullStaysNull)
{
    cPinLike oPin;
    IPin* pPin = &oPin;
    EXPECT_EQ(ant_detail::dava_resolve<ITriggerPipeItem>(pPin),
              static_cast<ITriggerPipeItem*>(pPin));
    EXPECT_EQ(ant_detail::dava_resolve<INamedGraphObject>(pPin),
              static_cast<INamedGraphObject*>(pPin));
    EXPECT_EQ(ant_detail::dava_resolve<IPin>(static_cast<IInPin*>(&oPin)), pPin);
    static_assert(
        std::is_same<decltype(ant_detail::dava_resolve<IPin>(static_cast<const IInPin*>(pPin))),
                     const IPin*>::value,
        "a const source gives a const target");

    // Moving to a base at another offset must not turn null into a small non-null address. This is
    // checked over two steps, over one, for a plain conversion and for IPlugin, which declares no
    // hierarchy.
    EXPECT_EQ(ant_detail::dava_resolve<IObject>(static_cast<cSampleBufferDefaultNew*>(nullptr)),
              nullptr);
    EXPECT_EQ(ant_detail::dava_resolve<const IObject>(
                  static_cast<const cSampleBufferDefaultNew*>(nullptr)),
              nullptr);
    EXPECT_EQ(ant_detail::dava_resolve<IObject>(static_cast<IPin*>(nullptr)), nullptr);
    EXPECT_EQ(ant_detail::dava_resolve<ITriggerPipeItem>(static_cast<IPin*>(nullptr)), nullptr);
    EXPECT_EQ(ant_detail::dava_resolve<IObject>(static_cast<IPlugin*>(nullptr)), nullptr);
}

// An intermediate is looked up only if the target is IObject, const or not, and the source type
// names a hierarchy. Asking for IPlugin from IPlugin therefore finds none.
static_assert(ant_detail::find_intermediate<IObject, IPin>::value, "IObject");
static_assert(ant_detail::find_intermediate<const IObject, IPin>::value, "IObject const");
static_assert(!ant_detail::find_intermediate<ITriggerPipeItem, IPin>::value, "other target");
static_assert(!ant_detail::find_intermediate<IPlugin, IPlugin>::value, "other target");
static_assert(ant_detail::has_hierarchy_type<IStream>::value, "declared");
static_assert(ant_detail::has_hierarchy_type<const IInPin>::value, "inherited, const");
// IPlugin has a single way to IObject, so the plain conversion is unambiguous and no hierarchy has
// to be declared.
static_assert(!ant_detail::has_hierarchy_type<IPlugin>::value, "single IObject base");
static_assert(!ant_detail::has_hierarchy_type<IObject>::value, "root");
// The object template takes the hierarchy from its argument list. Here the implementation class
// stands first and is chosen over ISampleBuffer, although that interface leads to IObject too.
static_assert(std::is_same<cSampleBufferDefaultNew::hierarchy_type, cSharedLockedObject>::value,
              "implementation class first");
static_assert(std::is_same<cSharedLockedObject::hierarchy_type, ISharedLockedObject>::value,
              "its own hierarchy");
// IAnonymous stands first in the list but is passed over, because it does not lead to IObject. The
// choice thus depends on the order of the arguments among those that do.
static_assert(std::is_same<cRemoteSessionServer::hierarchy_type, IRPCObjectServer>::value,
              "first element with IObject");

} // namespace
