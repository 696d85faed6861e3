// The help text's frame and width, and the error text's marks.
#include "tool_tables.h"

#include <vexotoolsdk/clipp_util.h>

#include <gtest/gtest.h>

#include <sstream>

namespace
{

using namespace vexo::tool::command_line;

std::vector<std::string> lines_of(const std::string& strText)
{
    std::vector<std::string> vecLines;
    std::istringstream oStream(strText);
    std::string strLine;
    while (std::getline(oStream, strLine))
    {
        vecLines.push_back(strLine);
    }
    return vecLines;
}

/// The frame: name alone, empty line, "Usage:", usage lines, empty line,
/// "Options:", entries; no line past the last column.
void expect_help_frame(const tDefinition& oDefinition, const std::string& strHelp, std::size_t nLastColumn)
{
    const std::string strName = oDefinition.strProgramName;
    ASSERT_EQ(0u, strHelp.rfind(strName + "\n\nUsage:\n", 0)) << strHelp;
    EXPECT_NE(std::string::npos, strHelp.find("\n\nOptions:\n")) << strHelp;
    EXPECT_EQ('\n', strHelp.back());
    for (const std::string& strLine : lines_of(strHelp))
    {
        EXPECT_LE(strLine.size(), nLastColumn) << strLine;
        EXPECT_EQ(std::string::npos, strLine.find('\t')) << strLine;
    }
    for (const tParameter& oParameter : oDefinition.vecParameters)
    {
        for (const std::string& strFlag : oParameter.vecFlags)
        {
            EXPECT_NE(std::string::npos, strHelp.find(strFlag)) << strFlag;
        }
        if (!oParameter.strValueLabel.empty())
        {
            EXPECT_NE(std::string::npos, strHelp.find("<" + oParameter.strValueLabel + ">"));
        }
        // Every word of the help text, in order, wherever the lines break.
        std::istringstream oWords(oParameter.strHelp);
        std::string strWord;
        std::size_t nFrom = 0;
        while (oWords >> strWord)
        {
            const std::size_t nAt = strHelp.find(strWord, nFrom);
            ASSERT_NE(std::string::npos, nAt) << strWord;
            nFrom = nAt + strWord.size();
        }
    }
}

TEST(ClippUtilHelp, ToolTablesKeepTheFrameAndTheWidth)
{
    tool_tables::tGeneratorValues oGenerator;
    tool_tables::tConverterValues oConverter;
    for (const tDefinition& oDefinition :
         {tool_tables::generator_definition(oGenerator), tool_tables::converter_definition(oConverter)})
    {
        SCOPED_TRACE(oDefinition.strProgramName);
        for (int32_t nLastColumn : {100, 60})
        {
            const std::string strHelp = clipp_util::get_help(oDefinition, oDefinition.strProgramName, 3, nLastColumn);
            expect_help_frame(oDefinition, strHelp, static_cast<std::size_t>(nLastColumn));
        }
    }
}

TEST(ClippUtilHelp, UsageShowsPresenceRepeatAndGroups)
{
    tool_tables::tConverterValues oConverter;
    const std::string strHelp =
        clipp_util::get_help(tool_tables::converter_definition(oConverter), "converter", 3, 200);
    const std::vector<std::string> vecLines = lines_of(strHelp);
    ASSERT_GE(vecLines.size(), 4u);
    EXPECT_EQ("    converter --description <description> (--dir <directory> | --file <file>) "
              "[--subpages <subpages> | --compact] [--validate] [--help]",
              vecLines[3]);
    // The definition's own text heads the options.
    EXPECT_NE(std::string::npos, strHelp.find("Options:\n    Transforms .plugindescription files"));

    tool_tables::tGeneratorValues oGenerator;
    const std::string strGenerator =
        clipp_util::get_help(tool_tables::generator_definition(oGenerator), "generator", 3, 1000);
    EXPECT_NE(std::string::npos, strGenerator.find("    generator --help | --plugin <pluginfile> [--merge <mergefile>]"));
    EXPECT_NE(std::string::npos, strGenerator.find("[--plugin-directory <plugindirectory>]..."));
}

TEST(ClippUtilHelp, AlternativesSplitFromTheGivenCount)
{
    bool bHelp = false;
    bool bVersion = false;
    std::string strFile;
    const tDefinition oDefinition{"tool",
                                  "",
                                  {{{"--help"}, "", "Help.", tPresence::Alternative, &bHelp},
                                   {{"--version"}, "", "Version.", tPresence::Alternative, &bVersion},
                                   {{}, "file", "The file.", tPresence::Required, &strFile}}};
    struct tCase
    {
        int32_t nSplit;
        std::string strUsage;
    };
    const std::vector<tCase> vecCases = {
        {3, "Usage:\n    tool --help\n    tool --version\n    tool <file>\n\n"},
        {4, "Usage:\n    tool --help | --version | <file>\n\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.nSplit);
        EXPECT_NE(std::string::npos, clipp_util::get_help(oDefinition, "tool", oCase.nSplit, 100).find(oCase.strUsage));
    }
}

TEST(ClippUtilHelp, LongUsageWrapsWithTheNestingIndent)
{
    tool_tables::tGeneratorValues oGenerator;
    const std::string strHelp = clipp_util::get_help(tool_tables::generator_definition(oGenerator), "gen", 3, 100);
    const std::vector<std::string> vecLines = lines_of(strHelp);
    ASSERT_GE(vecLines.size(), 5u);
    EXPECT_EQ(0u, vecLines[3].rfind("    gen --help | ", 0));
    // Continuation lines start under the program name plus two.
    EXPECT_EQ(0u, vecLines[4].rfind(std::string(10, ' ') + "[", 0)) << vecLines[4];
    EXPECT_NE(' ', vecLines[4][10]);
}

TEST(ClippUtilError, MarksAndTheirOrder)
{
    auto mapped = [](std::size_t nIndex, const char* strArgument, const char* strLabel)
    {
        tArgumentMapping oMapping;
        oMapping.nIndex = nIndex;
        oMapping.strArgument = strArgument;
        oMapping.bMapped = true;
        oMapping.strLabel = strLabel;
        return oMapping;
    };
    tParseResult oResult;
    oResult.vecMissing = {"--first", "--second"};
    tArgumentMapping oRepeat = mapped(0, "-a", "--alpha");
    oRepeat.nRepeat = 1;
    tArgumentMapping oBadRepeat = mapped(1, "-a", "--alpha");
    oBadRepeat.nRepeat = 1;
    oBadRepeat.bBadRepeat = true;
    tArgumentMapping oBoth = mapped(2, "x", "value");
    oBoth.nRepeat = 2;
    oBoth.bBlocked = true;
    oBoth.bConflict = true;
    tArgumentMapping oUnmapped;
    oUnmapped.nIndex = 3;
    oUnmapped.strArgument = "--what";
    oResult.vecMappings = {oRepeat, oBadRepeat, oBoth, oUnmapped};
    EXPECT_EQ("Missing argument:\n\t--first\n\n"
              "The arguments are mapped to parameters in the following way:\n"
              "#0 -a -> --alpha \t[repeat 1]\n"
              "#1 -a -> --alpha \t[bad repeat 1]\n"
              "#2 x -> value \t[repeat 2] [blocked] [conflict]\n"
              "#3 --what ->  [unmapped]\n",
              clipp_util::get_error_string(oResult));
    EXPECT_EQ("", clipp_util::get_error_string(tParseResult()));
}

TEST(ClippUtilError, LabelRule)
{
    struct tCase
    {
        tParameter oParameter;
        std::string strLabel;
    };
    const std::vector<tCase> vecCases = {
        {{{"--plugin", "-p"}, "pluginfile"}, "--plugin"},
        {{{}, "pluginfile"}, "pluginfile"},
        {{{}, ""}, "<?>"},
    };
    for (const tCase& oCase : vecCases)
    {
        EXPECT_EQ(oCase.strLabel, label_of(oCase.oParameter));
    }
}

} // namespace
