// State changes of a sample streaming sink from two threads, with a slow
// step, while a third thread reads the state: the two changes run one after
// the other, and the reader gets the state before the slow step at once.
#include <vexofiltersdk/sample_streaming_sink.h>

#include "support/recording_streaming_sink.h"

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamingService;
using vexo_streaming_test::code;
using vexo_streaming_test::cJournalInPin;

typedef std::vector<std::string> tCalls;

constexpr std::chrono::seconds s_oLimit(60);

template <typename SINK>
class SampleStreamingSinkThreadsTest : public ::testing::Test
{
};

typedef ::testing::Types<vexo::filter::flash::cSampleStreamingSink,
                         vexo::filter::hollow::cSampleStreamingSink>
    tSinks;
TYPED_TEST_SUITE(SampleStreamingSinkThreadsTest, tSinks);

TYPED_TEST(SampleStreamingSinkThreadsTest, ChangesFromTwoThreadsRunOneAfterTheOther)
{
    auto pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    auto pSink = make_object_ptr<recording_streaming_sink<TypeParam>>("sink", pJournal);
    tResult oPin;
    vexo_streaming_test::register_journal_pin<cJournalInPin>(*pSink, "in", pJournal, &oPin);
    ASSERT_EQ(code(oPin), 0);
    cGate oGate;
    pSink->Hold("StartStreaming", oGate);
    IStreamingService& oService = *pSink;

    auto oUp = std::async(std::launch::async,
                          [&] { return oService.SetState(IStreamingService::State_Running); });
    ASSERT_TRUE(oGate.WaitReached(s_oLimit));
    auto oDown = std::async(std::launch::async,
                            [&] { return oService.SetState(IStreamingService::State_Shutdown); });
    // The reader does not wait for the slow step: it sees the state before it.
    auto oRead = std::async(std::launch::async, [&] { return oService.GetState(); });
    const bool bRead = oRead.wait_for(s_oLimit) == std::future_status::ready;
    oGate.Open();
    ASSERT_TRUE(bRead);
    EXPECT_EQ(oRead.get(), IStreamingService::State_Initialized);

    EXPECT_EQ(code(oUp.get()), 0);
    EXPECT_EQ(code(oDown.get()), 0);
    EXPECT_EQ(oService.GetState(), IStreamingService::State_Shutdown);
    EXPECT_EQ(pJournal->Take(),
              (tCalls{"sink.Construct", "sink.Init", "sink.StartStreaming", "in.SetActive",
                      "sink.StopStreaming", "in.SetInactive", "sink.Shutdown", "sink.Destruct"}));
}

TYPED_TEST(SampleStreamingSinkThreadsTest, ConcurrentChangesNeverInterleaveTheirSteps)
{
    auto pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    auto pSink = make_object_ptr<recording_streaming_sink<TypeParam>>("sink", pJournal);
    IStreamingService& oService = *pSink;
    constexpr int s_nRounds = 200;
    std::atomic<bool> bReading{true};
    std::thread oReader(
        [&]
        {
            while (bReading.load())
            {
                const auto eState = oService.GetState();
                EXPECT_LE(static_cast<int>(eState), 3);
            }
        });
    auto run = [&](IStreamingService::tStreamingState eTarget)
    {
        for (int nRound = 0; nRound < s_nRounds; ++nRound)
        {
            EXPECT_EQ(code(oService.SetState(eTarget)), 0);
        }
    };
    std::thread oUp(run, IStreamingService::State_Running);
    std::thread oDown(run, IStreamingService::State_Shutdown);
    oUp.join();
    oDown.join();
    bReading.store(false);
    oReader.join();

    // Every change is a whole walk: the journal is a chain of single steps
    // that each start where the one before ended.
    static const std::vector<std::pair<std::string, int>> s_vecSteps = {
        {"sink.Construct", 1},     {"sink.Init", 1},     {"sink.StartStreaming", 1},
        {"sink.StopStreaming", -1}, {"sink.Shutdown", -1}, {"sink.Destruct", -1}};
    int nLevel = 0;
    for (const std::string& strCall : pJournal->Take())
    {
        for (const auto& sStep : s_vecSteps)
        {
            if (sStep.first == strCall)
            {
                nLevel += sStep.second;
            }
        }
        ASSERT_GE(nLevel, 0) << strCall;
        ASSERT_LE(nLevel, 3) << strCall;
    }
    EXPECT_EQ(nLevel, static_cast<int>(oService.GetState()));
}

} // namespace
