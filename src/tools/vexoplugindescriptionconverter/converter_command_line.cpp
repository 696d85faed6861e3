/*
 * Drives one run from the arguments to the written pages. The option table made by make_definition
 * points at the variables below and at bCompact and bValidate from the run state, so the parse
 * fills them and convert reads them without passing values along. Each component page gets a
 * stream of its own, while the subpage list stays open for the whole loop and is fed through
 * oPageDelegate. Helpers report failure by throwing, and run turns that into text on standard
 * error and the exit code. Since all this state outlives a call, run has to reset it before
 * parsing.
 */
#include "converter_command_line.h"

#include "component_pages.h"
#include "delegate.h"
#include "dox_commands.h"
#include "run_state.h"

#include <vexo_util/core/string.h>
#include <vexo_util/sys/exceptionhandler.h>
#include <vexobase/terminal_color.h>
#include <vexobase/vexo_base_version.h>
#include <vexotoolsdk/clipp_util.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace converter
{

using namespace vexo::tool::command_line;

const char* const app_name = "vexo_plugin_description_converter";

namespace
{

bool bShowHelp = false;
// The four option texts are parse targets; an empty text means the option was not given, which is
// what convert and convert_component_page test.
std::string plugindescription_option;
std::string doxygen_filename;
std::string doxygen_subpages_filename;
std::string directory_out;
std::ofstream doxygen_stream;
std::ofstream doxygen_subpages_stream;
// Holds a callback only when a subpage file was asked for; otherwise calling it for a page does
// nothing.
cDelegate<void, const std::string&, const std::string&> oPageDelegate;

// Brings back the state of a fresh process, so run can be called more than once. A run that ended
// in an exception may have left a stream open or the page callback registered, and a second
// registration would list each page twice.
void reset()
{
    reset_run_state();
    bShowHelp = false;
    plugindescription_option.clear();
    doxygen_filename.clear();
    doxygen_subpages_filename.clear();
    directory_out.clear();
    if (doxygen_stream.is_open())
    {
        doxygen_stream.close();
    }
    // Closing does not remove error bits, so those of a failed run are dropped here; otherwise
    // they would outlast it.
    doxygen_stream.clear();
    if (doxygen_subpages_stream.is_open())
    {
        doxygen_subpages_stream.close();
    }
    doxygen_subpages_stream.clear();
    oPageDelegate.clear();
}

/// Closes @p oStream; a write that failed since it was opened is reported.
void close_checked(std::ofstream& oStream, const std::string& strPath)
{
    // Closing flushes what is still buffered, so a full disk may show up only here. The error bits
    // stay set once a write has failed, which lets one test cover all the writes before it.
    oStream.close();
    if (oStream.fail())
    {
        throw std::runtime_error("failed to write file '" + strPath + "'");
    }
}

/// The page of @p component into its file: the collective file, appended,
/// or a file of its own in the output folder.
template <typename ComponentType>
void convert_component_page(const ComponentType& component)
{
    std::string strPath;
    std::ofstream oStream;
    if (!doxygen_filename.empty())
    {
        strPath = doxygen_filename;
        // Appending is right because convert has emptied the file before the first component;
        // truncating here would leave only the last page.
        oStream.open(strPath, std::ios::out | std::ios::app);
    }
    else
    {
        // dox_name leaves only letters, digits and '_', so a label with a slash cannot point into
        // another folder. Plug-in "Demo" with label "Cam 1" gives "demo_cam_1.dox".
        strPath = directory_out + "/" + dox::dox_name(page_name(component.getLabel())) + ".dox";
        oStream.open(strPath, std::ios::out | std::ios::trunc);
    }
    if (!oStream.good())
    {
        throw std::runtime_error("failed to open file '" + strPath + "' for writing");
    }
    // The page name and title are passed on while the page is being written, so the subpage list
    // follows the order of the pages.
    write_page(oStream, component,
               [](const std::string& strName, const std::string& strTitle)
               { oPageDelegate(strName, strTitle); });
    close_checked(oStream, strPath);
}

// Opens the outputs first, then reads the description, then writes the pages. A path that cannot
// be written therefore fails before any parsing, and a description that cannot be read leaves the
// output files just opened empty.
void convert()
{
    if (!doxygen_filename.empty())
    {
        // Empties the collective file once per run, so pages of an earlier run do not stay in
        // front of the new ones.
        doxygen_stream.open(doxygen_filename, std::ios::out | std::ios::trunc);
        if (!doxygen_stream.good())
        {
            throw std::runtime_error("failed to open doxygen file '" + doxygen_filename + "'");
        }
        // Closed again because convert_component_page opens the same path anew for each component.
        close_checked(doxygen_stream, doxygen_filename);
    }
    if (!doxygen_subpages_filename.empty())
    {
        doxygen_subpages_stream.open(doxygen_subpages_filename, std::ios::out | std::ios::trunc);
        if (!doxygen_subpages_stream.good())
        {
            throw std::runtime_error("failed to open doxygen subpage file '" +
                                     doxygen_subpages_filename + "'");
        }
        // The callback writes to the file-scope stream, which therefore has to stay open until the
        // loop over the components is done. It does not check its writes; close_checked reports
        // their failure at the end.
        oPageDelegate += [](const std::string& strName, const std::string& strTitle)
        { doxygen_subpages_stream << dox::subpage(strName, strTitle) << '\n'; };
    }
    plugindescription_filename = plugindescription_option;
    // Has to be set before the first page is written: stream_type_anchor takes the plug-in name
    // from it and throws without one.
    plugin_description = parse_description(plugindescription_filename);

    for_each_component(*plugin_description,
                       [](const auto& oComponent) { convert_component_page(oComponent); });

    // The stream is open here only if a subpage file was given.
    if (doxygen_subpages_stream.is_open())
    {
        close_checked(doxygen_subpages_stream, doxygen_subpages_filename);
    }
}

} // namespace

std::string identity_text()
{
    const vexo_util::tVersion sVersion = vexo::base::get_vexo_version_information();
    // The formatted text belongs to a temporary, so it is copied into the returned string before
    // the statement ends.
    return std::string(vexo_util::cString::Format("%s %u.%u.%u %s", app_name, sVersion.m_ui32MajorVersion,
                                                  sVersion.m_ui32MinorVersion, sVersion.m_ui32PatchVersion,
                                                  "DEBUG")
                           .GetPtr());
}

void register_crash_handler()
{
    // Static, so that the pointer handed to the handler stays valid after this function has
    // returned.
    static const std::string s_strIdentity = identity_text();
    vexo_util::cExceptionHandler::RegisterExceptionHandler(s_strIdentity.c_str(), "", false);
}

// The targets are addresses of variables that live as long as the process, so the definition can
// be returned by value. Parsing with it overwrites those variables.
tDefinition make_definition()
{
    const tPresence Optional = tPresence::Optional;
    tDefinition oDefinition;
    oDefinition.strProgramName = app_name;
    oDefinition.strDocumentation =
        "Transforms .plugindescription files into doxygen pages (.dox files). Either one "
        "collective .dox file "
        "will be generated or alternatively one .dox file per component.";
    // Each row holds the spellings, the name of the value, the help text, the presence and the
    // target. Switches have an empty value name and a bool as target.
    oDefinition.vecParameters = {
        {{"--description", "-p"},
         "description",
         "Absolute filename for the input .plugindescription file.",
         tPresence::Required,
         &plugindescription_option},
        {{"--dir", "-d"},
         "directory",
         "Absolute directory for the individual output .dox files.",
         Optional,
         &directory_out},
        {{"--file", "-f"},
         "file",
         "Absolute filename for the collective output .dox file.",
         Optional,
         &doxygen_filename},
        {{"--subpages", "-s"},
         "subpages",
         "Absolute filename for the collective output .dox file listing all generated pages using "
         "the "
         "'\\subpage' command.",
         Optional,
         &doxygen_subpages_filename},
        {{"--compact", "-c"},
         "",
         "Generate exclusively the doxygen body with neither '\\page' or leading '/**' or trailing "
         "'*/' intended "
         "for the use in conjunction with '\\includedoc' command.",
         Optional,
         &bCompact},
        {{"--validate", "-v"},
         "",
         "Enables an integrity check of all 'description' objects (e.g. component, pin, property, "
         "runner, etc. "
         "descriptions fields.",
         Optional,
         &bValidate},
        {{"--help", "-h"}, "", "Print the usage info and quit.", Optional, &bShowHelp}};
    // A compact page does not report its name and title, so a subpage list beside it would stay
    // empty.
    oDefinition.vecExclusions = {{"--subpages", "--compact"}};
    // convert_component_page relies on this rule: with no collective file it takes the folder as
    // given and builds the path from it.
    oDefinition.vecExactlyOneOf = {{"--dir", "--file"}};
    return oDefinition;
}

int run(int argc, const char* const* argv)
{
    try
    {
        // Comes before the parse, since an option left out this time would otherwise keep its
        // value from the last run.
        reset();
        const tDefinition oDefinition = make_definition();
        const tParseResult oResult = parse(oDefinition, argc, argv);
        // Asked before the parse result is judged, because "--help" alone lacks the required
        // "--description" and would otherwise end as an error with exit code 1.
        if (oResult.IsGiven(oDefinition, "--help"))
        {
            vexo::base::terminal::hollow::print(
                "%s", clipp_util::get_help(oDefinition, app_name, 3, 100).c_str());
            return 0;
        }
        if (!oResult.IsOk())
        {
            vexo::base::terminal::hollow::print_error(
                "Error parsing command line arguments:\n\n%s",
                clipp_util::get_error_string(oResult).c_str());
            return 1;
        }
        convert();
        return 0;
    }
    catch (const ::xml_schema::exception& oError)
    {
        // The binding's own text names the kind of failure; its printed
        // form says where (file, line, element).
        std::ostringstream oDetails;
        // This handler has to stay ahead of the one for std::exception, from which the binding's
        // exceptions derive; behind it, the location would be lost.
        oDetails << oError;
        std::fprintf(stderr, "%s\n%s\n", oError.what(), oDetails.str().c_str());
    }
    catch (const std::exception& oError)
    {
        std::fprintf(stderr, "%s\n", oError.what());
    }
    catch (...)
    {
        std::fputs("unknown failure\n", stderr);
    }
    // Reached from each of the handlers, so a failure of any kind gives 1 and no exception leaves
    // this function.
    return 1;
}

} // namespace converter
