// What one run of the converter shares between its pages: the options that
// change every page and the parsed description. Set once before the first
// page is written; the page functions only read them.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_RUN_STATE_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_RUN_STATE_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <istream>
#include <memory>
#include <string>

namespace converter
{

namespace pd = vexo::xsd::plugindescription;

/// --validate: a missing description stops the run.
extern bool bValidate;
/// --compact: page bodies without frame.
extern bool bCompact;
/// The path given with --description; its name part shows on the pages.
extern std::string plugindescription_filename;
/// The parsed description.
extern std::unique_ptr<pd::Plugindescription> plugin_description;

/// Back to the values before any option was read.
void reset_run_state();

/// @p text as it goes onto a page: inside the page's comment unless compact.
std::string page_text(const std::string& text);
/// The same for a text inside a code block of the page.
std::string page_code(const std::string& text);

/**
 * Reads a description file without schema validation (Xerces-C is set up
 * once per process).
 * @throw std::exception the binding's error when the file cannot be read or
 *        does not match the format
 */
std::unique_ptr<pd::Plugindescription> parse_description(const std::string& strPath);
/// The same from a stream.
std::unique_ptr<pd::Plugindescription> parse_description(std::istream& oInput);

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_RUN_STATE_H
