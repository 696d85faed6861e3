// Unpacks the attachments of DAT recordings (extension "attached_files")
// into a directory and collects the tags of their configurations (extension
// "attached_files_configuration"):
//
//   std::map<cString, cString> mapTags;
//   tResult r = attached_files::ant::extract_attached_files_from({"a.dat", "b.dat"}, "out", mapTags);
//   // mapTags["calibration"] == "/abs/out/cfg/a.xml;/abs/out/cfg/b.xml"
//
// Nothing is written outside the destination directory: entries with ".."
// elements, hard links to absolute or ".." targets, paths through symbolic
// links and entries other than files, directories and links are refused.
#ifndef VEXOATTACHEDFILES_ATTACHED_FILES_EXTRACTION_H
#define VEXOATTACHEDFILES_ATTACHED_FILES_EXTRACTION_H

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <list>
#include <map>

namespace vexo
{
namespace xsd
{
namespace attachments
{
class Tags;
} // namespace attachments
} // namespace xsd
} // namespace vexo

namespace attached_files
{

/// Refused entries name themselves in this text.
constexpr const tChar* g_strRefusedEntry =
    "Refusing archive entry '%s': it would leave the destination directory";
constexpr const tChar* g_strRefusedEntryType =
    "Refusing archive entry '%s': it is neither a file, a directory nor a link";
constexpr const tChar* g_strRefusedDestinationEntry =
    "Refusing archive entry '%s': it would replace the destination directory";

/**
 * Unpacks the archive read from @p oStream into @p strDestination. The
 * archive's bytes run from the position of Seek (0, SO_Begin) to that of
 * Seek (0, SO_End), as the range wrapper counts them. Entries unpacked
 * before a failure stay.
 */
tResult extract_archive(vexo::dava::ant::IStream& oStream, const vexo_util::cFilename& strDestination);

namespace ant
{

/// The tags of configuration texts: tag to its values, in the order added.
class cAttachedTags
{
public:
    /// A relative directory is taken against the working directory.
    explicit cAttachedTags(const vexo_util::cFilename& strDestination);

    /// The parse failure of the text, or success.
    tResult Add(const vexo_util::cString& strConfiguration);
    /// Each tag's values joined with ";"; other keys of @p mapTags stay.
    tVoid GetTags(std::map<vexo_util::cString, vexo_util::cString>& mapTags) const;

    tVoid AddRelativePath(const vexo::xsd::attachments::Tags& oTags, const vexo_util::cFilename& strName);
    tVoid AddValueToTags(const vexo::xsd::attachments::Tags& oTags, const vexo_util::cFilename& strValue);

    const vexo_util::cFilename& GetDestination() const { return m_strDestination; }

private:
    vexo_util::cFilename m_strDestination;
    std::map<vexo_util::cString, std::list<vexo_util::cFilename>> m_mapTags;
};

/**
 * Unpacks the attachments of every file of @p lstFiles, in order, into
 * @p strDestination; the first failure ends it (ERR_NOT_FOUND "There are
 * no files attached to '%s'" for a file without them). @p mapTags is filled
 * only on success.
 */
tResult extract_attached_files_from(const std::list<vexo_util::cFilename>& lstFiles,
                                    const vexo_util::cString& strDestination,
                                    std::map<vexo_util::cString, vexo_util::cString>& mapTags);
tResult extract_attached_files_from(const std::list<vexo_util::cFilename>& lstFiles,
                                    const vexo_util::cString& strDestination);

} // namespace ant
} // namespace attached_files

#endif // VEXOATTACHEDFILES_ATTACHED_FILES_EXTRACTION_H
