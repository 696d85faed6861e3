// End to end over a stand-in session: the plug-in vexo_media_description in
// a runtime with "provide_signals" set and the example descriptions, a
// signal registry at the system level that enables every signal and logs
// each value, and a streaming graph "g" (the stand-in for the session's
// current one) whose stream "wheels" is typed "vexo/default" with the
// example struct tWheel and written on a thread of its own. Raised to
// RL_Running the registry logs the provider, the signal names and rising
// values with rising times; lowered below RL_FilterGraph every registration
// is gone; with a block list naming the stream the service logs that it
// filtered it.
#include "support/signal_test_support.h"

#include <vexosystemsdk/media_description_service_intf.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/service_intf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::base::ant::RL_FilterGraph;
using vexo::dava::ant::IObject;
using vexo::base::ant::RL_Running;
using vexo::base::ant::RL_StreamingGraph;
using vexo::base::ant::RL_System;

/// Enables every signal it hears of and logs each value as
/// "<provider>/<signal> = <value> @ <time>"; counts the live registrations.
class cLoggingRegistry : public vexo::dava::catwo::object<ISignalRegistry>
{
public:
    tResult Placeholder3() override { return ERR_NOT_IMPL; }
    tResult RegisterProvider(const tChar* strName, vexo::dava::ant::iobject_ptr<ISignalProvider>& pProvider) override
    {
        vexo_util::log::add_entry(vexo_util::log::Info, ("registered " + std::string(strName)).c_str(), "registry");
        return pProvider.Reset(object_ptr<ISignalProvider>(make_object_ptr<cProvider>(*this, strName)));
    }
    int Live() const { return m_nLive.load(); }

private:
    class cProvider : public vexo::dava::catwo::object<ISignalProvider>
    {
    public:
        cProvider(cLoggingRegistry& oRegistry, const std::string& strName) : m_oRegistry(oRegistry), m_strName(strName)
        {
            ++m_oRegistry.m_nLive;
        }
        ~cProvider() override
        {
            --m_oRegistry.m_nLive;
            vexo_util::log::add_entry(vexo_util::log::Info, ("released " + m_strName).c_str(), "registry");
        }
        tResult AnnounceSignal(const ISignalRegistry::tSignalDescription& sSignal, IEnabledSignals& oCallbacks) override
        {
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecNames.resize(std::max<size_t>(m_vecNames.size(), sSignal.ui64Id + 1));
                m_vecNames[sSignal.ui64Id] = sSignal.strName;
            }
            // Outside its lock, which PublishValue takes under the provider's.
            return oCallbacks.EnableSignal(sSignal.ui64Id);
        }
        tResult Placeholder4() override { return ERR_NOT_IMPL; }
        tResult Placeholder5() override { return ERR_NOT_IMPL; }
        tResult PublishValue(tUInt64 ui64Id, const ISignalRegistry::tSignalUpdate& sUpdate) override
        {
            std::string strSignal;
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                strSignal = ui64Id < m_vecNames.size() ? m_vecNames[ui64Id] : std::to_string(ui64Id);
            }
            vexo_util::log::add_entry(vexo_util::log::Info,
                                      (m_strName + "/" + strSignal + " = " + std::to_string(sUpdate.f64Value) + " @ " +
                                       std::to_string(sUpdate.tmTime))
                                          .c_str(),
                                      "registry");
            return ERR_NOERROR;
        }

    private:
        cLoggingRegistry& m_oRegistry;
        std::string m_strName;
        std::mutex m_oMutex;
        std::vector<std::string> m_vecNames;
    };

    std::atomic<int> m_nLive{0};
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

