// Pin sets of filters of the filter SDK: pins with their stream types and
// directions, binding objects, runners with their trigger hints (and the
// bound of timer intervals), the "Check Not Supported" probes, item
// descriptions; and the plug-in versions.
#include "converter_test_support.h"

#include <vexofiltersdk/trigger_configuration_intf.h>
#include <vexomediadescription/stream_meta_type_default.h>
#include <vexostreaming3/binding_client.h>
#include <vexostreaming3/binding_server.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/graph_element_description.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype.h>

#include <string>
#include <vector>

namespace vexo_plugindescription_test
{
namespace
{

using vexo::filter::flash::cFilter;
using vexo::filter::flash::cGraphObject;
using vexo::model::IGraphObjectDescriptionModel;
using vexo::model::IPinSetDescriptionModel;
using vexo::stock_core_objects::tStockFilterReader;
using vexo::streaming::ant::cBindingClient;
using vexo::streaming::ant::cBindingServer;
using vexo::streaming::ant::cBindingType;
using vexo::streaming::ant::IBindingType;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::flash::cSampleWriter;

object_ptr<const IBindingType> binding_type(const tChar* strIid, const tChar* strProxy)
{
    return object_ptr<const IBindingType>(make_object_ptr<cBindingType>(strIid, strProxy));
}

/// Inputs in1, in2 and output out of "vexo/default", an output without a
/// stream type, a timer runner, a data-in runner on both inputs, a binding
/// server and client, item descriptions.
class cDemoFilter : public cFilter
{
public:
    cDemoFilter()
    {
        SetName("demo");
        const object_ptr<IStreamType> pType = make_object_ptr<vexo::streaming::ant::cStreamType>(
            vexo::mediadescription::ant::stream_meta_type_default());
        CreateInputPin<tStockFilterReader>("in1", pType, false, false);
        CreateInputPin<tStockFilterReader>("in2", pType, false, false);
        CreateOutputPin<cSampleWriter>("out", pType);
        CreateOutputPin<cSampleWriter>("untyped");
        CreateRunner("tick", cTimerTriggerHint(tNanoSeconds(100000000)), false);
        CreateRunner("on_data", cDataTriggerHint("in1"), false);
        ConfigureDataInTrigger("on_data", "in2");
        RegisterBindingObject(object_ptr<vexo::streaming::ant::IBindingServer>(
            make_object_ptr<cBindingServer>("offered",
                                            binding_type("offered.iid", "offered_proxy.cid"),
                                            object_ptr<IObject>())));
        RegisterBindingObject(object_ptr<vexo::streaming::ant::IBindingClient>(
            make_object_ptr<cBindingClient>("used", binding_type("used.iid", "used_proxy.cid"))));
        vexo::streaming::hollow::set_description(*this, "in1", "The first input.");
        vexo::streaming::hollow::set_description(*this, "offered", "What it offers.");
        vexo::streaming::hollow::set_description(*this, "tick", "Runs every 100 ms.");
        vexo::streaming::hollow::set_description(*this, "nowhere", "Matches nothing.");
    }
    ~cDemoFilter() override { SetState(tFilterState::State_Shutdown); }

    /// The runner @p strName, to change its trigger records.
    vexo::filter::private_implementations::IInternalTriggerConfiguration*
    Triggers(const tChar* strName)
    {
        object_ptr<IObject> pRunner;
        if (FindRunner(strName, pRunner).IsFailed())
        {
            return nullptr;
        }
        return vexo::dava::ant::dava_cast<
            vexo::filter::private_implementations::IInternalTriggerConfiguration*>(pRunner.Get());
    }

