// The plug-in file as the runtime loads it, beside the kernel and clock
// service plug-ins: its one class, made by its identifier, streams samples
// on a real timer of the framework clock.
#include "support/clock_and_kernel.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"
#include "support/status_tap.h"

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamingService;
using vexo_streaming_test::code;

// Has to match the identifier of the source's class: it is looked up in the class list first and
// then used to make the object.
constexpr const char* s_strCid = "system_status_input.streaming_source.vexo.cid";

TEST(SystemStatusPlugin, LoadedByTheRuntimeItsSourceStreamsOnRealTimers)
{
    // Declared first and so destroyed last, after the pointers that the test takes from it.
    vexo_streaming_test::cFakeRuntime oRuntime;
    // A fatal failure inside the helper returns from the helper alone; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(vexo_filtersdk_test::start_clock_and_kernel(oRuntime, VEXO_CLOCK_PLUGIN,
                                                                        VEXO_KERNEL_PLUGIN));
    // Kept until the end, because UnregisterPlugin needs it to name the plug-in.
    object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
    ASSERT_EQ(code(oRuntime.Runtime().RegisterPlugin(VEXO_SYSTEM_STATUS_PLUGIN, 1, pInfo, 0)), 0);
    EXPECT_STREQ(pInfo->GetPlugin()->GetLabel(), "VEXO System Status Plugin");
    {
        // The plug-in's objects go before the plug-in.
        object_enum<const IClassInfo> oClasses;
        ASSERT_EQ(code(oRuntime.Runtime().GetClasses(oClasses)), 0);
        std::vector<std::string> vecIds;
        for (const auto& pClass : oClasses)
        {
            vecIds.push_back(pClass->GetCID());
        }
        EXPECT_NE(std::find(vecIds.begin(), vecIds.end(), s_strCid), vecIds.end());
    }

    {
        // What the plug-in made is released when this block ends, and the plug-in is unregistered
        // after it. A pointer that outlived the block could call into code already unloaded.
        object_ptr<IObject> pObject;
        ASSERT_EQ(code(oRuntime.Runtime().CreateInstance(s_strCid, pObject, "status")), 0);
        object_ptr<IStreamingService> pService(pObject);
        ASSERT_TRUE(pService);
        void* pvBinding = nullptr;
        void* pvConfiguration = nullptr;
        // Asks by identifier and gets an untyped pointer, so each cast below must name the
        // interface that belongs to its identifier. pObject keeps the object behind both pointers
        // alive.
        ASSERT_EQ(code(pObject->GetInterface("data_binding.ant.streaming.vexo.iid", pvBinding)), 0);
        ASSERT_EQ(code(pObject->GetInterface("configuration.ant.base.vexo.iid", pvConfiguration)),
                  0);
        auto* pBinding = static_cast<vexo::streaming::ant::IDataBinding*>(pvBinding);
        auto* pConfiguration = static_cast<vexo::base::ant::IConfiguration*>(pvConfiguration);
        // 20000 microseconds, or 20 ms, keeps the wait for two samples short.
        ASSERT_EQ(
            code(vexo::base::ant::set_property(*pConfiguration, "update_interval", tInt64(20000))),
            0);
        object_ptr<IObject> pPin;
        ASSERT_EQ(code(pBinding->FindPin("system_status", pPin)), 0);
        // Connected before the start so that the first sample is seen, and destroyed before the
        // service it listens to.
        vexo_system_status_test::cStatusTap oTap{object_ptr<vexo::streaming::ant::IPin>(pPin)};

        object_ptr<vexo::services::giant::IReferenceClock> pClock;
        ASSERT_EQ(code(oRuntime.Runtime().GetObject(pClock)), 0);
        // Read before the start, so the first sample can come no earlier than this time plus 20000
        // * 1000 ns.
        const std::int64_t nStartNs = pClock->GetStreamTimeNs().nCount;
        ASSERT_EQ(code(pService->SetState(IStreamingService::State_Running)), 0);
        ASSERT_TRUE(oTap.WaitForSamples(2));
        // Streaming stops before the two lists are copied; a tick between the copies would give
        // them different lengths.
        ASSERT_EQ(code(pService->SetState(IStreamingService::State_Shutdown)), 0);

        const std::vector<vexo_system_status_test::tTappedSample> vecSamples = oTap.Samples();
        const std::vector<std::int64_t> vecTriggers = oTap.TriggerTimes();
        ASSERT_GE(vecSamples.size(), 2u);
        ASSERT_EQ(vecTriggers.size(), vecSamples.size());
        // The first comes an interval after the start at the earliest.
        EXPECT_GE(vecSamples[0].nTimeNs, nStartNs + 20000000);
        for (std::size_t n = 0; n < vecSamples.size(); ++n)
        {
            SCOPED_TRACE(n);
            EXPECT_EQ(vecSamples[n].vecBytes.size(), 96u);
            // The stream reports triggers in microseconds and the division drops the rest: a stamp
            // of 20000999 ns belongs to trigger time 20000.
            EXPECT_EQ(vecTriggers[n], vecSamples[n].nTimeNs / 1000);
            if (n > 0)
            {
                EXPECT_GT(vecSamples[n].nTimeNs, vecSamples[n - 1].nTimeNs);
            }
        }
    }
    // The order matters: objects gone, plug-in unregistered, its info released, then the runtime
    // taken down to level 0.
    EXPECT_EQ(code(oRuntime.Runtime().UnregisterPlugin(pInfo, 0)), 0);
    pInfo.Reset();
    oRuntime.Runtime().ChangeRunLevel(0);
}

} // namespace
