// The description of each shipped plug-in (examples/plugindescriptions):
// it is valid against the schema, it is exactly what the repository saves
// (a load and a save give the same bytes), the build put it beside its
// plug-in, and it tells what the plug-in offers as the runtime loads it:
// the plug-in's label and versions, exactly its classes with their labels,
// versions and interfaces, each in the list of its kind, and for each class
// the test can make, what its object gives of itself: its properties with
// their defaults, value lists and texts, its description, help link, run
// level or category, and its pins, binding objects, runners and dynamic pin
// flags.
#include "component_facts.h"
#include "example_copy.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "test_folder.h"

#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
namespace xsdpd = vexo::xsd::plugindescription;
using namespace example_test;
using vexo::dava::ant::object_ptr;

// The trailing slash lets this serve both as a prefix to test repository paths with and as a
// folder to append a file name to. It must stay above s_strSources, which is built from it while
// the statics of this file are initialized in order.
const std::string s_strFolder = "plugindescriptions/";
const std::string s_strSources = EXAMPLES_SOURCE_DIR "/" + s_strFolder;
const std::string s_strPlugins = EXAMPLE_PLUGIN_DIR "/";

/// The shipped plug-ins, each with its description of the same base name.
const std::vector<std::string>& shipped_plugins()
{
    // Adding a plug-in here also calls for its description in the folder and for the built pair in
    // the plug-in folder, since the tests below compare this list with both. The order is also the
    // order in which the plug-ins are loaded into the shared runtime.
    static const std::vector<std::string> s_vecPlugins = {"vexo_core",
                                                          "stock_core_objects",
                                                          "vexo_kernel",
                                                          "vexo_clock",
                                                          "vexo_memory",
                                                          "vexo_sample_pool",
                                                          "vexo_media_description",
                                                          "example_objects",
                                                          "dat_playback",
                                                          "vexo_recorder",
                                                          "vexo_playback_input",
                                                          "vexo_system_status",
                                                          "vexo_log_messages",
                                                          "vexo_ipc_udp",
                                                          "vexo_ipc_host_only",
                                                          "vexo_ipc_tcp",
                                                          "vexo_ipc_sctp"};
    return s_vecPlugins;
}

// For "vexo_clock" this gives the path of plugindescriptions/vexo_clock.plugindescription below
// the examples source folder.
std::string source_of(const std::string& strPlugin)
{
    return s_strSources + strPlugin + ".plugindescription";
}

