// The files of the plug-in description reference tests, copied into a
// temporary directory: the connection-end graph file with a few more
// filters in "main", the release description reference_ends and its debug
// build in debug/ (each the other's other build type), and a system file
// whose release and debug lists name them. "$(VEXO_SYSTEM_DIR)" is the
// temporary directory while the fixture lives.
#ifndef VEXOXMLBINDING_TEST_PLUGIN_DESCRIPTION_REFERENCES_FIXTURE_H
#define VEXOXMLBINDING_TEST_PLUGIN_DESCRIPTION_REFERENCES_FIXTURE_H

#include "plugindescription_collection_support.h"
#include "reference_test_support.h"

#include <vexoxmlbinding.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// A system file with @p strPlugins, @p strDebugPlugins ("<plugin>"
/// elements), @p strServices and @p strDependencies.
inline std::string PluginSystemText(const std::string& strPlugins, const std::string& strDebugPlugins,
                                    const std::string& strServices = "", const std::string& strDependencies = "")
{
    // The four texts go in as they are, without escaping, so each has to be well-formed XML or
    // empty. An empty text leaves its list element in place without entries.
    return "<system xmlns=\"vexo/xsd/system\"><file_version><major>1</major><minor>0</minor></file_version>"
           "<name>S</name><description/><environment/><dependencies>" +
           strDependencies + "</dependencies><plugins>" + strPlugins + "</plugins><debug_plugins>" + strDebugPlugins +
           "</debug_plugins><services>" + strServices + "</services></system>";
}

inline std::string PluginElement(const std::string& strUrl)
{
    return "<plugin><url>" + strUrl + "</url></plugin>";
}

/// The release entry relative to the system directory, the debug one with the macro.
inline std::string DefaultPluginSystemText()
{
    return PluginSystemText(PluginElement("reference_ends.vexoplugin"),
                            PluginElement("$(VEXO_SYSTEM_DIR)/debug/reference_ends.vexoplugin"),
                            ServiceElement("clock_source.service.vexo.cid", "clock"));
}

// The pin arguments are joined results of PinElement; left empty, they give a filter without pins.
// Runners and binding lists are empty as well.
inline std::string TestFilter(const std::string& strName, const std::string& strClassId,
                              const std::string& strInputs = "", const std::string& strOutputs = "")
{
    return "<filter><name>" + strName + "</name><class_id>" + strClassId + "</class_id><input_pins>" + strInputs +
           "</input_pins><output_pins>" + strOutputs +
           "</output_pins><runners/><init_priority>0</init_priority><deactivated>false</deactivated>"
           "<binding_servers/><binding_clients/></filter>";
}

inline std::string PinElement(const std::string& strName)
{
    return "<pin><name>" + strName + "</name></pin>";
}

// Order of use: construct, call MakeCreator if it was put off, add descriptions with AddBuilds,
// then link. The constructor does not fail on a bad file; a test has to look at m_oGraphLoaded and
// m_oSystemLoaded itself.
class cPluginDescriptionFiles
{
public:
    typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tDescriptions;

