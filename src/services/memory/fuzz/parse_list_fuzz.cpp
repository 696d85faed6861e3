// Fuzzes the reading of the pool lists from property text: the first byte
// chooses the maximum, the bytes after it up to the first zero byte are the
// text. A
// result is checked as the service uses it: never more values than the
// maximum, none negative, and the same text read again gives the same
// values; the values are then sorted as pool settings.
#include <vexomemory/pool_settings.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    const tInt nMaximum = strInput.empty() ? 42 : static_cast<unsigned char>(strInput[0]) % 50;
    const std::string strText = strInput.empty() ? std::string() : strInput.substr(1);
    std::vector<tInt> vecValues(static_cast<std::size_t>(nMaximum) + 1, -1);
    std::vector<tInt> vecAgain(vecValues.size(), -1);
    const tInt nCount = vexo::services::ant::ParseList(strText.c_str(), vecValues.data(), nMaximum);
    const tInt nAgain = vexo::services::ant::ParseList(strText.c_str(), vecAgain.data(), nMaximum);
    if (nCount < 0 || nCount > nMaximum || nCount != nAgain || vecValues[nMaximum] != -1)
    {
        std::abort();
    }
    for (tInt n = 0; n < nCount; ++n)
    {
        if (vecValues[n] < 0 || vecValues[n] != vecAgain[n])
        {
            std::abort();
        }
    }
    vexo::services::ant::SortPoolInfo(vecValues.data(), vecAgain.data(), nCount);
    for (tInt n = 1; n < nCount; ++n)
    {
        if (vecValues[n - 1] > vecValues[n])
        {
            std::abort();
        }
    }
    return 0;
}
