// The property link validator over the clean fixture graph and its property
// file, linked by the property-set reference creator.
#include "validator_test_support.h"

#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

/// The property set linked to the model at @p strPath.
std::shared_ptr<IPropertySetModel> SetOf(cLoadedGraph& oGraph, const std::string& strPath)
{
    // The pointer is empty if the model does not carry properties, and the linked set can be empty
    // as well. Callers therefore assert the result before they use it.
    auto pCarrier = oGraph.At<IContainsPropertiesModel>(strPath);
    return pCarrier ? pCarrier->GetBaseProperties() : nullptr;
}

// Creates the property inside the set, where the tests later find it by name. Value and type are
// fixed and fit each other, so the link is what varies between cases.
std::shared_ptr<IPropertyModel> AddProperty(IPropertySetModel& oSet, const std::string& strName,
                                            const std::string& strLink)
{
    auto pProperty = oSet.GetProperties()->Create()->GetCreateObject();
    pProperty->SetName(strName);
    pProperty->SetValue("1");
    pProperty->SetType("tInt32");
    pProperty->SetLink(strLink);
    return pProperty;
}

// The component in the text is given by its short name, such as 'camera', while the entry name
// carries the full path.
std::string InvalidLink(const std::string& strLink, const std::string& strProperty, const std::string& strComponent)
{
    return "The link '" + strLink + "' of property '" + strProperty + "' within component '" + strComponent +
           "' is not a valid target.";
}

} // namespace

// A link of a filter property must name a property of the graph that holds the filter. Each case
// adds properties to the camera's set and lists the links that have to be rejected.
TEST(PropertyLinkValidatorTest, LinksOfAFilterPropertySet)
{
    struct tCase
    {
        const char* strCase;
        std::vector<std::pair<std::string, std::string>> vecAdded;
        // Takes the property set away from the graph "main", which leaves the links of its filters
        // without a target.
        tBool bUnresolveGraphSet;
        /// (property, link) of each warning, in order.
        std::vector<std::pair<std::string, std::string>> vecRejected;
    };
    // Names are compared exactly: "Rate" and "rate " with a trailing space are both rejected
    // although "rate" is accepted. An empty link counts as no link and is skipped, even with the
    // graph set gone. In that last case the fixture's own "rate" property becomes the one that is
    // reported.
    const std::vector<tCase> vecCases = {
        {"link to a graph property", {}, false, {}},
        {"second link to a graph property", {{"copy", "label"}}, false, {}},
        {"link differing in case", {{"upper", "Rate"}}, false, {{"upper", "Rate"}}},
        {"two invalid links", {{"one", "nothing"}, {"empty", ""}, {"two", "rate "}}, false,
         {{"one", "nothing"}, {"two", "rate "}}},
        {"graph set unresolved", {{"empty", ""}}, true, {{"rate", "rate"}}}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        auto pSet = SetOf(oGraph, "F/graphs/main/filters/camera");
        ASSERT_TRUE(pSet);
        // Guards the fixture: a further linked property in the file could add warnings that the
        // table does not list.
        ASSERT_EQ(pSet->GetProperties()->Count(), 3u);
        for (const auto& oAdded : sCase.vecAdded)
        {
            AddProperty(*pSet, oAdded.first, oAdded.second);
        }
        if (sCase.bUnresolveGraphSet)
        {
            oGraph.Graph("main")->SetBaseProperties(nullptr);
        }
        joker::cPropertyLinkValidator oValidator;
        ASSERT_TRUE(oValidator.Support(*pSet));
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*pSet, oProtocol), ERR_NOERROR);
        std::vector<tEntry> vecExpected;
        for (const auto& oRejected : sCase.vecRejected)
        {
            std::shared_ptr<IPropertyModel> pProperty;
            // The property is looked up by name because the expected entry needs its path, and for
            // the fixture's own "rate" there is no pointer from AddProperty.
            ASSERT_TRUE(ant::cModelUtil::Find<IPropertyModel>(*pSet->GetProperties(), pProperty, oRejected.first));
            const tEntry sEntry = {"INVALID_PROPERTY_LINK_TARGET", 3,
                                   "INVALID_PROPERTY_LINK_TARGET " + PathOf(*pProperty),
                                   InvalidLink(oRejected.second, oRejected.first, "camera")};
            vecExpected.push_back(sEntry);
            // The warning also lands in the protocol of the property itself, and each rejected
            // property holds its own warning alone.
            EXPECT_EQ(OwnEntries(*pProperty), std::vector<tEntry>{sEntry});
        }
        // The order counts: with "one" and "two" both rejected, the entries follow the order in
        // which the properties were added.
        EXPECT_EQ(Entries(oProtocol), vecExpected);
    }
}

