// The add-service and autofill-plug-ins commands through the command manager
// of the model start-up over real files: the services and plug-in entries
// each run writes into the system file, that undo and redo give the saved
// files of the first run again, that an add-service command whose system has
// gone succeeds and changes nothing, the failures of the description lookup
// with their texts, the refusal without the helpers the preparation step
// hands over, that the autofill leaves the reference creator's modes off,
// and the names and descriptions.
#include "command_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

const char* const s_strClock = "clock.service.vexo.cid";
const char* const s_strKernel = "kernel.service.vexo.cid";
const char* const s_strNoRunLevel = "pool.service.vexo.cid";
const char* const s_strFilter = "demo.filter.vexo.cid";

/// A service description; no "runlevel" element for an empty @p strRunLevel.
std::string ServiceDescription(const std::string& strClassId, const std::string& strLabel,
                               const std::string& strRunLevel)
{
    return "<service_description><name>" + strClassId + "</name><label>" + strLabel +
           "</label><versions/><provided_interfaces/><required_interfaces/><required_optional_interfaces/>"
           "<description/><property_set_description><property_descriptions/><ref_property_descriptions/>"
           "</property_set_description>" +
           (strRunLevel.empty() ? std::string() : "<runlevel>" + strRunLevel + "</runlevel>") +
           "</service_description>";
}

/// A description of a filter or streaming service (@p strElement) without pins.
std::string GraphObjectDescription(const std::string& strElement, const std::string& strClassId)
{
    return "<" + strElement + "><name>" + strClassId +
           "</name><label>Filter</label><versions/><category>0</category><description/><property_set_description>"
           "<property_descriptions/><ref_property_descriptions/></property_set_description><pin_set_description>"
           "<pin_descriptions/><binding_object_descriptions/><runner_descriptions/><dynamic_input_pins>false"
           "</dynamic_input_pins><dynamic_output_pins>false</dynamic_output_pins></pin_set_description></" +
           strElement + ">";
}

std::string FilterDescription(const std::string& strClassId)
{
    return GraphObjectDescription("filter_description", strClassId);
}

/// The elements of @p strElements that start with @p strStart.
std::string Only(const std::string& strElements, const std::string& strStart)
{
    std::string strOnly;
    const std::string strEnd = "</" + strStart.substr(1);
    for (std::size_t nAt = strElements.find(strStart); nAt != std::string::npos; nAt = strElements.find(strStart, nAt))
    {
        const std::size_t nEnd = strElements.find(strEnd, nAt) + strEnd.size();
        strOnly += strElements.substr(nAt, nEnd - nAt);
        nAt = nEnd;
    }
    return strOnly;
}

/// A plug-in description named @p strName with @p strServices, @p strFilters
/// and the streaming sources and sinks @p strStreaming.
std::string PluginDescription(const std::string& strName, const std::string& strServices,
                              const std::string& strFilters = "", const std::string& strStreaming = "")
{
    return "<plugindescription xmlns=\"vexo/xsd/plugindescription\">" + FileVersion() + "<name>" + strName +
           "</name><cache_info><plugin_name>" + strName +
           ".vexoplugin</plugin_name><plugin_checksum>0</plugin_checksum></cache_info><debug>false</debug>"
           "<versions/><service_descriptions>" +
           strServices + "</service_descriptions><filter_descriptions>" + strFilters +
           "</filter_descriptions><activerunner_descriptions/><samplestream_descriptions/>"
           "<bindingproxy_descriptions/><streaming_sink_descriptions>" +
           Only(strStreaming, "<streaming_sink>") + "</streaming_sink_descriptions><streaming_source_descriptions>" +
           Only(strStreaming, "<streaming_source>") + "</streaming_source_descriptions></plugindescription>";
}

struct tService
{
    std::string strClassId;
    std::string strObjectId;
    std::string strRunLevel;
    bool operator==(const tService& oOther) const
    {
        return strClassId == oOther.strClassId && strObjectId == oOther.strObjectId &&
               strRunLevel == oOther.strRunLevel;
    }
};

std::ostream& operator<<(std::ostream& oStream, const tService& sService)
{
    return oStream << "{" << sService.strClassId << ", \"" << sService.strObjectId << "\", " << sService.strRunLevel
                   << "}";
}

/// The system "S" with @p vecServices.
std::string SystemWith(const std::vector<tService>& vecServices)
{
    std::string strServices;
    for (const tService& sService : vecServices)
    {
        strServices += "<service><classid>" + sService.strClassId + "</classid><objectid>" + sService.strObjectId +
                       "</objectid><runlevel>" + sService.strRunLevel + "</runlevel></service>";
    }
    std::string strSystem = SystemText();
    const std::string strEmpty = "<services/>";
    strSystem.replace(strSystem.find(strEmpty), strEmpty.size(), "<services>" + strServices + "</services>");
    return strSystem;
}

