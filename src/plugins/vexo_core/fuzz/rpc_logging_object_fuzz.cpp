// Fuzzes Receive of the remote object "logging" with arbitrary request
// bytes: each input meets a new object with one buffer, is answered, is
// logged as one entry, and is answered again. Every request is answered
// (ERR_NOERROR), and every answer that is not empty is JSON-RPC 2.0.
#include <vexocore/rpc_logging_object.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/vexo_memory.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using vexo::services::ant::cLoggingRpc;

tVoid answer(cLoggingRpc& oLogging, const uint8_t* pData, size_t szSize)
{
    std::string strAnswer;
    vexo_remote_test::cStringMemory oResponse(strAnswer);
    const tResult oResult =
        oLogging.Receive(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(
                             pData, pData != nullptr ? szSize : 0),
                         std::move(oResponse));
    if (oResult.IsFailed() ||
        (!strAnswer.empty() && !vexo_remote_test::is_jsonrpc_answer(strAnswer)))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    tTimeStamp nNow = 0;
    const vexo::dava::ant::object_ptr<cLoggingRpc> pLogging =
        vexo::dava::ant::make_counted<cLoggingRpc>([&nNow] { return nNow += 1000; });
    pLogging->CreateLogBuffer(1000000);
    answer(*pLogging, pData, szSize);
    const std::string strText(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    pLogging->AddEntry(vexo_util::log::tLogEntry{nNow, 30, strText.c_str(), strText.c_str()});
    answer(*pLogging, pData, szSize);
    return 0;
}