TEST(MediaDescriptionSignalsSessionTest, TheStandInSessionsStreamReachesTheRegistryWhileTheFilterGraphLevelLasts)
{
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    auto& oRuntimeObject = oRuntime.Runtime();
    object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
    ASSERT_EQ(Code(oRuntimeObject.RegisterPlugin(VEXO_MEDIA_DESCRIPTION_PLUGIN, RL_System, pPlugin, 0)), 0);
    oLog.Follow(pPlugin->GetPlugin());
    {
        object_ptr<IObject> pService;
        ASSERT_EQ(Code(oRuntimeObject.CreateInstance("media_description.service.vexo.cid", pService, "md")), 0);
        auto* pConfiguration = vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pService.Get());
        ASSERT_NE(pConfiguration, nullptr);
        // What the session's property file would set.
        ASSERT_EQ(Code(vexo::base::ant::set_property<vexo_util::cFilenameList>(
                      *pConfiguration, "media_description_files",
                      vexo_util::cFilenameList{vexo_util::cFilename(VEXO_EXAMPLE_DDL_DIR "/*.description")})),
                  0);
        ASSERT_EQ(Code(vexo::base::ant::set_property<tBool>(*pConfiguration, "provide_signals", true)), 0);
        const object_ptr<cLoggingRegistry> pRegistry = make_object_ptr<cLoggingRegistry>();
        ASSERT_EQ(Code(oRuntime.AddObject(pRegistry, "signal_registry", RL_System)), 0);
        ASSERT_EQ(Code(oRuntime.AddObject(pService, "md", RL_System)), 0);
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(RL_System)), 0);

        // The stream's type from the service's own text of tWheel.
        std::string strDdl;
        object_ptr<vexo::services::ant::IMediaDescriptionService> pDescriptions(pService);
        ASSERT_EQ(Code(pDescriptions->GetStructMediaDescription("tWheel",
                                                                 vexo::base::ant::vexo_string<std::string>(&strDdl))),
                  0);
        const auto pType = DefaultType("tWheel", strDdl);
        auto pGraph = make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
        pGraph->SetName("g");
        cStreamStand oStream("wheels");
        ASSERT_EQ(Code(pGraph->AddNamedGraphObject(
                      object_ptr<vexo::streaming::ant::INamedGraphObject>(oStream.m_pStream), 0)),
                  0);
        oStream.ChangeType(pType);
        ASSERT_EQ(Code(oRuntime.AddObject(pGraph, "streaming_graph", RL_StreamingGraph)), 0);

        std::atomic<bool> bStop{false};
        std::thread oWriter(
            [&]
            {
                for (int nSample = 1; !bStop; ++nSample)
                {
                    oStream.Write(MakeSample(pType, nSample * 1000000LL, {static_cast<double>(nSample % 60000), 2}));
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });

        const auto tmRaised = std::chrono::steady_clock::now();
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(RL_Running)), 0);
        EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "Creating signal provider for g/wheels"), 1u);
        // A generous bound; the lead time is printed.
        while (Logged(oLog, "g/wheels/speed").size() < 20 &&
               std::chrono::steady_clock::now() - tmRaised < std::chrono::seconds(20))
        {
            std::this_thread::yield();
        }
        std::cout << "first 20 values after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tmRaised)
                         .count()
                  << " ms" << std::endl;
        const auto vecSpeeds = Logged(oLog, "g/wheels/speed");
        ASSERT_GE(vecSpeeds.size(), 20u);
        for (size_t nValue = 1; nValue < vecSpeeds.size(); ++nValue)
        {
            EXPECT_GT(vecSpeeds[nValue].first, vecSpeeds[nValue - 1].first);
            EXPECT_GT(vecSpeeds[nValue].second, vecSpeeds[nValue - 1].second);
        }
        EXPECT_EQ(vecSpeeds.front().second, static_cast<long long>(vecSpeeds.front().first) * 1000000LL);
        EXPECT_FALSE(Logged(oLog, "g/wheels/position").empty());
        EXPECT_EQ(oLog.Count(vexo_util::log::Info, "registered g/wheels"), 1u);

        // Leaving the filter-graph level releases every registration.
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(RL_StreamingGraph)), 0);
        EXPECT_EQ(pRegistry->Live(), 0);
        EXPECT_EQ(oLog.Count(vexo_util::log::Info, "released g/wheels"), 1u);

        // A block list naming the stream.
        ASSERT_EQ(Code(vexo::base::ant::set_property<vexo_util::cString>(
                      *pConfiguration, "provide_signals_stream_block_list", vexo_util::cString("g.wheels"))),
                  0);
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(RL_FilterGraph)), 0);
        EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "Filtered signal provider for g/wheels"), 1u);
        EXPECT_EQ(pRegistry->Live(), 0);
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(RL_System)), 0);
        bStop = true;
        oWriter.join();
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(0)), 0);
    }
}

} // namespace
} // namespace media_description_test
