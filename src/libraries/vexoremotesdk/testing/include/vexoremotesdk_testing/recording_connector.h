// A connector without sockets for the scheme "test": every request text
// is recorded with the connector's URL, and a script of the test answers
// it (or throws, as a transport failure would).
//
//   test::cRecordingWire& oWire = test::cRecordingWire::Install();
//   oWire.Answer([](const test::tRecordedCall& sCall) { return test::result_answer(5); });
//   ant::cJsonRPCClientObjectFactory::CreateClient(pSystem, "system.giant.remote.vexo",
//                                                  "test://host:1", "system");
//
// One test at a time uses the wire (it is process-wide, as the connector
// factory table is).
#ifndef VEXOREMOTESDK_TESTING_RECORDING_CONNECTOR_H
#define VEXOREMOTESDK_TESTING_RECORDING_CONNECTOR_H

#include <vexoremotesdk/client_connector.h>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace remote
{
namespace test
{

struct tRecordedCall
{
    /// The URL the connector was made for.
    std::string strUrl;
    /// The request text as sent.
    std::string strRequest;
    /// The request parsed (null when it is no JSON).
    Json::Value oRequest;
};

/// The answer text of a successful call.
inline std::string result_answer(const Json::Value& oResult)
{
    Json::Value oAnswer(Json::objectValue);
    oAnswer["jsonrpc"] = "2.0";
    oAnswer["id"] = 1;
    oAnswer["result"] = oResult;
    Json::StreamWriterBuilder oWriter;
    oWriter["indentation"] = "";
    return Json::writeString(oWriter, oAnswer);
}

/// The answer text of a JSON-RPC error.
inline std::string error_answer(int nCode, const std::string& strMessage)
{
    Json::Value oAnswer(Json::objectValue);
    oAnswer["jsonrpc"] = "2.0";
    oAnswer["id"] = 1;
    oAnswer["error"]["code"] = nCode;
    oAnswer["error"]["message"] = strMessage;
    Json::StreamWriterBuilder oWriter;
    oWriter["indentation"] = "";
    return Json::writeString(oWriter, oAnswer);
}

/// A result object {"ErrorCode", "Description", "Line", "File", "Function"}.
inline Json::Value result_object(int nCode, const std::string& strDescription = "", int nLine = 0,
                                 const std::string& strFile = "",
                                 const std::string& strFunction = "")
{
    Json::Value oResult(Json::objectValue);
    oResult["ErrorCode"] = nCode;
    oResult["Description"] = strDescription;
    oResult["Line"] = nLine;
    oResult["File"] = strFile;
    oResult["Function"] = strFunction;
    return oResult;
}

class cRecordingWire
{
public:
    typedef std::function<std::string(const tRecordedCall& sCall)> tScript;

    /// Registers the connector for "test" (once) and clears the wire.
    static cRecordingWire& Install()
    {
        static cRecordingWire s_oWire;
        static std::once_flag s_oOnce;
        std::call_once(s_oOnce,
                       []()
                       {
                           lucky::register_client_connector_factory(
                               "test", [](const std::string& strUrl)
                               { return std::make_shared<cConnector>(strUrl, s_oWire); });
                       });
        s_oWire.Clear();
        return s_oWire;
    }

    void Answer(const tScript& fnScript)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_fnScript = fnScript;
    }

    /// Answers every call with @p strAnswer.
    void AnswerText(const std::string& strAnswer)
    {
        Answer([strAnswer](const tRecordedCall&) { return strAnswer; });
    }

    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.clear();
        m_fnScript = [](const tRecordedCall&) -> std::string
        { throw cJsonRpcException(g_nClientConnectorError, "no script"); };
    }

    std::vector<tRecordedCall> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

    /// The last call; an empty one when there was none.
    tRecordedCall Last() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls.empty() ? tRecordedCall() : m_vecCalls.back();
    }

private:
    class cConnector : public IClientConnector
    {
    public:
        cConnector(const std::string& strUrl, cRecordingWire& oWire)
            : m_strUrl(strUrl), m_oWire(oWire)
        {
        }

        void SendRPCMessage(const std::string& strMessage, std::string& strResult) override
        {
            strResult = m_oWire.Send(m_strUrl, strMessage);
        }

    private:
        std::string m_strUrl;
        cRecordingWire& m_oWire;
    };

    std::string Send(const std::string& strUrl, const std::string& strMessage)
    {
        tRecordedCall sCall;
        sCall.strUrl = strUrl;
        sCall.strRequest = strMessage;
        Json::CharReaderBuilder oBuilder;
        const std::unique_ptr<Json::CharReader> pReader(oBuilder.newCharReader());
        std::string strErrors;
        if (!pReader->parse(strMessage.data(), strMessage.data() + strMessage.size(),
                            &sCall.oRequest, &strErrors))
        {
            sCall.oRequest = Json::Value();
        }
        tScript fnScript;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecCalls.push_back(sCall);
            fnScript = m_fnScript;
        }
        return fnScript(sCall);
    }

    mutable std::mutex m_oMutex;
    std::vector<tRecordedCall> m_vecCalls;
    tScript m_fnScript;
};

} // namespace test
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_TESTING_RECORDING_CONNECTOR_H
