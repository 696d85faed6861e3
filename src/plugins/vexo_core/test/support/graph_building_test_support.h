// Stand-ins of the graph building tests: a runtime with a macro resolver
// and the graph objects plug-in, the fixture graph files loaded by a
// session container, a streaming graph "Streaming", and readers of what a
// built graph holds.
#ifndef VEXOCORE_TEST_GRAPH_BUILDING_TEST_SUPPORT_H
#define VEXOCORE_TEST_GRAPH_BUILDING_TEST_SUPPORT_H

#include <vexocore/filter_graph_building.h>

#include "graph_object_probe_intf.h"
#include "core_test_support.h"
#include "system_test_support.h"

#include <vexoceinit/session_container.h>

#include <vexobase/macro_resolver.h>
#include <vexobase/vexo_string.h>
#include <vexostreaming3/filtergraph.h>
#include <vexostreaming3/graph_connection_intf.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo_core_test
{

using vexo::base::ant::IConfiguration;
using vexo::base::ant::IProperties;
using vexo::base::ant::vexo_string;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cFilterGraphBuilder;
using vexo::services::ant::IMacroResolver;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::ant::IFilterGraphConnection;
using vexo::streaming::ant::IGraph;
using vexo::streaming::ant::INamedGraphObject;

inline const std::string s_strGraphFiles = VEXOCORE_GRAPH_FILES;

/// The lines of the recording filter @p strFullName with its two declared
/// defaults, the resolved log file and the rate; @p strWho when it is set.
inline std::string Recorded(const std::string& strFullName, const std::string& strRate,
                            const std::string& strWho = "")
{
    const std::string strName = strFullName.substr(strFullName.rfind('.') + 1);
    return "add " + strFullName +
           "\n  limits (tree_node_property) = \n  limits/max (tInt32) = 5\n" +
           "  log (cFilename) = " + s_strGraphFiles + "/" + strName +
           ".log\n  rate (tInt32) = " + strRate + "\n" +
           (strWho.empty() ? "" : "  who (cString) = " + strWho + "\n");
}

inline std::string NameOf(const INamedGraphObject& oObject)
{
    std::string strName;
    oObject.GetName(vexo_string<std::string>(&strName));
    return strName;
}

/// The graph's objects in its order, connections left out.
inline std::vector<std::string> ObjectNames(const IGraph& oGraph)
{
    object_enum<INamedGraphObject, INamedGraphObject, std::vector> lstObjects;
    oGraph.GetNamedGraphObjects(lstObjects);
    std::vector<std::string> vecNames;
    for (const auto& pObject : lstObjects)
    {
        if (vexo::dava::ant::dava_cast<const IFilterGraphConnection*>(pObject.Get()) == nullptr)
        {
            vecNames.push_back(NameOf(*pObject));
        }
    }
    return vecNames;
}

/// "name: source.connector -> destination.connector" of every connection
/// of the graph tree, those of the subgraphs first.
inline std::vector<std::string> Connections(const IGraph& oGraph)
{
    object_enum<IFilterGraphConnection, IFilterGraphConnection, std::vector> lstConnections;
    vexo::streaming::ant::get_all_items<IFilterGraphConnection>(oGraph, lstConnections);
    std::vector<std::string> vecLines;
    for (const auto& pConnection : lstConnections)
    {
        std::string strName, strSource, strSourceConnector, strDestination, strDestinationConnector;
        const INamedGraphObject* pNamed =
            vexo::dava::ant::dava_cast<const INamedGraphObject*>(pConnection.Get());
        if (pNamed != nullptr)
        {
            strName = NameOf(*pNamed);
        }
        pConnection->GetSourceName(vexo_string<std::string>(&strSource));
        pConnection->GetSourceConnectorName(vexo_string<std::string>(&strSourceConnector));
        pConnection->GetDestinationName(vexo_string<std::string>(&strDestination));
        pConnection->GetDestinationConnectorName(
            vexo_string<std::string>(&strDestinationConnector));
        vecLines.push_back(strName + ": " + strSource + "." + strSourceConnector + " -> " +
                           strDestination + "." + strDestinationConnector);
    }
    return vecLines;
}

/// The value at @p strPath of the configuration of @p pObject.
inline std::string PropertyOf(const IConfiguration* pObject, const char* strPath)
{
    object_ptr<const IProperties> pProperties;
    if (pObject == nullptr || pObject->GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return "<no properties>";
    }
    return ValueAt(*pProperties, strPath);
}

/// The configuration of the object @p strName of @p oGraph (which holds
/// it), null when it has none.
inline const IConfiguration* ConfigurationOf(const IGraph& oGraph, const char* strName)
{
    object_ptr<vexo::dava::ant::IObject> pObject;
    oGraph.GetNamedGraphObject(strName, pObject);
    return vexo::dava::ant::dava_cast<const IConfiguration*>(pObject.Get());
}

/// The runtime with a macro resolver and the graph objects plug-in, a
/// streaming graph "Streaming", the session's connection creation state and
/// its current filter graph.
class cStand
{
public:
    cStand()
    {
        vexo::model::test::InitXml();
        EXPECT_TRUE(m_oRuntime.AddObject(m_pResolver, "macro_resolver.system.vexo", 99).IsOk());
        object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
        const tResult oResult =
            m_oRuntime.Runtime().RegisterPlugin(VEXOCORE_TEST_GRAPH_OBJECTS_PLUGIN, 0, pInfo, 0);
        EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
        m_pStreaming->SetName("Streaming");
    }

    /// Loads the fixture session @p strSession.
    tVoid Load(const std::string& strSession) { LoadFile(s_strGraphFiles + "/" + strSession); }

    /// Loads the session file @p strPath.
    tVoid LoadFile(const std::string& strPath)
    {
        ASSERT_TRUE(m_pContainer->ConfigureReferenceGenerators().IsOk());
        const tResult oResult = m_pContainer->Load(strPath.c_str(), false, {});
        ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();
        m_pGraphRepository = m_pContainer->m_pGraphRepository;
    }

    tVoid SetMacro(const char* strName, const char* strValue)
    {
        m_pResolver->RegisterMacro(strName, strValue, IMacroResolver::MRF_Overwrite);
    }

    /// CreateFilterGraph; a thrown result is returned with bThrown set.
    tResult Create(const char* strName)
    {
        cFilterGraphBuilder oBuilder(m_pGraphRepository, m_ui8State);
        try
        {
            m_bThrown = false;
            return oBuilder.CreateFilterGraph(
                strName, m_pStreaming,
                [this](const cFilterGraphBuilder::tFilterGraphPtr& pGraph)
                { m_pCurrent = pGraph; });
        }
        catch (const tResult& oResult)
        {
            m_bThrown = true;
            return oResult;
        }
    }

    tResult Release()
    {
        return cFilterGraphBuilder::ReleaseFilterGraph(
            m_pStreaming, m_pCurrent,
            [this](const cFilterGraphBuilder::tFilterGraphPtr& pGraph) { m_pCurrent = pGraph; });
    }

    /// The lines the plug-in's objects wrote.
    std::string CallLog()
    {
        object_ptr<IGraphObjectProbe> pProbe;
        if (m_oRuntime.Runtime()
                .CreateInstance(VEXOCORE_TEST_PLAIN_FILTER_CID, pProbe, "")
                .IsFailed() ||
            !pProbe)
        {
            return "<no probe>";
        }
        return pProbe->GetCallLog();
    }

    vexo::dava::testing::cInstalledRuntime m_oRuntime;
    object_ptr<IMacroResolver> m_pResolver = make_object_ptr<vexo::base::ant::cVEXOMacroResolver>();
    std::shared_ptr<vexo::model::cSessionContainer> m_pContainer =
        std::make_shared<vexo::model::cSessionContainer>("", false);
    std::shared_ptr<vexo::model::cGraphModelRepository> m_pGraphRepository =
        std::make_shared<vexo::model::cGraphModelRepository>();
    object_ptr<cStreamingGraph> m_pStreaming = make_object_ptr<cStreamingGraph>();
    tUInt8 m_ui8State = 3;
    cFilterGraphBuilder::tFilterGraphPtr m_pCurrent;
    tBool m_bThrown = false;
};

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_GRAPH_BUILDING_TEST_SUPPORT_H
