/*
 * Answers remote calls about the running system by asking the runtime, the registry of RPC
 * servers, the application and the status functions at the moment of each call. Lookups go from
 * the registry to a server to one of its properties, and a lookup that finds nothing answers with
 * an empty string; calls that change something answer with a result as JSON. The object's own
 * changing state is the table of event buffers with its id counter, which the buffer methods use
 * under one mutex. Buffers are built and destroyed outside that lock, so slow work on one does not
 * hold up the others.
 */
#include <vexocore/rpc_system_object.h>

#include <vexocore/rpc_system_event_buffer.h>
#include <vexocore/rpc_system_status.h>

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <vexobase/application_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/system.h>

#include <limits>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

typedef dava::ant::object_enum<remote::ant::IRPCObjectServer> tServers;

dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> find_registry()
{
    dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> pRegistry;
    // The reset makes a failed lookup look the same as a missing runtime, so callers need to test
    // the pointer alone.
    if (_runtime == nullptr || _runtime->GetObject(pRegistry).IsFailed())
    {
        pRegistry.Reset();
    }
    return pRegistry;
}

/// Per registered name, its first server.
tServers first_servers()
{
    tServers lstServers;
    const dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> pRegistry = find_registry();
    // A list that was partly filled before a failure is dropped; callers then loop over nothing.
    if (!pRegistry || pRegistry->GetRPCObjectServers(lstServers).IsFailed())
    {
        return tServers();
    }
    return lstServers;
}

std::string rpc_name_of(const remote::ant::IRPCObjectServer& i_oServer)
{
    std::string strName;
    // The adapter writes through to strName, so the string has to live until the call is over. A
    // server that fails to give its name is treated as one with an empty name.
    if (i_oServer.GetRPCName(base::ant::vexo_string<std::string>(&strName)).IsFailed())
    {
        return std::string();
    }
    return strName;
}

/// The first server registered as @p i_strName; empty when there is none.
dava::ant::object_ptr<remote::ant::IRPCObjectServer> server_named(const std::string& i_strName)
{
    // The loop keeps the temporary list alive to its end. The match is returned as a counted
    // pointer of its own, so the server stays valid after the list is gone.
    for (const dava::ant::object_ptr<remote::ant::IRPCObjectServer>& pServer : first_servers())
    {
        if (pServer && rpc_name_of(*pServer) == i_strName)
        {
            return pServer;
        }
    }
    return dava::ant::object_ptr<remote::ant::IRPCObjectServer>();
}

/// The id, or false when the server reports none.
bool rpc_iid_of(const remote::ant::IRPCObjectServer& i_oServer, std::string& o_strIID)
{
    return i_oServer.GetRPCIID(base::ant::vexo_string<std::string>(&o_strIID)).IsOk();
}

} // namespace

// A null id becomes an empty string. The counter starts at -1 so that the first buffer gets id 0
// and -1 stays free to mean failure.
cVEXORPCSystemImpl::cVEXORPCSystemImpl(const tChar* i_strRPCIID)
    : m_strRPCIID(i_strRPCIID != nullptr ? i_strRPCIID : ""), m_nLastBufferID(-1)
{
}

cVEXORPCSystemImpl::~cVEXORPCSystemImpl() = default;

tResult cVEXORPCSystemImpl::GetRPCIID(base::ant::IString&& o_strIID) const
{
    return o_strIID.Set(m_strRPCIID.GetPtr());
}

std::string cVEXORPCSystemImpl::GetObjects()
{
    std::string strNames;
    for (const dava::ant::object_ptr<remote::ant::IRPCObjectServer>& pServer : first_servers())
    {
        if (!pServer)
        {
            continue;
        }
        // The comma is written only when there is text already: servers named a and b give "a,b",
        // with none at the end.
        if (!strNames.empty())
        {
            strNames += ',';
        }
        strNames += rpc_name_of(*pServer);
    }
    return strNames;
}

std::string cVEXORPCSystemImpl::GetRPCIIDForObject(const std::string& i_strObject)
{
    // The pointer holds its reference until the id is copied. A name without a server and a server
    // without an id both answer with an empty string.
    const dava::ant::object_ptr<remote::ant::IRPCObjectServer> pServer = server_named(i_strObject);
    std::string strIID;
    if (!pServer || !rpc_iid_of(*pServer, strIID))
    {
        return std::string();
    }
    return strIID;
}

