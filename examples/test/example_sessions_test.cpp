// The example files: each parses with its repository or binding, and the
// names inside agree with each other and with the plug-ins they name:
// files a session refers to exist, active graphs are in the graph file,
// classes are offered by the named plug-ins, pins and runners of the
// connections are those of the created objects, property sets are named
// after the object paths of the elements they configure, and each failing
// variant fails on exactly the one name it gets wrong.
#include "example_copy.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_essentials/xml_platform.h>

#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>

#include <vexobase/anonymous_property.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace vexo::model;
using vexo::dava::ant::IObject;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

// Both directories come from string macros of the build. File() puts the session folder in front
// of the relative names in the tests, and replace_vexo_dir() puts the other one in the place of
// the macro.
const std::string s_strSessions = EXAMPLE_SESSIONS_DIR;
const std::string s_strVexoDir = EXAMPLE_VEXO_DIR;

/// The list's entries in order.
template <typename T>
std::vector<std::shared_ptr<T>> entries(const std::shared_ptr<ant::IEventObjectList<T>>& pList)
{
    // A null list gives an empty vector, so callers loop over the result without a check of their
    // own. The vector holds its own shared pointers, in the order in which ForEach visits the
    // entries.
    std::vector<std::shared_ptr<T>> vecEntries;
    if (pList)
    {
        pList->ForEach(
            [&](std::shared_ptr<T>& pEntry)
            {
                vecEntries.push_back(pEntry);
                return tResult();
            });
    }
    return vecEntries;
}

// Works on a copy of the text and replaces the first occurrence only; text without the macro comes
// back unchanged. "$(VEXO_DIR)/bin/plugins/missing_objects.vexoplugin" becomes the value of
// s_strVexoDir followed by "/bin/plugins/missing_objects.vexoplugin". Other macros stay as they
// are.
std::string replace_vexo_dir(std::string strUrl)
{
    const std::string strMacro = "$(VEXO_DIR)";
    const std::size_t nAt = strUrl.find(strMacro);
    if (nAt != std::string::npos)
    {
        strUrl.replace(nAt, strMacro.size(), s_strVexoDir);
    }
    return strUrl;
}

/// @p strUrl relative to the directory of @p strFile, macros of VEXO_DIR replaced.
std::string beside(const std::string& strFile, const std::string& strUrl)
{
    // The macro has to be replaced before the test for an absolute path: "$(VEXO_DIR)/bin" as it
    // stands is a relative path and would be hung below the file's directory.
    const fs::path oUrl(replace_vexo_dir(strUrl));
    // The path is normalised as text, without a look at the disk, so it works for files that do
    // not exist too. For a file /s/a/a.vexosession, "../b/b.vexosystem" gives /s/b/b.vexosystem.
    // cPlugins::Load relies on this: it compares paths as strings to tell whether a plug-in is
    // already loaded.
    return (oUrl.is_absolute() ? oUrl : fs::path(strFile).parent_path() / oUrl)
        .lexically_normal()
        .string();
}

/// An element's property-set name: its object path without the first name.
std::string set_name_of(IModel& oModel)
{
    ant::cModelPath oPath = ant::cModelUtil::GetObjectPath(oModel);
    // The sets in the property files are named without this first element. If it stayed on, the
    // lookups by set name in ExpectServices and ExpectGraphFile would miss.
    oPath.RemoveFirstElements(1);
    return oPath.ToString();
}

// A failed load is recorded as a test failure but does not stop the test, since a function that
// returns a value cannot use ASSERT. The repository is returned all the same, so callers have to
// check the model they take from it.
template <typename REPOSITORY>
std::shared_ptr<REPOSITORY> load(const std::string& strFile)
{
    auto pRepository = std::make_shared<REPOSITORY>();
    const tResult oLoad = pRepository->Load(strFile, false);
    EXPECT_EQ(code(oLoad), 0) << strFile << ": " << oLoad.GetDescription();
    return pRepository;
}

/// The repositories whose models are in use; a model lives only as long
/// as its repository.
typedef std::vector<std::shared_ptr<IModelRepository>> tRepositories;

template <typename I, typename REPOSITORY>
std::shared_ptr<I> root_of(const std::shared_ptr<REPOSITORY>& pRepository, tRepositories& vecHeld)
{
    // The repository is stored before its model is handed out; without this it would go with the
    // caller's temporary and take the model along. The result is null if the root of the file is
    // not an I, and the repository is held even then.
    vecHeld.push_back(pRepository);
    return std::dynamic_pointer_cast<I>(pRepository->GetModel());
}

/// A graph file as its binding and model tree.
struct tGraphFile
{
    // Unlike load(), this has no result to check: a parser that throws ends the constructor, which
    // is why the parsing test wraps it in EXPECT_NO_THROW.
    explicit tGraphFile(const std::string& strFile)
        : pDocument(vexo::xsd::graph::parseGraph_file(strFile, ant::g_nBindingReadFlags)),
          pModel(std::make_shared<cGraphFileModel>(pDocument.get()))
    {
    }

    // Looks through the filter graphs only, in file order; the first with this name wins, and null
    // means there is none. The streaming graphs have their own lookup below.
    std::shared_ptr<IGraphModel> Graph(const std::string& strName) const
    {
        for (const auto& pGraph : entries(pModel->GetGraphs()))
        {
            if (pGraph->GetName() == strName)
            {
                return pGraph;
            }
        }
        return nullptr;
    }

    bool HasStreamingGraph(const std::string& strName) const
    {
        for (const auto& pGraph : entries(pModel->GetStreamingGraphs()))
        {
            if (pGraph->GetName() == strName)
            {
                return true;
            }
        }
        return false;
    }

