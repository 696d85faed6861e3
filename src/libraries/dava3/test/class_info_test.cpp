// Class descriptions: the records, cClassInfo and the per-class templates.
#include <vexo_dava/class_info.h>

#include "class_test_interfaces.h"

#include <vexo_dava/dava_cast.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

using namespace class_test;
using vexo::dava::ant::cClassInfo;
using vexo::dava::ant::get_class_dependencies;
using vexo::dava::ant::get_class_id;
using vexo::dava::ant::get_class_info;
using vexo::dava::ant::get_class_info_reference;
using vexo::dava::ant::get_class_label;
using vexo::dava::ant::get_class_versions;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IObjectInfo;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::tDependencyDescription;
using vexo::dava::ant::tNamedVersion;
using vexo::dava::catwo::object;
namespace dava = vexo::dava::ant;

namespace
{

// Has an identity but declares no dependencies, so the tests can see what get_class_dependencies
// gives when a class lists none.
class cPlain : public object<IAlpha>
{
public:
    VEXO_DAVA_CLASS_INFO(cPlain, "plain.test.vexo.cid", "Plain Test Class");
    int Alpha() const override { return 1; }
};

// IBeta stands in the list twice, once as an optional requirement and once, as const IBeta, as
// provided. The four entries must come out unmerged and in this order, and the const one carries
// the same identifier text as plain IBeta.
class cDependent : public object<IAlpha, IBeta>
{
public:
    VEXO_DAVA_CLASS_INFO(cDependent, "dependent.test.vexo.cid", "Dependent Test Class");
    VEXO_DAVA_CLASS_DEPENDENCIES(cDependent, dava::provide_interface<IAlpha>,
                                 dava::require_interface<IGamma>,
                                 dava::require_interface_optional<IBeta>,
                                 dava::provide_interface<const IBeta>);
    int Alpha() const override { return 2; }
    int Beta() const override { return 2; }
};

// Declares nothing: takes its base's identifier and label, but not its
// dependencies, in a description of its own.
class cInheriting : public cDependent
{
};

// Declares dependencies of its own over an inherited identity.
class cRedeclaring : public cDependent
{
public:
    // Replaces only the list. The identity lookup still ends at cDependent, so both classes report
    // the same CID pointer.
    VEXO_DAVA_CLASS_DEPENDENCIES(cRedeclaring, dava::require_interface<IAlpha>);
};

// The first build of its description throws, the second succeeds.
std::atomic<int> g_nFailingBuilds{1};

// Counts its CID() calls down in g_nFailingBuilds, so a test can choose when building the
// description throws by setting the counter to 1.
class cFailsOnce : public object<IAlpha>
{
public:
    // Written out by hand instead of with VEXO_DAVA_CLASS_INFO because CID() has to run code that
    // can throw, not just hand back a constant.
    template <cFailsOnce* = nullptr>
    struct class_info
    {
        static const char* CID()
        {
            // fetch_sub returns the value from before the subtraction. With the counter at 1 the
            // first call sees 1 and throws, leaving 0; the next call sees 0, goes on to the return
            // and leaves -1. Later calls succeed too unless a test sets the counter again.
            if (g_nFailingBuilds.fetch_sub(1) > 0)
            {
                throw std::runtime_error("no description yet");
            }
            return "fails_once.test.vexo.cid";
        }
        static const char* CLabel() { return "Fails Once"; }
    };
    int Alpha() const override { return 3; }
};

// Only the threaded test asks for this class's description.
class cContended : public object<IAlpha>
{
public:
    // The first request for this description must come from the racing threads. Asking for it in
    // another test would build it early and leave nothing to race for.
    VEXO_DAVA_CLASS_INFO(cContended, "contended.test.vexo.cid", "Contended");
    int Alpha() const override { return 4; }
};

// Number of elements between the two ends of a range. Where both ends are null the difference is
// 0, so empty descriptions can be measured the same way as filled ones.
template <typename RANGE>
std::ptrdiff_t range_size(const RANGE& i_oRange)
{
    return i_oRange.end() - i_oRange.begin();
}

} // namespace

