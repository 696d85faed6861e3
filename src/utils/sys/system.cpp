// Environment, identity, clock, byte order and the operations that other
// platforms have.
#include <vexo_util/sys/system.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace vexo_util
{
namespace
{

template <typename T>
tResult ReverseBytes(T* pValue)
{
    if (pValue == nullptr)
    {
        return ERR_POINTER;
    }
    tUInt8* pBytes = reinterpret_cast<tUInt8*>(pValue);
    for (tSize nLow = 0, nHigh = sizeof(T) - 1; nLow < nHigh; ++nLow, --nHigh)
    {
        const tUInt8 nByte = pBytes[nLow];
        pBytes[nLow] = pBytes[nHigh];
        pBytes[nHigh] = nByte;
    }
    return ERR_NOERROR;
}

template <typename T>
tResult ToOrFromBigEndian(T* pValue)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return pValue == nullptr ? tResult(ERR_POINTER) : tResult(ERR_NOERROR);
#else
    return ReverseBytes(pValue);
#endif
}

} // namespace

cString cSystem::GetEnvVariable(const cString& strName, const cString& strDefaultValue)
{
    const tChar* strValue = getenv(strName.GetPtr());
    return strValue != nullptr ? cString(strValue) : strDefaultValue;
}

tResult cSystem::SetEnvVariable(const cString& strName, const cString& strValue)
{
    return setenv(strName.GetPtr(), strValue.GetPtr(), 1) == 0 ? tResult(ERR_NOERROR)
                                                               : tResult(ERR_FAILED);
}

namespace
{

/// One text of the real user's account entry; empty without an entry.
template <typename tField>
cString AccountField(tField fnField)
{
    long nBufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (nBufferSize <= 0)
    {
        nBufferSize = 16384;
    }
    std::vector<tChar> vecBuffer(static_cast<size_t>(nBufferSize));
    struct passwd oEntry;
    struct passwd* pEntry = nullptr;
    // Entries larger than the suggested size need a larger buffer.
    int nError;
    while ((nError = getpwuid_r(getuid(), &oEntry, vecBuffer.data(), vecBuffer.size(), &pEntry)) ==
               ERANGE &&
           vecBuffer.size() < (1u << 20))
    {
        vecBuffer.resize(vecBuffer.size() * 2);
    }
    if (nError != 0 || pEntry == nullptr)
    {
        return cString();
    }
    const tChar* const strValue = fnField(*pEntry);
    return strValue != nullptr ? cString(strValue) : cString();
}

} // namespace

cString cSystem::GetUserName()
{
    return AccountField([](const struct passwd& oEntry) { return oEntry.pw_name; });
}

cString cSystem::GetUserHomeFolder()
{
    return AccountField([](const struct passwd& oEntry) { return oEntry.pw_dir; });
}

cString cSystem::GetComputerName()
{
    tChar aName[512];
    if (gethostname(aName, sizeof(aName)) != 0)
    {
        return cString();
    }
    // A truncated name need not be terminated.
    aName[sizeof(aName) - 1] = '\0';
    return cString(aName);
}

tUInt64 cSystem::GetCurrentProcessId()
{
    return static_cast<tUInt64>(getpid());
}

tInt32 cSystem::GetCurrentThreadId()
{
    return static_cast<tInt32>(syscall(SYS_gettid));
}

tInt cSystem::GetProcessorCount()
{
    return static_cast<tInt>(sysconf(_SC_NPROCESSORS_ONLN));
}

tUInt32 cSystem::GetLastSystemError()
{
    return static_cast<tUInt32>(errno);
}

cString cSystem::GetLastErrorString(tUInt32 ui32Error)
{
    // strerror's buffer may be shared between threads; the GNU strerror_r
    // returns either the static text or the one written into aBuffer.
    tChar aBuffer[256];
    const tChar* strText = strerror_r(static_cast<int>(ui32Error), aBuffer, sizeof(aBuffer));
    return cString(strText);
}

tTimeStamp cSystem::GetTime()
{
    struct timespec oNow;
    if (clock_gettime(CLOCK_MONOTONIC, &oNow) != 0)
    {
        return 0;
    }
    return static_cast<tTimeStamp>(oNow.tv_sec) * 1000000 +
           static_cast<tTimeStamp>(oNow.tv_nsec) / 1000;
}

tVoid cSystem::Sleep(tTimeStamp tmMicroSecs)
{
    struct timespec oDuration;
    oDuration.tv_sec = static_cast<tInt32>(tmMicroSecs / 1000000);
    oDuration.tv_nsec = static_cast<long>(tmMicroSecs % 1000000) * 1000;
    nanosleep(&oDuration, nullptr);
}

tResult cSystem::SwapEndian(tUInt8* pValue)
{
    return pValue == nullptr ? tResult(ERR_POINTER) : tResult(ERR_NOERROR);
}

tResult cSystem::SwapEndian(tInt8* pValue)
{
    return pValue == nullptr ? tResult(ERR_POINTER) : tResult(ERR_NOERROR);
}

tResult cSystem::SwapEndian(tUInt16* pValue)
{
    return ReverseBytes(pValue);
}

tResult cSystem::SwapEndian(tInt16* pValue)
{
    return ReverseBytes(pValue);
}

tResult cSystem::SwapEndian(tUInt32* pValue)
{
    return ReverseBytes(pValue);
}

tResult cSystem::SwapEndian(tInt32* pValue)
{
    return ReverseBytes(pValue);
}

tResult cSystem::SwapEndian(tUInt64* pValue)
{
    return ReverseBytes(pValue);
}

tResult cSystem::SwapEndian(tInt64* pValue)
{
    return ReverseBytes(pValue);
}

tResult cSystem::HostToNetwork(tUInt16* pValue)
{
    return ToOrFromBigEndian(pValue);
}

tResult cSystem::HostToNetwork(tUInt32* pValue)
{
    return ToOrFromBigEndian(pValue);
}

tResult cSystem::HostToNetwork(tUInt64* pValue)
{
    return ToOrFromBigEndian(pValue);
}

tResult cSystem::NetworkToHost(tUInt16* pValue)
{
    return ToOrFromBigEndian(pValue);
}

tResult cSystem::NetworkToHost(tUInt32* pValue)
{
    return ToOrFromBigEndian(pValue);
}

tResult cSystem::NetworkToHost(tUInt64* pValue)
{
    return ToOrFromBigEndian(pValue);
}

tResult cSystem::SendMail(const cString& /*strOriginator*/, const cString& /*strOriginatorName*/,
                          const cString& /*strRecipient*/, const cString& /*strRecipientName*/,
                          const cString& /*strSubject*/, const cString& /*strText*/,
                          const cFilename& /*strFilePath*/)
{
    return ERR_NOT_SUPPORTED;
}

tBool cSystem::QueryDriveSpace(const cString& /*strDriveLetter*/, tUInt64& /*uint64FreeSize*/)
{
    return false;
}

} // namespace vexo_util
