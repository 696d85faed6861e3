// Reading the JSON texts that remote objects answer, in tests and fuzz
// targets of remote objects.
#ifndef VEXOREMOTESDK_TESTING_JSON_TEXT_H
#define VEXOREMOTESDK_TESTING_JSON_TEXT_H

#include <json/json.h>

#include <memory>
#include <string>

namespace vexo_remote_test
{

/// The value of @p i_strText; false, and a null value, for a text that is
/// no JSON.
inline bool parse_json(const std::string& i_strText, Json::Value& o_oValue)
{
    std::string strErrors;
    const std::unique_ptr<Json::CharReader> pReader(Json::CharReaderBuilder().newCharReader());
    if (!pReader->parse(i_strText.data(), i_strText.data() + i_strText.size(), &o_oValue,
                        &strErrors))
    {
        o_oValue = Json::Value();
        return false;
    }
    return true;
}

/// Whether @p i_oValue is one JSON-RPC 2.0 response: a result or an error.
inline bool is_jsonrpc_response(const Json::Value& i_oValue)
{
    return i_oValue.isObject() && i_oValue["jsonrpc"] == "2.0" &&
           (i_oValue.isMember("result") != i_oValue.isMember("error"));
}

/// Whether @p i_strText is a JSON-RPC 2.0 answer: one response, or a batch
/// of them.
inline bool is_jsonrpc_answer(const std::string& i_strText)
{
    Json::Value oValue;
    if (!parse_json(i_strText, oValue))
    {
        return false;
    }
    if (!oValue.isArray())
    {
        return is_jsonrpc_response(oValue);
    }
    for (const Json::Value& oEntry : oValue)
    {
        if (!is_jsonrpc_response(oEntry))
        {
            return false;
        }
    }
    return true;
}

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TESTING_JSON_TEXT_H
