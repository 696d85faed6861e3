// The request broker: shared requests per substream, the enable and
// disable callbacks, request properties, stream-type handlers, and requests
// that end on other threads.
#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype.h>

#include "support/result_code.h"
#include <vexo_dava/testing/slot_of.h>

#include <vexobase/property.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::cProperties;
using vexo::base::ant::IProperties;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::weak_object_ptr;
using vexo_streaming_test::code;

typedef object_ptr<hollow::IStreamingRequest> tRequest;

/// Every callback of a broker, as "enable 5", "enable 5 props", "disable 5".
class cJournal
{
public:
    // Callbacks can arrive on a thread that releases a request while the test thread reads, so
    // Add, Calls and Clear all take the same mutex.
    tVoid Add(std::string strCall)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(std::move(strCall));
    }
    // Returns a copy made under the lock, so a test can compare it while later callbacks go on
    // appending.
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }
    tVoid Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.clear();
    }

    // The callbacks keep a raw pointer to this journal, so the journal has to outlive the last
    // request whose end can still call disable.
    tVoid Connect(hollow::cRequestBroker& oBroker)
    {
        oBroker.SetCallbacks(
            [this](tUInt32 nId, const IProperties* pProperties)
            { Add("enable " + std::to_string(nId) + (pProperties != nullptr ? " props" : "")); },
            [this](tUInt32 nId) { Add("disable " + std::to_string(nId)); });
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecCalls;
};

typedef std::vector<std::string> tCalls;

// Keeps the address of each announced type, for comparison only; the pointers are never followed
// and hold no reference. The hook runs after the type is recorded, so a handler that unregisters
// itself from the hook still counts the type that set it off.
class cTypeHandler : public hollow::IStreamTypeHandler
{
public:
    virtual ~cTypeHandler() = default;

    tVoid
    HandleNewStreamType(const vexo::dava::ant::iobject_ptr<const ant::IStreamType>& pType) override
    {
        m_vecTypes.push_back(pType.Get());
        if (m_fnOnType)
        {
            m_fnOnType();
        }
    }

    std::vector<const ant::IStreamType*> m_vecTypes;
    std::function<void()> m_fnOnType;
};

class RequestBroker : public ::testing::Test
{
protected:
    // The members are built in the order they are declared, so the broker exists when this body
    // runs. They are destroyed in reverse, so the journal is still there if the broker's end or a
    // late release calls back.
    RequestBroker() { m_oJournal.Connect(*m_pBroker); }

    // Uses EXPECT, not ASSERT, because it has a return value: on failure the test goes on and the
    // caller may get an empty pointer.
    tRequest Request(tUInt32 nId, const IProperties* pProperties = nullptr)
    {
        tRequest pRequest;
        EXPECT_EQ(code(ERR_NOERROR), code(m_pBroker->RequestSamples(pRequest, nId, pProperties)));
        return pRequest;
    }

    cJournal m_oJournal;
    object_ptr<hollow::cRequestBroker> m_pBroker = make_object_ptr<hollow::cRequestBroker>(nullptr);
    cProperties m_oProperties;
};

// The interface's slot numbers are part of its binary contract: callers built against it call by
// position. A virtual method inserted or moved ahead of these would shift 3, 4 and 5 and break
// such callers. The broker must report the same numbers for its overrides.
TEST_F(RequestBroker, SlotOrder)
{
    using vexo::dava::testing::slot_of;
    EXPECT_EQ(slot_of(&hollow::IStreamingRequests::RequestSamples), 3);
    EXPECT_EQ(slot_of(&hollow::IStreamingRequests::RegisterStreamTypeHandler), 4);
    EXPECT_EQ(slot_of(&hollow::IStreamingRequests::UnregisterStreamTypeHandler), 5);
    EXPECT_EQ(slot_of(&hollow::cRequestBroker::RequestSamples), 3);
    EXPECT_EQ(slot_of(&hollow::cRequestBroker::UnregisterStreamTypeHandler), 5);
}

TEST_F(RequestBroker, SharedRequestsEnableOnceAndDisableWithTheLastHolder)
{
    tRequest pFirst = Request(5);
    tRequest pSecond = Request(5);
    // Both calls hand out one object, so its reference count decides when the substream ends.
    // Releasing pFirst only lowers the count; releasing pSecond takes it to zero and brings the
    // one disable.
    EXPECT_EQ(pFirst.Get(), pSecond.Get());
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 5"}));
    pFirst.Reset();
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 5"}));
    pSecond.Reset();
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 5", "disable 5"}));
    tRequest pAgain = Request(5);
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 5", "disable 5", "enable 5"}))
        << "a first request again";
}

