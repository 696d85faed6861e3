// Crafted archives that try to write outside the destination directory:
// each is refused with ERR_IO_INCOMPLETE, the entries before it stay, and
// nothing outside the destination is created or changed.
#include "extraction_test_support.h"

#include <vexoattachedfiles/attached_files_extraction.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

using attached_files::ant::extract_attached_files_from;
using vexo_util::cFilename;
using namespace attached_files_test;

/// Every path below @p strRoot with its kind and content.
std::set<std::string> Snapshot(const std::string& strRoot)
{
    std::set<std::string> setPaths;
    // The iterator does not enter symbolic links to directories by default, so a link is recorded
    // by its target and the walk stays below strRoot.
    for (const auto& oEntry : std::filesystem::recursive_directory_iterator(strRoot))
    {
        std::string strLine = oEntry.path().string();
        // Must come before the test for a regular file, which follows links and would record a
        // link to a file as that file.
        if (oEntry.is_symlink())
        {
            strLine += " -> " + std::filesystem::read_symlink(oEntry.path()).string();
        }
        else if (oEntry.is_regular_file())
        {
            struct stat sStatus;
            ::stat(oEntry.path().c_str(), &sStatus);
            // The link count exposes a hard link made to this file from elsewhere: its content
            // would be the same, but the count would go from 1 to 2.
            strLine += " = " + ReadFile(oEntry.path().string()) + " links " + std::to_string(sStatus.st_nlink);
        }
        setPaths.insert(strLine);
    }
    return setPaths;
}

// The fields of an entry are its name, type, data, symbolic link target and hard link target, in
// this order.
tCraftedEntry File(const std::string& strName, const std::string& strData)
{
    return {strName, AE_IFREG, strData, "", ""};
}

tCraftedEntry Symlink(const std::string& strName, const std::string& strTarget)
{
    return {strName, AE_IFLNK, "", strTarget, ""};
}

// A hard link has the type of a regular file; it is the last field that makes it a link.
tCraftedEntry Hardlink(const std::string& strName, const std::string& strTarget)
{
    return {strName, AE_IFREG, "", "", strTarget};
}

// One crafted archive and what its extraction must leave behind. The order of vecEntries matters,
// as it decides what is unpacked before a refusal.
struct tCase
{
    const char* strName;
    std::vector<tCraftedEntry> vecEntries;
    /// Empty: the extraction succeeds.
    std::string strMessage;
    /// Paths below the destination that exist afterwards.
    std::vector<std::string> vecKept;
};

