/*
 * Exercises the object enumerations over both std::list and std::vector: pushing, filtering by
 * interface, copying into another enumeration, detaching, deleting and value semantics, plus the
 * pointer-pair iterator adapter. The test objects carry an id and count themselves in a global
 * counter, so a test can check order through the ids and ownership through the count. Typed tests
 * take their container from a small wrapper type and run once per container. The fixture checks
 * the counter after each test body, when the enumerations and pointers local to it are already
 * gone.
 */
#include <vexo_dava/object_list.h>

#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <list>
#include <type_traits>
#include <vector>

namespace
{

using vexo::dava::ant::iobject_enum;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::iterator_adapter;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_enum_base;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::pointer_iterator;
using vexo::dava::ant::IObject;

class IAlpha : public IObject
{
public:
    VEXO_DAVA_IID(IAlpha, "alpha.ant.dava_test.vexo.iid");
    virtual tInt32 GetId() const = 0;

protected:
    // Protected and not virtual, so code holding an interface pointer cannot delete the object
    // through it; lifetime stays with the reference counting.
    ~IAlpha() = default;
};

// A newer version of IAlpha: enumerations of it filter IAlpha objects.
class IAlphaPlus : public IAlpha
{
public:
    // Needs an identifier different from that of IAlpha: the filter tests depend on telling an
    // object that offers just IAlpha from one that offers this interface too.
    VEXO_DAVA_IID(IAlphaPlus, "alpha.bat.dava_test.vexo.iid");

protected:
    ~IAlphaPlus() = default;
};

class IBeta : public IObject
{
public:
    VEXO_DAVA_IID(IBeta, "beta.ant.dava_test.vexo.iid");

protected:
    ~IBeta() = default;
};

// Counts the live objects of every test class.
tInt32 g_nAlive = 0;

// GetId overrides only where the interfaces declare it.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
// Shared base that implements the given interfaces and does the counting. GetId is written without
// override because the template is also instantiated with IBeta, which declares no such method;
// there it is a plain member, while with IAlpha it implements the interface.
template <typename... Interfaces>
class cCounted : public vexo::dava::catwo::object<Interfaces...>
{
public:
    explicit cCounted(tInt32 nId) : m_nId(nId)
    {
        ++g_nAlive;
    }

    ~cCounted() override
    {
        --g_nAlive;
    }

