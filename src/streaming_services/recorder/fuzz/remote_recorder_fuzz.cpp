// Fuzzes Receive of a recorder's remote object with arbitrary request
// bytes: every request is answered (ERR_NOERROR), every answer that is not
// empty is JSON-RPC 2.0, and the recorder is called once per result in
// it: a refused call never reaches the recorder.
#include "support/fake_recorder.h"

#include <vexorecorder/remote_recorder_server.h>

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

using vexo::recorder::cVEXORemoteRecorderServer;
using vexo_recorder_test::cFakeRecorder;

/// The number of results in @p i_strAnswer; a batch counts each entry.
std::size_t count_results(const std::string& i_strAnswer)
{
    Json::Value oValue;
    vexo_remote_test::parse_json(i_strAnswer, oValue);
    if (!oValue.isArray())
    {
        return oValue.isMember("result") ? 1u : 0u;
    }
    std::size_t nResults = 0;
    for (const Json::Value& oEntry : oValue)
    {
        nResults += oEntry.isMember("result") ? 1u : 0u;
    }
    return nResults;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static const vexo::dava::ant::object_ptr<cFakeRecorder> s_pRecorder = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        auto pRecorder = vexo::dava::ant::make_counted<cFakeRecorder>();
        pRecorder->SetFileName("/data/record.vexodat");
        pRecorder->SetState(vexo::services::ant::IRecorder::Recording);
        return pRecorder;
    }();
    static const vexo::dava::ant::object_ptr<cVEXORemoteRecorderServer> s_pServer =
        vexo::dava::ant::make_counted<cVEXORemoteRecorderServer>(s_pRecorder->Control(),
                                                                 "recorder.bat.remote.vexo");

    s_pRecorder->ClearCalls();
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
    if (s_pRecorder->Calls().size() != (strAnswer.empty() ? 0u : count_results(strAnswer)))
    {
        std::abort();
    }
    return 0;
}
