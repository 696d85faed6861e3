// The environment files and plug-in descriptions at start-up: which files
// are found from where, and what the protocol gets.
#include "session_fixture.h"

#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_directory_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;
using vexo::model::ant::cModelInit;

namespace
{

struct tEntry
{
    std::string strName;
    tInt32 nRejectType;
    std::string strCode;
    std::string strDescription;
};

// Copies the elements out of the protocol in its own order, so that the tests can count and index
// them.
std::vector<tEntry> Entries(IValidationProtocolModel& oProtocol)
{
    std::vector<tEntry> vecEntries;
    oProtocol.GetValidationElements()->ForEach(
        [&](const std::shared_ptr<IValidationElementModel>& pElement)
        {
            vecEntries.push_back(
                {pElement->GetName(), pElement->GetRejectType(), pElement->GetCode(), pElement->GetDescription()});
            return tResult(ERR_NOERROR);
        });
    return vecEntries;
}

/// A session s.vexosession, its environment env/x.vexoenvironment with
/// @p vecPluginDirectories, and plugins/a.plugindescription beside it.
struct tEnvironmentSession
{
    // The environment lies one folder below the session, so the tests can tell paths relative to
    // the session from paths relative to the environment file. The description is well-formed XML
    // that the loader refuses, so each time it is found it leaves an entry in the protocol that
    // the tests can count.
    explicit tEnvironmentSession(const std::vector<std::string>& vecPluginDirectories)
    {
        strSession = oDir.Write("s.vexosession", SessionText("S", {"", ""}, {"", ""}));
        strEnvironment = oDir.Write("env/x.vexoenvironment",
                                    EnvironmentText(vecPluginDirectories, "<macro><name>ENV_MACRO</name><value>v"
                                                                          "</value></macro>"));
        strDescription = oDir.Write("env/plugins/a.plugindescription", "<plugindescription/>");
        oDir.Write("env/plugins/a.vexoplugin", "");
        pSettings = std::make_shared<cesettings::cCesettingsModelRepository>();
        pSettings->Clear();
        // The settings repository is shared with pInit, so settings changed later in a test are
        // seen by the next update.
        pInit = std::make_shared<cModelInit>(pSettings, false);
        // UpdatePluginDescriptions begins its transaction on the command manager, so this has to
        // come before any update.
        pInit->ConfigureCommandManager();
    }

    // Asks the repository again on each call, so that a test does not go on with a model from
    // before a Load.
    std::shared_ptr<cesettings::ISettingsModel> Settings()
    {
        return std::dynamic_pointer_cast<cesettings::ISettingsModel>(pSettings->GetModel());
    }

    // Members are destroyed in reverse order, so pInit and the settings go first and the folder
    // helper goes last.
    cSessionDir oDir;
    std::string strSession;
    std::string strEnvironment;
    std::string strDescription;
    std::shared_ptr<cesettings::cCesettingsModelRepository> pSettings;
    std::shared_ptr<cModelInit> pInit;
};

/// The load error of the description "<plugindescription/>", which lacks
/// the format's namespace.
std::string LoadError()
{
    return "expected element 'vexo/xsd/plugindescription#plugindescription' instead of "
           "'plugindescription'";
}

} // namespace

// The four cases cover a relative folder, which is completed with the working directory, an
// absolute folder, which is kept, a bare name, which stays bare, and a description file, which
// maps to itself.
TEST(ModelInitEnvironmentTest, DescriptionPathOfAPluginFile)
{
    const std::string strCwd = std::filesystem::current_path().string();
    EXPECT_EQ(std::string(plugin_to_plugindescription_path("plugins/a.vexoplugin").GetPtr()),
              strCwd + "/plugins/a.plugindescription");
    EXPECT_EQ(std::string(plugin_to_plugindescription_path("/opt/p/b.vexoplugin").GetPtr()),
              "/opt/p/b.plugindescription");
    EXPECT_EQ(std::string(plugin_to_plugindescription_path("c.vexoplugin").GetPtr()), "c.plugindescription");
    EXPECT_EQ(std::string(plugin_to_plugindescription_path("/opt/p/d.plugindescription").GetPtr()),
              "/opt/p/d.plugindescription");
}

