#include <vexocore/session_rpc_server.h>

namespace vexo
{
namespace services
{
namespace ant
{

const tChar* const g_aSessionRPCIIDs[3] = {"session.ant.remote.vexo", "session.catwo.remote.vexo",
                                           "session.hollow.remote.vexo"};

cSessionRPCServer::cSessionRPCServer(const tChar* strRPCIID)
    : m_strRPCIID(strRPCIID != nullptr ? strRPCIID : "")
{
}

tResult cSessionRPCServer::Receive(const base::ant::IRawMemory&, base::ant::IRawMemory&&)
{
    return ERR_NOT_IMPL;
}

tResult cSessionRPCServer::GetRPCIID(base::ant::IString&& strIID) const
{
    return strIID.Set(m_strRPCIID.GetPtr());
}

tResult cSessionRPCServer::GetRPCName(base::ant::IString&& strName) const
{
    std::lock_guard<std::mutex> oLock(m_oNameMutex);
    return strName.Set(m_strRPCName.GetPtr());
}

tResult cSessionRPCServer::SetRPCName(const tChar* strName)
{
    std::lock_guard<std::mutex> oLock(m_oNameMutex);
    m_strRPCName = strName != nullptr ? strName : "";
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