// Reads in binary mode, so that line endings reach the byte comparisons unchanged. A file that
// cannot be opened gives an empty string and no error, so a caller that must tell a missing file
// from an empty one has to check for it itself.
std::string read_file(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

// Turns a Xerces string into the local code page. A null pointer becomes an empty string, so an
// exception without a system identifier or message can still be formatted.
std::string transcode(const XMLCh* strText)
{
    if (strText == nullptr)
    {
        return "";
    }
    // Xerces allocates this buffer for the caller. It is copied into a std::string first and then
    // handed back through XMLString::release, the counterpart of transcode; plain delete or free
    // would not match its allocation.
    char* strLocal = xercesc::XMLString::transcode(strText);
    const std::string strResult = strLocal;
    xercesc::XMLString::release(&strLocal);
    return strResult;
}

/// Every warning and error of a parse as "<file>:<line>:<column>: <text>".
class cCollectingHandler : public xercesc::ErrorHandler
{
public:
    // None of the three callbacks throws; they only record, so it is left to the parser whether it
    // goes on after a problem.
    void warning(const xercesc::SAXParseException& oError) override { Add("warning", oError); }
    void error(const xercesc::SAXParseException& oError) override { Add("error", oError); }
    void fatalError(const xercesc::SAXParseException& oError) override { Add("fatal", oError); }
    void resetErrors() override { m_vecErrors.clear(); }

    // Kept in the order of reporting, so the front entry is the first problem met. schema_errors
    // returns this list once the parse is over.
    std::vector<std::string> m_vecErrors;

private:
    void Add(const char* strKind, const xercesc::SAXParseException& oError)
    {
        m_vecErrors.push_back(transcode(oError.getSystemId()) + ":" +
                              std::to_string(oError.getLineNumber()) + ":" +
                              std::to_string(oError.getColumnNumber()) + ": " + strKind + ": " +
                              transcode(oError.getMessage()));
    }
};

/// The problems a validating parse against the schema finds in @p strPath.
std::vector<std::string> schema_errors(const std::string& strPath)
{
    // A Xerces parser may only be made once the XML platform is initialized, which SetUpTestSuite
    // does before the first test.
    xercesc::XercesDOMParser oParser;
    // Validation is demanded whatever the document says of itself; with the automatic scheme a
    // file that names no grammar would pass unchecked.
    oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
    // Schema validation works on namespaces, so this has to be on together with setDoSchema.
    oParser.setDoNamespaces(true);
    oParser.setDoSchema(true);
    oParser.setValidationSchemaFullChecking(true);
    // A violation of the schema ends the parse as a fatal error does, so what follows the first
    // one in the file may go unreported.
    oParser.setValidationConstraintFatal(true);
    // The value is a list of pairs, a namespace and the place of its schema, separated by white
    // space. The space inside the literal is that separator, and the macro must be a string
    // literal for the two to join.
    oParser.setExternalSchemaLocation("vexo/xsd/plugindescription " PLUGINDESCRIPTION_SCHEMA);
    cCollectingHandler oHandler;
    // The parser keeps only the pointer and does not own the handler, which therefore has to live
    // until parse has returned.
    oParser.setErrorHandler(&oHandler);
    oParser.parse(strPath.c_str());
    // A parse that reports nothing yet leaves no document is counted as a problem too, so an empty
    // result means that a document was read and accepted.
    if (oHandler.m_vecErrors.empty() && oParser.getDocument() == nullptr)
    {
        oHandler.m_vecErrors.push_back(strPath + ": no document");
    }
    return oHandler.m_vecErrors;
}

/// One component as its description tells it.
struct tDescribed
{
    // The kind follows from the list in which the component stands. It is later compared with the
    // kind the made object shows, which catches a class put into the wrong list.
    eKind nKind = eKind::None;
    tClassFacts sClass;
    tObjectFacts sObject;
    // Kept outside sObject because the file gives a plain text here, while a made object may give
    // none; ExpectAgree compares the two only when the object has one.
    std::string strDescription;
};

// Collects the interface identifiers in document order. The results are compared as vectors, so
// order and repetitions count as well as content.
template <typename LIST>
std::vector<std::string> iids(const LIST& oList)
{
    std::vector<std::string> vecIids;
    for (const auto& oInterface : oList.getInterface_description())
    {
        vecIids.push_back(oInterface.getIid());
    }
    return vecIids;
}

// Chosen over the general template for lists that may be left out. An absent list gives an empty
// vector, so it compares equal to one that is there but empty.
template <typename LIST>
std::vector<std::string> iids(const xsd::cxx::tree::optional<LIST>& oList)
{
    return oList.present() ? iids(oList.get()) : std::vector<std::string>();
}

// Serves both the plug-in and its classes. The braces fill tVersionFacts by position, so the order
// name, major, minor, patch has to match its members.
std::vector<tVersionFacts> versions_of(const xsdpd::Versions& oVersions)
{
    std::vector<tVersionFacts> vecVersions;
    for (const auto& oVersion : oVersions.getVersion())
    {
        vecVersions.push_back(
            {oVersion.getName(), oVersion.getMajor(), oVersion.getMinor(), oVersion.getPatch()});
    }
    return vecVersions;
}

// Keeps an absent element apart from an empty one: an element without text gives {true, ""}, a
// missing one a default tOptionalText.
template <typename T>
tOptionalText optional_text(const xsd::cxx::tree::optional<T>& oText)
{
    return oText.present() ? tOptionalText{true, oText.get()} : tOptionalText{};
}

// Used for the properties of a component and also for those of a pin's stream type, so a change
// here affects both comparisons.
std::vector<tPropertyFacts> properties_of(const xsdpd::Property_descriptions& oList)
{
    std::vector<tPropertyFacts> vecProperties;
    for (const auto& oProperty : oList.getProperty_description())
    {
        // Only name, type and value are set here. The other members keep their defaults unless the
        // file holds the matching element, so what the file leaves out stays visible as not given.
        tPropertyFacts sProperty{oProperty.getName(), oProperty.getType(), oProperty.getValue()};
        if (oProperty.getList().present())
        {
            for (const auto& oEntry : oProperty.getList().get().getProperty_list_enumeration())
            {
                sProperty.vecList.emplace_back(oEntry.getName(), oEntry.getValue());
            }
        }
        if (oProperty.getList_extendable().present())
        {
            // The flag is carried as text, so a given false becomes {true, "false"} and differs
            // from a flag the file does not have.
            sProperty.sListExtendable = {true,
                                         oProperty.getList_extendable().get() ? "true" : "false"};
        }
        sProperty.sDisplayName = optional_text(oProperty.getDisplay_name());
        sProperty.sDescriptionText = optional_text(oProperty.getDescription_text());
        sProperty.sMinimum = optional_text(oProperty.getMinimum_value());
        sProperty.sMaximum = optional_text(oProperty.getMaximum_value());
        // Without this element the extension filter and bWrite both keep their defaults; inside it
        // the filter may still be missing, while the write flag is read unconditionally.
        if (oProperty.getFilename_description().present())
        {
            sProperty.sExtensionFilter =
                optional_text(oProperty.getFilename_description().get().getExtension_filter());
            sProperty.bWrite = oProperty.getFilename_description().get().getWrite();
        }
        vecProperties.push_back(sProperty);
    }
    return vecProperties;
}

// Reads the part that all component elements share. It is a template because it needs nothing but
// getters of the same names on each element type; a new kind of component can use it if its type
// has them too. The more special readers below call it first and then add their own facts.
template <typename ELEMENT>
tDescribed described(eKind nKind, const ELEMENT& oElement)
{
    tDescribed sDescribed;
    sDescribed.nKind = nKind;
    // The name of the element is the class identifier, the key by which the description is later
    // matched to a class of the plug-in.
    sDescribed.sClass.strCid = oElement.getName();
    sDescribed.sClass.strLabel = oElement.getLabel();
    sDescribed.sClass.vecVersions = versions_of(oElement.getVersions());
    sDescribed.sClass.vecProvided = iids(oElement.getProvided_interfaces());
    sDescribed.sClass.vecRequired = iids(oElement.getRequired_interfaces());
    sDescribed.sClass.vecOptional = iids(oElement.getRequired_optional_interfaces());
    sDescribed.sObject.nKind = nKind;
    sDescribed.sObject.vecProperties =
        properties_of(oElement.getProperty_set_description().getProperty_descriptions());
    sDescribed.strDescription = oElement.getDescription();
    sDescribed.sObject.sHelpLink = optional_text(oElement.getHelp_link());
    return sDescribed;
}

tDescribed described_service(const xsdpd::Service_description& oElement)
{
    tDescribed sDescribed = described(eKind::Service, oElement);
    // A missing run level becomes an empty string. That does not match the "system" which
    // ExpectAgree wants for a service made without a configuration, so such a service has to state
    // its level in the file.
    sDescribed.sObject.strRunlevel =
        oElement.getRunlevel().present() ? std::string(oElement.getRunlevel().get()) : "";
    return sDescribed;
}

tDescribed described_active_runner(const xsdpd::Activerunner_description& oElement)
{
    tDescribed sDescribed = described(eKind::ActiveRunner, oElement);
    sDescribed.sObject.nCategory = oElement.getCategory();
    return sDescribed;
}

// Filters, streaming sinks and streaming sources share one element type, so the caller has to pass
// the kind that belongs to the list it reads.
tDescribed described_graph_object(eKind nKind, const xsdpd::Graph_object_description& oElement)
{
    tDescribed sDescribed = described(nKind, oElement);
    sDescribed.sObject.nCategory = oElement.getCategory();
    const xsdpd::Pin_set_description& oPins = oElement.getPin_set_description();
    sDescribed.sObject.bDynamicInputPins = oPins.getDynamic_input_pins();
    sDescribed.sObject.bDynamicOutputPins = oPins.getDynamic_output_pins();
    // The two flags for binding pins may be missing in the file, and missing counts as false; the
    // two flags above are read directly.
    sDescribed.sObject.bDynamicInputBindingPins = oPins.getDynamic_input_binding_pins().present() &&
                                                  oPins.getDynamic_input_binding_pins().get();
    sDescribed.sObject.bDynamicOutputBindingPins =
        oPins.getDynamic_output_binding_pins().present() &&
        oPins.getDynamic_output_binding_pins().get();
    for (const auto& oPin : oPins.getPin_descriptions().getPin_description())
    {
        // Filled by position: name, meta type, direction, stream type properties, description.
        // Pins are compared as a vector, so their order in the file matters.
        sDescribed.sObject.vecPins.push_back(
            {oPin.getName(), oPin.getStreamtype_description().getMetatype_name(),
             oPin.getDirection(),
             properties_of(oPin.getStreamtype_description().getProperty_descriptions()),
             oPin.getDescription()});
    }
    for (const auto& oBinding :
         oPins.getBinding_object_descriptions().getBinding_object_description())
    {
        sDescribed.sObject.vecBindings.push_back({oBinding.getName(), oBinding.getIid(),
                                                  oBinding.getProxy_oid(), oBinding.getDirection(),
                                                  oBinding.getDescription()});
    }
    for (const auto& oRunner : oPins.getRunner_descriptions().getRunner_description())
    {
        tRunnerFacts sRunner;
        sRunner.strName = oRunner.getName();
        sRunner.nActivationType = oRunner.getActivation_type();
        sRunner.strDescription = oRunner.getDescription();
        // A runner without a trigger hint keeps the default values of tRunnerFacts for all hint
        // members, and these are what the object's runner is then compared with.
        if (oRunner.getTrigger_hint().present())
        {
            const xsdpd::Trigger_hint& oHint = oRunner.getTrigger_hint().get();
            sRunner.bDataTriggered = oHint.getData_triggered();
            sRunner.strDataInput = oHint.getData_input();
            sRunner.bThreadTriggered = oHint.getThread_triggered();
            sRunner.bThreadCyclic = oHint.getThread_cyclic();
            sRunner.bTimerTriggered = oHint.getTimer_triggered();
            sRunner.nTimerInterval = oHint.getTimer_interval();
        }
        sDescribed.sObject.vecRunners.push_back(sRunner);
    }
    return sDescribed;
}

/// The components of a description file, in document order, by list.
std::vector<tDescribed> components_of(const xsdpd::Plugindescription& oDocument)
{
    // Every list has to be read here: a component of a list left out would show up as a class that
    // is not described. The order has no effect on the later comparison, which looks the
    // components up by class identifier.
    std::vector<tDescribed> vecComponents;
    for (const auto& oElement : oDocument.getService_descriptions().getService_description())
    {
        vecComponents.push_back(described_service(oElement));
    }
    for (const auto& oElement : oDocument.getFilter_descriptions().getFilter_description())
    {
        vecComponents.push_back(described_graph_object(eKind::Filter, oElement));
    }
    for (const auto& oElement :
         oDocument.getActiverunner_descriptions().getActiverunner_description())
    {
        vecComponents.push_back(described_active_runner(oElement));
    }
    for (const auto& oElement :
         oDocument.getSamplestream_descriptions().getSamplestream_description())
    {
        vecComponents.push_back(described(eKind::SampleStream, oElement));
    }
    for (const auto& oElement :
         oDocument.getBindingproxy_descriptions().getBindingproxy_description())
    {
        vecComponents.push_back(described(eKind::BindingProxy, oElement));
    }
    for (const auto& oElement : oDocument.getStreaming_sink_descriptions().getStreaming_sink())
    {
        vecComponents.push_back(described_graph_object(eKind::StreamingSink, oElement));
    }
    for (const auto& oElement : oDocument.getStreaming_source_descriptions().getStreaming_source())
    {
        vecComponents.push_back(described_graph_object(eKind::StreamingSource, oElement));
    }
    return vecComponents;
}

/// The shipped plug-ins loaded once into a runtime of the test, with a
/// stand-in clock for the objects that need one to be made.
class cLoadedPlugins
{
public:
    cLoadedPlugins()
    {
        // The clock is registered in the constructor, so it is in the runtime before Plugin can
        // load anything or a test can make an object.
        m_oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                             "reference_clock.service.vexo.cid");
    }

    /// The plug-in object of @p strPlugin, loaded at its first request;
    /// null when it does not load.
    vexo::dava::ant::IPlugin* Plugin(const std::string& strPlugin)
    {
        // A failed load is remembered as a null entry. The failure is thus reported once, at the
        // first request, and further requests return null without another try.
        auto itLoaded = m_mapPlugins.find(strPlugin);
        if (itLoaded == m_mapPlugins.end())
        {
            object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
            const std::string strFile = s_strPlugins + strPlugin + ".vexoplugin";
            const tResult oLoad = m_oRuntime.Runtime().RegisterPlugin(strFile.c_str(), 1, pInfo, 0);
            EXPECT_TRUE(oLoad.IsOk()) << strFile << ": " << oLoad.GetDescription();
            itLoaded = m_mapPlugins.emplace(strPlugin, oLoad.IsOk() ? pInfo : nullptr).first;
        }
        // The bare pointer is backed by the plug-in information kept in the map, so it is to be
        // used only while this object lives.
        return itLoaded->second ? itLoaded->second->GetPlugin() : nullptr;
    }

private:
    // Declared before the map so that it is destroyed after it: the references to the plug-ins are
    // released while the runtime still exists.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    std::map<std::string, object_ptr<vexo::dava::ant::IPluginInfo>> m_mapPlugins;
};