TEST(ClassInfoRecords, KindsAndLayouts)
{
    // Pins the numbers and not just the names: reordering the enumerators would still compile, but
    // would change what a stored m_nType means.
    EXPECT_EQ(tDependencyDescription::DT_REQUIRE, 0);
    EXPECT_EQ(tDependencyDescription::DT_PROVIDE, 1);
    EXPECT_EQ(tDependencyDescription::DT_REQUIRE_OPTIONAL, 2);
    EXPECT_EQ(sizeof(tDependencyDescription::eDescriptionType), 4u);

    // offsetof is only guaranteed to work on standard-layout types, so the offset checks below
    // rest on these two assertions.
    static_assert(std::is_standard_layout<tDependencyDescription>::value, "plain record");
    static_assert(std::is_standard_layout<tNamedVersion>::value, "plain record");
    EXPECT_EQ(offsetof(tDependencyDescription, m_nType), 0u);
    // Only the order is checked, not an exact offset, because the padding in front of the pointer
    // member depends on the pointer size of the platform.
    EXPECT_GT(offsetof(tDependencyDescription, m_strIid),
              offsetof(tDependencyDescription, m_nType));
    EXPECT_EQ(offsetof(tNamedVersion, m_strName), 0u);
    EXPECT_GT(offsetof(tNamedVersion, m_sVersion), offsetof(tNamedVersion, m_strName));
    // Four tUInt32 members with no padding between or after them.
    EXPECT_EQ(sizeof(vexo_util::tVersion), 4 * sizeof(tUInt32));
}

TEST(ClassInfoRecords, InterfaceIdentifiers)
{
    EXPECT_STREQ(get_iid<IClassInfo>(), "class_info.ant.dava.vexo.iid");
    EXPECT_STREQ(get_iid<IObjectInfo>(), "object_info.ant.dava.vexo.iid");
    static_assert(std::is_base_of<IObject, IClassInfo>::value, "IClassInfo is an object");
    static_assert(std::is_base_of<IClassInfo, IObjectInfo>::value, "IObjectInfo extends it");
    // A type counts as not destructible when its destructor cannot be reached from outside, so a
    // plain delete on such a pointer does not compile.
    static_assert(!std::is_destructible<IClassInfo>::value, "not deleted through the interface");
    static_assert(!std::is_destructible<IObjectInfo>::value, "not deleted through the interface");
}

TEST(ClassInfoObject, StoresThePointersItIsGiven)
{
    // Static storage matters here: cClassInfo keeps the pointers and copies nothing, so the arrays
    // have to outlive every description built on them.
    static const tDependencyDescription aDependencies[] = {
        {tDependencyDescription::DT_PROVIDE, "alpha.ant.test.vexo.iid"},
        {tDependencyDescription::DT_REQUIRE, "gamma.ant.test.vexo.iid"}};
    static const tNamedVersion aVersions[] = {{"vexo::dava", {3, 1, 0, 0}},
                                              {"vexo", {3, 13, 2, 0}}};
    const char* strCID = "stored.test.vexo.cid";
    const char* strLabel = "Stored";

    const cClassInfo oInfo(strCID, strLabel, aDependencies, 2, aVersions, 2);
    // EXPECT_EQ on two const char pointers compares addresses, not characters. An implementation
    // that copied the text would fail here even though the content matched.
    EXPECT_EQ(oInfo.GetCID(), strCID);
    EXPECT_EQ(oInfo.GetCLabel(), strLabel);
    EXPECT_EQ(oInfo.GetCDependencies().begin(), aDependencies);
    EXPECT_EQ(oInfo.GetCDependencies().end(), aDependencies + 2);
    EXPECT_EQ(oInfo.GetCVersions().begin(), aVersions);
    EXPECT_EQ(oInfo.GetCVersions().end(), aVersions + 2);
    // Every call returns the same pointers.
    EXPECT_EQ(oInfo.GetCID(), oInfo.GetCID());
    EXPECT_EQ(oInfo.GetCVersions().begin(), oInfo.GetCVersions().begin());

    // A null array is an empty range, whatever count comes with it.
    const cClassInfo oEmpty(strCID, strLabel, nullptr, 5, nullptr, 0);
    EXPECT_EQ(oEmpty.GetCDependencies().begin(), nullptr);
    // The count passed was 5. Adding it to the null start would give a non-null end, and a loop
    // over the range would read through null.
    EXPECT_EQ(oEmpty.GetCDependencies().end(), nullptr);
    EXPECT_EQ(oEmpty.GetCVersions().begin(), nullptr);
    EXPECT_EQ(oEmpty.GetCVersions().end(), nullptr);
}

