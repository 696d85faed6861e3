// Fuzzes Receive of the remote object "clock" with arbitrary request bytes:
// every request is answered (ERR_NOERROR), and every answer that is not
// empty is JSON-RPC 2.0: one response object, or an array of them, each
// with a result or an error.
#include <vexoclock/reference_clock.h>
#include <vexoclock/remote_clock_server.h>
#include <vexoclock/testing/time_source.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/vexo_memory.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/std/log.h>

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using vexo::services::ant::cReferenceClock;
using vexo::services::ant::cVEXORemoteClockServer;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static vexo::services::ant::testing::cTimeOverride s_oTime(1700000000123456789);
    static const vexo::dava::ant::object_ptr<cReferenceClock> s_pService = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return vexo::dava::ant::make_counted<cReferenceClock>();
    }();
    static const vexo::dava::ant::object_ptr<cVEXORemoteClockServer> s_pServer =
        vexo::dava::ant::make_counted<cVEXORemoteClockServer>(*s_pService);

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
