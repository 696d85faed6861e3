#include <rpc/http/url_encoding.h>

#include <cstring>

namespace rpc
{
namespace http
{
namespace detail
{

std::string url_encode(const std::string& i_strText)
{
    std::string strEncoded;
    const std::size_t nLength = std::strlen(i_strText.c_str());
    strEncoded.reserve(nLength);
    for (std::size_t nPosition = 0; nPosition < nLength; ++nPosition)
    {
        switch (i_strText[nPosition])
        {
        case ' ':
            strEncoded += "%20";
            break;
        case '\'':
            strEncoded += "%27";
            break;
        case ',':
            strEncoded += "%2C";
            break;
        case ':':
            strEncoded += "%3A";
            break;
        case ';':
            strEncoded += "%3B";
            break;
        default:
            strEncoded += i_strText[nPosition];
            break;
        }
    }
    return strEncoded;
}

std::string encode_url_path(const std::string& i_strUrl)
{
    std::size_t nSlash = std::string::npos;
    for (int nCount = 0; nCount < 3; ++nCount)
    {
        nSlash = i_strUrl.find('/', nSlash == std::string::npos ? 0 : nSlash + 1);
        if (nSlash == std::string::npos)
        {
            return i_strUrl;
        }
    }
    return i_strUrl.substr(0, nSlash) + url_encode(i_strUrl.substr(nSlash));
}

} // namespace detail
} // namespace http
} // namespace rpc
