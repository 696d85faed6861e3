// A plug-in documented end to end, in a temporary folder: its description,
// the converter's pages and subpage list, the pages checked, doxygen's HTML
// of them under doc/vexo_html/, page_transform's page that shows the
// description itself, and screenshots of both pages in headless Chromium.
//
// The description is the generator's, of the built stock_core_objects, with
// the generated descriptions of the kernel and the clock in its plug-in folder.
//
// Then the documentation script over every shipped description: each
// component's help link opens an existing page of doc/vexo_html/ at an
// element of the anchor's id, and Chromium shows such a page with the
// component's title.
#include "stock_description.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace
{

using namespace vexo::tool::testing;
namespace fs = std::filesystem;

// A title's position in this list is its rank. The page test looks up each section title of a page
// here and wants strictly rising positions, so a new section kind must be added at its place or
// the lookup fails. The first three titles must open each page.
const std::vector<std::string> g_vecSectionOrder = {"Plugin Information",
                                                    "Plugin Versions",
                                                    "Component Information",
                                                    "Properties",
                                                    "Input Pins",
                                                    "Output Pins",
                                                    "Runner",
                                                    "Input Binding Objects",
                                                    "Output Binding Objects",
                                                    "Dynamic Pins",
                                                    "Required Interfaces",
                                                    "Required/Optional Interfaces",
                                                    "Provided Interfaces",
                                                    "Input Pin Stream Types",
                                                    "Output Pin Stream Types"};

// Starts one program with a limit of 90000 ms and returns its outcome unjudged: exit code, signal,
// timeout and output are left for the caller to check, so a failed run is noticed only where a
// test asserts on it.
tProgramOutcome run(const std::string& strProgram, std::vector<std::string> vecArguments,
                    std::map<std::string, std::optional<std::string>> mapEnvironment = {})
{
    tProgramRun oRun;
    oRun.strProgram = strProgram;
    oRun.vecArguments = std::move(vecArguments);
    oRun.mapEnvironment = std::move(mapEnvironment);
    oRun.tmTimeLimit = std::chrono::milliseconds(90000);
    return run_program(oRun);
}

// Splits at newlines and drops them. A newline at the end adds no empty line: "a\nb\n" gives two
// lines, while "a\n\nb" gives three with an empty one in the middle. Empty text gives no lines, so
// callers check the size before they use front() or an index.
std::vector<std::string> lines_of(const std::string& strText)
{
    std::vector<std::string> vecLines;
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        vecLines.push_back(strLine);
    }
    return vecLines;
}

/// The faults of a page's table tags (table, tr, th, td), outside code blocks.
std::string table_faults(const std::string& strPage)
{
    // The tags still open, innermost last. One pass over the page pushes on an opening tag and
    // pops on its closing tag; the first fault found ends the scan, and an empty result means
    // there is none.
    std::vector<std::string> vecOpen;
    bool bInCode = false;
    std::size_t nPos = 0;
    while (nPos < strPage.size())
    {
        // Five characters are compared, so "\code{.xml}" starts a block as well; its "{.xml}" is
        // then skipped as part of the block's text.
        if (!bInCode && strPage.compare(nPos, 5, "\\code") == 0)
        {
            bInCode = true;
            nPos += 5;
            continue;
        }
        // Inside a block only "\endcode" has a meaning. Sample XML such as "<table><td>" may stand
        // there unbalanced and must not reach the stack.
        if (bInCode)
        {
            if (strPage.compare(nPos, 8, "\\endcode") == 0)
            {
                bInCode = false;
                nPos += 8;
            }
            else
            {
                ++nPos;
            }
            continue;
        }
        if (strPage[nPos] != '<')
        {
            ++nPos;
            continue;
        }
        // A '<' outside code counts as the start of a tag, so literal text needs a '>' after it
        // too, as in "<not present>".
        const std::size_t nEnd = strPage.find('>', nPos);
        if (nEnd == std::string::npos)
        {
            return "a tag without end at " + std::to_string(nPos);
        }
        std::string strTag = strPage.substr(nPos + 1, nEnd - nPos - 1);
        // The position moves behind the tag before it is judged, so that each "continue" below
        // goes on with new text instead of meeting the same '<' forever.
        nPos = nEnd + 1;
        const bool bClose = !strTag.empty() && strTag[0] == '/';
        if (bClose)
        {
            strTag.erase(0, 1);
        }
        // The whole text between the brackets must be one of the four names. "not present" is none
        // of them and is passed over without touching the stack.
        if (strTag != "table" && strTag != "tr" && strTag != "th" && strTag != "td")
        {
            continue;
        }
        // A closing tag must match the innermost open one. In "<table><tr><td>x</tr></table>" the
        // stack is table, tr, td when "</tr>" comes, so the result is "</tr> closes td".
        if (bClose)
        {
            if (vecOpen.empty() || vecOpen.back() != strTag)
            {
                return "</" + strTag + "> closes " +
                       (vecOpen.empty() ? std::string("nothing") : vecOpen.back());
            }
            vecOpen.pop_back();
            continue;
        }
        // An empty parent stands for the page itself. A table may start there or in a td, a tr
        // needs a table, and th and td need a tr; "<table><td>" therefore gives "<td> inside
        // table". The parent is read before the push, or the tag would be its own parent.
        const std::string strParent = vecOpen.empty() ? "" : vecOpen.back();
        const bool bFits = (strTag == "table" && (strParent.empty() || strParent == "td")) ||
                           (strTag == "tr" && strParent == "table") ||
                           ((strTag == "th" || strTag == "td") && strParent == "tr");
        if (!bFits)
        {
            return "<" + strTag + "> inside " +
                   (strParent.empty() ? std::string("the page") : strParent);
        }
        vecOpen.push_back(strTag);
    }
    // An open block is reported ahead of open tags, because it swallows the closing tags behind
    // it. "<table><tr><td>\code{.xml}<x>" gives "an open code block", although three tags are open
    // as well.
    if (bInCode)
    {
        return "an open code block";
    }
    return vecOpen.empty() ? "" : "<" + vecOpen.back() + "> left open";
}

