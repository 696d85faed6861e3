// The binding proxy: a named graph object that holds the server object and a
// copy of the binding type of the one server bound to it, and hands both on
// to the clients that ask and to every proxy routed from it. Chains of
// proxies carry one server into other graphs.
//
// binding_proxy<IObject, false> is the one instance in use;
// cDefaultBindingProxy is it with a name. Graph-building thread only: no
// locks.
#ifndef VEXOSTREAMING3_INTERFACE_BINDING_PROXY_H
#define VEXOSTREAMING3_INTERFACE_BINDING_PROXY_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <list>

namespace vexo
{
namespace streaming
{
namespace ant
{
/// Only the instance over IObject and false is used; the parameters select
/// nothing else.
template <typename SERVER_INTERFACE = dava::ant::IObject, bool OPTION = false>
class binding_proxy : public named_graph_object<IBindingProxy>
{
public:
    binding_proxy() = default;
    binding_proxy(const binding_proxy&) = delete;
    binding_proxy& operator=(const binding_proxy&) = delete;

    tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& o_pType) const override
    {
        o_pType.Reset(m_pBindingType);
        if (!o_pType.Get())
        {
            return tResult(ERR_POINTER, "Binding proxy has not connected to a binding server",
                           __LINE__, __FILE__, "GetBindingType");
        }
        return ERR_NOERROR;
    }

    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& o_pServer) const override
    {
        if (!m_pServerObject)
        {
            return ERR_INVALID_STATE;
        }
        o_pServer.Reset(m_pServerObject);
        return ERR_NOERROR;
    }

    tResult BindServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer,
                             const dava::ant::iobject_ptr<const IBindingType>& i_pType) override
    {
        if (m_pServerObject)
        {
            return tResult(ERR_DEVICE_IN_USE,
                           "This binding proxy has already been bound to a server.", __LINE__,
                           __FILE__, "BindServerObject");
        }
        if (!i_pType.Get())
        {
            return tResult(ERR_POINTER, "No binding type given", __LINE__, __FILE__,
                           "BindServerObject");
        }
        if (m_pBindingType && !m_pBindingType->IsEqual(*i_pType.Get()))
        {
            return ERR_INVALID_TYPE;
        }
        dava::ant::object_ptr<cBindingType> pCopy =
            dava::ant::make_object_ptr<cBindingType>(*i_pType.Get());
        if (!pCopy)
        {
            return tResult(ERR_MEMORY, "No memory for the binding type", __LINE__, __FILE__,
                           "BindServerObject");
        }
        m_pBindingType = pCopy;
        // Stored before forwarding, so a cycle of proxies ends here.
        m_pServerObject = i_pServer;
        if (m_bForwarding)
        {
            return ERR_NOERROR;
        }
        forwarding_guard oGuard(m_bForwarding);
        const dava::ant::object_ptr<dava::ant::IObject> pServer = m_pServerObject;
        const dava::ant::object_ptr<const IBindingType> pType = m_pBindingType;
        // A copy: a routed proxy may detach itself while it is bound.
        const tRoutedProxies lstRouted = m_lstRoutedProxies;
        for (const auto& pProxy : lstRouted)
        {
            pProxy->BindServerObject(pServer, pType);
        }
        return ERR_NOERROR;
    }

    tResult UnbindServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer) override
    {
        if (i_pServer.Get() != m_pServerObject.Get())
        {
            return ERR_INVALID_INTERFACE;
        }
        // Cleared before forwarding: a cycle that comes back here no longer
        // matches and ends.
        const dava::ant::object_ptr<dava::ant::IObject> pServer = m_pServerObject;
        m_pServerObject.Reset();
        m_pBindingType.Reset();
        if (m_bForwarding)
        {
            return ERR_NOERROR;
        }
        forwarding_guard oGuard(m_bForwarding);
        const tRoutedProxies lstRouted = m_lstRoutedProxies;
        for (const auto& pProxy : lstRouted)
        {
            pProxy->UnbindServerObject(pServer);
        }
        return ERR_NOERROR;
    }

    tResult AttachRouting(const dava::ant::iobject_ptr<IBindingProxy>& i_pProxy) override
    {
        try
        {
            if (!i_pProxy.Get())
            {
                return tResult(ERR_POINTER, "No binding proxy given", __LINE__, __FILE__,
                               "AttachRouting");
            }
            if (find(i_pProxy.Get()) != m_lstRoutedProxies.end())
            {
                return ERR_NOERROR;
            }
            if (m_pServerObject)
            {
                const dava::ant::object_ptr<const IBindingType> pType = m_pBindingType;
                const tResult oResult = i_pProxy->BindServerObject(m_pServerObject, pType);
                if (oResult.IsFailed())
                {
                    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                                "AttachRouting", "");
                }
            }
            m_lstRoutedProxies.push_back(dava::ant::object_ptr<IBindingProxy>(i_pProxy));
            return ERR_NOERROR;
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                   "AttachRouting");
        }
    }

    tResult DetachRouting(const dava::ant::iobject_ptr<IBindingProxy>& i_pProxy) override
    {
        try
        {
            if (!i_pProxy.Get() || find(i_pProxy.Get()) == m_lstRoutedProxies.end())
            {
                return ERR_NOT_FOUND;
            }
            m_lstRoutedProxies.remove_if(
                [&](const dava::ant::object_ptr<IBindingProxy>& i_pItem)
                { return i_pItem.Get() == i_pProxy.Get(); });
            if (m_pServerObject)
            {
                const tResult oResult = i_pProxy->UnbindServerObject(m_pServerObject);
                if (oResult.IsFailed())
                {
                    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                                "DetachRouting", "");
                }
            }
            return ERR_NOERROR;
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                   "DetachRouting");
        }
    }

private:
    typedef std::list<dava::ant::object_ptr<IBindingProxy>> tRoutedProxies;

    class forwarding_guard
    {
    public:
        explicit forwarding_guard(tBool& io_bFlag) : m_bFlag(io_bFlag) { m_bFlag = true; }
        ~forwarding_guard() { m_bFlag = false; }

    private:
        tBool& m_bFlag;
    };

    typename tRoutedProxies::const_iterator find(const IBindingProxy* i_pProxy) const
    {
        for (auto itProxy = m_lstRoutedProxies.begin(); itProxy != m_lstRoutedProxies.end();
             ++itProxy)
        {
            if (itProxy->Get() == i_pProxy)
            {
                return itProxy;
            }
        }
        return m_lstRoutedProxies.end();
    }

    dava::ant::object_ptr<dava::ant::IObject> m_pServerObject;
    dava::ant::object_ptr<const IBindingType> m_pBindingType;
    tRoutedProxies m_lstRoutedProxies;
    // Set while this proxy forwards: a call that comes back to it through a
    // cycle of routings updates it but forwards no further.
    tBool m_bForwarding = false;
};

class cDefaultBindingProxy : public binding_proxy<dava::ant::IObject, false>
{
public:
    VEXO_DAVA_CLASS_INFO(cDefaultBindingProxy, "default_binding_proxy.streaming.vexo.cid", "Binding Proxy");

    cDefaultBindingProxy() = default;
    /// The result of SetName is not examined.
    explicit cDefaultBindingProxy(const tChar* i_strName) { SetName(i_strName); }
    ~cDefaultBindingProxy() override = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_INTERFACE_BINDING_PROXY_H