// Answers -1 when there is no runtime to ask.
int cVEXORPCSystemImpl::GetRunlevel()
{
    return _runtime != nullptr ? _runtime->GetRunLevel() : -1;
}

Json::Value cVEXORPCSystemImpl::SetRunlevel(tInt64 i_nRunLevel)
{
    // The range is checked on the wide type, before the cast to tInt8 below: 300 would otherwise
    // be cut to 44 and set as a valid level.
    if (i_nRunLevel < std::numeric_limits<tInt8>::min() ||
        i_nRunLevel > std::numeric_limits<tInt8>::max())
    {
        return ToJson(tResult(
            ERR_INVALID_ARG,
            vexo_util::cString::Format("Invalid run level %lld", static_cast<long long>(i_nRunLevel))
                .GetPtr(),
            __LINE__, __FILE__, __func__));
    }
    if (_runtime == nullptr)
    {
        return ToJson(tResult(ERR_NOT_INITIALIZED, "no runtime", __LINE__, __FILE__, __func__));
    }
    const tResult oResult = _runtime->SetRunLevel(static_cast<tInt8>(i_nRunLevel), true);
    if (oResult.IsFailed())
    {
        vexo_util::log::add_entry(vexo_util::log::Error, vexo_util::to_string(oResult).GetPtr(),
                                  __FILE__);
    }
    return ToJson(oResult);
}

std::string cVEXORPCSystemImpl::GetLastErrorString()
{
    return std::string();
}

Json::Value cVEXORPCSystemImpl::Shutdown()
{
    // This value stands when there is no runtime, and the call then answers success.
    tResult oResult = ERR_NOERROR;
    if (_runtime != nullptr)
    {
        dava::ant::object_ptr<IApplication> pApplication;
        // Ending through the application comes first; the shutdown level is set directly only when
        // no application object can be got.
        if (_runtime->GetObject(pApplication).IsOk() && pApplication)
        {
            oResult = pApplication->Quit(ERR_NOERROR);
        }
        else
        {
            oResult = _runtime->SetRunLevel(dava::ant::IRuntime::RL_Shutdown, false);
        }
    }
    // A refused shutdown is answered as such: the system would not end.
    if (oResult.IsFailed())
    {
        vexo_util::log::add_entry(vexo_util::log::Error, vexo_util::to_string(oResult).GetPtr(),
                                  __FILE__);
    }
    return ToJson(oResult);
}

std::string cVEXORPCSystemImpl::GetProcessID()
{
    return std::to_string(vexo_util::cSystem::GetCurrentProcessId());
}

// Lists the ids of all servers the registry holds under the name, where GetRPCIIDForObject answers
// with the id of the first one only.
std::string cVEXORPCSystemImpl::GetRPCIIDsForObject(const std::string& i_strObject)
{
    const dava::ant::object_ptr<lucky::IRPCObjectServerRegistry> pRegistry = find_registry();
    tServers lstServers;
    if (!pRegistry ||
        pRegistry->GetRPCObjectInterfaces(i_strObject.c_str(), lstServers).IsFailed())
    {
        return std::string();
    }
    std::string strIIDs;
    for (const dava::ant::object_ptr<remote::ant::IRPCObjectServer>& pServer : lstServers)
    {
        std::string strIID;
        // Servers without an id are passed over, so they leave no gap between the commas.
        if (!pServer || !rpc_iid_of(*pServer, strIID))
        {
            continue;
        }
        if (!strIIDs.empty())
        {
            strIIDs += ',';
        }
        strIIDs += strIID;
    }
    return strIIDs;
}