// A decoded screenshot with four bytes per pixel: red, green, blue, alpha. Success is told by an
// empty strError; width and height are set only after a complete read and stay 0 on failure.
struct tImage
{
    unsigned nWidth = 0;
    unsigned nHeight = 0;
    std::vector<unsigned char> vecPixels;
    std::string strError;
};

tImage read_png(const std::string& strPath)
{
    tImage oImage;
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    // The begin call then reads the header and fills in width and height.
    png_image sImage{};
    sImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&sImage, strPath.c_str()))
    {
        oImage.strError = sImage.message;
        return oImage;
    }
    // The format must be chosen between the two calls: PNG_IMAGE_SIZE computes the buffer from it,
    // and the finish call converts to it. With RGBA an image of 1024 x 768 takes 1024 * 768 * 4 =
    // 3145728 bytes, whatever colour type the file has.
    sImage.format = PNG_FORMAT_RGBA;
    oImage.vecPixels.resize(PNG_IMAGE_SIZE(sImage));
    // The row stride 0 means rows packed without gaps, which fits the buffer just sized. No
    // background colour is needed since alpha is kept, and no colour map since the format has
    // none.
    if (!png_image_finish_read(&sImage, nullptr, oImage.vecPixels.data(), 0, nullptr))
    {
        oImage.strError = sImage.message;
        png_image_free(&sImage);
        return oImage;
    }
    oImage.nWidth = sImage.width;
    oImage.nHeight = sImage.height;
    return oImage;
}

// Tells a blank picture from a drawn one, not the true number of colours: the result is 0 without
// pixels, 1 for a single colour and 2 for more, since the loop stops at the second colour.
std::size_t colour_count(const tImage& oImage)
{
    std::set<std::uint32_t> setColours;
    // nPixel is a byte offset that moves by one pixel of four bytes. Adding 3 on the left, rather
    // than subtracting from the unsigned size, keeps the condition false for an empty vector.
    for (std::size_t nPixel = 0; nPixel + 3 < oImage.vecPixels.size(); nPixel += 4)
    {
        // Packs the four channels into one key, so pixels are equal only if all channels are.
        // Opaque red, 255 0 0 255, becomes 0xFF0000FF.
        setColours.insert(std::uint32_t(oImage.vecPixels[nPixel]) << 24 |
                          std::uint32_t(oImage.vecPixels[nPixel + 1]) << 16 |
                          std::uint32_t(oImage.vecPixels[nPixel + 2]) << 8 |
                          oImage.vecPixels[nPixel + 3]);
        if (setColours.size() > 1)
        {
            break;
        }
    }
    return setColours.size();
}

// The plug-in is described and converted once for the whole suite, and the tests share the results
// through static members. The slower HTML steps are left to helpers that a test calls when it
// needs them, so no test depends on another having run.
class ConverterEndToEnd : public ::testing::Test
{
protected:
    // The steps depend on their order: describe_plugin uses s_pFolder, the converter needs the
    // description's path, and the pages are read after the converter has run. A failed conversion
    // is not reported here; the tests that need its pages assert on s_oConvert first.
    static void SetUpTestSuite()
    {
        s_pFolder = new cTemporaryFolder();
        const cTemporaryFolder& oFolder = *s_pFolder;
        s_strDescription = describe_plugin(oFolder / "plugin");
        s_strPages = oFolder / "pages";
        s_strOutput = oFolder / "out";
        fs::create_directories(s_strPages);
        fs::create_directories(s_strOutput);
        s_oConvert = run(CONVERTER_PROGRAM, {"--description", s_strDescription, "--dir", s_strPages,
                                             "--subpages", oFolder / "subpages.dox"});
        // The subpage list lies beside the pages folder, not in it, so the loop below does not
        // take it for a page.
        s_strSubpages = read_file(oFolder / "subpages.dox");
        for (const fs::directory_entry& oEntry : fs::directory_iterator(s_strPages))
        {
            // Keyed by file name, such as "x.dox". This happens before make_html puts its main
            // page into the same folder, so the map holds what the converter wrote and nothing
            // else.
            s_mapPages[oEntry.path().filename().string()] = read_file(oEntry.path().string());
        }
    }

    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    /// The generator's description of the plug-in, in @p strFolder.
    static std::string describe_plugin(const std::string& strFolder)
    {
        converter_test::tStockDescription oDescription =
            converter_test::describe_stock_plugin(s_pFolder->GetPath(), strFolder);
        // Keeps the outcomes of the generator's runs for the test that checks them. Only the
        // vector is moved from, so strPath is still valid for the return.
        s_vecDescribed = std::move(oDescription.vecRuns);
        return oDescription.strPath;
    }