// Spells the path out instead of using PathOf, so a mistake in that helper cannot cancel itself
// out. The code appears twice because the entry name itself begins with it.
TEST(PropertyLinkValidatorTest, EntryNameEndsInThePropertyPath)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    auto pSet = SetOf(oGraph, "F/graphs/main/filters/camera");
    ASSERT_TRUE(pSet);
    AddProperty(*pSet, "bad", "none");
    cValidationProtocolModel oProtocol;
    joker::cPropertyLinkValidator().Validate(*pSet, oProtocol);
    EXPECT_EQ(CodesAndNames(oProtocol),
              (std::vector<std::string>{"INVALID_PROPERTY_LINK_TARGET INVALID_PROPERTY_LINK_TARGET "
                                        "PropertyFile/property_packages/default/property_sets/graphs/main/filters/"
                                        "camera/properties/bad"}));
}

// The link "none" is rejected on the camera in the test above. Here the same link passes, since no
// filter graph can be found that holds the set's component.
TEST(PropertyLinkValidatorTest, SetsWithoutHoldingFilterGraphAreNotJudged)
{
    struct tCase
    {
        const char* strCase;
        // Receives a freshly loaded graph and may change it before it returns the set.
        std::function<std::shared_ptr<IPropertySetModel>(cLoadedGraph&)> fnSet;
    };
    const std::vector<tCase> vecCases = {
        {"component of the streaming graph",
         [](cLoadedGraph& o) { return SetOf(o, "F/streaming_graphs/Streaming/sample_streams/video"); }},
        {"own set of a graph", [](cLoadedGraph& o) { return SetOf(o, "F/graphs/main"); }},
        {"unresolved component",
         [](cLoadedGraph& o)
         {
             auto pSet = SetOf(o, "F/graphs/main/filters/camera");
             // Cuts the tie from the set to its component, so the validator cannot get from the
             // set to the graph.
             pSet->SetTargetModel(nullptr);
             return pSet;
         }}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cLoadedGraph oGraph;
        ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
        auto pSet = sCase.fnSet(oGraph);
        ASSERT_TRUE(pSet);
        AddProperty(*pSet, "bad", "none");
        joker::cPropertyLinkValidator oValidator;
        cValidationProtocolModel oProtocol;
        EXPECT_EQ(oValidator.Validate(*pSet, oProtocol), ERR_NOERROR);
        EXPECT_TRUE(Entries(oProtocol).empty());
    }
}

// Neither a single property nor the filter that carries the set is supported; the set is the unit
// of validation.
TEST(PropertyLinkValidatorTest, SupportsPropertySetsOnly)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    joker::cPropertyLinkValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "PropertyLinkValidator");
    auto pSet = SetOf(oGraph, "F/graphs/main/filters/camera");
    ASSERT_TRUE(pSet);
    EXPECT_TRUE(oValidator.Support(*pSet));
    EXPECT_FALSE(oValidator.Support(*pSet->GetProperties()->Get(0)));
    EXPECT_FALSE(oValidator.Support(*oGraph.At("F/graphs/main/filters/camera")));
    cValidationProtocolModel oProtocol;
    // Calling Validate() without asking Support() first is no error; an unsupported model is
    // passed over without an entry.
    EXPECT_EQ(oValidator.Validate(*oGraph.At("F/graphs/main/filters/camera"), oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());
}
