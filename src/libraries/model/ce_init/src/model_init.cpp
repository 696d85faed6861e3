#include <vexoceinit/model_init.h>

#include "ce_init_log.h"

#include <vexomodelcommand.h>
#include <vexomodelvalidation.h>

#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model.h>

#include <vexomodelremoteconnect/sampletrace/sampletrace_subrepository.h>

#include <vexoxmlbinding/references/connection_reference_creator.h>
#include <vexoxmlbinding/references/invalid_connection_deleter.h>
#include <vexoxmlbinding/references/invalid_layout_set_deleter.h>
#include <vexoxmlbinding/references/invalid_property_set_deleter.h>
#include <vexoxmlbinding/references/plugin_description_deleter.h>
#include <vexoxmlbinding/references/property_set_reference_creator.h>
#include <vexoxmlbinding/references/property_type_reference_creator.h>
#include <vexoxmlbinding/references/session_reference_creator.h>
#include <vexoxmlbinding/references/subgraph_reference_creator.h>

#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

typedef std::set<cPathUtil::tDomain> tDomains;

const tDomains g_setFileDomains = {cPathUtil::DOMAIN_SESSION, cPathUtil::DOMAIN_SYSTEM, cPathUtil::DOMAIN_GRAPH};
const tDomains g_setPropertyDomains = {cPathUtil::DOMAIN_PROPERTIES};

/// The part of @p strUrl before its last separator.
std::string DirectoryOf(const std::string& strUrl)
{
    return vexo_util::cFilename(strUrl.c_str()).GetPath().GetPtr();
}

tVoid AppendFileMacros(std::vector<cPathUtil::cMacroDefinition>& vecDefinitions, const char* strFileMacro,
                       const char* strDirMacro, const std::string& strUrl, const tDomains& setDomains)
{
    vecDefinitions.emplace_back(strFileMacro, strUrl.c_str(), setDomains, false);
    vecDefinitions.emplace_back(strDirMacro, DirectoryOf(strUrl).c_str(), setDomains, false);
}

/// The platform entries of a new system file.
const char* const g_aPlatforms[] = {"win64_vc141", "win64_vc141_release", "win64_vc141_debug",
                                    "linux64",     "linux64_release",     "linux64_debug",
                                    "linux_aarch64", "linux_aarch64_release", "linux_aarch64_debug"};

} // namespace

cModelInit::cModelInit(const std::shared_ptr<cesettings::cCesettingsModelRepository>& pSettingsRepository,
                       tBool bLoadLayouts)
    : cSessionContainer("", bLoadLayouts),
      m_pSettingsRepository(pSettingsRepository),
      m_pLayoutSetCreator(std::make_shared<cLayoutSetReferenceCreator>(m_pLayoutRepository)),
      m_pPluginDescriptionRepository(std::make_shared<tPluginDescriptionRepository>()),
      m_pEnvironmentRepository(std::make_shared<tEnvironmentRepository>()),
      m_pPluginDescriptionCreator(
          std::make_shared<cPluginDescriptionReferenceCreator>(m_pPluginDescriptionRepository, m_pSystemRepository)),
      m_pCommandManager(std::make_shared<command::cCommandManager>(m_pValidationManager, m_pReferenceManager)),
      m_pRemoteRepository(std::make_shared<remote::cModelRemoteRepository>(m_pCommandManager)),
      m_pRemoteConnector(std::make_shared<remote::cModelRemoteConnector>()),
      m_pSessionObjectMapper(std::make_shared<remote::cModelSessionObjectMapper>())
{
    if (m_pGraphRepository->Clear().IsFailed())
    {
        vexo_util::log::add_entry(vexo_util::log::Info, "Error while loading vexo_defaultgraph.vexograph", __FILE__);
        return;
    }
    m_pLayoutRepository->Clear();
    m_pGraphPropertiesRepository->Clear();
    m_pSystemPropertiesRepository->Clear();
    m_pSystemRepository->Clear();
    m_pSessionRepository->Clear();
}

cModelInit::~cModelInit()
{
    if (m_pRemoteRepository)
    {
        m_pRemoteRepository->Stop();
    }
}

