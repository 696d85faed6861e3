// A loopback stand-in of a running system for tests: JSON-RPC 2.0 over HTTP
// on 127.0.0.1 (a free port), with the objects "system" (GetObjects,
// GetRPCIIDsForObject, GetRPCIIDForObject, GetRunlevel, Shutdown),
// "session" (GetSessionName, GetObjectProperties with the property XML a
// test sets per object, SetProperty, recorded, with a result a test sets)
// and "samplestreamtrace" (GetJson), and the
// scripted objects a test adds with SetObject. It stops when destroyed, and
// by itself after a bounded lifetime.
//
//   test::cFakeRemoteSystem oFake;
//   oFake.SetSessionName("demo");
//   cVEXORemoteSystem oRemote(oFake.Url());
#ifndef VEXOREMOTESDK_TESTING_FAKE_REMOTE_SYSTEM_H
#define VEXOREMOTESDK_TESTING_FAKE_REMOTE_SYSTEM_H

#include <httplib.h>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vexo
{
namespace remote
{
namespace test
{

class cFakeRemoteSystem
{
public:
    explicit cFakeRemoteSystem(std::chrono::seconds oLifetime = std::chrono::seconds(120))
    {
        m_mapIds["system"] = "system.ant.remote.vexo,system.giant.remote.vexo";
        m_mapIds["session"] = "session.hollow.remote.vexo";
        m_mapIds["samplestreamtrace"] = "samplestreamtrace.ant.remote.vexo";
        m_oServer.Post(R"(/([^/]*)(/.*)?)",
                       [this](const httplib::Request& oRequest, httplib::Response& oResponse)
                       { Serve(oRequest.matches[1], oRequest.body, oResponse); });
        m_nPort = m_oServer.bind_to_any_port("127.0.0.1");
        m_oThread = std::thread([this]() { m_oServer.listen_after_bind(); });
        // stop() before the server runs would be lost and the join would hang
        const auto oBound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_oServer.is_running() && std::chrono::steady_clock::now() < oBound)
        {
            std::this_thread::yield();
        }
        m_oWatchdog = std::thread(
            [this, oLifetime]()
            {
                std::unique_lock<std::mutex> oLock(m_oMutex);
                m_cvChanged.wait_for(oLock, oLifetime, [this]() { return m_bStopping; });
                oLock.unlock();
                m_oServer.stop();
            });
    }

    ~cFakeRemoteSystem()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bStopping = true;
        }
        m_cvChanged.notify_all();
        m_oWatchdog.join();
        m_oThread.join();
    }

    cFakeRemoteSystem(const cFakeRemoteSystem&) = delete;
    cFakeRemoteSystem& operator=(const cFakeRemoteSystem&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }

    void SetRunlevel(int nRunlevel) { Set([&]() { m_nRunlevel = nRunlevel; }); }
    void SetSessionName(const std::string& strName) { Set([&]() { m_strSessionName = strName; }); }
    /// What "GetJson" answers (a JSON string value, or any other value).
    void SetTraceAnswer(const Json::Value& oAnswer) { Set([&]() { m_oTraceAnswer = oAnswer; }); }
    /// What "GetObjectProperties" answers for @p strObject (else "").
    void SetObjectProperties(const std::string& strObject, const std::string& strXml)
    {
        Set([&]() { m_mapObjectProperties[strObject] = strXml; });
    }
    /// The error code of the result that "SetProperty" answers (0 at first).
    void SetPropertyResult(int nCode) { Set([&]() { m_nSetPropertyCode = nCode; }); }

    /// One "SetProperty" call.
    struct tPropertyChange
    {
        std::string strObject;
        std::string strProperty;
        std::string strValue;
    };
    /// The "SetProperty" calls so far, in order.
    std::vector<tPropertyChange> PropertyChanges()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecPropertyChanges;
    }

    /// "" removes the object.
    void SetObjectIds(const std::string& strObject, const std::string& strIds)
    {
        Set([&]() { m_mapIds[strObject] = strIds; });
    }

    /// What a scripted object answers: false for "Method not found".
    /// Called under the fake's lock, on its server threads.
    typedef std::function<bool(const std::string& strMethod, const Json::Value& oParams,
                               Json::Value& oResult)>
        tScript;

    /// Adds (or replaces) the object @p strObject with the ids @p strIds.
    void SetObject(const std::string& strObject, const std::string& strIds, const tScript& fnScript)
    {
        Set(
            [&]()
            {
                m_mapIds[strObject] = strIds;
                m_mapScripts[strObject] = fnScript;
            });
    }

    /// The calls of @p strMethod so far.
    int Calls(const std::string& strMethod)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_mapCalls[strMethod];
    }

    /// Waits until @p strMethod was called @p nCount times; false when that
    /// takes longer than @p oBound.
    bool WaitForCalls(const std::string& strMethod, int nCount,
                      std::chrono::milliseconds oBound = std::chrono::milliseconds(20000))
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_cvChanged.wait_for(oLock, oBound,
                                    [&]() { return m_mapCalls[strMethod] >= nCount; });
    }

