// Reads arbitrary bytes as the property XML that a running session's
// "GetObjectProperties" answers, through the remote property walk, and
// matches the reported paths against a small set of local names as the
// listing does. Bad input must give an error, never a crash.
#include <vexomodelremoteconnect.h>

#include <cstdint>
#include <map>
#include <string>

using namespace vexo::model::remote;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const std::map<std::string, std::string> s_mapLocal = {{"rate", "1"}, {"cfg", "2"}, {"cfg/rate", "3"}};
    const std::string strText(reinterpret_cast<const char*>(pData), szSize);
    try
    {
        std::size_t nChanged = 0;
        cRemotePropertySubRepository::ParseProperties(
            strText,
            [&](const std::string& strPath, const std::string& strValue, const std::string&)
            {
                const auto it = s_mapLocal.find(strPath);
                nChanged += it != s_mapLocal.end() && it->second != strValue ? 1 : 0;
            });
        static_cast<void>(nChanged);
    }
    catch (const tResult&)
    {
        // too deeply nested: the answer is refused
    }
    return 0;
}
