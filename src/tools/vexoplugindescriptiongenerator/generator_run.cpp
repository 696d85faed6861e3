/*
 * Drives one complete run inside the lifetime of a launched VEXO system and turns its outcome into
 * an exit status. run_generator configures and launches the system, optionally hands it a system
 * file, and then calls describe, which loads the settings, collects plug-in directories, has the
 * plug-in described, merges an existing description, adds metadata and saves. The steps share the
 * global _runtime, which is used after the launch. Fatal errors are logged where they occur and
 * travel up as plain integers, with 0 for success; exit_status adapts the final number for the
 * shell.
 */
#include "generator_run.h"

#include "description_merge.h"
#include "platform_dependencies.h"
#include "plugin_registration.h"
#include "shutdown_helper.h"

#include <vexobase/vexo_base_version.h>
#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>
#include <vexosystemsdk/vexo_system.h>
#include <vexotoolsdk/settingsfile_helper.h>
#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/pathutil.h>
#include <vexomodel/model_essentials/xml_platform.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/dynamic_linkage.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/core/version.h>
#include <vexo_util/std/command_line.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/system.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace plugin_description_generator
{

const char* const g_strSettingsTemplate = "settings/vexo_configuration_editor.cesettings";

namespace
{

using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;

// The two default file names are what find_beside looks for when no path is given, and also what
// it tries in the working folder when a given path does not exist.
constexpr const tChar* s_strCorePlugin = "vexo_core.vexoplugin";
constexpr const tChar* s_strDefaultSystem = "default.vexosystem";
constexpr const tChar* s_strOrganisation = "Orvanta";
// Includes the dot because it is compared with the end of the whole path, unlike the text given to
// SetExtension below, which has none.
constexpr const tChar* s_strPluginExtension = ".vexoplugin";

/// Logged with the caller's place.
tVoid log_line(const char* strSource, tUInt8 nLevel, const cString& strText)
{
    vexo_util::log::add_entry(nLevel, strText.GetPtr(), strSource);
}

tVoid log_result(const char* strSource, const tResult& oResult)
{
    log_line(strSource, vexo_util::log::Error, vexo_util::to_string(oResult));
}

/// The code of a failed result, as main returns it.
int failure_code(const tResult& oResult)
{
    // The number is passed on unchanged through describe to run_generator; exit_status is applied
    // once, at the very end.
    return oResult.GetErrorCode().value;
}

// Both the settings helper and user_settings_file take their folder name from here, so the
// fallback looks in the same versioned folder. Version 3.13.2 gives
// VEXO-Configuration-Editor_3.13.2.
cString product_name()
{
    const vexo_util::tVersion sVersion = vexo::base::get_vexo_version_information();
    return cString::Format("VEXO-Configuration-Editor_%u.%u.%u", sVersion.m_ui32MajorVersion,
                           sVersion.m_ui32MinorVersion, sVersion.m_ui32PatchVersion);
}

/// The per-user settings file the helper would give, when a home folder is
/// known; empty otherwise.
cFilename user_settings_file(const cFilename& strTemplate)
{
    // HOME wins whenever it is set, even to an empty string; the system call is asked only when
    // the variable is missing. Without a variable and without a folder from the system there is no
    // path to build.
    const tChar* const strHome = std::getenv("HOME");
    const cString strFolder =
        strHome != nullptr ? cString(strHome) : vexo_util::cSystem::GetUserHomeFolder();
    if (strHome == nullptr && strFolder.IsEmpty())
    {
        return cFilename();
    }
    // An empty but set HOME leads to the relative path .config. Otherwise, with HOME=/home/user
    // and version 3.13.2, the result is /home/user/.config, then the organisation, then
    // VEXO-Configuration-Editor_3.13.2, then the template's file name.
    cFilename strFile =
        strFolder.IsEmpty() ? cFilename(".config") : cFilename(strFolder).AppendPath(".config");
    strFile.AppendPath(s_strOrganisation);
    strFile.AppendPath(product_name());
    strFile.AppendPath(strTemplate.GetName());
    return strFile;
}

/// Whether two paths name one file, links followed.
tBool same_file(const cFilename& strFirst, const cFilename& strSecond)
{
    std::error_code oError;
    // The overload with an error code reports a missing file through oError instead of throwing.
    // An output file that does not exist yet therefore counts as different from the plug-in.
    const tBool bSame = std::filesystem::equivalent(strFirst.GetPtr(), strSecond.GetPtr(), oError);
    return !oError && bSame;
}

/// Loads the settings file into @p pSettings; the exit status on failure.
std::optional<int> load_settings(const tOptions& oOptions, const cFilename& strVexoDirectory,
                                 vexo::model::cesettings::cCesettingsModelRepository& oSettings)
{
    cString strFile;
    if (oOptions.oSettingsFile.IsEmpty())
    {
        const cFilename strTemplate = cFilename::JoinPath(strVexoDirectory, g_strSettingsTemplate);
        // The helper reports failure by throwing a tResult, which has to be caught here because
        // the callers work with returned exit codes and have no handler of their own.
        try
        {
            const vexo::tool::cSettingsfileHelper oHelper(
                strTemplate, product_name(), s_strOrganisation,
                vexo::tool::cSettingsfileHelper::UseExisting);
            strFile = oHelper.GetOrCreateFile(true);
        }
        catch (const tResult& oThrown)
        {
            // No template or no home folder: the user's own file still counts.
            const cFilename strUserFile = user_settings_file(strTemplate);
            // The fallback is used only if the user's file is already there; nothing is created on
            // this path. If it is missing, the log and the exit code come from the helper's error,
            // since that is the original cause.
            if (strUserFile.IsEmpty() || !cFileSystem::Exists(strUserFile))
            {
                log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                         cString::Format("Could not load %s", strTemplate.GetPtr()));
                log_result(VEXO_UTIL_LOG_SOURCE, oThrown);
                return failure_code(oThrown);
            }
            strFile = strUserFile;
        }
    }
    else
    {
        strFile = oOptions.oSettingsFile;
        // A file named on the command line has no fallback: if it is missing, the run ends instead
        // of using other settings unnoticed.
        if (!cFileSystem::Exists(cFilename(strFile)))
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     cString::Format("Could not load %s, file does not exiist", strFile.GetPtr()));
            // exit_status leaves -1 as it is, because -1 % 256 is not 0, and a POSIX shell shows
            // it as 255.
            return -1;
        }
    }
    // The repository must be loaded before add_plugin_directories runs, which reads both the model
    // and the URL of this file from it.
    const tResult oLoaded = oSettings.Load(strFile.GetPtr(), false);
    if (oLoaded.IsFailed())
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                 cString::Format("Could not load %s", strFile.GetPtr()));
        log_result(VEXO_UTIL_LOG_SOURCE, oLoaded);
        return failure_code(oLoaded);
    }
    log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Info,
             cString::Format("Using settings from: %s", oSettings.GetUrl().c_str()));
    return std::nullopt;
}