TEST_F(RequestBroker, RequestPropertiesTable)
{
    // Each row says which of two requests for substream 5 carry properties, which callbacks must
    // follow, and whether the second request counts as a conflict. In the first row the plain
    // enable cannot be amended in place, so the journal shows enable, disable, then enable with
    // properties.
    const struct
    {
        const char* strName;
        bool bFirstWithProperties;
        bool bSecondWithProperties;
        tCalls vecCalls;
        bool bConflict;
    } aCases[] = {
        {"none, then with: re-enabled once with them",
         false,
         true,
         {"enable 5", "disable 5", "enable 5 props"},
         false},
        {"with, then none: unchanged", true, false, {"enable 5 props"}, false},
        {"with, then with again: reported, first ones stay", true, true, {"enable 5 props"}, true},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The writer reports conflicts into the stream it writes.
        auto pStream = make_object_ptr<flash::cSampleStream>("s");
        flash::cSampleWriter oWriter;
        ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*pStream)));
        auto pBroker = make_object_ptr<hollow::cRequestBroker>(&oWriter);
        // Declared before the two requests, so it is destroyed after them: their release at the
        // end of the round still writes "disable 5" here.
        cJournal oJournal;
        oJournal.Connect(*pBroker);
        tRequest pFirst;
        tRequest pSecond;
        // The properties object stays empty throughout. The journal notes only whether a pointer
        // was given, so the rows depend on presence and not on content.
        ASSERT_EQ(code(ERR_NOERROR),
                  code(pBroker->RequestSamples(
                      pFirst, 5, sCase.bFirstWithProperties ? &m_oProperties : nullptr)));
        // Must succeed in the conflict row too. The caller still gets the shared request, and the
        // conflict is told only through the stream's error.
        ASSERT_EQ(code(ERR_NOERROR),
                  code(pBroker->RequestSamples(
                      pSecond, 5, sCase.bSecondWithProperties ? &m_oProperties : nullptr)));
        EXPECT_EQ(pFirst.Get(), pSecond.Get());
        EXPECT_EQ(oJournal.Calls(), sCase.vecCalls);
        const tResult oStreamError = pStream->GetStreamError();
        if (sCase.bConflict)
        {
            EXPECT_EQ(code(ERR_RESOURCE_IN_USE), code(oStreamError));
            EXPECT_STREQ(oStreamError.GetDescription(),
                         "The substream 5 has already been requested with specific properties, "
                         "cannot update "
                         "the request properties.");
        }
        else
        {
            EXPECT_EQ(code(ERR_NOERROR), code(oStreamError));
        }
        // Holds for the first row alone. Its second request has just applied properties, so the
        // substream must now behave as if the first request had brought them.
        if (!sCase.bFirstWithProperties && sCase.bSecondWithProperties)
        {
            // Flagged now: a further request with properties conflicts.
            tRequest pThird;
            pBroker->RequestSamples(pThird, 5, &m_oProperties);
            EXPECT_EQ(code(ERR_RESOURCE_IN_USE), code(pStream->GetStreamError()));
            // Still three calls: a conflicting request must not disable or enable anything.
            EXPECT_EQ(oJournal.Calls().size(), sCase.vecCalls.size());
        }
    }
}

TEST_F(RequestBroker, DisableCurrentRequestsEndsTheBookkeeping)
{
    tRequest pOne = Request(1);
    tRequest pTwo = Request(2);
    tRequest pTwoAgain = Request(2);
    m_oJournal.Clear();
    // Three requests are held, for 1, 2 and 2, yet only two disables may come: the call goes by
    // substream and not by holder.
    m_pBroker->DisableCurrentRequests(true);
    tCalls vecCalls = m_oJournal.Calls();
    // Sorted because the test does not demand an order in which the substreams are disabled.
    std::sort(vecCalls.begin(), vecCalls.end());
    EXPECT_EQ(vecCalls, (tCalls{"disable 1", "disable 2"}));
    m_oJournal.Clear();
    pOne.Reset();
    pTwo.Reset();
    pTwoAgain.Reset();
    EXPECT_EQ(m_oJournal.Calls(), tCalls{}) << "released requests call nothing";
    // The broker has forgotten substream 1, so this counts as a first request and enables it anew.
    tRequest pNew = Request(1);
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 1"}));

    // With false the bookkeeping is dropped silently, and the later release of pNew finds nothing
    // left to disable. The journal therefore keeps its single "enable 1".
    m_pBroker->DisableCurrentRequests(false);
    pNew.Reset();
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 1"})) << "without the flag no disable runs";
}