    /// doxygen's HTML of the pages with a main page listing them.
    static tProgramOutcome make_html(std::string& strWarnings)
    {
        // Wraps the converter's subpage list in one comment, so that doxygen links the pages from
        // index.html. The file goes into the input folder for this run only and is removed after
        // it, which leaves the folder with the converter's pages for the next caller.
        write_file(s_strPages + "/mainpage.dox",
                   "/**\n\\mainpage vexo plug-ins\n" + s_strSubpages + "*/\n");
        const std::string strLog = *s_pFolder / "doxygen_warnings.log";
        // The input folder, output folder and warnings log are handed over in the environment,
        // while the configuration file is the only argument.
        const tProgramOutcome oOutcome = run(DOXYGEN_PROGRAM, {DOXYFILE},
                                             {{"VEXO_DOX_INPUT", s_strPages},
                                              {"VEXO_DOX_OUTPUT", s_strOutput},
                                              {"VEXO_DOX_WARNINGS", strLog}});
        fs::remove(s_strPages + "/mainpage.dox");
        // The log is returned even if doxygen failed; the caller has to look at the exit code as
        // well.
        strWarnings = read_file(strLog);
        return oOutcome;
    }

    /// page_transform's description page in doc/.
    static tProgramOutcome make_description_page(std::string& strPage)
    {
        const std::string strIncludes = *s_pFolder / "includes";
        fs::create_directories(strIncludes);
        // The page is built from a copy with a fixed name in a folder given with "-p". Two tests
        // call this helper on the same folder, so overwriting must be allowed: without it the
        // second copy would throw.
        fs::copy_file(s_strDescription, strIncludes + "/plugin.plugindescription",
                      fs::copy_options::overwrite_existing);
        // strPage receives the path of the page, not its text, and is set whether or not the
        // program succeeds.
        strPage = s_strOutput + "/doc/plugin_description.html";
        fs::create_directories(s_strOutput + "/doc");
        return run(PAGE_TRANSFORM_PROGRAM, {"-p", strIncludes, DESCRIPTION_PAGE, strPage});
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite, and valid for
    // all tests in between. The paths below point into this folder.
    static cTemporaryFolder* s_pFolder;
    static std::string s_strDescription;
    static std::string s_strPages;
    static std::string s_strOutput;
    // The text of the subpage list, unlike the three strings above, which are paths.
    static std::string s_strSubpages;
    static tProgramOutcome s_oConvert;
    // File name to page text, sorted by name; the Chromium test takes the first entry as its
    // component page.
    static std::map<std::string, std::string> s_mapPages;
    static std::vector<tProgramOutcome> s_vecDescribed;
};

cTemporaryFolder* ConverterEndToEnd::s_pFolder = nullptr;
std::string ConverterEndToEnd::s_strDescription;
std::string ConverterEndToEnd::s_strPages;
std::string ConverterEndToEnd::s_strOutput;
std::string ConverterEndToEnd::s_strSubpages;
tProgramOutcome ConverterEndToEnd::s_oConvert;
std::vector<tProgramOutcome> ConverterEndToEnd::s_vecDescribed;
std::map<std::string, std::string> ConverterEndToEnd::s_mapPages;

TEST_F(ConverterEndToEnd, GeneratorDescribesThePluginAndItsServices)
{
    // One run for each of the three descriptions listed below. The fixed number also catches a
    // setup that stopped early, which the loop alone would pass.
    ASSERT_EQ(3u, s_vecDescribed.size());
    for (const tProgramOutcome& oOutcome : s_vecDescribed)
    {
        // A program that could not start, one ended by a signal and one that returned an error are
        // checked apart, so that the failure shows which of them happened.
        EXPECT_EQ("", oOutcome.strStartError);
        EXPECT_EQ(0, oOutcome.nSignal) << oOutcome.strError;
        EXPECT_EQ(0, oOutcome.nExitCode) << oOutcome.strOutput << oOutcome.strError;
    }
    for (const char* strDescription : {"services/vexo_kernel.plugindescription",
                                       "services/vexo_clock.plugindescription",
                                       "plugin/stock_core_objects.plugindescription"})
    {
        EXPECT_TRUE(fs::is_regular_file(*s_pFolder / strDescription)) << strDescription;
    }
    EXPECT_NE(std::string::npos, read_file(s_strDescription).find("<plugin_name>"));
}

TEST_F(ConverterEndToEnd, PagesAreFramedOrderedLinkedAndWellFormed)
{
    ASSERT_EQ(0, s_oConvert.nExitCode) << s_oConvert.strError;
    ASSERT_FALSE(s_mapPages.empty());
    // The list has one line per page, so a page left out of it or listed twice changes the count.
    EXPECT_EQ(s_mapPages.size(), lines_of(s_strSubpages).size());
    // Lives outside the loop so that an identifier used by two pages is found.
    std::set<std::string> setIdentifiers;
    for (const auto& oPage : s_mapPages)
    {
        SCOPED_TRACE(oPage.first);
        const std::string& strPage = oPage.second;
        const std::vector<std::string> vecLines = lines_of(strPage);
        // Guards the uses of front(), back() and index 1 below.
        ASSERT_GE(vecLines.size(), 3u);
        // Framed: the comment opens and closes once, around the page.
        EXPECT_EQ("/**", vecLines.front());
        EXPECT_EQ("*/", vecLines.back());
        EXPECT_EQ(strPage.size() - 3, strPage.find("*/"));
        EXPECT_EQ(0u, strPage.find("/*"));
        EXPECT_EQ(std::string::npos, strPage.find("/*", 1));
        ASSERT_EQ(0u, vecLines[1].find("\\page "));
        // "\page " has six characters, so the identifier runs from index 6 to the next space:
        // "\page abc Title" gives "abc". The file has to be called "abc.dox".
        const std::string strIdentifier = vecLines[1].substr(6, vecLines[1].find(' ', 6) - 6);
        EXPECT_EQ(oPage.first, strIdentifier + ".dox");
        EXPECT_TRUE(setIdentifiers.insert(strIdentifier).second) << strIdentifier;

        // Sections in the order of their kind, each once.
        std::vector<std::string> vecSections;
        std::set<std::string> setAnchors;
        std::vector<std::string> vecRefs;
        for (const std::string& strLine : vecLines)
        {
            if (strLine.rfind("\\par \"", 0) == 0)
            {
                // Cuts off the six leading characters and the closing quote: the line \par
                // "Runner" has 13 characters, and 13 - 7 = 6 from index 6 on give "Runner".
                vecSections.push_back(strLine.substr(6, strLine.size() - 7));
            }
            if (strLine.rfind("\\anchor ", 0) == 0)
            {
                EXPECT_TRUE(setAnchors.insert(strLine.substr(8)).second) << strLine;
            }
            // Takes the first reference of a line; its identifier ends at the next space, where
            // the link text starts.
            const std::size_t nRef = strLine.find("\\ref ");
            if (nRef != std::string::npos)
            {
                vecRefs.push_back(strLine.substr(nRef + 5, strLine.find(' ', nRef + 5) - nRef - 5));
            }
        }
        // Needed before the ranges of three elements are built below.
        ASSERT_GE(vecSections.size(), 3u);
        EXPECT_EQ(
            (std::vector<std::string>(g_vecSectionOrder.begin(), g_vecSectionOrder.begin() + 3)),
            std::vector<std::string>(vecSections.begin(), vecSections.begin() + 3));
        // Rank 0 belongs to the first section, already checked above, so the loop starts at the
        // second. The strict comparison also rejects repeats: "Properties" after "Component
        // Information" gives 2 < 3, but a second "Properties" gives 3 < 3 and fails.
        std::size_t nLast = 0;
        for (std::size_t nSection = 1; nSection < vecSections.size(); ++nSection)
        {
            const auto itSection = std::find(g_vecSectionOrder.begin(), g_vecSectionOrder.end(),
                                             vecSections[nSection]);
            // Stops the test at an unknown title; its iterator would otherwise yield an index one
            // past the last section.
            ASSERT_NE(g_vecSectionOrder.end(), itSection) << vecSections[nSection];
            const std::size_t nIndex =
                static_cast<std::size_t>(itSection - g_vecSectionOrder.begin());
            EXPECT_LT(nLast, nIndex) << vecSections[nSection];
            nLast = nIndex;
        }
        // The "Dynamic Pins" section marks a page with pins. A filter's page must have it, and a
        // page without it may show neither a runner nor any section about pins.
        const bool bGraphObject =
            std::find(vecSections.begin(), vecSections.end(), "Dynamic Pins") != vecSections.end();
        const bool bIsFilterPage =
            strPage.find("<tr><th>Type</th><td>Filter</td></tr>") != std::string::npos;
        if (bIsFilterPage)
        {
            EXPECT_TRUE(bGraphObject);
        }
        if (!bGraphObject)
        {
            for (const std::string& strSection : vecSections)
            {
                // The search respects case: "Input Pin Stream Types" contains "Pin", while "Plugin
                // Information" does not, so the sections common to all pages pass.
                EXPECT_EQ(std::string::npos, strSection.find("Pin")) << strSection;
                EXPECT_NE("Runner", strSection);
            }
        }
        // Every link has its target on the page.
        for (const std::string& strRef : vecRefs)
        {
            EXPECT_EQ(1u, setAnchors.count(strRef)) << strRef;
        }
        // Catches the opposite of the loop above: with three anchors and two links, both links may
        // resolve and the page still has an anchor too many.
        EXPECT_EQ(vecRefs.size(), setAnchors.size());
        EXPECT_EQ("", table_faults(strPage));
    }
}

// Tests the checker itself, since a table_faults that always returned an empty string would let
// each page pass. It needs no plug-in and so uses a suite name of its own: GoogleTest does not
// allow TEST and TEST_F under the same name.
TEST(ConverterEndToEndScanner, FindsTableFaults)
{
    struct tCase
    {
        std::string strPage;
        std::string strFault;
    };
    for (const tCase& oCase : std::vector<tCase>{
             {"<table>\n<tr><th>a</th><td><not present></td></tr>\n</table>\n", ""},
             {"<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>", ""},
             {"<td>\n\\code{.xml}<table><td>\\endcode\n</td>", "<td> inside the page"},
             {"<table><tr><td>x</tr></table>", "</tr> closes td"},
             {"<table><td>x</td></table>", "<td> inside table"},
             {"<table><tr>", "<tr> left open"},
             {"<tr></tr>", "<tr> inside the page"},
             {"<table><tr><td>\\code{.xml}<x>", "an open code block"},
         })
    {
        EXPECT_EQ(oCase.strFault, table_faults(oCase.strPage)) << oCase.strPage;
    }
}

TEST_F(ConverterEndToEnd, DoxygenMakesOnePageOfEach)
{
    // An empty program path skips the test instead of failing it, so the suite can run on a
    // machine without doxygen.
    if (std::string(DOXYGEN_PROGRAM).empty())
    {
        GTEST_SKIP()
            << "doxygen is not installed (scripts/install-deps.sh installs it for the tests)";
    }
    ASSERT_EQ(0, s_oConvert.nExitCode) << s_oConvert.strError;
    std::string strWarnings;
    const tProgramOutcome oDoxygen = make_html(strWarnings);
    ASSERT_EQ(0, oDoxygen.nExitCode) << oDoxygen.strError;
    // doxygen takes the literal "<not present>" for a tag it does not know,
    // warns and shows it as text; nothing else may be wrong.
    for (const std::string& strLine : lines_of(strWarnings))
    {
        EXPECT_NE(std::string::npos, strLine.find("warning: Unsupported xml/html tag <not> found"))
            << strLine;
    }
    const std::string strHtml = s_strOutput + "/doc/vexo_html";
    for (const auto& oPage : s_mapPages)
    {
        // doxygen names the HTML file after the page's identifier, which an earlier test ties to
        // the file name: "x.dox" must become "x.html".
        const std::string strName = fs::path(oPage.first).stem().string();
        const std::string strFile = read_file(strHtml + "/" + strName + ".html");
        ASSERT_FALSE(strFile.empty()) << strName;
        // The stream-type links resolved into the page itself.
        if (oPage.second.find("\\ref ") != std::string::npos)
        {
            EXPECT_NE(std::string::npos, strFile.find("href=\"" + strName + ".html#")) << strName;
        }
        // The index links the page because make_html placed the subpage list on the main page.
        EXPECT_NE(std::string::npos,
                  read_file(strHtml + "/index.html").find("href=\"" + strName + ".html\""))
            << strName;
    }
}

TEST_F(ConverterEndToEnd, DescriptionPageShowsTheDescription)
{
    std::string strPage;
    const tProgramOutcome oTransform = make_description_page(strPage);
    ASSERT_EQ(0, oTransform.nExitCode) << oTransform.strError;
    pugi::xml_document oDocument;
    const pugi::xml_parse_result oParsed =
        oDocument.load_file(strPage.c_str(), pugi::parse_default, pugi::encoding_utf8);
    ASSERT_TRUE(oParsed) << oParsed.description();
    // Matching by local-name() finds the element with or without a namespace prefix, as pugixml's
    // XPath compares plain names including the prefix.
    const pugi::xml_node oPre = oDocument.select_node("//*[local-name()='pre']").node();
    ASSERT_TRUE(oPre);
    // The parser has turned entities such as "&lt;" back into characters, so the text can be
    // compared with the raw file. This holds only while the description is plain text in the
    // element, as text() gives the first text node and not that of nested elements.
    EXPECT_EQ(read_file(s_strDescription), oPre.text().get());
}

TEST_F(ConverterEndToEnd, ChromiumShowsBothPages)
{
    if (std::string(CHROMIUM_PROGRAM).empty())
    {
        GTEST_SKIP() << "no chromium binary was found";
    }
    if (std::string(DOXYGEN_PROGRAM).empty())
    {
        GTEST_SKIP() << "doxygen is not installed, so there is no component page to show";
    }
    ASSERT_EQ(0, s_oConvert.nExitCode) << s_oConvert.strError;
    std::string strWarnings;
    ASSERT_EQ(0, make_html(strWarnings).nExitCode);
    std::string strDescriptionPage;
    ASSERT_EQ(0, make_description_page(strDescriptionPage).nExitCode);
    // The reference picture: a browser that shows nothing still writes a valid PNG, which only a
    // comparison with an empty page can reveal.
    const std::string strEmpty = *s_pFolder / "empty.html";
    write_file(strEmpty, "<html><body></body></html>\n");
    const std::string strComponentPage = s_strOutput + "/doc/vexo_html/" +
                                         fs::path(s_mapPages.begin()->first).stem().string() +
                                         ".html";

    // The name sets apart the browser profile and the PNG of each run, so no run meets the state
    // or the picture of another. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value; a picture that was not written shows up in the strError of the result.
    const auto fnScreenshot = [](const std::string& strPage, const std::string& strName)
    {
        EXPECT_TRUE(fs::exists(strPage)) << strPage;
        const std::string strProfile = *s_pFolder / ("profile_" + strName);
        const std::string strPng = *s_pFolder / (strName + ".png");
        const tProgramOutcome oOutcome =
            run(CHROMIUM_PROGRAM,
                {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                 "--user-data-dir=" + strProfile, "--window-size=1024,768",
                 "--screenshot=" + strPng, "file://" + strPage},
                {{"HOME", s_pFolder->GetPath()}});
        EXPECT_FALSE(oOutcome.bTimedOut) << strName;
        EXPECT_EQ(0, oOutcome.nExitCode) << strName << "\n" << oOutcome.strError;
        return read_png(strPng);
    };
    const tImage oEmpty = fnScreenshot(strEmpty, "empty");
    ASSERT_EQ("", oEmpty.strError);
    for (const auto& oPage : std::vector<std::pair<std::string, std::string>>{
             {strDescriptionPage, "description"}, {strComponentPage, "component"}})
    {
        const tImage oImage = fnScreenshot(oPage.first, oPage.second);
        ASSERT_EQ("", oImage.strError) << oPage.second;
        EXPECT_GT(oImage.nWidth, 0u);
        EXPECT_GT(colour_count(oImage), 1u) << oPage.second;
        // The comparison means something because both pictures are taken with the same window
        // size; with different sizes the vectors would differ for blank pages too.
        EXPECT_NE(oEmpty.vecPixels, oImage.vecPixels) << oPage.second;
    }
}

TEST(ConverterDoxygen, CommentEndsAndStartsInTextsShowAsTheyAre)
{
    if (std::string(DOXYGEN_PROGRAM).empty())
    {
        GTEST_SKIP()
            << "doxygen is not installed (scripts/install-deps.sh installs it for the tests)";
    }
    // A folder of its own, apart from the suite above. The main page can therefore stay among the
    // pages after the run.
    cTemporaryFolder oFolder;
    const std::string strPages = oFolder / "pages";
    const std::string strOutput = oFolder / "out";
    fs::create_directories(strPages);
    fs::create_directories(strOutput);
    const tProgramOutcome oConvert =
        run(CONVERTER_PROGRAM,
            {"-p", COMMENT_ENDS_DESCRIPTION, "-d", strPages, "-s", oFolder / "subpages.dox"});
    ASSERT_EQ(0, oConvert.nExitCode) << oConvert.strError;
    write_file(strPages + "/mainpage.dox",
               "/**\n\\mainpage vexo plug-ins\n" + read_file(oFolder / "subpages.dox") + "*/\n");
    const tProgramOutcome oDoxygen = run(DOXYGEN_PROGRAM, {DOXYFILE},
                                         {{"VEXO_DOX_INPUT", strPages},
                                          {"VEXO_DOX_OUTPUT", strOutput},
                                          {"VEXO_DOX_WARNINGS", oFolder / "log"}});
    ASSERT_EQ(0, oDoxygen.nExitCode) << oDoxygen.strError;
    for (const std::string& strLine : lines_of(read_file(oFolder / "log")))
    {
        EXPECT_NE(std::string::npos, strLine.find("warning: Unsupported xml/html tag <not> found"))
            << strLine;
    }
    const std::string strHtml =
        read_file(strOutput + "/doc/vexo_html/vexo_comment_ends_plugin_comment____ends.html");
    ASSERT_FALSE(strHtml.empty());
    for (const std::string& strShown : std::vector<std::string>{
             "<div class=\"title\">Comment */ Ends", "Matches files like /data/*/ and ends here.",
             "logs/*/today", "A glob with */ inside.", "all = */", "<td>row_after_the_glob</td>",
             "matches * / --&gt;", "<td>row_after_the_code</td>"})
    {
        EXPECT_NE(std::string::npos, strHtml.find(strShown)) << strShown;
    }
    // The empty comments are gone.
    EXPECT_EQ(std::string::npos, strHtml.find("*<!-- -->/"));
    EXPECT_EQ(std::string::npos, strHtml.find("/<!-- -->*"));
}

/// One component's help link in a shipped description.
struct tHelpLinkUse
{
    std::string strDescription;
    std::string strLabel;
    // The link as written in the description, with its leading "$(VEXO_DIR)/" and an optional "#"
    // and anchor; Target() takes it apart.
    std::string strLink;
};

/// The documentation script over copies of every shipped description, in a
/// temporary folder.
class ShippedHelpLinks : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Leaves s_pFolder null and the outcome untouched; SetUp() then skips each test before it
        // can use them.
        if (std::string(DOXYGEN_PROGRAM).empty())
        {
            return;
        }
        s_pFolder = new cTemporaryFolder();
        const std::string strDescriptions = *s_pFolder / "descriptions";
        fs::create_directories(strDescriptions);
        std::vector<std::string> vecCopies;
        for (const fs::directory_entry& oEntry : fs::directory_iterator(EXAMPLE_DESCRIPTIONS))
        {
            if (oEntry.path().extension() == ".plugindescription")
            {
                const std::string strCopy =
                    strDescriptions + "/" + oEntry.path().filename().string();
                fs::copy_file(oEntry.path(), strCopy);
                vecCopies.push_back(strCopy);
            }
        }
        // The order of a directory iterator is unspecified. Sorting makes the script's input and
        // the order of s_vecLinks the same on each run.
        std::sort(vecCopies.begin(), vecCopies.end());
        std::string strList;
        for (const std::string& strCopy : vecCopies)
        {
            // Paths are joined with '|', so two files become "a|b" in a single argument. An
            // unreadable file is reported below, but it is already in the list and still goes to
            // the script.
            strList += (strList.empty() ? "" : "|") + strCopy;
            pugi::xml_document oDocument;
            if (!oDocument.load_file(strCopy.c_str()))
            {
                ADD_FAILURE() << "cannot read " << strCopy;
                continue;
            }
            for (const pugi::xpath_node& oLink :
                 oDocument.select_nodes("//*[local-name()='help_link']"))
            {
                // The label is a sibling of the help link, reached through the parent, and is
                // empty if there is none. The links are collected before the script runs, so they
                // are the shipped ones.
                s_vecLinks.push_back({fs::path(strCopy).filename().string(),
                                      oLink.node().parent().child_value("label"),
                                      oLink.node().text().get()});
            }
        }
        s_strOutput = *s_pFolder / "out";
        // CMake needs the -D definitions in front of -P, or the script would not see them. The
        // program paths are string literals that join with the prefix before them at compile time,
        // while the run-time strings need a '+'.
        s_oDocumented = run(CMAKE_PROGRAM,
                            {"-DCONVERTER=" CONVERTER_PROGRAM, "-DHELP_PAGES=" HELP_PAGES_PROGRAM,
                             "-DPAGE_TRANSFORM=" PAGE_TRANSFORM_PROGRAM,
                             "-DDOXYGEN=" DOXYGEN_PROGRAM, "-DDOXYFILE=" DOXYFILE,
                             "-DDESCRIPTION_PAGE=" DESCRIPTION_PAGE, "-DDESCRIPTIONS=" + strList,
                             "-DOUTPUT=" + s_strOutput, "-P", DOCUMENT_PLUGINS_SCRIPT});
    }

    static void TearDownTestSuite()
    {
        // The pointer is null if the setup returned early, and deleting null does nothing.
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override
    {
        if (std::string(DOXYGEN_PROGRAM).empty())
        {
            GTEST_SKIP()
                << "doxygen is not installed (scripts/install-deps.sh installs it for the tests)";
        }
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so no test
        // examines the output of a failed script.
        ASSERT_EQ(0, s_oDocumented.nExitCode) << s_oDocumented.strOutput << s_oDocumented.strError;
    }

    /// The file a help link names below the output folder and its anchor.
    static std::pair<std::string, std::string> Target(const std::string& strLink)
    {
        // "$(VEXO_DIR)/doc/a.html#b" becomes the output folder plus "/doc/a.html", and "b". A link
        // without the leading macro gives two empty strings, which the caller must check.
        const std::string strMacro = "$(VEXO_DIR)/";
        if (strLink.compare(0, strMacro.size(), strMacro) != 0)
        {
            return {};
        }
        const std::string strRest = strLink.substr(strMacro.size());
        const std::size_t nHash = strRest.find('#');
        // Without a '#' the position is npos: substr then takes the whole rest as the file, and
        // the anchor stays empty.
        return {s_strOutput + "/" + strRest.substr(0, nHash),
                nHash == std::string::npos ? "" : strRest.substr(nHash + 1)};
    }

    static cTemporaryFolder* s_pFolder;
    static std::string s_strOutput;
    static tProgramOutcome s_oDocumented;
    static std::vector<tHelpLinkUse> s_vecLinks;
};