    /// Loads the graph and system files; the creator is made at once unless
    /// @p bCreatorLater, and no description is added yet.
    explicit cPluginDescriptionFiles(const std::string& strSystemText = DefaultPluginSystemText(),
                                     tBool bCreatorLater = false)
    {
        // Comes first, before the repositories load any XML.
        ant::InitializeXmlPlatform();
        const std::string strFiles = VEXOXMLBINDING_TEST_FILES "/references/";
        const std::string strDirectory = m_oDir.File("");
        // The lambda holds its own copy of the directory and nothing of the fixture.
        m_pMacros = std::make_shared<ant::cPathUtil::tAdditionalMacroResolver>(
            [strDirectory](std::vector<ant::cPathUtil::cMacroDefinition>& vecDefinitions)
            {
                // The trailing "/" is cut off because the entries write one after the macro: with
                // the directory /tmp/x/ the macro becomes /tmp/x and the debug entry
                // /tmp/x/debug/reference_ends.vexoplugin.
                vecDefinitions.emplace_back(
                    "VEXO_SYSTEM_DIR", strDirectory.substr(0, strDirectory.size() - 1).c_str(),
                    std::set<ant::cPathUtil::tDomain>{ant::cPathUtil::DOMAIN_SESSION, ant::cPathUtil::DOMAIN_SYSTEM,
                                                      ant::cPathUtil::DOMAIN_GRAPH},
                    false);
                return tResult(ERR_NOERROR);
            });
        // Registered before the files are loaded, as the default system text already uses the
        // macro.
        ant::cPathUtil::AddAdditionalMacroResolver(m_pMacros);

        std::string strGraph = ReadFile(strFiles + "reference_ends.vexograph");
        // The filters go in before the first closing filters tag; if there were none, insert would
        // throw std::out_of_range. Both has the pins in and out on its input side and again on its
        // output side, so a pin name alone does not tell the direction.
        strGraph.insert(strGraph.find("</filters>"),
                        TestFilter("Both", "fixed.filter.vexo.cid", PinElement("in") + PinElement("out"),
                                   PinElement("out") + PinElement("in")) +
                            TestFilter("S", "dynamic.streaming_source.vexo.cid") +
                            TestFilter("Shared", "shared.vexo.cid") + TestFilter("Orphan", "orphan.filter.vexo.cid"));
        m_strGraphFile = WriteBelow(m_oDir, "reference_ends.vexograph", strGraph);
        m_strRelease = WriteBelow(m_oDir, "reference_ends.plugindescription",
                                  ReadFile(strFiles + "reference_ends.plugindescription"));
        m_strDebug = WriteBelow(m_oDir, "debug/reference_ends.plugindescription",
                                ReadFile(strFiles + "debug/reference_ends.plugindescription"));
        m_strSystemFile = WriteBelow(m_oDir, "s.vexosystem", strSystemText);
        // The results are kept and not asserted, because the fatal assertions of GoogleTest cannot
        // be used in a constructor.
        m_oGraphLoaded = m_pGraphs->Load(m_strGraphFile, false);
        m_oSystemLoaded = m_pSystem->Load(m_strSystemFile, false);
        // With bCreatorLater a test can add descriptions before the creator exists; without it the
        // creator is there first and the descriptions come afterwards.
        if (!bCreatorLater)
        {
            MakeCreator();
        }
    }

    tVoid MakeCreator()
    {
        m_pCreator = std::make_shared<ant::cPluginDescriptionReferenceCreator>(m_pDescriptions, m_pSystem);
    }

    /// The release description, then its debug build.
    tResult AddBuilds()
    {
        // If the release description cannot be added, its error is returned and the debug build is
        // not tried.
        const tResult oRelease = m_pDescriptions->AddFile(m_strRelease.c_str());
        if (oRelease.IsFailed())
        {
            return oRelease;
        }
        return m_pDescriptions->AddFile(m_strDebug.c_str());
    }

    /// Links every element of @p pRoot's tree that the creator supports.
    tVoid LinkTree(const std::shared_ptr<IModel>& pRoot)
    {
        // Needs m_pCreator, which is null until MakeCreator has run. The result of Link is
        // dropped, so a failure does not stop the walk and shows just in the models.
        ant::cModelUtil::TraversModelTree(
            pRoot,
            [this](std::shared_ptr<IModel>& pModel)
            {
                if (m_pCreator->Support(pModel))
                {
                    m_pCreator->Link(pModel);
                }
                return tResult();
            },
            -1);
    }
    tVoid LinkAll()
    {
        LinkTree(m_pGraphs->GetModel());
        LinkTree(m_pSystem->GetModel());
    }