    // The order of these two members matters. The model is built on a raw pointer into the
    // document, so the document has to be initialised first and, as members are destroyed in
    // reverse, released last.
    std::unique_ptr<vexo::xsd::graph::Graph_file> pDocument;
    std::shared_ptr<cGraphFileModel> pModel;
};

/// One session file with what it names, included sessions by include name.
struct tSession
{
    // A part whose URL is empty in the session file stays null, and if the session model itself is
    // missing all the others do too. Tests therefore assert the members they need before they use
    // them.
    explicit tSession(const std::string& strFile) : strFile(strFile)
    {
        pSession = root_of<ISessionModel>(load<cSessionModelRepository>(strFile), vecRepositories);
        if (!pSession)
        {
            return;
        }
        const std::string strSystemUrl = pSession->GetVexosystem()->GetUrl();
        if (!strSystemUrl.empty())
        {
            // Kept beside the model because the plug-in URLs in a system file are relative to that
            // file and not to the session; LoadPlugins resolves them with it.
            strSystemFile = beside(strFile, strSystemUrl);
            pSystem = root_of<ISystemModel>(load<cSystemModelRepository>(strSystemFile),
                                            vecRepositories);
        }
        const std::string strSystemProperties = pSession->GetVexosystem()->GetPropertiesUrl();
        if (!strSystemProperties.empty())
        {
            pSystemProperties = root_of<IPropertyFileModel>(
                load<cPropertiesModelRepository>(beside(strFile, strSystemProperties)), vecRepositories);
        }
        const std::string strGraphUrl = pSession->GetVexograph()->GetUrl();
        if (!strGraphUrl.empty())
        {
            pGraph = std::make_shared<tGraphFile>(beside(strFile, strGraphUrl));
        }
        const std::string strGraphProperties = pSession->GetVexograph()->GetPropertiesUrl();
        if (!strGraphProperties.empty())
        {
            pGraphProperties = root_of<IPropertyFileModel>(
                load<cPropertiesModelRepository>(beside(strFile, strGraphProperties)), vecRepositories);
        }
        for (const auto& pInclude : entries(pSession->GetIncludes()))
        {
            // An include is loaded as a complete session, with its own system, graphs and
            // includes. Its name becomes the prefix that ResolveGraph looks up; emplace keeps the
            // first entry if a name occurs twice.
            mapIncludes.emplace(pInclude->GetName(),
                                std::make_shared<tSession>(beside(strFile, pInclude->GetUrl())));
        }
    }

    /// A subgraph's graph text: a graph of this file or "<include>.<graph>".
    std::shared_ptr<IGraphModel> ResolveGraph(const std::string& strText) const
    {
        // The whole text is tried as a graph of this file first, so a graph with a dot in its own
        // name is found before the text is split.
        if (pGraph && pGraph->Graph(strText))
        {
            return pGraph->Graph(strText);
        }
        const std::size_t nDot = strText.find('.');
        if (nDot == std::string::npos)
        {
            // Null stands for a name that leads nowhere. ExpectGraph reports it as a failure,
            // while HasSubgraphLoop passes over it.
            return nullptr;
        }
        const auto itInclude = mapIncludes.find(strText.substr(0, nDot));
        if (itInclude == mapIncludes.end() || !itInclude->second->pGraph)
        {
            return nullptr;
        }
        // Split at the first dot: "sensors.sensor" asks the include "sensors" for its graph
        // "sensor", and "a.b.c" would ask the include "a" for "b.c". Includes of the included
        // session are not searched.
        return itInclude->second->pGraph->Graph(strText.substr(nDot + 1));
    }

    std::string strFile;
    // Stands before the models so that it is destroyed after them; the models below are usable
    // only while these repositories are held.
    tRepositories vecRepositories;
    std::shared_ptr<ISessionModel> pSession;
    std::string strSystemFile;
    std::shared_ptr<ISystemModel> pSystem;
    std::shared_ptr<IPropertyFileModel> pSystemProperties;
    std::shared_ptr<tGraphFile> pGraph;
    std::shared_ptr<IPropertyFileModel> pGraphProperties;
    std::map<std::string, std::shared_ptr<tSession>> mapIncludes;
};

/// Name -> (type, value) of the sets of the package "default".
typedef std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> tSets;

tSets sets_of(const std::shared_ptr<IPropertyFileModel>& pFile)
{
    tSets mapSets;
    // A session without a property file is a normal case and gives no sets, so the checks that
    // loop over the result have nothing to do.
    if (!pFile)
    {
        return mapSets;
    }
    for (const auto& pPackage : entries(pFile->GetPropertyPackages()))
    {
        // A package of another name fails the test, but its sets are still read and merged with
        // the rest under their set names.
        EXPECT_EQ(pPackage->GetName(), "default");
        for (const auto& pSet : entries(pPackage->GetPropertySets()))
        {
            // The entry is made even for a set without properties, so an empty set still has to
            // belong to a service or element. A property that occurs twice in a set keeps the
            // later type and value.
            auto& mapProperties = mapSets[pSet->GetName()];
            for (const auto& pProperty : entries(pSet->GetProperties()))
            {
                mapProperties[pProperty->GetName()] = {pProperty->GetType(), pProperty->GetValue()};
            }
        }
    }
    return mapSets;
}

