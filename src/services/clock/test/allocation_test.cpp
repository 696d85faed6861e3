// The clock service when memory runs out: every allocation of making a
// channel, an adapter or the remote object is refused once, in turn. Each
// refusal gives ERR_MEMORY or is absorbed; nothing is kept half made and
// nothing leaks. This program replaces the global operators new and
// delete, so it runs apart from the other tests.
#include "support/clock_test_support.h"
#include "support/recording_channels.h"

#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexoclock/reference_clock.h>
#include <vexoclock/sync2ref_channel.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

namespace
{

// Per thread, so that other threads are not affected.
thread_local std::size_t t_nAllocations = 0;
thread_local std::size_t t_nFailAt = 0;
thread_local bool t_bArmed = false;
thread_local bool t_bFailed = false;

bool refuse_this_allocation()
{
    const std::size_t nThis = t_nAllocations++;
    if (t_bArmed && nThis == t_nFailAt)
    {
        t_bArmed = false;
        t_bFailed = true;
        return true;
    }
    return false;
}

void* allocate(std::size_t nSize)
{
    return std::malloc(nSize != 0 ? nSize : 1);
}

} // namespace

void* operator new(std::size_t nSize)
{
    void* pMemory = refuse_this_allocation() ? nullptr : allocate(nSize);
    if (pMemory == nullptr)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

void* operator new[](std::size_t nSize)
{
    return ::operator new(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return refuse_this_allocation() ? nullptr : allocate(nSize);
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return refuse_this_allocation() ? nullptr : allocate(nSize);
}

void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}

namespace clock_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cDefaultSync2RefFactory;
using vexo::services::ant::cReferenceClock;

/// While it lives, allocation number @p nIndex (0: the next) of this thread
/// is refused.
class cFailAllocation
{
public:
    explicit cFailAllocation(std::size_t nIndex)
    {
        t_nFailAt = t_nAllocations + nIndex;
        t_bFailed = false;
        t_bArmed = true;
    }
    ~cFailAllocation() { t_bArmed = false; }

    bool HasFailed() const { return t_bFailed; }
};

/**
 * Runs @p fnStep with each of its allocations refused in turn, until a run
 * refuses none. @p fnStep answers what it got; it must be ERR_MEMORY or
 * success (absorbed) when an allocation was refused.
 */
void refuse_each(const std::function<tResult()>& fnStep, std::size_t nAtLeast)
{
    std::size_t nIndex = 0;
    for (;; ++nIndex)
    {
        SCOPED_TRACE(testing::Message() << "allocation " << nIndex);
        tResult oResult;
        bool bFailed = false;
        {
            cFailAllocation oFail(nIndex);
            oResult = fnStep();
            bFailed = oFail.HasFailed();
        }
        if (!bFailed)
        {
            EXPECT_EQ(oResult, ERR_NOERROR);
            break;
        }
        EXPECT_TRUE(oResult == ERR_MEMORY || oResult.IsOk()) << oResult.GetDescription();
    }
    EXPECT_GE(nIndex, nAtLeast);
}

TEST(ClockAllocation, TheDefaultFactoryAnswersNoMemory)
{
    vexo_streaming_test::cFakeReferenceClock oClock;
    cDefaultSync2RefFactory oFactory(oClock);
    object_ptr<tAnt::ISync2RefChannel> pChannel;
    {
        // The channel itself.
        cFailAllocation oFail(0);
        const tResult oResult = oFactory.GetSync2RefChannel(pChannel, "c");
        ASSERT_TRUE(oFail.HasFailed());
        EXPECT_EQ(oResult, ERR_MEMORY);
        EXPECT_STREQ(oResult.GetDescription(), "No memory for a sync2ref channel");
        EXPECT_FALSE(pChannel);
    }
    const std::string strLongName(200, 'n');
    refuse_each(
        [&]
        {
            object_ptr<tAnt::ISync2RefChannel> pMade;
            const tResult oResult = oFactory.GetSync2RefChannel(pMade, strLongName.c_str());
            EXPECT_EQ(oResult.IsOk(), static_cast<bool>(pMade));
            return oResult;
        },
        2);
}

TEST(ClockAllocation, TheAdaptersAndTheRemoteObject)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pService = make_object_ptr<cReferenceClock>();
    ASSERT_EQ(pService->RegisterSync2RefFactory(object_ptr<tAnt::ISync2RefChannelFactory>(
                  make_object_ptr<cRecordingMethod<cAntRecordingChannel>>("ant"))),
              ERR_NOERROR);
    ASSERT_EQ(pService->RegisterSync2RefFactory(object_ptr<tAnt::ISync2RefChannelFactory>(
                  make_object_ptr<cRecordingMethod<cFlashRecordingChannel>>("flash"))),
              ERR_NOERROR);
    for (const char* strMethod : {"ant", "flash"})
    {
        SCOPED_TRACE(strMethod);
        refuse_each(
            [&]
            {
                object_ptr<tGiant::ISync2RefChannel> pChannel;
                return pService->GetSync2RefChannel(pChannel, "c", strMethod);
            },
            1);
    }
    const object_ptr<vexo::dava::ant::IService> pAsService(pService);
    refuse_each(
        [&]
        {
            const tResult oResult = pAsService->SetState(vexo::dava::ant::IService::Initialized);
            pAsService->SetState(vexo::dava::ant::IService::Deinitialized);
            return oResult;
        },
        1);
}

} // namespace
} // namespace clock_test
