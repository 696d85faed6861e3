#include <vexotoolsdk/settingsfile_helper.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/result.h>
#include <vexo_util/sys/system.h>

#include <cstdlib>

namespace vexo
{
namespace tool
{

using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;

cSettingsfileHelper::cSettingsfileHelper(const cString& strDefaultFileUrl,
                                         const cString& strProductName,
                                         const cString& strOrganisationName,
                                         Mode eMode)
    : m_eMode(eMode)
{
    SetDefaultFileUrl(strDefaultFileUrl);
    SetProductName(strProductName);
    SetOrganisationName(strOrganisationName);
    SetMode(eMode);
}

cSettingsfileHelper::~cSettingsfileHelper() = default;

tVoid cSettingsfileHelper::SetDefaultFileUrl(const cString& strDefaultFileUrl)
{
    cFilename strPath(strDefaultFileUrl);
    strPath.MakeNativeSlashes();
    strPath.CleanPath();
    if (!cFileSystem::Exists(strPath))
    {
        const cString strMessage =
            cString::Format("The file '%s' does not exist, you must provide a valid file", strPath.GetPtr());
        throw tResult(ERR_FILE_NOT_FOUND, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
    }
    m_strDefaultFileUrl = strPath;
    m_strFileName = strPath.GetName();
}

cString cSettingsfileHelper::GetDefaultFileUrl() const
{
    return m_strDefaultFileUrl;
}

tVoid cSettingsfileHelper::SetOrganisationName(const cString& strOrganisationName)
{
    m_strOrganisationName = strOrganisationName;
}

cString cSettingsfileHelper::GetOrganisationName() const
{
    return m_strOrganisationName;
}

tVoid cSettingsfileHelper::SetProductName(const cString& strProductName)
{
    m_strProductName = strProductName;
}

cString cSettingsfileHelper::GetProductName() const
{
    return m_strProductName;
}

tVoid cSettingsfileHelper::SetMode(Mode eMode)
{
    m_eMode = eMode;
}

cSettingsfileHelper::Mode cSettingsfileHelper::GetMode() const
{
    return m_eMode;
}

cFilename cSettingsfileHelper::GetUserHome() const
{
    // "HOME" set to the empty text counts as set: the folder is relative then.
    const tChar* const strHome = std::getenv("HOME");
    const cString strFolder = strHome != nullptr ? cString(strHome) : vexo_util::cSystem::GetUserHomeFolder();
    if (strHome == nullptr && strFolder.IsEmpty())
    {
        throw tResult(ERR_NOT_FOUND, "Failed to retrieve user home folder", __LINE__, __FILE__, __func__);
    }
    cFilename strUserHome = strFolder.IsEmpty() ? cFilename(".config") : cFilename(strFolder).AppendPath(".config");
    strUserHome.AppendPath(m_strOrganisationName);
    strUserHome.AppendPath(m_strProductName);
    return strUserHome;
}

cFilename cSettingsfileHelper::GetUserFile() const
{
    return GetUserHome().AppendPath(m_strFileName);
}

cString cSettingsfileHelper::GetOrCreateFile(tBool bFallback) const
{
    const cFilename strTarget = GetUserFile();
    if (cFileSystem::Exists(strTarget))
    {
        return strTarget;
    }
    if (m_eMode == UseExisting)
    {
        if (bFallback)
        {
            return m_strDefaultFileUrl;
        }
        const cString strMessage = cString::Format(
            "The file '%s' does not exist, enable fallback or provide it first", strTarget.GetPtr());
        throw tResult(ERR_FILE_NOT_FOUND, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
    }
    const cFilename strFolder = strTarget.GetPath();
    if (cFileSystem::CreatePath(strFolder, true).IsOk() &&
        cFileSystem::FileCopy(m_strDefaultFileUrl, strTarget).IsOk())
    {
        return strTarget;
    }
    if (bFallback)
    {
        return m_strDefaultFileUrl;
    }
    const cString strMessage = cString::Format("The file '%s' could not be copied to '%s'",
                                               m_strDefaultFileUrl.GetPtr(), strFolder.GetPtr());
    throw tResult(ERR_FILE_NOT_FOUND, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
}

tVoid cSettingsfileHelper::DeleteFileIfExists() const
{
    const cFilename strTarget = GetUserFile();
    if (!cFileSystem::Exists(strTarget))
    {
        return;
    }
    const tResult oDeleted = cFileSystem::DelFile(strTarget);
    if (oDeleted.IsFailed())
    {
        const cString strMessage = cString::Format("The file '%s' could not be deleted", strTarget.GetPtr());
        throw vexo::dava::kiwi::detail::annotate_result(oDeleted, __FILE__, __LINE__, __func__,
                                                        strMessage.GetPtr());
    }
}

} // namespace tool
} // namespace vexo
