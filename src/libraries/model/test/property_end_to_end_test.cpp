// End to end: an element with a single child and references into a second
// repository exported to JSON, and a dock-like port list that follows the
// registrations across a root graph and its subgraphs.
#include "property_test_support.h"

#include <vexomodel_testing/graph_test_models.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vexo
{
namespace model
{
namespace test
{

// Links one property set into a filter twice and a description once, all held by a second
// repository, then checks the notifications, the walk and the exact JSON. The set refers back to
// the filter, so the export has both a shared target and a cycle to deal with.
TEST(ModelPropertyEndToEnd, AnOwnerWithReferencesIntoAnotherRepositoryExportsEachModelOnce)
{
    auto pGraphs = std::make_shared<cTestModelRepository>();
    auto pProperties = std::make_shared<cTestModelRepository>();
    // Each repository gets its own sink, so a notification can be told apart by the repository
    // that sent it.
    auto pGraphSink = std::make_shared<cRecordingSink>();
    auto pPropertySink = std::make_shared<cRecordingSink>();
    pGraphs->RegisterEventSink(pGraphSink);
    pProperties->RegisterEventSink(pPropertySink);

    auto pFilter = std::make_shared<cPropertyOwnerModel>("demo_filter", pGraphs, "filter");
    pFilter->AddProperty("count", vexo_util::cVariant(tInt32(3)));
    // This child replaces the bare one that the owner's constructor makes. The property set below
    // keeps its bare one, so the two "file_version" entries in the JSON differ: one has "major"
    // and "minor", the other only its meta type.
    auto pVersion = MakeChild("version", "file_version");
    pVersion->AddProperty("major", vexo_util::cVariant(tInt32(1)));
    pVersion->AddProperty("minor", vexo_util::cVariant(tInt32(0)));
    pFilter->SetFileVersion(pVersion);
    // A reference made outside the owner class still joins the filter's walk, because it is
    // constructed with the filter as its owner. It comes after the constructor's three properties
    // and must live until the export.
    auto pDescriptionReference = std::make_shared<tTargetReference>("filter_description", pFilter.get());

    // The property set and the description live in the other repository;
    // the set refers back to the filter.
    auto pSet = std::make_shared<cPropertyOwnerModel>("demo_filter_properties", pProperties, "property_set");
    auto pTargetModel = std::make_shared<ant::cRefModelProperty<IModel>>("target_model", pSet.get());
    auto pDescription = std::make_shared<cTestChildModel>("demo", "graph_object_description", pProperties);
    pDescription->AddProperty("name", vexo_util::cVariant("demo"));

    // Creating the models may already have left records. Clearing both sinks limits the checks
    // below to the four links and the Dirty calls that the owner's setters add.
    pGraphSink->m_vecRecords.clear();
    pPropertySink->m_vecRecords.clear();
    pFilter->SetBaseProperties(pSet);
    pFilter->SetLayoutProperties(pSet);
    pDescriptionReference->Set(pDescription);
    pTargetModel->Set(pFilter->GetThis());
    // Linking tells no repository.
    EXPECT_TRUE(pGraphSink->m_vecRecords.empty());
    EXPECT_TRUE(pPropertySink->m_vecRecords.empty());
    // The property reports the repository of its owner, while the target behind it keeps its own.
    EXPECT_EQ(pFilter->m_pBaseProperties->GetRepository().lock(), pGraphs);
    EXPECT_EQ(pFilter->GetBaseProperties()->GetRepository().lock(), pProperties);

    // A walk with references reaches the other repository's models.
    std::vector<std::string> vecReached;
    // The outer loop yields the filter's property objects and the inner one what each of them
    // holds, so the names come out in the order the properties were made. The set is linked twice
    // and is listed twice: unlike the export, the walk does not drop repeats.
    for (IModel* pChild : Children(*pFilter, true))
    {
        for (IModel* pGrandChild : Children(*pChild, true))
        {
            vecReached.push_back(pGrandChild->GetObjectName());
        }
    }
    EXPECT_EQ(vecReached, (std::vector<std::string>{"version", "demo_filter_properties", "demo_filter_properties", "demo"}));

    // Keys are in sorted order, with "MetaType" first because capitals sort before small letters.
    // There is no "layout_properties", since "base_properties" has already written the same set,
    // and no "target_model" inside the set, since the filter is already being written.
    const std::string strExpected = "{\n"
                                    "    \"MetaType\": \"filter\",\n"
                                    "    \"base_properties\": {\n"
                                    "        \"MetaType\": \"property_set\",\n"
                                    "        \"file_version\": {\n"
                                    "            \"MetaType\": \"file_version\"\n"
                                    "        }\n"
                                    "    },\n"
                                    "    \"count\": 3,\n"
                                    "    \"file_version\": {\n"
                                    "        \"MetaType\": \"file_version\",\n"
                                    "        \"major\": 1,\n"
                                    "        \"minor\": 0\n"
                                    "    },\n"
                                    "    \"filter_description\": {\n"
                                    "        \"MetaType\": \"graph_object_description\",\n"
                                    "        \"name\": \"demo\"\n"
                                    "    }\n"
                                    "}";
    // Comparing the raw text also pins the indentation and the key order, which a comparison of
    // parsed JSON would ignore.
    EXPECT_EQ(iron::cModelSerializationUtils::ModelToJsonHelper(*pFilter, {}), strExpected);

    // The property set's own export writes the filter through its reference,
    // and the filter's references back to the set are left out.
    EXPECT_EQ(nlohmann::json::parse(iron::cModelSerializationUtils::ModelToJsonHelper(*pSet, {})),
              nlohmann::json::parse(R"({"MetaType": "property_set",
                  "file_version": {"MetaType": "file_version"},
                  "target_model": {"MetaType": "filter", "count": 3,
                      "file_version": {"MetaType": "file_version", "major": 1, "minor": 0},
                      "filter_description": {"MetaType": "graph_object_description", "name": "demo"}}})"));
}

namespace
{

typedef ant::cSubGraphElementWatcher<ITestPortModel, ITestGraphModel, ITestSubgraphModel> tDockPorts;

/// What the streaming-graph dock accepts: a port of the list of that name
/// in the dock's graph or in a graph that its subgraphs reach.
tBool DockAccepts(const std::weak_ptr<ITestGraphModel>& pDockGraph, const std::string& strList,
                  const std::shared_ptr<ITestPortModel>& pPort)
{
    // The graph is held weakly, so it can be gone by the time of the call; then no port is
    // accepted. A port outside a list, or in a list of another name, is refused before any graph
    // is searched.
    const std::shared_ptr<ITestGraphModel> pGraph = pDockGraph.lock();
    IModel* pList = pPort->GetParent();
    if (!pGraph || pList == nullptr || pList->GetObjectName() != strList)
    {
        return false;
    }
    // The owner is found in two steps: the port's parent is the list, and the list's parent is the
    // graph. If that parent is not a graph, pOwner is null and cannot match the dock's own graph.
    ITestGraphModel* pOwner = dynamic_cast<ITestGraphModel*>(pList->GetParent());
    tBool bReached = pOwner == pGraph.get();
    pGraph->FindAllSubGraphs(
        [&](const std::shared_ptr<ITestGraphModel>& pReached) -> tResult
        {
            // A match is kept by the "or", so graphs visited later cannot undo it. The callback
            // reports success each time and does not use its result to stop the search.
            bReached = bReached || pReached.get() == pOwner;
            return ERR_NOERROR;
        });
    return bReached;
}

} // namespace

// Runs a fixed sequence of changes against one watcher and compares the full list of port names
// after each. A is reached from the root from the start, B only while its subgraph exists, and C
// only once it is the root itself.
TEST(ModelPropertyEndToEnd, ADockPortListFollowsTheGraphAndItsSubgraphs)
{
    auto pRepository = std::make_shared<cTestModelRepository>();
    auto pRoot = std::make_shared<cTestGraphModel>("root", pRepository);
    auto pA = std::make_shared<cTestGraphModel>("A", pRepository);
    auto pB = std::make_shared<cTestGraphModel>("B", pRepository);
    auto pC = std::make_shared<cTestGraphModel>("C", pRepository);
    const auto fnAdd = [&](const std::shared_ptr<cTestGraphModel>& pGraph, const std::string& strName)
    {
        // The port is put into its list before it is registered. DockAccepts reads the port's
        // parent list, so that link has to be there when the registration is announced.
        auto pPort = pGraph->AddPort(pGraph->GetStreamingInPorts(), strName);
        pRepository->RegisterModel(pPort);
    };
    // As loaded: root with r1 and a subgraph of A, A with a1; C unrelated.
    fnAdd(pRoot, "r1");
    fnAdd(pA, "a1");
    fnAdd(pB, "b1");
    fnAdd(pC, "c1");
    pRepository->RegisterModel(pRoot->AddSubgraph("sa", pA));

    auto pDock = std::make_shared<cFakeModel>("Streaminggraphdock");
    // The accept callback captures this variable by reference, so assigning another graph later
    // changes what the watcher accepts. It is declared before pPorts and so is still alive when
    // that pointer is released.
    std::weak_ptr<ITestGraphModel> pDockGraph = std::shared_ptr<ITestGraphModel>(pRoot);
    // The watcher gets two callbacks: the first judges a single port, the second hands over the
    // input ports of a given graph.
    auto pPorts = std::make_shared<tDockPorts>(
        "streaming_in_ports", pDock.get(), pDockGraph, pRepository,
        [&](const std::shared_ptr<ITestPortModel>& pPort) { return DockAccepts(pDockGraph, "streaming_in_ports", pPort); },
        [](const std::shared_ptr<ITestGraphModel>& pGraph, const tDockPorts::tAdder& fnAdder)
        { return pGraph->GetStreamingInPorts()->ForEach(fnAdder); });
    EXPECT_EQ(ChildNames(*pDock, false), (std::vector<std::string>{"streaming_in_ports"}));
    pPorts->SetRootGraph(pRoot);
    // The port a1 comes before r1 although r1 was registered first. A port added later on its own
    // goes to the end, which is why the first step expects a1, r1, a2.
    EXPECT_EQ(Names<ITestPortModel>(*pPorts), (std::vector<std::string>{"a1", "r1"}));

    // One change and the complete list expected after it. The steps build on each other, so their
    // order matters.
    struct tStep
    {
        const char* strName;
        std::function<tVoid()> fnStep;
        std::vector<std::string> vecPorts;
    };
    // Shared by the step that adds the subgraph and the step that removes it; both lambdas capture
    // it by reference.
    std::shared_ptr<ITestSubgraphModel> pSubgraphB;
    // The port c2 is refused while the root graph is watched, yet it shows up in the last step,
    // when C becomes the root and its ports are listed.
    const std::vector<tStep> vecSteps = {
        {"a port of a reached graph", [&] { fnAdd(pA, "a2"); }, {"a1", "r1", "a2"}},
        {"a port of another list", [&] { pRepository->RegisterModel(pA->AddPort(pA->GetStreamingOutPorts(), "out")); },
         {"a1", "r1", "a2"}},
        {"a port of an unrelated graph", [&] { fnAdd(pC, "c2"); }, {"a1", "r1", "a2"}},
        {"a subgraph of B inside A",
         [&]
         {
             pSubgraphB = pA->AddSubgraph("sb", pB);
             pRepository->RegisterModel(pSubgraphB);
         },
         {"a1", "a2", "b1", "r1"}},
        {"a port removed", [&] { pA->GetStreamingInPorts()->RemoveModel([](const std::shared_ptr<IModel>& pPort)
                                                                          { return pPort->GetObjectName() == "a1"; }); },
         {"a2", "b1", "r1"}},
        {"the subgraph removed",
         [&]
         {
             std::shared_ptr<ITestSubgraphModel> pGone;
             // The swap leaves pSubgraphB empty, so the test's own hold on the subgraph ends with
             // this lambda and cannot keep it alive after the removal.
             pGone.swap(pSubgraphB);
             pA->GetSubgraphs()->Remove(pGone);
         },
         {"a2", "r1"}},
        {"another root graph",
         [&]
         {
             // DockAccepts reads pDockGraph, so it is switched first; both then agree on C while
             // SetRootGraph runs.
             pDockGraph = std::shared_ptr<ITestGraphModel>(pC);
             pPorts->SetRootGraph(pC);
         },
         {"c1", "c2"}},
    };
    for (const tStep& sStep : vecSteps)
    {
        SCOPED_TRACE(sStep.strName);
        sStep.fnStep();
        EXPECT_EQ(Names<ITestPortModel>(*pPorts), sStep.vecPorts);
    }
    // The watcher names its current root graph as the object it refers to.
    EXPECT_EQ(pPorts->GetReferencedObject().get(), static_cast<IModel*>(pC.get()));
}

} // namespace test
} // namespace model
} // namespace vexo
