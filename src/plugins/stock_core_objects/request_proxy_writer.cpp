#include <vexostockcoreobjects/request_proxy_writer.h>

namespace vexo
{
namespace stock_core_objects
{

cRequestProxyWriter::cRequestProxyWriter() = default;

cRequestProxyWriter::~cRequestProxyWriter() = default;

tVoid cRequestProxyWriter::SetRequestsObject(
    const dava::ant::iobject_ptr<streaming::hollow::IStreamingRequests>& pRequests)
{
    SetBroker(pRequests);
}

} // namespace stock_core_objects
} // namespace vexo
