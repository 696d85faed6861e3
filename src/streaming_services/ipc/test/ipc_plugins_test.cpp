// The transport plug-in files as the runtime loads them, one row per
// plug-in: name, versions, the classes in order with their ids, labels,
// dependency and versions, the documentation texts and the nested
// transport properties of every component, the factory's refusals and the
// exported entry points. Then the names of every plug-in's threads and,
// over the UDP plug-in, a receiver's warning line. The program runs in the UDP
// transports' test network (for the multicast sender's group), or skips
// what needs it.
#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/test_network.h"

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ipc_plugins_test
{
namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
// The interface through which the tests start and stop a component.
typedef vexo::streaming::ant::IStreamingService tService;

/// One property of a component: its path, type, default and description.
struct tPropertyRow
{
    // Relative to where the row is used: "port" in the expected tables, "sink/port" when collected
    // from a component.
    std::string strPath;
    std::string strType;
    std::string strDefault;
    std::string strDescription;
};

// What one class is expected to report. The pointers are borrowed, so they must refer to literals
// or to strings that live as long as the table.
struct tClassRow
{
    const char* strCid;
    const char* strLabel;
    const char* strDescription;
    const char* strHelpLink;
    /// "sink" or "source": where the transport's properties are nested.
    const char* strNest;
    /// The transport's properties, exactly these, in this order.
    std::vector<tPropertyRow> vecTransport;
};

// strFile comes from the build and is used both for registering with the runtime and for dlopen.
// The classes stand in the order in which the factory has to list them.
struct tPluginRow
{
    const char* strFile;
    const char* strName;
    std::vector<tClassRow> vecClasses;
};

// Compared as literal text: the components are expected to deliver the link with $(VEXO_DIR)
// unexpanded.
const char* const s_strDoc = "$(VEXO_DIR)/doc/vexo_html/";

// Returns a new string by value. A row that keeps a pointer into it needs the string stored
// somewhere lasting first.
std::string doc(const char* strPage)
{
    return std::string(s_strDoc) + strPage;
}

/// The plug-ins, one row each.
const std::vector<tPluginRow>& plugins()
{
    // These strings are static and come before the table because its rows keep their c_str(). As
    // ordinary locals they would be gone after the first call, while the static table would go on
    // pointing at them.
    static const std::string s_strUdpSink = doc("page_ipc_udp_plugin.html#section_udp_ipc_sink");
    static const std::string s_strUdpSource =
        doc("page_ipc_udp_plugin.html#section_udp_ipc_source");
    static const std::string s_strMcSink =
        doc("page_ipc_udp_plugin.html#section_udp_multicast_ipc_sink");
    static const std::string s_strMcSource =
        doc("page_ipc_udp_plugin.html#section_udp_multicast_ipc_source");
    static const std::string s_strHostOnlySink =
        doc("page_ipc_host_only_plugin.html#section_host_only_ipc_sink");
    static const std::string s_strHostOnlySource =
        doc("page_ipc_host_only_plugin.html#section_host_only_ipc_source");
    static const std::string s_strTcpSink = doc("page_ipc_tcp_plugin.html#section_tcp_ipc_sink");
    static const std::string s_strTcpSource =
        doc("page_ipc_tcp_plugin.html#section_tcp_ipc_source");
    static const std::string s_strSctpSink = doc("page_ipc_sctp_plugin.html#section_sctp_ipc_sink");
    static const std::string s_strSctpSource =
        doc("page_ipc_sctp_plugin.html#section_sctp_ipc_source");
    // Defaults are written as the property's ToString gives them, so a flag is "true" or "false"
    // and a number is its digits. A new transport property needs a row here, since the comparison
    // fails on additional as well as on missing entries.
    static const std::vector<tPluginRow> s_vecPlugins = {
        {VEXO_IPC_UDP_PLUGIN,
         "VEXO UDP IPC Services Plugin",
         {{"udp_sender.streaming_sink.vexo.cid",
           "IPC UDP Sender",
           "Use this Streaming Sink to transmit sample data to another VEXO System using UDP "
           "protocol.",
           s_strUdpSink.c_str(),
           "sink",
           {{"interface", "cString", "127.0.0.1", "IP address for communication."},
            {"port", "tUInt32", "0", "Opened port for communication."},
            {"maximum_packet_size", "tUInt32", "1400", "Specified limit for the package size."},
            {"allowed_subscribers", "cString", "",
             "Addresses or networks (address/prefix length) allowed to subscribe, separated by "
             "commas; empty: anyone."}}},
          {"udp_receiver.streaming_source.vexo.cid",
           "IPC UDP Receiver",
           "Use this Streaming Source to receive sample data from another VEXO System using UDP "
           "protocol.",
           s_strUdpSource.c_str(),
           "source",
           {{"host", "cString", "", "IP Address for communication."},
            {"port", "tUInt32", "0", "Opened port for communication."}}},
          {"udp_multicast_sender.streaming_sink.vexo.cid",
           "IPC UDP Multicast Sender",
           "Use this Streaming Sink to transmit sample data to another VEXO System using UDP "
           "multicast protocol.",
           s_strMcSink.c_str(),
           "sink",
           {{"multicast_group", "cString", "0.0.0.0", "Multicast IP address for communication"},
            {"port", "tUInt32", "0", "Opened port for communication."},
            {"ip_multicast_loop", "tBool", "false",
             "If enabled the sender receives outgoing multicast packages."},
            {"maximum_packet_size", "tUInt32", "1400",
             "Specified limit for the multicast package size."}}},
          {"udp_multicast_receiver.streaming_source.vexo.cid",
           "IPC UDP Multicast Receiver",
           "Use this Streaming Source to receive sample data from another VEXO System using UDP "
           "multicast protocol.",
           s_strMcSource.c_str(),
           "source",
           {{"multicast_group", "cString", "", "Multicast IP address for communication."},
            {"port", "tUInt32", "0", "Opened port for communication."},
            {"ip_multicast_loop", "tBool", "false",
             "If enabled the sender receives outgoing multicast packages."}}}}},
        {VEXO_IPC_HOST_ONLY_PLUGIN,
         "VEXO Host Only IPC Services Plugin",
         {{"host_only_sender.streaming_sink.vexo.cid",
           "IPC Host Only Sender",
           "Use this Streaming Sink to transmit sample data to another local VEXO System using "
           "Unix Sockets on Linux and Pipes on Windows.",
           s_strHostOnlySink.c_str(),
           "sink",
           {{"communication_end_point_name", "cString", "",
             "Unambiguous specified name for communication socket."},
            {"allowed_peer_users", "cString", "",
             "Further local users (names or ids, separated by commas) whose receivers are "
             "accepted besides the own user and root; '*': anyone."}}},
          {"host_only_receiver.streaming_source.vexo.cid",
           "IPC Host Only Receiver",
           "Use this Streaming Source to receive sample data from another local VEXO System "
           "using Unix Sockets on Linux and Pipes on Windows.",
           s_strHostOnlySource.c_str(),
           "source",
           {{"communication_end_point_name", "cString", "",
             "Unambiguous specified name for communication socket."},
            {"allowed_peer_users", "cString", "",
             "Further local users (names or ids, separated by commas) whose senders are trusted "
             "besides the own user and root; '*': anyone."}}}}},
        {VEXO_IPC_TCP_PLUGIN,
         "VEXO TCP IPC Services Plugin",
         {{"tcp_sender.streaming_sink.vexo.cid",
           "IPC TCP Sender",
           "Use this Streaming Sink to transmit sample data to another VEXO System using TCP "
           "protocol.",
           s_strTcpSink.c_str(),
           "sink",
           {{"interface", "cString", "127.0.0.1",
             "This specifies the IP address of the interface to listen for clients on."},
            {"port", "tUInt32", "0", "The TCP port to listen for clients on."},
            {"no_tcp_delay", "tBool", "true",
             "If activated, the TCP_NODELAY option will be set for the socket."}}},
          {"tcp_receiver.streaming_source.vexo.cid",
           "IPC TCP Receiver",
           "Use this Streaming Source to receive sample data from another VEXO System using TCP "
           "protocol.",
           s_strTcpSource.c_str(),
           "source",
           {{"host", "cString", "", "IP address for communication."},
            {"port", "tUInt32", "0", "Opened port for communication."}}}}},
        {VEXO_IPC_SCTP_PLUGIN,
         "VEXO SCTP IPC Services Plugin",
         {{"sctp_sender.streaming_sink.vexo.cid",
           "IPC SCTP Sender",
           "Use this Streaming Sink to transmit sample data to another local VEXO System using "
           "SCTP protocol.",
           s_strSctpSink.c_str(),
           "sink",
           {{"interface", "cString", "127.0.0.1", "IP address for communication."},
            {"port", "tUInt32", "0", "Opened port for communication."}}},
          {"sctp_receiver.streaming_source.vexo.cid",
           "IPC SCTP Receiver",
           "Use this Streaming Source to receive sample data from another local VEXO System "
           "using SCTP protocol.",
           s_strSctpSource.c_str(),
           "source",
           {{"host", "cString", "", "URL for communication."},
            {"port", "tUInt32", "0", "Opened port for communication."}}}}},
    };
    return s_vecPlugins;
}

/// The ten class ids of the transports.
const std::vector<std::string>& all_transport_cids()
{
    // Written out apart from plugins() on purpose of comparison: an id spelled differently in the
    // two lists makes the count in the refusal test come out wrong.
    static const std::vector<std::string> s_vecCids = {
        "udp_sender.streaming_sink.vexo.cid",
        "udp_receiver.streaming_source.vexo.cid",
        "udp_multicast_sender.streaming_sink.vexo.cid",
        "udp_multicast_receiver.streaming_source.vexo.cid",
        "host_only_sender.streaming_sink.vexo.cid",
        "host_only_receiver.streaming_source.vexo.cid",
        "tcp_sender.streaming_sink.vexo.cid",
        "tcp_receiver.streaming_source.vexo.cid",
        "sctp_sender.streaming_sink.vexo.cid",
        "sctp_receiver.streaming_source.vexo.cid"};
    return s_vecCids;
}

// Turns a getter that writes into an IString into one that returns std::string. The wrapper refers
// to strText, so the text is there when fnGet returns. The result code is dropped; a getter that
// writes nothing yields an empty string.
std::string text_of(const std::function<tResult(vexo::base::ant::IString&&)>& fnGet)
{
    std::string strText;
    fnGet(vexo::base::ant::vexo_string<std::string>(&strText));
    return strText;
}

/// Every property below a set as path, type, value and description, in
/// order; the reserved "#__" entries only as the descriptions.
class cPropertyCollector : public vexo::base::ant::cPropertiesHelper
{
public:
    // Appends to the caller's vector, which must outlive the collector. The prefix is put before
    // each name, so a nested collector gets "sink/" and records "sink/port".
    explicit cPropertyCollector(std::vector<tPropertyRow>& vecRows, std::string strPrefix = "")
        : m_vecRows(vecRows), m_strPrefix(std::move(strPrefix))
    {
    }
    // Called back by IProperties::Get for a property. It calls Get again on a nested set with a
    // second collector, so the rows come out depth first with each parent ahead of its children.
    tResult SetProperty(const vexo::base::ant::IProperty& oProperty) override
    {
        const std::string strName =
            text_of([&](vexo::base::ant::IString&& s) { return oProperty.GetName(std::move(s)); });
        // Reserved entries give no row of their own. The description among them is picked up by
        // the collector one level above, which knows the row it belongs to.
        if (strName.compare(0, 3, "#__") == 0)
        {
            return ERR_NOERROR;
        }
        tPropertyRow sRow;
        sRow.strPath = m_strPrefix + strName;
        // A property that only groups others may have no value; type and default then stay empty.
        if (const vexo::base::ant::IPropertyValue* pValue = oProperty.GetValue())
        {
            sRow.strType = text_of([&](vexo::base::ant::IString&& s)
                                   { return pValue->GetType(std::move(s)); });
            sRow.strDefault = text_of([&](vexo::base::ant::IString&& s)
                                      { return pValue->ToString(std::move(s)); });
        }
        object_ptr<const vexo::base::ant::IProperties> pNested;
        if (oProperty.GetProperties(pNested).IsOk() && pNested)
        {
            // The children go into a vector of their own because the parent's row has to be
            // completed with its description and stored before them.
            std::vector<tPropertyRow> vecNested;
            cPropertyCollector oNested(vecNested, sRow.strPath + "/");
            pNested->Get(oNested);
            // the description is a reserved entry of the nested set
            vexo::base::ant::property<vexo_util::cString> oDescription;
            // Without this entry the description stays empty, which shows up as a difference from
            // a table row that expects one.
            if (pNested->GetProperty("#__description", oDescription).IsOk())
            {
                sRow.strDescription = oDescription.GetValueT().GetPtr();
            }
            m_vecRows.push_back(sRow);
            m_vecRows.insert(m_vecRows.end(), vecNested.begin(), vecNested.end());
            return ERR_NOERROR;
        }
        // A property without a nested set: it is recorded with no description.
        m_vecRows.push_back(sRow);
        return ERR_NOERROR;
    }

private:
    std::vector<tPropertyRow>& m_vecRows;
    std::string m_strPrefix;
};

// All properties of a component, nested ones included, as flat rows. A component without a
// property set gives an empty vector.
std::vector<tPropertyRow> properties_of(const vexo::base::ant::IConfiguration& oConfiguration)
{
    std::vector<tPropertyRow> vecRows;
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    if (oConfiguration.GetProperties(pProperties).IsOk() && pProperties)
    {
        cPropertyCollector oCollector(vecRows);
        pProperties->Get(oCollector);
    }
    return vecRows;
}

// Puts a row into one line, so that vectors of rows can be compared, sorted and printed on failure
// as plain strings, for example: port tUInt32 '0' 'Opened port for communication.'
std::string describe(const tPropertyRow& sRow)
{
    return sRow.strPath + " " + sRow.strType + " '" + sRow.strDefault + "' '" +
           sRow.strDescription + "'";
}

// Failures are returned as bracketed words instead of an error, so the message of a failed
// comparison tells a missing interface from a missing property.
std::string text_property(const IObject& oObject, const char* strPath)
{
    const auto* pConfiguration =
        vexo::dava::ant::dava_cast<const vexo::base::ant::IConfiguration*>(&oObject);
    if (pConfiguration == nullptr)
    {
        return "(no configuration)";
    }
    // GetPtr points into a temporary string. The conversion to the returned std::string copies the
    // text before the temporary goes.
    return vexo::base::catwo::get_property_by_path<vexo_util::cString>(*pConfiguration, strPath,
                                                                       vexo_util::cString("(none)"))
        .GetPtr();
}

std::string version_text(const vexo::dava::ant::tNamedVersion& sVersion)
{
    return std::string(sVersion.m_strName) + " " +
           std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
           std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
           std::to_string(sVersion.m_sVersion.m_ui32PatchVersion) + "." +
           std::to_string(sVersion.m_sVersion.m_ui32TweakVersion);
}

/// A plug-in registered with a fresh runtime, and its factory.
class cLoadedPlugin
{
public:
    // m_nLoaded keeps the first failure of two steps, registering and fetching the factory. A test
    // has to check it before using m_pInfo or m_pFactory, which may be empty otherwise.
    explicit cLoadedPlugin(const char* strFile)
    {
        m_nLoaded = m_oRuntime.Runtime().RegisterPlugin(strFile, 1, m_pInfo, 0);
        if (m_nLoaded.IsOk())
        {
            m_nLoaded = m_pInfo->GetPlugin()->GetClassFactory(m_pFactory);
        }
    }
    // Releases in the reverse order of loading. The factory comes from the plug-in, so its
    // reference has to go before the plug-in is unregistered, and the runtime is taken down last.
    // Objects made by the factory must be gone by then, which is why the tests declare them after
    // the plug-in.
    ~cLoadedPlugin()
    {
        m_pFactory.Reset();
        // Empty when the registration failed; there is nothing to unregister then.
        if (m_pInfo)
        {
            m_oRuntime.Runtime().UnregisterPlugin(m_pInfo, 0);
        }
        m_pInfo.Reset();
        m_oRuntime.Runtime().ChangeRunLevel(0);
    }
    cLoadedPlugin(const cLoadedPlugin&) = delete;
    cLoadedPlugin& operator=(const cLoadedPlugin&) = delete;

    // First member, so it is built before the plug-in is registered and destroyed after the
    // references below.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    tResult m_nLoaded;
    object_ptr<vexo::dava::ant::IPluginInfo> m_pInfo;
    object_ptr<const vexo::dava::ant::IClassFactory> m_pFactory;
};

TEST(IPCPlugins, NameVersionsAndTheClassesInOrderWithTheirInformation)
{
    for (const tPluginRow& sPlugin : plugins())
    {
        SCOPED_TRACE(sPlugin.strName);
        // A runtime and a registration for each row, so no plug-in can lean on what another one
        // left behind.
        cLoadedPlugin oPlugin(sPlugin.strFile);
        ASSERT_EQ(oPlugin.m_nLoaded, ERR_NOERROR) << oPlugin.m_nLoaded.GetDescription();
        const vexo::dava::ant::IPlugin& oObject = *oPlugin.m_pInfo->GetPlugin();
        EXPECT_STREQ(oObject.GetLabel(), sPlugin.strName);
        std::vector<std::string> vecVersions;
        for (const auto& sVersion : oObject.GetVersions())
        {
            vecVersions.push_back(version_text(sVersion));
        }
        // Order and number count as well as the values: a further version entry fails here.
        EXPECT_EQ(vecVersions, (std::vector<std::string>{"vexo 3.13.2.0", "vexo::dava 3.1.0.0"}));

        vexo::dava::ant::object_enum<const vexo::dava::ant::IClassInfo> oClasses;
        ASSERT_EQ(oPlugin.m_pFactory->GetClasses(oClasses), ERR_NOERROR);
        std::vector<std::string> vecCids;
        std::vector<std::string> vecExpected;
        for (const tClassRow& sClass : sPlugin.vecClasses)
        {
            vecExpected.push_back(sClass.strCid);
        }
        for (const auto& pClass : oClasses)
        {
            vecCids.push_back(pClass->GetCID());
            SCOPED_TRACE(pClass->GetCID());
            // The row is looked up by id and not by position, so a wrong order does not also
            // produce label errors. An id without a row passes silently here and is caught by the
            // comparison of the id lists at the end.
            for (const tClassRow& sClass : sPlugin.vecClasses)
            {
                if (vecCids.back() == sClass.strCid)
                {
                    EXPECT_STREQ(pClass->GetCLabel(), sClass.strLabel);
                }
            }
            std::vector<std::string> vecDependencies;
            for (const auto& sDependency : pClass->GetCDependencies())
            {
                // The dependency's type is shown as its number in front of the interface id, so
                // both are checked in one string.
                vecDependencies.push_back(std::to_string(static_cast<int>(sDependency.m_nType)) +
                                          " " + sDependency.m_strIid);
            }
            EXPECT_EQ(vecDependencies,
                      std::vector<std::string>{"0 vexo_file_objects.devil.services.vexo.iid"});
            std::vector<std::string> vecClassVersions;
            for (const auto& sVersion : pClass->GetCVersions())
            {
                vecClassVersions.push_back(version_text(sVersion));
            }
            EXPECT_EQ(vecClassVersions, std::vector<std::string>{"vexo::dava 3.1.0.0"});
        }
        // Compares the lists unsorted, so the factory must list the classes in the order of the
        // table, with none added or left out.
        EXPECT_EQ(vecCids, vecExpected);
    }
}

TEST(IPCPlugins, EveryComponentCarriesItsTextsAndItsTransportsPropertiesNested)
{
    for (const tPluginRow& sPlugin : plugins())
    {
        SCOPED_TRACE(sPlugin.strName);
        cLoadedPlugin oPlugin(sPlugin.strFile);
        ASSERT_EQ(oPlugin.m_nLoaded, ERR_NOERROR) << oPlugin.m_nLoaded.GetDescription();
        for (const tClassRow& sClass : sPlugin.vecClasses)
        {
            SCOPED_TRACE(sClass.strCid);
            // Declared after oPlugin and so released before the plug-in is unregistered; the
            // object's code lives in the plug-in.
            object_ptr<IObject> pObject;
            ASSERT_EQ(oPlugin.m_pFactory->CreateInstance(sClass.strCid, pObject, "component"),
                      ERR_NOERROR);
            ASSERT_TRUE(pObject);
            EXPECT_EQ(text_property(*pObject, "#__description"), sClass.strDescription);
            EXPECT_EQ(text_property(*pObject, "#__help_link"), sClass.strHelpLink);

            const auto* pConfiguration =
                vexo::dava::ant::dava_cast<const vexo::base::ant::IConfiguration*>(pObject.Get());
            ASSERT_NE(pConfiguration, nullptr);
            // With the slash, "sink/" matches what lies below the group but not the group's own
            // row "sink".
            const std::string strNest = std::string(sClass.strNest) + "/";
            std::vector<std::string> vecNested;
            std::vector<std::string> vecExpected;
            bool bSynchronize = false;
            for (const tPropertyRow& sRow : properties_of(*pConfiguration))
            {
                // Takes direct children only. "sink/port" has no slash after the first 5
                // characters and is kept; a deeper path such as "sink/port/x" is passed over.
                if (sRow.strPath.compare(0, strNest.size(), strNest) == 0 &&
                    sRow.strPath.find('/', strNest.size()) == std::string::npos)
                {
                    tPropertyRow sShort = sRow;
                    // Cuts the group off, turning "sink/port" into "port", the form used in the
                    // tables.
                    sShort.strPath = sRow.strPath.substr(strNest.size());
                    vecNested.push_back(describe(sShort));
                }
                // This property belongs to the component and not to the transport, so it stands at
                // the top level, outside the nested group.
                if (sRow.strPath == "synchronize_timestamps")
                {
                    bSynchronize = true;
                    EXPECT_EQ(describe(sRow),
                              "synchronize_timestamps tBool 'true' 'If enabled, the current "
                              "Streamtime will be set to the received Sample.'");
                }
            }
            // The table lists the properties in an order of its own. Each line begins with the
            // name, so sorting the lines sorts by name: the UDP sender's become
            // allowed_subscribers, interface, maximum_packet_size, port.
            for (const tPropertyRow& sRow : sClass.vecTransport)
            {
                vecExpected.push_back(describe(sRow));
            }
            // the container keeps them by name
            std::sort(vecExpected.begin(), vecExpected.end());
            // Only the expected side was sorted, so this also checks that the component delivers
            // its properties by name.
            EXPECT_EQ(vecNested, vecExpected);
            // Works both ways: a source must have the property, and a sink must not.
            EXPECT_EQ(bSynchronize, std::string(sClass.strNest) == "source");
        }
    }
}

TEST(IPCPlugins, TheFactoryRefusesOtherTransportsAndAnEmptyId)
{
    for (const tPluginRow& sPlugin : plugins())
    {
        SCOPED_TRACE(sPlugin.strName);
        cLoadedPlugin oPlugin(sPlugin.strFile);
        ASSERT_EQ(oPlugin.m_nLoaded, ERR_NOERROR) << oPlugin.m_nLoaded.GetDescription();
        // Two near misses of a real id, one without its last part and one in capitals. A factory
        // that compared prefixes or ignored case would accept them.
        std::vector<std::string> vecOthers = {"udp_sender.streaming_sink.vexo",
                                              "UDP_SENDER.STREAMING_SINK.VEXO.CID"};
        for (const std::string& strCid : all_transport_cids())
        {
            // The ids of the other plug-ins are refused as well, so each file builds its own
            // classes and no others.
            bool bOwn = false;
            for (const tClassRow& sClass : sPlugin.vecClasses)
            {
                bOwn = bOwn || strCid == sClass.strCid;
            }
            if (!bOwn)
            {
                vecOthers.push_back(strCid);
            }
        }
        // Guards the test itself. The UDP plug-in has 4 classes, which gives 2 + 10 - 4 = 8
        // refused ids; those with 2 classes give 10. A class id in the table that is missing from
        // the list of all ids breaks the sum.
        EXPECT_EQ(vecOthers.size(), 2 + all_transport_cids().size() - sPlugin.vecClasses.size());
        for (const std::string& strCid : vecOthers)
        {
            SCOPED_TRACE(strCid);
            object_ptr<IObject> pObject;
            // Compares the bare error number, so the description that comes with the error does
            // not matter here.
            EXPECT_EQ(oPlugin.m_pFactory->CreateInstance(strCid.c_str(), pObject, "x")
                          .GetErrorCode()
                          .value,
                      ERR_NO_CLASS.error_code);
            EXPECT_FALSE(pObject);
        }
        object_ptr<IObject> pObject;
        // An empty id is told apart from an unknown one by its code and text, and the null pointer
        // below gets a third code.
        const tResult nEmpty = oPlugin.m_pFactory->CreateInstance("", pObject, "x");
        EXPECT_EQ(nEmpty.GetErrorCode().value, ERR_INVALID_ARG.error_code);
        EXPECT_NE(std::string(nEmpty.GetDescription()).find("CID is empty"), std::string::npos)
            << nEmpty.GetDescription();
        EXPECT_EQ(oPlugin.m_pFactory->CreateInstance(nullptr, pObject, "x").GetErrorCode().value,
                  ERR_POINTER.error_code);
    }
}

TEST(IPCPlugins, EachFileExportsTheSixEntryPoints)
{
    for (const tPluginRow& sPlugin : plugins())
    {
        SCOPED_TRACE(sPlugin.strName);
        // RTLD_LOCAL keeps the symbols of one plug-in out of the lookups of the next, which
        // exports the same names. RTLD_LAZY leaves functions unresolved until they are called, and
        // none is called here.
        void* pLibrary = dlopen(sPlugin.strFile, RTLD_LAZY | RTLD_LOCAL);
        ASSERT_NE(pLibrary, nullptr) << dlerror();
        for (const char* strSymbol :
             {"DAVA_GetVersion3", "DAVA_LoadPlugin3", "DAVA_UnloadPlugin3",
              "vexoEasySetProfilerInstance", "vexoFileGetVersion", "vexoFileSetObjects1"})
        {
            // dlsym looks for the plain name, so an entry point that was exported with C++ name
            // mangling would not be found.
            EXPECT_NE(dlsym(pLibrary, strSymbol), nullptr) << strSymbol;
        }
        dlclose(pLibrary);
    }
}

/// The log lines of the plug-ins it follows, waited for by their text.
class cLogLines : public vexo::dava::ant::ILogger
{
public:
    cLogLines() = default;
    virtual ~cLogLines() = default;
    cLogLines(const cLogLines&) = delete;
    cLogLines& operator=(const cLogLines&) = delete;

    // Can be called from the threads of a component while the test is reading, hence the lock. An
    // entry without text is stored as an empty line, since a std::string cannot be built from a
    // null pointer.
    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLines.push_back(sEntry.strMessage != nullptr ? sEntry.strMessage : "");
        m_oAdded.notify_all();
    }
    /// Leads the log entries of @p pPlugin here, until it is unloaded.
    tVoid Follow(vexo::dava::ant::IPlugin* pPlugin)
    {
        // A plug-in without the logging interface is left alone; its lines then never arrive and a
        // WaitFor runs into its time limit.
        auto* pLogging = vexo::dava::ant::dava_cast<vexo::dava::ant::IPluginLogging*>(pPlugin);
        if (pLogging != nullptr)
        {
            // Hands out a bare pointer to this object, so it must outlive the plug-in's use of it.
            // The order of the members in cTransportPlugin takes care of that.
            pLogging->SetLogger(this);
        }
    }
    // Returns copies taken under the lock, so the caller can go through them while further lines
    // arrive.
    std::vector<std::string> Matching(const std::string& strPart) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecFound;
        for (const std::string& strLine : m_vecLines)
        {
            if (strLine.find(strPart) != std::string::npos)
            {
                vecFound.push_back(strLine);
            }
        }
        return vecFound;
    }
    // True as soon as a line contains the text, false after 60 s. Lines that came before the call
    // count too, because the condition is checked once before the wait begins.
    bool WaitFor(const std::string& strPart) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oAdded.wait_for(oLock, std::chrono::seconds(60),
                                 [&]
                                 {
                                     // Goes through all lines on each wake-up, as several may have
                                     // been added since the last look.
                                     for (const std::string& strLine : m_vecLines)
                                     {
                                         if (strLine.find(strPart) != std::string::npos)
                                         {
                                             return true;
                                         }
                                     }
                                     return false;
                                 });
    }

