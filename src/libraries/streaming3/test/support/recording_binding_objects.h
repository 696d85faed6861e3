// A binding client and a binding server that record every Bind and Unbind
// in a call journal ("name.Bind(proxy)", "name.Unbind") and can be made to
// refuse or throw in Bind. Both answer IObject, INamedGraphObject, IBindingObject and
// their direction:
//
//     auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "my.iid", pJournal);
//     auto pClient = make_object_ptr<cRecordingBindingClient>("cli", "my.iid", pJournal);
//
// The server binds its server object to the proxy; the client refuses a
// proxy whose binding type is not its own and asks it for the server.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_BINDING_OBJECTS_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_BINDING_OBJECTS_H

#include "call_journal.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <stdexcept>
#include <string>

namespace vexo_streaming_test
{

/// What the two directions share; @p INTERFACE is IBindingClient or
/// IBindingServer.
template <typename INTERFACE>
class recording_binding_object
    : public vexo::dava::catwo::object<vexo::streaming::ant::IBindingObject,
                                       vexo::streaming::ant::named_graph_object<INTERFACE>>
{
public:
    typedef vexo::streaming::ant::IBindingProxy IBindingProxy;
    typedef vexo::streaming::ant::IBindingType IBindingType;
    template <typename T>
    using object_ptr = vexo::dava::ant::object_ptr<T>;
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    recording_binding_object(const char* strName, const char* strInterfaceIID,
                             tCallJournal pJournal)
        : m_pType(vexo::dava::ant::make_object_ptr<vexo::streaming::ant::cBindingType>(
              strInterfaceIID, "")),
          m_pJournal(std::move(pJournal))
    {
        this->SetName(strName);
    }

    tResult GetBindingType(iobject_ptr<const IBindingType>& pType) const override
    {
        return pType.Reset(m_pType);
    }

    tResult GetBindingProxy(iobject_ptr<IBindingProxy>& pProxy) const override
    {
        if (!m_pProxy)
        {
            return ERR_NOT_CONNECTED;
        }
        return pProxy.Reset(m_pProxy);
    }

    tResult Bind(const iobject_ptr<IBindingProxy>& pProxy) override
    {
        std::string strProxy;
        if (pProxy.Get() != nullptr)
        {
            pProxy->GetName(vexo::base::ant::vexo_string<std::string>(&strProxy));
        }
        journal_call(m_pJournal, *this, "Bind(" + strProxy + ")");
        if (m_bThrowOnBind)
        {
            throw std::runtime_error("bind broke");
        }
        if (m_nBind.IsFailed())
        {
            return m_nBind;
        }
        if (pProxy.Get() == nullptr)
        {
            return ERR_POINTER;
        }
        const tResult nResult = BindTo(pProxy);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        m_pProxy = pProxy;
        return ERR_NOERROR;
    }

    tResult Unbind() override
    {
        journal_call(m_pJournal, *this, "Unbind");
        if (m_pProxy)
        {
            UnbindFrom(*m_pProxy.Get());
        }
        m_pProxy.Reset();
        return ERR_NOERROR;
    }

    /// Bind gives @p nResult from now on; a success accepts again.
    void RefuseBind(const tResult& nResult) { m_nBind = nResult; }
    /// Bind throws a std::runtime_error "bind broke" from now on.
    void ThrowOnBind() { m_bThrowOnBind = true; }

    bool IsBound() const { return static_cast<bool>(m_pProxy); }

protected:
    virtual tResult BindTo(const iobject_ptr<IBindingProxy>& pProxy) = 0;
    virtual void UnbindFrom(IBindingProxy& oProxy) = 0;

    object_ptr<const IBindingType> m_pType;
    object_ptr<IBindingProxy> m_pProxy;

private:
    tCallJournal m_pJournal;
    tResult m_nBind;
    bool m_bThrowOnBind = false;
};

class cRecordingBindingClient
    : public recording_binding_object<vexo::streaming::ant::IBindingClient>
{
public:
    using recording_binding_object::recording_binding_object;

    /// The server object of the proxy the client is bound to.
    tResult GetServerObject(iobject_ptr<vexo::dava::ant::IObject>& pServer) const override
    {
        if (!m_pProxy)
        {
            return ERR_NOT_CONNECTED;
        }
        return m_pProxy->GetServerObject(pServer);
    }

protected:
    tResult BindTo(const iobject_ptr<IBindingProxy>& pProxy) override
    {
        object_ptr<const IBindingType> pProxyType;
        if (pProxy->GetBindingType(pProxyType).IsOk() && !m_pType->IsEqual(*pProxyType.Get()))
        {
            return ERR_INVALID_TYPE;
        }
        return ERR_NOERROR;
    }

    void UnbindFrom(IBindingProxy&) override {}
};

/// Offers an object of its own as the server object.
class cRecordingBindingServer
    : public recording_binding_object<vexo::streaming::ant::IBindingServer>
{
public:
    cRecordingBindingServer(const char* strName, const char* strInterfaceIID, tCallJournal pJournal)
        : recording_binding_object(strName, strInterfaceIID, std::move(pJournal)),
          m_pServerObject(vexo::dava::ant::make_object_ptr<cServedObject>())
    {
    }

    tResult GetServerObject(iobject_ptr<vexo::dava::ant::IObject>& pServer) const override
    {
        return pServer.Reset(m_pServerObject);
    }

protected:
    tResult BindTo(const iobject_ptr<IBindingProxy>& pProxy) override
    {
        return pProxy->BindServerObject(m_pServerObject, m_pType);
    }

    void UnbindFrom(IBindingProxy& oProxy) override { oProxy.UnbindServerObject(m_pServerObject); }

private:
    class cServedObject : public vexo::dava::catwo::object<>
    {
    };

    object_ptr<vexo::dava::ant::IObject> m_pServerObject;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_BINDING_OBJECTS_H