    // Null when the loaded model is not a graph file. Main, Streaming and Filter use the result
    // unchecked, so they need a loaded graph file.
    std::shared_ptr<IGraphFileModel> File() const
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(m_pGraphs->GetModel());
    }
    std::shared_ptr<IGraphModel> Main() const
    {
        std::shared_ptr<IGraphModel> pGraph;
        ant::cModelUtil::Find<IGraphModel>(*File()->GetGraphs(), pGraph, "main");
        return pGraph;
    }
    std::shared_ptr<IStreamingGraphModel> Streaming() const { return File()->GetStreamingGraphs()->Get(0); }
    // Searches graph main and no other, and looks the filter up anew on each call.
    std::shared_ptr<IFilterModel> Filter(const std::string& strName) const
    {
        std::shared_ptr<IFilterModel> pFilter;
        ant::cModelUtil::Find<IFilterModel>(*Main()->GetFilters(), pFilter, strName);
        return pFilter;
    }
    std::shared_ptr<ISystemModel> System() const
    {
        return std::dynamic_pointer_cast<ISystemModel>(m_pSystem->GetModel());
    }
    /// The listed description of @p strFile's plug-in file name ("x.vexoplugin").
    std::shared_ptr<IPlugindescriptionModel> Listed(const std::string& strName) const
    {
        std::shared_ptr<IPlugindescriptionModel> pFound;
        // The name to search for is that of the plug-in, such as reference_ends.vexoplugin, not
        // that of the description file handed to AddFile.
        ant::cModelUtil::Find<IPlugindescriptionModel>(
            *m_pDescriptions->GetEnvironmentfileList()->GetPlugindescriptions(), pFound, strName);
        return pFound;
    }
    // Null as long as AddBuilds has not added the description.
    std::shared_ptr<IPlugindescriptionModel> Release() const { return Listed("reference_ends.vexoplugin"); }
    std::shared_ptr<IPlugindescriptionModel> Debug() const
    {
        // The debug build is reached through the release one, because both plug-ins have the same
        // file name. Without a listed release description the result is null.
        const auto pRelease = Release();
        return pRelease ? pRelease->GetOtherBuildType() : nullptr;
    }
    /// The directory with a trailing "/".
    std::string Directory() const { return m_oDir.File(""); }

    // Declared first and so destroyed last: the directory outlasts the resolver, the repositories
    // and the creator that work with its files.
    cTempDir m_oDir;
    // Kept as a member so that the resolver lives as long as the fixture; no call here takes it
    // back.
    std::shared_ptr<ant::cPathUtil::tAdditionalMacroResolver> m_pMacros;
    std::string m_strGraphFile;
    std::string m_strRelease;
    std::string m_strDebug;
    std::string m_strSystemFile;
    std::shared_ptr<cGraphModelRepository> m_pGraphs = std::make_shared<cGraphModelRepository>();
    std::shared_ptr<cSystemModelRepository> m_pSystem = std::make_shared<cSystemModelRepository>();
    // Empty after construction, whatever the system file lists; descriptions come in through
    // AddBuilds or a test's own AddFile.
    std::shared_ptr<tDescriptions> m_pDescriptions = std::make_shared<tDescriptions>();
    std::shared_ptr<ant::cPluginDescriptionReferenceCreator> m_pCreator;
    tResult m_oGraphLoaded;
    tResult m_oSystemLoaded;
};

/// The URLs of a plug-in list, in order.
inline std::vector<std::string> Urls(const std::shared_ptr<ant::IEventObjectList<IPluginModel>>& pList)
{
    std::vector<std::string> vecUrls;
    // The list pointer is used unchecked and must not be null. Entries with equal URLs are all
    // kept, so a test can see a plug-in that is listed twice.
    pList->ForEach(
        [&](std::shared_ptr<IPluginModel>& pEntry)
        {
            vecUrls.push_back(pEntry->GetUrl());
            return tResult();
        });
    return vecUrls;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_PLUGIN_DESCRIPTION_REFERENCES_FIXTURE_H
