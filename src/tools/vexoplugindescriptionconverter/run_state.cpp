/*
 * Holds the options and the description of one run, and offers the text and parse functions that
 * depend on that state or on Xerces-C. Both parse functions set up the XML platform before they
 * call the binding.
 */
#include "run_state.h"

#include "dox_commands.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <mutex>

namespace converter
{

bool bValidate = false;
bool bCompact = false;
std::string plugindescription_filename;
std::unique_ptr<pd::Plugindescription> plugin_description;

void reset_run_state()
{
    bValidate = false;
    bCompact = false;
    plugindescription_filename.clear();
    plugin_description.reset();
}

std::string page_text(const std::string& text)
{
    // A compact page has no comment around it, so its text needs no change.
    return bCompact ? text : dox::comment_text(text);
}

std::string page_code(const std::string& text)
{
    return bCompact ? text : dox::comment_code(text);
}

namespace
{

/// Ends Xerces-C when the program ends, after every static made later.
struct tXmlPlatformRelease
{
    ~tXmlPlatformRelease() { xercesc::XMLPlatformUtils::Terminate(); }
};

std::once_flag s_oXmlPlatformOnce;

void initialize_xml_platform()
{
    // Both parse functions may come here repeatedly; should Initialize() throw, the flag stays
    // unset and the next call tries again.
    std::call_once(s_oXmlPlatformOnce,
                   []()
                   {
                       xercesc::XMLPlatformUtils::Initialize();
                       static const tXmlPlatformRelease s_oRelease;
                   });
}

// dont_initialize keeps the binding from setting up and ending Xerces-C itself at each parse, as
// initialize_xml_platform() has done the setup.
const ::xml_schema::flags g_nReadFlags =
    ::xml_schema::flags::dont_validate | ::xml_schema::flags::dont_initialize;

} // namespace

std::unique_ptr<pd::Plugindescription> parse_description(const std::string& strPath)
{
    initialize_xml_platform();
    return pd::parsePlugindescription(strPath, g_nReadFlags);
}

std::unique_ptr<pd::Plugindescription> parse_description(std::istream& oInput)
{
    initialize_xml_platform();
    return pd::parsePlugindescription(oInput, g_nReadFlags);
}

} // namespace converter
