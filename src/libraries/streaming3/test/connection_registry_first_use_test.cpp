// The rule registry is built on first use. Threads that use it first at the
// same moment get one and the same instance, and the same answers. This
// test runs alone in its program, so its threads make the first use.
#include "../src/private/graph_connections/connection_mediators.h"

#include "support/connection_ends.h"
#include "support/connection_mediators_inspection.h"
#include "support/result_code.h"

#include <vexostreaming3/graph_connection_intf.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::streaming::private_implementations::cConnectionMediators;
using vexo::streaming::private_implementations::cConnectionMediatorsInspection;

// What one thread saw. The start values -1 and null differ from what the test accepts, so a thread
// that recorded nothing makes it fail.
struct tFirstUse
{
    tInt32 nSupported = -1;
    tUInt32 nCategory = 99;
    std::string strRefusal;
    const void* pInstance = nullptr;
};

} // namespace

// Prepares the ends, holds eight threads at a gate, opens it for all of them at once, and compares
// their answers after joining.
TEST(ConnectionRegistryFirstUse, ConcurrentFirstUsesBuildOneInstance)
{
    constexpr std::size_t nThreads = 8;
    const cConnectionEnds oEnds;
    std::vector<std::pair<cConnectionEnds::tEnd, cConnectionEnds::tEnd>> vecPairs;
    for (std::size_t nThread = 0; nThread < nThreads; ++nThread)
    {
        vecPairs.emplace_back(oEnds.Stream(), oEnds.Filter());
    }
    const cConnectionEnds::tEnd pProxy = oEnds.Proxy();

    std::mutex oMutex;
    std::condition_variable oGate;
    // Guarded by oMutex, as is bGo. The one condition variable serves both directions: threads
    // report their arrival, the test gives the start.
    std::size_t nWaiting = 0;
    bool bGo = false;
    // Sized before the threads start, so no element moves while they run. Each thread writes only
    // its own element and the test reads after the joins, so no lock is needed.
    std::vector<tFirstUse> vecUses(nThreads);
    std::vector<std::thread> vecThreads;
    for (std::size_t nThread = 0; nThread < nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                {
                    std::unique_lock<std::mutex> oLock(oMutex);
                    ++nWaiting;
                    oGate.notify_all();
                    // Releases the mutex while waiting. The predicate keeps a thread here when the
                    // arrival of another one wakes it.
                    oGate.wait(oLock, [&] { return bGo; });
                }
                tFirstUse& sUse = vecUses[nThread];
                const auto& oPair = vecPairs[nThread];
                // Each thread starts with another operation.
                switch (nThread % 3)
                {
                case 0:
                    sUse.nSupported = code(
                        cConnectionMediators::IsSupported(oPair.first, "", oPair.second, "in"));
                    sUse.nCategory =
                        cConnectionMediators::GetCategory(oPair.first, "", oPair.second, "in");
                    break;
                case 1:
                    sUse.nCategory =
                        cConnectionMediators::GetCategory(oPair.first, "", oPair.second, "in");
                    sUse.nSupported = code(
                        cConnectionMediators::IsSupported(oPair.first, "", oPair.second, "in"));
                    break;
                default:
                    // Stored in the same field as IsSupported, since success is 0 for both.
                    sUse.nSupported = code(
                        cConnectionMediators::Connect(oPair.first, "", oPair.second, "in", false));
                    sUse.nCategory =
                        cConnectionMediators::GetCategory(oPair.first, "", oPair.second, "in");
                    cConnectionMediators::Disconnect(oPair.first, "", oPair.second, "in", false);
                    break;
                }
                // A pair that is refused; the text is copied before the temporary result is
                // destroyed.
                sUse.strRefusal =
                    cConnectionMediators::IsSupported(oPair.first, "", pProxy, "").GetDescription();
                sUse.pInstance = cConnectionMediatorsInspection::Instance();
            });
    }
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        // Waits until all eight are at the gate; otherwise early threads could finish the first
        // use alone. Setting bGo under the mutex means no thread can miss it.
        oGate.wait(oLock, [&] { return nWaiting == nThreads; });
        bGo = true;
    }
    oGate.notify_all();
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }

    std::set<const void*> setInstances;
    for (const tFirstUse& sUse : vecUses)
    {
        setInstances.insert(sUse.pInstance);
        EXPECT_EQ(sUse.nSupported, 0);
        EXPECT_EQ(sUse.nCategory, vexo::streaming::ant::IFilterGraphConnection::static_in);
        // Compared with the first thread's text, so the wording itself is not fixed here.
        EXPECT_EQ(sUse.strRefusal, vecUses.front().strRefusal);
    }
    EXPECT_EQ(setInstances.size(), 1u);
    // Needed beside the size check: eight null pointers would also make a set of one.
    EXPECT_NE(*setInstances.begin(), nullptr);
    // Read after the joins, so it counts the finished registry.
    EXPECT_EQ(cConnectionMediatorsInspection::Count(), 34u);
}
