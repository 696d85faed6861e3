// Fuzzes URL validation: the bytes as a URL, an authority and a query, and
// through the encoding helpers. A valid URL must validate again from its
// own text to the same parts.
#include <rpc/http/url_encoding.h>
#include <rpc/url.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    const std::string strText(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    const rpc::cUrl oUrl(strText);
    const std::string strPrintable = oUrl.AsPrintableString();
    if (oUrl.IsValid())
    {
        const rpc::cUrl oAgain(oUrl.AsString());
        if (!oAgain.IsValid() || oAgain.AsString() != oUrl.AsString() ||
            oAgain.GetPath() != oUrl.GetPath() ||
            oAgain.GetAuthority().GetHost() != oUrl.GetAuthority().GetHost() ||
            oAgain.GetAuthority().GetPort() != oUrl.GetAuthority().GetPort())
        {
            __builtin_trap();
        }
        if (!oUrl.GetAuthority().GetPassword().empty() &&
            strPrintable.find(":" + oUrl.GetAuthority().GetPassword() + "@") != std::string::npos)
        {
            __builtin_trap();
        }
        (void)oUrl.GetAuthority().IsValidIPv4();
        (void)oUrl.GetQuery().GetValue("a", "");
    }
    const rpc::cUrl::cAuthority oAuthority(strText);
    (void)oAuthority.IsValidIPv4();
    const rpc::cUrl::cQuery oQuery(strText);
    (void)oQuery.GetValue(strText, "");
    (void)rpc::http::detail::url_encode(strText);
    (void)rpc::http::detail::encode_url_path(strText);
    return 0;
}
