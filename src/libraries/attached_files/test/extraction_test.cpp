// Extraction from DAT files: what lands below the destination, the tags of
// the stored configurations, files without attachments, damaged sizes, and
// archives that must not read beyond their own extension.
#include "extraction_test_support.h"

#include <vexoattachedfiles/attached_files_extraction.h>

#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>

namespace
{

using attached_files::ant::extract_attached_files_from;
using vexo_util::cFilename;
using vexo_util::cString;
using namespace attached_files_test;

// Maps a tag's name to its values, which are joined with semicolons when there are several.
typedef std::map<cString, cString> tTags;

// Gives each test its own temporary directory with a small source tree. Attachments packs that
// tree into extensions, a DAT writer stores them, and Extract unpacks them into m_strDestination.
class Extraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oDir.Write("src/a.xml", "<a/>");
        m_oDir.Write("src/tree/b.txt", "b");
        // Only the name is set; the directory is not created, so the extraction has to do it.
        m_strDestination = m_oDir / "out";
    }

    /// The configuration text and its archive.
    std::vector<tExtension> Attachments(const std::string& strConfiguration, bool bWithConfiguration = true)
    {
        // An unrelated extension comes first, so the archive has to be found by its name and not
        // by being the first in the file.
        std::vector<tExtension> vecExtensions = {{"other_before", "xyz"},
                                                 {"attached_files", ArchiveOf(strConfiguration, m_oDir / "src")}};
        // Leaving the configuration out affects the stored text only; the archive is still built
        // from it.
        if (bWithConfiguration)
        {
            vecExtensions.push_back({"attached_files_configuration", strConfiguration});
        }
        return vecExtensions;
    }

    // The map is passed through by reference, so a test can fill it beforehand and see what the
    // extraction adds.
    tResult Extract(const std::list<cFilename>& lstFiles, tTags& mapTags)
    {
        return extract_attached_files_from(lstFiles, m_strDestination.c_str(), mapTags);
    }

    cTempDir m_oDir;
    std::string m_strDestination;
};

// The main round trip: one configuration with a file, a directory, an embedded file and two
// embedded values is stored by three writers, and each DAT file must yield the same files and
// tags.
TEST_F(Extraction, FilesLandBelowTheDestinationAndTagsNameThem)
{
    const std::string strConfiguration =
        Configuration(PathElement("a.xml", "cfg/a.xml", TagsElement({"calibration"})) +
                      PathElement("tree", "t", TagsElement({"calibration", "tree"})) +
                      EmbeddedFile("note", "n.txt", TagsElement({"notes", "notes"})) +
                      "<embedded_value><content>vehicle 17</content>" + TagsElement({"vehicle"}) +
                      "</embedded_value>\n<embedded_value><content>untagged</content></embedded_value>");
    // both writers of DAT files, and the byte builder in both byte orders
    struct tMaker
    {
        const char* strName;
        // A plain function pointer is enough because the lambdas capture nothing. They bring
        // WriteDat and WriteDatBytes, whose calls differ in their arguments, to one signature.
        void (*pWrite)(const std::string&, const std::vector<tExtension>&);
    };
    const std::vector<tMaker> vecMakers = {
        {"container writer", [](const std::string& p, const std::vector<tExtension>& v) { WriteDat(p, v); }},
        {"bytes, little endian", [](const std::string& p, const std::vector<tExtension>& v) { WriteDatBytes(p, v, 1); }},
        {"bytes, big endian", [](const std::string& p, const std::vector<tExtension>& v) { WriteDatBytes(p, v, 2); }},
    };
    for (const tMaker& sMaker : vecMakers)
    {
        SCOPED_TRACE(sMaker.strName);
        // Without this the files of the previous writer would still be there and hide an
        // extraction that wrote nothing.
        std::filesystem::remove_all(m_strDestination);
        sMaker.pWrite(m_oDir / "rec.dat", Attachments(strConfiguration));
        // Starts with an entry of its own to show that existing tags survive the extraction.
        tTags mapTags = {{"kept", "old"}};
        ASSERT_EQ(Extract({(m_oDir / "rec.dat").c_str()}, mapTags), ERR_NOERROR);
        EXPECT_EQ(ReadFile(m_strDestination + "/cfg/a.xml"), "<a/>");
        EXPECT_EQ(ReadFile(m_strDestination + "/t/b.txt"), "b");
        EXPECT_EQ(ReadFile(m_strDestination + "/n.txt"), "note");
        const std::string strOut = m_strDestination;
        // calibration is set on the file and on the directory, so both paths are joined in the
        // order of the configuration. The tag notes stands twice on one element and yields its
        // path twice. The directory appears once as /t, not by its files, and the untagged value
        // appears nowhere.
        const tTags mapExpected = {
            {"kept", "old"},
            {"calibration", (strOut + "/cfg/a.xml;" + strOut + "/t").c_str()},
            {"tree", (strOut + "/t").c_str()},
            {"notes", (strOut + "/n.txt;" + strOut + "/n.txt").c_str()},
            {"vehicle", "vehicle 17"},
        };
        EXPECT_EQ(mapTags, mapExpected);
        // values go into the tags only
        EXPECT_FALSE(std::filesystem::exists(m_strDestination + "/vehicle 17"));
    }
}