class ExamplePlugindescriptions : public ::testing::Test
{
protected:
    // Runs once before the tests of the suite, since the parsers and the model repository all need
    // the XML platform. If that does not start, the assertion returns early and s_pPlugins stays
    // null.
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(vexo::model::ant::InitializeXmlPlatform().IsFailed());
        // This makes only the runtime and the clock. Each plug-in is loaded when a test first asks
        // for it, so tests that just read files load none.
        s_pPlugins = new cLoadedPlugins();
    }

    static void TearDownTestSuite()
    {
        // Destroys the runtime explicitly at the end of the suite and not during the destruction
        // of statics; the null lets a repeated run start afresh.
        delete s_pPlugins;
        s_pPlugins = nullptr;
    }

    // Shared by the suite because a static member outlives the fixture object, which is made anew
    // for each test.
    static cLoadedPlugins* s_pPlugins;
};

cLoadedPlugins* ExamplePlugindescriptions::s_pPlugins = nullptr;

/// What a made object shows agrees with its description; the texts the
/// object gives of itself are the description's.
void ExpectAgree(const tObjectFacts& sObject, const tDescribed& sDescribed)
{
    const tObjectFacts& sFile = sDescribed.sObject;
    EXPECT_EQ(sObject.vecProperties, sFile.vecProperties);
    // An object that gives no description is no failure here; that the file has one is checked
    // where the components are gathered.
    if (sObject.sDescription.bPresent)
    {
        EXPECT_EQ(sObject.sDescription.strText, sDescribed.strDescription);
    }
    // The help link is compared only for an object that has a configuration, as bConfigured tells.
    if (sObject.bConfigured)
    {
        EXPECT_EQ(sObject.sHelpLink, sFile.sHelpLink);
    }
    switch (sDescribed.nKind)
    {
    case eKind::Service:
        // without a configuration a service is made at the system level
        EXPECT_EQ(sObject.bConfigured ? sObject.strRunlevel : "system", sFile.strRunlevel);
        break;
    case eKind::ActiveRunner:
        EXPECT_EQ(sObject.nCategory, sFile.nCategory);
        break;
    case eKind::Filter:
    case eKind::StreamingSink:
    case eKind::StreamingSource:
        EXPECT_EQ(sObject.nCategory, sFile.nCategory);
        EXPECT_EQ(sObject.vecPins, sFile.vecPins);
        EXPECT_EQ(sObject.vecBindings, sFile.vecBindings);
        EXPECT_EQ(sObject.vecRunners, sFile.vecRunners);
        EXPECT_EQ(sObject.bDynamicInputPins, sFile.bDynamicInputPins);
        EXPECT_EQ(sObject.bDynamicOutputPins, sFile.bDynamicOutputPins);
        EXPECT_EQ(sObject.bDynamicInputBindingPins, sFile.bDynamicInputBindingPins);
        EXPECT_EQ(sObject.bDynamicOutputBindingPins, sFile.bDynamicOutputBindingPins);
        break;
    // Sample streams and binding proxies are described by the common part alone, so nothing is
    // left to compare for them.
    default:
        break;
    }
}

