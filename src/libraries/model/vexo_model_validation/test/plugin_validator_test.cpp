// The plug-in validator over the clean fixture graph and the plug-in
// fixture system file, with the description links and the used-by records
// set directly, as the plug-in description reference creator sets them.
#include "description_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Written as code, slash and reject type, the form that `ValidatePlugins` returns.
const std::string s_strRelease = "PLUGIN_NOT_CONFIGURED/3";
const std::string s_strDebug = "DEBUG_PLUGIN_NOT_CONFIGURED/3";

/// Codes with reject types of one validation of @p oModel; the own
/// protocol, emptied first as the cleanup validator does, holds the same.
std::vector<std::string> ValidatePlugins(ant::cPluginValidator& oValidator, IModel& oModel)
{
    // The same model is validated more than once in some tests. Entries left from an earlier run
    // would make its own protocol longer than the new one and break the comparison below. Models
    // without a protocol of their own are passed over.
    if (auto pValidateable = dynamic_cast<validation::IValidateableModel*>(&oModel))
    {
        pValidateable->SetValidationProtocol(nullptr);
    }
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oValidator.Validate(oModel, oProtocol), ERR_NOERROR);
    // Each finding has to reach both protocols, with the same text and in the same order.
    EXPECT_EQ(OwnEntries(oModel), Entries(oProtocol));
    std::vector<std::string> vecCodes;
    for (const tEntry& sEntry : Entries(oProtocol))
    {
        // Checked here for every entry, so the tests can compare short codes and leave out the
        // path.
        EXPECT_EQ(sEntry.strName, sEntry.strCode + " " + PathOf(oModel));
        // A code "PLUGIN_NOT_CONFIGURED" with type 3 becomes "PLUGIN_NOT_CONFIGURED/3".
        vecCodes.push_back(sEntry.strCode + "/" + std::to_string(sEntry.nType));
    }
    return vecCodes;
}

/// The loaded graph and system file, a validator that holds the system
/// repository, and a described camera filter whose description lists it in
/// the plug-in description "demo".
struct tConfiguration
{
    // The validator needs the repository and the camera needs its description before any test
    // runs. The filter description is not linked to a plug-in description here; a test that wants
    // findings calls `SetPlugindescription` itself. Tests also assert that both files have loaded.
    tConfiguration()
    {
        oValidator.SetSystemRepository(oSystem.m_pRepository);
        pCamera = oGraph.Graph("main")->GetFilters()->Get(0);
        pFilterDescription = oDescriptions.GraphObject("demo.camera.vexo.cid");
        pCamera->SetFilterDescription(pFilterDescription);
    }

    cLoadedGraph oGraph;
    cLoadedSystem oSystem;
    cDescriptions oDescriptions;
    ant::cPluginValidator oValidator;
    std::shared_ptr<IFilterModel> pCamera;
    // Kept so that a test can link a plug-in description later; the camera refers to this same
    // object.
    std::shared_ptr<IGraphObjectDescriptionModel> pFilterDescription;
};

} // namespace

TEST(PluginValidatorTest, NameSupportAndSystemRepository)
{
    tConfiguration oConfiguration;
    ASSERT_EQ(oConfiguration.oGraph.m_oLoaded, ERR_NOERROR);
    ASSERT_EQ(oConfiguration.oSystem.m_oLoaded, ERR_NOERROR);
    ant::cPluginValidator& oValidator = oConfiguration.oValidator;
    EXPECT_EQ(oValidator.GetName(), "PluginValidator");
    EXPECT_EQ(oValidator.GetSystemRepository(), oConfiguration.oSystem.m_pRepository);
    auto pMain = oConfiguration.oGraph.Graph("main");
    auto pStreaming = oConfiguration.oGraph.Streaming();
    auto pSource = pStreaming->GetStreamingSources()->Create()->GetCreateObject();
    // The models are held as raw pointers, so they must stay owned by the graph or the system file
    // while the loop runs. A runner created inside a filter is refused although an active runner
    // of the graph is accepted, and both kinds of graph are refused as well.
    const std::vector<std::pair<IModel*, tBool>> vecCases = {
        {oConfiguration.oSystem.Plugin().get(), true},
        {oConfiguration.pCamera.get(), true},
        {oConfiguration.oSystem.Service().get(), true},
        {pMain->GetActiveRunners()->Create()->GetCreateObject().get(), true},
        {pMain->GetSampleStreams()->Get(0).get(), true},
        {pMain->GetBindingProxys()->Create()->GetCreateObject().get(), true},
        {oConfiguration.pCamera->GetOutputPins()->Get(0).get(), true},
        {pSource.get(), true},
        {oConfiguration.pCamera->GetRunners()->Create()->GetCreateObject().get(), false},
        {pMain.get(), false},
        {pStreaming.get(), false}};
    for (const auto& oCase : vecCases)
    {
        SCOPED_TRACE(PathOf(*oCase.first));
        EXPECT_EQ(oValidator.Support(*oCase.first), oCase.second);
    }
}

