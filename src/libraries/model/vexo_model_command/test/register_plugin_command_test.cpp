// The plug-in registration with the plug-in descriptions of a directory
// loaded into the model start-up: what it enters into the system file (the
// reference clock and kernel services first, then the services the class
// needs, and the plug-in that provides them), that undo and redo give the
// first run's files again, that the auto-connection's registration enters
// the same, and that a linked filter description's dynamic pins let the
// auto-connection insert a stream.
#include "command_replay.h"

#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

const char* const g_strDescribedStream = "default_sample_stream.streaming.vexo.cid";

std::string Interfaces(const std::string& strTag, const std::vector<std::string>& vecIids)
{
    std::string strText = "<" + strTag + ">";
    for (const std::string& strIid : vecIids)
    {
        strText += "<interface_description><iid>" + strIid + "</iid></interface_description>";
    }
    return strText + "</" + strTag + ">";
}

std::string Service(const std::string& strClassId, const std::string& strLabel, const std::string& strRunlevel,
                    const std::vector<std::string>& vecProvided)
{
    return "<service_description><name>" + strClassId + "</name><label>" + strLabel + "</label><versions/>" +
           Interfaces("provided_interfaces", vecProvided) + Interfaces("required_interfaces", {}) +
           Interfaces("required_optional_interfaces", {}) +
           "<description/><property_set_description><property_descriptions/><ref_property_descriptions/>"
           "</property_set_description>" +
           (strRunlevel.empty() ? std::string() : "<runlevel>" + strRunlevel + "</runlevel>") +
           "</service_description>";
}

/// The filter class of the session's filters, which may make output pins.
std::string DynamicOutputFilter()
{
    return "<filter_description><name>demo.filter.vexo.cid</name><label>demo</label><versions/><category>1</category>"
           "<description/><property_set_description><property_descriptions/><ref_property_descriptions/>"
           "</property_set_description><pin_set_description><pin_descriptions/><binding_object_descriptions/>"
           "<runner_descriptions/><dynamic_input_pins>false</dynamic_input_pins>"
           "<dynamic_output_pins>true</dynamic_output_pins></pin_set_description></filter_description>";
}

/// The description of "core.vexoplugin": the reference clock and kernel
/// services, the service "needed" that provides "needed.iid", the default
/// sample stream, which requires it, and @p strFilters.
std::string CoreDescription(const std::string& strFilters = "")
{
    return "<plugindescription xmlns=\"vexo/xsd/plugindescription\"><file_version><major>1</major><minor>0</minor>"
           "</file_version><name>core</name><cache_info><plugin_name>core.vexoplugin</plugin_name>"
           "<plugin_checksum>0</plugin_checksum><plugin_version><major>1</major><minor>0</minor><patch>0</patch>"
           "</plugin_version></cache_info><debug>false</debug><versions/><service_descriptions>" +
           Service("reference_clock.service.vexo.cid", "clock", "system", {}) +
           Service("kernel.service.vexo.cid", "kernel", "", {}) +
           Service("needed.service.vexo.cid", "needed", "session", {"needed.iid"}) +
           "</service_descriptions><filter_descriptions>" +
           strFilters + "</filter_descriptions><activerunner_descriptions/><samplestream_descriptions>"
           "<samplestream_description><name>" +
           g_strDescribedStream +
           "</name><label>stream</label><versions/><description/><property_set_description>"
           "<property_descriptions/><ref_property_descriptions/></property_set_description>" +
           Interfaces("required_interfaces", {"needed.iid"}) +
           "</samplestream_description></samplestream_descriptions><bindingproxy_descriptions/>"
           "<streaming_sink_descriptions/><streaming_source_descriptions/></plugindescription>";
}

/// Loads the core description into the session's start-up.
tResult Describe(const cEditingSession& oSession, const std::string& strFilters = "")
{
    oSession.Dir().Write("plugins/core.plugindescription", CoreDescription(strFilters));
    oSession.Dir().Write("plugins/core.vexoplugin", "");
    VEXO_DAVA_RETURN_IF_FAILED(oSession.Init()->AddPluginDescription(oSession.Dir().File("plugins").c_str(), nullptr));
    std::shared_ptr<IServiceDescriptionModel> pKernel;
    VEXO_DAVA_RETURN_IF_FAILED(
        oSession.Init()->m_pPluginDescriptionRepository->FindServiceByCID("kernel.service.vexo.cid", pKernel));
    return pKernel ? tResult(ERR_NOERROR) : tResult(ERR_NOT_FOUND);
}

std::shared_ptr<ISystemModel> System(const cEditingSession& oSession)
{
    return std::dynamic_pointer_cast<ISystemModel>(oSession.Init()->m_pSystemRepository->GetModel());
}

std::vector<std::string> ServiceClasses(const cEditingSession& oSession)
{
    std::vector<std::string> vecClasses;
    System(oSession)->GetServices()->ForEach(
        [&](std::shared_ptr<IServiceModel>& pService) -> tResult
        {
            vecClasses.push_back(pService->GetClassid());
            return ERR_NOERROR;
        });
    return vecClasses;
}

