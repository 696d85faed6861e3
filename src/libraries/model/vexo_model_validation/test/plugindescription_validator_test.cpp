// The plug-in description validator over the clean fixture graph and the
// plug-in fixture system file, with the description links set directly on
// the components.
#include "description_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

/// Entries of one validation of @p oModel; the own protocol, emptied first
/// as the cleanup validator does, must hold the same.
std::vector<tEntry> ValidateDescriptions(IModel& oModel)
{
    // The reset matters when one model is validated twice, as in EveryKindWithoutDescription: each
    // run then starts without a protocol of its own, so entries of the first run cannot show up in
    // the comparison below. A model that does not implement the interface skips this step.
    if (auto pValidateable = dynamic_cast<validation::IValidateableModel*>(&oModel))
    {
        pValidateable->SetValidationProtocol(nullptr);
    }
    ant::cPlugindescriptionValidator oValidator;
    // A new protocol for each call, so the returned entries come from this one run.
    cValidationProtocolModel oProtocol;
    // EXPECT rather than ASSERT, here and below: gtest's ASSERT macros return without a value and
    // so do not compile in a function that returns a vector.
    EXPECT_EQ(oValidator.Validate(oModel, oProtocol), ERR_NOERROR);
    EXPECT_EQ(OwnEntries(oModel), Entries(oProtocol));
    return Entries(oProtocol);
}

// Builds the single entry expected for an undescribed model. The entry name repeats the code
// before the path, and the kind goes into the text word for word. For the camera filter the text
// reads "Description for 'filter' with name 'demo.camera.vexo.cid' is missing."
tEntry Missing(IModel& oModel, const std::string& strKind, const std::string& strValue)
{
    return {"DESCRIPTION_MISSING", 2, "DESCRIPTION_MISSING " + PathOf(oModel),
            "Description for '" + strKind + "' with name '" + strValue + "' is missing."};
}

/// The clean graph with a runner on the lidar, an active runner and a
/// binding proxy in "main", and a source and a sink with one pin each in
/// the streaming graph.
struct tDescribedGraph
{
    tDescribedGraph()
    {
        auto pMain = oGraph.Graph("main");
        // Filters and pins are taken by position, so this relies on the order in the fixture file:
        // the camera first and the lidar second. The tests expect the camera's class id and the
        // pin names "out" and "in" for them.
        pCamera = pMain->GetFilters()->Get(0);
        pLidar = pMain->GetFilters()->Get(1);
        pOut = pCamera->GetOutputPins()->Get(0);
        pIn = pLidar->GetInputPins()->Get(0);
        pRunner = Add(pLidar->GetRunners(), "cycle");
        pActive = Add(pMain->GetActiveRunners(), "timer");
        // The active runner gets a class id that differs from its name "timer", so a test can tell
        // which of the two the validator reports. It is the name.
        pActive->SetClassId("demo.timer.vexo.cid");
        pProxy = Add(pMain->GetBindingProxys(), "proxy");
        pStream = pMain->GetSampleStreams()->Get(0);
        auto pStreaming = oGraph.Streaming();
        pSource = Add(pStreaming->GetStreamingSources(), "player");
        // For streaming services the class id is what the missing-description text shows, not the
        // name "player" or "recorder".
        pSource->SetClassId("demo.player.vexo.cid");
        // Both services get a pin in each direction, because the dynamic pin rules treat both pins
        // of a service alike. The name "data" occurs on the source and on the sink; the path in
        // the entry name keeps the two apart.
        pSourceIn = Add(pSource->GetInputPins(), "control");
        pSourceOut = Add(pSource->GetOutputPins(), "data");
        pSink = Add(pStreaming->GetStreamingSinks(), "recorder");
        pSink->SetClassId("demo.recorder.vexo.cid");
        pSinkIn = Add(pSink->GetInputPins(), "data");
        pSinkOut = Add(pSink->GetOutputPins(), "status");
    }

