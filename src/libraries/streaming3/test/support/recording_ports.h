// Stand-ins for the ports of filter graphs, with the interface lists of the
// port classes, that record every call of their inner and outer sides in a
// call journal and can be made to refuse any of them:
//
//     auto pPort = make_object_ptr<cRecordingDataInPort>("in", pJournal);
//     pPort->Refuse("InnerConnect", tResult(ERR_DEVICE_IN_USE));
//     ... "in.InnerConnect(stream)", "in.Connect(outer)", "in.Disconnect" ...
//
// They route nothing: a data port keeps the streams it was given, an
// interface port the client or proxies, a runner port runs its inner
// runners (at AboveNormal, ahead of the streams registered from outside)
// when it is triggered. Binding-proxy ports of the streaming graph are
// binding proxies with a port id.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_PORTS_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_PORTS_H

#include "call_journal.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/binding_proxy_ports.h>
#include <vexostreaming3/filtergraph_port_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamtype_intf.h>
#include <vexostreaming3/triggerpipe.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <map>
#include <string>

namespace vexo_streaming_test
{

/// The journal and the refusals of one stand-in.
class cCallScript
{
public:
    explicit cCallScript(tCallJournal pJournal) : m_pJournal(std::move(pJournal)) {}

    /// @p strOperation gives @p nResult from now on; a success accepts again.
    void Refuse(const std::string& strOperation, const tResult& nResult)
    {
        m_mapRefusals[strOperation] = nResult;
    }