TEST(ClassInfoObject, CopySharesTextsAndArrays)
{
    static const tDependencyDescription aDependencies[] = {
        {tDependencyDescription::DT_REQUIRE_OPTIONAL, "beta.ant.test.vexo.iid"}};
    static const tNamedVersion aVersions[] = {{"vexo::dava", {3, 1, 0, 0}}};
    const cClassInfo oOriginal("copied.test.vexo.cid", "Copied", aDependencies, 1, aVersions, 1);

    // Going through the interface picks construction from any IClassInfo, while passing oOriginal
    // itself picks the class's own copy construction. Both ways must give the same result, which
    // the loop below checks.
    const IClassInfo& oAsInterface = oOriginal;
    const cClassInfo oFromInterface(oAsInterface);
    const cClassInfo oFromClass(oOriginal);
    for (const cClassInfo* pCopy : {&oFromInterface, &oFromClass})
    {
        EXPECT_EQ(pCopy->GetCID(), oOriginal.GetCID());
        EXPECT_EQ(pCopy->GetCLabel(), oOriginal.GetCLabel());
        // Addresses again: a copy is shallow and points into the same arrays as the original, so
        // it is valid for as long as they are.
        EXPECT_EQ(pCopy->GetCDependencies().begin(), aDependencies);
        EXPECT_EQ(pCopy->GetCDependencies().end(), aDependencies + 1);
        EXPECT_EQ(pCopy->GetCVersions().begin(), aVersions);
        EXPECT_EQ(pCopy->GetCVersions().end(), aVersions + 1);
    }
}

TEST(ClassInfoObject, WithoutDescriptionReportsNothing)
{
    // Its getters must give no description rather than read through an
    // empty private part.
    const cClassInfo oInfo;
    EXPECT_EQ(oInfo.GetCID(), nullptr);
    EXPECT_EQ(oInfo.GetCLabel(), nullptr);
    EXPECT_EQ(range_size(oInfo.GetCDependencies()), 0);
    EXPECT_EQ(range_size(oInfo.GetCVersions()), 0);

    // Copying reads the source through its getters or its private part, and either way it has to
    // cope with a source that has no description.
    const cClassInfo oCopy(oInfo);
    EXPECT_EQ(oCopy.GetCID(), nullptr);
    EXPECT_EQ(range_size(oCopy.GetCVersions()), 0);
}

