// Delegate event sinks over repository and change events.
#include "model_test_support.h"

#include <gtest/gtest.h>

using namespace vexo::model;
using namespace vexo::model::ant;
using vexo::model::test::cFakeModel;

namespace
{

// Drives cDelegateEventSink, which filters a source's events through a bit mask and hands those
// that pass to a callback. cSource fires repository events on demand, and its Count shows how many
// sinks are registered. Delivery happens within Send, so a test can check its counters straight
// after the call. The tests follow a sink through its life: attached by constructor or
// SetEventSource, moved to another source, detached, and destroyed before or after its source.
class cSource final : public cEventSource
{
public:
    tResult Send(tInt32 nCode, const std::shared_ptr<IModel>& pModel = nullptr)
    {
        // The event lives on the stack for this one call, so a callback must not keep its pointer.
        cModelRepositoryEvent oEvent(nCode, pModel);
        // Sinks receive the event as an untyped pointer and read it as the interface. It is
        // therefore converted here first, since the address of the derived object could differ.
        IModelRepositoryEvent* pEvent = &oEvent;
        return FireEvent(pEvent);
    }
};

typedef cDelegateEventSink<IModelRepositoryEvent> tRepositorySink;

} // namespace

TEST(ModelDelegateEventSink, PassesOnlyTheCodesOfItsMask)
{
    struct tCase
    {
        tInt32 nMask;
        std::vector<tInt32> vecPassed;
    };
    // A code passes when it shares a bit with the mask: 224 is 32 + 64 + 128 and lets those three
    // through, while 0 lets nothing through. Code 2 is sent in each case and fits none of the
    // masks.
    const std::vector<tCase> vecCases = {{224, {32, 64, 128}}, {8, {8}}, {16, {16}}, {8 | 16, {8, 16}}, {0, {}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.nMask);
        auto pSource = std::make_shared<cSource>();
        std::vector<tInt32> vecSeen;
        tRepositorySink oSink(pSource, sCase.nMask, [&](IModelRepositoryEvent* pEvent) { vecSeen.push_back(pEvent->GetEventCode()); });
        for (tInt32 nCode : {2, 8, 16, 32, 64, 128})
        {
            // A code that the mask holds back is no failure; the sender still gets success.
            EXPECT_EQ(pSource->Send(nCode), ERR_NOERROR);
        }
        EXPECT_EQ(vecSeen, sCase.vecPassed);
    }
}

TEST(ModelDelegateEventSink, HandsTheEventsModelToTheCallback)
{
    auto pSource = std::make_shared<cSource>();
    auto pModel = std::make_shared<cFakeModel>("m");
    std::shared_ptr<IModel> pSeen;
    tRepositorySink oSink(pSource, IModelRepositoryEvent::EVENT_RegisteredModel,
                          [&](IModelRepositoryEvent* pEvent) { pSeen = pEvent->GetModel(); });
    pSource->Send(IModelRepositoryEvent::EVENT_RegisteredModel, pModel);
    EXPECT_EQ(pSeen, pModel);
}

TEST(ModelDelegateEventSink, NullSourceOrEventIsAPointerErrorAndCallsNothing)
{
    auto pSource = std::make_shared<cSource>();
    tInt32 nCalls = 0;
    // A mask of -1 has every bit set, so no code is filtered out.
    tRepositorySink oSink(pSource, -1, [&](IModelRepositoryEvent*) { ++nCalls; });
    cModelRepositoryEvent oEvent(8, nullptr);
    IModelRepositoryEvent* pEvent = &oEvent;
    EXPECT_EQ(oSink.HandleEvent(nullptr, pEvent), ERR_POINTER);
    EXPECT_EQ(oSink.HandleEvent(pSource.get(), nullptr), ERR_POINTER);
    // The nested callback object forwards to the sink it is given; built by hand here, it must
    // make the same null checks.
    tRepositorySink::cCallback oCallback(&oSink);
    EXPECT_EQ(oCallback.HandleEvent(nullptr, pEvent), ERR_POINTER);
    EXPECT_EQ(oCallback.HandleEvent(pSource.get(), nullptr), ERR_POINTER);
    EXPECT_EQ(oCallback.HandleEvent(pSource.get(), pEvent), ERR_NOERROR);
    // Only the one call with both pointers set got through; the four refused ones left the counter
    // alone.
    EXPECT_EQ(nCalls, 1);
}

