// The model start-up: construction, the path macros it offers, the creator
// table, the command preparation, validators, predefined content and the
// pruning load. Process-wide state (path macros, undo and validation
// managers): every test case runs in a process of its own.
#include "session_fixture.h"

#include <vexomodel_testing/command_test_doubles.h>
#include <vexomodelcommand.h>

#include <vexoxmlbinding/references/connection_reference_creator.h>
#include <vexoxmlbinding/references/invalid_connection_deleter.h>
#include <vexoxmlbinding/references/invalid_layout_set_deleter.h>
#include <vexoxmlbinding/references/invalid_property_set_deleter.h>
#include <vexoxmlbinding/references/plugin_description_deleter.h>
#include <vexoxmlbinding/references/property_set_reference_creator.h>
#include <vexoxmlbinding/references/property_type_reference_creator.h>
#include <vexoxmlbinding/references/session_reference_creator.h>
#include <vexoxmlbinding/references/subgraph_reference_creator.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;
using vexo::model::ant::cModelInit;
using vexo::model::ant::cPathUtil;

namespace
{

// Each call makes its own settings repository, so two start-up objects built in one test do not
// share one. The layout flag is off by default; the two demo session tests turn it on.
std::shared_ptr<cModelInit> NewModelInit(tBool bLoadLayouts = false)
{
    return std::make_shared<cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), bLoadLayouts);
}

// The text is copied into a std::string within the same statement, so the caller does not depend
// on how long the result of ResolveMacros lives.
std::string Resolve(const std::string& strText)
{
    return cPathUtil::ResolveMacros(strText.c_str()).GetPtr();
}

/// The type names of a container's creators or deleters, in order.
template <typename T>
std::vector<std::string> TypeNames(const std::vector<std::shared_ptr<T>>& vecItems)
{
    // The result keeps the order and any duplicates of the input, so a comparison with it checks
    // the sequence of creators and not just their presence.
    std::vector<std::string> vecNames;
    for (const auto& pItem : vecItems)
    {
        // Dereferencing makes typeid report the dynamic type of a polymorphic object;
        // typeid(pItem) would give the shared_ptr type for every entry. A null entry would throw
        // std::bad_typeid instead of yielding a name.
        const std::string strName = typeid(*pItem).name();
        vecNames.push_back(strName);
    }
    return vecNames;
}

template <typename T>
std::string TypeName()
{
    // The spelling of typeid names depends on the compiler, so expected values come from here and
    // not from literals. The match is exact: a class derived from T has another name and would not
    // compare equal.
    return typeid(T).name();
}

/// Opens the fields of the commands for the checks.
class cRegisterProbe final : public ce::ant::cRegisterPlugin
{
public:
    // A fixed class id is enough, because the test prepares this command and does not execute it.
    // The using declaration in the public part is what lets the test read the field, and since the
    // probe derives from the real command, a type test for that command still holds.
    cRegisterProbe() : cRegisterPlugin("x.cid") {}
    using cRegisterPlugin::m_pPluginDescriptionCreator;
};

// The constructors are inherited, so the probe is built with the arguments of the real command.
// Two fields are opened because the preparation must fill both the description creator and the
// reference manager.
class cAutofillProbe final : public ce::ant::cAutofillPlugins
{
public:
    using cAutofillPlugins::cAutofillPlugins;
    using cAutofillPlugins::m_pPluginDescriptionCreator;
    using cAutofillPlugins::m_pReferenceManager;
};

// Works like the autofill probe, with the description creator as the single opened field.
class cAddServiceProbe final : public ce::ant::cAddServiceCommand
{
public:
    using cAddServiceCommand::cAddServiceCommand;
    using cAddServiceCommand::m_pPluginDescriptionCreator;
};

// Opens the settings repository, the one helper the test expects this command to receive.
class cAutoConnectionProbe final : public ce::hollow::cCreateAutoConnectionCommand
{
public:
    // The model is an empty weak pointer and the names are placeholders. That is enough to check
    // the preparation, but the command has no model to work on, so it must not be executed.
    cAutoConnectionProbe() : cCreateAutoConnectionCommand(std::weak_ptr<IModel>(), "a", "o", "b", "i", 0, 0) {}
    using cCreateAutoConnectionCommand::m_pSettingsRepository;
};

// Opens the session repository only. That the reference manager arrives too is shown indirectly,
// through the result of RegenerateAllLinks before and after the preparation.
class cRenameGraphProbe final : public ce::iron::cRenameGraphCommand
{
public:
    using cRenameGraphCommand::cRenameGraphCommand;
    using cRenameGraphCommand::m_pSessionRepository;
};

std::vector<std::string> Names(command::ICommandManager::tCommandList& oList)
{
    // Names are collected in list order; the history test compares the whole vector, so a
    // reordered history would fail as well as a missing entry.
    std::vector<std::string> vecNames;
    oList.ForEach(
        [&](const std::shared_ptr<command::ICommand>& pCommand)
        {
            vecNames.push_back(pCommand->GetName());
            return tResult(ERR_NOERROR);
        });
    return vecNames;
}

} // namespace

// Sets the baseline the other tests build on: a repository has a model as soon as it is
// constructed, so a non-null GetModel() does not mean that a file was loaded. The empty URL and
// IsValid() returning false tell the two states apart.
TEST(ModelInitTest, ConstructionLeavesEmptyModelsWithoutFiles)
{
    auto pInit = NewModelInit();
    // The six repositories have different types, so they are gathered as pointers to their common
    // base to run the same checks on each.
    const std::vector<std::shared_ptr<ant::cBaseModelRepository>> vecRepositories = {
        pInit->m_pGraphRepository,           pInit->m_pLayoutRepository,   pInit->m_pGraphPropertiesRepository,
        pInit->m_pSystemPropertiesRepository, pInit->m_pSystemRepository, pInit->m_pSessionRepository};
    for (const auto& pRepository : vecRepositories)
    {
        EXPECT_TRUE(pRepository->GetModel());
        EXPECT_EQ(pRepository->GetUrl(), "");
        EXPECT_FALSE(pRepository->IsValid());
    }
    EXPECT_TRUE(pInit->m_pLayoutSetCreator);
    EXPECT_TRUE(pInit->m_pPluginDescriptionRepository);
    EXPECT_TRUE(pInit->m_pEnvironmentRepository);
    EXPECT_TRUE(pInit->m_pPluginDescriptionCreator);
    EXPECT_TRUE(pInit->m_pCommandManager);
    // No macro resolver was configured here, so the callback must still be null, while the helpers
    // checked above it exist from construction on.
    EXPECT_FALSE(pInit->m_pMacroCallback);
    EXPECT_EQ(pInit->m_strName, "");
    const cSessionContainer::tSessionSystem sSystem = pInit->GetSessionSystemFiles();
    EXPECT_TRUE(sSystem.m_oSessionFile.IsEmpty());
    EXPECT_TRUE(sSystem.m_oSystemFile.IsEmpty());
    EXPECT_TRUE(sSystem.m_lstIncludes.empty());
}

