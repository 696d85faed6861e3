// The walk and the parser kit over the generator-shaped and the
// converter-shaped table: per command line whether it passes, the exact
// error text, the stored values, and that the walk and the kit agree.
#include "tool_tables.h"

#include <vexotoolsdk/clipp_util.h>
#include <vexotoolsdk/command_line.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{

using namespace vexo::tool::command_line;
using tool_tables::tConverterValues;
using tool_tables::tGeneratorValues;

const std::string g_strMapped = "The arguments are mapped to parameters in the following way:\n";

/// The walk's values equal what the kit stored in the targets.
void expect_walk_values_stored(const tDefinition& oDefinition, const tParseResult& oResult)
{
    for (std::size_t nRow = 0; nRow < oDefinition.vecParameters.size(); ++nRow)
    {
        const tParameter& oParameter = oDefinition.vecParameters[nRow];
        const std::vector<std::string>& vecWalked = oResult.vecValues[nRow];
        if (bool* const* ppFlag = std::get_if<bool*>(&oParameter.oTarget))
        {
            EXPECT_EQ(oResult.vecCounts[nRow] > 0, **ppFlag) << label_of(oParameter);
        }
        else if (std::string* const* ppText = std::get_if<std::string*>(&oParameter.oTarget))
        {
            EXPECT_EQ(vecWalked.empty() ? std::string() : vecWalked.back(), **ppText) << label_of(oParameter);
        }
        else
        {
            EXPECT_EQ(vecWalked, *std::get<std::vector<std::string>*>(oParameter.oTarget)) << label_of(oParameter);
        }
    }
}

/// The walk alone and the kit alone: a clean walk means the kit accepts.
template <typename tValues, typename tMake>
void expect_agreement(tMake fnMake, const std::vector<std::string>& vecArguments)
{
    tValues oWalkValues;
    const tParseResult oWalk = detail::walk(fnMake(oWalkValues), vecArguments);
    tValues oKitValues;
    const std::string strKit = detail::parse_with_kit(fnMake(oKitValues), vecArguments);
    if (!oWalk.HasWalkFault())
    {
        EXPECT_EQ("", strKit);
    }
    if (!strKit.empty())
    {
        EXPECT_TRUE(oWalk.HasWalkFault());
    }
}

struct tRow
{
    const char* strName;
    std::vector<std::string> vecArguments;
    bool bOk;
    /// The error text when not ok.
    std::string strError;
};

std::string join_arguments(const std::vector<std::string>& vecArguments)
{
    std::string strText;
    for (const std::string& strArgument : vecArguments)
    {
        strText += "'" + strArgument + "' ";
    }
    return strText;
}

template <typename tValues, typename tMake, typename tCheck>
void run_rows(tMake fnMake, const std::vector<tRow>& vecRows, tCheck fnCheck)
{
    for (const tRow& oRow : vecRows)
    {
        SCOPED_TRACE(std::string(oRow.strName) + ": " + join_arguments(oRow.vecArguments));
        tValues oValues;
        const tDefinition oDefinition = fnMake(oValues);
        const tParseResult oResult = parse(oDefinition, oRow.vecArguments);
        EXPECT_EQ(oRow.bOk, oResult.IsOk());
        if (oRow.bOk)
        {
            expect_walk_values_stored(oDefinition, oResult);
            fnCheck(oRow, oValues);
        }
        else
        {
            EXPECT_EQ(oRow.strError, clipp_util::get_error_string(oResult));
        }
        expect_agreement<tValues>(fnMake, oRow.vecArguments);
    }
}

