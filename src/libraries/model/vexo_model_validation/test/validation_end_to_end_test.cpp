// The validators as the model start-up registers them, over a session copied
// from the fixture files, through the real validation manager and real
// transactions. The start-up sets process-wide state: each test case runs in
// a process of its own. The components get their descriptions linked by the
// test after loading and after each edit, so that only the findings a case
// is about appear.
#include "description_test_support.h"

#include <vexoceinit.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;
using vexo::model::ant::cModelInit;

namespace
{

/// Edits the element at the path of its target when it runs; finds it
/// again after a reload. Nothing happens when the element has gone.
class cEditCommand final : public command::cModelCommand
{
public:
    cEditCommand(IModel& oTarget, std::function<tVoid(IModel&)> fnEdit)
        : command::cModelCommand(oTarget), m_fnEdit(std::move(fnEdit))
    {
    }

    tResult Redo() override
    {
        const std::shared_ptr<IModel> pTarget = GetObject();
        if (pTarget)
        {
            m_fnEdit(*pTarget);
        }
        return ERR_NOERROR;
    }
    std::string GetName() override { return "Edit"; }
    std::string GetDescription() override { return "Edit " + GetObjectPath().ToString(); }

private:
    std::function<tVoid(IModel&)> m_fnEdit;
};

/// The clean session loaded by a configured model start-up.
struct tSession
{
    tSession()
    {
        for (const char* strFile : {"clean.vexosession", "clean.vexosystem", "system.vexoproperties",
                                    "clean.vexograph", "clean.vexoproperties"})
        {
            CopyFixture(oDir, strFile);
        }
        pInit->ConfigureReferenceGenerators(false);
        pInit->ConfigureCommandManager();
        pInit->ConfigureValidationManager(pLoadProtocol, true);
        oLoaded = pInit->Load(oDir.File("clean.vexosession").c_str(), true);
        if (oLoaded.IsOk())
        {
            DescribeAll();
        }
    }

    /// Links a description to every component of the graph and system files
    /// that has none.
    tVoid DescribeAll()
    {
        oDescriptions.DescribeAll(*GraphFile());
        oDescriptions.DescribeAll(*pInit->m_pSystemRepository->GetModel());
    }

    std::shared_ptr<IGraphFileModel> GraphFile()
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel());
    }
    std::shared_ptr<IStreamingGraphModel> Streaming() { return GraphFile()->GetStreamingGraphs()->Get(0); }
    std::shared_ptr<IGraphModel> Main() { return GraphFile()->GetGraphs()->Get(0); }

    /// Runs @p pCommand in a transaction with the options given, describes
    /// what it added and returns what VerifyAndCommit gives; the transaction
    /// ends before the return.
    tResult RunAndCommit(const std::shared_ptr<command::ICommand>& pCommand, tBool bSuppressValidation,
                         IValidationProtocolModel& oProtocol, tBool bDescribe = true)
    {
        return RunAndCommit(std::vector<std::shared_ptr<command::ICommand>>{pCommand}, bSuppressValidation,
                            oProtocol, bDescribe);
    }
    tResult RunAndCommit(const std::vector<std::shared_ptr<command::ICommand>>& vecCommands,
                         tBool bSuppressValidation, IValidationProtocolModel& oProtocol, tBool bDescribe = true)
    {
        auto pOptions = std::make_shared<cCommandOptionsModel>();
        pOptions->SetSuppressvalidation(bSuppressValidation);
        auto pTransaction = pInit->m_pCommandManager->BeginTransaction(pOptions, false, false, false);
        if (!pTransaction)
        {
            return ERR_UNEXPECTED;
        }
        for (const std::shared_ptr<command::ICommand>& pCommand : vecCommands)
        {
            const tResult oExecuted = pTransaction->Execute(pCommand);
            if (oExecuted.IsFailed())
            {
                return oExecuted;
            }
        }
        if (bDescribe)
        {
            DescribeAll();
        }
        return pTransaction->VerifyAndCommit(oProtocol);
    }

    std::vector<std::string> StreamNames()
    {
        std::vector<std::string> vecNames;
        Streaming()->GetSampleStreams()->ForEach(
            [&](std::shared_ptr<ISampleStreamModel>& pStream) -> tResult
            {
                vecNames.push_back(pStream->GetName());
                return ERR_NOERROR;
            });
        return vecNames;
    }

    cSessionDir oDir;
    cDescriptions oDescriptions;
    std::shared_ptr<IValidationProtocolModel> pLoadProtocol = std::make_shared<cValidationProtocolModel>();
    std::shared_ptr<cModelInit> pInit =
        std::make_shared<cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), false);
    tResult oLoaded;
};