private:
    // Mutable so that the const readers can lock and wait.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oAdded;
    std::vector<std::string> m_vecLines;
};

/// A transport plug-in with the fake kernel beside it, and its log lines.
class cTransportPlugin
{
public:
    // The kernel is added before a component can be made, since a component creates its threads
    // through it when it starts. The log is connected here as well, so the lines of the first
    // start are caught.
    explicit cTransportPlugin(const char* strFile) : m_oPlugin(strFile)
    {
        if (m_oPlugin.m_nLoaded.IsOk())
        {
            m_oPlugin.m_oRuntime.AddObject(m_pKernel, "kernel");
            m_oLog.Follow(m_oPlugin.m_pInfo->GetPlugin());
        }
    }
    cTransportPlugin(const cTransportPlugin&) = delete;
    cTransportPlugin& operator=(const cTransportPlugin&) = delete;

    /// A component of @p strCid named @p strName, its "sink" or "source"
    /// properties set from @p vecTexts (path, value) and @p vecNumbers.
    object_ptr<IObject> Make(const char* strCid, const char* strName,
                             const std::vector<std::pair<const char*, const char*>>& vecTexts,
                             const std::vector<std::pair<const char*, tUInt32>>& vecNumbers = {})
    {
        // An empty result means that the creation failed. It is already recorded as a failure, and
        // the caller has to stop on it before starting the component.
        object_ptr<IObject> pObject;
        EXPECT_EQ(m_oPlugin.m_pFactory->CreateInstance(strCid, pObject, strName), ERR_NOERROR);
        if (!pObject)
        {
            return pObject;
        }
        // The name under which the component appears as a graph object; the thread names and log
        // lines in the tests begin with or contain it.
        auto* pNamed =
            vexo::dava::ant::dava_cast<vexo::streaming::ant::INamedGraphObject*>(pObject.Get());
        EXPECT_NE(pNamed, nullptr);
        if (pNamed != nullptr)
        {
            pNamed->SetName(strName);
        }
        auto* pConfiguration =
            vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pObject.Get());
        for (const auto& sText : vecTexts)
        {
            // Properties are set while the component is not yet running, because the transport is
            // opened with them at the start.
            EXPECT_EQ(vexo::base::catwo::set_property_by_path<vexo_util::cString>(
                          *pConfiguration, sText.first, vexo_util::cString(sText.second)),
                      ERR_NOERROR);
        }
        for (const auto& sNumber : vecNumbers)
        {
            EXPECT_EQ(vexo::base::catwo::set_property_by_path<tUInt32>(
                          *pConfiguration, sNumber.first, sNumber.second),
                      ERR_NOERROR);
        }
        return pObject;
    }

    // An object without the service interface gives ERR_NO_INTERFACE instead of a null access, so
    // the caller's comparison reports it.
    static tResult SetState(const object_ptr<IObject>& pObject, tService::tStreamingState eState)
    {
        auto* pService = vexo::dava::ant::dava_cast<tService*>(pObject.Get());
        return pService != nullptr ? pService->SetState(eState) : tResult(ERR_NO_INTERFACE);
    }

    // The names of the threads in the order of their creation. The list covers the life of the
    // kernel, so threads that ended earlier are still in it.
    std::vector<std::string> ThreadNames() const
    {
        std::vector<std::string> vecNames;
        for (const auto& sCreation : m_pKernel->ThreadCreations())
        {
            vecNames.push_back(sCreation.strName);
        }
        return vecNames;
    }

    // Declared before the plug-in so that it is destroyed after it: while the plug-in is being
    // unregistered, it may still write to this logger.
    cLogLines m_oLog;
    cLoadedPlugin m_oPlugin;
    object_ptr<vexo_systemsdk_test::cFakeKernel> m_pKernel =
        make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
};

