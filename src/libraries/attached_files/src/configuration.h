// Parsing of attachment configuration texts, shared by the archive writer
// and the tags of the extraction.
#ifndef VEXOATTACHEDFILES_SRC_CONFIGURATION_H
#define VEXOATTACHEDFILES_SRC_CONFIGURATION_H

#include <vexoxsdattachments/vexoxsdattachments.hxx>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>

#include <memory>
#include <utility>

namespace attached_files
{
namespace ant
{

/**
 * Parses without schema validation; Xerces is set up once per process.
 * ERR_INVALID_FILE "Unable to parse attachments configuration: <the
 * runtime's text>" for a text the binding refuses, ERR_UNEXPECTED for any
 * other exception.
 */
std::pair<tResult, std::unique_ptr<vexo::xsd::attachments::Attachments>>
parse_configuration(const vexo_util::cString& strConfiguration);

} // namespace ant
} // namespace attached_files

#endif // VEXOATTACHEDFILES_SRC_CONFIGURATION_H
