#include <vexoremotesdk/json_converter.h>

#include <cstring>
#include <string>

namespace vexo
{
namespace remote
{
namespace hollow
{

namespace
{

/// A source file's name without the folders of the machine that built it.
const char* file_name(const char* i_strFile)
{
    if (i_strFile == nullptr)
    {
        return "";
    }
    const char* const strSlash = std::strrchr(i_strFile, '/');
    return strSlash != nullptr ? strSlash + 1 : i_strFile;
}

} // namespace

Json::Value cVexoJsonConverter::ToJson(const tResult& i_oResult)
{
    Json::Value oValue(Json::objectValue);
    oValue["ErrorCode"] = i_oResult.GetErrorCode().value;
    oValue["Description"] = i_oResult.GetDescription();
    oValue["Line"] = i_oResult.GetLine();
    oValue["File"] = file_name(i_oResult.GetFile());
    oValue["Function"] = i_oResult.GetFunction();
    return oValue;
}

tResult cVexoJsonConverter::ToResult(const Json::Value& i_oValue)
{
    const std::string strDescription = i_oValue.get("Description", "").asString();
    const std::string strFile = i_oValue.get("File", "").asString();
    const std::string strFunction = i_oValue.get("Function", "").asString();
    return tResult(i_oValue.get("ErrorCode", 0).asInt(), strDescription.c_str(),
                   i_oValue.get("Line", 0).asInt(), strFile.c_str(), strFunction.c_str());
}

ku_util::result::Result cVexoJsonConverter::ToResult5(const tResult& i_oResult)
{
    return ku_util::result::Result::CreateFrom(i_oResult.GetErrorCode().value,
                                               i_oResult.GetDescription(), i_oResult.GetLine(),
                                               i_oResult.GetFile(), i_oResult.GetFunction());
}

tResult cVexoJsonConverter::ToResult4(const ku_util::result::Result& i_oResult)
{
    return tResult(i_oResult.getErrorCode(), i_oResult.getDescription(), i_oResult.getLine(),
                   i_oResult.getFile(), i_oResult.getFunction());
}

std::string cVexoJsonConverter::ToString(tInt64 i_nValue)
{
    return std::to_string(i_nValue);
}

tInt64 cVexoJsonConverter::Stoll(const std::string& i_strText)
{
    return std::stoll(i_strText);
}

} // namespace hollow
} // namespace remote
} // namespace vexo
