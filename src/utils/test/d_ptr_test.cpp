// Private-implementation pointer: ownership, linking and the hooks.
#include <vexo_util/core/d_ptr.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using vexo_util::d_ptr;
using vexo_util::d_ptr_impl;

namespace
{

// Log shared by the classes below. The tests compare its whole content, so the order of the
// entries counts and an additional entry fails them, too.
std::vector<std::string> g_lstEvents;

// A public class in the style of the library: its data lives in a private
// class that is defined apart from it.
class cCounter
{
public:
    cCounter();
    explicit cCounter(int nValue);
    cCounter(const cCounter& oOther);
    cCounter& operator=(const cCounter& oOther);
    ~cCounter();

    int Get() const;
    void Set(int nValue) const; // const on purpose: the holder hands out non-const
    const void* PrivateAddress() const;

private:
    class cCounterPrivate;
    // Owns the private object and deletes it when this member is destroyed, which is after the
    // body of ~cCounter.
    d_ptr<cCounter, cCounterPrivate> _d;
};

class cCounter::cCounterPrivate : public d_ptr_impl<cCounter, cCounterPrivate>
{
public:
    explicit cCounterPrivate(int nValue) : m_nValue(nValue)
    {
        g_lstEvents.push_back("construct");
    }

    ~cCounterPrivate() override
    {
        g_lstEvents.push_back("destruct");
    }

    // The public object the private one belongs to, null until Set_p has linked it.
    cCounter* Parent() const
    {
        return _p;
    }

    int m_nValue;
    int m_nCreateCount = 0;

protected:
    // Runs inside Set_p, on each call, not on construction.
    void Create_d() override
    {
        ++m_nCreateCount;
        g_lstEvents.push_back("create_d");
    }

    // Must never run from ~d_ptr_impl.
    void Release_d() override
    {
        g_lstEvents.push_back("release_d override");
    }
};

cCounter::cCounter() : cCounter(0)
{
}

// The private object has to be in the holder before the link: Set_p is called through the pointer
// here, which an empty holder gives as null. The log then reads "construct", "create_d".
cCounter::cCounter(int nValue)
{
    _d = new cCounterPrivate(nValue);
    _d->Set_p(this);
}

// The holder cannot be copied, so the copy creates and links a private object of its own and takes
// over only the value.
cCounter::cCounter(const cCounter& oOther)
{
    _d = new cCounterPrivate(0);
    _d->Set_p(this);
    Set(oOther.Get());
}

// Keeps its own private object with its link and overwrites the value. Assigning an object to
// itself writes the same number back.
cCounter& cCounter::operator=(const cCounter& oOther)
{
    Set(oOther.Get());
    return *this;
}

// The body runs while _d is still alive, so this entry precedes the "destruct" of the private
// object.
cCounter::~cCounter()
{
    g_lstEvents.push_back("public destructor");
}

int cCounter::Get() const
{
    return _d->m_nValue;
}

void cCounter::Set(int nValue) const
{
    _d->m_nValue = nValue;
}

// Only for comparing identities: the private class is not accessible to the tests, hence the
// untyped pointer.
const void* cCounter::PrivateAddress() const
{
    return _d.Get_d();
}

// For direct tests of the holder.
class cOwner;

class cOwnerPrivate : public d_ptr_impl<cOwner, cOwnerPrivate>
{
public:
    explicit cOwnerPrivate(std::string strName) : m_strName(std::move(strName))
    {
        // Uses the member because the parameter has already been moved from.
        g_lstEvents.push_back("construct " + m_strName);
    }

    ~cOwnerPrivate() override
    {
        g_lstEvents.push_back("destruct " + m_strName);
    }

    cOwner* Parent() const
    {
        return _p;
    }

    std::string m_strName;
    int m_nCreateCount = 0;

protected:
    void Create_d() override
    {
        ++m_nCreateCount;
    }

    void Release_d() override
    {
        g_lstEvents.push_back("release_d override");
    }
};

// Needs no content, as the tests use only its address as the link back.
class cOwner
{
};

typedef d_ptr<cOwner, cOwnerPrivate> tHolder;

// A private class with a further base behind d_ptr_impl.
class IHandler
{
public:
    virtual ~IHandler() = default;
    virtual int Handle() = 0;
};

// IHandler is a second base, so a pointer to it may differ from the object's own address. The
// holder must delete through the right type for the whole object to go.
class cMultiPrivate : public d_ptr_impl<cOwner, cMultiPrivate>, public IHandler
{
public:
    ~cMultiPrivate() override
    {
        g_lstEvents.push_back("destruct multi");
    }

    int Handle() override
    {
        return 7;
    }