std::vector<std::string> PluginUrls(const std::shared_ptr<ant::IEventObjectList<IPluginModel>>& pList)
{
    std::vector<std::string> vecUrls;
    pList->ForEach(
        [&](std::shared_ptr<IPluginModel>& pPlugin) -> tResult
        {
            vecUrls.push_back(pPlugin->GetUrl());
            return ERR_NOERROR;
        });
    return vecUrls;
}

/// The services in order and the plug-in in both lists.
void ExpectRegistered(const cEditingSession& oSession)
{
    EXPECT_EQ(ServiceClasses(oSession),
              (std::vector<std::string>{"reference_clock.service.vexo.cid", "kernel.service.vexo.cid",
                                        "needed.service.vexo.cid"}));
    const auto vecPlugins = PluginUrls(System(oSession)->GetPlugins());
    ASSERT_EQ(vecPlugins.size(), 1u);
    EXPECT_TRUE(Contains(vecPlugins.front(), "core.vexoplugin")) << vecPlugins.front();
    EXPECT_EQ(PluginUrls(System(oSession)->GetDebugPlugins()).size(), 1u);
}

} // namespace

TEST(RegisterPluginCommandTest, EntersTheStandardServicesTheNeededServicesAndThePlugin)
{
    const tCommandCase sCase{
        "register the default sample stream",
        [](const cEditingSession& oSession)
        {
            EXPECT_EQ(Describe(oSession), ERR_NOERROR);
            return std::make_shared<ce::ant::cRegisterPlugin>(g_strDescribedStream);
        },
        [](const cEditingSession& oSession) { ExpectRegistered(oSession); }, tLeftOut()};
    ExpectReplayGivesTheFirstRunsFiles(sCase);
}

TEST(RegisterPluginCommandTest, AClassNoDescriptionProvidesStillEntersTheStandardServices)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    ASSERT_EQ(Describe(oSession), ERR_NOERROR);
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cRegisterPlugin>("unknown.filter.vexo.cid")), ERR_NOERROR);
    EXPECT_EQ(ServiceClasses(oSession),
              (std::vector<std::string>{"reference_clock.service.vexo.cid", "kernel.service.vexo.cid"}));
    EXPECT_EQ(PluginUrls(System(oSession)->GetPlugins()).size(), 1u);
}

TEST(RegisterPluginCommandTest, TheAutoConnectionRegistersTheInsertedStream)
{
    const tCommandCase sCase{
        "auto-connection with registration",
        [](const cEditingSession& oSession)
        {
            EXPECT_EQ(Describe(oSession), ERR_NOERROR);
            oSession.SetAutoAddComponents(true);
            return std::make_shared<ce::hollow::cCreateAutoConnectionCommand>(oSession.Graph("Main"), "P", "out",
                                                                              "Q", "in", 30, 40);
        },
        [](const cEditingSession& oSession)
        {
            EXPECT_EQ(oSession.Graph("Main")->GetSampleStreams()->Count(), 1u);
            ExpectRegistered(oSession);
        },
        tLeftOut()};
    ExpectReplayGivesTheFirstRunsFiles(sCase);
}

TEST(RegisterPluginCommandTest, ALinkedDescriptionsDynamicPinsLetTheAutoConnectionInsertAStream)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    ASSERT_EQ(Describe(oSession, DynamicOutputFilter()), ERR_NOERROR);
    const auto& pManager = oSession.Init()->m_pCommandManager;
    // Linked to the descriptions, as a session loaded with them is.
    ASSERT_EQ(pManager->Load(""), ERR_NOERROR);
    std::shared_ptr<IFilterModel> pA;
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pA, "A"));
    ASSERT_TRUE(pA->GetFilterDescription());
    std::shared_ptr<IPinModel> pNotYet;
    EXPECT_FALSE(ant::cModelUtil::Find(*pA->GetOutputPins(), pNotYet, "x"));
    pA.reset();
    const cEditingSession::tTexts sBefore = oSession.Texts();

    // A may make the output pin x; Q has the input pin in.
    oSession.SetAutoAddComponents(true);
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::hollow::cCreateAutoConnectionCommand>(oSession.Graph("Main"), "A",
                                                                                        "x", "Q", "in", 5, 6)),
              ERR_NOERROR);
    const auto fnCheck = [&oSession]()
    {
        const auto pMain = oSession.Graph("Main");
        ASSERT_EQ(pMain->GetSampleStreams()->Count(), 1u);
        EXPECT_EQ(pMain->GetSampleStreams()->Get(0)->GetName(), "A.x");
        std::shared_ptr<IFilterModel> pFilter;
        ASSERT_TRUE(ant::cModelUtil::Find(*pMain->GetFilters(), pFilter, "A"));
        std::shared_ptr<IPinModel> pMade;
        // The connection's link made the pin the description allows.
        EXPECT_TRUE(ant::cModelUtil::Find(*pFilter->GetOutputPins(), pMade, "x"));
        ExpectRegistered(oSession);
    };
    fnCheck();
    const cEditingSession::tTexts sFirstRun = oSession.Texts();
    ASSERT_EQ(pManager->Undo(1), ERR_NOERROR);
    EXPECT_TRUE(oSession.Texts() == sBefore);
    ASSERT_EQ(pManager->Redo(1), ERR_NOERROR);
    fnCheck();
    EXPECT_TRUE(oSession.Texts() == sFirstRun);
}
