// The runs a cRunJournal recorded, compared as a whole with what a test
// expects, each on the calling thread, and the trigger side every port
// class shares:
//
//     expect_runs(oJournal, {{"us", 5, false, IRunnable::RUN_TRIGGER}});
//     expect_trigger_times_and_types(*pPort.Get(), bNewer);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RUN_CHECKS_H
#define VEXOSTREAMING3_TEST_SUPPORT_RUN_CHECKS_H

#include "recording_trigger_item.h"
#include "result_code.h"
#include "result_text.h"

#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>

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

/**
 * What sub-items of @p oPort, one older and one newer runnable, see: the
 * newer ports hand nanoseconds on (microseconds truncated toward zero to
 * the older item) and run on triggers only, the older ones pass
 * microseconds and any activation type.
 */
inline void expect_trigger_times_and_types(vexo::streaming::ant::ITriggerPipeItem& oPort,
                                           bool bNewer)
{
    using vexo::base::ant::IRunnable;
    using vexo::streaming::ant::ITriggerPipeSource;
    cRunJournal oJournal;
    ASSERT_EQ(code(oPort.RegisterSubItem(as_item(make_recording_item("us", &oJournal)),
                                         ITriggerPipeSource::Normal)),
              0);
    ASSERT_EQ(code(oPort.RegisterSubItem(as_item(make_recording_item_ns("ns", &oJournal)),
                                         ITriggerPipeSource::Normal)),
              0);

    EXPECT_EQ(code(oPort.Run(5, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    expect_runs(oJournal, {{"us", 5, false, IRunnable::RUN_TRIGGER},
                           {"ns", bNewer ? 5000 : 5, bNewer, IRunnable::RUN_TRIGGER}});
    oJournal.Clear();

    auto* pNanoseconds = vexo::dava::ant::dava_cast<vexo::base::flash::IRunnable*>(&oPort);
    EXPECT_EQ(pNanoseconds != nullptr, bNewer);
    if (pNanoseconds != nullptr)
    {
        for (const std::int64_t nTime : {std::int64_t(1999), std::int64_t(-1999)})
        {
            EXPECT_EQ(code(pNanoseconds->Run(vexo::base::flash::tNanoSeconds(nTime),
                                             IRunnable::RUN_TRIGGER, nullptr, 0)),
                      0);
            expect_runs(oJournal, {{"us", nTime / 1000, false, IRunnable::RUN_TRIGGER},
                                   {"ns", nTime, true, IRunnable::RUN_TRIGGER}});
            oJournal.Clear();
        }
    }

    const tResult nTimer = oPort.Run(5, IRunnable::RUN_TIMER, nullptr, 0);
    if (bNewer)
    {
        EXPECT_EQ(code(nTimer), code(ERR_INVALID_ARG));
        EXPECT_EQ(first_message(nTimer), "invalid activation type: 1");
        EXPECT_TRUE(oJournal.Records().empty());
    }
    else
    {
        EXPECT_EQ(code(nTimer), 0);
        expect_runs(oJournal, {{"us", 5, false, IRunnable::RUN_TIMER},
                               {"ns", 5, false, IRunnable::RUN_TIMER}});
    }
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RUN_CHECKS_H