cTemporaryFolder* ShippedHelpLinks::s_pFolder = nullptr;
std::string ShippedHelpLinks::s_strOutput;
tProgramOutcome ShippedHelpLinks::s_oDocumented;
std::vector<tHelpLinkUse> ShippedHelpLinks::s_vecLinks;

TEST_F(ShippedHelpLinks, EveryHelpLinkOpensAnExistingPageAtItsAnchor)
{
    // Without this check an empty list would pass the loop with nothing tested.
    ASSERT_FALSE(s_vecLinks.empty());
    for (const tHelpLinkUse& sUse : s_vecLinks)
    {
        SCOPED_TRACE(sUse.strDescription + ": " + sUse.strLabel + ": " + sUse.strLink);
        const auto oTarget = Target(sUse.strLink);
        ASSERT_FALSE(oTarget.first.empty());
        ASSERT_TRUE(fs::is_regular_file(oTarget.first));
        pugi::xml_document oPage;
        // Read with an XML parser, so the page has to be well-formed XML, not just HTML a browser
        // would accept.
        const pugi::xml_parse_result oParsed = oPage.load_file(oTarget.first.c_str());
        ASSERT_TRUE(oParsed) << oParsed.description();
        if (!oTarget.second.empty())
        {
            const std::string strQuery = "//*[@id='" + oTarget.second + "']";
            const pugi::xml_node oAnchor = oPage.select_node(strQuery.c_str()).node();
            ASSERT_TRUE(oAnchor) << oTarget.second;
        }
        // The component's label follows as a link to the component's page.
        bool bLinked = false;
        // One matching link is enough: its text must equal the label exactly, and its address
        // without the fragment must be a file, resolved from the folder of the page. A bare "#x"
        // leaves the folder itself, which is not a regular file and does not count.
        for (const pugi::xpath_node& oLink : oPage.select_nodes("//*[local-name()='a'][@href]"))
        {
            const std::string strHref = oLink.node().attribute("href").value();
            if (oLink.node().text().get() == sUse.strLabel &&
                fs::is_regular_file(fs::path(oTarget.first).parent_path() /
                                    strHref.substr(0, strHref.find('#'))))
            {
                bLinked = true;
            }
        }
        EXPECT_TRUE(bLinked);
    }
}