/// The plug-in directories of the settings file, then those of the command line.
tVoid add_plugin_directories(const tOptions& oOptions,
                             vexo::model::cesettings::cCesettingsModelRepository& oSettings,
                             tKnownDescriptions& oKnown)
{
    // The cast gives null when the repository has no model or one of another type. The directories
    // of the settings file are then skipped, and those of the command line are still added.
    const auto pSettings =
        std::dynamic_pointer_cast<vexo::model::cesettings::ISettingsModel>(oSettings.GetModel());
    if (pSettings && pSettings->GetPluginSettings())
    {
        // Relative entries are taken from the settings file's folder.
        const cFilename strBase = cFilename(oSettings.GetUrl().c_str()).GetPath();
        pSettings->GetPluginSettings()->GetPluginDirectories()->ForEach(
            [&oKnown,
             &strBase](std::shared_ptr<vexo::model::cesettings::IPluginDirectoryModel>& pDirectory)
            {
                // A null entry is passed over with a success result, as is a directory that could
                // not be added, so that one bad entry is not reported to ForEach as an error.
                if (!pDirectory)
                {
                    return tResult(ERR_NOERROR);
                }
                const cFilename strDirectory = vexo::model::ant::cPathUtil::ConvertToAbsolutePath(
                    pDirectory->GetUrl().c_str(), strBase);
                if (oKnown.AddDirectory(strDirectory.GetPtr()).IsFailed())
                {
                    log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Info,
                             "Error adding plugin directory");
                }
                return tResult(ERR_NOERROR);
            });
    }
    for (const std::string& strDirectory : oOptions.vecPluginDirectories)
    {
        // These paths go in exactly as typed: they are not resolved against the settings file's
        // folder as the entries above are. A failure is logged as an error but does not end the
        // run.
        if (oKnown.AddDirectory(strDirectory).IsFailed())
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     cString::Format("Error adding plugin directory: %s", strDirectory.c_str()));
        }
    }
}