    /// What the probes answer; ERR_NOT_SUPPORTED is the base's answer.
    tResult m_oInputAnswer = ERR_NOT_SUPPORTED;
    tResult m_oOutputAnswer = ERR_NOT_SUPPORTED;
    tResult m_oClientAnswer = ERR_NOT_SUPPORTED;
    tResult m_oServerAnswer = ERR_NOT_SUPPORTED;
    std::vector<std::string> m_vecRequests;

protected:
    tResult RequestDynamicInputPin(const tChar* strName,
                                   const iobject_ptr<const IStreamType>&) override
    {
        m_vecRequests.push_back(std::string("in ") + strName);
        return m_oInputAnswer;
    }
    tResult RequestDynamicOutputPin(const tChar* strName,
                                    const iobject_ptr<const IStreamType>&) override
    {
        m_vecRequests.push_back(std::string("out ") + strName);
        return m_oOutputAnswer;
    }
    tResult RequestDynamicInterfaceClient(const tChar* strName,
                                          const iobject_ptr<const IBindingType>&) override
    {
        m_vecRequests.push_back(std::string("client ") + strName);
        return m_oClientAnswer;
    }
    tResult RequestDynamicInterfaceServer(const tChar* strName,
                                          const iobject_ptr<const IBindingType>&) override
    {
        m_vecRequests.push_back(std::string("server ") + strName);
        return m_oServerAnswer;
    }
};

class PinSet : public ::testing::Test
{
protected:
    PinSet() : m_pFilter(make_object_ptr<cDemoFilter>()), m_oInfo("demo_filter.cid", "Demo Filter")
    {
    }

    std::shared_ptr<IPinSetDescriptionModel> Convert()
    {
        const tResult oResult = cPluginDescriptionConverter().Convert(
            object_ptr<IObject>(m_pFilter), m_oInfo.Info(), m_oDescription.Root());
        EXPECT_EQ(code(oResult), 0) << text(oResult);
        const auto vecFilters = items(m_oDescription.Root()->GetFilterDescriptions());
        EXPECT_EQ(vecFilters.size(), 1u);
        return vecFilters.empty() ? nullptr : vecFilters[0]->GetPinSetDescription();
    }