    // Declared before the component handles, so it is constructed first and destroyed after they
    // are released.
    cLoadedGraph oGraph;
    // Makes the descriptions that the tests link to components. It shares the lifetime of the
    // graph, so it is still there while the links are in use.
    cDescriptions oDescriptions;
    std::shared_ptr<IFilterModel> pCamera, pLidar;
    std::shared_ptr<IPinModel> pOut, pIn;
    std::shared_ptr<IRunnerModel> pRunner;
    std::shared_ptr<IActiveRunnerModel> pActive;
    std::shared_ptr<IBindingProxyModel> pProxy;
    std::shared_ptr<ISampleStreamModel> pStream;
    std::shared_ptr<IStreamingServiceModel> pSource, pSink;
    std::shared_ptr<IPinModel> pSourceIn, pSourceOut, pSinkIn, pSinkOut;
};

} // namespace

// Support() is checked apart from Validate(), since the two do not cover the same kinds: a runner
// and a service are not supported here, yet EveryKindWithoutDescription shows that Validate()
// reports both when it is called on them directly.
TEST(PlugindescriptionValidatorTest, SupportedKinds)
{
    tDescribedGraph oComponents;
    ASSERT_EQ(oComponents.oGraph.m_oLoaded, ERR_NOERROR);
    cLoadedSystem oSystem;
    ASSERT_EQ(oSystem.m_oLoaded, ERR_NOERROR);
    ant::cPlugindescriptionValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "PlugindescriptionValidator");
    // The table holds plain pointers that own nothing, so oComponents and oSystem have to stay
    // alive until the loop has ended.
    const std::vector<std::pair<IModel*, tBool>> vecCases = {
        {oSystem.Plugin().get(), true},         {oComponents.pCamera.get(), true},
        {oComponents.pActive.get(), true},      {oComponents.pStream.get(), true},
        {oComponents.pProxy.get(), true},       {oComponents.pOut.get(), true},
        {oComponents.pSource.get(), true},      {oComponents.pRunner.get(), false},
        {oSystem.Service().get(), false},       {oComponents.oGraph.Graph("main").get(), false},
        {oComponents.oGraph.Streaming().get(), false}};
    for (const auto& oCase : vecCases)
    {
        SCOPED_TRACE(PathOf(*oCase.first));
        EXPECT_EQ(oValidator.Support(*oCase.first), oCase.second);
    }
}