/// The metadata of the command line stored in @p oRoot; the exit status on failure.
std::optional<int> store_metadata(const tOptions& oOptions,
                                  vexo::model::IPlugindescriptionModel& oRoot)
{
    // Without --plugin-version the version already in the model stays as it is.
    if (!oOptions.strPluginVersion.empty())
    {
        vexo_util::cVersion oVersion;
        // The text is parsed completely before the model is touched, so a malformed version leaves
        // oRoot unchanged. With 1.2.3 the setters below receive 1, 2 and 3.
        const tResult oParsed = oVersion.FromString(oOptions.strPluginVersion.c_str());
        if (oParsed.IsFailed())
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     "Error while parsing plugin version");
            log_result(VEXO_UTIL_LOG_SOURCE, oParsed);
            return failure_code(oParsed);
        }
        const auto pVersion = oRoot.GetCacheInfo()->GetPluginVersion();
        pVersion->SetMajor(oVersion.GetMajor());
        pVersion->SetMinor(oVersion.GetMinor());
        pVersion->SetPatch(oVersion.GetPatch());
    }
    // From here on the values are set without a condition: an option that was not given stores its
    // empty string.
    oRoot.SetPlatform(platform_base_name().GetPtr());
    oRoot.SetLicense(oOptions.strLicenseName);
    oRoot.SetSupportMail(oOptions.strSupportMail);
    oRoot.SetHomepageUrl(oOptions.strHomepageUrl);
    oRoot.SetIssueUrl(oOptions.strIssueUrl);
    // The suffix separates the three lists: empty for libraries needed in both builds, _release
    // and _debug for those needed in one of them. It has to match the option the list came from.
    add_platform_dependencies(oRoot, "", oOptions.vecPlatformDeps);
    add_platform_dependencies(oRoot, "_release", oOptions.vecPlatformDepsRelease);
    add_platform_dependencies(oRoot, "_debug", oOptions.vecPlatformDepsDebug);
    return std::nullopt;
}

