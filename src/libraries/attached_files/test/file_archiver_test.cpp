// Archives of configurations read back with libarchive's reader: entry order
// and names, the embedded entries' attributes, patterns, the format and
// filter, failures, and files that change while they are archived.
#include "attached_files_test_support.h"

#include <vexoattachedfiles/file_archiver.h>
#include <vexoattachedfiles/file_stream_wrapper.h>

#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_util/core/file.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using attached_files::cFileArchiver;
using attached_files::ant::archive_files_to;
using namespace attached_files_test;

/// The archive of @p strConfiguration with the base directory @p strBase.
tArchive Archive(const std::string& strConfiguration, const std::string& strBase, tResult* pResult = nullptr)
{
    cByteSink oSink;
    const tResult oResult = archive_files_to(oSink, strConfiguration.c_str(), strBase.c_str());
    // With pResult the caller judges the result; without it success is expected. Either way the
    // bytes written so far are read back, so tests of failures can look at the partial archive.
    if (pResult != nullptr)
    {
        *pResult = oResult;
    }
    else
    {
        EXPECT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
    }
    return ReadArchive(oSink.m_strBytes);
}

/// The uncompressed tar bytes of @p strBytes.
std::string Uncompressed(const std::string& strBytes)
{
    std::unique_ptr<archive, int (*)(archive*)> pReader(archive_read_new(), archive_read_free);
    archive_read_support_filter_all(pReader.get());
    // The raw format takes the whole decompressed stream as the data of one entry, so tar headers,
    // padding and end blocks come out as plain bytes instead of being interpreted.
    archive_read_support_format_raw(pReader.get());
    archive_read_open_memory(pReader.get(), strBytes.data(), strBytes.size());
    archive_entry* pEntry = nullptr;
    std::string strTar;
    if (archive_read_next_header(pReader.get(), &pEntry) == ARCHIVE_OK)
    {
        char aBlock[4096];
        la_ssize_t nRead = 0;
        // The loop ends at 0 for the end of the data and at a negative value for an error; what
        // was read before an error is still returned.
        while ((nRead = archive_read_data(pReader.get(), aBlock, sizeof(aBlock))) > 0)
        {
            strTar.append(aBlock, static_cast<size_t>(nRead));
        }
    }
    return strTar;
}

// googletest builds a new fixture object for each test, so SetUp writes these files anew every
// time and a test may add to them or change them.
class FileArchiver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oDir.Write("data/cal/a/b.xml", "<b/>");
        m_oDir.Write("data/cal/c.txt", std::string(40000, 'c'));
        m_oDir.Write("data/single.txt", "single");
    }

    cTempDir m_oDir;
};

TEST_F(FileArchiver, EntriesComeInConfigurationOrderUnderTheirArchiveNames)
{
    // The first source is relative to the base directory and the second absolute. The empty
    // destination makes the file keep its own name, and the embedded value in the middle must add
    // no entry.
    const tArchive sArchive = Archive(Configuration(PathElement("data/cal", "calibration") +
                                                    PathElement(m_oDir / "data/single.txt", "") +
                                                    EmbeddedFile("first", "notes/one.txt") +
                                                    "<embedded_value><content>v</content></embedded_value>" +
                                                    EmbeddedFile("second", "two.txt")),
                                      m_oDir.Path());
    EXPECT_EQ(sArchive.nEnd, ARCHIVE_EOF);
    const std::vector<std::string> vecNames = NamesOf(sArchive);
    // The tree gives four entries (calibration/, a/, a/b.xml and c.txt), single.txt one and the
    // embedded files two. The check is fatal because fixed indexes are used below.
    ASSERT_EQ(vecNames.size(), 7u);
    // tar marks directories with a final slash
    EXPECT_EQ(vecNames[0], "calibration/");
    // the disk walk's order within the tree
    EXPECT_EQ(std::set<std::string>(vecNames.begin() + 1, vecNames.begin() + 4),
              (std::set<std::string>{"calibration/a/", "calibration/a/b.xml", "calibration/c.txt"}));
    EXPECT_EQ(vecNames[4], "single.txt");
    EXPECT_EQ(vecNames[5], "notes/one.txt");
    EXPECT_EQ(vecNames[6], "two.txt");
    // Positions 1 to 3 depend on the order of the disk walk, so c.txt is looked up by name rather
    // than by index.
    for (const tEntry& sEntry : sArchive.vecEntries)
    {
        if (sEntry.strName == "calibration/c.txt")
        {
            EXPECT_EQ(sEntry.strData, std::string(40000, 'c'));
        }
        if (sEntry.strName.back() == '/')
        {
            EXPECT_EQ(sEntry.nType, static_cast<mode_t>(AE_IFDIR));
        }
    }
    EXPECT_EQ(sArchive.vecEntries[4].strData, "single");
    EXPECT_EQ(sArchive.vecEntries[6].strData, "second");
}

