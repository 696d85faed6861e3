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
// It offers every version of the registry interface; several interface
// versions registered together under one name are each reachable under
// "<name>/<rpc iid>", the first also under "<name>".
//
// Safe to use from several threads.
#ifndef VEXOREMOTESDK_TESTING_TEST_RPC_OBJECT_REGISTRY_H
#define VEXOREMOTESDK_TESTING_TEST_RPC_OBJECT_REGISTRY_H

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <vexobase/rawmemory_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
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
    : public vexo::dava::catwo::object<vexo::services::ant::IRPCObjectServerRegistry,
                                       vexo::services::bat::IRPCObjectServerRegistry,
                                       vexo::services::catwo::IRPCObjectServerRegistry,
                                       vexo::services::lucky::IRPCObjectServerRegistry>
{
public:
    typedef vexo::remote::ant::IRPCObjectServer IRPCObjectServer;

    /// What RegisterRPCObjectServer and RegisterRPCObject answer, when not
    /// success; nothing is registered then.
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

    /// "register <name>" and "unregister <name>" for every successful call,
    /// in call order.
    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEvents;
    }

    tResult GetProtocol(vexo::base::ant::IString&& o_strProtocol) override
    {
        return o_strProtocol.Set("json");
    }

    tResult
    GetRPCObjectServers(vexo::dava::ant::iobject_enum<IRPCObjectServer>& o_oServers) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (const auto& oEntry : m_mapKeys)
        {
            o_oServers.PushObject(m_mapPaths.at(oEntry.first));
        }
        return ERR_NOERROR;
    }

    tResult RegisterRPCObjectServer(
        const tChar* i_strName,
        const vexo::dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer) override
    {
        if (i_pServer.Get() == nullptr)
        {
            return ERR_POINTER;
        }
        return Register(i_strName, {vexo::dava::ant::object_ptr<IRPCObjectServer>(i_pServer)});
    }

    tResult UnregisterRPCObjectServer(const tChar* i_strName) override
    {
        if (i_strName == nullptr)
        {
            return ERR_POINTER;
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itKeys = m_mapKeys.find(i_strName);
        if (itKeys == m_mapKeys.end())
        {
            return tResult(ERR_NOT_FOUND, "not registered", __LINE__, __FILE__, __func__);
        }
        m_mapPaths.erase(itKeys->first);
        for (const std::string& strKey : itKeys->second)
        {
            m_mapPaths.erase(strKey);
        }
        m_vecEvents.push_back("unregister " + itKeys->first);
        m_mapKeys.erase(itKeys);
        return ERR_NOERROR;
    }

    tResult StartListening() override { return ERR_INVALID_FUNCTION; }

    tResult StopListening() override { return ERR_NOERROR; }

    tResult StartListening(const tChar*) override { return ERR_NOERROR; }

    tResult
    RegisterRPCObject(const tChar* i_strName,
                      const vexo::dava::ant::iobject_enum<IRPCObjectServer>& i_oServers) override
    {
        vexo::dava::ant::object_enum<IRPCObjectServer> oServers;
        const tResult oCopy = i_oServers.GetObjects(oServers);
        if (oCopy.IsFailed())
        {
            return oCopy;
        }
        return Register(i_strName, std::vector<vexo::dava::ant::object_ptr<IRPCObjectServer>>(
                                       oServers.begin(), oServers.end()));
    }

    tResult
    GetRPCObjectInterfaces(const tChar* i_strName,
                           vexo::dava::ant::iobject_enum<IRPCObjectServer>& o_oServers) override
    {
        if (i_strName == nullptr)
        {
            return ERR_POINTER;
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itKeys = m_mapKeys.find(i_strName);
        if (itKeys == m_mapKeys.end())
        {
            return tResult(
                ERR_NOT_FOUND,
                ("There is no rpc object with name '" + std::string(i_strName) + "'").c_str(),
                __LINE__, __FILE__, __func__);
        }
        for (const std::string& strKey : itKeys->second)
        {
            o_oServers.PushObject(m_mapPaths.at(strKey));
        }
        return ERR_NOERROR;
    }

    tResult AddRPCServer(IRPCServer*) override { return ERR_NOT_IMPL; }

private:
    /// Every server under "<name>/<rpc iid>", the first also under "<name>".
    tResult Register(const tChar* i_strName,
                     const std::vector<vexo::dava::ant::object_ptr<IRPCObjectServer>>& i_vecServers)
    {
        if (i_strName == nullptr)
        {
            return ERR_POINTER;
        }
        if (m_oRefusal.IsFailed())
        {
            return m_oRefusal;
        }
        if (i_vecServers.empty())
        {
            return ERR_INVALID_ARG;
        }
        std::vector<std::string> vecKeys;
        for (const auto& pServer : i_vecServers)
        {
            std::string strIID;
            const tResult oIID =
                pServer->GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strIID));
            if (oIID.IsFailed())
            {
                return oIID;
            }
            vecKeys.push_back(std::string(i_strName) + "/" + strIID);
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const std::string strName(i_strName);
        if (m_mapKeys.count(strName) != 0)
        {
            return tResult(ERR_RESOURCE_IN_USE, "name taken", __LINE__, __FILE__, __func__);
        }
        for (std::size_t nServer = 0; nServer < i_vecServers.size(); ++nServer)
        {
            i_vecServers[nServer]->SetRPCName(i_strName);
            m_mapPaths[vecKeys[nServer]] = i_vecServers[nServer];
        }
        m_mapPaths[strName] = i_vecServers.front();
        m_mapKeys[strName] = vecKeys;
        m_vecEvents.push_back("register " + strName);
        return ERR_NOERROR;
    }

    mutable std::mutex m_oMutex;
    std::map<std::string, vexo::dava::ant::object_ptr<IRPCObjectServer>> m_mapPaths;
    /// Name to its "<name>/<rpc iid>" paths, in registration order.
    std::map<std::string, std::vector<std::string>> m_mapKeys;
    std::vector<std::string> m_vecEvents;
};

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TESTING_TEST_RPC_OBJECT_REGISTRY_H