    object_ptr<cDemoFilter> m_pFilter;
    cTestClassInfo m_oInfo;
    cDescription m_oDescription;
};

TEST_F(PinSet, PinsInRegistrationOrderWithStreamTypesAndDirections)
{
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto vecPins = items(pPinSet->GetPinDescriptions());
    ASSERT_EQ(vecPins.size(), 4u);
    const struct
    {
        const char* strName;
        tInt32 nDirection;
        const char* strMetaType;
    } aExpected[] = {{"in1", 1, "vexo/default"},
                     {"in2", 1, "vexo/default"},
                     {"out", 2, "vexo/default"},
                     {"untyped", 2, ""}};
    for (size_t nIndex = 0; nIndex < vecPins.size(); ++nIndex)
    {
        SCOPED_TRACE(aExpected[nIndex].strName);
        EXPECT_EQ(vecPins[nIndex]->GetName(), aExpected[nIndex].strName);
        EXPECT_EQ(vecPins[nIndex]->GetDirection(), aExpected[nIndex].nDirection);
        EXPECT_EQ(vecPins[nIndex]->GetStreamtypeDescription()->GetMetatypeName(),
                  aExpected[nIndex].strMetaType);
    }
    // The stream type's properties, described as a configuration is.
    std::vector<std::string> vecTypeProperties =
        names(vecPins[0]->GetStreamtypeDescription()->GetPropertyDescriptions());
    EXPECT_FALSE(vecTypeProperties.empty());
    EXPECT_EQ(vecTypeProperties,
              names(vecPins[2]->GetStreamtypeDescription()->GetPropertyDescriptions()));
    EXPECT_EQ(vecPins[3]->GetStreamtypeDescription()->GetPropertyDescriptions()->Count(), 0u);
}

TEST_F(PinSet, BindingObjectsWithInterfaceProxyAndDirection)
{
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    std::vector<std::string> vecBindings;
    for (const auto& pBinding : items(pPinSet->GetBindingObjectDescriptions()))
    {
        vecBindings.push_back(pBinding->GetName() + " " + pBinding->GetIid() + " " +
                              pBinding->GetProxyOid() + " " +
                              std::to_string(pBinding->GetDirection()));
    }
    EXPECT_EQ(vecBindings, (std::vector<std::string>{"offered offered.iid offered_proxy.cid 1",
                                                     "used used.iid used_proxy.cid 2"}));
}

TEST_F(PinSet, RunnersWithActivationTypesAndTriggerHints)
{
    auto* pTriggers = m_pFilter->Triggers("on_data");
    ASSERT_NE(pTriggers, nullptr);
    object_ptr<const vexo::base::ant::IProperties> pDataIn;
    ASSERT_EQ(
        code(static_cast<const vexo::base::ant::IConfiguration*>(
                 pTriggers->GetConfiguration(vexo::filter::ant::ITriggerConfiguration::DataIn))
                 ->GetProperties(pDataIn)),
        0);
    const std::string strDataInput = vexo::base::ant::get_property<vexo_util::cString>(
                                         *pDataIn, "data_in_triggered", vexo_util::cString())
                                         .GetPtr();
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto vecRunners = items(pPinSet->GetRunnerDescriptions());
    ASSERT_EQ(vecRunners.size(), 2u);

    EXPECT_EQ(vecRunners[0]->GetName(), "tick");
    EXPECT_EQ(vecRunners[0]->GetActivationType(), 1);
    const auto pTimer = vecRunners[0]->GetTriggerHint();
    EXPECT_TRUE(pTimer->GetTimerTriggered());
    EXPECT_EQ(pTimer->GetTimerInterval(), 100000);
    EXPECT_FALSE(pTimer->GetDataTriggered());
    EXPECT_FALSE(pTimer->GetThreadTriggered());

    EXPECT_EQ(vecRunners[1]->GetName(), "on_data");
    EXPECT_EQ(vecRunners[1]->GetActivationType(), 9);
    const auto pData = vecRunners[1]->GetTriggerHint();
    EXPECT_TRUE(pData->GetDataTriggered());
    // As the runner's property holds it.
    EXPECT_EQ(pData->GetDataInput(), strDataInput);
    EXPECT_NE(strDataInput.find("in1"), std::string::npos) << strDataInput;
    EXPECT_NE(strDataInput.find("in2"), std::string::npos) << strDataInput;
    EXPECT_FALSE(pData->GetTimerTriggered());
}

TEST_F(PinSet, TimerWinsOverThreadAndThreadOverDataIn)
{
    // The filter SDK keeps one of the three active; set the records by hand.
    auto* pTriggers = m_pFilter->Triggers("on_data");
    ASSERT_NE(pTriggers, nullptr);
    typedef vexo::filter::ant::ITriggerConfiguration tKinds;
    auto fnActivate = [&](tKinds::tKindOfConfiguration eKind)
    {
        vexo::base::ant::IConfiguration* pConfiguration = pTriggers->GetConfiguration(eKind);
        ASSERT_NE(pConfiguration, nullptr);
        ASSERT_EQ(code(vexo::base::ant::set_property<tBool>(*pConfiguration, "is_active", true)),
                  0);
    };
    fnActivate(tKinds::Thread);
    ASSERT_EQ(code(vexo::base::ant::set_property<tBool>(
                  *pTriggers->GetConfiguration(tKinds::Thread), "thread_is_cyclic", true)),
              0);
    ASSERT_EQ(code(vexo::base::ant::set_property<tInt64>(
                  *pTriggers->GetConfiguration(tKinds::Timer), "timer_period_micro_sec", 250)),
              0);
    fnActivate(tKinds::Timer);
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto pRunner = items(pPinSet->GetRunnerDescriptions()).at(1);
    EXPECT_EQ(pRunner->GetActivationType(), 1);
    const auto pHint = pRunner->GetTriggerHint();
    EXPECT_TRUE(pHint->GetDataTriggered());
    EXPECT_TRUE(pHint->GetThreadTriggered());
    EXPECT_TRUE(pHint->GetThreadCyclic());
    EXPECT_TRUE(pHint->GetTimerTriggered());
    EXPECT_EQ(pHint->GetTimerInterval(), 250);
}

TEST_F(PinSet, AThreadRunner)
{
    // The last trigger configured is the active one.
    ASSERT_EQ(code(m_pFilter->ConfigureThreadTrigger("tick", true)), 0);
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto pRunner = items(pPinSet->GetRunnerDescriptions()).at(0);
    EXPECT_EQ(pRunner->GetActivationType(), 6);
    const auto pHint = pRunner->GetTriggerHint();
    EXPECT_TRUE(pHint->GetThreadTriggered());
    EXPECT_TRUE(pHint->GetThreadCyclic());
    EXPECT_FALSE(pHint->GetTimerTriggered());
    EXPECT_FALSE(pHint->GetDataTriggered());
}

/// A binding server whose name can no longer be read once registered.
class cUnnamedServer : public cBindingServer
{
public:
    cUnnamedServer()
        : cBindingServer("unnamed", binding_type("unnamed.iid", "unnamed_proxy.cid"),
                         object_ptr<IObject>())
    {
    }
    tResult GetName(vexo::base::ant::IString&& o_strName) const override
    {
        if (m_bFail)
        {
            return tResult(ERR_INVALID_STATE, "gone", __LINE__, __FILE__, "GetName");
        }
        return cBindingServer::GetName(std::move(o_strName));
    }
    bool m_bFail = false;
};

/// A binding server that is a client as well.
class cServerAndClient : public cBindingServer
{
public:
    cServerAndClient()
        : cBindingServer("both", binding_type("both.iid", "both_proxy.cid"), object_ptr<IObject>()),
          m_pClient(
              make_object_ptr<cBindingClient>("both", binding_type("both.iid", "both_proxy.cid")))
    {
    }
    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        if (std::string(i_strIID) ==
            vexo::dava::ant::get_iid<vexo::streaming::ant::IBindingClient>())
        {
            o_pInterface = static_cast<vexo::streaming::ant::IBindingClient*>(m_pClient.Get());
            return ERR_NOERROR;
        }
        return cBindingServer::GetInterface(i_strIID, o_pInterface);
    }
    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        if (std::string(i_strIID) ==
            vexo::dava::ant::get_iid<vexo::streaming::ant::IBindingClient>())
        {
            o_pInterface =
                static_cast<const vexo::streaming::ant::IBindingClient*>(m_pClient.Get());
            return ERR_NOERROR;
        }
        return cBindingServer::GetInterface(i_strIID, o_pInterface);
    }

private:
    object_ptr<cBindingClient> m_pClient;
};