TEST_F(FileArchiver, AnEmbeddedFileIsARegularFileOfTheRealUserAndGroupZeroAtWholeSecondsNow)
{
    // The clock is read before and after archiving, so the entry's time has to lie between the two
    // however long the call takes. Both readings are whole seconds, as the entry's time is.
    const int64_t nBefore = std::time(nullptr);
    const tArchive sArchive = Archive(Configuration(EmbeddedFile("text", "e.txt")), m_oDir.Path());
    const int64_t nAfter = std::time(nullptr);
    ASSERT_EQ(sArchive.vecEntries.size(), 1u);
    const tEntry& sEntry = sArchive.vecEntries[0];
    EXPECT_EQ(sEntry.nType, static_cast<mode_t>(AE_IFREG));
    EXPECT_EQ(sEntry.nPerm, 0644u);
    // This is the real user id, which differs from the effective one in a process that runs with
    // another user's rights.
    EXPECT_EQ(sEntry.nUid, static_cast<int64_t>(::getuid()));
    EXPECT_EQ(sEntry.nGid, 0);
    EXPECT_EQ(sEntry.strUname, "");
    EXPECT_EQ(sEntry.strGname, "");
    EXPECT_GE(sEntry.nMtime, nBefore);
    EXPECT_LE(sEntry.nMtime, nAfter);
    EXPECT_EQ(sEntry.nMtimeNsec, 0);
    EXPECT_EQ(sEntry.strData, "text");
}

TEST_F(FileArchiver, TheArchiveIsRestrictedPaxInGzipWithoutPaddedLastBlock)
{
    cByteSink oSink;
    ASSERT_EQ(archive_files_to(oSink, Configuration(EmbeddedFile("12345", "short.txt")).c_str(), m_oDir.Path().c_str()),
              ERR_NOERROR);
    const tArchive sShort = ReadArchive(oSink.m_strBytes);
    EXPECT_EQ(sShort.strFilter, "gzip");
    // restricted pax writes plain ustar headers unless an entry needs more
    EXPECT_EQ(sShort.strFormat, "POSIX ustar format");
    // header, one data block and the two end blocks, no padding after them
    EXPECT_EQ(Uncompressed(oSink.m_strBytes).size(), 4u * 512u);

    // A ustar header has 100 bytes for the name and can move a leading part to its prefix field
    // only at a slash. These 150 characters have no slash, so the entry needs a pax header.
    const std::string strLong(150, 'n');
    const tArchive sLong = Archive(Configuration(EmbeddedFile("x", strLong)), m_oDir.Path());
    EXPECT_EQ(sLong.strFormat, "POSIX pax interchange format");
    ASSERT_EQ(sLong.vecEntries.size(), 1u);
    EXPECT_EQ(sLong.vecEntries[0].strName, strLong);
}