/// Everything between the launch and the shutdown; the repositories go
/// when it returns.
int describe(const tOptions& oOptions, const cFilename& strVexoDirectory)
{
    auto pSettings = std::make_shared<vexo::model::cesettings::cCesettingsModelRepository>();
    pSettings->Clear();
    if (const std::optional<int> oExit = load_settings(oOptions, strVexoDirectory, *pSettings))
    {
        return *oExit;
    }

    auto pKnown = std::make_shared<tKnownDescriptions>();
    add_plugin_directories(oOptions, *pSettings, *pKnown);

    // These libraries have to be in the process before the plug-in is loaded, so the loop stands
    // ahead of create_plugin_description. One that cannot be loaded is logged and the run
    // continues, so a real dependency may show up as a later failure.
    for (const std::string& strLibrary : oOptions.vecDynamicLinks)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Dump,
                 cString::Format("Load library url %s", strLibrary.c_str()));
        if (vexo_util::cDynamicLinkage::Load(strLibrary.c_str(), 0) == nullptr)
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     cString::Format("Unable to load library %s", strLibrary.c_str()));
        }
    }

    // The description needs the runtime raised to level 1; a failure here ends the run before the
    // plug-in is looked at.
    const tResult oSystemLevel = _runtime->SetRunLevel(1, true);
    if (oSystemLevel.IsFailed())
    {
        log_result(VEXO_UTIL_LOG_SOURCE, oSystemLevel);
        return failure_code(oSystemLevel);
    }

    // The parse has already removed one pair of quotes, so for a normally quoted path this second
    // pass changes nothing; it takes off another pair if the path was quoted twice.
    cFilename strPlugin = drop_quotes(oOptions.oPluginFile.GetPtr());
    strPlugin.MakeNativeSlashes();
    if (!cFileSystem::Exists(strPlugin))
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                 cString::Format("No such plugin: %s", strPlugin.GetPtr()));
        return 1;
    }

    // Never write the description over the plug-in.
    const tBool bPluginExtension = strPlugin.EndsWith(cString(s_strPluginExtension));
    // Starts as the plug-in path and is replaced in two cases: --output is taken as given, and
    // otherwise foo.vexoplugin becomes foo.plugindescription. A plug-in with another ending and no
    // --output keeps its own path here and is refused by the check below.
    cFilename strOutput = strPlugin;
    if (!oOptions.oOutputFile.IsEmpty())
    {
        strOutput = oOptions.oOutputFile;
    }
    else if (bPluginExtension)
    {
        strOutput.SetExtension("plugindescription");
    }
    // The second condition also covers an explicit --output that reaches the plug-in by another
    // spelling or through a link, which a comparison of the path texts would miss.
    if ((oOptions.oOutputFile.IsEmpty() && !bPluginExtension) || same_file(strOutput, strPlugin))
    {
        log_line(
            VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
            cString::Format("No output file for plug-in %s: give --output", strPlugin.GetPtr()));
        return failure_code(ERR_INVALID_ARG);
    }

    // Stays null without --merge, and that is what the merge step further down tests. The file is
    // loaded before the plug-in is described, so a missing or unreadable one ends the run early.
    std::shared_ptr<vexo::model::cPlugindescriptionModelRepository> pMerge;
    if (!oOptions.oMergeFile.IsEmpty())
    {
        if (!cFileSystem::Exists(oOptions.oMergeFile))
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     cString::Format("Merge plugindescription not found: %s",
                                     oOptions.oMergeFile.GetPtr()));
            return 1;
        }
        pMerge = std::make_shared<vexo::model::cPlugindescriptionModelRepository>();
        const tResult oLoaded = pMerge->Load(oOptions.oMergeFile.GetPtr(), false);
        if (oLoaded.IsFailed())
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     "Error while loading the merge plugindescription");
            log_result(VEXO_UTIL_LOG_SOURCE, oLoaded);
            return failure_code(oLoaded);
        }
        const auto pMergeRoot =
            std::dynamic_pointer_cast<vexo::model::IPlugindescriptionModel>(pMerge->GetModel());
        // A root of another type is passed over here and rejected later, where the roots of both
        // descriptions are compared.
        if (pMergeRoot)
        {
            const tResult oDependencies = load_dependencies(pMergeRoot);
            if (oDependencies.IsFailed())
            {
                log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                         "Error while loading dependencies of the merge plugindescription");
                log_result(VEXO_UTIL_LOG_SOURCE, oDependencies);
                return failure_code(oDependencies);
            }
        }
    }

    // Filled by create_plugin_description and read only after its result has been checked.
    std::shared_ptr<vexo::model::cPlugindescriptionModelRepository> pOutput;
    const tResult oDescribed =
        create_plugin_description(strPlugin, pKnown, pOutput, oOptions.bIgnoreStateErrors);
    if (oDescribed.IsFailed())
    {
        log_result(VEXO_UTIL_LOG_SOURCE, oDescribed);
        return failure_code(oDescribed);
    }

    if (pMerge)
    {
        // The merger pairs the roots by name; the generated root has none, so
        // it takes the name of a named merge root (the property copy would
        // bring it in anyway). Roots that still differ would merge nothing.
        const auto pMergeRoot =
            std::dynamic_pointer_cast<vexo::model::IPlugindescriptionModel>(pMerge->GetModel());
        const auto pGeneratedRoot =
            std::dynamic_pointer_cast<vexo::model::IPlugindescriptionModel>(pOutput->GetModel());
        if (pMergeRoot && pGeneratedRoot && pGeneratedRoot->GetName().empty())
        {
            pGeneratedRoot->SetName(pMergeRoot->GetName());
        }
        if (!pMergeRoot || !pGeneratedRoot ||
            pMergeRoot->GetObjectName() != pGeneratedRoot->GetObjectName())
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     cString::Format("Merge plugindescription does not describe this plug-in: %s",
                                     oOptions.oMergeFile.GetPtr()));
            return failure_code(ERR_INVALID_ARG);
        }
        // The direction matters: the merge file is the first argument and the generated
        // description the second, and it is the second, pOutput, that receives the metadata and is
        // saved.
        const tResult oMerged =
            make_description_merger()->Merge(pMerge->GetModel(), pOutput->GetModel());
        if (oMerged.IsFailed())
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Error,
                     "Error while merge plugindescription");
            log_result(VEXO_UTIL_LOG_SOURCE, oMerged);
            return failure_code(oMerged);
        }
    }

    // Cast again because the check in the merge step runs only with --merge; without it, this is
    // the first test that a usable root exists before it is dereferenced.
    const auto pRoot =
        std::dynamic_pointer_cast<vexo::model::IPlugindescriptionModel>(pOutput->GetModel());
    if (!pRoot)
    {
        const tResult oNoRoot(ERR_UNEXPECTED, "no plug-in description model", __LINE__, __FILE__,
                              __func__);
        log_result(VEXO_UTIL_LOG_SOURCE, oNoRoot);
        return failure_code(oNoRoot);
    }
    // Done after the merge so that the values of the command line replace those brought in from
    // the merge file.
    if (const std::optional<int> oExit = store_metadata(oOptions, *pRoot))
    {
        return *oExit;
    }

    log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Info,
             cString::Format("Result description: %s", strOutput.GetPtr()));
    // Nothing is written to strOutput before this call, so each earlier failure leaves an existing
    // description file as it was.
    const tResult oSaved = pOutput->Save(strOutput.GetPtr());
    if (oSaved.IsFailed())
    {
        log_result(VEXO_UTIL_LOG_SOURCE, oSaved);
        return failure_code(oSaved);
    }
    return 0;
}

