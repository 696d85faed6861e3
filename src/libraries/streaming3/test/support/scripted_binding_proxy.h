// The library's own binding proxy, which counts what binding objects ask of
// it and can be told to refuse or to throw in each of those calls:
//
//     auto pProxy = make_object_ptr<cScriptedBindingProxy>("proxy");
//     pProxy->Script(cScriptedBindingProxy::OnBindServerObject, tResult(ERR_FAILED, "no"));
//     pProxy->Script(cScriptedBindingProxy::OnUnbindServerObject, cScriptedBindingProxy::Throw());
//     ... pProxy->Calls(cScriptedBindingProxy::OnGetServerObject) ...
//
// UnbindServerObject remembers the server object it was given last.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_SCRIPTED_BINDING_PROXY_H
#define VEXOSTREAMING3_TEST_SUPPORT_SCRIPTED_BINDING_PROXY_H

#include <vexostreaming3/interface_binding_proxy.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <array>
#include <atomic>
#include <stdexcept>

namespace vexo_streaming_test
{

class cScriptedBindingProxy : public vexo::streaming::ant::cDefaultBindingProxy
{
public:
    typedef vexo::streaming::ant::IBindingType IBindingType;
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    enum tCall
    {
        OnGetBindingType,
        OnGetServerObject,
        OnBindServerObject,
        OnUnbindServerObject,
        CallCount
    };

    /// What a scripted call does instead of the proxy's own work.
    struct tScript
    {
        bool bActive = false;
        bool bThrow = false;
        tResult oResult;
    };

    /// A script that throws a standard exception.
    static tScript Throw()
    {
        tScript sScript;
        sScript.bActive = true;
        sScript.bThrow = true;
        return sScript;
    }

    using cDefaultBindingProxy::cDefaultBindingProxy;

    /// @p eCall gives @p oResult from now on.
    void Script(tCall eCall, const tResult& oResult)
    {
        tScript sScript;
        sScript.bActive = true;
        sScript.oResult = oResult;
        m_aScripts[eCall] = sScript;
    }
    void Script(tCall eCall, const tScript& sScript) { m_aScripts[eCall] = sScript; }
    /// @p eCall does the proxy's own work again.
    void Unscript(tCall eCall) { m_aScripts[eCall] = tScript(); }

    int Calls(tCall eCall) const { return m_aCalls[eCall].load(); }
    /// The server object of the last UnbindServerObject (null for an empty one).
    const vexo::dava::ant::IObject* LastUnbound() const { return m_pLastUnbound; }

    tResult GetBindingType(iobject_ptr<const IBindingType>& pType) const override
    {
        return Scripted(OnGetBindingType, [&] { return cDefaultBindingProxy::GetBindingType(pType); });
    }
    tResult GetServerObject(iobject_ptr<vexo::dava::ant::IObject>& pServer) const override
    {
        return Scripted(OnGetServerObject,
                        [&] { return cDefaultBindingProxy::GetServerObject(pServer); });
    }
    tResult BindServerObject(const iobject_ptr<vexo::dava::ant::IObject>& pServer,
                             const iobject_ptr<const IBindingType>& pType) override
    {
        return Scripted(OnBindServerObject,
                        [&] { return cDefaultBindingProxy::BindServerObject(pServer, pType); });
    }
    tResult UnbindServerObject(const iobject_ptr<vexo::dava::ant::IObject>& pServer) override
    {
        m_pLastUnbound = pServer.Get();
        return Scripted(OnUnbindServerObject,
                        [&] { return cDefaultBindingProxy::UnbindServerObject(pServer); });
    }

private:
    template <typename F>
    tResult Scripted(tCall eCall, F fnOwn) const
    {
        ++m_aCalls[eCall];
        const tScript& sScript = m_aScripts[eCall];
        if (!sScript.bActive)
        {
            return fnOwn();
        }
        if (sScript.bThrow)
        {
            throw std::runtime_error("proxy threw");
        }
        return sScript.oResult;
    }

    std::array<tScript, CallCount> m_aScripts{};
    mutable std::array<std::atomic<int>, CallCount> m_aCalls{};
    const vexo::dava::ant::IObject* m_pLastUnbound = nullptr;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_SCRIPTED_BINDING_PROXY_H
