/*
 * Couples a sample writer with a request broker: the constructor creates the broker and registers
 * it with the writer, callbacks set here are handed on to it, and each type set on the writer is
 * reported to it.
 */
#include <vexostockcoreobjects/writer_with_request_proxy.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <utility>

namespace vexo
{
namespace stock_core_objects
{

cWriterWithRequestProxy::cWriterWithRequestProxy()
    : m_pRequestBroker(dava::ant::make_object_ptr<streaming::hollow::cRequestBroker>(this))
{
    // Throwing here lets the other methods use m_pRequestBroker without a null check.
    if (!m_pRequestBroker)
    {
        throw tResult(ERR_MEMORY, "No memory for the request broker", __LINE__,
                      "src/plugins/stock_core_objects/writer_with_request_proxy",
                      "cWriterWithRequestProxy");
    }
    SetBroker(dava::ant::object_ptr<streaming::hollow::IStreamingRequests>(m_pRequestBroker));
}

cWriterWithRequestProxy::~cWriterWithRequestProxy()
{
    SetStreamerPin(dava::ant::object_ptr<streaming::flash::IStreamerPin>());
    EndStreaming();
    // The broker is reference counted and was given a pointer to this writer, so it may outlive it
    // and must be detached.
    m_pRequestBroker->DetachWriter();
}

tVoid cWriterWithRequestProxy::SetCallbacks(
    streaming::hollow::cRequestBroker::tEnableCallback fnEnable,
    streaming::hollow::cRequestBroker::tDisableCallback fnDisable)
{
    m_pRequestBroker->SetCallbacks(std::move(fnEnable), std::move(fnDisable));
}

tResult cWriterWithRequestProxy::SetTypeSynchronous(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    m_pRequestBroker->UpdateType(pType);
    return ERR_NOERROR;
}

} // namespace stock_core_objects
} // namespace vexo
