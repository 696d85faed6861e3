// A stream or runner of the library that is the only sub-item of a list
// runs as its own Run would, however the list's owner is reached: times,
// activation types, failures and classes derived from it.
#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>

#include "support/log_capture.h"
#include "support/recording_trigger_item.h"

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

namespace
{

typedef vexo::streaming::flash::cRunner cFlashRunner;
typedef vexo::streaming::flash::cSampleStream cFlashStream;

/// A runner whose Run is its own: a list must call it, not the runner's.
class cOverridingRunner : public cFlashRunner
{
public:
    // The list of calls is held by reference and must outlive the runner, which is why the tests
    // declare it before making one.
    cOverridingRunner(const tChar* strName, tRunFunctionNs fnRun,
                      std::vector<std::string>& vecCalls)
        : cFlashRunner(strName, std::move(fnRun)), m_vecCalls(vecCalls)
    {
    }

    // Both overloads note the call and then hand over to the base class, so the runner still works
    // as usual. The tests count these notes, which relies on one trigger entering one of the two
    // overrides and the base Run not calling back into the other.
    tResult Run(tTimeStamp tmTime, tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        m_vecCalls.push_back("override us");
        return cFlashRunner::Run(tmTime, ui32Type, pvData, nSize);
    }
    tResult Run(tNanoSeconds tmTime, tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        m_vecCalls.push_back("override ns");
        return cFlashRunner::Run(tmTime, ui32Type, pvData, nSize);
    }

private:
    std::vector<std::string>& m_vecCalls;
};

/// The same for a stream.
class cOverridingStream : public cFlashStream
{
public:
    // As in the runner, the vector belongs to the test and has to live longer than the stream.
    cOverridingStream(const tChar* strName, std::vector<std::string>& vecCalls)
        : cFlashStream(strName), m_vecCalls(vecCalls)
    {
    }

    tResult Run(tTimeStamp tmTime, tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        m_vecCalls.push_back("override us");
        return cFlashStream::Run(tmTime, ui32Type, pvData, nSize);
    }
    // Overriding both time types matters because the owner may pass on either one; with a single
    // override, a call in the other unit would go unnoticed.
    tResult Run(tNanoSeconds tmTime, tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        m_vecCalls.push_back("override ns");
        return cFlashStream::Run(tmTime, ui32Type, pvData, nSize);
    }

private:
    std::vector<std::string>& m_vecCalls;
};

/// An owner of a list and its trigger.
struct tOwner
{
    object_ptr<ITriggerPipeSource> pSource;
    // Starts the owner's Run with a bare count, whose unit was fixed when the owner was made.
    std::function<tResult(std::int64_t, IRunnable::tActivationType)> fnTrigger;

    // Lets the tests register and unregister sub-items on a tOwner as if it were the source
    // pointer itself.
    ITriggerPipeSource* operator->() const { return pSource.Get(); }
};

/// How an item is reached: the owner of the list it is the only entry of,
/// and that owner's trigger. @p bNanoseconds: the trigger's time is in
/// nanoseconds, else in microseconds.
struct tWay
{
    const char* strLabel;
    // Each call makes a new owner with an empty list, so an item registered there is its sole
    // entry.
    std::function<tOwner()> fnMakeOwner;
    bool bNanoseconds;
    /// Any activation type reaches the sub-items (an older pin), else only
    /// RUN_TRIGGER.
    bool bForwardsEveryType;
};

/// Triggered with @p NANOSECONDS or microseconds.
template <typename T, bool NANOSECONDS>
tOwner make_owner()
{
    // The callback captures the typed owner by value and so keeps it alive. It also keeps the
    // static type T, through which the wanted Run overload is picked by argument type. With if
    // constexpr the branch not taken isn't instantiated, so T needs just the overload for its own
    // unit.
    const auto pOwner = make_object_ptr<T>("owner");
    return tOwner{object_ptr<ITriggerPipeSource>(pOwner),
                  [pOwner](std::int64_t nTime, IRunnable::tActivationType eType) -> tResult
                  {
                      if constexpr (NANOSECONDS)
                      {
                          return pOwner->Run(tNanoSeconds(nTime), eType, nullptr, 0);
                      }
                      else
                      {
                          return pOwner->Run(tTimeStamp(nTime), eType, nullptr, 0);
                      }
                  }};
}

tResult trigger(const tOwner& oOwner, bool, std::int64_t nTime, IRunnable::tActivationType eType)
{
    return oOwner.fnTrigger(nTime, eType);
}

// The table is built on the first call and ends with an entry whose label is null; the loops stop
// there, so new ways belong before it. The pin is the one entry that passes on other activation
// types than RUN_TRIGGER.
const tWay* ways()
{
    static const tWay aWays[] = {
        {"older pin", [] { return make_owner<vexo::streaming::ant::cOutPin, false>(); }, false,
         true},
        {"runner in us", [] { return make_owner<cFlashRunner, false>(); }, false, false},
        {"runner in ns", [] { return make_owner<cFlashRunner, true>(); }, true, false},
        {"stream in us", [] { return make_owner<cFlashStream, false>(); }, false, false},
        {"stream in ns", [] { return make_owner<cFlashStream, true>(); }, true, false},
        {nullptr, nullptr, false, false}};
    return aWays;
}

/// The times a trigger of @p sWay at @p nTime hands on: microseconds
/// (truncated toward zero) and nanoseconds.
std::int64_t micro_of(const tWay& sWay, std::int64_t nTime)
{
    // Integer division drops the remainder toward zero: 1234567 ns become 1234 us, 5 ns become 0,
    // and -1999 ns become -1 rather than -2.
    return sWay.bNanoseconds ? nTime / 1000 : nTime;
}

std::int64_t nano_of(const tWay& sWay, std::int64_t nTime)
{
    // Microseconds convert without loss: 5 us become 5000 ns.
    return sWay.bNanoseconds ? nTime : nTime * 1000;
}

} // namespace

