// Model event sources and updateable objects.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

using namespace vexo::model;
using namespace vexo::model::ant;
using vexo::model::test::cLogCapture;
using vexo::model::test::cRecordingSink;

namespace
{

// Adds nothing to cUpdateableObject, so what the tests see is the behaviour of the library class
// itself. The tests keep their sinks in local shared pointers, because registering a sink does not
// keep it alive.
struct cSource final : public cUpdateableObject
{
};

// A null pOrder is fine for tests that read only the sink's own records. Sinks that share one
// vector write their names into it in turn, which gives the order of delivery across sinks.
std::shared_ptr<cRecordingSink> ChangeSink(const std::string& strName, std::vector<std::string>* pOrder)
{
    return std::make_shared<cRecordingSink>(strName, pOrder, false);
}

// The event lives on this stack frame, which is enough because the delivery runs inside FireEvent:
// callers read the records as soon as Fire returns. The result is handed on so that a test can
// tell ERR_CANCELED from ERR_NOERROR.
tResult Fire(cEventSource& oSource, tInt32 nCode = IObjectChangeEvent::EVENT_ObjectChanged)
{
    cObjectChangeEvent oEvent(nCode);
    IObjectChangeEvent* pEvent = &oEvent;
    return oSource.FireEvent(pEvent);
}

} // namespace

TEST(ModelEventSource, DeliversInRegistrationOrderWithTheSourceAndTheCode)
{
    cSource oSource;
    std::vector<std::string> vecOrder;
    auto pA = ChangeSink("a", &vecOrder);
    auto pB = ChangeSink("b", &vecOrder);
    auto pC = ChangeSink("c", &vecOrder);
    for (auto& pSink : {pA, pB, pC})
    {
        ASSERT_EQ(oSource.RegisterEventSink(pSink), ERR_NOERROR);
    }
    EXPECT_EQ(Fire(oSource, 64), ERR_NOERROR);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(pB->m_vecRecords.size(), 1u);
    EXPECT_EQ(pB->m_vecRecords[0].nCode, 64);
    // The cast makes both sides pointers to the IEventSource base, which need not have the same
    // address as the whole object.
    EXPECT_EQ(pB->m_vecRecords[0].pSource, static_cast<IEventSource*>(&oSource));
}

TEST(ModelEventSource, RegisteringTheSameSinkTwiceKeepsOneEntry)
{
    cSource oSource;
    auto pSink = ChangeSink("a", nullptr);
    EXPECT_EQ(oSource.RegisterEventSink(pSink), ERR_NOERROR);
    EXPECT_EQ(oSource.RegisterEventSink(pSink), ERR_NOERROR);
    EXPECT_EQ(oSource.Count(), 1u);
    Fire(oSource);
    EXPECT_EQ(pSink->m_vecRecords.size(), 1u);
}

TEST(ModelEventSource, ADeadSinkGetsNothingAndTheNextDeliveryPurgesIt)
{
    cSource oSource;
    auto pLive = ChangeSink("live", nullptr);
    auto pDead = ChangeSink("dead", nullptr);
    // The sink that will die is registered first, so the delivery has to get past its entry to
    // reach the live one.
    oSource.RegisterEventSink(pDead);
    oSource.RegisterEventSink(pLive);
    // Empty pointers are kept until a delivery purges them.
    oSource.RegisterEventSink(std::weak_ptr<IEventSink>());
    EXPECT_EQ(oSource.Count(), 3u);
    std::weak_ptr<cRecordingSink> pWatch = pDead;
    pDead.reset();
    // Count counts entries and not living sinks: live, dead and empty still make 3 after the
    // reset. The delivery below drops two of them and leaves 1.
    EXPECT_EQ(oSource.Count(), 3u);
    EXPECT_EQ(Fire(oSource), ERR_NOERROR);
    EXPECT_EQ(pLive->m_vecRecords.size(), 1u);
    EXPECT_TRUE(pWatch.expired());
    EXPECT_EQ(oSource.Count(), 1u);
}

TEST(ModelEventSource, UnregisteringAnUnknownOrDeadSinkFails)
{
    cSource oSource;
    auto pSink = ChangeSink("a", nullptr);
    EXPECT_EQ(oSource.UnregisterEventSink(pSink), ERR_INVALID_ARG);
    oSource.RegisterEventSink(pSink);
    // The weak pointer is taken before the reset, so the call below names a sink that is
    // registered but gone. Its entry can no longer be matched, and the answer is the same as for
    // an unknown sink.
    std::weak_ptr<IEventSink> pWeak = pSink;
    pSink.reset();
    EXPECT_EQ(oSource.UnregisterEventSink(pWeak), ERR_INVALID_ARG);
    auto pOther = ChangeSink("b", nullptr);
    oSource.RegisterEventSink(pOther);
    EXPECT_EQ(oSource.UnregisterEventSink(pOther), ERR_NOERROR);
    // Outside a delivery the entry goes at once (the dead one stays).
    EXPECT_EQ(oSource.Count(), 1u);
}