/// The plug-ins of the example files loaded once into a runtime of the
/// test, to create what the files name; a stand-in clock for the objects
/// that need one to be made.
class cPlugins
{
public:
    cPlugins()
    {
        // Stored under the class id that the example system files give their clock service. A
        // constructor cannot use ASSERT, so a failure here is recorded and the tests go on.
        EXPECT_EQ(code(m_oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                                            "reference_clock.service.vexo.cid")),
                  0);
    }

    /// Registers the plug-in once; whether it is there.
    bool Load(const std::string& strFile)
    {
        // The key is the path as beside() writes it. A plug-in that several sessions name is
        // registered for the first of them and found here by the others.
        if (m_setLoaded.count(strFile) != 0)
        {
            return true;
        }
        // A missing file is told by the return value alone and is no test failure here, because
        // one failing variant names such a plug-in on purpose. LoadPlugins collects these for its
        // caller to judge.
        if (!fs::exists(strFile))
        {
            return false;
        }
        object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
        const tResult oLoad = m_oRuntime.Runtime().RegisterPlugin(strFile.c_str(), 1, pInfo, 0);
        EXPECT_EQ(code(oLoad), 0) << strFile << ": " << oLoad.GetDescription();
        // Noted whatever the result was, so a plug-in that fails to register is reported once and
        // not registered again for the next session that names it.
        m_setLoaded.insert(strFile);
        return oLoad.IsOk();
    }

    // The plug-in that offers the class has to be loaded before. The result code is not looked at:
    // an empty pointer is the sign of failure, and the callers check for it.
    object_ptr<IObject> Create(const std::string& strCid)
    {
        object_ptr<IObject> pObject;
        m_oRuntime.Runtime().CreateInstance(strCid.c_str(), pObject, "");
        return pObject;
    }

private:
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    std::set<std::string> m_setLoaded;
};

