// The kernel interfaces as other deliverables see them: identifiers, slot
// orders, enumerator values and the scheduling record's layout and
// constructor.
#include <vexosystemsdk/kernel_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::get_iid;
using vexo::services::ant::IKernel;
namespace devil = vexo::services::devil;

using vexo::dava::testing::slot_of;

// Pins down the binary contract of the kernel interfaces with literal numbers and strings. Code
// built separately calls by slot and reads records by offset, so a moved method, enumerator or
// field could still compile here and yet break it. The tests share no state, and only the last one
// runs code of its subject, the constructor of the scheduling record.
TEST(KernelInterfaceTest, IdentifiersAreExact)
{
    const std::vector<std::pair<std::string, std::string>> vecCases = {
        {get_iid<IKernel>(), "kernel.ant.services.vexo.iid"},
        {get_iid<devil::IKernel>(), "kernel.devil.services.vexo.iid"},
        {get_iid<IKernel::IKernelRunnable>(), "runnable.ant.kernel.services.vexo.iid"},
        {get_iid<IKernel::IScheduling>(), "scheduling.ant.kernel.services.vexo.iid"},
        {get_iid<IKernel::IThread>(), "thread.ant.kernel.services.vexo.iid"},
        {get_iid<IKernel::ITimer>(), "timer.ant.kernel.services.vexo.iid"},
        {get_iid<IKernel::ISignal>(), "signal.ant.kernel.services.vexo.iid"},
        {get_iid<devil::IKernel::INamedKernelObject>(),
         "named_kernel_object.devil.kernel.services.vexo.iid"}};
    for (const auto& oCase : vecCases)
    {
        EXPECT_EQ(oCase.first, oCase.second);
    }
}

TEST(KernelInterfaceTest, SlotsFollowTheObjectOperations)
{
    // Slots 0 to 2 are IObject's; the virtual destructor follows GetObjects.
    EXPECT_EQ(slot_of(&IKernel::ThreadCreate), 3u);
    // Slots count the virtual functions in order of declaration, so a method inserted before this
    // one would shift it and those after it.
    EXPECT_EQ(slot_of(&IKernel::TimerCreate), 4u);
    EXPECT_EQ(slot_of(&IKernel::SignalSend), 5u);
    EXPECT_EQ(slot_of(&IKernel::SignalRegister), 6u);
    EXPECT_EQ(slot_of(&IKernel::SignalUnregister), 7u);
    EXPECT_EQ(slot_of(&IKernel::GetObjects), 8u);
    EXPECT_TRUE(std::has_virtual_destructor<IKernel>::value);
    // The nested interfaces start again at 3, because the same three object operations come first
    // in each of them.
    EXPECT_EQ(slot_of(&IKernel::IScheduling::GetScheduling), 3u);
    EXPECT_EQ(slot_of(&IKernel::IScheduling::SetScheduling), 4u);
    EXPECT_EQ(slot_of(&IKernel::IThread::Detach), 3u);
    EXPECT_EQ(slot_of(&IKernel::IThread::IsCurrent), 4u);
    EXPECT_EQ(slot_of(&IKernel::IThread::Join), 5u);
    EXPECT_EQ(slot_of(&IKernel::ITimer::Stop), 3u);
    EXPECT_EQ(slot_of(&IKernel::ISignal::GetClass), 3u);
    EXPECT_EQ(slot_of(&IKernel::ISignal::GetCode), 4u);
    EXPECT_EQ(slot_of(&IKernel::ISignal::GetObject), 5u);
    // This one starts at 0, so it has no object operations in front.
    EXPECT_EQ(slot_of(&IKernel::ISignalHandler::HandleKernelSignal), 0u);
    // Without a virtual destructor, a handler must not be deleted through a pointer to this
    // interface.
    EXPECT_FALSE(std::has_virtual_destructor<IKernel::ISignalHandler>::value);
    EXPECT_EQ(slot_of(&devil::IKernel::INamedKernelObject::GetName), 3u);
}

