/*
 * Checks the wildcard search for files and folders on a real directory tree, and the matching of a
 * name against a list of text pieces. FindTest builds the tree before each of its tests, and
 * ExpectFound runs a table of patterns through one of the two finders. Relative patterns depend on
 * the test folder being the working directory. Results are compared in order, so the sorting of
 * the matches is part of what is checked. The later tests add links and a folder with a star in
 * its name, where a careless walk would loop or go astray.
 */
#include <vexo_util/core/filesystem.h>

#include "result_printer.h"
#include "string_list_helpers.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo_test::ToVector;
using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;
using vexo_util::cStringList;
using vexo_util::NameEqualsWildcardList;

namespace
{

using FileSystemTest = vexo_test::WorkingFolderTest;

// An empty vecExpected also means that the search must report ERR_NOT_FOUND.
struct tFindCase
{
    std::string strPattern;
    std::vector<std::string> vecExpected;
};

} // namespace

// The tree 'd/a.txt', 'd/b.log', 'd/s1/a.txt', 'd/s1/t/a.txt', 'd/s2/a.txt',
// with the test folder as working directory.
class FindTest : public FileSystemTest
{
protected:
    // The override replaces the base SetUp, so that has to be called explicitly, and first, before
    // the folder is used. Parents are created before their children.
    void SetUp() override
    {
        FileSystemTest::SetUp();
        m_oFolder.MakeDir("d");
        m_oFolder.MakeDir("d/s1");
        m_oFolder.MakeDir("d/s1/t");
        m_oFolder.MakeDir("d/s2");
        m_oFolder.Write("d/a.txt", "");
        m_oFolder.Write("d/b.log", "");
        m_oFolder.Write("d/s1/a.txt", "");
        m_oFolder.Write("d/s1/t/a.txt", "");
        m_oFolder.Write("d/s2/a.txt", "");
    }

    // FindFiles and FindFolders share this signature, which lets one helper check both.
    typedef tResult (*tFinder)(const cString&, cStringList&);

    /// Runs @p fnFind (FindFiles or FindFolders) on each pattern: the names
    /// found, and "not found" exactly when there are none.
    void ExpectFound(tFinder fnFind, const std::vector<tFindCase>& vecCases)
    {
        for (const tFindCase& oCase : vecCases)
        {
            SCOPED_TRACE(oCase.strPattern);
            // The finders append, so a list shared between the patterns would carry matches over
            // into the next case.
            cStringList lstFound;
            const tResult nResult = fnFind(oCase.strPattern.c_str(), lstFound);
            EXPECT_EQ(ToVector(lstFound), oCase.vecExpected);
            EXPECT_EQ(nResult.GetErrorCode().value,
                      oCase.vecExpected.empty() ? ERR_NOT_FOUND.error_code : ERR_NOERROR.error_code);
        }
    }
};

TEST_F(FindTest, FindFilesPatterns)
{
    ExpectFound(&cFileSystem::FindFiles, {
        {"d/*.txt", {"d/a.txt"}},
        {"d\\*.txt", {"d/a.txt"}},
        {"d/*", {"d/a.txt", "d/b.log"}},
        {"d/a.txt", {"d/a.txt"}},
        {"d/?.log", {"d/b.log"}},
        {"d/*/a.txt", {"d/s1/a.txt", "d/s2/a.txt"}},
        {"d/s*/*", {"d/s1/a.txt", "d/s2/a.txt"}},
        {"d/*/*/a.txt", {"d/s1/t/a.txt"}},
        {"d/**/a.txt", {"d/a.txt", "d/s1/a.txt", "d/s1/t/a.txt", "d/s2/a.txt"}},
        {"**/a.txt", {"d/a.txt", "d/s1/a.txt", "d/s1/t/a.txt", "d/s2/a.txt"}},
        {"d/**/*.log", {"d/b.log"}},
        {"d/**/t/a.txt", {"d/s1/t/a.txt"}},
        {"d/?1/a.txt", {}},
        {"d/*.none", {}},
        {"d/s1", {}},
        {"d/", {}},
        {"", {}},
        {"missing/*/a.txt", {}},
    });
}

TEST_F(FindTest, AbsolutePatternsGiveAbsoluteResults)
{
    ExpectFound(&cFileSystem::FindFiles, {
        {m_oFolder.Join("d/*/a.txt"), {m_oFolder.Join("d/s1/a.txt"), m_oFolder.Join("d/s2/a.txt")}},
        {m_oFolder.Join("d/**/t/*"), {m_oFolder.Join("d/s1/t/a.txt")}},
    });
    ExpectFound(&cFileSystem::FindFolders,
                {{m_oFolder.Join("d/s*"), {m_oFolder.Join("d/s1"), m_oFolder.Join("d/s2")}}});
}

TEST_F(FindTest, FindFoldersPatterns)
{
    // With a wildcard in the last component only directories match, but a plain path is reported
    // if it exists, even the file "d/a.txt". A final "**" lists just the direct sub-directories,
    // without "d/s1/t". The slash of "d/" is not part of the result.
    ExpectFound(&cFileSystem::FindFolders, {
        {"d/s*", {"d/s1", "d/s2"}},
        {"d/s1/t", {"d/s1/t"}},
        {"d/a.txt", {"d/a.txt"}},
        {"d/*/t", {"d/s1/t"}},
        {"d/**", {"d/s1", "d/s2"}},
        {"d/", {"d"}},
        {"*", {"d"}},
        {"d/x*", {}},
        {"d/missing", {}},
        {"", {}},
    });
}

