#include <vexorecorder/remote_recorder_server.h>

#include <vexoremotesdk/rpc_object_server_registration.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>

#include <jsonrpccpp/common/errors.h>
#include <jsonrpccpp/common/exception.h>

#include <stdexcept>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

cRecorderServerStub::cRecorderServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                         jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cRecorderServerStub>(i_oConnector, i_eVersion)
{
    bindAndAddMethod(jsonrpc::Procedure("GetCurrentFileName", jsonrpc::PARAMS_BY_NAME,
                                        jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::GetCurrentFileNameI);
    bindAndAddMethod(jsonrpc::Procedure("Start", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_OBJECT,
                                        "strFileName", jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::StartI);
    bindAndAddMethod(jsonrpc::Procedure("Stop", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_OBJECT,
                                        "strFileName", jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::StopI);
    bindAndAddMethod(jsonrpc::Procedure("Split", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_OBJECT,
                                        "strFileName", jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::SplitI);
    bindAndAddMethod(jsonrpc::Procedure("GetCurrentState", jsonrpc::PARAMS_BY_NAME,
                                        jsonrpc::JSON_INTEGER, nullptr),
                     &cRecorderServerStub::GetCurrentStateI);
    bindAndAddMethod(jsonrpc::Procedure("GetFirstTime", jsonrpc::PARAMS_BY_NAME,
                                        jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::GetFirstTimeI);
    bindAndAddMethod(jsonrpc::Procedure("GetLastTime", jsonrpc::PARAMS_BY_NAME,
                                        jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::GetLastTimeI);
    bindAndAddMethod(jsonrpc::Procedure("AddMarker", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_OBJECT,
                                        "strName", jsonrpc::JSON_STRING, "tmTimeStamp",
                                        jsonrpc::JSON_STRING, nullptr),
                     &cRecorderServerStub::AddMarkerI);
    bindAndAddMethod(jsonrpc::Procedure("DropHistory", jsonrpc::PARAMS_BY_NAME,
                                        jsonrpc::JSON_OBJECT, nullptr),
                     &cRecorderServerStub::DropHistoryI);
}

const char* cRecorderServerStub::GetInterfaceDefinitionText()
{
    return "[\n"
           "    // returns the filename of an ongoing recording\n"
           "    {\n"
           "        \"name\": \"GetCurrentFileName\",\n"
           "        \"returns\": \"file1\"\n"
           "    },\n"
           "\n"
           "    // start recording\n"
           "    {\n"
           "        \"name\": \"Start\",\n"
           "        \"params\": {\n"
           "            // the target filename of the recording (can be empty)\n"
           "            \"strFileName\": \"file1\"\n"
           "        },\n"
           "        \"returns\": {\n"
           "            \"ErrorCode\": 0,\n"
           "            \"Description\": \"no error\",\n"
           "            \"Line\": 0,\n"
           "            \"File\": \"file.cpp\",\n"
           "            \"Function\": \"foo\"\n"
           "        }\n"
           "    },\n"
           "\n"
           "    // stops recording\n"
           "    {\n"
           "        \"name\": \"Stop\",\n"
           "        \"params\": {\n"
           "            // the target filename of the recording (can be empty)\n"
           "            \"strFileName\": \"file1\"\n"
           "        },\n"
           "        \"returns\": {\n"
           "            \"ErrorCode\": 0,\n"
           "            \"Description\": \"no error\",\n"
           "            \"Line\": 0,\n"
           "            \"File\": \"file.cpp\",\n"
           "            \"Function\": \"foo\"\n"
           "        }\n"
           "    },\n"
           "\n"
           "    // splits recording\n"
           "    {\n"
           "        \"name\": \"Split\",\n"
           "        \"params\": {\n"
           "            // the target filename of the next recording (can be empty)\n"
           "            \"strFileName\": \"file1\"\n"
           "        },\n"
           "        \"returns\": {\n"
           "            \"ErrorCode\": 0,\n"
           "            \"Description\": \"no error\",\n"
           "            \"Line\": 0,\n"
           "            \"File\": \"file.cpp\",\n"
           "            \"Function\": \"foo\"\n"
           "        }\n"
           "    },\n"
           "\n"
           "    // returns the current state of the recorder\n"
           "    // 0 = Closed\n"
           "    // 1 = Idle\n"
           "    // 2 = Queueing\n"
           "    // 3 = Recording\n"
           "    {\n"
           "        \"name\": \"GetCurrentState\",\n"
           "        \"returns\": 1\n"
           "    },\n"
           "\n"
           "    // not implemented\n"
           "    {\n"
           "        \"name\": \"GetFirstTime\",\n"
           "        \"returns\": \"1234\"\n"
           "    },\n"
           "\n"
           "    // not implemented\n"
           "    {\n"
           "        \"name\": \"GetLastTime\",\n"
           "        \"returns\": \"1234\"\n"
           "    },\n"
           "\n"
           "    // adds a marker\n"
           "    {\n"
           "        \"name\": \"AddMarker\",\n"
           "        \"params\": {\n"
           "            // -1 will take the current stream time.\n"
           "            \"tmTimeStamp\": \"-1\",\n"
           "            \"strName\": \"makerX\"\n"
           "        },\n"
           "        \"returns\": {\n"
           "            \"ErrorCode\": 0,\n"
           "            \"Description\": \"no error\",\n"
           "            \"Line\": 0,\n"
           "            \"File\": \"file.cpp\",\n"
           "            \"Function\": \"foo\"\n"
           "        }\n"
           "    },\n"
           "\n"
           "    // drops all data currently kept in the history buffer\n"
           "    {\n"
           "        \"name\": \"DropHistory\",\n"
           "        \"returns\": {\n"
           "            \"ErrorCode\": 0,\n"
           "            \"Description\": \"no error\",\n"
           "            \"Line\": 0,\n"
           "            \"File\": \"file.cpp\",\n"
           "            \"Function\": \"foo\"\n"
           "        }\n"
           "    }\n"
           "]\n";
}

void cRecorderServerStub::GetCurrentFileNameI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetCurrentFileName();
}

void cRecorderServerStub::StartI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = Start(i_oRequest["strFileName"].asString());
}

void cRecorderServerStub::StopI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = Stop(i_oRequest["strFileName"].asString());
}

void cRecorderServerStub::SplitI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = Split(i_oRequest["strFileName"].asString());
}

void cRecorderServerStub::GetCurrentStateI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetCurrentState();
}

void cRecorderServerStub::GetFirstTimeI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetFirstTime();
}

