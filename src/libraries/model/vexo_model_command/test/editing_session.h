// A session in a temporary directory loaded into the model start-up of an
// editing front end (command manager with its preparation step, reference
// creators, layout file), and the saved text of its files, so each command
// can be run, undone and redone over real files.
#ifndef VEXOMODELCOMMAND_TEST_EDITING_SESSION_H
#define VEXOMODELCOMMAND_TEST_EDITING_SESSION_H

#include "session_fixture.h"

#include <vexoceinit.h>
#include <vexomodelcommand.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

inline std::string Rectangle(double f64X, double f64Y, double f64Width, double f64Height)
{
    std::ostringstream oText;
    oText << "<boundary><x>" << f64X << "</x><y>" << f64Y << "</y><width>" << f64Width << "</width><height>"
          << f64Height << "</height></boundary>";
    return oText.str();
}

inline std::string LayoutSetElement(const std::string& strName, double f64X, double f64Y, bool bSelected)
{
    return "<layout_set><name>" + strName + "</name>" + Rectangle(f64X, f64Y, 100, 50) + "<selected>" +
           (bSelected ? "true" : "false") + "</selected></layout_set>";
}

inline std::string NoticeElement(const std::string& strName)
{
    return "<notice><name>" + strName + "</name><text>note " + strName + "</text></notice>";
}

inline std::string ConnectionElement(const std::string& strName, const std::string& strSource,
                                     const std::string& strSourceConnector, const std::string& strDestination,
                                     const std::string& strDestinationConnector)
{
    return "<connection><name>" + strName + "</name><source_connector_path><connector>" + strSourceConnector +
           "</connector><component>" + strSource + "</component></source_connector_path>"
           "<destination_connector_path><connector>" + strDestinationConnector + "</connector><component>" +
           strDestination + "</component></destination_connector_path><priority>0</priority>"
           "<deactivated>false</deactivated><sync>true</sync></connection>";
}

/// What a session leaves out, to take a command's target away.
struct tLeftOut
{
    bool bMain = false;       // the graph "Main"
    bool bInner = false;      // the graph "Inner"
    bool bFilterSet = false;  // filter A and its layout set (a filter keeps a set)
    bool bStreaming = false;  // the streaming graph "Streaming"
    bool bSystem = false;     // the system "S" (its file names another system)
};

/**
 * The graph file g.vexograph: "Main" with the filters A and B, the filters
 * P and Q with pins and binding objects, the data ports "din" and "dout"
 * and the output interface port "iout",
 * the subgraph "sub" of "Inner" and the connection A.out_B.in, and the
 * empty "Inner".
 * Its layout file: sets of Main, A (10, 20, 100, 50, selected), B (selected),
 * sub, the connection (selected), and the notices n1 (selected) and n2 of
 * Main; the streaming graph "Streaming" with the selected source "src", the
 * sink "sink" and the selected notice s1. The session's active filter graph
 * is "Main". Its system file sys.vexosystem names the system "S" without
 * services or plug-ins, unless UseSystem gives another.
 */
class cEditingSession
{
public:
    static constexpr const char* s_strNoticeKey = "layout_packages/default/graph_additionals/graphs/Main/notices/";
    static constexpr const char* s_strStreamingNoticeKey =
        "layout_packages/default/graph_additionals/streaming_graphs/Streaming/notices/";

    /// The streaming graph "Streaming" with the source "src" (output pin
    /// "out") and the sink "sink" (input pin "in").
    static std::string StreamingGraphElement()
    {
        const std::string strRest = "<runners/><init_priority>0</init_priority>";
        return "<streaming_graph><name>Streaming</name><streaming_sources><streaming_source><name>src</name><class_id>"
               "demo.source.vexo.cid</class_id><input_pins/><output_pins>" +
               Pins({"out"}) + "</output_pins>" + strRest +
               "</streaming_source></streaming_sources><streaming_dock_in_ports/><streaming_dock_out_ports/>"
               "<streaming_sinks><streaming_sink><name>sink</name><class_id>demo.sink.vexo.cid</class_id><input_pins>" +
               Pins({"in"}) + "</input_pins><output_pins/>" + strRest +
               "</streaming_sink></streaming_sinks><sample_streams/><connections/></streaming_graph>";
    }