TEST_F(PinSet, ABindingObjectThatIsBothIsAClientOneWithoutNameStaysEmpty)
{
    auto pUnnamed = make_object_ptr<cUnnamedServer>();
    ASSERT_EQ(code(m_pFilter->RegisterBindingObject(
                  object_ptr<vexo::streaming::ant::IBindingServer>(pUnnamed))),
              0);
    ASSERT_EQ(
        code(m_pFilter->RegisterBindingObject(
            object_ptr<vexo::streaming::ant::IBindingServer>(make_object_ptr<cServerAndClient>()))),
        0);
    pUnnamed->m_bFail = true;
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto vecBindings = items(pPinSet->GetBindingObjectDescriptions());
    ASSERT_EQ(vecBindings.size(), 4u);
    // The failure stays with its element; the others are converted.
    EXPECT_EQ(vecBindings[2]->GetName(), "");
    EXPECT_EQ(vecBindings[2]->GetIid(), "");
    EXPECT_EQ(vecBindings[2]->GetProxyOid(), "");
    EXPECT_EQ(vecBindings[2]->GetDirection(), 0);
    EXPECT_EQ(vecBindings[3]->GetName(), "both");
    EXPECT_EQ(vecBindings[3]->GetDirection(), 2);
}

/// A stream type whose properties cannot be described: the second one's
/// name cannot be read.
class cBrokenStreamType : public vexo::dava::catwo::object<IStreamType>
{
public:
    tResult GetMetaTypeName(vexo::base::ant::IString&& o_strName) const override
    {
        return o_strName.Set("vexo/broken");
    }
    vexo_util::tVersion GetVersion() const override { return vexo_util::tVersion{1, 0, 0, 0}; }
    tResult GetConfig(iobject_ptr<vexo::base::ant::IProperties>& o_pProperties) override
    {
        return o_pProperties.Reset(m_pProperties);
    }
    tResult GetConfig(iobject_ptr<const vexo::base::ant::IProperties>& o_pProperties) const override
    {
        return o_pProperties.Reset(
            static_cast<const iobject_ptr<const vexo::base::ant::IProperties>&>(m_pProperties));
    }
    tResult GetMetaType(iobject_ptr<const vexo::streaming::ant::IStreamMetaType>&) const override
    {
        return ERR_NOT_FOUND;
    }

private:
    object_ptr<vexo::base::ant::IProperties> m_pProperties = make_object_ptr<cScriptedProperties>(
        std::vector<std::shared_ptr<vexo::base::ant::IProperty>>{
            std::make_shared<cScriptedProperty>("first", "tInt32", "1"),
            std::make_shared<cScriptedProperty>("second", "tInt32", "2", true)});
};

