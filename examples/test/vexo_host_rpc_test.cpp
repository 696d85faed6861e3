// The example host with remote control on a free port of 127.0.0.1, on a
// copy of the tracked example files: the project's client and curl reach
// "system" and "session", "samplestreamtrace" lists the counter's stream
// with a rising count, the remote model connection reads it, and
// "Shutdown" ends the host. Driven with raw HTTP, the host outlives a
// lowered run level: the session's graphs change below the streaming level,
// samples flow again once it is raised, and "Shutdown" ends it, also when it
// comes while the system still starts up.
#include "child_exit.h"
#include "example_copy.h"
#include "socket_client.h"

#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk/remote_clients.h>

#include <vexomodelremoteconnect/modelremoteconnection.h>
#include <vexomodelremoteconnect/sampletrace/sampletrace_subrepository.h>

#include <json/json.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using namespace std::chrono_literals;
namespace remote = vexo::remote;

/// The host as a child, its outputs into out.txt in the copy's folder;
/// killed when the test leaves early.
class cHostProcess
{
public:
    explicit cHostProcess(const example_test::cExampleCopy& oCopy) : m_oCopy(oCopy)
    {
        const std::string strCommand = "cd '" + oCopy.Folder().Path() +
                                       "' && exec timeout 120 '" VEXO_HOST_PROGRAM
                                       "' --environment=sessions/example.vexoenvironment"
                                       " --session=sessions/counter/counter.vexosession"
                                       " --rpc-url=http://127.0.0.1:0 --keep-running >out.txt 2>&1";
        std::vector<char*> vecArgs = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                                      const_cast<char*>(strCommand.c_str()), nullptr};
        if (::posix_spawn(&m_nPid, "/bin/sh", nullptr, nullptr, vecArgs.data(), environ) != 0)
        {
            m_nPid = -1;
        }
    }

    ~cHostProcess()
    {
        if (m_nPid > 0)
        {
            ::kill(m_nPid, SIGKILL);
            ::waitpid(m_nPid, nullptr, 0);
        }
    }

    bool Started() const { return m_nPid > 0; }

    /// The URL of the line that names the address bound; "" when the host
    /// did not log it within two minutes or ended first.
    std::string WaitForURL()
    {
        const std::regex oLine("listening on (http://127\\.0\\.0\\.1:[0-9]+)");
        for (auto oEnd = std::chrono::steady_clock::now() + 120s;
             std::chrono::steady_clock::now() < oEnd;)
        {
            std::smatch oMatch;
            const std::string strOut = Output();
            if (std::regex_search(strOut, oMatch, oLine))
            {
                return oMatch[1];
            }
            if (::waitpid(m_nPid, &m_nStatus, WNOHANG) == m_nPid)
            {
                m_nPid = -1;
                return "";
            }
            std::this_thread::sleep_for(20ms);
        }
        return "";
    }

    /// The port of WaitForURL; 0 when there is none.
    uint16_t WaitForPort()
    {
        const std::string strURL = WaitForURL();
        return strURL.empty()
                   ? 0
                   : static_cast<uint16_t>(std::atoi(strURL.substr(strURL.rfind(':') + 1).c_str()));
    }

    /// The exit code once the host ended by itself; -1 when it did not
    /// within two minutes.
    int WaitForExit() { return host_test::wait_for_exit(m_nPid); }

    std::string Output() const { return m_oCopy.Read("out.txt"); }

private:
    const example_test::cExampleCopy& m_oCopy;
    pid_t m_nPid = -1;
    int m_nStatus = 0;
};

/// What curl prints for a JSON-RPC call of @p strMethod on @p strURL.
std::string curl_call(const std::string& strURL, const std::string& strMethod)
{
    const std::string strCommand = "curl -s --max-time 10 -H 'Content-Type: application/json' -d "
                                   "'{\"jsonrpc\": \"2.0\", \"id\": 1, \"method\": \"" +
                                   strMethod + "\"}' '" + strURL + "'";
    std::string strOut;
    if (FILE* pPipe = ::popen(strCommand.c_str(), "r"))
    {
        char aBuffer[4096];
        std::size_t nRead = 0;
        while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
        {
            strOut.append(aBuffer, nRead);
        }
        ::pclose(pPipe);
    }
    return strOut;
}

