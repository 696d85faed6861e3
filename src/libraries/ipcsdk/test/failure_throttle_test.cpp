// The throttle of a receiver's reports: a sequence of failures at given
// times and what is reported after each, per case.
#include <vexoipcsdk/transport/failure_throttle.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

using vexo::ipc::ant::detail::cFailureThrottle;

/// One failure noted at second nAt, and the reports expected right after,
/// as "<text> <repeats>".
struct tStep
{
    int nAt;
    const char* strFailure;
    std::vector<std::string> vecReports;
};

// Turns reports into short texts, so that a description "a" with 3 repeats becomes "a 3" and whole
// lists can be compared at once.
std::vector<std::string> texts_of(const std::vector<cFailureThrottle::tReport>& vecReports)
{
    std::vector<std::string> vecTexts;
    for (const auto& sReport : vecReports)
    {
        vecTexts.push_back(std::string(sReport.nResult.GetDescription()) + " " +
                           std::to_string(sReport.nRepeats));
    }
    return vecTexts;
}

TEST(FailureThrottle, ReportsTheSameFailureOncePerPeriodWithItsRepeats)
{
    const struct
    {
        const char* strCase;
        std::vector<tStep> vecSteps;
        // What Flush must still give after the last step. In the first case the failures at 1, 2
        // and 4 are held back and come out at 5 as "a 3"; the one at 6 is left for the flush as "a
        // 1". In the third case the note of "b" at 5 does not bring out the two held repeats of
        // "a", although their period is over too.
        std::vector<std::string> vecFlushed;
    } aCases[] = {
        {"one failure at every pass",
         {{0, "a", {"a 0"}}, {1, "a", {}}, {2, "a", {}}, {4, "a", {}}, {5, "a", {"a 3"}},
          {6, "a", {}}},
         {"a 1"}},
        {"the period counts from the last report",
         {{0, "a", {"a 0"}}, {4, "a", {}}, {6, "a", {"a 1"}}, {10, "a", {}}, {11, "a", {"a 1"}}},
         {}},
        {"two failures in turn, each once per period",
         {{0, "a", {"a 0"}}, {0, "b", {"b 0"}}, {1, "a", {}}, {1, "b", {}}, {2, "a", {}},
          {5, "b", {"b 1"}}},
         {"a 2"}},
        {"a rare failure is never held back",
         {{0, "a", {"a 0"}}, {7, "a", {"a 0"}}, {14, "a", {"a 0"}}},
         {}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        int nNow = 0;
        cFailureThrottle oThrottle;
        // The clock reads nNow by reference each time it is called, so every step sets nNow before
        // it notes its failure.
        oThrottle.Configure(std::chrono::seconds(5),
                            [&] { return std::chrono::nanoseconds(std::chrono::seconds(nNow)); });
        for (const tStep& sStep : sCase.vecSteps)
        {
            nNow = sStep.nAt;
            SCOPED_TRACE(std::to_string(sStep.nAt) + " s: " + sStep.strFailure);
            EXPECT_EQ(texts_of(oThrottle.Note(tResult(ERR_FAILED, sStep.strFailure, 1, "f", "g"))),
                      sStep.vecReports);
        }
        EXPECT_EQ(texts_of(oThrottle.Flush()), sCase.vecFlushed);
        // The first flush has handed out the held repeats, so a second one finds nothing.
        EXPECT_TRUE(oThrottle.Flush().empty());
    }
}

TEST(FailureThrottle, CodeAndTextTellFailuresApart)
{
    cFailureThrottle oThrottle;
    // With a period of an hour no repeat falls due during the test. A second report can then only
    // mean that the throttle sees a different failure.
    oThrottle.Configure(std::chrono::hours(1), {});
    EXPECT_EQ(oThrottle.Note(tResult(ERR_FAILED, "x", 1, "f", "g")).size(), 1u);
    EXPECT_EQ(oThrottle.Note(tResult(ERR_FAILED, "x", 2, "other", "h")).size(), 0u)
        << "the place is no difference";
    EXPECT_EQ(oThrottle.Note(tResult(ERR_TIMEOUT, "x", 1, "f", "g")).size(), 1u);
    EXPECT_EQ(oThrottle.Note(tResult(ERR_FAILED, "y", 1, "f", "g")).size(), 1u);
    // A bare code without a text of its own is yet another failure, apart from those with the same
    // code and the texts "x" and "y".
    EXPECT_EQ(oThrottle.Note(ERR_FAILED).size(), 1u);
    EXPECT_EQ(oThrottle.Note(ERR_FAILED).size(), 0u);
}

TEST(FailureThrottle, AFailurePushedOutByManyOthersCarriesItsCountOut)
{
    cFailureThrottle oThrottle;
    oThrottle.Configure(std::chrono::hours(1), {});
    oThrottle.Note(tResult(ERR_FAILED, "first", 1, "f", "g"));
    // The second note is held back, which leaves "first" with one repeat still to be reported.
    oThrottle.Note(tResult(ERR_FAILED, "first", 1, "f", "g"));
    // Starting at 1 adds s_nMaxFailures - 1 different failures. Together with "first" that makes
    // exactly s_nMaxFailures, so none has been pushed out yet and each note gives just its own
    // report.
    for (tSize n = 1; n < cFailureThrottle::s_nMaxFailures; ++n)
    {
        EXPECT_EQ(oThrottle.Note(tResult(ERR_FAILED, std::to_string(n).c_str(), 1, "f", "g")).size(),
                  1u);
    }
    // One failure more than the throttle holds pushes out "first", the earliest one. Its pending
    // repeat is reported ahead of the new failure, so the count is not lost.
    EXPECT_EQ(texts_of(oThrottle.Note(tResult(ERR_FAILED, "last", 1, "f", "g"))),
              (std::vector<std::string>{"first 1", "last 0"}));
    // forgotten: reported at once again
    EXPECT_EQ(oThrottle.Note(tResult(ERR_FAILED, "first", 1, "f", "g")).size(), 1u);
}

} // namespace
