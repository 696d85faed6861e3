// The environment files and plug-in descriptions of the model start-up.
#include <vexoceinit/model_init.h>

#include "ce_init_log.h"

#include <vexomodelcommand.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_directory_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/environment_file_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/plugin_directory_model.h>

#include <vexo_util/core/filesystem.h>

#include <string>

namespace vexo
{
namespace model
{

// The directory is made absolute against the working directory, but only when the name has one.
// With the working directory /w, "plugins/a.vexoplugin" gives "/w/plugins/a.plugindescription",
// while the bare "c.vexoplugin" has an empty path and stays the relative "c.plugindescription".
vexo_util::cFilename plugin_to_plugindescription_path(const vexo_util::cFilename& strPluginFile)
{
    std::string strPrefix;
    const vexo_util::cFilename strDirectory = strPluginFile.GetPath();
    if (!strDirectory.IsEmpty())
    {
        strPrefix = std::string(strDirectory.CreateAbsolutePath(".").GetPtr()) + "/";
    }
    return (strPrefix + strPluginFile.GetNameWithoutExtension().GetPtr() + ".plugindescription").c_str();
}

namespace ant
{

namespace
{

std::string DirectoryOf(const std::string& strUrl)
{
    return vexo_util::cFilename(strUrl.c_str()).GetPath().GetPtr();
}

/// Every occurrence of @p strPart removed from @p strText.
std::string RemoveAll(std::string strText, const std::string& strPart)
{
    // The search goes on at the place of the erased part, so text before it is not looked at
    // again: "aabb" without "ab" leaves "ab". The part must not be empty, as an empty one is found
    // anywhere and erases nothing, and the loop would not end.
    for (std::size_t nPos = strText.find(strPart); nPos != std::string::npos; nPos = strText.find(strPart, nPos))
    {
        strText.erase(nPos, strPart.size());
    }
    return strText;
}

} // namespace

tResult cModelInit::LoadEnvironmentFile(const vexo_util::cFilename& strFile,
                                        const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    m_pEnvironmentRepository->SetValidationProtocol(pProtocol);
    // The old environment files are dropped before the new one is tried, so a failed AddFile
    // leaves the repository empty instead of keeping the file of the load before.
    m_pEnvironmentRepository->Clear();
    VEXOCEINIT_RETURN_IF_FAILED(m_pEnvironmentRepository->AddFile(strFile));
    return ERR_NOERROR;
}

// A file given by the caller wins; the one in the settings is used only when the argument is
// empty. The environment has to be loaded before the descriptions are searched, because
// UpdatePluginDescriptions reads directories from the loaded environment files. When loading
// fails, the function returns before the descriptions are touched.
tResult cModelInit::UpdateEnvironmentFiles(const vexo_util::cFilename& strFile,
                                           const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    vexo_util::cFilename strEnvironment = strFile;
    if (strEnvironment.IsEmpty() && m_pSettingsRepository)
    {
        const auto pSettings = std::dynamic_pointer_cast<cesettings::ISettingsModel>(m_pSettingsRepository->GetModel());
        if (pSettings)
        {
            // The path in the settings is relative to the session file, not to the settings file:
            // "env/x.vexoenvironment" with the session /w/s.vexosession becomes
            // /w/env/x.vexoenvironment.
            strEnvironment = cPathUtil::ConvertToAbsolutePath(pSettings->GetEnvironmentFile().c_str(),
                                                              DirectoryOf(m_pSessionRepository->GetUrl()).c_str());
        }
    }
    strEnvironment = cPathUtil::ConvertToAbsolutePath(strEnvironment, ".");
    VEXOCEINIT_RETURN_IF_FAILED(LoadEnvironmentFile(strEnvironment, pProtocol));
    VEXOCEINIT_RETURN_IF_FAILED(UpdatePluginDescriptions(pProtocol));
    return ERR_NOERROR;
}

tResult cModelInit::UpdatePluginDescriptions(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    // No recording, no waiting, and the calling thread's own transaction.
    const std::shared_ptr<command::IModelTransaction> pTransaction =
        m_pCommandManager->BeginTransaction(nullptr, true, true, true);
    // Without a transaction the update is skipped and still counts as success. The check comes
    // before Clear, so the descriptions held so far stay.
    if (!pTransaction)
    {
        return ERR_NOERROR;
    }
    // Events stay blocked while the repository is emptied and refilled, so that the one EmitUpdate
    // at the end stands for the whole change. Nothing between here and UnblockEvents may return
    // early, or the events would stay blocked.
    m_pPluginDescriptionRepository->BlockEvents();
    m_pPluginDescriptionRepository->Clear();

    const auto pSettings = m_pSettingsRepository
                               ? std::dynamic_pointer_cast<cesettings::ISettingsModel>(m_pSettingsRepository->GetModel())
                               : nullptr;
    if (pSettings && pSettings->GetPluginSettings() && pSettings->GetPluginSettings()->GetPluginDirectories())
    {
        // Plug-in directories in the settings are relative to the settings file, unlike the
        // environment file named there.
        const std::string strSettingsDir = DirectoryOf(m_pSettingsRepository->GetUrl());
        pSettings->GetPluginSettings()->GetPluginDirectories()->ForEach(
            [&](const std::shared_ptr<cesettings::IPluginDirectoryModel>& pDirectory)
            {
                return AddPluginDescription(
                    cPathUtil::ConvertToAbsolutePath(pDirectory->GetUrl().c_str(), strSettingsDir.c_str()), pProtocol);
            });
    }

    const auto pFileList = m_pEnvironmentRepository->GetEnvironmentfileList();
    if (pFileList && pFileList->GetEnvironmentfiles())
    {
        pFileList->GetEnvironmentfiles()->ForEach(
            [&](const std::shared_ptr<environment::IEnvironmentFileModel>& pFile)
            {
                const auto pDirectories = pFile->GetPluginDirectories();
                if (pDirectories)
                {
                    // Directories are resolved against the folder of the environment file that
                    // lists them: "plugins" in /w/env/x.vexoenvironment means /w/env/plugins.
                    const std::string strFileDir = DirectoryOf(pFile->GetUrl());
                    pDirectories->ForEach(
                        [&](const std::shared_ptr<environment::IPluginDirectoryModel>& pDirectory)
                        {
                            return AddPluginDescription(
                                cPathUtil::ConvertToAbsolutePath(pDirectory->GetUrl().c_str(), strFileDir.c_str()),
                                pProtocol);
                        });
                }
                // Every file is searched, whatever became of the one before.
                return tResult(ERR_NOERROR);
            });
    }

    m_pPluginDescriptionRepository->UnblockEvents();
    m_pPluginDescriptionRepository->EmitUpdate();
    return ERR_NOERROR;
}

// Problems with single files are reported, and the result is ERR_NOERROR all the same, so the
// ForEach loops that call this see no failure. A folder reached through two directory entries is
// searched twice, and its files are added and reported again.
tResult cModelInit::AddPluginDescription(vexo_util::cFilename strDirectory,
                                         const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    const std::string strExtension = strDirectory.GetExtension().GetPtr();
    if (!strExtension.empty())
    {
        strDirectory = RemoveAll(strDirectory.GetPtr(), "*." + strExtension).c_str();
    }
    vexo_util::cStringList lstFiles;
    vexo_util::cFileSystem::FindFiles(vexo_util::cFilename::JoinPath(strDirectory, "*.plugindescription"), lstFiles);
    for (const vexo_util::cString& strFound : lstFiles)
    {
        const vexo_util::cFilename strFile = vexo_util::cFilename(strFound).CreateAbsolutePath(".");
        const tResult oAdded = m_pPluginDescriptionRepository->AddFile(strFile);
        // ERR_NOT_SUPPORTED is passed over without a report; other failures are reported, and the
        // loop goes on with the next file.
        if (oAdded.IsFailed() && oAdded != ERR_NOT_SUPPORTED)
        {
            const std::string strName = format_string("ERROR_LOADING_PLUGIN_%s", strFile.GetPtr());
            const std::string strText = format_string("Plugin description not found for %s: %s", strFile.GetPtr(),
                                                      oAdded.GetDescription() != nullptr ? oAdded.GetDescription() : "");
            // With a protocol the problem becomes a warning element in it; without one the same
            // text goes to the log.
            if (pProtocol)
            {
                pProtocol->Reject(strName, IValidationElementModel::REJECT_Warning, "PLUGIN_DESCRIPTION_NOT_FOUND",
                                  strText);
            }
            else
            {
                vexo_util::log::add_entry(vexo_util::log::Warning, strText.c_str(), __FILE__);
            }
        }
        const vexo_util::cFilename strDescription = plugin_to_plugindescription_path(strFile);
        if (!vexo_util::cFileSystem::Exists(strDescription))
        {
            const std::string strName =
                format_string("PLUGINDESCRIPTION_MISSING_%s", strDescription.GetName().GetPtr());
            const std::string strText = format_string("Plugin without plugindescription found: %s missing: %s",
                                                      strFile.GetPtr(), strDescription.GetPtr());
            if (pProtocol)
            {
                pProtocol->RejectValue(strName, "name", IValidationElementModel::REJECT_Limit,
                                       "PLUGINDESCRIPTION_MISSING", strText);
            }
            else
            {
                vexo_util::log::add_entry(vexo_util::log::Warning, strText.c_str(), __FILE__);
            }
        }
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