// The fixture's checks are static and share one cPlugins for the whole suite, so plug-ins loaded
// by one test stay registered for the later ones. The usual order in a test is to open a tSession,
// call LoadPlugins, and then run the checks that create objects. Checks that collect names, such
// as ExpectComponent, add to containers of the caller, which compares them once they are complete.
class ExampleSessions : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The XML platform has to be up before a repository or binding parses a file. If this
        // fails, s_pPlugins stays null.
        ASSERT_EQ(code(ant::InitializeXmlPlatform()), 0);
        s_pPlugins = new cPlugins();
    }
    static void TearDownTestSuite()
    {
        delete s_pPlugins;
        // Back to null, so that a repeated run of the suite in the same process starts as the
        // first one did.
        s_pPlugins = nullptr;
    }

    static std::string File(const std::string& strRelative)
    {
        return s_strSessions + "/" + strRelative;
    }

    /// Loads every plug-in of the system file; the ones not there, by URL.
    static std::vector<std::string> LoadPlugins(const tSession& oSession)
    {
        // Takes the plug-ins from the debug list of the system file. A missing plug-in is returned
        // with its URL as written, the macro not replaced, which is the form the tests compare
        // with. A session without a system gives an empty result too.
        std::vector<std::string> vecMissing;
        if (!oSession.pSystem)
        {
            return vecMissing;
        }
        for (const auto& pPlugin : entries(oSession.pSystem->GetDebugPlugins()))
        {
            if (!s_pPlugins->Load(beside(oSession.strSystemFile, pPlugin->GetUrl())))
            {
                vecMissing.push_back(pPlugin->GetUrl());
            }
        }
        return vecMissing;
    }

    /// Every service is made by its class; its set, named after its path,
    /// holds properties the object declares, with the object's types.
    static void ExpectServices(const tSession& oSession)
    {
        // Checks both directions: each service against its set, and afterwards each set against
        // the services found. It needs a loaded system model, and LoadPlugins has to have run or
        // no class can be created.
        const tSets mapSets = sets_of(oSession.pSystemProperties);
        std::set<std::string> setUsed;
        for (const auto& pService : entries(oSession.pSystem->GetServices()))
        {
            SCOPED_TRACE(pService->GetObjectid());
            EXPECT_TRUE((std::set<std::string>{"system", "session", "streaminggraph", "filtergraph",
                                               "running"}
                             .count(pService->GetRunlevel())))
                << pService->GetRunlevel();
            const object_ptr<IObject> pObject = s_pPlugins->Create(pService->GetClassid());
            // ASSERT in a helper leaves the helper and not the test: the remaining services and
            // the search for unused sets are skipped, but the caller goes on.
            ASSERT_TRUE(pObject) << "no plug-in of the system offers " << pService->GetClassid();
            const auto itSet = mapSets.find(set_name_of(*pService));
            // A service needs no set; without one there is nothing to compare, and it is not
            // marked as used.
            if (itSet == mapSets.end())
            {
                continue;
            }
            setUsed.insert(itSet->first);
            ExpectDeclared(*pObject.Get(), itSet->second);
        }
        for (const auto& oSet : mapSets)
        {
            // Catches a set whose name is misspelled: the service it was meant for passes above as
            // one without a set, and the set itself is left over here.
            EXPECT_EQ(setUsed.count(oSet.first), 1u)
                << "the set " << oSet.first << " configures no service";
        }
    }

    static void ExpectDeclared(const IObject& oObject,
                               const std::map<std::string, std::pair<std::string, std::string>>& mapProperties)
    {
        // The object was created but not configured, so what it declares at this point comes from
        // its own construction and not from the property file. A cast to an interface that the
        // object does not have gives null.
        const auto* pConfiguration = vexo::dava::ant::dava_cast<const vexo::base::ant::IConfiguration*>(&oObject);
        ASSERT_NE(pConfiguration, nullptr);
        object_ptr<const vexo::base::ant::IProperties> pProperties;
        ASSERT_EQ(code(pConfiguration->GetProperties(pProperties)), 0);
        for (const auto& oProperty : mapProperties)
        {
            SCOPED_TRACE(oProperty.first);
            // Asserted first so that a name the object does not know fails with its own message,
            // and GetProperty below is called for known names only.
            ASSERT_TRUE(pProperties->Exists(oProperty.first.c_str()))
                << "the object declares no such property";
            vexo::base::ant::cAnonymousProperty oRead{vexo_util::cString(), vexo_util::cString(),
                                                      vexo_util::cString()};
            ASSERT_EQ(code(pProperties->GetProperty(oProperty.first.c_str(), oRead)), 0);
            std::string strType;
            oRead.GetType(vexo::base::ant::vexo_string<std::string>(&strType));
            // Only the type is compared, not the value: a "log_file" written as cFilename in the
            // file has to be a cFilename in the object. The values may hold macros that are not
            // resolved here.
            EXPECT_EQ(strType, oProperty.second.first);
        }
    }

    /// name -> (pins and runners) of each element a connection may name
    typedef std::map<std::string, std::set<std::string>> tItems;

    /// A filter or streaming service: its class is offered, and its object
    /// has the pins and runners the file names.
    template <typename Component>
    static void ExpectComponent(Component& oComponent, tItems& mapItems,
                                std::set<std::string>& setSetNames)
    {
        SCOPED_TRACE(oComponent.GetName());
        // Added before the class is checked, so a component whose class is not offered does not
        // also make its property set look like one without an owner.
        setSetNames.insert(set_name_of(oComponent));
        const object_ptr<IObject> pObject = s_pPlugins->Create(oComponent.GetClassId());
        ASSERT_TRUE(pObject) << "no plug-in offers " << oComponent.GetClassId();
        const auto* pPins = vexo::dava::ant::dava_cast<const vexo::streaming::ant::IDataBinding*>(pObject.Get());
        const auto* pRunners =
            vexo::dava::ant::dava_cast<const vexo::streaming::ant::IRuntimeBehaviour*>(pObject.Get());
        ASSERT_NE(pPins, nullptr);
        // a component without runners (the inter-process transports) need
        // not have the runtime behaviour
        ASSERT_TRUE(pRunners != nullptr || entries(oComponent.GetRunners()).empty());
        // The reference makes the entry for the component even if it names no pin or runner. A
        // connection to it is then reported for the missing pin and not for a missing element.
        // Pins and runners share the one set.
        auto& setItems = mapItems[oComponent.GetName()];
        // The playback input offers the playback service's pins, which come
        // with the recording it opens when it is constructed; a pin a
        // component with dynamic pins (the recorder, the inter-process
        // receivers) does not have yet is requested, as the graph does.
        const bool bPinsFromService =
            oComponent.GetClassId() == "vexodat_file_player.streaming_source.vexo.cid";
        // Null for a component with fixed pins; for such a component a missing pin is not
        // requested and simply fails the check below.
        auto* pDynamic =
            vexo::dava::ant::dava_cast<vexo::streaming::ant::IDynamicDataBinding*>(pObject.Get());
        for (const auto& pPin : entries(oComponent.GetInputPins()))
        {
            object_ptr<IObject> pFound;
            // The order of the conditions matters: the playback input is not asked at all, and a
            // pin is requested only after the lookup has failed, so a pin that already exists is
            // not requested a second time.
            if (!bPinsFromService && pPins->FindPin(pPin->GetName().c_str(), pFound).IsFailed() &&
                pDynamic != nullptr)
            {
                object_ptr<vexo::streaming::ant::IInPin> pRequested;
                EXPECT_EQ(code(pDynamic->RequestPin(pPin->GetName().c_str(),
                                                    object_ptr<const vexo::streaming::ant::IStreamType>(),
                                                    pRequested)),
                          0)
                    << "pin " << pPin->GetName();
            }
            // Looks the pin up again, now after a possible request. For an ordinary component the
            // pin has to be found: true equals !false. For the playback input it must not be
            // found: false equals !true. If that input ever offered its pins by itself, this would
            // fail and show that the exception is out of date.
            EXPECT_EQ(code(pPins->FindPin(pPin->GetName().c_str(), pFound)) == 0, !bPinsFromService)
                << "pin " << pPin->GetName();
            // Noted even if the pin was not found, so a missing pin is reported once here and not
            // again by ExpectConnections.
            setItems.insert(pPin->GetName());
        }
        for (const auto& pPin : entries(oComponent.GetOutputPins()))
        {
            object_ptr<IObject> pFound;
            if (!bPinsFromService && pPins->FindPin(pPin->GetName().c_str(), pFound).IsFailed() &&
                pDynamic != nullptr)
            {
                // The same steps as for the input pins; the type of this pointer is what makes the
                // request one for an output pin.
                object_ptr<vexo::streaming::ant::IOutPin> pRequested;
                EXPECT_EQ(code(pDynamic->RequestPin(pPin->GetName().c_str(),
                                                    object_ptr<const vexo::streaming::ant::IStreamType>(),
                                                    pRequested)),
                          0)
                    << "pin " << pPin->GetName();
            }
            EXPECT_EQ(code(pPins->FindPin(pPin->GetName().c_str(), pFound)) == 0, !bPinsFromService)
                << "pin " << pPin->GetName();
            setItems.insert(pPin->GetName());
        }
        // The pointer to the runtime behaviour may be null, but only when this list is empty, as
        // asserted above; the loop body then does not run and the pointer is not used.
        for (const auto& pRunner : entries(oComponent.GetRunners()))
        {
            object_ptr<vexo::streaming::ant::IRunner> pFound;
            EXPECT_EQ(code(pRunners->FindRunner(pRunner->GetName().c_str(), pFound)), 0)
                << "runner " << pRunner->GetName();
            setItems.insert(pRunner->GetName());
        }
    }

    /// Sample streams (also those that are dock ports): their classes are offered.
    static void ExpectStreams(const std::shared_ptr<ant::IEventObjectList<ISampleStreamModel>>& pList,
                              tItems& mapItems, std::set<std::string>& setSetNames)
    {
        for (const auto& pStream : entries(pList))
        {
            setSetNames.insert(set_name_of(*pStream));
            EXPECT_TRUE(s_pPlugins->Create(pStream->GetClassId())) << pStream->GetClassId();
            // The bare index expression makes an entry with an empty set. That is enough for a
            // stream, since connections name it without a pin; a connection that names a pin on it
            // would fail.
            mapItems[pStream->GetName()];
        }
    }

    /// Both ends of every connection name an element, and its pin or runner.
    static void ExpectConnections(const std::shared_ptr<ant::IEventObjectList<IConnectionModel>>& pList,
                                  const tItems& mapItems)
    {
        for (const auto& pConnection : entries(pList))
        {
            SCOPED_TRACE(pConnection->GetName());
            for (const auto& pPath :
                 {pConnection->GetSourceConnectorPath(), pConnection->GetDestinationConnectorPath()})
            {
                // An end without a component names the element itself in its connector. In ".timer
                // -> counter.tick" the source looks for an element "timer", while the destination
                // looks for the element "counter" and then for "tick" among its pins and runners.
                if (pPath->GetComponent().empty())
                {
                    EXPECT_EQ(mapItems.count(pPath->GetConnector()), 1u)
                        << "no element " << pPath->GetConnector();
                    continue;
                }
                const auto itItems = mapItems.find(pPath->GetComponent());
                // Has to hold before the iterator is used in the next check. On failure it ends
                // the helper, so the connections after this one are not looked at.
                ASSERT_NE(itItems, mapItems.end()) << "no element " << pPath->GetComponent();
                EXPECT_EQ(itItems->second.count(pPath->GetConnector()), 1u)
                    << pPath->GetComponent() << " has no " << pPath->GetConnector();
            }
        }
    }

    /// Classes, pins, runners, connections and subgraphs of one graph; its
    /// streaming ports name streams of the active streaming graph.
    static void ExpectGraph(const tSession& oSession, IGraphModel& oGraph,
                            std::set<std::string>& setSetNames)
    {
        SCOPED_TRACE("graph " + oGraph.GetName());
        // Filled by the steps below with the filters, streams, runners, subgraphs and ports, and
        // read by ExpectConnections, which therefore has to come last. The names for the property
        // sets go to the caller's set, which grows over all graphs.
        tItems mapItems;
        for (const auto& pFilter : entries(oGraph.GetFilters()))
        {
            ExpectComponent(*pFilter, mapItems, setSetNames);
        }
        ExpectStreams(oGraph.GetSampleStreams(), mapItems, setSetNames);
        for (const auto& pRunner : entries(oGraph.GetActiveRunners()))
        {
            setSetNames.insert(set_name_of(*pRunner));
            EXPECT_TRUE(s_pPlugins->Create(pRunner->GetClassId())) << pRunner->GetClassId();
            mapItems[pRunner->GetName()];
        }
        for (const auto& pSubgraph : entries(oGraph.GetSubgraphs()))
        {
            // Checks that the graph exists, not what is in it. The subgraph then becomes an
            // element without pins, to be named by connections as a whole.
            EXPECT_TRUE(oSession.ResolveGraph(pSubgraph->GetGraph()))
                << "subgraph " << pSubgraph->GetName() << " of " << pSubgraph->GetGraph();
            mapItems[pSubgraph->GetName()];
        }
        const std::set<std::string> setStreams = StreamsOfActiveStreamingGraph(oSession);
        for (const auto& pList : {oGraph.GetStreamingInPorts(), oGraph.GetStreamingOutPorts()})
        {
            for (const auto& pPort : entries(pList))
            {
                // A port has two names: GetPortname() is the stream it docks to in the streaming
                // graph, and GetName() is the one that connections inside this graph use.
                EXPECT_EQ(setStreams.count(pPort->GetPortname()), 1u)
                    << "port " << pPort->GetName() << " docks to no stream " << pPort->GetPortname();
                mapItems[pPort->GetName()];
            }
        }
        ExpectConnections(oGraph.GetConnections(), mapItems);
    }

    /// The streams of the session's active streaming graph, dock ports
    /// included.
    static std::set<std::string> StreamsOfActiveStreamingGraph(const tSession& oSession)
    {
        // Stays empty if the session names no streaming graph of its file; any streaming port of a
        // filter graph is then reported as docking to nothing.
        std::set<std::string> setStreams;
        for (const auto& pGraph : entries(oSession.pGraph->pModel->GetStreamingGraphs()))
        {
            if (pGraph->GetName() != oSession.pSession->GetActiveStreamingGraph())
            {
                continue;
            }
            // The dock ports of a streaming graph are sample streams themselves, so a filter graph
            // may dock to them just as to the plain ones.
            for (const auto& pList : {pGraph->GetStreamingDockInPorts(), pGraph->GetStreamingDockOutPorts(),
                                      pGraph->GetSampleStreams()})
            {
                for (const auto& pStream : entries(pList))
                {
                    setStreams.insert(pStream->GetName());
                }
            }
        }
        return setStreams;
    }

    /// Sources, sinks, streams and connections of one streaming graph.
    static void ExpectStreamingGraph(IStreamingGraphModel& oGraph, std::set<std::string>& setSetNames)
    {
        SCOPED_TRACE("streaming graph " + oGraph.GetName());
        // Has the same role as in ExpectGraph. The session is not needed here, as nothing in this
        // check refers to another graph or file.
        tItems mapItems;
        for (const auto& pList : {oGraph.GetStreamingSources(), oGraph.GetStreamingSinks()})
        {
            for (const auto& pService : entries(pList))
            {
                ExpectComponent(*pService, mapItems, setSetNames);
            }
        }
        for (const auto& pList : {oGraph.GetStreamingDockInPorts(), oGraph.GetStreamingDockOutPorts(),
                                  oGraph.GetSampleStreams()})
        {
            ExpectStreams(pList, mapItems, setSetNames);
        }
        ExpectConnections(oGraph.GetConnections(), mapItems);
    }

    /// Every graph and streaming graph of the file and the graphs its
    /// subgraphs reach; the graph property sets name elements of them.
    static void ExpectGraphFile(const tSession& oSession)
    {
        // Collected over all graphs before the comparison, because one property file configures
        // the whole graph file, including graphs that are not active. Elements of an included
        // session's graphs are not added, so a set for one of them would be reported here.
        std::set<std::string> setSetNames;
        for (const auto& pGraph : entries(oSession.pGraph->pModel->GetGraphs()))
        {
            ExpectGraph(oSession, *pGraph, setSetNames);
        }
        for (const auto& pGraph : entries(oSession.pGraph->pModel->GetStreamingGraphs()))
        {
            ExpectStreamingGraph(*pGraph, setSetNames);
        }
        for (const auto& oSet : sets_of(oSession.pGraphProperties))
        {
            EXPECT_EQ(setSetNames.count(oSet.first), 1u)
                << "the set " << oSet.first << " configures no element";
        }
    }

    /// Whether a graph reaches itself through its subgraphs.
    static bool HasSubgraphLoop(const tSession& oSession)
    {
        // A depth-first walk. The trail holds the graphs from the start down to the current one,
        // and a graph that is already on it closes a loop. With A using B and B using A, the third
        // call finds A on the trail. It is a std::function because the lambda has to call itself.
        std::function<bool(IGraphModel&, std::vector<IGraphModel*>&)> fnReaches =
            [&](IGraphModel& oGraph, std::vector<IGraphModel*>& vecTrail)
        {
            for (IGraphModel* pOnTrail : vecTrail)
            {
                // Compares addresses, which works because a graph looked up twice gives the same
                // model object; the test of the including session checks this for an included
                // graph.
                if (pOnTrail == &oGraph)
                {
                    return true;
                }
            }
            vecTrail.push_back(&oGraph);
            for (const auto& pSubgraph : entries(oGraph.GetSubgraphs()))
            {
                const auto pReferenced = oSession.ResolveGraph(pSubgraph->GetGraph());
                // A subgraph whose graph cannot be resolved ends the branch and does not count as
                // a loop; ExpectGraph is the check that reports it.
                if (pReferenced && fnReaches(*pReferenced, vecTrail))
                {
                    return true;
                }
            }
            // Taken off again on the way back, so a graph used twice is no loop. If A uses B and
            // C, and both use D, the trail is A, B, D and later A, C, D, and D is on it only once
            // each time.
            vecTrail.pop_back();
            return false;
        };
        for (const auto& pGraph : entries(oSession.pGraph->pModel->GetGraphs()))
        {
            // Starts at every graph with a new trail, since a loop need not be reachable from the
            // first one. A walk that finds a loop leaves its trail as it is, which does no harm as
            // the trail is dropped.
            std::vector<IGraphModel*> vecTrail;
            if (fnReaches(*pGraph, vecTrail))
            {
                return true;
            }
        }
        return false;
    }

    static cPlugins* s_pPlugins;
};