/// The UDP plug-in with the fake kernel beside it.
class UDPPlugin : public ::testing::Test, public cTransportPlugin
{
protected:
    UDPPlugin() : cTransportPlugin(VEXO_IPC_UDP_PLUGIN) {}
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests of this fixture
        // can use the factory without checking the load again.
        ASSERT_EQ(m_oPlugin.m_nLoaded, ERR_NOERROR) << m_oPlugin.m_nLoaded.GetDescription();
    }
};

// A thread is named after its component, then a dot and its role. The component called "c"
// therefore gives "c.receive_thread".
TEST_F(UDPPlugin, EveryComponentNamesItsThreadsAfterItsFullName)
{
    const struct
    {
        const char* strCid;
        std::vector<std::pair<const char*, const char*>> vecTexts;
        std::vector<std::string> vecThreads;
    } aCases[] = {
        {"udp_sender.streaming_sink.vexo.cid",
         {{"sink/interface", "127.0.0.1"}},
         {"c.accept_thread", "c.transmit_thread"}},
        {"udp_receiver.streaming_source.vexo.cid",
         {{"source/host", "127.0.0.1"}},
         {"c.receive_thread"}},
        {"udp_multicast_receiver.streaming_source.vexo.cid",
         {{"source/multicast_group", "239.255.0.1"}},
         {"c.receive_thread"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCid);
        // The kernel is shared by the cases and keeps old entries. After the sender's case the
        // list holds 2 names, so the next case must look only at what follows them.
        const std::size_t nBefore = ThreadNames().size();
        // Senders keep their properties under "sink" and receivers under "source", and the class
        // id tells which applies. Port 0 is accepted here, unlike in the TCP sender, so no free
        // port has to be looked for.
        object_ptr<IObject> pObject =
            Make(sCase.strCid, "c", sCase.vecTexts,
                 {{std::string(sCase.strCid).find("sender") != std::string::npos ? "sink/port"
                                                                                 : "source/port",
                   0}});
        ASSERT_TRUE(pObject);
        ASSERT_EQ(SetState(pObject, tService::State_Running), ERR_NOERROR);
        std::vector<std::string> vecNames = ThreadNames();
        vecNames.erase(vecNames.begin(), vecNames.begin() + static_cast<std::ptrdiff_t>(nBefore));
        // The order is checked too: the accept thread is created before the transmit thread.
        EXPECT_EQ(vecNames, sCase.vecThreads);
        // Stopped within the loop, so that its threads have ended before the next case starts a
        // component.
        EXPECT_EQ(SetState(pObject, tService::State_Shutdown), ERR_NOERROR);
    }
}

TEST_F(UDPPlugin, TheMulticastSenderNamesItsThreadsAfterItsFullName)
{
    // a group needs the route of the test network
    VEXO_REQUIRE_TEST_NETWORK();
    // A test of its own because the requirement above can skip it, which would otherwise take the
    // other UDP components with it.
    object_ptr<IObject> pSender =
        Make("udp_multicast_sender.streaming_sink.vexo.cid", "mc",
             {{"sink/multicast_group", "239.255.93.7"}}, {{"sink/port", 0}});
    ASSERT_TRUE(pSender);
    ASSERT_EQ(SetState(pSender, tService::State_Running), ERR_NOERROR);
    // The whole list can be compared, since the fixture and its kernel are new for each test.
    EXPECT_EQ(ThreadNames(), (std::vector<std::string>{"mc.accept_thread", "mc.transmit_thread"}));
    EXPECT_EQ(SetState(pSender, tService::State_Shutdown), ERR_NOERROR);
}

TEST_F(UDPPlugin, AReceiverThatCannotOpenWarnsOnceAndItsStopReturns)
{
    // Names under .invalid are reserved never to resolve, so the failure does not depend on the
    // network the test runs in.
    object_ptr<IObject> pReceiver = Make("udp_receiver.streaming_source.vexo.cid", "rx",
                                         {{"source/host", "no-such-host.invalid"}});
    ASSERT_TRUE(pReceiver);
    // The start succeeds although the host cannot be resolved. The receiver opens its stream
    // afterwards on its own thread, so the error has to be looked for in the log.
    ASSERT_EQ(SetState(pReceiver, tService::State_Running), ERR_NOERROR);
    ASSERT_TRUE(m_oLog.WaitFor("error occured in 'rx' (category: 'ipc_error'): "));
    // the failed Open pauses a second: the stop cuts the pause short
    EXPECT_EQ(SetState(pReceiver, tService::State_Shutdown), ERR_NOERROR);
    // Read after the shutdown, when the receive thread can add nothing more.
    const std::vector<std::string> vecLines = m_oLog.Matching("error occured in 'rx'");
    ASSERT_GE(vecLines.size(), 1u);
    // One line if the stop came before another failed try, two if a repeat was counted and then
    // reported. More would mean that failures are logged one by one.
    ASSERT_LE(vecLines.size(), 2u);
    EXPECT_NE(vecLines[0].find("Unable to resolve host 'no-such-host.invalid'"), std::string::npos)
        << vecLines[0];
    EXPECT_NE(vecLines[0].find("Unable to read from input stream."), std::string::npos)
        << vecLines[0];
    // The second line, if there is one, must be the summary with its repeat count and not the same
    // warning again.
    if (vecLines.size() == 2)
    {
        EXPECT_NE(vecLines[1].find("Unable to read from input stream. (repeated "),
                  std::string::npos)
            << vecLines[1];
    }
}

/// Why this kernel offers no SCTP socket; empty when it does.
std::string sctp_refusal()
{
    // Asks the kernel directly by creating the kind of socket in question, because SCTP may be
    // missing from a kernel or not be loaded.
    const int hSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
    if (hSocket >= 0)
    {
        ::close(hSocket);
        return std::string();
    }
    // errno is read right after the failed call, before another call can change it.
    return std::strerror(errno);
}

/// A port of 127.0.0.1 that no TCP socket holds at the time of the call.
tUInt32 free_tcp_port()
{
    // Returns 0 if a step fails, which the callers can check since 0 is no port to listen on.
    const int hSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(sAddress);
    tUInt32 nPort = 0;
    // The steps depend on each other and stop at the first failure. sAddress goes in with port 0,
    // and getsockname overwrites it with the port that bind chose.
    if (hSocket >= 0 &&
        ::bind(hSocket, reinterpret_cast<sockaddr*>(&sAddress), sizeof(sAddress)) == 0 &&
        ::getsockname(hSocket, reinterpret_cast<sockaddr*>(&sAddress), &nLength) == 0)
    {
        nPort = ntohs(sAddress.sin_port);
    }
    // Reached on success and on failure, so the socket is closed either way and the port is free
    // for the caller.
    if (hSocket >= 0)
    {
        ::close(hSocket);
    }
    return nPort;
}

TEST(StreamTransportPlugins, EveryComponentNamesItsThreadsAfterItsFullName)
{
    // The process id keeps two runs on one machine from meeting at the same end point. The rows
    // below hold pointers into this string, so it has to outlive them.
    const std::string strEndPoint = "vexo_ipc_plugins_test." + std::to_string(::getpid());
    // The TCP and SCTP rows can share one number: the rows run one after another, and the sender
    // that binds it is shut down before the receivers use it as their target.
    const tUInt32 nPort = free_tcp_port();
    ASSERT_NE(nPort, 0u);
    // The SCTP sender is left out because its start needs SCTP in the kernel, which its own test
    // deals with. The receivers start without that, and without a sender to connect to.
    const struct
    {
        const char* strFile;
        const char* strCid;
        std::vector<std::pair<const char*, const char*>> vecTexts;
        std::vector<std::pair<const char*, tUInt32>> vecNumbers;
        std::vector<std::string> vecThreads;
    } aCases[] = {
        {VEXO_IPC_HOST_ONLY_PLUGIN,
         "host_only_sender.streaming_sink.vexo.cid",
         {{"sink/communication_end_point_name", strEndPoint.c_str()}},
         {},
         {"c.accept_thread", "c.transmit_thread"}},
        {VEXO_IPC_HOST_ONLY_PLUGIN,
         "host_only_receiver.streaming_source.vexo.cid",
         {{"source/communication_end_point_name", strEndPoint.c_str()}},
         {},
         {"c.receive_thread"}},
        {VEXO_IPC_TCP_PLUGIN,
         "tcp_sender.streaming_sink.vexo.cid",
         {{"sink/interface", "127.0.0.1"}},
         {{"sink/port", nPort}},
         {"c.accept_thread", "c.transmit_thread"}},
        {VEXO_IPC_TCP_PLUGIN,
         "tcp_receiver.streaming_source.vexo.cid",
         {{"source/host", "127.0.0.1"}},
         {{"source/port", nPort}},
         {"c.receive_thread"}},
        {VEXO_IPC_SCTP_PLUGIN,
         "sctp_receiver.streaming_source.vexo.cid",
         {{"source/host", "127.0.0.1"}},
         {{"source/port", nPort}},
         {"c.receive_thread"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCid);
        // A plug-in and a kernel for each row, so the list of threads holds those of this
        // component alone.
        cTransportPlugin oPlugin(sCase.strFile);
        ASSERT_EQ(oPlugin.m_oPlugin.m_nLoaded, ERR_NOERROR)
            << oPlugin.m_oPlugin.m_nLoaded.GetDescription();
        object_ptr<IObject> pObject =
            oPlugin.Make(sCase.strCid, "c", sCase.vecTexts, sCase.vecNumbers);
        ASSERT_TRUE(pObject);
        const tResult nStarted = cTransportPlugin::SetState(pObject, tService::State_Running);
        ASSERT_EQ(nStarted, ERR_NOERROR) << nStarted.GetDescription();
        EXPECT_EQ(oPlugin.ThreadNames(), sCase.vecThreads);
        EXPECT_EQ(cTransportPlugin::SetState(pObject, tService::State_Shutdown), ERR_NOERROR);
    }
}

TEST(StreamTransportPlugins, TwoReceiversOfOneClassNameTheirThreadsEachAfterItsOwnName)
{
    const tUInt32 nPort = free_tcp_port();
    ASSERT_NE(nPort, 0u);
    cTransportPlugin oPlugin(VEXO_IPC_TCP_PLUGIN);
    ASSERT_EQ(oPlugin.m_oPlugin.m_nLoaded, ERR_NOERROR)
        << oPlugin.m_oPlugin.m_nLoaded.GetDescription();
    // Holds both receivers so that they run at the same time. Declared after oPlugin, so they are
    // released before the plug-in is unregistered.
    std::vector<object_ptr<IObject>> vecReceivers;
    for (const char* strName : {"left", "right"})
    {
        vecReceivers.push_back(oPlugin.Make("tcp_receiver.streaming_source.vexo.cid", strName,
                                            {{"source/host", "127.0.0.1"}},
                                            {{"source/port", nPort}}));
        ASSERT_TRUE(vecReceivers.back());
        ASSERT_EQ(cTransportPlugin::SetState(vecReceivers.back(), tService::State_Running),
                  ERR_NOERROR);
    }
    // Checked with both running: names kept in one place for the whole class would show the same
    // name twice.
    EXPECT_EQ(oPlugin.ThreadNames(),
              (std::vector<std::string>{"left.receive_thread", "right.receive_thread"}));
    for (const object_ptr<IObject>& pReceiver : vecReceivers)
    {
        EXPECT_EQ(cTransportPlugin::SetState(pReceiver, tService::State_Shutdown), ERR_NOERROR);
    }
}

TEST(StreamTransportPlugins, TheSCTPSenderStartsWhereTheKernelOffersSCTPAndSaysWhyNot)
{
    cTransportPlugin oPlugin(VEXO_IPC_SCTP_PLUGIN);
    ASSERT_EQ(oPlugin.m_oPlugin.m_nLoaded, ERR_NOERROR)
        << oPlugin.m_oPlugin.m_nLoaded.GetDescription();
    object_ptr<IObject> pSender =
        oPlugin.Make("sctp_sender.streaming_sink.vexo.cid", "c", {{"sink/interface", "127.0.0.1"}},
                     {{"sink/port", free_tcp_port()}});
    ASSERT_TRUE(pSender);
    // The result is not judged yet, because which one is right depends on the kernel and is found
    // out next.
    const tResult nStarted = cTransportPlugin::SetState(pSender, tService::State_Running);
    // The test asks the kernel itself instead of trusting the component's answer, so a sender that
    // fails where SCTP works is still noticed.
    if (sctp_refusal().empty())
    {
        ASSERT_EQ(nStarted, ERR_NOERROR) << nStarted.GetDescription();
        EXPECT_EQ(oPlugin.ThreadNames(),
                  (std::vector<std::string>{"c.accept_thread", "c.transmit_thread"}));
    }
    else
    {
        EXPECT_TRUE(nStarted.IsFailed());
        EXPECT_NE(std::string(nStarted.GetDescription()).find("Unable to create sctp socket"),
                  std::string::npos)
            << nStarted.GetDescription();
        // The socket must come before the threads: a start that fails for want of a socket may not
        // have created a thread.
        EXPECT_TRUE(oPlugin.ThreadNames().empty());
    }
    // Runs on both paths, so a shutdown has to succeed after a failed start as well.
    EXPECT_EQ(cTransportPlugin::SetState(pSender, tService::State_Shutdown), ERR_NOERROR);
}

} // namespace
} // namespace ipc_plugins_test