TEST(VexoHostRpc, TheClientAndCurlReachTheSystemAndShutdownEndsTheHost)
{
    example_test::cExampleCopy oCopy("host_rpc");
    cHostProcess oHost(oCopy);
    ASSERT_TRUE(oHost.Started());
    const std::string strURL = oHost.WaitForURL();
    ASSERT_FALSE(strURL.empty()) << oHost.Output();

    remote::ant::cVEXORemoteSystem oRemote(strURL);
    EXPECT_EQ(oRemote.Ping(), ERR_NOERROR);
    remote::ant::rpc_object_client_ptr<remote::hollow::ISystem> pSystem;
    ASSERT_EQ(oRemote.GetObjectClient("system", pSystem), ERR_NOERROR);
    // The registry listens before the session runs: wait for RL_Running.
    tInt8 nLevel = -1;
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         (nLevel = pSystem->GetRunlevel()) != 5 && std::chrono::steady_clock::now() < oEnd;)
    {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(nLevel, 5);

    // The session's remote object as the landed client sees it.
    remote::ant::rpc_object_client_ptr<remote::hollow::ISession> pSession;
    ASSERT_EQ(oRemote.GetObjectClient("session", pSession), ERR_NOERROR);
    EXPECT_STREQ(pSession->GetSessionName(), "counter");

    if (::system("curl --version >/dev/null 2>&1") == 0)
    {
        EXPECT_EQ(curl_call(strURL + "/system", "GetObjects"),
                  std::string(R"({"id":1,"jsonrpc":"2.0","result":")") +
                      "clock,filesystem,logging,samplestreamtrace,session,system\"}\n");
        EXPECT_EQ(curl_call(strURL + "/session", "GetSessionName"),
                  std::string(R"({"id":1,"jsonrpc":"2.0","result":"counter"})") + "\n");
        // The tracer reports once a second: the count of the counter's
        // stream rises from one report to a later one.
        const auto count = [&]() -> Json::Int64
        {
            Json::Value oAnswer;
            Json::Value oDocument;
            std::string strErrors;
            Json::CharReaderBuilder oBuilder;
            const std::string strBody = curl_call(strURL + "/samplestreamtrace", "GetJson");
            std::unique_ptr<Json::CharReader> pReader(oBuilder.newCharReader());
            if (!pReader->parse(strBody.data(), strBody.data() + strBody.size(), &oAnswer,
                                &strErrors) ||
                !oAnswer["result"].isString())
            {
                ADD_FAILURE() << strBody;
                return -1;
            }
            const std::string strText = oAnswer["result"].asString();
            if (!pReader->parse(strText.data(), strText.data() + strText.size(), &oDocument,
                                &strErrors) ||
                !oDocument.isArray())
            {
                return -1;
            }
            for (const Json::Value& oElement : oDocument)
            {
                if (oElement.isObject() && oElement["name"] == "main_sg/main/counts")
                {
                    return oElement["sampleCount"].asInt64();
                }
            }
            ADD_FAILURE() << strText;
            return -1;
        };
        Json::Int64 nFirst = -1;
        for (auto oEnd = std::chrono::steady_clock::now() + 120s;
             (nFirst = count()) <= 0 && std::chrono::steady_clock::now() < oEnd;)
        {
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_GT(nFirst, 0);
        Json::Int64 nLater = nFirst;
        for (auto oEnd = std::chrono::steady_clock::now() + 120s;
             (nLater = count()) <= nFirst && std::chrono::steady_clock::now() < oEnd;)
        {
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_GT(nLater, nFirst);
    }

    // The remote model connection is live and its reader takes the answer.
    vexo::model::remote::cModelRemoteConnector oConnector;
    oConnector.Connect(strURL, false);
    EXPECT_TRUE(oConnector.IsConnected());
    vexo::model::remote::cRemoteSampleTraceSubRepository oTraces;
    testing::internal::CaptureStdout();
    oTraces.TakeAnswer(oConnector.CreateRemoteCall("samplestreamtrace", "GetJson")->Call());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_EQ(pSystem->Shutdown(), ERR_NOERROR);
    EXPECT_EQ(oHost.WaitForExit(), 0) << oHost.Output();
}

/// Waits until the host's session runs (RL_Running); the level last seen.
tInt8 wait_for_running(remote::hollow::ISystem& oSystem)
{
    tInt8 nLevel = -1;
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         (nLevel = oSystem.GetRunlevel()) != 5 && std::chrono::steady_clock::now() < oEnd;)
    {
        std::this_thread::sleep_for(20ms);
    }
    return nLevel;
}

TEST(VexoHostRpc, EveryCoreClientRoundTrips)
{
    example_test::cExampleCopy oCopy("host_clients");
    cHostProcess oHost(oCopy);
    ASSERT_TRUE(oHost.Started());
    const std::string strURL = oHost.WaitForURL();
    ASSERT_FALSE(strURL.empty()) << oHost.Output();
    remote::ant::cVEXORemoteSystem oRemote(strURL);

    // "system", newest and oldest version
    remote::ant::rpc_object_client_ptr<remote::hollow::ISystem> pSystem;
    ASSERT_EQ(oRemote.GetObjectClient("system", pSystem), ERR_NOERROR);
    ASSERT_EQ(wait_for_running(*pSystem.GetInterface()), 5);
    EXPECT_STREQ(pSystem->GetObjects(), "clock,filesystem,logging,samplestreamtrace,session,system");
    EXPECT_NE(oRemote.GetProcessID(), 0u);
    EXPECT_EQ(pSystem->GetProcessID(), oRemote.GetProcessID());
    EXPECT_NE(std::string(pSystem->GetRPCIIDsForObject("system")).find("system.giant.remote.vexo"),
              std::string::npos);
    EXPECT_NE(std::string(pSystem->GetInterfaceDefinition("system")).find("GetRunlevel"),
              std::string::npos);
    EXPECT_STRNE(pSystem->GetSystemStatus(), "");
    EXPECT_STRNE(pSystem->GetComponents(), "");
    EXPECT_EQ(pSystem->ReleaseAllEventBuffers(), ERR_NOERROR);
    remote::ant::rpc_object_client_ptr<remote::ant::ISystem> pAnt;
    ASSERT_EQ(oRemote.GetObjectClient("system", pAnt), ERR_NOERROR);
    EXPECT_EQ(pAnt->GetRunlevel(), 5);
    EXPECT_EQ(oRemote.FindObjectsByRPCIID("filesystem.devil.remote.vexo"),
              std::vector<std::string>{"filesystem"});

    // "session", newest and oldest version
    remote::ant::rpc_object_client_ptr<remote::hollow::ISession> pSession;
    ASSERT_EQ(oRemote.GetObjectClient("session", pSession), ERR_NOERROR);
    EXPECT_STREQ(pSession->GetSessionName(), "counter");
    EXPECT_NE(std::string(pSession->GetSessionUrl()).find("counter.vexosession"),
              std::string::npos);
    EXPECT_STRNE(pSession->GetObjects(), "");
    remote::ant::rpc_object_client_ptr<remote::ant::ISession> pAntSession;
    ASSERT_EQ(oRemote.GetObjectClient("session", pAntSession), ERR_NOERROR);
    EXPECT_STREQ(pAntSession->GetSessionName(), "counter");

    // "filesystem" in the copy's folder
    remote::ant::rpc_object_client_ptr<remote::devil::IFileSystem> pFiles;
    ASSERT_EQ(oRemote.GetObjectClient("filesystem", pFiles), ERR_NOERROR);
    const std::string strFolder = oCopy.Folder().Path() + "/remote";
    const std::string strFile = strFolder + "/a.txt";
    EXPECT_EQ(pFiles->CreateDirectory(strFolder.c_str()), ERR_NOERROR);
    EXPECT_TRUE(pFiles->IsDirectory(strFolder.c_str()));
    EXPECT_EQ(pFiles->WriteFile(strFile.c_str(), "written remotely"), ERR_NOERROR);
    EXPECT_TRUE(pFiles->Exists(strFile.c_str()));
    EXPECT_TRUE(pFiles->IsFile(strFile.c_str()));
    EXPECT_STREQ(pFiles->ReadFile(strFile.c_str()), "written remotely");
    EXPECT_EQ(pFiles->Copy(strFile.c_str(), (strFolder + "/b.txt").c_str()), ERR_NOERROR);
    EXPECT_EQ(pFiles->Move((strFolder + "/b.txt").c_str(), (strFolder + "/c.txt").c_str()),
              ERR_NOERROR);
    EXPECT_NE(std::string(pFiles->List((strFolder + "/*").c_str(), true)).find("c.txt"),
              std::string::npos);
    EXPECT_EQ(pFiles->Delete((strFolder + "/c.txt").c_str()), ERR_NOERROR);
    EXPECT_FALSE(pFiles->Exists((strFolder + "/c.txt").c_str()));
    const tResult oMissing = pFiles->Copy((strFolder + "/none").c_str(), strFile.c_str());
    EXPECT_FALSE(oMissing.IsOk());
    EXPECT_EQ(std::string(oMissing.GetDescription()).find("RPC call failed"), std::string::npos)
        << "the server's own failure";

    // "logging"
    remote::ant::rpc_object_client_ptr<remote::ant::ILogging> pLogging;
    ASSERT_EQ(oRemote.GetObjectClient("logging", pLogging), ERR_NOERROR);
    const tSize nBuffer = pLogging->CreateLogBuffer(60000000);
    EXPECT_STREQ(pLogging->GetBufferContent(nBuffer + 1000), "");
    (void)pLogging->GetBufferContent(nBuffer);
    EXPECT_EQ(pLogging->ReleaseLogBuffer(nBuffer), ERR_NOERROR);

    // "clock"
    remote::ant::rpc_object_client_ptr<remote::ant::IClock> pClock;
    ASSERT_EQ(oRemote.GetObjectClient("clock", pClock), ERR_NOERROR);
    EXPECT_STRNE(pClock->GetClocks(), "");
    EXPECT_GT(pClock->GetTime(), 0);
    EXPECT_EQ(pClock->GetTimeOfClock("no such clock"), -2);

    EXPECT_EQ(pSystem->Shutdown(), ERR_NOERROR);
    EXPECT_EQ(oHost.WaitForExit(), 0) << oHost.Output();
}

/// The answer of the JSON-RPC call of @p strMethod with @p strParams (a JSON
/// object, or "" for none) on the object at @p strPath, sent as a plain HTTP
/// request; null when no JSON answer came.
Json::Value raw_call(uint16_t nPort, const std::string& strPath, const std::string& strMethod,
                     const std::string& strParams = "")
{
    const std::string strBody = "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"" + strMethod +
                                "\"" + (strParams.empty() ? "" : ",\"params\":" + strParams) +
                                "}";
    const std::string strAnswer = rpc_test::send_and_read(nPort, rpc_test::post(strPath, strBody));
    const std::size_t nBody = strAnswer.find("\r\n\r\n");
    Json::Value oAnswer;
    if (nBody == std::string::npos)
    {
        return oAnswer;
    }
    std::string strErrors;
    Json::CharReaderBuilder oBuilder;
    std::unique_ptr<Json::CharReader> pReader(oBuilder.newCharReader());
    const char* pBegin = strAnswer.data() + nBody + 4;
    if (!pReader->parse(pBegin, strAnswer.data() + strAnswer.size(), &oAnswer, &strErrors))
    {
        return Json::Value();
    }
    return oAnswer["result"];
}

/// The error code of a result object that a call answered; 1 for none.
int error_code(const Json::Value& oResult)
{
    return oResult.isObject() && oResult["ErrorCode"].isInt() ? oResult["ErrorCode"].asInt() : 1;
}

/// How many samples the counter session's printer has logged.
std::size_t printed_samples(const std::string& strOut)
{
    const std::string strLine = "main_sg.main.printer: sample ";
    std::size_t nCount = 0;
    for (std::size_t nAt = strOut.find(strLine); nAt != std::string::npos;
         nAt = strOut.find(strLine, nAt + strLine.size()))
    {
        ++nCount;
    }
    return nCount;
}

/// The lines of @p strText that start with @p strStart.
std::size_t lines_starting_with(const std::string& strText, const std::string& strStart)
{
    std::size_t nCount = 0;
    std::size_t nFrom = 0;
    while (nFrom < strText.size())
    {
        const std::size_t nEnd = std::min(strText.find('\n', nFrom), strText.size());
        nCount += strText.compare(nFrom, strStart.size(), strStart) == 0 ? 1 : 0;
        nFrom = nEnd + 1;
    }
    return nCount;
}

TEST(VexoHostRpc, ARemoteClientLowersAndRaisesTheRunLevelAndShutdownEndsTheHost)
{
    example_test::cExampleCopy oCopy("host_levels");
    cHostProcess oHost(oCopy);
    ASSERT_TRUE(oHost.Started());
    const uint16_t nPort = oHost.WaitForPort();
    ASSERT_NE(nPort, 0) << oHost.Output();
    const auto level = [&] { return raw_call(nPort, "/system", "GetRunlevel"); };
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         level() != 5 && std::chrono::steady_clock::now() < oEnd;)
    {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(level(), 5) << oHost.Output();
    const Json::Value oStreaming = raw_call(nPort, "/session", "GetObjects");
    ASSERT_TRUE(oStreaming.isString());
    EXPECT_GT(lines_starting_with(oStreaming.asString(), "main_sg"), 0u) << oStreaming;
    // While the graphs exist the session refuses to change them.
    const std::string strGraph = "{\"strFileName\":\"main_sg\"}";
    EXPECT_NE(error_code(raw_call(nPort, "/session", "SetActiveStreamingGraph", strGraph)), 0);

    // Down to RL_Session: the host stays, the setters work, no graph object
    // is left.
    EXPECT_EQ(error_code(raw_call(nPort, "/system", "SetRunlevel", "{\"nRunLevel\":2}")), 0)
        << oHost.Output();
    EXPECT_EQ(level(), 2) << oHost.Output();
    const Json::Value oGraphFile = raw_call(nPort, "/session", "GetGraphUrl");
    ASSERT_TRUE(oGraphFile.isString());
    EXPECT_NE(oGraphFile.asString().find("counter.vexograph"), std::string::npos) << oGraphFile;
    struct tSetter
    {
        const char* strMethod;
        std::string strParams;
    };
    const tSetter aSetters[] = {
        {"LoadGraphFromUrl", "{\"strFileName\":\"" + oGraphFile.asString() + "\"}"},
        {"SetActiveFilterGraph", "{\"strFileName\":\"main\"}"},
        {"SetActiveStreamingGraph", strGraph},
    };
    for (const tSetter& sSetter : aSetters)
    {
        SCOPED_TRACE(sSetter.strMethod);
        const Json::Value oResult =
            raw_call(nPort, "/session", sSetter.strMethod, sSetter.strParams);
        EXPECT_EQ(error_code(oResult), 0) << oResult;
    }
    const Json::Value oLow = raw_call(nPort, "/session", "GetObjects");
    ASSERT_TRUE(oLow.isString());
    EXPECT_EQ(lines_starting_with(oLow.asString(), "main_sg"), 0u) << oLow;
    EXPECT_GT(lines_starting_with(oLow.asString(), "["), 0u) << oLow;
    EXPECT_EQ(raw_call(nPort, "/session", "GetActiveStreamingGraph"), "main_sg");

    // Up again: the printer logs new samples.
    const std::size_t nBefore = printed_samples(oHost.Output());
    EXPECT_EQ(error_code(raw_call(nPort, "/system", "SetRunlevel", "{\"nRunLevel\":5}")), 0)
        << oHost.Output();
    EXPECT_EQ(level(), 5);
    for (auto oEnd = std::chrono::steady_clock::now() + 120s;
         printed_samples(oHost.Output()) < nBefore + 3 && std::chrono::steady_clock::now() < oEnd;)
    {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(printed_samples(oHost.Output()), nBefore + 3) << oHost.Output();

    EXPECT_EQ(error_code(raw_call(nPort, "/system", "Shutdown")), 0);
    EXPECT_EQ(oHost.WaitForExit(), 0) << oHost.Output();
}

TEST(VexoHostRpc, AShutdownWhileTheSystemStartsUpEndsTheHostOnceItRuns)
{
    example_test::cExampleCopy oCopy("host_early_shutdown");
    cHostProcess oHost(oCopy);
    ASSERT_TRUE(oHost.Started());
    const uint16_t nPort = oHost.WaitForPort();
    ASSERT_NE(nPort, 0) << oHost.Output();
    // At once: the levels are still rising (or not yet).
    const Json::Value oAnswer = raw_call(nPort, "/system", "Shutdown");
    const std::string strAtShutdown = oHost.Output();
    EXPECT_EQ(error_code(oAnswer), 0) << oAnswer;
    EXPECT_EQ(oHost.WaitForExit(), 0) << "asked for while the host logged:\n"
                                      << strAtShutdown << "\nits whole output:\n"
                                      << oHost.Output();
    EXPECT_NE(oHost.Output().find("system running"), std::string::npos) << oHost.Output();
}

} // namespace
