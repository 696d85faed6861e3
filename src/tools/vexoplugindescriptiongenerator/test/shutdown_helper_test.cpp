// The shutdown helper over a runtime installed in this process: every
// registered service, filter and streaming service ends in its lowest
// state, an object of none of these kinds is left alone, and without a
// runtime nothing happens.
#include "shutdown_helper.h"

#include <vexostreaming3/filterbase.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexobase/vexo_string.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/service.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace vexo::dava::ant;
using plugin_description_generator::cShutdownHelper;
using vexo::streaming::ant::IFilter;
using vexo::streaming::ant::IStreamingService;

/// A streaming service that records the states it is set to.
class cProbeStreamingService : public vexo::dava::catwo::object<IStreamingService>
{
public:
    // The name is a constant, so it stays "probe" whatever SetName is given or the name the object
    // is registered under.
    tResult GetName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set("probe");
    }
    tResult SetName(const tChar*) override { return ERR_NOERROR; }
    tResult SetParent(const IObject*) override { return ERR_NOERROR; }
    tResult GetParent(const IObject*& pParent) const override
    {
        pParent = nullptr;
        return ERR_NOERROR;
    }
    tResult SetState(tStreamingState eState) override
    {
        // The state is stored as an int so the test can compare the whole history with a plain
        // vector, including the order and number of calls.
        m_vecStates.push_back(static_cast<int>(eState));
        return ERR_NOERROR;
    }
    // The answer is fixed and does not follow SetState, so code that asks for the state before
    // lowering it finds a running service each time.
    tStreamingState GetState() override { return State_Running; }
    // Stays empty until the first SetState call, which is how a test proves that the streaming
    // state was not touched.
    std::vector<int> m_vecStates;
};

/// A service that is also a streaming service: only its service state changes.
class cServiceAndStreamingService
    : public vexo::dava::catwo::object<cService, cProbeStreamingService>
{
};

TEST(ShutdownHelperTest, EveryRegisteredObjectEndsInItsLowestState)
{
    std::vector<std::pair<int, std::string>> vecLog;
    const vexo_util::log::logger oFormer = vexo_util::log::get_logger();
    // The callback holds a reference to vecLog, so the former logger has to be put back before
    // vecLog goes out of scope. A null message is stored as an empty string, because std::string
    // must not be built from a null pointer.
    vexo_util::log::set_logger(
        [&vecLog](const vexo_util::log::tLogEntry& sEntry)
        { vecLog.emplace_back(sEntry.nLogLevel, sEntry.strMessage ? sEntry.strMessage : ""); });
    {
        vexo::dava::testing::cInstalledRuntime oRuntime;
        auto pService = make_object_ptr<cService>();
        // Raising the state first makes the later check for Deinitialized meaningful: it can only
        // hold if something lowered the state after this line.
        ASSERT_TRUE(pService->SetState(IService::Initialized).IsOk());
        auto pFilter = make_object_ptr<vexo::streaming::ant::cFilterBase>();
        ASSERT_TRUE(pFilter->SetState(IFilter::tFilterState::State_Constructed).IsOk());
        auto pStreaming = make_object_ptr<cProbeStreamingService>();
        auto pBoth = make_object_ptr<cServiceAndStreamingService>();
        // Both bases bring a SetState, so the call names cService to reach the service state and
        // leave m_vecStates empty.
        ASSERT_TRUE(pBoth->cService::SetState(IService::Initialized).IsOk());
        // A runner is none of the three kinds.
        auto pPlain = make_object_ptr<vexo::streaming::ant::cRunner>("proc");
        // The test keeps its own pointers beside the registered ones, so it can still inspect the
        // objects after the helper has run.
        ASSERT_TRUE(oRuntime.AddObject(object_ptr<IObject>(pService), "service").IsOk());
        ASSERT_TRUE(oRuntime.AddObject(object_ptr<IObject>(pFilter), "filter").IsOk());
        ASSERT_TRUE(oRuntime.AddObject(object_ptr<IObject>(pStreaming), "streaming").IsOk());
        ASSERT_TRUE(oRuntime.AddObject(object_ptr<IObject>(pBoth), "both").IsOk());
        ASSERT_TRUE(oRuntime.AddObject(object_ptr<IObject>(pPlain), "plain").IsOk());

        {
            // The inner scope ends the helper's life before the checks, while the runtime and its
            // objects still exist.
            cShutdownHelper oHelper;
        }
        EXPECT_EQ(IService::Deinitialized, pService->GetState());
        EXPECT_EQ(IFilter::tFilterState::State_Shutdown, pFilter->GetState());
        // Exactly one call with state 0 passes; a repeated call would give {0, 0} and fail.
        EXPECT_EQ(std::vector<int>{0}, pStreaming->m_vecStates);
        EXPECT_EQ(IService::Deinitialized, pBoth->cService::GetState());
        EXPECT_TRUE(pBoth->m_vecStates.empty()) << "a service is only deinitialised";
    }
    vexo_util::log::set_logger(oFormer);
    const std::pair<int, std::string> oLine(vexo_util::log::Info,
                                            "Deinit all services, filter, streamingservices");
    // Level and text must both match, and the line must appear once. Other log lines are allowed.
    EXPECT_EQ(1, std::count(vecLog.begin(), vecLog.end(), oLine));
}

TEST(ShutdownHelperTest, WithoutARuntimeNothingHappens)
{
    // The case depends on no runtime being left in the process by an earlier test.
    ASSERT_EQ(nullptr, _runtime);
    std::vector<std::string> vecLog;
    const vexo_util::log::logger oFormer = vexo_util::log::get_logger();
    // Each log entry adds an empty string, since only the number of entries matters here.
    vexo_util::log::set_logger([&vecLog](const vexo_util::log::tLogEntry&)
                               { vecLog.emplace_back(); });
    {
        cShutdownHelper oHelper;
    }
    vexo_util::log::set_logger(oFormer);
    EXPECT_TRUE(vecLog.empty());
}

} // namespace