TEST_F(FileArchiver, PatternsAddTheirMatches)
{
    m_oDir.Write("logs/run_a/x.log", "x");
    m_oDir.Write("logs/run_1.txt", "1");
    m_oDir.Write("logs/run_2.txt", "2");
    struct tCase
    {
        const char* strName;
        // A complete path element for the configuration, source pattern and destination together,
        // not a bare path.
        std::string strPath;
        std::vector<std::string> vecNames;
    };
    // The pattern logs/run* matches run_a, run_1.txt and run_2.txt, yet only run_a may appear,
    // since one matching directory shuts out the matching files. A destination ending in a
    // separator is a directory to put matches into; any other is the name itself.
    const std::vector<tCase> vecCases = {
        // a directory matches: only the directories, with their content
        {"directories first", PathElement("logs/run*", "out/"), {"out/run_a/", "out/run_a/x.log"}},
        {"own names", PathElement("logs/run*", ""), {"run_a/", "run_a/x.log"}},
        // the backslash separates too
        {"files into a directory", PathElement("logs/*.txt", "out\\"), {"out\\run_1.txt", "out\\run_2.txt"}},
        // every match under the same name, one after the other
        {"files under one name", PathElement("logs/*.txt", "same.txt"), {"same.txt", "same.txt"}},
        {"nothing matches", PathElement("logs/*.none", "x"), {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Archive expects success here, so a pattern without matches is no error, unlike a plain
        // source that is missing.
        std::vector<std::string> vecNames = NamesOf(Archive(Configuration(sCase.strPath), m_oDir.Path()));
        // The order of the matches is left open, but their number is not: a multiset tells two
        // entries called same.txt from one, which a set would not.
        EXPECT_EQ(std::multiset<std::string>(vecNames.begin(), vecNames.end()),
                  std::multiset<std::string>(sCase.vecNames.begin(), sCase.vecNames.end()));
    }
}

TEST_F(FileArchiver, MacrosOfSourcesAreResolvedBeforeTheBaseDirectory)
{
    ::setenv("VEXOATTACHEDFILES_TEST_DATA", (m_oDir / "data").c_str(), 1);
    // The base directory does not exist, so the source is found only if the macro is replaced
    // first and the resulting absolute path is then used without the base.
    const tArchive sArchive = Archive(Configuration(PathElement("$(VEXOATTACHEDFILES_TEST_DATA)/single.txt", "s") +
                                                    EmbeddedFile("$(VEXOATTACHEDFILES_TEST_DATA)", "$(X).txt")),
                                      "/nonexistent");
    ::unsetenv("VEXOATTACHEDFILES_TEST_DATA");
    ASSERT_EQ(sArchive.vecEntries.size(), 2u);
    EXPECT_EQ(sArchive.vecEntries[0].strData, "single");
    // not in destinations and contents
    EXPECT_EQ(sArchive.vecEntries[1].strName, "$(X).txt");
    EXPECT_EQ(sArchive.vecEntries[1].strData, "$(VEXOATTACHEDFILES_TEST_DATA)");
}

TEST_F(FileArchiver, AMissingSourceFailsWithTheEntriesBeforeItAndTheArchivesEnd)
{
    tResult oResult;
    // Passing oResult keeps the helper from expecting success. The sources are handled in order:
    // the first is archived, the second fails, and the third must not be reached.
    const tArchive sArchive = Archive(Configuration(PathElement("data/single.txt", "first") +
                                                    PathElement("data/missing.txt", "second") +
                                                    EmbeddedFile("late", "late.txt")),
                                      m_oDir.Path(), &oResult);
    EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
    EXPECT_NE(std::string(oResult.GetDescription()).find("missing.txt"), std::string::npos)
        << oResult.GetDescription();
    EXPECT_EQ(NamesOf(sArchive), std::vector<std::string>{"first"});
    // The failure still leaves a properly terminated archive, so a reader sees a normal end after
    // the first entry and not a truncated file.
    EXPECT_EQ(sArchive.nEnd, ARCHIVE_EOF);
}

TEST_F(FileArchiver, AConfigurationThatDoesNotParseWritesNothing)
{
    cByteSink oSink;
    const tResult oResult = archive_files_to(oSink, "<attachments/>", m_oDir.Path().c_str());
    EXPECT_EQ(oResult, ERR_INVALID_FILE);
    // The configuration is parsed before the archive is begun, so not even the header or end of an
    // empty archive reaches the stream.
    EXPECT_TRUE(oSink.m_strBytes.empty());
}

TEST_F(FileArchiver, AFailingOutputStreamEndsTheArchive)
{
    cByteSink oSink;
    oSink.m_szLimit = 100;
    // The bytes must hardly compress, or the output could stay under the limit. A generator with a
    // fixed seed gives the same content in each run.
    m_oDir.Write("noise.bin", [] {
        std::string strBytes(300000, '\0');
        unsigned nState = 1;
        for (char& c : strBytes)
        {
            // The unsigned arithmetic wraps by definition. The top byte is used because the low
            // bits of such a generator repeat quickly: the first state is 1103527590, whose top
            // byte is 65.
            nState = nState * 1103515245u + 12345u;
            c = static_cast<char>(nState >> 24);
        }
        return strBytes;
    }());
    const tResult oResult =
        archive_files_to(oSink, Configuration(PathElement("noise.bin", "n")).c_str(), m_oDir.Path().c_str());
    EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
}

TEST_F(FileArchiver, AStreamThatRefusesTheEndOfASmallArchiveFails)
{
    // The compression holds a small archive back until its end: the
    // refusal comes only then and must still be reported.
    cByteSink oSink;
    // The gzip header and trailer alone take 18 bytes, so even the smallest archive goes beyond
    // this limit.
    oSink.m_szLimit = 10;
    const tResult oResult =
        archive_files_to(oSink, Configuration(EmbeddedFile("small", "s.txt")).c_str(), m_oDir.Path().c_str());
    EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
    // The refused block is not taken in part: the sink holds none of its bytes, not the first ten.
    EXPECT_TRUE(oSink.m_strBytes.empty());
}

TEST_F(FileArchiver, DataBeyondTheHeadersSizeEndsTheEntry)
{
    cByteSink oSink;
    // The archiver is held by pointer so that the test can destroy it, and so end the archive,
    // before reading the sink. The sink is declared first because it has to outlive the archiver.
    auto pArchiver = std::make_unique<cFileArchiver>(oSink);
    cFileArchiver& oArchiver = *pArchiver;
    ASSERT_EQ(oArchiver.Start("paxr", "gzip"), ERR_NOERROR);
    {
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> pEntry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(pEntry.get(), "three.txt");
        archive_entry_set_filetype(pEntry.get(), AE_IFREG);
        archive_entry_set_size(pEntry.get(), 3);
        // The header fixes the entry at 3 bytes. Of the 8 bytes offered next, "abc" is stored and
        // the rest is reported as an incomplete write.
        ASSERT_EQ(oArchiver.WriteEntryHeader(pEntry.get()), ERR_NOERROR);
        // libarchive takes three bytes and then none: the loop must end
        const tResult oResult = oArchiver.WriteBuffer("abcdefgh", 8);
        EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
        EXPECT_STRNE(oResult.GetDescription(), "");
    }
    {
        // a file that grew between its header and its data: a log being
        // written, a recording, the archive itself
        m_oDir.Write("growing.log", "0123456789");
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> pEntry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(pEntry.get(), "growing.log");
        // The path name is what the archive shows; the source path is where WriteEntryFromFile
        // reads the data.
        archive_entry_copy_sourcepath(pEntry.get(), (m_oDir / "growing.log").c_str());
        archive_entry_set_filetype(pEntry.get(), AE_IFREG);
        archive_entry_set_perm(pEntry.get(), 0644);
        archive_entry_set_size(pEntry.get(), 10);
        // The file now has 50010 bytes while the entry still says 10. Growth counts as success:
        // the first 10 bytes are stored and the others are left for no one to see in the archive.
        m_oDir.Write("growing.log", "0123456789" + std::string(50000, 'g'));
        EXPECT_EQ(oArchiver.WriteEntryFromFile(pEntry.get()), ERR_NOERROR);
    }
    // Another entry after the two oversized ones shows that neither left the archiver in a state
    // where it cannot go on.
    ASSERT_EQ(oArchiver.Add("end", 3, "end.txt"), ERR_NOERROR);
    // the end of the archive
    pArchiver.reset();
    const tArchive sArchive = ReadArchive(oSink.m_strBytes);
    EXPECT_EQ(NamesOf(sArchive), (std::vector<std::string>{"three.txt", "growing.log", "end.txt"}));
    ASSERT_EQ(sArchive.vecEntries.size(), 3u);
    EXPECT_EQ(sArchive.vecEntries[0].strData, "abc");
    EXPECT_EQ(sArchive.vecEntries[1].strData, "0123456789");
}

TEST_F(FileArchiver, AFileThatShrinksOrFailsWhileArchivedFailsNamingItAndTheArchiveStaysWhole)
{
    struct tCase
    {
        const char* strTitle;
        /// The source's content when its data is read; empty: a directory.
        std::string strAtRead;
        // Part of the expected message; it also selects how the source is prepared, see
        // bUnreadable.
        const char* strReason;
        // The bytes read before the failure, against the 20000 announced in the header. With 17000
        // bytes left in the file the message has to say "after 17000 of 20000 bytes".
        const char* strRead;
    };
    const tCase aCases[] = {
        {"shrunk to nothing", "", "the file ended", "after 0 of 20000 bytes"},
        {"shrunk within the first block", "0123456789", "the file ended", "after 10 of 20000 bytes"},
        {"shrunk behind the first block", std::string(17000, 's'), "the file ended",
         "after 17000 of 20000 bytes"},
        // the process's memory at address 0 opens and then fails to read
        {"unreadable", "", "Input/output error", "after 0 of 20000 bytes"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        // The unreadable case is recognised by its expected text. If that text changes in the
        // table it has to change here as well, or the case would run as one of the shrinking
        // files.
        const bool bUnreadable = std::string(sCase.strReason) == "Input/output error";
        const std::string strSource = m_oDir / "shrinking.log";
        // The path must be clear before it is written: through a symbolic link left there, the
        // write would go to the link's target instead of creating a file.
        std::filesystem::remove_all(strSource);
        m_oDir.Write("shrinking.log", std::string(20000, 'x'));
        cByteSink oSink;
        {
            // The archiver lives in an inner scope, so it is gone before the sink is read.
            cFileArchiver oArchiver(oSink);
            ASSERT_EQ(oArchiver.Start("paxr", "gzip"), ERR_NOERROR);
            ASSERT_EQ(oArchiver.Add("first", 5, "first.txt"), ERR_NOERROR);
            std::unique_ptr<archive_entry, void (*)(archive_entry*)> pEntry(archive_entry_new(),
                                                                            archive_entry_free);
            archive_entry_set_pathname(pEntry.get(), "shrinking.log");
            archive_entry_copy_sourcepath(pEntry.get(), strSource.c_str());
            archive_entry_set_filetype(pEntry.get(), AE_IFREG);
            archive_entry_set_perm(pEntry.get(), 0644);
            // The size is the one the file has at this moment; the content is replaced only
            // afterwards, between header and data as the archiver sees it.
            archive_entry_set_size(pEntry.get(), 20000);
            if (bUnreadable)
            {
                std::filesystem::remove(strSource);
                // The link sits at the source's own path, so the message checked below has to name
                // that path and not the link's target.
                std::filesystem::create_symlink("/proc/self/mem", strSource);
            }
            else
            {
                m_oDir.Write("shrinking.log", sCase.strAtRead);
            }
            const tResult oResult = oArchiver.WriteEntryFromFile(pEntry.get());
            EXPECT_EQ(oResult, ERR_IO_INCOMPLETE);
            const std::string strText = oResult.GetDescription();
            EXPECT_NE(strText.find("'" + strSource + "'"), std::string::npos) << strText;
            EXPECT_NE(strText.find(sCase.strReason), std::string::npos) << strText;
            EXPECT_NE(strText.find(sCase.strRead), std::string::npos) << strText;
            // Ending the archive must succeed although an entry failed. The explicit call gives a
            // result to check, which a destructor could not return.
            EXPECT_EQ(oArchiver.Finish(), ERR_NOERROR);
        }
        // The archive ends soundly: the entry keeps its size, filled up.
        const tArchive sArchive = ReadArchive(oSink.m_strBytes);
        EXPECT_EQ(sArchive.nEnd, ARCHIVE_EOF);
        EXPECT_EQ(NamesOf(sArchive), (std::vector<std::string>{"first.txt", "shrinking.log"}));
        ASSERT_EQ(sArchive.vecEntries.size(), 2u);
        // With 10 bytes read, the other 19990 are filled in. Without them the reader would take
        // what follows as this entry's data and lose its place.
        EXPECT_EQ(sArchive.vecEntries[1].strData.size(), 20000u);
        std::filesystem::remove_all(strSource);
    }
}

TEST_F(FileArchiver, TheArchiveInsideAnAttachedDirectoryIsLeftOut)
{
    // The output lies inside the directory that is being archived, so the walk comes across the
    // archive itself.
    const std::string strOutput = m_oDir / "data/cal/own.tgz";
    for (const bool bSkip : {true, false})
    {
        SCOPED_TRACE(bSkip ? "named" : "not named");
        tResult oResult;
        {
            vexo_util::cFile oFile;
            // Opening for writing creates the file before the walk starts, so there is something
            // to find even in the first round.
            ASSERT_EQ(oFile.Open(strOutput.c_str(), vexo_util::cFile::OM_Write), ERR_NOERROR);
            // The empty range does not matter here, since it bounds reads and seeks while writes
            // go to the file's own position.
            auto pStream = vexo::dava::ant::make_object_ptr<attached_files::ant::cFileStreamWrapper>(oFile, 0, 0);
            // the archive's own bytes grow while the tree is walked: the copy
            // still ends
            oResult = archive_files_to(*pStream, Configuration(PathElement("data", "d")).c_str(),
                                       m_oDir.Path().c_str(), bSkip ? strOutput.c_str() : "");
        }
        ASSERT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
        // Stream and file were closed with the scope above, so the whole archive is on disk when
        // it is read back.
        const tArchive sArchive = ReadArchive(ReadFile(strOutput));
        EXPECT_EQ(sArchive.nEnd, ARCHIVE_EOF);
        const std::vector<std::string> vecNames = NamesOf(sArchive);
        // Leaving out the archive must not take its neighbours with it: c.txt is in the same
        // directory.
        EXPECT_NE(std::find(vecNames.begin(), vecNames.end(), "d/cal/c.txt"), vecNames.end());
        // Without the name, nothing is demanded about the archive's own entry; that round checks
        // that the copy ends and the result can be read.
        if (bSkip)
        {
            EXPECT_EQ(std::find(vecNames.begin(), vecNames.end(), "d/cal/own.tgz"), vecNames.end());
        }
    }
}

} // namespace
