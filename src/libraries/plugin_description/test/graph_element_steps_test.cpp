// The steps every component kind shares: name and label from the class,
// editors, description and help link from the reserved keys, interface
// lists from the dependencies, and what a failing step leaves undone.
#include "converter_test_support.h"

#include <vexostreaming3/graph_element_description.h>
#include <vexostreaming3/interface_binding_proxy.h>

#include <limits>
#include <string>
#include <vector>

namespace vexo_plugindescription_test
{
namespace
{

using vexo::dava::ant::tDependencyDescription;
using vexo_util::cString;

typedef std::shared_ptr<vexo::model::IServiceDescriptionModel> tService;

// Needs a description without services, since exactly one is expected afterwards. Without pResult
// the conversion has to succeed; with it the caller judges the result, and a failure is not
// reported here. May return null, so callers assert the pointer before using it.
tService convert_service(const object_ptr<cTestService>& pService, const cTestClassInfo& oInfo,
                         const cDescription& oDescription, tResult* pResult = nullptr)
{
    // The converter is a temporary made for this one call, so no converter object is carried from
    // one case to the next.
    const tResult oResult = cPluginDescriptionConverter().Convert(
        object_ptr<IObject>(pService), oInfo.Info(), oDescription.Root());
    if (pResult != nullptr)
    {
        *pResult = oResult;
    }
    else
    {
        EXPECT_EQ(code(oResult), 0) << text(oResult);
    }
    // Read even after a failed conversion: the element is expected in the list although later
    // steps were not reached, and the failure test inspects it.
    const auto vecServices = items(oDescription.Root()->GetServiceDescriptions());
    EXPECT_EQ(vecServices.size(), 1u);
    return vecServices.empty() ? nullptr : vecServices.back();
}

// Joins name and URL into one string so that a whole list can be compared at once. A missing part
// stays empty: "second|" has no URL, and "|" has neither.
std::vector<std::string> editors(const tService& pService)
{
    std::vector<std::string> vecEditors;
    for (const auto& pEditor : items(pService->GetEditorDescriptions()))
    {
        vecEditors.push_back(pEditor->GetName() + "|" + pEditor->GetUrl());
    }
    return vecEditors;
}

// Interface descriptions are compared by their IID, in list order.
std::vector<std::string>
iids(const std::shared_ptr<
     vexo::model::ant::IEventObjectList<vexo::model::IInterfaceDescriptionModel>>& pList)
{
    std::vector<std::string> vecIids;
    for (const auto& pInterface : items(pList))
    {
        vecIids.push_back(pInterface->GetIid());
    }
    return vecIids;
}

// Sets the texts and editors through the streaming library's own helpers instead of spelling out
// the keys, so it checks that what they write is what the converter reads.
TEST(GraphElementSteps, NameLabelDescriptionHelpLinkAndEditorsOfTheWritingHelpers)
{
    cDescription oDescription;
    auto pService = make_object_ptr<cTestService>();
    vexo::streaming::giant::set_description(*pService, "Counts samples.");
    vexo::streaming::hollow::set_help_link(*pService, "$(VEXO_DIR)/doc/counter.html");
    vexo::streaming::giant::set_editors(*pService, {{"Table", "table.qml"}, {"Plot", "plot.qml"}});
    // Name and label come from this class information, not from the service object: the class id
    // becomes the element's name.
    const tService pElement =
        convert_service(pService, cTestClassInfo("counter.service.cid", "Counter"), oDescription);
    ASSERT_TRUE(pElement);

    EXPECT_EQ(pElement->GetName(), "counter.service.cid");
    EXPECT_EQ(pElement->GetLabel(), "Counter");
    EXPECT_EQ(pElement->GetDescription(), "Counts samples.");
    EXPECT_EQ(pElement->GetHelpLink(), "$(VEXO_DIR)/doc/counter.html");
    EXPECT_EQ(editors(pElement), (std::vector<std::string>{"Table|table.qml", "Plot|plot.qml"}));
    // The reserved keys are no property descriptions.
    EXPECT_EQ(pElement->GetPropertySetDescription()->GetPropertyDescriptions()->Count(), 0u);
}

// Each case has the same three keys, name 0, URL 0 and name 1, and differs only in the count. The
// count alone decides how many editors are made; a key missing below it gives an empty text
// instead of shortening the list.
TEST(GraphElementSteps, EditorCounts)
{
    const struct
    {
        const char* strCase;
        bool bCount;
        tUInt32 nCount;
        std::vector<std::string> vecEditors;
    } aCases[] = {
        {"count 2, url 1 missing", true, 2, {"first|first.qml", "second|"}},
        {"count 0", true, 0, {}},
        {"no count", false, 0, {}},
        {"count 3, one beyond the keys", true, 3, {"first|first.qml", "second|", "|"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cDescription oDescription;
        auto pService = make_object_ptr<cTestService>();
        auto& oProperties = pService->Properties();
        // Without the count key the names and URLs are still in the tree, but the expected list is
        // empty: they are not searched for on their own.
        if (sCase.bCount)
        {
            vexo::base::ant::set_property<tUInt32>(oProperties, "#__editor_list_count",
                                                   sCase.nCount);
        }
        vexo::base::ant::set_property<cString>(oProperties, "#__editor_list_name_0",
                                               cString("first"));
        vexo::base::ant::set_property<cString>(oProperties, "#__editor_list_url_0",
                                               cString("first.qml"));
        vexo::base::ant::set_property<cString>(oProperties, "#__editor_list_name_1",
                                               cString("second"));
        cLogCapture oLog;
        const tService pElement =
            convert_service(pService, cTestClassInfo("editors.cid"), oDescription);
        ASSERT_TRUE(pElement);
        EXPECT_EQ(editors(pElement), sCase.vecEditors);
        // An absent URL or name is accepted silently; only a count above the number of properties
        // is logged.
        EXPECT_TRUE(oLog.Lines().empty());
    }
}

// Guards against a loop that runs as long as the count says. The tree holds two top-level
// properties, the count itself and name 0, so 4294967295 is cut to 2. Index 0 gives "only|" and
// index 1, which has no keys, gives "|".
TEST(GraphElementSteps, AnUnboundedEditorCountEndsAtTheNumberOfTopLevelProperties)
{
    cDescription oDescription;
    auto pService = make_object_ptr<cTestService>();
    auto& oProperties = pService->Properties();
    vexo::base::ant::set_property<tUInt32>(oProperties, "#__editor_list_count",
                                           std::numeric_limits<tUInt32>::max());
    vexo::base::ant::set_property<cString>(oProperties, "#__editor_list_name_0", cString("only"));
    cLogCapture oLog;
    const tService pElement =
        convert_service(pService, cTestClassInfo("editors.cid"), oDescription);
    ASSERT_TRUE(pElement);

    EXPECT_EQ(editors(pElement), (std::vector<std::string>{"only|", "|"}));
    // Exactly one line for the whole conversion, not one per editor left out. It has to name both
    // the key and the class id, so that a reader can find the component concerned.
    ASSERT_EQ(oLog.Lines().size(), 1u);
    EXPECT_EQ(oLog.Lines()[0].nLevel, 20);
    EXPECT_NE(oLog.Lines()[0].strMessage.find("#__editor_list_count"), std::string::npos)
        << oLog.Lines()[0].strMessage;
    EXPECT_NE(oLog.Lines()[0].strMessage.find("'editors.cid'"), std::string::npos)
        << oLog.Lines()[0].strMessage;
}

// Null and "" are separate cases: an absent key and a key with empty text look the same through
// the getters, so the difference in the help link is looked for in the saved file.
TEST(GraphElementSteps, DescriptionAndHelpLinkOnlyWhenTheirKeysArePresent)
{
    const struct
    {
        const char* strCase;
        const char* strDescription; // null: no key
        const char* strHelpLink;    // null: no key
    } aCases[] = {
        {"neither", nullptr, nullptr},
        {"both empty", "", ""},
        {"both", "What it does.", "page.html"},
    };
    // Lives outside the loop, so all cases save into one directory, which is removed when the test
    // ends. The case name is the file name and has to be unique.
    cTempDir oDir;
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cDescription oDescription;
        auto pService = make_object_ptr<cTestService>();
        // The setter is skipped for null instead of being called with empty text, because calling
        // it would create the key.
        if (sCase.strDescription != nullptr)
        {
            pService->SetDescription(sCase.strDescription);
        }
        if (sCase.strHelpLink != nullptr)
        {
            pService->SetHelpLink(sCase.strHelpLink);
        }
        const tService pElement =
            convert_service(pService, cTestClassInfo("texts.cid"), oDescription);
        ASSERT_TRUE(pElement);
        EXPECT_EQ(pElement->GetDescription(),
                  sCase.strDescription != nullptr ? sCase.strDescription : "");
        EXPECT_EQ(pElement->GetHelpLink(), sCase.strHelpLink != nullptr ? sCase.strHelpLink : "");

        // The optional help link element exists only when its key did.
        const std::string strPath = oDir.File(std::string(sCase.strCase) + ".plugindescription");
        ASSERT_EQ(code(oDescription.Repository()->Save(strPath)), 0);
        const std::string strSaved = read_file(strPath);
        // The search text has no closing bracket, so the element is found whether it is written
        // with content, with attributes or as an empty tag.
        EXPECT_EQ(strSaved.find("<help_link") != std::string::npos, sCase.strHelpLink != nullptr)
            << strSaved;
    }
}

// The kinds are interleaved on purpose. Provide A, require B, provide C has to give {A, C} and
// {B}: each list keeps the relative order of its own kind, and optional requirements go to a third
// list instead of joining the required ones.
TEST(GraphElementSteps, InterfaceListsKeepTheOrderOfTheDependencies)
{
    const struct
    {
        const char* strCase;
        std::vector<tDependencyDescription> vecDependencies;
        std::vector<std::string> vecProvided;
        std::vector<std::string> vecRequired;
        std::vector<std::string> vecOptional;
    } aCases[] = {
        {"none", {}, {}, {}, {}},
        {"provide A, require B, provide C",
         {{tDependencyDescription::DT_PROVIDE, "a.iid"},
          {tDependencyDescription::DT_REQUIRE, "b.iid"},
          {tDependencyDescription::DT_PROVIDE, "c.iid"}},
         {"a.iid", "c.iid"},
         {"b.iid"},
         {}},
        {"optional ones",
         {{tDependencyDescription::DT_REQUIRE_OPTIONAL, "o1.iid"},
          {tDependencyDescription::DT_REQUIRE, "r.iid"},
          {tDependencyDescription::DT_REQUIRE_OPTIONAL, "o2.iid"}},
         {},
         {"r.iid"},
         {"o1.iid", "o2.iid"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cDescription oDescription;
        // The service and the class information are temporaries; they live until the whole call
        // has returned, which covers the conversion. The strings checked afterwards are read from
        // the model.
        const tService pElement = convert_service(
            make_object_ptr<cTestService>(),
            cTestClassInfo("deps.cid", "Deps", sCase.vecDependencies), oDescription);
        ASSERT_TRUE(pElement);
        EXPECT_EQ(iids(pElement->GetProvidedInterfaces()), sCase.vecProvided);
        EXPECT_EQ(iids(pElement->GetRequiredInterfaces()), sCase.vecRequired);
        EXPECT_EQ(iids(pElement->GetRequiredOptionalInterfaces()), sCase.vecOptional);
    }
}

/// The meta types of the models the repository registers, in order.
class cRegistrations final : public vexo::model::ant::IEventSink
{
public:
    // The event arrives as an untyped pointer and is cast without a check, so this sink may be
    // registered only where the events are repository events. Other event codes and events without
    // a model are ignored and still answered with success.
    tResult HandleEvent(vexo::model::ant::IEventSource*, tVoid* pEvent) override
    {
        auto* pRepositoryEvent = static_cast<vexo::model::IModelRepositoryEvent*>(pEvent);
        if (pRepositoryEvent->GetEventCode() ==
                vexo::model::IModelRepositoryEvent::EVENT_RegisteredModel &&
            pRepositoryEvent->GetModel())
        {
            m_vecMetaTypes.push_back(pRepositoryEvent->GetModel()->GetMetaType());
        }
        return ERR_NOERROR;
    }

    std::vector<std::string> m_vecMetaTypes;
};

// Observes the order of the steps from outside, through the order in which the repository
// registers the models they create. The finished element could not show it, as it keeps each kind
// in a list of its own.
TEST(GraphElementSteps, PropertySetThenEditorsThenInterfaces)
{
    cDescription oDescription;
    const auto pSink = std::make_shared<cRegistrations>();
    // Registered after the description was built, so the repository's initial Clear is not
    // recorded.
    ASSERT_EQ(code(oDescription.Repository()->RegisterEventSink(pSink)), 0);
    auto pService = make_object_ptr<cTestService>();
    vexo::base::ant::set_property<tInt32>(pService->Properties(), "rate", 1);
    vexo::base::ant::set_property<tInt32>(pService->Properties(), "size", 2);
    // Writes reserved keys into the same tree as rate and size. They must not count as properties,
    // so just two property descriptions are expected below.
    vexo::streaming::giant::set_editor(*pService, "Table", "table.qml");
    // The returned element is not needed. Success is still checked, because no result pointer is
    // passed.
    convert_service(pService,
                    cTestClassInfo("order.cid", "Order",
                                   {{tDependencyDescription::DT_REQUIRE, "r.iid"},
                                    {tDependencyDescription::DT_PROVIDE, "p.iid"}}),
                    oDescription);
    oDescription.Repository()->UnregisterEventSink(pSink);

    std::vector<std::string> vecOrder;
    for (const std::string& strMetaType : pSink->m_vecMetaTypes)
    {
        // Other models registered during the conversion are dropped, so the comparison depends
        // only on these three kinds.
        if (strMetaType == "property_description" || strMetaType == "editor_description" ||
            strMetaType == "interface_description")
        {
            vecOrder.push_back(strMetaType);
        }
    }
    // Two properties, one editor and two dependencies make five entries. Both dependencies have
    // the same meta type, so their order among themselves is not tested here.
    EXPECT_EQ(vecOrder, (std::vector<std::string>{"property_description", "property_description",
                                                  "editor_description", "interface_description",
                                                  "interface_description"}));
}

// Uses a real binding proxy of the streaming library. Having no configuration to read is not an
// error: the conversion succeeds, and the lists and texts fed from properties stay empty.
TEST(GraphElementSteps, AComponentWithoutConfigurationGetsIdentityAndInterfacesOnly)
{
    cDescription oDescription;
    auto pProxy = make_object_ptr<vexo::streaming::ant::cDefaultBindingProxy>("proxy");
    const cTestClassInfo oInfo("default_binding_proxy.streaming.vexo.cid", "Binding Proxy",
                               {{tDependencyDescription::DT_PROVIDE, "p.iid"}});
    // Calls the converter directly, because convert_service looks in the service list and this
    // element goes into the list of binding proxies.
    ASSERT_EQ(code(cPluginDescriptionConverter().Convert(object_ptr<IObject>(pProxy), oInfo.Info(),
                                                         oDescription.Root())),
              0);
    const auto vecProxies = items(oDescription.Root()->GetBindingproxyDescriptions());
    ASSERT_EQ(vecProxies.size(), 1u);
    // The name is the class id, not the "proxy" given to the object's constructor.
    EXPECT_EQ(vecProxies[0]->GetName(), "default_binding_proxy.streaming.vexo.cid");
    EXPECT_EQ(vecProxies[0]->GetLabel(), "Binding Proxy");
    EXPECT_EQ(iids(vecProxies[0]->GetProvidedInterfaces()), (std::vector<std::string>{"p.iid"}));
    EXPECT_EQ(vecProxies[0]->GetPropertySetDescription()->GetPropertyDescriptions()->Count(), 0u);
    EXPECT_EQ(vecProxies[0]->GetEditorDescriptions()->Count(), 0u);
    EXPECT_EQ(vecProxies[0]->GetDescription(), "");
}

// Two failures at different depths: a tree that cannot be had at all, and a tree with one
// unreadable property. In both the element stays in the description with what was written before
// the failing step, and the error code reaches the caller unchanged.
TEST(GraphElementSteps, AFailingStepLeavesTheLaterStepsUndone)
{
    const cTestClassInfo oInfo("failing.cid", "Failing",
                               {{tDependencyDescription::DT_PROVIDE, "p.iid"}});
    // The property tree refused: the property set stays empty (that step
    // succeeds), the reserved keys fail, no interfaces are written.
    {
        cDescription oDescription;
        auto pService = make_object_ptr<cTestService>();
        // Written before the refusal is switched on, so that there is a property the conversion
        // would have found.
        vexo::base::ant::set_property<tInt32>(pService->Properties(), "rate", 1);
        pService->m_bRefuse = true;
        tResult oResult;
        // Passing a result pointer keeps the expected failure from being reported by
        // convert_service itself.
        const tService pElement = convert_service(pService, oInfo, oDescription, &oResult);
        EXPECT_EQ(code(oResult), code(ERR_ACCESS_DENIED));
        ASSERT_TRUE(pElement);
        EXPECT_EQ(pElement->GetName(), "failing.cid");
        EXPECT_EQ(pElement->GetLabel(), "Failing");
        // The class information does provide p.iid, so a count of 0 shows that the interface step
        // was not reached.
        EXPECT_EQ(pElement->GetProvidedInterfaces()->Count(), 0u);
        EXPECT_EQ(pElement->GetRunlevel(), "");
        // One location per level passed.
        EXPECT_NE(text(oResult).find("no properties now"), std::string::npos) << text(oResult);
        // The text has to name the inner function as well as the outer one, next to the original
        // message, so that the path of the error can be followed.
        EXPECT_NE(text(oResult).find("convert_reserved_properties"), std::string::npos)
            << text(oResult);
        EXPECT_NE(text(oResult).find("convert_graph_element"), std::string::npos) << text(oResult);
    }
    // The properties fail: neither editors, description nor interfaces.
    {
        cDescription oDescription;
        auto pService = make_object_ptr<cTestService>();
        // The description key is readable and comes first, the property after it fails when its
        // name is read. Had the step for the reserved keys still run, the description would be
        // "text"; its being empty shows that the property step ended the conversion.
        pService->m_pReplacement = make_object_ptr<cScriptedProperties>(
            std::vector<std::shared_ptr<vexo::base::ant::IProperty>>{
                std::make_shared<cScriptedProperty>("#__description", "cString", "text"),
                std::make_shared<cScriptedProperty>("broken", "tInt32", "1", true)});
        tResult oResult;
        const tService pElement = convert_service(pService, oInfo, oDescription, &oResult);
        // The code is the one cScriptedProperty returns from GetName, so the error of a single
        // property is passed on, unlike the refused tree above, which the property step tolerates.
        EXPECT_EQ(code(oResult), code(ERR_INVALID_STATE));
        ASSERT_TRUE(pElement);
        EXPECT_EQ(pElement->GetDescription(), "");
        EXPECT_EQ(pElement->GetProvidedInterfaces()->Count(), 0u);
    }
}

} // namespace
} // namespace vexo_plugindescription_test
