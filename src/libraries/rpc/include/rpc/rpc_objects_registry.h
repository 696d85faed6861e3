// The table from names to RPC objects that a server calls. A running call
// holds its object's lock shared, so the object cannot be unregistered under
// it; unregistering waits for the running calls of that object.
//
// The table stores plain pointers: whoever registers an object keeps it
// alive until it has unregistered it. An object must not be unregistered
// from inside one of its own calls (that would wait for itself).
#ifndef RPC_RPC_OBJECTS_REGISTRY_H
#define RPC_RPC_OBJECTS_REGISTRY_H

#include <rpc/detail/locks.h>
#include <rpc/rpc_object_intf.h>

#include <ku_util/result.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace rpc
{

class IRPCObjectsRegistry
{
public:
    /// An object locked for shared use, or nothing; unlocks when destroyed.
    class cLockedRPCObject
    {
    public:
        cLockedRPCObject() = default;
        /// Takes @p io_pMutex shared for the handle's lifetime.
        cLockedRPCObject(detail::shared_mutex* io_pMutex, IRPCObject* i_pObject);
        ~cLockedRPCObject();

        cLockedRPCObject(cLockedRPCObject&& io_oOther) noexcept;
        cLockedRPCObject& operator=(cLockedRPCObject&&) = delete;
        cLockedRPCObject(const cLockedRPCObject&) = delete;
        cLockedRPCObject& operator=(const cLockedRPCObject&) = delete;

        explicit operator bool() const { return m_pObject != nullptr; }
        IRPCObject* operator->() const { return m_pObject; }

    private:
        detail::shared_mutex* m_pMutex = nullptr;
        IRPCObject* m_pObject = nullptr;
    };

    virtual ku_util::result::Result RegisterRPCObject(const std::string& i_strName,
                                                      IRPCObject* i_pObject) = 0;
    virtual ku_util::result::Result UnregisterRPCObject(const std::string& i_strName) = 0;
    virtual cLockedRPCObject GetRPCObject(const std::string& i_strName) const = 0;

protected:
    ~IRPCObjectsRegistry() = default;
};

class cRPCObjectsRegistry : public IRPCObjectsRegistry
{
public:
    cRPCObjectsRegistry() = default;
    virtual ~cRPCObjectsRegistry() = default;

    cRPCObjectsRegistry(const cRPCObjectsRegistry&) = delete;
    cRPCObjectsRegistry& operator=(const cRPCObjectsRegistry&) = delete;

    /// ResultType_AlreadyRegistered when the name is taken; the table stays.
    ku_util::result::Result RegisterRPCObject(const std::string& i_strName,
                                              IRPCObject* i_pObject) override;
    /**
     * Waits until every running call of the object has returned, then
     * removes it; new look-ups of any name wait meanwhile.
     * ResultType_NotFound when the name is absent.
     */
    ku_util::result::Result UnregisterRPCObject(const std::string& i_strName) override;
    /// Names compare byte-wise; an empty handle when absent.
    cLockedRPCObject GetRPCObject(const std::string& i_strName) const override;

private:
    using tEntry = std::pair<std::unique_ptr<detail::shared_mutex>, IRPCObject*>;

    // Always taken before an entry's mutex.
    mutable detail::shared_mutex m_oMutex;
    std::map<std::string, tEntry> m_mapObjects;
};

} // namespace rpc

#endif // RPC_RPC_OBJECTS_REGISTRY_H
