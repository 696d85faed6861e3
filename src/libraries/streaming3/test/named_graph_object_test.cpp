// Names, parents and dotted full names of graph objects, and the interfaces
// the name holder answers.
#include <vexostreaming3/named_graph_object.h>

#include "failing_allocation.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace named_graph_object_test
{
namespace
{

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
using vexo::base::ant::vexo_string;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_util::cString;

// Adds nothing to the holder template, so the tests see its behaviour for the basic interface
// alone.
class cPlainGraphObject : public ant::named_graph_object<ant::INamedGraphObject>
{
};

/// An interface derived from INamedGraphObject, as pins and ports have.
class IDerivedNamed : public ant::INamedGraphObject
{
public:
    VEXO_DAVA_IID(IDerivedNamed, "derived_named.named_graph_object_test.vexo.iid");

protected:
    ~IDerivedNamed() = default;
};

// Instantiated with the derived interface, the template has to answer for IDerivedNamed and also
// for its base INamedGraphObject.
class cDerivedGraphObject : public ant::named_graph_object<IDerivedNamed>
{
};

/// Refuses to tell its name.
class cNamelessGraphObject : public cPlainGraphObject
{
public:
    // Name and parent can still be set through the inherited methods; just the reading of the name
    // fails. That lets a chain contain a link whose GetName reports an error.
    tResult GetName(vexo::base::ant::IString&&) const override { return ERR_FAILED; }
};

/// An object that is no named graph object.
class IOther : public IObject
{
public:
    VEXO_DAVA_IID(IOther, "other.named_graph_object_test.vexo.iid");

protected:
    ~IOther() = default;
};

class cOtherObject : public vexo::dava::catwo::object<IOther>
{
};

/// The object's IObject, which its classes reach more than once.
template <typename T>
const IObject* as_object(const object_ptr<T>& i_pObject)
{
    // Going through the interface lookup sidesteps the ambiguous base conversion and yields the
    // pointer that the parent tests hand to SetParent and compare with GetParent.
    return vexo::dava::ant::dava_cast<const IObject*>(static_cast<const T*>(i_pObject.Get()));
}

// The text is copied into a std::string before the local cString goes away. A failing GetName is
// recorded as a test failure but does not stop the caller.
std::string name_of(const ant::INamedGraphObject& i_oObject)
{
    cString strName;
    EXPECT_EQ(i_oObject.GetName(vexo_string<cString>(&strName)), ERR_NOERROR);
    return strName.GetPtr();
}

// Both holders behave alike; each test runs over both.
struct tTemplateHolder
{
    // This holder is reference counted and so lives behind an object_ptr, while the flash one
    // below is a plain member. Get() hides the difference from the typed tests.
    object_ptr<cPlainGraphObject> pObject = make_object_ptr<cPlainGraphObject>();
    cPlainGraphObject& Get() { return *pObject; }
};

struct tFlashHolder
{
    flash::cNamedGraphObject oObject;
    flash::cNamedGraphObject& Get() { return oObject; }
};

// Each typed test starts with a newly made holder, so no name or parent carries over from one test
// to the next.
template <typename Holder>
class NameHolderTest : public ::testing::Test
{
protected:
    std::string Name()
    {
        // The start value shows that GetName really writes. Without it, a holder that left the
        // target alone would look the same as one that reports an empty name.
        std::string strName = "untouched";
        EXPECT_EQ(m_oHolder.Get().GetName(vexo_string<std::string>(&strName)), ERR_NOERROR);
        return strName;
    }

    Holder m_oHolder;
};

typedef ::testing::Types<tTemplateHolder, tFlashHolder> tHolders;
TYPED_TEST_SUITE(NameHolderTest, tHolders);

TYPED_TEST(NameHolderTest, FreshObjectHasEmptyNameAndNoParent)
{
    EXPECT_EQ(this->Name(), "");
    // The fixture's address serves as a recognisable non-null marker. It is compared but never
    // dereferenced, so the cast to an unrelated type does no harm here.
    const IObject* pParent = reinterpret_cast<const IObject*>(this);
    EXPECT_EQ(this->m_oHolder.Get().GetParent(pParent), ERR_NOT_INITIALIZED);
    EXPECT_EQ(pParent, reinterpret_cast<const IObject*>(this)) << "out pointer left as it was";
}

// The source is overwritten with '#' of the same length after SetName. A holder that kept the
// pointer instead of the text would then read "###" for "flt". The names are set one after the
// other on the same holder, so the empty one must clear "a.b" and the final "x" must replace 300
// characters.
TYPED_TEST(NameHolderTest, SetNameStoresACopy)
{
    const std::string strLong(300, 'n');
    const std::vector<std::string> vecNames = {"flt", "Flt", "with space", "a.b", "", strLong, "x"};
    for (const std::string& strName : vecNames)
    {
        SCOPED_TRACE(strName);
        std::string strSource = strName;
        EXPECT_EQ(this->m_oHolder.Get().SetName(strSource.c_str()), ERR_NOERROR);
        strSource.assign(strSource.size(), '#');
        EXPECT_EQ(this->Name(), strName);
    }
}

// A null pointer differs from an empty string: "" is a valid name and replaces the old one, while
// null gives ERR_POINTER and changes nothing.
TYPED_TEST(NameHolderTest, NullNameIsRefusedAndKeepsTheName)
{
    ASSERT_EQ(this->m_oHolder.Get().SetName("kept"), ERR_NOERROR);
    EXPECT_EQ(this->m_oHolder.Get().SetName(nullptr), ERR_POINTER);
    EXPECT_EQ(this->Name(), "kept");
}

// The second parent is a cOtherObject, which shows that a holder accepts any IObject as parent and
// not just named ones. Setting null detaches: GetParent then answers ERR_NOT_INITIALIZED, as on a
// fresh object, and pParent keeps the address of the second parent from the call before.
TYPED_TEST(NameHolderTest, ParentIsStoredReplacedAndDetached)
{
    object_ptr<cPlainGraphObject> pFirst = make_object_ptr<cPlainGraphObject>();
    object_ptr<cOtherObject> pSecond = make_object_ptr<cOtherObject>();
    const IObject* pFirstObject = as_object(pFirst);
    const IObject* pSecondObject = as_object(pSecond);

    auto& oObject = this->m_oHolder.Get();
    const IObject* pParent = nullptr;
    EXPECT_EQ(oObject.SetParent(pFirstObject), ERR_NOERROR);
    EXPECT_EQ(oObject.GetParent(pParent), ERR_NOERROR);
    EXPECT_EQ(pParent, pFirstObject);

    EXPECT_EQ(oObject.SetParent(pSecondObject), ERR_NOERROR);
    EXPECT_EQ(oObject.GetParent(pParent), ERR_NOERROR);
    EXPECT_EQ(pParent, pSecondObject);

    EXPECT_EQ(oObject.SetParent(nullptr), ERR_NOERROR);
    EXPECT_EQ(oObject.GetParent(pParent), ERR_NOT_INITIALIZED);
    EXPECT_EQ(pParent, pSecondObject) << "out pointer left as it was";
}

TEST(NamedGraphObjectTest, GetNameIgnoresAFailingTarget)
{
    object_ptr<cPlainGraphObject> pObject = make_object_ptr<cPlainGraphObject>();
    ASSERT_EQ(pObject->SetName("name"), ERR_NOERROR);
    // The read-only adapter refuses Set; the holder still reports success.
    EXPECT_EQ(pObject->GetName(vexo_string<const tChar>("fixed")), ERR_NOERROR);
    flash::cNamedGraphObject oFlash;
    EXPECT_EQ(oFlash.GetName(vexo_string<const tChar>("fixed")), ERR_NOERROR);
}

// Setting a name is all or nothing: when memory for the new text can't be had, the caller gets
// ERR_MEMORY and the old name stays readable.
TEST(NamedGraphObjectTest, NameThatCannotBeStoredIsReportedAndTheOldOneKept)
{
    object_ptr<cPlainGraphObject> pObject = make_object_ptr<cPlainGraphObject>();
    ASSERT_EQ(pObject->SetName("old"), ERR_NOERROR);
    const std::string strLong(200, 'x');
    tResult nResult;
    {
        vexo_test::cFailNothrowAllocation oFail(0);
        nResult = pObject->SetName(strLong.c_str());
        // Makes sure that the allocation failure was actually hit. If SetName stored the text
        // without a failing allocation, the checks below would prove nothing.
        ASSERT_TRUE(oFail.HasFailed());
    }
    // The result is checked outside the block, once the failure guard has been destroyed.
    EXPECT_EQ(nResult, ERR_MEMORY);
    EXPECT_EQ(name_of(*pObject), "old");
}

// Interface lookup of the holder template.
struct tLookupCase
{
    const char* strIID;
    bool bAnsweredByPlain;
    bool bAnsweredByDerived;
};

// Interface ids are matched as whole, case-sensitive strings. The table therefore holds near
// misses beside the real ids: one cut short, one with an extra character, one in other letter case
// and an empty one. The plain holder goes through the non-const lookup and the derived one through
// the const lookup.
TEST(NamedGraphObjectTest, AnswersIObjectAndExactlyTheListedInterfaces)
{
    const tLookupCase aCases[] = {
        {"object.ant.dava.vexo.iid", true, true},
        {"namedgraphobject.ant.streaming.vexo.iid", true, true},
        {"derived_named.named_graph_object_test.vexo.iid", false, true},
        {"namedgraphobject.ant.streaming.vexo", false, false},
        {"namedgraphobject.ant.streaming.vexo.iid2", false, false},
        {"NamedGraphObject.ant.streaming.vexo.iid", false, false},
        {"graph.ant.streaming.vexo.iid", false, false},
        {"filter.ant.streaming.vexo.iid", false, false},
        {"", false, false},
    };
    object_ptr<cPlainGraphObject> pPlain = make_object_ptr<cPlainGraphObject>();
    object_ptr<cDerivedGraphObject> pDerived = make_object_ptr<cDerivedGraphObject>();
    for (const tLookupCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID);
        // The pointer starts out non-null, so a lookup that fails has to reset it to null to pass.
        // The const lookup below is prepared the same way.
        void* pInterface = pPlain.Get();
        EXPECT_EQ(pPlain->GetInterface(sCase.strIID, pInterface).IsOk(), sCase.bAnsweredByPlain);
        EXPECT_EQ(pInterface != nullptr, sCase.bAnsweredByPlain);

        const void* pConstInterface = pDerived.Get();
        const cDerivedGraphObject& oDerived = *pDerived;
        tResult nResult = oDerived.GetInterface(sCase.strIID, pConstInterface);
        EXPECT_EQ(nResult.IsOk(), sCase.bAnsweredByDerived);
        EXPECT_EQ(pConstInterface != nullptr, sCase.bAnsweredByDerived);
        if (!sCase.bAnsweredByDerived)
        {
            EXPECT_EQ(nResult, ERR_NO_INTERFACE);
        }
    }
}

// A void pointer carries no type, so the lookup must return the address of the exact base part the
// id names; the caller casts it back without any adjustment. Comparing with static_cast results
// pins that down for both interfaces.
TEST(NamedGraphObjectTest, InterfacePointersAreTheMatchingParts)
{
    object_ptr<cDerivedGraphObject> pObject = make_object_ptr<cDerivedGraphObject>();
    void* pInterface = nullptr;
    ASSERT_EQ(pObject->GetInterface(ant::INamedGraphObject::interface_info<>::IID(), pInterface),
              ERR_NOERROR);
    EXPECT_EQ(pInterface, static_cast<ant::INamedGraphObject*>(pObject.Get()));
    ASSERT_EQ(pObject->GetInterface(IDerivedNamed::interface_info<>::IID(), pInterface), ERR_NOERROR);
    EXPECT_EQ(pInterface, static_cast<IDerivedNamed*>(pObject.Get()));
    EXPECT_STREQ(vexo::dava::ant::get_iid<ant::INamedGraphObject>(),
                 "namedgraphobject.ant.streaming.vexo.iid");
}

// Full names. Each case builds a chain of objects, outermost first; every
// object but the first has the one before it as its parent.
enum eKind
{
    Named,
    Nameless,
    Other
};

struct tChainLink
{
    // Other makes an object outside INamedGraphObject, which takes neither name nor parent.
    // Nameless takes a parent but fails to tell its name.
    eKind nKind;
    // Null leaves the name unset, which differs from "" in that SetName is not called.
    const char* strName;
};

struct tFullNameCase
{
    const char* strTitle;
    std::vector<tChainLink> vecChain;
    // Null is allowed and joins the names directly, as the empty string does.
    const char* strSeparator;
    const char* strExpected;
};

// The full name is built from the last link outwards. An empty name still takes part: "a", "" and
// "c" give "a..c". A parent that is no named object ends the walk without a separator, giving "b".
// A parent whose GetName fails also ends it, but its separator stays: "a", nameless and "c" give
// ".c". If the object asked is itself nameless, the result is empty and its parent "a" doesn't
// show up.
TEST(NamedGraphObjectTest, FullNameJoinsTheParentChain)
{
    const tFullNameCase aCases[] = {
        {"no parent", {{Named, "flt"}}, ".", "flt"},
        {"graph and object", {{Named, "a"}, {Named, "b"}}, ".", "a.b"},
        {"nested graphs", {{Named, "top"}, {Named, "sub"}, {Named, "flt"}, {Named, "pin"}}, ".",
         "top.sub.flt.pin"},
        {"other separator", {{Named, "a"}, {Named, "b"}, {Named, "c"}}, "::", "a::b::c"},
        {"empty separator", {{Named, "a"}, {Named, "b"}}, "", "ab"},
        {"null separator", {{Named, "a"}, {Named, "b"}}, nullptr, "ab"},
        {"empty name inside", {{Named, "a"}, {Named, ""}, {Named, "c"}}, ".", "a..c"},
        {"parent is no graph object", {{Other, nullptr}, {Named, "b"}}, ".", "b"},
        {"chain ends at the first other", {{Named, "a"}, {Other, nullptr}, {Named, "c"}}, ".", "c"},
        {"object without name", {{Named, "a"}, {Nameless, nullptr}}, ".", ""},
        {"parent without name", {{Named, "a"}, {Nameless, nullptr}, {Named, "c"}}, ".", ".c"},
    };
    for (const tFullNameCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        // Holds a reference to every link until the name has been built, since SetParent is handed
        // raw pointers.
        std::vector<object_ptr<IObject>> vecObjects;
        for (const tChainLink& sLink : sCase.vecChain)
        {
            object_ptr<IObject> pObject;
            if (sLink.nKind == Other)
            {
                pObject = make_object_ptr<cOtherObject>();
            }
            else
            {
                // Both kinds are held as cPlainGraphObject, so name and parent can be set in one
                // place below.
                object_ptr<cPlainGraphObject> pNamed =
                    sLink.nKind == Named ? make_object_ptr<cPlainGraphObject>()
                                         : object_ptr<cPlainGraphObject>(make_object_ptr<cNamelessGraphObject>());
                if (sLink.strName)
                {
                    ASSERT_EQ(pNamed->SetName(sLink.strName), ERR_NOERROR);
                }
                // The first link has nothing before it and stays without a parent. A link of kind
                // Other skips this branch too, so the "a" before it in "chain ends at the first
                // other" is not connected to anything.
                if (!vecObjects.empty())
                {
                    ASSERT_EQ(pNamed->SetParent(vecObjects.back().Get()), ERR_NOERROR);
                }
                pObject = pNamed;
            }
            vecObjects.push_back(pObject);
        }
        // The vector holds IObject pointers, so the named interface has to be looked up again. The
        // last link of a case must therefore be Named or Nameless.
        const auto* pLast = vexo::dava::ant::dava_cast<const ant::INamedGraphObject*>(
            static_cast<const IObject*>(vecObjects.back().Get()));
        ASSERT_NE(pLast, nullptr);
        EXPECT_STREQ(ant::get_named_graph_object_full_name(*pLast, sCase.strSeparator).GetPtr(),
                     sCase.strExpected);
        // Calling without a separator has to give the same text as ".". The null test comes first
        // because a std::string can't be built from a null pointer.
        if (sCase.strSeparator && std::string(sCase.strSeparator) == ".")
        {
            EXPECT_STREQ(ant::get_named_graph_object_full_name(*pLast).GetPtr(), sCase.strExpected);
        }
    }
}

// The walk must stop when it comes back to an object it has already named. Starting at "a" it adds
// its parent "b", whose parent is "a" again, and ends with "b.a". An object that is its own parent
// appears once, as "self".
TEST(NamedGraphObjectTest, FullNameOfALoopingParentChainEnds)
{
    object_ptr<cPlainGraphObject> pA = make_object_ptr<cPlainGraphObject>();
    object_ptr<cPlainGraphObject> pB = make_object_ptr<cPlainGraphObject>();
    ASSERT_EQ(pA->SetName("a"), ERR_NOERROR);
    ASSERT_EQ(pB->SetName("b"), ERR_NOERROR);
    ASSERT_EQ(pA->SetParent(as_object(pB)), ERR_NOERROR);
    ASSERT_EQ(pB->SetParent(as_object(pA)), ERR_NOERROR);
    EXPECT_STREQ(ant::get_named_graph_object_full_name(*pA).GetPtr(), "b.a");

    object_ptr<cPlainGraphObject> pSelf = make_object_ptr<cPlainGraphObject>();
    ASSERT_EQ(pSelf->SetName("self"), ERR_NOERROR);
    ASSERT_EQ(pSelf->SetParent(as_object(pSelf)), ERR_NOERROR);
    EXPECT_STREQ(ant::get_named_graph_object_full_name(*pSelf).GetPtr(), "self");
}

// The forwarding class doesn't derive from the holder template, so building the name has to work
// through the virtual INamedGraphObject methods alone.
TEST(NamedGraphObjectTest, FullNameReachesParentsThatForwardToTheFlashHolder)
{
    // A parent made on flash::cNamedGraphObject, as the active runner is.
    class cForwarding : public vexo::dava::catwo::object<ant::INamedGraphObject>
    {
    public:
        tResult GetName(vexo::base::ant::IString&& o_strName) const override
        {
            // A named rvalue reference is an lvalue inside the function, so std::move is needed to
            // pass it on to a parameter of the same kind.
            return m_oName.GetName(std::move(o_strName));
        }
        tResult SetName(const tChar* i_strName) override { return m_oName.SetName(i_strName); }
        tResult SetParent(const IObject* i_pParent) override { return m_oName.SetParent(i_pParent); }
        tResult GetParent(const IObject*& o_pParent) const override
        {
            return m_oName.GetParent(o_pParent);
        }

    private:
        flash::cNamedGraphObject m_oName;
    };

    object_ptr<cForwarding> pRunner = make_object_ptr<cForwarding>();
    object_ptr<cPlainGraphObject> pGraph = make_object_ptr<cPlainGraphObject>();
    ASSERT_EQ(pGraph->SetName("graph"), ERR_NOERROR);
    ASSERT_EQ(pRunner->SetName("runner"), ERR_NOERROR);
    ASSERT_EQ(pRunner->SetParent(as_object(pGraph)), ERR_NOERROR);
    EXPECT_STREQ(ant::get_named_graph_object_full_name(*pRunner).GetPtr(), "graph.runner");
}

} // namespace
} // namespace named_graph_object_test