TEST_F(PinSet, APinWhoseStreamTypeCannotBeDescribedGetsNoDirection)
{
    m_pFilter->CreateOutputPin<cSampleWriter>(
        "broken", object_ptr<IStreamType>(make_object_ptr<cBrokenStreamType>()));
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto vecPins = items(pPinSet->GetPinDescriptions());
    ASSERT_EQ(vecPins.size(), 5u);
    EXPECT_EQ(vecPins[4]->GetName(), "broken");
    EXPECT_EQ(vecPins[4]->GetStreamtypeDescription()->GetMetatypeName(), "vexo/broken");
    EXPECT_EQ(names(vecPins[4]->GetStreamtypeDescription()->GetPropertyDescriptions()),
              (std::vector<std::string>{"first"}));
    EXPECT_EQ(vecPins[4]->GetDirection(), 0);
    // The other items are converted all the same.
    EXPECT_EQ(vecPins[2]->GetDirection(), 2);
    EXPECT_EQ(pPinSet->GetRunnerDescriptions()->Count(), 2u);
}

TEST_F(PinSet, TimerPeriodsBeyondTheIntervalAreBoundedWithAWarning)
{
    const struct
    {
        const char* strCase;
        tInt64 nPeriodUs;
        tInt32 nInterval;
        bool bWarning;
    } aCases[] = {
        {"100 ms", 100000, 100000, false},
        {"largest", 2147483647LL, 2147483647, false},
        {"2^31 us", 2147483648LL, 2147483647, true},
        {"one hour", 3600000000LL, 2147483647, true},
        {"far below", -3600000000LL, -2147483647 - 1, true},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        auto pFilter = make_object_ptr<cDemoFilter>();
        ASSERT_EQ(code(pFilter->ConfigureTimerTrigger("tick", sCase.nPeriodUs)), 0);
        cDescription oDescription;
        cLogCapture oLog;
        ASSERT_EQ(code(cPluginDescriptionConverter().Convert(object_ptr<IObject>(pFilter),
                                                             m_oInfo.Info(), oDescription.Root())),
                  0);
        const auto pRunner = items(items(oDescription.Root()->GetFilterDescriptions())
                                       .at(0)
                                       ->GetPinSetDescription()
                                       ->GetRunnerDescriptions())
                                 .at(0);
        EXPECT_EQ(pRunner->GetTriggerHint()->GetTimerInterval(), sCase.nInterval);
        std::vector<tLogLine> vecWarnings;
        for (const auto& sLine : oLog.Lines())
        {
            if (sLine.strMessage.find("timer period") != std::string::npos)
            {
                vecWarnings.push_back(sLine);
            }
        }
        ASSERT_EQ(vecWarnings.size(), sCase.bWarning ? 1u : 0u);
        if (sCase.bWarning)
        {
            EXPECT_EQ(vecWarnings[0].nLevel, 20);
            EXPECT_NE(vecWarnings[0].strMessage.find("'tick'"), std::string::npos)
                << vecWarnings[0].strMessage;
            EXPECT_NE(vecWarnings[0].strMessage.find(std::to_string(sCase.nPeriodUs)),
                      std::string::npos)
                << vecWarnings[0].strMessage;
        }
    }
}

