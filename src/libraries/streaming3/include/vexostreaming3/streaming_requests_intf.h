// The request service of a sample writer: the readers' side asks it for the
// samples of one substream and registers a handler that hears of every new
// stream type. The slot orders are called across deliverables and must never
// change.
#ifndef VEXOSTREAMING3_STREAMING_REQUESTS_INTF_H
#define VEXOSTREAMING3_STREAMING_REQUESTS_INTF_H

#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexobase/properties_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace hollow
{

/// A running request lasts while its holder keeps the object.
class IStreamingRequest : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IStreamingRequest, "streaming_request.hollow.streaming.vexo.iid");

protected:
    ~IStreamingRequest() = default;
};

class IStreamingRequests : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IStreamingRequests, "streaming_requests.hollow.streaming.vexo.iid");

    virtual tResult RequestSamples(dava::ant::iobject_ptr<IStreamingRequest>& o_pRequest,
                                   tUInt32 i_ui32SubStreamId,
                                   const base::ant::IProperties* i_pRequestProperties) = 0;
    virtual tVoid RegisterStreamTypeHandler(IStreamTypeHandler& i_oHandler) = 0;
    virtual tVoid UnregisterStreamTypeHandler(IStreamTypeHandler& i_oHandler) = 0;

protected:
    ~IStreamingRequests() = default;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_REQUESTS_INTF_H