/// The first of @p strGiven, the program's folder and the working folder
/// that holds @p strName; empty when none does.
cFilename find_beside(const cFilename& strGiven, const cFilename& strName)
{
    // A given path takes the place of the program's folder instead of preceding it. If --system
    // names a missing file, the next and last candidate is default.vexosystem in the working
    // folder; the program's folder is not searched.
    cFilename strFile = strGiven.IsEmpty()
                            ? cFilename::JoinPath(cFileSystem::GetAppDirectory(), strName)
                            : strGiven;
    if (!cFileSystem::Exists(strFile))
    {
        strFile = cFilename::JoinPath(cFileSystem::GetCurDirectory(), strName);
    }
    return cFileSystem::Exists(strFile) ? strFile : cFilename();
}

} // namespace

tResult load_system_file(const cFilename& strSystemFile)
{
    // The function is also declared in the header, so it cannot rely on run_generator having
    // launched a system first.
    if (_runtime == nullptr)
    {
        return tResult(ERR_POINTER, "no runtime", __LINE__, __FILE__, __func__);
    }
    vexo::dava::ant::object_ptr<vexo::services::joker::ISessionManager> pManager;
    const tResult oFound = _runtime->GetObject(pManager);
    // Two cases end here: a failed lookup and a successful one that left the pointer null. The
    // second gets its own ERR_NOT_FOUND, because returning oFound would report success to the
    // caller. The current session is treated the same way below.
    if (oFound.IsFailed() || !pManager)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 "Can not launch : no session manager available");
        return oFound.IsFailed()
                   ? oFound
                   : tResult(ERR_NOT_FOUND, "no session manager", __LINE__, __FILE__, __func__);
    }
    // The session has to be created before GetCurrentSession is asked for it.
    const tResult oCreated = pManager->CreateSession();
    if (oCreated.IsFailed())
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 "Can not launch : session creation failed");
        return oCreated;
    }
    vexo::dava::ant::object_ptr<vexo::services::ant::ISession> pSession;
    const tResult oSession = pManager->GetCurrentSession(pSession);
    if (oSession.IsFailed() || !pSession)
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 "Can not launch : cannot get a hold of the current session");
        return oSession.IsFailed()
                   ? oSession
                   : tResult(ERR_NOT_FOUND, "no current session", __LINE__, __FILE__, __func__);
    }
    const tResult oSet = pSession->SetSystemFile(strSystemFile.GetPtr(), "");
    if (oSet.IsFailed())
    {
        log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                 "Can not launch: unable so set system file");
        return oSet;
    }
    return ERR_NOERROR;
}