TEST(CommandLineGeneratorTable, RowsPassOrGiveTheirText)
{
    const std::vector<tRow> vecRows = {
        {"empty", {}, false, "Missing argument:\n\t--plugin\n\n"},
        {"help", {"--help"}, true, ""},
        {"short help", {"-h"}, true, ""},
        {"help with plug-in", {"-h", "--plugin", "x"}, false,
         g_strMapped + "#0 -h -> --help \t\n#1 --plugin -> --plugin \t [conflict]\n#2 x -> pluginfile \t [conflict]\n"},
        {"plug-in then help", {"-p", "x", "-h"}, false,
         g_strMapped + "#0 -p -> --plugin \t\n#1 x -> pluginfile \t\n#2 -h -> --help \t [conflict]\n"},
        {"value missing", {"-p"}, false, "Missing argument:\n\tpluginfile\n\n" + g_strMapped + "#0 -p -> --plugin \t\n"},
        {"empty value", {"-p", ""}, false,
         "Missing argument:\n\tpluginfile\n\n" + g_strMapped + "#0 -p -> --plugin \t\n#1  ->  [unmapped]\n"},
        {"value looks like a flag", {"-p", "-m"}, true, ""},
        {"merge twice", {"-p", "a.vexoplugin", "--merge", "m1", "--merge", "m2"}, false,
         g_strMapped +
             "#0 -p -> --plugin \t\n#1 a.vexoplugin -> pluginfile \t\n#2 --merge -> --merge \t\n"
             "#3 m1 -> mergefile \t\n#4 --merge -> --merge \t[bad repeat 1]\n#5 m2 -> mergefile \t[bad repeat 1]\n"},
        {"flag twice", {"-p", "a", "--no-system", "--no-system"}, false,
         g_strMapped +
             "#0 -p -> --plugin \t\n#1 a -> pluginfile \t\n#2 --no-system -> --no-system \t\n"
             "#3 --no-system -> --no-system \t[bad repeat 1]\n"},
        {"list twice", {"-p", "a", "--platform-dep", "a.so", "--platform-dep", "b.so"}, true, ""},
        {"misspelt flag", {"-p", "a", "--plugn"}, false,
         g_strMapped + "#0 -p -> --plugin \t\n#1 a -> pluginfile \t\n#2 --plugn ->  [unmapped]\n"},
        {"joined value", {"--plugin=a"}, false,
         "Missing argument:\n\t--plugin\n\n" + g_strMapped + "#0 --plugin=a ->  [unmapped]\n"},
        {"attached value", {"-pa"}, false, "Missing argument:\n\t--plugin\n\n" + g_strMapped + "#0 -pa ->  [unmapped]\n"},
        {"end of flags", {"-p", "a", "--", "b"}, false,
         g_strMapped + "#0 -p -> --plugin \t\n#1 a -> pluginfile \t\n#2 -- ->  [unmapped]\n#3 b ->  [unmapped]\n"},
        {"list takes one value", {"--platform-dep", "a.so", "b.so", "-p", "x"}, false,
         g_strMapped +
             "#0 --platform-dep -> --platform-dep \t\n#1 a.so -> sharedlibrary \t\n#2 b.so ->  [unmapped]\n"
             "#3 -p -> --plugin \t\n#4 x -> pluginfile \t\n"},
        {"stray value", {"x"}, false, "Missing argument:\n\t--plugin\n\n" + g_strMapped + "#0 x ->  [unmapped]\n"},
        {"everything",
         {"--plugin", "p.vexoplugin", "-m", "m.plugindescription", "-o", "o.plugindescription", "--vexo-core-plugin",
          "core.vexoplugin", "--no-system", "--ignore-state-errors", "--system", "s.vexosystem", "--settings",
          "e.cesettings", "--plugin-version", "1.2.3", "--license-name", "MPL", "--support-mail", "a@b",
          "--homepage-url", "h", "--issue-url", "i", "--plugin-directory", "d1", "--plugin-directory", "d2",
          "--dynamic-link", "l.so", "--platform-dep", "x.so", "--platform-dep-release", "r.so",
          "--platform-dep-debug", "g.so"},
         true, ""},
    };
    run_rows<tGeneratorValues>(
        tool_tables::generator_definition, vecRows,
        [](const tRow& oRow, const tGeneratorValues& oValues)
        {
            const std::string strName = oRow.strName;
            if (strName == "help" || strName == "short help")
            {
                EXPECT_TRUE(oValues.bHelp);
                EXPECT_EQ("", oValues.strPlugin);
            }
            else if (strName == "value looks like a flag")
            {
                EXPECT_EQ("-m", oValues.strPlugin);
                EXPECT_EQ("", oValues.strMerge);
            }
            else if (strName == "list twice")
            {
                EXPECT_EQ((std::vector<std::string>{"a.so", "b.so"}), oValues.vecPlatformDeps);
            }
            else if (strName == "everything")
            {
                EXPECT_FALSE(oValues.bHelp);
                EXPECT_EQ("p.vexoplugin", oValues.strPlugin);
                EXPECT_EQ("m.plugindescription", oValues.strMerge);
                EXPECT_EQ("o.plugindescription", oValues.strOutput);
                EXPECT_EQ("core.vexoplugin", oValues.strCorePlugin);
                EXPECT_TRUE(oValues.bNoSystem);
                EXPECT_TRUE(oValues.bIgnoreStateErrors);
                EXPECT_EQ("s.vexosystem", oValues.strSystem);
                EXPECT_EQ("e.cesettings", oValues.strSettings);
                EXPECT_EQ("1.2.3", oValues.strPluginVersion);
                EXPECT_EQ("MPL", oValues.strLicenseName);
                EXPECT_EQ("a@b", oValues.strSupportMail);
                EXPECT_EQ("h", oValues.strHomepageUrl);
                EXPECT_EQ("i", oValues.strIssueUrl);
                EXPECT_EQ((std::vector<std::string>{"d1", "d2"}), oValues.vecPluginDirectories);
                EXPECT_EQ((std::vector<std::string>{"l.so"}), oValues.vecDynamicLinks);
                EXPECT_EQ((std::vector<std::string>{"x.so"}), oValues.vecPlatformDeps);
                EXPECT_EQ((std::vector<std::string>{"r.so"}), oValues.vecPlatformDepsRelease);
                EXPECT_EQ((std::vector<std::string>{"g.so"}), oValues.vecPlatformDepsDebug);
            }
        });
}

