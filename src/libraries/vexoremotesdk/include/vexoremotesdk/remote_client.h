// The client machinery: the identity of every remote client
// (IRPCObjectClient), the typed client pointer that binds a shared client to
// one interface version, and the layers a client class stands on: the
// connector and stub owner jsonrpc_remote_object and rpc_remote_interface,
// which adds the identity and the versioned interface.
//
//   ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
//   pSystem.Reset(pClient); // ERR_INVALID_INTERFACE for another version
//   if (pSystem) { pSystem->GetRunlevel(); }
//
// A client keeps no connection: every call is one request and answer on the
// caller's thread. A client object holds its text buffers and serves one
// thread at a time.
#ifndef VEXOREMOTESDK_REMOTE_CLIENT_H
#define VEXOREMOTESDK_REMOTE_CLIENT_H

#include <vexoremotesdk/client_connector.h>
#include <vexoremotesdk/json_converter.h>
#include <vexoremotesdk/json_rpc_client.h>

#include <vexobase/string_intf.h>
#include <vexobase/vexo_string.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace remote
{
namespace ant
{

/// The base of every client object.
class IRPCObjectClient
{
public:
    virtual ~IRPCObjectClient() = default;
    /// The RPC interface id the client speaks.
    virtual tResult GetRPCIID(base::ant::IString&& o_strIID) const = 0;
    /// The default object name of the interface.
    virtual tResult GetName(base::ant::IString&& o_strName) const = 0;
};

/// A receiver of client objects.
class IRPCObjectClientPtr
{
public:
    virtual ~IRPCObjectClientPtr() = default;
    virtual tResult Reset(const std::shared_ptr<IRPCObjectClient>& pClient) = 0;
};

/// A client pointer of INTERFACE: takes only clients of exactly its id.
template <typename INTERFACE>
class rpc_object_client_ptr : public IRPCObjectClientPtr
{
public:
    rpc_object_client_ptr() = default;
    rpc_object_client_ptr(const rpc_object_client_ptr& oOther) : IRPCObjectClientPtr()
    {
        Reset(oOther.m_pObjectCLient);
    }
    rpc_object_client_ptr& operator=(const rpc_object_client_ptr& oOther)
    {
        if (this != &oOther)
        {
            Reset(oOther.m_pObjectCLient);
        }
        return *this;
    }
    ~rpc_object_client_ptr() override { Reset(); }

    /**
     * @retval ERR_INVALID_INTERFACE another id; the pointer is emptied
     * @retval ERR_POINTER the client does not implement INTERFACE; empty
     */
    tResult Reset(const std::shared_ptr<IRPCObjectClient>& pClient) override
    {
        if (!pClient)
        {
            Reset();
            return ERR_NOERROR;
        }
        vexo_util::cString strIID;
        pClient->GetRPCIID(base::ant::vexo_string<vexo_util::cString>(&strIID));
        if (!dava::ant::detail::is_equal_iid(strIID.GetPtr(), dava::ant::get_iid<INTERFACE>()))
        {
            Reset();
            return ERR_INVALID_INTERFACE;
        }
        INTERFACE* pInterface = dynamic_cast<INTERFACE*>(pClient.get());
        if (pInterface == nullptr)
        {
            m_pInterface = nullptr;
            m_pObjectCLient.reset();
            return ERR_POINTER;
        }
        m_pObjectCLient = pClient;
        m_pInterface = pInterface;
        return ERR_NOERROR;
    }

    tVoid Reset()
    {
        m_pInterface = nullptr;
        m_pObjectCLient.reset();
    }

    operator tBool() const { return m_pInterface != nullptr; }
    INTERFACE* operator->() const { return m_pInterface; }
    INTERFACE* GetInterface() const { return m_pInterface; }
    const std::shared_ptr<IRPCObjectClient>& GetObjectClient() const { return m_pObjectCLient; }

private:
    std::shared_ptr<IRPCObjectClient> m_pObjectCLient;
    INTERFACE* m_pInterface = nullptr;
};

} // namespace ant
} // namespace remote
} // namespace vexo

namespace rpc
{

/// Owns the connector (made from the initializer) and the stub over it.
template <typename Stub, typename Connector, typename ConnectorInitializer>
class jsonrpc_remote_object : private Connector, private Stub
{
public:
    explicit jsonrpc_remote_object(const ConnectorInitializer& oInitializer)
        : Connector(oInitializer),
          Stub(static_cast<Connector&>(*this), vexo::remote::JSONRPC_CLIENT_V2)
    {
    }
    virtual ~jsonrpc_remote_object() = default;

protected:
    Stub& GetStub() { return *this; }
};

} // namespace rpc

namespace vexo
{
namespace remote
{
namespace hollow
{

/// Adds the client identity and the versioned interface to the stub owner.
template <typename Stub, typename Interface>
class rpc_remote_interface
    : public rpc::jsonrpc_remote_object<Stub, cVEXOClientConnector, std::string>,
      public ant::IRPCObjectClient,
      protected cVexoJsonConverter,
      public Interface
{
    typedef rpc::jsonrpc_remote_object<Stub, cVEXOClientConnector, std::string> tBase;

public:
    explicit rpc_remote_interface(const std::string& strURL) : tBase(strURL) {}
    ~rpc_remote_interface() override = default;

    tResult GetRPCIID(base::ant::IString&& o_strIID) const override
    {
        o_strIID.Set(dava::ant::get_iid<Interface>());
        return ERR_NOERROR;
    }

    tResult GetName(base::ant::IString&& o_strName) const override
    {
        o_strName.Set(Interface::DEFAULT_NAME);
        return ERR_NOERROR;
    }

protected:
    /// Const methods of the client call through it as well.
    Stub& GetStub() const { return const_cast<rpc_remote_interface*>(this)->tBase::GetStub(); }
};

} // namespace hollow
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_CLIENT_H
