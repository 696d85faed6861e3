// Fuzzes Receive of the remote object "system" with arbitrary request
// bytes, over a runtime that holds one event source "events": every request
// is answered (ERR_NOERROR), and every answer that is not empty is
// JSON-RPC 2.0: one response object, or an array of them, each with a
// result or an error.
#include <vexocore/rpc_system_object.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/vexo_memory.h>

#include <vexo_dava/event_source.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/log.h>

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using vexo::services::ant::cVEXORPCSystemImpl;

/// The program's runtime with the event source, from the first input on.
vexo::dava::ant::detail::runtime<5>& runtime()
{
    static vexo::dava::ant::detail::runtime<5>* s_pRuntime = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        auto* pRuntime = new vexo::dava::ant::detail::runtime<5>();
        _runtime = pRuntime;
        pRuntime->RegisterObject(vexo::dava::ant::make_counted<vexo::dava::ant::cEventSource>(),
                                 "events", 0, 0);
        return pRuntime;
    }();
    return *s_pRuntime;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    runtime();
    static const vexo::dava::ant::object_ptr<cVEXORPCSystemImpl> s_pServer =
        vexo::dava::ant::make_counted<cVEXORPCSystemImpl>("system.giant.remote.vexo");

    std::string strAnswer;
    vexo_remote_test::cStringMemory oResponse(strAnswer);
    const tResult oResult =
        s_pServer->Receive(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(
                               pData, pData != nullptr ? szSize : 0),
                           std::move(oResponse));
    if (oResult.IsFailed() ||
        (!strAnswer.empty() && !vexo_remote_test::is_jsonrpc_answer(strAnswer)))
    {
        std::abort();
    }
    return 0;
}
