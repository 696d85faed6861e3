// End to end through the launcher, the core plug-in and its session manager:
// a session whose system names the media description service with
// "provide_signals" set in its property file and a test registry (which
// enables every signal and logs each value) at the system level, and whose
// streaming graph "g" holds a stock sample stream "wheels". The test writes
// it, typed "vexo/default" with the example struct tWheel, from a thread of
// its own. Once raised to the filter-graph level the registry logs the
// provider, the signal names and rising values with rising times;
// lowered below it every registration is released; with a block list naming
// the stream the service logs that it filtered it.
#include "support/signal_test_support.h"

#include <vexosystemsdk/media_description_service_intf.h>
#include <vexosystemsdk/session_access.h>
#include <vexosystemsdk/session_manager_intf.h>
#include <vexosystemsdk/vexo_system.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample_stream_search.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_util/std/command_line.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::base::ant::RL_FilterGraph;
using vexo::base::ant::RL_Shutdown;
using vexo::base::ant::RL_StreamingGraph;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IRuntimeHook;

/// The session fixture in @p oFolder; in each ".in" file the tokens are
/// replaced and the file is written without the suffix.
tVoid CopySessionFiles(const cFolder& oFolder, const std::map<std::string, std::string>& mapTokens)
{
    for (const auto& oEntry : std::filesystem::directory_iterator(VEXO_SIGNALS_SESSION_FILES))
    {
        std::ifstream oFile(oEntry.path(), std::ios::binary);
        std::string strText((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
        std::string strName = oEntry.path().filename().string();
        if (oEntry.path().extension() == ".in")
        {
            strName.resize(strName.size() - 3);
            for (const auto& oToken : mapTokens)
            {
                for (size_t nAt = strText.find(oToken.first); nAt != std::string::npos;
                     nAt = strText.find(oToken.first, nAt))
                {
                    strText.replace(nAt, oToken.first.size(), oToken.second);
                }
            }
        }
        oFolder.Write(strName, strText);
    }
}

/// Leads the log entries of each plug-in registered here.
class cPluginLogFollower : public IRuntimeHook
{
public:
    virtual ~cPluginLogFollower() = default;
    explicit cPluginLogFollower(cLogCapture& oLog) : m_oLog(oLog) {}

    tResult RuntimeHook(const tHookInfo& sInfo, const iobject_ptr<IObject>& pObject) override
    {
        static constexpr tInt32 s_idPluginRegistered = 8;
        if (sInfo.idHook != s_idPluginRegistered || pObject.Get() == nullptr)
        {
            return ERR_NOERROR;
        }
        const auto* pInfo = vexo::dava::ant::dava_cast<const vexo::dava::ant::IPluginInfo*>(pObject.Get());
        if (pInfo != nullptr)
        {
            m_oLog.Follow(pInfo->GetPlugin());
        }
        return ERR_NOERROR;
    }

private:
    cLogCapture& m_oLog;
};

/// The values and times logged for @p strSignal, in order.
std::vector<std::pair<double, long long>> Logged(const cLogCapture& oLog, const std::string& strSignal)
{
    std::vector<std::pair<double, long long>> vecValues;
    for (const std::string& strLine : oLog.Messages(vexo_util::log::Info))
    {
        if (strLine.rfind(strSignal + " = ", 0) == 0)
        {
            const size_t nAt = strLine.find(" @ ");
            vecValues.emplace_back(std::atof(strLine.substr(strSignal.size() + 3, nAt).c_str()),
                                   std::atoll(strLine.substr(nAt + 3).c_str()));
        }
    }
    return vecValues;
}

/// The session's stream of full name @p strName.
object_ptr<vexo::streaming::ant::ISampleStream> SessionStream(const char* strName)
{
    object_ptr<vexo::streaming::ant::IStreamingGraph> pGraph;
    const tResult oGraph = vexo::services::ant::get_session_streaming_graph(pGraph);
    EXPECT_EQ(Code(oGraph), 0) << oGraph.GetDescription();
    if (!pGraph)
    {
        return {};
    }
    for (const auto& pStream : vexo::streaming::flash::find_sample_streams(*pGraph.Get()))
    {
        if (vexo::streaming::ant::get_named_graph_object_full_name(*pStream.Get(), "/") == strName)
        {
            return pStream;
        }
    }
    return {};
}

TEST(MediaDescriptionSignalsSessionTest, TheSessionsStreamReachesTheRegistryWhileTheFilterGraphLevelLasts)
{
    cLogCapture oLog;
    cFolder oFolder;
    CopySessionFiles(oFolder, {{"@STOCK_CORE_OBJECTS_PLUGIN@", VEXO_STOCK_CORE_OBJECTS_PLUGIN},
                               {"@MEDIA_DESCRIPTION_PLUGIN@", VEXO_MEDIA_DESCRIPTION_PLUGIN},
                               {"@SIGNAL_REGISTRY_PLUGIN@", VEXO_SIGNAL_REGISTRY_PLUGIN},
                               {"@EXAMPLE_DDL_DIR@", VEXO_EXAMPLE_DDL_DIR}});
    cPluginLogFollower oFollower(oLog);
    // The program holds the XML parser's library, as a host that reads XML
    // itself does. The core plug-in initialises the parser and never
    // terminates it: unloading the library with the plug-in would leave the
    // parser's memory unreachable.
    ASSERT_EQ(Code(vexo::model::ant::InitializeXmlPlatform()), 0);

    vexo::system::ant::cVEXOSystem oSystem;
    oSystem.EnableMacroResolver(true);
    oSystem.SetVEXOCorePlugin(vexo_util::cFilename(VEXO_CORE_PLUGIN));
    oSystem.EnableSessionManagerCreation(true);
    const tResult oLaunched = oSystem.Launch(vexo_util::cCommandLine());
    ASSERT_EQ(Code(oLaunched), 0) << oLaunched.GetDescription();
    ASSERT_EQ(Code(_runtime->RegisterHook(oFollower)), 0);
    {
        object_ptr<vexo::services::joker::ISessionManager> pManager;
        ASSERT_EQ(Code(_runtime->GetObject(pManager, "session_manager.system.vexo")), 0);
        ASSERT_EQ(Code(pManager->SetEnvironmentFile("")), 0);
        const tResult oCreated = pManager->CreateSession((oFolder.Path() + "/signals.vexosession").c_str());
        ASSERT_EQ(Code(oCreated), 0) << oCreated.GetDescription();
    }
    const tResult oStreaming = _runtime->SetRunLevel(RL_StreamingGraph, true);
    ASSERT_EQ(Code(oStreaming), 0) << oStreaming.GetDescription();

    // The stream's type from the service's own text of tWheel.
    std::string strDdl;
    {
        object_ptr<vexo::services::ant::IMediaDescriptionService> pDescriptions;
        ASSERT_EQ(Code(_runtime->GetObject(pDescriptions, "md")), 0);
        ASSERT_EQ(Code(pDescriptions->GetStructMediaDescription("tWheel",
                                                                 vexo::base::ant::vexo_string<std::string>(&strDdl))),
                  0);
    }
    const auto pType = DefaultType("tWheel", strDdl);
    object_ptr<vexo::streaming::ant::ISampleStream> pStream = SessionStream("g/wheels");
    ASSERT_TRUE(pStream);
    vexo::streaming::flash::cSampleWriter oWriter;
    ASSERT_EQ(Code(oWriter.BeginStreaming(*pStream.Get())), 0);
    ASSERT_EQ(Code(oWriter.ChangeType(pType)), 0);
    std::atomic<bool> bStop{false};
    std::thread oWriting(
        [&]
        {
            for (int nSample = 1; !bStop; ++nSample)
            {
                oWriter.Write(MakeSample(pType, nSample * 1000000LL, {static_cast<double>(nSample % 60000), 2}));
                oWriter.Flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });

    const auto tmRaised = std::chrono::steady_clock::now();
    const auto tmBound = tmRaised + s_oLimit;
    const tResult oFilter = _runtime->SetRunLevel(RL_FilterGraph, true);
    EXPECT_EQ(Code(oFilter), 0) << oFilter.GetDescription();
    EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "Creating signal provider for g/wheels"), 1u);
    while (Logged(oLog, "g/wheels/speed").size() < 10 && std::chrono::steady_clock::now() < tmBound)
    {
        std::this_thread::yield();
    }
    const auto vecSpeeds = Logged(oLog, "g/wheels/speed");
    const auto vecPositions = Logged(oLog, "g/wheels/position");
    std::cout << vecSpeeds.size() << " values after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tmRaised)
                     .count()
              << " ms" << std::endl;
    EXPECT_GE(vecSpeeds.size(), 10u) << "while the filter-graph level lasts";
    EXPECT_FALSE(vecPositions.empty());
    EXPECT_EQ(oLog.Count(vexo_util::log::Info, "registered g/wheels"), 1u);
    EXPECT_EQ(oLog.Count(vexo_util::log::Info, "announced g/wheels/speed"), 1u);
    EXPECT_EQ(oLog.Count(vexo_util::log::Info, "announced g/wheels/position"), 1u);
    for (size_t nValue = 1; nValue < vecSpeeds.size(); ++nValue)
    {
        EXPECT_GT(vecSpeeds[nValue].first, vecSpeeds[nValue - 1].first);
        EXPECT_GT(vecSpeeds[nValue].second, vecSpeeds[nValue - 1].second);
    }
    if (!vecSpeeds.empty())
    {
        EXPECT_EQ(vecSpeeds.front().second, static_cast<long long>(vecSpeeds.front().first) * 1000000LL);
    }
    if (!vecPositions.empty())
    {
        EXPECT_EQ(vecPositions.front().first, 2.0);
    }

    // Leaving the filter-graph level releases every registration.
    EXPECT_EQ(Code(_runtime->SetRunLevel(RL_StreamingGraph, true)), 0);
    EXPECT_EQ(oLog.Count(vexo_util::log::Info, "released g/wheels"), 1u);

    // A block list naming the stream.
    {
        object_ptr<IObject> pService;
        ASSERT_EQ(Code(_runtime->GetObject(pService, "md")), 0);
        auto* pConfiguration = vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pService.Get());
        ASSERT_NE(pConfiguration, nullptr);
        ASSERT_EQ(Code(vexo::base::ant::set_property<vexo_util::cString>(
                      *pConfiguration, "provide_signals_stream_block_list", vexo_util::cString("g.wheels"))),
                  0);
    }
    EXPECT_EQ(Code(_runtime->SetRunLevel(RL_FilterGraph, true)), 0);
    EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "Filtered signal provider for g/wheels"), 1u);
    EXPECT_EQ(oLog.Count(vexo_util::log::Info, "registered g/wheels"), 1u);
    EXPECT_EQ(Code(_runtime->SetRunLevel(RL_StreamingGraph, true)), 0);

    bStop = true;
    oWriting.join();
    EXPECT_EQ(Code(oWriter.EndStreaming()), 0);
    pStream.Reset();
    EXPECT_EQ(Code(_runtime->SetRunLevel(RL_Shutdown, true)), 0);
    _runtime->UnregisterHook(oFollower);
}

} // namespace
} // namespace media_description_test
