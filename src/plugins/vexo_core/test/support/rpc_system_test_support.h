// Stand-ins of the remote system object's tests: an event source that
// serialises its sinks as an owner must, a sample stream that is one too,
// a session manager with a session over a given streaming graph, a kernel
// service over fixed threads and timers, a runtime that lists given
// plug-ins, and JSON-RPC calls through Receive.
#ifndef VEXOCORE_TEST_RPC_SYSTEM_TEST_SUPPORT_H
#define VEXOCORE_TEST_RPC_SYSTEM_TEST_SUPPORT_H

#include <vexocore/rpc_system_object.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/event_source.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <mutex>
#include <string>
#include <vector>

namespace vexo_core_test
{

/// An event source whose sinks are registered, unregistered and called
/// under one lock: UnregisterEventSink waits for a running delivery.
template <typename Base>
class locked_event_source : public Base
{
public:
    // Takes the same lock as Fire, so the set of sinks cannot change in the middle of a delivery.
    tResult RegisterEventSink(vexo::dava::ant::IEventSink& oSink) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return Base::RegisterEventSink(oSink);
    }

    // Once this returns, no Fire is still inside the sink, so its owner may destroy it. It must
    // not be called on this source from within a delivery on the same thread: the mutex is not
    // recursive and Fire already holds it.
    tResult UnregisterEventSink(vexo::dava::ant::IEventSink& oSink) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return Base::UnregisterEventSink(oSink);
    }

    // Holds the lock for the whole of FireEvent, which is what makes UnregisterEventSink wait. A
    // test calls this from outside; a sink must not fire the same source again while it is
    // handling an event.
    tResult Fire(const void* pvEvent)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return this->FireEvent(pvEvent);
    }

private:
    std::mutex m_oMutex;
};

typedef locked_event_source<vexo::dava::ant::cEventSource> cTestEventSource;

/// A sample stream of a streaming graph that fires events.
typedef locked_event_source<vexo::dava::catwo::object<vexo::streaming::flash::cSampleStream,
                                                      vexo::dava::ant::cEventSource>>
    cEventStream;

/// A session whose only answer is its streaming graph.
class cGraphSession : public vexo::dava::catwo::object<vexo::services::ant::ISession>
{
public:
    // An empty pointer is accepted and turns GetCurrentStreamingGraph into a failure instead of an
    // answer.
    explicit cGraphSession(vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingGraph> pGraph)
        : m_pGraph(std::move(pGraph))
    {
    }