TEST(CommandLineConverterTable, RowsPassOrGiveTheirText)
{
    const std::vector<tRow> vecRows = {
        {"empty", {}, false, "Missing argument:\n\t--description\n\n"},
        {"directory", {"-p", "d.plugindescription", "-d", "out"}, true, ""},
        {"file, compact, validate", {"-p", "d", "-f", "all.dox", "-v", "-c"}, true, ""},
        {"file and subpages", {"--file", "all.dox", "--subpages", "s.dox", "--description", "d"}, true, ""},
        {"neither directory nor file", {"-p", "d"}, false,
         "Missing argument:\n\t--dir\n\n" + g_strMapped + "#0 -p -> --description \t\n#1 d -> description \t\n"},
        {"directory and file", {"-p", "d", "-d", "o", "-f", "f"}, false,
         g_strMapped +
             "#0 -p -> --description \t\n#1 d -> description \t\n#2 -d -> --dir \t\n#3 o -> directory \t\n"
             "#4 -f -> --file \t [conflict]\n#5 f -> file \t [conflict]\n"},
        {"subpages and compact", {"-p", "d", "-f", "f", "-s", "s", "-c"}, false,
         g_strMapped +
             "#0 -p -> --description \t\n#1 d -> description \t\n#2 -f -> --file \t\n#3 f -> file \t\n"
             "#4 -s -> --subpages \t\n#5 s -> subpages \t\n#6 -c -> --compact \t [conflict]\n"},
        {"help alone", {"-h"}, false,
         "Missing argument:\n\t--description\n\n" + g_strMapped + "#0 -h -> --help \t\n"},
        {"joined flags", {"-p", "d", "-d", "o", "-vc"}, false,
         g_strMapped +
             "#0 -p -> --description \t\n#1 d -> description \t\n#2 -d -> --dir \t\n#3 o -> directory \t\n"
             "#4 -vc ->  [unmapped]\n"},
        {"description twice", {"-p", "a", "-p", "b", "-d", "o"}, false,
         g_strMapped +
             "#0 -p -> --description \t\n#1 a -> description \t\n#2 -p -> --description \t[bad repeat 1]\n"
             "#3 b -> description \t[bad repeat 1]\n#4 -d -> --dir \t\n#5 o -> directory \t\n"},
    };
    run_rows<tConverterValues>(tool_tables::converter_definition, vecRows,
                               [](const tRow& oRow, const tConverterValues& oValues)
                               {
                                   const std::string strName = oRow.strName;
                                   if (strName == "directory")
                                   {
                                       EXPECT_EQ("d.plugindescription", oValues.strDescription);
                                       EXPECT_EQ("out", oValues.strDirectory);
                                       EXPECT_FALSE(oValues.bCompact);
                                   }
                                   else if (strName == "file, compact, validate")
                                   {
                                       EXPECT_EQ("all.dox", oValues.strFile);
                                       EXPECT_TRUE(oValues.bCompact);
                                       EXPECT_TRUE(oValues.bValidate);
                                   }
                                   else if (strName == "file and subpages")
                                   {
                                       EXPECT_EQ("s.dox", oValues.strSubpages);
                                       EXPECT_EQ("d", oValues.strDescription);
                                   }
                               });
}