    tInt32 GetId() const
    {
        return m_nId;
    }

private:
    tInt32 m_nId;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

class cAlpha : public cCounted<IAlpha>
{
public:
    using cCounted::cCounted;
    tInt32 GetId() const override
    {
        // The qualified name switches off virtual dispatch. A plain GetId() would call this
        // override again and recurse without end.
        return cCounted::GetId();
    }
};

// Lists both interfaces, so it passes a filter that accepts IAlpha and stores IAlphaPlus, where a
// cAlpha is refused.
class cAlphaPlus : public cCounted<IAlpha, IAlphaPlus>
{
public:
    using cCounted::cCounted;
    tInt32 GetId() const override
    {
        return cCounted::GetId();
    }
};

class cBeta : public cCounted<IBeta>
{
public:
    using cCounted::cCounted;
};

object_ptr<IAlpha> MakeAlpha(tInt32 nId)
{
    return make_object_ptr<cAlpha>(nId);
}

object_ptr<IAlpha> MakeAlphaPlus(tInt32 nId)
{
    return make_object_ptr<cAlphaPlus>(nId);
}

// What a callee in another module does: it pushes pointers that it owns and
// that die right after the call.
tResult FillFromCallee(iobject_enum<IAlpha>& oTarget, const std::vector<tInt32>& oIds)
{
    // Stops at the first refusal and returns that result; ids pushed before it stay in the target.
    // pOwned ends with each pass of the loop, so an item survives only if the target took its own
    // reference.
    for (tInt32 nId : oIds)
    {
        const object_ptr<IAlpha> pOwned = MakeAlpha(nId);
        const tResult oResult = oTarget.PushObject(pOwned);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

template <typename Enumeration>
std::vector<tInt32> IdsOf(Enumeration& oEnum)
{
    std::vector<tInt32> oIds;
    // Walks the iterators instead of using GetSize, so the stored items of a detached enumeration,
    // whose size reads 0, can still be listed. An empty item shows up as -1 rather than being
    // dereferenced.
    for (auto it = oEnum.cbegin(); it != oEnum.cend(); ++it)
    {
        oIds.push_back(*it ? (*it)->GetId() : -1);
    }
    return oIds;
}

class ObjectListTest : public ::testing::Test
{
protected:
    // Runs after the locals of the test body are destroyed, so any count other than 0 means a
    // reference was leaked or released too often. The counter is never set back, so one leak also
    // fails the tests that follow in the same process.
    void TearDown() override
    {
        EXPECT_EQ(0, g_nAlive) << "an enumeration kept or lost a reference";
    }
};

template <typename Container>
class ObjectEnumContainerTest : public ObjectListTest
{
};

template <template <typename...> class C>
struct tContainer
{
    template <typename T>
    using enum_type = object_enum<T, T, C>;
    template <typename T, typename I>
    using filter_type = object_enum<T, I, C>;
};

typedef ::testing::Types<tContainer<std::list>, tContainer<std::vector>> tContainers;
TYPED_TEST_SUITE(ObjectEnumContainerTest, tContainers);

TYPED_TEST(ObjectEnumContainerTest, PushKeepsOrderAndEveryPushedObject)
{
    typename TypeParam::template enum_type<IAlpha> oEnum;
    EXPECT_EQ(0u, oEnum.GetSize());

    const object_ptr<IAlpha> pFirst = MakeAlpha(1);
    ASSERT_EQ(ERR_NOERROR, FillFromCallee(oEnum, {7, 8}));
    ASSERT_EQ(ERR_NOERROR, oEnum.PushObject(pFirst));
    ASSERT_EQ(ERR_NOERROR, oEnum.PushObject(pFirst));
    EXPECT_EQ(4u, oEnum.GetSize());
    EXPECT_EQ((std::vector<tInt32>{7, 8, 1, 1}), IdsOf(oEnum));

    // The callee's pointers are gone; the items keep their objects alive.
    EXPECT_EQ(3, g_nAlive);

    // The same object twice: only the first is erased.
    oEnum.DeleteObject(pFirst);
    EXPECT_EQ((std::vector<tInt32>{7, 8, 1}), IdsOf(oEnum));
    // A fresh object is equal to no stored item, so the call must leave all three in place;
    // deletion goes by object, not by position.
    oEnum.DeleteObject(MakeAlpha(99));
    EXPECT_EQ(3u, oEnum.GetSize());
}

TYPED_TEST(ObjectEnumContainerTest, RefusesWhatItCannotHold)
{
    typename TypeParam::template enum_type<IAlpha> oEnum;
    ASSERT_EQ(ERR_NOERROR, oEnum.PushObject(MakeAlpha(1)));

    // PushObject refuses an empty pointer and leaves the size alone. PushBack does take one, which
    // is how other tests get empty items into a source.
    EXPECT_EQ(ERR_INVALID_INTERFACE, oEnum.PushObject(object_ptr<IAlpha>()));
    EXPECT_EQ(1u, oEnum.GetSize());

    // The stored interface is newer than the accepted one: objects without
    // it are refused.
    typename TypeParam::template filter_type<IAlphaPlus, IAlpha> oFilter;
    EXPECT_EQ(ERR_INVALID_INTERFACE, oFilter.PushObject(MakeAlpha(2)));
    EXPECT_EQ(ERR_NOERROR, oFilter.PushObject(MakeAlphaPlus(3)));
    ASSERT_EQ(1u, oFilter.GetSize());
    EXPECT_EQ(3, (*oFilter.begin())->GetId());
}

TYPED_TEST(ObjectEnumContainerTest, GetObjectsAppendsAndSkipsRefusedItems)
{
    typename TypeParam::template enum_type<IAlpha> oSource;
    typename TypeParam::template enum_type<IAlpha> oTarget;

    // An empty source leaves the target as it was.
    ASSERT_EQ(ERR_NOERROR, oTarget.PushObject(MakeAlpha(1)));
    EXPECT_EQ(ERR_NOERROR, oSource.GetObjects(oTarget));
    EXPECT_EQ((std::vector<tInt32>{1}), IdsOf(oTarget));

    ASSERT_EQ(ERR_NOERROR, oSource.PushObject(MakeAlpha(2)));
    ASSERT_EQ(ERR_NOERROR, oSource.PushObject(MakeAlphaPlus(3)));
    oSource.PushBack(object_ptr<IAlpha>());
    ASSERT_EQ(ERR_NOERROR, oSource.PushObject(MakeAlpha(4)));

    // Empty items are not offered.
    EXPECT_EQ(ERR_NOERROR, oSource.GetObjects(oTarget));
    EXPECT_EQ((std::vector<tInt32>{1, 2, 3, 4}), IdsOf(oTarget));

    // The target refuses all but one: the copy goes on and still succeeds.
    typename TypeParam::template filter_type<IAlphaPlus, IAlpha> oFilter;
    // Of the items 2, 3, empty and 4, just 3 was made by MakeAlphaPlus. The refusals of 2 and 4 do
    // not reach the caller as an error.
    EXPECT_EQ(ERR_NOERROR, oSource.GetObjects(oFilter));
    EXPECT_EQ((std::vector<tInt32>{3}), IdsOf(oFilter));

    // Nothing at all converts.
    typename TypeParam::template filter_type<IBeta, IAlpha> oBetas;
    EXPECT_EQ(ERR_NOERROR, oSource.GetObjects(oBetas));
    EXPECT_EQ(0u, oBetas.GetSize());
}

// A target written by hand, as another module could: it sees every offer
// and refuses each one.
class cRefusingTarget : public iobject_enum<IAlpha>
{
public:
    virtual ~cRefusingTarget() = default;

    tResult PushObject(value_type const& pObject) override
    {
        // Keeps the bare address without a reference, so the recorded pointers may be compared
        // only while the test still holds the objects. Recording comes before the refusal, so
        // refused offers are visible too.
        m_oOffered.push_back(pObject.Get());
        return ERR_FAILED;
    }

    tResult GetObjects(iobject_enum<IAlpha>&) const override
    {
        return ERR_NOT_IMPL;
    }

    tSize GetSize() const override
    {
        return 0;
    }

    std::vector<const IAlpha*> m_oOffered;
};

TYPED_TEST(ObjectEnumContainerTest, GetObjectsOffersEachNonEmptyItemThroughTheTarget)
{
    typename TypeParam::template enum_type<IAlpha> oSource;
    const object_ptr<IAlpha> pOne = MakeAlpha(1);
    const object_ptr<IAlpha> pTwo = MakeAlpha(2);
    oSource.PushBack(pOne);
    oSource.PushBack(object_ptr<IAlpha>());
    oSource.PushBack(pTwo);

    cRefusingTarget oTarget;
    EXPECT_EQ(ERR_NOERROR, oSource.GetObjects(oTarget));
    // Two entries in source order show that the empty middle item was skipped and that the failure
    // on the first offer did not end the copy.
    EXPECT_EQ((std::vector<const IAlpha*>{pOne.Get(), pTwo.Get()}), oTarget.m_oOffered);
}

TYPED_TEST(ObjectEnumContainerTest, GetObjectsIntoItselfCopiesEachItemOnce)
{
    typename TypeParam::template enum_type<IAlpha> oEnum;
    ASSERT_EQ(ERR_NOERROR, FillFromCallee(oEnum, {1, 2, 3}));
    // Source and target are one container that grows during the copy. Iterating up to a moving end
    // would never finish, and a growing vector invalidates its iterators, so the copy has to be
    // limited to the three items present at the start.
    EXPECT_EQ(ERR_NOERROR, oEnum.GetObjects(oEnum));
    EXPECT_EQ((std::vector<tInt32>{1, 2, 3, 1, 2, 3}), IdsOf(oEnum));
}

TYPED_TEST(ObjectEnumContainerTest, ResetDetachesButKeepsTheItems)
{
    typename TypeParam::template enum_type<IAlpha> oEnum;
    typename TypeParam::template enum_type<IAlpha> oTarget;
    ASSERT_EQ(ERR_NOERROR, FillFromCallee(oEnum, {1, 2}));
    ASSERT_EQ(ERR_NOERROR, oTarget.PushObject(MakeAlpha(5)));

    oEnum.Reset();
    EXPECT_EQ(0u, oEnum.GetSize());
    // After Reset the size reads 0 although the container still holds both items, so GetSize
    // cannot be used to tell whether objects are still referenced.
    EXPECT_EQ(2u, oEnum.GetContainer().size());
    EXPECT_EQ(ERR_NOT_INITIALIZED, oEnum.PushObject(MakeAlpha(3)));
    // A detached source reports an error, unlike a detached target further down, whose refusals
    // are swallowed by the copy.
    EXPECT_EQ(ERR_NOT_INITIALIZED, oEnum.GetObjects(oTarget));
    EXPECT_EQ((std::vector<tInt32>{5}), IdsOf(oTarget));
    EXPECT_EQ((std::vector<tInt32>{1, 2}), IdsOf(oEnum));

    // A detached target refuses every item; the copy still succeeds.
    EXPECT_EQ(ERR_NOERROR, oTarget.GetObjects(oEnum));
    EXPECT_EQ(2u, oEnum.GetContainer().size());
}

TYPED_TEST(ObjectEnumContainerTest, ReleasesOneReferencePerItem)
{
    {
        typename TypeParam::template enum_type<IAlpha> oEnum;
        {
            const object_ptr<IAlpha> pShared = MakeAlpha(1);
            ASSERT_EQ(ERR_NOERROR, oEnum.PushObject(pShared));
            ASSERT_EQ(ERR_NOERROR, oEnum.PushObject(pShared));
            ASSERT_EQ(ERR_NOERROR, oEnum.PushObject(MakeAlpha(2)));
        }
        EXPECT_EQ(2, g_nAlive);
        // The argument comes from the very item being erased. The first call removes one of two
        // references to the shared object, so the count stays 2; the second removes the last one
        // and the count drops to 1.
        oEnum.DeleteObject(*oEnum.begin());
        EXPECT_EQ(2, g_nAlive);
        oEnum.DeleteObject(*oEnum.begin());
        EXPECT_EQ(1, g_nAlive);
    }
    EXPECT_EQ(0, g_nAlive);

    typename TypeParam::template enum_type<IAlpha> oEnum;
    ASSERT_EQ(ERR_NOERROR, FillFromCallee(oEnum, {1, 2}));
    oEnum.Clear();
    EXPECT_EQ(0u, oEnum.GetSize());
    EXPECT_EQ(0, g_nAlive);
}

TYPED_TEST(ObjectEnumContainerTest, CopiesAndMovesOwnTheirContainer)
{
    typedef typename TypeParam::template enum_type<IAlpha> tEnum;
    const object_ptr<IAlpha> pOne = MakeAlpha(1);
    const object_ptr<IAlpha> pTwo = MakeAlpha(2);

    tEnum oList{pOne, pTwo};
    EXPECT_EQ((std::vector<tInt32>{1, 2}), IdsOf(oList));

    tEnum oCopy(oList);
    // Pushing into the copy must leave the original at two items; a copy still tied to the
    // container of its source would change oList instead.
    ASSERT_EQ(ERR_NOERROR, oCopy.PushObject(pOne));
    EXPECT_EQ(2u, oList.GetSize());
    EXPECT_EQ((std::vector<tInt32>{1, 2, 1}), IdsOf(oCopy));

    tEnum oMoved(std::move(oCopy));
    // The moved-to enumeration must push into its own container, not into the one left behind in
    // oCopy: 1, 2, 1 becomes 1, 2, 1, 2.
    ASSERT_EQ(ERR_NOERROR, oMoved.PushObject(pTwo));
    EXPECT_EQ((std::vector<tInt32>{1, 2, 1, 2}), IdsOf(oMoved));

    tEnum oAssigned;
    oAssigned = oList;
    ASSERT_EQ(ERR_NOERROR, oAssigned.PushObject(pTwo));
    EXPECT_EQ((std::vector<tInt32>{1, 2, 2}), IdsOf(oAssigned));
    EXPECT_EQ(2u, oList.GetSize());

    oAssigned = oMoved.GetContainer();
    EXPECT_EQ(4u, oAssigned.GetSize());

    // Assignment keeps a detached enumeration detached.
    tEnum oDetached;
    oDetached.Reset();
    oDetached = oList;
    EXPECT_EQ(0u, oDetached.GetSize());
    EXPECT_EQ(ERR_NOT_INITIALIZED, oDetached.PushObject(pOne));

    tEnum oFront;
    oFront.PushBack(pOne);
    // Also has to work for std::vector, which has no push_front of its own. The order becomes 2,
    // 1, so both reverse iterators start at id 1.
    oFront.PushFront(pTwo);
    EXPECT_EQ((std::vector<tInt32>{2, 1}), IdsOf(oFront));
    EXPECT_EQ(1, (*oFront.crbegin())->GetId());
    EXPECT_EQ(1, (*oFront.rbegin())->GetId());
}

TEST_F(ObjectListTest, EnumerationTypes)
{
    // The static assertions are checked while compiling and pin the public types; the pushes at
    // the end are the part that runs.
    typedef object_enum<const IAlpha> tDefault;
    static_assert(std::is_same<tDefault, object_enum<const IAlpha, const IAlpha, std::list>>::value,
                  "a list of the accepted interface by default");
    static_assert(std::is_same<tDefault::value_type, object_ptr<const IAlpha>>::value, "");
    static_assert(std::is_same<tDefault::value_interface_type, iobject_ptr<const IAlpha>>::value, "");
    static_assert(std::is_same<tDefault::container_type, std::list<object_ptr<const IAlpha>>>::value,
                  "");
    static_assert(std::is_same<iobject_enum<IAlpha>::value_type, iobject_ptr<IAlpha>>::value, "");
    static_assert(std::is_base_of<object_enum_base<IAlphaPlus, IAlpha, std::vector>,
                                  object_enum<IAlphaPlus, IAlpha, std::vector>>::value,
                  "");
    static_assert(!std::is_default_constructible<object_enum_base<IAlpha, IAlpha, std::list>>::value,
                  "a base needs the container of the class above it");
    static_assert(!std::is_copy_constructible<object_enum_base<IAlpha, IAlpha, std::list>>::value,
                  "");
    static_assert(!std::is_destructible<iobject_enum<IAlpha>>::value,
                  "never destroyed through the abstract type");
    static_assert(std::is_same<std::underlying_type_t<vexo::dava::ant::object_enum_push_option>,
                               tUInt32>::value,
                  "");
    static_assert(vexo::dava::ant::eNone == 0 && vexo::dava::ant::eNoDuplicates == 1, "");

    // Const interfaces as the runtime's listings use them.
    object_enum<const IAlpha> oConst;
    const object_ptr<const IAlpha> pConst(MakeAlpha(4));
    EXPECT_EQ(ERR_NOERROR, oConst.PushObject(pConst));
    EXPECT_EQ(4, (*oConst.begin())->GetId());
}

TEST_F(ObjectListTest, PushOptionDoesNotChangePushing)
{
    object_enum<IAlpha> oEnum;
    oEnum.SetPushOption(vexo::dava::ant::eNoDuplicates);
    const object_ptr<IAlpha> pOne = MakeAlpha(1);
    EXPECT_EQ(ERR_NOERROR, oEnum.PushObject(pOne));
    // The same pointer goes in twice and both pushes succeed even with eNoDuplicates set, hence a
    // size of 2.
    EXPECT_EQ(ERR_NOERROR, oEnum.PushObject(pOne));
    EXPECT_EQ(2u, oEnum.GetSize());
}

struct tRecord
{
    tInt32 nValue;
};

// The range is half open: create takes the first element and one past the last, so three records
// sum to 1 + 2 + 3 = 6. Equal pointers give an empty range, even when they point into the middle
// of the array.
TEST(IteratorAdapter, IsAPairOfPointers)
{
    static const tRecord aRecords[] = {{1}, {2}, {3}};
    typedef iterator_adapter<const tRecord, pointer_iterator> tRange;
    static_assert(std::is_same<tRange::iterator, const tRecord*>::value, "");
    static_assert(std::is_same<tRange::const_iterator, const tRecord*>::value, "");
    static_assert(std::is_same<tRange::self_type, tRange>::value, "");

    const tRange oRange = tRange::create(aRecords, aRecords + 3);
    EXPECT_EQ(aRecords, oRange.begin());
    EXPECT_EQ(aRecords + 3, oRange.end());
    EXPECT_EQ(oRange.begin(), oRange.cbegin());
    EXPECT_EQ(oRange.end(), oRange.cend());
    tInt32 nSum = 0;
    for (const tRecord& oRecord : oRange)
    {
        nSum += oRecord.nValue;
    }
    EXPECT_EQ(6, nSum);

    const tRange oEmpty = tRange::create(aRecords + 1, aRecords + 1);
    EXPECT_EQ(oEmpty.begin(), oEmpty.end());
    EXPECT_EQ(oEmpty.begin(), oEmpty.cbegin());
}

} // namespace
