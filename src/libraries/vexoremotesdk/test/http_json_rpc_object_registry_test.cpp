// The registry over its HTTP server: the conformance suite over real
// requests on 127.0.0.1, and what only the HTTP registry does.
#include "rpc_object_registry_conformance.h"

#include <vexoremotesdk/http_json_rpc_object_registry.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <httplib.h>

#include <gtest/gtest.h>

#include <string>

namespace vexo_remote_test
{
namespace
{

using vexo::remote::hollow::cHttpJsonRPCObjectRegistry;

/// POSTs to the registry's server as a remote client does.
class cHttpHarness
{
public:
    cHttpHarness() : m_pRegistry(vexo::dava::ant::make_object_ptr<cHttpJsonRPCObjectRegistry>()) {}

    cHttpJsonRPCObjectRegistry& Registry() { return *m_pRegistry; }

    std::string ListenURL() const { return "http://127.0.0.1:0"; }

    std::string InvalidURL() const { return "nowhere:80"; }

    // "echo" becomes "/echo", the same path that Post requests. The in-memory harness uses the
    // path unchanged instead.
    static std::string Key(const std::string& i_strPath) { return "/" + i_strPath; }

    bool Post(const std::string& i_strPath, const std::string& i_strRequest,
              std::string& o_strAnswer)
    {
        // The port is asked for at each request, because ListenURL names port 0 and the real
        // number is known only once the server listens.
        httplib::Client oClient("127.0.0.1", m_pRegistry->GetListeningPort());
        oClient.set_read_timeout(30, 0);
        const auto oResponse =
            oClient.Post(("/" + i_strPath).c_str(), i_strRequest, "application/json");
        // Without any reply the result is empty and must not be dereferenced, hence the order of
        // the two tests. Either failure leaves o_strAnswer untouched.
        if (!oResponse || oResponse->status != 200)
        {
            return false;
        }
        EXPECT_EQ(oResponse->get_header_value("Content-Type"), "application/json");
        o_strAnswer = oResponse->body;
        return true;
    }

private:
    vexo::dava::ant::object_ptr<cHttpJsonRPCObjectRegistry> m_pRegistry;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(HttpServer, RpcObjectRegistryConformance,
                               ::testing::Types<cHttpHarness>);

TEST(HttpJsonRpcObjectRegistry, ReportsThePortBoundAndStopsServingWhenGone)
{
    auto pRegistry = vexo::dava::ant::make_object_ptr<cHttpJsonRPCObjectRegistry>();
    EXPECT_EQ(pRegistry->GetListeningPort(), 0);
    ASSERT_EQ(pRegistry->StartListening("http://127.0.0.1:0"), ERR_NOERROR);
    // Port 0 in the URL lets the system choose a free port, so the test can only require a number
    // other than 0.
    const uint16_t nPort = pRegistry->GetListeningPort();
    ASSERT_NE(nPort, 0);
    // A second start on a listening server is refused (kind 3).
    EXPECT_EQ(pRegistry->StartListening("http://127.0.0.1:0").GetErrorCode().value, 3);
    ASSERT_EQ(pRegistry->StopListening(), ERR_NOERROR);
    EXPECT_EQ(pRegistry->GetListeningPort(), 0);

    ASSERT_EQ(pRegistry->StartListening("http://127.0.0.1:0"), ERR_NOERROR);
    // Copied now, since the registry cannot be asked after the Reset. The server is deliberately
    // not stopped first: releasing the last reference has to do that.
    const uint16_t nAgain = pRegistry->GetListeningPort();
    pRegistry.Reset();
    httplib::Client oClient("127.0.0.1", nAgain);
    oClient.set_connection_timeout(5, 0);
    // The result is false only if no response arrived at all; an HTTP error status would still
    // count as a response and fail the test.
    EXPECT_FALSE(oClient.Post("/echo", echo_request("hi"), "application/json"));
}

} // namespace vexo_remote_test