// Three runners are each put into the list of an owner of their own: one with a microsecond
// callback, one with a nanosecond callback and sub-items, and one with its own Run. After one
// RUN_TRIGGER and one RUN_TIMER, each callback must have run once, with the time in its own unit.
TEST(OnlySubItemRunTest, ARunnerRunsAsItsOwnRunWhereverItIsReached)
{
    // The negative values check rounding and sign: in nanoseconds, -7 has to arrive as 0 us and
    // -1999 as -1 us.
    const std::int64_t aTimes[] = {5, -7, 1234567, -1999};
    for (const tWay* pWay = ways(); pWay->strLabel != nullptr; ++pWay)
    {
        for (const std::int64_t nTime : aTimes)
        {
            // The large value is used just by the ways that count in nanoseconds; the other three
            // times run in every way.
            if (!pWay->bNanoseconds && nTime > 1000)
            {
                continue;
            }
            SCOPED_TRACE(std::string(pWay->strLabel) + " at " + std::to_string(nTime));
            // The journal and the vectors are declared before the objects that write to them, so
            // they are destroyed after those objects.
            cRunJournal oJournal;
            std::vector<std::int64_t> vecMicro;
            std::vector<std::int64_t> vecNano;
            std::vector<std::string> vecCalls;
            // The explicit function type decides which kind of callback the runner gets:
            // microseconds here, nanoseconds for the next one.
            auto pMicro =
                make_object_ptr<cFlashRunner>("micro", IRunnable::tRunFunction(
                                                           [&](tTimeStamp tmTime) -> tResult
                                                           {
                                                               vecMicro.push_back(tmTime);
                                                               return ERR_NOERROR;
                                                           }));
            std::vector<std::int64_t> vecDerived;
            auto pNano =
                make_object_ptr<cFlashRunner>("nano", cFlashRunner::tRunFunctionNs(
                                                          [&](tNanoSeconds tmTime) -> tResult
                                                          {
                                                              vecNano.push_back(tmTime.nCount);
                                                              return ERR_NOERROR;
                                                          }));
            auto pDerived =
                make_object_ptr<cOverridingRunner>("derived",
                                                   cFlashRunner::tRunFunctionNs(
                                                       [&](tNanoSeconds tmTime) -> tResult
                                                       {
                                                           vecDerived.push_back(tmTime.nCount);
                                                           return ERR_NOERROR;
                                                       }),
                                                   vecCalls);
            // Each runner the only entry of its list; the second one's
            // sub-items record what reaches them.
            const tOwner aOwners[] = {pWay->fnMakeOwner(), pWay->fnMakeOwner(),
                                      pWay->fnMakeOwner()};
            const object_ptr<ITriggerPipeItem> aRunners[] = {as_item(pMicro), as_item(pNano),
                                                             as_item(pDerived)};
            for (size_t n = 0; n < 3; ++n)
            {
                ASSERT_TRUE(
                    aOwners[n]->RegisterSubItem(aRunners[n], ITriggerPipeSource::Normal).IsOk());
            }
            // One recording item takes microseconds and the other nanoseconds, so both forms of
            // the time are checked behind the same runner. Their priorities fix the order in which
            // they are expected, "older" before "newer".
            ASSERT_TRUE(pNano
                            ->RegisterSubItem(as_item(make_recording_item("older", &oJournal)),
                                              ITriggerPipeSource::AboveNormal)
                            .IsOk());
            ASSERT_TRUE(pNano
                            ->RegisterSubItem(as_item(make_recording_item_ns("newer", &oJournal)),
                                              ITriggerPipeSource::BelowNormal)
                            .IsOk());

            // RUN_TRIGGER reaches the runner in every way, while RUN_TIMER gets there through the
            // pin alone. That is why the overriding runner is entered twice below the pin and once
            // elsewhere, although its callback runs once in both cases.
            for (const tOwner& oOwner : aOwners)
            {
                EXPECT_TRUE(
                    trigger(oOwner, pWay->bNanoseconds, nTime, IRunnable::RUN_TRIGGER).IsOk());
                // Any other type runs no callback, here as in the runner's Run.
                trigger(oOwner, pWay->bNanoseconds, nTime, IRunnable::RUN_TIMER);
            }

            // Comparing whole vectors checks the count together with the value, so a second run
            // caused by RUN_TIMER would fail here.
            EXPECT_EQ(vecMicro, (std::vector<std::int64_t>{micro_of(*pWay, nTime)}));
            EXPECT_EQ(vecNano, (std::vector<std::int64_t>{nano_of(*pWay, nTime)}));
            EXPECT_EQ(vecDerived, (std::vector<std::int64_t>{nano_of(*pWay, nTime)}));
            // A derived runner is run through its own Run, each time it is reached.
            EXPECT_EQ(vecCalls.size(), pWay->bForwardsEveryType ? 2u : 1u);
            const auto vecRecords = oJournal.Records();
            // Exactly two names also shows that RUN_TIMER didn't get past the runner to its
            // sub-items. It is an ASSERT because the records are indexed right after it.
            ASSERT_EQ(oJournal.Names(), (std::vector<std::string>{"older", "newer"}));
            // For "runner in ns" at 1234567, the first item must see 1234 and the second the full
            // 1234567.
            EXPECT_EQ(vecRecords[0].nTime, micro_of(*pWay, nTime));
            EXPECT_EQ(vecRecords[1].nTime, nano_of(*pWay, nTime));
            for (size_t n = 0; n < 3; ++n)
            {
                aOwners[n]->UnregisterSubItem(aRunners[n]);
            }
        }
    }
}