cPlugins* ExampleSessions::s_pPlugins = nullptr;

TEST_F(ExampleSessions, EveryFileParsesWithItsRepositoryOrBinding)
{
    std::map<std::string, int> mapKinds;
    tRepositories vecHeld;
    for (const std::string& strTracked : example_test::tracked_files())
    {
        // The 9 is the length of "sessions/"; tracked files outside that folder are no concern of
        // this test.
        if (strTracked.compare(0, 9, "sessions/") != 0)
        {
            continue;
        }
        const std::string strFile = EXAMPLES_SOURCE_DIR "/" + strTracked;
        const std::string strKind = fs::path(strFile).extension().string();
        SCOPED_TRACE(strFile);
        if (strKind == ".vexosystem")
        {
            EXPECT_TRUE(root_of<ISystemModel>(load<cSystemModelRepository>(strFile), vecHeld));
        }
        else if (strKind == ".vexosession")
        {
            EXPECT_TRUE(root_of<ISessionModel>(load<cSessionModelRepository>(strFile), vecHeld));
        }
        else if (strKind == ".vexoproperties")
        {
            EXPECT_TRUE(root_of<IPropertyFileModel>(load<cPropertiesModelRepository>(strFile), vecHeld));
        }
        else if (strKind == ".vexoenvironment")
        {
            EXPECT_TRUE(root_of<environment::IEnvironmentFileModel>(
                load<environment::cEnvironmentModelRepository>(strFile), vecHeld));
        }
        else if (strKind == ".vexograph")
        {
            EXPECT_NO_THROW(tGraphFile oFile(strFile));
        }
        else
        {
            // Files of other kinds are left out before the count below, so mapKinds holds only the
            // kinds that were really parsed.
            continue;
        }
        ++mapKinds[strKind];
    }
    // Guards against a run that passes because it found no files: all five kinds have to occur. It
    // has to stand before the next check, whose index expression could add an entry to the map.
    EXPECT_EQ(mapKinds.size(), 5u);
    // A fixed number, to be changed together with the files whenever a session is added or
    // removed.
    EXPECT_EQ(mapKinds[".vexosession"], 22);
}

