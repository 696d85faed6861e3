// Data ports and runner ports run from several threads while another thread registers,
// re-prioritises and unregisters sub-items below them: every run reaches
// the item that stays registered, and the lists stay whole.
#include <vexostreaming3/filtergraphport.h>

#include <vexostreaming3/samplestream.h>

#include "support/connection_checks.h"
#include "support/counting_trigger_item.h"
#include "support/data_port_classes.h"
#include "support/log_capture.h"
#include "support/port_classes.h"
#include "support/result_code.h"

#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <future>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

constexpr int g_nRunners = 4;
constexpr int g_nRunsEach = 2000;

/// Every port class that is a trigger-pipe item, under its class name.
std::vector<std::pair<std::string, object_ptr<ITriggerPipeItem>>> trigger_ports()
{
    std::vector<std::pair<std::string, object_ptr<ITriggerPipeItem>>> vecPorts;
    for (const tPortClass& sClass : data_port_classes())
    {
        vecPorts.emplace_back(sClass.strClass, sClass.fnMake("port").pItem);
    }
    for (const auto& sClass : runner_port_classes())
    {
        vecPorts.emplace_back(sClass.strClass, sClass.fnMake("port"));
    }
    return vecPorts;
}

} // namespace

TEST(TriggerPortThreads, RunsWhileSubItemsComeAndGo)
{
    const cLogCapture oQuiet;
    for (const auto& sPort : trigger_ports())
    {
        SCOPED_TRACE(sPort.first);
        ITriggerPipeItem& oPort = *sPort.second.Get();
        const auto pStaying = make_object_ptr<cCountingTriggerItem>();
        ASSERT_EQ(code(oPort.RegisterSubItem(object_ptr<ITriggerPipeItem>(pStaying),
                                             ITriggerPipeSource::Lowest)),
                  0);
        // What comes and goes is a stream with an item of its own, so that
        // each registration's loop check walks below it.
        const auto pComing = make_object_ptr<vexo::streaming::flash::cSampleStream>("coming");
        const auto pBehind = make_object_ptr<cCountingTriggerItem>();
        ASSERT_EQ(code(pComing->RegisterSubItem(object_ptr<ITriggerPipeItem>(pBehind),
                                                ITriggerPipeSource::Normal)),
                  0);
        const object_ptr<ITriggerPipeItem> pComingItem(pComing);

        std::promise<void> oStart;
        std::shared_future<void> oStarted = oStart.get_future().share();
        std::atomic<int> nRunnersLeft{g_nRunners};
        std::atomic<int> nFailedRuns{0};
        std::vector<std::thread> vecRunners;
        for (int nRunner = 0; nRunner < g_nRunners; ++nRunner)
        {
            vecRunners.emplace_back([&] {
                oStarted.wait();
                for (int nRun = 0; nRun < g_nRunsEach; ++nRun)
                {
                    if (oPort.Run(nRun, IRunnable::RUN_TRIGGER, nullptr, 0).IsFailed())
                    {
                        nFailedRuns.fetch_add(1);
                    }
                }
                nRunnersLeft.fetch_sub(1);
            });
        }
        int nChanges = 0;
        int nFailedChanges = 0;
        oStart.set_value();
        // At least a few rounds, however fast the runners are.
        while (nRunnersLeft.load() > 0 || nChanges < 100)
        {
            nFailedChanges += oPort.RegisterSubItem(pComingItem, ITriggerPipeSource::Highest).IsFailed();
            nFailedChanges += oPort.ChangePriority(pComingItem, ITriggerPipeSource::Lower).IsFailed();
            nFailedChanges += oPort.UnregisterSubItem(pComingItem).IsFailed();
            ++nChanges;
        }
        for (std::thread& oRunner : vecRunners)
        {
            oRunner.join();
        }

        EXPECT_EQ(nFailedRuns.load(), 0);
        EXPECT_EQ(nFailedChanges, 0);
        EXPECT_EQ(pStaying->Runs(), g_nRunners * g_nRunsEach);
        EXPECT_LE(pBehind->Runs(), g_nRunners * g_nRunsEach);
        EXPECT_EQ(sub_item_names(oPort).size(), 1u);
    }
}