// A failure in the callback is reported to the runner's handler and doesn't travel back: the
// owner's trigger still succeeds and the runner's own sub-item still runs. That must hold for an
// error result as well as for an exception.
TEST(OnlySubItemRunTest, AFailingRunnerReachedThroughAListGoesToItsHandler)
{
    // The exception is thrown from within the callback, so whoever calls the runner has to catch
    // it and treat it like the error result.
    const struct
    {
        const char* strLabel;
        std::function<tResult()> fnFailure;
    } aFailures[] = {
        {"result", []() -> tResult { return ERR_FAILED; }},
        {"exception", []() -> tResult { throw std::runtime_error("boom"); }},
    };
    for (const tWay* pWay = ways(); pWay->strLabel != nullptr; ++pWay)
    {
        for (const auto& sFailure : aFailures)
        {
            SCOPED_TRACE(std::string(pWay->strLabel) + " " + sFailure.strLabel);
            cLogCapture oLog;
            cRunJournal oJournal;
            auto pRunner = make_object_ptr<cFlashRunner>(
                "failing",
                IRunnable::tRunFunction([&](tTimeStamp) { return sFailure.fnFailure(); }));
            ASSERT_TRUE(pRunner
                            ->RegisterSubItem(as_item(make_recording_item("sub", &oJournal)),
                                              ITriggerPipeSource::Normal)
                            .IsOk());
            const tOwner pOwner = pWay->fnMakeOwner();
            ASSERT_TRUE(
                pOwner->RegisterSubItem(as_item(pRunner), ITriggerPipeSource::Normal).IsOk());
            EXPECT_TRUE(trigger(pOwner, pWay->bNanoseconds, 3, IRunnable::RUN_TRIGGER).IsOk());
            EXPECT_EQ(oJournal.Names(), (std::vector<std::string>{"sub"}));
            size_t nStops = 0;
            // An entry counts when its level and both text fragments fit, and the second fragment
            // ties it to this runner's name. The fragments are compared verbatim, so rewording the
            // message breaks the count.
            for (const auto& sEntry : oLog.Entries())
            {
                nStops += sEntry.nLevel == 10 &&
                          sEntry.strMessage.find("Stopping session") != std::string::npos &&
                          sEntry.strMessage.find("error occured in 'failing'") != std::string::npos;
            }
            // One entry is required: none would mean that the failure got lost, two that it was
            // reported twice on its way.
            EXPECT_EQ(nStops, 1u);
            pOwner->UnregisterSubItem(as_item(pRunner));
        }
    }
}