TEST_F(ExampleSessions, TheEnvironmentSetsTheGreeting)
{
    tRepositories vecHeld;
    const auto pFile = root_of<environment::IEnvironmentFileModel>(
        load<environment::cEnvironmentModelRepository>(File("example.vexoenvironment")), vecHeld);
    ASSERT_TRUE(pFile);
    std::map<std::string, std::string> mapMacros;
    for (const auto& pMacro : entries(pFile->GetMacros()))
    {
        mapMacros[pMacro->GetName()] = pMacro->GetValue();
    }
    // Compares the whole map, so an additional macro fails as well. The greeter's "greeting"
    // property refers to this macro by name, so a new name here needs a change there.
    EXPECT_EQ(mapMacros, (std::map<std::string, std::string>{
                             {"EXAMPLE_GREETING", "hello from the environment"}}));
}

// The sessions that run: everything they name is there and agrees.
TEST_F(ExampleSessions, TheRunnableSessionsAgreeWithTheirFilesAndPlugins)
{
    for (const char* strSession : {"greeter/greeter.vexosession", "counter/counter.vexosession",
                                   "includes/includes.vexosession",
                                   "includes/sensors/sensors.vexosession",
                                   "sources/sources.vexosession",
                                   "playback/playback.vexosession",
                                   "recording/recording.vexosession",
                                   "ipc/udp_sender.vexosession", "ipc/udp_receiver.vexosession",
                                   "ipc/udp_multicast_sender.vexosession",
                                   "ipc/udp_multicast_receiver.vexosession",
                                   "ipc/host_only_sender.vexosession",
                                   "ipc/host_only_receiver.vexosession",
                                   "ipc/tcp_sender.vexosession", "ipc/tcp_receiver.vexosession",
                                   "ipc/sctp_sender.vexosession",
                                   "ipc/sctp_receiver.vexosession"})
    {
        SCOPED_TRACE(strSession);
        const tSession oSession(File(strSession));
        // The checks below use all three without a test for null. A failure here ends the whole
        // test, and the sessions after this one are not looked at.
        ASSERT_TRUE(oSession.pSession && oSession.pSystem && oSession.pGraph);
        // Loads the plug-ins for the checks that follow, which create objects of the classes
        // named; the empty vector says that none was missing.
        EXPECT_EQ(LoadPlugins(oSession), std::vector<std::string>());
        ExpectServices(oSession);
        ASSERT_TRUE(oSession.pGraph->Graph(oSession.pSession->GetActiveFilterGraph()));
        EXPECT_TRUE(oSession.pGraph->HasStreamingGraph(oSession.pSession->GetActiveStreamingGraph()));
        ExpectGraphFile(oSession);
        EXPECT_FALSE(HasSubgraphLoop(oSession));
        for (const auto& oInclude : oSession.mapIncludes)
        {
            // Looks only at whether the include could be read. The included sensors session is
            // checked in full by its own entry in the list above.
            ASSERT_TRUE(oInclude.second->pSession) << oInclude.first;
        }
    }
}

