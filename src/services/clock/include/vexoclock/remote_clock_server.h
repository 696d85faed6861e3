// The remote object "clock": the reference clock's times and clocks for
// remote clients over JSON-RPC 2.0. Every result is a JSON string; times
// are microseconds as decimal text. The object holds no lock and no state
// beyond its remote name; calls arrive on the registry's server threads.
#ifndef VEXOCLOCK_REMOTE_CLOCK_SERVER_H
#define VEXOCLOCK_REMOTE_CLOCK_SERVER_H

#include <vexoremotesdk/remote_clock_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

/**
 * The JSON-RPC server stub of the remote clock: "GetStreamTime", "GetTime",
 * "GetClocks" and "GetTimeOfClock" with the string parameter
 * "strClockName", parameters by name, string results. The protocol refuses
 * a call whose parameters do not match before any handler runs.
 */
class cClockServerStub : public jsonrpc::AbstractServer<cClockServerStub>
{
public:
    cClockServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                     jsonrpc::serverVersion_t i_eVersion);
    ~cClockServerStub() override = default;

    /// The 29 lines that describe the four methods.
    static const char* GetInterfaceDefinitionText();

    virtual void GetStreamTimeI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetTimeI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetClocksI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetTimeOfClockI(const Json::Value& i_oRequest, Json::Value& o_oResponse);

    virtual std::string GetStreamTime() = 0;
    virtual std::string GetTime() = 0;
    virtual std::string GetClocks() = 0;
    virtual std::string GetTimeOfClock(const std::string& i_strClockName) = 0;
};

} // namespace rpc_stubs
} // namespace remote

namespace services
{
namespace ant
{

class cReferenceClock;

class cVEXORemoteClockServer
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cClockServerStub,
                                               remote::ant::IClock>
{
public:
    /// Not counted: the service unregisters the object before it goes.
    explicit cVEXORemoteClockServer(const cReferenceClock& i_oReferenceClock);

    std::string GetStreamTime() override;
    std::string GetTime() override;
    /// The names joined by ",", in the reference clock's order.
    std::string GetClocks() override;
    /// The text of -2 for a name that is not registered.
    std::string GetTimeOfClock(const std::string& i_strClockName) override;

private:
    const cReferenceClock& m_pReferenceClock;
};

/// Collects the clock names of one GetClocks call; skips clocks without one.
class cClockNameList : public ant::IReferenceClock::IClockListCallback, public std::string
{
public:
    cClockNameList() = default;
    virtual ~cClockNameList() = default;

    /// Always ERR_NOERROR, so the walk never ends early.
    tResult
    HandleClock(const dava::ant::iobject_ptr<ant::IReferenceClock::IClock>& i_pClock) override;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCLOCK_REMOTE_CLOCK_SERVER_H
