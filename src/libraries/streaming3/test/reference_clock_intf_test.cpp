/*
 * Pins down the reference clock interfaces in their three generations, ant, flash and giant, and
 * the fake clock that stands in for them. The first tests fix what callers depend on in binary
 * form: identifier texts, constant values and the event record. The later ones create a fake
 * clock, reach it through each generation, set its time and look it up through the runtime. Each
 * test builds its own objects, so their order does not matter.
 */
#include <vexostreaming3/reference_clock_intf.h>

#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace reference_clock_intf_test
{
namespace
{

namespace services = vexo::services;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

TEST(ReferenceClockIntfTest, IdentifiersAreTheDeclaredTexts)
{
    struct tCase
    {
        const char* strIID;
        const char* strExpected;
    };
    // A nested interface puts its own name in front of the identifier of the outer one: IClock of
    // the ant generation is "clock." followed by "reference_clock.ant.streaming.vexo.iid".
    const tCase aCases[] = {
        {get_iid<services::ant::IReferenceClock>(), "reference_clock.ant.streaming.vexo.iid"},
        {get_iid<services::flash::IReferenceClock>(), "reference_clock.flash.streaming.vexo.iid"},
        {get_iid<services::giant::IReferenceClock>(), "reference_clock.giant.streaming.vexo.iid"},
        {get_iid<services::ant::IReferenceClock::IClock>(),
         "clock.reference_clock.ant.streaming.vexo.iid"},
        {get_iid<services::flash::IReferenceClock::IClock>(),
         "clock.reference_clock.flash.streaming.vexo.iid"},
        {get_iid<services::ant::IReferenceClock::ISync2RefChannelFactory>(),
         "sync2ref_channel_factory.reference_clock.ant.streaming.vexo.iid"},
        {get_iid<services::ant::IReferenceClock::ISync2RefChannel>(),
         "sync2ref_channel.reference_clock.ant.streaming.vexo.iid"},
        {get_iid<services::flash::IReferenceClock::ISync2RefChannel>(),
         "sync2ref_channel.reference_clock.flash.streaming.vexo.iid"},
        {get_iid<services::giant::IReferenceClock::ISync2RefChannel>(),
         "sync2ref_channel.reference_clock.giant.streaming.vexo.iid"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strExpected);
        // Compares the characters; comparing the pointers would say nothing about the text.
        EXPECT_STREQ(oCase.strIID, oCase.strExpected);
    }
}

TEST(ReferenceClockIntfTest, ConstantsAndEventLayout)
{
    typedef services::ant::IReferenceClock tAnt;
    typedef services::flash::IReferenceClock tFlash;

    EXPECT_EQ(tAnt::VEXO_MAX_CLOCK_NAME_LENGTH, 256u);
    // The numbers themselves are checked, since a receiver sees the event id as a 32-bit value.
    // The ids are not consecutive: Update is 4, not 2.
    EXPECT_EQ(static_cast<tInt32>(tAnt::RCE_ResetBegin), 0);
    EXPECT_EQ(static_cast<tInt32>(tAnt::RCE_ResetEnd), 1);
    EXPECT_EQ(static_cast<tInt32>(tAnt::RCE_Update), 4);
    static_assert(sizeof(tAnt::tReferenceClockEventId) == 4, "32-bit event id");

    // The ant record leads the flash one, field by field: a receiver of
    // either kind reads the same bytes.
    static_assert(sizeof(tAnt::tReferenceClockEvent) == 32, "pointer, id, two times");
    // The 32 bytes of the ant record plus two 8-byte nanosecond counts give 48. The 32 are an
    // 8-byte pointer, a 4-byte id, 4 bytes of padding and two 8-byte times, so both sizes assume
    // 64-bit pointers.
    static_assert(sizeof(tFlash::tReferenceClockEvent) == 48, "ant record, two ns times");
    tFlash::tReferenceClockEvent sEvent;
    // Offsets are measured on a real object because offsetof is only conditionally supported for a
    // type that has data members in both itself and its base.
    const char* pBase = reinterpret_cast<const char*>(&sEvent);
    const tAnt::tReferenceClockEvent& sAnt = sEvent;
    EXPECT_EQ(reinterpret_cast<const char*>(&sAnt), pBase);
    EXPECT_EQ(reinterpret_cast<const char*>(&sEvent.pSource) - pBase, 0);
    // The id takes bytes 8 to 11; the times need 8-byte alignment, so the next field starts at 16
    // and not at 12.
    EXPECT_EQ(reinterpret_cast<const char*>(&sEvent.nEventId) - pBase, 8);
    EXPECT_EQ(reinterpret_cast<const char*>(&sEvent.nOldTime) - pBase, 16);
    EXPECT_EQ(reinterpret_cast<const char*>(&sEvent.nNewTime) - pBase, 24);
    EXPECT_EQ(reinterpret_cast<const char*>(&sEvent.nOldTimeNs) - pBase, 32);
    EXPECT_EQ(reinterpret_cast<const char*>(&sEvent.nNewTimeNs) - pBase, 40);
    // The nanosecond fields start at 0.
    EXPECT_EQ(sEvent.nOldTimeNs.nCount, 0);
    EXPECT_EQ(sEvent.nNewTimeNs.nCount, 0);
}

TEST(ReferenceClockIntfTest, GenerationsConvertToEachOther)
{
    object_ptr<vexo_streaming_test::cFakeReferenceClock> pClock =
        vexo_streaming_test::make_fake_reference_clock();
    // Taken by plain conversion from the class, as the reference that the pointer found by
    // identifier has to equal.
    const services::giant::IReferenceClock* pGiantOfClass = pClock.Get();

    // Down the chain statically, up it by identifier.
    object_ptr<services::ant::IReferenceClock> pAnt = pClock;
    ASSERT_TRUE(pAnt);
    object_ptr<services::flash::IReferenceClock> pFlash = pAnt;
    object_ptr<services::giant::IReferenceClock> pGiant = pAnt;
    ASSERT_TRUE(pFlash);
    ASSERT_TRUE(pGiant);
    EXPECT_EQ(pGiant.Get(), pGiantOfClass);
    // The giant interface derives from the flash one, so the static way down must meet the pointer
    // that the lookup by identifier returned.
    EXPECT_EQ(static_cast<services::flash::IReferenceClock*>(pGiant.Get()), pFlash.Get());

    struct tCase
    {
        const char* strIID;
        const void* pExpected;
    };
    // Each entry keeps the address of its own interface. Once stored as void pointers they are not
    // adjusted any more, so the lookup has to return exactly the address of the requested
    // interface.
    const tCase aCases[] = {
        {get_iid<services::ant::IReferenceClock>(), pAnt.Get()},
        {get_iid<services::flash::IReferenceClock>(), pFlash.Get()},
        {get_iid<services::giant::IReferenceClock>(), pGiant.Get()},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        void* pFound = nullptr;
        // Asked through the oldest generation, so the lookup also has to find interfaces newer
        // than the one it starts from.
        ASSERT_TRUE(pAnt->GetInterface(oCase.strIID, pFound).IsOk());
        EXPECT_EQ(pFound, oCase.pExpected);
        const void* pFoundConst = nullptr;
        // The cast to a const object selects the const overload of GetInterface, which has to give
        // the same addresses.
        ASSERT_TRUE(static_cast<const IObject*>(pGiant.Get())
                        ->GetInterface(oCase.strIID, pFoundConst)
                        .IsOk());
        EXPECT_EQ(pFoundConst, oCase.pExpected);
    }

    // A clock is no clock of the registry and no channel.
    object_ptr<services::ant::IReferenceClock::IClock> pNotAClock = pAnt;
    // A conversion to an interface that the object lacks gives an empty pointer, which callers
    // have to test for.
    EXPECT_FALSE(pNotAClock);
}

TEST(ReferenceClockIntfTest, FakeClockGivesTheSetTime)
{
    object_ptr<vexo_streaming_test::cFakeReferenceClock> pClock =
        vexo_streaming_test::make_fake_reference_clock();
    // The time is set through the class and read through a pointer to the const interface, so the
    // getters have to be const.
    const object_ptr<const services::giant::IReferenceClock> pGiant = pClock;
    EXPECT_EQ(pGiant->GetStreamTime(), 0);

    pClock->SetStreamTime(tTimeStamp(1234));
    EXPECT_EQ(pGiant->GetStreamTime(), 1234);
    // Set in microseconds, read in nanoseconds: 1234 times 1000.
    EXPECT_EQ(pGiant->GetStreamTimeNs().nCount, 1234000);
    EXPECT_EQ(pGiant->GetTime(), 1234);

    // Nanoseconds truncate toward zero on the way to microseconds.
    pClock->SetStreamTime(tNanoSeconds(-1999));
    // -1999 ns is -1.999 microseconds; truncation gives -1 where rounding down would give -2. The
    // nanosecond value keeps its full precision.
    EXPECT_EQ(pGiant->GetStreamTime(), -1);
    EXPECT_EQ(pGiant->GetStreamTimeNs().nCount, -1999);

    // Refused operations leave the out pointer empty.
    object_ptr<services::giant::IReferenceClock::ISync2RefChannel> pChannel;
    EXPECT_EQ(code(pGiant->GetSync2RefChannel(pChannel, "channel", nullptr)), code(ERR_NOT_IMPL));
    EXPECT_FALSE(pChannel);
    EXPECT_EQ(code(pClock->SetStreamClock("system")), code(ERR_NOT_IMPL));
}

TEST(ReferenceClockIntfTest, RuntimeFindsTheFakeClockByInterface)
{
    // Has to exist before _runtime is used below: what is added to this object is what _runtime
    // then finds.
    vexo_streaming_test::cFakeRuntime oRuntime;
    {
        // Without a clock the pointer stays empty.
        object_ptr<services::giant::IReferenceClock> pClockPtr;
        EXPECT_EQ(code(_runtime->GetObject(pClockPtr, "")), code(ERR_NOT_FOUND));
        EXPECT_FALSE(pClockPtr);
    }

    // Another object ahead of the clock is passed over.
    class cOther : public vexo::dava::catwo::object<>
    {
    };
    object_ptr<IObject> pOther = make_object_ptr<cOther>();
    ASSERT_TRUE(oRuntime.AddObject(pOther, "other").IsOk());
    {
        object_ptr<services::giant::IReferenceClock> pClockPtr;
        // An object that lacks the interface counts as no match, with the same code as an empty
        // runtime and the pointer still empty.
        EXPECT_EQ(code(_runtime->GetObject(pClockPtr, "")), code(ERR_NOT_FOUND));
        EXPECT_FALSE(pClockPtr);
    }

    object_ptr<vexo_streaming_test::cFakeReferenceClock> pClock =
        vexo_streaming_test::make_fake_reference_clock();
    // Added after the other object, so the lookup below has to go past the first entry to reach
    // the clock.
    ASSERT_TRUE(oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid").IsOk());
    pClock->SetStreamTime(tTimeStamp(42));

    object_ptr<services::giant::IReferenceClock> pClockPtr;
    ASSERT_TRUE(_runtime->GetObject(pClockPtr, "").IsOk());
    ASSERT_TRUE(pClockPtr);
    // The class pointer is converted first, because the interface may lie at another address
    // inside the object.
    EXPECT_EQ(pClockPtr.Get(), static_cast<services::giant::IReferenceClock*>(pClock.Get()));
    // The time was set on pClock before the lookup; reading it here shows that the runtime hands
    // out that same clock.
    EXPECT_EQ(pClockPtr->GetStreamTime(), 42);

    // GetObject fills only a pointer to a non-const interface; a read-only
    // holder takes a copy of it.
    const object_ptr<const services::giant::IReferenceClock> pReadOnly = pClockPtr;
    EXPECT_EQ(pReadOnly.Get(), pClockPtr.Get());
    // The copy refers to the same clock, so 42 microseconds read as 42000 ns.
    EXPECT_EQ(pReadOnly->GetStreamTimeNs().nCount, 42000);

    object_ptr<services::giant::IReferenceClock> pByName;
    ASSERT_TRUE(_runtime->GetObject(pByName, "reference_clock.service.vexo.cid").IsOk());
    // Looking up by the registered name leads to the same object as the search by interface.
    EXPECT_EQ(pByName.Get(), pClockPtr.Get());
}

} // namespace
} // namespace reference_clock_intf_test