TEST(ModelInitEnvironmentTest, SettingsEnvironmentBesideTheSessionAndItsPluginDirectories)
{
    // A mask and the folder itself find the same file; a plug-in file finds none.
    tEnvironmentSession oSession({"plugins/*.vexoplugin", "plugins", "plugins/a.vexoplugin", "missing"});
    // The session has to be loaded first: its URL supplies the folder against which the relative
    // environment file in the settings is resolved.
    ASSERT_EQ(oSession.pInit->Load(oSession.strSession.c_str(), false), ERR_NOERROR);
    oSession.Settings()->SetEnvironmentFile("env/x.vexoenvironment");
    auto pProtocol = std::make_shared<cValidationProtocolModel>();

    // The empty file name makes the update take the environment file from the settings.
    const tResult oResult = oSession.pInit->UpdateEnvironmentFiles("", pProtocol);
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    ASSERT_EQ(oSession.pInit->m_pEnvironmentRepository->CountRepository(), 1u);
    bool bMacro = false;
    // The list may hold other macros too, so the test searches for the one from the environment
    // file instead of comparing the whole list.
    for (const auto& oMacro : oSession.pInit->GetEnvironmentMacros())
    {
        bMacro = bMacro || std::string(oMacro.GetName().GetPtr()) == "ENV_MACRO";
    }
    EXPECT_TRUE(bMacro);

    // Each find is added (and refused) once per directory that leads to it.
    const std::vector<tEntry> vecEntries = Entries(*pProtocol);
    // Four directories give two entries: the mask and the plain folder lead to a.plugindescription
    // once each, while the plug-in file and the missing folder add nothing.
    ASSERT_EQ(vecEntries.size(), 2u);
    for (const tEntry& sEntry : vecEntries)
    {
        EXPECT_EQ(sEntry.strName, "ERROR_LOADING_PLUGIN_" + oSession.strDescription);
        EXPECT_EQ(sEntry.nRejectType, IValidationElementModel::REJECT_Warning);
        EXPECT_EQ(sEntry.strCode, "PLUGIN_DESCRIPTION_NOT_FOUND");
        EXPECT_TRUE(Contains(sEntry.strDescription, "Plugin description not found for " + oSession.strDescription + ": "))
            << sEntry.strDescription;
        EXPECT_TRUE(Contains(sEntry.strDescription, LoadError())) << sEntry.strDescription;
    }
    // Refused descriptions are reported but not held.
    EXPECT_EQ(oSession.pInit->m_pPluginDescriptionRepository->CountRepository(), 0u);
}

TEST(ModelInitEnvironmentTest, SettingsPluginDirectoriesAreRelativeToTheSettingsFile)
{
    // The environment lists no plug-in directories, so env/plugins is not searched and the only
    // entry can come from the settings.
    tEnvironmentSession oSession({});
    const std::string strOther = oSession.oDir.Write("splugins/b.plugindescription", "<plugindescription/>");
    auto pDirectory = oSession.Settings()->GetPluginSettings()->GetPluginDirectories()->Create()->GetCreateObject();
    pDirectory->SetUrl("../splugins");
    const std::string strSettingsFile = oSession.oDir.File("settings/editor.vexosettings");
    // The folder has to exist before Save can write the settings file into it.
    std::filesystem::create_directories(oSession.oDir.File("settings"));
    ASSERT_EQ(oSession.pSettings->Save(strSettingsFile), ERR_NOERROR);
    // Saving and loading tie the repository to a file. Its URL is then in settings/, and
    // "../splugins" leads from there to the splugins folder beside it.
    ASSERT_EQ(oSession.pSettings->Load(strSettingsFile, false), ERR_NOERROR);
    auto pProtocol = std::make_shared<cValidationProtocolModel>();

    // With an explicit file the session URL is not needed, so no session is loaded in this test.
    const tResult oResult = oSession.pInit->UpdateEnvironmentFiles(oSession.strEnvironment.c_str(), pProtocol);
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    const std::vector<tEntry> vecEntries = Entries(*pProtocol);
    ASSERT_EQ(vecEntries.size(), 1u);
    // The reported path equals the one written above, so the ".." has been resolved by the time
    // the entry is named.
    EXPECT_EQ(vecEntries[0].strName, "ERROR_LOADING_PLUGIN_" + strOther);

    // Without a protocol the update still runs through.
    EXPECT_EQ(oSession.pInit->UpdatePluginDescriptions(nullptr), ERR_NOERROR);
}

