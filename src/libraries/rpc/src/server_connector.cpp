#include <rpc/server_connector.h>

#include <jsonrpccpp/common/errors.h>

#include <json/json.h>

#include <cstddef>
#include <memory>

namespace rpc
{
namespace
{

// The JSON reader gives up on deeper nesting by throwing; such a text gets
// the parse error answer before it reaches the reader.
constexpr std::size_t s_nMaxNesting = 512;
// A request's values (a parsed value costs about a hundred bytes), the
// requests of one batch, and the answer of a batch before the rest of its
// requests is no longer run.
constexpr std::size_t s_nMaxValues = 65536;
constexpr std::size_t s_nMaxBatch = 1024;
constexpr std::size_t s_nMaxBatchAnswer = 64 * 1024 * 1024;

/// What one pass over a request text finds, without parsing it.
struct tShape
{
    bool bTooDeep = false;
    /// Values at most: containers, commas and one.
    std::size_t nValues = 1;
    bool bArray = false;
    /// Of a top-level array.
    std::size_t nElements = 0;
};

tShape shape_of(const std::string& i_strText)
{
    tShape sShape;
    std::size_t nDepth = 0;
    bool bInString = false;
    bool bEscaped = false;
    bool bFirst = true;
    bool bEmptyArray = true;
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
        const bool bBlank = cChar == ' ' || cChar == '\t' || cChar == '\n' || cChar == '\r';
        if (bFirst && !bBlank)
        {
            bFirst = false;
            sShape.bArray = cChar == '[';
        }
        if (sShape.bArray && nDepth == 1 && !bBlank && cChar != ']')
        {
            bEmptyArray = false;
        }
        switch (cChar)
        {
        case '"':
            bInString = true;
            break;
        case '[':
        case '{':
            ++sShape.nValues;
            if (++nDepth > s_nMaxNesting)
            {
                sShape.bTooDeep = true;
                return sShape;
            }
            break;
        case ']':
        case '}':
            if (nDepth > 0)
            {
                --nDepth;
            }
            break;
        case ',':
            ++sShape.nValues;
            if (sShape.bArray && nDepth == 1)
            {
                ++sShape.nElements;
            }
            break;
        default:
            break;
        }
    }
    if (sShape.bArray && !bEmptyArray)
    {
        ++sShape.nElements;
    }
    return sShape;
}

std::string write_compact(const Json::Value& i_oValue)
{
    Json::StreamWriterBuilder oBuilder;
    oBuilder["indentation"] = "";
    return Json::writeString(oBuilder, i_oValue);
}

Json::Value error_object(const Json::Value& i_oId, int i_nCode, const std::string& i_strWhy)
{
    Json::Value oAnswer;
    oAnswer["jsonrpc"] = "2.0";
    oAnswer["id"] = i_oId;
    oAnswer["error"]["code"] = i_nCode;
    oAnswer["error"]["message"] = jsonrpc::Errors::GetErrorMessage(i_nCode);
    if (!i_strWhy.empty())
    {
        oAnswer["error"]["data"] = i_strWhy;
    }
    return oAnswer;
}

/// What the protocol answers to a text that is no JSON.
std::string parse_error_answer()
{
    return write_compact(error_object(Json::Value(), jsonrpc::Errors::ERROR_RPC_JSON_PARSE_ERROR,
                                      std::string())) +
           "\n";
}

/// The answer to a request refused whole.
std::string invalid_request_answer(const std::string& i_strWhy)
{
    return write_compact(
               error_object(Json::Value(), jsonrpc::Errors::ERROR_RPC_INVALID_REQUEST, i_strWhy)) +
           "\n";
}

bool parse_json(const std::string& i_strText, bool i_bRejectDuplicateKeys, Json::Value& o_oValue)
{
    Json::CharReaderBuilder oBuilder;
    oBuilder["rejectDupKeys"] = i_bRejectDuplicateKeys;
    oBuilder["stackLimit"] = static_cast<Json::UInt>(s_nMaxNesting + 8);
    const std::unique_ptr<Json::CharReader> pReader(oBuilder.newCharReader());
    std::string strErrors;
    return pReader->parse(i_strText.data(), i_strText.data() + i_strText.size(), &o_oValue,
                          &strErrors);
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
    const auto answer = [&o_oResponse](const std::string& i_strAnswer)
    {
        o_oResponse.Set(i_strAnswer.data(), i_strAnswer.size());
        return true;
    };
    const tShape sShape = shape_of(i_strRequest);
    if (sShape.bTooDeep)
    {
        return answer(parse_error_answer());
    }
    if (sShape.nValues > s_nMaxValues)
    {
        return answer(
            invalid_request_answer("more than " + std::to_string(s_nMaxValues) + " JSON values"));
    }
    if (sShape.nElements > s_nMaxBatch)
    {
        return answer(invalid_request_answer("a batch of more than " + std::to_string(s_nMaxBatch) +
                                             " requests"));
    }
    Json::Value oRequest;
    if (!parse_json(i_strRequest, true, oRequest))
    {
        // Which of two equal keys counts would be the reader's choice.
        Json::Value oLenient;
        if (parse_json(i_strRequest, false, oLenient))
        {
            return answer(invalid_request_answer("an object with a key twice"));
        }
        return jsonrpc::AbstractServerConnector::OnRequest(i_strRequest, &o_oResponse);
    }
    if (!oRequest.isArray() || oRequest.empty())
    {
        return jsonrpc::AbstractServerConnector::OnRequest(i_strRequest, &o_oResponse);
    }
    return answer(RunBatch(oRequest));
}

std::string cServerConnector::RunBatch(const Json::Value& i_oBatch)
{
    // One request at a time, so that the answer's size is known before the
    // next one runs.
    std::string strBatch = "[";
    bool bAny = false;
    for (const Json::Value& oElement : i_oBatch)
    {
        std::string strAnswer;
        if (oElement.isArray())
        {
            // The protocol would run it as a batch of its own, beyond the
            // count of this one.
            strAnswer = write_compact(error_object(
                Json::Value(), jsonrpc::Errors::ERROR_RPC_INVALID_REQUEST, "a batch in a batch"));
        }
        else if (strBatch.size() >= s_nMaxBatchAnswer)
        {
            const Json::Value oId =
                oElement.isObject() && oElement.isMember("id") ? oElement["id"] : Json::Value();
            strAnswer =
                write_compact(error_object(oId, jsonrpc::Errors::ERROR_RPC_INTERNAL_ERROR,
                                           "not run: the batch's answer is above " +
                                               std::to_string(s_nMaxBatchAnswer) + " bytes"));
        }
        else
        {
            cStringResponse oResponse(strAnswer);
            if (!jsonrpc::AbstractServerConnector::OnRequest(write_compact(oElement), &oResponse))
            {
                continue;
            }
        }
        while (!strAnswer.empty() && (strAnswer.back() == '\n' || strAnswer.back() == ' '))
        {
            strAnswer.pop_back();
        }
        if (strAnswer.empty())
        {
            // A notification has no answer.
            continue;
        }
        strBatch += bAny ? "," : "";
        strBatch += strAnswer;
        bAny = true;
    }
    return bAny ? strBatch + "]\n" : std::string();
}

bool cServerConnector::ProcessRequest(const std::string& i_strRequest, std::string& o_strResponse)
{
    cStringResponse oResponse(o_strResponse);
    return OnRequest(i_strRequest, oResponse);
}

} // namespace rpc
