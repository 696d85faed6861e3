// The clock service when memory runs out: every non-throwing allocation of
// making a channel, an adapter or the remote object (objects and their
// counters) is refused once, in turn. Each refusal gives ERR_MEMORY or is
// absorbed; nothing is kept half made and nothing leaks. This program
// replaces the non-throwing operators new, so it runs apart from the other
// tests.
#include "support/clock_test_support.h"
#include "support/recording_channels.h"

#include "failing_allocation.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexoclock/reference_clock.h>
#include <vexoclock/sync2ref_channel.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace clock_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cDefaultSync2RefFactory;
using vexo::services::ant::cReferenceClock;

using vexo_test::cFailNothrowAllocation;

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
            cFailNothrowAllocation oFail(nIndex);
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
        cFailNothrowAllocation oFail(0);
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