TEST(ModelInitTest, PathMacrosFollowTheLoadedFiles)
{
    cSessionDir oDir;
    const std::string strSession = oDir.WriteFullSession();
    auto pInit = NewModelInit();
    // The resolver is configured before the load and not again after it, so the checks further
    // down show that macros read the current files at the time they are resolved.
    ASSERT_EQ(pInit->ConfigureMacroResolver("/opt/vexo"), ERR_NOERROR);
    // VEXO_DIR comes from the argument of ConfigureMacroResolver and needs no session; the
    // brackets in the next check make an empty result visible.
    EXPECT_EQ(Resolve("$(VEXO_DIR)/x"), "/opt/vexo/x");
    // Nothing loaded yet: the file macros are empty.
    EXPECT_EQ(Resolve("[$(VEXO_SESSION_DIR)]"), "[]");

    ASSERT_EQ(pInit->Load(strSession.c_str(), true), ERR_NOERROR);
    EXPECT_EQ(Resolve("$(VEXO_SESSION_FILE)"), strSession);
    EXPECT_EQ(Resolve("$(VEXO_SESSION_DIR)"), oDir.Path());
    // The graph file lies in the subdirectory "sub", so its directory macro differs from the
    // session's. This difference is what lets the shortening checks below tell the two macros
    // apart.
    EXPECT_EQ(Resolve("$(VEXO_GRAPH_DIR)"), oDir.File("sub"));
    EXPECT_EQ(Resolve("$(VEXO_SYSTEM_FILE)"), oDir.File("sys.vexosystem"));
    EXPECT_EQ(Resolve("$(VEXO_GRAPH_PROPERTY_FILE)"), oDir.File("p.vexoproperties"));
    EXPECT_EQ(Resolve("$(VEXO_SYSTEM_PROPERTY_DIR)"), oDir.Path());

    // A path below the session's directory shortens to the session macro for
    // the domains 5, 6 and 7; the property domain only knows the property
    // file macros and VEXO_DIR.
    const vexo_util::cFilename strInside = oDir.File("data/x.dat").c_str();
    // Each domain is passed alone, so a match cannot come from the macros of another domain. For
    // example, <dir>/data/x.dat becomes $(VEXO_SESSION_DIR)/data/x.dat in all three.
    for (const cPathUtil::tDomain eDomain : {cPathUtil::DOMAIN_SESSION, cPathUtil::DOMAIN_SYSTEM, cPathUtil::DOMAIN_GRAPH})
    {
        SCOPED_TRACE(eDomain);
        vexo_util::cFilename strShort;
        EXPECT_TRUE(cPathUtil::ReplaceWithMacros(strInside, strShort, {eDomain}));
        EXPECT_EQ(std::string(strShort.GetPtr()), "$(VEXO_SESSION_DIR)/data/x.dat");
    }
    vexo_util::cFilename strGraphShort;
    // Both the session and the graph directory are prefixes of <dir>/sub/y. The graph macro must
    // win here, giving $(VEXO_GRAPH_DIR)/y and not $(VEXO_SESSION_DIR)/sub/y.
    EXPECT_TRUE(cPathUtil::ReplaceWithMacros(oDir.File("sub/y").c_str(), strGraphShort, {cPathUtil::DOMAIN_GRAPH}));
    EXPECT_EQ(std::string(strGraphShort.GetPtr()), "$(VEXO_GRAPH_DIR)/y");
    vexo_util::cFilename strProperty;
    // The same path as in the loop above, but the property domain has no session macro, so a
    // property directory has to serve.
    EXPECT_TRUE(cPathUtil::ReplaceWithMacros(strInside, strProperty, {cPathUtil::DOMAIN_PROPERTIES}));
    // Both property files lie in the session's directory: the later one wins.
    EXPECT_EQ(std::string(strProperty.GetPtr()), "$(VEXO_SYSTEM_PROPERTY_DIR)/data/x.dat");

    // A second configuration replaces the first callback.
    ASSERT_EQ(pInit->ConfigureMacroResolver("/srv/vexo"), ERR_NOERROR);
    // The old value "/opt/vexo" must be gone; if the first callback were still asked first, it
    // would answer here.
    EXPECT_EQ(Resolve("$(VEXO_DIR)"), "/srv/vexo");
}