private:
    template <typename F>
    void Set(F fnChange)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        fnChange();
    }

    static Json::Value ResultObject(int nCode)
    {
        Json::Value oResult(Json::objectValue);
        oResult["ErrorCode"] = nCode;
        oResult["Description"] = "";
        oResult["Line"] = 0;
        oResult["File"] = "";
        oResult["Function"] = "";
        return oResult;
    }

    void Serve(const std::string& strObject, const std::string& strBody, httplib::Response& oResponse)
    {
        Json::Value oRequest;
        std::string strErrors;
        std::istringstream oInput(strBody);
        Json::CharReaderBuilder oReader;
        if (!Json::parseFromStream(oReader, oInput, &oRequest, &strErrors) || !oRequest.isObject())
        {
            oResponse.status = 400;
            return;
        }
        const std::string strMethod = oRequest["method"].asString();
        Json::Value oAnswer(Json::objectValue);
        oAnswer["jsonrpc"] = "2.0";
        oAnswer["id"] = oRequest["id"];
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            const auto itIds = m_mapIds.find(strObject);
            if (itIds == m_mapIds.end() || itIds->second.empty())
            {
                oResponse.status = 404;
                return;
            }
            Json::Value oResult;
            if (Answer(strObject, strMethod, oRequest["params"], oResult))
            {
                oAnswer["result"] = oResult;
            }
            else
            {
                oAnswer["error"]["code"] = -32601;
                oAnswer["error"]["message"] = "Method not found: " + strMethod;
            }
            ++m_mapCalls[strMethod];
        }
        m_cvChanged.notify_all();
        Json::StreamWriterBuilder oWriter;
        oResponse.set_content(Json::writeString(oWriter, oAnswer), "application/json");
    }

    /// Under m_oMutex. Every object also answers "Echo" (its parameters as
    /// compact JSON text) and "Reply" (a result object with the code "nCode").
    bool Answer(const std::string& strObject, const std::string& strMethod,
                const Json::Value& oParams, Json::Value& oResult)
    {
        if (strMethod == "Echo")
        {
            Json::StreamWriterBuilder oWriter;
            oWriter["indentation"] = "";
            oResult = Json::writeString(oWriter, oParams);
            return true;
        }
        if (strMethod == "Reply")
        {
            oResult = ResultObject(oParams["nCode"].asInt());
            return true;
        }
        const auto itScript = m_mapScripts.find(strObject);
        if (itScript != m_mapScripts.end())
        {
            return itScript->second(strMethod, oParams, oResult);
        }
        if (strObject == "system")
        {
            if (strMethod == "GetObjects")
            {
                std::string strNames;
                for (const auto& oEntry : m_mapIds)
                {
                    if (!oEntry.second.empty())
                    {
                        strNames += (strNames.empty() ? "" : ",") + oEntry.first;
                    }
                }
                oResult = strNames;
                return true;
            }
            if (strMethod == "GetRPCIIDsForObject" || strMethod == "GetRPCIIDForObject")
            {
                const auto it = m_mapIds.find(oParams["strObject"].asString());
                std::string strIds = it != m_mapIds.end() ? it->second : std::string();
                if (strMethod == "GetRPCIIDForObject")
                {
                    strIds = strIds.substr(0, strIds.find(','));
                }
                oResult = strIds;
                return true;
            }
            if (strMethod == "GetRunlevel")
            {
                oResult = m_nRunlevel;
                return true;
            }
            if (strMethod == "Shutdown")
            {
                m_nRunlevel = 0;
                oResult = ResultObject(0);
                return true;
            }
        }
        if (strObject == "session" && strMethod == "GetSessionName")
        {
            oResult = m_strSessionName;
            return true;
        }
        if (strObject == "session" && strMethod == "GetObjectProperties")
        {
            const auto it = m_mapObjectProperties.find(oParams["strObject"].asString());
            oResult = it != m_mapObjectProperties.end() ? it->second : std::string();
            return true;
        }
        if (strObject == "session" && strMethod == "SetProperty")
        {
            m_vecPropertyChanges.push_back({oParams["strObject"].asString(),
                                            oParams["strPropertyName"].asString(),
                                            oParams["strPropertyValue"].asString()});
            oResult = ResultObject(m_nSetPropertyCode);
            return true;
        }
        if (strObject == "samplestreamtrace" && strMethod == "GetJson")
        {
            oResult = m_oTraceAnswer;
            return true;
        }
        return false;
    }

    httplib::Server m_oServer;
    int m_nPort = -1;
    std::mutex m_oMutex;
    std::condition_variable m_cvChanged;
    bool m_bStopping = false;
    int m_nRunlevel = 1;
    std::string m_strSessionName = "session";
    Json::Value m_oTraceAnswer = Json::Value("[]");
    std::map<std::string, std::string> m_mapIds;
    std::map<std::string, int> m_mapCalls;
    std::map<std::string, tScript> m_mapScripts;
    std::map<std::string, std::string> m_mapObjectProperties;
    std::vector<tPropertyChange> m_vecPropertyChanges;
    int m_nSetPropertyCode = 0;
    std::thread m_oThread;
    std::thread m_oWatchdog;
};

} // namespace test
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_TESTING_FAKE_REMOTE_SYSTEM_H
