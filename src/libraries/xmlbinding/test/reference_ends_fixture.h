// The graph file and plug-in description of the connection-end tests,
// copied into a temporary directory and loaded: the filter graph "main"
// (fixed, described and dynamic filters, ports, a subgraph, a sample
// stream, an active runner and a binding proxy), the graph "inner" and the
// streaming graph "streaming" with its dock, and on request the layout file
// beside them (packages "other" and "default"). Describe() gives filters and
// streaming services the description of their class, as the plug-in
// description references would.
#ifndef VEXOXMLBINDING_TEST_REFERENCE_ENDS_FIXTURE_H
#define VEXOXMLBINDING_TEST_REFERENCE_ENDS_FIXTURE_H

#include "system_test_support.h"

#include <vexoxmlbinding.h>

#include <map>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

class cReferenceEnds
{
public:
    /// Loads the files; @p strGraphText replaces the graph file's text.
    explicit cReferenceEnds(const std::string& strGraphText = std::string())
    {
        ant::InitializeXmlPlatform();
        const std::string strFiles = VEXOXMLBINDING_TEST_FILES "/references/";
        m_strGraphFile = m_oDir.File("reference_ends.vexograph");
        m_strDescriptionFile = m_oDir.File("reference_ends.plugindescription");
        WriteFile(m_strGraphFile,
                  strGraphText.empty() ? ReadFile(strFiles + "reference_ends.vexograph") : strGraphText);
        WriteFile(m_strDescriptionFile, ReadFile(strFiles + "reference_ends.plugindescription"));
        m_oLoaded = m_pGraphs->Load(m_strGraphFile, false);
        m_oDescriptionsLoaded = m_pDescriptions->Load(m_strDescriptionFile, false);
        std::shared_ptr<IPlugindescriptionModel> pRoot =
            std::dynamic_pointer_cast<IPlugindescriptionModel>(m_pDescriptions->GetModel());
        if (pRoot)
        {
            const auto Enter = [this](std::shared_ptr<IGraphObjectDescriptionModel>& pDescription)
            {
                m_mapDescriptions[pDescription->GetName()] = pDescription;
                return tResult();
            };
            pRoot->GetFilterDescriptions()->ForEach(Enter);
            pRoot->GetStreamingSourceDescriptions()->ForEach(Enter);
        }
    }

    /// Loads the layout file (or @p strText instead) into m_pLayouts.
    tResult LoadLayout(const std::string& strText = std::string())
    {
        m_strLayoutFile = m_oDir.File("reference_ends.vexoconfiglayout");
        WriteFile(m_strLayoutFile, strText.empty()
                                       ? ReadFile(VEXOXMLBINDING_TEST_FILES "/references/reference_ends.vexoconfiglayout")
                                       : strText);
        return m_pLayouts->Load(m_strLayoutFile, false);
    }

    std::shared_ptr<IGraphFileModel> File() const
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(m_pGraphs->GetModel());
    }
    std::shared_ptr<IGraphModel> Graph(const std::string& strName) const
    {
        std::shared_ptr<IGraphModel> pGraph;
        ant::cModelUtil::Find<IGraphModel>(*File()->GetGraphs(), pGraph, strName);
        return pGraph;
    }
    std::shared_ptr<IStreamingGraphModel> StreamingGraph() const
    {
        return File()->GetStreamingGraphs()->Get(0);
    }
    /// The @p nIndex-th connection named @p strName of either graph.
    std::shared_ptr<IConnectionModel> Connection(const std::string& strName, tUInt nIndex = 0) const
    {
        std::shared_ptr<IConnectionModel> pFound;
        tUInt nSeen = 0;
        const auto Match = [&](std::shared_ptr<IConnectionModel>& pConnection)
        {
            if (pConnection->GetName() == strName && nSeen++ == nIndex)
            {
                pFound = pConnection;
            }
            return tResult();
        };
        Graph("main")->GetConnections()->ForEach(Match);
        StreamingGraph()->GetConnections()->ForEach(Match);
        return pFound;
    }
    std::shared_ptr<IFilterModel> Filter(const std::string& strName) const
    {
        std::shared_ptr<IFilterModel> pFilter;
        ant::cModelUtil::Find<IFilterModel>(*Graph("main")->GetFilters(), pFilter, strName);
        return pFilter;
    }

    /// Every filter and streaming service gets the description of its class.
    tVoid Describe()
    {
        File()->GetGraphs()->ForEach(
            [this](std::shared_ptr<IGraphModel>& pGraph)
            {
                return pGraph->GetFilters()->ForEach(
                    [this](std::shared_ptr<IFilterModel>& pFilter)
                    {
                        pFilter->SetFilterDescription(DescriptionOf(pFilter->GetClassId()));
                        return tResult();
                    });
            });
        const auto DescribeService = [this](std::shared_ptr<IStreamingServiceModel>& pService)
        {
            pService->SetStreamingserviceDescription(DescriptionOf(pService->GetClassId()));
            return tResult();
        };
        StreamingGraph()->GetStreamingSources()->ForEach(DescribeService);
        StreamingGraph()->GetStreamingSinks()->ForEach(DescribeService);
    }
    /// Every subgraph of "main" gets the graph it names, by the subgraph references.
    tVoid LinkSubgraphs()
    {
        ant::cSubgraphReferenceCreator oSubgraphs;
        Graph("main")->GetSubgraphs()->ForEach(
            [&oSubgraphs](std::shared_ptr<ISubgraphModel>& pSubgraph) { return oSubgraphs.Link(pSubgraph); });
    }
    std::shared_ptr<IGraphObjectDescriptionModel> DescriptionOf(const std::string& strClass) const
    {
        const auto itDescription = m_mapDescriptions.find(strClass);
        return itDescription != m_mapDescriptions.end() ? itDescription->second : nullptr;
    }

    cTempDir m_oDir;
    std::string m_strGraphFile;
    std::string m_strDescriptionFile;
    std::string m_strLayoutFile;
    std::shared_ptr<cLayoutModelRepository> m_pLayouts = std::make_shared<cLayoutModelRepository>();
    std::shared_ptr<cGraphModelRepository> m_pGraphs = std::make_shared<cGraphModelRepository>();
    std::shared_ptr<cPlugindescriptionModelRepository> m_pDescriptions =
        std::make_shared<cPlugindescriptionModelRepository>();
    std::map<std::string, std::shared_ptr<IGraphObjectDescriptionModel>> m_mapDescriptions;
    tResult m_oLoaded;
    tResult m_oDescriptionsLoaded;
};

/// "<list>/<name>" of a linked end, "-" for none.
inline std::string EndText(const std::shared_ptr<IConnectableModel>& pEnd)
{
    if (!pEnd)
    {
        return "-";
    }
    IModel* pParent = pEnd->GetParent();
    return (pParent != nullptr ? pParent->GetObjectName() + "/" : std::string()) + pEnd->GetObjectName();
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_REFERENCE_ENDS_FIXTURE_H