// Comparing sets finds both a plug-in without a description and a description without a plug-in.
TEST_F(ExamplePlugindescriptions, TheFolderHoldsOneDescriptionPerShippedPlugin)
{
    std::set<std::string> setFound;
    for (const std::string& strFile : tracked_files())
    {
        if (strFile.compare(0, s_strFolder.size(), s_strFolder) == 0)
        {
            // The rest of the path is kept whole, extension and subfolders included, so a stray
            // file of another type or in a deeper folder also makes the sets differ.
            setFound.insert(strFile.substr(s_strFolder.size()));
        }
    }
    std::set<std::string> setExpected;
    for (const std::string& strPlugin : shipped_plugins())
    {
        setExpected.insert(strPlugin + ".plugindescription");
    }
    EXPECT_EQ(setExpected, setFound);
}

TEST_F(ExamplePlugindescriptions, TheBuildPutsEachBesideItsPlugin)
{
    for (const std::string& strPlugin : shipped_plugins())
    {
        SCOPED_TRACE(strPlugin);
        EXPECT_TRUE(fs::exists(s_strPlugins + strPlugin + ".vexoplugin"));
        const std::string strCopy = s_strPlugins + strPlugin + ".plugindescription";
        // An assertion, since read_file would turn a missing copy into an empty text and the
        // comparison would only show a misleading difference.
        ASSERT_TRUE(fs::exists(strCopy));
        EXPECT_EQ(read_file(source_of(strPlugin)), read_file(strCopy));
    }
}