// Runs a plain stream and an overriding one, each below its own owner, with forwarding of all
// triggers switched on and then off. The plain stream's sub-item records nanoseconds and the other
// one's microseconds, so both units are covered.
TEST(OnlySubItemRunTest, AStreamRunsAsItsOwnRunWhereverItIsReached)
{
    for (const tWay* pWay = ways(); pWay->strLabel != nullptr; ++pWay)
    {
        for (const bool bForwardAll : {true, false})
        {
            SCOPED_TRACE(std::string(pWay->strLabel) +
                         (bForwardAll ? ", all triggers" : ", new items only"));
            cRunJournal oJournal;
            std::vector<std::string> vecCalls;
            auto pStream = make_object_ptr<cFlashStream>("plain");
            auto pDerived = make_object_ptr<cOverridingStream>("derived", vecCalls);
            pStream->SetForwardAllTriggers(bForwardAll);
            pDerived->SetForwardAllTriggers(bForwardAll);
            ASSERT_TRUE(
                pStream
                    ->RegisterSubItem(as_item(make_recording_item_ns("plain sub", &oJournal)),
                                      ITriggerPipeSource::Normal)
                    .IsOk());
            ASSERT_TRUE(
                pDerived
                    ->RegisterSubItem(as_item(make_recording_item("derived sub", &oJournal)),
                                      ITriggerPipeSource::Normal)
                    .IsOk());
            const tOwner pFirst = pWay->fnMakeOwner();
            const tOwner pSecond = pWay->fnMakeOwner();
            ASSERT_TRUE(
                pFirst->RegisterSubItem(as_item(pStream), ITriggerPipeSource::Normal).IsOk());
            ASSERT_TRUE(
                pSecond->RegisterSubItem(as_item(pDerived), ITriggerPipeSource::Normal).IsOk());

            EXPECT_TRUE(trigger(pFirst, pWay->bNanoseconds, 1999, IRunnable::RUN_TRIGGER).IsOk());
            EXPECT_TRUE(trigger(pSecond, pWay->bNanoseconds, 1999, IRunnable::RUN_TRIGGER).IsOk());
            // Just the plain stream gets this second trigger, so the count of override calls stays
            // at one even below the pin, which does pass RUN_TIMER on. The stream itself must stop
            // it, or the journal would hold a third name.
            trigger(pFirst, pWay->bNanoseconds, 1999, IRunnable::RUN_TIMER);

            // Holds in both modes: the stream's own Run is entered even when it then forwards
            // nothing.
            EXPECT_EQ(vecCalls.size(), 1u);
            if (!bForwardAll)
            {
                // Nothing was written: the sub-items wait for new items.
                EXPECT_TRUE(oJournal.Names().empty());
                continue;
            }
            const auto vecRecords = oJournal.Records();
            ASSERT_EQ(oJournal.Names(), (std::vector<std::string>{"plain sub", "derived sub"}));
            // A trigger at 1999 ns must arrive as 1999 ns at the plain stream's item and as 1 us
            // at the derived one's. Triggered in microseconds, the same count gives 1999000 ns and
            // 1999 us.
            EXPECT_EQ(vecRecords[0].nTime, nano_of(*pWay, 1999));
            EXPECT_EQ(vecRecords[1].nTime, micro_of(*pWay, 1999));
            pFirst->UnregisterSubItem(as_item(pStream));
            pSecond->UnregisterSubItem(as_item(pDerived));
        }
    }
}