TEST_F(Extraction, AnExtensionStreamOfTheFileLayerWriterCarriesTheArchive)
{
    const std::string strConfiguration = Configuration(PathElement("a.xml", "a.xml", TagsElement({"a"})));
    const std::string strArchive = ArchiveOf(strConfiguration, m_oDir / "src");
    {
        // The block around the writer ends before the extraction, so the writer is finished and
        // destroyed by the time the file is read.
        vexo_file::Writer oWriter(m_oDir / "layer.dat", std::chrono::nanoseconds(0), vexo_file::StreamTypeSerializers(),
                                  vexo_file::Writer::vexo_4, 0, 0, 0, 0);
        {
            // Each stream has a block of its own, so it is released before the next one is opened
            // and before finish is called.
            auto pStream = oWriter.getExtensionStream("attached_files_configuration", 0, 0, 0);
            pStream->write(strConfiguration.data(), strConfiguration.size());
        }
        {
            // written in pieces, as the attacher copies
            auto pStream = oWriter.getExtensionStream("attached_files", 0, 0, 0);
            for (size_t nAt = 0; nAt < strArchive.size(); nAt += 7)
            {
                // The last piece may be shorter: 20 bytes go out as 7, 7 and 6.
                pStream->write(strArchive.data() + nAt, std::min<size_t>(7, strArchive.size() - nAt));
            }
        }
        oWriter.finish();
    }
    tTags mapTags;
    ASSERT_EQ(Extract({(m_oDir / "layer.dat").c_str()}, mapTags), ERR_NOERROR);
    EXPECT_EQ(ReadFile(m_strDestination + "/a.xml"), "<a/>");
    EXPECT_EQ(mapTags, (tTags{{"a", (m_strDestination + "/a.xml").c_str()}}));
}

// The configuration is needed for tags alone. The same archive must unpack without it and succeed
// with an empty map.
TEST_F(Extraction, WithoutAConfigurationTheArchiveUnpacksWithoutTags)
{
    WriteDat(m_oDir / "rec.dat",
             Attachments(Configuration(PathElement("a.xml", "a.xml", TagsElement({"a"}))), false));
    tTags mapTags;
    ASSERT_EQ(Extract({(m_oDir / "rec.dat").c_str()}, mapTags), ERR_NOERROR);
    EXPECT_EQ(ReadFile(m_strDestination + "/a.xml"), "<a/>");
    EXPECT_TRUE(mapTags.empty());
}