// Each case is packed into a DAT file and extracted into a new destination. The test then compares
// the result, the outside folder, the top level of the temporary directory and the entries that
// should remain.
TEST(ExtractionSecurity, EntriesThatWouldLeaveTheDestinationAreRefused)
{
    cTempDir oRoot;
    // Written once and shared by all cases, so a case that changed it would also alter the
    // starting point of the later ones.
    oRoot.Write("outside/victim.txt", "victim");
    const std::string strOutside = oRoot / "outside";
    const std::string strRefused = "Refusing archive entry '%s': it would leave the destination directory";
    auto Refusal = [&](const std::string& strEntry) -> std::string
    { return vexo_util::cString::Format(strRefused.c_str(), strEntry).GetPtr(); };
    auto RefusalOfDestination = [](const std::string& strEntry) -> std::string
    {
        return vexo_util::cString::Format("Refusing archive entry '%s': it would replace the destination directory",
                                          strEntry)
            .GetPtr();
    };
    // Many cases begin with first.txt, which shows that extraction stops at the refused entry and
    // keeps what came before. The path a/../../x goes down one level and up two, so it ends beside
    // the destination like ../x. A symbolic link pointing outside is itself unpacked; what is
    // refused is writing through it. When a file then takes the link's name, the link is replaced
    // and its target stays as it was.
    const std::vector<tCase> vecCases = {
        {"a .. element", {File("first.txt", "1"), File("../x", "x")}, Refusal("../x"), {"first.txt"}},
        {"a .. element deeper", {File("first.txt", "1"), File("a/../../x", "x")}, Refusal("a/../../x"), {"first.txt"}},
        // libarchive refuses the path through the link it made
        {"a file through a symbolic link",
         {File("first.txt", "1"), Symlink("link", strOutside), File("link/x", "x")},
         "Cannot extract through symlink",
         {"first.txt", "link"}},
        {"a symbolic link replaced by a file",
         {Symlink("link", strOutside + "/victim.txt"), File("link", "new")},
         "",
         {"link"}},
        {"a hard link to an absolute path",
         {File("first.txt", "1"), Hardlink("hard", strOutside + "/victim.txt")},
         Refusal("hard"),
         {"first.txt"}},
        {"a hard link to a .. path",
         {File("first.txt", "1"), Hardlink("hard", "../outside/victim.txt")},
         Refusal("hard"),
         {"first.txt"}},
        {"a hard link within", {File("first.txt", "1"), Hardlink("second.txt", "first.txt")}, "", {"first.txt", "second.txt"}},
        {"a device node",
         {File("first.txt", "1"), {"null", AE_IFCHR, "", "", ""}},
         "Refusing archive entry 'null': it is neither a file, a directory nor a link",
         {"first.txt"}},
        {"a FIFO",
         {File("first.txt", "1"), {"pipe", AE_IFIFO, "", "", ""}},
         "Refusing archive entry 'pipe': it is neither a file, a directory nor a link",
         {"first.txt"}},
        // an absolute name lands below the destination
        {"an absolute name", {File(strOutside + "/victim.txt", "replaced")}, "", {strOutside + "/victim.txt"}},
        // entries naming the destination itself: only a directory may
        {"a directory entry of the destination", {{"./", AE_IFDIR, "", "", ""}, File("first.txt", "1")}, "", {"first.txt"}},
        {"a symbolic link in the destination's place",
         {File("first.txt", "1"), Symlink(".", strOutside)},
         RefusalOfDestination("."),
         {"first.txt"}},
        {"a file in the destination's place", {File("first.txt", "1"), File(".", "x")}, RefusalOfDestination("."), {"first.txt"}},
        {"a file named by the root", {File("first.txt", "1"), File("/.", "x")}, RefusalOfDestination("/."), {"first.txt"}},
        {"a hard link in the destination's place",
         {File("first.txt", "1"), Hardlink("./.", "first.txt")},
         RefusalOfDestination("./."),
         {"first.txt"}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strDestination = oRoot / "dest";
        // Clears the previous case's destination and DAT file, so that leftovers can neither
        // satisfy vecKept nor get in the way of the next extraction.
        std::filesystem::remove_all(strDestination);
        std::filesystem::remove(oRoot / "rec.dat");
        WriteDatBytes(oRoot / "rec.dat", {{"attached_files", CraftArchive(sCase.vecEntries)}});
        // Taken right before the extraction, after all preparations, so any difference found later
        // comes from the extraction.
        const std::set<std::string> setOutsideBefore = Snapshot(strOutside);
        std::map<vexo_util::cString, vexo_util::cString> mapTags;
        const tResult oResult =
            extract_attached_files_from({(oRoot / "rec.dat").c_str()}, strDestination.c_str(), mapTags);
        if (sCase.strMessage.empty())
        {
            EXPECT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
        }
        else
        {
            EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
            // Searches within the first message, since libarchive's own text is given only in
            // part.
            EXPECT_NE(FirstMessage(oResult).find(sCase.strMessage), std::string::npos) << oResult.GetDescription();
        }
        EXPECT_EQ(Snapshot(strOutside), setOutsideBefore);
        // nothing beside the destination, the victim's folder and the DAT file
        std::set<std::string> setTop;
        // Catches what the snapshot of the outside folder cannot see: an escaped ../x would land
        // as x directly in the root, next to dest.
        for (const auto& oEntry : std::filesystem::directory_iterator(oRoot.Path()))
        {
            setTop.insert(oEntry.path().filename().string());
        }
        EXPECT_EQ(setTop, (std::set<std::string>{"dest", "outside", "rec.dat"}));
        for (const std::string& strKept : sCase.vecKept)
        {
            // symlink_status looks at the link itself. Following it would test the target instead,
            // and a kept link would pass or fail for the wrong reason.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(strDestination + "/" + strKept)))
                << strKept;
        }
    }
}

// Separates links the user has in the destination's path from links an archive brings along. The
// first kind must be followed: alias leads to real, so alias/out/a/b.txt appears as
// real/out/a/b.txt.
TEST(ExtractionSecurity, ADestinationReachedThroughASymbolicLinkStillWorks)
{
    cTempDir oRoot;
    std::filesystem::create_directories(oRoot / "real");
    std::filesystem::create_directory_symlink(oRoot / "real", oRoot / "alias");
    WriteDatBytes(oRoot / "rec.dat", {{"attached_files", CraftArchive({File("a/b.txt", "b")})}});
    // Uses the call without a tag map, and out does not exist yet, so the extraction has to create
    // it behind the link.
    const tResult oResult = extract_attached_files_from({(oRoot / "rec.dat").c_str()}, (oRoot / "alias/out").c_str());
    ASSERT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
    EXPECT_EQ(ReadFile(oRoot / "real/out/a/b.txt"), "b");
}

} // namespace