    tResult SetSessionName(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSessionName(vexo::base::ant::IString&&) override { return ERR_NOT_IMPL; }
    tResult SetSystemFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSystemFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetSystemPropertiesFile(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult SetGraphFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetGraphFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetGraphPropertiesFile(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetCurrentFilterGraph(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IFilterGraph>&) const override
    {
        // The caller's pointer is left as it was, so whatever it held before the call is still in
        // it.
        return ERR_POINTER;
    }
    tResult GetCurrentStreamingGraph(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IStreamingGraph>& pGraph) const override
    {
        return m_pGraph ? pGraph.Reset(m_pGraph) : tResult(ERR_POINTER);
    }
    tResult SetActiveFilterGraph(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetActiveFilterGraph(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult SetActiveStreamingGraph(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetActiveStreamingGraph(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }

private:
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingGraph> m_pGraph;
};

// One object offers both session manager interfaces, so code that asks for either finds it.
// GetCurrentSession does the work; the calls that create, release or configure a session answer
// ERR_NOT_IMPL.
class cGraphSessionManager
    : public vexo::dava::catwo::object<vexo::services::ant::ISessionManager,
                                       vexo::services::joker::ISessionManager>
{
public:
    explicit cGraphSessionManager(vexo::dava::ant::object_ptr<vexo::services::ant::ISession> pSession)
        : m_pSession(std::move(pSession))
    {
    }

    tResult CreateSession() override { return ERR_NOT_IMPL; }
    tResult CreateSession(const tChar*) override { return ERR_NOT_IMPL; }
    tResult ReleaseSession() override { return ERR_NOT_IMPL; }
    tResult GetSessionFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetCurrentSession(
        vexo::dava::ant::iobject_ptr<vexo::services::ant::ISession>& pSession) const override
    {
        // The member is handed on without a check of its own, so with an empty m_pSession the
        // outcome is whatever Reset makes of it.
        return pSession.Reset(m_pSession);
    }
    tResult SetEnvironmentFile(const tChar*) override { return ERR_NOT_IMPL; }

private:
    vexo::dava::ant::object_ptr<vexo::services::ant::ISession> m_pSession;
};

// Shortens the names of the nested types used below (IThread, ITimer, IScheduling,
// tSchedulingInfo). The naming interface of the kernel objects comes from the devil version of
// IKernel instead.
typedef vexo::services::ant::IKernel tKernel;

/// A kernel object with a name, of the kinds given by its bases.
template <typename... Kinds>
class cKernelObject
    : public vexo::dava::catwo::object<vexo::services::devil::IKernel::INamedKernelObject, Kinds...>
{
public:
    explicit cKernelObject(std::string strName) : m_strName(std::move(strName)) {}

    // The name is fixed at construction, and each call writes it anew into the caller's string.
    tResult GetName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strName.c_str());
    }

private:
    std::string m_strName;
};

// A thread whose scheduling query can be made to succeed or fail. The result given at construction
// decides: with ERR_NOERROR, GetScheduling hands out the stored information; with a failure it
// returns that failure, and the information given alongside is never seen.
class cKernelThread : public cKernelObject<tKernel::IThread, tKernel::IScheduling>
{
public:
    cKernelThread(std::string strName, tResult oScheduling, tKernel::tSchedulingInfo sInfo)
        : cKernelObject(std::move(strName)), m_oScheduling(oScheduling), m_sInfo(sInfo)
    {
    }

    tResult Detach() override { return ERR_NOT_IMPL; }
    // Holds for whichever thread asks, as no real thread stands behind the object.
    tBool IsCurrent() const override { return false; }
    tResult Join(tInt64) override { return ERR_NOT_IMPL; }
    tResult GetScheduling(tKernel::tSchedulingInfo& sInfo) const override
    {
        // The output is written on success only, so a caller that reads it after a failure finds
        // its own earlier values.
        if (m_oScheduling.IsOk())
        {
            sInfo = m_sInfo;
        }
        return m_oScheduling;
    }
    tResult SetScheduling(const tKernel::tSchedulingInfo&) override { return ERR_NOT_IMPL; }

private:
    tResult m_oScheduling;
    tKernel::tSchedulingInfo m_sInfo;
};

// Takes its name through the inherited constructor. The ITimer base is what tells it apart from
// the other named kernel objects when a caller casts the listed objects.
class cKernelTimer : public cKernelObject<tKernel::ITimer>
{
public:
    using cKernelObject::cKernelObject;
    tResult Stop() override { return ERR_NOT_IMPL; }
};

/// Named, but neither thread nor timer.
typedef cKernelObject<> cKernelOther;

/// Answers GetObjects with its list, or with its refusal.
class cListingKernel
    : public vexo::dava::catwo::object<vexo::services::ant::IKernel, vexo::services::devil::IKernel>
{
public:
    // Filled directly by the test, with threads, timers and other objects mixed; GetObjects lists
    // them in this order. The pointers share ownership, so the entries live at least as long as
    // they are listed here.
    std::vector<vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>> m_vecObjects;
    // Any failing value takes precedence over m_vecObjects; the default lets the list through.
    tResult m_oRefusal = ERR_NOERROR;

    tResult ThreadCreate(vexo::dava::ant::iobject_ptr<IThread>&, const tChar*,
                         const vexo::dava::ant::iobject_ptr<IKernelRunnable>&, const tVoid*, tSize,
                         const tSchedulingInfo&, tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult TimerCreate(vexo::dava::ant::iobject_ptr<ITimer>&, const tChar*, tInt64, tInt64,
                        const vexo::dava::ant::iobject_ptr<IKernelRunnable>&, const tVoid*, tSize,
                        tTimerClock, const tSchedulingInfo&, tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult SignalSend(const vexo::dava::ant::iobject_ptr<ISignal>&, tUInt32) override
    {
        return ERR_NOT_IMPL;
    }
    tResult SignalRegister(ISignalHandler&, tUInt32) override { return ERR_NOT_IMPL; }
    tResult SignalUnregister(ISignalHandler&) override { return ERR_NOT_IMPL; }
    tResult GetObjects(vexo::dava::ant::iobject_enum<vexo::dava::ant::IObject>& oObjects) override
    {
        // Checked before the first push, so a refused call adds nothing to the caller's
        // enumeration. An empty list, in contrast, succeeds with nothing added.
        if (m_oRefusal.IsFailed())
        {
            return m_oRefusal;
        }
        for (const auto& pObject : m_vecObjects)
        {
            oObjects.PushObject(pObject);
        }
        return ERR_NOERROR;
    }
};

/// A runtime that is the program's while it lives and lists the plug-in
/// informations it is given (or refuses to).
class cPluginListRuntime : public vexo::dava::ant::detail::runtime<5>
{
public:
    // The initialiser reads the global _runtime before the body overwrites it; the other way round
    // the object would remember itself.
    cPluginListRuntime() : m_pPrevious(_runtime) { _runtime = this; }
    // Puts the former runtime back before the base destructor runs. Runtimes that overlap must
    // therefore end in reverse order of construction, or a pointer to a destroyed one becomes
    // current again.
    ~cPluginListRuntime() override { _runtime = m_pPrevious; }

    // Answers from m_vecPlugins, not from the plug-ins the base class may know, so a test decides
    // exactly what is listed. As in cListingKernel, a failing m_oRefusal is returned before
    // anything is pushed.
    tResult GetPlugins(
        vexo::dava::ant::iobject_enum<const vexo::dava::ant::IPluginInfo>& oPlugins) const override
    {
        if (m_oRefusal.IsFailed())
        {
            return m_oRefusal;
        }
        for (const auto& pInfo : m_vecPlugins)
        {
            oPlugins.PushObject(pInfo);
        }
        return ERR_NOERROR;
    }

    std::vector<vexo::dava::ant::object_ptr<const vexo::dava::ant::IPluginInfo>> m_vecPlugins;
    tResult m_oRefusal = ERR_NOERROR;

private:
    // Not owned: the former runtime must outlive this object, since the destructor makes it
    // current again.
    vexo::dava::ant::IRuntime* m_pPrevious;
};

/// The JSON answer of @p oServer to one request of @p strMethod with the
/// parameter object text @p strParams (none when empty).
inline Json::Value Call(vexo::remote::ant::IRPCObjectServer& oServer, const std::string& strMethod,
                        const std::string& strParams = "")
{
    // The raw literal ends with the opening quote of the method name, and the appended "\"" closes
    // it. Method "GetX" with parameters {"a":1} gives {"jsonrpc": "2.0", "id": 7, "method":
    // "GetX", "params": {"a":1}}. Both texts are pasted in unescaped, so the parameters must be
    // valid JSON and the name must need no escaping.
    std::string strRequest = R"({"jsonrpc": "2.0", "id": 7, "method": ")" + strMethod + "\"";
    // Without parameters the member is left out altogether, as an empty text after "params": would
    // not be valid JSON.
    if (!strParams.empty())
    {
        strRequest += ", \"params\": " + strParams;
    }
    strRequest += "}";
    std::string strResponse;
    // The memory wrappers are temporaries that last until Receive has returned; the answer arrives
    // in strResponse through the second one. EXPECT is used because ASSERT needs a function
    // returning void, so after a failure the code goes on to parse whatever is there.
    EXPECT_TRUE(oServer
                    .Receive(vexo_remote_test::cStringMemory(strRequest),
                             vexo_remote_test::cStringMemory(strResponse))
                    .IsOk());
    Json::Value oAnswer;
    // Prints the raw response when it does not parse, as oAnswer has nothing useful to show then.
    EXPECT_TRUE(vexo_remote_test::parse_json(strResponse, oAnswer)) << strResponse;
    return oAnswer;
}

/// The "result" member of the answer.
inline Json::Value Result(vexo::remote::ant::IRPCObjectServer& oServer, const std::string& strMethod,
                          const std::string& strParams = "")
{
    // Being const, the answer is read through the operator[] that yields a null value for a
    // missing member instead of inserting one. An answer with "error" in place of "result" is thus
    // reported in full by the check below, and the caller gets null.
    const Json::Value oAnswer = Call(oServer, strMethod, strParams);
    EXPECT_TRUE(oAnswer.isMember("result")) << oAnswer.toStyledString();
    return oAnswer["result"];
}

/// The success result object of the remote side.
inline bool IsSuccessObject(const Json::Value& oValue)
{
    // The isObject test must come first, because looking up a member by name in a number, text or
    // array is an error in JsonCpp. A missing member reads as null, which equals none of the
    // expected values, so an incomplete object gives false. Types count as well: an ErrorCode of
    // "0" as text does not match.
    return oValue.isObject() && oValue["ErrorCode"] == 0 &&
           oValue["Description"] == "No error occurred" && oValue["Line"] == -1 &&
           oValue["File"] == "" && oValue["Function"] == "";
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_RPC_SYSTEM_TEST_SUPPORT_H
