// The output writer of filters whose readers request single substreams: it
// owns its request broker and publishes it on every stream it writes. The
// broker calls the enable callback on a substream's first request and the
// disable callback when its last holder lets it go.
//
//     cWriterWithRequestProxy oWriter;
//     oWriter.SetCallbacks([&](tUInt32 nId, const IProperties* pProps) { ... },
//                          [&](tUInt32 nId) { ... });
//     oWriter.SetTypeSynchronous(pLayout);  // readers hear of it at once
//     oWriter.ChangeType(pLayout);          // the stream, ahead of the samples
#ifndef VEXOSTOCKCOREOBJECTS_WRITER_WITH_REQUEST_PROXY_H
#define VEXOSTOCKCOREOBJECTS_WRITER_WITH_REQUEST_PROXY_H

#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/requestable_writer.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace stock_core_objects
{

class cWriterWithRequestProxy
    : public streaming::hollow::writer_with_request_broker<streaming::flash::cSampleWriter>
{
public:
    cWriterWithRequestProxy();
    /// Leaves pin and stream, then detaches the broker: whoever still holds
    /// it, it never calls the callbacks or this writer again.
    ~cWriterWithRequestProxy() override;

    /// Copies of both go to the broker, replacing earlier ones.
    tVoid SetCallbacks(streaming::hollow::cRequestBroker::tEnableCallback fnEnable,
                       streaming::hollow::cRequestBroker::tDisableCallback fnDisable);
    /// Hands @p pType to the readers' type handlers at once, on this thread;
    /// always ERR_NOERROR. The stream itself gets it with ChangeType.
    tResult
    SetTypeSynchronous(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);

private:
    dava::ant::object_ptr<streaming::hollow::cRequestBroker> m_pRequestBroker;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_WRITER_WITH_REQUEST_PROXY_H