const std::vector<tService>& ExistingServices()
{
    static const std::vector<tService> vecServices = {{s_strClock, "Clock", "system"},
                                                      {s_strKernel, "Kernel", "system"},
                                                      {s_strClock, "Clock (2)", "session"}};
    return vecServices;
}

/// The services Clock, Kernel and Clock (2), and one description file of
/// the clock (label "Clock", run level "session"), the kernel, a service
/// without run level and the filters' class.
void PrepareServices(cEditingSession& oSession)
{
    const tResult oUsed = oSession.UseSystem(
        SystemWith(ExistingServices()),
        {{"services.plugindescription",
          PluginDescription("services", ServiceDescription(s_strClock, "Clock", "session") +
                                            ServiceDescription(s_strKernel, "Kernel", "system") +
                                            ServiceDescription(s_strNoRunLevel, "Pool", ""),
                                        FilterDescription(s_strFilter))}});
    ASSERT_EQ(oUsed, ERR_NOERROR) << Text(oUsed);
}

std::vector<tService> Services(const cEditingSession& oSession)
{
    std::vector<tService> vecServices;
    const auto pSystem = oSession.System();
    if (pSystem)
    {
        pSystem->GetServices()->ForEach(
            [&](std::shared_ptr<IServiceModel>& pService)
            {
                vecServices.push_back({pService->GetClassid(), pService->GetObjectid(), pService->GetRunlevel()});
                return tResult(ERR_NOERROR);
            });
    }
    return vecServices;
}

/// The existing services followed by @p sAdded.
std::vector<tService> ExistingAnd(const tService& sAdded)
{
    std::vector<tService> vecServices = ExistingServices();
    vecServices.push_back(sAdded);
    return vecServices;
}

tCommandCase AddServiceCase(const std::string& strName, const tService& sGiven, const tService& sAdded)
{
    return {strName,
            [sGiven](const cEditingSession& oSession) -> std::shared_ptr<command::ICommand>
            {
                return std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), sGiven.strClassId,
                                                                     sGiven.strObjectId, sGiven.strRunLevel);
            },
            [sAdded](const cEditingSession& oSession)
            {
                EXPECT_EQ(Services(oSession), ExistingAnd(sAdded));
                // Linked to its description by the link after the command.
                const auto pServices = oSession.System()->GetServices();
                const auto pDescription = pServices->Get(pServices->Count() - 1)->GetServiceDescription();
                ASSERT_TRUE(pDescription);
                EXPECT_EQ(pDescription->GetName(), sAdded.strClassId);
            },
            [] { tLeftOut s; s.bSystem = true; return s; }()};
}

const std::vector<tCommandCase>& AddServiceCases()
{
    static const std::vector<tCommandCase> vecCases = {
        AddServiceCase("everything given", {s_strKernel, "Second kernel", "session"},
                       {s_strKernel, "Second kernel", "session"}),
        AddServiceCase("the label made unique", {s_strClock, "", ""}, {s_strClock, "Clock (3)", "session"}),
        AddServiceCase("a label not taken", {s_strNoRunLevel, "", "session"}, {s_strNoRunLevel, "Pool", "session"}),
        AddServiceCase("a given object id used unchanged", {s_strClock, "Clock", ""}, {s_strClock, "Clock", "session"}),
        AddServiceCase("a given run level before the description's", {s_strClock, "", "running"},
                       {s_strClock, "Clock (3)", "running"}),
        AddServiceCase("no run level in the description", {s_strNoRunLevel, "Pool 1", ""},
                       {s_strNoRunLevel, "Pool 1", "system"}),
    };
    return vecCases;
}

/// The plug-in files that @p pList's entries name, their URLs resolved
/// (each starts with the system file's macro, though the session's files
/// share its directory), sorted.
std::vector<std::string> PluginUrls(const std::shared_ptr<ant::IEventObjectList<IPluginModel>>& pList)
{
    std::vector<std::string> vecUrls;
    if (pList)
    {
        pList->ForEach(
            [&](std::shared_ptr<IPluginModel>& pPlugin)
            {
                const std::string strUrl = pPlugin->GetUrl();
                EXPECT_EQ(strUrl.rfind("$(VEXO_SYSTEM_DIR)/", 0), 0u) << strUrl;
                vecUrls.push_back(ant::cPathUtil::ConvertToAbsolutePath(strUrl.c_str(), "/").GetPtr());
                return tResult(ERR_NOERROR);
            });
    }
    std::sort(vecUrls.begin(), vecUrls.end());
    return vecUrls;
}