std::vector<std::string> Codes(IValidationProtocolModel& oProtocol)
{
    std::vector<std::string> vecCodes;
    for (const tEntry& sEntry : Entries(oProtocol))
    {
        vecCodes.push_back(sEntry.strCode);
    }
    return vecCodes;
}

} // namespace

TEST(ValidationEndToEndTest, ElevenValidatorsInTheirOrder)
{
    tSession oSession;
    ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
    const auto& vecValidators = oSession.pInit->m_pValidationManager->GetValidators();
    std::vector<std::string> vecNames;
    for (const auto& pValidator : vecValidators)
    {
        vecNames.push_back(pValidator->GetName());
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"CleanupValidator", "UniqueNameValidator", "ConnectionValidator",
                                                  "SubGraphValidator", "StreamingGraphValidator",
                                                  "UniqueGraphItemValidator", "PropertyLinkValidator",
                                                  "NamingConflictValidator", "PropertyRangeValidator",
                                                  "PlugindescriptionValidator", "PluginValidator"}));
    ASSERT_EQ(vecValidators.size(), 11u);
    const std::vector<std::string> vecTypes = {
        typeid(validation::cCleanupValidator).name(),    typeid(ant::cUniqueNameValidator).name(),
        typeid(ant::cConnectionValidator).name(),        typeid(ant::cSubGraphValidator).name(),
        typeid(ant::cStreamingGraphValidator).name(),    typeid(giant::cUniqueGraphItemValidator).name(),
        typeid(joker::cPropertyLinkValidator).name(),    typeid(cNamingConflictValidator).name(),
        typeid(lucky::cPropertyRangeValidator).name(),   typeid(ant::cPlugindescriptionValidator).name(),
        typeid(ant::cPluginValidator).name()};
    for (std::size_t n = 0; n < vecValidators.size(); ++n)
    {
        const validation::IValidator& oValidator = *vecValidators[n];
        EXPECT_EQ(typeid(oValidator).name(), vecTypes[n]) << n;
    }
    auto pPlugins = std::dynamic_pointer_cast<ant::cPluginValidator>(vecValidators[10]);
    ASSERT_TRUE(pPlugins);
    EXPECT_EQ(pPlugins->GetSystemRepository(), oSession.pInit->m_pSystemRepository);
}

TEST(ValidationEndToEndTest, CleanSessionHasNoFindings)
{
    tSession oSession;
    ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oSession.pInit->m_pValidationManager->ValidateAllRepositories(oProtocol), ERR_NOERROR);
    EXPECT_EQ(Entries(oProtocol), std::vector<tEntry>{});
}

