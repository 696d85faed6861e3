#include <vexoclock/remote_clock_server.h>

#include <vexoclock/reference_clock.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

cClockServerStub::cClockServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                   jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cClockServerStub>(i_oConnector, i_eVersion)
{
    // The nullptr ends the variadic list of parameter name and type pairs, so it must stay last
    // even when a procedure takes no parameters.
    bindAndAddMethod(
        jsonrpc::Procedure("GetStreamTime", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
        &cClockServerStub::GetStreamTimeI);
    bindAndAddMethod(
        jsonrpc::Procedure("GetTime", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
        &cClockServerStub::GetTimeI);
    bindAndAddMethod(
        jsonrpc::Procedure("GetClocks", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
        &cClockServerStub::GetClocksI);
    bindAndAddMethod(jsonrpc::Procedure("GetTimeOfClock", jsonrpc::PARAMS_BY_NAME,
                                        jsonrpc::JSON_STRING, "strClockName", jsonrpc::JSON_STRING,
                                        nullptr),
                     &cClockServerStub::GetTimeOfClockI);
}

// Nothing ties this text to the registrations in the constructor, so a changed procedure has to be
// edited in both. The // lines inside it mean a strict JSON parser would reject it.
const char* cClockServerStub::GetInterfaceDefinitionText()
{
    // Trailing spaces stand after the "name" lines and the "params" line.
    return "[\n"
           "    // returns the current stream time\n"
           "    {\n"
           "        \"name\": \"GetStreamTime\",        \n"
           "        \"returns\": \"1234\"\n"
           "    },\n"
           "\n"
           "    // returns the current vexo time\n"
           "    {\n"
           "        \"name\": \"GetTime\",        \n"
           "        \"returns\": \"1234\"\n"
           "    },\n"
           "\n"
           "    // returns a comma seperated list of all available clocks\n"
           "    {\n"
           "        \"name\": \"GetClocks\",        \n"
           "        \"returns\": \"Object1,Object2\"\n"
           "    },\n"
           "\n"
           "    // returns the time of a specific clock\n"
           "    {\n"
           "        \"name\": \"GetTimeOfClock\",        \n"
           "        \"params\": { \n"
           "            // the name of the clock\n"
           "            \"strClockName\": \"Clock1\"\n"
           "        },\n"
           "        \"returns\": \"1234\"\n"
           "    }\n"
           "]\n";
}

void cClockServerStub::GetStreamTimeI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetStreamTime();
}

void cClockServerStub::GetTimeI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetTime();
}

void cClockServerStub::GetClocksI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetClocks();
}

void cClockServerStub::GetTimeOfClockI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    // The key has to match the parameter name registered in the constructor.
    o_oResponse = GetTimeOfClock(i_oRequest["strClockName"].asString());
}

} // namespace rpc_stubs
} // namespace remote

namespace services
{
namespace ant
{

cVEXORemoteClockServer::cVEXORemoteClockServer(const cReferenceClock& i_oReferenceClock)
    : m_pReferenceClock(i_oReferenceClock)
{
}

std::string cVEXORemoteClockServer::GetStreamTime()
{
    return ToString(m_pReferenceClock.GetStreamTime());
}

std::string cVEXORemoteClockServer::GetTime()
{
    return ToString(m_pReferenceClock.GetTime());
}

std::string cVEXORemoteClockServer::GetClocks()
{
    cClockNameList oNames;
    m_pReferenceClock.GetClocks(oNames);
    return oNames;
}

std::string cVEXORemoteClockServer::GetTimeOfClock(const std::string& i_strClockName)
{
    // Stays -2 when the lookup yields no clock, so an unknown name is answered with that number as
    // text and not with an RPC error.
    tTimeStamp tmTime = -2;
    dava::ant::object_ptr<ant::IReferenceClock::IClock> pClock;
    m_pReferenceClock.GetClock(i_strClockName.c_str(), pClock);
    if (pClock)
    {
        tmTime = pClock->GetTime();
    }
    return ToString(tmTime);
}

// Skips a null or nameless clock with ERR_NOERROR, so one such entry doesn't count as a failure.
// Clocks named "A", "" and "B" give "A,B".
tResult
cClockNameList::HandleClock(const dava::ant::iobject_ptr<ant::IReferenceClock::IClock>& i_pClock)
{
    if (i_pClock.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    std::string strName;
    i_pClock->GetName(base::ant::vexo_string<std::string>(&strName));
    if (strName.empty())
    {
        return ERR_NOERROR;
    }
    // The comma goes in front of every name but the first, which leaves no trailing separator.
    if (!empty())
    {
        append(",");
    }
    append(strName);
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
