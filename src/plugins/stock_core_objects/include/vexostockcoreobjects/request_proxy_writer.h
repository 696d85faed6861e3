// The output writer of filters that answer substream requests with a
// requests object of their own (not a broker of the writer): while it
// streams, that object is the server of the stream's internal binding
// proxy, so the readers of the stream reach it.
//
//     oWriter.SetRequestsObject(pProxy);   // once, before streaming begins
//
// A stream without an internal binding proxy makes BeginStreaming fail
// with ERR_POINTER; a failing bind or start leaves nothing bound.
#ifndef VEXOSTOCKCOREOBJECTS_REQUEST_PROXY_WRITER_H
#define VEXOSTOCKCOREOBJECTS_REQUEST_PROXY_WRITER_H

#include <vexostreaming3/requestable_writer.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streaming_requests_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace stock_core_objects
{

class cRequestProxyWriter
    : public streaming::hollow::writer_with_request_broker<streaming::flash::cSampleWriter>
{
public:
    cRequestProxyWriter();
    ~cRequestProxyWriter() override;

    /// Replaces the object published from the next BeginStreaming on.
    tVoid SetRequestsObject(
        const dava::ant::iobject_ptr<streaming::hollow::IStreamingRequests>& pRequests);
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_REQUEST_PROXY_WRITER_H