/// The plug-in files of the descriptions @p vecNames in @p oSession's "plugins".
std::vector<std::string> PluginsOf(const cEditingSession& oSession, const std::vector<std::string>& vecNames)
{
    std::vector<std::string> vecUrls;
    for (const std::string& strName : vecNames)
    {
        vecUrls.push_back(oSession.Dir().File("plugins/" + strName + ".vexoplugin"));
    }
    std::sort(vecUrls.begin(), vecUrls.end());
    return vecUrls;
}

/// The graph's filters, the streaming source and sink and the service
/// Clock, each kind described in a plug-in description of its own, and a
/// description of the kernel service and a filter that nothing uses.
void PrepareComponents(cEditingSession& oSession)
{
    // The file macros that plug-in URLs are written with.
    ASSERT_EQ(oSession.Init()->ConfigureMacroResolver(oSession.Dir().File("vexo").c_str()), ERR_NOERROR);
    const tResult oUsed = oSession.UseSystem(
        SystemWith({{s_strClock, "Clock", "system"}}),
        {{"services.plugindescription",
          PluginDescription("services", ServiceDescription(s_strClock, "Clock", "system"))},
         {"filters.plugindescription", PluginDescription("filters", "", FilterDescription(s_strFilter))},
         {"streaming.plugindescription",
          PluginDescription("streaming", "", "",
                            GraphObjectDescription("streaming_source", "demo.source.vexo.cid") +
                                GraphObjectDescription("streaming_sink", "demo.sink.vexo.cid"))},
         {"unused.plugindescription",
          PluginDescription("unused", ServiceDescription(s_strKernel, "Kernel", ""),
                            FilterDescription("unused.filter.vexo.cid"))}});
    ASSERT_EQ(oUsed, ERR_NOERROR) << Text(oUsed);
}

tCommandCase AutofillCase(const std::string& strName, bool bDebug)
{
    return {strName,
            [bDebug](const cEditingSession& oSession) -> std::shared_ptr<command::ICommand>
            { return std::make_shared<ce::ant::cAutofillPlugins>(oSession.System(), bDebug); },
            [bDebug](const cEditingSession& oSession)
            {
                const auto pSystem = oSession.System();
                ASSERT_TRUE(pSystem);
                const std::vector<std::string> vecUsed = PluginsOf(oSession, {"filters", "services", "streaming"});
                EXPECT_EQ(PluginUrls(pSystem->GetPlugins()), bDebug ? std::vector<std::string>{} : vecUsed);
                EXPECT_EQ(PluginUrls(pSystem->GetDebugPlugins()), bDebug ? vecUsed : std::vector<std::string>{});
            },
            {}};
}

/// The result's description, or "" for success.
std::string Described(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

} // namespace

TEST(AddServiceCommandTest, UndoAndRedoReplayTheFirstRunsFiles)
{
    for (const tCommandCase& sCase : AddServiceCases())
    {
        ExpectReplayGivesTheFirstRunsFiles(sCase, PrepareServices);
    }
}

TEST(AddServiceCommandTest, AGoneSystemSucceedsAndChangesNothing)
{
    for (const tCommandCase& sCase : AddServiceCases())
    {
        ExpectGoneTargetChangesNothing(sCase, {}, PrepareServices);
    }
}

TEST(AddServiceCommandTest, TheAddedServiceIsSavedAndReadBack)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    PrepareServices(oSession);
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), s_strClock, "", "")),
              ERR_NOERROR);
    ASSERT_EQ(oSession.Init()->m_pSystemRepository->Save(""), ERR_NOERROR);

    oSession.Start();
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    EXPECT_EQ(Services(oSession), ExistingAnd({s_strClock, "Clock (3)", "session"}));
}

TEST(AddServiceCommandTest, EverythingGivenNeedsNoDescriptions)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    // No description files at all: the repository is empty.
    ASSERT_EQ(oSession.UseSystem(SystemWith(ExistingServices())), ERR_NOERROR);
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), "unknown.cid",
                                                                             "Unknown", "session")),
              ERR_NOERROR);
    EXPECT_EQ(Services(oSession), ExistingAnd({"unknown.cid", "Unknown", "session"}));

    // Nor a reference creator, when run outside the command manager.
    ce::ant::cAddServiceCommand oAdd(oSession.System(), s_strKernel, "Kernel", "system");
    EXPECT_EQ(oAdd.Execute(), ERR_NOERROR);
    EXPECT_EQ(Services(oSession).back(), (tService{s_strKernel, "Kernel", "system"}));
}

