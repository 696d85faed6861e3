// Moves without overwriting: renames, existing targets, the copy onto
// another file system (the shared memory one) and a copy that cannot be
// made; the move of a recovered recording with its collision suffix.
#include <vexorecorder/file_move.h>
#include <vexorecorder/recording_journal_data.h>

#include "support_temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using vexo::recorder::move_file_without_overwriting;
using vexo_recorder_test::cTempDir;

// A file that cannot be opened reads as an empty string, because the iterators of a failed stream
// are equal from the start. Comparing with a non-empty text therefore also proves that the file
// exists.
std::string ReadMoved(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

// Any failure of stat counts as absent, a missing parent directory included, which the check on
// the blocked target relies on.
bool IsThere(const std::string& strPath)
{
    struct stat sStatus;
    return ::stat(strPath.c_str(), &sStatus) == 0;
}

TEST(FileMove, WithinOneFileSystem)
{
    struct tCase
    {
        const char* strTitle;
        bool bTargetExists;
        tResult oExpected;
    };
    const tCase aCases[] = {{"free", false, ERR_NOERROR}, {"taken", true, ERR_RESOURCE_IN_USE}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed
        // and the file is closed before the move starts.
        std::ofstream(oDir / "from") << "recording";
        if (oCase.bTargetExists)
        {
            std::ofstream(oDir / "to") << "other";
        }
        EXPECT_EQ(move_file_without_overwriting((oDir / "from").c_str(), (oDir / "to").c_str())
                      .GetErrorCode(),
                  oCase.oExpected.GetErrorCode());
        // A refused move must change neither side: with the name taken, "to" still reads "other"
        // and "from" stays. With a free name the content arrives and "from" is gone, so
        // bTargetExists is also the expected answer for the source.
        EXPECT_EQ(ReadMoved(oDir / "to"), oCase.bTargetExists ? "other" : "recording");
        EXPECT_EQ(IsThere(oDir / "from"), oCase.bTargetExists);
    }
}

TEST(FileMove, OntoAnotherFileSystemTheFileIsCopied)
{
    cTempDir oDir;
    struct stat sHere;
    struct stat sShared;
    // Different st_dev values are what make a plain rename impossible. On one device the rename
    // would succeed and the copy would not be tested, hence the skip.
    if (::stat(oDir.Path().c_str(), &sHere) != 0 || ::stat("/dev/shm", &sShared) != 0 ||
        sHere.st_dev == sShared.st_dev)
    {
        GTEST_SKIP() << "/dev/shm is missing or on the file system of " << oDir.Path()
                     << ": no move across file systems to test";
    }
    // The process id keeps test processes running side by side from sharing a target. The unlink
    // clears a file left under the same id, which would otherwise turn the first move into
    // ERR_RESOURCE_IN_USE.
    const std::string strTarget = "/dev/shm/vexorecorder_move_" + std::to_string(::getpid());
    ::unlink(strTarget.c_str());
    std::ofstream(oDir / "from") << std::string(3 << 20, 'x');
    // The bare rename has to fail with EXDEV first; this shows that the success of the next move
    // comes from copying. errno is compared directly afterwards, before other calls can change it.
    EXPECT_EQ(vexo::recorder::rename_no_replace((oDir / "from").c_str(), strTarget.c_str()), -1);
    EXPECT_EQ(errno, EXDEV);
    EXPECT_EQ(move_file_without_overwriting((oDir / "from").c_str(), strTarget.c_str()),
              ERR_NOERROR);
    EXPECT_EQ(ReadMoved(strTarget), std::string(3 << 20, 'x'));
    EXPECT_FALSE(IsThere(oDir / "from"));

    // A taken name on the other side is never overwritten.
    std::ofstream(oDir / "second") << "second";
    EXPECT_EQ(move_file_without_overwriting((oDir / "second").c_str(), strTarget.c_str()),
              ERR_RESOURCE_IN_USE);
    EXPECT_EQ(ReadMoved(strTarget).size(), size_t(3 << 20));
    EXPECT_TRUE(IsThere(oDir / "second"));
    ::unlink(strTarget.c_str());

    // A copy that fails leaves no part behind and keeps the source.
    const std::string strBlocked =
        "/dev/shm/vexorecorder_missing_" + std::to_string(::getpid()) + "/target";
    const tResult oFailed =
        move_file_without_overwriting((oDir / "second").c_str(), strBlocked.c_str());
    EXPECT_EQ(oFailed, ERR_FAILED);
    EXPECT_NE(std::string(oFailed.GetDescription())
                  .find("Unable to copy '" + (oDir / "second") + "' to '" + strBlocked + "'."),
              std::string::npos)
        << oFailed.GetDescription();
    EXPECT_TRUE(IsThere(oDir / "second"));
    EXPECT_FALSE(IsThere(strBlocked));

    // A copy that fails half-way (a file size limit in a child) removes
    // what it wrote and keeps the source.
    std::ofstream(oDir / "large") << std::string(2 << 20, 'y');
    // The size limit holds for a whole process, so only a child gets it. strTarget was unlinked
    // above, which keeps this move from being refused for a taken name.
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit of 1048576 bytes is half of the 2097152 in "large", so the copy gets part of
        // the way. With SIGXFSZ ignored, a write beyond the limit fails with EFBIG; by default the
        // signal would end the child.
        const struct rlimit sLimit = {1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &sLimit);
        // The verdict reaches the parent as the exit code, 0 for ERR_FAILED. _exit leaves without
        // returning into the test, so the destructors and the test framework inherited from the
        // parent do not run a second time.
        const tResult oCut =
            move_file_without_overwriting((oDir / "large").c_str(), strTarget.c_str());
        ::_exit(oCut == ERR_FAILED ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_FALSE(IsThere(strTarget));
    EXPECT_EQ(ReadMoved(oDir / "large").size(), size_t(2 << 20));
}

TEST(FileMove, ARecoveredRecordingGoesToItsTarget)
{
    struct tCase
    {
        const char* strTitle;
        std::vector<std::string> vecTaken;
        const char* strSuffix;
        std::string strExpected;
    };
    // The suffix is a printf-style pattern for a counter that starts at 1 and goes before the
    // extension: "_%03d" turns rec.vexodat into rec_001.vexodat. In the last case rec-1.vexodat is
    // taken too, so the counter moves on to 2.
    const tCase aCases[] = {
        {"free", {}, "_%03d", "rec.vexodat"},
        {"taken", {"rec.vexodat"}, "_%03d", "rec_001.vexodat"},
        {"taken twice, own suffix", {"rec.vexodat", "rec-1.vexodat"}, "-%d", "rec-2.vexodat"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cTempDir oDir;
        for (const std::string& strName : oCase.vecTaken)
        {
            std::ofstream(oDir / strName) << "taken";
        }
        std::ofstream(oDir / "recovered.dat") << "recovered";
        const vexo::recorder::tRecordingJournalData sData{
            oDir / "rec.vexodat", oCase.strSuffix, {}};
        std::string strMoved;
        EXPECT_EQ(vexo::recorder::MoveToRecordingTarget(oDir / "recovered.dat", sData, strMoved),
                  ERR_NOERROR);
        EXPECT_EQ(strMoved, oDir / oCase.strExpected);
        EXPECT_EQ(ReadMoved(strMoved), "recovered");
        for (const std::string& strName : oCase.vecTaken)
        {
            EXPECT_EQ(ReadMoved(oDir / strName), "taken");
        }
    }
}

TEST(FileMove, JournalDataRoundTripsAndForeignBytesAreRefused)
{
    const vexo::recorder::tRecordingJournalData sData{
        "/data/rec.vexodat", "_%03d", {"/data/a.vexodat", "/data/b.vexodat"}};
    vexo::recorder::tRecordingJournalData sRead;
    EXPECT_TRUE(vexo::recorder::ParseRecordingJournalData(
        vexo::recorder::SerializeRecordingJournalData(sData), sRead));
    EXPECT_EQ(sRead, sData);
    const std::vector<std::vector<uint8_t>> vecForeign = {
        {}, {'a', 'b', 0}, {'v', 'e', 'x', 'o', '_', 'r', 'e', 'c', 'o', 'r', 'd', 'i', 'n', 'g'}};
    for (const auto& vecBytes : vecForeign)
    {
        EXPECT_FALSE(vexo::recorder::ParseRecordingJournalData(vecBytes, sRead));
    }
    // Even one byte missing at the end has to be noticed, so that data cut short is not taken for
    // a whole record.
    auto vecCut = vexo::recorder::SerializeRecordingJournalData(sData);
    vecCut.pop_back();
    EXPECT_FALSE(vexo::recorder::ParseRecordingJournalData(vecCut, sRead));
}

} // namespace
