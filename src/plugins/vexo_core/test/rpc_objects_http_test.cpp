// The remote objects "logging" and "session" over HTTP with curl: the
// registry listens on a free port of 127.0.0.1, "logging" is there from
// its construction, "session" is registered as the session manager does.
#include <vexocore/remote_session_server.h>
#include <vexocore/rpc_object_registry.h>

#include "support/remote_session_test_support.h"

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;

/// What curl prints for a JSON-RPC call of @p strMethod with the parameter
/// object @p strParams on @p strURL.
std::string curl_call(const std::string& strURL, const std::string& strMethod,
                      const std::string& strParams = "")
{
    // Builds for instance {"jsonrpc": "2.0", "id": 1, "method": "GetSessionName"}. The id is fixed
    // at 1, which is why the expected answers below carry "id":1.
    std::string strBody = R"({"jsonrpc": "2.0", "id": 1, "method": ")" + strMethod + "\"";
    // An empty text leaves the member "params" out altogether, instead of sending an empty value
    // for it.
    if (!strParams.empty())
    {
        strBody += ", \"params\": " + strParams;
    }
    strBody += "}";
    // The single quotes keep the JSON's double quotes away from the shell, so a body must not
    // contain a single quote itself. The time limit turns a server that does not answer into a
    // short or empty output instead of a hanging test.
    const std::string strCommand =
        "curl -s --max-time 30 -H 'Content-Type: application/json' -d '" + strBody + "' '" +
        strURL + "'";
    std::string strOut;
    if (FILE* pPipe = ::popen(strCommand.c_str(), "r"))
    {
        char aBuffer[4096];
        std::size_t nRead = 0;
        // fread does not terminate the buffer, so the count it returns decides how much is
        // appended; 0 means end of output or an error.
        while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
        {
            strOut.append(aBuffer, nRead);
        }
        ::pclose(pPipe);
    }
    // Empty if the pipe could not be opened, which then fails the caller's comparison.
    return strOut;
}

TEST(RpcObjectsHttpTest, CurlReachesLoggingAndSession)
{
    if (std::system("curl --version >/dev/null 2>&1") != 0)
    {
        GTEST_SKIP() << "no curl";
    }
    // Declared before the session and the registry, so it is destroyed after them.
    const vexo::dava::testing::cInstalledRuntime oRuntime;
    const object_ptr<vexo_core_test::cFixedSession> pSession =
        make_object_ptr<vexo_core_test::cFixedSession>();
    const object_ptr<vexo::services::ant::cRPCObjectRegistry> pRegistry =
        make_object_ptr<vexo::services::ant::cRPCObjectRegistry>();
    // One server per interface id, all over the same session; together they form the one object
    // "session".
    object_enum<IRPCObjectServer> oSession;
    for (const tChar* strIID : vexo::services::ant::g_aSessionRPCIIDs)
    {
        oSession.PushObject(object_ptr<IRPCObjectServer>(
            make_object_ptr<vexo::services::ant::cVEXORemoteSessionServer>(*pSession, strIID)));
    }
    ASSERT_EQ(pRegistry->RegisterRPCObject("session", oSession), ERR_NOERROR);
    // Port 0 lets the system pick a free port, so the real one can be asked for only after
    // listening has started.
    ASSERT_EQ(pRegistry->StartListening("http://127.0.0.1:0"), ERR_NOERROR);
    const std::string strURL = "http://127.0.0.1:" + std::to_string(pRegistry->GetListeningPort());

    // The result 1 is the buffer id that the next call passes as nBufferID, so the order of these
    // two calls matters.
    EXPECT_EQ(curl_call(strURL + "/logging", "CreateLogBuffer", R"({"nTimeout": 1000000})"),
              "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":1}\n");
    // Here the interface id follows the object name in the path; the call above gives the object
    // name alone. Both forms have to reach "logging".
    EXPECT_EQ(curl_call(strURL + "/logging/logging.ant.remote.vexo", "GetBufferContent",
                        R"({"nBufferID": 1})"),
              "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":\"0\\t0\\t\\t\\n\"}\n");
    EXPECT_EQ(curl_call(strURL + "/session", "GetSessionName"),
              "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":\"fixed\"}\n");
    EXPECT_EQ(curl_call(strURL + "/session/session.catwo.remote.vexo", "GetGraphUrl"),
              "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":\"/s/fixed.vexograph\"}\n");
    EXPECT_EQ(pRegistry->StopListening(), ERR_NOERROR);
}

} // namespace
