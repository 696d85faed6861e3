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

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TESTING_JSON_TEXT_H