TEST_F(PinSet, ARunnerWithoutTriggerConfigurationKeepsItsActivationType)
{
    class cSignalRunnable : public vexo::base::ant::IRunnable
    {
    public:
        virtual ~cSignalRunnable() = default;
        tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
        {
            return ERR_NOERROR;
        }
        tActivationType GetActivationType() const override { return RUN_SIGNAL; }
    } oRunnable;
    auto pRunner = make_object_ptr<vexo::streaming::ant::cRunner>("plain", oRunnable);
    ASSERT_EQ(code(m_pFilter->RegisterRunner(object_ptr<vexo::streaming::ant::IRunner>(pRunner))),
              0);
    const tInt32 nOwn = static_cast<tInt32>(pRunner->GetActivationType());
    const auto pPinSet = Convert();
    ASSERT_TRUE(pPinSet);
    const auto pPlain = items(pPinSet->GetRunnerDescriptions()).at(2);
    EXPECT_EQ(pPlain->GetName(), "plain");
    EXPECT_EQ(pPlain->GetActivationType(), nOwn);
    const auto pHint = pPlain->GetTriggerHint();
    EXPECT_FALSE(pHint->GetDataTriggered() || pHint->GetThreadTriggered() ||
                 pHint->GetTimerTriggered());
    EXPECT_EQ(pHint->GetTimerInterval(), 0);
    EXPECT_EQ(pHint->GetDataInput(), "");
}

TEST_F(PinSet, CheckNotSupportedAnswersDecideTheDynamicFlags)
{
    const tResult oOther = tResult(ERR_FAILED, "refused otherwise", 1, "f", "g");
    const struct
    {
        const char* strCase;
        tResult oInput, oOutput, oClient, oServer;
        bool bInput, bOutput, bInputBinding, bOutputBinding;
    } aCases[] = {
        {"none supported", ERR_NOT_SUPPORTED, ERR_NOT_SUPPORTED, ERR_NOT_SUPPORTED,
         ERR_NOT_SUPPORTED, false, false, false, false},
        {"inputs refused, outputs failing otherwise", ERR_NOT_SUPPORTED, oOther, ERR_NOT_SUPPORTED,
         ERR_NOT_SUPPORTED, false, true, false, false},
        {"servers only", ERR_NOT_SUPPORTED, ERR_NOT_SUPPORTED, ERR_NOT_SUPPORTED, ERR_NOERROR,
         false, false, false, true},
        {"clients only", ERR_NOT_SUPPORTED, ERR_NOT_SUPPORTED, oOther, ERR_NOT_SUPPORTED, false,
         false, true, false},
        {"all", ERR_NOERROR, ERR_NOERROR, ERR_NOERROR, ERR_NOERROR, true, true, true, true},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        auto pFilter = make_object_ptr<cDemoFilter>();
        pFilter->m_oInputAnswer = sCase.oInput;
        pFilter->m_oOutputAnswer = sCase.oOutput;
        pFilter->m_oClientAnswer = sCase.oClient;
        pFilter->m_oServerAnswer = sCase.oServer;
        cDescription oDescription;
        ASSERT_EQ(code(cPluginDescriptionConverter().Convert(object_ptr<IObject>(pFilter),
                                                             m_oInfo.Info(), oDescription.Root())),
                  0);
        const auto pPinSet =
            items(oDescription.Root()->GetFilterDescriptions()).at(0)->GetPinSetDescription();
        EXPECT_EQ(pPinSet->GetDynamicInputPins(), sCase.bInput);
        EXPECT_EQ(pPinSet->GetDynamicOutputPins(), sCase.bOutput);
        EXPECT_EQ(pPinSet->GetDynamicInputBindingPins(), sCase.bInputBinding);
        EXPECT_EQ(pPinSet->GetDynamicOutputBindingPins(), sCase.bOutputBinding);
        // Output before input, server before client, each under the one name.
        EXPECT_EQ(
            pFilter->m_vecRequests,
            (std::vector<std::string>{"out Check Not Supported", "in Check Not Supported",
                                      "server Check Not Supported", "client Check Not Supported"}));
    }
}

