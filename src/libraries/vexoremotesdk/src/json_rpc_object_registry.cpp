#include <vexoremotesdk/json_rpc_object_registry.h>

#include <vexobase/vexo_string.h>

#include <rpc/rpc_result_types.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <algorithm>
#include <cstddef>

namespace vexo
{
namespace remote
{
namespace ant
{
namespace
{

typedef std::lock_guard<std::recursive_mutex> tLock;

#define VEXO_REGISTRY_ANNOTATED(oResult)                                                           \
    dava::kiwi::detail::annotate_result((oResult), __FILE__, __LINE__, __func__, "")

#define VEXO_REGISTRY_CAUGHT()                                                                     \
    dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__)

/// The RPC interface id of @p i_oServer.
tResult rpc_iid(const IRPCObjectServer& i_oServer, std::string& o_strIID)
{
    o_strIID.clear();
    return i_oServer.GetRPCIID(base::ant::vexo_string<std::string>(&o_strIID));
}

std::string key_of(const std::string& i_strName, const std::string& i_strIID)
{
    return i_strName + "/" + i_strIID;
}

tResult no_name(const tChar* i_strFunction)
{
    return tResult(ERR_POINTER, "No name of an RPC object given", __LINE__, __FILE__,
                   i_strFunction);
}

/// One call of a server; what it throws becomes the result.
template <typename Call>
tResult call_server(Call&& fnCall, const tChar* i_strFunction)
{
    try
    {
        return fnCall();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, i_strFunction);
    }
}

} // namespace

cJsonRPCObjectRegistry::cJsonRPCObjectRegistry() = default;

cJsonRPCObjectRegistry::~cJsonRPCObjectRegistry() = default;

tResult cJsonRPCObjectRegistry::GetProtocol(base::ant::IString&& o_strProtocol)
{
    return o_strProtocol.Set("json");
}

tResult
cJsonRPCObjectRegistry::GetRPCObjectServers(dava::ant::iobject_enum<IRPCObjectServer>& o_oServers)
{
    try
    {
        const tLock oLock(m_oMutex);
        for (const auto& oObject : m_mapObjects)
        {
            o_oServers.PushObject(oObject.second.front()->GetObject());
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return VEXO_REGISTRY_CAUGHT();
    }
}

tResult cJsonRPCObjectRegistry::RegisterRPCObjectServer(
    const tChar* i_strName, const dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer)
{
    if (i_strName == nullptr)
    {
        return no_name(__func__);
    }
    if (i_pServer.Get() == nullptr)
    {
        return tResult(
            ERR_POINTER,
            vexo_util::cString::Format("No RPC object server given for '%s'", i_strName).GetPtr(),
            __LINE__, __FILE__, __func__);
    }
    try
    {
        return RegisterServers(i_strName, {dava::ant::object_ptr<IRPCObjectServer>(i_pServer)});
    }
    catch (...)
    {
        return VEXO_REGISTRY_CAUGHT();
    }
}

tResult cJsonRPCObjectRegistry::RegisterRPCObject(
    const tChar* i_strName, const dava::ant::iobject_enum<IRPCObjectServer>& i_oServers)
{
    if (i_strName == nullptr)
    {
        return no_name(__func__);
    }
    try
    {
        dava::ant::object_enum<IRPCObjectServer> oServers;
        const tResult oCopy = i_oServers.GetObjects(oServers);
        if (oCopy.IsFailed())
        {
            return VEXO_REGISTRY_ANNOTATED(oCopy);
        }
        return RegisterServers(i_strName, std::vector<dava::ant::object_ptr<IRPCObjectServer>>(
                                              oServers.begin(), oServers.end()));
    }
    catch (...)
    {
        return VEXO_REGISTRY_CAUGHT();
    }
}

tResult cJsonRPCObjectRegistry::RegisterServers(
    const std::string& i_strName,
    const std::vector<dava::ant::object_ptr<IRPCObjectServer>>& i_vecServers)
{
    if (i_strName.empty())
    {
        return tResult(ERR_INVALID_ARG, "An RPC object needs a name", __LINE__, __FILE__, __func__);
    }
    const tLock oLock(m_oMutex);
    bool bFirst = true;
    for (const dava::ant::object_ptr<IRPCObjectServer>& pServer : i_vecServers)
    {
        std::string strIID;
        const tResult oIID = rpc_iid(*pServer, strIID);
        if (oIID.IsFailed())
        {
            return VEXO_REGISTRY_ANNOTATED(oIID);
        }
        const std::string strKey = key_of(i_strName, strIID);
        pServer->SetRPCName(i_strName.c_str());
        const dava::ant::object_ptr<cInterfaceWrapper> pWrapper =
            dava::ant::make_object_ptr<cInterfaceWrapper>(pServer);
        if (!pWrapper)
        {
            return tResult(ERR_MEMORY, "No memory for an RPC object", __LINE__, __FILE__, __func__);
        }
        // In the list before any table holds it, so that nothing can throw
        // between the two; taken out again when no table does.
        tWrappers& vecWrappers = m_mapObjects[i_strName];
        vecWrappers.push_back(pWrapper);
        const tResult oKey = InternRegisterRPCObject(strKey.c_str(), pWrapper.Get());
        if (oKey.IsFailed())
        {
            vecWrappers.pop_back();
            if (vecWrappers.empty())
            {
                m_mapObjects.erase(i_strName);
            }
            return VEXO_REGISTRY_ANNOTATED(oKey);
        }
        if (bFirst)
        {
            bFirst = false;
            const tResult oName = InternRegisterRPCObject(i_strName.c_str(), pWrapper.Get());
            if (oName.IsFailed())
            {
                return VEXO_REGISTRY_ANNOTATED(oName);
            }
        }
    }
    return ERR_NOERROR;
}

tResult cJsonRPCObjectRegistry::UnregisterRPCObjectServer(const tChar* i_strName)
{
    if (i_strName == nullptr)
    {
        return no_name(__func__);
    }
    try
    {
        const tLock oLock(m_oMutex);
        const tResult oName = InternUnregisterRPCObject(i_strName);
        if (oName.IsFailed())
        {
            return VEXO_REGISTRY_ANNOTATED(oName);
        }
        const auto itObject = m_mapObjects.find(i_strName);
        if (itObject != m_mapObjects.end())
        {
            for (const dava::ant::object_ptr<cInterfaceWrapper>& pWrapper : itObject->second)
            {
                std::string strIID;
                const tResult oIID = rpc_iid(*pWrapper->GetObject(), strIID);
                if (oIID.IsFailed())
                {
                    return VEXO_REGISTRY_ANNOTATED(oIID);
                }
                const tResult oKey = InternUnregisterRPCObject(key_of(i_strName, strIID).c_str());
                if (oKey.IsFailed())
                {
                    return VEXO_REGISTRY_ANNOTATED(oKey);
                }
            }
            // Every table has let go of the wrappers and waited for their
            // running calls: they may go now.
            m_mapObjects.erase(itObject);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return VEXO_REGISTRY_CAUGHT();
    }
}

tResult cJsonRPCObjectRegistry::StartListening()
{
    return tResult(ERR_INVALID_FUNCTION, "Listening needs a URL", __LINE__, __FILE__, __func__);
}

tResult cJsonRPCObjectRegistry::StartListening(const tChar* i_strURL)
{
    if (i_strURL == nullptr)
    {
        return tResult(ERR_POINTER, "No URL to listen on given", __LINE__, __FILE__, __func__);
    }
    const tLock oLock(m_oMutex);
    for (IRPCServer* const pServer : m_vecServers)
    {
        const tResult oResult =
            call_server([&] { return pServer->StartListening(i_strURL); }, __func__);
        if (oResult.IsFailed())
        {
            return VEXO_REGISTRY_ANNOTATED(oResult);
        }
    }
    return ERR_NOERROR;
}

tResult cJsonRPCObjectRegistry::StopListening()
{
    const tLock oLock(m_oMutex);
    for (IRPCServer* const pServer : m_vecServers)
    {
        const tResult oResult = call_server([&] { return pServer->StopListening(); }, __func__);
        if (oResult.IsFailed())
        {
            return VEXO_REGISTRY_ANNOTATED(oResult);
        }
    }
    return ERR_NOERROR;
}

tResult cJsonRPCObjectRegistry::GetRPCObjectInterfaces(
    const tChar* i_strName, dava::ant::iobject_enum<IRPCObjectServer>& o_oServers)
{
    if (i_strName == nullptr)
    {
        return no_name(__func__);
    }
    try
    {
        const tLock oLock(m_oMutex);
        const auto itObject = m_mapObjects.find(i_strName);
        if (itObject == m_mapObjects.end())
        {
            return tResult(
                ERR_NOT_FOUND,
                vexo_util::cString::Format("There is no rpc object with name '%s'", i_strName)
                    .GetPtr(),
                __LINE__, __FILE__, __func__);
        }
        for (const dava::ant::object_ptr<cInterfaceWrapper>& pWrapper : itObject->second)
        {
            o_oServers.PushObject(pWrapper->GetObject());
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return VEXO_REGISTRY_CAUGHT();
    }
}

tResult cJsonRPCObjectRegistry::AddRPCServer(IRPCServer* i_pServer)
{
    if (i_pServer == nullptr)
    {
        return tResult(ERR_POINTER, "No RPC server given", __LINE__, __FILE__, __func__);
    }
    try
    {
        const tLock oLock(m_oMutex);
        if (std::find(m_vecServers.begin(), m_vecServers.end(), i_pServer) != m_vecServers.end())
        {
            return tResult(ERR_INVALID_ARG, "The RPC server was added before", __LINE__, __FILE__,
                           __func__);
        }
        m_vecServers.reserve(m_vecServers.size() + 1);
        for (const auto& oObject : m_mapObjects)
        {
            bool bFirst = true;
            for (const dava::ant::object_ptr<cInterfaceWrapper>& pWrapper : oObject.second)
            {
                std::string strIID;
                const tResult oIID = rpc_iid(*pWrapper->GetObject(), strIID);
                if (oIID.IsFailed())
                {
                    return VEXO_REGISTRY_ANNOTATED(oIID);
                }
                const std::string strKey = key_of(oObject.first, strIID);
                call_server(
                    [&] { return i_pServer->RegisterRPCObject(strKey.c_str(), pWrapper.Get()); },
                    __func__);
                // The plain name as with the other servers, or it could never
                // be unregistered there.
                if (bFirst)
                {
                    bFirst = false;
                    call_server(
                        [&] {
                            return i_pServer->RegisterRPCObject(oObject.first.c_str(),
                                                                pWrapper.Get());
                        },
                        __func__);
                }
            }
        }
        m_vecServers.push_back(i_pServer);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return VEXO_REGISTRY_CAUGHT();
    }
}

tResult cJsonRPCObjectRegistry::InternRegisterRPCObject(const tChar* i_strName,
                                                        rpc::IRPCObject* i_pObject)
{
    for (std::size_t nServer = 0; nServer < m_vecServers.size(); ++nServer)
    {
        IRPCServer* const pServer = m_vecServers[nServer];
        const tResult oResult =
            call_server([&] { return pServer->RegisterRPCObject(i_strName, i_pObject); }, __func__);
        if (oResult.IsFailed())
        {
            for (std::size_t nTaken = 0; nTaken < nServer; ++nTaken)
            {
                IRPCServer* const pTaken = m_vecServers[nTaken];
                call_server([&] { return pTaken->UnregisterRPCObject(i_strName); }, __func__);
            }
            return VEXO_REGISTRY_ANNOTATED(oResult);
        }
    }
    return ERR_NOERROR;
}

tResult cJsonRPCObjectRegistry::InternUnregisterRPCObject(const tChar* i_strName)
{
    // A server that lacks the name (one that refused it when it was added)
    // does not keep the others holding it; only a name no server holds is
    // not found.
    tResult oNotFound = ERR_NOERROR;
    bool bRemoved = m_vecServers.empty();
    for (IRPCServer* const pServer : m_vecServers)
    {
        const tResult oResult =
            call_server([&] { return pServer->UnregisterRPCObject(i_strName); }, __func__);
        if (oResult.GetErrorCode().value == rpc::ResultType_NotFound::getCode())
        {
            oNotFound = oResult;
        }
        else if (oResult.IsFailed())
        {
            return VEXO_REGISTRY_ANNOTATED(oResult);
        }
        else
        {
            bRemoved = true;
        }
    }
    if (!bRemoved)
    {
        return VEXO_REGISTRY_ANNOTATED(oNotFound);
    }
    return ERR_NOERROR;
}

#undef VEXO_REGISTRY_ANNOTATED
#undef VEXO_REGISTRY_CAUGHT

} // namespace ant
} // namespace remote
} // namespace vexo