    /// "<pin>" elements named @p vecNames.
    static std::string Pins(const std::vector<std::string>& vecNames)
    {
        std::string strPins;
        for (const std::string& strName : vecNames)
        {
            strPins += "<pin><name>" + strName + "</name></pin>";
        }
        return strPins;
    }

    /// The filter "P" with the output pin "out" and the binding server
    /// "srv", and the filter "Q" with the input pin "in" and the binding
    /// client "cli".
    static std::string ConnectorFilterElements()
    {
        return "<filter><name>P</name><class_id>demo.filter.vexo.cid</class_id><input_pins/><output_pins>" + Pins({"out"}) +
               "</output_pins><runners/><init_priority>0</init_priority><binding_servers>" + Pins({"srv"}) +
               "</binding_servers></filter><filter><name>Q</name><class_id>demo.filter.vexo.cid</class_id><input_pins>" +
               Pins({"in"}) + "</input_pins><output_pins/><runners/><init_priority>0</init_priority><binding_clients>" +
               Pins({"cli"}) + "</binding_clients></filter>";
    }

    explicit cEditingSession(const tLeftOut& sLeftOut = tLeftOut())
    {
        Write(sLeftOut);
        Start();
    }

    /// A new model start-up (the old one ends first) that loads the files.
    tVoid Start()
    {
        m_pInit.reset();
        m_pInit = std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), true);
        m_pInit->ConfigureReferenceGenerators(false);
        m_pInit->ConfigureCommandManager();
        m_oLoad = m_pInit->Load(m_oDir.File("s.vexosession").c_str(), false);
    }

    /// Writes the files again, without what @p sLeftOut names.
    tVoid Write(const tLeftOut& sLeftOut) const
    {
        std::string strGraphs;
        if (!sLeftOut.bMain)
        {
            std::string strMain =
                GraphElement("Main", (sLeftOut.bFilterSet ? "" : FilterElement("A")) + FilterElement("B") +
                                         ConnectorFilterElements(),
                             SubgraphElement("sub", "Inner"), ConnectionElement("A.out_B.in", "A", "out", "B", "in"));
            const std::string strNoPorts = "<input_data_ports/><output_data_ports/><input_interface_ports/>"
                                           "<output_interface_ports/>";
            strMain.replace(strMain.find(strNoPorts), strNoPorts.size(),
                            "<input_data_ports><data_port><name>din</name></data_port></input_data_ports>"
                            "<output_data_ports><data_port><name>dout</name></data_port></output_data_ports>"
                            "<input_interface_ports/><output_interface_ports><interface_port><name>iout</name>"
                            "</interface_port></output_interface_ports>");
            strGraphs += strMain;
        }
        if (!sLeftOut.bInner)
        {
            strGraphs += GraphElement("Inner");
        }
        std::string strGraphFile = GraphText(strGraphs);
        if (!sLeftOut.bStreaming)
        {
            const std::string strNoStreaming = "<streaming_graphs/>";
            strGraphFile.replace(strGraphFile.find(strNoStreaming), strNoStreaming.size(),
                                 "<streaming_graphs>" + StreamingGraphElement() + "</streaming_graphs>");
        }
        m_oDir.Write("g.vexograph", strGraphFile);
        std::string strSets = LayoutSetElement("graphs/Main", 0, 0, false);
        if (!sLeftOut.bFilterSet)
        {
            strSets += LayoutSetElement("graphs/Main/filters/A", 10, 20, true);
        }
        strSets += LayoutSetElement("graphs/Main/filters/B", 200, 20, true) +
                   LayoutSetElement("graphs/Main/subgraphs/sub", 100, 200, false) +
                   LayoutSetElement("graphs/Main/connections/A.out_B.in", 110, 40, true) +
                   LayoutSetElement(std::string(s_strNoticeKey) + "n1", 300, 300, true) +
                   LayoutSetElement(std::string(s_strNoticeKey) + "n2", 400, 300, false);
        strSets += LayoutSetElement("streaming_graphs/Streaming/streaming_sources/src", 50, 60, true) +
                   LayoutSetElement("streaming_graphs/Streaming/streaming_sinks/sink", 150, 60, false) +
                   LayoutSetElement(std::string(s_strStreamingNoticeKey) + "s1", 500, 500, true);
        m_oDir.Write("g.vexoconfiglayout",
                     "<layout_file xmlns=\"vexo/xsd/layout\">" + FileVersion() +
                         "<layout_packages><layout_package><name>default</name><layout_sets>" + strSets +
                         "</layout_sets><graph_additionals><graph_additional><name>graphs/Main</name><notices>" +
                         NoticeElement("n1") + NoticeElement("n2") +
                         "</notices></graph_additional><graph_additional><name>streaming_graphs/Streaming</name>"
                         "<notices>" +
                         NoticeElement("s1") +
                         "</notices></graph_additional></graph_additionals></layout_package></layout_packages>"
                         "</layout_file>");
        std::string strSystem = m_strSystem;
        const std::string strName = "<name>S</name>";
        if (sLeftOut.bSystem && strSystem.find(strName) != std::string::npos)
        {
            strSystem.replace(strSystem.find(strName), strName.size(), "<name>Other</name>");
        }
        m_oDir.Write("sys.vexosystem", strSystem);
        m_oDir.Write("s.vexosession", SessionText("S", {"sys.vexosystem", ""}, {"g.vexograph", ""}));
    }

    /**
     * Writes @p strSystem as the system file (also on every later Write) and
     * @p vecDescriptions (file name, text) into "plugins", adds the
     * descriptions of that directory and reloads and links the files as the
     * command manager's Load does. A later Start has none of the
     * descriptions.
     */
    tResult UseSystem(const std::string& strSystem,
                      const std::vector<std::pair<std::string, std::string>>& vecDescriptions = {})
    {
        m_strSystem = strSystem;
        m_oDir.Write("sys.vexosystem", m_strSystem);
        for (const auto& sDescription : vecDescriptions)
        {
            m_oDir.Write("plugins/" + sDescription.first, sDescription.second);
        }
        if (!vecDescriptions.empty())
        {
            m_pInit->AddPluginDescription(m_oDir.File("plugins").c_str(), nullptr);
            m_pInit->m_pPluginDescriptionRepository->EmitUpdate();
        }
        return m_pInit->m_pCommandManager->Load("");
    }

    /// The text each file would be saved with now.
    struct tTexts
    {
        std::string strGraph;
        std::string strLayout;
        std::string strSession;
        std::string strSystem;
        bool operator==(const tTexts& oOther) const
        {
            return strGraph == oOther.strGraph && strLayout == oOther.strLayout && strSession == oOther.strSession &&
                   strSystem == oOther.strSystem;
        }
    };
    tTexts Texts() const
    {
        return {Text(*m_pInit->m_pGraphRepository), Text(*m_pInit->m_pLayoutRepository),
                Text(*m_pInit->m_pSessionRepository), Text(*m_pInit->m_pSystemRepository)};
    }

    /// As the front end runs it: a command that makes further commands in
    /// a transaction (begun, CreateCommandsAndExecute, VerifyAndCommit), any
    /// other through ExecuteCommand.
    tResult Execute(const std::shared_ptr<command::ICommand>& pCommand) const
    {
        std::shared_ptr<ICommandOptionsModel> pOptions = Options();
        if (const auto pMulti = std::dynamic_pointer_cast<command::cMultiModelCommand>(pCommand))
        {
            const std::shared_ptr<command::IModelTransaction> pTransaction =
                m_pInit->m_pCommandManager->BeginTransaction(pOptions, false, false, false);
            if (!pTransaction)
            {
                return ERR_INVALID_STATE;
            }
            // Leaving without commit reverts.
            VEXO_DAVA_RETURN_IF_FAILED(pMulti->CreateCommandsAndExecute(*pTransaction));
            const auto pProtocol = std::make_shared<cValidationProtocolModel>();
            return pTransaction->VerifyAndCommit(*pProtocol);
        }
        return m_pInit->m_pCommandManager->ExecuteCommand(pCommand, pOptions, true);
    }

    static std::shared_ptr<ICommandOptionsModel> Options()
    {
        std::shared_ptr<ICommandOptionsModel> pOptions = std::make_shared<cCommandOptionsModel>();
        pOptions->SetCommandDomain(command::cCommandDomain::convert(command::cCommandDomain::FILTERGRAPH_CONFIG));
        return pOptions;
    }

    /// Editor settings (held in memory) whose graph editor adds components
    /// on connecting when @p bAutoAdd.
    tVoid SetAutoAddComponents(bool bAutoAdd) const
    {
        const auto& pSettings = m_pInit->m_pSettingsRepository;
        if (!pSettings->GetModel())
        {
            pSettings->Clear();
        }
        const auto pModel = std::dynamic_pointer_cast<cesettings::ISettingsModel>(pSettings->GetModel());
        if (pModel && pModel->GetGraphEditorSettings())
        {
            pModel->GetGraphEditorSettings()->SetAutoAddComponents(bAutoAdd);
        }
    }

    std::shared_ptr<IGraphFileModel> GraphFile() const
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(m_pInit->m_pGraphRepository->GetModel());
    }
    std::shared_ptr<IGraphModel> Graph(const std::string& strName) const
    {
        std::shared_ptr<IGraphModel> pGraph;
        if (const auto pFile = GraphFile())
        {
            ant::cModelUtil::Find(*pFile->GetGraphs(), pGraph, strName);
        }
        return pGraph;
    }
    std::shared_ptr<IStreamingGraphModel> StreamingGraph(const std::string& strName) const
    {
        std::shared_ptr<IStreamingGraphModel> pGraph;
        if (const auto pFile = GraphFile())
        {
            ant::cModelUtil::Find(*pFile->GetStreamingGraphs(), pGraph, strName);
        }
        return pGraph;
    }
    std::shared_ptr<ISystemModel> System() const
    {
        return std::dynamic_pointer_cast<ISystemModel>(m_pInit->m_pSystemRepository->GetModel());
    }
    std::shared_ptr<ISessionModel> Session() const
    {
        return std::dynamic_pointer_cast<ISessionModel>(m_pInit->m_pSessionRepository->GetModel());
    }
    /// The layout set of the package "default" named @p strName.
    std::shared_ptr<ILayoutSetModel> LayoutSet(const std::string& strName) const
    {
        const auto pFile = std::dynamic_pointer_cast<ILayoutFileModel>(m_pInit->m_pLayoutRepository->GetModel());
        std::shared_ptr<ILayoutPackageModel> pPackage;
        std::shared_ptr<ILayoutSetModel> pSet;
        if (pFile && ant::cModelUtil::Find(*pFile->GetLayoutPackages(), pPackage, "default"))
        {
            ant::cModelUtil::Find(*pPackage->GetLayoutSets(), pSet, strName);
        }
        return pSet;
    }

    const cSessionDir& Dir() const { return m_oDir; }
    const std::shared_ptr<ant::cModelInit>& Init() const { return m_pInit; }
    const tResult& LoadResult() const { return m_oLoad; }

private:
    std::string Text(ant::cBaseModelRepository& oRepository) const
    {
        const std::string strScratch = m_oDir.File("scratch.xml");
        {
            std::ofstream oStream(strScratch, std::ios::binary | std::ios::trunc);
            oRepository.SaveModel(oStream);
        }
        std::ifstream oStream(strScratch, std::ios::binary);
        std::ostringstream oText;
        oText << oStream.rdbuf();
        return oText.str();
    }

    cSessionDir m_oDir;
    std::string m_strSystem = SystemText();
    std::shared_ptr<ant::cModelInit> m_pInit;
    tResult m_oLoad;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_TEST_EDITING_SESSION_H