TEST_F(PinSet, ItemDescriptionsReachTheFirstItemOfTheirName)
{
    // "tick" names a runner and, from now on, a pin before it.
    auto pFilter = make_object_ptr<cDemoFilter>();
    pFilter->CreateOutputPin<cSampleWriter>("tick");
    // A second pin named "in1": registered under another name, renamed then.
    auto pSecond = make_object_ptr<vexo::streaming::ant::cOutPin>("second");
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<vexo::streaming::ant::IOutPin>(pSecond))), 0);
    ASSERT_EQ(code(pSecond->SetName("in1")), 0);
    cDescription oDescription;
    cLogCapture oLog;
    ASSERT_EQ(code(cPluginDescriptionConverter().Convert(object_ptr<IObject>(pFilter),
                                                         m_oInfo.Info(), oDescription.Root())),
              0);
    const auto pPinSet =
        items(oDescription.Root()->GetFilterDescriptions()).at(0)->GetPinSetDescription();
    std::vector<std::string> vecPins;
    for (const auto& pPin : items(pPinSet->GetPinDescriptions()))
    {
        vecPins.push_back(pPin->GetName() + ": " + pPin->GetDescription());
    }
    EXPECT_EQ(vecPins,
              (std::vector<std::string>{"in1: The first input.", "in2: ", "out: ", "untyped: ",
                                        "tick: Runs every 100 ms.", "in1: "}));
    std::vector<std::string> vecRunners;
    for (const auto& pRunner : items(pPinSet->GetRunnerDescriptions()))
    {
        vecRunners.push_back(pRunner->GetName() + ": " + pRunner->GetDescription());
    }
    EXPECT_EQ(vecRunners, (std::vector<std::string>{"tick: ", "on_data: "}));
    EXPECT_EQ(items(pPinSet->GetBindingObjectDescriptions()).at(0)->GetDescription(),
              "What it offers.");

    ASSERT_EQ(oLog.Lines().size(), 1u);
    EXPECT_EQ(oLog.Lines()[0].nLevel, 20);
    EXPECT_EQ(oLog.Lines()[0].strMessage,
              "Cannot set description for 'nowhere'. No such item available.");
}

/// A plug-in object with two named versions, a non-zero tweak among them.
class cVersionedPlugin : public vexo::dava::catwo::object<vexo::dava::ant::IPlugin>
{
public:
    const tChar* GetLabel() const override { return "Versioned"; }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tNamedVersion,
                                      vexo::dava::ant::pointer_iterator>
    GetVersions() const override
    {
        return vexo::dava::ant::iterator_adapter<
            const vexo::dava::ant::tNamedVersion,
            vexo::dava::ant::pointer_iterator>::create(m_aVersions, m_aVersions + m_nCount);
    }
    tInt32 GetBuildType() const override { return 1; }
    tResult SetState(tPluginState) override { return ERR_NOERROR; }
    tPluginState GetState() const override { return Initialized; }
    tResult GetClassFactory(iobject_ptr<const vexo::dava::ant::IClassFactory>&) const override
    {
        return ERR_NOT_FOUND;
    }
    tVoid SetHandle(tVoid*) override {}
    tVoid* GetHandle() const override { return nullptr; }