tVoid cModelInit::AppendMacroDefinitions(std::vector<cPathUtil::cMacroDefinition>& vecDefinitions,
                                         const std::string& strVexoDir)
{
    // The variables come first: one named like a file macro wins over it.
    const std::shared_ptr<ISystemModel> pSystem = std::dynamic_pointer_cast<ISystemModel>(m_pSystemRepository->GetModel());
    if (pSystem && pSystem->GetEnvironment())
    {
        pSystem->GetEnvironment()->ForEach(
            [&](const std::shared_ptr<IVariableModel>& pVariable)
            {
                const std::string strValue = pVariable->GetValue();
                if (strValue == "<os>")
                {
                    vecDefinitions.emplace_back(pVariable->GetName().c_str(), "<os>", g_setFileDomains, true);
                }
                else
                {
                    vecDefinitions.emplace_back(pVariable->GetName().c_str(), strValue.c_str(),
                                                tDomains{cPathUtil::DOMAIN_SYSTEM, cPathUtil::DOMAIN_GRAPH}, false);
                }
                return tResult(ERR_NOERROR);
            });
    }
    AppendFileMacros(vecDefinitions, "VEXO_SYSTEM_FILE", "VEXO_SYSTEM_DIR", m_pSystemRepository->GetUrl(),
                     g_setFileDomains);
    AppendFileMacros(vecDefinitions, "VEXO_SESSION_FILE", "VEXO_SESSION_DIR", m_pSessionRepository->GetUrl(),
                     g_setFileDomains);
    AppendFileMacros(vecDefinitions, "VEXO_GRAPH_FILE", "VEXO_GRAPH_DIR", m_pGraphRepository->GetUrl(),
                     g_setFileDomains);
    AppendFileMacros(vecDefinitions, "VEXO_GRAPH_PROPERTY_FILE", "VEXO_GRAPH_PROPERTY_DIR",
                     m_pGraphPropertiesRepository->GetUrl(), g_setPropertyDomains);
    AppendFileMacros(vecDefinitions, "VEXO_SYSTEM_PROPERTY_FILE", "VEXO_SYSTEM_PROPERTY_DIR",
                     m_pSystemPropertiesRepository->GetUrl(), g_setPropertyDomains);
    vecDefinitions.emplace_back("VEXO_DIR", strVexoDir.c_str(),
                                tDomains{cPathUtil::DOMAIN_GENERAL, cPathUtil::DOMAIN_PROPERTIES, cPathUtil::DOMAIN_LAYOUT,
                                         cPathUtil::DOMAIN_SETTINGS, cPathUtil::DOMAIN_SESSION, cPathUtil::DOMAIN_SYSTEM,
                                         cPathUtil::DOMAIN_GRAPH},
                                false);
}

tResult cModelInit::ConfigureMacroResolver(const tChar* strVexoDir)
{
    const std::string strDirectory = strVexoDir != nullptr ? strVexoDir : "";
    // The resolver holds the callback weakly: replacing it retires the old one.
    m_pMacroCallback = std::make_shared<cPathUtil::tAdditionalMacroResolver>(
        [this, strDirectory](std::vector<cPathUtil::cMacroDefinition>& vecDefinitions)
        {
            AppendMacroDefinitions(vecDefinitions, strDirectory);
            return tResult(ERR_NOERROR);
        });
    cPathUtil::AddAdditionalMacroResolver(m_pMacroCallback);
    return ERR_NOERROR;
}

tResult cModelInit::ConfigureReferenceGenerators(tBool bDeleters)
{
    auto pSubgraphCreator = std::make_shared<cSubgraphReferenceCreator>();
    pSubgraphCreator->SetIncludeGraphCallback([this]() { return GetIncludedGraphFiles(); });
    auto pSessionCreator =
        std::make_shared<cSessionReferenceCreator>(m_pSessionRepository, m_pSystemRepository, m_pGraphRepository);
    auto pConnectionCreator = std::make_shared<cConnectionReferenceCreator>();
    auto pGraphSetCreator = std::make_shared<cPropertySetReferenceCreator>(m_pGraphPropertiesRepository, false);
    auto pServiceSetCreator = std::make_shared<cPropertySetReferenceCreator>(m_pSystemPropertiesRepository, true);
    auto pPropertyTypeCreator = std::make_shared<lucky::cPropertyTypeReferenceCreator>();

    cReferenceManager::tDeleters vecGraphDeleters;
    cReferenceManager::tDeleters vecPropertyDeleters;
    cReferenceManager::tDeleters vecLayoutDeleters;
    cReferenceManager::tDeleters vecSystemDeleters;
    if (bDeleters)
    {
        vecGraphDeleters.push_back(std::make_shared<cInvalidConnectionDeleter>());
        vecPropertyDeleters.push_back(std::make_shared<cInvalidPropertySetDeleter>());
        vecLayoutDeleters.push_back(std::make_shared<cInvalidLayoutSetDeleter>());
        vecSystemDeleters.push_back(std::make_shared<cPluginDescriptionDeleter>());
    }
    m_pReferenceManager->AddRepository(m_pGraphRepository,
                                       {m_pPluginDescriptionCreator, m_pLayoutSetCreator, pSessionCreator,
                                        pConnectionCreator, pSubgraphCreator, pGraphSetCreator},
                                       vecGraphDeleters);
    m_pReferenceManager->AddRepository(m_pGraphPropertiesRepository, {pPropertyTypeCreator}, vecPropertyDeleters);
    m_pReferenceManager->AddRepository(m_pSystemPropertiesRepository, {pPropertyTypeCreator}, vecPropertyDeleters);
    m_pReferenceManager->AddRepository(m_pLayoutRepository, {m_pLayoutSetCreator}, vecLayoutDeleters);
    m_pReferenceManager->AddRepository(m_pSystemRepository, {m_pPluginDescriptionCreator, pServiceSetCreator},
                                       vecSystemDeleters);
    m_pReferenceManager->AddRepository(m_pSessionRepository, {pSessionCreator}, {});
    return ERR_NOERROR;
}