TEST(ModelInitTest, SystemVariablesComeFirstAndOsVariablesReadTheEnvironment)
{
    cSessionDir oDir;
    // One variable deliberately bears the name of a built-in macro, the others cover a set, an
    // unset and a plain case. The marker is written as &lt;os&gt; because the text goes into an
    // XML file; once parsed, the value reads <os>.
    oDir.Write("sys.vexosystem", SystemText(Variable("VEXO_SESSION_DIR", "/from/system") +
                                            Variable("VEXOCEINIT_TEST_SET", "&lt;os&gt;") +
                                            Variable("VEXOCEINIT_TEST_UNSET", "&lt;os&gt;") +
                                            Variable("VEXOCEINIT_TEST_PLAIN", "plain") +
                                            Variable("VEXOCEINIT_TEST_ROOT", "/opt/root")));
    // The session names a system file and leaves the remaining file entries empty, so the values
    // checked below can come from the system file, the environment or the macro resolver, but not
    // from a graph or property file.
    const std::string strSession = oDir.Write("s.vexosession", SessionText("S", {"sys.vexosystem", ""}, {"", ""}));
    ::setenv("VEXOCEINIT_TEST_SET", "  from-env ", 1);
    ::unsetenv("VEXOCEINIT_TEST_UNSET");
    // The environment is prepared before the model exists and the file is loaded, so the result
    // does not depend on whether the variables are read at load time or when a macro is resolved.
    auto pInit = NewModelInit();
    pInit->ConfigureMacroResolver("/opt/vexo");
    ASSERT_EQ(pInit->Load(strSession.c_str(), true), ERR_NOERROR);
    // Without the variable this macro would give the session's directory, as the previous test
    // shows. The system file's "/from/system" takes precedence.
    EXPECT_EQ(Resolve("$(VEXO_SESSION_DIR)"), "/from/system");
    // The environment holds "  from-env " with blanks on both sides; the resolved text is trimmed
    // to "from-env".
    EXPECT_EQ(Resolve("$(VEXOCEINIT_TEST_SET)"), "from-env");
    // A variable missing from the environment keeps its marker as the value and does not turn into
    // an empty text.
    EXPECT_EQ(Resolve("$(VEXOCEINIT_TEST_UNSET)"), "<os>");
    EXPECT_EQ(Resolve("$(VEXOCEINIT_TEST_PLAIN)"), "plain");

    // Plain variables serve the system and graph domains only.
    vexo_util::cFilename strShort;
    // The root variable holds /opt/root, so /opt/root/a shortens to $(VEXOCEINIT_TEST_ROOT)/a.
    EXPECT_TRUE(cPathUtil::ReplaceWithMacros("/opt/root/a", strShort, {cPathUtil::DOMAIN_SYSTEM}));
    EXPECT_EQ(std::string(strShort.GetPtr()), "$(VEXOCEINIT_TEST_ROOT)/a");
    EXPECT_TRUE(cPathUtil::ReplaceWithMacros("/opt/root/a", strShort, {cPathUtil::DOMAIN_GRAPH}));
    // ReplaceWithMacros returns false when no macro of the domain fits. The output argument still
    // stems from an earlier call, so just the return value is checked.
    EXPECT_FALSE(cPathUtil::ReplaceWithMacros("/opt/root/a", strShort, {cPathUtil::DOMAIN_SESSION}));
}

TEST(ModelInitTest, ReferenceCreatorTableWithAndWithoutDeleters)
{
    // Both passes use a fresh start-up object, since the configuration fills the containers and a
    // second call on the same object would not start from an empty table.
    for (const bool bDeleters : {false, true})
    {
        SCOPED_TRACE(bDeleters);
        auto pInit = NewModelInit();
        ASSERT_EQ(pInit->ConfigureReferenceGenerators(bDeleters), ERR_NOERROR);
        const auto& vecContainers = pInit->m_pReferenceManager->GetRepositoryContainers();
        // An ASSERT and not an EXPECT: the checks below index up to 5 and would read past the end
        // of a shorter vector.
        ASSERT_EQ(vecContainers.size(), 6u);
        // This order defines the indices used below: 0 graph, 1 graph properties, 2 system
        // properties, 3 layout, 4 system, 5 session. It differs from the order the command manager
        // uses, so the two lists cannot be swapped.
        const std::vector<std::shared_ptr<IModelRepository>> vecOrder = {
            pInit->m_pGraphRepository,  pInit->m_pGraphPropertiesRepository, pInit->m_pSystemPropertiesRepository,
            pInit->m_pLayoutRepository, pInit->m_pSystemRepository,          pInit->m_pSessionRepository};
        for (std::size_t nIndex = 0; nIndex < vecOrder.size(); ++nIndex)
        {
            EXPECT_EQ(vecContainers[nIndex]->GetRepository(), vecOrder[nIndex]);
        }
        // The sequence is part of the check. Positions 0 and 2 are used again below to compare the
        // plugin description and session creators by identity, so a new creator in between shifts
        // those indices.
        EXPECT_EQ(TypeNames(vecContainers[0]->GetReferenceCreators()),
                  (std::vector<std::string>{TypeName<ant::cPluginDescriptionReferenceCreator>(),
                                            TypeName<ant::cLayoutSetReferenceCreator>(),
                                            TypeName<ant::cSessionReferenceCreator>(),
                                            TypeName<ant::cConnectionReferenceCreator>(),
                                            TypeName<ant::cSubgraphReferenceCreator>(),
                                            TypeName<ant::cPropertySetReferenceCreator>()}));
        // Both property repositories follow the same rule: one creator for the property types, and
        // one deleter in the pass that asks for deleters.
        for (const std::size_t nProperties : {std::size_t(1), std::size_t(2)})
        {
            EXPECT_EQ(TypeNames(vecContainers[nProperties]->GetReferenceCreators()),
                      (std::vector<std::string>{TypeName<lucky::cPropertyTypeReferenceCreator>()}));
            EXPECT_EQ(TypeNames(vecContainers[nProperties]->GetObjectDeleter()),
                      bDeleters ? std::vector<std::string>{TypeName<ant::cInvalidPropertySetDeleter>()}
                                : std::vector<std::string>());
        }
        EXPECT_EQ(TypeNames(vecContainers[4]->GetReferenceCreators()),
                  (std::vector<std::string>{TypeName<ant::cPluginDescriptionReferenceCreator>(),
                                            TypeName<ant::cPropertySetReferenceCreator>()}));
        // Here the pointers are compared, not the type names: the graph and the system container
        // must hold the very same description creator that the start-up object keeps, not a second
        // instance of its class.
        EXPECT_EQ(vecContainers[0]->GetReferenceCreators()[0], pInit->m_pPluginDescriptionCreator);
        EXPECT_EQ(vecContainers[3]->GetReferenceCreators()[0], pInit->m_pLayoutSetCreator);
        EXPECT_EQ(vecContainers[4]->GetReferenceCreators()[0], pInit->m_pPluginDescriptionCreator);
        // The expected deleter list of the pass without deleters.
        const std::vector<std::string> vecNone;
        EXPECT_EQ(TypeNames(vecContainers[0]->GetObjectDeleter()),
                  bDeleters ? std::vector<std::string>{TypeName<ant::cInvalidConnectionDeleter>()} : vecNone);
        EXPECT_EQ(TypeNames(vecContainers[3]->GetObjectDeleter()),
                  bDeleters ? std::vector<std::string>{TypeName<ant::cInvalidLayoutSetDeleter>()} : vecNone);
        EXPECT_EQ(TypeNames(vecContainers[4]->GetObjectDeleter()),
                  bDeleters ? std::vector<std::string>{TypeName<ant::cPluginDescriptionDeleter>()} : vecNone);
        // The session file has no deleter in either pass, so bDeleters plays no part in this
        // check.
        EXPECT_TRUE(vecContainers[5]->GetObjectDeleter().empty());
        EXPECT_EQ(TypeNames(vecContainers[5]->GetReferenceCreators()),
                  (std::vector<std::string>{TypeName<ant::cSessionReferenceCreator>()}));
        // One session creator serves the graph and the session file.
        EXPECT_EQ(vecContainers[5]->GetReferenceCreators()[0], vecContainers[0]->GetReferenceCreators()[2]);
    }
}