    // Too long for the internal buffer of common string implementations, so a skipped destructor
    // would leave heap memory behind.
    std::string m_strPayload = std::string(100, 'x');
};

// Declared but never defined, to show which uses of the holder manage without the full type.
class cIncompletePrivate;

class DPtrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test body, so no test sees the entries of an earlier one.
        g_lstEvents.clear();
    }
};

} // namespace

// Copying a holder and copying or moving a private object must not compile.
static_assert(!std::is_copy_constructible<tHolder>::value, "holder copy");
static_assert(!std::is_copy_assignable<tHolder>::value, "holder copy assignment");
// Checked on the base itself; the lines for cOwnerPrivate show that a derived class inherits the
// ban.
static_assert(!std::is_copy_constructible<d_ptr_impl<cOwner, cOwnerPrivate> >::value, "impl copy");
static_assert(!std::is_move_constructible<d_ptr_impl<cOwner, cOwnerPrivate> >::value, "impl move");
static_assert(!std::is_copy_assignable<d_ptr_impl<cOwner, cOwnerPrivate> >::value, "impl copy =");
static_assert(!std::is_move_assignable<d_ptr_impl<cOwner, cOwnerPrivate> >::value, "impl move =");
static_assert(!std::is_copy_constructible<cOwnerPrivate>::value, "private copy");
static_assert(!std::is_move_constructible<cOwnerPrivate>::value, "private move");
static_assert(std::has_virtual_destructor<tHolder>::value, "holder destructor is virtual");
static_assert(std::has_virtual_destructor<d_ptr_impl<cOwner, cOwnerPrivate> >::value,
              "impl destructor is virtual");

TEST_F(DPtrTest, EmptyHolderGivesNullEverywhere)
{
    tHolder oHolder;
    EXPECT_EQ(nullptr, oHolder.operator->());
    EXPECT_EQ(nullptr, oHolder.Get_d());
    EXPECT_EQ(nullptr, static_cast<cOwnerPrivate*>(oHolder));
    cOwner oOwner;
    // The holder's own Set_p checks for an empty holder, unlike a call through its arrow.
    oHolder.Set_p(&oOwner); // no-op on an empty holder
    EXPECT_EQ(nullptr, oHolder.Get_d());
}

TEST_F(DPtrTest, EmptyHolderNeedsNoPrivateClassDefinition)
{
    {
        // Construction and destruction only: that is all such holders see.
        d_ptr<cOwner, cIncompletePrivate> oHolder;
        (void)oHolder;
    }
    EXPECT_TRUE(g_lstEvents.empty());
}

TEST_F(DPtrTest, AccessorsGiveTheSamePointer)
{
    tHolder oHolder;
    cOwnerPrivate* pPrivate = new cOwnerPrivate("a");
    // Ownership passes to the holder here. pPrivate stays usable only as long as the holder keeps
    // the object.
    EXPECT_EQ(&oHolder, oHolder = pPrivate);
    EXPECT_EQ(pPrivate, oHolder.operator->());
    EXPECT_EQ(pPrivate, oHolder.Get_d());
    EXPECT_EQ(pPrivate, static_cast<cOwnerPrivate*>(oHolder));
    const tHolder& oConstHolder = oHolder;
    // Non-const private object through a const holder.
    oConstHolder->m_strName = "b";
    EXPECT_EQ("b", pPrivate->m_strName);
}

TEST_F(DPtrTest, ReassignmentDestroysTheOldObjectFirst)
{
    {
        tHolder oHolder;
        oHolder = new cOwnerPrivate("first");
        oHolder = new cOwnerPrivate("second");
        EXPECT_EQ("second", oHolder->m_strName);
        // Assigning null deletes the held object at once, so "destruct second" is logged before
        // "scope end".
        oHolder = nullptr;
        EXPECT_EQ(nullptr, oHolder.Get_d());
        g_lstEvents.push_back("scope end");
    }
    // "second" is constructed by the caller before the holder deletes "first".
    const std::vector<std::string> lstExpected = {
        "construct first", "construct second", "destruct first", "destruct second", "scope end"};
    EXPECT_EQ(lstExpected, g_lstEvents);
}

TEST_F(DPtrTest, SetPLinksBackAndRunsCreateEachTime)
{
    cCounter oCounter(5);
    EXPECT_EQ(5, oCounter.Get());
    const std::vector<std::string> lstExpected = {"construct", "create_d"};
    EXPECT_EQ(lstExpected, g_lstEvents);

    tHolder oHolder;
    oHolder = new cOwnerPrivate("x");
    EXPECT_EQ(nullptr, oHolder->Parent());
    cOwner oOwner;
    oHolder.Set_p(&oOwner);
    EXPECT_EQ(&oOwner, oHolder->Parent());
    // A null parent undoes the link; the private object itself lives on.
    oHolder->Set_p(nullptr);
    EXPECT_EQ(nullptr, oHolder->Parent());
}