TEST(ValidationEndToEndTest, SecondStreamOfOneNameIsRefusedAndReverted)
{
    for (const tBool bSuppressValidation : {false, true})
    {
        SCOPED_TRACE(bSuppressValidation);
        tSession oSession;
        ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
        ASSERT_EQ(oSession.StreamNames(), (std::vector<std::string>{"video", "audio"}));
        auto pAdd = std::make_shared<cEditCommand>(
            *oSession.Streaming(),
            [](IModel& oGraph)
            {
                dynamic_cast<IStreamingGraphModel&>(oGraph)
                    .GetSampleStreams()
                    ->Create()
                    ->GetCreateObject()
                    ->SetName("video");
            });
        cValidationProtocolModel oProtocol;
        {
            auto pOptions = std::make_shared<cCommandOptionsModel>();
            pOptions->SetSuppressvalidation(bSuppressValidation);
            auto pTransaction = oSession.pInit->m_pCommandManager->BeginTransaction(pOptions, false, false, false);
            ASSERT_TRUE(pTransaction);
            ASSERT_EQ(pTransaction->Execute(pAdd), ERR_NOERROR);
            ASSERT_EQ(oSession.StreamNames(), (std::vector<std::string>{"video", "audio", "video"}));
            oSession.DescribeAll();
            EXPECT_EQ(pTransaction->VerifyAndCommit(oProtocol), ERR_INVALID_STATE);
            // Both streams of the name hold the streaming graph validator's
            // finding; the transaction's protocol keeps one of each text.
            const tEntry sStream = {"NAME_NOT_UNIQUE", 1,
                                    "NAME_NOT_UNIQUE F/streaming_graphs/Streaming/sample_streams/video",
                                    "The name 'video' is not unique."};
            auto pStreams = oSession.Streaming()->GetSampleStreams();
            EXPECT_EQ(OwnEntries(*pStreams->Get(0)), std::vector<tEntry>{sStream});
            // The repetition also holds the findings of the unique-name
            // validator (its list) and the unique-graph-item validator (its
            // graph, which finds the protocol made by then).
            EXPECT_EQ(OwnEntries(*pStreams->Get(2)), (std::vector<tEntry>{sStream, sStream, sStream}));
            EXPECT_EQ(Entries(oProtocol), (std::vector<tEntry>{{"NAME_NOT_UNIQUE", 1,
                                                                "NAME_NOT_UNIQUE F/streaming_graphs/Streaming",
                                                                "The name 'video' is not unique."}}));
        }
        EXPECT_EQ(oSession.StreamNames(), (std::vector<std::string>{"video", "audio"}));
    }
}

TEST(ValidationEndToEndTest, ErrorsAndWarningsCommitOnlyWithValidationSuppressed)
{
    for (const tBool bSuppressValidation : {false, true})
    {
        SCOPED_TRACE(bSuppressValidation);
        tSession oSession;
        ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
        auto pAdd = std::make_shared<cEditCommand>(
            *oSession.Main(),
            [](IModel& oGraph)
            {
                auto pSubgraph = dynamic_cast<IGraphModel&>(oGraph).GetSubgraphs()->Create()->GetCreateObject();
                pSubgraph->SetName("lost");
                pSubgraph->SetGraph("nowhere");
            });
        auto pCamera = std::dynamic_pointer_cast<IContainsPropertiesModel>(oSession.Main()->GetFilters()->Get(0));
        ASSERT_TRUE(pCamera && pCamera->GetBaseProperties());
        std::shared_ptr<IPropertyModel> pMode;
        ASSERT_TRUE(
            ant::cModelUtil::Find<IPropertyModel>(*pCamera->GetBaseProperties()->GetProperties(), pMode, "mode"));
        auto pOutOfRange = std::make_shared<cEditCommand>(
            *pMode, [](IModel& oProperty) { dynamic_cast<IPropertyModel&>(oProperty).SetValue("-200"); });
        cValidationProtocolModel oProtocol;
        const tResult oCommitted = oSession.RunAndCommit({pAdd, pOutOfRange}, bSuppressValidation, oProtocol);
        const std::string strMode =
            "PropertyFile/property_packages/default/property_sets/graphs/main/filters/camera/properties/mode";
        EXPECT_EQ(Entries(oProtocol),
                  (std::vector<tEntry>{{"SUBGRAPH_GRAPH_NOT_FOUND", 2,
                                        "SUBGRAPH_GRAPH_NOT_FOUND F/graphs/main/subgraphs/lost",
                                        "Could not find referenced Graph 'nowhere' for Subgraph 'lost'.\n"
                                        "Please add the related Session within the Session Editor."},
                                       {"PROPERTY_VALUE_OUT_OF_BOUNDS", 3, strMode,
                                        "The value '-200' of '" + strMode +
                                            "' is out of bounds\nMinimum: -128\nMaximum 127"}}));
        if (bSuppressValidation)
        {
            EXPECT_EQ(oCommitted, ERR_NOERROR);
        }
        else
        {
            EXPECT_EQ(oCommitted, ERR_INVALID_STATE);
        }
        EXPECT_EQ(oSession.Main()->GetSubgraphs()->Count(), bSuppressValidation ? 2u : 1u);
        // A revert reloads the files: the property is looked up again.
        pCamera = std::dynamic_pointer_cast<IContainsPropertiesModel>(oSession.Main()->GetFilters()->Get(0));
        ASSERT_TRUE(pCamera && pCamera->GetBaseProperties());
        ASSERT_TRUE(
            ant::cModelUtil::Find<IPropertyModel>(*pCamera->GetBaseProperties()->GetProperties(), pMode, "mode"));
        EXPECT_EQ(pMode->GetValue(), bSuppressValidation ? "-200" : "-3");
    }
}

