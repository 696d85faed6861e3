// The RPC server as curl sees it: status line, headers and body of the
// answers, also behind "Expect: 100-continue" and for a body above the limit.
#include <rpc/http/rpc_server.h>

#include "echo_object.h"
#include "socket_client.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using namespace rpc_test;

const char* const s_strCurl = "/usr/bin/curl";

/// What curl -i writes for the call (headers as received, then the body).
std::string run_curl(const std::string& strArguments)
{
    const std::string strCommand = std::string(s_strCurl) + " -s -i --max-time 10 " + strArguments + " 2>/dev/null";
    std::string strOutput;
    FILE* pCurl = ::popen(strCommand.c_str(), "r");
    if (pCurl == nullptr)
    {
        return "<no curl>";
    }
    char aBuffer[4096];
    std::size_t nRead = 0;
    while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pCurl)) > 0)
    {
        strOutput.append(aBuffer, nRead);
    }
    ::pclose(pCurl);
    return strOutput;
}

class RpcServerThroughCurl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::access(s_strCurl, X_OK) != 0)
        {
            GTEST_SKIP() << "curl is not installed";
        }
        char aFolder[] = "/tmp/rpc_curl_test_XXXXXX";
        ASSERT_NE(::mkdtemp(aFolder), nullptr);
        m_strFolder = aFolder;
        ASSERT_TRUE(ku_util::result::isOk(m_oServer.RegisterRPCObject("system", &m_oEcho)));
        ASSERT_TRUE(ku_util::result::isOk(m_oServer.StartListening("http://127.0.0.1:0")));
        m_strUrl = "http://127.0.0.1:" + std::to_string(m_oServer.GetListeningPort());
    }

    void TearDown() override
    {
        m_oServer.StopListening();
        if (!m_strFolder.empty())
        {
            std::system(("rm -rf " + m_strFolder).c_str());
        }
    }

    /// A file holding the text, for --data-binary @file.
    std::string Body(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = m_strFolder + "/" + strName;
        std::ofstream(strPath, std::ios::binary) << strText;
        return strPath;
    }

    cEchoObject m_oEcho;
    rpc::http::detail::cRPCServer m_oServer{"application/json"};
    std::string m_strFolder;
    std::string m_strUrl;
};

TEST_F(RpcServerThroughCurl, Answers)
{
    const std::string strCall = "-H 'Content-Type: application/json' --data-binary @" + Body("call", echo_call("hi"));
    const std::string strParse = "--data-binary @" + Body("parse", "no JSON");
    struct tCase
    {
        const char* strName;
        std::string strArguments;
        std::string strOutput;
    };
    const tCase aCases[] = {
        {"call", strCall + " " + m_strUrl + "/system", ok(echo_answer("hi"))},
        {"call with the query", strCall + " '" + m_strUrl + "/system?x=1'", ok(echo_answer("hi"))},
        {"continue", strCall + " -H 'Expect: 100-continue' " + m_strUrl + "/system",
         "HTTP/1.1 100 Continue\r\n\r\n" + ok(echo_answer("hi"))},
        {"HTTP/1.0", strCall + " -0 " + m_strUrl + "/system", ok(echo_answer("hi"))},
        {"no such object", strCall + " " + m_strUrl + "/System", s_strNotFound},
        {"Origin", strCall + " -H 'Origin: http://page.example' " + m_strUrl + "/system", s_strNotFound},
        {"foreign Host", strCall + " -H 'Host: page.example' " + m_strUrl + "/system", s_strNotFound},
        {"localhost", strCall + " http://localhost:" + std::to_string(m_oServer.GetListeningPort()) + "/system",
         ok(echo_answer("hi"))},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(run_curl(sCase.strArguments), sCase.strOutput);
    }

    const std::string strError = run_curl(strParse + " " + m_strUrl + "/system");
    const std::string strHead = "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n";
    EXPECT_EQ(strError.substr(0, strHead.size()), strHead);
    EXPECT_NE(strError.find("\"code\":-32700"), std::string::npos) << strError;
}

TEST_F(RpcServerThroughCurl, BodyAboveTheLimitIsRefusedUnread)
{
    // A sparse file: 64 MiB and one byte of zeros without their disk space.
    const std::string strPath = m_strFolder + "/huge";
    const int nFile = ::open(strPath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(nFile, 0);
    ASSERT_EQ(::ftruncate(nFile, 64 * 1024 * 1024 + 1), 0);
    ::close(nFile);
    EXPECT_EQ(run_curl("-H 'Content-Type: application/json' --data-binary @" + strPath + " " + m_strUrl + "/system"),
              bad("Content-Length above 67108864 bytes"));
}

} // namespace
