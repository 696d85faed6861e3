// The clipboard operations over arbitrary texts: the input holds the text to
// add, the key and the target, separated by zero bytes. Bad input must give a
// thrown error result, never a crash.
#include <vexomodel.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vexo::model::iron;

namespace
{

void Check(const tResult& oResult)
{
    const tInt32 nCode = oResult.GetErrorCode().value;
    if (nCode != ERR_FAILED.error_code && nCode != ERR_UNEXPECTED.error_code && nCode != ERR_INVALID_ARG.error_code)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    const std::string strInput(reinterpret_cast<const char*>(pData), szSize);
    const std::size_t nFirst = strInput.find('\0');
    const std::size_t nSecond = nFirst == std::string::npos ? std::string::npos : strInput.find('\0', nFirst + 1);
    const std::string strToAdd = strInput.substr(0, nFirst);
    const std::string strKey = nFirst == std::string::npos ? std::string() : strInput.substr(nFirst + 1, nSecond - nFirst - 1);
    const std::string strTarget = nSecond == std::string::npos ? std::string() : strInput.substr(nSecond + 1);
    try
    {
        cModelSerializationUtils::InsertOrCreateWithObject(strToAdd, strKey, strTarget);
    }
    catch (const tResult& oResult)
    {
        Check(oResult);
    }
    try
    {
        cModelSerializationUtils::InsertOrCreateWithArray(strToAdd, strKey, strTarget);
    }
    catch (const tResult& oResult)
    {
        Check(oResult);
    }
    return 0;
}