TEST(CommandLineConverterTable, HelpIsSeenBeforeTheFaults)
{
    // The converter prints its help even when the command line is faulty.
    tConverterValues oValues;
    const tDefinition oDefinition = tool_tables::converter_definition(oValues);
    const tParseResult oResult = parse(oDefinition, {"-h"});
    EXPECT_FALSE(oResult.IsOk());
    EXPECT_TRUE(oResult.IsGiven(oDefinition, "--help"));
    EXPECT_FALSE(oResult.IsGiven(oDefinition, "--description"));
}

TEST(CommandLineMainArguments, SkipTheProgramName)
{
    tGeneratorValues oValues;
    const char* const aArguments[] = {"/usr/bin/vexo_plugin_description_generator", "-p", "a.vexoplugin"};
    const tParseResult oResult = parse(tool_tables::generator_definition(oValues), 3, aArguments);
    EXPECT_TRUE(oResult.IsOk());
    EXPECT_EQ("a.vexoplugin", oValues.strPlugin);
    ASSERT_EQ(2u, oResult.vecMappings.size());
    EXPECT_EQ(0u, oResult.vecMappings[0].nIndex);
}

TEST(CommandLineDefinition, FaultyTablesAreRefused)
{
    bool bFlag = false;
    std::string strText;
    std::vector<std::string> vecList;
    struct tCase
    {
        const char* strName;
        tDefinition oDefinition;
    };
    const std::vector<tCase> vecCases = {
        {"flag twice",
         {"tool", "", {{{"--a"}, "", "", tPresence::Optional, &bFlag}, {{"--b", "--a"}, "", "", tPresence::Optional, &bFlag}}}},
        {"group names nothing", {"tool", "", {{{"--a"}, "", "", tPresence::Optional, &bFlag}}, {{"--a", "--c"}}, {}}},
        {"flag with text target", {"tool", "", {{{"--a"}, "", "", tPresence::Optional, &strText}}}},
        {"value with flag target", {"tool", "", {{{"--a"}, "x", "", tPresence::Optional, &bFlag}}}},
        {"list without repeat", {"tool", "", {{{"--a"}, "x", "", tPresence::Optional, &vecList}}}},
        {"repeat without list",
         {"tool", "", {{{"--a"}, "x", "", tPresence::Optional, &strText, tRepeat::Repeatable}}}},
        {"flag without dash", {"tool", "", {{{"a"}, "", "", tPresence::Optional, &bFlag}}}},
        {"null target", {"tool", "", {{{"--a"}, "x", "", tPresence::Optional, static_cast<std::string*>(nullptr)}}}},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_THROW(parse(oCase.oDefinition, std::vector<std::string>{}), std::logic_error);
    }
}

TEST(CommandLineOrder, LeadingOptionAfterAValueIsBlocked)
{
    bool bHelp = false;
    std::string strPath;
    std::string strFirst;
    std::string strSecond;
    const tDefinition oDefinition{"tool",
                                  "",
                                  {{{"--help"}, "", "", tPresence::Alternative, &bHelp},
                                   {{"--path", "-p"}, "path", "", tPresence::Optional, &strPath, tRepeat::Once,
                                    tOrder::Leading},
                                   {{}, "first", "", tPresence::Required, &strFirst},
                                   {{}, "second", "", tPresence::Required, &strSecond}}};
    const tParseResult oBlocked = parse(oDefinition, {"a", "-p", "x", "b"});
    EXPECT_FALSE(oBlocked.IsOk());
    EXPECT_EQ(g_strMapped + "#0 a -> first \t\n#1 -p -> --path \t [blocked]\n#2 x -> path \t [blocked]\n#3 b -> second \t\n",
              clipp_util::get_error_string(oBlocked));
    const tParseResult oInOrder = parse(oDefinition, {"-p", "x", "a", "b"});
    EXPECT_TRUE(oInOrder.IsOk());
    EXPECT_EQ("x", strPath);
    EXPECT_EQ("a", strFirst);
    EXPECT_EQ("b", strSecond);
}

} // namespace