TEST_F(ShippedHelpLinks, ChromiumOpensAHelpLinkAndShowsTheComponentsTitle)
{
    if (std::string(CHROMIUM_PROGRAM).empty())
    {
        GTEST_SKIP() << "no chromium binary was found";
    }
    // Takes the first link with an anchor, since the address and the last check below both need
    // one.
    const auto itUse = std::find_if(s_vecLinks.begin(), s_vecLinks.end(),
                                    [](const tHelpLinkUse& sUse)
                                    { return sUse.strLink.find('#') != std::string::npos; });
    ASSERT_NE(s_vecLinks.end(), itUse);
    const auto oTarget = Target(itUse->strLink);
    const std::string strUrl = "file://" + oTarget.first + "#" + oTarget.second;
    const std::string strEmpty = *s_pFolder / "empty.html";
    write_file(strEmpty, "<html><body></body></html>\n");
    // The common options for three runs; the caller adds what to produce, with the address last.
    // The outcome is returned because the DOM run delivers its result on standard output.
    const auto fnChromium = [](const std::string& strName, std::vector<std::string> vecArguments)
    {
        std::vector<std::string> vecAll = {"--headless",
                                           "--no-sandbox",
                                           "--disable-gpu",
                                           "--hide-scrollbars",
                                           "--user-data-dir=" +
                                               (*s_pFolder / ("profile_" + strName)),
                                           "--window-size=1024,768"};
        vecAll.insert(vecAll.end(), vecArguments.begin(), vecArguments.end());
        const tProgramOutcome oOutcome =
            run(CHROMIUM_PROGRAM, vecAll, {{"HOME", s_pFolder->GetPath()}});
        EXPECT_FALSE(oOutcome.bTimedOut) << strName;
        EXPECT_EQ(0, oOutcome.nExitCode) << strName << "\n" << oOutcome.strError;
        return oOutcome;
    };
    SCOPED_TRACE(strUrl);
    fnChromium("empty", {"--screenshot=" + (*s_pFolder / "empty.png"), "file://" + strEmpty});
    fnChromium("help", {"--screenshot=" + (*s_pFolder / "help.png"), strUrl});
    const tImage oEmpty = read_png(*s_pFolder / "empty.png");
    const tImage oImage = read_png(*s_pFolder / "help.png");
    ASSERT_EQ("", oEmpty.strError);
    ASSERT_EQ("", oImage.strError);
    EXPECT_GT(colour_count(oImage), 1u);
    // More than one colour shows that something was drawn, and the difference from the empty page
    // that it is not just the browser's blank view.
    EXPECT_NE(oEmpty.vecPixels, oImage.vecPixels);
    // What the browser shows: the page as it rendered it, with the title.
    const tProgramOutcome oDom = fnChromium("dom", {"--dump-dom", strUrl});
    EXPECT_NE(std::string::npos, oDom.strOutput.find(itUse->strLabel)) << oDom.strOutput;
    EXPECT_NE(std::string::npos, oDom.strOutput.find("id=\"" + oTarget.second + "\""));
}

} // namespace