TEST_F(ExamplePlugindescriptions, EachIsValidAgainstTheSchema)
{
    for (const std::string& strPlugin : shipped_plugins())
    {
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // every collected problem.
        EXPECT_EQ(std::vector<std::string>(), schema_errors(source_of(strPlugin)));
    }
}

/// A validating parse that finds nothing proves nothing: broken copies of
/// a description are refused, naming the file and the line of the fault.
TEST_F(ExamplePlugindescriptions, TheSchemaCheckNamesFileAndLineOfAFault)
{
    struct tBreak
    {
        const char* strWhat;
        /// The description that is broken.
        std::string strPlugin;
        /// The first occurrence of strFrom becomes strTo; the fault is
        /// reported on the line of strAt, searched from there.
        std::string strFrom;
        std::string strTo;
        std::string strAt;
    };
    // In the first case "<major>" is found again right at the replaced text, so the fault is
    // expected on that very line. In the second the name is gone and the search runs on to the
    // closing tag of the document, whose line is then expected.
    const std::vector<tBreak> vecBreaks = {
        {"a number that is no number", "vexo_clock", "<major>1</major>", "<major>one</major>",
         "<major>"},
        // a content model is checked where its element ends
        {"a required child missing", "vexo_clock", "<name>vexo_clock</name>", "",
         "</plugindescription>"},
        {"an unknown element", "vexo_clock", "<plugin_checksum/>",
         "<plugin_checksum/><plugin_sum/>", "<plugin_sum/>"},
        {"a boolean that is no boolean", "example_objects", "<dynamic_input_pins>false<",
         "<dynamic_input_pins>no<", "<dynamic_input_pins>"},
    };
    const vexo_test::cTestFolder oDir("schema_faults");
    const std::string strFile = oDir.Join("broken.plugindescription");
    for (const tBreak& sBreak : vecBreaks)
    {
        SCOPED_TRACE(sBreak.strWhat);
        // Read anew for each case, so every broken copy holds exactly one fault.
        std::string strText = read_file(source_of(sBreak.strPlugin));
        const std::size_t nFrom = strText.find(sBreak.strFrom);
        // If a description changes so that the text to break no longer occurs, the test stops here
        // and does not go on to parse an unbroken file.
        ASSERT_NE(std::string::npos, nFrom);
        strText.replace(nFrom, sBreak.strFrom.size(), sBreak.strTo);
        // Searched in the changed text and from the place of the change, so an earlier occurrence
        // of the same tag is passed over and the line fits the file the parser will read.
        const std::size_t nAt = strText.find(sBreak.strAt, nFrom);
        ASSERT_NE(std::string::npos, nAt);
        const std::string strLine = std::to_string(
            std::count(strText.begin(), strText.begin() + static_cast<std::ptrdiff_t>(nAt), '\n') +
            1);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the parser opens the file; truncating removes the previous case.
        std::ofstream(strFile, std::ios::binary | std::ios::trunc) << strText;
        const std::vector<std::string> vecErrors = schema_errors(strFile);
        ASSERT_FALSE(vecErrors.empty());
        EXPECT_EQ(0u, vecErrors.front().find(strFile + ":" + strLine + ":"))
            << vecErrors.front() << " (line " << strLine << ")";
    }
}