// Returns the id of the new buffer, or -1 when the table is full, the ids are used up or the
// buffer cannot be built. Ids count up and are not used again: with 0 and 1 given out, the next is
// 2 even after 0 was released.
int cVEXORPCSystemImpl::CreateEventBuffer(const std::string& i_strObjectName,
                                          const std::string& i_strStructName,
                                          const std::string& i_strDDL)
{
    {
        // This early look saves building a buffer that would find no room. The lock ends with the
        // block, so it is not held during the construction below.
        std::lock_guard<std::mutex> oLock(m_oBuffersMutex);
        if (m_mapBuffers.size() >= s_nMaxEventBuffers)
        {
            return -1;
        }
    }
    std::unique_ptr<cEventBuffer> pBuffer;
    // Whatever the constructor throws ends here as -1 and does not reach the caller.
    try
    {
        pBuffer.reset(new cEventBuffer(i_strObjectName, i_strStructName, i_strDDL));
    }
    catch (...)
    {
        return -1;
    }
    {
        std::lock_guard<std::mutex> oLock(m_oBuffersMutex);
        // Checked again: other calls may have filled the table meanwhile.
        if (m_mapBuffers.size() < s_nMaxEventBuffers &&
            m_nLastBufferID < std::numeric_limits<tInt32>::max())
        {
            // The largest tInt32 is the last id given out; the check above keeps this step from
            // overflowing.
            ++m_nLastBufferID;
            m_mapBuffers[m_nLastBufferID] = std::move(pBuffer);
            return m_nLastBufferID;
        }
    }
    // Destroyed outside the table's lock.
    return -1;
}

// An unknown id, or one released before, is no error: nothing is erased and the answer is still
// ERR_NOERROR.
Json::Value cVEXORPCSystemImpl::ReleaseEventBuffer(int i_nBufferID)
{
    std::unique_ptr<cEventBuffer> pBuffer;
    {
        std::lock_guard<std::mutex> oLock(m_oBuffersMutex);
        const auto itBuffer = m_mapBuffers.find(i_nBufferID);
        if (itBuffer != m_mapBuffers.end())
        {
            // Ownership leaves the table under the lock; the reset further down destroys the
            // buffer once the lock is gone.
            pBuffer = std::move(itBuffer->second);
            m_mapBuffers.erase(itBuffer);
        }
    }
    pBuffer.reset();
    return ToJson(ERR_NOERROR);
}

Json::Value cVEXORPCSystemImpl::ReleaseAllEventBuffers()
{
    std::map<tInt32, std::unique_ptr<cEventBuffer>> mapBuffers;
    {
        std::lock_guard<std::mutex> oLock(m_oBuffersMutex);
        // The swap empties the table in one step. The id counter goes on from where it was, so an
        // old id cannot come to mean a newer buffer.
        mapBuffers.swap(m_mapBuffers);
    }
    mapBuffers.clear();
    return ToJson(ERR_NOERROR);
}

std::string cVEXORPCSystemImpl::RetrieveEvents(int i_nBufferID)
{
    // The lock is held through Retrieve, so a release on another thread cannot destroy the buffer
    // while it is being read.
    std::lock_guard<std::mutex> oLock(m_oBuffersMutex);
    const auto itBuffer = m_mapBuffers.find(i_nBufferID);
    if (itBuffer == m_mapBuffers.end())
    {
        return std::string();
    }
    return itBuffer->second->Retrieve();
}

std::string cVEXORPCSystemImpl::GetInterfaceDefinition(const std::string& i_strObject)
{
    const dava::ant::object_ptr<remote::ant::IRPCObjectServer> pServer = server_named(i_strObject);
    // The definition is an optional interface of the server, found by a cast; null means there is
    // no such server or it does not offer one. The plain pointer is valid only as long as pServer
    // holds the object.
    const remote::catwo::IRPCInterfaceDefinition* pDefinition =
        pServer ? dava::ant::dava_cast<const remote::catwo::IRPCInterfaceDefinition*>(
                      static_cast<const remote::ant::IRPCObjectServer*>(pServer.Get()))
                : nullptr;
    std::string strDefinition;
    if (pDefinition == nullptr ||
        pDefinition->GetInterfaceDefinition(base::ant::vexo_string<std::string>(&strDefinition))
            .IsFailed())
    {
        return std::string();
    }
    return strDefinition;
}

std::string cVEXORPCSystemImpl::GetSystemStatus()
{
    return get_system_status();
}

std::string cVEXORPCSystemImpl::GetComponents()
{
    return get_components();
}

} // namespace ant
} // namespace services
} // namespace vexo
