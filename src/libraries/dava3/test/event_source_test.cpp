// The event source: registration, delivery order and the end of a delivery.
#include <vexo_dava/event_source.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using vexo::dava::ant::cEventSource;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IEventSink;
using vexo::dava::ant::IEventSource;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

namespace
{

/// Writes its name into a shared log and answers with a fixed result or
/// with what its action returns.
class cSink : public IEventSink
{
public:
    // The log is held by reference and shared between sinks, so one vector shows the call order
    // across all of them. It must outlive each sink that writes to it.
    cSink(std::string i_strName, std::vector<std::string>& o_oLog, tResult i_oAnswer = ERR_NOERROR)
        : m_strName(std::move(i_strName)), m_oLog(o_oLog), m_oAnswer(i_oAnswer)
    {
    }
    virtual ~cSink() = default;

    // The name is logged before the action runs, so a sink that throws or unregisters itself still
    // shows up as called. An action, when set, takes precedence over m_oAnswer.
    tResult HandleEvent(const IEventSource& i_oSource, const tVoid* i_pEvent) override
    {
        m_oLog.push_back(m_strName);
        m_pLastSource = &i_oSource;
        m_pLastEvent = i_pEvent;
        if (m_fcAction)
        {
            return m_fcAction();
        }
        return m_oAnswer;
    }

    std::string m_strName;
    std::vector<std::string>& m_oLog;
    tResult m_oAnswer;
    std::function<tResult()> m_fcAction;
    const IEventSource* m_pLastSource = nullptr;
    const tVoid* m_pLastEvent = nullptr;
};

// Declaration order matters. The sinks bind to m_oLog and so come after it, and since members are
// destroyed in reverse, the source goes first while the sinks it refers to still exist.
class EventSource : public ::testing::Test
{
protected:
    std::vector<std::string> m_oLog;
    cSink m_oA{"A", m_oLog};
    cSink m_oB{"B", m_oLog};
    cSink m_oC{"C", m_oLog};
    cEventSource m_oSource;
};

typedef std::vector<std::string> tNames;

} // namespace

TEST(EventInterfaces, IdentifiersAndShapes)
{
    EXPECT_STREQ(get_iid<IEventSource>(), "event_source.ant.dava.vexo.iid");
    EXPECT_STREQ(get_iid<IEventSink>(), "event_sink.ant.dava.vexo.iid");
    // These checks cost nothing at run time: a broken inheritance or a publicly reachable
    // destructor stops the build. A sink is no IObject, so its lifetime stays with whoever created
    // it.
    static_assert(std::is_base_of<IObject, IEventSource>::value, "a source is an object");
    static_assert(!std::is_base_of<IObject, IEventSink>::value, "a sink is not");
    static_assert(!std::is_destructible<IEventSource>::value, "not deleted through the interface");
    static_assert(!std::is_destructible<IEventSink>::value, "not deleted through the interface");
}

TEST(EventInterfaces, SourceAnswersEventSourceThenObject)
{
    object_ptr<cEventSource> pSource = make_object_ptr<cEventSource>();
    IObject* pObject = dava_cast<IObject*>(pSource.Get());
    struct tCase
    {
        const char* strIID;
        bool bFound;
    };
    // The last entry differs from the first only by a trailing blank, so a comparison by prefix
    // would wrongly find it.
    const tCase aCases[] = {{"event_source.ant.dava.vexo.iid", true},
                            {"object.ant.dava.vexo.iid", true},
                            {"event_sink.ant.dava.vexo.iid", false},
                            {"event_source.ant.dava.vexo.iid ", false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strIID);
        // The output starts out non-null on purpose. For the two identifiers that are not found,
        // the check below then proves that GetInterface sets the pointer to null and does not
        // merely leave it alone.
        void* pInterface = pObject;
        EXPECT_EQ(pObject->GetInterface(oCase.strIID, pInterface).IsOk(), oCase.bFound);
        EXPECT_EQ(pInterface != nullptr, oCase.bFound);
    }
    EXPECT_EQ(dava_cast<IEventSource*>(pObject), static_cast<IEventSource*>(pSource.Get()));
}

TEST(EventInterfaces, SourceAsABaseOfAnotherObject)
{
    // Services list the source among their bases; its lookup runs first.
    class cOwner : public vexo::dava::catwo::object<cEventSource, IEventSink>
    {
    public:
        tResult HandleEvent(const IEventSource&, const tVoid*) override { return ERR_NOERROR; }
    };
    // cOwner answers for the identifier of its cEventSource base and for that of IEventSink, which
    // it adds. The two interfaces are separate sub-objects, and a void* carries no type to adjust
    // by, so each lookup must yield exactly the address the matching static_cast gives.
    object_ptr<cOwner> pOwner = make_object_ptr<cOwner>();
    IObject* pObject = dava_cast<IObject*>(pOwner.Get());
    void* pInterface = nullptr;
    ASSERT_TRUE(pObject->GetInterface("event_source.ant.dava.vexo.iid", pInterface).IsOk());
    EXPECT_EQ(pInterface, static_cast<IEventSource*>(pOwner.Get()));
    ASSERT_TRUE(pObject->GetInterface("event_sink.ant.dava.vexo.iid", pInterface).IsOk());
    EXPECT_EQ(pInterface, static_cast<IEventSink*>(pOwner.Get()));
    EXPECT_TRUE(pOwner->FireEvent(nullptr).IsOk());
}

