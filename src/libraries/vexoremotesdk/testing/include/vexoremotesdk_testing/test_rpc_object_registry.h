// A stand-in for the RPC object server registry, for tests of remote
// objects: registered in a runtime, it receives what
// rpc_register_object_server sends, reads the server's GetRPCIID, calls
// SetRPCName and makes the server reachable under "<name>" and
// "<name>/<rpc iid>", where Call hands requests to its Receive:
//
//     auto pRegistry = make_object_ptr<vexo_remote_test::cTestRPCObjectRegistry>();
//     runtime.RegisterObject(pRegistry, "rpc_object_server_registry.system.vexo", 0, 0);
//     std::string strAnswer;
//     pRegistry->Call("clock", R"({"jsonrpc": "2.0", "id": 1, "method": "GetClocks"})", strAnswer);
//
// Safe to use from several threads.
#ifndef VEXOREMOTESDK_TESTING_TEST_RPC_OBJECT_REGISTRY_H
#define VEXOREMOTESDK_TESTING_TEST_RPC_OBJECT_REGISTRY_H

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <vexobase/rawmemory_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_remote_test
{

/// Raw memory over a std::string of the caller's.
class cStringMemory final : public vexo::base::ant::IRawMemory
{
public:
    explicit cStringMemory(std::string& o_strText) : m_strText(o_strText) {}

    tResult Set(const tVoid* i_pvData, tSize i_nSize) override
    {
        if (i_pvData == nullptr && i_nSize != 0)
        {
            return ERR_POINTER;
        }
        m_strText.assign(static_cast<const tChar*>(i_pvData), i_nSize);
        return ERR_NOERROR;
    }

    tSize GetSize() const override { return m_strText.size(); }

    const tVoid* Get() const override { return m_strText.data(); }

private:
    std::string& m_strText;
};

class cTestRPCObjectRegistry
    : public vexo::dava::catwo::object<vexo::services::ant::IRPCObjectServerRegistry>
{
public:
    typedef vexo::remote::ant::IRPCObjectServer IRPCObjectServer;

    /// What RegisterRPCObjectServer answers, when not success; nothing is
    /// registered then.
    tResult m_oRefusal = ERR_NOERROR;

    /// Hands @p i_strRequest to the server under @p i_strPath;
    /// ERR_NOT_FOUND for a path without a server.
    tResult Call(const std::string& i_strPath, std::string i_strRequest,
                 std::string& o_strResponse) const
    {
        const vexo::dava::ant::object_ptr<IRPCObjectServer> pServer = Find(i_strPath);
        if (!pServer)
        {
            return ERR_NOT_FOUND;
        }
        return pServer->Receive(cStringMemory(i_strRequest), cStringMemory(o_strResponse));
    }

    vexo::dava::ant::object_ptr<IRPCObjectServer> Find(const std::string& i_strPath) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itServer = m_mapPaths.find(i_strPath);
        return itServer != m_mapPaths.end() ? itServer->second
                                            : vexo::dava::ant::object_ptr<IRPCObjectServer>();
    }

    /// The reachable paths, in name order.
    std::vector<std::string> Paths() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecPaths;
        for (const auto& oEntry : m_mapPaths)
        {
            vecPaths.push_back(oEntry.first);
        }
        return vecPaths;
    }

    tResult GetProtocol(vexo::base::ant::IString&& o_strProtocol) override
    {
        return o_strProtocol.Set("json");
    }

    tResult GetRPCObjectServers(vexo::dava::ant::iobject_enum<IRPCObjectServer>&) override
    {
        return ERR_NOT_IMPL;
    }

    tResult RegisterRPCObjectServer(
        const tChar* i_strName,
        const vexo::dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer) override
    {
        if (i_strName == nullptr || i_pServer.Get() == nullptr)
        {
            return ERR_POINTER;
        }
        if (m_oRefusal.IsFailed())
        {
            return m_oRefusal;
        }
        std::string strIID;
        const tResult oIID =
            i_pServer->GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strIID));
        if (oIID.IsFailed())
        {
            return oIID;
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const std::string strName(i_strName);
        if (m_mapPaths.count(strName) != 0)
        {
            return tResult(ERR_RESOURCE_IN_USE, "name taken", __LINE__, __FILE__, __func__);
        }
        i_pServer->SetRPCName(i_strName);
        m_mapPaths[strName] = i_pServer;
        m_mapPaths[strName + "/" + strIID] = i_pServer;
        m_mapKeys[strName] = strName + "/" + strIID;
        return ERR_NOERROR;
    }

    tResult UnregisterRPCObjectServer(const tChar* i_strName) override
    {
        if (i_strName == nullptr)
        {
            return ERR_POINTER;
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itKey = m_mapKeys.find(i_strName);
        if (itKey == m_mapKeys.end())
        {
            return tResult(ERR_NOT_FOUND, "not registered", __LINE__, __FILE__, __func__);
        }
        m_mapPaths.erase(itKey->first);
        m_mapPaths.erase(itKey->second);
        m_mapKeys.erase(itKey);
        return ERR_NOERROR;
    }

    tResult StartListening() override { return ERR_INVALID_FUNCTION; }

    tResult StopListening() override { return ERR_NOERROR; }

private:
    mutable std::mutex m_oMutex;
    std::map<std::string, vexo::dava::ant::object_ptr<IRPCObjectServer>> m_mapPaths;
    /// Name to its "<name>/<rpc iid>" path.
    std::map<std::string, std::string> m_mapKeys;
};

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TESTING_TEST_RPC_OBJECT_REGISTRY_H