// Each case validates one element twice: without a description exactly one entry is expected, and
// after linking a description of the matching kind none.
TEST(PlugindescriptionValidatorTest, EveryKindWithoutDescription)
{
    struct tCase
    {
        const char* strCase;
        // Picks the element out of fixtures that do not exist yet when the table is built. The
        // returned reference is good only as long as the fixtures of that loop pass.
        std::function<IModel&(tDescribedGraph&, cLoadedSystem&)> fnElement;
        // Links a fitting description to the same element. The service lives in the system, but
        // its description still comes from the factory in tDescribedGraph, which is why both
        // fixtures are passed.
        std::function<tVoid(tDescribedGraph&, cLoadedSystem&)> fnDescribe;
        // The kind as the validator spells it, which can differ from the case name: "bindingproxy"
        // is one word and "streaming_service" has an underscore, while "active runner" and "sample
        // stream" have a space.
        const char* strKind;
        // The name shown in the text. Filter and streaming service expect a class id here; the
        // active runner expects "timer" although it also has a class id.
        const char* strValue;
    };
    // In the pin case the lidar that holds the pin has no description before or after the link is
    // set, so the pin's own description is enough to silence its entry.
    const std::vector<tCase> vecCases = {
        {"filter", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pCamera; },
         [](tDescribedGraph& o, cLoadedSystem&) { o.pCamera->SetFilterDescription(o.oDescriptions.GraphObject()); },
         "filter", "demo.camera.vexo.cid"},
        {"pin", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pIn; },
         [](tDescribedGraph& o, cLoadedSystem&) { o.pIn->SetPinDescription(o.oDescriptions.Pin()); }, "pin", "in"},
        {"runner", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pRunner; },
         [](tDescribedGraph& o, cLoadedSystem&) { o.pRunner->SetRunnerDescription(o.oDescriptions.Runner()); },
         "runner", "cycle"},
        {"service", [](tDescribedGraph&, cLoadedSystem& s) -> IModel& { return *s.Service(); },
         [](tDescribedGraph& o, cLoadedSystem& s) { s.Service()->SetServiceDescription(o.oDescriptions.Service()); },
         "service", "clock"},
        {"active runner", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pActive; },
         [](tDescribedGraph& o, cLoadedSystem&)
         { o.pActive->SetActiverunnerDescription(o.oDescriptions.ActiveRunner()); },
         "active runner", "timer"},
        {"sample stream", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pStream; },
         [](tDescribedGraph& o, cLoadedSystem&)
         { o.pStream->SetSamplestreamDescription(o.oDescriptions.SampleStream()); },
         "sample stream", "video"},
        {"binding proxy", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pProxy; },
         [](tDescribedGraph& o, cLoadedSystem&)
         { o.pProxy->SetBindingproxyDescription(o.oDescriptions.BindingProxy()); },
         "bindingproxy", "proxy"},
        {"streaming service", [](tDescribedGraph& o, cLoadedSystem&) -> IModel& { return *o.pSink; },
         [](tDescribedGraph& o, cLoadedSystem&)
         { o.pSink->SetStreamingserviceDescription(o.oDescriptions.GraphObject()); },
         "streaming_service", "demo.recorder.vexo.cid"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // New fixtures for each case, so a description linked in one case cannot hide a missing
        // one in the next.
        tDescribedGraph oComponents;
        ASSERT_EQ(oComponents.oGraph.m_oLoaded, ERR_NOERROR);
        cLoadedSystem oSystem;
        ASSERT_EQ(oSystem.m_oLoaded, ERR_NOERROR);
        IModel& oElement = sCase.fnElement(oComponents, oSystem);
        // Comparing the whole vector also fails on additional entries, for instance if validating
        // the filter reported its undescribed pins too.
        EXPECT_EQ(ValidateDescriptions(oElement), std::vector<tEntry>{Missing(oElement, sCase.strKind, sCase.strValue)});
        sCase.fnDescribe(oComponents, oSystem);
        EXPECT_EQ(ValidateDescriptions(oElement), std::vector<tEntry>{});
    }
}

// Deactivation is set on the components, not on the pins. The lidar's and the sink's pins fall
// silent because of the component that holds them.
TEST(PlugindescriptionValidatorTest, DeactivatedComponentsAndTheirPinsAreNotChecked)
{
    tDescribedGraph oComponents;
    ASSERT_EQ(oComponents.oGraph.m_oLoaded, ERR_NOERROR);
    oComponents.pLidar->SetDeactivated(true);
    oComponents.pStream->SetDeactivated(true);
    oComponents.pActive->SetDeactivated(true);
    oComponents.pProxy->SetDeactivated(true);
    oComponents.pSink->SetDeactivated(true);
    // None of these models has a description, so without the deactivation each of them would give
    // an entry.
    for (IModel* pModel : std::vector<IModel*>{oComponents.pLidar.get(), oComponents.pIn.get(),
                                               oComponents.pStream.get(), oComponents.pActive.get(),
                                               oComponents.pProxy.get(), oComponents.pSink.get(),
                                               oComponents.pSinkIn.get(), oComponents.pSinkOut.get()})
    {
        SCOPED_TRACE(PathOf(*pModel));
        EXPECT_EQ(ValidateDescriptions(*pModel), std::vector<tEntry>{});
    }
    // The active camera's undescribed pin is still reported.
    EXPECT_EQ(ValidateDescriptions(*oComponents.pOut), std::vector<tEntry>{Missing(*oComponents.pOut, "pin", "out")});
}