TEST(AddServiceCommandTest, ALookupWithoutAReferenceCreatorIsRefusedBeforeAnythingIsAdded)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    PrepareServices(oSession);
    // Run outside the command manager: no preparation hands it the creator.
    for (const tService& sGiven : std::vector<tService>{{s_strClock, "", ""},
                                                         {s_strClock, "Clock (7)", ""},
                                                         {s_strClock, "", "system"}})
    {
        SCOPED_TRACE(sGiven);
        ce::ant::cAddServiceCommand oAdd(oSession.System(), sGiven.strClassId, sGiven.strObjectId,
                                         sGiven.strRunLevel);
        const tResult oResult = oAdd.Execute();
        EXPECT_EQ(oResult, ERR_NOT_INITIALIZED);
        EXPECT_EQ(Described(oResult),
                  "No plugin description reference creator to query the service description of "
                  "'clock.service.vexo.cid'");
        ASSERT_NE(oResult.GetFile(), nullptr);
        EXPECT_NE(std::string(oResult.GetFile()).find("add_service_command.cpp"), std::string::npos);
        EXPECT_EQ(Services(oSession), ExistingServices());
    }
}

TEST(AddServiceCommandTest, AFailedLookupFailsTheCommandAndTheFilesStay)
{
    // A creator over a description repository that has gone.
    class cAddWithGoneRepository final : public ce::ant::cAddServiceCommand
    {
    public:
        using cAddServiceCommand::cAddServiceCommand;
        tResult Redo() override
        {
            {
                const auto pRepository = std::make_shared<ant::cModelInit::tPluginDescriptionRepository>();
                SetPluginDescriptionReferenceCreator(std::make_shared<ant::cPluginDescriptionReferenceCreator>(
                    pRepository, std::make_shared<cSystemModelRepository>()));
            }
            return cAddServiceCommand::Redo();
        }
    };
    struct tCase
    {
        std::string strName;
        std::shared_ptr<command::ICommand> (*fnMake)(const cEditingSession&);
        std::vector<std::string> vecTexts;
    };
    const std::vector<tCase> vecCases = {
        {"no description of the class",
         [](const cEditingSession& oSession) -> std::shared_ptr<command::ICommand>
         { return std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), "unknown.cid", "", "system"); },
         {"Could not find plugin for classid unknown.cid", "\nUnable to find service description for 'unknown.cid'"}},
        {"the class described as a filter",
         [](const cEditingSession& oSession) -> std::shared_ptr<command::ICommand>
         { return std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), s_strFilter, "Filter", ""); },
         {"Could not find service for CID: demo.filter.vexo.cid",
          "\nUnable to find service description for 'demo.filter.vexo.cid'"}},
        {"the description repository has gone",
         [](const cEditingSession& oSession) -> std::shared_ptr<command::ICommand>
         { return std::make_shared<cAddWithGoneRepository>(oSession.System(), s_strClock, "", ""); },
         {"Unable to query service description of 'clock.service.vexo.cid'"}},
    };
    // Both fail with ERR_NOT_FOUND.
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cEditingSession oSession;
        ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
        PrepareServices(oSession);
        const cEditingSession::tTexts sBefore = oSession.Texts();
        const tResult oResult = oSession.Execute(sCase.fnMake(oSession));
        EXPECT_EQ(oResult, ERR_NOT_FOUND);
        const std::string strText = Described(oResult);
        for (const std::string& strPart : sCase.vecTexts)
        {
            EXPECT_NE(strText.find(strPart), std::string::npos) << strPart << " in\n" << strText;
        }
        // The command manager rebuilt and linked the models from the files;
        // nothing was recorded.
        EXPECT_EQ(oSession.Texts(), sBefore);
        EXPECT_EQ(Services(oSession), ExistingServices());
        EXPECT_EQ(oSession.Init()->m_pCommandManager->GetDoneCommands()->Count(), 0u);
    }
}

TEST(AutofillPluginsTest, UndoAndRedoReplayTheFirstRunsFiles)
{
    for (const tCommandCase& sCase : {AutofillCase("release list", false), AutofillCase("debug list", true)})
    {
        ExpectReplayGivesTheFirstRunsFiles(sCase, PrepareComponents);
    }
}