TEST_F(ExampleSessions, TheGreeterIsConfiguredBySetsItsDefaultsDoNotMatch)
{
    for (const char* strSession : {"greeter/greeter.vexosession", "includes/includes.vexosession"})
    {
        SCOPED_TRACE(strSession);
        const tSession oSession(File(strSession));
        ASSERT_TRUE(oSession.pSystem);
        // Without this flag a system file with no "greeter" service would pass, as the loop would
        // then check nothing.
        bool bFound = false;
        for (const auto& pService : entries(oSession.pSystem->GetServices()))
        {
            if (pService->GetObjectid() != "greeter")
            {
                continue;
            }
            bFound = true;
            EXPECT_EQ(pService->GetRunlevel(), "session");
            const tSets mapSets = sets_of(oSession.pSystemProperties);
            const auto itSet = mapSets.find(set_name_of(*pService));
            ASSERT_NE(itSet, mapSets.end()) << set_name_of(*pService);
            // The whole set is compared, with the values as written in the file: the macros in the
            // greeting are still unresolved, and the log file is still relative.
            EXPECT_EQ(itSet->second,
                      (std::map<std::string, std::pair<std::string, std::string>>{
                          {"greeting", {"cString", "$(EXAMPLE_GREETING) in $(THIS_OBJECT_FULL_NAME)"}},
                          {"log_file", {"cFilename", "out/greeter.log"}}}));
        }
        EXPECT_TRUE(bFound);
    }
}

TEST_F(ExampleSessions, TheCountingGraphIsConnectedTimerCounterStreamPrinter)
{
    const tSession oSession(File("counter/counter.vexosession"));
    ASSERT_TRUE(oSession.pGraph);
    const auto pMain = oSession.pGraph->Graph("main");
    ASSERT_TRUE(pMain);
    std::vector<std::string> vecConnections;
    for (const auto& pConnection : entries(pMain->GetConnections()))
    {
        const auto pFrom = pConnection->GetSourceConnectorPath();
        const auto pTo = pConnection->GetDestinationConnectorPath();
        // An end without a component is written with a leading dot, so a runner or stream that is
        // named as a whole shows up as ".timer" or ".counts". The order of the connections in the
        // file is part of what is compared.
        vecConnections.push_back(pFrom->GetComponent() + "." + pFrom->GetConnector() + " -> " +
                                 pTo->GetComponent() + "." + pTo->GetConnector());
    }
    EXPECT_EQ(vecConnections, (std::vector<std::string>{".timer -> counter.tick",
                                                        "counter.out -> .counts",
                                                        ".counts -> printer.in"}));
    std::vector<std::string> vecServices;
    for (const auto& pService : entries(oSession.pSystem->GetServices()))
    {
        vecServices.push_back(pService->GetObjectid() + " " + pService->GetClassid() + " " +
                              pService->GetRunlevel());
    }
    EXPECT_EQ(vecServices, (std::vector<std::string>{"kernel kernel.service.vexo.cid system",
                                                     "clock reference_clock.service.vexo.cid system"}));
}

