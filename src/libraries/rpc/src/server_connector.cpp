#include <rpc/server_connector.h>

#include <jsonrpccpp/common/errors.h>

#include <json/json.h>

#include <cstddef>

namespace rpc
{
namespace
{

// The JSON reader gives up on deeper nesting by throwing; such a text gets
// the parse error answer before it reaches the reader.
constexpr std::size_t s_nMaxNesting = 512;

bool nests_too_deep(const std::string& i_strText)
{
    std::size_t nDepth = 0;
    bool bInString = false;
    bool bEscaped = false;
    for (const char cChar : i_strText)
    {
        if (bInString)
        {
            if (bEscaped)
            {
                bEscaped = false;
            }
            else if (cChar == '\\')
            {
                bEscaped = true;
            }
            else if (cChar == '"')
            {
                bInString = false;
            }
            continue;
        }
        switch (cChar)
        {
        case '"':
            bInString = true;
            break;
        case '[':
        case '{':
            if (++nDepth > s_nMaxNesting)
            {
                return true;
            }
            break;
        case ']':
        case '}':
            if (nDepth > 0)
            {
                --nDepth;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

/// What the protocol answers to a text that is no JSON.
std::string parse_error_answer()
{
    Json::Value oAnswer;
    oAnswer["jsonrpc"] = "2.0";
    oAnswer["id"] = Json::Value();
    oAnswer["error"]["code"] = jsonrpc::Errors::ERROR_RPC_JSON_PARSE_ERROR;
    oAnswer["error"]["message"] =
        jsonrpc::Errors::GetErrorMessage(jsonrpc::Errors::ERROR_RPC_JSON_PARSE_ERROR);
    Json::StreamWriterBuilder oBuilder;
    oBuilder["indentation"] = "";
    return Json::writeString(oBuilder, oAnswer) + "\n";
}

class cStringResponse final : public IResponse
{
public:
    explicit cStringResponse(std::string& o_strText) : m_strText(o_strText) {}

    void Set(const char* i_pData, std::size_t i_nLength) override
    {
        m_strText.assign(i_pData, i_nLength);
    }

private:
    std::string& m_strText;
};

} // namespace

bool cServerConnector::StartListening()
{
    return true;
}

bool cServerConnector::StopListening()
{
    return true;
}

bool cServerConnector::SendResponse(const std::string& i_strResponse, void* i_pAddInfo)
{
    if (i_pAddInfo == nullptr)
    {
        return false;
    }
    static_cast<IResponse*>(i_pAddInfo)->Set(i_strResponse.data(), i_strResponse.size());
    return true;
}

bool cServerConnector::OnRequest(const std::string& i_strRequest, IResponse& o_oResponse)
{
    if (GetHandler() == nullptr)
    {
        return false;
    }
    if (nests_too_deep(i_strRequest))
    {
        const std::string strAnswer = parse_error_answer();
        o_oResponse.Set(strAnswer.data(), strAnswer.size());
        return true;
    }
    return jsonrpc::AbstractServerConnector::OnRequest(i_strRequest, &o_oResponse);
}

bool cServerConnector::ProcessRequest(const std::string& i_strRequest, std::string& o_strResponse)
{
    cStringResponse oResponse(o_strResponse);
    return OnRequest(i_strRequest, oResponse);
}

} // namespace rpc