TEST(ValidationEndToEndTest, MoreThanTwentyFindingsEndWithTheLimit)
{
    struct tCase
    {
        tInt nBadNames;
        tBool bLimit;
    };
    for (const tCase& sCase : {tCase{20, false}, tCase{21, true}, tCase{30, true}})
    {
        SCOPED_TRACE(sCase.nBadNames);
        tSession oSession;
        ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
        const tInt nBadNames = sCase.nBadNames;
        auto pRename = std::make_shared<cEditCommand>(
            *oSession.Main(),
            [nBadNames](IModel& oGraph)
            {
                auto pFilters = dynamic_cast<IGraphModel&>(oGraph).GetFilters();
                for (tInt n = 0; n < nBadNames; ++n)
                {
                    pFilters->Create()->GetCreateObject()->SetName("bad:" + std::to_string(n));
                }
            });
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oSession.RunAndCommit(pRename, false, oProtocol), ERR_INVALID_STATE);
        // All come from the one graph; the walk stops at the model after it.
        std::vector<std::string> vecExpected(static_cast<std::size_t>(nBadNames), "NAME_INVALID_CHARACTERS");
        if (sCase.bLimit)
        {
            vecExpected.push_back("VALIDATION_LIMIT");
        }
        EXPECT_EQ(Codes(oProtocol), vecExpected);
        const std::vector<tEntry> vecEntries = Entries(oProtocol);
        if (sCase.bLimit && !vecEntries.empty())
        {
            EXPECT_EQ(vecEntries.back(),
                      (tEntry{"VALIDATION_LIMIT", 4, "VALIDATION_LIMIT", "There are more than 20 validation issues."}));
        }
        EXPECT_EQ(oSession.Main()->GetFilters()->Count(), 2u);
    }
}

TEST(ValidationEndToEndTest, ValidateRecursiveStopsAtTheLimit)
{
    tSession oSession;
    ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
    auto pStreams = oSession.Streaming()->GetSampleStreams();
    for (tInt n = 0; n < 12; ++n)
    {
        pStreams->Create()->GetCreateObject()->SetName("dup");
    }
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oSession.pInit->m_pValidationManager->ValidateRecursive(*oSession.GraphFile(), oProtocol),
              ERR_OUT_OF_RANGE);
    const std::vector<tEntry> vecEntries = Entries(oProtocol);
    ASSERT_GT(vecEntries.size(), 21u);
    EXPECT_EQ(vecEntries.back().strCode, "VALIDATION_LIMIT");
    EXPECT_EQ(std::count_if(vecEntries.begin(), vecEntries.end(),
                            [](const tEntry& sEntry) { return sEntry.strCode == "VALIDATION_LIMIT"; }),
              1);
}

TEST(ValidationEndToEndTest, UndescribedFilterIsRefusedUnlessSuppressed)
{
    for (const tBool bSuppressValidation : {false, true})
    {
        SCOPED_TRACE(bSuppressValidation);
        tSession oSession;
        ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
        auto pAdd = std::make_shared<cEditCommand>(
            *oSession.Main(),
            [](IModel& oGraph)
            {
                auto pFilter = dynamic_cast<IGraphModel&>(oGraph).GetFilters()->Create()->GetCreateObject();
                pFilter->SetName("extra");
                pFilter->SetClassId("demo.extra.vexo.cid");
            });
        cValidationProtocolModel oProtocol;
        const tResult oCommitted = oSession.RunAndCommit(pAdd, bSuppressValidation, oProtocol, false);
        EXPECT_EQ(Entries(oProtocol),
                  (std::vector<tEntry>{{"DESCRIPTION_MISSING", 2, "DESCRIPTION_MISSING F/graphs/main/filters/extra",
                                        "Description for 'filter' with name 'demo.extra.vexo.cid' is missing."}}));
        if (bSuppressValidation)
        {
            EXPECT_EQ(oCommitted, ERR_NOERROR);
        }
        else
        {
            EXPECT_EQ(oCommitted, ERR_INVALID_STATE);
        }
        EXPECT_EQ(oSession.Main()->GetFilters()->Count(), bSuppressValidation ? 3u : 2u);
    }
}