TEST(ModelInitTest, CommandPreparationHandsEachCommandItsHelpers)
{
    cSessionDir oDir;
    // A session with one graph and an empty system is enough: the rename command needs a graph
    // object, and two other commands need the system model.
    oDir.Write("g.vexograph", GraphText(GraphElement("Main")));
    oDir.Write("sys.vexosystem", SystemText());
    const std::string strSession =
        oDir.Write("s.vexosession", SessionText("S", {"sys.vexosystem", ""}, {"g.vexograph", ""}));
    auto pInit = NewModelInit();
    // The command manager is set up before the load, and the commands are built after it, since
    // they take models of the loaded files.
    ASSERT_EQ(pInit->ConfigureCommandManager(), ERR_NOERROR);
    ASSERT_EQ(pInit->Load(strSession.c_str(), false), ERR_NOERROR);
    // The static member is a weak pointer that has to be locked: it refers to the manager but does
    // not keep it alive. Being process-wide, it would leak between tests sharing a process.
    EXPECT_EQ(command::cCommandManager::s_pUndoRedoManager.lock(), pInit->m_pCommandManager);
    // Graph, layout, graph properties, system properties, system, session: the vector comparison
    // fixes both the members and their order.
    EXPECT_EQ(pInit->m_pCommandManager->GetRepositories(),
              (std::vector<std::shared_ptr<IModelRepository>>{
                  pInit->m_pGraphRepository, pInit->m_pLayoutRepository, pInit->m_pGraphPropertiesRepository,
                  pInit->m_pSystemPropertiesRepository, pInit->m_pSystemRepository, pInit->m_pSessionRepository}));
    // The description repository is missing from GetRepositories() above and appears at the end of
    // GetAllRepositories().
    EXPECT_EQ(pInit->m_pCommandManager->GetAllRepositories().back(),
              std::static_pointer_cast<IModelRepository>(pInit->m_pPluginDescriptionRepository));
    ASSERT_EQ(pInit->m_pCommandManager->GetCommandPreperatorList().size(), 1u);
    // The test calls the preparation function directly, so the helpers can be checked without
    // executing a command and changing the models.
    const auto& fnPrepare = pInit->m_pCommandManager->GetCommandPreperatorList()[0];

    auto pSystem = std::dynamic_pointer_cast<ISystemModel>(pInit->m_pSystemRepository->GetModel());
    auto pGraphFile = std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel());
    // Both casts must have succeeded before the commands are built from the results; a wrong or
    // null model ends the test here and not in a dereference further down.
    ASSERT_TRUE(pSystem && pGraphFile);
    // The probes are kept as pointers to their own types, because the opened fields cannot be
    // reached through the ICommand pointers used for the preparation.
    auto pRegister = std::make_shared<cRegisterProbe>();
    auto pAutofill = std::make_shared<cAutofillProbe>(pSystem, true);
    auto pAddService = std::make_shared<cAddServiceProbe>(pSystem, "c.cid", "o", "system");
    auto pConnect = std::make_shared<cAutoConnectionProbe>();
    // The command points at the first graph, "Main". It is not executed, so the graph is not
    // renamed to "Main2".
    auto pRename = std::make_shared<cRenameGraphProbe>(pGraphFile->GetGraphs()->Get(0), "Main2");
    // Before: the rename-graph command has no reference manager to unlink with.
    EXPECT_EQ(pRename->RegenerateAllLinks(), ERR_NOT_INITIALIZED);
    // The last entry is a command that is none of the known kinds. The preparation must accept it
    // with ERR_NOERROR and not treat an unknown command as a failure.
    for (std::shared_ptr<command::ICommand> pCommand : std::vector<std::shared_ptr<command::ICommand>>{
             pRegister, pAutofill, pAddService, pConnect, pRename, std::make_shared<cScriptedCommand>("other")})
    {
        SCOPED_TRACE(pCommand->GetName());
        EXPECT_EQ(fnPrepare(pCommand), ERR_NOERROR);
    }
    // From here on the pointers are compared for identity: the commands must work with the helpers
    // of this start-up object, not with copies.
    EXPECT_EQ(pRegister->m_pPluginDescriptionCreator, pInit->m_pPluginDescriptionCreator);
    EXPECT_EQ(pAutofill->m_pPluginDescriptionCreator, pInit->m_pPluginDescriptionCreator);
    EXPECT_EQ(pAutofill->m_pReferenceManager, pInit->m_pReferenceManager);
    EXPECT_EQ(pAddService->m_pPluginDescriptionCreator, pInit->m_pPluginDescriptionCreator);
    EXPECT_EQ(pConnect->m_pSettingsRepository, pInit->m_pSettingsRepository);
    // Both type tests hold for the rename-graph command.
    EXPECT_EQ(pRename->m_pSessionRepository, pInit->m_pSessionRepository);
    // The same call gave ERR_NOT_INITIALIZED before the preparation. The changed result shows that
    // the reference manager has arrived, although the probe does not open that field.
    EXPECT_EQ(pRename->RegenerateAllLinks(), ERR_NOERROR);
}