TEST_F(ExamplePlugindescriptions, EachLoadsAndSavesToTheSameBytes)
{
    const vexo_test::cTestFolder oDir("plugindescription_round_trip");
    for (const std::string& strPlugin : shipped_plugins())
    {
        SCOPED_TRACE(strPlugin);
        // A fresh repository for each plug-in, so nothing of the model loaded before can reach the
        // saved file.
        auto pRepository = std::make_shared<vexo::model::cPlugindescriptionModelRepository>();
        const tResult oLoad = pRepository->Load(source_of(strPlugin), false);
        ASSERT_TRUE(oLoad.IsOk()) << oLoad.GetDescription();
        ASSERT_TRUE(pRepository->GetModel());
        // Saved into the test folder under the same base name, which leaves the source file as it
        // is for the comparison.
        const std::string strSaved = oDir.Join(strPlugin + ".plugindescription");
        const tResult oSave = pRepository->Save(strSaved);
        ASSERT_TRUE(oSave.IsOk()) << oSave.GetDescription();
        EXPECT_EQ(read_file(source_of(strPlugin)), read_file(strSaved));
    }
}

/// What the test cannot make of a class, by class identifier (none so far).
const std::set<std::string>& classes_not_made()
{
    // A class identifier belongs here when its object cannot be made in this runtime. The set is
    // compared for equality, so an entry whose class can be made after all fails the test as well.
    static const std::set<std::string> s_setClasses;
    return s_setClasses;
}