    /// Journals "<name>.<operation>" (with "(<argument>)" where given) and
    /// gives the refusal set for the operation.
    template <typename T>
    tResult Answer(const T& oObject, const std::string& strOperation,
                   const std::string& strArgument) const
    {
        journal_call(m_pJournal, oObject,
                     strArgument.empty() ? strOperation : strOperation + "(" + strArgument + ")");
        const auto itRefusal = m_mapRefusals.find(strOperation);
        return itRefusal != m_mapRefusals.end() ? itRefusal->second : tResult();
    }

private:
    tCallJournal m_pJournal;
    std::map<std::string, tResult> m_mapRefusals;
};

/// The own name of @p pObject; "<none>" for an empty pointer.
template <typename T>
std::string name_of_end(const vexo::dava::ant::iobject_ptr<T>& pObject)
{
    const vexo::streaming::ant::INamedGraphObject* pNamed =
        vexo::dava::ant::dava_cast<const vexo::streaming::ant::INamedGraphObject*>(
            static_cast<const T*>(pObject.Get()));
    if (pNamed == nullptr)
    {
        return "<none>";
    }
    std::string strName;
    pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// What the ports that are trigger-pipe items share: a name, a journal, and
/// the newer runnable forwarded to the older one (nanoseconds truncated to
/// microseconds).
template <typename PORT_INTERFACE, typename... OTHER_INTERFACES>
class recording_item_port
    : public vexo::dava::catwo::object<vexo::base::ant::IRunnable, OTHER_INTERFACES...,
                                       vexo::streaming::ant::IFilterGraphPort,
                                       vexo::base::flash::IRunnable,
                                       vexo::streaming::ant::named_graph_object<
                                           vexo::streaming::ant::trigger_pipe_item<PORT_INTERFACE>>>
{
public:
    recording_item_port(const char* strName, tCallJournal pJournal) : m_oScript(std::move(pJournal))
    {
        this->SetName(strName);
    }

    using vexo::streaming::ant::trigger_pipe_item<PORT_INTERFACE>::Run;

    tResult Run(vexo::base::flash::tNanoSeconds tmTime,
                vexo::base::ant::IRunnable::tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override
    {
        return this->Run(static_cast<tTimeStamp>(tmTime.nCount / 1000), ui32ActivationType,
                         pvUserData, nUserDataSize);
    }

    void Refuse(const std::string& strOperation, const tResult& nResult)
    {
        m_oScript.Refuse(strOperation, nResult);
    }

protected:
    cCallScript m_oScript;
};

/// A data port: outside an input or output pin, inside a stream.
template <typename PIN_INTERFACE, typename PORT_INTERFACE>
class recording_data_port
    : public recording_item_port<PORT_INTERFACE, vexo::streaming::ant::IPin, PIN_INTERFACE,
                                 vexo::streaming::ant::IFilterGraphDataPort>
{
public:
    typedef vexo::streaming::ant::ISampleStream ISampleStream;
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    using recording_item_port<PORT_INTERFACE, vexo::streaming::ant::IPin, PIN_INTERFACE,
                              vexo::streaming::ant::IFilterGraphDataPort>::recording_item_port;

    tResult InnerConnect(const iobject_ptr<ISampleStream>& pStream) override
    {
        return Store(m_pInnerStream, pStream, "InnerConnect");
    }

    tResult InnerDisconnect() override
    {
        return Store(m_pInnerStream, vexo::dava::ant::object_ptr<ISampleStream>(),
                     "InnerDisconnect");
    }

    tResult Connect(const iobject_ptr<ISampleStream>& pStream) override
    {
        return Store(m_pOuterStream, pStream, "Connect");
    }

    tResult Disconnect() override
    {
        return Store(m_pOuterStream, vexo::dava::ant::object_ptr<ISampleStream>(), "Disconnect");
    }

    tResult GetType(iobject_ptr<const vexo::streaming::ant::IStreamType>& /*pType*/) const override
    {
        return ERR_NOERROR;
    }

    tBool IsConnected() const override { return static_cast<bool>(m_pOuterStream); }

    tResult SetActive() override { return this->m_oScript.Answer(*this, "SetActive", ""); }

    tResult SetInactive() override { return this->m_oScript.Answer(*this, "SetInactive", ""); }

    tResult GetSampleStream(iobject_ptr<ISampleStream>& pStream) const override
    {
        return pStream.Reset(m_pOuterStream);
    }

    /// The stream connected inside; empty when there is none.
    vexo::dava::ant::object_ptr<ISampleStream> InnerStream() const { return m_pInnerStream; }

private:
    tResult Store(vexo::dava::ant::object_ptr<ISampleStream>& pStored,
                  const iobject_ptr<ISampleStream>& pStream, const char* strOperation)
    {
        const bool bDisconnect = std::string(strOperation).find("Disconnect") != std::string::npos;
        const tResult nResult =
            this->m_oScript.Answer(*this, strOperation, bDisconnect ? "" : name_of_end(pStream));
        if (nResult.IsOk())
        {
            pStored = pStream;
        }
        return nResult;
    }

    vexo::dava::ant::object_ptr<ISampleStream> m_pOuterStream;
    vexo::dava::ant::object_ptr<ISampleStream> m_pInnerStream;
};

typedef recording_data_port<vexo::streaming::ant::IInPin,
                            vexo::streaming::ant::IFilterGraphDataInPort>
    cRecordingDataInPort;
typedef recording_data_port<vexo::streaming::ant::IOutPin,
                            vexo::streaming::ant::IFilterGraphDataOutPort>
    cRecordingDataOutPort;

/// A runner port: outside a runner, inside the runners it triggers.
class cRecordingRunnerPort
    : public recording_item_port<vexo::streaming::ant::IFilterGraphRunnerPort,
                                 vexo::streaming::ant::IRunner>
{
public:
    typedef vexo::streaming::ant::IRunner IRunner;
    typedef vexo::streaming::ant::ITriggerPipeItem ITriggerPipeItem;

    using recording_item_port::recording_item_port;

    tResult InnerRegisterSubItem(const vexo::dava::ant::iobject_ptr<IRunner>& pRunner) override
    {
        const tResult nResult =
            m_oScript.Answer(*this, "InnerRegisterSubItem", name_of_end(pRunner));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        return RegisterSubItem(vexo::dava::ant::object_ptr<ITriggerPipeItem>(pRunner),
                               vexo::streaming::ant::ITriggerPipeSource::AboveNormal);
    }

    tResult InnerUnregisterSubItem(const vexo::dava::ant::iobject_ptr<IRunner>& pRunner) override
    {
        const tResult nResult =
            m_oScript.Answer(*this, "InnerUnregisterSubItem", name_of_end(pRunner));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        return UnregisterSubItem(vexo::dava::ant::object_ptr<ITriggerPipeItem>(pRunner));
    }
};

/// What the two interface ports share: the outer proxy and the binding
/// object operations, answered from the inner side where there is one.
template <typename DIRECTION, typename PORT_INTERFACE>
class recording_interface_port
    : public vexo::dava::catwo::object<vexo::streaming::ant::IBindingObject, DIRECTION,
                                       vexo::streaming::ant::IFilterGraphPort,
                                       vexo::streaming::ant::IFilterGraphInterfacePort,
                                       vexo::streaming::ant::named_graph_object<PORT_INTERFACE>>
{
public:
    typedef vexo::streaming::ant::IBindingProxy IBindingProxy;
    template <typename T>
    using iobject_ptr = vexo::dava::ant::iobject_ptr<T>;

    recording_interface_port(const char* strName, tCallJournal pJournal)
        : m_oScript(std::move(pJournal))
    {
        this->SetName(strName);
    }

    tResult Bind(const iobject_ptr<IBindingProxy>& pProxy) override
    {
        const tResult nResult = m_oScript.Answer(*this, "Bind", name_of_end(pProxy));
        if (nResult.IsOk())
        {
            m_pOuterProxy = pProxy;
        }
        return nResult;
    }

    tResult Unbind() override
    {
        m_pOuterProxy.Reset();
        return m_oScript.Answer(*this, "Unbind", "");
    }

    tResult GetBindingProxy(iobject_ptr<IBindingProxy>& pProxy) const override
    {
        if (!m_pOuterProxy)
        {
            return ERR_NOT_INITIALIZED;
        }
        return pProxy.Reset(m_pOuterProxy);
    }

    tResult
    GetBindingType(iobject_ptr<const vexo::streaming::ant::IBindingType>& pType) const override
    {
        if (!m_pOuterProxy)
        {
            return ERR_NOT_INITIALIZED;
        }
        return m_pOuterProxy->GetBindingType(pType);
    }

    tResult GetServerObject(iobject_ptr<vexo::dava::ant::IObject>& pServer) const override
    {
        if (!m_pOuterProxy)
        {
            return ERR_NOT_INITIALIZED;
        }
        return m_pOuterProxy->GetServerObject(pServer);
    }

    void Refuse(const std::string& strOperation, const tResult& nResult)
    {
        m_oScript.Refuse(strOperation, nResult);
    }

protected:
    cCallScript m_oScript;
    vexo::dava::ant::object_ptr<IBindingProxy> m_pOuterProxy;
};

/// Outside a binding client, inside the client it stands for.
class cRecordingClientPort
    : public recording_interface_port<vexo::streaming::ant::IBindingClient,
                                      vexo::streaming::ant::IFilterGraphInterfaceClientPort>
{
public:
    using recording_interface_port::recording_interface_port;

    tResult InnerBind(const iobject_ptr<vexo::streaming::ant::IBindingClient>& pClient) override
    {
        const tResult nResult = m_oScript.Answer(*this, "InnerBind", name_of_end(pClient));
        if (nResult.IsOk())
        {
            m_pInnerClient = pClient;
        }
        return nResult;
    }

    tResult InnerUnbind() override
    {
        m_pInnerClient.Reset();
        return m_oScript.Answer(*this, "InnerUnbind", "");
    }

    vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingClient> InnerClient() const
    {
        return m_pInnerClient;
    }

private:
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingClient> m_pInnerClient;
};

/// Outside a binding server, inside the proxy that carries the server.
class cRecordingServerPort
    : public recording_interface_port<vexo::streaming::ant::IBindingServer,
                                      vexo::streaming::ant::IFilterGraphInterfaceServerPort>
{
public:
    using recording_interface_port::recording_interface_port;

    tResult InnerBind(const iobject_ptr<IBindingProxy>& pProxy) override
    {
        const tResult nResult = m_oScript.Answer(*this, "InnerBind", name_of_end(pProxy));
        if (nResult.IsOk())
        {
            m_pInnerProxy = pProxy;
        }
        return nResult;
    }

    tResult InnerUnbind() override
    {
        m_pInnerProxy.Reset();
        return m_oScript.Answer(*this, "InnerUnbind", "");
    }

    vexo::dava::ant::object_ptr<IBindingProxy> InnerProxy() const { return m_pInnerProxy; }

private:
    vexo::dava::ant::object_ptr<IBindingProxy> m_pInnerProxy;
};

/// The binding-proxy ports of the streaming graph are the library's own.
typedef vexo::streaming::catwo::cBindingProxyInPort cStandInBindingProxyInPort;
typedef vexo::streaming::ant::cBindingProxyOutPort cStandInBindingProxyOutPort;

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_PORTS_H
