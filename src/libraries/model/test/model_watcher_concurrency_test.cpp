// The model watchers while the models they list die on other threads: the
// watcher's own thread passes over its list meanwhile, and the pass after
// the last death leaves only the models that live.
#include "model_test_support.h"

#include <vexomodel_testing/graph_test_models.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vexo
{
namespace model
{
namespace test
{

TEST(ModelWatcherConcurrency, ModelsDyingOnOtherThreadsLeaveTheList)
{
    typedef cWatcherModelList<ITestPortModel> tPortList;
    constexpr std::size_t nThreads = 4;
    constexpr std::size_t nPortsPerThread = 50;
    auto pRepository = std::make_shared<cTestModelRepository>();
    auto pOwner = std::make_shared<cFakeModel>("dock");
    tPortList oList("ports", pOwner.get(), pRepository, tPortList::tFilter());
    auto pKeeper = std::make_shared<cTestGraphModel>("keeper", std::weak_ptr<IModelRepository>());
    oList.AddModel(pKeeper->AddPort(pKeeper->GetStreamingInPorts(), "kept"));

    // Graphs outside any repository: their ports die without an event.
    std::vector<std::shared_ptr<cTestGraphModel>> vecGraphs;
    for (std::size_t nThread = 0; nThread < nThreads; ++nThread)
    {
        vecGraphs.push_back(
            std::make_shared<cTestGraphModel>("graph" + std::to_string(nThread), std::weak_ptr<IModelRepository>()));
        for (std::size_t n = 0; n < nPortsPerThread; ++n)
        {
            oList.AddModel(vecGraphs.back()->AddPort(vecGraphs.back()->GetStreamingInPorts(), "p" + std::to_string(n)));
        }
    }
    ASSERT_EQ(oList.Count(), 1 + nThreads * nPortsPerThread);

    std::atomic<std::size_t> nDone{0};
    std::vector<std::thread> vecThreads;
    for (std::size_t nThread = 0; nThread < nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, pGraph = std::move(vecGraphs[nThread])]() mutable
            {
                pGraph.reset();
                ++nDone;
            });
    }
    while (nDone.load() < nThreads)
    {
        oList.RemoveEmptyWeakPtr();
        oList.AddModel(nullptr);
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    oList.RemoveEmptyWeakPtr();
    std::size_t nStored = 0;
    oList.ForEach(ant::cWeakEventObjectList<ITestPortModel>::tWeakCallback(
        [&](std::weak_ptr<ITestPortModel>&) -> tResult
        {
            ++nStored;
            return ERR_NOERROR;
        }));
    EXPECT_EQ(nStored, 1u);
    EXPECT_EQ(Names<ITestPortModel>(oList), (std::vector<std::string>{"kept"}));
}

} // namespace test
} // namespace model
} // namespace vexo