TEST_F(EventSource, WithoutSinksFiringSucceeds)
{
    EXPECT_TRUE(m_oSource.FireEvent(&m_oLog).IsOk());
    EXPECT_TRUE(m_oLog.empty());
}

TEST_F(EventSource, DeliversToEverySinkInRegistrationOrder)
{
    // The order C, A, B differs from the order in which the sinks are declared, so a delivery
    // sorted by name or by address is unlikely to pass by chance.
    for (cSink* pSink : {&m_oC, &m_oA, &m_oB})
    {
        EXPECT_TRUE(m_oSource.RegisterEventSink(*pSink).IsOk());
    }
    const int nEvent = 7;
    EXPECT_TRUE(m_oSource.FireEvent(&nEvent).IsOk());
    EXPECT_EQ(m_oLog, (tNames{"C", "A", "B"}));
    // The source itself and the event as it came.
    EXPECT_EQ(m_oA.m_pLastSource, static_cast<const IEventSource*>(&m_oSource));
    // Comparing addresses shows that the event is handed on as the caller's own pointer and not as
    // a copy.
    EXPECT_EQ(m_oA.m_pLastEvent, &nEvent);
}

// B answers from the middle position, so whether C appears in the log tells if the delivery went
// on. Failures such as ERR_FAILED neither stop it nor reach the caller: FireEvent still reports
// ERR_NOERROR. Only ERR_CANCELED leaves C uncalled and is returned.
TEST_F(EventSource, OnlyCanceledEndsTheDelivery)
{
    struct tCase
    {
        const char* strTitle;
        tResult oAnswerOfB;
        tNames oCalled;
        tInt32 nResult;
    };
    const tCase aCases[] = {
        {"all succeed", ERR_NOERROR, {"A", "B", "C"}, ERR_NOERROR.error_code},
        {"B cancels",
         tResult(ERR_CANCELED, "stop here", 11, "sink.cpp", "HandleEvent"),
         {"A", "B"},
         ERR_CANCELED.error_code},
        {"B fails", ERR_FAILED, {"A", "B", "C"}, ERR_NOERROR.error_code},
        {"B denies access", ERR_ACCESS_DENIED, {"A", "B", "C"}, ERR_NOERROR.error_code},
        {"B gives a positive code", tResult(21), {"A", "B", "C"}, ERR_NOERROR.error_code}};
    // The three sinks are registered once and stay so for the whole table. Each case therefore has
    // to clear the log and set B's answer anew.
    for (cSink* pSink : {&m_oA, &m_oB, &m_oC})
    {
        m_oSource.RegisterEventSink(*pSink);
    }
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        m_oLog.clear();
        m_oB.m_oAnswer = oCase.oAnswerOfB;
        const tResult oResult = m_oSource.FireEvent(nullptr);
        EXPECT_EQ(m_oLog, oCase.oCalled);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nResult);
    }

    // The cancelling result comes back with its description.
    m_oB.m_oAnswer = tResult(ERR_CANCELED, "stop here", 11, "sink.cpp", "HandleEvent");
    const tResult oCanceled = m_oSource.FireEvent(nullptr);
    EXPECT_STREQ(oCanceled.GetDescription(), "stop here");
    EXPECT_EQ(oCanceled.GetLine(), 11);
}

// Registrations are not merged: A, B, A, C gives four calls. A single unregistration removes both
// entries of A, which leaves B, C, so registering and unregistering are not counted against each
// other.
TEST_F(EventSource, SinkRegisteredTwiceIsCalledTwiceAndUnregisteredAtOnce)
{
    m_oSource.RegisterEventSink(m_oA);
    m_oSource.RegisterEventSink(m_oB);
    m_oSource.RegisterEventSink(m_oA);
    m_oSource.RegisterEventSink(m_oC);
    m_oSource.FireEvent(nullptr);
    EXPECT_EQ(m_oLog, (tNames{"A", "B", "A", "C"}));

    m_oLog.clear();
    EXPECT_TRUE(m_oSource.UnregisterEventSink(m_oA).IsOk());
    m_oSource.FireEvent(nullptr);
    EXPECT_EQ(m_oLog, (tNames{"B", "C"}));
}

TEST_F(EventSource, UnregisteringAStrangerChangesNothing)
{
    m_oSource.RegisterEventSink(m_oA);
    m_oSource.RegisterEventSink(m_oB);
    // Unregistering a sink that was not registered is a success without effect, so callers need
    // not track whether they are registered. The same holds below for a source without sinks.
    EXPECT_TRUE(m_oSource.UnregisterEventSink(m_oC).IsOk());
    m_oSource.FireEvent(nullptr);
    EXPECT_EQ(m_oLog, (tNames{"A", "B"}));

    cEventSource oEmpty;
    EXPECT_TRUE(oEmpty.UnregisterEventSink(m_oA).IsOk());
}

