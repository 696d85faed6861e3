// The filter base with streaming threads: receive and transmit events and
// state reads on other threads while the filter goes up and down between
// State_Initialized and State_Running; run under ThreadSanitizer.
#include <vexostreaming3/filterbase.h>

#include "support/journal_filter.h"
#include "support/logging_pins.h"
#include "support/recording_sample_log.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IFilter;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::ISampleLog;
using vexo_streaming_test::cJournalFilter;
using vexo_streaming_test::cLoggedSample;
using vexo_streaming_test::cLoggingInPin;
using vexo_streaming_test::cLoggingOutPin;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingSampleLog;

typedef IFilter::tFilterState tState;

// Two worker threads call the pins' log methods and read the filter state while the main thread
// moves the filter up and down. Few values are checked, because the test is mainly about the
// overlap itself, which a thread sanitizer can observe.
TEST(FilterBaseThreadsTest, LogEventsAndStateReadsRunBesideStateChanges)
{
    auto pFilter = make_object_ptr<cJournalFilter>("flt");
    auto pIn = make_object_ptr<cLoggingInPin>("in", nullptr);
    auto pOut = make_object_ptr<cLoggingOutPin>("out", nullptr);
    pFilter->RegisterPin(object_ptr<IInPin>(pIn));
    pFilter->RegisterPin(object_ptr<IOutPin>(pOut));
    ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);

    // Both atomics are shared between threads, and the lambdas capture them by reference, so they
    // have to outlive the workers. bDone ends the worker loops, and nSent counts finished passes
    // of the transmitting thread.
    std::atomic<bool> bDone{false};
    std::atomic<int> nSent{0};
    std::vector<std::thread> vecThreads;
    vecThreads.emplace_back(
        [&]
        {
            while (!bDone.load())
            {
                object_ptr<ISampleLog> pGot;
                pIn->LogReceive(*make_object_ptr<cLoggedSample>(make_object_ptr<cRecordingSampleLog>()),
                                pGot);
            }
        });
    vecThreads.emplace_back(
        [&]
        {
            while (!bDone.load())
            {
                auto pLog = make_object_ptr<cRecordingSampleLog>();
                object_ptr<ISampleLog> pGot;
                pOut->LogTransmit(*make_object_ptr<cLoggedSample>(pLog), pGot);
                const tState eState = pFilter->GetState();
                // A read may land in the middle of a change, so no exact state can be expected,
                // only one that is not above 4.
                EXPECT_LE(static_cast<int>(eState), 4);
                nSent.fetch_add(1);
            }
        });
    // At least 50 rounds run, and more follow until the transmitting thread has made 100 passes.
    // If it has made only 30 after round 50, the changes go on, so a thread that starts late still
    // overlaps with them.
    for (int nRound = 0; nRound < 50 || nSent.load() < 100; ++nRound)
    {
        ASSERT_EQ(code(pFilter->SetState(tState::State_Initialized)), 0);
        ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);
    }
    // The flag has to be set before the joins, since both loops run until they see it.
    bDone.store(true);
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    // The shutdown comes after the joins, so no log event or state read runs beside it.
    ASSERT_EQ(code(pFilter->SetState(tState::State_Shutdown)), 0);
}

} // namespace