TEST(PluginValidatorTest, ReleaseAndDebugEntries)
{
    struct tCase
    {
        const char* strCase;
        tBool bPlugin;      // the component description has a plug-in description P
        tBool bDebug;       // P is a debug description
        tBool bOther;       // P has a description of the other build type O
        tBool bPRelease;    // P is used by a release plug-in entry
        tBool bPDebug;      // P is used by a debug plug-in entry
        tBool bORelease;    // O is used by a release plug-in entry
        tBool bODebug;      // O is used by a debug plug-in entry
        // The release code comes before the debug code whenever both are expected.
        std::vector<std::string> vecExpected;
    };
    // A build type counts as configured when P or O is used by an entry of that type. It is the
    // list of the entry that matters, not the build type of the description: a debug P used by a
    // release entry still lacks the debug one. With a release P used by a release entry and O used
    // by a debug entry, both are covered and nothing is reported.
    const std::vector<tCase> vecCases = {
        {"no plug-in description", false, false, false, false, false, false, false, {}},
        {"no entry at all", true, false, false, false, false, false, false, {s_strRelease, s_strDebug}},
        {"listed only among the debug plug-ins", true, false, false, false, true, false, false, {s_strRelease}},
        {"listed only among the release plug-ins", true, false, false, true, false, false, false, {s_strDebug}},
        {"release listed, debug counterpart listed", true, false, true, true, false, false, true, {}},
        {"debug listed, release counterpart listed", true, true, true, false, true, true, false, {}},
        {"debug description listed as release plug-in", true, true, false, true, false, false, false,
         {s_strDebug}},
        {"counterpart listed both ways", true, false, true, false, false, true, true, {}},
        {"counterpart exists, nothing listed", true, true, true, false, false, false, false,
         {s_strRelease, s_strDebug}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        tConfiguration oConfiguration;
        ASSERT_EQ(oConfiguration.oGraph.m_oLoaded, ERR_NOERROR);
        ASSERT_EQ(oConfiguration.oSystem.m_oLoaded, ERR_NOERROR);
        cDescriptions& oDescriptions = oConfiguration.oDescriptions;
        // Without P the other flags have no effect, and a component whose plug-in description is
        // unknown gives no finding.
        if (sCase.bPlugin)
        {
            auto pPlugin = oDescriptions.Plugin("demo", sCase.bDebug);
            oConfiguration.pFilterDescription->SetPlugindescription(pPlugin);
            // Takes the description as a parameter so that P and O are marked in the same way. A
            // description may be marked by both kinds of entry, by one or by none.
            auto fnUse = [&](const std::shared_ptr<IPlugindescriptionModel>& pDescription, tBool bRelease,
                             tBool bDebugEntry)
            {
                if (bRelease)
                {
                    pDescription->SetUsedByPlugin(oDescriptions.Entry("release entry"));
                }
                if (bDebugEntry)
                {
                    pDescription->SetUsedByDebugPlugin(oDescriptions.Entry("debug entry"));
                }
            };
            fnUse(pPlugin, sCase.bPRelease, sCase.bPDebug);
            if (sCase.bOther)
            {
                // The counterpart always has the opposite build type: a release P gets a debug O
                // and a debug P a release O.
                auto pOther = oDescriptions.Plugin("demo_other", !sCase.bDebug);
                // The link is set from P to O only, which is the direction a lookup starting at
                // the component's description needs.
                pPlugin->SetOtherBuildType(pOther);
                fnUse(pOther, sCase.bORelease, sCase.bODebug);
            }
        }
        EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *oConfiguration.pCamera), sCase.vecExpected);
    }
}

