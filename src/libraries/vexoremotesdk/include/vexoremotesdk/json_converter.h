// Results and 64-bit numbers through JSON, for remote objects and their
// clients. A result travels as the object {"ErrorCode", "Description",
// "Line", "File", "Function"}; 64-bit numbers travel as decimal strings, so
// that no JSON number has to hold them.
#ifndef VEXOREMOTESDK_JSON_CONVERTER_H
#define VEXOREMOTESDK_JSON_CONVERTER_H

#include <ku_util/result.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <json/value.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace hollow
{

/// Holds nothing; every operation may run on any thread.
class cVexoJsonConverter
{
public:
    /// "File" is the source file's name, without its folders.
    static Json::Value ToJson(const tResult& i_oResult);
    /// Missing keys read as 0 and "". A value that is neither an object nor
    /// null throws the JSON library's logic error.
    static tResult ToResult(const Json::Value& i_oValue);
    static ku_util::result::Result ToResult5(const tResult& i_oResult);
    static tResult ToResult4(const ku_util::result::Result& i_oResult);
    /// The decimal text: an optional "-", digits without leading zeros.
    static std::string ToString(tInt64 i_nValue);
    /**
     * Leading white space and a sign are allowed; parsing stops at the first
     * non-digit. Throws std::invalid_argument for a text without digits and
     * std::out_of_range for a value outside 64 bits.
     */
    static tInt64 Stoll(const std::string& i_strText);
};

} // namespace hollow
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_JSON_CONVERTER_H
