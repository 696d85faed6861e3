// The sample stream tracer service of the core: it traces every sample
// stream of the session's streaming graph while the system runs, reports
// each stream's figures to its listeners once a second from the kernel's
// timer thread, and publishes them as the RPC object "samplestreamtrace"
// (method "GetJson"). The launcher creates it; from then on run-level hooks
// drive it:
//
//     hook 17 of RL_FilterGraph   initialise (tracers made when listeners exist)
//     hook 16 of RL_Running       reset the tracers
//     hook 19 of RL_Running       one final report without new rates
//     hook 18 of RL_FilterGraph   shut down (timer, RPC object, tracers)
//
// Without listeners the tracers are made by the first RegisterListener or
// "GetJson" after initialisation. The graph is walked with the session's
// graph lock held shared, so that it cannot be released during the walk.
// One mutex guards the tracer list, the listeners and the flags; listener
// calls run with it held.
#ifndef VEXOCORE_SAMPLE_STREAM_TRACE_PROVIDER_H
#define VEXOCORE_SAMPLE_STREAM_TRACE_PROVIDER_H

#include <vexocore/sample_stream_trace_stub.h>
#include <vexocore/sample_stream_tracer.h>

#include <vexoremotesdk/remote_sample_stream_trace_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexosystemsdk/kernel_timer.h>
#include <vexosystemsdk/sample_stream_tracer_intf.h>

#include <vexostreaming3/graph_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace vexo
{
namespace services
{
namespace bat
{

class cSampleStreamTraceProvider : public dava::catwo::object<ISampleStreamTracer>,
                                   public dava::ant::IRuntimeHook
{
public:
    VEXO_DAVA_CLASS_INFO(cSampleStreamTraceProvider, "core_sample_stream_tracer.service.vexo.cid",
                         "VEXO Sample Stream Tracer Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cSampleStreamTraceProvider,
                                 dava::ant::provide_interface<ISampleStreamTracer>);

    /// The period of the reports, in microseconds.
    static constexpr tTimeStamp s_tmNotificationPeriod = 1000000;
    /// The name of the kernel timer of the reports.
    static constexpr const tChar* s_strTimerName = "sample_stream_tracer_notify_timer";
    static constexpr const tChar* s_strRPCName = "samplestreamtrace";

    /// Registers itself as runtime hook.
    cSampleStreamTraceProvider();
    /// Unregisters the hook, then stops the timer, then drops the tracers.
    ~cSampleStreamTraceProvider() override;
    cSampleStreamTraceProvider(const cSampleStreamTraceProvider&) = delete;
    cSampleStreamTraceProvider& operator=(const cSampleStreamTraceProvider&) = delete;

    tResult RuntimeHook(const tHookInfo& sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>& pObject) override;

    /// Makes the tracers first when initialised and not made yet (failure
    /// ignored); ERR_RESOURCE_IN_USE (annotated) for a listener attached
    /// already, which stays registered once.
    tResult RegisterListener(IListener& oListener) override;
    /// Always success.
    tResult UnregisterListener(IListener& oListener) override;

    /// The trace document; makes the tracers first when initialised and
    /// not made yet. "null" without tracers.
    std::string ToJson();
    /// One report of every tracer; the timer passes the period, the end of
    /// a run 0.
    tVoid NotifyTracers(tTimeStamp tmPeriod);

private:
    tResult Init();
    tResult Shutdown();
    tResult ResetTracers();
    /// With the mutex held.
    tResult CreateTracers();

    dava::ant::IRuntime* const m_pRuntime;
    system::kernel_timer m_oTimer;
    std::mutex m_oMutex;
    std::list<std::unique_ptr<cSingleSampleStreamTracer>> m_lstTracers;
    std::set<IListener*> m_setListeners;
    tBool m_bCreated = false;
    tBool m_bInitialised = false;
};

/// The RPC object "samplestreamtrace" of one provider.
class cSampleStreamTraceRemote
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cSampleStreamTraceStub,
                                               remote::ant::ISampleStreamTraceRemote>,
      public remote::ant::ISampleStreamTraceRemote
{
public:
    explicit cSampleStreamTraceRemote(cSampleStreamTraceProvider& oProvider)
        : m_oProvider(oProvider)
    {
    }

    std::string GetJson() override { return ToJson(); }
    std::string ToJson() override { return m_oProvider.ToJson(); }

private:
    cSampleStreamTraceProvider& m_oProvider;
};

} // namespace bat
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SAMPLE_STREAM_TRACE_PROVIDER_H
