/*
 * Turns a configuration text into the object tree of the XSD binding. The XML platform is set up
 * first, then the text is parsed from memory, and whatever is thrown on the way becomes a failed
 * result. A failure is paired with a null tree, so callers have to check the result before they
 * touch the pointer.
 */
#include "configuration.h"

#include <vexomodel/model_essentials/xml_platform.h>

#include <vexo_dava/exceptions.h>

#include <xsd/cxx/exceptions.hxx>

#include <sstream>
#include <string>

namespace attached_files
{
namespace ant
{

namespace
{

tResult Refused(const std::string& strText)
{
    const vexo_util::cString strMessage =
        vexo_util::cString::Format("Unable to parse attachments configuration: %s", strText);
    return tResult(ERR_INVALID_FILE, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
}

} // namespace

std::pair<tResult, std::unique_ptr<vexo::xsd::attachments::Attachments>>
parse_configuration(const vexo_util::cString& strConfiguration)
{
    using tParsed = std::unique_ptr<vexo::xsd::attachments::Attachments>;
    // Once per process, never terminated: a parse here must not pull Xerces
    // from under other threads.
    const tResult oInit = vexo::model::ant::InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        return {vexo::dava::kiwi::detail::annotate_result(oInit, __FILE__, __LINE__, __func__, ""), tParsed()};
    }
    try
    {
        // Built from pointer and length, so a NUL byte inside the text reaches the parser instead
        // of ending the text early.
        std::istringstream oText(std::string(strConfiguration.GetPtr(), strConfiguration.GetLength()));
        // dont_initialize keeps the binding from initializing and terminating Xerces around this
        // parse, which is why the platform setup above must have succeeded.
        tParsed pParsed = vexo::xsd::attachments::parseAttachments(
            oText, xml_schema::flags::dont_validate | xml_schema::flags::dont_initialize,
            xml_schema::properties());
        return {ERR_NOERROR, std::move(pParsed)};
    }
    catch (const xml_schema::exception& oError)
    {
        // The tree exceptions print their diagnostics; what() is only a title.
        std::ostringstream oText;
        oText << oError;
        return {Refused(oText.str()), tParsed()};
    }
    catch (const xsd::cxx::exception& oError)
    {
        // xml_schema::exception derives from this type, so its handler has to stay in front or its
        // diagnostics would be lost.
        return {Refused(oError.what()), tParsed()};
    }
    catch (...)
    {
        return {tResult(ERR_UNEXPECTED, "Unable to parse attachments configuration.", __LINE__, __FILE__,
                        __func__),
                tParsed()};
    }
}

} // namespace ant
} // namespace attached_files