tResult cModelInit::ConfigureCommandManager()
{
    command::cCommandManager::s_pUndoRedoManager = m_pCommandManager;
    std::vector<std::shared_ptr<IModelRepository>>& vecRepositories = m_pCommandManager->GetRepositories();
    vecRepositories.push_back(m_pGraphRepository);
    vecRepositories.push_back(m_pLayoutRepository);
    vecRepositories.push_back(m_pGraphPropertiesRepository);
    vecRepositories.push_back(m_pSystemPropertiesRepository);
    vecRepositories.push_back(m_pSystemRepository);
    vecRepositories.push_back(m_pSessionRepository);
    m_pCommandManager->GetAllRepositories().push_back(m_pPluginDescriptionRepository);

    // Each type test on its own: a command may be of several kinds (the
    // rename-graph command is also an unlink command).
    m_pCommandManager->AddCommandPreperation(
        [this](std::shared_ptr<command::ICommand>& pCommand)
        {
            if (auto pAutofill = std::dynamic_pointer_cast<ce::ant::cAutofillPlugins>(pCommand))
            {
                pAutofill->SetPluginDescriptionReferenceCreator(m_pPluginDescriptionCreator);
                pAutofill->SetReferenceManager(m_pReferenceManager);
            }
            if (auto pRegister = std::dynamic_pointer_cast<ce::ant::cRegisterPlugin>(pCommand))
            {
                pRegister->SetPluginDescriptionReferenceCreator(m_pPluginDescriptionCreator);
            }
            if (auto pAddService = std::dynamic_pointer_cast<ce::ant::cAddServiceCommand>(pCommand))
            {
                pAddService->SetPluginDescriptionReferenceCreator(m_pPluginDescriptionCreator);
            }
            if (auto pUnlink = std::dynamic_pointer_cast<ce::ant::cUnlinkCommand>(pCommand))
            {
                pUnlink->SetReferenceManager(m_pReferenceManager);
            }
            if (auto pConnect = std::dynamic_pointer_cast<ce::hollow::cCreateAutoConnectionCommand>(pCommand))
            {
                pConnect->SetSettingsRepository(m_pSettingsRepository);
            }
            if (auto pRename = std::dynamic_pointer_cast<ce::iron::cRenameGraphCommand>(pCommand))
            {
                pRename->SetSession(m_pSessionRepository);
            }
            return tResult(ERR_NOERROR);
        });
    return ERR_NOERROR;
}

tResult cModelInit::ConfigureValidationManager(const std::shared_ptr<IValidationProtocolModel>& pProtocol,
                                               tBool bPluginValidators)
{
    m_pPluginDescriptionRepository->SetValidationProtocol(pProtocol);
    validation::cValidationUtils::s_pValidationManager = m_pValidationManager;
    m_pValidationManager->Add(std::make_shared<validation::cCleanupValidator>());
    m_pValidationManager->Add(std::make_shared<cUniqueNameValidator>());
    m_pValidationManager->Add(std::make_shared<cConnectionValidator>());
    m_pValidationManager->Add(std::make_shared<cSubGraphValidator>());
    m_pValidationManager->Add(std::make_shared<cStreamingGraphValidator>());
    m_pValidationManager->Add(std::make_shared<giant::cUniqueGraphItemValidator>());
    m_pValidationManager->Add(std::make_shared<joker::cPropertyLinkValidator>());
    m_pValidationManager->Add(std::make_shared<cNamingConflictValidator>());
    m_pValidationManager->Add(std::make_shared<lucky::cPropertyRangeValidator>());
    if (bPluginValidators)
    {
        m_pValidationManager->Add(std::make_shared<cPlugindescriptionValidator>());
        auto pPluginValidator = std::make_shared<cPluginValidator>();
        pPluginValidator->SetSystemRepository(m_pSystemRepository);
        m_pValidationManager->Add(pPluginValidator);
    }
    m_pValidationManager->AddRepository(m_pGraphRepository);
    m_pValidationManager->AddRepository(m_pSystemRepository);
    m_pValidationManager->AddRepository(m_pGraphPropertiesRepository);
    return ERR_NOERROR;
}