TEST_F(Extraction, TagsOfSeveralFilesComeInTheOrderOfTheFiles)
{
    WriteDat(m_oDir / "1.dat", Attachments(Configuration(PathElement("a.xml", "first.xml", TagsElement({"cal"})))));
    WriteDat(m_oDir / "2.dat", Attachments(Configuration(PathElement("a.xml", "second.xml", TagsElement({"cal"})))));
    tTags mapTags;
    // The files are passed as 2 and then 1, so second.xml must come first in the tag. Sorting by
    // name or by time of creation would give the opposite order.
    ASSERT_EQ(Extract({(m_oDir / "2.dat").c_str(), (m_oDir / "1.dat").c_str()}, mapTags), ERR_NOERROR);
    EXPECT_EQ(mapTags,
              (tTags{{"cal", (m_strDestination + "/second.xml;" + m_strDestination + "/first.xml").c_str()}}));
}

// Puts the file without attachments first and a valid one after it. Neither the files nor the tags
// of the second may appear, which shows that the list is left at the first failure.
TEST_F(Extraction, AFileWithoutAttachmentsEndsTheListWithNotFound)
{
    WriteDat(m_oDir / "plain.dat", {{"other", "bytes"}});
    WriteDat(m_oDir / "later.dat", Attachments(Configuration(PathElement("a.xml", "later.xml", TagsElement({"l"})))));
    tTags mapTags;
    const tResult oResult = Extract({(m_oDir / "plain.dat").c_str(), (m_oDir / "later.dat").c_str()}, mapTags);
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_EQ(FirstMessage(oResult), "There are no files attached to '" + (m_oDir / "plain.dat") + "'");
    EXPECT_FALSE(std::filesystem::exists(m_strDestination + "/later.xml"));
    EXPECT_TRUE(mapTags.empty());
}

// The working directory belongs to the whole process, so it is changed only around the call. The
// destination is given relative, yet the tag must hold the full path.
TEST_F(Extraction, ARelativeDestinationUnpacksBelowTheWorkingDirectoryWithAbsoluteTags)
{
    WriteDat(m_oDir / "rec.dat", Attachments(Configuration(PathElement("a.xml", "a.xml", TagsElement({"a"})))));
    const std::filesystem::path oBefore = std::filesystem::current_path();
    std::filesystem::current_path(m_oDir.Path());
    tTags mapTags;
    const tResult oResult = extract_attached_files_from({(m_oDir / "rec.dat").c_str()}, "relative/out", mapTags);
    // Restored before the first ASSERT, which would otherwise leave the function early and strand
    // later tests in a directory that is about to be deleted.
    std::filesystem::current_path(oBefore);
    ASSERT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
    EXPECT_EQ(ReadFile(m_oDir / "relative/out/a.xml"), "<a/>");
    EXPECT_EQ(mapTags, (tTags{{"a", (m_oDir / "relative/out/a.xml").c_str()}}));
}

// The archive is intact and the stored configuration alone is bad, as its root lacks the
// namespace. The error must still reach the caller.
TEST_F(Extraction, AStoredConfigurationThatDoesNotParseFails)
{
    std::vector<tExtension> vecExtensions = Attachments(Configuration(""), false);
    vecExtensions.push_back({"attached_files_configuration", "<attachments/>"});
    WriteDat(m_oDir / "rec.dat", vecExtensions);
    tTags mapTags;
    EXPECT_EQ(Extract({(m_oDir / "rec.dat").c_str()}, mapTags), ERR_INVALID_FILE);
}

