// The registry over one in-memory RPC server, as the conformance suite and
// the registry tests use it.
#ifndef VEXOREMOTESDK_TEST_FAKE_SERVER_HARNESS_H
#define VEXOREMOTESDK_TEST_FAKE_SERVER_HARNESS_H

#include "fake_rpc_server.h"

#include <vexoremotesdk/json_rpc_object_registry.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>

namespace vexo_remote_test
{

class cFakeServerHarness
{
public:
    cFakeServerHarness()
        : m_pRegistry(vexo::dava::ant::make_object_ptr<vexo::remote::ant::cJsonRPCObjectRegistry>())
    {
        EXPECT_EQ(m_pRegistry->AddRPCServer(&m_oServer), ERR_NOERROR);
    }

    vexo::remote::ant::cJsonRPCObjectRegistry& Registry() { return *m_pRegistry; }

    cFakeRPCServer& Server() { return m_oServer; }

    std::string ListenURL() const { return "http://127.0.0.1:0"; }

    std::string InvalidURL() const { return "nowhere:80"; }

    static std::string Key(const std::string& i_strPath) { return i_strPath; }

    bool Post(const std::string& i_strPath, const std::string& i_strRequest,
              std::string& o_strAnswer)
    {
        return m_oServer.Call(i_strPath, i_strRequest, o_strAnswer) ==
               cFakeRPCServer::eCall::answered;
    }

private:
    // Declared first, so that the registry goes before it.
    cFakeRPCServer m_oServer;
    vexo::dava::ant::object_ptr<vexo::remote::ant::cJsonRPCObjectRegistry> m_pRegistry;
};

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TEST_FAKE_SERVER_HARNESS_H
