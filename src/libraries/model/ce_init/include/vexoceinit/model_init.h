// cModelInit is the configuration model of the running session and of an
// editing front end: the session container plus the editor settings, all
// plug-in descriptions, the environment files, the command manager with undo
// and redo, and the reference creators that join them. The Configure
// operations wire it; the running session calls
//
//   auto pInit = std::make_shared<cModelInit>(std::make_shared<cCesettingsModelRepository>(), false);
//   pInit->ConfigureReferenceGenerators(false);
//   pInit->ConfigureCommandManager();
//   pInit->ConfigureMacroResolver(strVexoDir.c_str());
//   pInit->Load("demo.vexosession", true);
//   pInit->UpdateEnvironmentFiles("", nullptr);
//
// ConfigureMacroResolver, ConfigureCommandManager and ConfigureValidationManager
// set process-wide state (the model's path macros, the undo manager, the
// validation manager): one start-up object per process at a time; their weak
// registrations lapse when it is destroyed.
#ifndef VEXOCEINIT_MODEL_INIT_H
#define VEXOCEINIT_MODEL_INIT_H

#include <vexoceinit/session_container.h>

#include <vexoxmlbinding/references/layout_set_reference_creator.h>
#include <vexoxmlbinding/references/plugin_description_reference_creator.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/modelrepository_cesettings_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/modelrepository_environment_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>

#include <vexomodelremoteconnect/modelremote_repository.h>
#include <vexomodelremoteconnect/modelremoteconnection.h>
#include <vexomodelremoteconnect/modelsessionobjectmapper.h>

#include <vexomodel.h>

#include <vexo_util/core/filename.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

/// The description file of a plug-in file: x.plugindescription in the
/// plug-in's directory (made absolute), or beside nothing for a bare name.
vexo_util::cFilename plugin_to_plugindescription_path(const vexo_util::cFilename& strPluginFile);

namespace ant
{

class cModelInit : public cSessionContainer
{
public:
    typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tPluginDescriptionRepository;
    typedef environment::cEnvironmentModelRepository::cMultiEnvironmentModelRepository tEnvironmentRepository;

    /// Every repository holds a new empty model afterwards (the failure to
    /// make the empty graph is only logged). The remote repository is made
    /// but does not poll.
    cModelInit(const std::shared_ptr<cesettings::cCesettingsModelRepository>& pSettingsRepository,
               tBool bLoadLayouts);
    /// Stops the remote repository's polling first.
    ~cModelInit() override;

    /// Offers the file macros of this model and "VEXO_DIR" = @p strVexoDir to
    /// the model's path macros; replaces an earlier offer.
    tResult ConfigureMacroResolver(const tChar* strVexoDir);
    /// The reference creators per repository; with @p bDeleters also the
    /// invalid-object deleters.
    tResult ConfigureReferenceGenerators(tBool bDeleters);
    /// Makes the command manager the process-wide one, gives it the
    /// repositories and the preparation that hands commands their helpers.
    tResult ConfigureCommandManager();
    /// Makes the validation manager the process-wide one with its validators;
    /// the plug-in validators only with @p bPluginValidators.
    tResult ConfigureValidationManager(const std::shared_ptr<IValidationProtocolModel>& pProtocol,
                                       tBool bPluginValidators);
    /// The content of new layout sets of docks and of new system files.
    tResult ConfigurePredefinedModels();
    /**
     * Wires the remote repository (with the connector when @p bConnect) to
     * the graph and session files and starts its polling thread.
     * @return Start's failure
     */
    tResult ConfigureRemoteConnection(tBool bConnect);

    /**
     * Drops the recorded session, graph, property and unnamed-domain
     * commands, then loads the session (ancestors empty) and tells the
     * remote repository the session's name.
     * @return the container's failure with this place added (the remote
     *         repository is not told then)
     */
    tResult Load(const vexo_util::cFilename& strSessionFile, tBool bVersionTolerance);

    /// The environment repository's macro definitions.
    std::vector<cPathUtil::cMacroDefinition> GetEnvironmentMacros();

    /// Replaces the environment files by @p strFile (and its includes).
    /// @return AddFile's failure with this place added
    tResult LoadEnvironmentFile(const vexo_util::cFilename& strFile,
                                const std::shared_ptr<IValidationProtocolModel>& pProtocol);
    /// Loads @p strFile, or the settings' environment file for an empty name,
    /// then the plug-in descriptions of the directories named.
    tResult UpdateEnvironmentFiles(const vexo_util::cFilename& strFile,
                                   const std::shared_ptr<IValidationProtocolModel>& pProtocol);
    /// Replaces all plug-in descriptions by those of the plug-in directories
    /// of the settings and the environment files. Nothing happens while
    /// another thread holds a transaction.
    tResult UpdatePluginDescriptions(const std::shared_ptr<IValidationProtocolModel>& pProtocol);
    /// Adds the description files of one plug-in directory ("plugins" and
    /// "plugins/*.vexoplugin" alike); failures become protocol entries (or log
    /// lines without a protocol). Always succeeds.
    tResult AddPluginDescription(vexo_util::cFilename strDirectory,
                                 const std::shared_ptr<IValidationProtocolModel>& pProtocol);

    std::shared_ptr<cesettings::cCesettingsModelRepository> m_pSettingsRepository;
    std::shared_ptr<cLayoutSetReferenceCreator> m_pLayoutSetCreator;
    std::shared_ptr<tPluginDescriptionRepository> m_pPluginDescriptionRepository;
    std::shared_ptr<tEnvironmentRepository> m_pEnvironmentRepository;
    std::shared_ptr<cPluginDescriptionReferenceCreator> m_pPluginDescriptionCreator;
    std::shared_ptr<command::cCommandManager> m_pCommandManager;
    std::shared_ptr<remote::cModelRemoteRepository> m_pRemoteRepository;
    std::shared_ptr<remote::cModelRemoteConnector> m_pRemoteConnector;
    std::shared_ptr<remote::cModelSessionObjectMapper> m_pSessionObjectMapper;
    std::shared_ptr<cPathUtil::tAdditionalMacroResolver> m_pMacroCallback;

private:
    /// The definitions the macro callback hands out.
    tVoid AppendMacroDefinitions(std::vector<cPathUtil::cMacroDefinition>& vecDefinitions,
                                 const std::string& strVexoDir);
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOCEINIT_MODEL_INIT_H