TEST_F(ExampleSessions, TheIncludingSessionSharesServicesAndReachesTheIncludedGraph)
{
    const tSession oSession(File("includes/includes.vexosession"));
    // Has to hold before the at() in the next line. The reference taken there points into the
    // session, which owns its includes, so it is good until the end of the test.
    ASSERT_EQ(oSession.mapIncludes.count("sensors"), 1u);
    const tSession& oSensors = *oSession.mapIncludes.at("sensors");
    ASSERT_TRUE(oSession.pSystem && oSensors.pSystem);
    std::map<std::string, std::string> mapOwn;
    for (const auto& pService : entries(oSession.pSystem->GetServices()))
    {
        // Class and run level are joined into one text, so that one comparison below covers both.
        mapOwn[pService->GetObjectid()] = pService->GetClassid() + " " + pService->GetRunlevel();
    }
    int nShared = 0;
    for (const auto& pService : entries(oSensors.pSystem->GetServices()))
    {
        if (mapOwn.count(pService->GetObjectid()) != 0)
        {
            ++nShared;
            EXPECT_EQ(mapOwn[pService->GetObjectid()],
                      pService->GetClassid() + " " + pService->GetRunlevel());
        }
    }
    // Makes sure that something was compared at all: with no object id in common, the loop above
    // would pass without a single check.
    EXPECT_EQ(nShared, 2) << "kernel and clock";
    const auto pMain = oSession.pGraph->Graph("main");
    ASSERT_TRUE(pMain);
    std::vector<std::string> vecSubgraphs;
    for (const auto& pSubgraph : entries(pMain->GetSubgraphs()))
    {
        vecSubgraphs.push_back(pSubgraph->GetName() + " " + pSubgraph->GetGraph());
    }
    EXPECT_EQ(vecSubgraphs, (std::vector<std::string>{"local ticker", "remote sensors.sensor"}));
    // Compares the pointers, not the contents: the name with the include prefix has to lead to the
    // very model object that the included session holds.
    EXPECT_EQ(oSession.ResolveGraph("sensors.sensor"), oSensors.pGraph->Graph("sensor"));
}

// Each failing variant gets exactly one name wrong; the rest agrees.
TEST_F(ExampleSessions, TheFailingVariantsGetOneNameWrong)
{
    {
        SCOPED_TRACE("unknown active filter graph");
        const tSession oSession(File("failing/unknown_graph.vexosession"));
        ASSERT_TRUE(oSession.pGraph);
        EXPECT_EQ(oSession.pSession->GetActiveFilterGraph(), "missing");
        EXPECT_FALSE(oSession.pGraph->Graph("missing"));
        EXPECT_TRUE(oSession.pGraph->HasStreamingGraph(oSession.pSession->GetActiveStreamingGraph()));
        EXPECT_EQ(LoadPlugins(oSession), std::vector<std::string>());
    }
    {
        SCOPED_TRACE("missing plug-in");
        const tSession oSession(File("failing/missing_plugin.vexosession"));
        // The complete list is compared, so the other plug-ins of this session have to be there.
        // The URL keeps its macro because LoadPlugins returns it as the file has it.
        EXPECT_EQ(LoadPlugins(oSession),
                  std::vector<std::string>{"$(VEXO_DIR)/bin/plugins/missing_objects.vexoplugin"});
        EXPECT_TRUE(oSession.pGraph->Graph(oSession.pSession->GetActiveFilterGraph()));
    }
    {
        SCOPED_TRACE("subgraph loop");
        const tSession oSession(File("failing/subgraph_loop.vexosession"));
        ASSERT_TRUE(oSession.pGraph);
        EXPECT_TRUE(oSession.pGraph->Graph(oSession.pSession->GetActiveFilterGraph()));
        EXPECT_TRUE(HasSubgraphLoop(oSession));
        std::set<std::string> setSetNames;
        for (const auto& pGraph : entries(oSession.pGraph->pModel->GetGraphs()))
        {
            // This block loads no plug-ins itself; the classes that ExpectGraph creates come from
            // plug-ins registered earlier, for example by the blocks above. The set names it
            // collects are not used afterwards.
            ExpectGraph(oSession, *pGraph, setSetNames);
        }
    }
    {
        SCOPED_TRACE("service conflict of two included sessions");
        const tSession oSession(File("failing/service_conflict.vexosession"));
        ASSERT_EQ(oSession.mapIncludes.size(), 2u);
        // Maps an object id to the different class ids that the two includes give it. A service
        // that both define with the same class has one entry and is no conflict; with two classes
        // it has two and lands in vecConflicts below.
        std::map<std::string, std::set<std::string>> mapClasses;
        for (const auto& oInclude : oSession.mapIncludes)
        {
            ASSERT_TRUE(oInclude.second->pSystem) << oInclude.first;
            EXPECT_EQ(LoadPlugins(*oInclude.second), std::vector<std::string>());
            for (const auto& pService : entries(oInclude.second->pSystem->GetServices()))
            {
                mapClasses[pService->GetObjectid()].insert(pService->GetClassid());
                // Both classes in a conflict have to exist, so that the session fails because of
                // the conflict and not because of an unknown class.
                EXPECT_TRUE(s_pPlugins->Create(pService->GetClassid())) << pService->GetClassid();
            }
        }
        std::vector<std::string> vecConflicts;
        for (const auto& oService : mapClasses)
        {
            if (oService.second.size() > 1)
            {
                vecConflicts.push_back(oService.first);
            }
        }
        EXPECT_EQ(vecConflicts, std::vector<std::string>{"clock"});
        EXPECT_TRUE(entries(oSession.pSystem->GetServices()).empty())
            << "the including system file defines no clock of its own, which would win";
    }
}

} // namespace
