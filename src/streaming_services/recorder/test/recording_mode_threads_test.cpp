// The recording mode's state and current file name read from other threads
// while its queue thread starts and stops recordings: a reader gets a whole
// old or a whole new name, never a torn or freed one.
#include <vexorecorder.h>

#include "support/recording_file_stand.h"
#include "support_temp_dir.h"

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::make_object_ptr;
using vexo::recorder::cInternalString;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;
using vexo_util::cFilename;

/// Stores nothing anywhere.
class cNullMode : public cRecordingMode
{
protected:
    // All four hooks answer success and touch no disk, so an error that the test sees from
    // ProcessItem comes from cRecordingMode itself.
    tResult StartRecording(const cFilename&) override { return ERR_NOERROR; }
    tResult StopRecording(const cFilename&, const cFilename&) override { return ERR_NOERROR; }
    tResult StoreItem(const tRecordingItem&) override { return ERR_NOERROR; }
    tResult DropHistory() override { return ERR_NOERROR; }
};

TEST(RecordingModeThreads, ReadersSeeWholeFileNames)
{
    cTempDir oDirectory;
    const std::string strName = oDirectory / "rec.vexodat";
    cNullMode oMode;
    vexo::base::ant::cProperties oProperties;
    ASSERT_EQ(vexo::base::ant::set_property<cFilename>(oProperties, "filename",
                                                       cFilename(strName.c_str())),
              ERR_NOERROR);
    ASSERT_EQ(oMode.SetProperties(oProperties), ERR_NOERROR);
    ASSERT_EQ(oMode.Init(), ERR_NOERROR);
    ASSERT_EQ(oMode.Start(), ERR_NOERROR);

    // The readers capture these two by reference and use them while the main thread runs, hence
    // atomics. Failures are only counted here; the main thread judges them at the end.
    std::atomic<bool> bDone{false};
    std::atomic<int> nBad{0};
    std::vector<std::thread> vecReaders;
    for (int nReader = 0; nReader < 3; ++nReader)
    {
        vecReaders.emplace_back(
            [&]
            {
                while (!bDone.load())
                {
                    // The text is copied into a std::string within one full expression, so a
                    // temporary that GetCurrentFile returns would live until the copy is done.
                    const std::string strSeen = oMode.GetCurrentFile().GetPtr();
                    const cRecordingMode::tState eState = oMode.GetCurrentState();
                    // An empty name is accepted, since a reader may run before the first start.
                    // Name and state come from two separate calls and a start or stop may fall
                    // between them, so each is judged alone.
                    if ((!strSeen.empty() && strSeen != strName) ||
                        (eState != cRecordingMode::Idle && eState != cRecordingMode::Recording))
                    {
                        ++nBad;
                    }
                }
            });
    }
    for (int nRound = 0; nRound < 500; ++nRound)
    {
        // Times rise strictly over the whole run: round 0 uses 0 and 1, round 499 uses 998 and
        // 999.
        const int64_t nTime = nRound * 2;
        ASSERT_EQ(oMode.ProcessItem(MakeItem(0, tRecordingItem::Start,
                                             make_object_ptr<cInternalString>(""), nTime)),
                  ERR_NOERROR);
        ASSERT_EQ(oMode.ProcessItem(MakeItem(0, tRecordingItem::Stop,
                                             make_object_ptr<cInternalString>(""), nTime + 1)),
                  ERR_NOERROR);
    }
    // The flag must be set before the joins, as the readers loop until they see it.
    bDone = true;
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    EXPECT_EQ(nBad.load(), 0);
}

} // namespace