TEST_F(RequestBroker, NoCallbackAfterTheBrokerIsGone)
{
    tRequest pHeld = Request(3);
    tRequest pOther = Request(4);
    // Cleared before the broker goes, so the first check below would catch a disable made by the
    // broker's own end as well as one made by releasing pHeld.
    m_oJournal.Clear();
    m_pBroker.Reset();
    pHeld.Reset();
    EXPECT_EQ(m_oJournal.Calls(), tCalls{});
    pOther.Reset();
    EXPECT_EQ(m_oJournal.Calls(), tCalls{});
}

TEST_F(RequestBroker, WithoutCallbacksOnlyTheBookkeepingRuns)
{
    // The fixture's broker has callbacks, so this test makes its own with neither callbacks nor a
    // writer. Two requests with properties are the conflict case; with nowhere to report it, both
    // must still succeed and share one object.
    auto pBroker = make_object_ptr<hollow::cRequestBroker>(nullptr);
    tRequest pFirst;
    tRequest pSecond;
    EXPECT_EQ(code(ERR_NOERROR), code(pBroker->RequestSamples(pFirst, 9, &m_oProperties)));
    EXPECT_EQ(code(ERR_NOERROR), code(pBroker->RequestSamples(pSecond, 9, &m_oProperties)))
        << "no writer to report to";
    EXPECT_EQ(pFirst.Get(), pSecond.Get());
}

TEST_F(RequestBroker, CallbackExceptionsAreReturnedAndNothingIsHandedOut)
{
    // Captured by reference, so the test can switch the failure off later without setting new
    // callbacks.
    bool bThrowOnProperties = true;
    m_pBroker->SetCallbacks(
        [&](tUInt32 nId, const IProperties* pProperties)
        {
            // Noted before any throw, so the journal also shows the enables that failed.
            m_oJournal.Add("enable " + std::to_string(nId) +
                           (pProperties != nullptr ? " props" : ""));
            // Two kinds of exception are tried. A standard exception has no result code and must
            // come back as ERR_FAILED with its text kept, while a thrown tResult must come back
            // with its own code.
            if (nId == 13)
            {
                throw std::runtime_error("thirteen");
            }
            if (pProperties != nullptr && bThrowOnProperties)
            {
                throw tResult(ERR_NOT_SUPPORTED, "these properties are not supported", 1, "f", "g");
            }
        },
        [&](tUInt32 nId) { m_oJournal.Add("disable " + std::to_string(nId)); });

    tRequest pRequest;
    tResult oResult = m_pBroker->RequestSamples(pRequest, 13, nullptr);
    EXPECT_EQ(code(ERR_FAILED), code(oResult));
    EXPECT_NE(std::string(oResult.GetDescription()).find("thirteen"), std::string::npos);
    EXPECT_FALSE(pRequest);

    // The second request's enable throws after its disable: the substream
    // goes back to enabled without properties, then the failure returns.
    tRequest pHeld = Request(5);
    oResult = m_pBroker->RequestSamples(pRequest, 5, &m_oProperties);
    EXPECT_EQ(code(ERR_NOT_SUPPORTED), code(oResult));
    EXPECT_FALSE(pRequest);
    // The calls in turn: 13 throws; pHeld enables 5; the request with properties disables 5 and
    // fails in "enable 5 props"; the last "enable 5" restores what pHeld relies on. Without that
    // step pHeld would hold a disabled substream.
    EXPECT_EQ(m_oJournal.Calls(),
              (tCalls{"enable 13", "enable 5", "disable 5", "enable 5 props", "enable 5"}));
    // Still without specific properties: properties may be applied later.
    bThrowOnProperties = false;
    m_oJournal.Clear();
    EXPECT_EQ(code(ERR_NOERROR), code(m_pBroker->RequestSamples(pRequest, 5, &m_oProperties)));
    EXPECT_EQ(pRequest.Get(), pHeld.Get());
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"disable 5", "enable 5 props"}));
}