int exit_status(tInt32 nCode)
{
    // A POSIX shell sees only the low eight bits, so 256, 512 or -256 would look like success and
    // become 255. 0 stays 0, and 257 is returned unchanged and read as 1.
    return nCode != 0 && nCode % 256 == 0 ? 255 : static_cast<int>(nCode);
}

int run_generator(const tOptions& oOptions)
{
    // Comes before describe, which loads the settings and description files through the model
    // repositories.
    vexo::model::ant::InitializeXmlPlatform();
    int nExit = 0;
    {
        // The inner block ends the system's life before the exit status is returned, while nExit
        // outside it keeps the outcome. The settings on oSystem are all made ahead of Launch.
        vexo::system::ant::cVEXOSystem oSystem;
        oSystem.EnableLogging(true);
        oSystem.SetLoggingParameter(20, 255, 0, 10, 0, 255, 0);
        oSystem.EnableAutoQuit(false, vexo::base::ant::RL_Running);
        oSystem.EnableRPCObjectRegistry(false);

        cFilename strSystemFile;
        // With --no-system neither file is searched for and strSystemFile stays empty, which later
        // skips load_system_file.
        if (!oOptions.bNoSystem)
        {
            const cFilename strCore = find_beside(oOptions.oCorePluginFile, s_strCorePlugin);
            strSystemFile = find_beside(oOptions.oSystemFile, s_strDefaultSystem);
            if (!strCore.IsEmpty())
            {
                oSystem.SetVEXOCorePlugin(strCore);
                oSystem.EnableSessionManagerCreation(true);
            }
            // A session needs both files. If just the core plug-in was found, it stays set, but
            // the session manager is switched off again; if just the system file was found, its
            // path is cleared so that load_system_file is not called without a session manager.
            if (strCore.IsEmpty() || strSystemFile.IsEmpty())
            {
                oSystem.EnableSessionManagerCreation(false);
                strSystemFile = cFilename();
            }
        }
        // The program lies two levels below the VEXO directory.
        const cFilename strVexoDirectory = cFileSystem::GetAppDirectory().GetPath().GetPath();
        oSystem.SetVEXODIR(strVexoDirectory);

        // Launched with an empty command line: this program's own switches are not passed on to
        // the system.
        const tResult oLaunched = oSystem.Launch(vexo_util::cCommandLine());
        auto pShutdown = std::make_shared<cShutdownHelper>();
        if (oLaunched.IsFailed())
        {
            log_line(VEXO_UTIL_LOG_SOURCE, vexo_util::log::Warning,
                     "Can not launch : runtime creation failed");
            log_result(VEXO_UTIL_LOG_SOURCE, oLaunched);
            nExit = failure_code(oLaunched);
        }
        else if (!strSystemFile.IsEmpty())
        {
            const tResult oSystemFile = load_system_file(strSystemFile);
            if (oSystemFile.IsFailed())
            {
                log_result(VEXO_UTIL_LOG_SOURCE, oSystemFile);
                nExit = failure_code(oSystemFile);
            }
        }
        // A system file that could not be set has already put its code into nExit, so the plug-in
        // is described only after both steps succeeded.
        if (oLaunched.IsOk() && nExit == 0)
        {
            nExit = describe(oOptions, strVexoDirectory);
        }
        // Released after describe has returned and its repositories are gone, and before the run
        // level is lowered, while the system still exists.
        pShutdown.reset();
        // The run level is taken down explicitly only after a successful run. The null test is
        // needed because _runtime is a global that this function does not own.
        if (nExit == 0 && _runtime != nullptr)
        {
            _runtime->SetRunLevel(0, true);
        }
    }
    return exit_status(nExit);
}

} // namespace plugin_description_generator