TEST(ModelInitEnvironmentTest, EnvironmentFailuresLeaveTheDescriptionsAlone)
{
    tEnvironmentSession oSession({"plugins"});
    // A successful update first, so that the first failing case has an environment to drop.
    ASSERT_EQ(oSession.pInit->UpdateEnvironmentFiles(oSession.strEnvironment.c_str(), nullptr), ERR_NOERROR);
    ASSERT_EQ(oSession.pInit->m_pEnvironmentRepository->CountRepository(), 1u);
    struct tCase
    {
        std::string strFile;
        tResult oCode;
        std::string strText;
    };
    // The three cases are a missing file with the right extension, an existing file with the wrong
    // one, and a folder in place of a file. Each has its own error code and text.
    const std::string strMissing = oSession.oDir.File("env/none.vexoenvironment");
    const std::string strWrongKind = oSession.oDir.Write("env/y.txt", "");
    const std::vector<tCase> vecCases = {
        {strMissing, tResult(ERR_FILE_NOT_FOUND), "The specifed file '" + strMissing + "' does not exist"},
        {strWrongKind, tResult(ERR_NOT_SUPPORTED), "The file format of '" + strWrongKind + "' is not supported by this repository"},
        {oSession.oDir.File("env"), tResult(ERR_EMPTY), "No file specified"}};
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strFile);
        auto pProtocol = std::make_shared<cValidationProtocolModel>();
        const tResult oResult = oSession.pInit->UpdateEnvironmentFiles(oCase.strFile.c_str(), pProtocol);
        // Only the codes are compared here; the text is checked separately, since it contains the
        // path.
        EXPECT_TRUE(oResult.GetErrorCode() == oCase.oCode.GetErrorCode()) << Text(oResult);
        EXPECT_TRUE(Contains(Text(oResult), oCase.strText)) << Text(oResult);
        // The environment was dropped; the descriptions were not searched.
        EXPECT_EQ(oSession.pInit->m_pEnvironmentRepository->CountRepository(), 0u);
        // The failure comes back as the result and is not entered in the protocol as well.
        EXPECT_TRUE(Entries(*pProtocol).empty());
    }
}

TEST(ModelInitEnvironmentTest, AnotherThreadsTransactionSkipsTheUpdate)
{
    tEnvironmentSession oSession({"plugins"});
    // Loads the environment without searching for descriptions, so that the calls below are the
    // first to do so.
    ASSERT_EQ(oSession.pInit->LoadEnvironmentFile(oSession.strEnvironment.c_str(), nullptr), ERR_NOERROR);
    std::mutex oMutex;
    std::condition_variable oChanged;
    bool bHeld = false;
    bool bRelease = false;
    std::thread oHolder(
        [&]()
        {
            // The transaction is a local of the thread function, so it lasts until the function
            // ends, after bRelease has been set.
            auto pTransaction = oSession.pInit->m_pCommandManager->BeginTransaction(nullptr, true, false, false);
            std::unique_lock<std::mutex> oLock(oMutex);
            bHeld = pTransaction != nullptr;
            oChanged.notify_all();
            // Waiting gives up the mutex, which lets the main thread see bHeld and later set
            // bRelease. The predicate covers spurious wake-ups and a release that was signalled
            // before the wait began.
            oChanged.wait(oLock, [&]() { return bRelease; });
        });
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        // The update must not start before the other thread holds its transaction, otherwise it
        // could run normally and the test would prove nothing.
        oChanged.wait(oLock, [&]() { return bHeld; });
    }
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    EXPECT_EQ(oSession.pInit->UpdatePluginDescriptions(pProtocol), ERR_NOERROR);
    // The update reported success, yet the broken description is not in the protocol: the search
    // did not take place.
    EXPECT_TRUE(Entries(*pProtocol).empty());
    {
        std::lock_guard<std::mutex> oLock(oMutex);
        bRelease = true;
    }
    oChanged.notify_all();
    // After the join the other thread has ended and its transaction is gone, so the same call now
    // runs and finds the one broken description.
    oHolder.join();

    EXPECT_EQ(oSession.pInit->UpdatePluginDescriptions(pProtocol), ERR_NOERROR);
    EXPECT_EQ(Entries(*pProtocol).size(), 1u);
}