TEST_F(RequestBroker, TypeHandlers)
{
    cTypeHandler oEarly;
    cTypeHandler oLate;
    m_pBroker->RegisterStreamTypeHandler(oEarly);
    EXPECT_TRUE(oEarly.m_vecTypes.empty()) << "no type before any UpdateType";
    auto pType = make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous());
    m_pBroker->UpdateType(object_ptr<const ant::IStreamType>(pType));
    m_pBroker->RegisterStreamTypeHandler(oLate);
    // Registering a handler again announces the current type to it once more. That makes two
    // entries for oEarly, one from UpdateType and one from here.
    m_pBroker->RegisterStreamTypeHandler(oEarly);
    EXPECT_EQ(oEarly.m_vecTypes, (std::vector<const ant::IStreamType*>{pType.Get(), pType.Get()}));
    EXPECT_EQ(oLate.m_vecTypes, (std::vector<const ant::IStreamType*>{pType.Get()}))
        << "at once on registration";

    // A handler that leaves during a notification and one that requests
    // samples from inside it, on the announcing thread.
    tRequest pFromHandler;
    // Changes the handler list while UpdateType is going through it, so the broker must cope with
    // an entry leaving in the middle of a notification.
    oEarly.m_fnOnType = [&]() { m_pBroker->UnregisterStreamTypeHandler(oEarly); };
    // Calls back into the broker from inside UpdateType. This would hang if the announcing thread
    // held a lock it could not take again.
    oLate.m_fnOnType = [&]() { m_pBroker->RequestSamples(pFromHandler, 8, nullptr); };
    m_pBroker->UpdateType(object_ptr<const ant::IStreamType>(pType));
    EXPECT_TRUE(pFromHandler);
    m_pBroker->UpdateType(object_ptr<const ant::IStreamType>(pType));
    // Three entries: the first update, the second registration, and the update during which it
    // left. The latest update must add nothing.
    EXPECT_EQ(oEarly.m_vecTypes.size(), 3u) << "unregistered itself";
    EXPECT_EQ(oLate.m_vecTypes.size(), 3u);
    // With this neither handler stays registered. Both are locals, passed by reference, and are
    // destroyed before the fixture's broker.
    m_pBroker->UnregisterStreamTypeHandler(oLate);
    m_pBroker->UpdateType(object_ptr<const ant::IStreamType>(pType));
    EXPECT_EQ(oLate.m_vecTypes.size(), 3u);
}

// The last holder of request 5 is releasing it (its end waits for the
// broker's lock) while a request for 5 is made: the new request survives
// the late end of the old one.
TEST_F(RequestBroker, TheLateEndOfAnOldRequestLeavesTheNewOne)
{
    tRequest pOld = Request(5);
    // Watches the old request without keeping it alive, so the callback can tell when the last
    // reference has gone.
    weak_object_ptr<hollow::IStreamingRequest> pWatch(pOld);
    std::atomic<bool> bInside{false};
    tRequest pNew;
    // Replaces the fixture's callbacks only after substream 5 is enabled. Only the request for 7
    // runs the staged part; the nested request for 5 returns early.
    m_pBroker->SetCallbacks(
        [&](tUInt32 nId, const IProperties*)
        {
            m_oJournal.Add("enable " + std::to_string(nId));
            if (nId != 7)
            {
                return;
            }
            bInside = true;
            // Until the old request's last reference is gone: its end now
            // waits for the lock this callback runs under.
            while (pWatch.Lock())
            {
                std::this_thread::yield();
            }
            m_pBroker->RequestSamples(pNew, 5, nullptr);
        },
        [&](tUInt32 nId) { m_oJournal.Add("disable " + std::to_string(nId)); });
    m_oJournal.Clear();

    std::thread oReleaser(
        [&]()
        {
            // Holds the release back until the callback for 7 is running. An earlier release would
            // simply disable 5 before "enable 7" and never meet the new request.
            while (!bInside)
            {
                std::this_thread::yield();
            }
            pOld.Reset();
        });
    tRequest pSeven = Request(7);
    // Joined before the journal is compared, so the old request's end is complete and an extra
    // disable from it would show.
    oReleaser.join();
    // The old enable of 5 is closed by exactly one disable, placed before the new enable. A second
    // "disable 5" at the end would mean that the late end had switched off the substream pNew
    // holds.
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 7", "disable 5", "enable 5"}));
    ASSERT_TRUE(pNew);
    // The new request still ends normally: its own release brings its own disable.
    pNew.Reset();
    EXPECT_EQ(m_oJournal.Calls(), (tCalls{"enable 7", "disable 5", "enable 5", "disable 5"}));
}

} // namespace
