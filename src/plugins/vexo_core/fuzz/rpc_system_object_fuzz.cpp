// Fuzzes Receive of the remote object "system" with arbitrary request
// bytes, over a runtime that holds one event source "events": every request
// is answered (ERR_NOERROR), and every answer that is not empty is
// JSON-RPC 2.0: one response object, or an array of them, each with a
// result or an error.
#include <vexocore/rpc_system_object.h>

#include <vexoremotesdk_testing/json_text.h>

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

/// The response text of one call.
class cResponse final : public vexo::base::ant::IRawMemory
{
public:
    tResult Set(const tVoid* i_pvData, tSize i_nSize) override
    {
        m_strText.assign(static_cast<const char*>(i_pvData), i_nSize);
        return ERR_NOERROR;
    }
    tSize GetSize() const override { return m_strText.size(); }
    const tVoid* Get() const override { return m_strText.data(); }

    std::string m_strText;
};

bool is_response(const Json::Value& i_oValue)
{
    return i_oValue.isObject() && i_oValue["jsonrpc"] == "2.0" &&
           (i_oValue.isMember("result") != i_oValue.isMember("error"));
}

bool is_answer(const std::string& i_strText)
{
    Json::Value oValue;
    if (!vexo_remote_test::parse_json(i_strText, oValue))
    {
        return false;
    }
    if (!oValue.isArray())
    {
        return is_response(oValue);
    }
    for (const Json::Value& oEntry : oValue)
    {
        if (!is_response(oEntry))
        {
            return false;
        }
    }
    return true;
}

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

    cResponse oResponse;
    const tResult oResult =
        s_pServer->Receive(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(
                               pData, pData != nullptr ? szSize : 0),
                           std::move(oResponse));
    if (oResult.IsFailed() || (!oResponse.m_strText.empty() && !is_answer(oResponse.m_strText)))
    {
        std::abort();
    }
    return 0;
}