TEST(ClassInfoObject, AnswersItsInterfacesOnly)
{
    cClassInfo oInfo("lookup.test.vexo.cid", "Lookup", nullptr, 0, nullptr, 0);
    IObject* pObject = vexo::dava::ant::dava_cast<IObject*>(static_cast<IClassInfo*>(&oInfo));
    struct tCase
    {
        const char* strIID;
        bool bFound;
    };
    // IObjectInfo extends IClassInfo, but this class implements only the smaller interface, so the
    // third lookup fails. The fourth differs in the case of one letter, which shows that
    // identifiers are compared case-sensitively.
    const tCase aCases[] = {{"class_info.ant.dava.vexo.iid", true},
                            {"object.ant.dava.vexo.iid", true},
                            {"object_info.ant.dava.vexo.iid", false},
                            {"Class_info.ant.dava.vexo.iid", false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        // Starts out non-null on purpose. A failed lookup has to write null, and an out-pointer
        // left untouched would be caught by the second check below.
        void* pInterface = &oInfo;
        EXPECT_EQ(pObject->GetInterface(oCase.strIID, pInterface).IsOk(), oCase.bFound);
        EXPECT_EQ(pInterface != nullptr, oCase.bFound);
    }
    void* pInterface = nullptr;
    ASSERT_TRUE(pObject->GetInterface("class_info.ant.dava.vexo.iid", pInterface).IsOk());
    // The caller casts the void pointer straight back to IClassInfo without any adjustment, so the
    // lookup must return exactly this base's address and not that of another base or of the
    // object.
    EXPECT_EQ(pInterface, static_cast<IClassInfo*>(&oInfo));
}

TEST(ClassDescription, IdentifierAndLabel)
{
    EXPECT_STREQ(get_class_id<cPlain>(), "plain.test.vexo.cid");
    EXPECT_STREQ(get_class_label<cPlain>(), "Plain Test Class");
    EXPECT_STREQ(get_class_id<cDependent>(), "dependent.test.vexo.cid");
    EXPECT_STREQ(get_class_label<cDependent>(), "Dependent Test Class");
    // One constant per class: the same address on every call.
    EXPECT_EQ(get_class_id<cPlain>(), get_class_id<cPlain>());
    // The built description holds the very constant that get_class_id returns, so code may compare
    // the two by address.
    EXPECT_EQ(get_class_info_reference<cPlain>().GetCID(), get_class_id<cPlain>());
    EXPECT_EQ(get_class_info_reference<cPlain>().GetCLabel(), get_class_label<cPlain>());
}

TEST(ClassDescription, ClassWithoutDependenciesHasAnEmptyRange)
{
    const auto oDependencies = get_class_dependencies<cPlain>();
    // Both ends are null, not merely equal to each other.
    EXPECT_EQ(oDependencies.begin(), nullptr);
    EXPECT_EQ(oDependencies.end(), nullptr);
}

TEST(ClassDescription, DeclaredDependenciesInOrder)
{
    struct tExpected
    {
        tDependencyDescription::eDescriptionType nType;
        const char* strIID;
    };
    // Same order as the declaration in cDependent. The last entry was declared with const IBeta,
    // and the const leaves no trace in the identifier.
    const tExpected aExpected[] = {
        {tDependencyDescription::DT_PROVIDE, "alpha.ant.test.vexo.iid"},
        {tDependencyDescription::DT_REQUIRE, "gamma.ant.test.vexo.iid"},
        {tDependencyDescription::DT_REQUIRE_OPTIONAL, "beta.ant.test.vexo.iid"},
        {tDependencyDescription::DT_PROVIDE, "beta.ant.test.vexo.iid"}};

    const auto oDependencies = get_class_dependencies<cDependent>();
    // An ASSERT, because the loop below indexes four entries without looking at the size again.
    ASSERT_EQ(range_size(oDependencies), 4);
    for (std::size_t nIndex = 0; nIndex < 4; ++nIndex)
    {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(oDependencies.begin()[nIndex].m_nType, aExpected[nIndex].nType);
        EXPECT_STREQ(oDependencies.begin()[nIndex].m_strIid, aExpected[nIndex].strIID);
    }
    // The identifiers are the interfaces' own constants.
    EXPECT_EQ(oDependencies.begin()[0].m_strIid, get_iid<IAlpha>());
    // The description holds the declared array itself.
    const auto& aDeclared = cDependent::class_dependencies<>::get_dependencies<4>();
    EXPECT_EQ(oDependencies.begin(), aDeclared);
    // Called without a template argument, get_dependencies refers to the same array as with the 4
    // spelled out.
    EXPECT_EQ(&cDependent::class_dependencies<>::get_dependencies(), &aDeclared);
}

TEST(ClassDescription, EveryClassHasTheComponentModelVersion)
{
    // The last range comes from a temporary copy that is destroyed at the end of this statement.
    // Using the range in the loop still works because the copy only pointed to the class's lasting
    // version record and did not own it.
    const std::vector<dava::iterator_adapter<const tNamedVersion, dava::pointer_iterator>> aRanges =
        {get_class_versions<cPlain>(), get_class_versions<cDependent>(),
         get_class_versions<cInheriting>(), get_class_info<cPlain>()->GetCVersions()};
    for (const auto& oVersions : aRanges)
    {
        // Has to stop the test on an empty range, since begin() is dereferenced on the next line.
        ASSERT_EQ(range_size(oVersions), 1);
        const tNamedVersion& oVersion = *oVersions.begin();
        EXPECT_STREQ(oVersion.m_strName, "vexo::dava");
        EXPECT_EQ(oVersion.m_sVersion.m_ui32MajorVersion, 3u);
        EXPECT_EQ(oVersion.m_sVersion.m_ui32MinorVersion, 1u);
        EXPECT_EQ(oVersion.m_sVersion.m_ui32PatchVersion, 0u);
        EXPECT_EQ(oVersion.m_sVersion.m_ui32TweakVersion, 0u);
    }
    // One record per class.
    EXPECT_EQ(get_class_versions<cPlain>().begin(), get_class_versions<cPlain>().begin());
}

TEST(ClassDescription, InheritingClassTakesIdentityButNotDependencies)
{
    EXPECT_EQ(get_class_id<cInheriting>(), get_class_id<cDependent>());
    EXPECT_EQ(get_class_label<cInheriting>(), get_class_label<cDependent>());
    // The texts are shared but the description objects are not: each class has its own, which is
    // what lets their dependency lists differ.
    EXPECT_NE(&get_class_info_reference<cInheriting>(), &get_class_info_reference<cDependent>());
    EXPECT_EQ(get_class_info_reference<cInheriting>().GetCID(), get_class_id<cDependent>());

    // The base declares four entries, yet none of them show up here. A derived class that needs
    // them has to declare them itself, as cRedeclaring does with its single entry.
    const auto oInherited = get_class_dependencies<cInheriting>();
    EXPECT_EQ(oInherited.begin(), nullptr);
    EXPECT_EQ(oInherited.end(), nullptr);

    const auto oOwn = get_class_dependencies<cRedeclaring>();
    ASSERT_EQ(range_size(oOwn), 1);
    EXPECT_EQ(oOwn.begin()->m_nType, tDependencyDescription::DT_REQUIRE);
    EXPECT_STREQ(oOwn.begin()->m_strIid, "alpha.ant.test.vexo.iid");
    EXPECT_EQ(get_class_id<cRedeclaring>(), get_class_id<cDependent>());
    // The base keeps its own.
    EXPECT_EQ(range_size(get_class_dependencies<cDependent>()), 4);
}

TEST(ClassDescription, OneDescriptionPerClassAndNewCopiesPerRequest)
{
    const cClassInfo& oReference = get_class_info_reference<cDependent>();
    EXPECT_EQ(&oReference, &get_class_info_reference<cDependent>());
    // The detail class gives out the address of the same object that get_class_info_reference
    // returns a reference to, so there is no second instance behind it.
    EXPECT_EQ(&oReference, dava::detail::class_info_detail<cDependent>::GetClass_Info());

    object_ptr<const IClassInfo> pFirst = get_class_info<cDependent>();
    object_ptr<const IClassInfo> pSecond = get_class_info<cDependent>();
    ASSERT_TRUE(pFirst);
    ASSERT_TRUE(pSecond);
    // Each request makes a new object, so a caller owns its copy and can drop it without touching
    // the shared description or another caller's copy.
    EXPECT_NE(pFirst.Get(), pSecond.Get());
    EXPECT_NE(pFirst.Get(), static_cast<const IClassInfo*>(&oReference));
    for (const IClassInfo* pCopy : {pFirst.Get(), pSecond.Get()})
    {
        // The copies are separate objects, but their texts and arrays are those of the reference,
        // at the same addresses.
        EXPECT_EQ(pCopy->GetCID(), oReference.GetCID());
        EXPECT_EQ(pCopy->GetCLabel(), oReference.GetCLabel());
        EXPECT_EQ(pCopy->GetCDependencies().begin(), oReference.GetCDependencies().begin());
        EXPECT_EQ(pCopy->GetCDependencies().end(), oReference.GetCDependencies().end());
        EXPECT_EQ(pCopy->GetCVersions().begin(), oReference.GetCVersions().begin());
    }

    // The copy is an ordinary object: found by identifier, ended by its pointers.
    EXPECT_NE(vexo::dava::ant::dava_cast<const IObject*>(pFirst.Get()), nullptr);
    const void* pInterface = nullptr;
    EXPECT_TRUE(vexo::dava::ant::dava_cast<const IObject*>(pFirst.Get())
                    ->GetInterface("class_info.ant.dava.vexo.iid", pInterface)
                    .IsOk());
    EXPECT_EQ(pInterface, pFirst.Get());
}

TEST(ClassDescription, FailedBuildIsTriedAgain)
{
    // The description is built once per process: only the first run can see it fail.
    static bool s_bRan = false;
    // Reached when the tests are repeated within one process. The description is already there by
    // then, so the expected throw could not happen.
    if (s_bRan)
    {
        GTEST_SKIP() << "description already built";
    }
    // Set before the first check, so a run that stops at a failed ASSERT is not repeated against a
    // counter and a description in an unknown state.
    s_bRan = true;

    // The copy made while the build throws is empty; the next request builds.
    EXPECT_THROW(get_class_info_reference<cFailsOnce>(), std::runtime_error);
    // The throwing build above took the counter from 1 to 0. Setting it back to 1 makes the next
    // build fail as well, this time through get_class_info.
    g_nFailingBuilds = 1;
    // Here the exception does not reach the caller: get_class_info answers with an empty pointer,
    // while get_class_info_reference, which has no empty value to return, let it through. This
    // attempt leaves the counter at 0, so the next request succeeds.
    EXPECT_FALSE(get_class_info<cFailsOnce>());
    object_ptr<const IClassInfo> pInfo = get_class_info<cFailsOnce>();
    ASSERT_TRUE(pInfo);
    EXPECT_STREQ(pInfo->GetCID(), "fails_once.test.vexo.cid");
    EXPECT_EQ(pInfo->GetCID(), get_class_info_reference<cFailsOnce>().GetCID());
}

TEST(ClassDescription, ConcurrentFirstRequestsShareOneDescription)
{
    constexpr int nThreads = 8;
    std::atomic<bool> bGo{false};
    // Sized before the threads start and never resized, with one slot per thread, so the threads
    // can write without a lock.
    std::vector<const cClassInfo*> aSeen(nThreads, nullptr);
    std::vector<std::thread> aThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // The index is captured by value because the loop goes on changing its variable while the
        // thread runs; everything else outlives the threads and is captured by reference.
        aThreads.emplace_back(
            [&, nThread]
            {
                // Holds every thread back until all of them exist. Without this the first one
                // could finish building before the last one was started, and the first requests
                // would not overlap.
                while (!bGo.load())
                {
                    std::this_thread::yield();
                }
                aSeen[nThread] = &get_class_info_reference<cContended>();
                // A copy per request on every thread.
                object_ptr<const IClassInfo> pCopy = get_class_info<cContended>();
                EXPECT_TRUE(pCopy);
            });
    }
    bGo = true;
    for (std::thread& oThread : aThreads)
    {
        // Joining also makes the writes to aSeen visible to this thread, so the slots may be read
        // only after this loop.
        oThread.join();
    }
    for (const cClassInfo* pSeen : aSeen)
    {
        // If two threads had each built a description, their addresses would differ.
        EXPECT_EQ(pSeen, aSeen.front());
    }
    EXPECT_STREQ(aSeen.front()->GetCID(), "contended.test.vexo.cid");
}

TEST(ClassDescription, WritableCopyOfAnotherDescription)
{
    // As a registry keeps one: a cClassInfo made from any IClassInfo.
    object_ptr<const IClassInfo> pListed = get_class_info<cDependent>();
    ASSERT_TRUE(pListed);
    // pListed only allows const access. Building a new cClassInfo from it gives an object the
    // holder may use without const, and the listed one stays as it is.
    object_ptr<IClassInfo> pKept = make_object_ptr<cClassInfo>(*pListed);
    ASSERT_TRUE(pKept);
    EXPECT_EQ(pKept->GetCID(), pListed->GetCID());
    EXPECT_EQ(pKept->GetCDependencies().begin(), pListed->GetCDependencies().begin());

    object_ptr<IObject> pObject = pKept;
    object_ptr<IClassInfo> pBack = vexo::dava::ant::dava_object_ptr_cast<IClassInfo>(pObject);
    // Going down to the root and back must end at the same interface address, so the object was
    // shared and not copied again.
    EXPECT_EQ(pBack.Get(), pKept.Get());
}