TEST(AutofillPluginsTest, TheCreatorsModesAreResetAfterTheRun)
{
    for (const bool bDebug : {false, true})
    {
        SCOPED_TRACE(bDebug ? "debug" : "release");
        cEditingSession oSession;
        ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
        PrepareComponents(oSession);
        ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cAutofillPlugins>(oSession.System(), bDebug)),
                  ERR_NOERROR);
        // The filled list and the other one.
        const auto fnLists = [&]
        {
            const auto pSystem = oSession.System();
            return std::make_pair(PluginUrls(bDebug ? pSystem->GetDebugPlugins() : pSystem->GetPlugins()),
                                  PluginUrls(bDebug ? pSystem->GetPlugins() : pSystem->GetDebugPlugins()));
        };
        const std::vector<std::string> vecFilled = PluginsOf(oSession, {"filters", "services", "streaming"});
        ASSERT_EQ(fnLists().first, vecFilled);

        // The link after the next command enters nothing: the kernel's plug-in stays out.
        ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), s_strKernel,
                                                                                 "Kernel", "system")),
                  ERR_NOERROR);
        EXPECT_EQ(fnLists().first, vecFilled);
        EXPECT_TRUE(fnLists().second.empty());

        // Another autofill enters it, once, and nothing twice.
        ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cAutofillPlugins>(oSession.System(), bDebug)),
                  ERR_NOERROR);
        EXPECT_EQ(fnLists().first, PluginsOf(oSession, {"filters", "services", "streaming", "unused"}));
        EXPECT_TRUE(fnLists().second.empty());
    }
}

TEST(AutofillPluginsTest, WithoutItsHelpersItIsRefusedAndNothingChanges)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    PrepareServices(oSession);
    const auto& pInit = oSession.Init();
    struct tCase
    {
        std::string strName;
        bool bManager;
        bool bCreator;
        std::string strText;
    };
    const std::vector<tCase> vecCases = {
        {"neither", false, false, "No reference manager to fill in the plugins with"},
        {"no reference manager", false, true, "No reference manager to fill in the plugins with"},
        {"no reference creator", true, false, "No plugin description reference creator to fill in the plugins with"},
    };
    const cEditingSession::tTexts sBefore = oSession.Texts();
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Run outside the command manager: only what the case sets is there.
        ce::ant::cAutofillPlugins oAutofill(oSession.System(), true);
        if (sCase.bManager)
        {
            oAutofill.SetReferenceManager(pInit->m_pReferenceManager);
        }
        if (sCase.bCreator)
        {
            oAutofill.SetPluginDescriptionReferenceCreator(pInit->m_pPluginDescriptionCreator);
        }
        const tResult oResult = oAutofill.Execute();
        EXPECT_EQ(oResult, ERR_NOT_INITIALIZED);
        EXPECT_EQ(Described(oResult), sCase.strText);
        ASSERT_NE(oResult.GetFile(), nullptr);
        EXPECT_NE(std::string(oResult.GetFile()).find("autofill_plugins_command.cpp"), std::string::npos);
        EXPECT_TRUE(oSession.Texts() == sBefore);
    }
}

TEST(AutofillPluginsTest, TheCommandManagerHandsItItsHelpers)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    PrepareServices(oSession);
    for (const bool bDebug : {false, true})
    {
        SCOPED_TRACE(bDebug ? "debug" : "release");
        const tResult oResult = oSession.Execute(std::make_shared<ce::ant::cAutofillPlugins>(oSession.System(), bDebug));
        EXPECT_EQ(oResult, ERR_NOERROR) << Text(oResult);
    }
    EXPECT_EQ(oSession.Init()->m_pCommandManager->GetDoneCommands()->Count(), 2u);
}

TEST(SystemCommandsTest, NamesAndDescriptions)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    struct tCase
    {
        std::shared_ptr<command::ICommand> pCommand;
        std::string strName;
        std::string strDescription;
    };
    const std::vector<tCase> vecCases = {
        {std::make_shared<ce::ant::cAddServiceCommand>(oSession.System(), s_strClock, "", ""), "Add Services",
         "Add Services S"},
        {std::make_shared<ce::ant::cAutofillPlugins>(oSession.System(), false), "Autofill Plugins",
         "Autofill Plugins () S"},
        {std::make_shared<ce::ant::cAutofillPlugins>(oSession.Graph("Main"), true), "Autofill Plugins",
         "Autofill Plugins () F/graphs/Main"},
    };
    for (const tCase& sCase : vecCases)
    {
        EXPECT_EQ(sCase.pCommand->GetName(), sCase.strName);
        EXPECT_EQ(sCase.pCommand->GetDescription(), sCase.strDescription);
        EXPECT_EQ(sCase.pCommand->GetObjectName(), sCase.strName);
    }
}
