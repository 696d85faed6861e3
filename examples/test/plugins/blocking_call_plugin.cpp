// A service that publishes the remote object "blocking", whose every call
// reads the FIFO named by VEXO_TEST_BLOCKING_FIFO to its end: the call
// returns only when every writer has closed it. The host's tests hold it
// open to keep a call running while the host is asked to end.
#include <vexobase/vexo_base_version.h>
#include <vexoremotesdk/rpc_object_server_intf.h>
#include <vexoremotesdk/rpc_object_server_registration.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace
{

using namespace vexo;

class cBlockingServer : public dava::catwo::object<remote::ant::IRPCObjectServer>
{
public:
    tResult Receive(const base::ant::IRawMemory&, base::ant::IRawMemory&& o_oResponse) override
    {
        const char* const strFifo = std::getenv("VEXO_TEST_BLOCKING_FIFO");
        const int nFifo = strFifo != nullptr ? ::open(strFifo, O_RDONLY | O_CLOEXEC) : -1;
        if (nFifo >= 0)
        {
            char aBuffer[256];
            while (::read(nFifo, aBuffer, sizeof(aBuffer)) > 0)
            {
            }
            ::close(nFifo);
        }
        static const std::string s_strAnswer = R"({"jsonrpc": "2.0", "id": 1, "result": 0})";
        return o_oResponse.Set(s_strAnswer.data(), s_strAnswer.size());
    }

    tResult GetRPCIID(base::ant::IString&& o_strIID) const override
    {
        return o_strIID.Set("blocking.test.vexo");
    }

    tResult GetRPCName(base::ant::IString&& o_strName) const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return o_strName.Set(m_strName.c_str());
    }

    tResult SetRPCName(const tChar* i_strName) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_strName = i_strName != nullptr ? i_strName : "";
        return ERR_NOERROR;
    }

private:
    mutable std::mutex m_oMutex;
    std::string m_strName;
};

/// Registers "blocking" and leaves it to the registry, as the core's own
/// objects are: a call may still run when the system shuts down.
class cBlockingCallService : public system::ant::cVEXOService
{
public:
    VEXO_DAVA_CLASS_INFO(cBlockingCallService, "blocking_call.service.test.vexo.cid",
                         "Blocking Call Test Service");

protected:
    tResult ServiceInit() override
    {
        const tResult oResult = cVEXOService::ServiceInit();
        if (oResult.IsFailed())
        {
            return oResult;
        }
        return remote::ant::rpc_register_object_server(
            "blocking", dava::ant::object_ptr<remote::ant::IRPCObjectServer>(
                            dava::ant::make_object_ptr<cBlockingServer>()));
    }
};

} // namespace

VEXO_PLUGIN("VEXO Host Blocking Call Test", cBlockingCallService);