// Checks both directions: each class the factory lists must have a description that agrees with
// it, and each description must belong to a listed class. Where an object can be made, its own
// facts are compared too.
TEST_F(ExamplePlugindescriptions, EachTellsWhatItsPluginOffers)
{
    std::set<std::string> setNotMade;
    for (const std::string& strPlugin : shipped_plugins())
    {
        SCOPED_TRACE(strPlugin);
        const std::unique_ptr<xsdpd::Plugindescription> pDocument = xsdpd::parsePlugindescription(
            source_of(strPlugin), vexo::model::ant::g_nBindingReadFlags);
        vexo::dava::ant::IPlugin* pPlugin = s_pPlugins->Plugin(strPlugin);
        // Ends the whole test, remaining plug-ins included; the reason for the failed load has
        // already been reported by Plugin.
        ASSERT_NE(pPlugin, nullptr);
        EXPECT_EQ(strPlugin, pDocument->getName());
        EXPECT_EQ(text_of(pPlugin->GetLabel()), pDocument->getCache_info().getPlugin_name());
        EXPECT_EQ("", pDocument->getCache_info().getPlugin_checksum());
        // Only the presence of this version is checked, not its value; the versions themselves are
        // compared in the next step.
        EXPECT_TRUE(pDocument->getCache_info().getPlugin_version().present());
        EXPECT_EQ(plugin_versions(*pPlugin), versions_of(pDocument->getVersions()));

        std::map<std::string, tDescribed> mapDescribed;
        for (const tDescribed& sDescribed : components_of(*pDocument))
        {
            // On a repeated class identifier emplace keeps the first entry and returns false, so
            // the repetition is reported and the comparison below uses the first description.
            EXPECT_TRUE(mapDescribed.emplace(sDescribed.sClass.strCid, sDescribed).second)
                << "described twice: " << sDescribed.sClass.strCid;
            EXPECT_NE("", sDescribed.strDescription) << sDescribed.sClass.strCid;
        }
        object_ptr<const vexo::dava::ant::IClassFactory> pFactory;
        ASSERT_TRUE(pPlugin->GetClassFactory(pFactory).IsOk());
        vexo::dava::ant::object_enum<const vexo::dava::ant::IClassInfo> lstClasses;
        ASSERT_TRUE(pFactory->GetClasses(lstClasses).IsOk());
        std::set<std::string> setClasses;
        for (auto itClass = lstClasses.cbegin(); itClass != lstClasses.cend(); ++itClass)
        {
            const tClassFacts sClass = class_facts(**itClass);
            SCOPED_TRACE(sClass.strCid);
            setClasses.insert(sClass.strCid);
            const auto itDescribed = mapDescribed.find(sClass.strCid);
            if (itDescribed == mapDescribed.end())
            {
                ADD_FAILURE() << "the class is not described";
                // Without a description there is nothing to compare, but the remaining classes are
                // still checked.
                continue;
            }
            const tDescribed& sDescribed = itDescribed->second;
            EXPECT_EQ(sClass.strLabel, sDescribed.sClass.strLabel);
            EXPECT_EQ(sClass.vecVersions, sDescribed.sClass.vecVersions);
            EXPECT_EQ(sClass.vecProvided, sDescribed.sClass.vecProvided);
            EXPECT_EQ(sClass.vecRequired, sDescribed.sClass.vecRequired);
            EXPECT_EQ(sClass.vecOptional, sDescribed.sClass.vecOptional);

            object_ptr<vexo::dava::ant::IObject> pObject;
            // The result is not looked at; whether an object came back decides. A class without
            // one has had its static facts compared above and is noted for the check at the end.
            pFactory->CreateInstance(sClass.strCid.c_str(), pObject, "");
            if (!pObject)
            {
                setNotMade.insert(sClass.strCid);
                continue;
            }
            const tObjectFacts sObject = object_facts(*pObject);
            // The core's system objects (session manager, RPC object
            // registry, sample stream tracer) are services by name and by
            // the run level they are made at, without the service interface.
            const eKind nKind = sObject.nKind == eKind::None ? eKind::Service : sObject.nKind;
            EXPECT_EQ(nKind, sDescribed.nKind) << "listed as " << sDescribed.nKind;
            ExpectAgree(sObject, sDescribed);
        }
        for (const auto& oDescribed : mapDescribed)
        {
            // The reverse direction: a described identifier that the factory did not list counts 0
            // here, for instance after a class was removed or renamed in the plug-in.
            EXPECT_EQ(1u, setClasses.count(oDescribed.first))
                << "described, but the plug-in has no such class: " << oDescribed.first;
        }
    }
    // Stands after the loop because the set gathers the classes of all plug-ins.
    EXPECT_EQ(classes_not_made(), setNotMade);
}

} // namespace
