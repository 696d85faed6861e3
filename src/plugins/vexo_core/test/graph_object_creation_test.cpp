// One graph model element made into one graph object, through the test
// graph objects plug-in: an element without property set keeps its
// defaults unresolved, the priority orders the graph, a refused object is
// released, ports get their names only, and a streaming graph takes the
// objects without links. Each case runs in a process of its own.
#include <vexocore/graph_object_creation.h>

#include "graph_test_support.h"
#include "own_process.h"
#include "support/graph_building_test_support.h"
#include "support/session_test_support.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::model::IDataPortModel;
using vexo::model::IFilterModel;
using vexo::model::IGraphModel;
using vexo::model::ISampleStreamModel;
using vexo::services::ant::add_object_to_graph;
using vexo::services::ant::add_object_with_properties_to_graph;
using vexo::services::ant::cFilterGraphBuilder;
using vexo::services::ant::create_property_links;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::flash::cFilterGraphDataInPort;
using vexo::streaming::iron::cFilterGraph;
using vexo_core_test::Code;
using vexo_core_test::cStand;
using vexo_core_test::FirstLine;
using vexo_core_test::ObjectNames;
using vexo_test::run_in_own_process;

namespace
{

/// The graph @p strName of the loaded fixture file.
std::shared_ptr<IGraphModel> GraphModel(cStand& oStand, const char* strName)
{
    return cFilterGraphBuilder(oStand.m_pGraphRepository, oStand.m_ui8State).GetGraphModel(strName);
}

TEST(GraphObjectCreationTest, ElementWithoutPropertySetKeepsItsDefaultsUnresolved)
{
    run_in_own_process(
        []
        {
            cStand oStand;
            // A graph file model read without any linking: no property sets.
            vexo::model::test::InitXml();
            const auto pDocument = vexo::model::test::ParseGraphText(vexo::model::test::GraphFileOf(
                "<name>X</name>" +
                vexo::model::test::GraphLists("<filter><name>fo</name><class_id>" +
                                              std::string(VEXOCORE_TEST_RECORDING_FILTER_CID) +
                                              "</class_id><input_pins/><output_pins/><runners/>"
                                              "<init_priority>0</init_priority></filter>")));
            const auto pFile = std::make_shared<vexo::model::cGraphFileModel>(pDocument.get());
            const std::shared_ptr<IGraphModel> pModel = pFile->GetGraphs()->Get(0);
            ASSERT_TRUE(pModel);
            const std::shared_ptr<IFilterModel> pFilter = pModel->GetFilters()->Get(0);
            ASSERT_TRUE(pFilter);
            ASSERT_FALSE(pFilter->GetBaseProperties());

            const object_ptr<cFilterGraph> pGraph = make_object_ptr<cFilterGraph>();
            pGraph->SetName("G");
            EXPECT_TRUE(add_object_with_properties_to_graph(*pFilter, *pGraph, 7).IsOk());
            EXPECT_EQ("add G.fo\n  limits (tree_node_property) = \n  limits/max (tInt32) = 5\n"
                      "  log (cFilename) = $(THIS_OBJECT_NAME).log\n  rate (tInt32) = 10\n",
                      oStand.CallLog());
            EXPECT_EQ(std::vector<std::string>{"fo"}, ObjectNames(*pGraph));
            // No set, no links.
            EXPECT_NO_THROW(create_property_links(*pGraph, *pFilter));
        });
}

TEST(GraphObjectCreationTest, PriorityOrdersTheGraphAndRefusedObjectsAreReleased)
{
    run_in_own_process(
        []
        {
            cStand oStand;
            oStand.Load("building.vexosession");
            const std::shared_ptr<IGraphModel> pMain = GraphModel(oStand, "Main");
            ASSERT_TRUE(pMain);
            const std::shared_ptr<IFilterModel> pFilter = pMain->GetFilters()->Get(0);
            const std::shared_ptr<IDataPortModel> pPort = pMain->GetInputDataPorts()->Get(0);
            ASSERT_TRUE(pFilter && pPort);
            // A graph with the property the link of f1's rate follows.
            const object_ptr<cFilterGraph> pGraph = make_object_ptr<cFilterGraph>();
            pGraph->SetName("G");
            object_ptr<vexo::base::ant::IProperties> pProperties;
            ASSERT_TRUE(pGraph->GetProperties(pProperties).IsOk());
            ASSERT_TRUE(vexo::services::ant::set_property(vexo_util::cFilename("gain"),
                                                          {"tInt32", "9"}, *pProperties)
                            .IsOk());

            ASSERT_TRUE(add_object_with_properties_to_graph(*pFilter, *pGraph, 2).IsOk());
            ASSERT_TRUE(
                (add_object_to_graph<IDataPortModel, cFilterGraphDataInPort>(*pPort, *pGraph))
                    .IsOk());
            // The port, added later with order key 0, comes first.
            EXPECT_EQ((std::vector<std::string>{"din", "f1"}), ObjectNames(*pGraph));
            EXPECT_EQ("9", vexo_core_test::PropertyOf(
                               vexo_core_test::ConfigurationOf(*pGraph, "f1"), "rate"));

            // A second object of a name is refused and released unadded: f1
            // recorded one addition only.
            const tResult oFilterAgain = add_object_with_properties_to_graph(*pFilter, *pGraph, 0);
            EXPECT_EQ(ERR_RESOURCE_IN_USE.error_code, Code(oFilterAgain));
            EXPECT_EQ("There is already a graph object with the name 'f1'.",
                      FirstLine(oFilterAgain));
            const tResult oPortAgain =
                add_object_to_graph<IDataPortModel, cFilterGraphDataInPort>(*pPort, *pGraph);
            EXPECT_EQ(ERR_RESOURCE_IN_USE.error_code, Code(oPortAgain));
            EXPECT_EQ("There is already a graph object with the name 'din'.",
                      FirstLine(oPortAgain));
            EXPECT_EQ((std::vector<std::string>{"din", "f1"}), ObjectNames(*pGraph));
            const std::string strLog = oStand.CallLog();
            ASSERT_NE(std::string::npos, strLog.find("add G.f1"));
            EXPECT_EQ(std::string::npos, strLog.find("add G.f1", strLog.find("add G.f1") + 1));

            // Into a graph without that property the link fails: thrown, the
            // object stays in the graph.
            const object_ptr<cFilterGraph> pBare = make_object_ptr<cFilterGraph>();
            pBare->SetName("B");
            try
            {
                add_object_with_properties_to_graph(*pFilter, *pBare, 0);
                ADD_FAILURE() << "the link was made";
            }
            catch (const tResult& oResult)
            {
                EXPECT_TRUE(oResult.IsFailed());
            }
            EXPECT_EQ(std::vector<std::string>{"f1"}, ObjectNames(*pBare));
        });
}

TEST(GraphObjectCreationTest, StreamingGraphTakesObjectsWithoutLinks)
{
    run_in_own_process(
        []
        {
            cStand oStand;
            oStand.Load("building.vexosession");
            const std::shared_ptr<IGraphModel> pMain = GraphModel(oStand, "Main");
            ASSERT_TRUE(pMain);
            const std::shared_ptr<ISampleStreamModel> pStream = pMain->GetSampleStreams()->Get(0);
            const std::shared_ptr<ISampleStreamModel> pOff = pMain->GetSampleStreams()->Get(1);
            ASSERT_TRUE(pStream && pOff);
            ASSERT_TRUE(pOff->GetDeactivated());

            cStreamingGraph& oStreaming = *oStand.m_pStreaming;
            EXPECT_TRUE(add_object_with_properties_to_graph(*pStream, oStreaming, 0).IsOk());
            EXPECT_TRUE(add_object_with_properties_to_graph(*pOff, oStreaming, 0).IsOk());
            EXPECT_EQ(std::vector<std::string>{"s1"}, ObjectNames(oStreaming));
            EXPECT_EQ(std::string::npos, oStand.CallLog().find("s_off"));
            // A streaming graph makes no links.
            EXPECT_NO_THROW(create_property_links(oStreaming, *pStream));
        });
}

} // namespace
