// One JSON-RPC call through the curl program, for the tests that reach a
// remote object over HTTP as a user would:
//
//     const std::string strBody = curl_post(strUrl + "/filesystem", strRequest);
//
// The request goes through a file of its own, so that no shell quoting
// touches it. Without curl the tests skip.
#ifndef VEXOCORE_TEST_CURL_CALL_H
#define VEXOCORE_TEST_CURL_CALL_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vexo_core_test
{

constexpr const char* s_strCurl = "/usr/bin/curl";

inline bool have_curl()
{
    return ::access(s_strCurl, X_OK) == 0;
}

/// The answer's body; "" when curl fails.
inline std::string curl_post(const std::string& strUrl, const std::string& strBody)
{
    char aFile[] = "/tmp/vexocore_curl_XXXXXX";
    const int nFile = ::mkstemp(aFile);
    if (nFile < 0)
    {
        return "";
    }
    ::close(nFile);
    {
        std::ofstream oOut(aFile, std::ios::binary);
        oOut << strBody;
    }
    const std::string strCommand = std::string(s_strCurl) +
                                   " -s --max-time 30 -H 'Content-Type: application/json' "
                                   "--data-binary @" +
                                   aFile + " '" + strUrl + "' 2>/dev/null";
    std::string strOutput;
    if (FILE* pCurl = ::popen(strCommand.c_str(), "r"))
    {
        char aBuffer[4096];
        std::size_t nRead = 0;
        while ((nRead = std::fread(aBuffer, 1, sizeof(aBuffer), pCurl)) > 0)
        {
            strOutput.append(aBuffer, nRead);
        }
        ::pclose(pCurl);
    }
    ::unlink(aFile);
    return strOutput;
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_CURL_CALL_H
