// The runs a cRunJournal recorded, compared as a whole with what a test
// expects, each on the calling thread:
//
//     expect_runs(oJournal, {{"us", 5, false, IRunnable::RUN_TRIGGER}});
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RUN_CHECKS_H
#define VEXOSTREAMING3_TEST_SUPPORT_RUN_CHECKS_H

#include "recording_trigger_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace vexo_streaming_test
{

struct tRun
{
    std::string strName;
    std::int64_t nTime;
    bool bNanoseconds;
    std::uint32_t nType;
};

inline std::vector<tRun> runs_of(const cRunJournal& oJournal)
{
    std::vector<tRun> vecRuns;
    for (const tRunRecord& sRecord : oJournal.Records())
    {
        EXPECT_EQ(sRecord.oThread, std::this_thread::get_id()) << sRecord.strName;
        vecRuns.push_back({sRecord.strName, sRecord.nTime, sRecord.bNanoseconds, sRecord.nType});
    }
    return vecRuns;
}

inline void expect_runs(const cRunJournal& oJournal, const std::vector<tRun>& vecExpected)
{
    const std::vector<tRun> vecRuns = runs_of(oJournal);
    ASSERT_EQ(vecRuns.size(), vecExpected.size());
    for (std::size_t n = 0; n < vecRuns.size(); ++n)
    {
        SCOPED_TRACE(vecExpected[n].strName);
        EXPECT_EQ(vecRuns[n].strName, vecExpected[n].strName);
        EXPECT_EQ(vecRuns[n].nTime, vecExpected[n].nTime);
        EXPECT_EQ(vecRuns[n].bNanoseconds, vecExpected[n].bNanoseconds);
        EXPECT_EQ(vecRuns[n].nType, vecExpected[n].nType);
    }
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RUN_CHECKS_H