TEST(ModelInitTest, ValidationManagerBecomesTheProcessWideOne)
{
    auto pInit = NewModelInit();
    // The test creates the protocol and shares it with the start-up object, so it can check below
    // that the description repository received this very instance.
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    ASSERT_EQ(pInit->ConfigureValidationManager(pProtocol, true), ERR_NOERROR);
    EXPECT_EQ(validation::cValidationUtils::s_pValidationManager.lock(), pInit->m_pValidationManager);
    EXPECT_EQ(pInit->m_pPluginDescriptionRepository->GetValidationProtocol(), pProtocol);
    // The declared validators find nothing in the empty models.
    cValidationProtocolModel oFound;
    EXPECT_EQ(pInit->m_pValidationManager->ValidateAllRepositories(oFound), ERR_NOERROR);
    EXPECT_EQ(oFound.GetValidationElements()->Count(), 0u);
    // Destroying the start-up object must also destroy the manager. The process-wide pointer is
    // weak and then locks to null, so code using it has to check the result of lock().
    pInit.reset();
    EXPECT_FALSE(validation::cValidationUtils::s_pValidationManager.lock());
}

TEST(ModelInitTest, PredefinedPlatformsAndDockLayout)
{
    auto pInit = NewModelInit();
    ASSERT_EQ(pInit->ConfigurePredefinedModels(), ERR_NOERROR);
    // The platforms are looked for after a Clear, so the test would fail if clearing left the
    // system model without its predefined content.
    ASSERT_EQ(pInit->m_pSystemRepository->Clear(), ERR_NOERROR);
    auto pSystem = std::dynamic_pointer_cast<ISystemModel>(pInit->m_pSystemRepository->GetModel());
    ASSERT_TRUE(pSystem);
    // The platform names are gathered in model order and compared as one vector, so a missing,
    // doubled or moved entry fails.
    std::vector<std::string> vecPlatforms;
    pSystem->GetDependencies()->ForEach(
        [&](const std::shared_ptr<IPlatformModel>& pPlatform)
        {
            vecPlatforms.push_back(pPlatform->GetName());
            return tResult(ERR_NOERROR);
        });
    // Three platforms with three entries each, nine in total: the plain name first, then its
    // release and its debug variant.
    EXPECT_EQ(vecPlatforms, (std::vector<std::string>{"win64_vc141", "win64_vc141_release", "win64_vc141_debug",
                                                      "linux64", "linux64_release", "linux64_debug", "linux_aarch64",
                                                      "linux_aarch64_release", "linux_aarch64_debug"}));

    auto pLayoutFile = std::dynamic_pointer_cast<ILayoutFileModel>(pInit->m_pLayoutRepository->GetModel());
    ASSERT_TRUE(pLayoutFile);
    // The layout sets are created in the layout model itself; two of them, so that the result for
    // the dock cannot influence the one for the other model.
    auto pPackage = pLayoutFile->GetLayoutPackages()->Create()->GetCreateObject();
    auto pDockSet = pPackage->GetLayoutSets()->Create()->GetCreateObject();
    auto pOtherSet = pPackage->GetLayoutSets()->Create()->GetCreateObject();
    auto pDock = std::make_shared<cStreaminggraphdockModel>("dock", nullptr);
    // The position is chosen by the kind of model passed in: a streaming graph dock starts at x =
    // 250, y = 100.
    EXPECT_EQ(pInit->m_pLayoutSetCreator->PreinitLayoutSets(pDock, pDockSet), ERR_NOERROR);
    EXPECT_EQ(pDockSet->GetBoundary()->GetX(), 250.0);
    EXPECT_EQ(pDockSet->GetBoundary()->GetY(), 100.0);
    // The system model stands for a model that is no dock. Its layout set must stay at 0, 0 and
    // not pick up the dock's offset.
    EXPECT_EQ(pInit->m_pLayoutSetCreator->PreinitLayoutSets(pSystem, pOtherSet), ERR_NOERROR);
    EXPECT_EQ(pOtherSet->GetBoundary()->GetX(), 0.0);
    EXPECT_EQ(pOtherSet->GetBoundary()->GetY(), 0.0);
}

TEST(ModelInitTest, LoadDropsTheSessionDomainsOfTheHistory)
{
    cSessionDir oDir;
    const std::string strSession = oDir.WriteFullSession();
    auto pInit = NewModelInit();
    pInit->ConfigureCommandManager();
    // One command per domain, with the numeric values 0 to 7 cast to the enumeration. The
    // command's name is its label in the history, which makes the later comparison readable.
    for (const auto& oCommand : std::vector<std::pair<std::string, int>>{
             {"filter", 0}, {"streaming", 1}, {"system", 2}, {"project", 3}, {"session", 4}, {"unnamed", 5},
             {"property", 6}, {"none", 7}})
    {
        std::shared_ptr<ICommandOptionsModel> pOptions = std::make_shared<cCommandOptionsModel>();
        // Each command gets options of its own, since the domain is set there and shared options
        // would give all eight the last domain.
        pOptions->SetCommandDomain(
            command::cCommandDomain::convert(static_cast<command::cCommandDomain::CommandDomain>(oCommand.second)));
        ASSERT_EQ(pInit->m_pCommandManager->ExecuteCommand(std::make_shared<cScriptedCommand>(oCommand.first),
                                                           pOptions, true),
                  ERR_NOERROR);
    }
    // All eight commands have to be in the history first; otherwise the shorter list after the
    // load would not prove any pruning.
    ASSERT_EQ(Names(*pInit->m_pCommandManager->GetDoneCommands()).size(), 8u);

    const tResult oMissing = pInit->Load(oDir.File("none.vexosession").c_str(), false);
    EXPECT_EQ(oMissing, ERR_FILE_NOT_FOUND);
    // Pruned before the failing load.
    EXPECT_EQ(Names(*pInit->m_pCommandManager->GetDoneCommands()),
              (std::vector<std::string>{"system", "project", "none"}));
    // The same object loads a valid session next, which shows that the failed attempt does not
    // block a later one.
    const tResult oLoaded = pInit->Load(strSession.c_str(), false);
    EXPECT_EQ(oLoaded, ERR_NOERROR) << Text(oLoaded);
    EXPECT_EQ(pInit->GetSessionName(), "Full");
}