void cRecorderServerStub::GetLastTimeI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetLastTime();
}

void cRecorderServerStub::AddMarkerI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse =
        AddMarker(i_oRequest["strName"].asString(), i_oRequest["tmTimeStamp"].asString());
}

void cRecorderServerStub::DropHistoryI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = DropHistory();
}

} // namespace rpc_stubs
} // namespace remote

namespace recorder
{

cVEXORemoteRecorderServer::cVEXORemoteRecorderServer(services::bat::IRecorder& oRecorder,
                                                     const vexo_util::cString& strRPCIID)
    : m_oRecorder(oRecorder), m_strRPCIID(strRPCIID)
{
}

tResult cVEXORemoteRecorderServer::GetRPCIID(base::ant::IString&& o_strIID) const
{
    return o_strIID.Set(m_strRPCIID.GetPtr());
}

std::string cVEXORemoteRecorderServer::GetCurrentFileName()
{
    std::string strFileName;
    m_oRecorder.GetCurrentFileName(base::ant::vexo_string<std::string>(&strFileName));
    return strFileName;
}

Json::Value cVEXORemoteRecorderServer::Start(const std::string& strFileName)
{
    return ToJson(m_oRecorder.Start(strFileName.c_str()));
}

Json::Value cVEXORemoteRecorderServer::Stop(const std::string& strFileName)
{
    return ToJson(m_oRecorder.Stop(strFileName.c_str()));
}

Json::Value cVEXORemoteRecorderServer::Split(const std::string& strFileName)
{
    return ToJson(m_oRecorder.Split(strFileName.c_str()));
}

Json::UInt cVEXORemoteRecorderServer::GetCurrentState()
{
    return static_cast<Json::UInt>(m_oRecorder.GetCurrentState());
}

std::string cVEXORemoteRecorderServer::GetFirstTime()
{
    tInt64 nFirst = -1;
    tInt64 nLast = -1;
    m_oRecorder.GetTimeRange(nFirst, nLast);
    return ToString(nFirst);
}

std::string cVEXORemoteRecorderServer::GetLastTime()
{
    tInt64 nFirst = -1;
    tInt64 nLast = -1;
    m_oRecorder.GetTimeRange(nFirst, nLast);
    return ToString(nLast);
}

Json::Value cVEXORemoteRecorderServer::AddMarker(const std::string& strName,
                                                 const std::string& tmTimeStamp)
{
    tTimeStamp tmTime = 0;
    try
    {
        tmTime = Stoll(tmTimeStamp);
    }
    catch (const std::logic_error&)
    {
        // A protocol error the client can read, as for any other bad parameter.
        throw jsonrpc::JsonRpcException(
            jsonrpc::Errors::ERROR_RPC_INVALID_PARAMS,
            "\"tmTimeStamp\" must hold a decimal signed 64-bit integer");
    }
    return ToJson(m_oRecorder.AddMarker(tmTime, strName.c_str(), ""));
}

Json::Value cVEXORemoteRecorderServer::DropHistory()
{
    return ToJson(m_oRecorder.DropHistory());
}

vexo_util::cString GetRecorderRPCName(const vexo_util::cString& strRecorderName)
{
    vexo_util::cString strRPCName = strRecorderName;
    strRPCName.Replace('.', '_');
    return strRPCName;
}

tResult RegisterRemoteRecorder(const vexo_util::cString& strRPCName,
                               services::bat::IRecorder& oRecorder)
{
    dava::ant::object_enum<remote::ant::IRPCObjectServer> oServers;
    for (const tChar* strRPCIID :
         {remote::bat::IRecorder::RPCIID(), remote::ant::IRecorder::RPCIID()})
    {
        const dava::ant::object_ptr<cVEXORemoteRecorderServer> pServer =
            dava::ant::make_counted<cVEXORemoteRecorderServer>(oRecorder,
                                                               vexo_util::cString(strRPCIID));
        if (!pServer)
        {
            return tResult(ERR_MEMORY, "No memory for the recorder's remote objects", __LINE__,
                           __FILE__, __func__);
        }
        oServers.PushObject(dava::ant::object_ptr<remote::ant::IRPCObjectServer>(pServer));
    }
    return remote::catwo::rpc_register_object_server(strRPCName.GetPtr(), oServers);
}

} // namespace recorder
} // namespace vexo
