// The built converter over hand-written descriptions, the hand-written
// descriptions of the shipped plug-ins and generated descriptions, in every
// mode, compared byte for byte with the committed pages under
// golden/<description>/ (golden/generated/<description>/ for the generated
// ones). With VEXO_CONVERTER_UPDATE_GOLDENS=1 the run writes its pages there
// instead (scripts/converter_goldens.sh).
#include "stock_description.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{

using namespace vexo::tool::testing;
namespace fs = std::filesystem;

// Folder and stem stay apart because the stem has a second use: it names the golden folder, while
// folder, stem and extension together rebuild the path of the description.
struct tInput
{
    std::string strFolder;
    std::string strStem;
};

// Collects the descriptions lying directly in the two folders, without descending into subfolders.
// The golden folder is derived from the stem alone, so a stem has to be unique across both
// folders.
std::vector<tInput> inputs()
{
    std::vector<tInput> vecInputs;
    for (const std::string& strFolder :
         {std::string(CONVERTER_TEST_DATA), std::string(EXAMPLE_DESCRIPTIONS)})
    {
        for (const fs::directory_entry& oEntry : fs::directory_iterator(strFolder))
        {
            if (oEntry.path().extension() == ".plugindescription")
            {
                vecInputs.push_back({strFolder, oEntry.path().stem().string()});
            }
        }
    }
    // A directory iterator gives no fixed order; sorting makes the runs and their failure messages
    // come in the same order on each machine.
    std::sort(vecInputs.begin(), vecInputs.end(),
              [](const tInput& oA, const tInput& oB) { return oA.strStem < oB.strStem; });
    return vecInputs;
}

// True just for the exact value 1. Unset, empty or "0" means the run compares.
bool updating()
{
    const char* strUpdate = std::getenv("VEXO_CONVERTER_UPDATE_GOLDENS");
    // The null check has to come first, since building a std::string from a null pointer is
    // undefined.
    return strUpdate && std::string(strUpdate) == "1";
}

/// Every file below @p strFolder by its relative path.
std::map<std::string, std::string> tree_of(const std::string& strFolder)
{
    std::map<std::string, std::string> mapFiles;
    // The iterator would throw for a missing folder. An empty map instead lets expect_same_tree
    // fail with the name of the missing golden folder.
    if (!fs::exists(strFolder))
    {
        return mapFiles;
    }
    for (const fs::directory_entry& oEntry : fs::recursive_directory_iterator(strFolder))
    {
        if (oEntry.is_regular_file())
        {
            // Keys are relative so that two trees at different places can be compared: a page at
            // out/dir/a.dox gets the key dir/a.dox on both sides.
            mapFiles[fs::relative(oEntry.path(), strFolder).string()] =
                read_file(oEntry.path().string());
        }
    }
    return mapFiles;
}

// Compares two folders by file names and then by bytes, or replaces the golden one when updating.
// The ASSERT macros leave this function but not its caller, so a test goes on with its next
// description after a mismatch.
void expect_same_tree(const std::string& strGolden, const std::string& strActual)
{
    if (updating())
    {
        // Removing the old tree first drops pages the converter no longer writes. The copy creates
        // the last folder itself but not the ones above it, hence the parent is made here.
        fs::remove_all(strGolden);
        fs::create_directories(fs::path(strGolden).parent_path());
        fs::copy(strActual, strGolden, fs::copy_options::recursive);
        return;
    }
    const std::map<std::string, std::string> mapGolden = tree_of(strGolden);
    const std::map<std::string, std::string> mapActual = tree_of(strActual);
    // Two empty trees would otherwise compare equal and a description without goldens would pass.
    ASSERT_FALSE(mapGolden.empty()) << strGolden;
    std::vector<std::string> vecGoldenNames;
    std::vector<std::string> vecActualNames;
    for (const auto& oFile : mapGolden)
    {
        vecGoldenNames.push_back(oFile.first);
    }
    for (const auto& oFile : mapActual)
    {
        vecActualNames.push_back(oFile.first);
    }
    // Equal name lists are a precondition of the loop below: they guarantee that at() finds each
    // golden name among the actual files.
    ASSERT_EQ(vecGoldenNames, vecActualNames) << strGolden;
    for (const auto& oFile : mapGolden)
    {
        EXPECT_EQ(oFile.second, mapActual.at(oFile.first)) << strGolden << "/" << oFile.first;
    }
}

tProgramOutcome run_converter(std::vector<std::string> vecArguments)
{
    tProgramRun oRun;
    oRun.strProgram = CONVERTER_PROGRAM;
    oRun.vecArguments = std::move(vecArguments);
    return run_program(oRun);
}

/// The pages of @p strDescription in the modes --dir, --file --subpages and
/// --compact, against the committed ones in @p strGolden.
void expect_golden_pages(const std::string& strDescription, const std::string& strGolden)
{
    cTemporaryFolder oFolder;
    const std::string strOut = oFolder / "out";
    // The converter does not create the folder given with --dir; without this the first page could
    // not be opened.
    fs::create_directories(strOut + "/dir");

    const tProgramOutcome oDir =
        run_converter({"--description", strDescription, "--dir", strOut + "/dir"});
    EXPECT_EQ(0, oDir.nExitCode) << oDir.strError;
    const tProgramOutcome oFile =
        run_converter({"--description", strDescription, "--file", strOut + "/file.dox",
                       "--subpages", strOut + "/subpages.dox"});
    EXPECT_EQ(0, oFile.nExitCode) << oFile.strError;
    const tProgramOutcome oCompact = run_converter(
        {"--description", strDescription, "--file", strOut + "/compact.dox", "--compact"});
    EXPECT_EQ(0, oCompact.nExitCode) << oCompact.strError;
    // The golden folder mirrors this layout: dir/ with the single pages, and file.dox,
    // subpages.dox and compact.dox beside it.
    expect_same_tree(strGolden, strOut);
}

