// Fuzzes Receive of the remote object "session" with arbitrary request
// bytes, over a session of fixed names whose streaming graph "main" holds
// the configured stream "counter", and a runtime that holds the configured
// object "svc": every request is answered (ERR_NOERROR), and every answer
// that is not empty is JSON-RPC 2.0. Property changes reach only these
// stand-ins.
#include <vexocore/remote_session_server.h>

#include "remote_session_test_support.h"

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexostreaming3/streaming_graph.h>

#include <vexobase/vexo_memory.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using vexo::dava::ant::make_counted;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cVEXORemoteSessionServer;

/// The server over the stand-ins, made at the first input.
cVEXORemoteSessionServer& server()
{
    static cVEXORemoteSessionServer* s_pServer = []
    {
        vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
        auto* pRuntime = new vexo::dava::ant::detail::runtime<5>();
        _runtime = pRuntime;
        pRuntime->RegisterObject(make_counted<vexo_core_test::cConfiguredService>(""), "svc", 0,
                                 0);
        const object_ptr<vexo::streaming::ant::cStreamingGraph> pGraph =
            make_counted<vexo::streaming::ant::cStreamingGraph>();
        pGraph->SetName("main");
        const object_ptr<vexo_core_test::cConfiguredGraphObject> pCounter =
            make_counted<vexo_core_test::cConfiguredGraphObject>();
        pCounter->SetName("counter");
        pGraph->AddNamedGraphObject(object_ptr<vexo::streaming::ant::INamedGraphObject>(pCounter),
                                    0);
        static const object_ptr<vexo_core_test::cFixedSession> s_pSession =
            make_counted<vexo_core_test::cFixedSession>(
                object_ptr<vexo::streaming::ant::IStreamingGraph>(pGraph));
        static const object_ptr<cVEXORemoteSessionServer> s_pKept =
            make_counted<cVEXORemoteSessionServer>(*s_pSession, "session.hollow.remote.vexo");
        return s_pKept.Get();
    }();
    return *s_pServer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    std::string strAnswer;
    vexo_remote_test::cStringMemory oResponse(strAnswer);
    const tResult oResult =
        server().Receive(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(
                             pData, pData != nullptr ? szSize : 0),
                         std::move(oResponse));
    if (oResult.IsFailed() ||
        (!strAnswer.empty() && !vexo_remote_test::is_jsonrpc_answer(strAnswer)))
    {
        std::abort();
    }
    return 0;
}
