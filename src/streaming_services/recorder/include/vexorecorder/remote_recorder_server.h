// The remote objects of a recorder: nine JSON-RPC 2.0 methods, parameters
// by name, each a thin translation onto the recorder's IRecorder. A
// recorder registers two of them, "recorder.bat.remote.vexo" first, under
// its full name with "." replaced by "_", and removes them before it goes:
//
//     const cString strRPCName = GetRecorderRPCName(GetName());
//     RegisterRemoteRecorder(strRPCName, static_cast<devil::IRecorder&>(*this));
//     ...
//     remote::ant::rpc_unregister_object_server(strRPCName);
//
// The objects hold no lock and no state beyond their remote name and id:
// every synchronisation is the recorder's. Calls arrive on the registry's
// server threads.
#ifndef VEXORECORDER_REMOTE_RECORDER_SERVER_H
#define VEXORECORDER_REMOTE_RECORDER_SERVER_H

#include <vexoremotesdk/remote_recorder_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexosystemsdk/recorder_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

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
 * The JSON-RPC server stub of a recorder's remote objects. The protocol
 * refuses a call whose method is unknown or whose parameters are missing
 * or not strings before any handler runs.
 */
class cRecorderServerStub : public jsonrpc::AbstractServer<cRecorderServerStub>
{
public:
    cRecorderServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                        jsonrpc::serverVersion_t i_eVersion);
    ~cRecorderServerStub() override = default;

    /// The lines that describe the nine methods.
    static const char* GetInterfaceDefinitionText();

    virtual void GetCurrentFileNameI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void StartI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void StopI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void SplitI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetCurrentStateI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetFirstTimeI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetLastTimeI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void AddMarkerI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void DropHistoryI(const Json::Value& i_oRequest, Json::Value& o_oResponse);

    virtual std::string GetCurrentFileName() = 0;
    virtual Json::Value Start(const std::string& strFileName) = 0;
    virtual Json::Value Stop(const std::string& strFileName) = 0;
    virtual Json::Value Split(const std::string& strFileName) = 0;
    virtual Json::UInt GetCurrentState() = 0;
    virtual std::string GetFirstTime() = 0;
    virtual std::string GetLastTime() = 0;
    virtual Json::Value AddMarker(const std::string& strName, const std::string& tmTimeStamp) = 0;
    virtual Json::Value DropHistory() = 0;
};

} // namespace rpc_stubs
} // namespace remote

namespace recorder
{

/**
 * One remote object of a recorder. The commands answer the recorder's
 * result as a result object; what the recorder later makes of a queued
 * command is not the caller's.
 */
class cVEXORemoteRecorderServer
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cRecorderServerStub,
                                               remote::ant::IRecorder>
{
public:
    /// Not counted: the recorder removes its remote objects before it goes.
    cVEXORemoteRecorderServer(services::bat::IRecorder& oRecorder,
                              const vexo_util::cString& strRPCIID);

    /// The id given to the constructor.
    tResult GetRPCIID(base::ant::IString&& o_strIID) const override;

    /// The recorder's text, also when it reports a failure.
    std::string GetCurrentFileName() override;
    Json::Value Start(const std::string& strFileName) override;
    Json::Value Stop(const std::string& strFileName) override;
    Json::Value Split(const std::string& strFileName) override;
    Json::UInt GetCurrentState() override;
    /// The decimal text of the range's first time; -1 when the recorder
    /// leaves it untouched.
    std::string GetFirstTime() override;
    /// The same for the last time.
    std::string GetLastTime() override;
    /**
     * @p tmTimeStamp is read as a decimal signed 64-bit integer
     * (microseconds; leading white space and trailing other characters are
     * allowed). A text that holds none is refused as invalid parameters,
     * and no marker is added.
     */
    Json::Value AddMarker(const std::string& strName, const std::string& tmTimeStamp) override;
    Json::Value DropHistory() override;

private:
    services::bat::IRecorder& m_oRecorder;
    const vexo_util::cString m_strRPCIID;
};

/// @p strRecorderName with every "." replaced by "_".
vexo_util::cString GetRecorderRPCName(const vexo_util::cString& strRecorderName);

/**
 * Makes the two remote objects of @p oRecorder ("recorder.bat.remote.vexo",
 * then "recorder.ant.remote.vexo") and registers them together under
 * @p strRPCName. Fails as the registration does, for example without a
 * registry; nothing is registered then.
 */
tResult RegisterRemoteRecorder(const vexo_util::cString& strRPCName,
                               services::bat::IRecorder& oRecorder);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_REMOTE_RECORDER_SERVER_H