// A pin without a description is accepted if the description of its component allows dynamic pins.
// For filters the flag of the pin's own direction decides. For streaming services the kind of
// service decides for both pins: a source follows the dynamic output flag and a sink the dynamic
// input flag.
TEST(PlugindescriptionValidatorTest, UndescribedPinsOfDynamicPinSets)
{
    struct tCase
    {
        const char* strCase;
        // Whether the components are given a description at all. If not, the remaining flags are
        // not read and all six pins are reported.
        tBool bDescribed;
        // False takes the pin set out of the description, after which the two dynamic flags have
        // no place to be stored and are ignored.
        tBool bPinSet;
        tBool bDynamicInput;
        tBool bDynamicOutput;
        // reported: camera's output pin, lidar's input pin, source's input
        // and output pins, sink's input and output pins
        std::vector<tBool> vecReported;
    };
    // Example for "dynamic input pins": the lidar's input is excused and the camera's output is
    // not. Both sink pins are excused, even its output "status", while both source pins are
    // reported, even its input "control". With "dynamic output pins" each of the six results is
    // reversed.
    const std::vector<tCase> vecCases = {
        {"no component description", false, false, true, true, {true, true, true, true, true, true}},
        {"description without pin set", true, false, true, true, {true, true, true, true, true, true}},
        {"no dynamic pins", true, true, false, false, {true, true, true, true, true, true}},
        {"dynamic input pins", true, true, true, false, {true, false, true, true, false, false}},
        {"dynamic output pins", true, true, false, true, {false, true, false, false, true, true}},
        {"dynamic pins both ways", true, true, true, true, {false, false, false, false, false, false}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        tDescribedGraph oComponents;
        ASSERT_EQ(oComponents.oGraph.m_oLoaded, ERR_NOERROR);
        if (sCase.bDescribed)
        {
            // One description is shared by all four components, so the flags set on its pin set
            // hold for each of them.
            auto pDescription = oComponents.oDescriptions.GraphObject();
            if (sCase.bPinSet)
            {
                pDescription->GetPinSetDescription()->SetDynamicInputPins(sCase.bDynamicInput);
                pDescription->GetPinSetDescription()->SetDynamicOutputPins(sCase.bDynamicOutput);
            }
            else
            {
                // The description comes with a pin set, as the branch above relies on, so it has
                // to be removed explicitly.
                pDescription->SetPinSetDescription(nullptr);
                // Confirms that the pin set is really gone; otherwise this case would run with a
                // pin set and test something else.
                ASSERT_FALSE(pDescription->GetPinSetDescription());
            }
            oComponents.pCamera->SetFilterDescription(pDescription);
            oComponents.pLidar->SetFilterDescription(pDescription);
            oComponents.pSource->SetStreamingserviceDescription(pDescription);
            oComponents.pSink->SetStreamingserviceDescription(pDescription);
        }
        // The order has to match that of vecReported, which is read with the same index. A pin
        // added here needs another value in each case row.
        const std::vector<std::pair<std::shared_ptr<IPinModel>, std::string>> vecPins = {
            {oComponents.pOut, "out"},        {oComponents.pIn, "in"},
            {oComponents.pSourceIn, "control"}, {oComponents.pSourceOut, "data"},
            {oComponents.pSinkIn, "data"},    {oComponents.pSinkOut, "status"}};
        for (std::size_t n = 0; n < vecPins.size(); ++n)
        {
            SCOPED_TRACE(PathOf(*vecPins[n].first));
            // Both branches spell out the vector type because the conditional operator needs
            // operands of a common type and a bare {} has none.
            const std::vector<tEntry> vecExpected =
                sCase.vecReported[n] ? std::vector<tEntry>{Missing(*vecPins[n].first, "pin", vecPins[n].second)}
                                     : std::vector<tEntry>{};
            EXPECT_EQ(ValidateDescriptions(*vecPins[n].first), vecExpected);
        }
    }
}

// Checks two findings on a plug-in: no description at all, and a description whose counterpart has
// the same build type. A missing counterpart is not reported.
TEST(PlugindescriptionValidatorTest, PluginDescriptionsAndTheirBuildTypes)
{
    const std::string strMissing =
        "There is no plugindescription file available for defined vexoplugin 'plugins/demo.vexoplugin' specified "
        "within your vexosystem file.\nPlease provide the related path within your used vexoenvironment file.";
    // The argument is the build type that is lacking, not the one at hand: a debug description
    // paired with another debug one yields the text for "Release".
    auto fnBuildType = [](const std::string& strType)
    {
        return "A plugindescription file for vexoplugin 'plugins/demo.vexoplugin' (" + strType +
               "-Version) is missing.\nPlease provide the related path within your used vexoenvironment file.";
    };
    struct tCase
    {
        const char* strCase;
        tBool bDescribed;
        // Build type of the description linked to the plug-in; not read if bDescribed is false.
        tBool bDebug;
        tBool bOther;
        // Build type of the counterpart, read only if bOther is set. The pair is complete when it
        // differs from bDebug.
        tBool bOtherDebug;
        std::vector<std::string> vecExpected; // code/type: description
    };
    // The two findings differ in the entry type as well, 2 for the missing description and 3 for
    // the missing build type, so the type is part of the compared string.
    const std::vector<tCase> vecCases = {
        {"no description", false, false, false, false, {"PLUGIN_DESCRIPTION_MISSING/2: " + strMissing}},
        {"release, no other build type", true, false, false, false, {}},
        {"debug, no other build type", true, true, false, false, {}},
        {"release with its debug counterpart", true, false, true, true, {}},
        {"debug with its release counterpart", true, true, true, false, {}},
        {"debug whose counterpart is debug too", true, true, true, true,
         {"PLUGIN_DESCRIPTION_BUILD_TYPE_MISSING/3: " + fnBuildType("Release")}},
        {"release whose counterpart is release too", true, false, true, false,
         {"PLUGIN_DESCRIPTION_BUILD_TYPE_MISSING/3: " + fnBuildType("Debug")}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cLoadedSystem oSystem;
        ASSERT_EQ(oSystem.m_oLoaded, ERR_NOERROR);
        cDescriptions oDescriptions;
        auto pPlugin = oSystem.Plugin();
        if (sCase.bDescribed)
        {
            auto pDescription = oDescriptions.Plugin("demo", sCase.bDebug);
            if (sCase.bOther)
            {
                // The counterpart is set on the linked description only; no link back is made, and
                // the complete pairs in the table pass without one.
                pDescription->SetOtherBuildType(oDescriptions.Plugin("demo_other", sCase.bOtherDebug));
            }
            pPlugin->SetPlugindescription(pDescription);
        }
        std::vector<std::string> vecFound;
        for (const tEntry& sEntry : ValidateDescriptions(*pPlugin))
        {
            // The entry name is checked here against the plug-in's path, so the table needs to
            // hold just code, type and text.
            EXPECT_EQ(sEntry.strName, sEntry.strCode + " " + PathOf(*pPlugin));
            vecFound.push_back(sEntry.strCode + "/" + std::to_string(sEntry.nType) + ": " + sEntry.strDescription);
        }
        // Compared after the loop, so an expected entry that did not come is noticed too; the loop
        // body does not run when nothing was reported.
        EXPECT_EQ(vecFound, sCase.vecExpected);
    }
}

// Validate() can be called on models it has no check for: a graph, a plain dummy and the container
// of the lidar's pins. It returns ERR_NOERROR and writes nothing, although the pin inside that
// container has no description.
TEST(PlugindescriptionValidatorTest, OtherModelsGiveNothing)
{
    tDescribedGraph oComponents;
    ASSERT_EQ(oComponents.oGraph.m_oLoaded, ERR_NOERROR);
    cDummyModel oDummy("named");
    for (IModel* pModel : std::vector<IModel*>{oComponents.oGraph.Graph("main").get(), &oDummy,
                                               oComponents.pLidar->GetInputPins().get()})
    {
        SCOPED_TRACE(pModel->GetObjectName());
        EXPECT_EQ(ValidateDescriptions(*pModel), std::vector<tEntry>{});
    }
}
