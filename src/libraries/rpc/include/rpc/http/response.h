// The response sink that the RPC server hands to an object: the object's
// answer becomes the HTTP body.
#ifndef RPC_HTTP_RESPONSE_H
#define RPC_HTTP_RESPONSE_H

#include <rpc/rpc_object_intf.h>

#include <cstddef>
#include <string>

namespace rpc
{
namespace http
{
namespace detail
{

class cResponse final : public IResponse
{
public:
    explicit cResponse(std::string& o_strResponse) : m_strResponse(o_strResponse) {}

    void Set(const char* i_pData, std::size_t i_nLength) override
    {
        m_strResponse.assign(i_pData, i_nLength);
    }

private:
    std::string& m_strResponse;
};

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_RESPONSE_H
