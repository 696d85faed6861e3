// Under ThreadSanitizer: a recording file stores and flushes on one thread
// while other threads register files that reference it, generators check
// its name, and other files are released, moved and announced on their
// release threads. Afterwards its "referencedfiles" names every file that
// overlapped it.
#include <vexorecorder.h>

#include "support/dat_extensions.h"
#include "support/fake_recording_file.h"
#include "support/recording_file_stand.h"
#include "support_temp_dir.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cRecordingFile;
using vexo::recorder::cRecordingFileRegistry;
using vexo::recorder::tRecordingItem;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

const char* const s_strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";

object_ptr<cRecordingFile> MakeStreamFile(cRecordingFileStand& oStand, const std::string& strPath,
                                          const std::string& strTarget)
{
    object_ptr<cRecordingFile> pFile = oStand.MakeFile();
    EXPECT_EQ(pFile->Create(strPath.c_str(), tNanoSeconds(0)), ERR_NOERROR);
    tUInt32 nId = 0;
    EXPECT_EQ(pFile->CreateStream("s", *MakeType("vexo/test", "a"), s_strCopyNs, nId), ERR_NOERROR);
    pFile->SetTargetFileName(strTarget.c_str());
    return pFile;
}

TEST(RecordingFileThreads, StoringWhileOthersReferenceAndRelease)
{
    // The entries are kept, not formatted with the local time on each thread.
    vexo_streaming_test::cLogCapture oLog;
    cRecordingFileStand oStand;
    cTempDir oDir;
    const std::string strTarget = oDir / "main.vexodat";
    object_ptr<cRecordingFile> pMain = MakeStreamFile(oStand, oDir / "main.tmp", strTarget);
    cRecordingFileRegistry::GetInstance().RegisterFile(*pMain);

    constexpr int nOthers = 24;
    std::thread oStorer(
        [&]
        {
            for (int nIndex = 0; nIndex < 400; ++nIndex)
            {
                EXPECT_EQ(
                    pMain->StoreItem(MakeItem(1, tRecordingItem::Sample,
                                              MakeNumberedSample(nIndex, 0), 1000 * (nIndex + 1))),
                    ERR_NOERROR);
                if (nIndex % 20 == 0)
                {
                    EXPECT_EQ(pMain->Flush(), ERR_NOERROR);
                }
            }
        });
    std::thread oRegistering(
        [&]
        {
            for (int nIndex = 0; nIndex < nOthers; ++nIndex)
            {
                cFakeRecordingFile oFake(
                    (oDir / ("fake_" + std::to_string(nIndex) + ".vexodat")).c_str());
                cRecordingFileRegistry::GetInstance().RegisterFile(oFake);
                // A name check reads every registered file's target.
                oStand.Generator().CreateCollisionFreeFileName(strTarget.c_str());
                cRecordingFileRegistry::GetInstance().UnregisterFile(oFake);
            }
        });
    std::thread oReleasing(
        [&]
        {
            for (int nIndex = 0; nIndex < nOthers; ++nIndex)
            {
                // All want the same name: the moves collide and take suffixes.
                object_ptr<cRecordingFile> pOther =
                    MakeStreamFile(oStand, oDir / ("other_" + std::to_string(nIndex) + ".tmp"),
                                   oDir / "other.vexodat");
                cRecordingFileRegistry::GetInstance().RegisterFile(*pOther);
                EXPECT_EQ(pOther->StoreItem(MakeItem(1, tRecordingItem::Trigger, {}, 5)),
                          ERR_NOERROR);
                EXPECT_EQ(cRecordingFile::ReleaseFile(pOther), ERR_NOERROR);
            }
        });
    oStorer.join();
    oRegistering.join();
    oReleasing.join();
    EXPECT_EQ(cRecordingFile::ReleaseFile(pMain), ERR_NOERROR);
    pMain.Reset();
    ASSERT_TRUE(oStand.WaitForAllClosed());

    EXPECT_TRUE(oStand.Signals().WaitForCode(2, nOthers + 1));
    const auto vecExtensions = ReadExtensions(strTarget);
    const tReadExtension* pReferenced = FindExtension(vecExtensions, "referencedfiles");
    ASSERT_NE(pReferenced, nullptr);
    for (int nIndex = 0; nIndex < nOthers; ++nIndex)
    {
        const std::string strFake = "fake_" + std::to_string(nIndex) + ".vexodat";
        EXPECT_NE(pReferenced->strData.find(strFake + '\0'), std::string::npos) << strFake;
    }
    // Every other file ended under its own name.
    std::set<std::string> setNames;
    for (const tSignalSeen& sSeen : oStand.Signals().Seen())
    {
        if (sSeen.nCode == 2)
        {
            EXPECT_TRUE(setNames.insert(sSeen.strFileName).second) << sSeen.strFileName;
        }
    }
    EXPECT_EQ(setNames.size(), size_t(nOthers + 1));
}

} // namespace
