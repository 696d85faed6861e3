/*
 * Turns the text of an attachment configuration into one compressed archive on an output stream.
 * The public function parses the text and passes the result to its namesake in the unnamed
 * namespace, which takes one cFileArchiver through Start, an optional SkipFile, the Adds and
 * Finish. The first failure ends the run and is returned; bytes already in the stream are not
 * taken back.
 */
#include <vexoattachedfiles/file_archiver.h>

#include "configuration.h"

#include <vexosystemsdk/macro_helpers.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string_list.h>

namespace attached_files
{
namespace ant
{

using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

// The empty check comes first because back() is undefined on an empty string.
tBool EndsWithSeparator(const std::string& strName)
{
    return !strName.empty() && (strName.back() == '/' || strName.back() == '\\');
}

/// Every match of the pattern @p strPattern: the directories, or the files
/// when no directory matches.
vexo_util::cStringList FindMatches(const cFilename& strPattern)
{
    vexo_util::cStringList lstMatches;
    // Nothing found is no error: the pattern adds nothing.
    vexo_util::cFileSystem::FindFolders(strPattern, lstMatches);
    // With a directory log_a beside a file log_1.txt, "log_*" yields only log_a.
    if (lstMatches.GetItemCount() == 0)
    {
        vexo_util::cFileSystem::FindFiles(strPattern, lstMatches);
    }
    return lstMatches;
}

tResult archive_files_to(const vexo::xsd::attachments::Attachments& oConfiguration,
                         vexo::dava::ant::IOutputStream& oStream, const cFilename& strBaseDirectory,
                         const cFilename& strOwnOutputFile)
{
    cFileArchiver oArchiver(oStream);
    VEXO_DAVA_RETURN_IF_FAILED(oArchiver.Start("paxr", "gzip"));
    if (!strOwnOutputFile.IsEmpty())
    {
        // Has to precede the Adds, as it affects only later ones; the output file must already
        // exist.
        VEXO_DAVA_RETURN_IF_FAILED(oArchiver.SkipFile(strOwnOutputFile));
    }
    for (const vexo::xsd::attachments::Path& oPath : oConfiguration.getPath())
    {
        // Macros are resolved in sources only.
        cFilename strSource = vexo::services::ant::vexo_resolve_macros(oPath.getSource().c_str());
        if (!strSource.IsAbsolute())
        {
            strSource = strSource.CreateAbsolutePath(strBaseDirectory);
        }
        const std::string& strDestination = oPath.getDestination();
        // Tested after macros and base directory are applied, so a '*' from either also makes a
        // pattern.
        if (strSource.Find('*') == cString::InvalidPos)
        {
            VEXO_DAVA_RETURN_IF_FAILED(oArchiver.Add(strSource, cFilename(strDestination.c_str())));
            continue;
        }
        // For log_1.txt, "logs/" gives "logs/log_1.txt", while "logs" is itself the entry's name.
        const tBool bIntoDirectory = EndsWithSeparator(strDestination);
        for (const cString& strMatch : FindMatches(strSource))
        {
            const cFilename strMatchName(strMatch);
            cFilename strName(strDestination.c_str());
            if (bIntoDirectory)
            {
                strName = cFilename::JoinPath(strName, cFilename(strMatchName.GetName()));
            }
            VEXO_DAVA_RETURN_IF_FAILED(oArchiver.Add(strMatchName, strName));
        }
    }
    for (const vexo::xsd::attachments::Embedded_file& oFile : oConfiguration.getEmbedded_file())
    {
        const std::string& strContent = oFile.getContent();
        VEXO_DAVA_RETURN_IF_FAILED(
            oArchiver.Add(strContent.data(), strContent.size(), cFilename(oFile.getDestination().c_str())));
    }
    // Reports what the stream refuses at the end; the destructor would end the archive without
    // reporting it.
    VEXO_DAVA_RETURN_IF_FAILED(oArchiver.Finish());
    return ERR_NOERROR;
}

} // namespace

tResult archive_files_to(vexo::dava::ant::IOutputStream& oStream, const cString& strConfiguration,
                         const cFilename& strBaseDirectory, const cFilename& strOwnOutputFile)
{
    try
    {
        const auto oParsed = parse_configuration(strConfiguration);
        VEXO_DAVA_RETURN_IF_FAILED(oParsed.first);
        // The parsed configuration may be dereferenced only after the check above, since a failed
        // parse yields none.
        VEXO_DAVA_RETURN_IF_FAILED(
            archive_files_to(*oParsed.second, oStream, strBaseDirectory, strOwnOutputFile));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

} // namespace ant
} // namespace attached_files