namespace
{

/// The services of @p lstServices by class identifier.
std::vector<std::string> Names(const std::list<std::shared_ptr<IServiceDescriptionModel>>& lstServices)
{
    std::vector<std::string> vecNames;
    // The order of the list is kept, because the tests compare the order in which dependencies are
    // returned.
    for (const auto& pService : lstServices)
    {
        vecNames.push_back(pService->GetName());
    }
    return vecNames;
}

/// The names of the listed descriptions, in the order of adding.
std::vector<std::string> ListedNames(cModelInit::tPluginDescriptionRepository& oCollection)
{
    std::vector<std::string> vecNames;
    oCollection.GetEnvironmentfileList()->GetPlugindescriptions()->ForEach(
        [&](std::shared_ptr<IPlugindescriptionModel>& pDescription)
        {
            vecNames.push_back(pDescription->GetName());
            return tResult(ERR_NOERROR);
        });
    return vecNames;
}

} // namespace

TEST(ModelInitEnvironmentTest, RealDescriptionsAreLoadedNamedAndRefilled)
{
    // The first folder holds the broken description, the second gets the real ones, so one update
    // meets both kinds.
    tEnvironmentSession oSession({"plugins", "real"});
    for (const char* strPlugin : {"vexo_kernel", "vexo_clock"})
    {
        const std::string strName = std::string("env/real/") + strPlugin;
        // Runs once per plug-in; an existing folder is no error for create_directories, so the
        // second pass does nothing here.
        std::filesystem::create_directories(oSession.oDir.File("env/real"));
        std::filesystem::copy_file(std::string(VEXOCEINIT_TEST_EXAMPLE_DESCRIPTIONS) + "/" + strPlugin +
                                       ".plugindescription",
                                   oSession.oDir.File(strName + ".plugindescription"));
        oSession.oDir.Write(strName + ".vexoplugin", "");
    }
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    const tResult oResult = oSession.pInit->UpdateEnvironmentFiles(oSession.strEnvironment.c_str(), pProtocol);
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);

    // The broken one is reported and skipped; the real ones are held.
    const std::vector<tEntry> vecEntries = Entries(*pProtocol);
    ASSERT_EQ(vecEntries.size(), 1u);
    EXPECT_EQ(vecEntries[0].strName, "ERROR_LOADING_PLUGIN_" + oSession.strDescription);
    auto& oCollection = *oSession.pInit->m_pPluginDescriptionRepository;
    // The files were copied kernel first, yet the clock is listed first: the order comes from the
    // search, not from the writing.
    EXPECT_EQ(ListedNames(oCollection), (std::vector<std::string>{"vexo_clock.vexoplugin", "vexo_kernel.vexoplugin"}));
    std::shared_ptr<IPlugindescriptionModel> pKernelPlugin;
    ASSERT_EQ(oCollection.FindPluginByCID("kernel.service.vexo.cid", pKernelPlugin), ERR_NOERROR);
    // The URL names the plug-in file beside the description, not the description file that was
    // loaded.
    EXPECT_EQ(pKernelPlugin->GetUrl(), oSession.oDir.File("env/real/vexo_kernel.vexoplugin"));
    std::list<std::shared_ptr<IServiceDescriptionModel>> lstServices;
    oCollection.FindAllDependenciesRecursive("kernel.service.vexo.cid", lstServices);
    // The service asked for is not part of its own result: the kernel yields only the clock it
    // depends on.
    EXPECT_EQ(Names(lstServices), std::vector<std::string>{"reference_clock.service.vexo.cid"});

    // Every update refills from scratch: nothing is held twice or paired
    // with the descriptions of the load before.
    ASSERT_EQ(oSession.pInit->UpdatePluginDescriptions(nullptr), ERR_NOERROR);
    // Without the Clear at the start of the update the two descriptions would have been added to
    // those of the first run.
    EXPECT_EQ(oCollection.CountRepository(), 2u);
    EXPECT_EQ(ListedNames(oCollection), (std::vector<std::string>{"vexo_clock.vexoplugin", "vexo_kernel.vexoplugin"}));
    std::shared_ptr<IPlugindescriptionModel> pAgain;
    ASSERT_EQ(oCollection.FindPluginByCID("kernel.service.vexo.cid", pAgain), ERR_NOERROR);
    EXPECT_FALSE(pAgain->GetOtherBuildType());
    // The model held across the refill reads empty.
    EXPECT_EQ(pKernelPlugin->GetServiceDescriptions()->Count(), 0u);
}