TEST_F(DPtrTest, CreateRunsOncePerSetP)
{
    tHolder oHolder;
    oHolder = new cOwnerPrivate("x");
    EXPECT_EQ(0, oHolder->m_nCreateCount);
    cOwner oOwner;
    oHolder.Set_p(&oOwner);
    EXPECT_EQ(1, oHolder->m_nCreateCount);
    // The same parent again still runs Create_d, so an override has to cope with repeated calls.
    oHolder->Set_p(&oOwner);
    EXPECT_EQ(2, oHolder->m_nCreateCount);
}

TEST_F(DPtrTest, DestructionRunsPrivateDestructorOnceWithoutReleaseOverride)
{
    {
        cCounter oCounter(3);
        // Drops the entries of the construction, so that only the destruction is compared.
        g_lstEvents.clear();
    }
    // The public destructor body runs first; ~d_ptr_impl calls its own Release_d.
    const std::vector<std::string> lstExpected = {"public destructor", "destruct"};
    // The override is missing from the log because the derived part is already gone when
    // ~d_ptr_impl runs, and a virtual call there reaches the base version. Cleanup of a private
    // class therefore belongs in its destructor, not in Release_d.
    EXPECT_EQ(lstExpected, g_lstEvents);
}

TEST_F(DPtrTest, CopiedPublicObjectOwnsItsOwnPrivateObject)
{
    cCounter oSource(11);
    cCounter oCopy(oSource);
    EXPECT_NE(oSource.PrivateAddress(), oCopy.PrivateAddress());
    EXPECT_EQ(11, oCopy.Get());
    oCopy.Set(12);
    EXPECT_EQ(11, oSource.Get());

    cCounter oAssigned;
    const void* pBefore = oAssigned.PrivateAddress();
    oAssigned = oSource;
    // The same address as before: assignment neither replaced nor shared the private object.
    EXPECT_EQ(pBefore, oAssigned.PrivateAddress());
    EXPECT_EQ(11, oAssigned.Get());
}

TEST_F(DPtrTest, PrivateClassWithFurtherBaseIsDeletedThroughHolder)
{
    {
        d_ptr<cOwner, cMultiPrivate> oHolder;
        oHolder = new cMultiPrivate();
        // Two conversions in one step: the holder gives its raw pointer, which then converts to
        // the second base.
        IHandler* pHandler = oHolder;
        EXPECT_EQ(7, pHandler->Handle());
    }
    const std::vector<std::string> lstExpected = {"destruct multi"};
    EXPECT_EQ(lstExpected, g_lstEvents);
}

TEST_F(DPtrTest, MoveAndSwapKeepOneOwnerPerObject)
{
    {
        tHolder oFirst;
        oFirst = new cOwnerPrivate("a");
        cOwnerPrivate* pA = oFirst.Get_d();

        tHolder oSecond(std::move(oFirst));
        // The source is empty after the move, so its own destructor has nothing left to delete.
        EXPECT_EQ(nullptr, oFirst.Get_d());
        EXPECT_EQ(pA, oSecond.Get_d());

        tHolder oThird;
        oThird = new cOwnerPrivate("b");
        oThird = std::move(oSecond); // deletes "b"
        EXPECT_EQ(pA, oThird.Get_d());
        EXPECT_EQ(nullptr, oSecond.Get_d());

        tHolder oFourth;
        // Swapping with an empty holder moves the object without destroying anything. At the end
        // of the scope only oFourth still owns one, which gives the single "destruct a".
        oFourth.Swap(oThird);
        EXPECT_EQ(nullptr, oThird.Get_d());
        EXPECT_EQ(pA, oFourth.Get_d());
        g_lstEvents.push_back("scope end");
    }
    const std::vector<std::string> lstExpected = {
        "construct a", "construct b", "destruct b", "scope end", "destruct a"};
    EXPECT_EQ(lstExpected, g_lstEvents);
}

TEST_F(DPtrTest, ImplAccessorsGiveThePrivateObject)
{
    // Lives on the stack and must not be put into a holder, which would delete it.
    cOwnerPrivate oPrivate("self");
    EXPECT_EQ(&oPrivate, oPrivate.Get_d());
    EXPECT_EQ(&oPrivate, oPrivate.operator->());
    EXPECT_EQ(&oPrivate, static_cast<cOwnerPrivate*>(oPrivate));
    typedef d_ptr_impl<cOwner, cOwnerPrivate> tImpl;
    tImpl* pBase = oPrivate;
    EXPECT_EQ(static_cast<tImpl*>(&oPrivate), pBase);
}