    vexo::dava::ant::tNamedVersion m_aVersions[2] = {{"vexo", {3, 13, 2, 4242}},
                                                     {"vexo::dava", {3, 1, 0, 0}}};
    size_t m_nCount = 2;
};

class cPluginInfo : public vexo::dava::catwo::object<vexo::dava::ant::IPluginInfo>
{
public:
    explicit cPluginInfo(vexo::dava::ant::IPlugin* pPlugin) : m_pPlugin(pPlugin) {}
    vexo::dava::ant::IPlugin* GetPlugin() const override { return m_pPlugin; }
    tBool IsValid() const override { return m_pPlugin != nullptr; }

private:
    vexo::dava::ant::IPlugin* m_pPlugin;
};

std::vector<std::string> versions(const cDescription& oDescription)
{
    std::vector<std::string> vecVersions;
    for (const auto& pVersion : items(oDescription.Root()->GetVersions()))
    {
        vecVersions.push_back(pVersion->GetName() + " " + std::to_string(pVersion->GetMajor()) +
                              "." + std::to_string(pVersion->GetMinor()) + "." +
                              std::to_string(pVersion->GetPatch()) + " '" +
                              pVersion->GetDescription() + "'");
    }
    return vecVersions;
}

TEST(PluginVersions, NamedVersionsAreAppendedWithoutTweakPerCall)
{
    auto pPlugin = make_object_ptr<cVersionedPlugin>();
    cPluginInfo oInfo(pPlugin.Get());
    cDescription oDescription;
    const cPluginDescriptionConverter oConverter;
    ASSERT_EQ(code(oConverter.ConvertVersion(oInfo, oDescription.Root())), 0);
    EXPECT_EQ(versions(oDescription),
              (std::vector<std::string>{"vexo 3.13.2 ''", "vexo::dava 3.1.0 ''"}));
    // Only the versions: no component list is touched.
    EXPECT_EQ(oDescription.Counts(), (std::vector<tUInt>{0, 0, 0, 0, 0, 0, 0, 2}));

    ASSERT_EQ(code(oConverter.ConvertVersion(oInfo, oDescription.Root())), 0);
    EXPECT_EQ(versions(oDescription).size(), 4u);

    // The tweak appears nowhere in the saved file.
    cTempDir oDir;
    ASSERT_EQ(code(oDescription.Repository()->Save(oDir.File("versions.plugindescription"))), 0);
    const std::string strSaved = read_file(oDir.File("versions.plugindescription"));
    EXPECT_EQ(strSaved.find("4242"), std::string::npos) << strSaved;

    pPlugin->m_nCount = 0;
    cDescription oEmpty;
    ASSERT_EQ(code(oConverter.ConvertVersion(oInfo, oEmpty.Root())), 0);
    EXPECT_TRUE(versions(oEmpty).empty());
}

TEST(PluginVersions, NoPluginIsAClearError)
{
    cPluginInfo oInfo(nullptr);
    cDescription oDescription;
    const tResult oResult =
        cPluginDescriptionConverter().ConvertVersion(oInfo, oDescription.Root());
    EXPECT_EQ(code(oResult), code(ERR_POINTER));
    EXPECT_NE(text(oResult).find("no plug-in"), std::string::npos) << text(oResult);
    EXPECT_TRUE(versions(oDescription).empty());
}

} // namespace
} // namespace vexo_plugindescription_test