TEST(ValidationEndToEndTest, UnconfiguredPluginOnlyWarns)
{
    tSession oSession;
    ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
    auto pCamera = oSession.Main()->GetFilters()->Get(0);
    ASSERT_TRUE(pCamera->GetFilterDescription());
    auto pPlugin = oSession.oDescriptions.Plugin("demo_filters", false);
    pCamera->GetFilterDescription()->SetPlugindescription(pPlugin);
    auto fnNothing = [&]() { return std::make_shared<cEditCommand>(*oSession.Main(), [](IModel&) {}); };

    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oSession.RunAndCommit(fnNothing(), false, oProtocol), ERR_NOERROR);
    const std::string strCamera = "F/graphs/main/filters/camera";
    std::vector<std::string> vecLines;
    for (const tEntry& sEntry : Entries(oProtocol))
    {
        vecLines.push_back(sEntry.strName + "/" + std::to_string(sEntry.nType));
    }
    EXPECT_EQ(vecLines, (std::vector<std::string>{"PLUGIN_NOT_CONFIGURED " + strCamera + "/3",
                                                  "DEBUG_PLUGIN_NOT_CONFIGURED " + strCamera + "/3"}));

    // Listed in both plug-in lists of the system file, the plug-in passes.
    pPlugin->SetUsedByPlugin(oSession.oDescriptions.Entry("release entry"));
    pPlugin->SetUsedByDebugPlugin(oSession.oDescriptions.Entry("debug entry"));
    cValidationProtocolModel oListed;
    EXPECT_EQ(oSession.RunAndCommit(fnNothing(), false, oListed), ERR_NOERROR);
    EXPECT_EQ(Entries(oListed), std::vector<tEntry>{});
}

TEST(ValidationEndToEndTest, SystemPluginWithoutDescriptionIsRefusedAndReverted)
{
    tSession oSession;
    ASSERT_EQ(oSession.oLoaded, ERR_NOERROR) << Text(oSession.oLoaded);
    auto pSystem = std::dynamic_pointer_cast<ISystemModel>(oSession.pInit->m_pSystemRepository->GetModel());
    ASSERT_TRUE(pSystem);
    ASSERT_EQ(pSystem->GetPlugins()->Count(), 0u);
    auto pAdd = std::make_shared<cEditCommand>(
        *pSystem,
        [](IModel& oSystem)
        {
            dynamic_cast<ISystemModel&>(oSystem).GetPlugins()->Create()->GetCreateObject()->SetUrl(
                "plugins/missing.vexoplugin");
        });
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oSession.RunAndCommit(pAdd, false, oProtocol), ERR_INVALID_STATE);
    const std::vector<tEntry> vecEntries = Entries(oProtocol);
    ASSERT_EQ(vecEntries.size(), 1u);
    EXPECT_EQ(vecEntries[0].strCode, "PLUGIN_DESCRIPTION_MISSING");
    EXPECT_EQ(vecEntries[0].nType, 2);
    EXPECT_EQ(vecEntries[0].strDescription,
              "There is no plugindescription file available for defined vexoplugin 'plugins/missing.vexoplugin' "
              "specified within your vexosystem file.\nPlease provide the related path within your used "
              "vexoenvironment file.");
    pSystem = std::dynamic_pointer_cast<ISystemModel>(oSession.pInit->m_pSystemRepository->GetModel());
    ASSERT_TRUE(pSystem);
    EXPECT_EQ(pSystem->GetPlugins()->Count(), 0u);
}