TEST(KernelInterfaceTest, EnumeratorsHaveTheirValuesAndFourBytes)
{
    // Checked while compiling. The record relies on this width too: its priority lies at offset 4,
    // right behind the scheduling class.
    static_assert(sizeof(IKernel::tSchedulingClass) == 4, "4-byte enumeration");
    static_assert(sizeof(IKernel::tTimerClock) == 4, "4-byte enumeration");
    EXPECT_EQ(static_cast<int>(IKernel::tSchedulingClass::Default), 0);
    EXPECT_EQ(static_cast<int>(IKernel::tSchedulingClass::Normal), 1);
    EXPECT_EQ(static_cast<int>(IKernel::tSchedulingClass::RealTime), 2);
    EXPECT_EQ(static_cast<int>(IKernel::tTimerClock::VEXO), 0);
    EXPECT_EQ(static_cast<int>(IKernel::tTimerClock::Monotonic), 1);
    EXPECT_EQ(static_cast<int>(IKernel::tTimerClock::RealTime), 2);
    EXPECT_EQ(static_cast<int>(IKernel::TIF_None), 0);
}

TEST(KernelInterfaceTest, TheSchedulingRecordIsLaidOutInFieldOrder)
{
    // Four bytes of class, four of priority and 128 of affinity make 136, which leaves no room for
    // padding.
    EXPECT_EQ(sizeof(IKernel::tSchedulingInfo), 136u);
    EXPECT_EQ(offsetof(IKernel::tSchedulingInfo, eSchedulingClass), 0u);
    EXPECT_EQ(offsetof(IKernel::tSchedulingInfo, fPriority), 4u);
    EXPECT_EQ(offsetof(IKernel::tSchedulingInfo, aProcessorAffinity), 8u);
}

TEST(KernelInterfaceTest, TheSchedulingRecordTakesAtMost128AffinityBytes)
{
    std::vector<tUInt8> vecBytes(200);
    for (std::size_t n = 0; n < vecBytes.size(); ++n)
    {
        // The first 128 bytes get the values 1 to 128, so no copied byte can be mistaken for
        // either fill value, 0x00 or 0xFF.
        vecBytes[n] = static_cast<tUInt8>(n + 1);
    }
    struct tCase
    {
        const tUInt8* pBytes;
        tSize nCount;
        std::size_t nCopied;
        // The value expected in the bytes behind the copied ones, up to the end of the array.
        tUInt8 nFill;
    };
    // A null pointer fills the array with 0xFF whatever the count, as the 12 shows. With a pointer
    // the rest is zeroed, even for a count of 0, and 200 is cut to 128.
    const tCase aCases[] = {{nullptr, 0, 0, 0xFF},
                            {nullptr, 12, 0, 0xFF},
                            {vecBytes.data(), 0, 0, 0x00},
                            {vecBytes.data(), 3, 3, 0x00},
                            {vecBytes.data(), 128, 128, 0x00},
                            {vecBytes.data(), 200, 128, 0x00}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << (sCase.pBytes ? "bytes, " : "null, ") << sCase.nCount);
        const IKernel::tSchedulingInfo sInfo(IKernel::tSchedulingClass::RealTime, 0.25f,
                                             sCase.pBytes, sCase.nCount);
        EXPECT_EQ(sInfo.eSchedulingClass, IKernel::tSchedulingClass::RealTime);
        EXPECT_EQ(sInfo.fPriority, 0.25f);
        for (std::size_t n = 0; n < 128; ++n)
        {
            // For a count of 3 this expects 1, 2, 3 and then 125 zeros.
            const tUInt8 nExpected = n < sCase.nCopied ? vecBytes[n] : sCase.nFill;
            // Ends the whole test at the first wrong byte, so one fault does not print up to 128
            // failures.
            ASSERT_EQ(sInfo.aProcessorAffinity[n], nExpected) << "byte " << n;
        }
    }
}

} // namespace
