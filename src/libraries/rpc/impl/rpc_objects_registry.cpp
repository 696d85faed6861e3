#include <rpc/rpc_objects_registry.h>

#include <rpc/rpc_result_types.h>

#include <ku_util/strings/strings.h>

namespace rpc
{

IRPCObjectsRegistry::cLockedRPCObject::cLockedRPCObject(detail::shared_mutex* io_pMutex,
                                                        IRPCObject* i_pObject)
    : m_pMutex(io_pMutex), m_pObject(i_pObject)
{
    m_pMutex->lock_shared();
}

IRPCObjectsRegistry::cLockedRPCObject::~cLockedRPCObject()
{
    if (m_pMutex != nullptr)
    {
        m_pMutex->unlock_shared();
    }
}

IRPCObjectsRegistry::cLockedRPCObject::cLockedRPCObject(cLockedRPCObject&& io_oOther) noexcept
    : m_pMutex(io_oOther.m_pMutex), m_pObject(io_oOther.m_pObject)
{
    io_oOther.m_pMutex = nullptr;
    io_oOther.m_pObject = nullptr;
}

ku_util::result::Result cRPCObjectsRegistry::RegisterRPCObject(const std::string& i_strName,
                                                               IRPCObject* i_pObject)
{
    detail::lock_guard oLock(m_oMutex);
    if (m_mapObjects.find(i_strName) != m_mapObjects.end())
    {
        return ku_util::result::Result(
            ku_util::result::ResultInfo<ResultType_AlreadyRegistered>(),
            ku_util::strings::format("RPC-Registry: Object '%s' already registered.",
                                     i_strName.c_str())
                .c_str(),
            __LINE__, __FILE__, __func__);
    }
    m_mapObjects.emplace(i_strName,
                         tEntry(std::unique_ptr<detail::shared_mutex>(new detail::shared_mutex()),
                                i_pObject));
    return ku_util::result::SUCCESS;
}

ku_util::result::Result cRPCObjectsRegistry::UnregisterRPCObject(const std::string& i_strName)
{
    detail::lock_guard oLock(m_oMutex);
    const auto itEntry = m_mapObjects.find(i_strName);
    if (itEntry == m_mapObjects.end())
    {
        return ku_util::result::Result(
            ku_util::result::ResultInfo<ResultType_NotFound>(),
            ku_util::strings::format("RPC-Registry: Object '%s' not found.", i_strName.c_str())
                .c_str(),
            __LINE__, __FILE__, __func__);
    }
    {
        // Returns once every running call has released its handle.
        detail::lock_guard oWait(*itEntry->second.first);
    }
    m_mapObjects.erase(itEntry);
    return ku_util::result::SUCCESS;
}

IRPCObjectsRegistry::cLockedRPCObject
cRPCObjectsRegistry::GetRPCObject(const std::string& i_strName) const
{
    detail::shared_lock oLock(m_oMutex);
    const auto itEntry = m_mapObjects.find(i_strName);
    if (itEntry == m_mapObjects.end())
    {
        return cLockedRPCObject();
    }
    return cLockedRPCObject(itEntry->second.first.get(), itEntry->second.second);
}

} // namespace rpc