TEST(ModelInitEnvironmentTest, TheBuildsPluginDirectoryHoldsTheExampleDescriptions)
{
    tEnvironmentSession oSession({VEXOCEINIT_TEST_PLUGIN_DIRECTORY});
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    const tResult oResult = oSession.pInit->UpdateEnvironmentFiles(oSession.strEnvironment.c_str(), pProtocol);
    ASSERT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    for (const tEntry& sEntry : Entries(*pProtocol))
    {
        // Reports each entry with its name and text, so that a failing run shows which description
        // was refused and why.
        ADD_FAILURE() << sEntry.strName << ": " << sEntry.strDescription;
    }
    auto& oCollection = *oSession.pInit->m_pPluginDescriptionRepository;
    const std::vector<std::string> vecListed = ListedNames(oCollection);
    for (const char* strPlugin : {"vexo_core", "stock_core_objects", "vexo_kernel", "vexo_clock", "vexo_memory",
                                  "vexo_sample_pool", "vexo_media_description", "example_objects"})
    {
        const std::string strName = std::string(strPlugin) + ".vexoplugin";
        // Checks only that the named plug-ins are present; further ones in the folder do not fail
        // the test.
        EXPECT_NE(std::find(vecListed.begin(), vecListed.end(), strName), vecListed.end()) << strName;
    }

    std::shared_ptr<IServiceDescriptionModel> pKernel;
    ASSERT_EQ(oCollection.FindServiceByCID("kernel.service.vexo.cid", pKernel), ERR_NOERROR);
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_TRUE(pKernel->GetPlugindescription());
    EXPECT_EQ(pKernel->GetPlugindescription()->GetName(), "vexo_kernel.vexoplugin");
    EXPECT_EQ(pKernel->GetPlugindescription()->GetUrl(),
              std::string(VEXOCEINIT_TEST_PLUGIN_DIRECTORY) + "/vexo_kernel.vexoplugin");

    const std::vector<std::string> vecStockFilters = {
        "sample_stream_merger.streaming.vexo.cid", "substream_assembler.streaming.vexo.cid",
        "substream_merger.streaming.vexo.cid",     "substream_dissector.streaming.vexo.cid",
        "substream_reducer.streaming.vexo.cid",    "thread_mapper.streaming.vexo.cid",
        "thread_invoker.streaming.vexo.cid",       "thread_reducer.streaming.vexo.cid",
        "thread_dispatcher.streaming.vexo.cid"};
    std::shared_ptr<IPlugindescriptionModel> pStock;
    // Any class identifier of the plug-in would do for finding it; the first filter stands for all
    // nine.
    ASSERT_EQ(oCollection.FindPluginByCID(vecStockFilters[0], pStock), ERR_NOERROR);
    EXPECT_EQ(pStock->GetName(), "stock_core_objects.vexoplugin");
    // The count has to match exactly, so a filter added to the plug-in has to be added to the list
    // above as well.
    EXPECT_EQ(pStock->GetFilterDescriptions()->Count(), vecStockFilters.size());
    for (const std::string& strCid : vecStockFilters)
    {
        SCOPED_TRACE(strCid);
        std::shared_ptr<IGraphObjectDescriptionModel> pFilter;
        ASSERT_EQ(oCollection.FindGraphObjectByCID(strCid, pFilter), ERR_NOERROR);
        EXPECT_EQ(pFilter->GetName(), strCid);
        // Compares pointers: the filter has to lead back to the same plug-in object that the
        // lookup returned, not to an equal copy.
        EXPECT_EQ(pFilter->GetPlugindescription(), pStock);
    }

    // The clock first, then the kernel, which needs the clock.
    std::list<std::shared_ptr<IServiceDescriptionModel>> lstServices;
    // The identifier here is a streaming object, not a service, and it does not appear in the
    // result. The order matters, since each service has to follow the ones it needs.
    EXPECT_EQ(oCollection.FindAllDependenciesRecursive("default_thread_runner.streaming.vexo.cid", lstServices),
              ERR_NOERROR);
    EXPECT_EQ(Names(lstServices),
              (std::vector<std::string>{"reference_clock.service.vexo.cid", "kernel.service.vexo.cid"}));
}