TEST_F(FindTest, ResultsAreAppended)
{
    cStringList lstFound;
    lstFound.Append("kept");
    EXPECT_EQ(cFileSystem::FindFiles("d/*.txt", lstFound), ERR_NOERROR);
    EXPECT_EQ(cFileSystem::FindFolders("d/s*", lstFound), ERR_NOERROR);
    // The result code speaks for this call alone: nothing matched, although the list already holds
    // entries, and those stay.
    EXPECT_EQ(cFileSystem::FindFiles("d/*.none", lstFound), ERR_NOT_FOUND);
    EXPECT_EQ(ToVector(lstFound), (std::vector<std::string>{"kept", "d/a.txt", "d/s1", "d/s2"}));
}

TEST_F(FindTest, DoubleStarFollowsLinksButNeverLoops)
{
    // A cycle back to an ancestor and a link to a sibling's directory.
    m_oFolder.MakeLink("..", "d/s1/t/up");
    // A relative link target is resolved from the directory of the link, so 'loop' leads to 'd'
    // and 'up' leads to 'd/s1'.
    m_oFolder.MakeLink("..", "d/s2/loop");
    // In the second pattern below, 't' is a component of its own after the "**". It therefore
    // matches 'd/s2/t_link/up/t/a.txt', although the "**" walk does not enter that directory a
    // second time.
    m_oFolder.MakeLink("../s1/t", "d/s2/t_link");

    // Through 't_link' the walk is no longer inside 's1', so 'up' leads
    // somewhere new once; inside 's1' it is skipped.
    ExpectFound(&cFileSystem::FindFiles, {
        {"d/**/a.txt",
         {"d/a.txt", "d/s1/a.txt", "d/s1/t/a.txt", "d/s2/a.txt", "d/s2/t_link/a.txt", "d/s2/t_link/up/a.txt"}},
        {"**/t/a.txt", {"d/s1/t/a.txt", "d/s2/t_link/up/t/a.txt"}},
    });
}

TEST_F(FindTest, DoubleStarSurvivesALinkToTheStartingDirectory)
{
    // Both links lead back to the folder in which "**" starts. If the walk did not count its
    // starting point as visited, 'b.log' would turn up again under longer paths.
    m_oFolder.MakeLink(m_oFolder.Path(), "d/s1/root");
    m_oFolder.MakeLink(".", "self");
    ExpectFound(&cFileSystem::FindFiles, {{"**/b.log", {"d/b.log"}}});
}

TEST(NameEqualsWildcardList, Cases)
{
    struct tCase
    {
        const char* strName;
        std::vector<const char*> vecPieces;
        bool bExpected;
    };
    // The pieces must occur in the given order, but they are not tied to the start or end of the
    // name: "xab" matches "a", "b". Case counts. Without pieces a name matches, unless it is
    // empty.
    const tCase aCases[] = {
        {"abc", {"a", "c"}, true},
        {"abc", {"b"}, false},
        {"abc", {}, true},
        {"", {}, false},
        {"", {"a"}, false},
        {"xab", {"a", "b"}, true},
        {"abc", {"abc"}, true},
        {"abc", {"c", "a"}, false},
        {"aXbc", {"A", "bc"}, false},
        // The next piece is searched from where the previous one begins.
        {"ab", {"ab", "b"}, true},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStringList lstPieces;
        for (const char* strPiece : oCase.vecPieces)
        {
            lstPieces.Append(strPiece);
        }
        EXPECT_EQ(NameEqualsWildcardList(cFilename(oCase.strName), lstPieces), oCase.bExpected);
    }
}

TEST_F(FindTest, StarInADirectoryNameIsMatchedNotListed)
{
    m_oFolder.MakeDir("star");
    m_oFolder.MakeDir("star/x*y");
    m_oFolder.MakeDir("star/x*y/s");
    m_oFolder.Write("star/x*y/s/a.txt", "1");
    // A decoy that listing 'x*y' as a folder (joined without its name) reaches.
    m_oFolder.MakeDir("star/s");
    m_oFolder.MakeDir("star/s/s");
    m_oFolder.Write("star/s/s/a.txt", "2");
    // The patterns are absolute, so the expected results are as well.
    const std::string strRoot = m_oFolder.Path() + "/star";
    const std::string strExpected = strRoot + "/x*y/s/a.txt";
    const std::string strDecoy = strRoot + "/s/s/a.txt";
    struct tCase
    {
        std::string strPattern;
        std::vector<std::string> vecExpected;
    };
    const tCase aCases[] = {
        {strRoot + "/x*y/s/a.txt", {strExpected}},
        {strRoot + "/*/s/a.txt", {strDecoy, strExpected}},
        {strRoot + "/x*/s/*.txt", {strExpected}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPattern);
        cStringList lstFiles;
        EXPECT_TRUE(cFileSystem::FindFiles(sCase.strPattern.c_str(), lstFiles).IsOk());
        std::vector<std::string> vecFound;
        for (const cString& strFile : lstFiles)
        {
            vecFound.emplace_back(strFile.GetPtr());
        }
        EXPECT_EQ(vecFound, sCase.vecExpected);
    }
    cStringList lstFolders;
    // The folder search has to treat the starred name in the same way, so both 's' folders are
    // expected.
    EXPECT_TRUE(cFileSystem::FindFolders((strRoot + "/*/s").c_str(), lstFolders).IsOk());
    std::vector<std::string> vecFolders;
    for (const cString& strFolder : lstFolders)
    {
        vecFolders.emplace_back(strFolder.GetPtr());
    }
    EXPECT_EQ(vecFolders, (std::vector<std::string>{strRoot + "/s/s", strRoot + "/x*y/s"}));
}