tResult cModelInit::ConfigurePredefinedModels()
{
    m_pLayoutSetCreator->AddPredefine(
        [](const std::shared_ptr<IModel>& pModel, const std::shared_ptr<ILayoutSetModel>& pLayoutSet)
        {
            if (std::dynamic_pointer_cast<IStreaminggraphdockModel>(pModel) && pLayoutSet && pLayoutSet->GetBoundary())
            {
                pLayoutSet->GetBoundary()->SetX(250.0);
                pLayoutSet->GetBoundary()->SetY(100.0);
            }
            return tResult(ERR_NOERROR);
        });
    m_pSystemRepository->SetPredefineModel(
        [](const std::shared_ptr<IModel>& pModel)
        {
            const std::shared_ptr<ISystemModel> pSystem = std::dynamic_pointer_cast<ISystemModel>(pModel);
            if (pSystem && pSystem->GetDependencies())
            {
                for (const char* strPlatform : g_aPlatforms)
                {
                    const auto pCreated = pSystem->GetDependencies()->Create();
                    if (pCreated && pCreated->GetCreateObject())
                    {
                        pCreated->GetCreateObject()->SetName(strPlatform);
                    }
                }
            }
            return tResult(ERR_NOERROR);
        });
    return ERR_NOERROR;
}

tResult cModelInit::ConfigureRemoteConnection(tBool bConnect)
{
    m_pRemoteRepository->Clear();
    m_pReferenceManager->AddRepository(m_pRemoteRepository, {}, {});
    if (bConnect)
    {
        m_pRemoteRepository->AddRemoteConnection(m_pRemoteConnector);
    }
    m_pSessionObjectMapper = std::make_shared<remote::cModelSessionObjectMapper>();
    m_pSessionObjectMapper->SetGraph(m_pGraphRepository);
    m_pSessionObjectMapper->SetSession(m_pSessionRepository);
    m_pRemoteRepository->SetSessionObjectMapper(m_pSessionObjectMapper);
    m_pRemoteRepository->AddSubRepository(std::make_shared<remote::cRemoteSampleTraceSubRepository>());
    for (const std::shared_ptr<IModelRepository>& pRepository :
         {std::shared_ptr<IModelRepository>(m_pGraphRepository), std::shared_ptr<IModelRepository>(m_pGraphPropertiesRepository)})
    {
        const auto pContainer = m_pReferenceManager->GetRepositoryContainer(pRepository);
        if (pContainer)
        {
            pContainer->GetReferenceCreators().push_back(m_pRemoteRepository);
        }
    }
    VEXOCEINIT_RETURN_IF_FAILED(m_pRemoteRepository->Start());
    return ERR_NOERROR;
}

tResult cModelInit::Load(const vexo_util::cFilename& strSessionFile, tBool bVersionTolerance)
{
    m_pCommandManager->Clear(std::vector<std::string>{
        command::cCommandDomain::convert(command::cCommandDomain::SESSION_CONFIG),
        command::cCommandDomain::convert(command::cCommandDomain::FILTERGRAPH_CONFIG),
        command::cCommandDomain::convert(command::cCommandDomain::STREAMINGGRAPH_CONFIG),
        command::cCommandDomain::convert(command::cCommandDomain::UNNAMED_CONFIG),
        command::cCommandDomain::convert(command::cCommandDomain::PROPERTY_CONFIG)});
    VEXOCEINIT_RETURN_IF_FAILED(cSessionContainer::Load(strSessionFile, bVersionTolerance, {}));
    m_pRemoteRepository->SetSessionName(GetSessionName());
    return ERR_NOERROR;
}

std::vector<cPathUtil::cMacroDefinition> cModelInit::GetEnvironmentMacros()
{
    return m_pEnvironmentRepository->GetEnvironmentMacros();
}

} // namespace ant
} // namespace model
} // namespace vexo