TEST(ConverterGoldens, EveryModeOfEveryDescription)
{
    const std::vector<tInput> vecInputs = inputs();
    // Guards against a wrong or emptied folder, with which the loop would check little or nothing
    // and still pass.
    ASSERT_GE(vecInputs.size(), 10u);
    for (const tInput& oInput : vecInputs)
    {
        SCOPED_TRACE(oInput.strStem);
        cTemporaryFolder oFolder;
        const std::string strName = oInput.strStem + ".plugindescription";
        const std::string strDescription = oFolder / strName;
        // The copy keeps its file name but lies alone in a fresh folder, without the other files
        // of its source folder.
        fs::copy_file(oInput.strFolder + "/" + strName, strDescription);
        expect_golden_pages(strDescription, std::string(CONVERTER_GOLDENS) + "/" + oInput.strStem);
    }
}

/// The description text with the debug flag written as false, as the
/// generator's committed descriptions have it.
std::string without_debug_flag(std::string strText)
{
    const std::string strDebug = "<debug>true</debug>";
    // Just the first occurrence is replaced; a text without the flag comes back unchanged.
    const std::size_t nPos = strText.find(strDebug);
    if (nPos != std::string::npos)
    {
        strText.replace(nPos, strDebug.size(), "<debug>false</debug>");
    }
    return strText;
}

// Every description the generator's goldens hold, read where it lies; the
// pages go to golden/generated/<description>/ (a new one needs
// scripts/converter_goldens.sh).
TEST(ConverterGoldens, EveryModeOfTheGeneratorsCommittedDescriptions)
{
    std::vector<std::string> vecStems;
    for (const fs::directory_entry& oEntry : fs::directory_iterator(GENERATOR_GOLDENS))
    {
        if (oEntry.path().extension() == ".plugindescription")
        {
            vecStems.push_back(oEntry.path().stem().string());
        }
    }
    std::sort(vecStems.begin(), vecStems.end());
    ASSERT_FALSE(vecStems.empty()) << GENERATOR_GOLDENS;
    for (const std::string& strStem : vecStems)
    {
        SCOPED_TRACE(strStem);
        expect_golden_pages(std::string(GENERATOR_GOLDENS) + "/" + strStem + ".plugindescription",
                            std::string(CONVERTER_GOLDENS) + "/generated/" + strStem);
    }
}

// The built generator's description of stock_core_objects (the kernel's and
// the clock's beside it), as the documentation target writes it.
TEST(ConverterGoldens, EveryModeOfAFreshlyGeneratedDescription)
{
    cTemporaryFolder oFolder;
    const converter_test::tStockDescription oGenerated =
        converter_test::describe_stock_plugin(oFolder.GetPath(), oFolder / "generated");
    // Each run must have started and ended with 0 before its result is read. The start error is
    // checked first, so that a program that never ran is reported as such.
    for (const tProgramOutcome& oRun : oGenerated.vecRuns)
    {
        ASSERT_EQ("", oRun.strStartError);
        ASSERT_EQ(0, oRun.nExitCode) << oRun.strOutput << oRun.strError;
    }
    const std::string strDescription = oFolder / "stock_core_objects.plugindescription";
    // The debug flag follows the build under test, so it is levelled before converting; otherwise
    // a debug build could not match the same goldens as a release build.
    write_file(strDescription, without_debug_flag(read_file(oGenerated.strPath)));
    expect_golden_pages(strDescription,
                        std::string(CONVERTER_GOLDENS) + "/generated/stock_core_objects");
}

// Runs --validate on one complete and one incomplete description, and checks the exit code, the
// whole of standard error and the pages left behind.
TEST(ConverterGoldens, ValidatedHandWrittenDescriptions)
{
    struct tCase
    {
        std::string strStem;
        int nExitCode;
        std::string strError;
    };
    const std::vector<tCase> vecCases = {
        {"demo_complete", 0, ""},
        {"demo_missing_third", 1, "missing description for component 'Demo Third'\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strStem);
        cTemporaryFolder oFolder;
        const std::string strDescription = oFolder / (oCase.strStem + ".plugindescription");
        fs::copy_file(std::string(CONVERTER_TEST_DATA) + "/" + oCase.strStem + ".plugindescription",
                      strDescription);
        const std::string strOut = oFolder / "validated";
        fs::create_directories(strOut);
        const tProgramOutcome oOutcome =
            run_converter({"-p", strDescription, "-d", strOut, "--validate"});
        EXPECT_EQ(oCase.nExitCode, oOutcome.nExitCode);
        EXPECT_EQ(oCase.strError, oOutcome.strError);
        if (oCase.nExitCode == 0)
        {
            // A complete description gives the pages it gives unchecked.
            const bool bUpdating = updating();
            // When updating, the dir folder belongs to EveryModeOfEveryDescription. Skipping the
            // call here keeps this test from replacing those goldens with its own pages.
            if (!bUpdating)
            {
                expect_same_tree(std::string(CONVERTER_GOLDENS) + "/" + oCase.strStem + "/dir",
                                 strOut);
            }
        }
        else
        {
            // A failed validation leaves a different set of pages, so it has a golden folder of
            // its own. This test is the one that writes it when updating.
            expect_same_tree(std::string(CONVERTER_GOLDENS) + "/" + oCase.strStem + "_validated",
                             strOut);
        }
    }
}

} // namespace
