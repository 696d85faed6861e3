// Encoding of object names in URLs, for clients that post to
// "/" + name or "/" + name + "/" + interface id.
#ifndef RPC_HTTP_URL_ENCODING_H
#define RPC_HTTP_URL_ENCODING_H

#include <string>

namespace rpc
{
namespace http
{
namespace detail
{

/**
 * The text up to its first zero byte, with space, "'", ",", ":" and ";" as
 * "%20", "%27", "%2C", "%3A" and "%3B"; every other byte, "%" and "/"
 * included, stays.
 */
std::string url_encode(const std::string& i_strText);

/**
 * The URL up to its third slash unchanged, url_encode of the rest from that
 * slash on; a URL without a third slash unchanged.
 */
std::string encode_url_path(const std::string& i_strUrl);

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_URL_ENCODING_H