TEST_F(EventSource, SinkThatRegistersWhileCalledIsSafe)
{
    // Registering from inside a delivery grows the list; the new sinks are
    // called from the next event on.
    std::vector<cSink*> aLate;
    // The source refers to the sinks it was given, so they need fixed addresses. Holding them by
    // unique_ptr keeps each one in place while this vector grows, and they live until the last
    // event of the test has been delivered.
    std::vector<std::unique_ptr<cSink>> aOwned;
    m_oA.m_fcAction = [&]() -> tResult
    {
        for (int nSink = 0; nSink < 32; ++nSink)
        {
            aOwned.push_back(std::make_unique<cSink>("late", m_oLog));
            m_oSource.RegisterEventSink(*aOwned.back());
        }
        m_oA.m_fcAction = nullptr;
        return ERR_NOERROR;
    };
    m_oSource.RegisterEventSink(m_oA);
    m_oSource.RegisterEventSink(m_oB);
    EXPECT_TRUE(m_oSource.FireEvent(nullptr).IsOk());
    EXPECT_EQ(m_oLog, (tNames{"A", "B"}));

    m_oLog.clear();
    EXPECT_TRUE(m_oSource.FireEvent(nullptr).IsOk());
    // 34 calls are A, B and the 32 sinks added during the first event.
    EXPECT_EQ(m_oLog.size(), 34u);
}

// Removal takes effect within the running delivery, unlike registration, which waits for the next
// event. B removes itself and C, so C is not called although it was registered when the event was
// fired, and the second event reaches A alone.
TEST_F(EventSource, SinkThatUnregistersWhileCalledIsSafe)
{
    m_oB.m_fcAction = [&]() -> tResult
    {
        m_oSource.UnregisterEventSink(m_oB);
        m_oSource.UnregisterEventSink(m_oC);
        return ERR_NOERROR;
    };
    for (cSink* pSink : {&m_oA, &m_oB, &m_oC})
    {
        m_oSource.RegisterEventSink(*pSink);
    }
    EXPECT_TRUE(m_oSource.FireEvent(nullptr).IsOk());
    EXPECT_EQ(m_oLog, (tNames{"A", "B"}));

    m_oLog.clear();
    m_oSource.FireEvent(nullptr);
    EXPECT_EQ(m_oLog, (tNames{"A"}));
}

// The source does not turn an exception into a result. It leaves FireEvent at once, so B,
// registered behind A, is not called for this event.
TEST_F(EventSource, ExceptionOfASinkPassesThrough)
{
    m_oA.m_fcAction = []() -> tResult { throw std::runtime_error("sink broke"); };
    m_oSource.RegisterEventSink(m_oA);
    m_oSource.RegisterEventSink(m_oB);
    EXPECT_THROW(m_oSource.FireEvent(nullptr), std::runtime_error);
    EXPECT_EQ(m_oLog, (tNames{"A"}));
}

TEST_F(EventSource, DestroyingTheSourceCallsNoSink)
{
    {
        // pSource is the only owner, so the source ends with this block while both sinks are still
        // registered. An empty log shows that they get no farewell call.
        object_ptr<cEventSource> pSource = make_object_ptr<cEventSource>();
        pSource->RegisterEventSink(m_oA);
        pSource->RegisterEventSink(m_oB);
    }
    EXPECT_TRUE(m_oLog.empty());
}

// Registration goes through the interface while firing goes through the class, and both act on one
// object. The second event, fired after unregistering, adds nothing, so the log holds a single A.
TEST_F(EventSource, ReachedThroughItsInterface)
{
    object_ptr<cEventSource> pSource = make_object_ptr<cEventSource>();
    object_ptr<IEventSource> pInterface = pSource;
    ASSERT_TRUE(pInterface);
    EXPECT_TRUE(pInterface->RegisterEventSink(m_oA).IsOk());
    pSource->FireEvent(nullptr);
    EXPECT_TRUE(pInterface->UnregisterEventSink(m_oA).IsOk());
    pSource->FireEvent(nullptr);
    EXPECT_EQ(m_oLog, (tNames{"A"}));

    // Found from its IObject, as event sinks look sources up.
    object_ptr<IObject> pObject = pSource;
    // The cast goes back from IObject to the same IEventSource address, and a weak pointer made
    // from the interface pointer locks to it as well.
    EXPECT_EQ(vexo::dava::ant::dava_object_ptr_cast<IEventSource>(pObject).Get(), pInterface.Get());
    vexo::dava::ant::weak_object_ptr<IEventSource> pWeak(pInterface);
    EXPECT_EQ(pWeak.Lock().Get(), pInterface.Get());
}