// Calls the validator directly, because `ValidatePlugins` returns only codes and types while this
// test compares the full texts.
TEST(PluginValidatorTest, TextsNameThePluginDescription)
{
    tConfiguration oConfiguration;
    ASSERT_EQ(oConfiguration.oGraph.m_oLoaded, ERR_NOERROR);
    ASSERT_EQ(oConfiguration.oSystem.m_oLoaded, ERR_NOERROR);
    // P is a debug description and its release counterpart has another name. Neither is used by an
    // entry, so both findings appear.
    auto pPlugin = oConfiguration.oDescriptions.Plugin("demo_filters", true);
    pPlugin->SetOtherBuildType(oConfiguration.oDescriptions.Plugin("demo_filters_release", false));
    oConfiguration.pFilterDescription->SetPlugindescription(pPlugin);
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oConfiguration.oValidator.Validate(*oConfiguration.pCamera, oProtocol), ERR_NOERROR);
    const std::string strPath = PathOf(*oConfiguration.pCamera);
    // Both texts name "demo_filters", the description the component is linked to. Even the release
    // message does not use the name of the release counterpart.
    EXPECT_EQ(
        Entries(oProtocol),
        (std::vector<tEntry>{
            {"PLUGIN_NOT_CONFIGURED", 3, "PLUGIN_NOT_CONFIGURED " + strPath,
             "Missing 'demo_filters' as release version in active vexosystem file.\nIf you have a release build, "
             "please provide the related vexoplugin / plugindescription file within your vexoenvironment files and "
             "perform a look up within the 'Plugins (Release)' section of the System Editor.\nOtherwise ignore "
             "this warning or use the debug build type (perform the look up within 'Plugins (Release)' section of "
             "the System Editor directly)."},
            {"DEBUG_PLUGIN_NOT_CONFIGURED", 3, "DEBUG_PLUGIN_NOT_CONFIGURED " + strPath,
             "Missing 'demo_filters' as debug version in active vexosystem file.\nIf you have a debug build, "
             "please provide the related vexoplugin / plugindescription file within your vexoenvironment files and "
             "perform a look up within the 'Plugins (Debug)' section of the System Editor.\nOtherwise ignore this "
             "warning or use the release build type (perform the look up within 'Plugins (Debug)' section of the "
             "System Editor directly)."}}));
    EXPECT_EQ(OwnEntries(*oConfiguration.pCamera), Entries(oProtocol));
}

// Takes the same models through three states: without a description, described with an unlisted
// plug-in, and finally listed. The order matters, since each step builds on the links set before.
TEST(PluginValidatorTest, EveryComponentKind)
{
    tConfiguration oConfiguration;
    ASSERT_EQ(oConfiguration.oGraph.m_oLoaded, ERR_NOERROR);
    ASSERT_EQ(oConfiguration.oSystem.m_oLoaded, ERR_NOERROR);
    cDescriptions& oDescriptions = oConfiguration.oDescriptions;
    // One plug-in description is shared by all kinds, so that marking it once at the end changes
    // the result for each of them.
    auto pPlugin = oDescriptions.Plugin("demo", false);
    auto pMain = oConfiguration.oGraph.Graph("main");
    auto pActive = pMain->GetActiveRunners()->Create()->GetCreateObject();
    auto pProxy = pMain->GetBindingProxys()->Create()->GetCreateObject();
    auto pStream = pMain->GetSampleStreams()->Get(0);
    auto pSink = oConfiguration.oGraph.Streaming()->GetStreamingSinks()->Create()->GetCreateObject();
    auto pPin = oConfiguration.pCamera->GetOutputPins()->Get(0);
    auto pService = oConfiguration.oSystem.Service();
    auto pSystemPlugin = oConfiguration.oSystem.Plugin();
    // None of these has been given a description yet, and the validator then has nothing to look
    // up. The filter is missing here because the fixture has already described it.
    std::vector<std::pair<const char*, IModel*>> vecUndescribed = {
        {"active runner", pActive.get()}, {"binding proxy", pProxy.get()},   {"sample stream", pStream.get()},
        {"streaming service", pSink.get()}, {"service", pService.get()},     {"pin", pPin.get()},
        {"plug-in", pSystemPlugin.get()}};
    for (const auto& oCase : vecUndescribed)
    {
        SCOPED_TRACE(std::string("undescribed ") + oCase.first);
        EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *oCase.second), std::vector<std::string>{});
    }

    // The parameter is generic because every component kind has its own description type.
    // Returning the pointer lets the call sit directly inside the setter.
    auto fnListed = [&](auto pDescription)
    {
        pDescription->SetPlugindescription(pPlugin);
        return pDescription;
    };
    pActive->SetActiverunnerDescription(fnListed(oDescriptions.ActiveRunner()));
    pProxy->SetBindingproxyDescription(fnListed(oDescriptions.BindingProxy()));
    pStream->SetSamplestreamDescription(fnListed(oDescriptions.SampleStream()));
    pSink->SetStreamingserviceDescription(fnListed(oDescriptions.GraphObject()));
    pService->SetServiceDescription(fnListed(oDescriptions.Service()));
    // The camera already has its description, so only the link to the plug-in description is
    // added.
    oConfiguration.pFilterDescription->SetPlugindescription(pPlugin);
    // The system plug-in gets the same unlisted description as the components, so its empty result
    // further down comes from its kind and not from a missing link.
    pSystemPlugin->SetPlugindescription(pPlugin);
    // The pin and the system plug-in are left out, as they are supported without being checked.
    std::vector<std::pair<const char*, IModel*>> vecDescribed = {
        {"filter", oConfiguration.pCamera.get()}, {"active runner", pActive.get()}, {"binding proxy", pProxy.get()},
        {"sample stream", pStream.get()},        {"streaming service", pSink.get()}, {"service", pService.get()}};
    for (const auto& oCase : vecDescribed)
    {
        SCOPED_TRACE(oCase.first);
        // Nothing uses the shared description yet, so each kind reports the release and the debug
        // entry.
        EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *oCase.second),
                  (std::vector<std::string>{s_strRelease, s_strDebug}));
    }
    // Pins and plug-ins are supported but never checked.
    pPin->SetPinDescription(oDescriptions.Pin());
    EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *pPin), std::vector<std::string>{});
    EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *pSystemPlugin), std::vector<std::string>{});

    // Once listed, every kind passes.
    pPlugin->SetUsedByPlugin(pSystemPlugin);
    // Release and debug use are both set, since with one alone the other code would remain.
    pPlugin->SetUsedByDebugPlugin(oConfiguration.oSystem.DebugPlugin());
    // The models themselves are unchanged since the last loop. The used-by records of the shared
    // description are all that separates two findings from none.
    for (const auto& oCase : vecDescribed)
    {
        SCOPED_TRACE(std::string("listed ") + oCase.first);
        EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *oCase.second), std::vector<std::string>{});
    }
}

