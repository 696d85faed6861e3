// vexo_plugin_help_pages: the pages that the help links of a plug-in
// description's components open, as one .dox file.
//     vexo_plugin_help_pages --description <file> --file <file> [--help]
#include "help_pages.h"

#include <vexotoolsdk/clipp_util.h>
#include <vexotoolsdk/command_line.h>

#include <cstdio>
#include <exception>
#include <fstream>

namespace
{

using namespace vexo::tool::command_line;

const char* const g_strProgram = "vexo_plugin_help_pages";

} // namespace

// Exit code 0 means that the usage was printed or the file was written; a bad command line, an
// exception or a failed write gives 1.
int main(int argc, char** argv)
{
    bool bHelp = false;
    std::string strDescription;
    std::string strFile;
    tDefinition oDefinition;
    oDefinition.strProgramName = g_strProgram;
    oDefinition.strDocumentation =
        "Writes the doxygen pages that the help links of a .plugindescription file's components "
        "open ($(VEXO_DIR)/doc/vexo_html/<page>.html#<anchor>), with a link to each component's "
        "page.";
    // The entries hold the addresses of the locals above as the places for the parsed values, so
    // those variables must live as long as oDefinition is used.
    oDefinition.vecParameters = {
        {{"--description", "-p"},
         "description",
         "The input .plugindescription file.",
         tPresence::Required,
         &strDescription},
        {{"--file", "-f"}, "file", "The output .dox file.", tPresence::Required, &strFile},
        {{"--help", "-h"}, "", "Print the usage info and quit.", tPresence::Optional, &bHelp}};
    try
    {
        const tParseResult oResult = parse(oDefinition, argc, argv);
        // Asked before IsOk(), so that --help alone prints the usage although the two required
        // parameters are missing.
        if (oResult.IsGiven(oDefinition, "--help"))
        {
            std::fputs(clipp_util::get_help(oDefinition, g_strProgram, 3, 100).c_str(), stdout);
            return 0;
        }
        if (!oResult.IsOk())
        {
            std::fprintf(stderr, "Error parsing command line arguments:\n\n%s",
                         clipp_util::get_error_string(oResult).c_str());
            return 1;
        }
        // The pages are built in full before the output is opened with trunc, so a description
        // that fails to parse leaves an existing output file as it was.
        const std::string strPages =
            converter::help_pages(*converter::parse_description(strDescription));
        std::ofstream oOutput(strFile, std::ios::binary | std::ios::trunc);
        oOutput << strPages;
        // Closing flushes what is still buffered, so the one test below catches a failed open,
        // write or flush.
        oOutput.close();
        if (!oOutput)
        {
            std::fprintf(stderr, "failed to write '%s'\n", strFile.c_str());
            return 1;
        }
        return 0;
    }
    catch (const std::exception& oError)
    {
        std::fprintf(stderr, "%s\n", oError.what());
    }
    return 1;
}
