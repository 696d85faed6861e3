// A sample writer whose readers can ask for single substreams: while it
// streams, its request service (its broker) is the server object of the
// stream's internal binding proxy, which passes it on to every reader's
// request proxy.
//
//     class cMyWriter : public hollow::writer_with_request_broker<flash::cSampleWriter> { ... };
//     oWriter.SetBroker(pBroker);          // before streaming begins
//
// Beginning and ending come from the pin, on the thread that connects and
// disconnects it.
#ifndef VEXOSTREAMING3_REQUESTABLE_WRITER_H
#define VEXOSTREAMING3_REQUESTABLE_WRITER_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streaming_requests_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace hollow
{

template <typename WRITER>
class writer_with_request_broker : public WRITER
{
public:
    writer_with_request_broker() = default;

    /// Leaves its pin and the stream while its own part still exists, so
    /// the broker is never left bound for a writer that is gone.
    ~writer_with_request_broker() override
    {
        this->SetStreamerPin(dava::ant::object_ptr<flash::IStreamerPin>());
        EndStreaming();
    }

    /// Replaces the broker published from the next BeginStreaming on.
    tVoid SetBroker(const dava::ant::iobject_ptr<IStreamingRequests>& pBroker)
    {
        m_pBroker = pBroker;
    }

    /**
     * Binds the broker at the stream's internal binding proxy, then begins
     * the writer. A stream without such a proxy gives ERR_POINTER; a
     * failure after binding unbinds again, so nothing stays bound.
     */
    tResult BeginStreaming(ant::ISampleStream& oStream) override
    {
        try
        {
            auto* pInternal = dava::ant::dava_cast<IInternalBindingProxy*>(&oStream);
            if (pInternal == nullptr)
            {
                return tResult(ERR_POINTER,
                               "Sample Stream does not implement IInternalBindingProxy", __LINE__,
                               __FILE__, "BeginStreaming");
            }
            if (!m_pBroker)
            {
                // Nothing to publish.
                return WRITER::BeginStreaming(oStream);
            }
            dava::ant::object_ptr<ant::IBindingProxy> pProxy;
            tResult oResult = pInternal->GetInternalBindingProxy(pProxy);
            if (oResult.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                           "BeginStreaming", "");
            }
            if (!pProxy)
            {
                return tResult(ERR_POINTER, "The Sample Stream has no internal binding proxy",
                               __LINE__, __FILE__, "BeginStreaming");
            }
            const dava::ant::object_ptr<dava::ant::IObject> pServer(m_pBroker);
            oResult = pProxy->BindServerObject(
                pServer, dava::ant::object_ptr<const ant::IBindingType>(
                             dava::ant::make_object_ptr<ant::binding_type<IStreamingRequests>>()));
            if (oResult.IsFailed())
            {
                // Bound here was nothing; a binding made before stays ours.
                return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                           "BeginStreaming", "");
            }
            m_pBindingProxy = pProxy;
            oResult = WRITER::BeginStreaming(oStream);
            if (oResult.IsFailed())
            {
                m_pBindingProxy->UnbindServerObject(pServer);
                m_pBindingProxy.Reset();
            }
            return oResult;
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                   "BeginStreaming");
        }
    }

    /// Ends the writer, then withdraws the broker; always ERR_NOERROR.
    tResult EndStreaming() override
    {
        WRITER::EndStreaming();
        if (m_pBindingProxy)
        {
            const dava::ant::object_ptr<ant::IBindingProxy> pProxy = m_pBindingProxy;
            m_pBindingProxy.Reset();
            pProxy->UnbindServerObject(dava::ant::object_ptr<dava::ant::IObject>(m_pBroker));
        }
        return ERR_NOERROR;
    }

protected:
    dava::ant::object_ptr<IStreamingRequests> m_pBroker;
    dava::ant::object_ptr<ant::IBindingProxy> m_pBindingProxy;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_REQUESTABLE_WRITER_H