TEST(PluginValidatorTest, NoSystemFileLoadedTurnsTheChecksOff)
{
    tConfiguration oConfiguration;
    ASSERT_EQ(oConfiguration.oGraph.m_oLoaded, ERR_NOERROR);
    oConfiguration.pFilterDescription->SetPlugindescription(oConfiguration.oDescriptions.Plugin("demo", false));
    const std::vector<std::string> vecBoth = {s_strRelease, s_strDebug};
    // Shows that this camera does give both findings with a loaded system file, so the empty
    // results below can only come from the exchanged repository.
    EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *oConfiguration.pCamera), vecBoth);

    // A repository that never loaded a file has an empty URL: no element of
    // any kind gives an entry.
    auto pEmpty = std::make_shared<cSystemModelRepository>();
    ASSERT_EQ(pEmpty->GetUrl(), "");
    // The validator stays the same and only its repository is replaced, which takes effect with
    // the next validation.
    oConfiguration.oValidator.SetSystemRepository(pEmpty);
    cDescriptions& oDescriptions = oConfiguration.oDescriptions;
    auto pPlugin = oDescriptions.Plugin("demo", false);
    // Every component is linked to an unlisted plug-in description, as each would otherwise pass
    // for want of a description and prove nothing about the repository.
    auto fnListed = [&](auto pDescription)
    {
        pDescription->SetPlugindescription(pPlugin);
        return pDescription;
    };
    auto pMain = oConfiguration.oGraph.Graph("main");
    auto pActive = pMain->GetActiveRunners()->Create()->GetCreateObject();
    pActive->SetActiverunnerDescription(fnListed(oDescriptions.ActiveRunner()));
    auto pProxy = pMain->GetBindingProxys()->Create()->GetCreateObject();
    pProxy->SetBindingproxyDescription(fnListed(oDescriptions.BindingProxy()));
    auto pStream = pMain->GetSampleStreams()->Get(0);
    pStream->SetSamplestreamDescription(fnListed(oDescriptions.SampleStream()));
    auto pSink = oConfiguration.oGraph.Streaming()->GetStreamingSinks()->Create()->GetCreateObject();
    pSink->SetStreamingserviceDescription(fnListed(oDescriptions.GraphObject()));
    cLoadedSystem& oSystem = oConfiguration.oSystem;
    ASSERT_EQ(oSystem.m_oLoaded, ERR_NOERROR);
    // The service belongs to the loaded system file, but the validator now holds the other
    // repository, and that is the one that decides.
    oSystem.Service()->SetServiceDescription(fnListed(oDescriptions.Service()));
    // The camera keeps the description linked at the start of the test, while the others share the
    // second one.
    for (IModel* pModel : std::vector<IModel*>{oConfiguration.pCamera.get(), pActive.get(), pProxy.get(),
                                               pStream.get(), pSink.get(), oSystem.Service().get(),
                                               oSystem.Plugin().get()})
    {
        SCOPED_TRACE(PathOf(*pModel));
        EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *pModel), std::vector<std::string>{});
    }

    // Without any repository the checks run.
    oConfiguration.oValidator.SetSystemRepository(nullptr);
    EXPECT_EQ(ValidatePlugins(oConfiguration.oValidator, *oConfiguration.pCamera), vecBoth);
}