// Builds a valid DAT file, then overwrites the size stored for the configuration extension. The
// refusal must name the file and come as ERR_INVALID_FILE.
TEST_F(Extraction, AConfigurationSizeBeyondTheFileIsRefused)
{
    const std::string strConfiguration = Configuration("");
    const std::string strArchive = ArchiveOf(strConfiguration, m_oDir.Path());
    struct tCase
    {
        const char* strName;
        // Zero stands for a size worked out from the finished file, which is not known when the
        // list of cases is written.
        uint64_t nSize;
    };
    // 4 GiB + 10 would pass as 10 bytes in 32 bits
    for (const tCase& sCase : {tCase{"4 GiB + 10", (uint64_t(1) << 32) + 10}, tCase{"one byte past the file", 0},
                               tCase{"above 16 MiB", uint64_t(16) * 1024 * 1024 + 1}})
    {
        SCOPED_TRACE(sCase.strName);
        std::string strBytes = vexo_test::MakeDatFile(
            vexo_test::tTestHeader(), {{"attached_files", strArchive}, {"attached_files_configuration", strConfiguration}});
        // the second record of the table, at the file's end
        const size_t nRecord = strBytes.size() - 512;
        // Within the 512-byte record the position is read at offset 400 and the size is written at
        // offset 408, each 8 bytes long. The last argument is the byte order and must match the
        // one the file was built with.
        const uint64_t nPosition = vexo_test::GetNumber(strBytes, nRecord + 400, 8, 1);
        // With a file of 10000 bytes and a position of 9000, the computed size is 1001, so the
        // extension would end at 10001, a single byte too far.
        const uint64_t nSize = sCase.nSize != 0 ? sCase.nSize : strBytes.size() - nPosition + 1;
        vexo_test::PutNumber(strBytes, nRecord + 408, 8, nSize, 1);
        std::ofstream(m_oDir / "rec.dat", std::ios::binary) << strBytes;
        tTags mapTags;
        const tResult oResult = Extract({(m_oDir / "rec.dat").c_str()}, mapTags);
        EXPECT_EQ(oResult, ERR_INVALID_FILE);
        EXPECT_EQ(FirstMessage(oResult),
                  "Invalid attachment configuration size in '" + (m_oDir / "rec.dat") + "'");
    }
}

TEST_F(Extraction, AZipArchiveReadsOnlyItsOwnExtension)
{
    // the seekable zip reader starts at the end: an archive of the next
    // extension must stay out of reach
    const std::string strOwn = CraftArchive({{"own.txt", AE_IFREG, "own", "", ""}}, "zip", "");
    // A complete archive too, so a reader that took the end of the file for the end of its own
    // data would find a valid zip and unpack intruder.txt.
    const std::string strNext = CraftArchive({{"intruder.txt", AE_IFREG, "intruder", "", ""}}, "zip", "");
    for (const bool bContainer : {true, false})
    {
        SCOPED_TRACE(bContainer ? "container writer" : "byte builder");
        // Removes the files of the first round, so the second writer has to prove itself on its
        // own.
        std::filesystem::remove_all(m_strDestination);
        const std::vector<tExtension> vecExtensions = {{"attached_files", strOwn}, {"next", strNext}};
        bContainer ? WriteDat(m_oDir / "zip.dat", vecExtensions) : WriteDatBytes(m_oDir / "zip.dat", vecExtensions);
        tTags mapTags;
        const tResult oResult = Extract({(m_oDir / "zip.dat").c_str()}, mapTags);
        ASSERT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
        EXPECT_EQ(ReadFile(m_strDestination + "/own.txt"), "own");
        EXPECT_FALSE(std::filesystem::exists(m_strDestination + "/intruder.txt"));
    }
}

TEST_F(Extraction, ADamagedArchiveFailsWithLibarchivesText)
{
    std::string strArchive = ArchiveOf(Configuration(EmbeddedFile(std::string(5000, 'e'), "e.txt")), m_oDir.Path());
    // Half the bytes are gone, so the stream stops before the archive is complete, while the
    // extension itself stays well formed in the DAT file.
    strArchive.resize(strArchive.size() / 2);
    WriteDatBytes(m_oDir / "rec.dat", {{"attached_files", strArchive}});
    tTags mapTags;
    const tResult oResult = Extract({(m_oDir / "rec.dat").c_str()}, mapTags);
    EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
    // The text comes from libarchive and is not pinned down; it just must not be empty.
    EXPECT_STRNE(oResult.GetDescription(), "");
}

TEST_F(Extraction, AMissingDatFileFails)
{
    tTags mapTags;
    // Asks for a failure of some kind without fixing the error code.
    EXPECT_TRUE(Extract({(m_oDir / "missing.dat").c_str()}, mapTags).IsFailed());
}

} // namespace