TEST(ModelEventSource, ASinkThatUnregistersItselfIsPurgedAfterTheDeliveryAndLaterSinksStillGetIt)
{
    cSource oSource;
    std::vector<std::string> vecOrder;
    auto pA = ChangeSink("a", &vecOrder);
    auto pB = ChangeSink("b", &vecOrder);
    std::size_t nCountDuring = 0;
    // The action refers to pA by reference. A copy of the shared pointer stored in the sink's own
    // action would make the sink own itself and never die.
    pA->m_fnAction = [&](IEventSource*)
    {
        // This calls back into the source on the thread that is delivering, so whatever holds
        // other threads off must let this one in again.
        EXPECT_EQ(oSource.UnregisterEventSink(pA), ERR_NOERROR);
        nCountDuring = oSource.Count();
    };
    oSource.RegisterEventSink(pA);
    oSource.RegisterEventSink(pB);
    EXPECT_EQ(Fire(oSource), ERR_NOERROR);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "b"}));
    // During the delivery the entry is only marked, so both still count. It goes when the delivery
    // ends, and the second Fire adds just one more "b".
    EXPECT_EQ(nCountDuring, 2u);
    EXPECT_EQ(oSource.Count(), 1u);
    Fire(oSource);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(ModelEventSource, ASinkUnregisteringAnotherOneSkipsItInTheSameDelivery)
{
    cSource oSource;
    std::vector<std::string> vecOrder;
    auto pA = ChangeSink("a", &vecOrder);
    auto pB = ChangeSink("b", &vecOrder);
    auto pC = ChangeSink("c", &vecOrder);
    // pB stands behind pA, so its entry is marked before the delivery gets there. The order is
    // then "a", "c", and the purge at the end leaves 2 of the 3 entries.
    pA->m_fnAction = [&](IEventSource*) { oSource.UnregisterEventSink(pB); };
    for (auto& pSink : {pA, pB, pC})
    {
        oSource.RegisterEventSink(pSink);
    }
    Fire(oSource);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(oSource.Count(), 2u);
}

TEST(ModelEventSource, ASinkRegisteredDuringADeliveryGetsTheSameEvent)
{
    cSource oSource;
    std::vector<std::string> vecOrder;
    auto pA = ChangeSink("a", &vecOrder);
    auto pLate = ChangeSink("late", &vecOrder);
    // The new entry goes behind the running one and is still reached, so the delivery must look at
    // the list as it grows and not at a copy or a length taken at the start.
    pA->m_fnAction = [&](IEventSource*) { oSource.RegisterEventSink(pLate); };
    oSource.RegisterEventSink(pA);
    Fire(oSource);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "late"}));
}

TEST(ModelEventSource, CancelStopsTheDeliveryAndLeavesMarkedEntriesUntilALaterDelivery)
{
    cSource oSource;
    std::vector<std::string> vecOrder;
    auto pA = ChangeSink("a", &vecOrder);
    auto pB = ChangeSink("b", &vecOrder);
    auto pC = ChangeSink("c", &vecOrder);
    // Sink a marks itself, then b cancels, so c gets nothing and the purge is left out: all 3
    // entries stay. The second Fire skips a, reaches b and c, runs to its end and purges, which
    // leaves 2.
    pA->m_fnAction = [&](IEventSource*) { oSource.UnregisterEventSink(pA); };
    pB->m_oAnswer = ERR_CANCELED;
    for (auto& pSink : {pA, pB, pC})
    {
        oSource.RegisterEventSink(pSink);
    }
    EXPECT_EQ(Fire(oSource), ERR_CANCELED);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(oSource.Count(), 3u);
    pB->m_oAnswer = ERR_NOERROR;
    EXPECT_EQ(Fire(oSource), ERR_NOERROR);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(oSource.Count(), 2u);
}

TEST(ModelEventSource, OtherSinkErrorsAreIgnored)
{
    cSource oSource;
    auto pA = ChangeSink("a", nullptr);
    auto pB = ChangeSink("b", nullptr);
    // An error other than ERR_CANCELED neither stops the delivery nor shows in the result of
    // FireEvent.
    pA->m_oAnswer = ERR_FAILED;
    oSource.RegisterEventSink(pA);
    oSource.RegisterEventSink(pB);
    EXPECT_EQ(Fire(oSource), ERR_NOERROR);
    EXPECT_EQ(pB->m_vecRecords.size(), 1u);
}