TEST(ModelInitTest, LoadTellsTheRemoteRepositoryTheSessionName)
{
    cSessionDir oDir;
    const std::string strSession = oDir.WriteFullSession();
    auto pInit = NewModelInit();
    // The name is empty until the first successful load, so "Full" below must come from that load.
    EXPECT_EQ(pInit->m_pRemoteRepository->GetSessionName(), "");
    ASSERT_EQ(pInit->Load(strSession.c_str(), true), ERR_NOERROR);
    EXPECT_EQ(pInit->m_pRemoteRepository->GetSessionName(), "Full");
    // A failing load tells it nothing.
    EXPECT_EQ(pInit->Load(oDir.File("none.vexosession").c_str(), true), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(pInit->m_pRemoteRepository->GetSessionName(), "Full");
}

/// The text of @p strFile.
std::string FileText(const std::string& strFile)
{
    // Binary mode keeps line endings as they are, which the byte-by-byte comparison of saved files
    // relies on. A file that cannot be opened gives an empty string and no error.
    std::ifstream oFile(strFile, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

/// The name of every connection of the graph file, and whether its two
/// components are linked ("+") or not ("-").
std::vector<std::string> ConnectionEnds(cModelInit& oInit)
{
    // The entries follow the order of the tree walk, and names are not made unique: the demo graph
    // file has "data_in_to_filter" twice, and both show up.
    std::vector<std::string> vecEnds;
    ant::cModelUtil::TraversModelTree(
        oInit.m_pGraphRepository->GetModel(),
        [&](std::shared_ptr<IModel>& pModel)
        {
            if (const auto pConnection = std::dynamic_pointer_cast<IConnectionModel>(pModel))
            {
                // One missing end is enough for "-". The connection "from_nobody" has a valid
                // target but no source component, so it is listed as "from_nobody-".
                const tBool bLinked = pConnection->GetSourceComponent() && pConnection->GetTargetComponent();
                vecEnds.push_back(pConnection->GetName() + (bLinked ? "+" : "-"));
            }
            return tResult();
        },
        -1);
    return vecEnds;
}

/// An active runner that triggers the filter, and a connection from a filter
/// the graph lacks.
const std::string g_strTimerAndNobodyConnections =
    "<connection><name>timer_to_filter</name><source_connector_path><connector/><component>timer"
    "</component></source_connector_path><destination_connector_path><connector>cycle</connector>"
    "<component>demo_filter</component></destination_connector_path><priority>0</priority></connection>"
    "<connection><name>from_nobody</name><source_connector_path><connector>out</connector><component>"
    "nobody</component></source_connector_path><destination_connector_path><connector>input</connector>"
    "<component>demo_filter</component></destination_connector_path><priority>0</priority></connection>";

/// The example demo session in @p oDir, its graph with @p strConnections
/// appended to the connections.
void WriteDemoSession(const cSessionDir& oDir, const std::string& strConnections)
{
    // The example files are copied into the test's own directory, because the tests save the graph
    // file later and must not overwrite the examples.
    for (const char* strFile : {"demo.vexosession", "demo.vexosystem", "demo.vexoproperties", "demo.vexoconfiglayout",
                                "included.vexosession"})
    {
        oDir.Write(strFile, FileText(std::string(VEXO_EXAMPLE_FORMATS "/") + strFile));
    }
    std::string strGraph = FileText(VEXO_EXAMPLE_FORMATS "/demo.vexograph");
    // The text goes in before the first closing tag, so it extends the first graph of the file
    // that has connections. If the tag is missing, find returns npos and insert throws
    // std::out_of_range, so a changed example cannot pass unnoticed.
    strGraph.insert(strGraph.find("</connections>"), strConnections);
    oDir.Write("demo.vexograph", strGraph);
}

TEST(ModelInitTest, TheDemoSessionLinksEveryConnectionAndDeletesOnlyTheInvalidOne)
{
    cSessionDir oDir;
    WriteDemoSession(oDir, g_strTimerAndNobodyConnections);

    auto pInit = NewModelInit(true);
    // The creators and deleters are registered before the load, since the links are checked right
    // after it without any further linking step.
    ASSERT_EQ(pInit->ConfigureReferenceGenerators(true), ERR_NOERROR);
    const tResult oLoaded = pInit->Load(oDir.File("demo.vexosession").c_str(), true);
    ASSERT_EQ(oLoaded, ERR_NOERROR) << Text(oLoaded);
    // The two added connections stand second and third, right behind the existing connection of
    // the first graph; the last two entries belong to the other graphs of the file. The invalid
    // connection is loaded and listed, not dropped on load.
    EXPECT_EQ(ConnectionEnds(*pInit), (std::vector<std::string>{"data_in_to_filter+", "timer_to_filter+",
                                                               "from_nobody-", "data_in_to_filter+",
                                                               "source_to_sink+"}));
    std::shared_ptr<IConnectionModel> pTimer;
    ASSERT_TRUE(ant::cModelUtil::Find<IConnectionModel>(
        *std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel())->GetGraphs()->Get(0)->GetConnections(),
        pTimer, "timer_to_filter"));
    // The timer connection names a component but leaves its source connector empty, and its target
    // is the runner "cycle". It must be recognised as a synchronous trigger and still find its
    // target connector.
    EXPECT_TRUE(pTimer->GetSync());
    ASSERT_TRUE(pTimer->GetTargetConnector());
    EXPECT_EQ(pTimer->GetTargetConnector()->GetObjectName(), "cycle");

    // Deleting is a separate step that the load does not take by itself. The list below loses
    // "from_nobody" and keeps the other four in order.
    ASSERT_EQ(pInit->m_pReferenceManager->DeleteAllInvalidModels(), ERR_NOERROR);
    EXPECT_EQ(ConnectionEnds(*pInit), (std::vector<std::string>{"data_in_to_filter+", "timer_to_filter+",
                                                               "data_in_to_filter+", "source_to_sink+"}));

    // Saved, loaded, linked and saved again: the same file.
    ASSERT_EQ(pInit->m_pGraphRepository->Save(oDir.File("demo.vexograph")), ERR_NOERROR);
    // The text is read now, because the second round saves to the same path and overwrites it.
    const std::string strFirst = FileText(oDir.File("demo.vexograph"));
    pTimer.reset();
    // The first start-up object and the test's pointer into its model are released before the
    // second is built, so the second round has to take everything from the saved file.
    pInit.reset();
    auto pAgain = NewModelInit(true);
    ASSERT_EQ(pAgain->ConfigureReferenceGenerators(true), ERR_NOERROR);
    ASSERT_EQ(pAgain->Load(oDir.File("demo.vexosession").c_str(), true), ERR_NOERROR);
    // The second round repeats every step of the first, including the deletion, so that equal
    // texts mean a stable result: nothing is added, lost or reordered by another cycle.
    ASSERT_EQ(pAgain->m_pReferenceManager->DeleteAllInvalidModels(), ERR_NOERROR);
    ASSERT_EQ(pAgain->m_pGraphRepository->Save(oDir.File("demo.vexograph")), ERR_NOERROR);
    EXPECT_EQ(FileText(oDir.File("demo.vexograph")), strFirst);
}

/// Writes the demo session with its description into @p oDir; the graph
/// gets a connection to a pin only the description declares and one from a
/// filter the graph lacks.
std::string WriteDescribedDemo(const cSessionDir& oDir)
{
    // The described connection is put before the timer connection, which gives the order the test
    // expects. Its source names a connector without a component, so it starts at a connector of
    // the graph itself, and yet both of its ends must be linked.
    WriteDemoSession(oDir,
                     "<connection><name>to_described_pin</name><source_connector_path><connector>data_in</connector>"
                     "</source_connector_path><destination_connector_path><connector>described_in</connector>"
                     "<component>demo_filter</component></destination_connector_path><priority>0</priority>"
                     "</connection>" +
                         g_strTimerAndNobodyConnections);
    // The caller gets the path of the written copy and has to register it with the description
    // repository; writing it next to the session does not do that.
    return oDir.Write("plugins/demo.plugindescription", FileText(VEXOCEINIT_TEST_FILES "/demo.plugindescription"));
}

/// "<class>:<linked description>" of every described element of the graph file.
std::vector<std::string> DescribedComponents(cModelInit& oInit)
{
    std::vector<std::string> vecLinks;
    // An element without a description is listed with "-" after the colon, so "demo_filter" would
    // become "demo_filter:-". The test searches for exactly this mark.
    const auto Add = [&](const std::string& strName, const std::shared_ptr<IModel>& pDescription)
    { vecLinks.push_back(strName + ":" + (pDescription ? pDescription->GetObjectName() : std::string("-"))); };
    ant::cModelUtil::TraversModelTree(
        oInit.m_pGraphRepository->GetModel(),
        [&](std::shared_ptr<IModel>& pModel)
        {
            // The chain stops at the first interface that fits, so a model that implements several
            // of them is listed once, by the earliest match. Models that fit none are skipped.
            if (const auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pModel))
            {
                Add(pFilter->GetName(), pFilter->GetFilterDescription());
            }
            else if (const auto pService = std::dynamic_pointer_cast<IStreamingServiceModel>(pModel))
            {
                Add(pService->GetName(), pService->GetStreamingserviceDescription());
            }
            else if (const auto pRunner = std::dynamic_pointer_cast<IActiveRunnerModel>(pModel))
            {
                Add(pRunner->GetName(), pRunner->GetActiverunnerDescription());
            }
            else if (const auto pStream = std::dynamic_pointer_cast<ISampleStreamModel>(pModel))
            {
                Add(pStream->GetName(), pStream->GetSamplestreamDescription());
            }
            else if (const auto pProxy = std::dynamic_pointer_cast<IBindingProxyModel>(pModel))
            {
                Add(pProxy->GetName(), pProxy->GetBindingproxyDescription());
            }
            return tResult();
        },
        -1);
    return vecLinks;
}

/// "<name>:<type>" of every property of the graph property file.
std::vector<std::string> GraphPropertyTypes(cModelInit& oInit)
{
    // Properties of the same name in different property sets all appear, so callers search the
    // list and do not rely on positions.
    std::vector<std::string> vecTypes;
    ant::cModelUtil::TraversModelTree(
        oInit.m_pGraphPropertiesRepository->GetModel(),
        [&](std::shared_ptr<IModel>& pModel)
        {
            if (const auto pProperty = std::dynamic_pointer_cast<IPropertyModel>(pModel))
            {
                vecTypes.push_back(pProperty->GetName() + ":" + pProperty->GetType());
            }
            return tResult();
        },
        -1);
    return vecTypes;
}

TEST(ModelInitTest, TheDemoSessionWithItsDescriptionLinksComponentsPinsAndPropertyTypes)
{
    cSessionDir oDir;
    const std::string strDescription = WriteDescribedDemo(oDir);
    auto pInit = NewModelInit(true);
    ASSERT_EQ(pInit->ConfigureReferenceGenerators(true), ERR_NOERROR);
    // The description is registered before the session is loaded, so that it is available when the
    // load links components, pins and property types.
    ASSERT_EQ(pInit->m_pPluginDescriptionRepository->AddFile(strDescription.c_str()), ERR_NOERROR);
    const tResult oLoaded = pInit->Load(oDir.File("demo.vexosession").c_str(), true);
    ASSERT_EQ(oLoaded, ERR_NOERROR) << Text(oLoaded);

    // Every component of the demo classes is described, in both filter graphs
    // and the streaming graph (the docks are sample streams and binding proxies too).
    for (const std::string& strLink : DescribedComponents(*pInit))
    {
        // The mark ":-" stands for a missing description; the entry itself is printed so that a
        // failure names the element.
        EXPECT_EQ(strLink.find(":-"), std::string::npos) << strLink;
    }
    // Guards the loop above, which would pass without a single check if the walk found no
    // described elements.
    EXPECT_FALSE(DescribedComponents(*pInit).empty());

    // The pin only the description declares is made for its connection.
    EXPECT_EQ(ConnectionEnds(*pInit), (std::vector<std::string>{"data_in_to_filter+", "to_described_pin+",
                                                               "timer_to_filter+", "from_nobody-",
                                                               "data_in_to_filter+", "source_to_sink+"}));
    const auto pMain = std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel())->GetGraphs()->Get(0);
    std::shared_ptr<IConnectionModel> pDescribed;
    ASSERT_TRUE(ant::cModelUtil::Find<IConnectionModel>(*pMain->GetConnections(), pDescribed, "to_described_pin"));
    {
        // The made pin lives in a block of its own, so the test's pointer to it is gone before the
        // models are saved and released.
        const auto pMadePin = std::dynamic_pointer_cast<IPinModel>(pDescribed->GetTargetConnector());
        ASSERT_TRUE(pMadePin);
        ASSERT_TRUE(pMadePin->GetPinDescription());
        EXPECT_EQ(pMadePin->GetPinDescription()->GetName(), "described_in");
    }
    std::shared_ptr<IConnectionModel> pTimer;
    ASSERT_TRUE(ant::cModelUtil::Find<IConnectionModel>(*pMain->GetConnections(), pTimer, "timer_to_filter"));
    EXPECT_TRUE(pTimer->GetSync());

    // Linked pins of the file get their descriptions as well.
    std::shared_ptr<IFilterModel> pFilter;
    ASSERT_TRUE(ant::cModelUtil::Find<IFilterModel>(*pMain->GetFilters(), pFilter, "demo_filter"));
    // The pin "input" is written in the graph file and the pin "described_in" is not; both must
    // end up with a pin description.
    ASSERT_TRUE(pFilter->GetInputPins()->Get(0)->GetPinDescription());
    EXPECT_EQ(pFilter->GetInputPins()->Get(0)->GetPinDescription()->GetName(), "input");

    // The description's type wins over the file's "tFloat64".
    const std::vector<std::string> vecTypes = GraphPropertyTypes(*pInit);
    // Both directions are needed: "gain:tFloat32" must be present, and "gain:tFloat64" must be
    // gone, or a second "gain" that kept the file's type would slip through.
    EXPECT_NE(std::find(vecTypes.begin(), vecTypes.end(), "gain:tFloat32"), vecTypes.end());
    EXPECT_EQ(std::find(vecTypes.begin(), vecTypes.end(), "gain:tFloat64"), vecTypes.end());

    // Exactly the invalid connection goes.
    ASSERT_EQ(pInit->m_pReferenceManager->DeleteAllInvalidModels(), ERR_NOERROR);
    EXPECT_EQ(ConnectionEnds(*pInit), (std::vector<std::string>{"data_in_to_filter+", "to_described_pin+",
                                                               "timer_to_filter+", "data_in_to_filter+",
                                                               "source_to_sink+"}));

    // Saved, loaded, linked and saved again: the same file.
    ASSERT_EQ(pInit->m_pGraphRepository->Save(oDir.File("demo.vexograph")), ERR_NOERROR);
    // Kept in memory, since the second save replaces the file.
    const std::string strFirst = FileText(oDir.File("demo.vexograph"));
    pDescribed.reset();
    pTimer.reset();
    pFilter.reset();
    pInit.reset();
    auto pAgain = NewModelInit(true);
    ASSERT_EQ(pAgain->ConfigureReferenceGenerators(true), ERR_NOERROR);
    // The new start-up object has a description repository of its own, so the file must be added
    // again. Without it the pin and type links would differ from the first round.
    ASSERT_EQ(pAgain->m_pPluginDescriptionRepository->AddFile(strDescription.c_str()), ERR_NOERROR);
    ASSERT_EQ(pAgain->Load(oDir.File("demo.vexosession").c_str(), true), ERR_NOERROR);
    ASSERT_EQ(pAgain->m_pReferenceManager->DeleteAllInvalidModels(), ERR_NOERROR);
    ASSERT_EQ(pAgain->m_pGraphRepository->Save(oDir.File("demo.vexograph")), ERR_NOERROR);
    // The pin made from the description is part of what is compared: it must survive the round
    // trip without being doubled or changed.
    EXPECT_EQ(FileText(oDir.File("demo.vexograph")), strFirst);
}