TEST(ModelDelegateEventSink, ExpiredOrMissingSourceLeavesItUnregistered)
{
    std::weak_ptr<IEventSource> pExpired;
    {
        auto pSource = std::make_shared<cSource>();
        pExpired = pSource;
    }
    tInt32 nCalls = 0;
    // An expired source does not make construction fail; the sink simply has no source.
    tRepositorySink oSink(pExpired, -1, [&](IModelRepositoryEvent*) { ++nCalls; });
    EXPECT_TRUE(oSink.GetEventSource().expired());
    tRepositorySink oLater(-1, [&](IModelRepositoryEvent*) { ++nCalls; });
    EXPECT_TRUE(oLater.GetEventSource().expired());
    auto pSource = std::make_shared<cSource>();
    EXPECT_EQ(pSource->Count(), 0u);
    // A sink built without a source can be attached later. Both sinks share nCalls, so the final 1
    // shows that only this one was reached.
    oLater.SetEventSource(pSource);
    EXPECT_EQ(pSource->Count(), 1u);
    pSource->Send(8);
    EXPECT_EQ(nCalls, 1);
}

TEST(ModelDelegateEventSink, SetEventSourceMovesTheRegistration)
{
    auto pFirst = std::make_shared<cSource>();
    auto pSecond = std::make_shared<cSource>();
    tInt32 nCalls = 0;
    tRepositorySink oSink(pFirst, -1, [&](IModelRepositoryEvent*) { ++nCalls; });
    // Setting the same source again must not register twice, or each event would arrive twice.
    oSink.SetEventSource(pFirst);
    EXPECT_EQ(pFirst->Count(), 1u);
    oSink.SetEventSource(pSecond);
    EXPECT_EQ(pFirst->Count(), 0u);
    // The first source no longer reaches the sink, so of these two events only the second is
    // counted.
    pFirst->Send(8);
    pSecond->Send(8);
    EXPECT_EQ(nCalls, 1);
    // An empty pointer detaches the sink without attaching it elsewhere.
    oSink.SetEventSource(std::weak_ptr<IEventSource>());
    EXPECT_EQ(pSecond->Count(), 0u);
    pSecond->Send(8);
    EXPECT_EQ(nCalls, 1);
}

TEST(ModelDelegateEventSink, DestructionUnregistersAndSurvivesAGoneSource)
{
    auto pSource = std::make_shared<cSource>();
    tInt32 nCalls = 0;
    {
        tRepositorySink oSink(pSource, -1, [&](IModelRepositoryEvent*) { ++nCalls; });
        EXPECT_EQ(pSource->Count(), 1u);
    }
    EXPECT_EQ(pSource->Count(), 0u);
    pSource->Send(8);
    EXPECT_EQ(nCalls, 0);
    {
        auto pShort = std::make_shared<cSource>();
        auto pSink = std::make_unique<tRepositorySink>(pShort, -1, [&](IModelRepositoryEvent*) { ++nCalls; });
        // The other order of destruction: the source goes first, and the sink's destructor finds
        // nothing to unregister from.
        pShort.reset();
        pSink.reset();
    }
    EXPECT_EQ(nCalls, 0);
}

TEST(ModelDelegateEventSink, AnEmptySinkForwardsNothing)
{
    tRepositorySink oSink;
    auto pSource = std::make_shared<cSource>();
    cModelRepositoryEvent oEvent(8, nullptr);
    IModelRepositoryEvent* pEvent = &oEvent;
    // Without a callback the event is dropped with success, not with an error.
    EXPECT_EQ(oSink.HandleEvent(pSource.get(), pEvent), ERR_NOERROR);
    oSink.SetEventSource(pSource);
    // Even with a source at hand, a sink without a callback does not register.
    EXPECT_EQ(pSource->Count(), 0u);
}

TEST(ModelDelegateEventSink, ChangeEventsOfAnUpdateableObject)
{
    struct cList final : public cUpdateableObject
    {
    };
    auto pList = std::make_shared<cList>();
    tInt32 nChanges = 0;
    cDelegateEventSink<IObjectChangeEvent> oSink(pList, IObjectChangeEvent::EVENT_ObjectChanged,
                                                 [&](IObjectChangeEvent* pEvent)
                                                 {
                                                     EXPECT_EQ(pEvent->GetEventCode(), 2);
                                                     ++nChanges;
                                                 });
    pList->EmitChanges();
    EXPECT_EQ(nChanges, 1);
}

TEST(ModelDelegateEventSink, ACallbackMayDestroyAnotherSinkOfTheDeliveringSource)
{
    auto pSource = std::make_shared<cSource>();
    tInt32 nSecond = 0;
    auto pSecond = std::make_unique<tRepositorySink>(pSource, -1, [&](IModelRepositoryEvent*) { ++nSecond; });
    // The callback destroys a sink of the source that is delivering at that moment, so the
    // source's registrations change in the middle of a delivery.
    tRepositorySink oFirst(pSource, -1, [&](IModelRepositoryEvent*) { pSecond.reset(); });
    // Registration order: the second sink first, then the first.
    pSource->Send(8);
    // pSecond registered first, so it counted this event before being destroyed. On the next one
    // it is gone, and resetting the empty pointer again does nothing.
    EXPECT_EQ(nSecond, 1);
    pSource->Send(8);
    EXPECT_EQ(nSecond, 1);
    EXPECT_EQ(pSource->Count(), 1u);
}