TEST(ModelEventSource, ANestedDeliveryLeavesThePurgeToTheOutermostOne)
{
    cSource oSource;
    std::vector<std::string> vecOrder;
    auto pA = ChangeSink("a", &vecOrder);
    auto pB = ChangeSink("b", &vecOrder);
    std::size_t nAfterNested = 0;
    tBool bNested = false;
    pA->m_fnAction = [&](IEventSource*)
    {
        // Without the flag, the nested Fire would run this action again and never come to an end.
        if (!bNested)
        {
            bNested = true;
            oSource.UnregisterEventSink(pB);
            // The nested delivery calls a again and skips the marked b, which gives "a", "a". It
            // must not erase b's entry, since the outer delivery is still walking the same list;
            // so 2 entries remain here, and 1 once the outer one has ended.
            Fire(oSource);
            nAfterNested = oSource.Count();
        }
    };
    oSource.RegisterEventSink(pA);
    oSource.RegisterEventSink(pB);
    Fire(oSource);
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(nAfterNested, 2u);
    EXPECT_EQ(oSource.Count(), 1u);
}

TEST(ModelEventSource, AThrowingSinkLeavesTheSourceUsable)
{
    cSource oSource;
    auto pA = ChangeSink("a", nullptr);
    // The exception leaves through FireEvent to the caller, so the end of a delivery has to be
    // recorded on this path too.
    pA->m_fnAction = [](IEventSource*) { throw std::runtime_error("sink"); };
    oSource.RegisterEventSink(pA);
    EXPECT_THROW(Fire(oSource), std::runtime_error);
    pA->m_fnAction = nullptr;
    // The depth went back to 0: an unregistration erases at once again.
    EXPECT_EQ(oSource.UnregisterEventSink(pA), ERR_NOERROR);
    EXPECT_EQ(oSource.Count(), 0u);
}

TEST(ModelEventSource, ReRegisteringAMarkedSinkDuringADeliveryDoesNotReviveIt)
{
    cSource oSource;
    auto pA = ChangeSink("a", nullptr);
    tBool bDone = false;
    pA->m_fnAction = [&](IEventSource*)
    {
        if (!bDone)
        {
            bDone = true;
            oSource.UnregisterEventSink(pA);
            // The call succeeds because the marked entry is still found in the list, but the mark
            // stays and the purge removes it. A sink that wants to come back has to register after
            // the delivery.
            EXPECT_EQ(oSource.RegisterEventSink(pA), ERR_NOERROR);
        }
    };
    oSource.RegisterEventSink(pA);
    Fire(oSource);
    EXPECT_EQ(oSource.Count(), 0u);
}

TEST(ModelEventSource, AnotherThreadWaitsUntilADeliveryHasEnded)
{
    cSource oSource;
    auto pA = ChangeSink("a", nullptr);
    std::mutex oMutex;
    std::condition_variable oChanged;
    tBool bInside = false;
    tBool bRelease = false;
    tBool bRegistered = false;
    pA->m_fnAction = [&](IEventSource*)
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        bInside = true;
        // Both the main thread and the registering thread may be waiting for bInside, so waking
        // just one would not do.
        oChanged.notify_all();
        // The other thread cannot finish while the delivery holds the source.
        oChanged.wait(oLock, [&] { return bRelease; });
        EXPECT_FALSE(bRegistered);
    };
    oSource.RegisterEventSink(pA);
    std::thread oFiring([&] { Fire(oSource); });
    auto pB = ChangeSink("b", nullptr);
    std::thread oRegistering(
        [&]
        {
            {
                std::unique_lock<std::mutex> oLock(oMutex);
                oChanged.wait(oLock, [&] { return bInside; });
            }
            // oMutex must be free again here. This call waits for the delivery to end, and the
            // delivery needs oMutex to return from its own wait, so holding it would lock up both
            // threads.
            oSource.RegisterEventSink(pB);
            std::lock_guard<std::mutex> oLock(oMutex);
            bRegistered = true;
        });
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        oChanged.wait(oLock, [&] { return bInside; });
        bRelease = true;
        oChanged.notify_all();
    }
    // Both threads use locals of this test, so they have to end before it does. After the joins,
    // bRegistered can be read without the mutex.
    oFiring.join();
    oRegistering.join();
    EXPECT_TRUE(bRegistered);
    EXPECT_EQ(oSource.Count(), 2u);
}

TEST(ModelUpdateableObject, EmitChangesFiresObjectChangedAndLogsACancel)
{
    cSource oSource;
    cLogCapture oLog;
    oSource.EmitChanges();
    EXPECT_TRUE(oLog.Entries().empty());
    // The counter is static and shared by all objects, so only the difference counts. The two
    // later calls make it 2, and the canceled one is among them.
    const tInt64 nBefore = cUpdateableObject::s_iEmitedChanges.load();
    auto pSink = ChangeSink("a", nullptr);
    oSource.RegisterEventSink(pSink);
    oSource.EmitChanges();
    ASSERT_EQ(pSink->Codes(), (std::vector<tInt32>{IObjectChangeEvent::EVENT_ObjectChanged}));
    pSink->m_oAnswer = ERR_CANCELED;
    oSource.EmitChanges();
    EXPECT_EQ(oLog.At(vexo_util::log::Error),
              (std::vector<std::string>{"Error while sending change event (EVENT_ObjectChanged)"}));
    EXPECT_EQ(cUpdateableObject::s_iEmitedChanges.load() - nBefore, 2);
}