TEST(ModelInitTest, RemoteConnectionJoinsTheGraphFilesAndPolls)
{
    cSessionDir oDir;
    const std::string strSession = oDir.WriteFullSession();
    auto pInit = NewModelInit();
    // The six file containers have to exist first; the remote connection adds itself to them and
    // does not build the table.
    ASSERT_EQ(pInit->ConfigureReferenceGenerators(false), ERR_NOERROR);
    // Loaded before the polling starts: the poller links the models in its
    // transactions, a load outside of one would race with it.
    const tResult oResult = pInit->Load(strSession.c_str(), true);
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    // Holding the old mapper keeps it alive, so the new one cannot be allocated at the same
    // address and the comparison below is reliable.
    const auto pFirstMapper = pInit->m_pSessionObjectMapper;
    ASSERT_EQ(pInit->ConfigureRemoteConnection(false), ERR_NOERROR);
    EXPECT_NE(pInit->m_pSessionObjectMapper, pFirstMapper);
    // The start-up object and the remote repository must share one mapper; with two, objects
    // recorded by one side would be unknown to the other.
    EXPECT_EQ(pInit->m_pRemoteRepository->GetSessionObjectMapper(), pInit->m_pSessionObjectMapper);
    EXPECT_TRUE(pInit->m_pRemoteRepository->GetRemoteConnections().empty());

    const auto& vecContainers = pInit->m_pReferenceManager->GetRepositoryContainers();
    // The remote repository comes on top of the six file repositories. It is appended, so the
    // indices 0 to 5 keep their meaning.
    ASSERT_EQ(vecContainers.size(), 7u);
    EXPECT_EQ(vecContainers[6]->GetRepository(),
              std::static_pointer_cast<IModelRepository>(pInit->m_pRemoteRepository));
    EXPECT_TRUE(vecContainers[6]->GetReferenceCreators().empty());
    // The remote repository is a reference creator itself. The conversion to that interface gives
    // the pointer type the creator lists hold, so the comparisons below are between like pointers.
    const std::shared_ptr<ant::IReferenceCreator> pRemoteCreator = pInit->m_pRemoteRepository;
    EXPECT_EQ(vecContainers[0]->GetReferenceCreators().back(), pRemoteCreator);
    EXPECT_EQ(vecContainers[1]->GetReferenceCreators().back(), pRemoteCreator);
    // The graph file and the graph properties get the remote creator as their last one, so it runs
    // behind the file creators if they run in list order. The system properties do not get it.
    EXPECT_NE(vecContainers[2]->GetReferenceCreators().back(), pRemoteCreator);

    // It polls already; destruction stops the thread.
    EXPECT_EQ(pInit->m_pRemoteRepository->Start(), ERR_RESOURCE_IN_USE);
    // The object is released explicitly while the session directory still exists, so a polling
    // thread that did not stop would show up here and not during the cleanup of the fixture.
    pInit.reset();
}
