/*
 * Gathers values per tag from attachment configuration texts and hands them out as one string per
 * tag. Add parses a text and appends to m_mapTags, so several texts can feed the same tags;
 * GetTags only reads that map and belongs after the last Add. Paths and embedded files contribute
 * their destination below m_strDestination, embedded values their content unchanged.
 */
#include <vexoattachedfiles/attached_files_extraction.h>

#include "configuration.h"

#include <vexo_dava/exceptions.h>

namespace attached_files
{
namespace ant
{

using vexo_util::cFilename;
using vexo_util::cString;

// A relative destination is made absolute once, here, so that the values joined to it later share
// one base.
cAttachedTags::cAttachedTags(const cFilename& strDestination)
    : m_strDestination(strDestination.IsAbsolute() ? strDestination : strDestination.CreateAbsolutePath(cFilename()))
{
}

tResult cAttachedTags::Add(const cString& strConfiguration)
{
    try
    {
        const auto oParsed = parse_configuration(strConfiguration);
        if (oParsed.first.IsFailed())
        {
            return vexo::dava::kiwi::detail::annotate_result(oParsed.first, __FILE__, __LINE__, __func__, "");
        }
        // Dereferenced only after the check above, because a failed parse comes with a null
        // pointer.
        const vexo::xsd::attachments::Attachments& oConfiguration = *oParsed.second;
        for (const vexo::xsd::attachments::Path& oPath : oConfiguration.getPath())
        {
            if (oPath.getTags())
            {
                AddRelativePath(*oPath.getTags(), cFilename(oPath.getDestination().c_str()));
            }
        }
        for (const vexo::xsd::attachments::Embedded_file& oFile : oConfiguration.getEmbedded_file())
        {
            if (oFile.getTags())
            {
                AddRelativePath(*oFile.getTags(), cFilename(oFile.getDestination().c_str()));
            }
        }
        for (const vexo::xsd::attachments::Embedded_value& oValue : oConfiguration.getEmbedded_value())
        {
            if (oValue.getTags())
            {
                AddValueToTags(*oValue.getTags(), cFilename(oValue.getContent().c_str()));
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Values keep the order in which Add appended them, and duplicates stay: "/out/a" and "/out/b"
// become "/out/a;/out/b". An entry that mapTags already has under the same tag is replaced, while
// its other entries stay.
tVoid cAttachedTags::GetTags(std::map<cString, cString>& mapTags) const
{
    for (const auto& oTag : m_mapTags)
    {
        cString strJoined;
        tBool bFirst = true;
        for (const cFilename& strValue : oTag.second)
        {
            if (!bFirst)
            {
                strJoined.Append(";");
            }
            strJoined.Append(strValue);
            bFirst = false;
        }
        mapTags[oTag.first] = strJoined;
    }
}

tVoid cAttachedTags::AddRelativePath(const vexo::xsd::attachments::Tags& oTags, const cFilename& strName)
{
    AddValueToTags(oTags, cFilename::JoinPath(m_strDestination, strName));
}

tVoid cAttachedTags::AddValueToTags(const vexo::xsd::attachments::Tags& oTags, const cFilename& strValue)
{
    for (const std::string& strTag : oTags.getTag())
    {
        m_mapTags[cString(strTag.c_str())].push_back(strValue);
    }
}

} // namespace ant
} // namespace attached_files
