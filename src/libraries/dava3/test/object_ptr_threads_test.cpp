// Strong and weak pointers to one object copied, converted, locked and
// released on several threads at once: the object ends exactly once, when
// its last strong reference goes, and weak pointers lock to empty afterwards.
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include "object_ptr_test_objects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pointer_test
{
namespace
{

using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;

constexpr int g_nThreads = 8;
constexpr int g_nRounds = 20000;
// Locks that each worker tries after dropping its own strong pointer.
constexpr int g_nRacingLocks = 2000;

struct tScenario
{
    const char* strName;
    // The main thread holds a strong pointer until the workers are done.
    tBool bMainHoldsTheLastReference;
};

class ObjectPtrThreadsTest : public cLiveObjectsTest, public ::testing::WithParamInterface<tScenario>
{
};

TEST_P(ObjectPtrThreadsTest, ObjectEndsOnceWithItsLastStrongReference)
{
    const tScenario& oScenario = GetParam();
    std::atomic<tInt32> nEnds(0);
    std::atomic<tInt32> nWrongAnswers(0);
    std::atomic<tInt32> nReady(0);
    std::atomic<tBool> bGo(false);

    object_ptr<IAlpha> pMain = make_object_ptr<cAlphaBeta>(5, &nEnds);
    const weak_object_ptr<IAlpha> pWeakMain(pMain);

    std::vector<std::thread> vecWorkers;
    for (int nThread = 0; nThread < g_nThreads; ++nThread)
    {
        vecWorkers.emplace_back([&, pMine = pMain, pWeak = pWeakMain]() mutable {
            ++nReady;
            while (!bGo)
            {
                std::this_thread::yield();
            }
            for (int nRound = 0; nRound < g_nRounds; ++nRound)
            {
                // While this worker holds pMine, every lock must succeed.
                object_ptr<IAlpha> pCopy(pMine);
                const object_ptr<IBeta> pBeta(pCopy);
                const weak_object_ptr<IAlpha> pWeakCopy(pCopy);
                object_ptr<IAlpha> pLocked = pWeakCopy.Lock();
                object_ptr<IObject> pRoot;
                iobject_ptr<IObject>& oOut = pLocked;
                if (oOut.Reset(object_ptr<IObject>(pBeta)).IsFailed() || !pLocked ||
                    pLocked->GetAlpha() != 5 || !pBeta || pBeta->GetBeta() != -5)
                {
                    ++nWrongAnswers;
                }
                pRoot = pWeak.Lock();
                if (!pRoot)
                {
                    ++nWrongAnswers;
                }
                pCopy = pLocked;
                pLocked.Reset();
            }
            pMine.Reset();
            // Now race with the other workers' last releases: a lock either
            // holds the living object or gives an empty pointer.
            for (int nLock = 0; nLock < g_nRacingLocks; ++nLock)
            {
                const object_ptr<IAlpha> pLocked = pWeak.Lock();
                if (!pLocked)
                {
                    break;
                }
                if (pLocked->GetAlpha() != 5)
                {
                    ++nWrongAnswers;
                }
            }
        });
    }
    while (nReady != g_nThreads)
    {
        std::this_thread::yield();
    }
    bGo = true;
    if (!oScenario.bMainHoldsTheLastReference)
    {
        pMain.Reset();
    }
    for (std::thread& oWorker : vecWorkers)
    {
        oWorker.join();
    }

    EXPECT_EQ(nWrongAnswers, 0);
    if (oScenario.bMainHoldsTheLastReference)
    {
        EXPECT_EQ(nEnds, 0);
        EXPECT_TRUE(pWeakMain.Lock());
        pMain.Reset();
    }
    EXPECT_EQ(nEnds, 1);
    EXPECT_FALSE(pWeakMain.Lock());
}

INSTANTIATE_TEST_SUITE_P(Scenarios,
                         ObjectPtrThreadsTest,
                         ::testing::Values(tScenario{"MainHoldsTheLastReference", true},
                                           tScenario{"WorkersRaceForTheLastReference", false}),
                         [](const ::testing::TestParamInfo<tScenario>& i_oInfo) {
                             return std::string(i_oInfo.param.strName);
                         });


TEST_F(cLiveObjectsTest, RefusalsOnSeveralThreadsAtOnceAllCarryTheirText)
{
    // The refusal of an interface is one result shared by all refusals.
    std::atomic<tInt32> nEnds(0);
    const object_ptr<IAlpha> pAlpha = make_object_ptr<cAlpha>(&nEnds);
    std::atomic<tInt32> nWrongAnswers(0);
    std::vector<std::thread> vecWorkers;
    for (int nThread = 0; nThread < g_nThreads; ++nThread)
    {
        vecWorkers.emplace_back([&]() {
            for (int nRound = 0; nRound < g_nRacingLocks; ++nRound)
            {
                object_ptr<IBeta> pBeta;
                iobject_ptr<IObject>& oOut = pBeta;
                const tResult oResult = oOut.Reset(pAlpha);
                if (oResult != ERR_NO_INTERFACE || pBeta ||
                    std::string(oResult.GetDescription()) !=
                        "Object does not implement interface 'beta.ant.pointer_test.vexo.iid'.")
                {
                    ++nWrongAnswers;
                }
            }
        });
    }
    for (std::thread& oWorker : vecWorkers)
    {
        oWorker.join();
    }
    EXPECT_EQ(nWrongAnswers, 0);
}

} // namespace
} // namespace pointer_test
